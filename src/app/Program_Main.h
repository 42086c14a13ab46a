#pragma once
// The program of one device type: each configurator-dtN is main() calling this with its type,
// so the body is compiled once for every device type.
//   configurator-dtN [--program-dir DIR]
// --program-dir runs the program on the folders (MASTER, PROJECTS, SETTING, LANGUAGE) and the
// settings file of DIR instead of those beside the program file.
namespace program {
int Program_Main(int argc, char** argv, int deviceType);
} // namespace program
