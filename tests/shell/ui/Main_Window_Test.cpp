/*
 * Tests the window registry and the main window of the shell. Start sets the device type, resets
 * the program state, points the program folder at a temporary folder and builds the windows, with
 * named windows replaced by TTest_Window or by empty placeholders. TTest_Window writes each
 * showing and each language refresh into one static log, and the log's order is what most tests
 * compare. Buttons of the main window are clicked and the test checks which window opened, which
 * services ran and in what order, and which messages appeared. TearDown destroys the windows and
 * puts the shared program state back, so that no test leaks state into the next.
 */
#include "platform/Browser.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Model_Tables.h"
#include "shell/Neighbour_Services.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/UPlendoreFirmWare.h"
#include "shell/ui/USetting.h"
#include "shell/ui/Window_List.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

// A stand-in window that records its showings and its language refreshes.
class TTest_Window : public QDialog {
    Q_OBJECT
  public:
    // The parent goes on to QDialog, so a window built by this factory becomes a child of the main
    // window, as the parent check in the first test expects.
    explicit TTest_Window(QWidget* parent) : QDialog(parent) {}
    // Q_INVOKABLE puts Set_Lang into the meta-object, which lets the language-refresh test find
    // "Set_Lang()" with indexOfMethod.
    Q_INVOKABLE void Set_Lang();
    // A function-local static, so it is shared by every instance and every test. Start clears it
    // after the windows are built, and tests that need a fresh log part-way through clear it
    // themselves.
    static QStringList& Log() {
        static QStringList log;
        return log;
    }

  protected:
    // Builds "show <name>" and then appends " key=value" for each of the three properties that is
    // set, in this fixed order. For example, Only_View set to true on FBACnetSetAccess gives "show
    // FBACnetSetAccess Only_View=true".
    void showEvent(QShowEvent* e) override {
        QString entry = QStringLiteral("show ") + objectName();
        for (const char* p : {"Only_View", "Form_Type", "BACnetType"})
            if (property(p).isValid())
                entry +=
                    QStringLiteral(" %1=%2").arg(QString::fromLatin1(p), property(p).toString());
        Log() << entry;
        QDialog::showEvent(e);
        // Queues accept for the next pass of the event loop, so a modal showing by the main window
        // returns Accepted without any input.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// The order of these lines in the log is what the language-change test checks.
void TTest_Window::Set_Lang() {
    Log() << QStringLiteral("Set_Lang ") + objectName();
}

namespace {

using plat::TMsgKind;
using plat::TMsgResult;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// Matches Window_Factory. Start maps each name in its first list to this function.
QDialog* Create_Test_Window(QWidget* parent) {
    return new TTest_Window(parent);
}

// Each test calls Start itself, because the device type and the overrides differ from test to
// test. Tests that never call Start leave main null.
class MainWindowTest : public ::testing::Test {
  protected:
    // stand_ins: windows replaced by a recording stand-in; placeholders: windows forced to be
    // empty placeholders whatever units the program has.
    void Start(int deviceType, const QStringList& stand_ins = {},
               const QStringList& placeholders = {}) {
        // These three steps run before the windows are built, so the settings, PROJECTS and
        // LANGUAGE folders land in the temporary folder, as the start-up test checks.
        shell::Set_Device_Type(deviceType);
        shell::Reset_App_State();
        shell::Set_Program_Dir_Override(dir.Path());
        QHash<QString, shell::Window_Factory> overrides;
        for (const QString& name : stand_ins)
            overrides.insert(name, &Create_Test_Window);
        // QHash::insert replaces the value of an existing key, so a name given in both lists ends
        // up a placeholder.
        for (const QString& name : placeholders)
            overrides.insert(name, nullptr);
        // qobject_cast gives nullptr if Create_Windows returns anything but the main window class,
        // and the ASSERT below stops the test in that case.
        main = qobject_cast<shell::TFPlendoreFirmWare*>(shell::Create_Windows(overrides));
        ASSERT_NE(main, nullptr);
        // Drops any log entries made while the windows were built, so that a test sees only what
        // its own actions caused.
        TTest_Window::Log().clear();
    }
    // The windows are destroyed first. The folder override, the service hooks, device type 2 and
    // the default texts are then restored, so that hooks set by one test and texts loaded by
    // another do not carry over.
    void TearDown() override {
        shell::Destroy_Windows();
        shell::Set_Program_Dir_Override(QString());
        shell::Neighbour_Services() = shell::TNeighbour_Services();
        shell::Set_Device_Type(2);
        shell::Load_Default_Texts();
    }
    // Looks the control up by name through the main window. The result is null if the name is
    // missing or the control is no push button.
    QPushButton* Button(const char* name) {
        return qobject_cast<QPushButton*>(main->Control(QString::fromLatin1(name)));
    }
    // The cast result is used without a check, so a missing control, or one that is no label,
    // crashes here instead of failing an expectation.
    QString Label(const char* name) {
        return qobject_cast<QLabel*>(main->Control(QString::fromLatin1(name)))->text();
    }

    // Declared before main and destroyed with the fixture, so the folder outlives the windows that
    // TearDown destroys.
    TempDir dir;
    shell::TFPlendoreFirmWare* main = nullptr;
};

// Before Start, lookups give nullptr. After it, only the main window exists. Each table entry's id
// equals its index, and Window(id) creates the window on first use, as a child of main, and
// returns the same one afterwards. That gives main 35 direct dialog children out of the 36
// entries.
TEST_F(MainWindowTest, CreatesTheMainWindowAtStartAndTheOthersWhenFirstAskedFor) {
    EXPECT_EQ(shell::Window(shell::Window_Id::FAbout), nullptr); // no program running
    EXPECT_EQ(shell::Window<shell::TFOpenConf>(), nullptr);
    Start(2, {QStringLiteral("FSetting")});
    const auto table = shell::Window_Table();
    ASSERT_EQ(table.size(), 36);
    EXPECT_STREQ(table.front().instanceName, "FPlendoreFirmWare");
    EXPECT_STREQ(table[1].instanceName, "Fsaveproj");
    EXPECT_STREQ(table[35].instanceName, "FTopicTemplate");
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].id, shell::Window_Id(i)) << table[i].instanceName;
    EXPECT_EQ(shell::Created_Window(shell::Window_Id::FPlendoreFirmWare), main);
    for (const auto& e : table.subspan(1))
        EXPECT_EQ(shell::Created_Window(e.id), nullptr) << e.instanceName;
    EXPECT_TRUE(main->findChildren<QDialog*>(Qt::FindDirectChildrenOnly).isEmpty());
    for (const auto& e : table) {
        QDialog* w = shell::Window(e.id);
        ASSERT_NE(w, nullptr) << e.instanceName;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(e.instanceName));
        EXPECT_EQ(shell::Created_Window(e.id), w);
        EXPECT_EQ(shell::Window(e.id), w) << "created once";
        if (w != main) {
            EXPECT_EQ(w->parent(), main);
        }
    }
    EXPECT_EQ(main->findChildren<QDialog*>(Qt::FindDirectChildrenOnly).size(), 35);
    // Every window whose unit has not landed is a placeholder titled with its instance name.
    for (const auto& e : table) {
        QDialog* w = shell::Window(e.id);
        // Entries with a factory are real windows, and so is FSetting, which Start replaced with
        // TTest_Window. Every other entry must be a placeholder.
        if (e.factory || e.id == shell::Window_Id::FSetting) {
            EXPECT_FALSE(shell::Is_Placeholder(w)) << e.instanceName;
            continue;
        }
        EXPECT_TRUE(shell::Is_Placeholder(w)) << e.instanceName;
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(e.instanceName));
    }
    EXPECT_FALSE(shell::Is_Placeholder(shell::Window(shell::Window_Id::FSetting)));
}

// Each window is found by its class: the class of every window is "T" followed by its name.
// A class that is no window of the table, and a window a stand-in replaced, give nullptr.
TEST_F(MainWindowTest, EveryWindowIsFoundByItsClass) {
    // FSetting is replaced, so it is skipped in the loop and its class lookup is expected to fail.
    Start(2, {QStringLiteral("FSetting")});
    for (const auto& e : shell::Window_Table()) {
        if (e.id == shell::Window_Id::FSetting) continue;
        QDialog* w = shell::Window(e.id);
        ASSERT_NE(w, nullptr) << e.instanceName;
        const QString className = QString::fromLatin1(w->metaObject()->className());
        // section with index -1 keeps only the part after the last "::". For example,
        // "shell::TFOpenConf" becomes "TFOpenConf", which equals "T" + "FOpenConf".
        EXPECT_EQ(className.section(QStringLiteral("::"), -1),
                  QStringLiteral("T") + QString::fromLatin1(e.instanceName));
        EXPECT_EQ(shell::Window(*w->metaObject()), w) << e.instanceName;
    }
    EXPECT_EQ(shell::Window<shell::TFPlendoreFirmWare>(), main);
    EXPECT_EQ(shell::Window<shell::TFOpenConf>(), shell::Window(shell::Window_Id::FOpenConf));
    // TTest_Window is the class of the FSetting instance, but no table entry has that class, so
    // the lookup gives nullptr.
    EXPECT_EQ(shell::Window(TTest_Window::staticMetaObject), nullptr);
    EXPECT_EQ(shell::Window(QDialog::staticMetaObject), nullptr);
    EXPECT_NE(shell::Window(shell::Window_Id::FSetting), nullptr);
    EXPECT_EQ(shell::Window(TFSetting::staticMetaObject), nullptr) << "a stand-in";
}

// The main window first, then New Configuration, both communication-parameter windows, the
// Ethernet update window, the network window, the slave editor, master options, the slave
// editor's three dialogs, Define Offset, the GSDML file-name window, Open Configuration, Ping,
// Software Options and the certificate, IEC 61850, MQTT topic and topic-template windows.
TEST_F(MainWindowTest, TheWindowTableSaysWhatALanguageChangeDoesToEachWindow) {
    using shell::Window_Id;
    // The table is static, so its order can be checked before Start.
    EXPECT_EQ(shell::Language_Refresh_Order(),
              (QVector<Window_Id>{Window_Id::FPlendoreFirmWare,
                                  Window_Id::Fsaveproj,
                                  Window_Id::Fpargen,
                                  Window_Id::FParGen2,
                                  Window_Id::FBootTCP,
                                  Window_Id::FPROFI_Network,
                                  Window_Id::FProfi_Dev,
                                  Window_Id::FMasterOptions,
                                  Window_Id::FAddModule,
                                  Window_Id::FAddUsrPrm,
                                  Window_Id::FMoveModule,
                                  Window_Id::FDefOffset,
                                  Window_Id::FProfinetFileName,
                                  Window_Id::FOpenConf,
                                  Window_Id::FPingExecute,
                                  Window_Id::FSetting,
                                  Window_Id::FTLS_Server_Known_Cert,
                                  Window_Id::FIEC61850_Variables,
                                  Window_Id::FMQTT_Set_Topic,
                                  Window_Id::FTopicTemplate}));
    // Change_Language reaches the Set_Lang of each window it refreshes; only the About,
    // ping-result and serial update windows are without Set_Lang.
    Start(2);
    QStringList fixed;
    for (const auto& e : shell::Window_Table()) {
        // Every At_Once window must offer a Set_Lang() method. The Fixed windows are collected in
        // table order.
        if (e.lang == shell::Lang_Refresh::At_Once) {
            EXPECT_GE(shell::Window(e.id)->metaObject()->indexOfMethod("Set_Lang()"), 0)
                << e.instanceName;
        }
        if (e.lang == shell::Lang_Refresh::Fixed) fixed << QString::fromLatin1(e.instanceName);
    }
    EXPECT_EQ(fixed, (QStringList{"FAbout", "FBootSer", "FPing"}));
}

TEST_F(MainWindowTest, AStandInForAWindowOfNoNameIsRefused) {
    // Not Start: the test calls Create_Windows directly, so it can see the exception for an
    // override name that the table does not have.
    const QHash<QString, shell::Window_Factory> overrides = {
        {QStringLiteral("FNoSuchWindow"), &Create_Test_Window}};
    EXPECT_THROW(shell::Create_Windows(overrides), std::invalid_argument);
    // After the throw, no main window is left registered.
    EXPECT_EQ(shell::Window(shell::Window_Id::FPlendoreFirmWare), nullptr);
}

// There is no settings file enabling the internet options, so the update timer stays off and the
// link stays hidden. isVisibleTo(main) is used because main itself is never shown.
TEST_F(MainWindowTest, StartUpShowsTheModelAndTheFirstRunState) {
    Start(2);
    EXPECT_EQ(main->windowTitle(),
              QStringLiteral("Korvex - Configurator QV31322 -  PROFIBUS Master /  Ethernet"));
    EXPECT_EQ(Label("L_SW_Code"), QStringLiteral("QV31322"));
    EXPECT_EQ(Label("L_SW_Desc"), QStringLiteral("PROFIBUS Master / Ethernet - Converter"));
    EXPECT_EQ(Label("L_Name_Conf"), shell::LT(8));
    EXPECT_EQ(Label("L_Name_Conf_L2"), shell::LT(9));
    EXPECT_EQ(shell::App().Conf_Dir, dir.File(QStringLiteral("PROJECTS")));
    EXPECT_FALSE(main->Timer_Update->isActive());
    EXPECT_FALSE(main->LL_Update->isVisibleTo(main));
    EXPECT_EQ(main->LL_Update->text(), shell::Update_Link_Caption(2, shell::LT(388)));
    EXPECT_EQ(Button("btn_Network")->text(), shell::LT(15));
    EXPECT_EQ(Button("Btn_BACnet_Access")->text(), QStringLiteral("BACnet Access"));
    EXPECT_EQ(main->Control(QStringLiteral("btn_Exit"))->toolTip(), shell::LT(20));
    for (const char* d : {"MASTER", "PROJECTS", "SETTING", "LANGUAGE"})
        EXPECT_TRUE(QDir(dir.File(QString::fromLatin1(d))).exists()) << d;
}

TEST_F(MainWindowTest, TimerRunsWhenBothInternetOptionsAreOn) {
    // Written before Start so that it is read at start-up. Both flags are 1, so the timer starts
    // with a 60000 ms interval.
    dir.Write(QStringLiteral("Plendor_ZERADe2Zez.xml"),
              "<Conf_Settings><Settings><INTERNET><ENABLE_INTERNET>1</ENABLE_INTERNET>"
              "<ENABLE_UPDATE>1</ENABLE_UPDATE></INTERNET></Settings></Conf_Settings>");
    Start(2);
    EXPECT_TRUE(main->Timer_Update->isActive());
    EXPECT_EQ(main->Timer_Update->interval(), 60000);

    int checks = 0;
    // True on the first call only. The first tick shows the link and sets the interval to 7200000
    // ms, and the second tick hides the link again.
    shell::Neighbour_Services().Check_Version = [&] { return ++checks == 1; };
    main->Timer_UpdateTimer();
    EXPECT_TRUE(main->LL_Update->isVisibleTo(main));
    EXPECT_EQ(main->Timer_Update->interval(), 7200000);
    EXPECT_TRUE(main->Timer_Update->isActive());
    main->Timer_UpdateTimer();
    EXPECT_FALSE(main->LL_Update->isVisibleTo(main));
    EXPECT_EQ(checks, 2);
}

// With the default hooks, a tick still moves the interval to 7200000 ms but never shows the link.
TEST_F(MainWindowTest, WithoutAnInstalledVersionCheckTheLinkStaysHidden) {
    Start(2);
    main->Timer_UpdateTimer();
    EXPECT_FALSE(main->LL_Update->isVisibleTo(main));
    EXPECT_EQ(main->Timer_Update->interval(), 7200000);
}

TEST_F(MainWindowTest, StepButtonsWithoutConfigurationFolderSayProjectNotValid) {
    Start(2, {QStringLiteral("FPROFI_Network")});
    // An empty Conf_Dir makes the step button show message LT(21) and not open the network window,
    // whose replacement would have logged a show.
    shell::App().Conf_Dir.clear();
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Plain, shell::LT(21));
    Button("btn_Network")->click();
    EXPECT_TRUE(TTest_Window::Log().isEmpty());
}

struct DispatchCase {
    int type;
    const char* button;
    const char* expected; // log line of the window shown
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << "type " << c.type << ", " << c.button;
}

class StepDispatchTest : public MainWindowTest,
                         public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(StepDispatchTest, OpensTheWindowOfTheButton) {
    const DispatchCase& c = GetParam();
    // Every window that any case opens is replaced, so each show is logged and returns at once.
    Start(c.type,
          {QStringLiteral("FPROFI_Network"), QStringLiteral("FPingExecute"),
           QStringLiteral("Fpargen"), QStringLiteral("FParGen2"), QStringLiteral("FDefOffset"),
           QStringLiteral("FBACnetAccess"), QStringLiteral("FBACnetSetAccess"),
           QStringLiteral("FBACnet_BDT"), QStringLiteral("FIEC61850_Variables"),
           QStringLiteral("FTLS_Server_Known_Cert"), QStringLiteral("FMQTT_Set_Topic"),
           QStringLiteral("FBootTCP"), QStringLiteral("FBootCAN"), QStringLiteral("FBoot"),
           QStringLiteral("FAbout"), QStringLiteral("FSetting")});
    Button(c.button)->click();
    // Exactly one line, so a button opens only its own window. Properties set before the showing
    // appear in the line, as in "show FBoot Form_Type=2".
    EXPECT_EQ(TTest_Window::Log(), QStringList{QString::fromLatin1(c.expected)});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, StepDispatchTest,
    ::testing::Values(DispatchCase{2, "btn_Network", "show FPROFI_Network"},
                      DispatchCase{2, "Btn_Ping", "show FPingExecute"},
                      DispatchCase{2, "btn_Prm_Gen", "show Fpargen"},
                      DispatchCase{15, "btn_Prm_Gen", "show FParGen2"},
                      DispatchCase{4, "btn_Def_Offset", "show FDefOffset"},
                      DispatchCase{9, "Btn_Set_BACnet_Access", "show FBACnetAccess"},
                      DispatchCase{7, "Btn_BACnet_Access", "show FBACnetSetAccess Only_View=true"},
                      DispatchCase{7, "Btn_BACnet_BDT_Access", "show FBACnet_BDT"},
                      DispatchCase{14, "Btn_IEC61850_Access",
                                   "show FIEC61850_Variables Only_View=true"},
                      DispatchCase{14, "Btn_TLS_List_Certificates", "show FTLS_Server_Known_Cert"},
                      DispatchCase{15, "Btn_MQTT_Set_Topic", "show FMQTT_Set_Topic Only_View=true"},
                      DispatchCase{2, "LbButton2", "show FBootTCP"},
                      DispatchCase{10, "LbButton2", "show FBootCAN"},
                      DispatchCase{12, "LbButton2", "show FBootCAN"},
                      DispatchCase{12, "Btn_Update_Device_USB", "show FBoot Form_Type=2"},
                      DispatchCase{13, "LbButton2", "show FBoot Form_Type=2"},
                      DispatchCase{7, "LbButton2", "show FBootTCP BACnetType=0"},
                      DispatchCase{2, "Btn_Info", "show FAbout"}));

TEST_F(MainWindowTest, PlaceholderWindowsAreNotShown) {
    // On device type 2, LbButton2 opens FBootTCP, which is forced here to a placeholder.
    Start(2, {}, {QStringLiteral("FPROFI_Network"), QStringLiteral("FBootTCP")});
    ASSERT_TRUE(shell::Is_Placeholder(shell::Window(shell::Window_Id::FBootTCP)));
    ScriptedDialogs dialogs;
    Button("LbButton2")->click();
    // ScriptedDialogs recorded nothing, so the click brought up no message box either.
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

struct UpdateCase {
    int type;
    const char* button;
    const char* steps;
};

void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << "type " << c.type << ", " << c.button;
}

class UpdateDeviceTest : public MainWindowTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateDeviceTest, CompilesInOrderBeforeTheUpdateWindow) {
    const UpdateCase& c = GetParam();
    Start(c.type,
          {QStringLiteral("FBootTCP"), QStringLiteral("FBootCAN"), QStringLiteral("FBoot")});
    // The hooks write into the window log, so the compile steps and the final showing can be
    // compared as one joined string.
    QStringList& log = TTest_Window::Log();
    auto& sv = shell::Neighbour_Services();
    sv.Compile_Banks = [&] { log << QStringLiteral("Compile_Banks"); };
    sv.Compile_Banks_CAN = [&] { log << QStringLiteral("Compile_Banks_CAN"); };
    sv.Compile_Banks_MK64 = [&] { log << QStringLiteral("Compile_Banks_MK64"); };
    sv.Write_Bank_Files = [&] { log << QStringLiteral("Write_Bank_Files"); };
    sv.Write_Bank_Files_MK64 = [&] { log << QStringLiteral("Write_Bank_Files_MK64"); };
    Button(c.button)->click();
    EXPECT_EQ(log.join(QLatin1Char(',')), QString::fromLatin1(c.steps));
}

// Type 11 compiles with Compile_Banks_CAN but still opens FBootTCP. Type 12 reaches FBoot through
// the USB button with Form_Type 2.
INSTANTIATE_TEST_SUITE_P(
    Types, UpdateDeviceTest,
    ::testing::Values(
        UpdateCase{2, "LbButton2",
                   "Compile_Banks,Compile_Banks_MK64,Write_Bank_Files,Write_Bank_Files_MK64,show "
                   "FBootTCP"},
        UpdateCase{11, "LbButton2",
                   "Compile_Banks_CAN,Compile_Banks_MK64,Write_Bank_Files,Write_Bank_Files_MK64,"
                   "show FBootTCP"},
        UpdateCase{12, "Btn_Update_Device_USB",
                   "Compile_Banks_CAN,Compile_Banks_MK64,Write_Bank_Files,Write_Bank_Files_MK64,"
                   "show FBoot Form_Type=2"}));

TEST_F(MainWindowTest, AFailingCompileStepEndsUpdateWithItsErrorText) {
    Start(2, {QStringLiteral("FBootTCP")});
    bool written = false;
    // The exception's text must appear as an Error message, and the steps after the failing one
    // must not run.
    shell::Neighbour_Services().Compile_Banks = [] {
        throw std::runtime_error("'x12' is not a valid integer value");
    };
    shell::Neighbour_Services().Write_Bank_Files = [&] { written = true; };
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, QStringLiteral("'x12' is not a valid integer value"));
    Button("LbButton2")->click();
    EXPECT_FALSE(written);
    EXPECT_TRUE(TTest_Window::Log().isEmpty());
}

TEST_F(MainWindowTest, BACnetTypeOfDeviceType7ComesFromPargen) {
    // The pargen file is written after Start. Conf_Dir is set and Set_Files is called, so
    // File_Pargen points into this PROJECTS folder.
    Start(7, {QStringLiteral("FBootTCP")});
    dir.Write(QStringLiteral("PROJECTS/pargen.xml"),
              "<Par_Gen><BACnet_Type>0x1</BACnet_Type></Par_Gen>");
    shell::App().Conf_Dir = dir.File(QStringLiteral("PROJECTS"));
    shell::Set_Files();
    Button("LbButton2")->click();
    // "0x1" in the file is read as 1.
    EXPECT_EQ(TTest_Window::Log(), QStringList{QStringLiteral("show FBootTCP BACnetType=1")});

    TTest_Window::Log().clear();
    // BACnet_Type is never closed, so the file cannot be parsed.
    dir.Write(QStringLiteral("PROJECTS/pargen.xml"), "<Par_Gen><BACnet_Type>1</Par_Gen>");
    plat::Xml_Tree doc;
    QString error;
    // The test loads the same file itself to get the exact error text the main window must show.
    ASSERT_FALSE(plat::Xml_Load_File(shell::App().File_Pargen, doc, &error));
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, error);
    Button("LbButton2")->click();
    EXPECT_TRUE(TTest_Window::Log().isEmpty());
}

// On device type 4, Options only informs: no window is shown and no settings file is written.
TEST_F(MainWindowTest, OptionsOnDeviceType4OnlyInforms) {
    Start(4, {QStringLiteral("FSetting")});
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Information, shell::LT(712));
    Button("Btn_Opz")->click();
    EXPECT_TRUE(TTest_Window::Log().isEmpty());
    EXPECT_FALSE(dir.Exists(QStringLiteral("Plendor_ZERADe2Zez.xml")));
}

TEST_F(MainWindowTest, OptionsShowsSoftwareOptionsThenSavesTheSettings) {
    Start(2, {QStringLiteral("FSetting")});
    Button("Btn_Opz")->click();
    EXPECT_EQ(TTest_Window::Log(), QStringList{QStringLiteral("show FSetting")});
    EXPECT_TRUE(dir.Exists(QStringLiteral("Plendor_ZERADe2Zez.xml")));
}

TEST_F(MainWindowTest, ChangeLanguageRefreshesTheCreatedListedWindowsInOrder) {
    // FTopicTemplate comes first here, ahead of the others, yet the expected log follows the
    // refresh order in the table.
    Start(2, {QStringLiteral("FTopicTemplate"), QStringLiteral("Fsaveproj"),
              QStringLiteral("FBACnetSetAccess"), QStringLiteral("FSetting"),
              QStringLiteral("FMQTT_Set_Topic")});
    // The windows used so far; the MQTT topic window, listed too, has not been.
    for (const auto id : {shell::Window_Id::FTopicTemplate, shell::Window_Id::Fsaveproj,
                          shell::Window_Id::FBACnetSetAccess, shell::Window_Id::FSetting})
        ASSERT_NE(shell::Window(id), nullptr) << shell::Window_Entry(id).instanceName;
    dir.Write(QStringLiteral("LANGUAGE/Italiano.lng"),
              "STR15 = Rete PROFIBUS\nSTR388 = Nuova versione\n");
    const QString linkBefore = main->LL_Update->text();
    shell::App().Language_Name = QStringLiteral("Italiano");
    shell::Load_Language();
    main->Change_Language();
    // FBACnetSetAccess is created but is not in the refresh list, so it gets no Set_Lang.
    // FMQTT_Set_Topic is listed but never created, and the change does not create it.
    EXPECT_EQ(TTest_Window::Log(), (QStringList{QStringLiteral("Set_Lang Fsaveproj"),
                                                QStringLiteral("Set_Lang FSetting"),
                                                QStringLiteral("Set_Lang FTopicTemplate")}));
    EXPECT_EQ(shell::Created_Window(shell::Window_Id::FMQTT_Set_Topic), nullptr);
    EXPECT_EQ(Button("btn_Network")->text(), QStringLiteral("Rete PROFIBUS"));
    // The link text keeps its earlier value although STR388 changed.
    EXPECT_EQ(main->LL_Update->text(), linkBefore);
}

TEST_F(MainWindowTest, AWindowCreatedAfterALanguageChangeShowsTheNewTexts) {
    Start(2);
    // FOpenConf is created before the change and has to be refreshed. Fsaveproj is created only
    // afterwards and must take the new texts when it is built.
    ASSERT_NE(shell::Window(shell::Window_Id::FOpenConf), nullptr);
    dir.Write(QStringLiteral("LANGUAGE/Italiano.lng"),
              "STR22 = Nuova configurazione\nSTR30 = Apri configurazione\n");
    shell::App().Language_Name = QStringLiteral("Italiano");
    shell::Load_Language();
    main->Change_Language();
    EXPECT_EQ(shell::Window(shell::Window_Id::FOpenConf)->windowTitle(),
              QStringLiteral("Apri configurazione"));
    ASSERT_EQ(shell::Created_Window(shell::Window_Id::Fsaveproj), nullptr);
    EXPECT_EQ(shell::Window(shell::Window_Id::Fsaveproj)->windowTitle(),
              QStringLiteral("Nuova configurazione"));
}

TEST_F(MainWindowTest, WebLabelOpensTheHomePageOfTheModel) {
    QStringList opened;
    // Set_Url_Opener returns the earlier opener, which is put back before the asserts, so a
    // failing check cannot leave this opener installed.
    const auto old = plat::Set_Url_Opener([&](const QString& u) { opened << u; });
    Start(1006);
    main->Label1Click();
    // Device type 1006 is used for both the home-page label and the download link.
    main->LL_UpdateLinkClick(shell::Download_Url(1006));
    plat::Set_Url_Opener(old);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/HOME/default.asp?frompg=QV31356")))
        << opened[0].toStdString();
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("/Home/download/download.asp#QH31356")));
}

TEST_F(MainWindowTest, ObjectMapExportAppendsCsvAndAsksBeforeOverwriting) {
    Start(7);
    QStringList exported;
    shell::Neighbour_Services().Export_BACnet_Object_Map = [&](const QString& p) { exported << p; };
    const QString base = dir.File(QStringLiteral("PROJECTS/map"));
    {
        ScriptedDialogs dialogs;
        // Four saves. A bare name gets ".csv". A name already ending in ".CSV" is kept, so case
        // does not matter. ".txt" becomes ".txt.csv". An empty name exports nothing.
        dialogs.Expect_File(plat::TFileDialogRequest::Kind::Save, base);
        dialogs.Expect_File(plat::TFileDialogRequest::Kind::Save, base + QStringLiteral(".CSV"));
        dialogs.Expect_File(plat::TFileDialogRequest::Kind::Save, base + QStringLiteral(".txt"));
        dialogs.Expect_File(plat::TFileDialogRequest::Kind::Save, QString());
        for (int i = 0; i < 4; ++i)
            Button("Btn_BACnet_Object_Map")->click();
    }
    EXPECT_EQ(exported, (QStringList{base + QStringLiteral(".csv"), base + QStringLiteral(".CSV"),
                                     base + QStringLiteral(".txt.csv")}));
    exported.clear();
    // With map.csv already present, each save asks LT(940). No skips the export and Yes writes it,
    // which leaves one export.
    dir.Write(QStringLiteral("PROJECTS/map.csv"), "old");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect_File(plat::TFileDialogRequest::Kind::Save, base);
        dialogs.Expect(TMsgKind::YesNoCancel, shell::LT(940), TMsgResult::No);
        dialogs.Expect_File(plat::TFileDialogRequest::Kind::Save, base);
        dialogs.Expect(TMsgKind::YesNoCancel, shell::LT(940), TMsgResult::Yes);
        Button("Btn_BACnet_Object_Map")->click();
        Button("Btn_BACnet_Object_Map")->click();
    }
    EXPECT_EQ(exported, QStringList{base + QStringLiteral(".csv")});
}

TEST_F(MainWindowTest, CloseSavesTheSettings) {
    Start(2);
    // The expected file holds this address, English as the language, and both internet flags at 0.
    shell::App().Device_IP_Address = QStringLiteral("10.0.0.7");
    main->show();
    Button("btn_Exit")->click();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(dir.Read(QStringLiteral("Plendor_ZERADe2Zez.xml")).toStdString(),
              QByteArray(
                  "<Conf_Settings><lastproj><projectname/></lastproj><Settings><IP_ADDRESS>10.0.0.7"
                  "</IP_ADDRESS><LANGUAGE>English</LANGUAGE><INTERNET><ENABLE_INTERNET>0"
                  "</ENABLE_INTERNET><ENABLE_UPDATE>0</ENABLE_UPDATE></INTERNET></Settings>"
                  "</Conf_Settings>")
                  .toStdString());
}

TEST_F(MainWindowTest, CloseWarnsWhenTheSettingsCannotBeWrittenAndStillEnds) {
    // A folder at the settings file's path makes saving fail.
    QDir().mkpath(dir.File(QStringLiteral("Plendor_ZERADe2Zez.xml"))); // a folder in its way
    Start(2);
    main->show();
    ScriptedDialogs dialogs;
    QString error;
    // Called directly to get the error text that the warning must end with, after LT(1149) and a
    // newline.
    ASSERT_FALSE(shell::Save_Setting(&error));
    dialogs.Expect(TMsgKind::Warning, shell::LT(1149) + QLatin1Char('\n') + error);
    // The main window closes even though saving failed.
    Button("btn_Exit")->click();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MainWindowTest, EscapeDoesNotCloseTheMainWindow) {
    Start(2);
    main->show();
    // A QDialog rejects on Escape by default, and the main window must stay open all the same.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(main, &esc);
    EXPECT_TRUE(main->isVisible());
    main->hide();
}

} // namespace

#include "Main_Window_Test.moc"
