#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/Unewp_Store.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/Unewp.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using plat::TMsgKind;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

class ConfigurationWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        projects = tmp.Path() + "/PROJECTS";
        QDir().mkpath(projects);
        shell::App().Projects_Dir = projects;
        shell::App().Conf_Dir = projects;
    }
    TempDir tmp;
    QString projects;
};

TEST_F(ConfigurationWindows, NewConfigurationRefusesAndKeepsTheName) {
    shell::TFsaveproj w;
    EXPECT_EQ(w.height(), 160);
    w.show();
    auto* name = w.findChild<QLineEdit*>("E_New_Proj");
    auto* ok = w.findChild<QPushButton*>("Btn_OK");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(28));
        ok->click();
    }
    EXPECT_TRUE(w.isVisible());
    QDir().mkpath(projects + "/Plant1");
    name->setText("Plant1");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(29));
        ok->click();
    }
    EXPECT_EQ(name->text(), "Plant1");
    name->setText("..");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(28));
        ok->click();
    }
    name->setText("Plant2");
    ok->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(shell::App().Conf_Name, "Plant2");
    EXPECT_TRUE(QDir(projects + "/Plant2/bin").exists());
    // Shown again, the field starts empty.
    w.show();
    EXPECT_EQ(name->text(), "");
}

TEST_F(ConfigurationWindows, OpenPreselectsTheActiveFolderWithoutCase) {
    for (const char* d : {"Alpha", "plant1", "Zeta"})
        QDir().mkpath(projects + "/" + d);
    shell::App().Conf_Dir = projects + "/Plant1";
    shell::TFOpenConf w;
    EXPECT_EQ(w.height(), 424);
    w.show();
    auto* list = w.findChild<QListWidget*>("ListBox1");
    EXPECT_EQ(w.SL, QStringList({"Alpha", "plant1", "Zeta"}));
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(w.Name_Conf, "plant1");
    list->setCurrentRow(2);
    w.ListBox1Click();
    EXPECT_EQ(w.Name_Conf, "Zeta");
    w.findChild<QPushButton*>("Btn_OK")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The window itself changes no state.
    EXPECT_EQ(shell::App().Conf_Dir, projects + "/Plant1");
}

TEST_F(ConfigurationWindows, OpenWithoutActiveFolderTakesTheFirst) {
    for (const char* d : {"b", "a"})
        QDir().mkpath(projects + "/" + d);
    shell::TFOpenConf w;
    w.show();
    EXPECT_EQ(w.Name_Conf, "a");
    w.findChild<QPushButton*>("Btn_OK")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(shell::Open_Configuration(w.Name_Conf));
    EXPECT_EQ(shell::App().Conf_Name, "\\a");
}

TEST_F(ConfigurationWindows, OpenWithNothingToOpenSaysSoAndStaysOpen) {
    // Every model that has New Configuration points to it; the Lite model, which has none and
    // works on the PROJECTS folder itself, says so.
    const struct {
        int dt;
        int text;
    } cases[] = {{2, 1161}, {6, 1161}, {1006, 1630}};
    for (const auto& c : cases) {
        shell::Set_Device_Type(c.dt);
        shell::TFOpenConf w;
        w.show();
        {
            ScriptedDialogs dialogs;
            dialogs.Expect(TMsgKind::Error, shell::LT(c.text));
            w.findChild<QPushButton*>("Btn_OK")->click();
        }
        EXPECT_TRUE(w.isVisible()) << c.dt;
        EXPECT_EQ(w.Name_Conf, "") << c.dt;
        EXPECT_EQ(shell::App().Conf_Dir, projects) << c.dt;
        w.findChild<QPushButton*>("Btn_Cancel")->click();
        EXPECT_EQ(w.result(), QDialog::Rejected) << c.dt;
    }
    shell::Set_Device_Type(2);
}

} // namespace
