// configurator-harness write-eds --device-type N CONF_DIR OUT_FILE [--now YYYY-MM-DDTHH:MM]
// Writes the converter's EDS file from the CANopen tables of CONF_DIR. Exit 0 when the file
// was written; otherwise the message goes to stderr, the exit code is 1 and nothing is created
// or replaced.
#include "compiler/UEds.h"
#include "harness/Harness.h"
#include "shell/ULanguage.h"

#include <QDateTime>
#include <cstdio>
#include <stdexcept>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: configurator-harness write-eds --device-type N CONF_DIR OUT_FILE "
                         "[--now YYYY-MM-DDTHH:MM]\n");
    return 2;
}

int Run(QStringList args) {
    std::optional<int> deviceType;
    std::optional<QString> nowText;
    if (!harness::Take_Device_Type(args, deviceType) ||
        !harness::Take_Option(args, QStringLiteral("--now"), nowText))
        return 2;
    if (!deviceType || args.size() != 2) return Usage();
    QDateTime now = QDateTime::currentDateTime();
    if (nowText && !nowText->isEmpty()) {
        now = QDateTime::fromString(*nowText, QStringLiteral("yyyy-MM-ddTHH:mm"));
        if (!now.isValid()) return Usage();
    }
    if (!harness::Is_Conf_Folder(args[0])) return 1;
    shell::Load_Default_Texts();
    try {
        compiler::Write_EDS(args[0], *deviceType, now, args[1]);
    } catch (const std::exception& e) {
        harness::Print_Error(QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}

const harness::Harness_Command
    cmd("write-eds", "--device-type N CONF_DIR OUT_FILE [--now YYYY-MM-DDTHH:MM]", Run);

} // namespace
