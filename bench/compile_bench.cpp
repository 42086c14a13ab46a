// Compiles a full PROFIBUS network into the device images: up to 125 slaves spread over the
// largest GSD files of the corpus, several modules each. Reads the corpus from
// PLENDOR_GSD_CORPUS_DIR and skips when it is absent. The argument is the number of slaves,
// so the growth with the network's size shows too. A second case compiles device type 7 with
// 2000 BACnet objects on 25 slaves.
#include "compiler/Usavebincc.h"
#include "profibus/U_GSD_Decode.h"
#include "shell/ULanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// Owns the temporary configuration folder of one built network. A null dir means building failed
// and error says why. Run_Compile checks dir before compiling, and the static maps below keep each
// TNetwork, and so its folder, for the whole run.
struct TNetwork {
    std::unique_ptr<QTemporaryDir> dir;
    QString error;
};

// A file that cannot be opened is skipped without a message, so a missing file shows up only as a
// compile error later.
void Write(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
}

// A slave of the file with up to four of its modules, chosen so that the DP limits hold.
QString Slave_Xml(int id, const QString& name, const profibus::TGSD_File& gsd, int seed) {
    QString x =
        QStringLiteral(
            "<Device><ID>%1</ID><Enable_Sync>1</Enable_Sync><Enable_Freeze>0</Enable_Freeze>"
            "<Reset_Data_PROFI>1</Reset_Data_PROFI><Reset_Data_Modbus>0</Reset_Data_Modbus>"
            "<TO_Modbus>1000</TO_Modbus><Use_Usr_PRM_Manually>0</Use_Usr_PRM_Manually>"
            "<Len_Usr_PRM_Manually>0</Len_Usr_PRM_Manually><Data_Usr_PRM_Manually/>")
            .arg(id);
    x += QStringLiteral("<Name_GSD>%1</Name_GSD><Model_N>m</Model_N><Vendor_N>v</Vendor_N>"
                        "<Index_N>%2</Index_N>")
             .arg(name)
             .arg(gsd.Ident_Number);
    // At most 100 user parameter bytes are taken from the decoded file. The same list is written
    // both as Prm_Data and as Prm_Data_Modify.
    const int userLen = std::min(gsd.Len_Ext_Prm_Data_Const, 100);
    QString prm;
    for (int i = 0; i < userLen; ++i)
        prm += QStringLiteral("<Prm>%1</Prm>").arg(gsd.Arr_Ext_Prm_Data_Modify[i]);
    x += QStringLiteral("<Prm_Data_Len>%1</Prm_Data_Len><Prm_Data>%2</"
                        "Prm_Data><Prm_Data_Modify>%2</Prm_Data_Modify>")
             .arg(userLen)
             .arg(prm);
    // Running totals checked against the 244-byte limits, with the parameter total starting at 7
    // plus the user bytes. A module that would push configuration, parameters or outputs past 244
    // is skipped and the search goes on, so a slave can end up with fewer than four modules or
    // none.
    int prmTotal = 7 + userLen, cfgTotal = 0, out = 0, picked = 0;
    QString slotXml, slotPrm;
    const int count = static_cast<int>(gsd.Modules_List.size());
    for (int k = 0; k < count && picked < 4; ++k) {
        // Steps through the module list by 7 from the seed. For example, with 10 modules and seed
        // 3 the indices are 3, 0, 7, 4. When the count is a multiple of 7 the indices repeat, so a
        // module can be picked more than once.
        const profibus::TModule& m = gsd.Modules_List[(seed + k * 7) % count];
        if (cfgTotal + m.Len_Config > 244 || prmTotal + m.Ext_Module_Prm_Data_Len > 244) continue;
        if (out + m.Byte_Out() > 244) continue;
        cfgTotal += m.Len_Config;
        prmTotal += m.Ext_Module_Prm_Data_Len;
        out += m.Byte_Out();
        ++picked;
        // Each chosen module carries only its reference; its own configuration and parameter
        // lengths are written as 0.
        slotXml +=
            QStringLiteral("<Module><Refer>%1</Refer><Desc_Mod/><Len_Conf_Mod>0</Len_Conf_Mod>"
                           "<Data_Conf_Mod/></Module>")
                .arg(m.Module_Reference);
        slotPrm += QStringLiteral("<Module><Len_Data_Prm>0</Len_Data_Prm><Data_Prm/></Module>");
    }
    // Inputs are always 0 and outputs are the summed output bytes of the chosen modules. The
    // two-argument arg fills %2 and %3 in one pass, so a percent sign inside the module XML is not
    // substituted again.
    x += QStringLiteral("<Num_Inp>0</Num_Inp><Num_Out>%1</Num_Out><Mod_Sel>%2</"
                        "Mod_Sel><Mod_Sel_Prm>%3</Mod_Sel_Prm>"
                        "<Min_Slave_Intervall>1</Min_Slave_Intervall>"
                        "<Mod_Conf_readed_from_Dev>0</Mod_Conf_readed_from_Dev>"
                        "<Send_in_Broadcast>0</Send_in_Broadcast></Device>")
             .arg(out)
             .arg(slotXml, slotPrm);
    return x;
}

TNetwork Build_Network(int slaves) {
    TNetwork n;
    // The environment variable of the same name overrides the folder beside the sources.
    const QString env = qEnvironmentVariable("PLENDOR_GSD_CORPUS_DIR");
    const QDir corpus(env.isEmpty() ? QStringLiteral(PLENDOR_GSD_CORPUS_DIR) : env);
    // QDir::Size sorts from the largest file down, so the following mid keeps the six largest, or
    // all of them when there are fewer.
    QFileInfoList files = corpus.entryInfoList({QStringLiteral("*.gsd"), QStringLiteral("*.GSD"),
                                                QStringLiteral("*.gse"), QStringLiteral("*.GSE")},
                                               QDir::Files, QDir::Size);
    if (files.isEmpty()) {
        n.error = QStringLiteral("GSD corpus absent");
        return n;
    }
    files = files.mid(0, 6); // the largest files
    n.dir = std::make_unique<QTemporaryDir>();
    const QString conf = n.dir->path();
    // The GSD files are copied under GSD_File in the configuration folder, but decoding reads them
    // from the corpus path. The result of Decode_File is not checked here.
    QDir().mkpath(conf + QStringLiteral("/GSD_File"));
    std::vector<profibus::TGSD_File> decoded;
    for (const QFileInfo& f : files) {
        QFile::copy(f.absoluteFilePath(), conf + QStringLiteral("/GSD_File/") + f.fileName());
        profibus::TGSD_File gsd;
        gsd.NameFile_GSD = f.absoluteFilePath();
        gsd.Decode_File();
        decoded.push_back(std::move(gsd));
    }
    Write(
        conf + QStringLiteral("/pargen.xml"),
        "<Par_Gen><Profi_ID>1</Profi_ID><Profi_Baud>7</Profi_Baud><Profi_Sync>1</Profi_Sync>"
        "<Profi_Freeze>0</Profi_Freeze><Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2><Eth_IP3>1</"
        "Eth_IP3>"
        "<Eth_IP4>10</Eth_IP4><Eth_SM1>255</Eth_SM1><Eth_SM2>255</Eth_SM2><Eth_SM3>255</Eth_SM3>"
        "<Eth_SM4>0</Eth_SM4><Eth_GAT1>192</Eth_GAT1><Eth_GAT2>168</Eth_GAT2><Eth_GAT3>1</Eth_GAT3>"
        "<Eth_GAT4>1</Eth_GAT4><Eth_EN_GAT>1</Eth_EN_GAT><Eth_PORT>502</Eth_PORT></Par_Gen>");
    Write(conf + QStringLiteral("/Profi_Opt.xml"),
          "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>0x1E</WD_Fact1><WD_Fact2>0x0A</WD_Fact2></WD_Time>"
          "</PROFIBUS_OPTIONS>");
    QString net = QStringLiteral("<NETWORK_PROFIBUS>");
    // Slave addresses run from 2 to slaves + 1, for example 126 with 125 slaves. Files are
    // assigned round-robin and the index is the seed: with 25 slaves over 6 files, slave 9 (i = 7)
    // uses file 1 with seed 7.
    for (int i = 0; i < slaves; ++i) {
        const int f = i % static_cast<int>(files.size());
        net += Slave_Xml(2 + i, files[f].fileName(), decoded[f], i);
    }
    net += QStringLiteral("</NETWORK_PROFIBUS>");
    Write(conf + QStringLiteral("/Net_Profi.xml"), net.toUtf8());
    return n;
}

// Compiles `net` as device type `dt` in every iteration and reports the size of bank.bin, or
// of the last file of the set, as `counter`.
void Run_Compile(benchmark::State& state, const TNetwork& net, int dt, const char* counter,
                 bool lastFile) {
    // Without a folder the benchmark reports the build error instead of timing anything.
    if (!net.dir) {
        state.SkipWithError(qPrintable(net.error));
        return;
    }
    // One result vector is reused across all iterations, so the counter reflects the output of the
    // last compile.
    std::vector<compiler::TBank_File> files;
    for (auto _ : state) {
        const compiler::TCompile_Result r = compiler::Compile_Images(net.dir->path(), dt, files);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.error));
            return;
        }
        benchmark::DoNotOptimize(files.data());
    }
    // Reports 0 when the compile produced no files. Otherwise it reports the size of the first
    // file (bank.bin) or of the last one, as lastFile chooses.
    state.counters[counter] =
        files.empty() ? 0.0
                      : static_cast<double>((lastFile ? files.back() : files.front()).Data.size());
}

void BM_Compile_Network(benchmark::State& state) {
    // The network is built once per argument and cached. With nine repetitions the function is
    // entered again each time, and the build stays outside the timed loop.
    static std::map<int64_t, TNetwork> built;
    auto it = built.find(state.range(0));
    if (it == built.end())
        it = built.emplace(state.range(0), Build_Network(static_cast<int>(state.range(0)))).first;
    Run_Compile(state, it->second, 2, "bank_bytes", false);
}

BENCHMARK(BM_Compile_Network)
    ->Arg(6)
    ->Arg(25)
    ->Arg(62)
    ->Arg(125)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Device type 7: the network of 25 slaves with BBMD on, ten BDT rows and `objects` BACnet
// objects (half read, half write rows, every type of the object window, names of 20
// characters), so the BACnet tables of bank2.bin are compiled too.
TNetwork Build_BACnet_Network(int objects) {
    // Builds on the 25-slave network; if the corpus is absent, that network and its error are
    // returned unchanged.
    TNetwork n = Build_Network(25);
    if (!n.dir) return n;
    const QString conf = n.dir->path();
    QFile pargen(conf + QStringLiteral("/pargen.xml"));
    // Returns a TNetwork without a folder, so the benchmark skips.
    if (!pargen.open(QIODevice::ReadOnly)) return {};
    QByteArray keys = pargen.readAll();
    pargen.close();
    // The BACnet keys are spliced in just before the closing tag that Build_Network wrote. If that
    // tag text differs, nothing is inserted.
    keys.replace("</Par_Gen>", "<BACnet_Type>0</BACnet_Type><BACnet_EN_BBMD>1</BACnet_EN_BBMD>"
                               "<BACnet_Device_Name>bench</BACnet_Device_Name></Par_Gen>");
    Write(conf + QStringLiteral("/pargen.xml"), keys);
    // 13 object types, cycled by i % 13.
    const char* const types[] = {
        "Analog Input",           "Analog Value",       "Binary Input",  "Binary Value",
        "Positive Integer Value", "Large Analog Value", "Integer Value", "Multi State Input",
        "Multi State Value",      "Accumulator",        "Analog Out",    "Binary Out",
        "Multi State Output"};
    QString read, write;
    // ID_PROFIBUS 2 + i % 25 stays within the slave addresses 2 to 26. Even rows go to read and
    // odd rows to write, so 2000 objects give 1000 of each. The name is padded to six digits, so i
    // = 42 gives "object number 000042", 20 characters.
    for (int i = 0; i < objects; ++i) {
        const QString row =
            QStringLiteral("<row Data_Type=\"%1\" Eng_Unit=\"%2\" ID_PROFIBUS=\"%3\" "
                           "Position=\"%4\" Bit=\"0\" Length=\"4\" Swap=\"N\" "
                           "Mnemonic=\"object number %5\"/>")
                .arg(QLatin1String(types[i % 13]))
                .arg(i % 237)
                .arg(2 + i % 25)
                .arg(i % 200)
                .arg(i, 6, 10, QLatin1Char('0'));
        (i % 2 == 0 ? read : write) += row;
    }
    Write(conf + QStringLiteral("/BACnet_SetAccess.xml"),
          QStringLiteral("<BACnet_to_Modbus><BACnet_in_Read>%1</BACnet_in_Read><BACnet_in_Write>"
                         "%2</BACnet_in_Write></BACnet_to_Modbus>")
              .arg(read, write)
              .toUtf8());
    QByteArray bdt = "<BACnet_BDT>";
    for (int i = 1; i <= 10; ++i)
        bdt += "<row Enable=\"Y\" IP_Address=\"192.168.1." + QByteArray::number(i) +
               "\" SubNet_Mask=\"255.255.255.0\" Port=\"47808\"/>";
    Write(conf + QStringLiteral("/BACnet_BDT.xml"), bdt + "</BACnet_BDT>");
    return n;
}

void BM_Compile_BACnet(benchmark::State& state) {
    static std::map<int64_t, TNetwork> built;
    auto it = built.find(state.range(0));
    if (it == built.end())
        it = built.emplace(state.range(0), Build_BACnet_Network(static_cast<int>(state.range(0))))
                 .first;
    // For device type 7 the counter reads the last compiled file, bank2.bin.
    Run_Compile(state, it->second, 7, "bank2_bytes", true);
}

BENCHMARK(BM_Compile_BACnet)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Device type 15: the network of 25 slaves with `publish` publish and `subscribe` subscribe
// topics (templates, descriptions and topics of typical length). 1024 rows of each, as many as
// the topic window holds, would not fit the 100,000-byte image; the cases stay inside it.
TNetwork Build_MQTT_Network(int publish, int subscribe) {
    TNetwork n = Build_Network(25);
    if (!n.dir) return n;
    const QString conf = n.dir->path();
    QString pub, sub;
    // Publish rows cycle Position over 0 to 199 and the slave over addresses 2 to 26, as the
    // BACnet rows do.
    for (int i = 0; i < publish; ++i)
        pub += QStringLiteral("<row Topic=\"plant/line%1/value\" Retained=\"N\" QoS=\"1\" "
                              "OnChange=\"Y\" OnTimer=\"Y\" Time=\"1000\" DataType=\"INT\" "
                              "Dimension=\"2\" Position=\"%2\" ID_PROFIBUS=\"%3\" "
                              "Template=\"$VALUE$\" Mnemonic=\"value %1\"/>")
                   .arg(i)
                   .arg(i % 200)
                   .arg(2 + i % 25);
    // Subscribe rows use the same cycling, with an empty mnemonic.
    for (int i = 0; i < subscribe; ++i)
        sub += QStringLiteral("<row Topic=\"plant/cmd%1\" QoS=\"0\" DataType=\"INT\" "
                              "Dimension=\"2\" Position=\"%2\" ID_PROFIBUS=\"%3\" "
                              "Template=\"$VALUE$\" Mnemonic=\"\"/>")
                   .arg(i)
                   .arg(i % 200)
                   .arg(2 + i % 25);
    Write(conf + QStringLiteral("/MQTT_Set_Topic.xml"),
          QStringLiteral("<MQTT_Set_Topic><MQTT_Publish>%1</MQTT_Publish><MQTT_Subscribe>%2"
                         "</MQTT_Subscribe></MQTT_Set_Topic>")
              .arg(pub, sub)
              .toUtf8());
    return n;
}

void BM_Compile_MQTT(benchmark::State& state) {
    // The cache key is the pair of topic counts, since both arguments shape the network.
    static std::map<std::pair<int64_t, int64_t>, TNetwork> built;
    const auto key = std::make_pair(state.range(0), state.range(1));
    auto it = built.find(key);
    if (it == built.end())
        it = built
                 .emplace(key, Build_MQTT_Network(static_cast<int>(state.range(0)),
                                                  static_cast<int>(state.range(1))))
                 .first;
    Run_Compile(state, it->second, 15, "bank2_bytes", true);
}

// Both cases total 1024 or 1200 rows, kept inside the image limit stated above.
BENCHMARK(BM_Compile_MQTT)
    ->Args({1024, 0})
    ->Args({600, 600})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // The application object is created, and the default texts loaded, before any benchmark runs,
    // and both stay for the whole run.
    QCoreApplication app(argc, argv);
    shell::Load_Default_Texts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
