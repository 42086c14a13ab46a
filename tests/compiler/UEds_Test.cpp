// The converter's EDS file: the fixed sections line by line, the PDO and manufacturer objects
// built from the table files, the date and time texts, the refusals, and a read-back of the
// written file with an INI reader that knows nothing of the writer.
#include "Compile_Fixture.h"
#include "compiler/UEds.h"
#include "compiler/Usavebincc_Writer.h"
#include "support/Child_Wait.h"

#include <QProcess>
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// A fixed moment makes the creation and modification lines of every built file equal to the
// expected text.
const QDateTime Fixed_Now(QDate(2026, 3, 4), QTime(18, 45));

// The whole file of a configuration without PDO and SDO rows, written out from the layout.
const char* const Empty_File = R"([FileInfo]
FileName=CANopen_PROFIBUS_Master.eds
FileVersion=1
FileRevision=0
EDSVersion=4.0
Description=Converter CANopen /  PROFIBUS Master
CreationTime=06:45PM
CreationDate=03-04-2026
CreatedBy=Korvex
ModificationTime=06:45PM
ModificationDate=03-04-2026
ModifiedBy=Korvex

[DeviceInfo]
VendorName=Korvex
VendorNumber=0x00
ProductName=Converter CANopen /  PROFIBUS Master
ProductNumber=316
RevisionNumber=0x0
OrderCode=QH31316
BaudRate_10=1
BaudRate_20=1
BaudRate_50=1
BaudRate_125=1
BaudRate_250=1
BaudRate_500=1
BaudRate_800=0
BaudRate_1000=1
DynamicChannelsSupported=0
GroupMessaging=0
LSS_Supported=0
Granularity=0
SimpleBootUpSlave=1
SimpleBootUpMaster=0
NrOfRXPDO=0
NrOfTXPDO=0

[Comments]
Lines=0

[DummyUsage]
Dummy0001=0
Dummy0002=0
Dummy0003=0
Dummy0004=0
Dummy0005=0
Dummy0006=0
Dummy0007=0

[MandatoryObjects]
SupportedObjects=3
1=0x1000
2=0x1001
3=0x1018

[OptionalObjects]
SupportedObjects=8
1=0x1005
2=0x1006
3=0x1008
4=0x1014
5=0x1016
6=0x1017
7=0x1029
8=0x1280

[ManufacturerObjects]
SupportedObjects=0

[1000]
ParameterName=Device Type
ObjectType=0x07
DataType=0x0007
AccessType=const
DefaultValue=0x000101A4
PDOMapping=0

[1001]
ParameterName=Error Register
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=0x00
PDOMapping=0

[1005]
ParameterName=COB-ID SYNC
ObjectType=0x07
DataType=0x0007
AccessType=rw
DefaultValue=0x80000080
PDOMapping=0

[1006]
ParameterName=Communication Cycle Period
ObjectType=0x07
DataType=0x0007
AccessType=rw
DefaultValue=0x00000000
PDOMapping=0

[1008]
ParameterName=Manufacturer Device Name
ObjectType=0x07
DataType=0x0009
AccessType=const
DefaultValue=s1
PDOMapping=0

[1014]
ParameterName=COB-ID EMCY
ObjectType=0x07
DataType=0x0007
AccessType=ro
DefaultValue=$NODEID+0x80
PDOMapping=0

[1016]
SubNumber=3
ParameterName=Heartbeat Consumer Entries
ObjectType=0x08

[1016sub0]
ParameterName=Number of Entries
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=0x02
PDOMapping=0

[1016sub1]
ParameterName=Consumer Heartbeat Time 1
ObjectType=0x07
DataType=0x0007
AccessType=rw
DefaultValue=0x00000000
PDOMapping=0

[1016sub2]
ParameterName=Consumer Heartbeat Time 2
ObjectType=0x07
DataType=0x0007
AccessType=rw
DefaultValue=0x00000000
PDOMapping=0

[1017]
ParameterName=Producer Heartbeat Time
ObjectType=0x07
DataType=0x0006
AccessType=rw
DefaultValue=0x000003E8
PDOMapping=0

[1018]
SubNumber=5
ParameterName=Identity Object
ObjectType=0x09

[1018sub0]
ParameterName=number of entries
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=0x4
PDOMapping=0

[1018sub1]
ParameterName=Vendor Id
ObjectType=0x07
DataType=0x0007
AccessType=ro
PDOMapping=0

[1018sub2]
ParameterName=Product Code
ObjectType=0x07
DataType=0x0007
AccessType=ro
PDOMapping=0

[1018sub3]
ParameterName=Revision number
ObjectType=0x07
DataType=0x0007
AccessType=ro
PDOMapping=0

[1018sub4]
ParameterName=Serial number
ObjectType=0x07
DataType=0x0007
AccessType=ro
PDOMapping=0

[1029]
SubNumber=2
ParameterName=Error Behaviour
ObjectType=0x08

[1029sub0]
ParameterName=Number of Entries
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=1
PDOMapping=0

[1029sub1]
ParameterName=Communication Error
ObjectType=0x07
DataType=0x0005
AccessType=rw
DefaultValue=0x0
PDOMapping=0

[1280]
SubNumber=4
ParameterName=Client SDO Parameter 1
ObjectType=0x09

[1280sub0]
ParameterName=Number of Entries
ObjectType=0x07
DataType=0x0005
AccessType=ro
DefaultValue=0x03
PDOMapping=0

[1280sub1]
ParameterName=COB-ID Client -> Server
ObjectType=0x07
DataType=0x0007
AccessType=rw
PDOMapping=0

[1280sub2]
ParameterName=COB-ID Server -> Client
ObjectType=0x07
DataType=0x0007
AccessType=rw
PDOMapping=0

[1280sub3]
ParameterName=Node ID of the SDO Server
ObjectType=0x07
DataType=0x0005
AccessType=rw
PDOMapping=0

)";

// The writer ends lines with CR LF, while the expected text above is written with LF, so it is
// converted before a byte-for-byte comparison.
QByteArray Crlf(const QByteArray& text) {
    QByteArray out = text;
    out.replace("\n", "\r\n");
    return out;
}

QStringList Lines(const QByteArray& file) {
    // Because the file ends in CR LF, splitting leaves one empty string at the end; taking it off
    // checks that the last line is terminated, and a file without the final CR LF fails here.
    QStringList lines = QString::fromLatin1(file).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString()) << "the last line ends in CR LF";
    return lines;
}

// The lines of one section, from its heading to the blank line after it.
QStringList Section_Lines(const QStringList& lines, const QString& name) {
    // The heading must match exactly, letter case included; a missing section gives an empty list,
    // which the tests use to show that a section was not written.
    const qsizetype at = lines.indexOf(QStringLiteral("[%1]").arg(name));
    if (at < 0) return {};
    QStringList out;
    for (qsizetype i = at + 1; i < lines.size() && !lines[i].isEmpty(); ++i)
        out << lines[i];
    return out;
}

// Each test gets its own configuration folder; the table files must be written with Pdo or Sdo
// before Build reads them, and with none written the fixed sections alone come out.
class EdsFile : public ::testing::Test {
  protected:
    // Device type 8 is the default because the expected empty file carries that build's identity
    // lines.
    QByteArray Build(int dt = 8) {
        TEds_Input in;
        in.PDO_File = conf.Dir() + QStringLiteral("/PDO_Access.xml");
        in.SDO_Server_File = conf.Dir() + QStringLiteral("/SDO_Server_Access.xml");
        in.Device_Type = dt;
        in.Now = Fixed_Now;
        return Build_EDS(in);
    }
    void Pdo(const QString& receive, const QString& transmit) {
        conf.Write(QStringLiteral("PDO_Access.xml"),
                   QStringLiteral("<PDO_Access><Receive_PDO>%1</Receive_PDO>"
                                  "<Transmit_PDO>%2</Transmit_PDO></PDO_Access>")
                       .arg(receive, transmit)
                       .toUtf8());
    }
    void Sdo(const QString& read, const QString& write) {
        conf.Write(QStringLiteral("SDO_Server_Access.xml"),
                   QStringLiteral("<SDO_Server_Access><SDO_Read>%1</SDO_Read>"
                                  "<SDO_Write>%2</SDO_Write></SDO_Server_Access>")
                       .arg(read, write)
                       .toUtf8());
    }
    TConf conf;
};

QString Pdo_Row(int cob, const char* dimension) {
    // The COB-ID is written as unpadded lowercase hexadecimal, so 0x201 gives COB-ID="0x201"; a
    // null dimension leaves the attribute out.
    QString row = QStringLiteral("<row COB-ID=\"0x%1\"").arg(cob, 0, 16);
    if (dimension) row += QStringLiteral(" Dimension=\"%1\"").arg(QLatin1String(dimension));
    return row + QStringLiteral(" PROFIBUS_ID=\"3\"/>");
}

// The index is taken as text so a row can also give it in decimal, as one refusal case does.
QString Sdo_Row(const char* index, int sub, int nbyte) {
    return QStringLiteral("<row Index=\"%1\" SubIndex=\"%2\" NByte=\"%3\" PROFIBUS_ID=\"3\"/>")
        .arg(QLatin1String(index))
        .arg(sub)
        .arg(nbyte);
}

TEST_F(EdsFile, WithoutTablesHoldsTheFixedSectionsOnly) {
    // Compares the whole file byte for byte, separators and line endings included.
    EXPECT_EQ(Build(), Crlf(Empty_File));
    // Another build's identity: its own hardware code.
    const QStringList lines = Lines(Build(13));
    // Only the identity lines change with the device type; 13 gives its own product number and
    // order code.
    EXPECT_TRUE(lines.contains(QStringLiteral("ProductNumber=219")));
    EXPECT_TRUE(lines.contains(QStringLiteral("OrderCode=QH31219")));
}

TEST_F(EdsFile, PdoObjects) {
    // Two receive PDOs, 0x201 with 8 bytes and 0x202 with 2, and one transmit PDO, 0x181 with 4
    // bytes.
    Pdo(Pdo_Row(0x201, "8") + Pdo_Row(0x202, "2"), Pdo_Row(0x181, "4"));
    const QStringList lines = Lines(Build());
    EXPECT_TRUE(lines.contains(QStringLiteral("NrOfRXPDO=2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("NrOfTXPDO=1")));
    // 17 objects: the 8 fixed ones, plus 0x1400, 0x1401, 0x1600, 0x1601 and 0x6000, 0x6001 for the
    // two receive PDOs, plus 0x1800, 0x1A00 and 0x6050 for the transmit one.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("OptionalObjects")),
              QStringList({"SupportedObjects=17", "1=0x1005", "2=0x1006", "3=0x1008", "4=0x1014",
                           "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280", "9=0x1400", "10=0x1401",
                           "11=0x1600", "12=0x1601", "13=0x1800", "14=0x1A00", "15=0x6000",
                           "16=0x6001", "17=0x6050"}));
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("1401")),
              QStringList({"SubNumber=4", "ParameterName=Receive PDO Communication Parameter 2",
                           "ObjectType=0x09"}));
    // The COB-ID default is the row's COB-ID padded to eight hex digits, 0x202 giving 0x00000202.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("1401sub1")),
              QStringList({"ParameterName=COB-ID", "ObjectType=0x07", "DataType=0x0007",
                           "AccessType=rw", "DefaultValue=0x00000202", "PDOMapping=0"}));
    // SubNumber 3 is the count entry plus one mapping entry per byte of the 2-byte PDO.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("1601")),
              QStringList({"SubNumber=3", "ParameterName=Receive PDO Mapping Parameter",
                           "ObjectType=0x09"}));
    // A mapping entry packs the variable object, its sub-index and a length of 8 bits: 0x6001, 02,
    // 08 gives 0x60010208. With only two entries, sub3 is absent.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("1601sub2")),
              QStringList({"ParameterName=Mapping Entry 2", "ObjectType=0x07", "DataType=0x0007",
                           "AccessType=ro", "DefaultValue=0x60010208", "PDOMapping=0"}));
    EXPECT_TRUE(Section_Lines(lines, QStringLiteral("1601sub3")).isEmpty());
    // Receive variables are single bytes, access rww and mappable into a PDO; transmit variables
    // below get rwr.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("6001sub1")),
              QStringList({"ParameterName=c1", "ObjectType=0x07", "DataType=0x0005",
                           "AccessType=rww", "DefaultValue=0x00", "PDOMapping=1"}));
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("6000sub8"))[0], "ParameterName=b8");
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("1A00")),
              QStringList({"SubNumber=5", "ParameterName=Transmit PDO Mapping Parameter 1",
                           "ObjectType=0x09"}));
    // Entry [4] is the DefaultValue line: object 0x6050, sub-index 4, 8 bits.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("1A00sub4"))[4], "DefaultValue=0x60500408");
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("6050")),
              QStringList({"SubNumber=5", "ParameterName=TPDO1", "ObjectType=0x08"}));
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("6050sub0"))[3], "AccessType=rw");
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("6050sub4")),
              QStringList({"ParameterName=l4", "ObjectType=0x07", "DataType=0x0005",
                           "AccessType=rwr", "DefaultValue=0x00", "PDOMapping=1"}));
    // The last object is followed by one more empty line.
    EXPECT_EQ(lines.mid(lines.size() - 3), QStringList({"PDOMapping=1", QString(), QString()}));
}

TEST_F(EdsFile, ReceivePdoWithoutDimensionMapsEightBytes) {
    // With no Dimension attribute the PDO is taken as 8 bytes: SubNumber 9 is the count plus eight
    // entries, the last being 0x6000, sub 8, 8 bits.
    Pdo(Pdo_Row(0x201, nullptr), {});
    const QStringList lines = Lines(Build());
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("1600"))[0], "SubNumber=9");
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("1600sub8"))[4], "DefaultValue=0x60000808");
}

TEST_F(EdsFile, ManufacturerObjects) {
    // Read rows: 0x2001 sub 1 of 1 byte, 0x2000 sub 12 of 4 bytes, 0x3000 sub 0 of 2 bytes; write
    // rows: 0x2001 sub 3 of 2 bytes and 0x3000 sub 5 of 3 bytes.
    Sdo(Sdo_Row("0x2001", 1, 1) + Sdo_Row("0x2000", 12, 4) + Sdo_Row("0x3000", 0, 2),
        Sdo_Row("0x2001", 3, 2) + Sdo_Row("0x3000", 5, 3));
    const QStringList lines = Lines(Build());
    // Objects are listed in the order they first appear, 0x2001 before 0x2000, not by index.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("ManufacturerObjects")),
              QStringList({"SupportedObjects=3", "1=0x2001", "2=0x2000", "3=0x3000"}));
    // One object over both sections, sorted, with a generated sub-index 0.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("2001")),
              QStringList({"SubNumber=3", "ParameterName=App Vars", "ObjectType=0x9"}));
    // The generated entry's default is the highest sub-index in use, 3 here, not the count of
    // entries.
    EXPECT_EQ(
        Section_Lines(lines, QStringLiteral("2001sub0")),
        QStringList({"ParameterName=Largest Sub-Index supported", "ObjectType=0x7",
                     "DataType=0x0005", "AccessType=ro", "DefaultValue=0x03", "PDOMapping=0"}));
    // A 1-byte row becomes an 8-bit type with limits 0x00 to 0xFF; a row from the read section is
    // ro.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("2001sub1")),
              QStringList({"ParameterName=Application Variable", "ObjectType=0x7",
                           "DataType=0x0005", "LowLimit=0x00", "HighLimit=0xFF",
                           "DefaultValue=0x00", "AccessType=ro", "PDOMapping=0"}));
    // A 2-byte row becomes type 0x0006 with four-digit limits, and a row from the write section is
    // rw.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("2001sub3")),
              QStringList({"ParameterName=Application Variable", "ObjectType=0x7",
                           "DataType=0x0006", "LowLimit=0x0000", "HighLimit=0xFFFF",
                           "DefaultValue=0x0000", "AccessType=rw", "PDOMapping=0"}));
    EXPECT_LT(lines.indexOf(QStringLiteral("[2001sub1]")),
              lines.indexOf(QStringLiteral("[2001sub3]")));
    // Sub-index 12 is named in hexadecimal, and a count of 3 is a 32-bit variable.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("2000sub0"))[4], "DefaultValue=0x0C");
    // Sub-index 12 appears as C, and the 4-byte row becomes type 0x0007.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("2000subC"))[2], "DataType=0x0007");
    EXPECT_TRUE(Section_Lines(lines, QStringLiteral("2000sub12")).isEmpty());
    // Rows with sub-index 0: no generated one; the count is the row count.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("3000"))[0], "SubNumber=2");
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("3000sub0"))[0],
              "ParameterName=Application Variable");
    // The 3-byte row is widened to 32 bits, with eight-digit limits and default.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("3000sub5")),
              QStringList({"ParameterName=Application Variable", "ObjectType=0x7",
                           "DataType=0x0007", "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF",
                           "DefaultValue=0x00000000", "AccessType=rw", "PDOMapping=0"}));
}

TEST(EdsTexts, DateAndTime) {
    // Month, day and four-digit year, each padded with zeros and joined by hyphens.
    EXPECT_EQ(EDS_Date(QDate(2026, 3, 4)), QStringLiteral("03-04-2026"));
    EXPECT_EQ(EDS_Date(QDate(2025, 12, 31)), QStringLiteral("12-31-2025"));
    // A twelve-hour clock with a two-digit hour: hour 0 is written as 12 with AM, and 18:45
    // becomes 06:45PM.
    const std::pair<QTime, const char*> times[] = {
        {QTime(9, 5), "09:05AM"},  {QTime(12, 0), "12:00AM"},  {QTime(12, 30), "12:30PM"},
        {QTime(0, 10), "12:10AM"}, {QTime(18, 45), "06:45PM"}, {QTime(23, 59), "11:59PM"},
        {QTime(12, 1), "12:01PM"},
    };
    for (const auto& [time, text] : times)
        EXPECT_EQ(EDS_Time(time), QString::fromLatin1(text)) << text;
}

// A page of the PDO window filled to its last row, 30 PDOs, is written whole: the 30th PDO of
// each kind has its communication and mapping objects.
TEST_F(EdsFile, ThirtyPdosOfEachKindAreWrittenWhole) {
    QString receive;
    QString transmit;
    // COB-IDs run from 0x201 to 0x21E for receive and from 0x181 to 0x19E for transmit, one byte
    // each.
    for (int i = 0; i < 30; ++i) {
        receive += Pdo_Row(0x201 + i, "1");
        transmit += Pdo_Row(0x181 + i, "1");
    }
    Pdo(receive, transmit);
    const QStringList lines = Lines(Build());
    EXPECT_TRUE(lines.contains(QStringLiteral("NrOfRXPDO=30")));
    EXPECT_TRUE(lines.contains(QStringLiteral("NrOfTXPDO=30")));
    // The 30th receive PDO gets object 0x1400 + 29 = 0x141D with COB-ID 0x201 + 29 = 0x21E; its
    // transmit twin gets 0x181D with COB-ID 0x19E.
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("141Dsub1"))[4],
              QStringLiteral("DefaultValue=0x0000021E"));
    EXPECT_EQ(Section_Lines(lines, QStringLiteral("181Dsub1"))[4],
              QStringLiteral("DefaultValue=0x0000019E"));
    // The mapping objects of the 30th PDO, 0x1600 + 29 and 0x1A00 + 29, are present too.
    EXPECT_FALSE(Section_Lines(lines, QStringLiteral("161D")).isEmpty());
    EXPECT_FALSE(Section_Lines(lines, QStringLiteral("1A1D")).isEmpty());
}

// A null pdo or sdo text means that table file is not written; expected only has to appear
// somewhere in the error text.
struct TEds_Refusal {
    const char* name;
    QString pdo;
    QString sdo;
    QString expected;
};

// Prints the case name, so a failure names its case instead of dumping the struct.
void PrintTo(const TEds_Refusal& c, std::ostream* os) {
    *os << c.name;
}

class EdsRefusal : public ::testing::TestWithParam<TEds_Refusal> {};

// n one-byte receive rows with COB-IDs counting up from 0x200, used to pass the row limit.
QString Rows(int n) {
    QString rows;
    for (int i = 0; i < n; ++i)
        rows += Pdo_Row(0x200 + i, "1");
    return rows;
}

// Build_EDS must throw TCompile_Error; returning normally fails the case.
TEST_P(EdsRefusal, StopsWithAMessage) {
    const TEds_Refusal& c = GetParam();
    TConf conf;
    if (!c.pdo.isNull()) conf.Write(QStringLiteral("PDO_Access.xml"), c.pdo.toUtf8());
    if (!c.sdo.isNull()) conf.Write(QStringLiteral("SDO_Server_Access.xml"), c.sdo.toUtf8());
    TEds_Input in;
    in.PDO_File = conf.Dir() + QStringLiteral("/PDO_Access.xml");
    in.SDO_Server_File = conf.Dir() + QStringLiteral("/SDO_Server_Access.xml");
    in.Now = Fixed_Now;
    try {
        Build_EDS(in);
        ADD_FAILURE() << "no refusal";
    } catch (const TCompile_Error& e) {
        EXPECT_TRUE(e.Text().contains(c.expected)) << e.Text().toStdString();
    }
}

// 8192 is 0x2000 in decimal, so the write row lands on the read row's index and sub-index and the
// message names it in hex. 31 rows is one over the limit of 30. Rows are counted from 1, so the
// second transmit row is row 2. The root element's name is not checked, only the sections inside
// it. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Files, EdsRefusal,
    ::testing::Values(
        TEds_Refusal{"DuplicateSubIndex",
                     {},
                     QStringLiteral("<S><SDO_Read>") + Sdo_Row("0x2000", 1, 1) +
                         QStringLiteral("</SDO_Read><SDO_Write>") + Sdo_Row("8192", 1, 2) +
                         QStringLiteral("</SDO_Write></S>"),
                     QStringLiteral("index 0x2000 holds sub-index 1 twice")},
        TEds_Refusal{"MoreThanThirtyPdos",
                     QStringLiteral("<P><Receive_PDO>") + Rows(31) +
                         QStringLiteral("</Receive_PDO><Transmit_PDO/></P>"),
                     {},
                     QStringLiteral("PDO_Access.xml, element \"Receive_PDO\", line 1: more rows "
                                    "than the file may hold (at most 30).")},
        TEds_Refusal{"DimensionOverEight",
                     QStringLiteral("<P><Receive_PDO/><Transmit_PDO>") + Pdo_Row(1, "1") +
                         Pdo_Row(2, "9") + QStringLiteral("</Transmit_PDO></P>"),
                     {},
                     QStringLiteral("section Transmit_PDO, row 2: Dimension 9 lies outside 0 "
                                    "to 8")},
        TEds_Refusal{"MissingSection",
                     QStringLiteral("<P><Receive_PDO/></P>"),
                     {},
                     QStringLiteral("PDO_Access.xml: the section \"Transmit_PDO\" is missing.")},
        TEds_Refusal{"NotWellFormed",
                     QStringLiteral("<P><Receive_PDO>"),
                     {},
                     QStringLiteral("Error in a configuration file")},
        TEds_Refusal{"SubIndexNotANumber",
                     {},
                     QStringLiteral("<S><SDO_Read><row Index=\"0x2000\" SubIndex=\"one\" "
                                    "NByte=\"1\"/></SDO_Read><SDO_Write/></S>"),
                     QStringLiteral("SDO_Server_Access.xml, section \"SDO_Read\", row 1: the "
                                    "attribute \"SubIndex\" is not a number: one")}),
    [](const ::testing::TestParamInfo<TEds_Refusal>& p) { return std::string(p.param.name); });

// Reads the written file with Qt's INI reader: every section once, and each object's keys.
TEST_F(EdsFile, ReadsBackAsAnIniFile) {
    // One 3-byte receive PDO, two transmit PDOs of 2 and 1 bytes, read rows at 0x2000 sub-indexes
    // 10 and 2, and one 4-byte write row at 0x2100 sub-index 0.
    Pdo(Pdo_Row(0x201, "3"), Pdo_Row(0x181, "2") + Pdo_Row(0x182, "1"));
    Sdo(Sdo_Row("0x2000", 10, 1) + Sdo_Row("0x2000", 2, 2), Sdo_Row("0x2100", 0, 4));
    const QString path = conf.Dir() + QStringLiteral("/out.eds");
    // Write_EDS reads both table files from the folder it is given and writes the result to path.
    Write_EDS(conf.Dir(), 8, Fixed_Now, path);

    QSet<QString> seen;
    // Headings are compared upper-cased, so two sections that differ only in letter case count as
    // a repeat.
    for (const QString& line : Lines(conf.Read(QStringLiteral("out.eds"))))
        if (line.startsWith(QLatin1Char('['))) {
            EXPECT_FALSE(seen.contains(line.toUpper())) << "section twice: " << line.toStdString();
            seen.insert(line.toUpper());
        }

    QSettings ini(path, QSettings::IniFormat);
    ASSERT_EQ(ini.status(), QSettings::NoError);
    struct TObject {
        const char* section;
        const char* dataType;
        const char* access;
        const char* def;
    };
    // 0x1600sub3 maps the third byte of the 3-byte receive PDO; 0x1A01sub1 maps the only byte of
    // the second transmit PDO from object 0x6051; 0x2000sub0 holds 0x0A, the highest sub-index 10,
    // which is written as A.
    const TObject objects[] = {
        {"1400sub1", "0x0007", "rw", "0x00000201"}, {"1600sub0", "0x0005", "ro", "0x03"},
        {"1600sub3", "0x0007", "ro", "0x60000308"}, {"1801sub1", "0x0007", "rw", "0x00000182"},
        {"1A01sub1", "0x0007", "ro", "0x60510108"}, {"6000sub3", "0x0005", "rww", "0x00"},
        {"6051sub1", "0x0005", "rwr", "0x00"},      {"2000sub0", "0x0005", "ro", "0x0A"},
        {"2000sub2", "0x0006", "ro", "0x0000"},     {"2000subA", "0x0005", "ro", "0x00"},
        {"2100sub0", "0x0007", "rw", "0x00000000"},
    };
    for (const TObject& o : objects) {
        ini.beginGroup(QString::fromLatin1(o.section));
        EXPECT_EQ(ini.value(QStringLiteral("DataType")).toString(), o.dataType) << o.section;
        EXPECT_EQ(ini.value(QStringLiteral("AccessType")).toString(), o.access) << o.section;
        EXPECT_EQ(ini.value(QStringLiteral("DefaultValue")).toString(), o.def) << o.section;
        ini.endGroup();
    }
    ini.beginGroup(QStringLiteral("2000"));
    // Three entries: the generated sub-index 0 plus sub-indexes 2 and A.
    EXPECT_EQ(ini.value(QStringLiteral("SubNumber")).toString(), "3");
    ini.endGroup();
    ini.beginGroup(QStringLiteral("OptionalObjects"));
    // 8 fixed objects, 3 for the receive PDO and 6 for the two transmit PDOs give 17.
    EXPECT_EQ(ini.value(QStringLiteral("SupportedObjects")).toString(), "17");
    ini.endGroup();
}

TEST(EdsHarness, WritesTheFileOrNothing) {
    TConf conf;
    const QString out = conf.Dir() + QStringLiteral("/device.eds");
    QProcess p;
    // The harness runs as a child process; the fixed --now value makes its output equal to the
    // expected empty file.
    p.start(QStringLiteral(PLENDOR_HARNESS),
            {QStringLiteral("write-eds"), QStringLiteral("--device-type"), QStringLiteral("8"),
             conf.Dir(), out, QStringLiteral("--now"), QStringLiteral("2026-03-04T18:45")});
    // The child has to finish before its exit code and error output are read.
    ASSERT_TRUE(testing_support::Wait_For_Child(p));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(conf.Read(QStringLiteral("device.eds")), Crlf(Empty_File));

    // A table that cannot be read: exit 1, the message on stderr, the old file kept and no
    // new file created.
    conf.Write(QStringLiteral("PDO_Access.xml"), QByteArray("<P><Receive_PDO/></P>"));
    // The refusal is tried once over the existing file and once on a path that does not exist yet.
    for (const QString& target : {out, conf.Dir() + QStringLiteral("/other.eds")}) {
        p.start(QStringLiteral(PLENDOR_HARNESS),
                {QStringLiteral("write-eds"), QStringLiteral("--device-type"), QStringLiteral("8"),
                 conf.Dir(), target});
        ASSERT_TRUE(testing_support::Wait_For_Child(p));
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(p.readAllStandardError().contains("Transmit_PDO"));
    }
    // After both refusals the first file still holds its earlier contents and the second was never
    // created.
    EXPECT_EQ(conf.Read(QStringLiteral("device.eds")), Crlf(Empty_File));
    EXPECT_FALSE(conf.Exists(QStringLiteral("other.eds")));
}

} // namespace
