// The CANopen tables of bank2.bin (device types 8 and 13): six tables of 32-byte entries at
// fixed offsets, their row counts in the bank header, and the rows the compile refuses.
// Expected entries are written out byte by byte from the entry layout.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_Texts.h"

#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// 0xE000, which is where the last table ends: 0xD000 + 128 * 32.
constexpr int Image_Size = 57344;
// Going by how the tests below fill them, tables 0..3 hold SDO server read, server write, client
// read and client write, and tables 4 and 5 hold receive and transmit PDOs.
constexpr int Table_Offsets[6] = {0, 0x4000, 0x8000, 0xA000, 0xC000, 0xD000};
// Each table ends where the next one begins, for example 0x4000 + 512 * 32 = 0x8000; the first
// test checks this.
constexpr int Table_Entries[6] = {512, 512, 256, 256, 128, 128};
// The row count of table t is the 32-bit value at 420 + 4 * t, which lies inside the 2044 bytes
// the header sum covers.
constexpr int Counts_Offset = 420; // six counts in the bank header

// An entry nobody filled: zeros, the eight byte numbers 0xFFFF, zeros.
QByteArray Default_Entry() {
    // The sixteen 0xFF bytes are eight 16-bit byte numbers, where 0xFFFF means no byte is tied.
    return QByteArray(12, '\0') + QByteArray(16, '\xFF') + QByteArray(4, '\0');
}

// Slave 3: 2 input bytes, 8 output bytes. Slave 4: 6 input bytes, 1 output byte.
void Network(const TConf& conf) {
    // The byte counts set the limit a byte number must stay below. Inputs apply to transmit PDOs,
    // SDO server reads and client writes; outputs apply to receive PDOs, server writes and client
    // reads.
    conf.Pargen(Full_Pargen());
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave a;
    a.id = 3;
    a.numInp = 2;
    a.numOut = 8;
    a.slots_ = {Gsd_Slot(1)};
    // b starts as a copy of a, so slave 4 has the same slot.
    TSlave b = a;
    b.id = 4;
    b.numInp = 6;
    b.numOut = 1;
    conf.Net({a, b});
}

void Write_File(const TConf& conf, const char* name, const char* root, const QString& sections) {
    conf.Write(QString::fromLatin1(name),
               QStringLiteral("<%1>%2</%1>").arg(QLatin1String(root), sections).toUtf8());
}

QString Section(const char* name, const QString& rows) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), rows);
}

// Uses device type 8 unless a test asks for 13.
TCompile_Result Compile(const TConf& conf, int dt = 8) {
    return Compile_And_Write(conf.Dir(), dt);
}

// Entry index of table t; for example, table 5 entry 1 starts at 0xD020.
QByteArray Entry(const QByteArray& image, int table, int index) {
    return image.mid(Table_Offsets[table] + 32 * index, 32);
}

TEST(CANopenTables, NoTableFilesGiveEveryEntryAtItsDefault) {
    for (int dt : {8, 13}) {
        TConf conf;
        Network(conf);
        const TCompile_Result r = Compile(conf, dt);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QByteArray image = conf.Read(QStringLiteral("bin/bank2.bin"));
        ASSERT_EQ(image.size(), Image_Size);
        for (int t = 0; t < 6; ++t) {
            // next is the start of the following table, or the end of the image for the last
            // table.
            const int next = t + 1 < 6 ? Table_Offsets[t + 1] : Image_Size;
            EXPECT_EQ(Table_Offsets[t] + 32 * Table_Entries[t], next) << "table " << t;
            for (int i = 0; i < Table_Entries[t]; ++i)
                ASSERT_EQ(Entry(image, t, i), Default_Entry()) << "table " << t << " entry " << i;
        }
        const QByteArray bank = conf.Read(QStringLiteral("bin/bank.bin"));
        // With no table files every count is 0.
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(U32(bank, Counts_Offset + 4 * t), 0u);
    }
}

TEST(CANopenTables, PdoEntriesAndTheirCounts) {
    TConf conf;
    Network(conf);
    // Transmit PDO of slave 3 (2 input bytes): byte number 2 is not below 2.
    // Receive PDO of slave 3 (8 output bytes): all eight bytes tied.
    Write_File(conf, "PDO_Access.xml", "PDO_Access",
               Section("Receive_PDO",
                       QStringLiteral("<row COB-ID=\"0x201\" TimeOut=\"500\" Dimension=\"8\" "
                                      "Address_B1=\"7\" Address_B2=\"6\" Address_B3=\"5\" "
                                      "Address_B4=\"4\" Address_B5=\"3\" Address_B6=\"2\" "
                                      "Address_B7=\"1\" Address_B8=\"0\" PROFIBUS_ID=\"3\" "
                                      "Mnemonic=\"r\"/>")) +
                   Section("Transmit_PDO",
                           QStringLiteral("<row COB-ID=\"385\" Send_Time=\"100\" Dimension=\"3\" "
                                          "Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" "
                                          "On_Change=\"Y\" PROFIBUS_ID=\"3\"/>"
                                          "<row COB-ID=\"386\" Send_Time=\"0x10000\" "
                                          "Dimension=\"1\" Address_B1=\"5\" On_Change=\"y\" "
                                          "PROFIBUS_ID=\"4\"/>")));
    const TCompile_Result r = Compile(conf);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QByteArray image = conf.Read(QStringLiteral("bin/bank2.bin"));
    // PDO entry layout: 0..3 is the COB ID, 8..11 the time-out or send time, 12..27 eight 16-bit
    // byte numbers, 28 the dimension, 29 the mode and 30 the slave address. Receive rows get mode
    // 0.
    EXPECT_EQ(Entry(image, 4, 0),
              Bytes({0x01, 0x02, 0x00, 0x00, 0, 0, 0, 0, 0xF4, 0x01, 0x00, 0x00, 7, 0, 6, 0,
                     5,    0,    4,    0,    3, 0, 2, 0, 1,    0,    0,    0,    8, 0, 3, 0}));
    // Byte number 2 of slave 3 becomes 0xFFFF rather than being refused. On_Change "Y" gives mode
    // 3, and Send_Time 100 sits at offset 8.
    EXPECT_EQ(Entry(image, 5, 0),
              Bytes({0x81, 0x01, 0x00, 0x00, 0,    0,    0,    0,    0x64, 0,    0,
                     0,    0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3,    3,    3,    0}));
    // A lower-case "y" is not "Y": mode 1.
    EXPECT_EQ(Entry(image, 5, 1),
              Bytes({0x82, 0x01, 0x00, 0x00, 0,    0,    0,    0,    0x00, 0x00, 0x01,
                     0x00, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1,    1,    4,    0}));
    // There are only two transmit rows, so entry 2 keeps its default.
    EXPECT_EQ(Entry(image, 5, 2), Default_Entry());
    const QByteArray bank = conf.Read(QStringLiteral("bin/bank.bin"));
    // One receive row and two transmit rows.
    const uint32_t counts[6] = {0, 0, 0, 0, 1, 2};
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(U32(bank, Counts_Offset + 4 * t), counts[t]) << t;
    EXPECT_EQ(U32(bank, 2044), Byte_Sum(bank, 0, 2044)) << "the counts are inside the sum";
}

TEST(CANopenTables, SdoEntriesTieOneTwoOrFourBytes) {
    TConf conf;
    Network(conf);
    Write_File(conf, "SDO_Server_Access.xml", "SDO_Server_Access",
               Section("SDO_Read", QStringLiteral("<row Index=\"0x2001\" SubIndex=\"12\" "
                                                  "NByte=\"4\" Address_B1=\"0\" Address_B2=\"1\" "
                                                  "Address_B3=\"2\" Address_B4=\"5\" "
                                                  "PROFIBUS_ID=\"4\"/>")) +
                   Section("SDO_Write", QStringLiteral("<row Index=\"8194\" SubIndex=\"0\" "
                                                       "NByte=\"3\" Address_B1=\"7\" "
                                                       "Address_B2=\"8\" Address_B3=\"1\" "
                                                       "PROFIBUS_ID=\"3\"/>")));
    // Client read of slave 3 (8 output bytes): byte number 8 is not below 8.
    Write_File(conf, "SDO_Client_Access.xml", "SDO_Client_Access",
               Section("SDO_Read", QStringLiteral("<row Index=\"0x6000\" SubIndex=\"1\" "
                                                  "Device_ID=\"5\" Poll_Time=\"1000\" NByte=\"2\" "
                                                  "Address_B1=\"8\" Address_B2=\"5\" "
                                                  "PROFIBUS_ID=\"3\"/>")) +
                   Section("SDO_Write", QStringLiteral("<row Index=\"0x6200\" SubIndex=\"2\" "
                                                       "Device_ID=\"127\" Poll_Time=\"0\" "
                                                       "NByte=\"1\" Address_B1=\"1\" "
                                                       "On_Change=\"Y\" PROFIBUS_ID=\"3\"/>")));
    // Index is read in decimal or 0x hex, so 8194 gives the same 0x2002 that the server write
    // entry shows.
    const TCompile_Result r = Compile(conf, 13);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QByteArray image = conf.Read(QStringLiteral("bin/bank2.bin"));
    // SDO entry layout: four zero bytes, then a 16-bit index, subindex, node ID, a 32-bit poll
    // time, eight 0xFF bytes, four 16-bit byte numbers, then NByte, mode and slave address.
    const QByteArray sdoHead = QByteArray(4, '\0');
    const QByteArray noBytes = QByteArray(8, '\xFF');
    // Server read: four bytes of slave 4 (6 inputs), mode 0, no node ID, no time.
    EXPECT_EQ(Entry(image, 0, 0), sdoHead + Bytes({0x01, 0x20, 12, 0, 0, 0, 0, 0}) + noBytes +
                                      Bytes({0, 0, 1, 0, 2, 0, 5, 0, 4, 0, 4, 0}));
    // Server write: a count of 3 ties two bytes; 8 is not below slave 3's 8 outputs; mode 1.
    EXPECT_EQ(Entry(image, 1, 0),
              sdoHead + Bytes({0x02, 0x20, 0, 0, 0, 0, 0, 0}) + noBytes +
                  Bytes({7, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 1, 3, 0}));
    // Client read: byte 8 of slave 3's eight outputs is dropped and byte 5 is kept. NByte is 2,
    // mode 0, node 5 and poll time 1000 (0x03E8).
    EXPECT_EQ(Entry(image, 2, 0),
              sdoHead + Bytes({0x00, 0x60, 1, 5, 0xE8, 0x03, 0, 0}) + noBytes +
                  Bytes({0xFF, 0xFF, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 3, 0}));
    // Client write on change: mode 3; slave 3 has 2 inputs, byte 1 is kept.
    EXPECT_EQ(Entry(image, 3, 0),
              sdoHead + Bytes({0x00, 0x62, 2, 127, 0, 0, 0, 0}) + noBytes +
                  Bytes({1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 3, 3, 0}));
    const QByteArray bank = conf.Read(QStringLiteral("bin/bank.bin"));
    // Each of the four SDO tables holds one row, and the PDO tables hold none.
    const uint32_t counts[6] = {1, 1, 1, 1, 0, 0};
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(U32(bank, Counts_Offset + 4 * t), counts[t]) << t;
}

// A table filled to its last entry is compiled whole: 128 receive PDOs, the last one in the
// table's last entry, and the count 128.
TEST(CANopenTables, ATableFilledToItsSizeIsCompiledWhole) {
    TConf conf;
    Network(conf);
    QString rows;
    // The 128 rows fill table 4 exactly, and i % 8 cycles through slave 3's eight output bytes.
    for (int i = 0; i < Table_Entries[4]; ++i)
        rows += QStringLiteral("<row COB-ID=\"%1\" TimeOut=\"0\" Dimension=\"1\" Address_B1=\"%2\" "
                               "PROFIBUS_ID=\"3\"/>")
                    .arg(0x200 + i)
                    .arg(i % 8);
    Write_File(conf, "PDO_Access.xml", "PDO_Access",
               Section("Receive_PDO", rows) + Section("Transmit_PDO", {}));
    const TCompile_Result r = Compile(conf);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QByteArray image = conf.Read(QStringLiteral("bin/bank2.bin"));
    // COB-ID 0x27F, time-out 0, byte 7 of slave 3's outputs, dimension 1.
    EXPECT_EQ(Entry(image, 4, 127),
              Bytes({0x7F, 0x02, 0x00, 0x00, 0,    0,    0,    0,    0,    0,    0,
                     0,    7,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1,    0,    3,    0}));
    // The count for table 4 sits at 420 + 16 = 436.
    EXPECT_EQ(U32(conf.Read(QStringLiteral("bin/bank.bin")), Counts_Offset + 4 * 4), 128u);
}

// One refusal case; its name serves both for printing and as the test name.
struct TRefusal {
    const char* name;
    const char* file;
    const char* root;
    QString body;
    QString expected; // part of the message
};

// gtest calls this overload to print the parameter, so failures show the case name instead of raw
// struct bytes.
void PrintTo(const TRefusal& c, std::ostream* os) {
    *os << c.name;
}

class CANopenRefusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(CANopenRefusal, RefusesAndWritesNothing) {
    const TRefusal& c = GetParam();
    TConf conf;
    Network(conf);
    // A stale bank.bin is put in place first, so the test shows that a refusal leaves it unchanged
    // and creates no bank2.bin.
    conf.Write(QStringLiteral("bin/bank.bin"), QByteArray("old"));
    Write_File(conf, c.file, c.root, c.body);
    const TCompile_Result r = Compile(conf);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(c.expected)) << r.error.toStdString();
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank.bin")), QByteArray("old"));
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin/bank2.bin")));
}

// Builds n receive rows for byte 0 of slave 3, with COB IDs counting up from 0x200.
QString Many_Receive_Rows(int n) {
    QString rows;
    for (int i = 0; i < n; ++i)
        rows += QStringLiteral("<row COB-ID=\"%1\" TimeOut=\"0\" Dimension=\"1\" Address_B1=\"0\" "
                               "PROFIBUS_ID=\"3\"/>")
                    .arg(0x200 + i);
    return rows;
}

// Row numbers in messages count from 1 within a section, and 129 rows overflow the 128-entry
// receive table. A missing or non-numeric attribute is named in quotes, and a file without its
// SDO_Write section is refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Rows, CANopenRefusal,
    ::testing::Values(
        TRefusal{"UnknownSlave", "PDO_Access.xml", "PDO_Access",
                 Section("Receive_PDO", Many_Receive_Rows(1)) +
                     Section("Transmit_PDO",
                             QStringLiteral("<row COB-ID=\"1\" Send_Time=\"0\" Dimension=\"1\" "
                                            "Address_B1=\"0\" PROFIBUS_ID=\"3\"/>"
                                            "<row COB-ID=\"2\" Send_Time=\"0\" Dimension=\"1\" "
                                            "Address_B1=\"0\" PROFIBUS_ID=\"9\"/>")),
                 QStringLiteral("PDO_Access.xml, section Transmit_PDO, row 2: the PROFIBUS "
                                "slave 9 is not in the network.")},
        TRefusal{"MoreRowsThanTheTable", "PDO_Access.xml", "PDO_Access",
                 Section("Receive_PDO", Many_Receive_Rows(129)) + Section("Transmit_PDO", {}),
                 QStringLiteral("PDO_Access.xml, element \"Receive_PDO\", line 1: more rows than "
                                "the file may hold (at most 128).")},
        TRefusal{"MissingAttribute", "SDO_Server_Access.xml", "SDO_Server_Access",
                 Section("SDO_Read", QStringLiteral("<row Index=\"1\" NByte=\"1\" "
                                                    "Address_B1=\"0\" PROFIBUS_ID=\"3\"/>")) +
                     Section("SDO_Write", {}),
                 QStringLiteral("\"SubIndex\"")},
        TRefusal{"NotANumber", "SDO_Client_Access.xml", "SDO_Client_Access",
                 Section("SDO_Read", QStringLiteral("<row Index=\"1\" SubIndex=\"0\" "
                                                    "Device_ID=\"2\" Poll_Time=\"fast\" "
                                                    "NByte=\"1\" Address_B1=\"0\" "
                                                    "PROFIBUS_ID=\"3\"/>")) +
                     Section("SDO_Write", {}),
                 QStringLiteral("\"Poll_Time\"")},
        TRefusal{"MissingSection", "SDO_Client_Access.xml", "SDO_Client_Access",
                 Section("SDO_Read", {}),
                 QStringLiteral("SDO_Client_Access.xml: the section \"SDO_Write\" is missing.")}),
    [](const ::testing::TestParamInfo<TRefusal>& p) { return std::string(p.param.name); });

} // namespace
