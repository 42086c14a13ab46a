/*
 * Drives the parameter window TFpargen through Qt Test, one device type per test, with its
 * configuration directory in a fresh temporary directory. Each test sets fields, clicks or types
 * keys as a user would, then checks geometry, visibility, the pargen.xml that OK writes and the
 * error or yes/no dialogs scripted in advance. The fixture calls Reset_App_State before each test
 * and sets device type 2 after it. Layout numbers rely on the large screen area the fixture holds.
 * Widths may grow by what the desktop font's captions need, so horizontal positions are checked
 * relative to that extra width.
 */
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/Upargen_Store.h"
#include "shell/ui/Octet_Fields.h"
#include "shell/ui/Upargen.h"
#include "support/Child_Wait.h"
#include "support/Screen_Area_Scope.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using plat::TMsgKind;
using plat::TMsgResult;
using shell::TFpargen;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Shared by every test here. Members are built in declaration order, so the screen area is in
// force before any window opens. The windows are locals of the test bodies, so they are gone
// before tmp and the screen scope are destroyed.
class PargenWindow : public ::testing::Test {
  protected:
    void SetUp() override { shell::Reset_App_State(); }
    // Runs after every test, whichever device type Open set.
    void TearDown() override { shell::Set_Device_Type(2); }

    // The designed sizes hold on a screen that has room for them (a low screen: below).
    testing_support::Screen_Area_Scope screen{testing_support::Large_Screen_Area()};

    // Order matters here. The device type and Conf_Dir are set before Set_Files, and all three
    // before the window is built and shown. Showing is when the window lays itself out and reads
    // pargen.xml, so tests that write the file before Open see its values on the first show.
    std::unique_ptr<TFpargen> Open(int dt) {
        shell::Set_Device_Type(dt);
        shell::App().Conf_Dir = tmp.Path();
        shell::Set_Files();
        auto w = std::make_unique<TFpargen>();
        w->show();
        return w;
    }
    // How much wider than its designed 312 pixels the window grew for its captions.
    static int Extra(const TFpargen& w) { return w.width() - 312; }
    // Looks the control up by object name anywhere under the window. A missing name records a
    // non-fatal failure naming it and still returns the null pointer.
    template <class T> T* Get(TFpargen& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString File_Key(const char* key) {
        return shell::Pargen_File_Key_Text(tmp.File("pargen.xml"), key, nullptr).value_or("<none>");
    }

    TempDir tmp;
};

// One expected window height for a device type; dt is what Open passes to Set_Device_Type.
struct HeightCase {
    int dt;
    int height;
};

// Found by gtest through argument lookup, so a failing case is named by its type and height
// instead of raw bytes.
void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << "device type " << c.dt << ", height " << c.height;
}

class PargenHeights : public PargenWindow, public ::testing::WithParamInterface<HeightCase> {};

// Besides the height, checks four things: the Profibus master group sits at 8,70; it is 92 high
// for type 3 and 158 otherwise; Cancel keeps its right margin; and OK sits 41 above the bottom.
// For type 2 that gives 621 - 41 = 580, the y that DeviceType2Layout checks.
TEST_P(PargenHeights, StacksTheGroupsOfTheDeviceType) {
    auto w = Open(GetParam().dt);
    // 312 as designed, or wider by what the desktop font's captions need.
    const int extra = Extra(*w);
    EXPECT_GE(extra, 0);
    EXPECT_EQ(w->height(), GetParam().height);
    const QGroupBox* profibus = Get<QGroupBox>(*w, "GB_PROFIBUS_MASTER");
    EXPECT_EQ(profibus->geometry(), QRect(8, 70, 296 + extra, GetParam().dt == 3 ? 92 : 158));
    // QRect::right() is the last pixel column, as width() - 1 is for the window, so this asserts
    // an 8-pixel gap at the right.
    EXPECT_EQ(Get<QPushButton>(*w, "Btn_Cancel")->geometry().right() + 8, w->width() - 1);
    EXPECT_EQ(Get<QPushButton>(*w, "Btn_OK")->y(), GetParam().height - 41);
}

// Types 6, 16 and 1006 share 636 but stay separate cases, so each type that drifts is named on its
// own.
INSTANTIATE_TEST_SUITE_P(
    DeviceTypes, PargenHeights,
    ::testing::Values(HeightCase{0, 586}, HeightCase{1, 579}, HeightCase{2, 621},
                      HeightCase{3, 555}, HeightCase{4, 580}, HeightCase{5, 587},
                      HeightCase{6, 636}, HeightCase{16, 636}, HeightCase{1006, 636},
                      HeightCase{7, 767}, HeightCase{8, 621}, HeightCase{9, 663},
                      HeightCase{10, 447}, HeightCase{11, 485}, HeightCase{12, 345},
                      HeightCase{13, 481}, HeightCase{14, 761}));

TEST_F(PargenWindow, DeviceType2Layout) {
    auto w = Open(2);
    // At the designed width of 312, extra is 0. Cancel then spans x 192 to 303, and 303 + 8 = 311
    // is the last column. OK ends at 185, leaving 6 pixels before Cancel.
    const int extra = Extra(*w);
    EXPECT_EQ(Get<QGroupBox>(*w, "GB_Ethernet")->geometry(), QRect(8, 234, 296 + extra, 333));
    EXPECT_EQ(Get<QPushButton>(*w, "Btn_OK")->geometry(), QRect(74 + extra, 580, 112, 28));
    EXPECT_EQ(Get<QPushButton>(*w, "Btn_Cancel")->geometry(), QRect(192 + extra, 580, 112, 28));
    EXPECT_TRUE(Get<QCheckBox>(*w, "CB_Pro_Sync")->isVisible());
    EXPECT_FALSE(Get<QGroupBox>(*w, "GB_PROFINET")->isVisible());
    EXPECT_EQ(w->windowTitle(), shell::LT(35));
}

TEST_F(PargenWindow, DeviceType3HasNoSyncAndFreeze) {
    auto w = Open(3);
    EXPECT_FALSE(Get<QCheckBox>(*w, "CB_Pro_Sync")->isVisible());
    EXPECT_FALSE(Get<QCheckBox>(*w, "CB_Pro_Freeze")->isVisible());
}

TEST_F(PargenWindow, BacnetTypeMovesTheGroupsAtOnce) {
    auto w = Open(7);
    QComboBox* type = Get<QComboBox>(*w, "CB_BACnet_Type");
    QGroupBox* bacnet = Get<QGroupBox>(*w, "GB_BACnet");
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_EQ(w->height(), 767);
    EXPECT_EQ(bacnet->height(), 416);
    EXPECT_EQ(bacnet->title(), shell::LT(398));
    EXPECT_FALSE(Get<QGroupBox>(*w, "GB_BACnet_Slave_Serial")->isVisible());
    // The index change must relayout at once, with no show or OK in between. Index 1 grows the
    // window by 130 (767 to 897), shrinks GB_BACnet from 416 to 190, retitles it, shows the serial
    // group and hides the port. Index 0 restores all of this.
    type->setCurrentIndex(1);
    EXPECT_EQ(w->height(), 897);
    EXPECT_EQ(bacnet->height(), 190);
    EXPECT_EQ(bacnet->title(), shell::LT(48));
    EXPECT_EQ(Get<QGroupBox>(*w, "GB_BACnet_Slave_Serial")->geometry(),
              QRect(8, 297, 296 + Extra(*w), 350));
    EXPECT_FALSE(Get<QLineEdit>(*w, "E_BACnet_Port")->isVisible());
    type->setCurrentIndex(0);
    EXPECT_EQ(w->height(), 767);
    EXPECT_TRUE(Get<QLineEdit>(*w, "E_BACnet_Port")->isVisible());
}

TEST_F(PargenWindow, BacnetMasterLayoutAndItsStoredType) {
    auto w = Open(9);
    QComboBox* type = Get<QComboBox>(*w, "CB_BACnet_Type");
    EXPECT_EQ(w->height(), 663);
    EXPECT_EQ(Get<QGroupBox>(*w, "GB_BACnet_M")->title(), " BACnet ");
    type->setCurrentIndex(1);
    EXPECT_EQ(w->height(), 792);
    EXPECT_EQ(Get<QGroupBox>(*w, "GB_BACnet_Serial")->height(), 245);
    EXPECT_EQ(Get<QGroupBox>(*w, "GB_BACnet_M")->title(), " Ethernet Update ");
    Get<QPushButton>(*w, "Btn_OK")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(File_Key("BACnet_Master_Type"), "1");
    // Shown again, the type read back lays the window out for MS/TP.
    w->hide();
    // Set to 0 while hidden. If the show did not reread the file, the window would lay out for
    // index 0; instead the stored 1 must win.
    type->setCurrentIndex(0);
    w->show();
    EXPECT_EQ(type->currentIndex(), 1);
    EXPECT_EQ(w->height(), 792);
}

// Types the keys one by one into whichever field has the focus, as a user would.
void Type_Keys(QWidget* window, const QString& keys) {
    // Each key goes to whichever widget has the focus at that moment. A key that moves the focus,
    // such as the octet fields' ".", therefore sends the keys after it into the next field.
    // toLatin1 limits the keys to Latin-1 characters.
    for (QChar c : keys)
        QTest::keyClick(window->focusWidget(), c.toLatin1());
}

// Replaces a field's text as a user does: select everything, then type.
void Retype(QWidget* window, QLineEdit* field, const QString& keys) {
    // The focus comes first so the typed keys reach this field. The full selection is what the
    // first key replaces, so none of the old text survives.
    field->setFocus();
    field->selectAll();
    Type_Keys(window, keys);
}

TEST_F(PargenWindow, BacnetMasterKeepsItsSettings) {
    auto w = Open(9);
    // Activated so that the focus Retype sets is the focus widget that receives the typed keys.
    w->activateWindow();
    // Ticked before the gateway octets; it is stored as Eth_EN_GAT 1 below.
    Get<QCheckBox>(*w, "CB_EN_GAT")->setChecked(true);
    // Twelve octets in row order. n walks 0 to 11 across E_IP1 to 4, E_SM1 to 4 and E_GAT1 to 4,
    // so E_IP4 gets 3, E_SM3 gets 0 and E_GAT4 gets 254, the values checked in stored.
    const char* octets[] = {"10", "1", "2", "3", "255", "255", "0", "0", "10", "1", "0", "254"};
    int n = 0;
    for (const char* row : {"E_IP", "E_SM", "E_GAT"})
        for (int i = 1; i <= 4; ++i)
            Retype(w.get(), Get<QLineEdit>(*w, (row + std::to_string(i)).c_str()), octets[n++]);
    Get<QLineEdit>(*w, "E_PORT")->setText("47809");
    // Typed key by key as "Gate_A"; both the file and the window read back the lower-case
    // "gate_a".
    Retype(w.get(), Get<QLineEdit>(*w, "Edit1"), "Gate_A");
    Get<QLineEdit>(*w, "E_BACnet_Dev_Ide")->setText("4242");
    Get<QComboBox>(*w, "CB_BACnet_Type")->setCurrentIndex(1);
    // Baud and parity are stored by index. Indexes 4 and 2 go to the file as "4" and "2", and
    // parity index 2 reads back as "EVEN".
    Get<QComboBox>(*w, "CB_BACnet_Ser_Baud")->setCurrentIndex(4);
    Get<QComboBox>(*w, "CB_BACnet_Ser_Parity")->setCurrentIndex(2);
    Get<QLineEdit>(*w, "E_BACnet_Ser_Name_Station")->setText("mstp1");
    Get<QLineEdit>(*w, "E_BACnet_Ser_ID")->setText("12");
    Get<QLineEdit>(*w, "E_BACnet_Ser_MaxMaster")->setText("100");
    Get<QLineEdit>(*w, "E_BACnet_Ser_MaxInfoFrames")->setText("5");
    Get<QPushButton>(*w, "Btn_OK")->click();
    ASSERT_EQ(w->result(), QDialog::Accepted);

    // A sample of the keys: the first and last address octets, one mask octet, the gateway switch
    // and last gateway octet, then the port and the BACnet values.
    const std::pair<const char*, const char*> stored[] = {{"BACnet_Master_Type", "1"},
                                                          {"Eth_IP1", "10"},
                                                          {"Eth_IP4", "3"},
                                                          {"Eth_SM3", "0"},
                                                          {"Eth_EN_GAT", "1"},
                                                          {"Eth_GAT4", "254"},
                                                          {"Eth_PORT", "47809"},
                                                          {"BACnet_Device_Name", "gate_a"},
                                                          {"BACnet_Device_Identifier", "4242"},
                                                          {"BACnet_Ser_Baudrate", "4"},
                                                          {"BACnet_Ser_Parity", "2"},
                                                          {"BACnet_Ser_ID", "12"},
                                                          {"BACnet_Ser_NAME_STA", "mstp1"},
                                                          {"BACnet_Ser_Max_Master", "100"},
                                                          {"BACnet_Ser_Max_Info_Frames", "5"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(File_Key(key), value) << key;

    // The next showing (as after a restart) reads every value back.
    const shell::TPargen_Fields written = w->Fields();
    w->hide();
    // A separate window on the stack; its show reads the file that w's OK wrote.
    TFpargen fresh;
    fresh.show();
    EXPECT_EQ(fresh.Fields(), written);
    EXPECT_EQ(Get<QLineEdit>(fresh, "E_IP2")->text(), "1");
    EXPECT_EQ(Get<QLineEdit>(fresh, "Edit1")->text(), "gate_a");
    EXPECT_EQ(Get<QComboBox>(fresh, "CB_BACnet_Ser_Parity")->currentText(), "EVEN");
    EXPECT_FALSE(fresh.Is_Change);
}

TEST_F(PargenWindow, BacnetMasterChecksOnlyItsAddressAndMask) {
    auto w = Open(9);
    w->activateWindow();
    // The group's "." moves nowhere: "10.1.2.3" typed into the first octet gives 10123 there.
    QLineEdit* ip1 = Get<QLineEdit>(*w, "E_IP1");
    // The BACnet master octets have no successor, so the dots are dropped and the digits run
    // together, giving the 10123 the check below expects.
    Retype(w.get(), ip1, "10.1.2.3");
    EXPECT_EQ(ip1->text(), "10123");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(70));
        // The click happens inside the dialogs scope, where the error with caption shell::LT(70)
        // is expected.
        Get<QPushButton>(*w, "Btn_OK")->click();
    }
    EXPECT_TRUE(w->isVisible());
    // A refused OK leaves the window open and writes no file, and none existed in tmp before.
    EXPECT_FALSE(tmp.Exists("pargen.xml"));
    ip1->setText("10");
    // Nothing else of the two groups is checked: these are stored as typed.
    Get<QLineEdit>(*w, "E_PORT")->setText("10000");
    // In type 2 a gateway octet of 300 is refused (InvalidEntryIsReportedAndNothingWritten), but
    // here it is stored along with port 10000 and max master 0.
    Get<QLineEdit>(*w, "E_GAT1")->setText("300");
    Get<QLineEdit>(*w, "E_BACnet_Ser_MaxMaster")->setText("0");
    Get<QPushButton>(*w, "Btn_OK")->click();
    ASSERT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(File_Key("Eth_PORT"), "10000");
    EXPECT_EQ(File_Key("Eth_GAT1"), "300");
    EXPECT_EQ(File_Key("BACnet_Ser_Max_Master"), "0");
}

// field is typed into; focus names where the focus must end, equal to field when there is no
// successor.
struct DotCase {
    int dt;
    const char* field;
    const char* focus; // the field that has the focus after the "."
};

void PrintTo(const DotCase& c, std::ostream* os) {
    *os << c.dt << ' ' << c.field;
}

class PargenDot : public PargenWindow, public ::testing::WithParamInterface<DotCase> {};

// The "." is never typed; it moves the focus to the field's successor, when it has one.
TEST_P(PargenDot, MovesToTheSuccessorOrStays) {
    auto w = Open(GetParam().dt);
    w->activateWindow();
    QLineEdit* field = Get<QLineEdit>(*w, GetParam().field);
    QLineEdit* focus = Get<QLineEdit>(*w, GetParam().focus);
    // Read first, so the check below proves the "." moves the focus without typing anything into
    // the successor.
    const QString before = focus->text();
    // After "7" the field holds 7 and the "." moves on. For E_Eth_IP4 the focus lands on
    // E_Eth_SM1, and E_Eth_GAT4 leads to E_Eth_Comp_IP1.
    Retype(w.get(), field, "7.");
    EXPECT_EQ(field->text(), "7");
    EXPECT_EQ(w->focusWidget(), focus);
    if (focus != field) {
        EXPECT_EQ(focus->text(), before);
    }
}

// All four type 9 cases keep the focus, even on a first octet. In type 2, the address leads to the
// mask and the gateway to the companion address, and the chain ends at E_Eth_Comp_IP4.
INSTANTIATE_TEST_SUITE_P(Fields, PargenDot,
                         ::testing::Values(DotCase{9, "E_IP1", "E_IP1"},
                                           DotCase{9, "E_IP4", "E_IP4"},
                                           DotCase{9, "E_SM4", "E_SM4"},
                                           DotCase{9, "E_GAT1", "E_GAT1"},
                                           DotCase{2, "E_Eth_IP4", "E_Eth_SM1"},
                                           DotCase{2, "E_Eth_GAT4", "E_Eth_Comp_IP1"},
                                           DotCase{2, "E_Eth_Comp_IP4", "E_Eth_Comp_IP4"}));

TEST_F(PargenWindow, OctetChainsMakeEightyOneMoves) {
    auto w = Open(2);
    // Seven chains; the BACnet master group's twelve octets have no successor.
    int moves = -1;
    // Each filter found overwrites moves, so 81 is read from the last one listed. moves stays -1
    // when none is found, failing the check.
    for (QObject* o : w->findChildren<QObject*>())
        if (auto* filter = dynamic_cast<shell::ui::TOctet_Key_Filter*>(o))
            moves = filter->Move_Count();
    EXPECT_EQ(moves, 81);
}

TEST_F(PargenWindow, BacnetMasterAddressReachesTheBankHeader) {
    auto w = Open(9);
    const char* octets[] = {"E_IP1", "172", "E_IP2", "16",  "E_IP3", "4",   "E_IP4", "9",
                            "E_SM1", "255", "E_SM2", "255", "E_SM3", "240", "E_SM4", "0"};
    // Pairs of name and text: i steps by 2 over eight fields, setting E_IP1 to "172" up to E_SM4
    // to "0".
    for (int i = 0; i < 16; i += 2)
        Get<QLineEdit>(*w, octets[i])->setText(octets[i + 1]);
    Get<QPushButton>(*w, "Btn_OK")->click();
    ASSERT_EQ(w->result(), QDialog::Accepted);

    QProcess harness;
    // PLENDOR_HARNESS is the harness path fixed at build time. It compiles the configuration in
    // tmp for device type 9, and the test reads tmp/bin/bank.bin afterwards.
    harness.start(PLENDOR_HARNESS, {"compile", "--device-type", "9", tmp.Path()});
    ASSERT_TRUE(testing_support::Wait_For_Child(harness));
    // On a nonzero exit, the harness's stderr is printed with the failure.
    ASSERT_EQ(harness.exitCode(), 0) << harness.readAllStandardError().toStdString();
    const QByteArray bank = tmp.Read("bin/bank.bin");
    // At least 2048 bytes are required before offsets 40 to 51 are read.
    ASSERT_GE(bank.size(), 2048);
    // Address at offset 40, mask at 44, then the gateway of this model: none.
    const QByteArray expected("\xAC\x10\x04\x09\xFF\xFF\xF0\x00\xFF\xFF\xFF\xFF", 12);
    // Both sides go through toHex(' '), so a mismatch prints as spaced hex bytes instead of raw
    // binary.
    EXPECT_EQ(bank.mid(40, 12).toHex(' '), expected.toHex(' '));
}

TEST_F(PargenWindow, EnableTlsChangesTheHeight) {
    auto w = Open(14);
    QCheckBox* tls = Get<QCheckBox>(*w, "CB_TLS_Server_Enable");
    EXPECT_EQ(w->height(), 761);
    EXPECT_FALSE(Get<QWidget>(*w, "E_TLS_Server_Key")->isVisible());
    EXPECT_FALSE(Get<QWidget>(*w, "CB_TLS_Server_Key_Show")->isVisible());
    // Ticking grows the window by 170 (761 to 931) and shows the key field with its show box;
    // unticking restores 761.
    tls->setChecked(true);
    EXPECT_EQ(w->height(), 931);
    EXPECT_EQ(Get<QGroupBox>(*w, "GB_TLS_Server")->height(), 226);
    EXPECT_TRUE(Get<QWidget>(*w, "E_TLS_Server_Key")->isVisible());
    EXPECT_TRUE(Get<QWidget>(*w, "CB_TLS_Server_Key_Show")->isVisible());
    tls->setChecked(false);
    EXPECT_EQ(w->height(), 761);
    // A file with TLS enabled lays the window out for it when shown.
    w->hide();
    // The value "01" rather than "1" must still tick the box when the window is shown again.
    tmp.Write("pargen.xml", "<Par_Gen><TLS_Server_Enable>01</TLS_Server_Enable></Par_Gen>");
    w->show();
    EXPECT_TRUE(tls->isChecked());
    EXPECT_EQ(w->height(), 931);
}

TEST_F(PargenWindow, ShowsTheFileOkWritesItBack) {
    // Profi_Baud is written in hex, 0x0A, and selects "115.2K", but OK writes it back as "10".
    // Eth_IP1 is absent and shows "192". Eth_PORT_Dest fills the companion port field.
    tmp.Write(
        "pargen.xml",
        "<Par_Gen><Profi_ID>33</Profi_ID><Profi_Baud>0x0A</Profi_Baud><Profi_Sync>1</Profi_Sync>"
        "<Eth_IP4>77</Eth_IP4><Eth_EN_GAT>1</Eth_EN_GAT><Eth_PORT_Dest>4000</Eth_PORT_Dest>"
        "<Foreign>x</Foreign></Par_Gen>");
    auto w = Open(2);
    EXPECT_EQ(Get<QLineEdit>(*w, "E_Pro_ID")->text(), "33");
    EXPECT_EQ(Get<QComboBox>(*w, "CB_Pro_Baud")->currentText(), "115.2K");
    EXPECT_TRUE(Get<QCheckBox>(*w, "CB_Pro_Sync")->isChecked());
    EXPECT_EQ(Get<QLineEdit>(*w, "E_Eth_IP4")->text(), "77");
    EXPECT_EQ(Get<QLineEdit>(*w, "E_Eth_IP1")->text(), "192");
    EXPECT_EQ(Get<QLineEdit>(*w, "E_Eth_Comp_Port")->text(), "4000");
    EXPECT_FALSE(w->Is_Change);
    Get<QLineEdit>(*w, "E_Eth_Port")->setText("503");
    Get<QPushButton>(*w, "Btn_OK")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(File_Key("Eth_PORT"), "503");
    EXPECT_EQ(File_Key("Profi_Baud"), "10");
    EXPECT_EQ(File_Key("Eth_EN_GAT"), "1");
    // Foreign is not carried over: OK writes the window's keys, not the file it read.
    EXPECT_EQ(File_Key("Foreign"), "<none>");
}

TEST_F(PargenWindow, InvalidEntryIsReportedAndNothingWritten) {
    auto w = Open(2);
    // A gateway octet of 300 is refused in type 2. The window stays open, no file appears, and the
    // entry remains as typed.
    Get<QLineEdit>(*w, "E_Eth_GAT3")->setText("300");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(80));
        Get<QPushButton>(*w, "Btn_OK")->click();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(tmp.Exists("pargen.xml"));
    EXPECT_EQ(Get<QLineEdit>(*w, "E_Eth_GAT3")->text(), "300");
}

TEST_F(PargenWindow, FailedSaveIsReportedAndTheWindowStaysOpen) {
    auto w = Open(2);
    // Pointed after Open into a directory that does not exist, so the write on OK fails. The
    // message is shell::LT(1162), a newline, then the write error with the path.
    shell::App().File_Pargen = tmp.File("gone/pargen.xml");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(1162) + "\nCannot write file \"" +
                                            tmp.File("gone/pargen.xml") +
                                            "\": No such file or directory");
        Get<QPushButton>(*w, "Btn_OK")->click();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->result(), QDialog::Accepted);
}

TEST_F(PargenWindow, MalformedFileIsReportedAndTheFieldsStay) {
    auto w = Open(2);
    Get<QLineEdit>(*w, "E_Pro_ID")->setText("44");
    w->hide();
    // The flag is forced on while hidden. The file is then written unclosed, and the test loads it
    // itself to get the exact parse error text, why, that the window must report.
    w->Is_Change = true;
    const QString path = tmp.Write("pargen.xml", "<Par_Gen><Profi_ID>3</Profi_ID>");
    plat::Xml_Tree doc;
    QString why;
    ASSERT_FALSE(plat::Xml_Load_File(path, doc, &why));
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(1163) + "\n" + why);
        w->show();
    }
    // The failed load on show leaves the typed 44 and the change flag as they were.
    EXPECT_EQ(Get<QLineEdit>(*w, "E_Pro_ID")->text(), "44");
    EXPECT_TRUE(w->Is_Change);
}

TEST_F(PargenWindow, CancelAsksOnlyAfterAChange) {
    auto w = Open(2);
    // With nothing changed, Cancel closes at once with Rejected and asks nothing.
    Get<QPushButton>(*w, "Btn_Cancel")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);

    w->show();
    QLineEdit* id = Get<QLineEdit>(*w, "E_Pro_ID");
    id->setText("5");
    id->setText("20"); // changed back: still a change
    {
        ScriptedDialogs dialogs;
        // Answering No keeps the window open. Yes, even when reached through Escape, closes it
        // without writing pargen.xml.
        dialogs.Expect(TMsgKind::YesNo, shell::LT(971), TMsgResult::No);
        Get<QPushButton>(*w, "Btn_Cancel")->click();
    }
    EXPECT_TRUE(w->isVisible());
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, shell::LT(971), TMsgResult::Yes);
        QTest::keyClick(w.get(), Qt::Key_Escape);
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(tmp.Exists("pargen.xml"));
}

TEST_F(PargenWindow, NextShowingShowsTheFileNotTheAbandonedEntries) {
    tmp.Write("pargen.xml", "<Par_Gen><Profi_ID>9</Profi_ID><Profi_Sync>1</Profi_Sync></Par_Gen>");
    auto w = Open(2);
    Get<QLineEdit>(*w, "E_Pro_ID")->setText("100");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, shell::LT(971), TMsgResult::Yes);
        Get<QPushButton>(*w, "Btn_Cancel")->click();
    }
    // The next show after an abandoned edit reads the file again: 9 and ticked, not the abandoned
    // 100.
    w->show();
    EXPECT_EQ(Get<QLineEdit>(*w, "E_Pro_ID")->text(), "9");
    EXPECT_TRUE(Get<QCheckBox>(*w, "CB_Pro_Sync")->isChecked());
    w->hide();
    // Another configuration without a file: Send Sync unticked.
    TempDir other;
    shell::App().Conf_Dir = other.Path();
    shell::Set_Files();
    w->show();
    EXPECT_FALSE(Get<QCheckBox>(*w, "CB_Pro_Sync")->isChecked());
    // With no file, the ID shows 20, the value the field starts with in
    // CancelAsksOnlyAfterAChange, not the 9 shown last.
    EXPECT_EQ(Get<QLineEdit>(*w, "E_Pro_ID")->text(), "20");
}

TEST_F(PargenWindow, DropDownOutsideItsListStoresMinusOne) {
    tmp.Write("pargen.xml", "<Par_Gen><Profi_Baud>11</Profi_Baud></Par_Gen>");
    auto w = Open(2);
    // 11 lies past the baud list, so the combo shows no selection and OK stores that -1 as it is.
    EXPECT_EQ(Get<QComboBox>(*w, "CB_Pro_Baud")->currentIndex(), -1);
    Get<QPushButton>(*w, "Btn_OK")->click();
    EXPECT_EQ(File_Key("Profi_Baud"), "-1");
}

TEST_F(PargenWindow, ParityListFollowsTheLanguageWithoutSelection) {
    auto w = Open(0);
    QComboBox* parity = Get<QComboBox>(*w, "CB_Mod_Par");
    EXPECT_EQ(parity->currentIndex(), 0);
    // The window opened with index 0. After Set_Lang the list holds three items and has no
    // selection.
    w->Set_Lang();
    EXPECT_EQ(parity->count(), 3);
    EXPECT_EQ(parity->itemText(1), shell::LT(44));
    EXPECT_EQ(parity->currentIndex(), -1);
}

TEST_F(PargenWindow, DeviceType4ShowsItsFixedPort) {
    tmp.Write("pargen.xml", "<Par_Gen><Eth_PORT>502</Eth_PORT></Par_Gen>");
    auto w = Open(4);
    QLineEdit* port = Get<QLineEdit>(*w, "E_EthNetIP_Port");
    // The stored Eth_PORT of 502 is not shown: type 4's port field reads 44818 and cannot be
    // edited.
    EXPECT_EQ(port->text(), "44818");
    EXPECT_FALSE(port->isEnabled());
}

TEST_F(PargenWindow, StationNameIsLowerCase) {
    auto w = Open(6);
    QLineEdit* name = Get<QLineEdit>(*w, "E_PROFINET_Name_Station");
    // keyClicks sends "Line_A" one key at a time, and each key arrives lower-cased.
    EXPECT_EQ(name->text(), "devicename1");
    name->clear();
    name->setFocus();
    QTest::keyClicks(name, "Line_A");
    EXPECT_EQ(name->text(), "line_a");
}

TEST_F(PargenWindow, DotMovesToTheNextOctetAndIsNeverTyped) {
    auto w = Open(2);
    w->activateWindow();
    QLineEdit* ip1 = Get<QLineEdit>(*w, "E_Eth_IP1");
    QLineEdit* ip2 = Get<QLineEdit>(*w, "E_Eth_IP2");
    ip1->clear();
    ip2->clear();
    ip1->setFocus();
    QTest::keyClicks(ip1, "1");
    QTest::keyClick(ip1, '.');
    // The '.' moved the focus to ip2, so the "2" sent to the focus widget lands there and ip1
    // keeps "1".
    QTest::keyClicks(w->focusWidget(), "2");
    EXPECT_EQ(ip1->text(), "1");
    EXPECT_EQ(ip2->text(), "2");
    EXPECT_EQ(w->focusWidget(), ip2);

    // Gateway 4 leads on to the companion address.
    QLineEdit* gat4 = Get<QLineEdit>(*w, "E_Eth_GAT4");
    gat4->setFocus();
    QTest::keyClick(gat4, '.');
    EXPECT_EQ(w->focusWidget(), Get<QLineEdit>(*w, "E_Eth_Comp_IP1"));

    // The last field of a chain loses the dot and keeps the focus.
    QLineEdit* last = Get<QLineEdit>(*w, "E_Eth_Comp_IP4");
    last->setFocus();
    const QString before = last->text();
    QTest::keyClick(last, '.');
    EXPECT_EQ(last->text(), before);
    EXPECT_EQ(w->focusWidget(), last);

    // A hidden successor cannot take the focus.
    QLineEdit* prog = Get<QLineEdit>(*w, "E_Prog_IP1");
    const QString prog_text = prog->text();
    // The key goes straight to prog while last keeps the focus; prog's text does not change.
    QTest::keyClick(prog, '.');
    EXPECT_EQ(prog->text(), prog_text);
    EXPECT_EQ(w->focusWidget(), last);
}

TEST_F(PargenWindow, TypingAnAddressOverTheOldOneReplacesEveryOctet) {
    auto w = Open(2);
    w->activateWindow();
    const char* names[] = {"E_Eth_IP1", "E_Eth_IP2", "E_Eth_IP3", "E_Eth_IP4"};
    const char* old[] = {"10", "0", "0", "5"};
    for (int i = 0; i < 4; ++i)
        Get<QLineEdit>(*w, names[i])->setText(old[i]);
    QLineEdit* first = Get<QLineEdit>(*w, names[0]);
    first->setFocus();
    first->selectAll();
    // The first field's selection is replaced by "10", and each "." moves on. Every later field
    // ends with only what was typed into it, so the last reads "6" and not "56".
    for (QChar c : QStringLiteral("10.0.0.6"))
        QTest::keyClick(w->focusWidget(), c.toLatin1());
    QStringList typed;
    for (const char* n : names)
        typed << Get<QLineEdit>(*w, n)->text();
    EXPECT_EQ(typed, (QStringList{"10", "0", "0", "6"}));
}

} // namespace
