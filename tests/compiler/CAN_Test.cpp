// The CAN models (device types 11 and 12): bank.bin with the CAN header and the station table,
// bank_can.bin with the frame table. Expected bytes are written out by hand from the layouts.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "profibus/UPROFI_Network_Store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// The frame table file is 32 KiB, which is 1024 entries of 32 bytes, the same 1024 that
// MoreThan1024FramesAreRefused expects in its message.
constexpr int Table_Size = 1024 * 32;

// One field of an expected image: offset, width in bytes, value (little-endian).
struct TField {
    int offset;
    int width;
    uint32_t value;
};

// Starts from zeros and writes each field low byte first, so {52, 2, 10000} puts 0x10 at 52 and
// 0x27 at 53. A later field overwrites an earlier one where they overlap. The widths used in this
// file are 1, 2 and 4.
QByteArray Image(int size, std::initializer_list<TField> fields) {
    QByteArray d(size, '\0');
    for (const TField& f : fields)
        for (int i = 0; i < f.width; ++i)
            d[f.offset + i] = static_cast<char>((f.value >> (8 * i)) & 0xFF);
    return d;
}

// The header with its sum, from the fields that are not zero.
QByteArray Header(std::initializer_list<TField> fields) {
    // The sum covers bytes 0..2043 and goes little-endian into 2044..2047. It wraps modulo 2^32,
    // like the uint32_t that holds it.
    QByteArray d = Image(2048, fields);
    uint32_t sum = 0;
    // Each byte is read as uint8_t, so bytes 0x80..0xFF add 128..255 rather than a negative char
    // value.
    for (int i = 0; i < 2044; ++i)
        sum += static_cast<uint8_t>(d[i]);
    for (int i = 0; i < 4; ++i)
        d[2044 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    return d;
}

// The text goes in unescaped, which lets Frames nest whole frame elements inside a list element.
QString El(const char* name, const QString& text) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), text);
}

// Element DefByte(k+1) carries bytes[k]. In the frame entries a nonzero value n shows up as byte n
// - 1 of the slave's data and 0 shows up as 0xFF. For example, "5" in DefByte1 gives 0x04 at entry
// offset 16.
QString Map(const std::array<const char*, 8>& bytes) {
    QString x;
    for (int k = 0; k < 8; ++k)
        x += El(qPrintable(QStringLiteral("DefByte%1").arg(k + 1)), QString::fromUtf8(bytes[k]));
    return x;
}

// With every DefByte at 0 no CAN byte is tied, and the entry's eight map bytes stay 0xFF.
const std::array<const char*, 8> No_Map{"0", "0", "0", "0", "0", "0", "0", "0"};

// A receive frame carries a time-out and the mnemonic "m". Its elements come in the order Cob_ID,
// Type_Cob, Dimension, TimeOut, Menmonic, DefByte1..8.
QString Rec_Frame(const char* cob, const char* type, const char* dim, const char* timeout,
                  const std::array<const char*, 8>& map = No_Map) {
    return QStringLiteral("<Def_Rec_Frame_CAN>") + El("Cob_ID", QString::fromUtf8(cob)) +
           El("Type_Cob", QString::fromUtf8(type)) + El("Dimension", QString::fromUtf8(dim)) +
           El("TimeOut", QString::fromUtf8(timeout)) + El("Menmonic", QStringLiteral("m")) +
           Map(map) + QStringLiteral("</Def_Rec_Frame_CAN>");
}

// sendType nullptr: no SendType element.
QString Send_Frame(const char* cob, const char* type, const char* dim, const char* sendType,
                   const char* period, const std::array<const char*, 8>& map = No_Map) {
    // A send frame carries a period in SendFrame instead of a time-out, and its Menmonic is empty.
    // SendType is left out when sendType is nullptr, which the compile treats as on data change.
    QString x = QStringLiteral("<Def_Send_Frame_CAN>") + El("Cob_ID", QString::fromUtf8(cob)) +
                El("Type_Cob", QString::fromUtf8(type)) + El("Dimension", QString::fromUtf8(dim));
    if (sendType) x += El("SendType", QString::fromUtf8(sendType));
    return x + El("SendFrame", QString::fromUtf8(period)) + El("Menmonic", QString()) + Map(map) +
           QStringLiteral("</Def_Send_Frame_CAN>");
}

// The counts are written apart from the lists, so a test can announce more frames than it
// supplies, as CountAndEntriesAgree and the store round trip do.
QString Frames(int recCount, const QStringList& rec, int sendCount, const QStringList& send) {
    return El("Num_Rec_Frames_CAN", QString::number(recCount)) +
           El("Def_Rec_Frames_CAN", rec.join(QString())) +
           El("Num_Send_Frames_CAN", QString::number(sendCount)) +
           El("Def_Send_Frames_CAN", send.join(QString()));
}

// The usual case, with both counts taken from the list sizes.
QString Frames(const QStringList& rec, const QStringList& send) {
    return Frames(static_cast<int>(rec.size()), rec, static_cast<int>(send.size()), send);
}

// A slave at `id` with slot 1 of sync_freeze.gsd (Set_Prm 1 + 7, Chk_Cfg 1 + 2) and its
// output bytes.
TSlave Slave(int id, const QString& frames, int numInp = 8, int numOut = 8) {
    TSlave s;
    s.id = id;
    s.numInp = numInp;
    s.numOut = numOut;
    s.slots_ = {Gsd_Slot(1)};
    // extra takes the frame markup; an empty QString gives a slave with no frame elements at all.
    s.extra = frames;
    return s;
}

// Every test builds its directory the same way: the pargen keys, sync_freeze.gsd, then the network
// file with the given slaves.
void Make_Conf(const TConf& conf, const std::vector<TSlave>& slaves, const TKeys& pargen) {
    conf.Pargen(pargen);
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    conf.Net(slaves);
}

// By default PROFIBUS index 7 gives 1500000 and CAN index 8 gives 1000000, as HeaderOfDeviceType11
// expects at offsets 60 and 0. The Eth values land byte for byte at offsets 40..47 of the type 11
// header.
TKeys Can_Pargen(const char* profiBaud = "7", const char* canBaud = "8") {
    return {{"Profi_ID", "1"},     {"Profi_Baud", profiBaud}, {"Profi_Sync", "1"},
            {"Profi_Freeze", "1"}, {"CAN_Baud", canBaud},     {"Eth_IP1", "10"},
            {"Eth_IP2", "1"},      {"Eth_IP3", "2"},          {"Eth_IP4", "3"},
            {"Eth_SM1", "255"},    {"Eth_SM2", "255"},        {"Eth_SM3", "0"},
            {"Eth_SM4", "0"}};
}

struct TBuilt {
    TCompile_Result result;
    QByteArray bank;
    QByteArray table;
};

// Both files are read whether or not the compile succeeded, so callers assert result.ok before
// looking at bank or table.
TBuilt Build(const TConf& conf, int dt) {
    TBuilt b;
    b.result = Compile_And_Write(conf.Dir(), dt);
    b.bank = conf.Read(QStringLiteral("bin/bank.bin"));
    b.table = conf.Read(QStringLiteral("bin/bank_can.bin"));
    return b;
}

// Entry n covers bytes n*32 to n*32+31; for example, entry 999 starts at 31968.
QByteArray Entry(const QByteArray& table, int n) {
    return table.mid(n * 32, 32);
}

// ---- Header ----------------------------------------------------------------------------------

TEST(CanImage, HeaderOfDeviceType11) {
    TConf conf;
    Make_Conf(conf,
              {Slave(3, Frames({Rec_Frame("385", "2.0A (11 bits)", "2", "1000")},
                               {Send_Frame("386", "2.0A (11 bits)", "1", "On Timer", "10")}))},
              Can_Pargen());
    const TBuilt b = Build(conf, 11);
    ASSERT_TRUE(b.result.ok) << b.result.error.toStdString();
    EXPECT_EQ(b.result.files, (QStringList{"bank.bin", "bank_can.bin"}));
    // Offsets 0 and 4 both hold the CAN rate, 36 holds the number of frame entries (here one
    // receive and one send), 40..47 hold the Eth keys and 60 holds the PROFIBUS rate. The other
    // nonzero fields are fixed values, and Header adds the sum.
    const QByteArray want = Header({{0, 4, 1000000},
                                    {4, 4, 1000000},
                                    {36, 4, 2},
                                    {40, 1, 10},
                                    {41, 1, 1},
                                    {42, 1, 2},
                                    {43, 1, 3},
                                    {44, 1, 255},
                                    {45, 1, 255},
                                    {48, 4, 0xFFFFFFFF},
                                    {52, 2, 10000},
                                    {54, 2, 2007},
                                    {56, 2, 2007},
                                    {58, 1, 1},
                                    {59, 1, 8},
                                    {60, 4, 1500000},
                                    {64, 4, 2}});
    // Comparing hex with spaces makes a mismatch point at the byte that differs.
    EXPECT_EQ(b.bank.left(2048).toHex(' '), want.toHex(' '))
        << "no sync or freeze flags, no CANopen table addresses";
    // The station table follows at 0x68800, its blocks from 0x69200.
    EXPECT_EQ(b.bank.size(), 2048 + 2560 + 8 + 3 + 9);
    // Station records are 20 bytes each at 2048 + address * 20, so the 2560-byte table holds 128
    // of them. After the table come the blocks of slave 3, 8 + 3 + 9 bytes, where the 8 and the 3
    // match Set_Prm 1 + 7 and Chk_Cfg 1 + 2.
    EXPECT_EQ(U8(b.bank, 2048 + 1 * 20), 1) << "the master's own address";
    EXPECT_EQ(U8(b.bank, 2048 + 3 * 20), 4);
    // Slave 3's record points at its blocks: 0x68800 + 2560 (0xA00) = 0x69200, the first byte
    // after the station table.
    EXPECT_EQ(U32(b.bank, 2048 + 3 * 20 + 8), 0x69200u);
    // The table has its full size even with two frames, and the unused entries are zero.
    EXPECT_EQ(b.table.size(), Table_Size);
}

TEST(CanImage, DeviceType12HasFixedAddressAndMask) {
    TConf conf;
    Make_Conf(conf, {}, Can_Pargen());
    const TBuilt b = Build(conf, 12);
    ASSERT_TRUE(b.result.ok) << b.result.error.toStdString();
    // Device type 12 writes these twelve bytes as fixed values, not the Eth keys from Can_Pargen.
    // With no slaves the bank ends right after the station table.
    EXPECT_EQ(b.bank.mid(40, 12).toHex(' '), QByteArray("c0 a8 02 cd ff ff ff 00 ff ff ff ff"));
    EXPECT_EQ(b.bank.size(), 2048 + 2560);
}

TEST(CanImage, DeviceType12NeedsNoAddressKeys) {
    TConf conf;
    // Only the PROFIBUS address and the two rates are given, with no Eth, sync or freeze keys. CAN
    // index 0 gives 10000 and PROFIBUS index 1 gives 19200.
    Make_Conf(conf, {}, {{"Profi_ID", "2"}, {"Profi_Baud", "1"}, {"CAN_Baud", "0"}});
    const TBuilt b = Build(conf, 12);
    ASSERT_TRUE(b.result.ok) << b.result.error.toStdString();
    EXPECT_EQ(U32(b.bank, 0), 10000u);
    EXPECT_EQ(U32(b.bank, 60), 19200u);
}

TEST(CanImage, BitRatesFollowTheWindowsLists) {
    // CAN: the list "10K" .. "1000K" as the communication window shows it; PROFIBUS index 10
    // is "115.2K".
    const std::pair<const char*, uint32_t> rates[] = {
        {"0", 10000},  {"1", 20000},  {"2", 50000},  {"3", 100000},  {"4", 125000},
        {"5", 250000}, {"6", 500000}, {"7", 800000}, {"8", 1000000}, {"9", 250000}};
    // Index 9 repeats 250000, the rate of index 5. Each CAN rate is checked at both offset 0 and
    // offset 4, while PROFIBUS stays at index 7.
    for (auto [index, rate] : rates) {
        TConf conf;
        Make_Conf(conf, {}, Can_Pargen("7", index));
        const TBuilt b = Build(conf, 11);
        ASSERT_TRUE(b.result.ok) << index;
        EXPECT_EQ(U32(b.bank, 0), rate) << index;
        EXPECT_EQ(U32(b.bank, 4), rate) << index;
    }
    const std::pair<const char*, uint32_t> profibus[] = {
        {"0", 9600}, {"2", 31250}, {"7", 1500000}, {"9", 6000000}, {"10", 115200}, {"11", 1500000}};
    // PROFIBUS index 11 gives 1500000, as index 7 does; CAN stays at index 5 throughout.
    for (auto [index, rate] : profibus) {
        TConf conf;
        Make_Conf(conf, {}, Can_Pargen(index, "5"));
        const TBuilt b = Build(conf, 11);
        ASSERT_TRUE(b.result.ok) << index;
        EXPECT_EQ(U32(b.bank, 60), rate) << index;
    }
}

TEST(CanImage, RequiredKeysEndTheCompile) {
    // Each key is removed on its own. The error must name that key and no bin directory may
    // appear, so the check happens before any file is written.
    for (const char* key : {"Profi_ID", "Profi_Baud", "CAN_Baud", "Eth_IP3", "Eth_SM4"}) {
        TConf conf;
        TKeys keys = Can_Pargen();
        std::erase_if(keys, [&](const auto& kv) { return kv.first == QLatin1String(key); });
        Make_Conf(conf, {}, keys);
        const TCompile_Result r = Compile_And_Write(conf.Dir(), 11);
        EXPECT_FALSE(r.ok) << key;
        EXPECT_TRUE(r.error.contains(QLatin1String(key))) << r.error.toStdString();
        EXPECT_FALSE(conf.Exists(QStringLiteral("bin"))) << key;
    }
}

TEST(CanImage, NoPargenRefusesAndWritesNothing) {
    TConf conf;
    Make_Conf(conf, {Slave(3, Frames({Rec_Frame("385", "2.0A (11 bits)", "2", "1000")}, {}))},
              Can_Pargen());
    // pargen.xml is removed after the directory is built, and a stale bank_can.bin is put in
    // place.
    QFile::remove(conf.Dir() + QStringLiteral("/pargen.xml"));
    conf.Write(QStringLiteral("bin/bank_can.bin"), "old table");
    for (int dt : {11, 12}) {
        const TCompile_Result r = Compile_And_Write(conf.Dir(), dt);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, Compiler_Text(Txt_No_Pargen));
    }
    // For both device types the refusal leaves the old table as it was and creates no bank.bin.
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank_can.bin")), QByteArray("old table"));
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin/bank.bin")));
}

// ---- Frame table -----------------------------------------------------------------------------

TEST(CanImage, NoFramesGiveAZeroTable) {
    TConf conf;
    // An empty frame list leaves the count at offset 36 at 0 and every table byte at 0, unlike the
    // 0xFF defaults of the CANopen tables.
    Make_Conf(conf, {Slave(5, QString())}, Can_Pargen());
    const TBuilt b = Build(conf, 12);
    ASSERT_TRUE(b.result.ok) << b.result.error.toStdString();
    EXPECT_EQ(U32(b.bank, 36), 0u);
    EXPECT_EQ(b.table, QByteArray(Table_Size, '\0'));
}

TEST(CanImage, FrameEntriesDecodedByHand) {
    TConf conf;
    const QString frames = Frames(
        {Rec_Frame("385", "2.0A (11 bits)", "2", "1000", {"5", "0", "0", "0", "0", "0", "0", "0"}),
         Rec_Frame("0x1FFFFFFF", " 2.0B (29 bits) ", "8", "0",
                   {"1", "2", "3", "4", "5", "6", "7", "8"})},
        {Send_Frame("0x181", "2.0A (11 bits)", "3", "On Data Change", "500",
                    {"0", "3", "0", "0", "0", "0", "0", "0"}),
         Send_Frame("0x182", "2.0A (11 bits)", "1", "On Timer", "500"),
         Send_Frame("0x183", "2.0A (11 bits)", "1", nullptr, "500"),
         Send_Frame("$7FF", "2.0B (29 bits)", "0", " on data change ", "77")});
    Make_Conf(conf, {Slave(3, frames)}, Can_Pargen());
    const TBuilt b = Build(conf, 11);
    ASSERT_TRUE(b.result.ok) << b.result.error.toStdString();
    EXPECT_EQ(U32(b.bank, 36), 6u);
    // Entry layout as these bytes show it: 0..3 is the COB ID, with bit 31 set for 2.0B frames
    // (0x1FFFFFFF gives ff ff ff 9f); 4..7 the send period; 8..11 the receive time-out; 12 the
    // slave address; 13 is 0 for receive and 1 for send; 14..15 the dimension; 16..23 the mapped
    // zero-based bytes, or 0xFF; 24..31 zero. Identifiers are read as decimal, 0x hex or $ hex,
    // and Type_Cob is trimmed.
    const char* want[] = {
        // receive 0x181, 11 bits, 2 bytes, time-out 1000; CAN byte 1 to PROFIBUS byte 5 (4)
        "81 01 00 00 00 00 00 00 e8 03 00 00 03 00 02 00 04 ff ff ff ff ff ff ff "
        "00 00 00 00 00 00 00 00",
        // receive 0x1FFFFFFF, 29 bits, 8 bytes, bytes 1..8 to 0..7
        "ff ff ff 9f 00 00 00 00 00 00 00 00 03 00 08 00 00 01 02 03 04 05 06 07 "
        "00 00 00 00 00 00 00 00",
        // send on data change: period 0 whatever the timer says
        "81 01 00 00 00 00 00 00 00 00 00 00 03 01 03 00 ff 02 ff ff ff ff ff ff "
        "00 00 00 00 00 00 00 00",
        // send on timer 500
        "82 01 00 00 f4 01 00 00 00 00 00 00 03 01 01 00 ff ff ff ff ff ff ff ff "
        "00 00 00 00 00 00 00 00",
        // send without a send mode: on data change
        "83 01 00 00 00 00 00 00 00 00 00 00 03 01 01 00 ff ff ff ff ff ff ff ff "
        "00 00 00 00 00 00 00 00",
        // send mode compared trimmed and without regard to case
        "ff 07 00 80 00 00 00 00 00 00 00 00 03 01 00 00 ff ff ff ff ff ff ff ff "
        "00 00 00 00 00 00 00 00",
    };
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(Entry(b.table, n).toHex(' '), QByteArray(want[n])) << "entry " << n;
    // Past the six entries the table stays zero.
    EXPECT_EQ(b.table.mid(6 * 32), QByteArray(Table_Size - 6 * 32, '\0'));
}

TEST(CanImage, SlavesInFileOrderReceiveBeforeSend) {
    TConf conf;
    // Each slave gives one receive and one send frame, so the order of all four shows in the
    // entries.
    auto one = [](const char* rec, const char* send) {
        return Frames({Rec_Frame(rec, "2.0A (11 bits)", "1", "0")},
                      {Send_Frame(send, "2.0A (11 bits)", "1", "On Timer", "10")});
    };
    Make_Conf(conf, {Slave(9, one("0x10", "0x11")), Slave(4, one("0x20", "0x21"))}, Can_Pargen());
    const TBuilt b = Build(conf, 11);
    ASSERT_TRUE(b.result.ok) << b.result.error.toStdString();
    // Slave 9 comes first because it comes first in the file, even though its address is higher.
    // Within each slave the receive frame comes before the send frame.
    const std::array<std::array<uint32_t, 3>, 4> want{
        {{0x10, 9, 0}, {0x11, 9, 1}, {0x20, 4, 0}, {0x21, 4, 1}}};
    for (int n = 0; n < 4; ++n) {
        const QByteArray e = Entry(b.table, n);
        EXPECT_EQ(U32(e, 0), want[n][0]) << n;
        EXPECT_EQ(U8(e, 12), want[n][1]) << n;
        EXPECT_EQ(U8(e, 13), want[n][2]) << n;
    }
    EXPECT_EQ(U32(b.bank, 36), 4u);
}

TEST(CanImage, CountAndEntriesAgree) {
    // Three announced with two present; a frame whose identifier is no number is left out.
    TConf conf;
    // The receive count is 3 but only two frames are present, and only those two are written. The
    // send count is 2, with "abc" as no number and "0x12" with the period "x". The total of 2 and
    // the zero table from entry 2 on show that neither send frame is written.
    const QString frames = Frames(3,
                                  {Rec_Frame("0x10", "2.0A (11 bits)", "1", "0"),
                                   Rec_Frame("0x11", "2.0A (11 bits)", "1", "0")},
                                  2,
                                  {Send_Frame("abc", "2.0A (11 bits)", "1", "On Timer", "10"),
                                   Send_Frame("0x12", "2.0A (11 bits)", "1", "On Timer", "x")});
    Make_Conf(conf, {Slave(3, frames)}, Can_Pargen());
    const TBuilt b = Build(conf, 11);
    ASSERT_TRUE(b.result.ok) << b.result.error.toStdString();
    EXPECT_EQ(U32(b.bank, 36), 2u);
    EXPECT_EQ(U32(Entry(b.table, 1), 0), 0x11u);
    EXPECT_EQ(b.table.mid(2 * 32), QByteArray(Table_Size - 2 * 32, '\0'));
}

TEST(CanImage, StationRecordsKeepNoBroadcastAndNoModbusTimeOut) {
    TConf conf;
    TSlave s = Slave(3, QString());
    s.resetModbus = QStringLiteral("1");
    s.toModbus = QStringLiteral("500");
    s.broadcast = QStringLiteral("1");
    s.resetProfi = QStringLiteral("1");
    Make_Conf(conf, {s}, Can_Pargen());
    const TBuilt b = Build(conf, 12);
    ASSERT_TRUE(b.result.ok) << b.result.error.toStdString();
    // With resetModbus, toModbus, broadcast and resetProfi all set, byte +1 holds only 1 and the
    // 16-bit field at +2 stays 0.
    EXPECT_EQ(U8(b.bank, 2048 + 3 * 20 + 1), 1) << "reset bit only";
    EXPECT_EQ(U16(b.bank, 2048 + 3 * 20 + 2), 0);
}

TEST(CanImage, ByteMapLimitsFollowTheSlavesByteCounts) {
    // Receive frames name output bytes, send frames input bytes; a slave whose modules are read
    // from the device offers 244 bytes.
    struct TCase {
        bool send;
        const char* value;
        QString modConf;
        bool ok;
    };
    // Slave 7 has 4 input and 6 output bytes. Receive maps are checked against the outputs (6
    // passes, 7 fails) and send maps against the inputs (4 passes, 5 fails), and -1 always fails.
    // With modConf "1" the limit is 244 for both.
    const TCase cases[] = {
        {false, "6", "0", true},    {false, "7", "0", false},  {true, "4", "0", true},
        {true, "5", "0", false},    {false, "-1", "0", false}, {false, "244", "1", true},
        {false, "245", "1", false}, {true, "244", "1", true},
    };
    for (const TCase& c : cases) {
        TConf conf;
        // The value sits in DefByte8 and is checked even though Dimension is 2, which is why the
        // message names CAN byte 8.
        const std::array<const char*, 8> map{"0", "0", "0", "0", "0", "0", "0", c.value};
        const QString frames =
            c.send ? Frames({}, {Send_Frame("0x22", "2.0A (11 bits)", "2", "On Timer", "5", map)})
                   : Frames({Rec_Frame("0x21", "2.0A (11 bits)", "2", "5", map)}, {});
        TSlave s = Slave(7, frames, 4, 6);
        s.modConf = c.modConf;
        Make_Conf(conf, {s}, Can_Pargen());
        const TCompile_Result r = Compile_And_Write(conf.Dir(), 11);
        EXPECT_EQ(r.ok, c.ok) << c.value << " send " << c.send << ": " << r.error.toStdString();
        // A failure message starts with the slave, the direction, the 1-based frame number and the
        // COB ID as written.
        if (c.ok) continue;
        EXPECT_TRUE(r.error.startsWith(c.send ? "PROFIBUS slave 7: send frame 1 (CobID 0x22): "
                                              : "PROFIBUS slave 7: receive frame 1 (CobID 0x21): "))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("CAN byte 8"))) << r.error.toStdString();
        EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
    }
}

TEST(CanImage, FramesTheImageCannotHoldAreRefused) {
    struct TCase {
        QString frames;
        const char* message; // part of the message
    };
    // These cases are refused: an 11-bit ID above 0x7FF, a 29-bit ID below 0 or above 0x1FFFFFFF,
    // a Dimension above 8, a negative time-out or period, and an announced count of 51, which is
    // refused even with no frame present.
    const TCase cases[] = {
        {Frames({Rec_Frame("0x800", "2.0A (11 bits)", "1", "0")}, {}), "0x7FF"},
        {Frames({Rec_Frame("-1", "2.0B (29 bits)", "1", "0")}, {}), "0x1FFFFFFF"},
        {Frames({Rec_Frame("0x20000000", "2.0B (29 bits)", "1", "0")}, {}), "0x1FFFFFFF"},
        {Frames({Rec_Frame("0x10", "2.0A (11 bits)", "9", "0")}, {}), "Dimension 9"},
        {Frames({Rec_Frame("0x10", "2.0A (11 bits)", "1", "-5")}, {}), "-5 ms"},
        {Frames({}, {Send_Frame("0x10", "2.0A (11 bits)", "1", "On Timer", "-5")}), "-5 ms"},
        {Frames(51, {}, 0, {}), "Num_Rec_Frames_CAN"},
    };
    for (const TCase& c : cases) {
        TConf conf;
        Make_Conf(conf, {Slave(7, c.frames)}, Can_Pargen());
        const TCompile_Result r = Compile_And_Write(conf.Dir(), 12);
        EXPECT_FALSE(r.ok) << c.message;
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("PROFIBUS slave 7: ")))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(c.message))) << r.error.toStdString();
        EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
    }
}

TEST(CanImage, MoreThan1024FramesAreRefused) {
    // 11 slaves of 50 receive and 50 send frames: 1100 frames; 10 of them make 1000.
    QStringList rec, send;
    // Every frame repeats COB IDs 0x10 and 0x11 and uses a timer period of 0; neither the repeated
    // identifiers nor the zero period are refused.
    for (int j = 0; j < 50; ++j) {
        rec << Rec_Frame("0x10", "2.0A (11 bits)", "1", "0");
        send << Send_Frame("0x11", "2.0A (11 bits)", "1", "On Timer", "0");
    }
    const QString frames = Frames(rec, send);
    std::vector<TSlave> slaves;
    // Addresses 2..11 give ten slaves with 100 frames each, 1000 entries in all.
    for (int id = 2; id < 12; ++id)
        slaves.push_back(Slave(id, frames));
    {
        TConf conf;
        Make_Conf(conf, slaves, Can_Pargen());
        const TBuilt b = Build(conf, 11);
        ASSERT_TRUE(b.result.ok) << b.result.error.toStdString();
        EXPECT_EQ(U32(b.bank, 36), 1000u);
        EXPECT_EQ(b.table.size(), Table_Size);
        // Entry 999 is the last send frame of slave 11, the last slave in the file.
        EXPECT_EQ(U8(Entry(b.table, 999), 12), 11);
    }
    // Slave 12 brings the total to 1100, above the 1024 entries of the table. The message carries
    // both numbers, and nothing is written.
    slaves.push_back(Slave(12, frames));
    TConf conf;
    Make_Conf(conf, slaves, Can_Pargen());
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 11);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, Compiler_Text(1908).arg(1100).arg(1024));
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
}

TEST(CanImage, CompilesTheSameAfterTheNetworkStoreSavedTheFile) {
    // A send frame without a send mode, a frame without its mnemonic and byte-map elements, and a
    // count that announces a frame the file does not hold.
    QString bare = Send_Frame("0x31", "2.0A (11 bits)", "2", nullptr, "70");
    // The pattern strips the Menmonic element and DefByte2..8, keeping DefByte1. The frame holds
    // one Menmonic, so the greedy .* ends at its own closing tag.
    bare.remove(QRegularExpression(
        QStringLiteral("<Menmonic>.*</Menmonic>|<DefByte[2-8]>[^<]*</DefByte[2-8]>")));
    // The receive count announces 2 but one frame is present. The result of 2 entries is that one
    // receive and the one send.
    const QString frames = Frames(2, {Rec_Frame("0x30", "2.0A (11 bits)", "1", "5")}, 1, {bare});
    TConf conf;
    Make_Conf(conf, {Slave(3, frames)}, Can_Pargen());
    const TBuilt before = Build(conf, 12);
    ASSERT_TRUE(before.result.ok) << before.result.error.toStdString();
    EXPECT_EQ(U32(before.bank, 36), 2u);
    EXPECT_EQ(U32(Entry(before.table, 1), 4), 0u) << "no send mode: on data change";

    // The network file is parsed and written back through the PROFIBUS store for device type 12.
    plat::Xml_Tree doc;
    QString error;
    ASSERT_TRUE(plat::Xml_Parse(conf.Read(QStringLiteral("Net_Profi.xml")), doc, &error));
    QVector<profibus::Device> devices;
    ASSERT_TRUE(profibus::Read_Net_Profi(doc, QStringLiteral("Net_Profi.xml"), 12, devices, &error))
        << error.toStdString();
    conf.Write(QStringLiteral("Net_Profi.xml"), profibus::Build_Net_Profi(devices, 12));
    const TBuilt after = Build(conf, 12);
    ASSERT_TRUE(after.result.ok) << after.result.error.toStdString();
    // After the rewrite, both files must match the first compile byte for byte.
    EXPECT_EQ(after.bank.toHex(), before.bank.toHex());
    EXPECT_EQ(after.table.toHex(), before.table.toHex());
}

} // namespace
