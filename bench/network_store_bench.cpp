// Building and reading Net_Profi.xml for a full network: 127 slaves of 16 slots each, with
// user and module parameters, as the network window's OK and showing do. The read goes from the
// file's bytes to the slave records, as the store's load does.
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "profibus/UPROFI_Network_Store.h"

#include <benchmark/benchmark.h>

namespace {

QVector<profibus::Device> Full_Network() {
    QVector<profibus::Device> devices(profibus::Max_Slaves);
    for (int i = 0; i < devices.size(); ++i) {
        profibus::Device& d = devices[i];
        d.ID = i;
        d.ID_Modbus = i;
        d.Nome_GDS = QStringLiteral("slave%1.gsd").arg(i);
        d.Model_N = QStringLiteral("Model %1").arg(i);
        d.Vendor_N = QStringLiteral("Vendor");
        d.Index_N = 0x0815 + i;
        d.Prm_Data = QVector<int32_t>(32, 0x55);
        d.Prm_Data_Modify = d.Prm_Data;
        d.Num_Inp = 64;
        d.Num_Out = 64;
        for (int s = 0; s < 16; ++s) {
            profibus::TModulo slot;
            slot.Riferimanto = s + 1;
            d.Mod_Sel.append(slot);
            profibus::Modulo_Prm_Data prm;
            prm.Len_User_Prm_Data = 8;
            d.Prm_Data_Module.append(prm);
        }
    }
    return devices;
}

void BM_Build_Net_Profi(benchmark::State& state) {
    const auto devices = Full_Network();
    for (auto _ : state) {
        QByteArray bytes = profibus::Build_Net_Profi(devices, 2);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Build_Net_Profi);

void BM_Read_Net_Profi(benchmark::State& state) {
    const QByteArray bytes = profibus::Build_Net_Profi(Full_Network(), 2);
    for (auto _ : state) {
        plat::Xml_Tree tree;
        QString error;
        QVector<profibus::Device> devices;
        if (!plat::Xml_Parse(bytes, tree, &error) ||
            !profibus::Read_Net_Profi(tree, QStringLiteral("Net_Profi.xml"), 2, devices, &error) ||
            devices.size() != profibus::Max_Slaves) {
            state.SkipWithError("the network did not read back");
            break;
        }
        benchmark::DoNotOptimize(devices);
    }
}
BENCHMARK(BM_Read_Net_Profi);

// The element tree alone, as the image compiler reads the network: built by the scanner (the
// file as written), or by the stream reader (the file followed by a processing instruction
// whose target is no ASCII name, which the scanner leaves to it).
void BM_Parse_Net_Profi(benchmark::State& state) {
    const bool scanned = state.range(0) == 0;
    QByteArray bytes = profibus::Build_Net_Profi(Full_Network(), 2);
    if (!scanned) bytes += "<?editor\xC3\xA9 x?>";
    for (auto _ : state) {
        plat::Xml_Tree tree;
        QString error;
        if (!plat::Xml_Parse(bytes, tree, &error) || tree.Scanned() != scanned) {
            state.SkipWithError("the network was not read by the builder meant");
            break;
        }
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel(scanned ? "scanner" : "stream reader");
}
BENCHMARK(BM_Parse_Net_Profi)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
