/*
 * Maps the two CAN-capable device types to their updater program and firmware image. It then
 * builds the updater's argument list from the window's choices, or returns an empty list when the
 * type has no CAN updater.
 */
#include "compiler/UBootCAN_Update.h"

#include "platform/FileIO.h"

namespace compiler {

std::optional<TCAN_Updater> CAN_Updater(int deviceType) {
    switch (deviceType) {
    case 10:
        return TCAN_Updater{QStringLiteral("CAN_31231_Update.exe"), QStringLiteral("Sim31231.sim")};
    case 12:
        return TCAN_Updater{QStringLiteral("CAN_31208_Update.exe"), QStringLiteral("Sim31208.sim")};
    default:
        return std::nullopt;
    }
}

QStringList CAN_Updater_Arguments(int deviceType, const QString& port, int bitRateIndex,
                                  const TUpdate_Options& options, const QString& masterDir,
                                  const QString& confDir) {
    const auto updater = CAN_Updater(deviceType);
    if (!updater) return {};
    const QString no = QStringLiteral("NO");
    // The bit-rate index is passed through as a decimal number. The bin folder gets a slash
    // appended after the join.
    return {port,
            QString::number(bitRateIndex),
            options.Firmware ? QStringLiteral("FW") : no,
            options.Read_Firm ? QStringLiteral("FR") : no,
            options.Conf ? QStringLiteral("PW") : no,
            options.Read_Conf ? QStringLiteral("PR") : no,
            plat::Join_Path(masterDir, updater->Image),
            plat::Join_Path(confDir, QStringLiteral("bin")) + QLatin1Char('/')};
}

} // namespace compiler
