// The Define Offset window: filling from the configuration's files, switching slaves, the
// check on OK, saving, Cancel, and refusing to save after a failed load.
#include "profibus/ui/UDefOffset.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/ui/Window_List.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using plat::TMsgKind;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Two slaves the tests depend on: ID 5 has two ByteIN rows and one ByteOUT row, and ID 7 has one
// ByteIN row and no ByteOUT row, as the row counts checked below show.
const QByteArray k_Net = "<NETWORK_PROFIBUS>"
                         "<Device><ID>5</ID><Num_Inp>2</Num_Inp><Num_Out>1</Num_Out>"
                         "<Model_N>Valve block</Model_N></Device>"
                         "<Device><ID>7</ID><Num_Inp>1</Num_Inp><Num_Out>0</Num_Out>"
                         "<Model_N>Drive</Model_N></Device>"
                         "</NETWORK_PROFIBUS>";

// The load error of a configuration folder as the loaders report it.
QString Load_Error(const TempDir& dir, int type) {
    QString error;
    profibus::TDef_Offset_Sizes sizes;
    std::vector<profibus::TSlave_DN> slaves;
    // The loaders run in the window's order (sizes, then slaves, then offsets), and `&&` stops at
    // the first failure, so the offsets file is read only when both earlier files loaded; `error`
    // holds whichever loader's message came last.
    if (profibus::Read_Def_Offset_Sizes(dir.File(QStringLiteral("pargen.xml")), type, sizes,
                                        &error) &&
        profibus::Load_Slave_DN(dir.File(QStringLiteral("Net_Profi.xml")), slaves, &error))
        profibus::Load_Offset_Slave_DN(dir.File(QStringLiteral("DefOffset.xml")), slaves, &error);
    // Empty when all three files load; the failed-load test asserts that each broken case gives a
    // message here.
    return error;
}

// Each test gets a fresh temporary configuration folder; TearDown resets the shared application
// state and returns to device type 2 so later tests start from that type.
class DefOffsetWindow : public ::testing::Test {
  protected:
    TempDir conf;

    // Type 4 is the default; the tests that need type 5 call Use_Type again.
    void SetUp() override { Use_Type(4); }
    void TearDown() override {
        shell::Reset_App_State();
        shell::Set_Device_Type(2);
    }
    // Set_Files runs after the device type, the folder and the product code are set, so any test
    // that switches type calls this whole routine again.
    void Use_Type(int type) {
        shell::Set_Device_Type(type);
        shell::App().Conf_Dir = conf.Path();
        shell::App().Product_Code = QStringLiteral("QV31351");
        shell::Set_Files();
    }
    // The window is shown at once; the hide/show and Cancel checks below show that it reloads from
    // the files each time it is shown.
    std::unique_ptr<TFDefOffset> Open() {
        auto w = std::make_unique<TFDefOffset>();
        w->show();
        return w;
    }
    // Reads a column top to bottom, assuming every row has an item in that column.
    static QStringList Column(const QTableWidget* g, int col) {
        QStringList t;
        for (int r = 0; r < g->rowCount(); ++r)
            t << g->item(r, col)->text();
        return t;
    }
    // Writes the cell text directly, bypassing the drop-down editor, so values the drop-down would
    // not offer (such as an offset past the array) can be entered.
    static void Set(QTableWidget* g, int row, int col, const char* text) {
        g->item(row, col)->setText(QString::fromUtf8(text));
    }
    // Making another slave row current stores the shown slave's byte rows and loads the rows of
    // the selected slave.
    static void Select(TFDefOffset& w, int row) { w.ACG_DN_Slaves->setCurrentCell(row, 0); }
    QByteArray File() const { return conf.Read(QStringLiteral("DefOffset.xml")); }
};

} // namespace

// Slave columns are ID, inputs, outputs and model, while the byte grids number each byte from 0
// and show "None" where the file stores no row.
TEST_F(DefOffsetWindow, ShowsTheSlavesAndTheStoredOffsets) {
    conf.Write(QStringLiteral("Net_Profi.xml"), k_Net);
    conf.Write(QStringLiteral("DefOffset.xml"),
               "<Define_Offset><Nodo_DNET ID=\"5\"><ByteIN><row Offset=\"3\" Mnemonic=\"a\"/>"
               "</ByteIN><ByteOUT><row Offset=\"0\" Mnemonic=\"o\"/></ByteOUT></Nodo_DNET>"
               "</Define_Offset>");
    auto w = Open();
    EXPECT_EQ(Column(w->ACG_DN_Slaves, 0), QStringList({"5", "7"}));
    EXPECT_EQ(Column(w->ACG_DN_Slaves, 1), QStringList({"2", "1"}));
    EXPECT_EQ(Column(w->ACG_DN_Slaves, 2), QStringList({"1", "0"}));
    EXPECT_EQ(Column(w->ACG_DN_Slaves, 3), QStringList({"Valve block", "Drive"}));
    // The first slave is current when the window opens.
    EXPECT_EQ(w->Slave_Before_Select, 0);
    EXPECT_EQ(Column(w->ACG_ByteIN, 0), QStringList({"0", "1"}));
    EXPECT_EQ(Column(w->ACG_ByteIN, 1), QStringList({"3", "None"}));
    EXPECT_EQ(Column(w->ACG_ByteIN, 2), QStringList({"a", ""}));
    EXPECT_EQ(Column(w->ACG_ByteOUT, 1), QStringList({"0"}));
    // Type 4 captions; type 5 shows LT(135) instead, as the duplicate test checks.
    EXPECT_EQ(w->Label2->text(), shell::LT(137));
    EXPECT_EQ(w->Label3->text(), shell::LT(138));
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("Byte IN"));
    EXPECT_TRUE(w->Btn_OK->isEnabled());
}

TEST_F(DefOffsetWindow, SwitchingSlavesKeepsEditsAndOkSavesThem) {
    conf.Write(QStringLiteral("Net_Profi.xml"), k_Net);
    auto w = Open();
    Set(w->ACG_ByteIN, 1, 1, "10");
    Set(w->ACG_ByteIN, 1, 2, "Level");
    Set(w->ACG_ByteOUT, 0, 1, "10");
    Select(*w, 1);
    // Slave 7 has one input and no outputs, so its grids show one "None" row and no ByteOUT rows.
    EXPECT_EQ(Column(w->ACG_ByteIN, 1), QStringList{"None"});
    EXPECT_EQ(w->ACG_ByteOUT->rowCount(), 0);
    Set(w->ACG_ByteIN, 0, 1, "11");
    Select(*w, 0);
    EXPECT_EQ(Column(w->ACG_ByteIN, 1), QStringList({"None", "10"}));
    EXPECT_EQ(Column(w->ACG_ByteIN, 2), QStringList({"", "Level"}));
    Select(*w, 1);
    EXPECT_EQ(Column(w->ACG_ByteIN, 1), QStringList{"11"});

    // No message is expected: offset 10 used once in ByteIN and once in ByteOUT is not a clash,
    // because the check compares within one list.
    ScriptedDialogs dialogs;
    w->Btn_OK->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // Slaves and rows are saved in order; an unset offset is saved as "None" with an empty
    // mnemonic, and a slave without outputs gets an empty ByteOUT element.
    EXPECT_EQ(File(), QByteArray("<Define_Offset>"
                                 "<Nodo_DNET ID=\"5\"><ByteIN>"
                                 "<row Offset=\"None\" Mnemonic=\"\"/>"
                                 "<row Offset=\"10\" Mnemonic=\"Level\"/></ByteIN>"
                                 "<ByteOUT><row Offset=\"10\" Mnemonic=\"\"/></ByteOUT></Nodo_DNET>"
                                 "<Nodo_DNET ID=\"7\"><ByteIN><row Offset=\"11\" Mnemonic=\"\"/>"
                                 "</ByteIN><ByteOUT/></Nodo_DNET>"
                                 "</Define_Offset>"));

    // Shown again: the saved offsets come back.
    w->hide();
    // Showing the window again reloads the saved file, bringing back slave 5's rows.
    w->show();
    EXPECT_EQ(Column(w->ACG_ByteIN, 1), QStringList({"None", "10"}));
}

// Cancel rejects without writing, and the "4" entered before is gone when the window is shown
// again.
TEST_F(DefOffsetWindow, CancelDropsTheEdits) {
    conf.Write(QStringLiteral("Net_Profi.xml"), k_Net);
    auto w = Open();
    Set(w->ACG_ByteIN, 0, 1, "4");
    w->Btn_Cancel->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(conf.Exists(QStringLiteral("DefOffset.xml")));
    w->show();
    EXPECT_EQ(Column(w->ACG_ByteIN, 1), QStringList({"None", "None"}));
}

// Under type 5, slave 5's byte 1 and slave 7's byte 0 both get offset 3; the message names both in
// grid order, and OK leaves the window open and writes nothing.
TEST_F(DefOffsetWindow, DuplicateOffsetIsRefusedWithItsMessage) {
    Use_Type(5);
    conf.Write(QStringLiteral("Net_Profi.xml"), k_Net);
    auto w = Open();
    EXPECT_EQ(w->Label2->text(), shell::LT(135));
    Set(w->ACG_ByteIN, 1, 1, "3");
    Select(*w, 1);
    Set(w->ACG_ByteIN, 0, 1, "3");
    ScriptedDialogs dialogs;
    dialogs.Expect(
        TMsgKind::Error,
        QStringLiteral("Error in ByteIN! The same byte of DeviceNet is used in two bytes "
                       "PROFIBUS.\n\r(First ID = 5 Byte = 1, Second ID = 7 Byte = 0)"));
    w->Btn_OK->click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(conf.Exists(QStringLiteral("DefOffset.xml")));
    EXPECT_EQ(Column(w->ACG_ByteIN, 1), QStringList{"3"}) << "the entries stay";
}

// Num_Byte_IN 10 makes offsets 0 to 9 valid, so the drop-down offers 11 items: "None" and then
// positions 0 to 9.
TEST_F(DefOffsetWindow, OffsetsFollowTheConfiguredArraySize) {
    conf.Write(QStringLiteral("pargen.xml"),
               "<Par_Gen><Num_Byte_IN>10</Num_Byte_IN><Num_Byte_OUT>0</Num_Byte_OUT></Par_Gen>");
    conf.Write(QStringLiteral("Net_Profi.xml"), k_Net);
    auto w = Open();
    EXPECT_EQ(w->MAX_BYTE_IN, 10);
    EXPECT_EQ(w->MAX_BYTE_OUT, 0);

    // The drop-down of an offset cell offers "None" and the positions of the array.
    w->ACG_ByteIN->setCurrentCell(0, 1);
    w->ACG_ByteIN->edit(w->ACG_ByteIN->model()->index(0, 1));
    auto* combo = w->ACG_ByteIN->findChild<QComboBox*>(QStringLiteral("Offset_Editor"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 11);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(combo->itemText(10), QStringLiteral("9"));
    combo->setCurrentIndex(10);
    // Picking item 10 writes its text "9" into the cell.
    emit combo->activated(10);
    EXPECT_EQ(w->ACG_ByteIN->item(0, 1)->text(), QStringLiteral("9"));

    // A position beyond the array (here from an edited file) is refused.
    Set(w->ACG_ByteIN, 1, 1, "10");
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, QStringLiteral("Error in ByteIN! The offset 10 of ID = 5 Byte "
                                                   "= 1 lies outside the array, which holds 10 "
                                                   "bytes."));
    w->Btn_OK->click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(conf.Exists(QStringLiteral("DefOffset.xml")));
}

// The offsets file is always broken, and each case also replaces one file; when the slaves or
// sizes file fails first, the broken offsets file is never read, yet it must still survive
// untouched.
TEST_F(DefOffsetWindow, AFileThatFailsToLoadIsNeverOverwritten) {
    struct Case {
        const char* file;
        QByteArray data;
    };
    const QByteArray broken = "<Define_Offset><Nodo_DNET>";
    for (const Case& c : {Case{"DefOffset.xml", broken},
                          Case{"Net_Profi.xml", "<N><Device><ID>5</ID></Device></N>"},
                          Case{"pargen.xml", "<Par_Gen>"}}) {
        // A new folder per case; Set_Files is called again for the new folder while keeping type 4
        // from SetUp.
        TempDir dir;
        shell::App().Conf_Dir = dir.Path();
        shell::Set_Files();
        dir.Write(QStringLiteral("Net_Profi.xml"), k_Net);
        dir.Write(QStringLiteral("DefOffset.xml"), broken);
        dir.Write(QString::fromLatin1(c.file), c.data);
        // The message is taken from the same loaders, so the expected dialog text is exact: that
        // error, a newline and then LT(1961).
        const QString error = Load_Error(dir, 4);
        ASSERT_FALSE(error.isEmpty()) << c.file;
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, error + QLatin1Char('\n') + shell::LT(1961));
        // The error appears while the window opens, before any user action.
        auto w = Open();
        EXPECT_TRUE(dialogs.Done()) << c.file;
        EXPECT_TRUE(w->Load_Failed());
        EXPECT_FALSE(w->Btn_OK->isEnabled());
        EXPECT_EQ(w->ACG_DN_Slaves->rowCount(), 0);
        // The OK handler is called directly because the button is disabled; it must neither close
        // the window nor write the file.
        w->bitbtn1Click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dir.Read(QStringLiteral("DefOffset.xml")), broken) << c.file;
    }
}

// A missing network file is not a load failure: the grids are empty, OK stays usable, and the
// saved root has no children.
TEST_F(DefOffsetWindow, WithoutNetworkOkWritesAnEmptyRoot) {
    auto w = Open();
    EXPECT_EQ(w->ACG_DN_Slaves->rowCount(), 0);
    EXPECT_EQ(w->ACG_ByteIN->rowCount(), 0);
    w->Btn_OK->click();
    EXPECT_EQ(File(), QByteArray("<Define_Offset/>"));
}

// Runs for both types because their captions differ; every label, button and column header must
// have room for its text.
TEST_F(DefOffsetWindow, CaptionsShowWhole) {
    conf.Write(QStringLiteral("Net_Profi.xml"), k_Net);
    for (int type : {4, 5}) {
        Use_Type(type);
        auto w = Open();
        for (QLabel* l : w->findChildren<QLabel*>()) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
            const QWidget* p = l->parentWidget();
            EXPECT_LE(l->x() + l->width(), p->width()) << l->objectName().toStdString();
        }
        for (QPushButton* b : w->findChildren<QPushButton*>())
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
        for (QTableWidget* g : w->findChildren<QTableWidget*>())
            for (int c = 0; c < g->columnCount(); ++c)
                EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c))
                    << g->objectName().toStdString() << " column " << c;
    }
}

// The main window's registry entry must build a real TFDefOffset; the factory gets a null parent,
// and the unique_ptr owns the result.
TEST_F(DefOffsetWindow, TheMainWindowStepOpensIt) {
    const shell::TWindow_Entry& entry = shell::Window_Entry(shell::Window_Id::FDefOffset);
    ASSERT_STREQ(entry.instanceName, "FDefOffset");
    ASSERT_NE(entry.factory, nullptr) << "no placeholder";
    std::unique_ptr<QDialog> w(entry.factory(nullptr));
    EXPECT_NE(qobject_cast<TFDefOffset*>(w.get()), nullptr);
}
