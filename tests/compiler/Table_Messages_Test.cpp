// What the compile says about a table file it refuses: the file with its extension, the
// section or element, the row or line, the attribute and what is wrong with it.
#include "Compile_Fixture.h"
#include "compiler/UEds.h"
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_BACnet.h"
#include "compiler/Usavebincc_CANopen.h"
#include "compiler/Usavebincc_Writer.h"

#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// One compile that must fail: the device type handed to Compile_And_Write, the parameter keys
// added to the full set, the table file's name and bytes, and the whole message it must give.
struct TMessage_Case {
    const char* name;
    int device_type;
    TKeys keys; // besides the full communication parameters
    const char* file;
    // Written byte for byte, so a case chooses its own line ends, declaration and row count.
    QByteArray body;
    // Only the invalid-XML case holds %1; the test fills it with the configuration folder, so that
    // message names the file by its full path while every other case names it by its bare name.
    QString expected; // after "Error in a configuration file: "; %1: the folder
};

// A BACnet object row of a known type on slave 3; `extra` is put inside the row as it stands.
QByteArray Object(const QByteArray& attributes) {
    // The row carries seven fixed attributes, and the text given is pasted after Mnemonic and
    // before the closing "/>"; an empty argument therefore gives a row without Eng_Unit, as the
    // second write row of EngUnitMissingInTheSecondWriteRow needs.
    return "<row Data_Type=\"Integer Value\" ID_PROFIBUS=\"3\" Position=\"0\" Bit=\"0\" "
           "Length=\"1\" Swap=\"N\" Mnemonic=\"m\" " +
           attributes + "/>";
}

// A broadcast distribution table of n rows, one a line below the root's line.
QByteArray Bdt(int n, const QByteArray& head = {}) {
    QByteArray x = head + "<BACnet_BDT>\n";
    // Each row gets its own address 10.0.0.i, so no two rows are alike.
    for (int i = 1; i <= n; ++i)
        x += "<row Enable=\"Y\" IP_Address=\"10.0.0." + QByteArray::number(i) +
             "\" SubNet_Mask=\"255.0.0.0\" Port=\"47808\"/>\n";
    return x + "</BACnet_BDT>\n";
}

// `n` attributes x1, x2, ... besides those of a row.
QByteArray Extra_Attributes(int n) {
    // Each attribute has its own name and an empty value and ends in a blank, so the text can be
    // pasted into Object as it is; Extra_Attributes(58) plus Object's seven gives 65 attributes on
    // one row, over the limit of 32.
    QByteArray a;
    for (int i = 1; i <= n; ++i)
        a += "x" + QByteArray::number(i) + "=\"\" ";
    return a;
}

// One slave, the full communication parameters with `more`, and the table file.
void Table_Conf(const TConf& conf, const TKeys& more, const char* file, const QByteArray& body) {
    // The slave comes first, then the parameter file, then the table file; `more` is appended
    // after the full keys, which the BDT cases use to add BACnet_EN_BBMD.
    One_Slave_Conf(conf);
    TKeys keys = Full_Pargen();
    keys.insert(keys.end(), more.begin(), more.end());
    conf.Pargen(keys);
    // The file name is read as Latin-1.
    conf.Write(QString::fromLatin1(file), body);
}

class TableMessages : public ::testing::TestWithParam<TMessage_Case> {};

TEST_P(TableMessages, NameTheFileThePlaceAndTheFault) {
    const TMessage_Case& c = GetParam();
    TConf conf;
    Table_Conf(conf, c.keys, c.file, c.body);
    // Compiles the folder for the case's device type; the result carries the ok flag and the error
    // text.
    const TCompile_Result r = Compile_And_Write(conf.Dir(), c.device_type);
    EXPECT_FALSE(r.ok);
    QString expected = c.expected;
    // QString::arg with no placeholder leaves the text unchanged but logs a warning, so it is
    // applied only where %1 appears.
    if (expected.contains(QLatin1String("%1"))) expected = expected.arg(conf.Dir());
    // The whole message must match, prefix included, so any change to the file, place or fault
    // wording breaks the case.
    EXPECT_EQ(r.error, QStringLiteral("Error in a configuration file: ") + expected);
    // A refused compile must not leave a bin folder behind.
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableMessages,
    ::testing::Values(
        TMessage_Case{
            "CobIdNotANumber",
            8,
            {},
            "PDO_Access.xml",
            "<PDO_Access><Receive_PDO><row PROFIBUS_ID=\"3\" COB-ID=\"abc\" TimeOut=\"0\" "
            "Dimension=\"1\" Address_B1=\"0\"/></Receive_PDO><Transmit_PDO/></PDO_Access>",
            QStringLiteral("PDO_Access.xml, section \"Receive_PDO\", row 1: the attribute "
                           "\"COB-ID\" is not a number: abc")},
        TMessage_Case{
            "QoSMissing",
            15,
            {},
            "MQTT_Set_Topic.xml",
            "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"N\" Mnemonic=\"m\"/>"
            "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>",
            QStringLiteral("MQTT_Set_Topic.xml, section \"MQTT_Publish\", row 1: the attribute "
                           "\"QoS\" is missing.")},
        TMessage_Case{
            "ReadSectionMissing",
            7,
            {},
            "BACnet_SetAccess.xml",
            "<BACnet_to_Modbus><BACnet_in_Write/></BACnet_to_Modbus>",
            QStringLiteral("BACnet_SetAccess.xml: the section \"BACnet_in_Read\" is missing.")},
        TMessage_Case{
            "EngUnitMissingInTheSecondWriteRow",
            7,
            {},
            "BACnet_SetAccess.xml",
            "<BACnet_to_Modbus><BACnet_in_Read>" + Object("Eng_Unit=\"95\"") +
                "</BACnet_in_Read><BACnet_in_Write>" + Object("Eng_Unit=\"95\"") + Object({}) +
                "</BACnet_in_Write></BACnet_to_Modbus>",
            QStringLiteral("BACnet_SetAccess.xml, section \"BACnet_in_Write\", row 2: the "
                           "attribute \"Eng_Unit\" is missing.")},
        TMessage_Case{
            "LengthNotANumber",
            14,
            {},
            "IEC61850_Variables.xml",
            "<IEC61850_Variables><row Enable=\"Y\" Name=\"a\" Length=\"2\"/>"
            "<row Enable=\"Y\" Name=\"b\" Length=\"x\"/></IEC61850_Variables>",
            QStringLiteral("IEC61850_Variables.xml, row 2: the attribute \"Length\" is not a "
                           "number: x")},
        TMessage_Case{
            "SubIndexNotANumber",
            8,
            {},
            "SDO_Server_Access.xml",
            "<SDO_Server_Access><SDO_Read/><SDO_Write><row PROFIBUS_ID=\"3\" Index=\"1\" "
            "SubIndex=\"0x1G\" NByte=\"1\" Address_B1=\"0\"/></SDO_Write></SDO_Server_Access>",
            QStringLiteral("SDO_Server_Access.xml, section \"SDO_Write\", row 1: the attribute "
                           "\"SubIndex\" is not a number: 0x1G")},
        TMessage_Case{
            "BdtRowsBeyondTheTable",
            7,
            {{"BACnet_EN_BBMD", "1"}},
            "BACnet_BDT.xml",
            Bdt(11),
            QStringLiteral("BACnet_BDT.xml, element \"BACnet_BDT\", line 12: more rows than "
                           "the file may hold (at most 10).")},
        TMessage_Case{
            "BdtRowsBeyondTheTableInAnyForm",
            7,
            {{"BACnet_EN_BBMD", "1"}},
            "BACnet_BDT.xml",
            Bdt(11, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"),
            QStringLiteral("BACnet_BDT.xml, element \"BACnet_BDT\", line 13: more rows than "
                           "the file may hold (at most 10).")},
        TMessage_Case{
            "BdtRowsBeyondTheTableInLinesEndedByCR",
            7,
            {{"BACnet_EN_BBMD", "1"}},
            "BACnet_BDT.xml",
            Bdt(11).replace('\n', '\r'),
            QStringLiteral("BACnet_BDT.xml, element \"BACnet_BDT\", line 12: more rows than "
                           "the file may hold (at most 10).")},
        TMessage_Case{
            "ObjectSectionsBeyondTheFile",
            7,
            {},
            "BACnet_SetAccess.xml",
            "<BACnet_to_Modbus>\r\n<BACnet_in_Read/>\r\n<BACnet_in_Write/>\r\n" +
                QByteArray("<x/>\r\n").repeated(63) + "</BACnet_to_Modbus>",
            QStringLiteral("BACnet_SetAccess.xml, element \"BACnet_to_Modbus\", line 66: more "
                           "sections than the file may hold (at most 64).")},
        TMessage_Case{"TopicFileOfChildrenOfTheRoot",
                      15,
                      {},
                      "MQTT_Set_Topic.xml",
                      "<MQTT_Set_Topic>" + QByteArray("<a/>").repeated(100000) +
                          "</MQTT_Set_Topic>",
                      QStringLiteral("MQTT_Set_Topic.xml, element \"MQTT_Set_Topic\", line 1: more "
                                     "sections than the file may hold (at most 64).")},
        TMessage_Case{
            "PdoFileOfChildrenOfTheRoot",
            8,
            {},
            "PDO_Access.xml",
            "<PDO_Access>\n" + QByteArray("<a/>\n").repeated(100000) + "</PDO_Access>",
            QStringLiteral("PDO_Access.xml, element \"PDO_Access\", line 66: more sections than "
                           "the file may hold (at most 64).")},
        TMessage_Case{
            "SdoClientFileOfChildrenOfTheRoot",
            8,
            {},
            "SDO_Client_Access.xml",
            "<SDO_Client_Access><SDO_Read/><SDO_Write/>" + QByteArray("<a/>").repeated(63) +
                "</SDO_Client_Access>",
            QStringLiteral("SDO_Client_Access.xml, element \"SDO_Client_Access\", line 1: more "
                           "sections than the file may hold (at most 64).")},
        TMessage_Case{
            "ObjectWithTooManyAttributes",
            7,
            {},
            "BACnet_SetAccess.xml",
            "<BACnet_to_Modbus><BACnet_in_Read>\n" + Object(Extra_Attributes(58)) +
                "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>",
            QStringLiteral("File \"%1/BACnet_SetAccess.xml\" is not valid XML: The element "
                           "\"row\" holds more than 32 attributes (line 2)")},
        TMessage_Case{
            "NetworkOfChildrenOfTheRoot",
            2,
            {},
            "Net_Profi.xml",
            "<NETWORK_PROFIBUS>" + QByteArray("<a/>").repeated(100000) + "</NETWORK_PROFIBUS>",
            QStringLiteral("Net_Profi.xml, element \"NETWORK_PROFIBUS\": 100000 slaves; at most "
                           "127 are allowed.")},
        // Names from the file are shown with their invisible characters by their code.
        TMessage_Case{
            "BdtRowsBeyondTheTableUnderARootNamedWithAFiller",
            7,
            {{"BACnet_EN_BBMD", "1"}},
            "BACnet_BDT.xml",
            Bdt(11).replace("BACnet_BDT>", "BACnet_BDT\u115F>"),
            QStringLiteral("BACnet_BDT.xml, element \"BACnet_BDT<U+115F>\", line 12: more rows "
                           "than the file may hold (at most 10).")},
        TMessage_Case{
            "KnownCertificatesBeyondTheSizeGuardUnderARootNamedWithAFiller",
            14,
            {},
            "TLS_Known_Cert.xml",
            "<TLS_Known_Cert\u115F>\n" + QByteArray("<row Enable=\"N\"/>\n").repeated(10001) +
                "</TLS_Known_Cert\u115F>",
            QStringLiteral("TLS_Known_Cert.xml, element \"TLS_Known_Cert<U+115F>\", line 10002: "
                           "more than 10000 rows. This bound guards against oversized files; it "
                           "is not a limit of the device.")},
        TMessage_Case{"NetworkOfTooManySlavesUnderARootNamedWithAFiller",
                      2,
                      {},
                      "Net_Profi.xml",
                      "<NET\u115F>" + QByteArray("<a/>").repeated(128) + "</NET\u115F>",
                      QStringLiteral("Net_Profi.xml, element \"NET<U+115F>\": 128 slaves; at most "
                                     "127 are allowed.")},
        // Files far beyond what the windows write are refused as too large to read.
        TMessage_Case{
            "KnownCertificatesBeyondTheSizeGuard",
            14,
            {},
            "TLS_Known_Cert.xml",
            "<TLS_Known_Cert>\n" + QByteArray("<row Enable=\"N\"/>\n").repeated(10001) +
                "</TLS_Known_Cert>",
            QStringLiteral("TLS_Known_Cert.xml, element \"TLS_Known_Cert\", line 10002: more "
                           "than 10000 rows. This bound guards against oversized files; it is "
                           "not a limit of the device.")},
        TMessage_Case{
            "VariablesBeyondTheSizeGuard",
            14,
            {},
            "IEC61850_Variables.xml",
            "<IEC61850_Variables>" + QByteArray("<row Enable=\"N\"/>").repeated(65025) +
                "</IEC61850_Variables>",
            QStringLiteral("IEC61850_Variables.xml, element \"IEC61850_Variables\", line 1: "
                           "more than 65024 rows. This bound guards against oversized files; it "
                           "is not a limit of the device.")}),
    [](const ::testing::TestParamInfo<TMessage_Case>& p) { return std::string(p.param.name); });

// Every step that fills a fixed table refuses by itself the rows the table cannot hold, naming
// the file, the element and the rows the device holds, when it is given a file read without a
// bound.
using TFill = void (*)(TCompile_State& s, const plat::Xml_Tree& tree, const QString& path);

// One fill step called directly on a parsed tree, with the table file's name and bytes and the
// exact refusal text it must give.
struct TFill_Case {
    const char* name;
    // Takes the compile state, the parsed tree and the file's full path; the wrappers below fit
    // each fill to this shape.
    TFill fill;
    const char* file;
    QByteArray body;
    QString expected;
};

// Lets gtest show a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const TFill_Case& c, std::ostream* os) {
    *os << c.name;
}

// Wraps `inside` in an element named `root`, all on one line and with no declaration.
QByteArray File_Of(const QByteArray& root, const QByteArray& inside) {
    return "<" + root + ">" + inside + "</" + root + ">";
}

// A section element holding `rows` copies of one row.
QByteArray Section_Of(const QByteArray& name, const QByteArray& row, int rows) {
    return File_Of(name, row.repeated(rows));
}

// One row for each section kind, repeated below to one row past its table's capacity.
const QByteArray Sdo_Server_Row =
    R"(<row PROFIBUS_ID="3" Index="1" SubIndex="0" NByte="1" Address_B1="0"/>)";
const QByteArray Sdo_Client_Row = R"(<row PROFIBUS_ID="3" Index="1" SubIndex="0" Device_ID="2" )"
                                  R"(Poll_Time="10" NByte="1" Address_B1="0"/>)";
const QByteArray Receive_Row =
    R"(<row PROFIBUS_ID="3" COB-ID="1" TimeOut="0" Dimension="1" Address_B1="0"/>)";
const QByteArray Transmit_Row =
    R"(<row PROFIBUS_ID="3" COB-ID="1" Send_Time="0" Dimension="1" Address_B1="0"/>)";

// Builds the expected fill refusal with the prefix, the file's bare name and the element, but no
// line number, unlike the compile messages; the first arg fills %1 and %2, the second fills %3.
QString Too_Many(const char* file, const char* element, int capacity) {
    return QStringLiteral("Error in a configuration file: %1, element \"%2\": more rows than the "
                          "file may hold (at most %3).")
        .arg(QLatin1String(file), QLatin1String(element))
        .arg(capacity);
}

// Fixes the table index at compile time so that each CANopen table gets a function pointer fitting
// TFill; the cases use 0 to 5 for SDO server read and write, SDO client read and write, receive
// PDO and transmit PDO.
template <int Table>
void CANopen_Table(TCompile_State& s, const plat::Xml_Tree& tree, const QString& path) {
    Fill_CANopen_Table(s, Table, tree, path);
}

// Reads one PDO section the EDS way, without the compile state; its cases expect the refusal at 30
// rows, not at the 128 of the CANopen table.
void Eds_Receive(TCompile_State&, const plat::Xml_Tree& tree, const QString& path) {
    Read_PDO_Section(tree, path, "Receive_PDO");
}

void Eds_Transmit(TCompile_State&, const plat::Xml_Tree& tree, const QString& path) {
    Read_PDO_Section(tree, path, "Transmit_PDO");
}

// The tables are local and dropped, since only the refusal is checked; the path goes unused
// because Fill_BACnet_BDT takes none.
void BDT(TCompile_State&, const plat::Xml_Tree& tree, const QString&) {
    TBACnet_Tables t;
    Fill_BACnet_BDT(t, tree);
}

// Same for the object fill, which also reads the compile state.
void BACnet_Objects(TCompile_State& s, const plat::Xml_Tree& tree, const QString&) {
    TBACnet_Tables t;
    Fill_BACnet_Objects(s, t, tree);
}

// The refusal of the fill given the file read without a bound, on the state of a compile of
// the configuration's one slave.
QString Refusal_Of_Unbounded_File(const TFill_Case& c, const TConf& conf) {
    // The full path is built from the folder and the bare file name, and the fill gets it as it
    // is.
    const QString path = conf.Dir() + QLatin1Char('/') + QLatin1String(c.file);
    plat::Xml_Tree tree;
    QString error;
    // A file the loader rejects yields the loader's own message, which then fails the comparison
    // with the expected refusal.
    if (!plat::Xml_Load_File(path, tree, &error)) return error;
    // Device type 8 is used for every case, the BACnet fills included.
    TCompile_State s(conf.Dir(), 8);
    try {
        // Reading the slave list and clearing the CANopen tables first gives the fill the
        // configuration's one slave and empty tables.
        Read_Profi_Dev_List(s);
        Clear_CANopen_Tables(s);
        c.fill(s, tree, path);
    } catch (const TCompile_Error& e) {
        // Only a TCompile_Error counts as a refusal, and its text is compared whole.
        return e.Text();
    } catch (const std::exception& e) {
        // Any other exception is reported with a prefix, so it can never match an expected
        // refusal.
        return QStringLiteral("no refusal, but: ") + QString::fromUtf8(e.what());
    }
    // A fill that accepts every row returns this text, which fails the case.
    return QStringLiteral("no refusal");
}

class FixedTableFills : public ::testing::TestWithParam<TFill_Case> {};

TEST_P(FixedTableFills, RefuseRowsBeyondTheirTableFromAFileReadWithoutBound) {
    const TFill_Case& c = GetParam();
    TConf conf;
    // No extra keys are added: the fill is called directly, so BACnet_EN_BBMD plays no part.
    Table_Conf(conf, {}, c.file, c.body);
    EXPECT_EQ(Refusal_Of_Unbounded_File(c, conf), c.expected);
}

// Each body holds one row more than the capacity named in its expected text: 11 for 10, 513 for
// 512, 257 for 256, 129 for 128 and 31 for 30, and 65536 rows for the 16-bit numbering, whose
// message counts the rows instead.
INSTANTIATE_TEST_SUITE_P(
    Tables, FixedTableFills,
    ::testing::Values(
        TFill_Case{"BroadcastDistributionTable", BDT, "BACnet_BDT.xml", Bdt(11),
                   Too_Many("BACnet_BDT.xml", "BACnet_BDT", 10)},
        TFill_Case{"BroadcastDistributionTableUnderARootNamedWithAFiller", BDT, "BACnet_BDT.xml",
                   Bdt(11).replace("BACnet_BDT>", "BACnet_BDT\u115F>"),
                   Too_Many("BACnet_BDT.xml", "BACnet_BDT<U+115F>", 10)},
        TFill_Case{"SdoServerRead", CANopen_Table<0>, "SDO_Server_Access.xml",
                   File_Of("SDO_Server_Access",
                           Section_Of("SDO_Read", Sdo_Server_Row, 513) + "<SDO_Write/>"),
                   Too_Many("SDO_Server_Access.xml", "SDO_Read", 512)},
        TFill_Case{"SdoServerWrite", CANopen_Table<1>, "SDO_Server_Access.xml",
                   File_Of("SDO_Server_Access",
                           "<SDO_Read/>" + Section_Of("SDO_Write", Sdo_Server_Row, 513)),
                   Too_Many("SDO_Server_Access.xml", "SDO_Write", 512)},
        TFill_Case{"SdoClientRead", CANopen_Table<2>, "SDO_Client_Access.xml",
                   File_Of("SDO_Client_Access",
                           Section_Of("SDO_Read", Sdo_Client_Row, 257) + "<SDO_Write/>"),
                   Too_Many("SDO_Client_Access.xml", "SDO_Read", 256)},
        TFill_Case{"SdoClientWrite", CANopen_Table<3>, "SDO_Client_Access.xml",
                   File_Of("SDO_Client_Access",
                           "<SDO_Read/>" + Section_Of("SDO_Write", Sdo_Client_Row, 257)),
                   Too_Many("SDO_Client_Access.xml", "SDO_Write", 256)},
        TFill_Case{
            "ReceivePdo", CANopen_Table<4>, "PDO_Access.xml",
            File_Of("PDO_Access", Section_Of("Receive_PDO", Receive_Row, 129) + "<Transmit_PDO/>"),
            Too_Many("PDO_Access.xml", "Receive_PDO", 128)},
        TFill_Case{
            "TransmitPdo", CANopen_Table<5>, "PDO_Access.xml",
            File_Of("PDO_Access", "<Receive_PDO/>" + Section_Of("Transmit_PDO", Transmit_Row, 129)),
            Too_Many("PDO_Access.xml", "Transmit_PDO", 128)},
        TFill_Case{
            "EdsReceivePdo", Eds_Receive, "PDO_Access.xml",
            File_Of("PDO_Access", Section_Of("Receive_PDO", Receive_Row, 31) + "<Transmit_PDO/>"),
            Too_Many("PDO_Access.xml", "Receive_PDO", 30)},
        TFill_Case{
            "EdsTransmitPdo", Eds_Transmit, "PDO_Access.xml",
            File_Of("PDO_Access", "<Receive_PDO/>" + Section_Of("Transmit_PDO", Transmit_Row, 31)),
            Too_Many("PDO_Access.xml", "Transmit_PDO", 30)},
        // Rows are numbered in 16 bits, whatever their type.
        TFill_Case{"BACnetObjectRows", BACnet_Objects, "BACnet_SetAccess.xml",
                   File_Of("BACnet_to_Modbus",
                           Section_Of("BACnet_in_Read", R"(<r Data_Type="x"/>)", 65536) +
                               "<BACnet_in_Write/>"),
                   QStringLiteral("BACnet_SetAccess.xml holds 65536 rows; the device numbers "
                                  "at most 65535.")}),
    [](const ::testing::TestParamInfo<TFill_Case>& p) { return std::string(p.param.name); });

} // namespace
