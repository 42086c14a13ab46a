// Reads every kind of table file, and Net_Profi.xml, through the image compiler and through the
// reader of its window (the table window's reader, the network store for the rule files of the
// slaves and the network file, the Define Offset window's reader), in four sizes: at its row
// limit, filled with rows up to its reader's read limit (far beyond the limit), filled with
// empty children of the root up to the read limit, and with one row holding attributes up to
// the read limit. Every file past a limit is meant to be refused or cut. Reports the time of
// one reading and its cost: a reading runs once more in a fresh run of the program, which
// reports its CPU time ("cpu_s") and its peak resident size whole ("peak_MiB") and above that
// of a run that reads nothing ("added_MiB"). "refused" is 1 when the reading refused the file.
// After the runs, the worst CPU time and peak of every kind are printed.
//
// Arguments: the file kind (index into Kinds()), the reader (0 the compile, 1 the window) and
// the size (TSize). The rule files of the slaves (BACnet objects, IEC 61850 variables, MQTT
// topics) are filled at their row limit with one slave's full table.
#include "compiler/Usavebincc.h"
#include "platform/FileIO.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "profibus/UDefOffset_Store.h"
#include "profibus/UPROFI_Network_Store.h"
#include "shell/Device_Type.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"
#include "tables/UBACnetAccess_Table.h"
#include "tables/UBACnet_BDT_Table.h"
#include "tables/USet_CANopen_Tables.h"
#include "tables/UTLS_Server_Known_Cert_Table.h"
#include "tables/UTable_Frame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One kind of table file: its name and device type, its root and sections (none: rows under
// the root), the rows the compile takes at most, a row, and the window's tables.
struct TKind {
    const char* Name;
    const char* File;
    int Device_Type;
    const char* Root;
    std::vector<const char*> Sections;
    int Limit; // rows per section
    std::function<QByteArray(int section, int i)> Row;
    std::vector<tables::TTable_Desc> Descs; // empty: the window reads through a store
    QByteArray Pargen_Extra;
};

// The sizes of a file: rows at the limit, rows up to the read limit, empty children of the root
// up to the read limit, one row of attributes up to the read limit.
enum class TSize { Limit, Rows, Root_Children, Attributes };
const char* const Size_Names[] = {"limit", "full", "root children", "attributes"};

// A slave of the network file at address `id` (the configuration's GSD copy).
QByteArray Device(int id) {
    return "<Device><ID>" + QByteArray::number(id) +
           "</ID><Enable_Sync>0</Enable_Sync><Enable_Freeze>0</Enable_Freeze>"
           "<Reset_Data_PROFI>0</Reset_Data_PROFI><Reset_Data_Modbus>0</Reset_Data_Modbus>"
           "<Use_Usr_PRM_Manually>0</Use_Usr_PRM_Manually>"
           "<Len_Usr_PRM_Manually>0</Len_Usr_PRM_Manually><Data_Usr_PRM_Manually/>"
           "<Name_GSD>sync_freeze.gsd</Name_GSD><Model_N>Model</Model_N><Vendor_N>Vendor</Vendor_N>"
           "<Index_N>4660</Index_N><Prm_Data_Len>0</Prm_Data_Len><Prm_Data/><Prm_Data_Modify/>"
           "<Num_Inp>0</Num_Inp><Num_Out>2</Num_Out><Mod_Sel><Module><Refer>1</Refer><Desc_Mod/>"
           "<Len_Conf_Mod>0</Len_Conf_Mod><Data_Conf_Mod/></Module></Mod_Sel>"
           "<Min_Slave_Intervall>1</Min_Slave_Intervall>"
           "<Mod_Conf_readed_from_Dev>0</Mod_Conf_readed_from_Dev>"
           "<Send_in_Broadcast>0</Send_in_Broadcast></Device>\n";
}

QByteArray N(int i) {
    return QByteArray::number(i);
}

std::vector<TKind> Kinds() {
    using namespace tables;
    auto canopen = [](TCANopen_Table t) {
        const TCANopen_Desc d = CANopen_Desc(t, [] { return QVector<profibus::Device>(); });
        return std::vector<TTable_Desc>{d.Pages[0].Desc, d.Pages[1].Desc};
    };
    const QByteArray cert = "-----BEGIN CERTIFICATE-----&#10;" + QByteArray(600, 'A') +
                            "&#10;-----END CERTIFICATE-----";
    return {
        {"BDT",
         "BACnet_BDT.xml",
         7,
         "BACnet_BDT",
         {},
         10,
         [](int, int i) {
             return "<row Enable=\"Y\" IP_Address=\"10.0." + N(i / 250 % 250) + "." +
                    N(i % 250 + 1) + "\" SubNet_Mask=\"255.0.0.0\" Port=\"47808\"/>\n";
         },
         {BDT_Desc()},
         "<BACnet_EN_BBMD>1</BACnet_EN_BBMD>"},
        {"KnownCert",
         "TLS_Known_Cert.xml",
         14,
         "TLS_Known_Cert",
         {},
         10,
         [cert](int, int i) {
             return "<row Enable=\"Y\" Certificate=\"" + cert + "\" Description=\"c" + N(i) +
                    "\"/>\n";
         },
         {Known_Cert_Desc()},
         {}},
        {"PDO",
         "PDO_Access.xml",
         8,
         "PDO_Access",
         {"Receive_PDO", "Transmit_PDO"},
         128,
         [](int s, int i) {
             return "<row COB-ID=\"" + N(0x180 + i % 0x500) +
                    "\" Dimension=\"1\" PROFIBUS_ID=\"3\" Address_B1=\"0\" Address_B2=\"\" "
                    "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
                    "Address_B7=\"\" Address_B8=\"\" " +
                    (s == 0 ? "TimeOut=\"100\"" : "Send_Time=\"100\" On_Change=\"N\"") +
                    " Mnemonic=\"pdo " + N(i) + "\"/>\n";
         },
         canopen(TCANopen_Table::PDO),
         {}},
        {"SDOClient",
         "SDO_Client_Access.xml",
         8,
         "SDO_Client_Access",
         {"SDO_Read", "SDO_Write"},
         256,
         [](int s, int i) {
             return "<row Device_ID=\"2\" Index=\"" + N(0x2000 + i % 0x1000) +
                    "\" SubIndex=\"0\" NByte=\"1\" Poll_Time=\"100\" " +
                    (s == 1 ? "On_Change=\"N\" " : "") +
                    "PROFIBUS_ID=\"3\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
                    "Address_B4=\"\" Mnemonic=\"sdo " +
                    N(i) + "\"/>\n";
         },
         canopen(TCANopen_Table::SDO_Client),
         {}},
        {"SDOServer",
         "SDO_Server_Access.xml",
         8,
         "SDO_Server_Access",
         {"SDO_Read", "SDO_Write"},
         512,
         [](int s, int i) {
             return "<row Index=\"" + N(0x2000 + s * 0x1000 + i % 0x1000) + "\" SubIndex=\"" +
                    N(i / 0x1000 % 256) +
                    "\" NByte=\"1\" PROFIBUS_ID=\"3\" Address_B1=\"0\" Address_B2=\"\" "
                    "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"sdo " +
                    N(i) + "\"/>\n";
         },
         canopen(TCANopen_Table::SDO_Server),
         {}},
        {"BACnetClient",
         "BACnet_Access.xml",
         7,
         "BACnet_Access",
         {"BACnet_Read", "BACnet_Write"},
         BACnet_Access_Rows,
         [](int, int i) {
             return "<row Enable=\"Y\" Device_ID=\"1\" Object_Type=\"Analog Input\" Instance=\"" +
                    N(i) + "\" Position=\"0\"/>\n";
         },
         {BACnet_Read_Desc(), BACnet_Write_Desc()},
         {}},
        {"BACnetObjects",
         "BACnet_SetAccess.xml",
         7,
         "BACnet_to_Modbus",
         {"BACnet_in_Read", "BACnet_in_Write"},
         1023,
         [](int, int i) {
             return "<row Data_Type=\"Analog Value\" Eng_Unit=\"95\" ID_PROFIBUS=\"3\" "
                    "Position=\"0\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"object " +
                    N(i) + "\"/>\n";
         },
         {},
         {}},
        {"IEC61850",
         "IEC61850_Variables.xml",
         14,
         "IEC61850_Variables",
         {},
         512,
         [](int, int i) {
             return "<row Enable=\"Y\" Name=\"v" + N(i) +
                    "\" Type=\"INT\" Length=\"2\" ReadOnly=\"N\" ID_PROFIBUS=\"3\" Position=\"0\" "
                    "StartBit=\"0\" Mnemonic=\"m\"/>\n";
         },
         {},
         {}},
        {"MQTT",
         "MQTT_Set_Topic.xml",
         15,
         "MQTT_Set_Topic",
         {"MQTT_Publish", "MQTT_Subscribe"},
         512,
         [](int, int i) {
             return "<row Topic=\"plant/t" + N(i) +
                    "\" Retained=\"N\" QoS=\"1\" ID_PROFIBUS=\"3\" Position=\"0\" "
                    "Mnemonic=\"m\"/>\n";
         },
         {},
         {}},
        {"NetProfi",
         "Net_Profi.xml",
         2,
         "NETWORK_PROFIBUS",
         {},
         126,
         [](int, int i) { return Device(i % 126); },
         {},
         {}},
        {"DefOffset",
         "DefOffset.xml",
         4,
         "Define_Offset",
         {},
         0,
         [](int, int i) {
             return "<row Offset=\"" + N(i % 500) + "\" Mnemonic=\"byte " + N(i) + "\"/>\n";
         },
         {},
         {}},
    };
}

// The bytes of a file of `rows` rows per section, or of as many rows as fit below `bytes`.
QByteArray File_Bytes(const TKind& k, int rows, qint64 bytes) {
    QByteArray x = QByteArray("<") + k.Root + ">\n";
    const bool defOffset = QByteArray(k.Root) == "Define_Offset";
    if (defOffset) x += "<Nodo_DNET ID=\"3\"><ByteIN/><ByteOUT>\n";
    const int sections = k.Sections.empty() ? 1 : static_cast<int>(k.Sections.size());
    const qint64 share = bytes / sections - 64;
    for (int s = 0; s < sections; ++s) {
        if (!k.Sections.empty()) x += QByteArray("<") + k.Sections[s] + ">\n";
        const qsizetype start = x.size();
        for (int i = 0; rows > 0 ? i < rows : x.size() - start < share - 200; ++i)
            x += k.Row(s, i);
        if (!k.Sections.empty()) x += QByteArray("</") + k.Sections[s] + ">\n";
    }
    if (defOffset) x += "</ByteOUT></Nodo_DNET>\n";
    return x + "</" + k.Root + ">\n";
}

// A file of the size: the root filled with empty children, or the first row filled with
// attributes, up to `bytes`.
QByteArray Sized_Bytes(const TKind& k, TSize size, int rows, qint64 bytes) {
    switch (size) {
    case TSize::Limit:
        return File_Bytes(k, rows, 0);
    case TSize::Rows:
        return File_Bytes(k, 0, bytes);
    case TSize::Root_Children: {
        const QByteArray root = k.Root;
        return "<" + root + ">" + QByteArray("<x/>").repeated((bytes - 2 * root.size()) / 4) +
               "</" + root + ">";
    }
    case TSize::Attributes: {
        QByteArray x = File_Bytes(k, 1, 0);
        qsizetype at = x.indexOf(k.Row(0, 0).left(4)) + 1;
        while (x[at] != ' ' && x[at] != '>' && x[at] != '/') // past the row's name
            ++at;
        QByteArray attributes;
        attributes.reserve(bytes);
        for (int i = 0; attributes.size() < bytes - x.size() - 16; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        return x.insert(at, attributes);
    }
    }
    return {};
}

void Write(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
}

// pargen.xml of the configuration, with `extra` keys.
QByteArray Pargen(const QByteArray& extra) {
    return "<Par_Gen><Profi_ID>1</Profi_ID><Profi_Baud>7</Profi_Baud><Profi_Sync>0</Profi_Sync>"
           "<Profi_Freeze>0</Profi_Freeze><Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2>"
           "<Eth_IP3>1</Eth_IP3><Eth_IP4>10</Eth_IP4><Eth_SM1>255</Eth_SM1><Eth_SM2>255</Eth_SM2>"
           "<Eth_SM3>255</Eth_SM3><Eth_SM4>0</Eth_SM4><Eth_GAT1>192</Eth_GAT1>"
           "<Eth_GAT2>168</Eth_GAT2><Eth_GAT3>1</Eth_GAT3><Eth_GAT4>1</Eth_GAT4><Eth_EN_GAT>1</"
           "Eth_EN_GAT>"
           "<Eth_PORT>502</Eth_PORT><Modbus_Slave_READ_INPUT_REG>0</Modbus_Slave_READ_INPUT_REG>"
           "<Modbus_TCP_Slave_READ_INPUT_REG>0</Modbus_TCP_Slave_READ_INPUT_REG>"
           "<CAN_Baud>8</CAN_Baud>" +
           extra + "</Par_Gen>";
}

// A configuration of one slave at address 3 (output bytes 0 and 1) and the table file.
struct TConf {
    std::unique_ptr<QTemporaryDir> Dir;
    QString File;
};

TConf Build(const TKind& k, TSize size, int rows, qint64 bytes) {
    TConf c;
    c.Dir = std::make_unique<QTemporaryDir>();
    const QString dir = c.Dir->path();
    QDir().mkpath(dir + QStringLiteral("/GSD_File"));
    QFile::copy(QStringLiteral(PLENDOR_SOURCE_DIR "/tests/fixtures/compiler/sync_freeze.gsd"),
                dir + QStringLiteral("/GSD_File/sync_freeze.gsd"));
    Write(dir + QStringLiteral("/pargen.xml"), Pargen(k.Pargen_Extra));
    Write(dir + QStringLiteral("/Net_Profi.xml"),
          "<NETWORK_PROFIBUS>" + Device(3) + "</NETWORK_PROFIBUS>");
    c.File = dir + QLatin1Char('/') + QString::fromLatin1(k.File);
    Write(c.File, Sized_Bytes(k, size, rows, bytes));
    return c;
}

// One reading: true when the file was refused.
bool Read_By_Compile(const TKind& k, const QString& dir) {
    std::vector<compiler::TBank_File> files;
    return !compiler::Compile_Images(dir, k.Device_Type, files).ok;
}

bool Read_By_Window(const TKind& k, const QString& dir, const QString& file) {
    if (!k.Descs.empty()) {
        std::vector<shell::TGrid_Table> grids;
        for (const tables::TTable_Desc& d : k.Descs)
            grids.push_back(tables::Make_Grid(d));
        QVector<tables::TFile_Table> list;
        for (size_t i = 0; i < k.Descs.size(); ++i)
            list.append({&k.Descs[i], &grids[i]});
        const tables::TLoad_Result r = tables::Load_Table_File(file, list);
        return !r.Ok || r.Rows_Left_Out > 0;
    }
    QString error;
    if (QByteArray(k.File) == "DefOffset.xml") {
        std::vector<profibus::TSlave_DN> slaves(1);
        slaves[0].ID = 3;
        slaves[0].ByteOUT = 2;
        slaves[0].SL_ByteOUT = QStringList(2, QStringLiteral("None"));
        slaves[0].SL_ByteOUT_M = QStringList(2, QString());
        return !profibus::Load_Offset_Slave_DN(file, slaves, &error);
    }
    profibus::TNetwork_Store store;
    return !profibus::Carica_XML(store, profibus::TNetwork_Files::In_Folder(dir), k.Device_Type,
                                 &error);
}

bool Read_With(const TKind& k, bool window, const QString& dir, const QString& file) {
    return window ? Read_By_Window(k, dir, file) : Read_By_Compile(k, dir);
}

// The CPU time of this process so far, in seconds.
double Own_Cpu_Seconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The peak resident size of this process (its own address space: a run started by exec does
// not count what its parent held).
double Own_Peak_MiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ')[0].toDouble() / 1024;
    return -1;
}

// What one reading costs in a fresh run of this program.
struct TCost {
    double Cpu_s = -1;
    double Peak_MiB = -1;
};

// The cost of one reading of `kind` in `dir` in a fresh run of this program (kind -1: no
// reading, the program's own size). The run writes it to `report`.
TCost Cost(int kind, bool window, const QString& dir) {
    QTemporaryDir place;
    const QString report = place.filePath(QStringLiteral("peak"));
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QByteArray k = QByteArray::number(kind);
    const QByteArray w = window ? "1" : "0";
    const QByteArray d = dir.toLocal8Bit();
    const QByteArray r = report.toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        const char* args[] = {self.constData(), "--read-once", k.constData(), w.constData(),
                              d.constData(),    r.constData(), nullptr};
        execv(self.constData(), const_cast<char* const*>(args));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    QFile f(report);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> values = f.readAll().split(' ');
    if (values.size() != 2) return {};
    return {values[0].toDouble(), values[1].toDouble()};
}

// The worst cost of each kind over its runs, printed after them.
std::map<std::string, TCost>& Worst() {
    static std::map<std::string, TCost> worst;
    return worst;
}

void BM_Read_Table(benchmark::State& state) {
    static const std::vector<TKind> kinds = Kinds();
    const TKind& k = kinds[static_cast<size_t>(state.range(0))];
    const bool window = state.range(1) == 1;
    const auto size = static_cast<TSize>(state.range(2));
    if (!window && QByteArray(k.File) == "BACnet_Access.xml") {
        state.SkipWithError("the compile does not read this file");
        return;
    }
    shell::Set_Device_Type(k.Device_Type);
    // Every reader of a kind reads up to the kind's guard.
    const qint64 limit = shell::File_Read_Limit(QString::fromLatin1(k.File));
    // The row limit: the grid of a table window, the table of the device for the compile and
    // the rule files; a slave's bytes for the Define Offset file.
    const int rows = window && !k.Descs.empty() ? k.Descs[0].Data_Rows
                     : k.Limit > 0              ? k.Limit
                                                : 0xFFFF;
    const TConf conf = Build(k, size, rows, limit - 4096);
    bool refused = false;
    for (auto _ : state)
        refused = Read_With(k, window, conf.Dir->path(), conf.File);
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["file_MiB"] = static_cast<double>(QFileInfo(conf.File).size()) / (1 << 20);
    static const TCost base = Cost(-1, false, {});
    const TCost cost = Cost(static_cast<int>(state.range(0)), window, conf.Dir->path());
    state.counters["cpu_s"] = cost.Cpu_s;
    state.counters["peak_MiB"] = cost.Peak_MiB;
    state.counters["added_MiB"] = cost.Peak_MiB - base.Peak_MiB;
    TCost& worst = Worst()[k.Name];
    worst.Cpu_s = std::max(worst.Cpu_s, cost.Cpu_s);
    worst.Peak_MiB = std::max(worst.Peak_MiB, cost.Peak_MiB);
    state.SetLabel(std::string(k.Name) + (window ? " window " : " compile ") +
                   Size_Names[state.range(2)]);
}

void Cases(benchmark::internal::Benchmark* b) {
    const int kinds = static_cast<int>(Kinds().size());
    for (int k = 0; k < kinds; ++k)
        for (int window = 0; window < 2; ++window)
            for (int size = 0; size < 4; ++size)
                b->Args({k, window, size});
}

BENCHMARK(BM_Read_Table)->Apply(Cases)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// --- The largest legitimate file of each kind -----------------------------------------------
// Written by the program's own writers, every count at the most the windows allow and every
// text of ordinary length (32 characters): the network file of Max_Slaves slaves of Max_Slots
// manual slots of 21 identifier bytes, 237 user-parameter bytes and 100 CAN frames each; the
// rule files of a full table window for every slave; DefOffset.xml of 244 input and 244 output
// bytes a slave (what DP allows). Read once by the network store or Define Offset's reader
// (the window) and once by the compile, each in a fresh run. The files of the table windows
// are at most some hundred kilobytes: their cases at the row limit above are their largest.
// Beside them the network file of the most elements (Module_Prm_Devices), whose cost a megabyte
// is compared with that of the largest network of manual slots. One kind's configuration can be
// written to a folder: table_read_bench --largest-make KIND DIR.

QString Text32(const char* what, int i) {
    return (QString::fromLatin1(what) + QString::number(i)).leftJustified(32, QLatin1Char('x'));
}

// The slaves 0 .. 126 of sync_freeze.gsd with 32-character model and vendor names, as yet
// without slots.
QVector<profibus::Device> Named_Slaves() {
    QVector<profibus::Device> devices(profibus::Max_Slaves);
    for (int id = 0; id < profibus::Max_Slaves; ++id) {
        profibus::Device& d = devices[id];
        d.ID = d.ID_Modbus = id;
        d.Nome_GDS = QStringLiteral("sync_freeze.gsd");
        d.Model_N = Text32("Model ", id);
        d.Vendor_N = Text32("Vendor ", id);
        d.Index_N = 0x1234;
    }
    return devices;
}

QVector<profibus::Device> Largest_Devices(int deviceType) {
    using namespace profibus;
    QVector<profibus::Device> devices = Named_Slaves();
    for (profibus::Device& d : devices) {
        d.Num_Inp = d.Num_Out = 244;
        Give_Rule_Lists(d, deviceType);
        if (deviceType != 12) continue;
        d.Use_Usr_PRM_Manually = true;
        d.Len_Usr_PRM_Manually = Max_Usr_PRM_Manually;
        d.Data_Usr_PRM_Manually.fill(255);
        d.Prm_Data = d.Prm_Data_Modify = QVector<int32_t>(237, 255);
        TModulo slot{Manual_Module_Ref, {}, Max_Conf_Bytes};
        slot.Data_Conf_Mod.fill(255);
        for (int k = 0; k < Max_Slots; ++k) {
            slot.Desc_Mod = Text32("Module ", k);
            d.Mod_Sel.append(slot);
        }
        d.Prm_Data_Module = QVector<Modulo_Prm_Data>(Max_Slots);
        d.Num_Rec_Frames_CAN = d.Num_Send_Frames_CAN = Max_CAN_Frames;
        for (int f = 0; f < Max_CAN_Frames; ++f) {
            TCAN_Rec_Frame& r = d.Def_Rec_Frame_CAN[f];
            r = {QStringLiteral("536870911"), QStringLiteral("2.0B (29 bits)"),
                 QStringLiteral("8"),         QStringLiteral("10000000"),
                 Text32("Frame ", f),         {}};
            TCAN_Send_Frame& t = d.Def_Send_Frame_CAN[f];
            t = {QStringLiteral("536870911"),
                 QStringLiteral("2.0B (29 bits)"),
                 QStringLiteral("8"),
                 QStringLiteral("On Data Change"),
                 QStringLiteral("10000000"),
                 Text32("Frame ", f),
                 {}};
            for (int b = 0; b < 8; ++b)
                r.Def_Byte[b] = t.Def_Byte[b] = QStringLiteral("244");
        }
    }
    for (profibus::Device& d : devices) {
        for (int r = 0; deviceType == 7 && r < 2000; ++r) {
            TBACnet_Rule rule;
            rule.DataType = QStringLiteral("Positive Integer Value");
            rule.EngUnit = QStringLiteral("255");
            rule.Position = QStringLiteral("243");
            rule.StartBit = QStringLiteral("7");
            rule.Length = QStringLiteral("4");
            rule.Mnemonic = Text32("Object ", r);
            d.BACnet_Object_Read_List->append(rule);
            d.BACnet_Object_Write_List->append(rule);
        }
        for (int r = 0; deviceType == 14 && r < 512; ++r) {
            TIEC61850_Server v;
            v.Name = Text32("Variable ", r);
            v.DataType = QStringLiteral("Digital (Bit)");
            v.Position = QStringLiteral("243");
            v.StartBit = QStringLiteral("7");
            v.Conversion = QStringLiteral("Int to Float");
            v.MoltFactor = QStringLiteral("1000000000");
            v.Mnemonic = Text32("Mnemonic ", r);
            d.IEC61850_Server_List->append(v);
        }
        for (int r = 0; deviceType == 15 && r < 1024; ++r) {
            TMQTT_Publish p;
            p.Topic = Text32("plant/topic/", r);
            p.QoS = QStringLiteral("2");
            p.DataType = QStringLiteral("Base64");
            p.Dimension = p.Position = QStringLiteral("243");
            p.IP_Address = QStringLiteral("192.168.100.100");
            p.Input_Template = Text32("{\"in\":", r);
            p.Template = Text32("{\"value\":", r);
            p.OnTimer = QStringLiteral("Y");
            p.Time = QStringLiteral("10000000");
            p.Mnemonic = Text32("Mnemonic ", r);
            d.MQTT_Publish_List->append(p);
            TMQTT_Subscribe u;
            u.Topic = p.Topic;
            u.QoS = p.QoS;
            u.DataType = p.DataType;
            u.Dimension = u.Position = p.Position;
            u.IP_Address = p.IP_Address;
            u.Port = QStringLiteral("65535");
            u.Type_ = QStringLiteral("Modbus TCP");
            u.Input_Template = p.Input_Template;
            u.Template = p.Template;
            u.Mnemonic = p.Mnemonic;
            d.MQTT_Subscribe_List->append(u);
        }
    }
    return devices;
}

// The network file of the most elements: Max_Slaves slaves of 255 slots of a GSD module whose
// 245 parameter bytes (single-digit ones) a newer GSD copy brought to every slot, 116 MB and
// 8.2 million elements, near the network file's guard and its element budget. The slots name
// module 2 of sync_freeze.gsd, so the compile reads the whole file and then refuses the first
// slave's parameter telegram.
QVector<profibus::Device> Module_Prm_Devices() {
    using namespace profibus;
    Modulo_Prm_Data entry;
    entry.Len_User_Prm_Data = Max_Module_Prm_Bytes;
    for (int k = 0; k < Max_Module_Prm_Bytes; ++k)
        entry.User_Prm_Data[k] = static_cast<uint8_t>(k % 10);
    QVector<profibus::Device> devices = Named_Slaves();
    for (profibus::Device& d : devices) {
        d.Mod_Sel = QVector<TModulo>(255, TModulo{2, {}, 0, {}});
        d.Prm_Data_Module = QVector<Modulo_Prm_Data>(255, entry);
    }
    return devices;
}

std::vector<profibus::TSlave_DN> Largest_Offsets() {
    std::vector<profibus::TSlave_DN> slaves(profibus::Max_Slaves);
    for (int id = 0; id < profibus::Max_Slaves; ++id) {
        profibus::TSlave_DN& s = slaves[id];
        s.ID = static_cast<uint8_t>(id);
        s.ByteIN = s.ByteOUT = 244;
        for (int b = 0; b < 244; ++b) {
            s.SL_ByteIN << QString::number(499 - b);
            s.SL_ByteOUT << QString::number(499 - b);
            s.SL_ByteIN_M << Text32("Input byte ", b);
            s.SL_ByteOUT_M << Text32("Output byte ", b);
        }
    }
    return slaves;
}

// The kinds of the largest files: the file, the device type it is read for, its writer's type.
// NetProfiModulePrm is the network file of the most elements (Module_Prm_Devices).
struct TLargest {
    const char* Name;
    const char* File;
    int Device_Type;
};
const TLargest Largest_Kinds[] = {
    {"NetProfi", "Net_Profi.xml", 2},           {"BACnetObjects", "BACnet_SetAccess.xml", 7},
    {"IEC61850", "IEC61850_Variables.xml", 14}, {"MQTT", "MQTT_Set_Topic.xml", 15},
    {"DefOffset", "DefOffset.xml", 4},          {"NetProfiModulePrm", "Net_Profi.xml", 2}};

bool Is_Module_Prm(const TLargest& k) {
    return QByteArray(k.Name) == "NetProfiModulePrm";
}

// A configuration folder holding the largest file of the kind (and the network it belongs to).
std::unique_ptr<QTemporaryDir> Build_Largest(const TLargest& k) {
    auto dir = std::make_unique<QTemporaryDir>();
    const QString path = dir->path();
    QDir().mkpath(path + QStringLiteral("/GSD_File"));
    QFile::copy(QStringLiteral(PLENDOR_SOURCE_DIR "/tests/fixtures/compiler/sync_freeze.gsd"),
                path + QStringLiteral("/GSD_File/sync_freeze.gsd"));
    Write(path + QStringLiteral("/pargen.xml"), Pargen({}));
    const QString file = path + QLatin1Char('/') + QString::fromLatin1(k.File);
    const bool network = QByteArray(k.File) == "Net_Profi.xml";
    // The largest network of manual slots is one of the CAN models, with its frames.
    const int writer = network && !Is_Module_Prm(k) ? 12 : k.Device_Type;
    const QVector<profibus::Device> devices =
        Is_Module_Prm(k) ? Module_Prm_Devices() : Largest_Devices(writer);
    Write(path + QStringLiteral("/Net_Profi.xml"), profibus::Build_Net_Profi(devices, writer));
    if (QByteArray(k.File) == "DefOffset.xml")
        Write(file, profibus::Build_Def_Offset(Largest_Offsets()));
    else if (!network)
        Write(file, profibus::Build_Rule_File(devices, k.Device_Type));
    return dir;
}

// One reading of the kind's largest file: true when it was refused (with the reason in *why).
bool Read_Largest(const TLargest& k, bool window, const QString& dir, QString* why = nullptr) {
    QString error;
    if (!window) {
        std::vector<compiler::TBank_File> files;
        const compiler::TCompile_Result r = compiler::Compile_Images(dir, k.Device_Type, files);
        if (why) *why = r.error;
        return !r.ok;
    }
    if (why) why->clear();
    if (QByteArray(k.File) == "DefOffset.xml") {
        std::vector<profibus::TSlave_DN> slaves;
        const bool read =
            profibus::Load_Slave_DN(dir + QStringLiteral("/Net_Profi.xml"), slaves, &error) &&
            profibus::Load_Offset_Slave_DN(dir + QStringLiteral("/DefOffset.xml"), slaves, &error);
        if (why) *why = error;
        return !read;
    }
    profibus::TNetwork_Store store;
    const bool read = profibus::Carica_XML(store, profibus::TNetwork_Files::In_Folder(dir),
                                           k.Device_Type, &error);
    if (why) *why = error;
    return !read;
}

void BM_Read_Largest(benchmark::State& state) {
    const TLargest& k = Largest_Kinds[state.range(0)];
    const bool window = state.range(1) == 1;
    shell::Set_Device_Type(k.Device_Type);
    const auto dir = Build_Largest(k);
    bool refused = false;
    QString why;
    for (auto _ : state)
        refused = Read_Largest(k, window, dir->path(), &why);
    const QString file = dir->path() + QLatin1Char('/') + QString::fromLatin1(k.File);
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["file_MiB"] = static_cast<double>(QFileInfo(file).size()) / (1 << 20);
    state.counters["guard_MiB"] = static_cast<double>(shell::File_Read_Limit(file)) / (1 << 20);
    static const TCost base = Cost(-1, false, {});
    const TCost cost = Cost(-2 - static_cast<int>(state.range(0)), window, dir->path());
    state.counters["cpu_s"] = cost.Cpu_s;
    state.counters["peak_MiB"] = cost.Peak_MiB;
    state.counters["added_MiB"] = cost.Peak_MiB - base.Peak_MiB;
    state.SetLabel(std::string(k.Name) + (window ? " window largest" : " compile largest") +
                   (refused ? ": " + why.left(90).toStdString() : std::string()));
}

BENCHMARK(BM_Read_Largest)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// --- Hostile shapes ------------------------------------------------------------------------------
// Shapes a hand-edited or damaged file may take, each up to its reader's read limit, in each of
// the encodings a file may declare: one reading in a fresh run, its CPU time and peak. Every
// shape is meant to be refused or read within about a second and 128 MiB.
//
// Arguments: the reader (Hostile_Readers()), the shape (THostile) and the encoding (Encodings).
// One case can be written to a folder and read there by hand:
//   table_read_bench --hostile-make READER SHAPE ENCODING DIR
//   table_read_bench --hostile-once READER DIR REPORT   (REPORT: "cpu_s peak_MiB refused")

// A reader of one file: a kind of Kinds() read by the compile or its window (none: the element
// tree itself reads "doc.xml"), the file's root, and where its text goes: `Find` in the file is
// replaced by `Put` with "@" standing for the text.
struct THostile_Reader {
    const char* Name;
    const char* Kind; // nullptr: Xml_Load_File into an element tree
    bool Window;
    const char* File;
    const char* Root;
    const char* Find;
    const char* Put;
    qint64 Limit;
};

// The largest hostile file of a reader: its kind's guard, and at most 32 MiB, the size the
// figures of every kind compare (a kind with a larger guard costs the same per megabyte).
qint64 Hostile_Limit(const char* file) {
    return std::min<qint64>(32 << 20, shell::File_Read_Limit(QString::fromLatin1(file)));
}

std::vector<THostile_Reader> Hostile_Readers() {
    return {
        {"tree", nullptr, false, "doc.xml", "Doc", "<a>x<", "<a>@<", 32 << 20},
        {"pargen compile", "NetProfi", false, "pargen.xml", "Par_Gen", "<Par_Gen>",
         "<Par_Gen><Note>@</Note>", shell::Pargen_Read_Limit},
        {"Net_Profi network", "NetProfi", true, "Net_Profi.xml", "NETWORK_PROFIBUS",
         "<Model_N>Model<", "<Model_N>@<", Hostile_Limit("Net_Profi.xml")},
        {"MQTT network", "MQTT", true, "MQTT_Set_Topic.xml", "MQTT_Set_Topic", "Topic=\"plant/t0\"",
         "Topic=\"@\"", Hostile_Limit("MQTT_Set_Topic.xml")},
        {"Profi_Opt compile", "NetProfi", false, "Profi_Opt.xml", "PROFIBUS_OPTIONS",
         "<WD_Fact1>30<", "<WD_Fact1>@<", Hostile_Limit("Profi_Opt.xml")},
        {"IEC61850 network", "IEC61850", true, "IEC61850_Variables.xml", "IEC61850_Variables",
         "Name=\"v0\"", "Name=\"@\"", Hostile_Limit("IEC61850_Variables.xml")},
        {"BDT compile", "BDT", false, "BACnet_BDT.xml", "BACnet_BDT", "IP_Address=\"10.0.0.1\"",
         "IP_Address=\"@\"", Hostile_Limit("BACnet_BDT.xml")},
    };
}

// The shapes: empty children of the root, rows of 64 attributes, comments, one text (an
// element's text or an attribute's value), one row of 100,000 attributes, and an element name
// of 5,000 characters outside ASCII; all but the text stand first in the root.
enum class THostile { Root_Children, Attribute_Rows, Comments, Text, Attributes, Long_Name };
const char* const Hostile_Names[] = {"root children", "rows of 64 attributes", "comments",
                                     "one text",      "100,000 attributes",    "long name"};

// The encodings: none declared (UTF-8), UTF-16 with its byte-order mark, and two declared by
// name (the declaration in ASCII, the rest in the encoding).
const char* const Encodings[] = {"UTF-8", "UTF-16", "windows-1252", "IBM037"};

const std::vector<TKind>& All_Kinds() {
    static const std::vector<TKind> kinds = Kinds();
    return kinds;
}

const TKind* Kind_Named(const char* name) {
    for (const TKind& k : All_Kinds())
        if (name && QByteArray(k.Name) == name) return &k;
    return nullptr;
}

// The file of the reader in `dir` in the shape and the encoding, about `chars` characters.
QByteArray Hostile_Text(const THostile_Reader& r, THostile shape, const QString& dir,
                        qsizetype chars, bool ebcdic) {
    QString base;
    if (r.Kind) {
        QFile f(dir + QLatin1Char('/') + QString::fromLatin1(r.File));
        if (f.open(QIODevice::ReadOnly)) base = QString::fromUtf8(f.readAll());
        // The watchdog factors as the network window writes them (the other files are built).
        if (base.isEmpty() && QByteArray(r.File) == "Profi_Opt.xml")
            base = QStringLiteral("<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>30</WD_Fact1><WD_Fact2>10"
                                  "</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>");
    } else {
        base = QStringLiteral("<Doc><a>x</a></Doc>");
    }
    const QString open = QLatin1Char('<') + QLatin1String(r.Root) + QLatin1Char('>');
    const qsizetype room = std::max<qsizetype>(chars - base.size(), 0);
    QString flood;
    flood.reserve(room + 64);
    switch (shape) {
    case THostile::Root_Children:
        while (flood.size() < room)
            flood += QStringLiteral("<x/>");
        break;
    case THostile::Attribute_Rows: {
        QString row = QStringLiteral("<row");
        for (int i = 0; i < 64; ++i)
            row += QStringLiteral(" a%1=\"v\"").arg(i);
        row += QStringLiteral("/>\n");
        while (flood.size() + row.size() < room)
            flood += row;
        break;
    }
    case THostile::Comments: {
        const QString comment =
            QStringLiteral("<!--") + QString(56, u'c') + QStringLiteral("-->\n");
        while (flood.size() + comment.size() < room)
            flood += comment;
        break;
    }
    case THostile::Text: { // in the first place only
        const QString put = QString::fromLatin1(r.Put);
        const qsizetype at = put.indexOf(u'@');
        const QString find = QString::fromLatin1(r.Find);
        return base
            .replace(base.indexOf(find), find.size(),
                     put.left(at) + QString(room, u't') + put.mid(at + 1))
            .toUtf8();
    }
    case THostile::Attributes:
        flood = QStringLiteral("<row");
        for (int i = 0; i < 100000; ++i)
            flood += QStringLiteral(" a%1=\"\"").arg(i);
        flood += QStringLiteral("/>");
        break;
    case THostile::Long_Name:
        // S with caron (0x8A in windows-1252), or e acute where the encoding lacks it.
        flood = QLatin1Char('<') + QString(5000, ebcdic ? QChar(0xE9) : QChar(0x160)) +
                QStringLiteral("/>");
        break;
    }
    const qsizetype at = base.indexOf(open);
    return base.insert(at + open.size(), flood).toUtf8();
}

QByteArray Hostile_Bytes(const THostile_Reader& r, THostile shape, int encoding,
                         const QString& dir) {
    const qsizetype target = r.Limit - 4096;
    const bool utf16 = encoding == 1;
    const QByteArray utf8 = Hostile_Text(r, shape, dir, utf16 ? target / 2 : target, encoding == 3);
    if (encoding == 0) return utf8;
    const QByteArray name = Encodings[encoding];
    // The line end after the declaration is the encoding's own.
    const QString declaration = "<?xml version=\"1.0\" encoding=\"" + name + "\"?>";
    const QString rest = QLatin1Char('\n') + QString::fromUtf8(utf8);
    if (utf16) {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return encoder(declaration + rest);
    }
    QStringEncoder encoder(name.constData());
    return declaration.toLatin1() + QByteArray(encoder(rest));
}

bool Read_Hostile(const THostile_Reader& r, const QString& dir) {
    const QString file = dir + QLatin1Char('/') + QString::fromLatin1(r.File);
    if (const TKind* k = Kind_Named(r.Kind)) {
        shell::Set_Device_Type(k->Device_Type);
        return Read_With(*k, r.Window, dir, file);
    }
    plat::Xml_Tree tree;
    QString error;
    return !plat::Xml_Load_File(file, tree, &error, r.Limit);
}

// The child run of one reading: its CPU time, peak and whether it refused the file.
int Hostile_Once(int reader, const QString& dir, const QString& report) {
    const THostile_Reader r = Hostile_Readers()[static_cast<size_t>(reader)];
    const double start = Own_Cpu_Seconds();
    const bool refused = Read_Hostile(r, dir);
    const double cpu = Own_Cpu_Seconds() - start;
    QFile f(report);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(QByteArray::number(cpu) + ' ' + QByteArray::number(Own_Peak_MiB()) + ' ' +
            (refused ? "1" : "0"));
    return 0;
}

// The configuration of one case in a temporary folder.
TConf Hostile_Conf(int reader, THostile shape, int encoding) {
    const THostile_Reader r = Hostile_Readers()[static_cast<size_t>(reader)];
    TConf conf;
    if (const TKind* k = Kind_Named(r.Kind)) {
        conf = Build(*k, TSize::Limit, 1, 0);
    } else {
        conf.Dir = std::make_unique<QTemporaryDir>();
    }
    const QString dir = conf.Dir->path();
    conf.File = dir + QLatin1Char('/') + QString::fromLatin1(r.File);
    Write(conf.File, Hostile_Bytes(r, shape, encoding, dir));
    return conf;
}

// Copies a configuration folder and its GSD copies into `target`.
int Copy_Conf(const QString& dir, const QString& target) {
    QDir().mkpath(target + QStringLiteral("/GSD_File"));
    const QDir from(dir);
    for (const QString& name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), target + QLatin1Char('/') + name);
    for (const QString& name :
         QDir(from.filePath(QStringLiteral("GSD_File"))).entryList(QDir::Files))
        QFile::copy(from.filePath(QStringLiteral("GSD_File/") + name),
                    target + QStringLiteral("/GSD_File/") + name);
    return 0;
}

// Copies the configuration of one case into `target`, for a reading by hand (--hostile-once).
int Hostile_Make(int reader, int shape, int encoding, const QString& target) {
    const TConf conf = Hostile_Conf(reader, static_cast<THostile>(shape), encoding);
    return Copy_Conf(conf.Dir->path(), target);
}

void BM_Read_Hostile(benchmark::State& state) {
    const THostile_Reader r = Hostile_Readers()[static_cast<size_t>(state.range(0))];
    const auto shape = static_cast<THostile>(state.range(1));
    const int encoding = static_cast<int>(state.range(2));
    const TConf conf = Hostile_Conf(static_cast<int>(state.range(0)), shape, encoding);
    const QString dir = conf.Dir->path();
    const QString& file = conf.File;
    QTemporaryDir place;
    const QString report = place.filePath(QStringLiteral("cost"));
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QByteArray args[] = {self, "--hostile-once", QByteArray::number(state.range(0)),
                               dir.toLocal8Bit(), report.toLocal8Bit()};
    QList<QByteArray> values;
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            const char* argv[] = {args[0].constData(), args[1].constData(), args[2].constData(),
                                  args[3].constData(), args[4].constData(), nullptr};
            execv(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        QFile f(report);
        if (f.open(QIODevice::ReadOnly)) values = f.readAll().split(' ');
    }
    if (values.size() != 3) {
        state.SkipWithError("the reading did not report");
        return;
    }
    state.counters["cpu_s"] = values[0].toDouble();
    state.counters["peak_MiB"] = values[1].toDouble();
    state.counters["refused"] = values[2].toInt();
    state.counters["file_MiB"] = static_cast<double>(QFileInfo(file).size()) / (1 << 20);
    TCost& worst = Worst()[std::string("hostile ") + r.Name];
    worst.Cpu_s = std::max(worst.Cpu_s, values[0].toDouble());
    worst.Peak_MiB = std::max(worst.Peak_MiB, values[1].toDouble());
    state.SetLabel(std::string(r.Name) + ", " + Hostile_Names[state.range(1)] + ", " +
                   Encodings[encoding]);
}

void Hostile_Cases(benchmark::internal::Benchmark* b) {
    const int readers = static_cast<int>(Hostile_Readers().size());
    for (int r = 0; r < readers; ++r)
        for (int shape = 0; shape < 6; ++shape)
            for (int encoding = 0; encoding < 4; ++encoding)
                b->Args({r, shape, encoding});
}

BENCHMARK(BM_Read_Hostile)
    ->Apply(Hostile_Cases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    shell::Load_Default_Texts();
    // A child run for the peak memory of one reading.
    if (argc == 6 && QByteArray(argv[1]) == "--read-once") {
        const int kind = QByteArray(argv[2]).toInt();
        double cpu = 0;
        if (kind <= -2) { // the largest file of Largest_Kinds[-2 - kind]
            const TLargest& k = Largest_Kinds[-2 - kind];
            shell::Set_Device_Type(k.Device_Type);
            const double start = Own_Cpu_Seconds();
            Read_Largest(k, QByteArray(argv[3]) == "1", QString::fromLocal8Bit(argv[4]));
            cpu = Own_Cpu_Seconds() - start;
        } else if (kind >= 0) {
            static const std::vector<TKind> kinds = Kinds();
            const TKind& k = kinds[static_cast<size_t>(kind)];
            shell::Set_Device_Type(k.Device_Type);
            const QString dir = QString::fromLocal8Bit(argv[4]);
            const double start = Own_Cpu_Seconds();
            Read_With(k, QByteArray(argv[3]) == "1", dir,
                      dir + QLatin1Char('/') + QString::fromLatin1(k.File));
            cpu = Own_Cpu_Seconds() - start;
        }
        QFile report(QString::fromLocal8Bit(argv[5]));
        if (!report.open(QIODevice::WriteOnly)) return 1;
        report.write(QByteArray::number(cpu) + ' ' + QByteArray::number(Own_Peak_MiB()));
        return 0;
    }
    // The files of one hostile case, for a reading by hand: --hostile-make R SHAPE ENCODING DIR.
    if (argc == 6 && QByteArray(argv[1]) == "--hostile-make")
        return Hostile_Make(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt(),
                            QByteArray(argv[4]).toInt(), QString::fromLocal8Bit(argv[5]));
    // The largest file of a kind and its configuration, for a reading by hand:
    // --largest-make KIND DIR (KIND: the index into Largest_Kinds).
    if (argc == 4 && QByteArray(argv[1]) == "--largest-make") {
        const int kind = QByteArray(argv[2]).toInt();
        if (kind < 0 || kind >= int(std::size(Largest_Kinds))) return 2;
        return Copy_Conf(Build_Largest(Largest_Kinds[kind])->path(),
                         QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 5 && QByteArray(argv[1]) == "--hostile-once")
        return Hostile_Once(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nWorst of each kind (one reading in a fresh run):\n");
    for (const auto& [name, cost] : Worst())
        std::printf("  %-14s cpu %6.3f s   peak %6.1f MiB\n", name.c_str(), cost.Cpu_s,
                    cost.Peak_MiB);
    return 0;
}
