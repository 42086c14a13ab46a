/*
 * Builds the updater runs of the serial and USB update windows. Each run is the updater's full
 * path plus an argument list that Run assembles in a fixed order: the port, four operation tokens,
 * the firmware image path and the bin folder. Boot_Option_Tokens turns the combined window's list
 * choice into the tokens, and Boot_Port_Run picks the updater from the mode and device type.
 */
#include "compiler/UBoot_Update.h"

#include "platform/FileIO.h"

namespace compiler {

namespace {

QString L(const char* text) {
    return QString::fromLatin1(text);
}

TBoot_Run Run(const QString& programDir, const char* program, const QString& port,
              const QStringList& tokens, const QString& masterDir, const char* image,
              const QString& confDir) {
    TBoot_Run run;
    run.Program = plat::Join_Path(programDir, L(program));
    // Each path stays one list entry, so blanks in it need no quoting until a parameter line is
    // formed.
    run.Arguments << port << tokens << plat::Join_Path(masterDir, L(image))
                  << Bin_Folder_Argument(confDir);
    return run;
}

} // namespace

QStringList Boot_Option_Tokens(int optionIndex, bool readBack) {
    const QString no = L("NO");
    const QString fr = readBack ? L("FR") : no;
    const QString pr = readBack ? L("PR") : no;
    // One read-back box covers both read-backs: with readBack false, index 0 gives FW NO PW NO.
    switch (optionIndex) {
    case 0:
        return {L("FW"), fr, L("PW"), pr};
    case 1:
        return {L("FW"), fr, no, no};
    case 2:
        return {no, no, L("PW"), pr};
    default:
        // Outside 0..2 the list is empty, and Run then yields arguments without the four tokens.
        return {};
    }
}

QString Bin_Folder_Argument(const QString& confDir) {
    // Joining an empty last part is what adds the trailing separator to the bin folder.
    return plat::Join_Path(plat::Join_Path(confDir, L("bin")), QString());
}

std::optional<TBoot_Run> Boot_Port_Run(int deviceType, int mode, const QString& port,
                                       int optionIndex, bool readBack, const QString& programDir,
                                       const QString& masterDir, const QString& confDir) {
    const QStringList tokens = Boot_Option_Tokens(optionIndex, readBack);
    if (mode == Boot_Serial && deviceType == 5)
        return Run(programDir, "Ser_31158_Update.exe", port, tokens, masterDir, "sim31221.sim",
                   confDir);
    if (mode == Boot_USB && deviceType == 12)
        return Run(programDir, "USB_31208_Update.exe", port, tokens, masterDir, "sim31208.sim",
                   confDir);
    if (mode == Boot_USB && deviceType == 13)
        return Run(programDir, "USB_31219_Update.exe", port, tokens, masterDir, "sim31219.sim",
                   confDir);
    // Any other pairing, Ethernet mode included, gets nothing.
    return std::nullopt;
}

TBoot_Run BootSer_Run(const QString& port, const TUpdate_Options& options,
                      const QString& programDir, const QString& masterDir, const QString& confDir) {
    const QString no = L("NO");
    const QStringList tokens = {options.Firmware ? L("FW") : no, options.Read_Firm ? L("FR") : no,
                                options.Conf ? L("PW") : no, options.Read_Conf ? L("PR") : no};
    return Run(programDir, "Ser_31322_Update.exe", port, tokens, masterDir, "sim31322.sim",
               confDir);
}

QString Port_Display_Name(const QString& device) {
    const QString prefix = L("\\\\.\\");
    // Only a leading prefix is cut; a name that merely contains it elsewhere is returned whole.
    return device.startsWith(prefix) ? device.mid(prefix.size()) : device;
}

} // namespace compiler
