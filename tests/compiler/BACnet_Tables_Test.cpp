// The BACnet server tables of bank2.bin (device type 7): the broadcast distribution table, the
// objects grouped by type with their row numbers and names, the object counts in the BACnet
// parameter block, and the configurations the compile refuses. Expected entries are written out
// byte by byte from the entry layouts.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_Texts.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// Length of bank2.bin for device type 7. It is the same whether or not any BACnet object is
// configured.
constexpr int Image_Size = 67840;
// Byte offset where the 16-byte object entries start. The 256 bytes before it hold the broadcast
// distribution table, at 12 bytes per row.
constexpr int Objects = 256;
// Name area offsets: 256 + 16 * 2047 = 33008 here and 256 + 16 * 1023 = 16624 below. Added to the
// base device address 0x4F700 that bank.bin holds at 608, they give 0x577F0 and 0x537F0, the
// addresses the entries point into.
constexpr int Names_Short = 256 + 16 * 2047; // name area behind 2047 entries
constexpr int Names_Long = 256 + 16 * 1023;  // and behind 1023 with 32-character names

// One row of BACnet_SetAccess.xml. Every default is a value the compile accepts, so a test changes
// only the attribute it examines.
struct TRule {
    QString type;
    QString unit = QStringLiteral("0");
    QString id = QStringLiteral("3");
    QString position = QStringLiteral("0");
    QString bit = QStringLiteral("0");
    QString length = QStringLiteral("1");
    // std::nullopt drops the Swap attribute from the row altogether, which is not the same as
    // writing it empty.
    std::optional<QString> swap = QStringLiteral("N");
    QString mnemonic;
    QString Xml() const {
        QString x = QStringLiteral("<row Data_Type=\"%1\" Eng_Unit=\"%2\" ID_PROFIBUS=\"%3\" "
                                   "Position=\"%4\" Bit=\"%5\" Length=\"%6\" ")
                        .arg(type, unit, id, position, bit, length);
        if (swap) x += QStringLiteral("Swap=\"%1\" ").arg(*swap);
        return x + QStringLiteral("Mnemonic=\"%1\"/>").arg(mnemonic);
    }
};

// A row of the given type with every other attribute at its default and an empty Mnemonic.
TRule Of_Type(const QString& type, const QString& unit = QStringLiteral("0")) {
    TRule r;
    r.type = type;
    r.unit = unit;
    return r;
}

TRule Named(const QString& type, const QString& mnemonic) {
    TRule r = Of_Type(type);
    r.mnemonic = mnemonic;
    return r;
}

// Concatenates the rows in order. That order decides the row numbers stored in the entries and
// named in refusal messages.
QString Rows(const std::vector<TRule>& rules) {
    QString x;
    for (const TRule& r : rules)
        x += r.Xml();
    return x;
}

// Writes both sections even when one is empty, because a file without BACnet_in_Write is refused.
// The version comment follows the root element.
void Rule_File(const TConf& conf, const QString& read, const QString& write) {
    conf.Write(QStringLiteral("BACnet_SetAccess.xml"),
               QStringLiteral("<BACnet_to_Modbus><BACnet_in_Read>%1</BACnet_in_Read>"
                              "<BACnet_in_Write>%2</BACnet_in_Write></BACnet_to_Modbus>"
                              "<!--SW_VERSION = 1.201-->")
                   .arg(read, write)
                   .toUtf8());
}

// Builds a configuration the compile accepts: the full pargen.xml with the extra keys appended
// after it, a GSD file, and one slave with station id 3, two outputs and one slot.
void Network(const TConf& conf, const TKeys& extra = {}) {
    TKeys keys = Full_Pargen();
    keys.insert(keys.end(), extra.begin(), extra.end());
    conf.Pargen(keys);
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave a;
    a.id = 3;
    a.numOut = 2;
    a.slots_ = {Gsd_Slot(1)};
    conf.Net({a});
}

struct TImages {
    QByteArray bank;
    QByteArray bank2;
};

// Compiles for device type 7 and returns both images. A failed compile, or a file list other than
// bank.bin and bank2.bin, is recorded as a failure without ending the test.
TImages Compile(const TConf& conf) {
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 7);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.files, (QStringList{QStringLiteral("bank.bin"), QStringLiteral("bank2.bin")}));
    return {conf.Read(QStringLiteral("bin/bank.bin")), conf.Read(QStringLiteral("bin/bank2.bin"))};
}

// As the tests read it, an entry holds: bytes 0-3 Position, 4-5 Eng_Unit, 6 Length, 8-11 the
// device address of the name, 12-13 the row number, 14 Bit, 15 ID_PROFIBUS.
QByteArray Entry(const QByteArray& image, int index) {
    return image.mid(Objects + 16 * index, 16);
}

// Count of type k in the BACnet parameter block (types 0..8 from 132, 9..17 from 288).
uint32_t Count(const QByteArray& bank, int k) {
    return U32(bank, k < 9 ? 132 + 4 * k : 288 + 4 * (k - 9));
}

TEST(BACnetTables, WithoutRuleFilesTheImageIsZeroAndFullSize) {
    TConf conf;
    Network(conf);
    const TImages im = Compile(conf);
    ASSERT_EQ(im.bank2.size(), Image_Size);
    EXPECT_EQ(im.bank2, QByteArray(Image_Size, '\0'));
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(Count(im.bank, k), 0u) << k;
    EXPECT_EQ(U32(im.bank, 608), 0x4F700u);
}

TEST(BACnetTables, ObjectsGroupedByTypeReadBeforeWriteWithRowNumbersAndNames) {
    TConf conf;
    Network(conf);
    // Read row: Analog Value, unit 62, position 4, length 4, swapped, named Temp. It gets row
    // number 1.
    TRule r1{QStringLiteral("Analog Value"),
             QStringLiteral("62"),
             QStringLiteral("3"),
             QStringLiteral("4"),
             QStringLiteral("0"),
             QStringLiteral("4"),
             QStringLiteral("Y"),
             QStringLiteral("Temp")};
    // Empty Length and empty Mnemonic. The entry stores length 0, and its name address points at
    // the zero byte that opens the name area.
    TRule r2{QStringLiteral("Binary Input"),
             QStringLiteral("95"),
             QStringLiteral("3"),
             QStringLiteral("1"),
             QStringLiteral("5"),
             QString(),
             QStringLiteral("N"),
             QString()};
    // Not one of the 18 types (a leading blank): never taken, its attributes never read.
    const TRule r3 = Of_Type(QStringLiteral(" Analog Input"), QStringLiteral("x"));
    // The type is matched without regard to case. The position "0x10" is read as 16, the empty Bit
    // as 0, and the 20-character name is cut to 16.
    TRule w1{QStringLiteral("ANALOG value"),
             QStringLiteral("98"),
             QStringLiteral("4"),
             QStringLiteral("0x10"),
             QString(),
             QStringLiteral("4"),
             QStringLiteral("y"),
             QStringLiteral("ABCDEFGHIJKLMNOPQRST")};
    // Has no Swap attribute. As the second write row it is row 5, because r3 still takes number 3
    // in the count.
    TRule w2{QStringLiteral("Analog Out"),
             QStringLiteral("0"),
             QStringLiteral("4"),
             QStringLiteral("2"),
             QStringLiteral("0"),
             QStringLiteral("2"),
             std::nullopt,
             QStringLiteral("Set")};
    Rule_File(conf, Rows({r1, r2, r3}), Rows({w1, w2}));
    const TImages im = Compile(conf);
    ASSERT_EQ(im.bank2.size(), Image_Size);

    // Type order: Analog Out (1), Binary Input (2), Analog Value (12) read row, then write row.
    // Names in the order the entries are filled: "Set" at 1, "" at 0, "Temp" at 5, the cut
    // 16 characters at 10; the name area starts at device address 0x577F0.
    EXPECT_EQ(Entry(im.bank2, 0),
              Bytes({2, 0, 0, 0, 0, 0, 2, 0x01, 0xF1, 0x77, 0x05, 0, 5, 0, 0, 4}));
    // r2: position 1, unit 95, length 0, row 2, bit 5 and id 3. Its name address 0x577F0 is the
    // first byte of the area, which is zero.
    EXPECT_EQ(Entry(im.bank2, 1),
              Bytes({1, 0, 0, 0, 95, 0, 0, 0x00, 0xF0, 0x77, 0x05, 0, 2, 0, 5, 3}));
    // The Analog Value read row r1 takes its entry before the write row w1 of the same type.
    EXPECT_EQ(Entry(im.bank2, 2),
              Bytes({4, 0, 0, 0, 62, 0, 4, 0x02, 0xF5, 0x77, 0x05, 0, 1, 0, 0, 3}));
    // Name address 0x577FA is the base + 10: offset 0 holds a zero, 1-3 Set, 4 a zero, 5-8 Temp
    // and 9 a zero.
    EXPECT_EQ(Entry(im.bank2, 3),
              Bytes({0x10, 0, 0, 0, 98, 0, 4, 0x01, 0xFA, 0x77, 0x05, 0, 4, 0, 0, 4}));
    // Only four entries are filled. The row of unknown type leaves no entry.
    EXPECT_EQ(Entry(im.bank2, 4), QByteArray(16, '\0'));

    // Each name is written once, followed by a zero. The 16 kept letters of w1 occupy offsets
    // 10-25, with their zero at 26.
    EXPECT_EQ(im.bank2.mid(Names_Short, 28), QByteArray("\0Set\0Temp\0ABCDEFGHIJKLMNOP\0\0", 28));
    // Nothing is written from offset 27 to the end of the image.
    EXPECT_EQ(im.bank2.mid(Names_Short + 27), QByteArray(Image_Size - Names_Short - 27, '\0'));
    EXPECT_EQ(im.bank2.left(Objects), QByteArray(Objects, '\0')) << "BBMD off: no BDT";

    // One count each for Analog Out and Binary Input and two for Analog Value. The row of unknown
    // type is counted nowhere.
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(Count(im.bank, k), k == 1 || k == 2 ? 1u : k == 12 ? 2u : 0u) << k;
    EXPECT_EQ(U32(im.bank, 300), 2u) << "Analog Value at 288 + 4 * 3";
    // The word at 2044 is the byte sum of bytes 0 to 2043, and the counts just written are part of
    // that range.
    EXPECT_EQ(U32(im.bank, 2044), Byte_Sum(im.bank, 0, 2044)) << "the counts are inside the sum";
}

TEST(BACnetTables, LongNamesHold32CharactersAnd1023Objects) {
    TConf conf;
    // BACnet_Desc_Chars_Limit 1 switches to 32-character names and moves the name area to offset
    // 16624.
    Network(conf, {{"BACnet_Desc_Chars_Limit", "1"}});
    TRule a = Of_Type(QStringLiteral("Multi State Input"));
    // A 40-character name, which is cut to 32.
    a.mnemonic = QString(40, QLatin1Char('n'));
    TRule b = Of_Type(QStringLiteral("Accumulator"));
    // The é is stored as the single byte 0xE9, not as two UTF-8 bytes.
    b.mnemonic = QStringLiteral("e\u00E9");
    Rule_File(conf, Rows({a, b}), {});
    const TImages im = Compile(conf);
    ASSERT_EQ(im.bank2.size(), Image_Size);
    // Name area at 0x537F0: 32 characters of the first name at 1, then "e" and 0xE9 at 34.
    EXPECT_EQ(Entry(im.bank2, 0).mid(8, 4), Bytes({0xF1, 0x37, 0x05, 0x00}));
    // 0x53812 = 0x537F0 + 34: one leading zero, 32 characters, then their zero.
    EXPECT_EQ(Entry(im.bank2, 1).mid(8, 4), Bytes({0x12, 0x38, 0x05, 0x00}));
    EXPECT_EQ(im.bank2.mid(Names_Long, 38),
              QByteArray(1, '\0') + QByteArray(32, 'n') + Bytes({0, 'e', 0xE9, 0, 0}));
    EXPECT_EQ(im.bank2.mid(Names_Long + 37), QByteArray(Image_Size - Names_Long - 37, '\0'));
    // The two types fall in the second group of counts, read from 288, at indices 9 and 17.
    EXPECT_EQ(Count(im.bank, 9), 1u);
    EXPECT_EQ(Count(im.bank, 17), 1u);
}

TEST(BACnetTables, BroadcastDistributionTableWhenBbmdIsOn) {
    // Four rows: a full one; a disabled one with an impossible address and a hexadecimal port; an
    // empty one; and one whose mask is empty and whose port is no number.
    const QByteArray bdt =
        "<BACnet_BDT>"
        "<row Enable=\"y\" IP_Address=\"192.168.1.10\" SubNet_Mask=\"255.255.255.0\" "
        "Port=\"47808\"/>"
        "<row Enable=\"N\" IP_Address=\"300.1.1.1\" Port=\"0xBAC1\"/>"
        "<row/>"
        "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" SubNet_Mask=\"\" Port=\"x\"/>"
        "</BACnet_BDT><!--SW_VERSION = 1.201-->";
    TConf on;
    Network(on, {{"BACnet_EN_BBMD", "1"}});
    on.Write(QStringLiteral("BACnet_BDT.xml"), bdt);
    const TImages im = Compile(on);
    EXPECT_EQ(
        im.bank2.left(48),
        Bytes({1, 0, 0xC0, 0xBA, 0x0A, 0x01, 0xA8, 0xC0, 0x00, 0xFF, 0xFF, 0xFF, 0, 0, 0xC1, 0xBA,
               0, 0, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0,    0,
               0, 0, 0,    0,    1,    0,    0,    0,    0x01, 0,    0,    0x0A, 0, 0, 0,    0}));
    EXPECT_EQ(im.bank2.mid(48, Image_Size - 48), QByteArray(Image_Size - 48, '\0'));
    // Bit 0 of the word at bank.bin 604 records that BBMD is on.
    EXPECT_EQ(U32(im.bank, 604) & 1, 1u);

    TConf off;
    Network(off);
    off.Write(QStringLiteral("BACnet_BDT.xml"), bdt);
    EXPECT_EQ(Compile(off).bank2, QByteArray(Image_Size, '\0')) << "BBMD off: the file is not read";
}

// A broadcast distribution table of 10 rows, as many as the image holds, is compiled whole: the
// tenth entry is the tenth row.
TEST(BACnetTables, TenBdtRowsFillTheTable) {
    QByteArray bdt = "<BACnet_BDT>";
    for (int i = 1; i <= 10; ++i)
        bdt += "<row Enable=\"Y\" IP_Address=\"10.0.0." + QByteArray::number(i) +
               "\" SubNet_Mask=\"255.0.0.0\" Port=\"47808\"/>";
    TConf conf;
    Network(conf, {{"BACnet_EN_BBMD", "1"}});
    conf.Write(QStringLiteral("BACnet_BDT.xml"), bdt + "</BACnet_BDT>");
    const TImages im = Compile(conf);
    // Entries of 12 bytes: on, port 47808, 10.0.0.10 and 255.0.0.0 with their last byte first.
    EXPECT_EQ(im.bank2.mid(12 * 9, 12),
              Bytes({1, 0, 0xC0, 0xBA, 0x0A, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0xFF}));
}

// BACnet_BDT.xml in the encodings it may declare: hostile shapes are refused at the bound they
// pass, with its message, and comments around the rows cost nothing but their reading.
TEST(BACnetTables, BdtFileShapesInEveryEncoding) {
    // 100,000 attributes, far past the 32 a row may have, so the refusal must come at that bound.
    QString attributes;
    for (int i = 0; i < 100000; ++i)
        attributes += QStringLiteral(" a%1=''").arg(i);
    const QString row = QStringLiteral("<row Enable=\"Y\" IP_Address=\"10.0.0.1\" "
                                       "SubNet_Mask=\"255.0.0.0\" Port=\"47808\"/>");
    const struct {
        const char* Label;
        QString Body;        // inside the root, from line 2
        const char* Refusal; // part of the message; none: compiled
    } shapes[] = {
        {"one row of 100,000 attributes", "<row" + attributes + "/>",
         "The element \"row\" holds more than 32 attributes (line 2)"},
        {"an element name of 5,000 letters S with caron", "<" + QString(5000, u'\u0160') + "/>",
         "A name is longer than 4096 characters (line 2)"},
        {"eleven rows", row.repeated(11), "more rows than the file may hold (at most 10)"},
        {"comments", QStringLiteral("<!-- \u0160 -->").repeated(20000) + row, nullptr},
    };
    for (const auto& shape : shapes) {
        // UTF-8 is written without a declaration. UTF-16 is little-endian with a byte-order mark
        // and its declaration encoded along. windows-1252 puts an ASCII declaration ahead of the
        // encoded body.
        for (const char* encoding : {"UTF-8", "UTF-16", "windows-1252"}) {
            const QString text = "<BACnet_BDT>\n" + shape.Body + "</BACnet_BDT>";
            const QString declaration =
                QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding);
            QByteArray bytes;
            if (QByteArray(encoding) == "UTF-8") {
                bytes = text.toUtf8();
            } else if (QByteArray(encoding) == "UTF-16") {
                QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
                bytes = encoder(declaration + text);
            } else {
                QStringEncoder encoder(encoding);
                // toLatin1 is enough for the declaration, which holds only ASCII.
                bytes = declaration.toLatin1() + QByteArray(encoder(text));
            }
            TConf conf;
            Network(conf, {{"BACnet_EN_BBMD", "1"}});
            conf.Write(QStringLiteral("BACnet_BDT.xml"), bytes);
            const TCompile_Result r = Compile_And_Write(conf.Dir(), 7);
            const std::string at = std::string(shape.Label) + ", " + encoding;
            // A refusal is expected exactly when the shape names one. The label and encoding are
            // printed with each failure.
            EXPECT_EQ(r.ok, shape.Refusal == nullptr) << at << ": " << r.error.toStdString();
            if (shape.Refusal)
                EXPECT_TRUE(r.error.contains(QLatin1String(shape.Refusal)))
                    << at << ": " << r.error.toStdString();
            else
                EXPECT_EQ(conf.Read(QStringLiteral("bin/bank2.bin")).left(12),
                          Bytes({1, 0, 0xC0, 0xBA, 0x01, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0xFF}))
                    << at;
        }
    }
}

// Every name is longer than 32 characters, so each one is cut to the limit and takes exactly limit
// + 1 bytes with its zero.
QString Many_Name(int i) {
    return QStringLiteral("object %1 with a name longer than 32 characters").arg(i);
}

// n rows of one type named "object <first + i> ..." (longer than 32 characters).
QString Many(int n, const QString& type, int first = 0) {
    QString x;
    TRule r = Of_Type(type);
    for (int i = 0; i < n; ++i) {
        r.mnemonic = Many_Name(first + i);
        x += r.Xml();
    }
    return x;
}

// The largest object counts the image allows: 2047 entries with 16-character names, and 1023 with
// 32-character ones.
TEST(BACnetTables, AsManyObjectsAsTheImageHoldsFillItExactly) {
    struct TCase {
        TKeys keys;
        int limit;
        int names;
        int nameLength;
    };
    for (const TCase& c : {TCase{{}, 2047, Names_Short, 16},
                           TCase{{{"BACnet_Desc_Chars_Limit", "1"}}, 1023, Names_Long, 32}}) {
        TConf conf;
        Network(conf, c.keys);
        // Half read, half write rows, two types: the counts still add up to the limit.
        Rule_File(conf, Many(c.limit / 2, QStringLiteral("Analog Input")),
                  Many(c.limit - c.limit / 2, QStringLiteral("Integer Value"), c.limit / 2));
        const TImages im = Compile(conf);
        ASSERT_EQ(im.bank2.size(), Image_Size);
        EXPECT_EQ(Count(im.bank, 0), static_cast<uint32_t>(c.limit / 2));
        EXPECT_EQ(Count(im.bank, 8), static_cast<uint32_t>(c.limit - c.limit / 2));
        const QByteArray last = Entry(im.bank2, c.limit - 1);
        // Rows are numbered from 1 across the read rows and then the write rows, so the last write
        // row carries the limit itself.
        EXPECT_EQ(U16(last, 12), c.limit) << "row number of the last write row";
        // Worked for 2047: 0x4F700 + 33008 + 1 + 2046 * 17, with the first name starting after the
        // area's leading zero.
        const uint32_t nameAddress = 0x4F700u + static_cast<uint32_t>(c.names) + 1u +
                                     static_cast<uint32_t>((c.limit - 1) * (c.nameLength + 1));
        EXPECT_EQ(U32(last, 8), nameAddress);
        const int lastName = c.names + 1 + (c.limit - 1) * (c.nameLength + 1);
        EXPECT_EQ(im.bank2.mid(lastName, c.nameLength + 1),
                  Many_Name(c.limit - 1).left(c.nameLength).toLatin1() + QByteArray(1, '\0'));
        // The name area holds 0x8800 bytes. For 2047 names the last zero ends at 67808, within the
        // bound of 67824; for 1023 it ends at 50384, within 51440.
        EXPECT_LE(lastName + c.nameLength + 1, c.names + 0x8800) << "inside the name area";
    }
}

// One refused configuration: extra pargen keys, the read and write sections, an optional BDT file,
// and part of the expected message.
struct TRefusal {
    const char* name;
    TKeys keys;
    QString read;
    QString write;
    QByteArray bdt; // BACnet_BDT.xml when not empty
    QString expected;
};

// Gives gtest the case name, so a failing parameter prints readably.
void PrintTo(const TRefusal& c, std::ostream* os) {
    *os << c.name;
}

class BACnetRefusal : public ::testing::TestWithParam<TRefusal> {};

// Both images are prewritten with known bytes, and a refused compile must leave them as they were.
TEST_P(BACnetRefusal, RefusesAndWritesNothing) {
    const TRefusal& c = GetParam();
    TConf conf;
    Network(conf, c.keys);
    conf.Write(QStringLiteral("bin/bank.bin"), QByteArray("old"));
    conf.Write(QStringLiteral("bin/bank2.bin"), QByteArray("old2"));
    Rule_File(conf, c.read, c.write);
    if (!c.bdt.isEmpty()) conf.Write(QStringLiteral("BACnet_BDT.xml"), c.bdt);
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 7);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(c.expected)) << r.error.toStdString();
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank.bin")), QByteArray("old"));
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank2.bin")), QByteArray("old2"));
}

QByteArray Bdt_Rows(int n) {
    QByteArray x = "<BACnet_BDT>";
    for (int i = 0; i < n; ++i)
        x += "<row Enable=\"Y\" IP_Address=\"10.0.0." + QByteArray::number(i + 1) +
             "\" SubNet_Mask=\"255.0.0.0\" Port=\"47808\"/>";
    return x + "</BACnet_BDT>";
}

// An Integer Value row with the given Length text, for probing the 0 to 255 range of the length
// byte.
TRule With_Length(const char* length) {
    TRule r = Of_Type(QStringLiteral("Integer Value"));
    r.length = QString::fromLatin1(length);
    return r;
}

// 1500 + 548 = 2048 objects, one more than the image holds; the long-name case needs only 1024
// read rows. NegativeLength puts its bad row second, so the message names row 2 of the write
// section.
INSTANTIATE_TEST_SUITE_P(
    Configurations, BACnetRefusal,
    ::testing::Values(
        TRefusal{"MoreObjectsThanTheImage",
                 {},
                 Many(1500, QStringLiteral("Analog Input")),
                 Many(548, QStringLiteral("Analog Out")),
                 {},
                 QStringLiteral("holds 2048 BACnet objects; the device image holds at most 2047 "
                                "(with names of up to 16 characters)")},
        TRefusal{"MoreObjectsThanTheImageWithLongNames",
                 {{"BACnet_Desc_Chars_Limit", "1"}},
                 Many(1024, QStringLiteral("Binary Value")),
                 {},
                 {},
                 QStringLiteral("holds 1024 BACnet objects; the device image holds at most 1023 "
                                "(with names of up to 32 characters)")},
        TRefusal{"ElevenBdtRows",
                 {{"BACnet_EN_BBMD", "1"}},
                 {},
                 {},
                 Bdt_Rows(11),
                 QStringLiteral("BACnet_BDT.xml, element \"BACnet_BDT\", line 1: more rows than "
                                "the file may hold (at most 10).")},
        TRefusal{"NegativeLength",
                 {},
                 {},
                 Rows({With_Length("1"), With_Length("-5")}),
                 {},
                 QStringLiteral("BACnet_SetAccess.xml, section BACnet_in_Write, row 2: the "
                                "Length \"-5\" lies outside 0 to 255.")},
        TRefusal{"LengthPastItsByte",
                 {},
                 Rows({With_Length("256")}),
                 {},
                 {},
                 QStringLiteral("row 1: the Length \"256\"")},
        TRefusal{"RowWithoutType",
                 {},
                 QStringLiteral("<row Eng_Unit=\"0\"/>"),
                 {},
                 {},
                 QStringLiteral("\"Data_Type\"")},
        TRefusal{"UnitThatIsNoNumber",
                 {},
                 {},
                 Rows({Of_Type(QStringLiteral("Analog Out"), QStringLiteral("m/s"))}),
                 {},
                 QStringLiteral("\"Eng_Unit\"")},
        TRefusal{"NameCharacterAboveU00FF",
                 {},
                 Rows({Named(QStringLiteral("Analog Input"), QStringLiteral("T\u20AC"))}),
                 {},
                 {},
                 QStringLiteral("BACnet_SetAccess.xml, section BACnet_in_Read, row 1: the Mnemonic "
                                "holds a character that the device cannot store")}),
    [](const ::testing::TestParamInfo<TRefusal>& p) { return std::string(p.param.name); });

// A missing write section is refused before anything is written: not even the bin folder is
// created.
TEST(BACnetTables, RuleFileWithoutAWriteSectionIsRefused) {
    TConf conf;
    Network(conf);
    conf.Write(QStringLiteral("BACnet_SetAccess.xml"),
               "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>");
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 7);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(
        QStringLiteral("BACnet_SetAccess.xml: the section \"BACnet_in_Write\" is missing.")))
        << r.error.toStdString();
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
}

// The length byte at offset 6 takes 255 and 0. A Length that is no number gives 0 instead of a
// refusal.
TEST(BACnetTables, LengthLimitsOfTheByte) {
    TConf conf;
    Network(conf);
    Rule_File(conf, Rows({With_Length("255"), With_Length("0"), With_Length("x")}), {});
    const TImages im = Compile(conf);
    EXPECT_EQ(U8(Entry(im.bank2, 0), 6), 255);
    EXPECT_EQ(U8(Entry(im.bank2, 1), 6), 0);
    EXPECT_EQ(U8(Entry(im.bank2, 2), 6), 0) << "no number: 0";
}

} // namespace
