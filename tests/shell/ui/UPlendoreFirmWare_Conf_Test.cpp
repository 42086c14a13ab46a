// Step 1 of the main window with the real New and Open Configuration windows.
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/UPlendoreFirmWare.h"
#include "shell/ui/Window_List.h"
#include "support/TempDir.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

// Each test builds the whole window set with the program directory redirected to a fresh temporary
// directory, so projects and the settings file are written there.
class MainWindowConfigurations : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Set_Device_Type(2);
        shell::Reset_App_State();
        // The override must be in place before Create_Windows, so the windows take their paths
        // from the temporary directory.
        shell::Set_Program_Dir_Override(dir.Path());
        // qobject_cast gives null if the first window is not the main window, and the assertion
        // then stops the test.
        main = qobject_cast<shell::TFPlendoreFirmWare*>(shell::Create_Windows());
        ASSERT_NE(main, nullptr);
    }
    void TearDown() override {
        shell::Destroy_Windows();
        shell::Set_Program_Dir_Override(QString());
    }
    // The named control must exist and be a QLabel here, or a QPushButton in Click.
    QString Label(const char* name) { return qobject_cast<QLabel*>(main->Control(name))->text(); }
    void Click(const char* name) { qobject_cast<QPushButton*>(main->Control(name))->click(); }

    TempDir dir;
    shell::TFPlendoreFirmWare* main = nullptr;
};

TEST_F(MainWindowConfigurations, NewConfigurationBecomesActive) {
    // These four windows must be real windows, not placeholders; a failure prints the entry's
    // instance name.
    for (const auto id : {shell::Window_Id::Fsaveproj, shell::Window_Id::FOpenConf,
                          shell::Window_Id::Fpargen, shell::Window_Id::FParGen2})
        EXPECT_FALSE(shell::Is_Placeholder(shell::Window(id)))
            << shell::Window_Entry(id).instanceName;
    QDialog* w = shell::Window(shell::Window_Id::Fsaveproj);
    // A zero-delay timer queues this so it runs inside the modal loop that Click("New") opens; the
    // dialog as context drops it if the dialog is gone.
    QTimer::singleShot(0, w, [w] {
        w->findChild<QLineEdit*>("E_New_Proj")->setText("Plant1");
        w->findChild<QPushButton*>("Btn_OK")->click();
    });
    Click("New");
    const QString projects = shell::App().Projects_Dir;
    // OK on the New window creates the project folder together with its bin subfolder.
    EXPECT_TRUE(QDir(projects + "/Plant1/bin").exists());
    EXPECT_EQ(shell::App().Conf_Name, "Plant1");
    EXPECT_EQ(Label("L_Name_Conf"), shell::LT(10));
    EXPECT_EQ(Label("L_Name_Conf_L2"), "Plant1");
}

TEST_F(MainWindowConfigurations, OpenConfigurationSetsTheBackslashForm) {
    const QString projects = shell::App().Projects_Dir;
    QDir().mkpath(projects + "/Alpha");
    QDir().mkpath(projects + "/Plant1");
    auto* w = shell::Window<shell::TFOpenConf>();
    QTimer::singleShot(0, w, [w] {
        auto* list = w->findChild<QListWidget*>("ListBox1");
        // Row 1 is Plant1, since the list offers Alpha before Plant1, as the second half checks.
        list->setCurrentRow(1);
        // setCurrentRow does not go through the window's click handler, so it is called directly.
        w->ListBox1Click();
        w->findChild<QPushButton*>("Btn_OK")->click();
    });
    Click("open");
    // The open path stores the name with a leading backslash, while Conf_Dir keeps the slash path.
    EXPECT_EQ(shell::App().Conf_Name, "\\Plant1");
    EXPECT_EQ(shell::App().Conf_Dir, projects + "/Plant1");
    EXPECT_EQ(shell::App().File_Pargen, projects + "/Plant1/pargen.xml");
    EXPECT_EQ(Label("L_Name_Conf_L2"), "\\Plant1");

    // Cancel changes nothing.
    QStringList offered;
    QTimer::singleShot(0, w, [w, &offered] {
        // If the window did not open, nothing is recorded, and the check on offered fails.
        if (!w->isVisible()) return;
        const auto* list = w->findChild<QListWidget*>("ListBox1");
        for (int r = 0; r < list->count(); ++r)
            offered << list->item(r)->text();
        w->findChild<QPushButton*>("Btn_Cancel")->click();
    });
    Click("open");
    EXPECT_EQ(offered, (QStringList{"Alpha", "Plant1"}));
    EXPECT_EQ(shell::App().Conf_Name, "\\Plant1");
}

TEST_F(MainWindowConfigurations, RestartShowsTheStoredNameWithItsBackslash) {
    QDialog* w = shell::Window(shell::Window_Id::Fsaveproj);
    bool opened = false;
    QTimer::singleShot(0, w, [w, &opened] {
        // Records whether the New window was visible when the queued step ran.
        opened = w->isVisible();
        w->findChild<QLineEdit*>("E_New_Proj")->setText("Plant1");
        w->findChild<QPushButton*>("Btn_OK")->click();
    });
    Click("New");
    ASSERT_TRUE(opened);
    EXPECT_EQ(Label("L_Name_Conf_L2"), "Plant1");
    Click("btn_Exit");
    // The name is stored without a backslash.
    EXPECT_TRUE(dir.Read("Plendor_ZERADe2Zez.xml").contains("<projectname>Plant1</projectname>"));

    // This simulates a restart: the override still points at the same directory, so the new
    // windows read the stored settings back.
    shell::Destroy_Windows();
    shell::Reset_App_State();
    main = qobject_cast<shell::TFPlendoreFirmWare*>(shell::Create_Windows());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(shell::App().Conf_Name, "\\Plant1");
    EXPECT_EQ(Label("L_Name_Conf"), shell::LT(10));
    EXPECT_EQ(Label("L_Name_Conf_L2"), "\\Plant1");
}

} // namespace
