// DefOffset.xml: array sizes, loading (thin files, matching of the stored slaves), saving and
// the check of the offsets.
#include "profibus/UDefOffset_Store.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace profibus;
using testing_support::TempDir;

namespace {

// Builds Net_Profi.xml text with one Device per tuple of ID, input count and output count, with
// Model_N set to "M" plus the ID; {{5, 2, 1}} gives device 5 with 2 inputs, 1 output and model
// "M5".
QByteArray Net(std::initializer_list<std::tuple<int, int, int>> slaves) {
    QByteArray x = "<NETWORK_PROFIBUS>";
    for (const auto& [id, in, out] : slaves)
        x += QStringLiteral("<Device><ID>%1</ID><Num_Inp>%2</Num_Inp><Num_Out>%3</Num_Out>"
                            "<Model_N>M%1</Model_N></Device>")
                 .arg(id)
                 .arg(in)
                 .arg(out)
                 .toUtf8();
    return x + "</NETWORK_PROFIBUS>";
}

// Loads the slaves from a fresh Net_Profi.xml first, because DefOffset.xml is laid over slaves
// that already exist; only then are the offsets read into them.
std::vector<TSlave_DN> Load(const TempDir& dir, const QByteArray& net, const QByteArray& offsets) {
    std::vector<TSlave_DN> slaves;
    QString error;
    EXPECT_TRUE(Load_Slave_DN(dir.Write(QStringLiteral("Net_Profi.xml"), net), slaves, &error))
        << error.toStdString();
    // Only a null array skips the write, which leaves the DefOffset.xml already in the folder (one
    // saved earlier, or none); an empty literal is not null and would still be written.
    if (!offsets.isNull()) dir.Write(QStringLiteral("DefOffset.xml"), offsets);
    EXPECT_TRUE(Load_Offset_Slave_DN(dir.File(QStringLiteral("DefOffset.xml")), slaves, &error))
        << error.toStdString();
    return slaves;
}

// The byte counts follow the number of offsets given, and each offset gets an empty mnemonic;
// Slave(5, {"3", "None"}, {"0"}) has ByteIN 2 and ByteOUT 1.
TSlave_DN Slave(int id, QStringList in, QStringList out = {}) {
    TSlave_DN s;
    s.ID = static_cast<uint8_t>(id);
    s.ByteIN = static_cast<uint16_t>(in.size());
    s.ByteOUT = static_cast<uint16_t>(out.size());
    s.SL_ByteIN = in;
    s.SL_ByteIN_M = QStringList(in.size(), QString());
    s.SL_ByteOUT = out;
    s.SL_ByteOUT_M = QStringList(out.size(), QString());
    return s;
}

} // namespace

// in and out are the expected MAX_BYTE_IN and MAX_BYTE_OUT after reading.
struct SizesCase {
    int type;
    const char* pargen; // children of the root; nullptr: no pargen.xml
    int in;
    int out;
};

void PrintTo(const SizesCase& c, std::ostream* os) {
    *os << "type " << c.type << ", pargen.xml " << (c.pargen ? c.pargen : "absent");
}

class DefOffsetSizes : public ::testing::TestWithParam<SizesCase> {};

TEST_P(DefOffsetSizes, AreReadAndBoundedToTheImage) {
    const SizesCase& c = GetParam();
    TempDir dir;
    // When pargen is null the path names a file that is never written, so a missing pargen.xml
    // must read as success with the type's defaults.
    QString path = dir.File(QStringLiteral("pargen.xml"));
    if (c.pargen)
        path = dir.Write(QStringLiteral("pargen.xml"),
                         QByteArray("<Par_Gen>") + c.pargen + "</Par_Gen>");
    TDef_Offset_Sizes sizes;
    QString error;
    ASSERT_TRUE(Read_Def_Offset_Sizes(path, c.type, sizes, &error)) << error.toStdString();
    EXPECT_EQ(sizes.MAX_BYTE_IN, c.in);
    EXPECT_EQ(sizes.MAX_BYTE_OUT, c.out);
}

// Type 4 defaults to 500 and types 5 and 10 to 455. Values are read as decimal, "0x" hex or "$"
// hex ($10 gives 16), clipped to the range (9999 gives 500, -5 gives 0), and a non-number keeps
// the default. Type 5 reads the DN_ sizes and ignores Num_Byte_IN, and its 600 is clipped to 455.
// Type 10 also reads the DN_ sizes, 7 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefOffsetSizes,
    ::testing::Values(
        SizesCase{4, nullptr, 500, 500}, SizesCase{5, nullptr, 455, 455},
        SizesCase{10, "", 455, 455},
        SizesCase{4, "<Num_Byte_IN>100</Num_Byte_IN><Num_Byte_OUT>0x20</Num_Byte_OUT>", 100, 32},
        SizesCase{4, "<Num_Byte_IN>9999</Num_Byte_IN><Num_Byte_OUT>-5</Num_Byte_OUT>", 500, 0},
        SizesCase{4, "<Num_Byte_IN>abc</Num_Byte_IN><Num_Byte_OUT>$10</Num_Byte_OUT>", 500, 16},
        SizesCase{5, "<Num_Byte_IN>10</Num_Byte_IN><DN_Num_Byte_OUT>600</DN_Num_Byte_OUT>", 455,
                  455},
        SizesCase{10, "<DN_Num_Byte_IN>7</DN_Num_Byte_IN><DN_Num_Byte_OUT>0</DN_Num_Byte_OUT>", 7,
                  0}));

// An unclosed root must fail and leave a reason in error.
TEST(DefOffsetSizes, UnreadablePargenIsAnError) {
    TempDir dir;
    TDef_Offset_Sizes sizes;
    QString error;
    EXPECT_FALSE(Read_Def_Offset_Sizes(dir.Write(QStringLiteral("pargen.xml"), "<Par_Gen>"), 4,
                                       sizes, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Builds the exact text, then saves it and loads it back against a network with the same IDs and
// byte counts.
TEST(DefOffsetFile, SavesTheFormatAndLoadsItBack) {
    TSlave_DN a = Slave(5, {QStringLiteral("3"), QStringLiteral("None")}, {QStringLiteral("0")});
    a.SL_ByteIN_M = {QStringLiteral("Temp <1> & \"x\""), QString()};
    // The literal is split because "\x01char" would read the hex digit c into the escape; the
    // control character is dropped on save, so "badchar" is what comes back.
    a.SL_ByteOUT_M = {QStringLiteral("bad\x01"
                                     "char")};
    const TSlave_DN b = Slave(7, {});
    const QByteArray want =
        "<Define_Offset>"
        "<Nodo_DNET ID=\"5\"><ByteIN>"
        "<row Offset=\"3\" Mnemonic=\"Temp &lt;1&gt; &amp; &quot;x&quot;\"/>"
        "<row Offset=\"None\" Mnemonic=\"\"/></ByteIN>"
        "<ByteOUT><row Offset=\"0\" Mnemonic=\"badchar\"/></ByteOUT></Nodo_DNET>"
        "<Nodo_DNET ID=\"7\"><ByteIN/><ByteOUT/></Nodo_DNET>"
        "</Define_Offset>";
    // Mnemonic attributes escape <, >, & and quotes; an empty mnemonic is still written as
    // Mnemonic=""; a slave with no bytes gets empty ByteIN and ByteOUT elements.
    EXPECT_EQ(Build_Def_Offset({a, b}), want);

    TempDir dir;
    QString error;
    ASSERT_TRUE(Save_Offset_Slave_DN(dir.File(QStringLiteral("DefOffset.xml")), {a, b}, &error));
    // The null offsets array makes Load read the file Save_Offset_Slave_DN just wrote.
    const auto back = Load(dir, Net({{5, 2, 1}, {7, 0, 0}}), QByteArray());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].SL_ByteIN, a.SL_ByteIN);
    EXPECT_EQ(back[0].SL_ByteIN_M, a.SL_ByteIN_M);
    EXPECT_EQ(back[0].SL_ByteOUT, a.SL_ByteOUT);
    EXPECT_EQ(back[0].SL_ByteOUT_M, QStringList{QStringLiteral("badchar")});
    // Model_N comes from the network file, not from DefOffset.xml.
    EXPECT_EQ(back[0].Model_N, QStringLiteral("M5"));
    EXPECT_TRUE(back[1].SL_ByteIN.isEmpty());
}

TEST(DefOffsetFile, AFailedSaveShowsInvisibleCharactersOfThePathByTheirCode) {
    struct Case {
        QString folder;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("No\u200Bne"), QStringLiteral("No<U+200B>ne")},
        {QStringLiteral("\u00AD\x1B"), QStringLiteral("<U+00AD><U+001B>")},
    };
    TempDir dir;
    // All cases share one temp folder; no case's folder exists, so each save fails before any file
    // is made.
    for (const Case& c : cases) {
        // The folder does not exist: the file cannot be written.
        QString error;
        EXPECT_FALSE(Save_Offset_Slave_DN(dir.File(c.folder + QStringLiteral("/DefOffset.xml")),
                                          {Slave(5, {})}, &error));
        // The temp folder part of the path is shown as it is and only the case's folder is
        // escaped; after the opening bracket comes the reason, which is checked only for holding
        // no raw folder name.
        const QString start = QStringLiteral("Error!! Cannot write file \"%1/%2/DefOffset.xml\" (")
                                  .arg(dir.Path(), c.shown);
        EXPECT_TRUE(error.startsWith(start)) << error.toStdString();
        EXPECT_FALSE(error.contains(c.folder)) << "nothing raw in the reason either";
    }
}

TEST(DefOffsetFile, NoFileAndThinFilesGiveNone) {
    TempDir dir;
    const QByteArray net = Net({{5, 3, 2}, {6, 2, 0}});
    // With no DefOffset.xml each byte gets "None" and an empty mnemonic, sized by the network:
    // slave 5 gets 3 inputs and 2 outputs.
    auto none = Load(dir, net, QByteArray());
    EXPECT_EQ(none[0].SL_ByteIN, QStringList(3, QStringLiteral("None")));
    EXPECT_EQ(none[0].SL_ByteOUT_M, QStringList(2, QString()));

    // Slave 5: ByteIN with a row without Offset and one row short; no ByteOUT. Slave 6: one
    // row more than it has bytes. A third node has no slave.
    auto thin = Load(dir, net,
                     "<Define_Offset>"
                     "<Nodo_DNET><ByteIN><row Offset=\"4\"/><row Mnemonic=\"m\"/></ByteIN>"
                     "</Nodo_DNET>"
                     "<Nodo_DNET><ByteIN><row Offset=\"1\" Mnemonic=\"\"/>"
                     "<row Offset=\"2\" Mnemonic=\"\"/><row Offset=\"9\" Mnemonic=\"\"/></ByteIN>"
                     "<ByteOUT/></Nodo_DNET>"
                     "<Nodo_DNET><ByteIN><row Offset=\"8\" Mnemonic=\"\"/></ByteIN></Nodo_DNET>"
                     "</Define_Offset>");
    EXPECT_EQ(thin[0].SL_ByteIN, QStringList({"4", "None", "None"}));
    EXPECT_EQ(thin[0].SL_ByteIN_M, QStringList({"", "m", ""}));
    EXPECT_EQ(thin[0].SL_ByteOUT, QStringList({"None", "None"}));
    EXPECT_EQ(thin[1].SL_ByteIN, QStringList({"1", "2"}));
}

// With IDs, node 7 finds no slave and is skipped, slave 9 gets "3", and slave 4, having no node,
// keeps "None".
TEST(DefOffsetFile, StoredSlavesAreMatchedByIdAndOldFilesByPosition) {
    TempDir dir;
    // Saved with slaves 5, 7, 9; slave 7 was removed since.
    const QByteArray withIds =
        "<Define_Offset>"
        "<Nodo_DNET ID=\"5\"><ByteIN><row Offset=\"1\"/></ByteIN></Nodo_DNET>"
        "<Nodo_DNET ID=\"7\"><ByteIN><row Offset=\"2\"/></ByteIN></Nodo_DNET>"
        "<Nodo_DNET ID=\"9\"><ByteIN><row Offset=\"3\"/></ByteIN></Nodo_DNET>"
        "</Define_Offset>";
    const QByteArray net = Net({{5, 1, 0}, {9, 1, 0}, {4, 1, 0}});
    auto byId = Load(dir, net, withIds);
    EXPECT_EQ(byId[0].SL_ByteIN, QStringList{"1"});
    EXPECT_EQ(byId[1].SL_ByteIN, QStringList{"3"});
    EXPECT_EQ(byId[2].SL_ByteIN, QStringList{"None"}) << "no stored node for slave 4";

    QByteArray old = withIds;
    // Removes all three ID attributes, so node k goes to slave k and slave 9 now takes the former
    // node 7's "2".
    old.replace(" ID=\"5\"", "").replace(" ID=\"7\"", "").replace(" ID=\"9\"", "");
    auto byPosition = Load(dir, net, old);
    EXPECT_EQ(byPosition[0].SL_ByteIN, QStringList{"1"});
    EXPECT_EQ(byPosition[1].SL_ByteIN, QStringList{"2"});
    EXPECT_EQ(byPosition[2].SL_ByteIN, QStringList{"3"});
}

// A file holds a Nodo_DNET per slave of a network, its two sides and a row per byte of a
// slave; one beyond is refused where it starts, naming the file, the element, the line (lines
// end at CR, LF or CR LF) and what is counted.
TEST(DefOffsetFile, MoreSlavesOrBytesThanANetworkHoldsAreRefused) {
    struct TCase {
        const char* name;
        QByteArray body;
        QString expected; // after the file's path
    };
    const QByteArray node = "<Nodo_DNET ID=\"1\"><ByteIN/><ByteOUT/></Nodo_DNET>\n";
    const TCase cases[] = {
        {"SlavesBeyond", "<Define_Offset>\n" + node.repeated(128) + "</Define_Offset>",
         QStringLiteral(", element \"Define_Offset\", line 129: more slaves than the file may "
                        "hold (at most 127).")},
        {"SlavesBeyondInLinesEndedByCR",
         "<Define_Offset>\r" + QByteArray(node).replace('\n', '\r').repeated(128) +
             "</Define_Offset>",
         QStringLiteral(", element \"Define_Offset\", line 129: more slaves than the file may "
                        "hold (at most 127).")},
        {"ElementsOfASlaveBeyond",
         "<Define_Offset>\n<Nodo_DNET ID=\"1\">\n<ByteIN/>\n<ByteOUT/>\n" +
             QByteArray("<Note/>\n").repeated(63) + "</Nodo_DNET></Define_Offset>",
         QStringLiteral(", element \"Nodo_DNET\", line 67: more sections than the file may hold "
                        "(at most 64).")},
        {"BytesBeyond",
         "<Define_Offset><Nodo_DNET ID=\"1\"><ByteIN>" +
             QByteArray("<row Offset=\"None\"/>").repeated(65536) +
             "</ByteIN></Nodo_DNET></Define_Offset>",
         QStringLiteral(", element \"ByteIN\", line 1: more rows than the file may hold (at "
                        "most 65535).")},
    };
    for (const TCase& c : cases) {
        TempDir dir;
        // A single slave with ID 1 matches the nodes' ID="1", so the limits and not the matching
        // are what fail.
        std::vector<TSlave_DN> slaves(1);
        slaves[0].ID = 1;
        QString error;
        const QString path = dir.Write(QStringLiteral("DefOffset.xml"), c.body);
        EXPECT_FALSE(Load_Offset_Slave_DN(path, slaves, &error)) << c.name;
        // The message is the path followed directly by the text, with no prefix.
        EXPECT_EQ(error, path + c.expected) << c.name;
    }
}

TEST(DefOffsetFile, UnreadableFilesAreErrors) {
    TempDir dir;
    std::vector<TSlave_DN> slaves;
    QString error;
    EXPECT_FALSE(Load_Offset_Slave_DN(dir.Write(QStringLiteral("DefOffset.xml"), "<Define_Offset>"),
                                      slaves, &error));
    EXPECT_FALSE(error.isEmpty());

    const QString path = dir.Write(
        QStringLiteral("Net_Profi.xml"),
        "<N><Device><ID>5</ID><Num_Inp>1</Num_Inp><Num_Out>x</Num_Out><Model_N/></Device></N>");
    // A non-integer Num_Out is named by element and by device number 1, the device's place in the
    // file, not its ID 5.
    ASSERT_FALSE(Load_Slave_DN(path, slaves, &error));
    EXPECT_EQ(error,
              QStringLiteral("Error!! No integer in element \"Num_Out\" of device 1 in file \"") +
                  path + QLatin1Char('"'));
    // Rewrites the same path, now with Model_N left out.
    dir.Write(QStringLiteral("Net_Profi.xml"),
              "<N><Device><ID>5</ID><Num_Inp>1</Num_Inp><Num_Out>1</Num_Out></Device></N>");
    ASSERT_FALSE(Load_Slave_DN(path, slaves, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error!! Missing element \"Model_N\"")));
}

// A null message means Check_Data must find no fault. The type 4 cases given {} sizes expect a
// bound of 500 input bytes.
struct CheckCase {
    const char* name;
    int type;
    std::vector<TSlave_DN> slaves;
    TDef_Offset_Sizes sizes;
    const char* message; // nullptr: passes
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class DefOffsetCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DefOffsetCheck, GivesTheMessageOfTheFirstFault) {
    const CheckCase& c = GetParam();
    const auto msg = Check_Data(c.slaves, c.sizes, c.type);
    if (!c.message) {
        // The streamed text is built only when the expectation fails, and that happens only when
        // msg holds a value.
        EXPECT_FALSE(msg.has_value()) << msg->toStdString();
        return;
    }
    ASSERT_TRUE(msg.has_value());
    EXPECT_EQ(*msg, QString::fromUtf8(c.message));
}

// Type 4 messages name EtherNet/IP and types 5 and 10 name DeviceNet. A duplicate offset on one
// side is a fault, across slaves or within one slave, and it names the first and second byte. The
// same offset on the input and output sides is allowed. "None", empty and negative offsets are
// skipped. An offset equal to the size is outside, so 499 of 500 passes and 500 fails. Size 0
// refuses offset 0. Inputs are checked before outputs. The name generator turns each case's name
// into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefOffsetCheck,
    ::testing::Values(
        CheckCase{"Duplicate_In_EtherNetIP",
                  4,
                  {Slave(5, {"3"}), Slave(7, {"3"})},
                  {},
                  "Error in ByteIN! The same byte of EtherNet/IP is used in two bytes PROFIBUS."
                  "\n\r(First ID = 5 Byte = 0, Second ID = 7 Byte = 0)"},
        CheckCase{"Duplicate_Out_DeviceNet_Within_One_Slave",
                  10,
                  {Slave(9, {}, {"None", "12", "0", "12"})},
                  {455, 455},
                  "Error in ByteOUT! The same byte of DeviceNet is used in two bytes PROFIBUS."
                  "\n\r(First ID = 9 Byte = 1, Second ID = 9 Byte = 3)"},
        CheckCase{"Duplicate_In_DeviceNet",
                  5,
                  {Slave(1, {"0", "0"})},
                  {455, 455},
                  "Error in ByteIN! The same byte of DeviceNet is used in two bytes PROFIBUS."
                  "\n\r(First ID = 1 Byte = 0, Second ID = 1 Byte = 1)"},
        CheckCase{"Same_Offset_In_And_Out", 4, {Slave(5, {"3"}, {"3"})}, {}, nullptr},
        CheckCase{"All_None", 4, {Slave(5, {"None", "None"}, {"None"})}, {}, nullptr},
        CheckCase{"Empty_And_Negative_Skipped", 4, {Slave(5, {"", "-1", "-1"})}, {}, nullptr},
        CheckCase{"Last_Position", 4, {Slave(5, {"499"}, {"99"})}, {500, 100}, nullptr},
        CheckCase{"Beyond_The_Table",
                  4,
                  {Slave(5, {"None", "500"})},
                  {},
                  "Error in ByteIN! The offset 500 of ID = 5 Byte = 1 lies outside the array, "
                  "which holds 500 bytes."},
        CheckCase{"Beyond_The_Configured_Size",
                  4,
                  {Slave(6, {"7"}, {"99", "100"})},
                  {500, 100},
                  "Error in ByteOUT! The offset 100 of ID = 6 Byte = 1 lies outside the array, "
                  "which holds 100 bytes."},
        CheckCase{"Size_Zero",
                  5,
                  {Slave(6, {"0"})},
                  {0, 0},
                  "Error in ByteIN! The offset 0 of ID = 6 Byte = 0 lies outside the array, "
                  "which holds 0 bytes."},
        CheckCase{"Input_Side_First",
                  4,
                  {Slave(1, {"600"}, {"1", "1"})},
                  {},
                  "Error in ByteIN! The offset 600 of ID = 1 Byte = 0 lies outside the array, "
                  "which holds 500 bytes."}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });
