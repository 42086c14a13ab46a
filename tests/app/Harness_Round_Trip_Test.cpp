// What the windows write, every reader takes back whole. Each configuration of the table goes
// through the readers a user meets: `network --save` (the network window's load and save: the
// files it writes back are byte for byte those it read), `compile` (the device images, compared
// with a hand decoding of the station table), `write-gsdml` (one module per slave) and the
// Define Offset load and save, whose offsets the type 4 compile maps into bank2.bin. The
// configurations are the largest the windows write: a network of 127 slaves, a slave of more
// than 256 slots and of the most slots a slave may hold, the BACnet object file of every
// slave's full tables, and the networks of the most elements (GSD slots whose module parameters
// a newer GSD copy filled, 116 MB) and of the most slots (127 slaves of 1024 manual slots). A
// configuration beyond what the windows write is refused by each reader with its message, and
// nothing is created or replaced.
#include "profibus/UDefOffset_Store.h"
#include "shell/ULanguage.h"
#include "shell/UPROFI_Network_Types.h"
#include "support/Harness_Run.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// The GSD copy of the slaves of Io_Slave: ident number 0x0ABC, neither sync nor freeze.
const QByteArray Gsd_Copy = "#Profibus_DP\nGSD_Revision = 1\nVendor_Name = \"Plendor Test\"\n"
                            "Model_Name = \"IO\"\nIdent_Number = 0x0ABC\nProtocol_Ident = 0\n"
                            "Station_Type = 0\nSync_Mode_supp = 0\nFreeze_Mode_supp = 0\n"
                            "Max_Module = 2\nModule = \"In-Out 1 byte\" 0x30\nEndModule\n";

QByteArray El(const char* name, const QByteArray& text) {
    if (text.isEmpty()) return QByteArray("<") + name + "/>";
    return QByteArray("<") + name + ">" + text + "</" + name + ">";
}
QByteArray Num(qint64 v) {
    return QByteArray::number(v);
}
// El appended to `out`, without a copy of the content first.
void Append_El(QByteArray& out, const char* name, const QByteArray& content) {
    if (content.isEmpty()) {
        out.append('<').append(name).append("/>");
        return;
    }
    out.append('<').append(name).append('>').append(content);
    out.append("</").append(name).append('>');
}

// A slot typed in by hand, as the network window writes it, with its identifier bytes.
QByteArray Manual_Slot(const QByteArray& description, const QByteArray& bytes) {
    QByteArray data;
    for (const char b : bytes)
        data += El("Byte_Conf", Num(static_cast<uint8_t>(b)));
    return El("Module", El("Refer", "268435455") + El("Desc_Mod", description) +
                            El("Len_Conf_Mod", Num(bytes.size())) + El("Data_Conf_Mod", data));
}
// The parameters of a slot without parameter bytes.
const QByteArray No_Slot_Prm = El("Module", El("Len_Data_Prm", "0") + El("Data_Prm", {}));

// A slave as the network window writes it: user parameter byte `id`, one slot typed in by
// hand with the identifier byte 0x30 (one byte in, one byte out), one byte each way.
QByteArray Io_Slave(int id) {
    return El("Device", El("ID", Num(id)) + El("ID_Modbus", Num(id)) + El("Enable_Sync", "0") +
                            El("Enable_Freeze", "0") + El("Reset_Data_PROFI", "0") +
                            El("Reset_Data_Modbus", "0") + El("TO_Modbus", "1000") +
                            El("Use_Usr_PRM_Manually", "0") + El("Len_Usr_PRM_Manually", "0") +
                            El("Data_Usr_PRM_Manually", {}) + El("Name_GSD", "io.gsd") +
                            El("Model_N", "IO") + El("Vendor_N", "Plendor Test") +
                            El("Index_N", "2748") + El("Prm_Data_Len", "1") +
                            El("Prm_Data", El("Prm", Num(id))) + El("Prm_Data_Modify", {}) +
                            El("Num_Inp", "1") + El("Num_Out", "1") +
                            El("Mod_Sel", Manual_Slot("In-Out", "\x30")) +
                            El("Mod_Sel_Prm", No_Slot_Prm) + El("Min_Slave_Intervall", "6") +
                            El("Mod_Conf_readed_from_Dev", "0") + El("Send_in_Broadcast", "0"));
}

// The GSD copy a slave names: its file, model, vendor and ident number.
struct TGsd_Copy {
    const char* Name;
    const char* Model;
    const char* Vendor;
    int Ident;
};
const TGsd_Copy Sync_Freeze_Gsd{"sync_freeze.gsd", "Model", "Vendor", 0x1234};

// A slave of the GSD copy `gsd` without user parameter bytes as the network window writes it,
// with its slots `modSel` and their parameters `modSelPrm` as written. Appended to `out`: a
// network of 127 large slaves is built without copying each slave again.
void Append_Slave(QByteArray& out, int id, const TGsd_Copy& gsd, const QByteArray& modSel,
                  const QByteArray& modSelPrm, int numInp, int numOut) {
    out += "<Device>" + El("ID", Num(id)) + El("ID_Modbus", Num(id)) + El("Enable_Sync", "0") +
           El("Enable_Freeze", "0") + El("Reset_Data_PROFI", "0") + El("Reset_Data_Modbus", "0") +
           El("TO_Modbus", "1000") + El("Use_Usr_PRM_Manually", "0") +
           El("Len_Usr_PRM_Manually", "0") + El("Data_Usr_PRM_Manually", {}) +
           El("Name_GSD", gsd.Name) + El("Model_N", gsd.Model) + El("Vendor_N", gsd.Vendor) +
           El("Index_N", Num(gsd.Ident)) + El("Prm_Data_Len", "0") + El("Prm_Data", {}) +
           El("Prm_Data_Modify", {}) + El("Num_Inp", Num(numInp)) + El("Num_Out", Num(numOut));
    Append_El(out, "Mod_Sel", modSel);
    Append_El(out, "Mod_Sel_Prm", modSelPrm);
    out += El("Min_Slave_Intervall", "1") + El("Mod_Conf_readed_from_Dev", "0") +
           El("Send_in_Broadcast", "0") + "</Device>";
}

// A slave of the GSD file sync_freeze.gsd (ident number 0x1234, no user parameter bytes) as
// the network window writes it, with the manual slots of the identifier bytes `slotList`.
QByteArray Sync_Freeze_Slave(int id, const QList<QByteArray>& slotList, int numInp, int numOut) {
    QByteArray modSel;
    QByteArray modSelPrm;
    for (const QByteArray& s : slotList) {
        modSel += Manual_Slot("Module", s);
        modSelPrm += No_Slot_Prm;
    }
    QByteArray slave;
    Append_Slave(slave, id, Sync_Freeze_Gsd, modSel, modSelPrm, numInp, numOut);
    return slave;
}

// `empty` empty manual slots, then `bytes` slots of one identifier byte each: 0x10 (one input
// byte) and 0x20 (one output byte) by turns.
QList<QByteArray> Empty_Then_One_Byte(int empty, int bytes) {
    QList<QByteArray> slotList(empty);
    for (int k = 0; k < bytes; ++k)
        slotList.append(QByteArray(1, k % 2 ? '\x20' : '\x10'));
    return slotList;
}

// The BACnet object file of `slaves` slaves (IDs 0 up), each with a full read and write table of
// the longest ordinary rows: the longest type name, three-digit numbers, 32-character mnemonics.
QByteArray Largest_BACnet_File(int slaves) {
    constexpr int Rows = 2000; // of one table of one slave
    QList<QByteArray> tails;   // of the rows of a table, after the slave's ID
    for (int r = 0; r < Rows; ++r)
        tails << "\" Position=\"243\" Bit=\"7\" Length=\"244\" Swap=\"N\" Mnemonic=\"" +
                     QByteArray("Object ").append(Num(100000 + r)).leftJustified(32, 'x') + "\"/>";
    QByteArray table; // the rows of every slave, the same in both sections
    table.reserve(qsizetype(slaves) * Rows * 160);
    for (int id = 0; id < slaves; ++id) {
        const QByteArray head =
            "<row Data_Type=\"Positive Integer Value\" Eng_Unit=\"255\" ID_PROFIBUS=\"" + Num(id);
        for (const QByteArray& tail : tails)
            table.append(head).append(tail);
    }
    QByteArray file;
    file.reserve(2 * table.size() + 200);
    file.append("<BACnet_to_Modbus><BACnet_in_Read>").append(table);
    file.append("</BACnet_in_Read><BACnet_in_Write>").append(table);
    return file.append("</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.201-->\n");
}

// A configuration folder "conf" as the windows write it: the network of `slaves`, its master
// options, the communication parameters and the GSD copies the slaves name.
void Write_Configuration(const TempDir& dir, const QByteArray& slaves) {
    QByteArray network; // of some 100 MB: copied once
    network.reserve(slaves.size() + 64);
    Append_El(network, "NETWORK_PROFIBUS", slaves);
    dir.Write(QStringLiteral("conf/Net_Profi.xml"), network);
    dir.Write(QStringLiteral("conf/Profi_Opt.xml"),
              "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>0x1E</WD_Fact1><WD_Fact2>0x0A</WD_Fact2>"
              "</WD_Time></PROFIBUS_OPTIONS>");
    dir.Write(QStringLiteral("conf/pargen.xml"), Pargen());
    dir.Write(QStringLiteral("conf/GSD_File/io.gsd"), Gsd_Copy);
    QFile gsd(QStringLiteral(PLENDOR_FIXTURES_DIR "/compiler/sync_freeze.gsd"));
    ASSERT_TRUE(gsd.open(QIODevice::ReadOnly));
    dir.Write(QStringLiteral("conf/GSD_File/sync_freeze.gsd"), gsd.readAll());
}

// A network of `count` slaves of Io_Slave at the addresses 0, 1, ...
void Io_Network(const TempDir& dir, int count) {
    QByteArray devices;
    for (int id = 0; id < count; ++id)
        devices += Io_Slave(id);
    Write_Configuration(dir, devices);
}

// A network of one sync_freeze.gsd slave at address 5: `empty` empty manual slots, then `bytes`
// slots of one byte, half of them inputs and half outputs.
void Slots_Network(const TempDir& dir, int empty, int bytes) {
    Write_Configuration(
        dir, Sync_Freeze_Slave(5, Empty_Then_One_Byte(empty, bytes), bytes / 2, bytes / 2));
}

// --- The networks of the most elements and the most slots -------------------------------------

// The parameter bytes 0, 1, ..., 9, 0, 1, ... of a module, `count` of them.
QByteArray Parameter_Bytes(int count) {
    QByteArray bytes;
    for (int k = 0; k < count; ++k)
        bytes.append(static_cast<char>(k % 10));
    return bytes;
}

// The GSD copy of slaves of one module, "Parameters" (reference 1, the identifier byte 0x00:
// no data), whose newer copy gave it the 245 parameter bytes of Parameter_Bytes.
const TGsd_Copy Params_Gsd{"params.gsd", "Parameters", "Plendor Test", 0x0ABD};

QByteArray Params_Gsd_File() {
    QByteArray bytes;
    for (const char b : Parameter_Bytes(profibus::Max_Module_Prm_Bytes))
        bytes += (bytes.isEmpty() ? "0x0" : ",0x0") + Num(b);
    return "#Profibus_DP\nGSD_Revision = 1\nVendor_Name = \"Plendor Test\"\n"
           "Model_Name = \"Parameters\"\nIdent_Number = 0x0ABD\nProtocol_Ident = 0\n"
           "Station_Type = 0\nMax_Module = 255\nModule = \"Parameters\" 0x00\n1\n"
           "Ext_Module_Prm_Data_Len = 245\nExt_User_Prm_Data_Const(0) = " +
           bytes + "\nEndModule\n";
}

// A slot of a GSD module as the network window writes it: its reference alone.
QByteArray Gsd_Slot(int reference) {
    return El("Module", El("Refer", Num(reference)) + El("Desc_Mod", {}) + El("Len_Conf_Mod", "0") +
                            El("Data_Conf_Mod", {}));
}

// The parameters of a slot, its parameter bytes `bytes`.
QByteArray Slot_Prm(const QByteArray& bytes) {
    QByteArray data;
    for (const char b : bytes)
        data += El("Data", Num(static_cast<uint8_t>(b)));
    return El("Module", El("Len_Data_Prm", Num(bytes.size())) + El("Data_Prm", data));
}

// A network of `slaves` slaves `id` 0, 1, ... of the GSD copy `gsd` and no data, each with the
// slots `modSel` and their parameters `modSelPrm` as written.
QByteArray Slaves_Of(int slaves, const TGsd_Copy& gsd, const QByteArray& modSel,
                     const QByteArray& modSelPrm) {
    QByteArray devices;
    devices.reserve(slaves * (modSel.size() + modSelPrm.size() + 1024));
    for (int id = 0; id < slaves; ++id)
        Append_Slave(devices, id, gsd, modSel, modSelPrm, 0, 0);
    return devices;
}

// The network of the most elements a saved network holds: 127 slaves of 255 slots of the module
// of Params_Gsd, each slot with the module's 245 parameter bytes (3,590 bytes and 253 elements
// a slot): 116 MB and 8.2 million elements, near the file's guard (112 MiB) and its element
// budget (8,388,608).
void Module_Prm_Network(const TempDir& dir) {
    constexpr int Slots = 255;
    const QByteArray prm = Slot_Prm(Parameter_Bytes(profibus::Max_Module_Prm_Bytes));
    Write_Configuration(dir, Slaves_Of(profibus::Max_Slaves, Params_Gsd,
                                       Gsd_Slot(1).repeated(Slots), prm.repeated(Slots)));
    dir.Write(QStringLiteral("conf/GSD_File/params.gsd"), Params_Gsd_File());
}

// The network of the most slots: 127 slaves of sync_freeze.gsd of Max_Slots manual slots, each
// of 21 identifier bytes 0x00 (no data) and a 32-character name (718 bytes and 29 elements a
// slot with its empty parameters): 93 MB and 3.8 million elements.
void Manual_Slots_Network(const TempDir& dir) {
    QByteArray modSel;
    for (int k = 0; k < profibus::Max_Slots; ++k)
        modSel += Manual_Slot(QByteArray("Module ").append(Num(k)).leftJustified(32, 'x'),
                              QByteArray(profibus::Max_Conf_Bytes, '\0'));
    Write_Configuration(dir, Slaves_Of(profibus::Max_Slaves, Sync_Freeze_Gsd, modSel,
                                       No_Slot_Prm.repeated(profibus::Max_Slots)));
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

// The identifier bytes 0x10 and 0x20 by turns, `n` of them.
QByteArray Alternating(int n) {
    QByteArray b;
    for (int k = 0; k < n; ++k)
        b.append(k % 2 ? '\x20' : '\x10');
    return b;
}

// The station table of a single slave at address 5 with a parameter block of 7 bytes, the
// configuration block `cfg` and `out` output bytes, from its record on (bank.bin: the
// 2048-byte header, the 128 records of 20 bytes, then the blocks from device address 0x69200).
void Expect_One_Slave_Table(const QByteArray& bank, const QByteArray& cfg, int out) {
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
    // Records 0 to 4: no slave; the converter's own master address 1 is of kind 1.
    EXPECT_EQ(bank.mid(2048, 5 * 20), QByteArray(20, '\0') + '\x01' + QByteArray(79, '\0'));
    EXPECT_EQ(bank.mid(2048 + 5 * 20).toHex(' '), b.toHex(' '));
}

const QString Gsdml_File = QStringLiteral("out/GSDML-V2.31-Korvex-QH31356-20240305.xml");

// The GSDML document of slaves at the addresses 0 .. count - 1, `bytes` input and `bytes`
// output bytes each: a module fixed in each slave's slot, numbered in address order from 1,
// with an octet string each way (none without bytes).
void Expect_Gsdml(const QByteArray& doc, int count, int bytes) {
    EXPECT_EQ(doc.count("<ModuleItem "), count);
    EXPECT_EQ(doc.count("<DataItem "), bytes > 0 ? 2 * count : 0);
    EXPECT_EQ(doc.count("<DataItem DataType=\"OctetString\" Length=\"" + Num(bytes) +
                        "\" TextId=\"IDT_Input_1\"/>"),
              bytes > 0 ? count : 0);
    for (int id = 0; id < count; ++id) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(doc.contains("<ModuleItemRef ModuleItemTarget=\"IDM_" + Num(id) +
                                 "\" FixedInSlots=\"" + Num(id) + "\"/>"));
        EXPECT_TRUE(doc.contains("<ModuleItem ID=\"IDM_" + Num(id) + "\" ModuleIdentNumber=\"0x" +
                                 QByteArray::number(id + 1, 16).toUpper().rightJustified(8, '0') +
                                 "\">"));
    }
}

// The GSDML document of the one slave at address 5 with `bytes` input and `bytes` output bytes:
// its module fixed in slot 5, an octet string each way. Lines are compared without their
// indentation.
void Expect_Slave_5_Gsdml(const QByteArray& doc, int bytes) {
    QStringList lines;
    for (const QString& line : QString::fromUtf8(doc).split(QStringLiteral("\r\n")))
        lines << line.trimmed();
    const QString n = QString::number(bytes);
    for (const QString& line :
         {QStringLiteral("<ModuleItemRef ModuleItemTarget=\"IDM_5\" FixedInSlots=\"5\"/>"),
          "<Input> <DataItem DataType=\"OctetString\" Length=\"" + n +
              "\" TextId=\"IDT_Input_1\"/> </Input>",
          "<Output><DataItem DataType=\"OctetString\" Length=\"" + n +
              "\" TextId=\"IDT_Output_1\"/></Output>"})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
}

// --- The table --------------------------------------------------------------------------------

// What one harness run does with a configuration: its exit code, its message (%1: the
// configuration folder as the message shows it) and, when it succeeds, a look at what it made.
// A run that does not apply to a configuration says why instead.
struct TOutcome {
    int Code = 0;
    QString Err{};
    std::function<void(const TempDir&)> Check{};
    const char* Not_Applicable = nullptr;
};

TOutcome Passes(std::function<void(const TempDir&)> check = {}) {
    return {0, {}, std::move(check)};
}
TOutcome Refuses(const QString& err) {
    return {1, err};
}
TOutcome Not_Applicable(const char* why) {
    return {0, {}, {}, why};
}

// What the Define Offset load gives: the slaves as (ID, input bytes, output bytes), or its
// message (%1: the configuration folder). When it does not apply, why.
struct TOffsets {
    std::vector<std::array<int, 3>> Slaves{};
    QString Err{};
    const char* Not_Applicable = nullptr;
    // Why the type 4 compile does not map the offsets; null: it maps them into bank2.bin.
    const char* No_Compile = nullptr;
};

TOffsets Loads(std::vector<std::array<int, 3>> slaves) {
    return {std::move(slaves)};
}
TOffsets Loads_Without_Compile(std::vector<std::array<int, 3>> slaves, const char* why) {
    return {std::move(slaves), {}, nullptr, why};
}
TOffsets Load_Refuses(const QString& err) {
    return {{}, err};
}
TOffsets Load_Not_Applicable(const char* why) {
    return {{}, {}, why};
}

struct TRound_Trip {
    const char* Name;
    std::function<void(const TempDir&)> Make; // writes the configuration folder "conf"
    int Device_Type;                          // of `network --save` and `compile`
    QStringList Saved;                        // the files `network --save` writes anew
    TOutcome Network;                         // `network --save`
    TOutcome Compile;                         // `compile`, its images in conf/bin
    TOutcome Gsdml;                           // `write-gsdml`, the file in out/
    TOffsets Def_Offset;                      // the Define Offset load
};

const QString Too_Many_Slaves =
    QStringLiteral("Error!! The network holds 128 slaves; at most 127 are allowed in file "
                   "\"%1/Net_Profi.xml\"");

// The refusal of a slave of more slots than a slave may hold (%1: the file as the reader names
// it). Every slot of the file is on its first line.
const QString Too_Many_Slots = QStringLiteral("%1, element \"Mod_Sel\", line 1: more items than "
                                              "the file may hold (at most 1024).");

// (ID, bytes, bytes) for the slaves 0 .. count - 1 of `bytes` input and output bytes each.
std::vector<std::array<int, 3>> Offsets(int count, int bytes) {
    std::vector<std::array<int, 3>> slaves;
    for (int id = 0; id < count; ++id)
        slaves.push_back({id, bytes, bytes});
    return slaves;
}

// Why the offsets of a network that the compile refuses are not compiled.
const char* const Compile_Refuses = "the compile refuses the network, whatever the offsets";

const QStringList Network_Files = {QStringLiteral("Net_Profi.xml"),
                                   QStringLiteral("Profi_Opt.xml")};

const TRound_Trip Round_Trips[] = {
    {"127 slaves at the addresses 0 to 126", [](const TempDir& d) { Io_Network(d, 127); }, 2,
     Network_Files, Passes(),
     Passes([](const TempDir& d) { Expect_Io_Station_Table(d.Read("conf/bin/bank.bin"), 127); }),
     Passes([](const TempDir& d) { Expect_Gsdml(d.Read(Gsdml_File), 127, 1); }),
     Loads(Offsets(127, 1))},
    {"128 slaves",
     [](const TempDir& d) { Io_Network(d, 128); },
     2,
     {},
     Refuses(Too_Many_Slaves + QLatin1Char('\n')),
     Refuses(QStringLiteral("Error in a configuration file: Net_Profi.xml, element "
                            "\"NETWORK_PROFIBUS\": 128 slaves; at most 127 are allowed.\n")),
     Refuses(QStringLiteral("Net_Profi.xml holds 128 PROFIBUS slaves; the PROFINET XML file can "
                            "describe at most 127.\n")),
     Load_Refuses(Too_Many_Slaves)},
    {"a slave of 300 manual slots, 256 empty ones before 44 of one byte",
     [](const TempDir& d) { Slots_Network(d, 256, 44); }, 2, Network_Files, Passes(),
     Passes([](const TempDir& d) {
         Expect_One_Slave_Table(d.Read("conf/bin/bank.bin"), Alternating(44), 22);
     }),
     Passes([](const TempDir& d) { Expect_Slave_5_Gsdml(d.Read(Gsdml_File), 22); }),
     Loads({{5, 22, 22}})},
    {"a slave of the most slots a slave may hold",
     [](const TempDir& d) { Slots_Network(d, profibus::Max_Slots - 2, 2); }, 2, Network_Files,
     Passes(), Passes([](const TempDir& d) {
         Expect_One_Slave_Table(d.Read("conf/bin/bank.bin"), Alternating(2), 1);
     }),
     Passes([](const TempDir& d) { Expect_Slave_5_Gsdml(d.Read(Gsdml_File), 1); }),
     Loads({{5, 1, 1}})},
    {"a slave of one slot too many",
     [](const TempDir& d) { Slots_Network(d, profibus::Max_Slots + 1, 0); },
     2,
     {},
     Refuses(Too_Many_Slots.arg(QStringLiteral("%1/Net_Profi.xml")) + QLatin1Char('\n')),
     Refuses("Error in a configuration file: " +
             Too_Many_Slots.arg(QStringLiteral("Net_Profi.xml")) + QLatin1Char('\n')),
     Refuses("Error in a configuration file: " +
             Too_Many_Slots.arg(QStringLiteral("Net_Profi.xml")) + QLatin1Char('\n')),
     Load_Refuses(Too_Many_Slots.arg(QStringLiteral("%1/Net_Profi.xml")))},
    {"the largest BACnet object file: full read and write tables for every slave",
     [](const TempDir& d) {
         QByteArray slaves;
         for (int id = 0; id < profibus::Max_Slaves; ++id)
             slaves += Sync_Freeze_Slave(id, {}, 244, 244);
         Write_Configuration(d, slaves);
         d.Write(QStringLiteral("conf/BACnet_SetAccess.xml"),
                 Largest_BACnet_File(profibus::Max_Slaves));
     },
     7, Network_Files + QStringList{QStringLiteral("BACnet_SetAccess.xml")}, Passes(),
     // The file is read whole; the device numbers at most 65535 rows, so the compile refuses
     // it with that count (127 slaves of 2,000 read and 2,000 write rows).
     Refuses(QStringLiteral(
         "BACnet_SetAccess.xml holds 508000 rows; the device numbers at most 65535.\n")),
     Not_Applicable("the GSDML writer reads no BACnet_SetAccess.xml"),
     Load_Not_Applicable("the Define Offset load reads no BACnet_SetAccess.xml")},
    {"127 slaves of 255 GSD slots of 245 module-parameter bytes: the most elements",
     Module_Prm_Network, 2, Network_Files, Passes(),
     // The telegram's 7 bytes (status, two watchdog factors, min TSDR, ident number, group) and
     // 245 parameter bytes for each of 255 slots.
     Refuses(QStringLiteral("PROFIBUS slave 0: the parameter telegram (Set_Prm) would have 62482 "
                            "bytes; at most 244 are allowed.\n")),
     Passes([](const TempDir& d) { Expect_Gsdml(d.Read(Gsdml_File), 127, 0); }),
     Loads_Without_Compile(Offsets(127, 0), Compile_Refuses)},
    {"127 slaves of the most manual slots of 21 identifier bytes and a 32-character name",
     Manual_Slots_Network, 2, Network_Files, Passes(),
     // 21 identifier bytes for each of 1024 slots.
     Refuses(QStringLiteral("PROFIBUS slave 0: the configuration data (Chk_Cfg) would have 21504 "
                            "bytes; at most 244 are allowed.\n")),
     Passes([](const TempDir& d) { Expect_Gsdml(d.Read(Gsdml_File), 127, 0); }),
     Loads_Without_Compile(Offsets(127, 0), Compile_Refuses)},
};

// The files of the configuration folder but its images, by their paths inside it.
QStringList Configuration_File_Names(const TempDir& dir) {
    const QDir conf(dir.File("conf"));
    QStringList names;
    QDirIterator it(conf.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = conf.relativeFilePath(it.next());
        if (!name.startsWith(QLatin1String("bin/"))) names << name;
    }
    return names;
}

// The files of the configuration folder but its images, with their bytes.
std::map<QString, QByteArray> Configuration_Files(const TempDir& dir) {
    std::map<QString, QByteArray> files;
    for (const QString& name : Configuration_File_Names(dir)) {
        QFile file(dir.File("conf/" + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files[name] = file.readAll();
    }
    return files;
}

// Whether the configuration folder holds the files `written` and no other (its images aside),
// byte for byte. The files are mapped rather than read: the largest is some 80 MB.
bool Holds_Only(const TempDir& dir, const std::map<QString, QByteArray>& written) {
    const QStringList names = Configuration_File_Names(dir);
    if (size_t(names.size()) != written.size()) return false;
    for (const QString& name : names) {
        const auto w = written.find(name);
        if (w == written.end()) return false;
        QFile file(dir.File("conf/" + name));
        if (!file.open(QIODevice::ReadOnly) || file.size() != w->second.size()) return false;
        if (file.size() == 0) continue;
        const uchar* bytes = file.map(0, file.size());
        if (!bytes || std::memcmp(bytes, w->second.constData(), size_t(file.size())) != 0)
            return false;
    }
    return true;
}

// A message with the configuration folder in place of %1.
QString Message(const QString& err, const QString& conf) {
    return QString(err).replace(QLatin1String("%1"), conf);
}

// A harness run compared with its expected outcome; the configuration folder keeps the files
// `written` by the windows, byte for byte.
void Expect_Run(const TempDir& dir, const QStringList& args, const TOutcome& expected,
                const std::map<QString, QByteArray>& written) {
    const auto r = Run_Harness(args);
    EXPECT_EQ(r.Code, expected.Code) << r.Err.toStdString();
    if (expected.Code != 0) {
        EXPECT_EQ(r.Err, Message(expected.Err, dir.File("conf")));
    } else {
        EXPECT_EQ(r.Err, QString());
        if (expected.Check) expected.Check(dir);
    }
    EXPECT_TRUE(Holds_Only(dir, written)) << "the configuration's files changed";
}

// The Define Offset load and save: every byte of every slave gets a position in turn, the file
// read back gives the same offsets, and the type 4 compile maps each position to its slave's ID
// and byte.
void Expect_Def_Offset(const TempDir& dir, const TOffsets& expected) {
    const QString conf = dir.File("conf");
    std::vector<profibus::TSlave_DN> slaves;
    QString error;
    const bool loaded = profibus::Load_Slave_DN(conf + "/Net_Profi.xml", slaves, &error);
    EXPECT_EQ(loaded, expected.Err.isEmpty()) << error.toStdString();
    if (!loaded) {
        EXPECT_EQ(error, Message(expected.Err, conf));
        return;
    }
    std::vector<std::array<int, 3>> got;
    for (const profibus::TSlave_DN& s : slaves)
        got.push_back({s.ID, s.ByteIN, s.ByteOUT});
    EXPECT_EQ(got, expected.Slaves);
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
    if (expected.No_Compile) return;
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
    // What the windows wrote: every run leaves it as it is.
    const auto written = Configuration_Files(dir);
    {
        SCOPED_TRACE("network --save");
        // Dated back, so that a file written anew shows even when its bytes are the same.
        const QDateTime old(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
        for (const auto& file : written) {
            QFile f(conf + QLatin1Char('/') + file.first);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        Expect_Run(dir, {"network", conf, "--device-type", type, "--save"}, c.Network, written);
        for (const auto& file : written)
            EXPECT_EQ(QFileInfo(conf + QLatin1Char('/') + file.first).lastModified() > old,
                      c.Saved.contains(file.first))
                << file.first.toStdString();
    }
    {
        SCOPED_TRACE("compile");
        Expect_Run(dir, {"compile", "--device-type", type, conf}, c.Compile, written);
        if (c.Compile.Code != 0) {
            EXPECT_FALSE(dir.Exists("conf/bin"));
        }
    }
    if (!c.Gsdml.Not_Applicable) {
        SCOPED_TRACE("write-gsdml");
        Expect_Run(dir,
                   {"write-gsdml", "--device-type", "6", conf, dir.File("out"), "--now",
                    "2024-03-05T10:30"},
                   c.Gsdml, written);
        if (c.Gsdml.Code != 0) {
            EXPECT_TRUE(QDir(dir.File("out")).isEmpty());
        }
    }
    if (!c.Def_Offset.Not_Applicable) {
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
