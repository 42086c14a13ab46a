// configurator-harness export-bacnet-map CONF_DIR OUT_FILE
// Writes the BACnet object map of the configuration folder (its BACnet_SetAccess.xml and
// pargen.xml) into OUT_FILE. Exit 0 when the file was written; otherwise the message goes to
// stderr, the exit code is 1 and nothing is created or replaced.
#include "harness/Harness.h"
#include "platform/FileIO.h"
#include "shell/ULanguage.h"
#include "tables/UBACnet_Objects_Map.h"

#include <cstdio>
#include <exception>

namespace {

int Run(const QStringList& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: configurator-harness export-bacnet-map CONF_DIR OUT_FILE\n");
        return 2;
    }
    shell::Load_Default_Texts();
    const QString& conf = args[0];
    if (!harness::Is_Conf_Folder(conf)) return 1;
    try {
        tables::Make_BACnet_Object_Map(
            plat::Join_Path(conf, QStringLiteral("BACnet_SetAccess.xml")),
            plat::Join_Path(conf, QStringLiteral("pargen.xml")), args[1]);
    } catch (const std::exception& e) {
        harness::Print_Error(QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}

const harness::Harness_Command cmd("export-bacnet-map", "CONF_DIR OUT_FILE", Run);

} // namespace
