// configurator-harness write-gsdml --device-type N CONF_DIR OUT_DIR [--user-part TEXT]
//                                  [--now YYYY-MM-DDTHH:MM]
// Writes the GSDML file of device type N from CONF_DIR into OUT_DIR under its generated name
// (the user part checked as the file-name window checks it; the date from --now, else today)
// and prints the path written. Exit 0 when written; otherwise the message goes to stderr, the
// exit code is 1 and nothing is created or replaced.
#include "compiler/UProfinetXML.h"
#include "harness/Harness.h"
#include "shell/ULanguage.h"

#include <QDir>
#include <cstdio>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: configurator-harness write-gsdml --device-type N CONF_DIR "
                         "OUT_DIR [--user-part TEXT] [--now YYYY-MM-DDTHH:MM]\n");
    return 2;
}

int Run(QStringList args) {
    std::optional<int> deviceType;
    std::optional<QString> userPart;
    std::optional<QString> nowText;
    if (!harness::Take_Device_Type(args, deviceType) ||
        !harness::Take_Option(args, QStringLiteral("--user-part"), userPart) ||
        !harness::Take_Option(args, QStringLiteral("--now"), nowText))
        return 2;
    const bool hasNow = nowText.has_value();
    const QDateTime now =
        QDateTime::fromString(nowText.value_or(QString()), QStringLiteral("yyyy-MM-ddTHH:mm"));
    if (!deviceType || args.size() != 2 || (hasNow && !now.isValid())) return Usage();
    if (!harness::Is_Conf_Folder(args[0])) return 1;
    shell::Load_Default_Texts();
    const compiler::TClock clock = [&] { return hasNow ? now : QDateTime::currentDateTime(); };
    QString error;
    QString path;
    const auto prepared = compiler::Prepare_GSDML_File(args[0], *deviceType, clock, &error);
    if (!prepared || !compiler::Save_GSDML_File(*prepared, userPart.value_or(QString()), args[1],
                                                &path, &error)) {
        harness::Print_Error(error);
        return 1;
    }
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
    return 0;
}

const harness::Harness_Command
    cmd("write-gsdml",
        "--device-type N CONF_DIR OUT_DIR [--user-part TEXT] [--now YYYY-MM-DDTHH:MM]", Run);

} // namespace
