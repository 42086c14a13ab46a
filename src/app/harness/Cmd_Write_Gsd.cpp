// configurator-harness write-gsd --device-type N CONF_DIR OUT_FILE
// Writes the GSD file of the PROFIBUS slave gateway from CONF_DIR/pargen.xml to OUT_FILE (the
// file is the same for every device type). Exit 0 when written; otherwise the message goes to
// stderr, the exit code is 1 and nothing is created or replaced.
#include "compiler/UGds.h"
#include "harness/Harness.h"
#include "shell/ULanguage.h"

#include <cstdio>

namespace {

int Run(QStringList args) {
    std::optional<int> deviceType; // the file is the same for every device type
    if (!harness::Take_Device_Type(args, deviceType)) return 2;
    if (!deviceType || args.size() != 2) {
        std::fprintf(stderr,
                     "usage: configurator-harness write-gsd --device-type N CONF_DIR OUT_FILE\n");
        return 2;
    }
    if (!harness::Is_Conf_Folder(args[0])) return 1;
    shell::Load_Default_Texts();
    QString error;
    if (!compiler::Write_GSD_File(args[0], args[1], &error)) {
        harness::Print_Error(error);
        return 1;
    }
    return 0;
}

const harness::Harness_Command cmd("write-gsd", "--device-type N CONF_DIR OUT_FILE", Run);

} // namespace
