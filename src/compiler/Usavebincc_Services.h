#pragma once
// "Update Device" of the main window. The compile step compiles the active configuration and
// writes its bank files in one go, all or nothing; the separate write steps of the main
// window then have nothing left to do and stay uninstalled. A failure is thrown as a
// std::runtime_error whose text is the message to show; the main window shows it and opens
// no update window.

namespace compiler {

// Compiles the files of shell::App().Conf_Dir (the active configuration, or the PROJECTS
// folder when none is active) for shell::Device_Type() and writes the bank files; throws with
// the message when the folder has no pargen.xml or the compile fails.
void Update_Device_Compile();

// Installs Update_Device_Compile as the main window's compile steps.
void Install_Compile_Services();

} // namespace compiler
