// The BACnet object map: the file byte for byte against a map decoded by hand from the rule
// file (instances across the two sections, units with and without a name, the name cut, quoted
// fields, Windows-1252), the name length of the image, and the failures that write nothing.
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Neighbour_Services.h"
#include "shell/ULanguage.h"
#include "shell/UPROFI_Network_Types.h"
#include "support/Child_Wait.h"
#include "support/TempDir.h"
#include "tables/UBACnet_Eng_Unit_Table.h"
#include "tables/UBACnet_Objects_Map.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <stdexcept>

using testing_support::TempDir;

namespace {

// Reads a file from the tables fixture folder. A failed open is recorded as a test failure, and
// readAll then returns empty bytes, so the comparison that follows also fails.
QByteArray Fixture(const char* name) {
    QFile f(QStringLiteral(PLENDOR_FIXTURES_DIR "/tables/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// A configuration folder in a fresh temporary directory. The rule file is written only when rules
// is not a null QByteArray, so QByteArray() means "no rule file". pargen.xml is always written
// with BACnet_Desc_Chars_Limit set to 1 for long names or 0 otherwise.
struct TConf {
    TempDir dir;
    TConf(const QByteArray& rules, bool longNames = false) {
        if (!rules.isNull()) dir.Write(QStringLiteral("BACnet_SetAccess.xml"), rules);
        dir.Write(QStringLiteral("pargen.xml"), QByteArray("<Par_Gen><BACnet_Desc_Chars_Limit>") +
                                                    (longNames ? "1" : "0") +
                                                    "</BACnet_Desc_Chars_Limit></Par_Gen>");
    }
    // The three paths depend only on the folder, so Rules() and Out() may name files that do not
    // exist yet.
    QString Rules() const { return dir.File(QStringLiteral("BACnet_SetAccess.xml")); }
    QString Pargen() const { return dir.File(QStringLiteral("pargen.xml")); }
    QString Out() const { return dir.File(QStringLiteral("map.csv")); }
    // Runs the real export with the three paths; failures surface as std::runtime_error, as the
    // failure tests below catch them.
    void Make() const { tables::Make_BACnet_Object_Map(Rules(), Pargen(), Out()); }
};

// The two-argument arg fills %1 and %2 in one pass, so a "%1" inside the read rows is not replaced
// again. An empty writeRows still leaves an empty BACnet_in_Write element, which the export needs,
// as the NoWriteSection failure shows.
QByteArray Rules_With(const QString& rows, const QString& writeRows = {}) {
    return QStringLiteral("<BACnet_to_Modbus><BACnet_in_Read>%1</BACnet_in_Read>"
                          "<BACnet_in_Write>%2</BACnet_in_Write></BACnet_to_Modbus>")
        .arg(rows, writeRows)
        .toUtf8();
}

TEST(BACnetObjectMap, FileByteForByte) {
    // The fixture rule file and the expected CSV together cover instances across both sections,
    // named and unnamed units, name cutting, quoting and Windows-1252.
    const TConf conf(Fixture("BACnet_SetAccess_map.xml"));
    conf.Make();
    EXPECT_EQ(conf.dir.Read(QStringLiteral("map.csv")), Fixture("BACnet_Object_Map_expected.csv"));
}

TEST(BACnetObjectMap, NamesAreCutToTheImagesNameLength) {
    // 40 characters, longer than both name lengths, so each cut is visible.
    const QString name = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    const QByteArray rules =
        Rules_With(QStringLiteral("<row Data_Type=\"Accumulator\" Eng_Unit=\"1\" Mnemonic=\"%1\"/>")
                       .arg(name));
    // Limit 0 yields 16-character names and limit 1 yields 32, read through BACnet_Name_Length
    // from pargen.xml.
    for (bool longNames : {false, true}) {
        const TConf conf(rules, longNames);
        const auto objects =
            tables::Load_BACnet_Objects(conf.Rules(), tables::BACnet_Name_Length(conf.Pargen()));
        ASSERT_EQ(objects.size(), 1);
        EXPECT_EQ(objects[0].Name_Var_BACnet, name.left(longNames ? 32 : 16));
    }
    // A missing pargen.xml falls back to 16 characters.
    EXPECT_EQ(tables::BACnet_Name_Length(QStringLiteral("/nonexistent/pargen.xml")), 16);
}

TEST(BACnetObjectMap, UnknownUnitKeepsItsNumberInAnyLanguage) {
    const QByteArray rules = Rules_With(
        QStringLiteral("<row Data_Type=\"Accumulator\" Eng_Unit=\"300\" Mnemonic=\"a\"/>"
                       "<row Data_Type=\"Accumulator\" Eng_Unit=\"236\" Mnemonic=\"b\"/>"));
    const TConf conf(rules);
    // Both texts are replaced so the result shows which one each unit takes. Unit 300 takes text
    // 710 with its number in brackets; unit 236 takes text 709 as it stands.
    shell::Lang_Texts()[710] = QStringLiteral("sconosciuto");
    shell::Lang_Texts()[709] = QStringLiteral("unknown");
    const auto objects = tables::Load_BACnet_Objects(conf.Rules(), 16);
    // Restores the built-in texts before any ASSERT can return early, so later tests never see the
    // replaced texts.
    shell::Load_Default_Texts();
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects[0].Unit_Var, QStringLiteral("sconosciuto (300)"));
    EXPECT_EQ(objects[1].Unit_Var, QStringLiteral("unknown")) << "a named unit gets no number";
}

TEST(BACnetObjectMap, WithoutRuleFileOnlyTheHeader) {
    // A null rule file: the export still writes the CSV, with only its header line ending in CRLF.
    const TConf conf(QByteArray{});
    conf.Make();
    EXPECT_EQ(conf.dir.Read(QStringLiteral("map.csv")),
              QByteArray("Var Description; Istance; BACnet Data Type; BACnet Eng. Unit; "
                         "Read/Write\r\n"));
}

TEST(BACnetObjectMap, LineEndInsideAFieldIsQuoted) {
    // The &#10; entity puts a real line feed into the mnemonic. The field is then written inside
    // double quotes, while the line itself still ends in CRLF. Unit 95 appears as "no-units", and
    // this first write row has instance 0.
    const TConf conf(Rules_With({}, QStringLiteral("<row Data_Type=\"Binary Out\" Eng_Unit=\"95\" "
                                                   "Mnemonic=\"two&#10;lines\"/>")));
    conf.Make();
    EXPECT_TRUE(conf.dir.Read(QStringLiteral("map.csv"))
                    .endsWith("\r\n\"two\nlines\"; 0; Binary Out; no-units;Write;\r\n"));
}

// One failing rule file and a part of the message the export must raise for it.
struct TFailure {
    const char* name;
    QByteArray rules;
    QString expected; // part of the message
};

void PrintTo(const TFailure& c, std::ostream* os) {
    *os << c.name;
}

class BACnetObjectMapFailure : public ::testing::TestWithParam<TFailure> {};

// Each case runs twice, once with no map and once with an "old map" already there. Neither run may
// create or overwrite map.csv.
TEST_P(BACnetObjectMapFailure, NothingIsCreatedOrReplaced) {
    const TFailure& c = GetParam();
    for (bool existing : {false, true}) {
        const TConf conf(c.rules);
        if (existing) conf.dir.Write(QStringLiteral("map.csv"), "old map");
        // Reaching the line after Make() means no exception was thrown, which is itself the
        // failure.
        try {
            conf.Make();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Only a substring is compared, so a case may pin just the file name, the attribute,
            // or the whole text.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.expected)) << e.what();
        }
        if (existing)
            EXPECT_EQ(conf.dir.Read(QStringLiteral("map.csv")), QByteArray("old map"));
        else
            EXPECT_FALSE(conf.dir.Exists(QStringLiteral("map.csv")));
    }
}

// The last two cases show that a character outside Windows-1252 is reported together with the
// whole CSV line it would have been written into. An invisible one, U+202E, appears by its code
// rather than raw.
INSTANTIATE_TEST_SUITE_P(
    Rules, BACnetObjectMapFailure,
    ::testing::Values(
        TFailure{"NotWellFormed", "<BACnet_to_Modbus><BACnet_in_Read>",
                 QStringLiteral("BACnet_SetAccess.xml")},
        TFailure{"NoWriteSection", "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>",
                 QStringLiteral("BACnet_SetAccess.xml: the section \"BACnet_in_Write\" is "
                                "missing.")},
        TFailure{"NoMnemonic",
                 Rules_With(QStringLiteral("<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" "
                                           "Mnemonic=\"a\"/>"),
                            QStringLiteral("<row Data_Type=\"Analog Out\" Eng_Unit=\"1\"/>")),
                 QStringLiteral("BACnet_SetAccess.xml, section BACnet_in_Write, row 1: the "
                                "attribute \"Mnemonic\" is missing or holds no valid value.")},
        TFailure{"NoType", Rules_With(QStringLiteral("<row Eng_Unit=\"1\" Mnemonic=\"a\"/>")),
                 QStringLiteral("\"Data_Type\"")},
        TFailure{
            "UnitNoNumber",
            Rules_With(QStringLiteral("<row Data_Type=\"x\" Eng_Unit=\"62 \" Mnemonic=\"\"/>")),
            QStringLiteral("row 1: the attribute \"Eng_Unit\"")},
        TFailure{"CharacterOutsideTheCodePage",
                 Rules_With(QStringLiteral("<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
                                           "Mnemonic=\"T\u6E29\"/>")),
                 QStringLiteral("the character \"\u6E29\" (Windows-1252) of the line: T\u6E29; "
                                "0; Analog Input; degrees-Celsius;Read;")},
        TFailure{"InvisibleCharacterOutsideTheCodePage",
                 Rules_With(QStringLiteral("<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
                                           "Mnemonic=\"T&#x202E;x\"/>")),
                 QStringLiteral("the character \"<U+202E>\" (Windows-1252) of the line: "
                                "T<U+202E>x; 0; Analog Input; degrees-Celsius;Read;")}),
    [](const ::testing::TestParamInfo<TFailure>& p) { return std::string(p.param.name); });

// Each folder name holds invisible or control characters, paired with how the message must show
// them: by their U+ codes, with the printable "[2J" kept.
TEST(BACnetObjectMap, MoreRowsThanTheTablesHoldShowInvisibleCharactersByTheirCode) {
    const std::pair<QString, QString> folders[] = {
        {QStringLiteral("Ru\u200Bles"), QStringLiteral("Ru<U+200B>les")},
        {QStringLiteral("\x1B[2J\uFEFF"), QStringLiteral("<U+001B>[2J<U+FEFF>")},
    };
    // One row more than the bound for device type 7 is written, so the read section overflows by
    // exactly one.
    const int bound = profibus::Rule_Rows_Bound(7);
    QByteArray rules = "<BACnet_to_Modbus><BACnet_in_Read>\n";
    for (int k = 0; k <= bound; ++k)
        rules += "<r/>";
    rules += "</BACnet_in_Read></BACnet_to_Modbus>";
    for (const auto& [folder, shown] : folders) {
        // No rule file in the root folder; the rule file goes into the odd subfolder instead, and
        // Write creates that folder.
        const TConf conf(QByteArray(), false);
        const QString path =
            conf.dir.Write(folder + QStringLiteral("/BACnet_SetAccess.xml"), rules);
        try {
            tables::Make_BACnet_Object_Map(path, conf.Pargen(), conf.Out());
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      shell::LT(1293).arg(conf.dir.Path() + QLatin1Char('/') + shown +
                                              QStringLiteral("/BACnet_SetAccess.xml"),
                                          QStringLiteral("BACnet_in_Read"), QStringLiteral("2"),
                                          shell::LT(1295), QString::number(bound)));
        }
        // The overflow stops the export before the CSV is written.
        EXPECT_FALSE(conf.dir.Exists(QStringLiteral("map.csv")));
    }
}

// A rule file of any name: the name shown with its invisible characters by their code, a
// "%1" in it kept as it stands.
TEST(BACnetObjectMap, FailuresShowTheFilesNameAsItStands) {
    // A file named "r%1" followed by U+200B. The exact messages show the file by its name alone,
    // with "%1" kept literally rather than treated as a placeholder, and the invisible character
    // shown by its code.
    const struct {
        QByteArray Rules;
        QString Expected;
    } cases[] = {
        {Rules_With({}, QStringLiteral("<row Data_Type=\"Binary Out\" Eng_Unit=\"1\"/>")),
         QStringLiteral("r%1<U+200B>.xml, section BACnet_in_Write, row 1: the attribute "
                        "\"Mnemonic\" is missing or holds no valid value.")},
        {Rules_With({}, QStringLiteral("<row Data_Type=\"Binary Out\" Eng_Unit=\"x\"/>")),
         QStringLiteral("r%1<U+200B>.xml, section BACnet_in_Write, row 1: the attribute "
                        "\"Eng_Unit\" is missing or holds no valid value.")},
    };
    for (const auto& c : cases) {
        const TConf conf(QByteArray(), false);
        const QString path = conf.dir.Write(QStringLiteral("r%1\u200B.xml"), c.Rules);
        try {
            // Load_BACnet_Objects alone raises these errors, with no CSV involved.
            tables::Load_BACnet_Objects(path, 16);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.Expected);
        }
    }
}

// Wires the export service into the shared application state, pointed at this folder.
TEST(BACnetObjectMap, TheMainWindowsServiceExportsOnlyOnDeviceType7) {
    const TConf conf(Fixture("BACnet_SetAccess_map.xml"));
    // Resetting first drops state left by earlier tests; Set_Files then derives the file paths
    // from Conf_Dir.
    shell::Reset_App_State();
    shell::App().Conf_Dir = conf.dir.Path();
    shell::Set_Files();
    tables::Install_BACnet_Object_Map_Service();
    const int before = shell::Device_Type();
    // Device type 7 comes last, so the map must still be absent after types 2 and 9 and present
    // only after 7.
    for (int dt : {2, 9, 7}) {
        shell::Set_Device_Type(dt);
        shell::Call_Service(shell::Neighbour_Services().Export_BACnet_Object_Map, conf.Out());
        EXPECT_EQ(conf.dir.Exists(QStringLiteral("map.csv")), dt == 7) << dt;
    }
    // The device type, the service pointer and the application state are all put back, so later
    // tests start as before.
    shell::Set_Device_Type(before);
    shell::Neighbour_Services().Export_BACnet_Object_Map = nullptr;
    shell::Reset_App_State();
    // The file written through the service matches the one written directly.
    EXPECT_EQ(conf.dir.Read(QStringLiteral("map.csv")), Fixture("BACnet_Object_Map_expected.csv"));
}

// Runs the separate harness program with the "export-bacnet-map" command, the config folder and
// the output path. Wait_For_Child must report that the child finished before its exit code is
// read.
TEST(BACnetObjectMapHarness, WritesTheMapOrNothing) {
    const TConf good(Fixture("BACnet_SetAccess_map.xml"));
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS),
            {QStringLiteral("export-bacnet-map"), good.dir.Path(), good.Out()});
    ASSERT_TRUE(testing_support::Wait_For_Child(p));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(good.dir.Read(QStringLiteral("map.csv")), Fixture("BACnet_Object_Map_expected.csv"));

    // The rule file has neither section: the exit code is non-zero, stderr names BACnet_in_Read,
    // and the old map is left as it was.
    const TConf bad("<BACnet_to_Modbus/>");
    bad.dir.Write(QStringLiteral("map.csv"), "old map");
    p.start(QStringLiteral(PLENDOR_HARNESS),
            {QStringLiteral("export-bacnet-map"), bad.dir.Path(), bad.Out()});
    ASSERT_TRUE(testing_support::Wait_For_Child(p));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("BACnet_in_Read"));
    EXPECT_EQ(bad.dir.Read(QStringLiteral("map.csv")), QByteArray("old map"));

    // A config folder that does not exist also fails, without creating the output file.
    p.start(QStringLiteral(PLENDOR_HARNESS),
            {QStringLiteral("export-bacnet-map"), bad.dir.File(QStringLiteral("none")),
             bad.dir.File(QStringLiteral("new.csv"))});
    ASSERT_TRUE(testing_support::Wait_For_Child(p));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_FALSE(bad.dir.Exists(QStringLiteral("new.csv")));
}

// A pargen.xml that its reader refuses stops the export with that reader's message, as the
// compile stops: the map is not written with the 16-character names of a missing file,
// although the file sets the 32-character names.
TEST(BACnetObjectMapHarness, UnreadablePargenStopsWithTheReadersMessage) {
    QByteArray flood = "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>\n";
    for (int k = 1; k < 1024; ++k)
        flood += "<Note/>";
    flood += "<Extra/></Par_Gen>";
    const struct {
        const char* Name;
        QByteArray Pargen;
        QString Expected; // %1: the path of pargen.xml
    } cases[] = {
        {"not well-formed", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>",
         QStringLiteral("File \"%1\" is not valid XML: Premature end of document. (line 1, "
                        "column 61)")},
        {"more values than the file may hold", flood,
         QStringLiteral("%1, element \"Par_Gen\", line 2: more elements than the file may hold "
                        "(at most 1024).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TConf conf(Fixture("BACnet_SetAccess_map.xml"));
        conf.dir.Write(QStringLiteral("pargen.xml"), c.Pargen);
        conf.dir.Write(QStringLiteral("map.csv"), "old map");
        // Both an existing output and a new one are tried. The exit code must be exactly 1, and
        // stderr must be exactly the reader's message with the pargen.xml path and a line feed.
        for (const QString& out : {conf.Out(), conf.dir.File(QStringLiteral("new.csv"))}) {
            QProcess p;
            p.start(QStringLiteral(PLENDOR_HARNESS),
                    {QStringLiteral("export-bacnet-map"), conf.dir.Path(), out});
            ASSERT_TRUE(testing_support::Wait_For_Child(p));
            EXPECT_EQ(p.exitCode(), 1);
            EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardError()),
                      c.Expected.arg(conf.Pargen()) + QLatin1Char('\n'));
        }
        // After both runs the old map is intact and no new file appeared.
        EXPECT_EQ(conf.dir.Read(QStringLiteral("map.csv")), QByteArray("old map"));
        EXPECT_FALSE(conf.dir.Exists(QStringLiteral("new.csv")));
    }
}

} // namespace
