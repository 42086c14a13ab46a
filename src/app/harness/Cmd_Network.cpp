// configurator-harness network CONF_DIR [--device-type N] [--save]
// Loads the PROFIBUS network of a configuration folder (Net_Profi.xml, Profi_Opt.xml and the
// device type's rule file) and prints the network tree as the network window shows it, the
// watchdog factors and the result of the network check. With --save the network is written
// back. Texts are the built-in English ones. Exit code 0; 1 when the path is no folder or the
// load, the check or the save fails; 2 on bad arguments.
#include "harness/Harness.h"
#include "profibus/UPROFI_Network_Check.h"
#include "profibus/UPROFI_Network_Store.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"

#include <cstdio>

namespace {

void Print(const QString& line) {
    std::fprintf(stdout, "%s\n", qPrintable(line));
}

int Run_Network(const QStringList& argsIn) {
    QStringList args = argsIn;
    std::optional<int> given;
    if (!harness::Take_Device_Type(args, given)) return 2;
    const bool save = args.removeAll(QStringLiteral("--save")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "network: expected one configuration folder\n");
        return 2;
    }
    const int deviceType = given.value_or(shell::Device_Type());
    shell::Load_Default_Texts(); // the built-in English texts
    if (!harness::Is_Conf_Folder(args.first())) return 1;
    const auto files = profibus::TNetwork_Files::In_Folder(args.first());
    profibus::TNetwork_Store store;
    QString error;
    if (!profibus::Carica_XML(store, files, deviceType, &error)) {
        harness::Print_Error(error);
        return 1;
    }
    Print(profibus::Root_Text(deviceType));
    for (const profibus::Device& d : store.Devices) {
        Print(QStringLiteral("  ") + profibus::Slave_Node_Text(d, deviceType));
        for (const QString& leaf : profibus::Slave_Leaf_Texts(d))
            Print(QStringLiteral("    ") + leaf);
    }
    Print(QStringLiteral("WD_Fact1\t") + store.WD_Fact1);
    Print(QStringLiteral("WD_Fact2\t") + store.WD_Fact2);
    const auto failure = profibus::check_IDs(store.Devices, deviceType);
    Print(QStringLiteral("check\t") + (failure ? *failure : QStringLiteral("OK")));
    if (failure) return 1;
    if (save && !profibus::Salva_XML(store, files, deviceType, &error)) {
        harness::Print_Error(error);
        return 1;
    }
    return 0;
}

harness::Harness_Command cmd("network", "CONF_DIR [--device-type N] [--save]", Run_Network);

} // namespace
