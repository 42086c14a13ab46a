#include "compiler/ui/UBootSer.h"
#include "platform/Serial_Line.h"
#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "support/Caption_Fit.h"
#include "support/ScriptedDialogs.h"
#include "support/Stand_In_Program.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using plat::TMsgKind;
using testing_support::ScriptedDialogs;
using testing_support::Stand_In_Runs;

// Serial lines of the test: ports in `busy` cannot be opened; everything else opens and
// raises DTR. Every open, DTR and close is logged.
struct TFake_Ports {
    QStringList busy;
    QStringList log;
};

class TFake_Line : public plat::ISerial_Line {
  public:
    // The fake only points to the fixture's TFake_Ports, which outlives every line the window
    // creates.
    explicit TFake_Line(TFake_Ports* ports) : ports_(ports) {}
    bool Open_With_DTR(const QString& device, QString* error) override {
        if (ports_->busy.contains(device)) {
            ports_->log << "refused " + device;
            if (error) *error = QStringLiteral("busy");
            return false;
        }
        open_ = device;
        ports_->log << "open+DTR " + device;
        return true;
    }
    // A close with no open port logs nothing, so the log shows only closes of ports that were
    // really opened.
    void Close() override {
        if (!open_.isEmpty()) ports_->log << "close " + open_;
        open_.clear();
    }
    bool Is_Open() const override { return !open_.isEmpty(); }

  private:
    TFake_Ports* ports_;
    QString open_;
};

class BootSerWindow : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    QString programDir, masterDir, confDir, record;
    TFake_Ports ports;

    void SetUp() override {
        shell::Reset_App_State();
        programDir = dir.File("Program Files/Plendor Tool");
        masterDir = programDir + "/MASTER";
        confDir = programDir + "/PROJECTS/Plant 1";
        QDir().mkpath(confDir + "/bin");
        shell::App().Program_Dir = programDir;
        shell::App().Master_Dir = masterDir;
        shell::App().Conf_Dir = confDir;
        record = dir.File("runs");
        ASSERT_TRUE(testing_support::Write_Stand_In(
            testing_support::Stand_In(programDir + "/Ser_31322_Update.exe", record)));
        shell::Set_COM_Port_Lister([] { return QStringList{"/dev/ttyS0", "/dev/ttyUSB1"}; });
        // Each line the window asks for is new but shares `ports`, which holds the busy list and
        // the common log.
        plat::Set_Serial_Line_Factory([this] { return std::make_unique<TFake_Line>(&ports); });
    }
    void TearDown() override {
        shell::Set_COM_Port_Lister({});
        plat::Set_Serial_Line_Factory({});
        shell::Reset_App_State();
    }
    // The options page shows Panel1 with the instruction labels Label1 and Label6 hidden.
    static bool On_Options(const TFBootSer& w) {
        return w.Panel1->isVisibleTo(&w) && !w.Label1->isVisibleTo(&w) &&
               !w.Label6->isVisibleTo(&w);
    }
};

TEST_F(BootSerWindow, FixedTextsAndThePortsOfTheMachine) {
    TFBootSer w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Update Firmware from Serial (RS232)"));
    EXPECT_EQ(w.Label4->text(),
              QStringLiteral("3 - Select the  COM port and press the connect button"));
    EXPECT_EQ(w.CB_Com->count(), 2);
    EXPECT_EQ(w.CB_Com->currentText(), QStringLiteral("/dev/ttyS0"));
    EXPECT_GE(w.width(), 358);
    EXPECT_EQ(w.height(), 210);
    EXPECT_FALSE(w.Panel1->isVisibleTo(&w));
    // Clipped_Captions is called a second time only to list the clipped captions in the failure
    // message.
    EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
        << testing_support::Clipped_Captions(&w).join('\n').toStdString();
}

// Listing happens at each showing, not at construction. After a new port appears, the first port
// stays selected.
TEST_F(BootSerWindow, ThePortsAreListedWhenTheWindowIsShown) {
    int listed = 0;
    QStringList machine = {"/dev/ttyS0"};
    shell::Set_COM_Port_Lister([&] {
        ++listed;
        return machine;
    });
    TFBootSer w;
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(w.CB_Com->count(), 0);
    w.show();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(w.CB_Com->count(), 1);
    // A port plugged in while the window was hidden is there at the next showing.
    w.hide();
    machine << "/dev/ttyUSB0";
    w.show();
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(w.CB_Com->count(), 2);
    EXPECT_EQ(w.CB_Com->currentText(), QStringLiteral("/dev/ttyS0"));
}

// The log shows the order: a new connect closes the port opened before it, and then tries the new
// one. When that one is busy, Com_select is cleared. A successful Next closes the connected port
// before the options appear.
TEST_F(BootSerWindow, NextNeedsAPortOpenedByConnect) {
    TFBootSer w;
    w.show();
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, QStringLiteral("Select one port."));
        w.LbButton2->click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_FALSE(On_Options(w));
    }
    w.CB_Com->setCurrentIndex(1);
    w.LbButton1->click();
    EXPECT_TRUE(w.Com_select);
    // A port another program holds: refused, and the earlier connect no longer counts.
    ports.busy << "/dev/ttyS0";
    w.CB_Com->setCurrentIndex(0);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, QStringLiteral("Error!! Com Port cannot be open."));
        w.LbButton1->click();
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_FALSE(w.Com_select);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, QStringLiteral("Select one port."));
        w.LbButton2->click();
        EXPECT_TRUE(dialogs.Done());
    }
    w.CB_Com->setCurrentIndex(1);
    w.LbButton1->click();
    w.LbButton2->click();
    EXPECT_TRUE(On_Options(w));
    EXPECT_EQ(ports.log,
              QStringList({"open+DTR /dev/ttyUSB1", "close /dev/ttyUSB1", "refused /dev/ttyS0",
                           "open+DTR /dev/ttyUSB1", "close /dev/ttyUSB1"}));
    EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
        << testing_support::Clipped_Captions(&w).join('\n').toStdString();
    // Showing again starts on the instructions, with no port selected as connected.
    w.hide();
    w.show();
    EXPECT_FALSE(On_Options(w));
    EXPECT_FALSE(w.Com_select);
}

// With the defaults, connect and Next use /dev/ttyS0. Unlike the CAN updater, no baud argument is
// passed. Unchecking CB_RFirm and CB_Proj sets the second and third flags to NO.
TEST_F(BootSerWindow, ExecuteStartsTheSerialUpdater) {
    TFBootSer w;
    w.show();
    w.LbButton1->click();
    w.LbButton2->click();
    ASSERT_TRUE(On_Options(w));
    w.LbButton4->click();
    w.CB_RFirm->setChecked(false);
    w.CB_Proj->setChecked(false);
    w.LbButton4->click();
    const auto runs = Stand_In_Runs(record);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].program, QStringLiteral("Ser_31322_Update.exe"));
    EXPECT_EQ(runs[0].args, QStringList({"/dev/ttyS0", "FW", "FR", "PW", "PR",
                                         masterDir + "/sim31322.sim", confDir + "/bin/"}));
    EXPECT_EQ(runs[1].args.mid(1, 4), QStringList({"FW", "NO", "NO", "PR"}));
}

// After a connect, LbButton3 closes the open line, logged as the single close after the open.
TEST_F(BootSerWindow, ClosingTheWindowClosesAConnectedPort) {
    TFBootSer w;
    w.show();
    w.LbButton1->click();
    w.LbButton3->click();
    EXPECT_EQ(ports.log, QStringList({"open+DTR /dev/ttyS0", "close /dev/ttyS0"}));
}

} // namespace
