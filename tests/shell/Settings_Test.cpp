/*
 * Drives Start_Up_State, which reads the settings file from a program folder, fills the shared
 * App() state, creates the working folders and loads the chosen language. It also drives
 * Save_Setting, which writes that state back as XML. SettingsTest gives each test a fresh TempDir
 * with device type 2 and a reset state. ScriptedDialogs stands in for message boxes, and tests
 * that expect a warning name its exact text with Expect. The cases cover defaults, an INI file,
 * flag parsing, refused file shapes and sizes, names that are not plain, and the written layout.
 */
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using plat::TMsgKind;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// The settings file name for device type 2; types 0 and 1 use another name, as
// DeviceTypes0And1UseTheirOwnFileName shows.
constexpr const char* k_xml = "Plendor_ZERADe2Zez.xml";

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Set_Device_Type(2);
        shell::Reset_App_State();
    }
    void TearDown() override {
        // Several tests change the device type, so it is set back to the baseline of 2 after each
        // test.
        shell::Set_Device_Type(2);
        shell::Load_Default_Texts();
    }
    // The TempDir is the program folder, so every file and subfolder that start-up touches lies
    // inside it.
    void Start() { shell::Start_Up_State(dir.Path()); }
    // Gives the PROJECTS folder itself when no name is passed, otherwise a path inside it.
    QString Projects(const QString& name = {}) const {
        return name.isEmpty() ? dir.File(QStringLiteral("PROJECTS"))
                              : dir.File(QStringLiteral("PROJECTS/") + name);
    }
    void Write_Settings(const QByteArray& body) { dir.Write(QString::fromLatin1(k_xml), body); }

    TempDir dir;
};

TEST_F(SettingsTest, FirstRunUsesTheDefaultsAndCreatesTheFolders) {
    // No settings file exists and no warning is expected.
    ScriptedDialogs dialogs;
    Start();
    const auto& s = shell::App();
    EXPECT_EQ(s.Program_Dir, dir.Path());
    EXPECT_EQ(s.Conf_Name, QString());
    EXPECT_EQ(s.Conf_Dir, Projects());
    EXPECT_EQ(s.Device_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
    EXPECT_FALSE(s.Enable_Internet);
    EXPECT_FALSE(s.Enable_Update);
    EXPECT_EQ(s.File_Pargen, Projects(QStringLiteral("pargen.xml")));
    for (const char* d : {"MASTER", "PROJECTS", "SETTING", "LANGUAGE"})
        EXPECT_TRUE(QDir(dir.File(QString::fromLatin1(d))).exists()) << d;
    EXPECT_EQ(s.Master_Dir, dir.File(QStringLiteral("MASTER")));
    EXPECT_EQ(s.Language_Dir, dir.File(QStringLiteral("LANGUAGE")));
    // With no configuration named, the two label lines come from texts 8 and 9.
    const auto labels = shell::Conf_Labels();
    EXPECT_EQ(labels.line1, shell::LT(8));
    EXPECT_EQ(labels.line2, shell::LT(9));
}

TEST_F(SettingsTest, NameWithoutBackslashGetsOneAndRestoresTheFolder) {
    QDir().mkpath(Projects(QStringLiteral("Plant1")));
    Write_Settings("<Conf_Settings><lastproj><projectname>Plant1</projectname></lastproj>"
                   "<Settings><IP_ADDRESS>10.1.2.3</IP_ADDRESS><LANGUAGE>English</LANGUAGE>"
                   "<INTERNET><ENABLE_INTERNET>1</ENABLE_INTERNET><ENABLE_UPDATE>1</ENABLE_UPDATE>"
                   "</INTERNET></Settings></Conf_Settings>");
    Start();
    const auto& s = shell::App();
    // A stored name without a backslash gets one, so Plant1 becomes \Plant1. Conf_Dir becomes
    // PROJECTS/Plant1 because that folder exists.
    EXPECT_EQ(s.Conf_Name, QStringLiteral("\\Plant1"));
    EXPECT_EQ(s.Conf_Dir, Projects(QStringLiteral("Plant1")));
    // The configuration's file paths are built inside Conf_Dir.
    EXPECT_EQ(s.File_Net_Profi, Projects(QStringLiteral("Plant1/Net_Profi.xml")));
    EXPECT_EQ(s.Device_IP_Address, QStringLiteral("10.1.2.3"));
    EXPECT_TRUE(s.Enable_Internet);
    EXPECT_TRUE(s.Enable_Update);
    // Once a name is set, line1 switches to text 10 and line2 shows the name itself.
    EXPECT_EQ(shell::Conf_Labels().line1, shell::LT(10));
    EXPECT_EQ(shell::Conf_Labels().line2, QStringLiteral("\\Plant1"));
}

TEST_F(SettingsTest, DeletedConfigurationFolderKeepsTheNameAndUsesProjects) {
    Write_Settings(
        "<Conf_Settings><lastproj><projectname>\\Gone</projectname></lastproj></Conf_Settings>");
    Start();
    // \Gone has no folder, so Conf_Dir stays at PROJECTS while the name is kept and written back
    // unchanged on save.
    EXPECT_EQ(shell::App().Conf_Name, QStringLiteral("\\Gone"));
    EXPECT_EQ(shell::App().Conf_Dir, Projects());
    EXPECT_EQ(shell::Conf_Labels().line1, shell::LT(10));
    EXPECT_EQ(shell::Conf_Labels().line2, QStringLiteral("\\Gone"));
    QString error;
    ASSERT_TRUE(shell::Save_Setting(&error)) << error.toStdString();
    plat::Xml_Tree doc;
    ASSERT_TRUE(plat::Xml_Load_File(dir.File(QString::fromLatin1(k_xml)), doc, &error));
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Path(plat::Xml_Root(doc), {QStringLiteral("lastproj"),
                                                                  QStringLiteral("projectname")})),
              QStringLiteral("\\Gone"));
}

struct FlagCase {
    const char* internet;
    const char* update;
    bool expectInternet;
    bool expectUpdate;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << "internet " << ::testing::PrintToString(c.internet) << ", update "
        << ::testing::PrintToString(c.update);
}

class SettingsFlagTest : public SettingsTest, public ::testing::WithParamInterface<FlagCase> {};

// A flag turns on only when its text is exactly "1". As the cases show, "true", "01", " 1", "1 ",
// an empty text and "2" all give false.
TEST_P(SettingsFlagTest, OnlyExactlyOneIsTrue) {
    const FlagCase& c = GetParam();
    Write_Settings(QByteArray("<Conf_Settings><Settings><INTERNET><ENABLE_INTERNET>") + c.internet +
                   "</ENABLE_INTERNET><ENABLE_UPDATE>" + c.update +
                   "</ENABLE_UPDATE></INTERNET></Settings></Conf_Settings>");
    Start();
    EXPECT_EQ(shell::App().Enable_Internet, c.expectInternet);
    EXPECT_EQ(shell::App().Enable_Update, c.expectUpdate);
}

INSTANTIATE_TEST_SUITE_P(Flags, SettingsFlagTest,
                         ::testing::Values(FlagCase{"1", "0", true, false},
                                           FlagCase{"1", "1", true, true},
                                           FlagCase{"true", "01", false, false},
                                           FlagCase{" 1", "1 ", false, false},
                                           FlagCase{"", "2", false, false}));

TEST_F(SettingsTest, SettingsWithoutInternetReadAddressAndLanguage) {
    // The language file goes in LANGUAGE, the folder start-up uses, so the stored name Deutsch
    // changes entry 11.
    dir.Write(QStringLiteral("LANGUAGE/Deutsch.lng"), "STR11 = Neue Konfiguration\n");
    Write_Settings("<Conf_Settings><Settings><IP_ADDRESS>192.168.0.9</IP_ADDRESS>"
                   "<LANGUAGE>Deutsch</LANGUAGE></Settings></Conf_Settings>");
    Start();
    EXPECT_EQ(shell::App().Device_IP_Address, QStringLiteral("192.168.0.9"));
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("Deutsch"));
    EXPECT_EQ(shell::LT(11), QStringLiteral("Neue Konfiguration"));
    EXPECT_FALSE(shell::App().Enable_Internet);
    EXPECT_FALSE(shell::App().Enable_Update);
}

TEST_F(SettingsTest, EmptyElementsGiveEmptyTextsAndEnglish) {
    Write_Settings("<Conf_Settings><lastproj><projectname/></lastproj><Settings><IP_ADDRESS/>"
                   "<LANGUAGE></LANGUAGE></Settings></Conf_Settings>");
    Start();
    // An empty element gives an empty address rather than the default. An empty language name
    // becomes English.
    EXPECT_EQ(shell::App().Device_IP_Address, QString());
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("English"));
    EXPECT_EQ(shell::App().Conf_Name, QString());
}

TEST_F(SettingsTest, OnlyTheIniFileIsReadAndTheXmlIsWrittenAtTheEnd) {
    QDir().mkpath(Projects(QStringLiteral("Old Plant")));
    // The INI keys appear with and without blanks around '=' and on CRLF lines.
    const QByteArray ini = "[Settings]\r\nIP_ADDRESS = 172.16.0.2\r\nLANGUAGE=Italiano\r\n\r\n"
                           "[LastProj]\r\nProjectName=\\Old Plant\r\n";
    dir.Write(QStringLiteral("Plendor_ZERADe2Zez.ini"), ini);
    dir.Write(QStringLiteral("LANGUAGE/Italiano.lng"), "STR11 = Nuova\n");
    Start();
    // The INI provides the project name and address, but the expected language stays English even
    // though Italiano.lng exists.
    EXPECT_EQ(shell::App().Conf_Name, QStringLiteral("\\Old Plant"));
    EXPECT_EQ(shell::App().Conf_Dir, Projects(QStringLiteral("Old Plant")));
    EXPECT_EQ(shell::App().Device_IP_Address, QStringLiteral("172.16.0.2"));
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("English"));
    EXPECT_FALSE(shell::App().Enable_Internet);
    QString error;
    ASSERT_TRUE(shell::Save_Setting(&error));
    EXPECT_TRUE(dir.Exists(QString::fromLatin1(k_xml)));
    // Saving writes the XML and leaves the INI unchanged, byte for byte.
    EXPECT_EQ(dir.Read(QStringLiteral("Plendor_ZERADe2Zez.ini")), ini); // never written
}

TEST_F(SettingsTest, IniWithoutKeysGivesDefaults) {
    // The keys sit under another section, so none is taken and the defaults stand.
    dir.Write(QStringLiteral("Plendor_ZERADe2Zez.ini"), "[Other]\nIP_ADDRESS=1.2.3.4\n");
    Start();
    EXPECT_EQ(shell::App().Device_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(shell::App().Conf_Name, QString());
}

// The root is the first element: a declaration, comment or processing instruction before it
// is skipped.
TEST_F(SettingsTest, NodesBeforeTheRootAreSkipped) {
    // Each head is tried in turn on a rewritten file. The comment, the XML declaration and the
    // processing instruction must each be skipped before the root.
    for (const char* head : {"<!-- saved -->", "<?xml version=\"1.0\"?>", "<?pi x?>\n"}) {
        Write_Settings(QByteArray(head) +
                       "<Conf_Settings><Settings><IP_ADDRESS>1.1.1.1</IP_ADDRESS></Settings>"
                       "</Conf_Settings>");
        Start();
        EXPECT_EQ(shell::App().Device_IP_Address, QStringLiteral("1.1.1.1")) << head;
    }
}

// Deep nesting used to hang the start (time growing with the square of the depth); a settings
// file of megabytes is no settings file. Both warn once, quickly, and the defaults stand.
TEST_F(SettingsTest, DeeplyNestedOrHugeSettingsFileIsRefusedQuickly) {
    // 100000 levels, far beyond the nesting limit of 64 named in the expected error.
    const QByteArray deep =
        QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);
    // Over 3 MiB of text, about three times the 1 MiB read limit.
    const QByteArray huge =
        "<Conf_Settings><x>" + QByteArray(3 * 1024 * 1024, 'y') + "</x></Conf_Settings>";
    const std::pair<QByteArray, const char*> cases[] = {{deep, "nested deeper than 64"},
                                                        {huge, "larger than 1048576 bytes"}};
    for (const auto& [contents, reason] : cases) {
        Write_Settings(contents);
        QElapsedTimer timer;
        timer.start();
        {
            ScriptedDialogs dialogs;
            plat::Xml_Tree doc;
            QString error;
            // Loading the file directly first captures the exact error. Start-up must then show it
            // after text 1148 and a newline.
            ASSERT_FALSE(plat::Xml_Load_File(dir.File(QString::fromLatin1(k_xml)), doc, &error,
                                             1024 * 1024));
            EXPECT_TRUE(error.contains(QLatin1String(reason))) << error.toStdString();
            dialogs.Expect(TMsgKind::Warning, shell::LT(1148) + QLatin1Char('\n') + error);
            Start();
        }
        // Both refusals must finish well within 30 s.
        EXPECT_LT(timer.elapsed(), 30000) << reason;
        EXPECT_EQ(shell::App().Device_IP_Address, QStringLiteral("192.168.2.205"));
    }
}

// Floods of elements and attributes are refused at the bound of the file's shape (64 children
// an element, three levels below the root) or at its size guard (1 MiB), with one warning and
// the defaults; comments and long texts within the guard are read. An element beside a named
// one changes nothing.
TEST_F(SettingsTest, HostileShapesAreRefusedAtTheBoundOrTheGuard) {
    // 32 attributes is the most an element may carry; the "33 attributes" case adds one more.
    QByteArray attributes32;
    for (int k = 0; k < 32; ++k)
        attributes32 += " a" + QByteArray::number(k) + "=\"v\"";
    const QByteArray ip = "<IP_ADDRESS>1.1.1.1</IP_ADDRESS>";
    auto settings = [&](const QByteArray& inside) {
        return "<Conf_Settings>\n<Settings>" + inside + "</Settings></Conf_Settings>";
    };
    const QString file = dir.File(QString::fromLatin1(k_xml));
    auto bound = [&](const char* parent, int line) {
        return shell::LT(1293).arg(file, QLatin1String(parent), QString::number(line),
                                   shell::LT(1271), QStringLiteral("64"));
    };
    // This message is fixed English text, unlike the bound message, which is built from language
    // texts.
    const QString guard = QStringLiteral("Cannot read file \"%1\": the file is larger than "
                                         "1048576 bytes, the most the program reads of a file "
                                         "of its kind (a guard against damaged files)")
                              .arg(file);
    const struct {
        const char* Name;
        QByteArray Contents;
        QString Error;     // empty: read
        QString Address{}; // read: the address taken
    } cases[] = {
        {"1,048,575 root children (4 MiB)",
         "<Conf_Settings>" + QByteArray("<a/>").repeated(1048575) + "</Conf_Settings>", guard},
        {"65 root children",
         "<Conf_Settings>\n" + QByteArray("<a/>").repeated(64) + "\n<a/></Conf_Settings>",
         bound("Conf_Settings", 3)},
        {"65 children of Settings", settings(ip + QByteArray("\n<a/>").repeated(64)),
         bound("Settings", 66)},
        {"65 children of INTERNET",
         settings("<INTERNET>" + QByteArray("<a/>").repeated(64) + "\n<a/></INTERNET>"),
         bound("INTERNET", 3)},
        {"rows of 32 attributes up to 1 MiB",
         settings(("<r" + attributes32 + "/>\n").repeated(2000)), bound("Settings", 66)},
        {"rows of 32 attributes up to 32 MiB",
         settings(("<r" + attributes32 + "/>\n").repeated(64000)), guard},
        {"33 attributes", settings("<r" + attributes32 + " z=\"\"/>"),
         QStringLiteral("File \"%1\" is not valid XML: The element \"r\" holds more than 32 "
                        "attributes (line 2)")
             .arg(file)},
        {"28 MiB of comments", settings(QByteArray("<!---->").repeated(4 << 20) + ip), guard},
        {"1,000,000 bytes of comments",
         settings(QByteArray("<!--").append(QByteArray(1000000, 'c')).append("-->") + ip),
         QString(), QStringLiteral("1.1.1.1")},
        {"one 32 MiB text", settings("<IP_ADDRESS>" + QByteArray(32 << 20, 'y') + "</IP_ADDRESS>"),
         guard},
        {"one 1,000,000-byte text",
         settings("<IP_ADDRESS>" + QByteArray(1000000, 'y') + "</IP_ADDRESS>"), QString(),
         QString(1000000, QLatin1Char('y'))},
        {"an element beside the named one", settings("<Note/>" + ip + "<Note/>"), QString(),
         QStringLiteral("1.1.1.1")},
        {"an element inside a value makes it no text",
         settings("<IP_ADDRESS><a/>1.1.1.1</IP_ADDRESS>"), QString(), QString()},
        {"100,000 elements inside a leaf are left out",
         settings(ip + "<INTERNET><ENABLE_UPDATE>" + QByteArray("<a/>").repeated(100000) +
                  "</ENABLE_UPDATE></INTERNET>"),
         QString(), QStringLiteral("1.1.1.1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Resetting before each case keeps an address read by the previous case from passing for
        // this one's.
        shell::Reset_App_State();
        Write_Settings(c.Contents);
        {
            ScriptedDialogs dialogs;
            // A warning is expected only for a refused file; read cases expect none.
            if (!c.Error.isEmpty())
                dialogs.Expect(TMsgKind::Warning, shell::LT(1148) + QLatin1Char('\n') + c.Error);
            Start();
        }
        EXPECT_EQ(shell::App().Device_IP_Address,
                  c.Error.isEmpty() ? c.Address : QStringLiteral("192.168.2.205"));
    }
}

// What the program would write beyond the guard it reads within is refused, the old file kept.
TEST_F(SettingsTest, SaveBeyondTheReadGuardIsRefused) {
    const QByteArray old = "<Conf_Settings><Settings><IP_ADDRESS>1.1.1.1</IP_ADDRESS></Settings>"
                           "</Conf_Settings>";
    Write_Settings(old);
    Start();
    // An address of 1 MiB of '1' brings the document to 1 MiB plus 229 bytes, as the expected
    // message states. The 229 bytes are the rest of the tree.
    shell::App().Device_IP_Address = QString(1024 * 1024, QLatin1Char('1'));
    QString error;
    EXPECT_FALSE(shell::Save_Setting(&error));
    EXPECT_EQ(error, shell::LT(1273).arg(dir.File(QString::fromLatin1(k_xml)),
                                         QString::number(1024 * 1024 + 229),
                                         QString::number(1024 * 1024)));
    // The refused save must leave the old file byte for byte.
    EXPECT_EQ(dir.Read(QString::fromLatin1(k_xml)), old);
}

TEST_F(SettingsTest, RootNameIsNotChecked) {
    // The root may have any name; only the elements below it are looked up.
    Write_Settings("<Anything><Settings><IP_ADDRESS>1.1.1.1</IP_ADDRESS></Settings></Anything>");
    Start();
    EXPECT_EQ(shell::App().Device_IP_Address, QStringLiteral("1.1.1.1"));
}

TEST_F(SettingsTest, DeviceTypes0And1UseTheirOwnFileName) {
    // With type 0, a file named k_xml is not read, so the address stays at its default. Saving
    // writes the type's own name.
    shell::Set_Device_Type(0);
    Write_Settings(
        "<Conf_Settings><Settings><IP_ADDRESS>1.1.1.1</IP_ADDRESS></Settings></Conf_Settings>");
    Start();
    EXPECT_EQ(shell::Settings_File_Name(), QStringLiteral("Plendor_DAREDi2Zezari-s.xml"));
    EXPECT_EQ(shell::App().Device_IP_Address, QStringLiteral("192.168.2.205"));
    QString error;
    ASSERT_TRUE(shell::Save_Setting(&error));
    EXPECT_TRUE(dir.Exists(QStringLiteral("Plendor_DAREDi2Zezari-s.xml")));
}

TEST_F(SettingsTest, CanopenPathsOnlyForTypes8And13) {
    for (int type : {2, 8, 13, 14}) {
        shell::Reset_App_State();
        shell::Set_Device_Type(type);
        Start();
        // Only types 8 and 13 get the three paths; for the other types they stay empty.
        const bool canopen = type == 8 || type == 13;
        EXPECT_EQ(shell::App().File_PDO_Access.isEmpty(), !canopen) << type;
        EXPECT_EQ(shell::App().File_SDO_Client_Access.isEmpty(), !canopen) << type;
        EXPECT_EQ(shell::App().File_SDO_Server_Access.isEmpty(), !canopen) << type;
    }
}

TEST_F(SettingsTest, NotWellFormedSettingsWarnOnceAndUseTheDefaults) {
    Write_Settings("<Conf_Settings><Settings><IP_ADDRESS>1.1.1.1</IP_ADDRESS></Settings>");
    plat::Xml_Tree doc;
    QString error;
    ASSERT_FALSE(plat::Xml_Load_File(dir.File(QString::fromLatin1(k_xml)), doc, &error));
    // With no texts loaded, the warning must use Default_Text(1148) rather than LT. Start-up must
    // then still leave a full table.
    shell::Lang_Texts().clear(); // as at program start: no text loaded yet
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Warning, shell::Default_Text(1148) + QLatin1Char('\n') + error);
        Start();
    }
    EXPECT_EQ(shell::App().Device_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(shell::App().Conf_Dir, Projects());
    EXPECT_EQ(shell::Lang_Texts().size(), shell::Lang_Text_Count);
}

struct NameCase {
    const char* stored;
    const char* expected; // Conf_Name after start-up
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.stored);
}

class UnsafeConfNameTest : public SettingsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(UnsafeConfNameTest, OnlyOnePlainNameIsTaken) {
    // Both folders exist so that a refused name fails the plain-name rule and not merely for
    // naming a missing folder.
    QDir().mkpath(dir.File(QStringLiteral("outside")));
    QDir().mkpath(Projects(QStringLiteral("a/b")));
    Write_Settings(QByteArray("<Conf_Settings><lastproj><projectname>") + GetParam().stored +
                   "</projectname></lastproj></Conf_Settings>");
    Start();
    EXPECT_EQ(shell::App().Conf_Name, QString::fromUtf8(GetParam().expected));
    // Whatever is stored, Conf_Dir must stay under PROJECTS and must not contain "..".
    EXPECT_TRUE(shell::App().Conf_Dir.startsWith(Projects()));
    EXPECT_FALSE(shell::App().Conf_Dir.contains(QStringLiteral("..")));
}

// Only one plain name, with at most one leading backslash, is taken. Names with "..", a second
// separator, a forward slash or a double backslash leave Conf_Name empty.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeConfNameTest,
                         ::testing::Values(NameCase{"..\\outside", ""}, NameCase{"\\..", ""},
                                           NameCase{"..", ""}, NameCase{"\\a\\b", ""},
                                           NameCase{"a/b", ""}, NameCase{"/etc", ""},
                                           NameCase{"\\\\server", ""},
                                           NameCase{"\\Plant 1", "\\Plant 1"}));

TEST_F(SettingsTest, LanguageNameThatIsNoPlainNameIsEnglish) {
    // evil.lng sits in the program folder, one level above LANGUAGE, where "../evil" would reach
    // it.
    dir.Write(QStringLiteral("evil.lng"), "STR11 = Evil\n");
    for (const char* name : {"../evil", "..", "sub/evil", "a\\b"}) {
        shell::Reset_App_State();
        Write_Settings(QByteArray("<Conf_Settings><Settings><LANGUAGE>") + name +
                       "</LANGUAGE></Settings></Conf_Settings>");
        Start();
        EXPECT_EQ(shell::App().Language_Name, QStringLiteral("English")) << name;
        EXPECT_EQ(shell::LT(11), shell::Default_Text(11)) << name;
    }
}

TEST_F(SettingsTest, SaveWritesTheTreeInOrder) {
    Start();
    auto& s = shell::App();
    // The bare name is written as set, with no backslash added. ENABLE_UPDATE stays 0 because the
    // start-up default is off.
    s.Conf_Name = QStringLiteral("Plant2"); // the bare form after New Configuration
    s.Device_IP_Address = QStringLiteral("192.168.2.10");
    s.Language_Name = QStringLiteral("Deutsch");
    s.Enable_Internet = true;
    QString error;
    ASSERT_TRUE(shell::Save_Setting(&error));
    EXPECT_EQ(
        dir.Read(QString::fromLatin1(k_xml)).toStdString(),
        std::string("<Conf_Settings><lastproj><projectname>Plant2</projectname></lastproj>"
                    "<Settings><IP_ADDRESS>192.168.2.10</IP_ADDRESS><LANGUAGE>Deutsch</LANGUAGE>"
                    "<INTERNET><ENABLE_INTERNET>1</ENABLE_INTERNET><ENABLE_UPDATE>0</ENABLE_UPDATE>"
                    "</INTERNET></Settings></Conf_Settings>"));
}

TEST_F(SettingsTest, SaveFailureAfterOptionsIsAnErrorBox) {
    Start();
    // A folder at the settings path makes the write fail.
    QDir().mkpath(dir.File(QString::fromLatin1(k_xml)));
    QString error;
    ASSERT_FALSE(shell::Save_Setting(&error));
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, shell::LT(1149) + QLatin1Char('\n') + error);
    // Save_Setting_Reported shows an error box with text 1149 followed by the error, and returns
    // false.
    EXPECT_FALSE(shell::Save_Setting_Reported(false));
}

} // namespace
