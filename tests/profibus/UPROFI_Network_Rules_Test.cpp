/*
 * Tests how the rule files of device types 7 (BACnet), 14 (IEC61850) and 15 (MQTT) are read into,
 * and built from, the rule lists each slave of a two-slave network carries. Most tests load the
 * slaves from a fixture network file, feed a parsed rule file to Read_Rule_File and check the
 * lists it filled. They then compare what Build_Rule_File writes with a saved fixture or with the
 * input, byte for byte. A row reaches the slave whose ID matches its ID_PROFIBUS, and a row of an
 * unknown slave is dropped. A known slave's row lacking a required attribute, or a file lacking a
 * section, stops the load with a message that quotes the missing name and the file path. The last
 * tests run the whole store through a folder with Carica_XML and Salva_XML.
 */
#include "Network_Test_Util.h"

#include "profibus/UPROFI_Network_Store.h"

using namespace profibus;
using namespace network_test;
using testing_support::TempDir;

namespace {

// Slaves 3 ("First") and 12 ("Second") with the rule lists of the device type.
QVector<Device> Two_Slaves(int deviceType) {
    // The device type passed to Load_Devices decides which rule lists the slaves get, so the same
    // network fixture serves types 7, 14 and 15. The slaves come back in file order: index 0 is
    // slave 3 and index 1 is slave 12.
    return Load_Devices(Fixture(QStringLiteral("Net_Profi_two_slaves.xml")), deviceType);
}

// Every read goes under the same path, so the stop tests can look for "/c/rules.xml" in quotes
// inside the error message.
bool Read_Rules(const QByteArray& data, int type, QVector<Device>& devices, QString* error) {
    return Read_Rule_File(Parse(data), QStringLiteral("/c/rules.xml"), type, devices, error);
}

// The mixed fixture spreads rows over both slaves and over IDs the network does not hold. Slave 3
// ends with one read row and one write row, slave 12 with two read rows and no write row. The
// saved fixture lists the rows slave by slave.
TEST(BACnetRuleFile, RowsGoToTheirSlavesUnknownOnesAreDroppedAndTheSaveGroupsBySlave) {
    auto devices = Two_Slaves(7);
    QString error;
    ASSERT_TRUE(
        Read_Rules(Fixture(QStringLiteral("BACnet_SetAccess_mixed.xml")), 7, devices, &error))
        << error.toStdString();
    ASSERT_EQ(devices[0].BACnet_Object_Read_List->size(), 1);
    ASSERT_EQ(devices[1].BACnet_Object_Read_List->size(), 2);
    const TBACnet_Rule& r = devices[0].BACnet_Object_Read_List->at(0);
    EXPECT_EQ(r.DataType, QStringLiteral("Binary Input"));
    EXPECT_EQ(r.EngUnit, QStringLiteral("95"));
    EXPECT_EQ(r.Position, QStringLiteral("2"));
    EXPECT_EQ(r.StartBit, QStringLiteral("7"));
    EXPECT_EQ(r.Length, QStringLiteral("1"));
    // A row without Swap still loads, and Swap then takes "N" instead of staying empty.
    EXPECT_EQ(r.Swap, QStringLiteral("N")); // missing
    EXPECT_EQ(r.Mnemonic, QStringLiteral("swap missing"));
    // A mnemonic holding & and < comes back as plain text, so the reader undoes XML escaping.
    EXPECT_EQ(devices[1].BACnet_Object_Read_List->at(1).Mnemonic,
              QStringLiteral("hex id & <mark>"));
    ASSERT_EQ(devices[0].BACnet_Object_Write_List->size(), 1);
    EXPECT_TRUE(devices[1].BACnet_Object_Write_List->isEmpty());

    // The comparison is byte for byte, so row order, attribute order and layout of the built file
    // are all under test.
    EXPECT_EQ(Build_Rule_File(devices, 7), Fixture(QStringLiteral("BACnet_SetAccess_saved.xml")));
}

// The saved form is a fixed point: reading it and building again yields the same bytes.
TEST(BACnetRuleFile, SavedFileReadsBackTheSame) {
    auto devices = Two_Slaves(7);
    QString error;
    const QByteArray saved = Fixture(QStringLiteral("BACnet_SetAccess_saved.xml"));
    ASSERT_TRUE(Read_Rules(saved, 7, devices, &error)) << error.toStdString();
    EXPECT_EQ(Build_Rule_File(devices, 7), saved);
}

// Rows of two slaves interleaved, where a column keeps the value of the row above, changes it
// and takes the earlier one back, and an empty value follows a filled one: every row reads
// back as written, grouped by slave.
TEST(BACnetRuleFile, ValuesRepeatedFromRowToRowReadBackAsWritten) {
    // Only the ID, Position, Bit and Mnemonic vary between rows. An empty argument still writes
    // the attribute with an empty value, as in Bit="".
    const auto row = [](const char* id, const char* pos, const char* bit, const char* mnemonic) {
        return QByteArray("<row Data_Type=\"Analog Value\" Eng_Unit=\"95\" ID_PROFIBUS=\"") + id +
               "\" Position=\"" + pos + "\" Bit=\"" + bit +
               "\" Length=\"4\" Swap=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
    };
    // Wraps the read rows in the type-7 root with an empty write section and the version comment
    // that Build_Rule_File writes. The built output can therefore be compared with file(...) plus
    // the trailing newline the builder adds.
    const auto file = [](const QByteArray& read) {
        return "<BACnet_to_Modbus><BACnet_in_Read>" + read +
               "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus><!--SW_VERSION = 1.201-->";
    };
    auto devices = Two_Slaves(7);
    QString error;
    // The rows, in order, are: slave 3 (0, 1, a); slave 12 (0, 1, a); slave 3 (2, empty, b); slave
    // 3 (0, empty, a); slave 12 (2, 1, empty). Slave 3 gets three rows and slave 12 gets two.
    ASSERT_TRUE(
        Read_Rules(file(row("3", "0", "1", "a") + row("12", "0", "1", "a") +
                        row("3", "2", "", "b") + row("3", "0", "", "a") + row("12", "2", "1", "")),
                   7, devices, &error))
        << error.toStdString();
    ASSERT_EQ(devices[0].BACnet_Object_Read_List->size(), 3);
    EXPECT_EQ(devices[0].BACnet_Object_Read_List->at(1).Position, QStringLiteral("2"));
    // The third row of slave 3 takes position 0 back after a 2. Its empty Bit stays empty instead
    // of inheriting the "1" of that slave's first row.
    EXPECT_EQ(devices[0].BACnet_Object_Read_List->at(2).Position, QStringLiteral("0"));
    EXPECT_EQ(devices[0].BACnet_Object_Read_List->at(2).StartBit, QString());
    // Slave 12's second row keeps its own Bit "1" although its mnemonic is empty.
    EXPECT_EQ(devices[1].BACnet_Object_Read_List->at(1).StartBit, QStringLiteral("1"));
    // The built file lists slave 3's three rows and then slave 12's two, each in the order they
    // were read.
    EXPECT_EQ(Build_Rule_File(devices, 7),
              file(row("3", "0", "1", "a") + row("3", "2", "", "b") + row("3", "0", "", "a") +
                   row("12", "0", "1", "a") + row("12", "2", "1", "")) +
                  "\n");
}

// One stop case: the device type, the whole rule file as text, and the attribute or section name
// that the error must quote.
struct StopCase {
    int type;
    const char* file;
    const char* attribute; // or section
};

// Lets gtest name a failing case by its type and missing name instead of dumping the struct's
// bytes.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << "type " << c.type << " " << c.attribute;
}

class RuleFileStops : public ::testing::TestWithParam<StopCase> {};

// Each file is missing one required part of a row of a known slave (3 or 12), or a whole section.
// The load must fail, and the message must quote both the name and the file path.
TEST_P(RuleFileStops, MissingRequiredPartOfAKnownSlaveStopsTheLoad) {
    const StopCase& c = GetParam();
    auto devices = Two_Slaves(c.type);
    QString error;
    EXPECT_FALSE(Read_Rules(QByteArray(c.file), c.type, devices, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.attribute))))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("\"/c/rules.xml\""))) << error.toStdString();
}

// Type 7 cases: a row without Length, a file without the write section, and a file without the
// read section. Type 15 cases: a publish row of slave 12 without Topic, a subscribe row of slave 3
// without Mnemonic, and a file without the subscribe section.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleFileStops,
    ::testing::Values(
        StopCase{7,
                 "<B><BACnet_in_Read><row Data_Type='AI' Eng_Unit='1' ID_PROFIBUS='3' Position='0' "
                 "Bit='0' Mnemonic='m'/></BACnet_in_Read><BACnet_in_Write/></B>",
                 "Length"},
        StopCase{7, "<B><BACnet_in_Read/></B>", "BACnet_in_Write"},
        StopCase{7, "<B><BACnet_in_Write/></B>", "BACnet_in_Read"},
        StopCase{15,
                 "<M><MQTT_Publish><row Retained='N' QoS='0' ID_PROFIBUS='12' Mnemonic=''/>"
                 "</MQTT_Publish><MQTT_Subscribe/></M>",
                 "Topic"},
        StopCase{15,
                 "<M><MQTT_Publish/><MQTT_Subscribe><row Topic='t' Retained='N' QoS='0' "
                 "ID_PROFIBUS='3'/></MQTT_Subscribe></M>",
                 "Mnemonic"},
        StopCase{15, "<M><MQTT_Publish/></M>", "MQTT_Subscribe"}));

TEST(RuleFiles, AStopShowsInvisibleCharactersOfTheFileNameByTheirCode) {
    struct Case {
        const char* file;
        QString path;
        QString shown;
    };
    const Case cases[] = {
        {"<B><BACnet_in_Read/></B>", QStringLiteral("/c/ru\u200Bles.xml"),
         QStringLiteral("Error!! Missing section \"BACnet_in_Write\" in file "
                        "\"/c/ru<U+200B>les.xml\"")},
        {"<B><BACnet_in_Read><row ID_PROFIBUS='3'/></BACnet_in_Read><BACnet_in_Write/></B>",
         QStringLiteral("/c\uFEFF\n/rules.xml"),
         QStringLiteral("Error!! Missing attribute \"Data_Type\" in row 1 in file "
                        "\"/c<U+FEFF><U+000A>/rules.xml\"")},
    };
    for (const Case& c : cases) {
        auto devices = Two_Slaves(7);
        QString error;
        EXPECT_FALSE(Read_Rule_File(Parse(c.file), c.path, 7, devices, &error));
        EXPECT_EQ(error, c.shown);
    }
}

// The first row of slave 3 is complete and stays in the list after the second row stops the load.
// A failed read does not undo what it already appended.
TEST(BACnetRuleFile, RulesReadBeforeAStopStay) {
    auto devices = Two_Slaves(7);
    QString error;
    EXPECT_FALSE(Read_Rules(
        "<B><BACnet_in_Read><row Data_Type='AI' Eng_Unit='1' ID_PROFIBUS='3' Position='0' Bit='0' "
        "Length='2' Mnemonic='ok'/><row ID_PROFIBUS='3'/></BACnet_in_Read><BACnet_in_Write/></B>",
        7, devices, &error));
    ASSERT_EQ(devices[0].BACnet_Object_Read_List->size(), 1);
    EXPECT_EQ(devices[0].BACnet_Object_Read_List->at(0).Mnemonic, QStringLiteral("ok"));
}

// Rows with ID 5 (absent from the network), no ID, "x" and "-1" lack every other attribute, yet
// none of them stops the load. All are dropped before their attributes are checked.
TEST(BACnetRuleFile, RowsOfUnknownSlavesAreDroppedWhateverTheyLack) {
    auto devices = Two_Slaves(7);
    QString error;
    EXPECT_TRUE(Read_Rules("<B><BACnet_in_Read><row ID_PROFIBUS='5'/><row/><row ID_PROFIBUS='x'/>"
                           "<row ID_PROFIBUS='-1'/></BACnet_in_Read><BACnet_in_Write/></B>",
                           7, devices, &error))
        << error.toStdString();
    EXPECT_TRUE(devices[0].BACnet_Object_Read_List->isEmpty());
    EXPECT_TRUE(devices[1].BACnet_Object_Read_List->isEmpty());
}

// Slave 3's row from the IEC61850 fixture equals a default TIEC61850_Server. Slave 12's row
// carries the values checked below, and rows of other IDs are dropped.
TEST(IEC61850RuleFile, DefaultsForMissingAttributesAndOrphanRowsDropped) {
    auto devices = Two_Slaves(14);
    QString error;
    ASSERT_TRUE(
        Read_Rules(Fixture(QStringLiteral("IEC61850_Variables_in.xml")), 14, devices, &error))
        << error.toStdString();
    ASSERT_EQ(devices[0].IEC61850_Server_List->size(), 1);
    EXPECT_EQ(devices[0].IEC61850_Server_List->at(0), TIEC61850_Server{});
    ASSERT_EQ(devices[1].IEC61850_Server_List->size(), 1);
    const TIEC61850_Server& v = devices[1].IEC61850_Server_List->at(0);
    EXPECT_EQ(v.Enable, QStringLiteral("N"));
    EXPECT_EQ(v.DataType, QStringLiteral("Float"));
    EXPECT_EQ(v.MoltFactor, QStringLiteral("0.1"));
    EXPECT_EQ(v.SwapWord, QStringLiteral("Y"));
    EXPECT_EQ(Build_Rule_File(devices, 14),
              Fixture(QStringLiteral("IEC61850_Variables_saved.xml")));
}

// The MQTT fixture gives slave 12 one publish row and slave 3 one subscribe row. A missing OnTimer
// becomes "N", and an empty Template stays empty. Channel is not read from the file, so it keeps
// its empty default, and the saved fixture does not hold it.
TEST(MqttRuleFile, UnstoredFieldsTakeTheirDefaultsAndTheSaveOmitsThem) {
    auto devices = Two_Slaves(15);
    QString error;
    ASSERT_TRUE(Read_Rules(Fixture(QStringLiteral("MQTT_Set_Topic_in.xml")), 15, devices, &error))
        << error.toStdString();
    ASSERT_EQ(devices[1].MQTT_Publish_List->size(), 1);
    const TMQTT_Publish& p = devices[1].MQTT_Publish_List->at(0);
    EXPECT_EQ(p.Topic, QStringLiteral("plant/t1"));
    EXPECT_EQ(p.OnChange, QStringLiteral("Y"));
    EXPECT_EQ(p.OnTimer, QStringLiteral("N")); // missing
    EXPECT_TRUE(p.Template.isEmpty());         // empty attribute
    EXPECT_TRUE(p.Channel.isEmpty());          // not kept in the file
    EXPECT_EQ(p.Swap, QStringLiteral("N"));
    EXPECT_EQ(p.SwapWord, QStringLiteral("N"));
    EXPECT_TRUE(devices[0].MQTT_Publish_List->isEmpty());
    ASSERT_EQ(devices[0].MQTT_Subscribe_List->size(), 1);
    const TMQTT_Subscribe& s = devices[0].MQTT_Subscribe_List->at(0);
    EXPECT_EQ(s.Port, QStringLiteral("502"));
    EXPECT_EQ(s.Type_, QStringLiteral("TCP"));
    EXPECT_EQ(s.Template, QStringLiteral("{v}"));
    EXPECT_EQ(Build_Rule_File(devices, 15), Fixture(QStringLiteral("MQTT_Set_Topic_saved.xml")));
}

// With no slaves, each rule type still writes its root, its empty sections and its own version
// comment, ending in a newline. Type 2 has no rule file and gets an empty array.
TEST(RuleFiles, EmptyNetworkWritesRootCommentAndSections) {
    EXPECT_EQ(Build_Rule_File({}, 7),
              QByteArray("<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/></BACnet_to_Modbus>"
                         "<!--SW_VERSION = 1.201-->\n"));
    EXPECT_EQ(Build_Rule_File({}, 14),
              QByteArray("<IEC61850_Variables/><!--SW_VERSION = 1.102-->\n"));
    EXPECT_EQ(Build_Rule_File({}, 15),
              QByteArray("<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe/></MQTT_Set_Topic>"
                         "<!--SW_VERSION = 1.001-->\n"));
    EXPECT_TRUE(Build_Rule_File({}, 2).isEmpty());
}

// For type 7, Carica_XML reads Net_Profi.xml and BACnet_SetAccess.xml from the folder. Salva_XML
// then rewrites the BACnet file in its saved form and creates no MQTT file.
TEST(RuleFiles, WholeStoreOfDeviceType7RoundTripsThroughTheFolder) {
    TempDir dir;
    dir.Write(QStringLiteral("Net_Profi.xml"), Fixture(QStringLiteral("Net_Profi_two_slaves.xml")));
    dir.Write(QStringLiteral("BACnet_SetAccess.xml"),
              Fixture(QStringLiteral("BACnet_SetAccess_mixed.xml")));
    const auto files = TNetwork_Files::In_Folder(dir.Path());
    TNetwork_Store store;
    QString error;
    ASSERT_TRUE(Carica_XML(store, files, 7, &error)) << error.toStdString();
    ASSERT_TRUE(Salva_XML(store, files, 7, &error)) << error.toStdString();
    EXPECT_EQ(dir.Read(QStringLiteral("BACnet_SetAccess.xml")),
              Fixture(QStringLiteral("BACnet_SetAccess_saved.xml")));
    EXPECT_FALSE(dir.Exists(QStringLiteral("MQTT_Set_Topic.xml")));

    // Another device type neither reads nor writes the BACnet file.
    TNetwork_Store other;
    // The BACnet file is replaced by bytes that are not XML. Type 2 loads and saves without
    // touching it, and its bytes stay as written.
    dir.Write(QStringLiteral("BACnet_SetAccess.xml"), "not xml at all");
    ASSERT_TRUE(Carica_XML(other, files, 2, &error)) << error.toStdString();
    ASSERT_TRUE(Salva_XML(other, files, 2, &error)) << error.toStdString();
    EXPECT_EQ(dir.Read(QStringLiteral("BACnet_SetAccess.xml")), QByteArray("not xml at all"));

    // A fresh store of type 7 does read the damaged file. The load fails, and the message holds
    // that file's path.
    TNetwork_Store broken;
    EXPECT_FALSE(Carica_XML(broken, files, 7, &error));
    EXPECT_TRUE(error.contains(files.BACnet_SetAccess)) << error.toStdString();
}

} // namespace

// A mnemonic holding U+0001 is built into a type-7 file. The output must still parse with
// plat::Xml_Parse, and the mnemonic must read back as "temp": the control character is dropped and
// the rest of the text is kept in place.
TEST(RuleFiles, ControlCharactersInRuleTextsAreLeftOutSoTheFileLoadsAgain) {
    QVector<Device> devices = Two_Slaves(7);
    TBACnet_Rule rule;
    rule.DataType = QStringLiteral("Analog Input");
    rule.EngUnit = QStringLiteral("62");
    rule.Position = QStringLiteral("0");
    rule.StartBit = QStringLiteral("0");
    rule.Length = QStringLiteral("2");
    rule.Mnemonic = QStringLiteral("te") + QChar(0x01) + QStringLiteral("mp");
    devices[0].BACnet_Object_Read_List->append(rule);

    plat::Xml_Tree doc;
    QString why;
    ASSERT_TRUE(plat::Xml_Parse(Build_Rule_File(devices, 7), doc, &why)) << why.toStdString();
    QVector<Device> back = Two_Slaves(7);
    QString error;
    ASSERT_TRUE(Read_Rule_File(doc, QStringLiteral("/c/rules.xml"), 7, back, &error))
        << error.toStdString();
    ASSERT_EQ(back[0].BACnet_Object_Read_List->size(), 1);
    EXPECT_EQ(back[0].BACnet_Object_Read_List->at(0).Mnemonic, QStringLiteral("temp"));
}
