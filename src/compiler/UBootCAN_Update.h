#pragma once
// What the CAN update sends to the maker's CAN updaters (device types 10 and 12): the updater
// program, the firmware image and the argument list. The updater reaches the converter through
// a USB-to-CAN adapter that the machine sees as a serial port.
#include "compiler/UBootTCP_Update.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace compiler {

struct TCAN_Updater {
    QString Program; // file name in the program folder
    QString Image;   // firmware image in the MASTER folder
};

// The CAN updater of a device type; nothing for a type without a CAN update.
std::optional<TCAN_Updater> CAN_Updater(int deviceType);

// The bit-rate choices of the window, index 0 = let the updater search the bit rate; the index
// is what the updater receives. Each entry is the interface text number of the choice.
inline constexpr int CAN_Bit_Rate_Texts[] = {949, 950, 951, 952, 953, 954,
                                             955, 956, 957, 958, 959, 960};

// Arguments of the CAN updater, one entry per argument: the serial port, the bit-rate index,
// the four operation tokens ("FW"/"NO", "FR"/"NO", "PW"/"NO", "PR"/"NO"), the firmware image
// path and the bin folder with a separator at its end. Empty for a type without a CAN update.
QStringList CAN_Updater_Arguments(int deviceType, const QString& port, int bitRateIndex,
                                  const TUpdate_Options& options, const QString& masterDir,
                                  const QString& confDir);

} // namespace compiler
