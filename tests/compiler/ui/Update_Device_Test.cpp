// "Update Device" of the main window with the real compile: the files are written before the
// update window opens, and a failed compile shows its message and opens no update window.
#include "compiler/Usavebincc_Services.h"
#include "compiler/Usavebincc_Texts.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Neighbour_Services.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/UPlendoreFirmWare.h"
#include "shell/ui/Window_List.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// Stands in for an update window and records its showings.
class TUpdate_Stand_In : public QDialog {
    Q_OBJECT
  public:
    // Q_OBJECT here requires the generated moc file included at the end of this file. Set_Lang is
    // invokable by name through Qt's meta-object system and does nothing.
    explicit TUpdate_Stand_In(QWidget* parent) : QDialog(parent) {}
    Q_INVOKABLE void Set_Lang() {}
    static QStringList& Log() {
        static QStringList log;
        return log;
    }

  protected:
    // Records the object name, which the tests expect to be the factory key such as FBootTCP. It
    // then accepts on the next event-loop turn, so an exec of this dialog returns by itself.
    void showEvent(QShowEvent* e) override {
        Log() << objectName();
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

namespace {

using plat::TMsgKind;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// Has the shape of shell::Window_Factory, so it can replace the real update windows in the
// overrides map.
QDialog* Create_Stand_In(QWidget* parent) {
    return new TUpdate_Stand_In(parent);
}

// Template for pargen.xml. %1 is the Profi_ID: 4 makes a good compile, and "x?" makes the compile
// fail with the number error naming Profi_ID.
const char* const Pargen =
    "<Par_Gen><Profi_ID>%1</Profi_ID><Profi_Baud>7</Profi_Baud><Profi_Sync>0</Profi_Sync>"
    "<Profi_Freeze>0</Profi_Freeze><Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2><Eth_IP3>1</Eth_IP3>"
    "<Eth_IP4>10</Eth_IP4><Eth_SM1>255</Eth_SM1><Eth_SM2>255</Eth_SM2><Eth_SM3>255</Eth_SM3>"
    "<Eth_SM4>0</Eth_SM4><Eth_GAT1>192</Eth_GAT1><Eth_GAT2>168</Eth_GAT2><Eth_GAT3>1</Eth_GAT3>"
    "<Eth_GAT4>1</Eth_GAT4><Eth_EN_GAT>1</Eth_EN_GAT><Eth_PORT>502</Eth_PORT></Par_Gen>";

class UpdateDeviceCompile : public ::testing::Test {
  protected:
    void Start(bool withConfiguration, int deviceType = 2) {
        shell::Set_Device_Type(deviceType);
        shell::Reset_App_State();
        shell::Set_Program_Dir_Override(dir.Path());
        QHash<QString, shell::Window_Factory> overrides;
        for (const char* name : {"FBootTCP", "FBootCAN", "FBoot"})
            overrides.insert(QString::fromLatin1(name), &Create_Stand_In);
        main = qobject_cast<shell::TFPlendoreFirmWare*>(shell::Create_Windows(overrides));
        ASSERT_NE(main, nullptr);
        // Installed after the windows exist. This is what makes the button run the real compile.
        compiler::Install_Compile_Services();
        TUpdate_Stand_In::Log().clear();
        // Without a configuration, Conf_Name and Conf_Dir are left as Reset_App_State sets them.
        // The Lite test expects Conf_Dir to be the PROJECTS folder.
        if (withConfiguration) {
            shell::App().Conf_Name = QStringLiteral("\\Plant1");
            shell::App().Conf_Dir = dir.File(QStringLiteral("PROJECTS/Plant1"));
            shell::Set_Files();
        }
    }
    void TearDown() override {
        shell::Destroy_Windows();
        shell::Set_Program_Dir_Override(QString());
        shell::Neighbour_Services() = shell::TNeighbour_Services();
        shell::Reset_App_State();
        // Reloads the default texts, since a compile error test may otherwise leave changed texts
        // behind for the next test.
        shell::Load_Default_Texts();
        shell::Set_Device_Type(2);
    }
    void Click() {
        qobject_cast<QPushButton*>(main->Control(QStringLiteral("LbButton2")))->click();
    }

    TempDir dir;
    shell::TFPlendoreFirmWare* main = nullptr;
};

TEST_F(UpdateDeviceCompile, WritesTheBankFileThenOpensTheUpdateWindow) {
    Start(true);
    dir.Write(QStringLiteral("PROJECTS/Plant1/pargen.xml"),
              QString::fromLatin1(Pargen).arg(4).toUtf8());
    Click();
    const QByteArray bank = dir.Read(QStringLiteral("PROJECTS/Plant1/bin/bank.bin"));
    ASSERT_EQ(bank.size(), 2048 + 2560);
    EXPECT_EQ(static_cast<uint8_t>(bank[58]), 4);
    EXPECT_EQ(static_cast<uint8_t>(bank[2048 + 4 * 20]), 1) << "the master's station record";
    EXPECT_EQ(TUpdate_Stand_In::Log(), QStringList{QStringLiteral("FBootTCP")});
}

// A stale bank.bin is written first. When the compile fails it must still read "old", so a failed
// compile replaces no output, and no update window opens.
TEST_F(UpdateDeviceCompile, FailedCompileShowsTheMessageAndOpensNoUpdateWindow) {
    Start(true);
    dir.Write(QStringLiteral("PROJECTS/Plant1/pargen.xml"),
              QString::fromLatin1(Pargen).arg("x?").toUtf8());
    dir.Write(QStringLiteral("PROJECTS/Plant1/bin/bank.bin"), "old");
    ScriptedDialogs dialogs;
    dialogs.Expect(
        TMsgKind::Error,
        compiler::Compiler_Text(compiler::Txt_Pargen_Number).arg(QStringLiteral("Profi_ID")));
    Click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(TUpdate_Stand_In::Log().isEmpty());
    EXPECT_EQ(dir.Read(QStringLiteral("PROJECTS/Plant1/bin/bank.bin")), QByteArray("old"));
}

// Runs with and without a configuration. In each case Net_Profi.xml exists but pargen.xml does
// not, so the same missing-pargen error is expected in the folder that applies.
TEST_F(UpdateDeviceCompile, WithoutPargenIsRefused) {
    for (bool withConfiguration : {true, false}) {
        SCOPED_TRACE(withConfiguration);
        Start(withConfiguration);
        const QString folder = withConfiguration ? "PROJECTS/Plant1" : "PROJECTS";
        dir.Write(folder + "/Net_Profi.xml", "<NETWORK_PROFIBUS/>");
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, compiler::Compiler_Text(compiler::Txt_No_Pargen));
        Click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_TRUE(TUpdate_Stand_In::Log().isEmpty());
        EXPECT_FALSE(dir.Exists(folder + "/bin/bank.bin"));
        // Start creates the windows again on the next pass, so the ones from this pass are
        // destroyed first.
        shell::Destroy_Windows();
    }
}

// The Lite model has no New Configuration: Set Communication writes pargen.xml into the
// PROJECTS folder, and Update Device compiles what that folder holds.
TEST_F(UpdateDeviceCompile, LiteModelUpdatesFromTheProjectsFolder) {
    // Device type 1006 starts with no configuration chosen. The checks below confirm that Conf_Dir
    // falls back to PROJECTS.
    Start(false, 1006);
    ASSERT_TRUE(shell::App().Conf_Name.isEmpty());
    ASSERT_EQ(shell::App().Conf_Dir, dir.File(QStringLiteral("PROJECTS")));
    QDialog* pargen = shell::Window(shell::Window_Id::Fpargen);
    ASSERT_NE(pargen, nullptr);
    pargen->show();
    // OK in the pargen window is what writes pargen.xml into the PROJECTS folder. That file is the
    // precondition for the compile below.
    pargen->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click();
    ASSERT_TRUE(dir.Exists(QStringLiteral("PROJECTS/pargen.xml")));
    {
        // No expectations are set, so Update Device must succeed without any message.
        ScriptedDialogs dialogs;
        Click();
        EXPECT_TRUE(dialogs.Done());
    }
    // The Lite compile writes bank.bin at the full size, plus bank1_MK64.bin at 2048 bytes and
    // bank2_MK64.bin, all under PROJECTS/bin.
    EXPECT_EQ(dir.Read(QStringLiteral("PROJECTS/bin/bank.bin")).size(), 2048 + 2560);
    EXPECT_EQ(dir.Read(QStringLiteral("PROJECTS/bin/bank1_MK64.bin")).size(), 2048);
    EXPECT_TRUE(dir.Exists(QStringLiteral("PROJECTS/bin/bank2_MK64.bin")));
    EXPECT_EQ(TUpdate_Stand_In::Log(), QStringList{QStringLiteral("FBootTCP")});
}

} // namespace

#include "Update_Device_Test.moc"
