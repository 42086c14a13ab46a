/*
 * Drives the PROFIBUS network window and its master options window against a temporary
 * configuration folder. The covered areas are the command column per device type, the slave tree
 * and its leaves, removal, OK and Cancel, load and write failures, unsafe GSD names and the
 * watchdog factors. The NetworkWindow fixture sets the device type, folder and product code before
 * Set_Files; each test writes its fixtures into the folder before Open, because showing the window
 * loads them. Dialogs are answered in order by ScriptedDialogs or collected by Collecting_Sink.
 * The last test builds both windows through the program's window list and checks that they are
 * linked.
 */
#include "../Network_Test_Util.h"

#include "Editor_Script.h"
#include "profibus/ui/UMasterOptions.h"
#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/Window_List.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace network_test;
using plat::TMsgKind;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Collects every message shown, answering OK (for messages whose exact text depends on the
// operating system).
class Collecting_Sink : public plat::IMessageSink {
  public:
    // The sink installs itself on construction and puts back the previous sink on destruction, so
    // it must live across every click whose messages it should catch, and nested sinks must be
    // destroyed in reverse order.
    Collecting_Sink() : previous_(plat::Set_Message_Sink(this)) {}
    ~Collecting_Sink() override { plat::Set_Message_Sink(previous_); }
    // Every message is recorded and answered Ok whatever its kind, so a YesNo question also gets
    // Ok.
    plat::TMsgResult Show(TMsgKind, const QString& text, const QString&) override {
        shown << text;
        return plat::TMsgResult::Ok;
    }
    QStringList shown;

  private:
    plat::IMessageSink* previous_;
};

class NetworkWindow : public ::testing::Test {
  protected:
    TempDir conf;

    // Tests that never call Use_Type run as device type 2.
    void SetUp() override { Use_Type(2); }
    void TearDown() override {
        // App state and type 2 are reset so that the next test does not inherit this one's folder,
        // product code or device type.
        shell::Reset_App_State();
        shell::Set_Device_Type(2);
    }
    // Set_Files comes last, after the type, the folder and the product code, so the file names it
    // sets refer to this fixture's folder.
    void Use_Type(int type) {
        shell::Set_Device_Type(type);
        shell::App().Conf_Dir = conf.Path();
        shell::App().Product_Code = QStringLiteral("QV31322");
        shell::Set_Files();
    }
    void Copy(const char* fixture, const char* as) {
        conf.Write(QString::fromLatin1(as), Fixture(QString::fromLatin1(fixture)));
    }
    // The window is returned already shown, and the showing is what loads the files written
    // before.
    std::unique_ptr<TFPROFI_Network> Open() {
        auto w = std::make_unique<TFPROFI_Network>();
        w->show();
        return w;
    }
    // Only the direct children are listed, in tree order, by their column-0 text.
    static QStringList Texts(const QTreeWidgetItem* item) {
        QStringList t;
        for (int i = 0; i < item->childCount(); ++i)
            t << item->child(i)->text(0);
        return t;
    }
};

// frame and label name the group's frame and caption, or are nullptr when the type shows no group;
// buttons lists the group's buttons from top to bottom.
struct LayoutCase {
    int type;
    const char* frame;
    const char* label;
    std::vector<const char*> buttons;
};

// Names each parameter case by its device type in gtest's output.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "device type " << c.type;
}

class NetworkWindowLayout : public NetworkWindow,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(NetworkWindowLayout, ShowsTheProtocolGroupOfTheDeviceTypeInTheCommandColumn) {
    const LayoutCase& c = GetParam();
    Use_Type(c.type);
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("PROFIBUS Network"));
    EXPECT_EQ(w->L_SW_Code->text(), QStringLiteral("QV31322"));
    EXPECT_EQ(w->L_SW_Desc->text(), QStringLiteral("PROFIBUS Network Management"));
    EXPECT_EQ(w->Panel1->width(), 199);
    EXPECT_EQ(w->LbButton5->text(), QStringLiteral("Master PROFIBUS Options"));
    EXPECT_EQ(w->LbButton3->text(), QStringLiteral("Remove Slave PROFIBUS"));
    EXPECT_TRUE(w->LbButton3->isVisible());

    // Every protocol group's frame, caption and buttons. Only the group of the case's type may be
    // visible.
    const char* groups[] = {"Shape_BACnet",
                            "L_BACnet_Access",
                            "Btn_Set_BACnet_Access",
                            "S_CANopen",
                            "L_CANopen",
                            "Btn_SDO_Server",
                            "Btn_SDO_Client",
                            "Btn_PDO",
                            "Btn_EDS_CANopen",
                            "S_CAN",
                            "L_CAN",
                            "Btn_CAN_Receive",
                            "Btn_CAN_Receive_Info",
                            "Btn_CAN_Send",
                            "Btn_CAN_Send_Info",
                            "Shape_MQTT",
                            "L_MQTT_Access",
                            "Btn_Set_MQTT_Access",
                            "Shape_IEC61850",
                            "L_IEC61850_Access",
                            "Btn_Set_IEC61850_Access"};
    int shown = 0;
    for (const char* name : groups) {
        QWidget* x = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(x, nullptr) << name;
        if (x->isVisible()) ++shown;
    }
    // With a group, the count is frame plus caption plus buttons: type 11 gives 2 + 4 = 6. Without
    // a group, nothing is visible.
    EXPECT_EQ(shown, c.frame ? 2 + static_cast<int>(c.buttons.size()) : 0);
    if (!c.frame) return;

    QWidget* frame = w->findChild<QWidget*>(QString::fromLatin1(c.frame));
    QWidget* label = w->findChild<QWidget*>(QString::fromLatin1(c.label));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->pos(), QPoint(8, 222));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->pos(), QPoint(16, 225));
    // The buttons and the label stand inside the frame's 2-pixel line, not on it.
    const QRect inside = frame->geometry().adjusted(2, 2, -2, -2);
    EXPECT_TRUE(inside.contains(label->geometry()));
    // The button tops are 32 pixels apart, which is the 28-pixel height plus a 4-pixel gap. The
    // CAN group fills all four.
    const int tops[] = {243, 275, 307, 339};
    for (size_t i = 0; i < c.buttons.size(); ++i) {
        QWidget* b = w->findChild<QWidget*>(QString::fromLatin1(c.buttons[i]));
        EXPECT_TRUE(b->isVisible()) << c.buttons[i];
        EXPECT_EQ(b->geometry(), QRect(12, tops[i], 178, 28)) << c.buttons[i];
        EXPECT_TRUE(inside.contains(b->geometry())) << c.buttons[i];
    }
}

// Type 2 shows no group, 7 shows BACnet, 11 shows CAN with four buttons and 14 shows IEC61850.
INSTANTIATE_TEST_SUITE_P(
    Types, NetworkWindowLayout,
    ::testing::Values(LayoutCase{2, nullptr, nullptr, {}},
                      LayoutCase{7, "Shape_BACnet", "L_BACnet_Access", {"Btn_Set_BACnet_Access"}},
                      LayoutCase{11,
                                 "S_CAN",
                                 "L_CAN",
                                 {"Btn_CAN_Receive", "Btn_CAN_Receive_Info", "Btn_CAN_Send",
                                  "Btn_CAN_Send_Info"}},
                      LayoutCase{
                          14, "Shape_IEC61850", "L_IEC61850_Access", {"Btn_Set_IEC61850_Access"}}));

// Captions are checked even for groups that type 11 hides, so every group's texts are set whatever
// the type.
TEST_F(NetworkWindow, CaptionsOfTheProtocolGroups) {
    Use_Type(11);
    auto w = Open();
    EXPECT_EQ(w->L_CAN->text(), QStringLiteral("CAN Access :"));
    EXPECT_EQ(w->Btn_CAN_Receive->text(), QStringLiteral("Receive CAN Frames"));
    EXPECT_EQ(w->Btn_CAN_Send_Info->text(), QStringLiteral("Info Send CAN"));
    EXPECT_EQ(w->L_IEC61850_Access->text(), QStringLiteral("IEC61850 Access :"));
    EXPECT_EQ(w->Btn_Set_BACnet_Access->text(), QStringLiteral("Set BACnet Access"));
    EXPECT_EQ(w->Btn_EDS_CANopen->text(), QStringLiteral("EDS File"));
    // Add and Modify open the slave editor.
    EXPECT_TRUE(w->LbButton1->isEnabled());
    EXPECT_TRUE(w->LbButton2->isEnabled());
}

// Without any files, the tree holds the root alone and the factors take their defaults. OK writes
// an empty network element and creates the options file.
TEST_F(NetworkWindow, NoFilesShowTheRootAloneAndOkWritesAnEmptyNetwork) {
    auto w = Open();
    ASSERT_EQ(w->TW->topLevelItemCount(), 1);
    EXPECT_EQ(w->NODE_ORIG->text(0), QStringLiteral("QH31322 PROFIBUS MASTER"));
    EXPECT_EQ(w->NODE_ORIG->childCount(), 0);
    EXPECT_EQ(w->WD_Fact1, QStringLiteral("0x1E"));
    EXPECT_EQ(w->WD_Fact2, QStringLiteral("0x0A"));
    w->Btn_OK->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(conf.Read(QStringLiteral("Net_Profi.xml")), QByteArray("<NETWORK_PROFIBUS/>"));
    EXPECT_TRUE(conf.Exists(QStringLiteral("Profi_Opt.xml")));
}

TEST_F(NetworkWindow, DeviceType3ShowsSimulatedSlaves) {
    Use_Type(3);
    auto w = Open();
    EXPECT_EQ(w->NODE_ORIG->text(0), QStringLiteral("QH31327 PROFIBUS SLAVES SIMULATED"));
}

// The factor "$1E" comes back as the fixture wrote it, not rewritten as "0x1E". Leaf 7 of each
// slave tells whether its modules were configured from the GSD or read from the device.
TEST_F(NetworkWindow, TreeListsTheSlavesWithTheirNineLeaves) {
    Copy("Net_Profi_saved.xml", "Net_Profi.xml");
    Copy("Profi_Opt.xml", "Profi_Opt.xml");
    auto w = Open();
    EXPECT_EQ(w->Devices.size(), 2);
    EXPECT_EQ(w->WD_Fact1, QStringLiteral("$1E"));
    EXPECT_EQ(Texts(w->NODE_ORIG), (QStringList{"IO Block 16DI - ID : 3", "Out 8 - ID : 12"}));
    EXPECT_TRUE(w->NODE_ORIG->isExpanded());
    EXPECT_TRUE(w->NODE_ORIG->child(1)->isExpanded());
    EXPECT_EQ(
        Texts(w->NODE_ORIG->child(0)),
        (QStringList{"Model Name : IO Block 16DI", "Vendor Name : Acme & Co",
                     "Ident Number : 0x0815", "Prm Data Len : 3", "Prm Data : 0x00,0x0A,0xFF",
                     "Number Input : 2", "Number Output : 1",
                     "Modules Conf. : Configured from GSD file", "GSD File Name : ABC_0815.gsd"}));
    EXPECT_EQ(Texts(w->NODE_ORIG->child(1))[7],
              QStringLiteral("Modules Conf. : Readed from device"));
}

// A name longer than the tree shows is shown cut, and whole as the tooltip of its node or leaf;
// the tree is as wide as the cut texts. Names the tree shows whole have no tooltip.
TEST_F(NetworkWindow, LongNamesShowCutWithTheWholeNameAsTooltip) {
    // 4,096 characters is the most a name may hold. Texts are cut to 64 characters plus the
    // ellipsis U+2026.
    const QString model(4096, QLatin1Char('M'));
    const QString vendor(4096, QLatin1Char('V'));
    const QString gsd = QString(200, QLatin1Char('g')) + QStringLiteral(".gsd");
    QByteArray net = Fixture(QStringLiteral("Net_Profi_two_slaves.xml"));
    net.replace("<Name_GSD>a.gsd</Name_GSD><Model_N>Second</Model_N><Vendor_N>V</Vendor_N>",
                "<Name_GSD>" + gsd.toUtf8() + "</Name_GSD><Model_N>" + model.toUtf8() +
                    "</Model_N><Vendor_N>" + vendor.toUtf8() + "</Vendor_N>");
    conf.Write(QStringLiteral("Net_Profi.xml"), net);
    auto w = Open();
    ASSERT_EQ(w->NODE_ORIG->childCount(), 2);
    const QString cut(QChar(0x2026));
    const QTreeWidgetItem* first = w->NODE_ORIG->child(0);
    const QTreeWidgetItem* node = w->NODE_ORIG->child(1);
    EXPECT_EQ(node->text(0), model.left(64) + cut + QStringLiteral(" - ID : 12"));
    EXPECT_EQ(node->toolTip(0), model);
    EXPECT_EQ(node->child(0)->text(0), QStringLiteral("Model Name : ") + model.left(64) + cut);
    EXPECT_EQ(node->child(0)->toolTip(0), model);
    EXPECT_EQ(node->child(1)->toolTip(0), vendor);
    EXPECT_EQ(node->child(8)->text(0), QStringLiteral("GSD File Name : ") + gsd.left(64) + cut);
    EXPECT_EQ(node->child(8)->toolTip(0), gsd);
    // Leaf 2, the ident number, is short, so it has no tooltip.
    EXPECT_TRUE(node->child(2)->toolTip(0).isEmpty());
    EXPECT_TRUE(first->toolTip(0).isEmpty());
    EXPECT_TRUE(first->child(0)->toolTip(0).isEmpty());
    // The column fits the cut texts: far narrower than a line of 4,096 characters.
    const QFontMetrics metrics(w->TW->font());
    // 200 characters of M already measure wider than the column.
    EXPECT_LT(w->TW->header()->sectionSize(0), metrics.horizontalAdvance(model.left(200)));
}

// Type 0 appends each slave's Modbus ID as stored, a negative one included.
TEST_F(NetworkWindow, ModbusIdsShowOnDeviceType0) {
    Use_Type(0);
    Copy("Net_Profi_saved.xml", "Net_Profi.xml");
    auto w = Open();
    EXPECT_EQ(Texts(w->NODE_ORIG), (QStringList{"IO Block 16DI - ID : 3 - ID Modbus : 3",
                                                "Out 8 - ID : 12 - ID Modbus : -7"}));
}

// Changing the ID in Devices directly puts two slaves on ID 3. OK then refuses with an error
// naming both models, the window stays open and the file keeps its bytes. Removing the second
// slave clears the clash, and OK saves the rest.
TEST_F(NetworkWindow, DuplicateIdsKeepTheWindowOpenUntilOneIsRemoved) {
    Copy("Net_Profi_two_slaves.xml", "Net_Profi.xml");
    auto w = Open();
    w->Devices[1].ID = 3; // as if modified in the slave editor
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error,
                   "Error!! Device \"First\" has the same PROFIBUS ID of the device \"Second\"");
    w->Btn_OK->click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(conf.Read(QStringLiteral("Net_Profi.xml")),
              Fixture(QStringLiteral("Net_Profi_two_slaves.xml")));

    w->NODE_ORIG->child(1)->setSelected(true);
    w->LbButton3->click();
    w->Btn_OK->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const auto saved = Load_Devices(conf.Read(QStringLiteral("Net_Profi.xml")), 2);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].Model_N, QStringLiteral("First"));
}

TEST_F(NetworkWindow, RemoveNeedsASlaveNodeAndClosesTheGap) {
    QByteArray three = Fixture(QStringLiteral("Net_Profi_two_slaves.xml"));
    // A third device is appended before the closing tag, so removal can be seen to close the gap
    // in the middle.
    three.replace(
        "</NETWORK_PROFIBUS>",
        "<Device><ID>20</ID><Name_GSD>c.gsd</Name_GSD><Model_N>Third</Model_N>"
        "<Vendor_N>V</Vendor_N><Index_N>1</Index_N><Num_Inp>9</Num_Inp><Num_Out>8</Num_Out>"
        "<Mod_Sel/></Device></NETWORK_PROFIBUS>");
    conf.Write(QStringLiteral("Net_Profi.xml"), three);
    auto w = Open();
    ASSERT_EQ(w->Devices.size(), 3);

    // With the root selected, Remove does nothing.
    w->NODE_ORIG->setSelected(true); // root: nothing happens
    w->LbButton3->click();
    w->NODE_ORIG->setSelected(false);
    QTreeWidgetItem* second = w->NODE_ORIG->child(1);
    ASSERT_NE(second, nullptr);
    QTreeWidgetItem* leaf = second->child(3);
    ASSERT_NE(leaf, nullptr);
    leaf->setSelected(true); // a leaf: nothing happens
    // Trova_ID_Slave maps the selected leaf to its slave's index 1, yet Remove ignores a leaf and
    // needs the slave's node itself.
    EXPECT_EQ(w->Trova_ID_Slave(), 1);
    w->LbButton3->click();
    ASSERT_EQ(w->Devices.size(), 3);

    // The leaf is unselected first, so only the slave node is selected.
    w->TW->clearSelection();
    w->NODE_ORIG->child(1)->setSelected(true);
    w->LbButton3->click();
    // The third device moves up to index 1 with its fields intact. With the removed node gone,
    // nothing is selected and Trova_ID_Slave gives -1.
    ASSERT_EQ(w->Devices.size(), 2);
    EXPECT_EQ(w->Devices[1].Model_N, QStringLiteral("Third"));
    EXPECT_EQ(w->Devices[1].Num_Inp, 9);
    EXPECT_EQ(Texts(w->NODE_ORIG), (QStringList{"First - ID : 3", "Third - ID : 20"}));
    EXPECT_EQ(w->Trova_ID_Slave(), -1);
    EXPECT_TRUE(w->NODE_ORIG->isExpanded());
}

// The removal is made only in memory. Cancel asks the scripted YesNo question, answered Yes, and
// closes without writing. Showing the window again reloads both slaves from the file.
TEST_F(NetworkWindow, CancelWritesNothingAndTheNextShowingReloads) {
    Copy("Net_Profi_two_slaves.xml", "Net_Profi.xml");
    auto w = Open();
    w->NODE_ORIG->child(0)->setSelected(true);
    w->LbButton3->click();
    EXPECT_EQ(w->Devices.size(), 1);
    {
        ScriptedDialogs d;
        d.Expect(TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::Yes);
        w->Btn_Cancel->click();
        EXPECT_TRUE(d.Done());
    }
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(conf.Read(QStringLiteral("Net_Profi.xml")),
              Fixture(QStringLiteral("Net_Profi_two_slaves.xml")));
    w->show();
    EXPECT_EQ(w->Devices.size(), 2);
    EXPECT_EQ(w->NODE_ORIG->childCount(), 2);
}

// Escape is handled like Cancel. With nothing changed, it closes without asking. After a removal,
// No keeps the window open with the change, and Yes closes it without writing.
TEST_F(NetworkWindow, CancelAndEscapeAskOnlyAfterAChange) {
    Copy("Net_Profi_two_slaves.xml", "Net_Profi.xml");
    auto w = Open();
    {
        ScriptedDialogs d; // nothing changed: nothing asked
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_TRUE(d.Done());
    }
    EXPECT_FALSE(w->isVisible());

    w->show();
    w->NODE_ORIG->child(0)->setSelected(true);
    w->findChild<QPushButton*>(QStringLiteral("LbButton3"))->click();
    {
        ScriptedDialogs d;
        d.Expect(TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::No);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_TRUE(d.Done());
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Devices.size(), 1);
    {
        ScriptedDialogs d;
        d.Expect(TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::Yes);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_TRUE(d.Done());
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(conf.Read(QStringLiteral("Net_Profi.xml")),
              Fixture(QStringLiteral("Net_Profi_two_slaves.xml")));

    // A showing starts without changes again; OK clears them too.
    w->show();
    {
        ScriptedDialogs d;
        w->Btn_Cancel->click();
        EXPECT_TRUE(d.Done());
    }
    EXPECT_FALSE(w->isVisible());
}

TEST_F(NetworkWindow, DoubleClickOnASlaveOpensModifyAndKeepsTheNodeOpen) {
    Copy("Net_Profi_two_slaves.xml", "Net_Profi.xml");
    auto w = Open();
    QTreeWidgetItem* slave = w->NODE_ORIG->child(1);
    ASSERT_TRUE(slave->isExpanded());
    QStringList ids_shown;
    // Collecting_Sink answers with Ok whatever message the editor raises while it opens, because
    // their texts are not scripted here.
    Collecting_Sink messages;
    {
        testing_support::Editor_Script script(
            [&](profibus::TFProfi_Dev& e) { ids_shown << e.E_ID->text(); });
        w->TW->scrollToItem(slave);
        const QRect r = w->TW->visualItemRect(slave);
        // A single click comes before the double click, as a user's would. Qt trees toggle
        // expansion on a double click by default, so the node staying expanded shows that the
        // window keeps it open.
        QTest::mouseClick(w->TW->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w->TW->viewport(), Qt::LeftButton, {}, r.center());
    }
    EXPECT_EQ(ids_shown, QStringList{"12"}) << "the editor opened once, on the clicked slave";
    EXPECT_TRUE(slave->isExpanded());
    EXPECT_TRUE(w->NODE_ORIG->isExpanded());
}

TEST_F(NetworkWindow, LongLinesScrollAndTheCommandsStayReachableAtTheSmallestSize) {
    // Types 2, 8 and 11 give different command columns; each is checked at the smallest size.
    for (int type : {2, 8, 11}) {
        SCOPED_TRACE(type);
        Use_Type(type);
        Copy("Net_Profi_two_slaves.xml", "Net_Profi.xml");
        auto w = Open();
        // The window's minimum size keeps it above 1 by 1.
        w->resize(1, 1); // the smallest size the window allows
        QApplication::processEvents();
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            // Buttons hidden for the type are skipped. Each visible one must lie inside both the
            // window and its parent widget.
            if (!b->isVisibleTo(w.get())) continue;
            const QRect inWindow(b->mapTo(w.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(inWindow)) << b->objectName().toStdString();
            EXPECT_TRUE(b->parentWidget()->rect().contains(b->geometry()))
                << b->objectName().toStdString();
        }
        // A 300-character line is wider than the tree, so the horizontal scroll bar gets a range.
        w->NODE_ORIG->child(0)->setText(0, QString(300, QLatin1Char('W')));
        QApplication::processEvents();
        EXPECT_GT(w->TW->horizontalScrollBar()->maximum(), 0);
        w->hide();
    }
}

TEST_F(NetworkWindow, AFailedLoadShowsTheErrorAndAllowsOnlyCancel) {
    // Dropping device 1's Num_Inp element makes the load fail with an error naming the element,
    // the device and the file.
    QByteArray bad = Fixture(QStringLiteral("Net_Profi_two_slaves.xml"));
    bad.replace("<Num_Inp>4</Num_Inp>", "");
    conf.Write(QStringLiteral("Net_Profi.xml"), bad);
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error,
                   QStringLiteral("Error!! Missing element \"Num_Inp\" of device 1 "
                                  "in file \"%1\"\nThe PROFIBUS network could not "
                                  "be loaded and cannot be saved: close the "
                                  "window with Cancel.")
                       .arg(shell::App().File_Net_Profi));
    auto w = Open();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(w->Load_Failed());
    EXPECT_TRUE(w->Devices.isEmpty());
    EXPECT_EQ(w->NODE_ORIG->childCount(), 0);
    EXPECT_FALSE(w->Btn_OK->isEnabled());
    // After a failed load, Remove and Master Options are disabled as well as OK; only Cancel is
    // left.
    EXPECT_FALSE(w->LbButton3->isEnabled());
    EXPECT_FALSE(w->LbButton5->isEnabled());
    EXPECT_TRUE(w->Btn_Cancel->isEnabled());

    dialogs.Expect(TMsgKind::Error,
                   QStringLiteral("The PROFIBUS network could not be loaded and "
                                  "cannot be saved: close the window with Cancel."));
    // Calling bitbtn1Click directly goes past the disabled button. It still refuses with an error
    // and writes nothing: the network file keeps its bytes and no options file is created.
    w->bitbtn1Click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(conf.Read(QStringLiteral("Net_Profi.xml")), bad);
    EXPECT_FALSE(conf.Exists(QStringLiteral("Profi_Opt.xml")));
}

// A GSD name that climbs out of the folder is reported on load by model and name. The slave is
// kept and marked GSD_Name_Broken, and OK stays enabled.
TEST_F(NetworkWindow, AnUnsafeGsdNameIsReportedAndTheSlaveKept) {
    QByteArray net = Fixture(QStringLiteral("Net_Profi_two_slaves.xml"));
    net.replace("<Name_GSD>a.gsd</Name_GSD><Model_N>Second",
                "<Name_GSD>../../x.gsd</Name_GSD><Model_N>Second");
    conf.Write(QStringLiteral("Net_Profi.xml"), net);
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error,
                   "Error!! The GSD file name is not a plain file name of the GSD_File folder; the "
                   "device cannot be modified: \"Second\" (\"../../x.gsd\")");
    auto w = Open();
    EXPECT_TRUE(dialogs.Done());
    ASSERT_EQ(w->Devices.size(), 2);
    EXPECT_TRUE(w->Devices[1].GSD_Name_Broken);
    EXPECT_TRUE(w->Btn_OK->isEnabled());
}

TEST_F(NetworkWindow, AnUnsafeGsdNameShowsInvisibleCharactersByTheirCode) {
    struct Case {
        QString model;
        QString gsd;
        QString shownModel;
        QString shownGsd;
    };
    // Invisible characters such as zero-width space, byte order mark, soft hyphen, DEL and word
    // joiner are shown in messages as <U+XXXX> codes.
    const Case cases[] = {
        {QStringLiteral("Sec\u200Bond"), QStringLiteral("../\uFEFFx.gsd"),
         QStringLiteral("Sec<U+200B>ond"), QStringLiteral("../<U+FEFF>x.gsd")},
        {QStringLiteral("\u00ADSecond"), QStringLiteral("a\x7F\u2060.gsd"),
         QStringLiteral("<U+00AD>Second"), QStringLiteral("a<U+007F><U+2060>.gsd")},
        // A model name is a name: shown whole up to the 4,096 characters a name may hold.
        {QString(4095, QLatin1Char('S')) + QChar(0x200B), QStringLiteral("../x.gsd"),
         QString(4095, QLatin1Char('S')) + QStringLiteral("<U+200B>"), QStringLiteral("../x.gsd")},
    };
    const QString prefix = shell::LT(1185);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownGsd.toStdString());
        QByteArray net = Fixture(QStringLiteral("Net_Profi_two_slaves.xml"));
        net.replace("<Name_GSD>a.gsd</Name_GSD><Model_N>Second",
                    "<Name_GSD>" + c.gsd.toUtf8() + "</Name_GSD><Model_N>" + c.model.toUtf8());
        conf.Write(QStringLiteral("Net_Profi.xml"), net);
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error,
                       prefix + QStringLiteral("\"%1\" (\"%2\")").arg(c.shownModel, c.shownGsd));
        auto w = Open();
        EXPECT_TRUE(dialogs.Done());
        ASSERT_EQ(w->NODE_ORIG->childCount(), 2);
        // The slave's node carries the same prefix and shown name as its tooltip.
        EXPECT_EQ(w->NODE_ORIG->child(1)->toolTip(0), prefix + c.shownGsd);
        // Modify refuses the slave, naming the file the same way.
        dialogs.Expect(TMsgKind::Error, prefix + c.shownGsd);
        w->NODE_ORIG->child(1)->setSelected(true);
        w->LbButton2->click();
        EXPECT_TRUE(dialogs.Done());
        // A refused Modify leaves Is_Change unset.
        EXPECT_FALSE(w->Is_Change);
    }
}

TEST_F(NetworkWindow, AFailedWriteIsReportedWithTheFileNameAndTheWindowStaysOpen) {
    auto w = Open();
    // A folder named like the network file makes the write fail. The message's tail comes from the
    // operating system, so only its start is compared.
    QDir(conf.Path()).mkdir(QStringLiteral("Net_Profi.xml"));
    Collecting_Sink sink;
    w->Btn_OK->click();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].startsWith(
        QStringLiteral("Error!! Cannot write file \"%1\"").arg(shell::App().File_Net_Profi)))
        << sink.shown[0].toStdString();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(NetworkWindow, MasterOptionsKeepTheFactorsAsTypedOnlyAfterOk) {
    auto w = Open();
    QStringList shown; // the first factor as the window showed it, once per showing
    // singleShot(0) queues the answer before the click. LbButton5's click returns only after the
    // options window has closed, so the queued answer is what fills the window and closes it. The
    // answer records the first factor as shown, types f1 and clicks OK or Cancel.
    auto answer = [&](const char* f1, bool ok) {
        QTimer::singleShot(0, w.get(), [&, f1, ok] {
            // If the options window is not open when the answer runs, the answer does nothing, and
            // shown stays short.
            if (!w->FMasterOptions || !w->FMasterOptions->isVisible()) return;
            shown << w->FMasterOptions->E_Fact1->text();
            w->FMasterOptions->E_Fact1->setText(QString::fromLatin1(f1));
            (ok ? w->FMasterOptions->Btn_OK : w->FMasterOptions->Btn_Cancel)->click();
        });
        w->LbButton5->click();
    };
    answer("30", false);
    EXPECT_EQ(shown, QStringList{"0x1E"});
    EXPECT_EQ(w->WD_Fact1, QStringLiteral("0x1E"));
    answer("30", true);
    // The second showing starts again from the kept factor "0x1E".
    EXPECT_EQ(shown, (QStringList{"0x1E", "0x1E"})) << "the cancelled entry was not kept";
    EXPECT_EQ(w->WD_Fact1, QStringLiteral("30"));
    EXPECT_EQ(w->WD_Fact2, QStringLiteral("0x0A"));
    w->Btn_OK->click();
    QString f1, f2, error;
    // The factors OK wrote are read back from the saved options file.
    ASSERT_TRUE(profibus::Read_Profi_Opt(Parse(conf.Read(QStringLiteral("Profi_Opt.xml"))),
                                         QStringLiteral("p"), f1, f2, &error));
    EXPECT_EQ(f1, QStringLiteral("30"));
    EXPECT_EQ(f2, QStringLiteral("0x0A"));
}

// The standalone options window shows the watchdog time for the typed factors: 1 and 2 give 20
// msec, which is 1 × 2 × 10. With 1 and 1 it shows Invalid, and OK then leaves the window open
// without a message.
TEST(MasterOptionsWindow, ShowsTheTimeAndRefusesOkWhileInvalid) {
    TFMasterOptions w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PROFIBUS Master Options"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("WatchDog Factor:"));
    EXPECT_EQ(w.Label10->text(), QStringLiteral("=  WatchDog Time"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("x"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("10"));
    EXPECT_EQ(w.Label11->text(), QStringLiteral("="));
    EXPECT_EQ(w.Label12->text(), QStringLiteral("3000 msec"));
    EXPECT_EQ(w.size(), QSize(336, 189));

    // open() shows the window without blocking, so the test can type into it.
    w.open();
    w.E_Fact1->setText(QStringLiteral("1"));
    w.E_Fact2->setText(QStringLiteral("1"));
    EXPECT_EQ(w.Label12->text(), QStringLiteral("Invalid"));
    EXPECT_FALSE(w.Time_Valid());
    w.Btn_OK->click();
    EXPECT_TRUE(w.isVisible()); // refused silently

    w.E_Fact2->setText(QStringLiteral("2"));
    EXPECT_EQ(w.Label12->text(), QStringLiteral("20 msec"));
    w.Btn_OK->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

} // namespace

namespace {

// The program's window list is built over a temporary program folder for type 7. The network
// window is a real one, not a placeholder, and shows its BACnet group. Master Options opens the
// list's own options window, whose scripted OK sets the second factor to 20.
TEST(NetworkWindowInProgram, TheWindowListCreatesBothWindowsAndTheyWorkTogether) {
    TempDir program;
    shell::Set_Device_Type(7);
    shell::Reset_App_State();
    shell::Set_Program_Dir_Override(program.Path());
    shell::Create_Windows();
    auto* net = shell::Window<TFPROFI_Network>();
    auto* options = shell::Window<TFMasterOptions>();
    ASSERT_NE(net, nullptr);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(shell::Is_Placeholder(net));
    EXPECT_TRUE(net->Shape_BACnet->isVisibleTo(net));

    net->show();
    QTimer::singleShot(0, options, [options] {
        options->E_Fact2->setText(QStringLiteral("20"));
        options->Btn_OK->click();
    });
    net->LbButton5Click();
    EXPECT_EQ(net->FMasterOptions, options); // the program's own master options
    EXPECT_EQ(net->WD_Fact2, QStringLiteral("20"));
    net->Btn_Cancel->click();

    // The windows are destroyed before the folder override, the app state and type 2 are reset, so
    // later tests get neither these windows nor this folder.
    shell::Destroy_Windows();
    shell::Set_Program_Dir_Override(QString());
    shell::Reset_App_State();
    shell::Set_Device_Type(2);
}

} // namespace
