// What the windows write, every reader takes back whole. Each configuration of the table goes
// through the readers a user meets: `network --save` (the network window's load and save: the
// files it writes back are byte for byte those it read), `compile` (the device images, compared
// with a hand decoding of the station table), `write-gsdml` (one module per slave) and the
// Define Offset load and save, whose offsets the type 4 compile maps into bank2.bin. A
// configuration beyond what the windows write is refused by each of them with its message, and
// nothing is written.
#include "profibus/UDefOffset_Store.h"
#include "shell/ULanguage.h"
#include "support/Harness_Run.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using testing_support::Run_Harness;
using testing_support::TempDir;

// --- Configurations ---------------------------------------------------------------------------

// Communication parameters that every device type's compile takes.
QByteArray Pargen() {
    static const char* const keys[][2] = {
        {"Profi_ID", "1"},
        {"Profi_Baud", "7"},
        {"Profi_Sync", "0"},
        {"Profi_Freeze", "0"},
        {"Eth_IP1", "192"},
        {"Eth_IP2", "168"},
        {"Eth_IP3", "1"},
        {"Eth_IP4", "10"},
        {"Eth_SM1", "255"},
        {"Eth_SM2", "255"},
        {"Eth_SM3", "255"},
        {"Eth_SM4", "0"},
        {"Eth_GAT1", "192"},
        {"Eth_GAT2", "168"},
        {"Eth_GAT3", "1"},
        {"Eth_GAT4", "1"},
        {"Eth_EN_GAT", "1"},
        {"Eth_PORT", "502"},
        {"CAN_Baud", "8"},
        {"Modbus_Slave_READ_INPUT_REG", "0"},
        {"Modbus_TCP_Slave_READ_INPUT_REG", "0"},
    };
    QByteArray x = "<Par_Gen>";
    for (const auto& k : keys)
        x += QByteArray("<") + k[0] + ">" + k[1] + "</" + k[0] + ">";
    return x + "</Par_Gen><!--SW_VERSION = 1.0-->\n";
}

// The GSD copy of the slaves: ident number 0x0ABC, neither sync nor freeze.
const QByteArray Gsd_Copy = "#Profibus_DP\nGSD_Revision = 1\nVendor_Name = \"Plendor Test\"\n"
                            "Model_Name = \"IO\"\nIdent_Number = 0x0ABC\nProtocol_Ident = 0\n"
                            "Station_Type = 0\nSync_Mode_supp = 0\nFreeze_Mode_supp = 0\n"
                            "Max_Module = 2\nModule = \"In-Out 1 byte\" 0x30\nEndModule\n";

QByteArray El(const char* name, const QByteArray& text) {
    if (text.isEmpty()) return QByteArray("<") + name + "/>";
    return QByteArray("<") + name + ">" + text + "</" + name + ">";
}
QByteArray Num(int v) {
    return QByteArray::number(v);
}

// A slave as the network window writes it: user parameter byte `id`, one slot typed in by
// hand with the identifier byte 0x30 (one byte in, one byte out), one byte each way.
QByteArray Io_Slave(int id) {
    const QByteArray slot = El("Refer", "268435455") + El("Desc_Mod", "In-Out") +
                            El("Len_Conf_Mod", "1") + El("Data_Conf_Mod", El("Byte_Conf", "48"));
    return El("Device",
              El("ID", Num(id)) + El("ID_Modbus", Num(id)) + El("Enable_Sync", "0") +
                  El("Enable_Freeze", "0") + El("Reset_Data_PROFI", "0") +
                  El("Reset_Data_Modbus", "0") + El("TO_Modbus", "1000") +
                  El("Use_Usr_PRM_Manually", "0") + El("Len_Usr_PRM_Manually", "0") +
                  El("Data_Usr_PRM_Manually", {}) + El("Name_GSD", "io.gsd") + El("Model_N", "IO") +
                  El("Vendor_N", "Plendor Test") + El("Index_N", "2748") + El("Prm_Data_Len", "1") +
                  El("Prm_Data", El("Prm", Num(id))) + El("Prm_Data_Modify", {}) +
                  El("Num_Inp", "1") + El("Num_Out", "1") + El("Mod_Sel", El("Module", slot)) +
                  El("Mod_Sel_Prm", El("Module", El("Len_Data_Prm", "0") + El("Data_Prm", {}))) +
                  El("Min_Slave_Intervall", "6") + El("Mod_Conf_readed_from_Dev", "0") +
                  El("Send_in_Broadcast", "0"));
}

// A network of `count` such slaves at the addresses 0, 1, ... with its master options.
void Io_Network(const TempDir& dir, int count) {
    QByteArray devices;
    for (int id = 0; id < count; ++id)
        devices += Io_Slave(id);
    dir.Write(QStringLiteral("conf/Net_Profi.xml"), El("NETWORK_PROFIBUS", devices));
    dir.Write(QStringLiteral("conf/Profi_Opt.xml"),
              "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>0x1E</WD_Fact1><WD_Fact2>0x0A</WD_Fact2>"
              "</WD_Time></PROFIBUS_OPTIONS>");
    dir.Write(QStringLiteral("conf/pargen.xml"), Pargen());
    dir.Write(QStringLiteral("conf/GSD_File/io.gsd"), Gsd_Copy);
}

// --- Expectations -----------------------------------------------------------------------------

uint32_t U32(const QByteArray& d, qsizetype at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | uint8_t(d[at + k]);
    return v;
}

// The station table of bank.bin after the 2048-byte header for `count` slaves written by
// Io_Slave (the master's own address 1 is a slave's): per slave the parameter telegram 0x88
// (lock and watchdog on), the watchdog factors 30 and 10, min TSDR 11, the ident number 0x0ABC,
// group 0 and the user parameter byte (its address); the identifier byte 0x30; one output byte.
void Expect_Io_Station_Table(const QByteArray& bank, int count) {
    constexpr qsizetype Table = 2048;
    constexpr uint32_t Base = 0x69200;
    constexpr int Blocks = 9 + 2 + 2;
    ASSERT_EQ(bank.size(), Table + 128 * 20 + count * Blocks);
    for (int s = 0; s < 128; ++s) {
        SCOPED_TRACE(s);
        const QByteArray record = bank.mid(Table + 20 * s, 20);
        if (s >= count) {
            EXPECT_EQ(record, QByteArray(20, '\0'));
            continue;
        }
        const uint32_t prm = Base + uint32_t(Blocks * s);
        EXPECT_EQ(record.left(8), QByteArray::fromHex("0400000000000600"));
        EXPECT_EQ(U32(record, 8), prm);
        EXPECT_EQ(U32(record, 12), prm + 9);
        EXPECT_EQ(U32(record, 16), prm + 11);
        const QByteArray blocks = bank.mid(Table + 2560 + Blocks * s, Blocks);
        EXPECT_EQ(blocks, QByteArray::fromHex("08881E0A0B0ABC00") + char(s) +
                              QByteArray::fromHex("01300100"));
    }
}

// The GSDML document of slaves at the addresses 0 .. count - 1, one input and one output byte
// each: a module fixed in each slave's slot, numbered in address order from 1.
void Expect_Io_Gsdml(const QByteArray& doc, int count) {
    EXPECT_EQ(doc.count("<ModuleItem "), count);
    EXPECT_EQ(doc.count("<DataItem DataType=\"OctetString\" Length=\"1\" TextId=\"IDT_Input_1\"/>"),
              count);
    for (int id = 0; id < count; ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(doc.contains("<ModuleItemRef ModuleItemTarget=\"IDM_" + Num(id) +
                                 "\" FixedInSlots=\"" + Num(id) + "\"/>"));
        EXPECT_TRUE(doc.contains("<ModuleItem ID=\"IDM_" + Num(id) + "\" ModuleIdentNumber=\"0x" +
                                 QByteArray::number(id + 1, 16).toUpper().rightJustified(8, '0') +
                                 "\">"));
    }
}

// --- The table --------------------------------------------------------------------------------

// What one reader does with a configuration: its exit code, its message (%1: the
// configuration folder as the message shows it) and, when it succeeds, a look at what it made.
struct TOutcome {
    int Code = 0;
    QString Err{};
    std::function<void(const TempDir&)> Check{};
};

struct TRound_Trip {
    const char* Name;
    std::function<void(const TempDir&)> Make; // writes the configuration folder "conf"
    int Device_Type;                          // of `network --save` and `compile`
    TOutcome Network;                         // `network --save`
    TOutcome Compile;                         // `compile`, its images in conf/bin
    TOutcome Gsdml;                           // `write-gsdml`, the file in out/
    TOutcome Def_Offset;                      // the Define Offset load
};

const QString Too_Many_Slaves =
    QStringLiteral("Error!! The network holds 128 slaves; at most 127 are allowed in file "
                   "\"%1/Net_Profi.xml\"");

const TRound_Trip Round_Trips[] = {
    {"127 slaves at the addresses 0 to 126",
     [](const TempDir& d) { Io_Network(d, 127); },
     2,
     {},
     {0, {}, [](const TempDir& d) { Expect_Io_Station_Table(d.Read("conf/bin/bank.bin"), 127); }},
     {0,
      {},
      [](const TempDir& d) {
          Expect_Io_Gsdml(d.Read("out/GSDML-V2.31-Korvex-QH31356-20240305.xml"), 127);
      }},
     {}},
    {"128 slaves",
     [](const TempDir& d) { Io_Network(d, 128); },
     2,
     {1, Too_Many_Slaves + QLatin1Char('\n')},
     {1, QStringLiteral("Error in a configuration file: Net_Profi.xml, element "
                        "\"NETWORK_PROFIBUS\": 128 slaves; at most 127 are allowed.\n")},
     {1,
      QStringLiteral("Net_Profi.xml holds 128 PROFIBUS slaves; the PROFINET XML file can describe "
                     "at most 127.\n")},
     {1, Too_Many_Slaves}},
};

// Every file of a folder, by its path inside it.
std::map<QString, QByteArray> Files(const QString& root) {
    std::map<QString, QByteArray> files;
    const QDir base(root);
    for (const QFileInfo& f :
         QDir(root).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (f.isDir()) {
            for (const auto& [name, data] : Files(f.filePath()))
                files[f.fileName() + QLatin1Char('/') + name] = data;
            continue;
        }
        QFile file(f.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[base.relativeFilePath(f.filePath())] = file.readAll();
    }
    return files;
}

// The message of an outcome with the configuration folder in place of %1.
QString Message(const TOutcome& outcome, const QString& conf) {
    return QString(outcome.Err).replace(QLatin1String("%1"), conf);
}

// The files of the configuration folder but its images.
std::map<QString, QByteArray> Configuration_Files(const TempDir& dir) {
    auto files = Files(dir.File("conf"));
    std::erase_if(files, [](const auto& f) { return f.first.startsWith(QLatin1String("bin/")); });
    return files;
}

// A harness run compared with its expected outcome; the configuration folder keeps its files.
void Expect_Run(const TempDir& dir, const QStringList& args, const TOutcome& expected) {
    const auto before = Configuration_Files(dir);
    const auto r = Run_Harness(args);
    EXPECT_EQ(r.Code, expected.Code) << r.Err.toStdString();
    if (expected.Code != 0) {
        EXPECT_EQ(r.Err, Message(expected, dir.File("conf")));
    } else {
        EXPECT_EQ(r.Err, QString());
        if (expected.Check) expected.Check(dir);
    }
    EXPECT_TRUE(Configuration_Files(dir) == before) << "the configuration's files changed";
}

// The Define Offset load and save: every byte of every slave gets a position in turn, the file
// read back gives the same offsets, and the type 4 compile maps each position to its slave's ID
// and byte.
void Expect_Def_Offset(const TempDir& dir, const TOutcome& expected) {
    const QString conf = dir.File("conf");
    std::vector<profibus::TSlave_DN> slaves;
    QString error;
    const bool loaded = profibus::Load_Slave_DN(conf + "/Net_Profi.xml", slaves, &error);
    EXPECT_EQ(loaded, expected.Code == 0) << error.toStdString();
    if (!loaded) {
        EXPECT_EQ(error, Message(expected, conf));
        return;
    }
    QByteArray in(1024, '\xFF');
    QByteArray out(1024, '\xFF');
    int nextIn = 0;
    int nextOut = 0;
    auto place = [](QStringList& offsets, QByteArray& map, int& next, uint8_t id) {
        for (qsizetype j = 0; j < offsets.size(); ++j) {
            if (next >= profibus::Def_Offset_Table_Size) continue;
            offsets[j] = QString::number(next);
            map[2 * next] = char(id);
            map[2 * next + 1] = char(j);
            ++next;
        }
    };
    for (profibus::TSlave_DN& s : slaves) {
        place(s.SL_ByteIN, in, nextIn, s.ID);
        place(s.SL_ByteOUT, out, nextOut, s.ID);
    }
    const QString path = conf + "/DefOffset.xml";
    ASSERT_TRUE(profibus::Save_Offset_Slave_DN(path, slaves, &error)) << error.toStdString();
    std::vector<profibus::TSlave_DN> back;
    ASSERT_TRUE(profibus::Load_Slave_DN(conf + "/Net_Profi.xml", back, &error));
    ASSERT_TRUE(profibus::Load_Offset_Slave_DN(path, back, &error)) << error.toStdString();
    ASSERT_EQ(back.size(), slaves.size());
    for (size_t k = 0; k < slaves.size(); ++k) {
        EXPECT_EQ(back[k].SL_ByteIN, slaves[k].SL_ByteIN) << k;
        EXPECT_EQ(back[k].SL_ByteOUT, slaves[k].SL_ByteOUT) << k;
    }
    const auto r = Run_Harness({"compile", "--device-type", "4", conf});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(dir.Read("conf/bin/bank2.bin"), in + out);
}

class RoundTrip : public testing::TestWithParam<TRound_Trip> {};

TEST_P(RoundTrip, EveryReaderTakesBackWhatTheWindowsWrite) {
    const TRound_Trip& c = GetParam();
    shell::Load_Default_Texts();
    TempDir dir;
    c.Make(dir);
    QDir().mkpath(dir.File("out"));
    const QString conf = dir.File("conf");
    const QString type = QString::number(c.Device_Type);
    {
        SCOPED_TRACE("network --save");
        // Dated back, so that a file written anew shows even when its bytes are the same.
        const QDateTime old(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        const QStringList written = {conf + "/Net_Profi.xml", conf + "/Profi_Opt.xml"};
        for (const QString& path : written) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        Expect_Run(dir, {"network", conf, "--device-type", type, "--save"}, c.Network);
        for (const QString& path : written)
            EXPECT_EQ(QFileInfo(path).lastModified() > old, c.Network.Code == 0)
                << path.toStdString();
    }
    {
        SCOPED_TRACE("compile");
        Expect_Run(dir, {"compile", "--device-type", type, conf}, c.Compile);
        if (c.Compile.Code != 0) {
            EXPECT_FALSE(dir.Exists("conf/bin"));
        }
    }
    {
        SCOPED_TRACE("write-gsdml");
        Expect_Run(dir,
                   {"write-gsdml", "--device-type", "6", conf, dir.File("out"), "--now",
                    "2024-03-05T10:30"},
                   c.Gsdml);
        if (c.Gsdml.Code != 0) {
            EXPECT_TRUE(QDir(dir.File("out")).isEmpty());
        }
    }
    {
        SCOPED_TRACE("Define Offset");
        Expect_Def_Offset(dir, c.Def_Offset);
    }
}

INSTANTIATE_TEST_SUITE_P(Configurations, RoundTrip, testing::ValuesIn(Round_Trips),
                         [](const testing::TestParamInfo<TRound_Trip>& param) {
                             std::string name;
                             for (const char* p = param.param.Name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

} // namespace
