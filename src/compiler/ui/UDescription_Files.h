#pragma once
// The main window's description-file commands: the "PROFINET XML" step (GSDML writer with the
// file-name window and the save dialog) and the GSD writer of Crea_Gds. A refusal or a failed
// save is thrown as a std::runtime_error whose text the main window shows in an error box.
#include "compiler/UProfinetXML.h"

#include <QString>

namespace compiler {

// The "PROFINET XML" step on the active configuration: reads it, asks for the user part of the
// file name and then for the folder, saves the file there under the generated name and
// confirms it. Cancel in either window ends the run without a message.
void Write_GSDML_File();
// The GSD writer on the active configuration, to the path chosen in the save dialog.
void Write_GSD_File(const QString& path);

// The clock of the GSDML file's date (tests fix it); an empty clock restores the system's.
void Set_GSDML_Clock(TClock clock);

// Installs both commands into the main window's services.
void Install_Description_File_Services();

} // namespace compiler
