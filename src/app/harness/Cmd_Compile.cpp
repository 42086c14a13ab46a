// configurator-harness compile --device-type N CONF_DIR
// Compiles the configuration folder into the device images of device type N and writes them
// into CONF_DIR/bin. Exit 0 when the files were written; otherwise the message goes to stderr,
// the exit code is 1 and no file is written or replaced.
#include "compiler/Usavebincc.h"
#include "harness/Harness.h"
#include "shell/ULanguage.h"

#include <cstdio>

namespace {

int Run(QStringList args) {
    std::optional<int> deviceType;
    if (!harness::Take_Device_Type(args, deviceType)) return 2;
    if (!deviceType || args.size() != 1) {
        std::fprintf(stderr, "usage: configurator-harness compile --device-type N CONF_DIR\n");
        return 2;
    }
    if (!harness::Is_Conf_Folder(args.first())) return 1;
    shell::Load_Default_Texts();
    const compiler::TCompile_Result result = compiler::Compile_And_Write(args.first(), *deviceType);
    if (!result.ok) {
        harness::Print_Error(result.error);
        return 1;
    }
    for (const QString& name : result.files)
        std::printf("%s\n", qPrintable(name));
    return 0;
}

const harness::Harness_Command cmd("compile", "--device-type N CONF_DIR", Run);

} // namespace
