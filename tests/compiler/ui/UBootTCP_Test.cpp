#include "compiler/UBootTCP_Update.h"
#include "compiler/ui/UBootTCP.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/Stand_In_Program.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedDialogs;
using testing_support::Stand_In_Runs;

// Fixture holding the temporary folder tree and the global state each test changes; SetUp and
// TearDown bracket that state so the tests do not depend on their order.
class BootTcp : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    QString programDir, masterDir, confDir, pingRecord;
    // Device type in force before the test, put back by TearDown because Set_Device_Type changes
    // process-wide state.
    int savedType = 2;

    void SetUp() override {
        // Read before Reset_App_State so the type can be restored after the test.
        savedType = shell::Device_Type();
        shell::Reset_App_State();
        // Folders with blanks, and a configuration name with a double quote in it.
        programDir = dir.File("Program Files/Plendor Tool");
        masterDir = programDir + "/MASTER";
        confDir = programDir + "/PROJECTS/Plant \"North\" 1";
        QDir().mkpath(masterDir);
        // The bin folder is where per-model updaters and job operations look for project files.
        QDir().mkpath(confDir + "/bin");
        shell::App().Program_Dir = programDir;
        shell::App().Master_Dir = masterDir;
        shell::App().Conf_Dir = confDir;
        // Echoes go to a stand-in ping program that answers: no packet leaves this machine.
        pingRecord = dir.File("ping runs");
        const auto ping = testing_support::Stand_In(dir.File("tools/fake ping"), pingRecord);
        ASSERT_TRUE(testing_support::Write_Stand_In(ping));
        // Windows whose Echo_Method is Ping_Program run this program; TearDown sets the program
        // back to plain ping.
        plat::Set_Ping_Program(ping.path);
        // The window reads its captions and messages from Lang_Texts by number, so fixed English
        // texts for numbers 147 to 162 let the tests compare them literally.
        const std::pair<int, const char*> texts[] = {{147, "Update Firmware from Etherner (UDP)"},
                                                     {148, "Insert the IP Address of "},
                                                     {149, "Check the Connection the device"},
                                                     {150, "Ping"},
                                                     {151, "Cancel"},
                                                     {152, "Next"},
                                                     {153, "Update Device Options"},
                                                     {154, "Firmware"},
                                                     {155, "Read Firmware when finish"},
                                                     {156, "Project"},
                                                     {157, "Read Project when finish"},
                                                     {158, "Execute update firmware"},
                                                     {159, "Device Found!"},
                                                     {160, "Device Not Found!"},
                                                     {161, "Error!!! Check the Ip Address"},
                                                     {162, "Device not found in network"}};
        for (auto [n, t] : texts)
            shell::Lang_Texts()[n] = QString::fromLatin1(t);
    }
    // Undoes every global change made by SetUp and the tests: device type, app state, language
    // texts and the ping program.
    void TearDown() override {
        shell::Set_Device_Type(savedType);
        shell::Reset_App_State();
        shell::Load_Default_Texts();
        plat::Set_Ping_Program(QStringLiteral("ping"));
    }

    // Sets the four parts directly, without typing; as EditingTheAddressAfterAPingNeedsANewPing
    // shows, such a change still clears the ping flag.
    static void Set_Address(TFBootTCP& w, const char* a, const char* b, const char* c,
                            const char* d) {
        w.E_IP1->setText(a);
        w.E_IP2->setText(b);
        w.E_IP3->setText(c);
        w.E_IP4->setText(d);
    }
    // Current texts of the four parts in order, for whole-address comparisons.
    static QStringList Edits(const TFBootTCP& w) {
        return {w.E_IP1->text(), w.E_IP2->text(), w.E_IP3->text(), w.E_IP4->text()};
    }
    // Page 2 means the update button and firmware box show while Next, Cancel, the address parts
    // and Ping are hidden; isVisibleTo judges this relative to the window.
    static bool On_Page_2(const TFBootTCP& w) {
        return w.Btn_Update->isVisibleTo(&w) && w.CB_Firmware->isVisibleTo(&w) &&
               !w.Btn_Next->isVisibleTo(&w) && !w.Btn_Cancel->isVisibleTo(&w) &&
               !w.E_IP1->isVisibleTo(&w) && !w.Btn_Ping->isVisibleTo(&w);
    }
    // Shows the window, pings 127.0.0.1 through the stand-in and moves to page 2.
    void Reach_Page_2(TFBootTCP& w) {
        w.Echo_Method = plat::TEchoMethod::Ping_Program;
        w.show();
        Set_Address(w, "127", "0", "0", "1");
        w.Btn_Ping->click();
        // A failed ASSERT inside this helper leaves only the helper; the calling test keeps
        // running and its own checks then fail as well.
        ASSERT_TRUE(w.Esegui_Ping);
        w.Btn_Next->click();
        ASSERT_TRUE(On_Page_2(w));
    }
    // Arguments in order are firmware write, firmware read-back, project write and project
    // read-back; per-model updaters receive them as FW, FR, PW and PR, or NO when unchecked.
    void Set_Options(TFBootTCP& w, bool fw, bool rf, bool pw, bool pr) {
        w.CB_Firmware->setChecked(fw);
        w.CB_Read_Firm->setChecked(rf);
        w.CB_Conf->setChecked(pw);
        w.CB_Read_Conf->setChecked(pr);
    }
};

// A fresh window has a fixed size, the product code, captions from the fixture's texts, all four
// options checked and every address part at 0.
TEST_F(BootTcp, CreationTextsAndOptions) {
    shell::App().Product_Code = "QV31322";
    TFBootTCP w;
    EXPECT_EQ(w.size(), QSize(350, 233));
    EXPECT_EQ(w.L_SW_Code->text(), "QV31322");
    EXPECT_EQ(w.windowTitle(), "Update Firmware from Etherner (UDP)");
    EXPECT_EQ(w.L_SW_Desc->text(), "Update Firmware from Etherner (UDP)");
    EXPECT_EQ(w.L_Ping->text(), "Check the Connection the device");
    EXPECT_EQ(w.Btn_Update->text(), "Execute update firmware");
    EXPECT_EQ(w.CB_Read_Conf->text(), "Read Project when finish");
    for (QCheckBox* c : {w.CB_Firmware, w.CB_Read_Firm, w.CB_Conf, w.CB_Read_Conf})
        EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(Edits(w), QStringList({"0", "0", "0", "0"}));
    // The opener sets the BACnet type through the property.
    EXPECT_TRUE(w.setProperty("BACnetType", 1));
    // setProperty returning true above means BACnetType is a declared property, and the field
    // holds the value written through it.
    EXPECT_EQ(w.BACnetType, 1);
}

// Set_Lang renews captions at once, but the address prompt is rebuilt only when the window is
// shown again, from text 148 followed by a code tied to the device type.
TEST_F(BootTcp, LanguageChangeRenewsCaptionsButNotTheAddressPrompt) {
    TFBootTCP w;
    w.show();
    const QString prompt = w.L_IP_Address->text();
    shell::Lang_Texts()[148] = "Indirizzo IP di ";
    shell::Lang_Texts()[152] = "Avanti";
    // Called by name through the meta-object, so Set_Lang must be a slot or invokable method.
    QMetaObject::invokeMethod(&w, "Set_Lang");
    EXPECT_EQ(w.Btn_Next->text(), "Avanti");
    EXPECT_EQ(w.L_IP_Address->text(), prompt);
    w.hide();
    w.show();
    EXPECT_EQ(w.L_IP_Address->text(), "Indirizzo IP di QH31322");
}

// The stored address is trimmed before use; a short, long, out-of-range, non-numeric or empty one
// leaves the parts as they were.
TEST_F(BootTcp, ShowingFillsTheEditsOnlyFromAValidStoredAddress) {
    shell::Set_Device_Type(5);
    TFBootTCP w;
    // Stored after construction, so the parts are filled when the window is shown, not in the
    // constructor.
    shell::App().Device_IP_Address = " 192.168.2.205 ";
    w.show();
    EXPECT_EQ(Edits(w), QStringList({"192", "168", "2", "205"}));
    EXPECT_EQ(w.L_IP_Address->text(), "Insert the IP Address of QH31311");
    EXPECT_TRUE(w.E_IP1->isVisibleTo(&w));
    EXPECT_FALSE(w.Btn_Update->isVisibleTo(&w));
    EXPECT_FALSE(w.CB_Firmware->isVisibleTo(&w));
    EXPECT_EQ(w.E_IP3->pos(), QPoint(147, 97));
    w.hide();
    // Each bad value follows the valid one, so unchanged parts prove it was rejected rather than
    // parsed.
    for (const char* stored : {"10.0.0", "10.0.0.1.5", "10.0.0.256", "10.0.x.1", ""}) {
        shell::App().Device_IP_Address = stored;
        w.show();
        EXPECT_EQ(Edits(w), QStringList({"192", "168", "2", "205"})) << stored;
        w.hide();
    }
}

// In the first three parts a dot moves focus to the next part and is not typed; in the last part
// it stays as text.
TEST_F(BootTcp, DotMovesOnInTheFirstThreePartsAndIsTypedInTheLast) {
    TFBootTCP w;
    w.show();
    // Key events reach a focused widget only in the active window.
    QApplication::setActiveWindow(&w);
    Set_Address(w, "", "", "", "");
    w.E_IP1->setFocus();
    QTest::keyClicks(w.E_IP1, "10");
    QTest::keyClick(w.E_IP1, '.');
    EXPECT_EQ(w.E_IP1->text(), "10");
    EXPECT_TRUE(w.E_IP2->hasFocus());
    // The key goes to E_IP3 without focusing it first, and the dot still advances to E_IP4.
    QTest::keyClick(w.E_IP3, '.');
    EXPECT_EQ(w.E_IP3->text(), "");
    EXPECT_TRUE(w.E_IP4->hasFocus());
    QTest::keyClicks(w.E_IP4, "4.");
    EXPECT_EQ(w.E_IP4->text(), "4.");
}

// With the first part selected, typing a whole address replaces each part, so old digits such as
// the final 5 are not kept beside the new ones.
TEST_F(BootTcp, TypingAnAddressOverTheOldOneReplacesEveryPart) {
    TFBootTCP w;
    w.show();
    QApplication::setActiveWindow(&w);
    Set_Address(w, "10", "0", "0", "5");
    w.E_IP1->setFocus();
    w.E_IP1->selectAll();
    // Each key goes to whichever part holds the focus at that moment, so the dot handling decides
    // where the next digits land.
    for (QChar c : QStringLiteral("10.0.0.6"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    EXPECT_EQ(Edits(w), (QStringList{"10", "0", "0", "6"}));
    // Address_Text joins the four parts with dots.
    EXPECT_EQ(w.Address_Text(), "10.0.0.6");
}

// Next checks the ping flag: without a successful ping it shows the error, stays on page 1 and
// stores no address.
TEST_F(BootTcp, NextRefusesWithoutAPing) {
    TFBootTCP w;
    w.show();
    ScriptedDialogs dialogs;
    dialogs.Expect(plat::TMsgKind::Error, "Device not found in network");
    w.Btn_Next->click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(On_Page_2(w));
    EXPECT_TRUE(w.Btn_Next->isVisibleTo(&w));
    EXPECT_TRUE(shell::App().Device_IP_Address.isEmpty());
}

// Each address is rejected before any echo: a part over 255, a part with a dot, an empty part, a
// name and a negative number.
TEST_F(BootTcp, AddressThatIsNoAddressIsNeverPinged) {
    TFBootTCP w;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    for (auto a : {std::array{"127", "0", "0", "256"}, std::array{"127", "0", "0", "1.2"},
                   std::array{"127", "0", "", "1"}, std::array{"localhost", "0", "0", "1"},
                   std::array{"-1", "0", "0", "1"}}) {
        Set_Address(w, a[0], a[1], a[2], a[3]);
        w.Btn_Ping->click();
        EXPECT_EQ(w.LPing->text(), "Error!!! Check the Ip Address");
        EXPECT_FALSE(w.Esegui_Ping);
    }
    // The record stays empty, so no ping program ran for any of the five.
    EXPECT_TRUE(Stand_In_Runs(pingRecord).empty());
}

TEST_F(BootTcp, FailedPingShowsNotFoundAndNextRefuses) {
    const auto silent = testing_support::Stand_In(dir.File("tools/silent ping"), pingRecord, 1);
    ASSERT_TRUE(testing_support::Write_Stand_In(silent));
    plat::Set_Ping_Program(silent.path);
    TFBootTCP w;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    Set_Address(w, "127", "0", "0", "1");
    w.Btn_Ping->click();
    // ping_ keeps the outcome of the last echo: 2 here for not found, 1 in the next test for
    // found.
    EXPECT_EQ(w.ping_, 2);
    EXPECT_FALSE(w.Esegui_Ping);
    EXPECT_EQ(w.LPing->text(), "Device Not Found!");
    EXPECT_TRUE(w.LPing->styleSheet().contains("red"));
    ScriptedDialogs dialogs;
    dialogs.Expect(plat::TMsgKind::Error, "Device not found in network");
    w.Btn_Next->click();
    EXPECT_FALSE(On_Page_2(w));
}

// Parts with a blank, leading zeros or 000 are read as numbers, so both the pinged and the stored
// address come out as 127.0.0.1.
TEST_F(BootTcp, SuccessfulPingLetsNextPassAndStoresThePlainAddress) {
    TFBootTCP w;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    Set_Address(w, " 127", "000", "0", "01");
    w.Btn_Ping->click();
    EXPECT_EQ(w.ping_, 1);
    EXPECT_TRUE(w.Esegui_Ping);
    EXPECT_EQ(w.LPing->text(), "Device Found!");
    EXPECT_TRUE(w.LPing->styleSheet().contains("green"));
    const auto runs = Stand_In_Runs(pingRecord);
    ASSERT_EQ(runs.size(), 1u);
    // The address is the last argument passed to the ping program.
    EXPECT_EQ(runs[0].args.last(), "127.0.0.1");
    w.Btn_Next->click();
    EXPECT_TRUE(On_Page_2(w));
    // Next stores the address only once the check has passed.
    EXPECT_EQ(shell::App().Device_IP_Address, "127.0.0.1");
    EXPECT_EQ(w.L_Options->pos(), QPoint(16, 75));
    EXPECT_EQ(w.CB_Read_Conf->pos(), QPoint(56, 165));
    EXPECT_EQ(w.Btn_Update->x(), 16);
}

// Changing any part after a good ping clears the flag, so Next refuses until the changed address
// is pinged.
TEST_F(BootTcp, EditingTheAddressAfterAPingNeedsANewPing) {
    TFBootTCP w;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    Set_Address(w, "127", "0", "0", "1");
    w.Btn_Ping->click();
    ASSERT_TRUE(w.Esegui_Ping);
    w.E_IP4->setText("2");
    EXPECT_FALSE(w.Esegui_Ping);
    ScriptedDialogs dialogs;
    dialogs.Expect(plat::TMsgKind::Error, "Device not found in network");
    w.Btn_Next->click();
    EXPECT_FALSE(On_Page_2(w));
    EXPECT_TRUE(dialogs.Done());
    // A new ping of the changed address lets it pass.
    w.Btn_Ping->click();
    w.Btn_Next->click();
    EXPECT_TRUE(On_Page_2(w));
    // The stored address is the one pinged last.
    EXPECT_EQ(shell::App().Device_IP_Address, "127.0.0.2");
}

// Hiding and showing again returns to page 1 and clears the ping flag; the parts are refilled from
// the address Next stored.
TEST_F(BootTcp, ShowingAgainStartsOnPage1WithoutAPing) {
    TFBootTCP w;
    Reach_Page_2(w);
    w.hide();
    w.show();
    EXPECT_FALSE(On_Page_2(w));
    EXPECT_FALSE(w.Esegui_Ping);
    EXPECT_EQ(Edits(w), QStringList({"127", "0", "0", "1"}));
}

// Uses the window's default echo method, an ICMP echo to the loopback address, and skips where the
// process cannot open an ICMP socket.
TEST_F(BootTcp, LoopbackAnswersARealEcho) {
    if (!plat::Icmp_Socket_Method()) GTEST_SKIP() << "no ICMP socket can be opened by this process";
    TFBootTCP w;
    w.show();
    Set_Address(w, "127", "0", "0", "1");
    w.Btn_Ping->click();
    EXPECT_TRUE(w.Esegui_Ping);
    EXPECT_EQ(w.LPing->text(), "Device Found!");
    EXPECT_TRUE(Stand_In_Runs(pingRecord).empty()); // the socket was used, not the program
}

// One per-model case: device type, updater file in the program folder, image in the master folder,
// and whether the last argument is the bin folder or bank.bin inside it.
struct CommandCase {
    int type;
    const char* program;
    const char* image;
    bool folder;
};

// gtest prints parameters through this overload in failure messages; the type alone identifies a
// case.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

// Test names come from the type alone, and gtest needs them unique, so each type appears once in
// the list.
std::string Command_Case_Name(const ::testing::TestParamInfo<CommandCase>& p) {
    return "Type" + std::to_string(p.param.type);
}

class BootTcpExecute : public BootTcp, public ::testing::WithParamInterface<CommandCase> {};

// Three Update clicks with different boxes. Each run gets the address, a fixed second argument,
// four flags, the image and the last path, and no job file is written.
TEST_P(BootTcpExecute, StartsTheModelUpdaterWithItsArguments) {
    const CommandCase& c = GetParam();
    shell::Set_Device_Type(c.type);
    const QString record = dir.File("updater runs");
    ASSERT_TRUE(testing_support::Write_Stand_In(
        testing_support::Stand_In(programDir + "/" + c.program, record)));
    TFBootTCP w;
    Reach_Page_2(w);
    const QString image = masterDir + "/" + c.image;
    const QString last = c.folder ? confDir + "/bin" : confDir + "/bin/bank.bin";

    // The first click uses the defaults, all four boxes checked.
    w.Btn_Update->click();
    Set_Options(w, false, false, false, false);
    w.Btn_Update->click();
    Set_Options(w, true, false, false, true);
    w.Btn_Update->click();

    const auto runs = Stand_In_Runs(record);
    ASSERT_EQ(runs.size(), 3u);
    // Every run used this case's updater.
    for (const auto& r : runs)
        EXPECT_EQ(r.program, c.program);
    EXPECT_EQ(runs[0].args,
              QStringList({"127.0.0.1", "2007", "FW", "FR", "PW", "PR", image, last}));
    EXPECT_EQ(runs[1].args,
              QStringList({"127.0.0.1", "2007", "NO", "NO", "NO", "NO", image, last}));
    EXPECT_EQ(runs[2].args,
              QStringList({"127.0.0.1", "2007", "FW", "NO", "NO", "PR", image, last}));
    EXPECT_TRUE(On_Page_2(w)); // the window stays on its options
    EXPECT_FALSE(QFile::exists(programDir + "/Ethernet_Update.xml"));
}

// Types 0 and 9 share one updater and image.
INSTANTIATE_TEST_SUITE_P(
    Types, BootTcpExecute,
    ::testing::Values(CommandCase{2, "TCP_31322_Update.exe", "sim31322.sim", false},
                      CommandCase{3, "TCP_31327_Update.exe", "sim31327.sim", false},
                      CommandCase{5, "TCP_31311_Update.exe", "sim31311.sim", true},
                      CommandCase{8, "TCP_31316_Update.exe", "sim31316.sim", true},
                      CommandCase{11, "TCP_31333_Update.exe", "sim31333.sim", true},
                      CommandCase{0, "TCP_31342_Update.exe", "sim31342.sim", false},
                      CommandCase{9, "TCP_31342_Update.exe", "sim31342.sim", false}),
    Command_Case_Name);

// One job case: device type, BACnet type set through the property, and the title, protection and
// file list expected in the written job.
struct JobCase {
    int type;
    int bacnetType;
    const char* title;
    const char* protection;
    QStringList allFiles; // Ope_FileName of every operation with all boxes checked
};

void PrintTo(const JobCase& c, std::ostream* os) {
    *os << "type " << c.type << ", BACnet type " << c.bacnetType;
}

std::string Job_Case_Name(const ::testing::TestParamInfo<JobCase>& p) {
    return "Type" + std::to_string(p.param.type) + "_BACnet" + std::to_string(p.param.bacnetType);
}

class BootTcpJobExecute : public BootTcp, public ::testing::WithParamInterface<JobCase> {};

// Loads the job into the caller's tree and returns its root; a load failure is reported with the
// parser's message, but the test goes on.
plat::Xml_Node Job_Root(const QString& path, plat::Xml_Tree& doc) {
    QString error;
    EXPECT_TRUE(plat::Xml_Load_File(path, doc, &error)) << error.toStdString();
    return plat::Xml_Root(doc);
}

// Ope_FileName of each child of Operations in document order; empty when there are no operations.
QStringList Job_Files(plat::Xml_Node root) {
    QStringList files;
    for (const plat::Xml_Node& op : plat::Xml_Children(plat::Xml_Child(root, "Operations")))
        files << plat::Xml_Text(plat::Xml_Child(op, "Ope_FileName"));
    return files;
}

TEST_P(BootTcpJobExecute, WritesTheJobThenStartsTheSharedUpdater) {
    const JobCase& c = GetParam();
    shell::Set_Device_Type(c.type);
    const QString record = dir.File("updater runs");
    const QString found = dir.File("job the updater found.xml");
    testing_support::TStand_In updater =
        testing_support::Stand_In(programDir + "/Ethernet_Update.exe", record);
    updater.companion = "Ethernet_Update.xml";
    updater.companionCopy = found;
    ASSERT_TRUE(testing_support::Write_Stand_In(updater));
    TFBootTCP w;
    w.setProperty("BACnetType", c.bacnetType);
    Reach_Page_2(w);
    // No job exists before the first Update click.
    ASSERT_FALSE(QFile::exists(programDir + "/Ethernet_Update.xml"));

    w.Btn_Update->click();
    auto runs = Stand_In_Runs(record);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, "Ethernet_Update.exe");
    EXPECT_TRUE(runs[0].args.isEmpty());
    {
        // The job was in place when the updater started.
        plat::Xml_Tree doc;
        const plat::Xml_Node root = Job_Root(found, doc);
        EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "Title")), c.title);
        EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "IP_Address_Dev")), "127.0.0.1");
        EXPECT_EQ(
            plat::Xml_Text(plat::Xml_Child(plat::Xml_Child(root, "Protections"), "Protection")),
            c.protection);
        QStringList expected;
        for (const QString& f : c.allFiles)
            expected << (f.startsWith("Sim") ? masterDir + "/" + f : confDir + "/bin/" + f);
        EXPECT_EQ(Job_Files(root), expected);
    }

    // A second run with no write box: the job is rewritten with no operation at all.
    Set_Options(w, false, true, false, true);
    // Read-back boxes alone still start the updater, with a job whose Operations element has no
    // children.
    w.Btn_Update->click();
    runs = Stand_In_Runs(record);
    ASSERT_EQ(runs.size(), 2u);
    plat::Xml_Tree doc;
    const plat::Xml_Node root = Job_Root(found, doc);
    EXPECT_TRUE(Job_Files(root).isEmpty());
    EXPECT_TRUE(plat::Xml_Children(plat::Xml_Child(root, "Operations")).isEmpty());
}

// Type 7 gives a different protection for each BACnet type, while types 6 and 1006 give the same
// job.
INSTANTIATE_TEST_SUITE_P(
    Types, BootTcpJobExecute,
    ::testing::Values(
        JobCase{1, 0, "Korvex - QV31338 Ethernet Update", "0x63", {"Sim31338.sim", "bank.bin"}},
        JobCase{7,
                1,
                "Korvex - QV31403 Ethernet Update",
                "0x111",
                {"Sim31403.sim", "bank.bin", "bank2.bin"}},
        JobCase{7,
                0,
                "Korvex - QV31403 Ethernet Update",
                "0xDB",
                {"Sim31403.sim", "bank.bin", "bank2.bin"}},
        JobCase{4,
                0,
                "Korvex - QV31351 Ethernet Update",
                "0x6C",
                {"Sim31351.sim", "bank.bin", "bank2.bin"}},
        JobCase{
            6,
            0,
            "Korvex - QV31356 Ethernet Update",
            "0x66",
            {"Sim31356.sim", "Sim31356_K64.sim", "bank.bin", "bank1_MK64.bin", "bank2_MK64.bin"}},
        JobCase{
            1006,
            0,
            "Korvex - QV31356 Ethernet Update",
            "0x66",
            {"Sim31356.sim", "Sim31356_K64.sim", "bank.bin", "bank1_MK64.bin", "bank2_MK64.bin"}},
        JobCase{16, 0, "Korvex - QV31237 Ethernet Update", "0x4AA", {"Sim31237.sim", "bank.bin"}},
        JobCase{14,
                0,
                "Korvex - QV31425 Ethernet Update",
                "0x21F",
                {"Sim31425.sim", "bank.bin", "bank1.bin", "bank2.bin"}},
        JobCase{15,
                0,
                "Korvex - QV31508 Ethernet Update",
                "0x28C",
                {"Sim31508.sim", "bank.bin", "bank1.bin", "bank2.bin"}}),
    Job_Case_Name);

// When the job file cannot be written, its error is shown and the updater is not started.
TEST_F(BootTcp, JobThatCannotBeWrittenIsReportedAndNothingStarts) {
    shell::Set_Device_Type(14);
    const QString record = dir.File("updater runs");
    ASSERT_TRUE(testing_support::Write_Stand_In(
        testing_support::Stand_In(programDir + "/Ethernet_Update.exe", record)));
    // A folder where the job file should go.
    QDir().mkpath(programDir + "/Ethernet_Update.xml/blocked");
    QString error;
    // Saving straight into the blocked path yields the exact error text the window must show.
    ASSERT_FALSE(compiler::Save_Ethernet_Job(QDomDocument(), programDir, &error));
    TFBootTCP w;
    Reach_Page_2(w);
    ScriptedDialogs dialogs;
    dialogs.Expect(plat::TMsgKind::Error, error);
    w.Btn_Update->click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(Stand_In_Runs(record).empty());
}

} // namespace
