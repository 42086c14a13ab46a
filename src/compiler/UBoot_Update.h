#pragma once
// What the serial and USB update windows hand to the maker's updaters: the program, and the
// argument list (port, four operation tokens, firmware image, bin folder) in the order of the
// updater's command line. Each path is one argument; the bin folder keeps its trailing
// separator. Lines are formed with Updater_Parameter_Line (UBootTCP_Update.h).
#include "compiler/UBootTCP_Update.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace compiler {

// Modes of the combined update window.
enum TBoot_Mode { Boot_Serial = 0, Boot_Ethernet = 1, Boot_USB = 2 };

// Items of its update-option list: 0 firmware and configuration, 1 firmware, 2 configuration.
// The four operation tokens of a choice, one read-back box serving both read-backs; nothing
// for no choice (an index outside 0..2).
QStringList Boot_Option_Tokens(int optionIndex, bool readBack);

// The bin folder of the configuration with its trailing separator.
QString Bin_Folder_Argument(const QString& confDir);

struct TBoot_Run {
    QString Program;       // full path of the updater
    QStringList Arguments; // one entry per argument
};

// The updater run of the combined window in serial mode (device type 5) or USB mode (device
// types 12 and 13) for the port's device name; nothing for any other type or mode.
std::optional<TBoot_Run> Boot_Port_Run(int deviceType, int mode, const QString& port,
                                       int optionIndex, bool readBack, const QString& programDir,
                                       const QString& masterDir, const QString& confDir);

// The updater run of the serial (RS232) update window for the port's name.
TBoot_Run BootSer_Run(const QString& port, const TUpdate_Options& options,
                      const QString& programDir, const QString& masterDir, const QString& confDir);

// How a port list entry is shown: the device name without the "\\.\" prefix of the system's
// device namespace (so "\\.\COM5" shows as "COM5", "/dev/ttyUSB0" stays as it is).
QString Port_Display_Name(const QString& device);

} // namespace compiler
