// The largest files the windows write are read back whole by every reader: a slave of more than
// 256 slots and the BACnet object file of every slave's full tables go through the network
// window's load and save (the harness's network --save), the image compile, the GSDML writer and
// the Define Offset load; a slot past the bound of the network file is refused by each of them
// with the file, the element and the count.
#include "profibus/UDefOffset_Store.h"
#include "shell/UPROFI_Network_Types.h"
#include "support/Harness_Run.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

using testing_support::Run_Harness;
using testing_support::TempDir;

namespace {

QByteArray N(qint64 v) {
    return QByteArray::number(v);
}

QByteArray E(const char* name, const QByteArray& text) {
    return "<" + QByteArray(name) + ">" + text + "</" + name + ">";
}

// A manual slot as the network window writes it, with its identifier bytes.
QByteArray Manual_Slot(const QByteArray& bytes) {
    QByteArray data;
    for (const char b : bytes)
        data += E("Byte_Conf", N(static_cast<uint8_t>(b)));
    return "<Module>" + E("Refer", "268435455") + E("Desc_Mod", "Module") +
           E("Len_Conf_Mod", N(bytes.size())) +
           (data.isEmpty() ? QByteArray("<Data_Conf_Mod/>") : E("Data_Conf_Mod", data)) +
           "</Module>";
}

// A slave as the network window writes it (device types other than 11 and 12).
QByteArray Slave_Element(int id, const QList<QByteArray>& slotList, int numInp, int numOut) {
    QByteArray modSel;
    QByteArray modSelPrm;
    for (const QByteArray& s : slotList) {
        modSel += Manual_Slot(s);
        modSelPrm += "<Module>" + E("Len_Data_Prm", "0") + "<Data_Prm/></Module>";
    }
    return "<Device>" + E("ID", N(id)) + E("ID_Modbus", N(id)) + E("Enable_Sync", "0") +
           E("Enable_Freeze", "0") + E("Reset_Data_PROFI", "0") + E("Reset_Data_Modbus", "0") +
           E("TO_Modbus", "1000") + E("Use_Usr_PRM_Manually", "0") +
           E("Len_Usr_PRM_Manually", "0") + "<Data_Usr_PRM_Manually/>" +
           E("Name_GSD", "sync_freeze.gsd") + E("Model_N", "Model") + E("Vendor_N", "Vendor") +
           E("Index_N", "4660") + E("Prm_Data_Len", "0") + "<Prm_Data/><Prm_Data_Modify/>" +
           E("Num_Inp", N(numInp)) + E("Num_Out", N(numOut)) +
           (modSel.isEmpty() ? QByteArray("<Mod_Sel/>") : E("Mod_Sel", modSel)) +
           (modSelPrm.isEmpty() ? QByteArray("<Mod_Sel_Prm/>") : E("Mod_Sel_Prm", modSelPrm)) +
           E("Min_Slave_Intervall", "1") + E("Mod_Conf_readed_from_Dev", "0") +
           E("Send_in_Broadcast", "0") + "</Device>";
}

QByteArray Network(const QByteArray& slaves) {
    return E("NETWORK_PROFIBUS", slaves);
}

// 256 empty manual slots, then `bytes` slots of one identifier byte each: 0x10 (one input byte)
// and 0x20 (one output byte) by turns.
QList<QByteArray> Empty_Then_One_Byte(int empty, int bytes) {
    QList<QByteArray> slotList(empty);
    for (int k = 0; k < bytes; ++k)
        slotList.append(QByteArray(1, k % 2 ? '\x20' : '\x10'));
    return slotList;
}

// The BACnet object file of `slaves` slaves (IDs 0 up), each with a full read and write table of
// the longest ordinary rows: the longest type name, three-digit numbers, 32-character mnemonics.
QByteArray Largest_BACnet_File(int slaves) {
    QByteArray file = "<BACnet_to_Modbus>";
    for (const char* section : {"BACnet_in_Read", "BACnet_in_Write"}) {
        file += "<" + QByteArray(section) + ">";
        for (int id = 0; id < slaves; ++id)
            for (int r = 0; r < 2000; ++r)
                file +=
                    "<row Data_Type=\"Positive Integer Value\" Eng_Unit=\"255\" ID_PROFIBUS=\"" +
                    N(id) + "\" Position=\"243\" Bit=\"7\" Length=\"244\" Swap=\"N\" " +
                    "Mnemonic=\"" +
                    QByteArray("Object ").append(N(100000 + r)).leftJustified(32, 'x') + "\"/>";
        file += "</" + QByteArray(section) + ">";
    }
    return file + "</BACnet_to_Modbus><!--SW_VERSION = 1.201-->\n";
}

QByteArray Pargen() {
    return "<Par_Gen><Profi_ID>1</Profi_ID><Profi_Baud>7</Profi_Baud><Profi_Sync>0</Profi_Sync>"
           "<Profi_Freeze>0</Profi_Freeze><Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2>"
           "<Eth_IP3>1</Eth_IP3><Eth_IP4>10</Eth_IP4><Eth_SM1>255</Eth_SM1><Eth_SM2>255</Eth_SM2>"
           "<Eth_SM3>255</Eth_SM3><Eth_SM4>0</Eth_SM4><Eth_GAT1>192</Eth_GAT1>"
           "<Eth_GAT2>168</Eth_GAT2><Eth_GAT3>1</Eth_GAT3><Eth_GAT4>1</Eth_GAT4>"
           "<Eth_EN_GAT>1</Eth_EN_GAT><Eth_PORT>502</Eth_PORT></Par_Gen>";
}

// What the compile gives: bank.bin's bytes from `at` on, or the words of its refusal.
struct TCompiled {
    qint64 At = 0;
    QByteArray Bytes; // empty: the compile refuses
    QStringList Error_Words{};
};

// What the Define Offset load gives: one (ID, input bytes, output bytes) per slave, or the words
// of its refusal.
struct TOffsets {
    std::vector<std::array<int, 3>> Slaves;
    QStringList Error_Words{};
};

struct TCase {
    const char* Label;
    int Device_Type;
    QByteArray Net_Profi;
    QByteArray Rule_File;        // BACnet_SetAccess.xml for device type 7
    QStringList Network_Refusal; // empty: network --save writes both files back the same
    TCompiled Compiled;
    std::optional<QStringList> Gsdml_Lines; // lines the GSDML file holds (device type 6),
                                            // without their indentation
    std::optional<TOffsets> Offsets;
};

// The station table of a single slave at address 5 with a parameter block of 7 bytes, the
// configuration block `cfg` and `out` output bytes, from its record on (bank.bin: the
// 2048-byte header, the 128 records of 20 bytes, then the blocks from device address 0x69200).
TCompiled One_Slave_Table(const QByteArray& cfg, int out) {
    const uint32_t prm = 0x69200;
    const uint32_t cfgAt = prm + 8;
    const uint32_t outAt = cfgAt + 1 + static_cast<uint32_t>(cfg.size());
    QByteArray b;
    auto u8 = [&](uint32_t v) { b.append(static_cast<char>(v & 0xFF)); };
    auto u16 = [&](uint32_t v) { u8(v), u8(v >> 8); };
    auto u32 = [&](uint32_t v) { u16(v), u16(v >> 16); };
    u8(4), u8(0), u16(0), u16(0), u16(1), u32(prm), u32(cfgAt), u32(outAt); // record 5
    b += QByteArray(122 * 20, '\0');                                        // records 6 to 127
    // Lock_Req and WD_On; watchdog 0x1E and 0x0A; min TSDR 11; ident 0x1234; group 0.
    b += QByteArray::fromHex("07"
                             "88"
                             "1e"
                             "0a"
                             "0b"
                             "12"
                             "34"
                             "00");
    u8(static_cast<uint32_t>(cfg.size()));
    b += cfg;
    u8(static_cast<uint32_t>(out));
    b += QByteArray(out, '\0');
    return {2048 + 5 * 20, b};
}

QByteArray Alternating(int n) {
    QByteArray b;
    for (int k = 0; k < n; ++k)
        b.append(k % 2 ? '\x20' : '\x10');
    return b;
}

std::vector<TCase> Largest_Cases() {
    const QStringList slotRefusal = {QStringLiteral("Net_Profi.xml"), QStringLiteral("\"Mod_Sel\""),
                                     QStringLiteral("at most %1").arg(profibus::Max_Slots)};
    return {
        {"a slave of 300 manual slots, 256 empty ones before 44 of one byte",
         2,
         Network(Slave_Element(5, Empty_Then_One_Byte(256, 44), 22, 22)),
         {},
         {},
         One_Slave_Table(Alternating(44), 22),
         QStringList{QStringLiteral("<ModuleItemRef ModuleItemTarget=\"IDM_5\" "
                                    "FixedInSlots=\"5\"/>"),
                     QStringLiteral("<Input> <DataItem DataType=\"OctetString\" "
                                    "Length=\"22\" TextId=\"IDT_Input_1\"/> </Input>"),
                     QStringLiteral("<Output><DataItem DataType=\"OctetString\" "
                                    "Length=\"22\" TextId=\"IDT_Output_1\"/></Output>")},
         TOffsets{{{5, 22, 22}}}},
        {"a slave of the most slots a slave may hold",
         2,
         Network(Slave_Element(5, Empty_Then_One_Byte(profibus::Max_Slots - 2, 2), 1, 1)),
         {},
         {},
         One_Slave_Table(Alternating(2), 1),
         std::nullopt,
         TOffsets{{{5, 1, 1}}}},
        {"a slave of one slot too many",
         2,
         Network(Slave_Element(5, Empty_Then_One_Byte(profibus::Max_Slots + 1, 0), 0, 0)),
         {},
         slotRefusal,
         {0, {}, slotRefusal},
         std::nullopt,
         TOffsets{{}, slotRefusal}},
        {"the largest BACnet object file: full read and write tables for every slave",
         7,
         Network([] {
             QByteArray slaves;
             for (int id = 0; id < profibus::Max_Slaves; ++id)
                 slaves += Slave_Element(id, {}, 244, 244);
             return slaves;
         }()),
         Largest_BACnet_File(profibus::Max_Slaves),
         {},
         // The device's table holds 2047 objects: the compile refuses the file.
         {0, {}, {QStringLiteral("BACnet_SetAccess.xml"), QStringLiteral("\"BACnet_in_Read\"")}},
         std::nullopt,
         std::nullopt},
    };
}

void Expect_Words(const QString& text, const QStringList& words, const char* label) {
    EXPECT_FALSE(text.isEmpty()) << label;
    for (const QString& w : words)
        EXPECT_TRUE(text.contains(w))
            << label << ": " << text.toStdString() << " lacks " << w.toStdString();
}

TEST(LargestFiles, AreReadBackWholeByEveryReaderOrRefusedWithTheirBound) {
    for (const TCase& c : Largest_Cases()) {
        TempDir conf;
        conf.Write(QStringLiteral("pargen.xml"), Pargen());
        QDir().mkpath(conf.File(QStringLiteral("GSD_File")));
        QFile::copy(QStringLiteral(PLENDOR_FIXTURES_DIR "/compiler/sync_freeze.gsd"),
                    conf.File(QStringLiteral("GSD_File/sync_freeze.gsd")));
        conf.Write(QStringLiteral("Net_Profi.xml"), c.Net_Profi);
        const QString rules = QStringLiteral("BACnet_SetAccess.xml");
        if (!c.Rule_File.isEmpty()) conf.Write(rules, c.Rule_File);
        const QString type = QString::number(c.Device_Type);

        const auto net =
            Run_Harness({QStringLiteral("network"), conf.Path(), QStringLiteral("--device-type"),
                         type, QStringLiteral("--save")});
        if (c.Network_Refusal.isEmpty()) {
            EXPECT_EQ(net.Code, 0) << c.Label << ": " << net.Err.toStdString();
        } else {
            EXPECT_EQ(net.Code, 1) << c.Label;
            Expect_Words(net.Err, c.Network_Refusal, c.Label);
        }
        EXPECT_TRUE(conf.Read(QStringLiteral("Net_Profi.xml")) == c.Net_Profi) << c.Label;
        if (!c.Rule_File.isEmpty()) EXPECT_TRUE(conf.Read(rules) == c.Rule_File) << c.Label;

        const auto compile = Run_Harness(
            {QStringLiteral("compile"), QStringLiteral("--device-type"), type, conf.Path()});
        const QByteArray bank = conf.Read(QStringLiteral("bin/bank.bin"));
        if (c.Compiled.Bytes.isEmpty()) {
            EXPECT_NE(compile.Code, 0) << c.Label;
            Expect_Words(compile.Err, c.Compiled.Error_Words, c.Label);
            EXPECT_FALSE(conf.Exists(QStringLiteral("bin/bank.bin"))) << c.Label;
        } else {
            EXPECT_EQ(compile.Code, 0) << c.Label << ": " << compile.Err.toStdString();
            EXPECT_EQ(bank.mid(c.Compiled.At).toHex(' '), c.Compiled.Bytes.toHex(' ')) << c.Label;
        }

        if (c.Gsdml_Lines) {
            TempDir out;
            const auto gsdml =
                Run_Harness({QStringLiteral("write-gsdml"), QStringLiteral("--device-type"),
                             QStringLiteral("6"), conf.Path(), out.Path(), QStringLiteral("--now"),
                             QStringLiteral("2024-02-26T10:00")});
            EXPECT_EQ(gsdml.Code, 0) << c.Label << ": " << gsdml.Err.toStdString();
            const QString text = QString::fromUtf8(
                out.Read(QStringLiteral("GSDML-V2.31-Korvex-QH31356-20240226.xml")));
            QStringList lines; // without their indentation
            for (const QString& line : text.split(QStringLiteral("\r\n")))
                lines << line.trimmed();
            for (const QString& line : *c.Gsdml_Lines)
                EXPECT_TRUE(lines.contains(line)) << c.Label << ": " << line.toStdString();
        }

        if (c.Offsets) {
            std::vector<profibus::TSlave_DN> slaves;
            QString error;
            const bool read =
                profibus::Load_Slave_DN(conf.File(QStringLiteral("Net_Profi.xml")), slaves, &error);
            if (c.Offsets->Error_Words.isEmpty()) {
                EXPECT_TRUE(read) << c.Label << ": " << error.toStdString();
                std::vector<std::array<int, 3>> got;
                for (const profibus::TSlave_DN& s : slaves)
                    got.push_back({s.ID, s.ByteIN, s.ByteOUT});
                EXPECT_EQ(got, c.Offsets->Slaves) << c.Label;
            } else {
                EXPECT_FALSE(read) << c.Label;
                Expect_Words(error, c.Offsets->Error_Words, c.Label);
            }
        }
    }
}

} // namespace
