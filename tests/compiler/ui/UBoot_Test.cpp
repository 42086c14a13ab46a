#include "compiler/ui/UBoot.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/Caption_Fit.h"
#include "support/ScriptedDialogs.h"
#include "support/Stand_In_Program.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using plat::TMsgKind;
using testing_support::ScriptedDialogs;
using testing_support::Stand_In_Runs;

class BootWindow : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    QString programDir, masterDir, confDir, record;

    void SetUp() override {
        shell::Reset_App_State();
        shell::Load_Default_Texts();
        programDir = dir.File("Program Files/Plendor Tool");
        masterDir = programDir + "/MASTER";
        confDir = programDir + "/PROJECTS/Plant \"North\" 1";
        QDir().mkpath(masterDir);
        QDir().mkpath(confDir + "/bin");
        shell::App().Program_Dir = programDir;
        shell::App().Master_Dir = masterDir;
        shell::App().Conf_Dir = confDir;
        shell::App().Product_Code = "QV31219";
        record = dir.File("runs");
        // All four updaters log to the same record, so a test tells them apart by program name.
        for (const char* program : {"USB_31208_Update.exe", "USB_31219_Update.exe",
                                    "Ser_31158_Update.exe", "Ethernet_Update.exe"})
            ASSERT_TRUE(testing_support::Write_Stand_In(
                testing_support::Stand_In(programDir + "/" + program, record)));
        // Two ports are listed, and the window selects the first by default.
        Ports({"/dev/ttyACM0", "/dev/ttyUSB3"});
    }
    void TearDown() override {
        // Clears the fixed lister installed by Ports.
        shell::Set_COM_Port_Lister({});
        shell::Set_Device_Type(2);
        shell::Reset_App_State();
        plat::Set_Ping_Program(QStringLiteral("ping"));
    }
    // Replaces port discovery with a fixed list, which the window reads each time it rebuilds its
    // port box.
    static void Ports(const QStringList& ports) {
        shell::Set_COM_Port_Lister([ports] { return ports; });
    }
    // Last argument of serial and USB runs: the project bin folder with a trailing slash.
    QStringList Bin() const { return {confDir + "/bin/"}; }
};

// Option index 0 writes firmware and project, 1 firmware only and 2 project only; read-back adds
// FR or PR for each part written. Type 13 uses the 31219 updater and type 12 the 31208 one.
TEST_F(BootWindow, UsbModeOfEachDeviceTypeStartsItsUpdaterWithTheArguments) {
    struct TCase {
        int type;
        int index;
        bool readBack;
        const char* program;
        QStringList args; // between the port and the two paths
        const char* image;
    };
    const TCase cases[] = {
        {13, 0, true, "USB_31219_Update.exe", {"FW", "FR", "PW", "PR"}, "sim31219.sim"},
        {13, 0, false, "USB_31219_Update.exe", {"FW", "NO", "PW", "NO"}, "sim31219.sim"},
        {12, 1, false, "USB_31208_Update.exe", {"FW", "NO", "NO", "NO"}, "sim31208.sim"},
        {12, 1, true, "USB_31208_Update.exe", {"FW", "FR", "NO", "NO"}, "sim31208.sim"},
        {13, 2, true, "USB_31219_Update.exe", {"NO", "NO", "PW", "PR"}, "sim31219.sim"},
        {12, 2, false, "USB_31208_Update.exe", {"NO", "NO", "PW", "NO"}, "sim31208.sim"},
    };
    for (const TCase& c : cases) {
        // Clears earlier runs so each case finds exactly one.
        QFile::remove(record);
        shell::Set_Device_Type(c.type);
        TFBoot w;
        // Form_Type is set as a property here and as a field in the other tests.
        w.setProperty("Form_Type", 2);
        w.show();
        EXPECT_EQ(w.windowTitle(), shell::LT(1204));
        EXPECT_EQ(w.CB_COM_Port->count(), 2);
        EXPECT_EQ(w.CB_COM_Port->currentText(), QStringLiteral("/dev/ttyACM0"));
        // Picks the second port, so the argument proves the selection is used rather than the
        // first entry.
        w.CB_COM_Port->setCurrentIndex(1);
        w.CB_Update_Options->setCurrentIndex(c.index);
        w.CB_Update_Option_Read_Back->setChecked(c.readBack);
        w.Btn_Update->click();
        const auto runs = Stand_In_Runs(record);
        ASSERT_EQ(runs.size(), 1u) << c.type;
        EXPECT_EQ(runs[0].program, QString::fromLatin1(c.program));
        EXPECT_EQ(runs[0].args, QStringList{"/dev/ttyUSB3"} + c.args +
                                    QStringList{masterDir + "/" + c.image} + Bin());
        // The window keeps the choice in its fields after the run.
        EXPECT_EQ(w.Update_Option, c.index);
        EXPECT_EQ(w.UpOpt_ReadBack, c.readBack);
        EXPECT_TRUE(w.isVisible()); // the window stays open
    }
}

// In serial mode Update starts Ser_31158_Update.exe for device type 5, with the same flag layout
// as USB; for type 2 it starts nothing.
TEST_F(BootWindow, SerialModeStartsTheSerialUpdaterOfDeviceType5Only) {
    shell::Set_Device_Type(5);
    TFBoot w;
    w.Form_Type = 0;
    w.show();
    EXPECT_EQ(w.windowTitle(), shell::LT(1200));
    EXPECT_EQ(w.L_SW_Desc->text(), shell::LT(1201));
    w.Btn_Update->click();
    auto runs = Stand_In_Runs(record);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, QStringLiteral("Ser_31158_Update.exe"));
    EXPECT_EQ(runs[0].args,
              QStringList({"/dev/ttyACM0", "FW", "FR", "PW", "PR", masterDir + "/sim31221.sim"}) +
                  Bin());
    // Another device type in serial mode starts nothing.
    shell::Set_Device_Type(2);
    w.Btn_Update->click();
    // Still the single earlier run.
    EXPECT_EQ(Stand_In_Runs(record).size(), 1u);
}

// With no port listed, Update in serial and USB mode shows text 2000 and starts nothing; the list
// button then rebuilds the box from the lister.
TEST_F(BootWindow, NoPortListedIsRefusedAndNothingStarts) {
    Ports({});
    for (int mode : {0, 2}) {
        shell::Set_Device_Type(mode == 0 ? 5 : 13);
        TFBoot w;
        w.Form_Type = mode;
        w.show();
        EXPECT_EQ(w.CB_COM_Port->count(), 0);
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(2000));
        w.Btn_Update->click();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_TRUE(Stand_In_Runs(record).empty());
        // A port that appears later is found by the list button.
        Ports({"/dev/ttyACM1"});
        w.Btn_COM_List->click();
        EXPECT_EQ(w.CB_COM_Port->currentText(), QStringLiteral("/dev/ttyACM1"));
        // Back to no ports for the next mode.
        Ports({});
    }
}

// A choice made and used before hiding is forgotten: the next showing selects option 0 with
// read-back checked, resets both fields and lists the ports anew.
TEST_F(BootWindow, EveryShowingResetsTheChoiceAndRebuildsThePortList) {
    shell::Set_Device_Type(13);
    TFBoot w;
    w.Form_Type = 2;
    w.show();
    w.CB_Update_Options->setCurrentIndex(2);
    w.CB_Update_Option_Read_Back->setChecked(false);
    w.Btn_Update->click();
    w.hide();
    Ports({"/dev/ttyACM7"});
    w.show();
    EXPECT_EQ(w.CB_Update_Options->currentIndex(), 0);
    EXPECT_EQ(w.CB_Update_Options->currentText(), shell::LT(1215));
    EXPECT_TRUE(w.CB_Update_Option_Read_Back->isChecked());
    EXPECT_EQ(w.Update_Option, 0);
    EXPECT_TRUE(w.UpOpt_ReadBack);
    EXPECT_EQ(w.CB_COM_Port->count(), 1);
    EXPECT_EQ(w.CB_COM_Port->currentText(), QStringLiteral("/dev/ttyACM7"));
}

// USB mode shows the port and options panels and hides the Ethernet ones, while Ethernet mode
// swaps them; the window height changes with the panels shown.
TEST_F(BootWindow, PanelsAndHeightOfEachMode) {
    shell::Set_Device_Type(13);
    TFBoot w;
    w.Form_Type = 2;
    w.show();
    EXPECT_EQ(w.size(), QSize(449, 69 + 51 + 72 + 40));
    EXPECT_TRUE(w.P_Serial->isVisibleTo(&w));
    EXPECT_TRUE(w.P_Options->isVisibleTo(&w));
    EXPECT_FALSE(w.P_IP_Address->isVisibleTo(&w));
    EXPECT_FALSE(w.P_Eth_Search->isVisibleTo(&w));
    EXPECT_LT(w.P_Serial->y(), w.P_Options->y());
    EXPECT_EQ(w.L_COM_Port->text(), shell::LT(1226));
    // Update_Options appends each set flag and a blank to its argument; with the defaults all four
    // are set.
    EXPECT_EQ(w.Update_Options("x "), QStringLiteral("x FW FR PW PR "));
    // Clipped_Captions lists captions that do not fit their widgets, and the message names them on
    // failure.
    EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
        << testing_support::Clipped_Captions(&w).join('\n').toStdString();
    w.hide();
    w.Form_Type = 1;
    w.show();
    EXPECT_EQ(w.size(), QSize(449, 69 + 49 + 184 + 72 + 40));
    EXPECT_FALSE(w.P_Serial->isVisibleTo(&w));
    EXPECT_TRUE(w.P_IP_Address->isVisibleTo(&w));
    EXPECT_TRUE(w.P_Eth_Search->isVisibleTo(&w));
    EXPECT_EQ(w.windowTitle(), shell::LT(1202));
    EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
        << testing_support::Clipped_Captions(&w).join('\n').toStdString();
}

// Here a dot in the last part is swallowed, whereas TFBootTCP keeps it as text.
TEST_F(BootWindow, TypingAnAddressOverTheOldOneReplacesEveryOctet) {
    shell::Set_Device_Type(10);
    shell::App().Device_IP_Address = "10.0.0.5";
    TFBoot w;
    w.Form_Type = 1;
    w.show();
    w.activateWindow();
    // The parts are filled from the stored address when the window is shown.
    ASSERT_EQ(w.E_IP4->text(), QStringLiteral("5"));
    w.E_IP1->setFocus();
    w.E_IP1->selectAll();
    for (QChar c : QStringLiteral("10.0.0.6"))
        QTest::keyClick(w.focusWidget(), c.toLatin1());
    const QStringList typed{w.E_IP1->text(), w.E_IP2->text(), w.E_IP3->text(), w.E_IP4->text()};
    EXPECT_EQ(typed, (QStringList{"10", "0", "0", "6"}));
    // The last part takes no dot either.
    QTest::keyClick(w.E_IP4, Qt::Key_Period, Qt::NoModifier);
    EXPECT_EQ(w.E_IP4->text(), QStringLiteral("6"));
}

// Ethernet mode pings the address, writes Ethernet_Update.xml to the program folder and starts the
// shared updater with no arguments; option index 1 yields one operation.
TEST_F(BootWindow, EthernetModeWritesTheJobAfterTheEchoCheck) {
    shell::Set_Device_Type(10);
    shell::App().Device_IP_Address = "127.0.0.1";
    const auto ping = testing_support::Stand_In(dir.File("tools/fake ping"), dir.File("pings"));
    ASSERT_TRUE(testing_support::Write_Stand_In(ping));
    plat::Set_Ping_Program(ping.path);
    TFBoot w;
    w.Form_Type = 1;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    EXPECT_EQ(w.E_IP1->text(), QStringLiteral("127"));
    EXPECT_EQ(w.E_IP4->text(), QStringLiteral("1"));
    // A "." is swallowed in every part.
    w.E_IP4->setFocus();
    QTest::keyClick(w.E_IP4, Qt::Key_Period, Qt::NoModifier);
    EXPECT_EQ(w.E_IP4->text(), QStringLiteral("1"));
    w.CB_Update_Options->setCurrentIndex(1);
    w.Btn_Update->click();
    EXPECT_TRUE(w.Send_Ping());
    const auto runs = Stand_In_Runs(record);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, QStringLiteral("Ethernet_Update.exe"));
    EXPECT_TRUE(runs[0].args.isEmpty());
    plat::Xml_Tree job;
    ASSERT_TRUE(plat::Xml_Load_File(programDir + "/Ethernet_Update.xml", job, nullptr));
    const plat::Xml_Node root = plat::Xml_Root(job);
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "Title")),
              QStringLiteral("Korvex - QV31102 Ethernet Update"));
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "IP_Address_Dev")), QStringLiteral("127.0.0.1"));
    const QList<plat::Xml_Node> operations =
        plat::Xml_Children(plat::Xml_Child(root, "Operations"));
    ASSERT_EQ(operations.size(), 1);
    EXPECT_EQ(operations[0].tagName(), QStringLiteral("Operation"));

    // An address that is no address: the error, and nothing started.
    w.E_IP3->setText("x");
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, shell::LT(1237));
    w.Btn_Update->click();
    EXPECT_TRUE(dialogs.Done());
    // Only the earlier run is recorded.
    EXPECT_EQ(Stand_In_Runs(record).size(), 1u);
}

} // namespace
