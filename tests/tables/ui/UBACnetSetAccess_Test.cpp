// The BACnet object window: its two tables, edit mode (positions from the byte counts, the
// checks through OK, the Length preset, the unit picker, Delete Row) and view mode over the
// rule file of two slaves.
#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "tables/UBACnetSetAccess_Checks.h"
#include "tables/ui/UBACnetSetAccess.h"
#include "tables/ui/UBACnet_Eng_Unit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tables;
using plat::TMsgKind;
using plat::TMsgResult;
using shell::LT;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Fixture: every test starts from a reset application state whose configuration folder is a fresh
// temporary directory, so files written by one test are never seen by another.
class BACnetObjectWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        // TwoTablesOnTwoPages expects this product code to appear in L_SW_Code.
        shell::App().Product_Code = QStringLiteral("QV31327");
        shell::App().Conf_Dir = conf.Path();
        // Set_Files is called only after Conf_Dir points at the temporary folder. The view-mode
        // and slave-list tests rely on the window finding BACnet_SetAccess.xml and Net_Profi.xml
        // there.
        shell::Set_Files();
    }
    // Resets again so values such as the product code do not leak into other suites.
    void TearDown() override { shell::Reset_App_State(); }

    // Edit mode as the network window opens it: byte counts, every row cleared.
    void Edit(TFBACnetSetAccess& w, int in, int out) {
        // The byte counts must be set before edit mode is entered.
        // EditModeKeepsThePresetAndListsPositions expects in = 3 to offer positions 0, 1 and 2,
        // and out = 0 to offer none.
        w.NByte_IN = in;
        w.NByte_OUT = out;
        w.Set_Only_View(false);
        // Clearing both grids gives each test blank tables, whatever rule file the window found.
        for (TTable_Grid* g : {w.ACG_BACnet_in_Read, w.ACG_BACnet_in_Write})
            g->Reset_Rows();
    }
    // Fills columns 1 to 8 of one row. Column 3 is always left empty, column 7 always gets N, and
    // the name defaults to x.
    static void Row(TTable_Grid* g, int row, const char* type, const char* unit,
                    const char* position, const char* bit, const char* length,
                    const char* name = "x") {
        // Index c - 1 feeds column c: type to 1, unit to 2, empty to 3, position to 4, bit to 5,
        // length to 6, N to 7 and name to 8.
        const char* cells[] = {type, unit, "", position, bit, length, "N", name};
        for (int c = 1; c <= 8; ++c)
            g->Set_Cell(c, row, QString::fromLatin1(cells[c - 1]));
    }
    TempDir conf;
};

// Checks the static layout. The texts come from the language table, and both grids are 2001 by 9.
// Each table offers its own type list in column 1, and Delete Row is the only row button created.
TEST_F(BACnetObjectWindow, TwoTablesOnTwoPages) {
    TFBACnetSetAccess w;
    EXPECT_EQ(w.objectName(), QStringLiteral("FBACnetSetAccess"));
    EXPECT_EQ(w.windowTitle(), LT(410));
    EXPECT_EQ(w.L_SW_Desc->text(), LT(411));
    EXPECT_EQ(w.L_SW_Code->text(), QStringLiteral("QV31327"));
    auto* pages = w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->tabText(0), LT(412));
    EXPECT_EQ(pages->tabText(1), LT(413));
    EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("TS_BACnet_in_Write")), nullptr);
    for (TTable_Grid* g : {w.ACG_BACnet_in_Read, w.ACG_BACnet_in_Write}) {
        // Row 0 carries the column titles checked below, which leaves rows 1 to 2000 for data.
        EXPECT_EQ(g->Row_Count(), 2001);
        EXPECT_EQ(g->Col_Count(), 9);
    }
    EXPECT_EQ(w.ACG_BACnet_in_Read->Cell(3, 0), LT(941));
    EXPECT_EQ(w.ACG_BACnet_in_Write->Cell(7, 0), LT(1083));
    EXPECT_EQ(w.ACG_BACnet_in_Write->Cell(8, 0), LT(427));
    EXPECT_EQ(w.ACG_BACnet_in_Read->Items(1), BACnet_Read_Types());
    EXPECT_EQ(w.ACG_BACnet_in_Write->Items(1), BACnet_Write_Types());
    EXPECT_EQ(w.Btn_DelRow->text(), LT(430));
    // The insert, copy and paste buttons are null pointers: this window does not create them.
    EXPECT_EQ(w.Btn_InsRow, nullptr);
    EXPECT_EQ(w.Btn_CopyRow, nullptr);
    EXPECT_EQ(w.Btn_PasteRow, nullptr);
}

// Shows that entering edit mode and then show() keeps a row filled beforehand. Edit mode hides the
// device column and shows Cancel and Delete Row.
TEST_F(BACnetObjectWindow, EditModeKeepsThePresetAndListsPositions) {
    TFBACnetSetAccess w;
    Edit(w, 3, 0);
    Row(w.ACG_BACnet_in_Read, 1, "Analog Input", "62", "0", "", "2");
    w.show();
    EXPECT_TRUE(w.ACG_BACnet_in_Read->Column_Hidden(BACnet_Col_Device));
    EXPECT_TRUE(w.Btn_Cancel->isVisible());
    EXPECT_TRUE(w.Btn_DelRow->isVisible());
    // One position per input byte: NByte_IN = 3 gives 0, 1 and 2, and NByte_OUT = 0 gives an empty
    // list for the write table.
    EXPECT_EQ(w.ACG_BACnet_in_Read->Items(BACnet_Col_Position),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(w.ACG_BACnet_in_Write->Items(BACnet_Col_Position).isEmpty());
    EXPECT_EQ(w.ACG_BACnet_in_Read->Cell(1, 1), QStringLiteral("Analog Input"));
}

// Table-driven. Each case fills both grids and clicks OK. It then expects either acceptance, when
// message is empty, or one error box whose text is LT(432), the row number and a check-specific
// text.
TEST_F(BACnetObjectWindow, OkRunsTheChecksOfBothTables) {
    struct TCase {
        const char* name;
        int in, out;
        // Each inner vector holds the five strings given to Row, in the order named here.
        std::vector<std::vector<const char*>> read, write; // type, unit, position, bit, length
        QString message;                                   // empty: accepted
    };
    // In SecondReadRow, row 1 is valid, so the report names row 2. In WriteRowAfterValidReads, the
    // read row passes, so the row 1 reported is the write table's own first row.
    const TCase cases[] = {
        {"Valid",
         4,
         2,
         {{"Analog Input", "62", "0", "", "4"}},
         {{"Binary Out", "95", "1", "0", "1"}},
         {}},
        {"NoInputBytes",
         0,
         2,
         {{"Analog Input", "62", "0", "", "4"}},
         {},
         LT(432) + "1" + LT(434) + "-1"},
        {"SecondReadRow",
         8,
         2,
         {{"Analog Input", "62", "0", "", "4"}, {"Life Safety Zone", "1", "0", "", "3"}},
         {},
         LT(432) + "2" + LT(1872)},
        {"WriteRowAfterValidReads",
         8,
         2,
         {{"Binary Input", "1", "7", "1", ""}},
         {{"Binary Out", "1", "0", "", "1"}},
         LT(432) + "1" + LT(439)},
        {"WriteLengthZero",
         8,
         2,
         {},
         {{"Integer Value", "1", "0", "", "0"}},
         LT(432) + "1" + LT(1875)},
    };
    // A fresh window per case, so no rows or state carry over between cases.
    for (const TCase& c : cases) {
        TFBACnetSetAccess w;
        Edit(w, c.in, c.out);
        for (size_t i = 0; i < c.read.size(); ++i)
            Row(w.ACG_BACnet_in_Read, static_cast<int>(i) + 1, c.read[i][0], c.read[i][1],
                c.read[i][2], c.read[i][3], c.read[i][4]);
        for (size_t i = 0; i < c.write.size(); ++i)
            Row(w.ACG_BACnet_in_Write, static_cast<int>(i) + 1, c.write[i][0], c.write[i][1],
                c.write[i][2], c.write[i][3], c.write[i][4]);
        // The script is in place before OK is clicked, so an error box raised by the checks is
        // answered instead of blocking.
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty()) dialogs.Expect(TMsgKind::Error, c.message);
        w.show();
        w.Btn_OK->click();
        // A refused OK leaves the window open; an accepted one closes it.
        EXPECT_EQ(w.isVisible(), !c.message.isEmpty()) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_EQ(w.result(), QDialog::Accepted) << c.name;
        }
        // Done() confirms the expected error box, if any, was actually shown.
        EXPECT_TRUE(dialogs.Done()) << c.name;
    }
}

// A Combo_Changed on the data-type column of the write grid overwrites Length with the type's
// preset. The same signal for another column, or from the read grid, leaves Length alone.
TEST_F(BACnetObjectWindow, PickingAWriteTypePresetsItsLength) {
    TFBACnetSetAccess w;
    Edit(w, 8, 8);
    w.show();
    TTable_Grid* g = w.ACG_BACnet_in_Write;
    // Length starts at 3, so the change to 8 proves the preset replaces an existing value.
    g->Set_Cell(BACnet_Col_Length, 2, QStringLiteral("3"));
    emit g->Combo_Changed(BACnet_Col_Data_Type, 2, QStringLiteral("Large Analog Value"));
    EXPECT_EQ(g->Cell(BACnet_Col_Length, 2), QStringLiteral("8"));
    emit g->Combo_Changed(BACnet_Col_Data_Type, 2, QStringLiteral("Analog Out"));
    EXPECT_EQ(g->Cell(BACnet_Col_Length, 2), QStringLiteral("4"));
    emit g->Combo_Changed(BACnet_Col_Start_Bit, 2, QStringLiteral("Binary Out"));
    // The start-bit column is given a type name, yet Length keeps the 4 set by Analog Out.
    EXPECT_EQ(g->Cell(BACnet_Col_Length, 2), QStringLiteral("4")) << "another column: no preset";
    TTable_Grid* r = w.ACG_BACnet_in_Read;
    emit r->Combo_Changed(BACnet_Col_Data_Type, 2, QStringLiteral("Analog Input"));
    EXPECT_TRUE(r->Cell(BACnet_Col_Length, 2).isEmpty()) << "the read table has no preset";
}

// The picker is injected through FBACnet_Eng_Unit so the test can drive it. A double-click opens
// it and blocks until OK or Cancel, so each singleShot(0) callback runs from the event loop the
// open picker spins.
TEST_F(BACnetObjectWindow, DoubleClickOnAUnitOpensThePicker) {
    TFBACnetSetAccess w;
    TFBACnet_Eng_Unit picker;
    w.FBACnet_Eng_Unit = &picker;
    Edit(w, 8, 8);
    w.ACG_BACnet_in_Read->Set_Cell(BACnet_Col_Eng_Unit, 1, QStringLiteral("62"));
    w.show();
    QString label;
    QTimer::singleShot(0, &picker, [&] {
        // Label5 is read while the picker is open. The test expects "-> " followed by LT(604).
        label = picker.Label5->text();
        picker.E_Selected_EU->setText(QStringLiteral("98"));
        picker.Btn_OK->click();
    });
    // The emit calls the handler at once. The callback above answers 98 and OK, so the cell
    // changes from 62 to 98.
    emit w.ACG_BACnet_in_Read->Cell_Double_Clicked(BACnet_Col_Eng_Unit, 1);
    EXPECT_EQ(label, QStringLiteral("-> ") + LT(604));
    EXPECT_EQ(w.ACG_BACnet_in_Read->Cell(BACnet_Col_Eng_Unit, 1), QStringLiteral("98"));

    QString offered;
    QTimer::singleShot(0, &picker, [&] {
        // If the picker did not open, the callback returns without touching it.
        if (!picker.isVisible()) return;
        offered = picker.E_Selected_EU->text();
        picker.E_Selected_EU->setText(QStringLiteral("1"));
        // The field is changed to 1 before Cancel, so an unchanged cell proves Cancel discards the
        // edit.
        picker.Btn_Cancel->click();
    });
    emit w.ACG_BACnet_in_Read->Cell_Double_Clicked(BACnet_Col_Eng_Unit, 1);
    EXPECT_EQ(offered, QStringLiteral("98")) << "the picker opened on the cell's unit";
    EXPECT_EQ(w.ACG_BACnet_in_Read->Cell(BACnet_Col_Eng_Unit, 1), QStringLiteral("98"))
        << "Cancel leaves the cell";

    // Another column, or view mode: no picker (it would block the test).
    emit w.ACG_BACnet_in_Read->Cell_Double_Clicked(BACnet_Col_Mnemonic, 1);
    // The window is hidden before switching to view mode and shown again, the order the other
    // view-mode tests use.
    w.hide();
    w.Set_Only_View(true);
    w.show();
    emit w.ACG_BACnet_in_Write->Cell_Double_Clicked(BACnet_Col_Eng_Unit, 1);
    // The picker stayed hidden: neither the mnemonic column nor a view-mode double-click opened
    // it.
    EXPECT_FALSE(picker.isVisible());
}

// Deleting write row 1 after a Yes answer moves row 2 up whole, including the hidden device column
// and the start bit. The vacated row 2 is cleared, and column 0 keeps its numbering.
TEST_F(BACnetObjectWindow, DeleteRowMovesWholeRowsOfTheActivePage) {
    TFBACnetSetAccess w;
    Edit(w, 8, 8);
    Row(w.ACG_BACnet_in_Write, 1, "Analog Out", "1", "0", "", "4", "first");
    Row(w.ACG_BACnet_in_Write, 2, "Binary Out", "2", "1", "3", "1", "second");
    w.ACG_BACnet_in_Write->Set_Cell(BACnet_Col_Device, 2, QStringLiteral("7"));
    w.show();
    // Page 1 is the write tab. Delete Row acts on the grid of the active page, not on the read
    // grid.
    w.Set_Active_Page(1);
    w.ACG_BACnet_in_Write->Set_Current_Cell(1, 1);
    ScriptedDialogs dialogs;
    // The confirmation text is LT(431) followed by the current row, 1.
    dialogs.Expect(TMsgKind::YesNo, LT(431) + QStringLiteral("1"), TMsgResult::Yes);
    w.Btn_DelRow->click();
    EXPECT_EQ(w.ACG_BACnet_in_Write->Cell(BACnet_Col_Mnemonic, 1), QStringLiteral("second"));
    EXPECT_EQ(w.ACG_BACnet_in_Write->Cell(BACnet_Col_Device, 1), QStringLiteral("7"));
    EXPECT_EQ(w.ACG_BACnet_in_Write->Cell(BACnet_Col_Start_Bit, 1), QStringLiteral("3"));
    EXPECT_TRUE(w.ACG_BACnet_in_Write->Cell(BACnet_Col_Data_Type, 2).isEmpty());
    EXPECT_EQ(w.ACG_BACnet_in_Write->Cell(0, 2), QStringLiteral("2"));
}

// View mode fills both tables from BACnet_SetAccess.xml, one grid row per row element in file
// order. ID_PROFIBUS goes in the now visible device column: three rows of slave 3, then two of
// slave 5.
TEST_F(BACnetObjectWindow, ViewModeListsTheObjectsOfEverySlave) {
    conf.Write(
        QStringLiteral("BACnet_SetAccess.xml"),
        "<BACnet_to_Modbus><BACnet_in_Read>"
        "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" ID_PROFIBUS=\"3\" Position=\"0\" "
        "Bit=\"0\" "
        "Length=\"4\" Swap=\"Y\" Mnemonic=\"a\"/>"
        "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" ID_PROFIBUS=\"3\" Position=\"4\" "
        "Bit=\"0\" "
        "Length=\"40\" Swap=\"N\" Mnemonic=\"b\"/>"
        "<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" ID_PROFIBUS=\"3\" Position=\"8\" "
        "Bit=\"2\" "
        "Length=\"\" Swap=\"N\" Mnemonic=\"c\"/>"
        "<row Data_Type=\"Accumulator\" Eng_Unit=\"1\" ID_PROFIBUS=\"5\" Position=\"0\" Bit=\"0\" "
        "Length=\"4\" Mnemonic=\"d\"/>"
        "<row Data_Type=\"Analog Value\" Eng_Unit=\"1\" ID_PROFIBUS=\"5\" Position=\"4\" Bit=\"0\" "
        "Length=\"4\" Swap=\"N\" Mnemonic=\"e\"/>"
        "</BACnet_in_Read><BACnet_in_Write>"
        "<row Data_Type=\"Analog Out\" Eng_Unit=\"1\" ID_PROFIBUS=\"5\" Position=\"0\" Bit=\"0\" "
        "Length=\"4\" Swap=\"N\" Mnemonic=\"f\"/>"
        "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.201-->");
    TFBACnetSetAccess w;
    Edit(w, 0, 0);
    // A cell written in edit mode at row 9 must be gone after view mode loads.
    w.ACG_BACnet_in_Read->Set_Cell(1, 9, QStringLiteral("left from edit mode"));
    w.Set_Only_View(true);
    w.show();
    TTable_Grid* r = w.ACG_BACnet_in_Read;
    const char* ids[] = {"3", "3", "3", "5", "5"};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(r->Cell(BACnet_Col_Device, row), QString::fromLatin1(ids[row - 1])) << row;
    EXPECT_EQ(r->Cell(BACnet_Col_Mnemonic, 4), QStringLiteral("d"));
    // Element d has no Swap attribute and is shown as N.
    EXPECT_EQ(r->Cell(BACnet_Col_Swap, 4), QStringLiteral("N")) << "a row without Swap shows N";
    EXPECT_EQ(r->Cell(BACnet_Col_Swap, 1), QStringLiteral("Y"));
    // The read section holds five rows, so row 6 stays empty.
    EXPECT_TRUE(r->Cell(1, 6).isEmpty());
    EXPECT_TRUE(r->Cell(1, 9).isEmpty()) << "view mode resets every row";
    EXPECT_EQ(w.ACG_BACnet_in_Write->Cell(BACnet_Col_Device, 1), QStringLiteral("5"));
    EXPECT_FALSE(r->Column_Hidden(BACnet_Col_Device));
    // View mode makes the grid read-only and hides Cancel and Delete Row.
    EXPECT_TRUE(r->Read_Only());
    EXPECT_FALSE(w.Btn_Cancel->isVisible());
    EXPECT_FALSE(w.Btn_DelRow->isVisible());
    // Row 2 would fail the checks (Length 40); view mode closes at once and writes nothing.
    ScriptedDialogs dialogs;
    // No dialog is scripted. OK accepts at once, and the file still holds its six row elements.
    w.Btn_OK->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(conf.Read(QStringLiteral("BACnet_SetAccess.xml")).count("<row"), 6);
}

// Without a rule file, view mode shows empty tables, raises no dialog and keeps OK enabled.
TEST_F(BACnetObjectWindow, ViewModeWithoutRuleFileIsEmpty) {
    TFBACnetSetAccess w;
    w.Set_Only_View(true);
    w.show();
    for (TTable_Grid* g : {w.ACG_BACnet_in_Read, w.ACG_BACnet_in_Write})
        EXPECT_TRUE(g->Cell(1, 1).isEmpty());
    EXPECT_TRUE(w.Btn_OK->isEnabled());
}

// The second row has no Eng_Unit attribute. Loading reports one error and still shows the first
// row.
TEST_F(BACnetObjectWindow, ViewModeRowWithoutARequiredAttributeIsReported) {
    conf.Write(QStringLiteral("BACnet_SetAccess.xml"),
               "<BACnet_to_Modbus><BACnet_in_Read>"
               "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" ID_PROFIBUS=\"3\" Position=\"0\" "
               "Bit=\"0\" Length=\"4\" Mnemonic=\"a\"/>"
               "<row Data_Type=\"Analog Input\" ID_PROFIBUS=\"3\" Position=\"0\" Bit=\"0\" "
               "Length=\"4\" Mnemonic=\"b\"/>"
               "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    TFBACnetSetAccess w;
    w.Set_Only_View(true);
    int errors = 0;
    // The sink counts error messages and answers Ok, so no box blocks the test.
    class Sink : public plat::IMessageSink {
      public:
        // Set_Message_Sink returns the sink it replaces; that sink is stored here and put back by
        // the destructor.
        explicit Sink(int& n) : n_(n), previous_(plat::Set_Message_Sink(this)) {}
        ~Sink() override { plat::Set_Message_Sink(previous_); }
        TMsgResult Show(TMsgKind kind, const QString&, const QString&) override {
            if (kind == TMsgKind::Error) ++n_;
            return TMsgResult::Ok;
        }
        int& n_;
        plat::IMessageSink* previous_;
    } sink(errors);
    // Loading happens on show(), which is why the sink is installed before it.
    w.show();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(w.ACG_BACnet_in_Read->Cell(BACnet_Col_Mnemonic, 1), QStringLiteral("a"));
}

// One Load_PROFIBUS_Slave case: the Net_Profi.xml content, the slaves expected as seven fields
// joined by '|', and the expected error.
struct SlaveListCase {
    const char* name;
    const char* net_profi; // nullptr: no Net_Profi.xml
    // One line per slave: ID, Name_GSD, Name_Model, Name_Vendor, Byte_IN, Byte_Out, Desc_Slave.
    QStringList slaves;
    // The error shown, after the file's path; nullptr: none.
    const char* error = nullptr;
};

// Gives gtest the case name for its output.
void PrintTo(const SlaveListCase& c, std::ostream* os) {
    *os << c.name;
}

// Reuses the temporary configuration folder of BACnetObjectWindow for each case.
class SlaveList : public BACnetObjectWindow, public ::testing::WithParamInterface<SlaveListCase> {};

TEST_P(SlaveList, LoadsEverySlaveOfTheNetworkFile) {
    const SlaveListCase& c = GetParam();
    if (c.net_profi) conf.Write(QStringLiteral("Net_Profi.xml"), c.net_profi);
    TFBACnetSetAccess w;
    // The list starts non-empty, so each case shows loading replaces it. With no file, the result
    // is an empty list.
    w.PROFI_Slave_List = {TPROFI_Dev{}}; // a list from an earlier loading is emptied first
    {
        ScriptedDialogs dialogs;
        // The error text is File, the quoted path, then the case's text.
        if (c.error)
            dialogs.Expect(TMsgKind::Error,
                           QStringLiteral("File \"%1\"%2")
                               .arg(conf.File("Net_Profi.xml"), QString::fromUtf8(c.error)));
        // The scope ends after the load, so the dialog script is checked before the list is read.
        w.Load_PROFIBUS_Slave();
    }
    QStringList got;
    for (const TPROFI_Dev& d : w.PROFI_Slave_List)
        got << QStringList{QString::number(d.ID),
                           d.Name_GSD,
                           d.Name_Model,
                           d.Name_Vendor,
                           QString::number(d.Byte_IN),
                           QString::number(d.Byte_Out),
                           d.Desc_Slave()}
                   .join(QLatin1Char('|'));
    EXPECT_EQ(got, c.slaves);
}

// In two slaves, the second Device lists its fields in another order. $20 is read as 32 and 0x10
// as 16, and Desc_Slave is "ID = " plus ID, " - " and the model. In values missing, P5, "8 " and
// an Num_Inp holding an element all give 0, and an empty Device keeps every default.
INSTANTIATE_TEST_SUITE_P(
    NetProfi, SlaveList,
    ::testing::Values(
        SlaveListCase{"no file", nullptr, {}},
        SlaveListCase{"two slaves",
                      "<NETWORK_PROFIBUS><Device><ID>5</ID><Name_GSD>pump.gsd</Name_GSD>"
                      "<Model_N>Pump 7</Model_N><Vendor_N>Acme</Vendor_N><Index_N>0</Index_N>"
                      "<Num_Inp>12</Num_Inp><Num_Out>4</Num_Out><Mod_Sel/></Device>"
                      "<Device><Num_Out>$20</Num_Out><Num_Inp>0x10</Num_Inp><Vendor_N/>"
                      "<Model_N>Valve</Model_N><Name_GSD>v.gsd</Name_GSD><ID>126</ID></Device>"
                      "</NETWORK_PROFIBUS>",
                      {"5|pump.gsd|Pump 7|Acme|12|4|ID = 5 - Pump 7",
                       "126|v.gsd|Valve||16|32|ID = 126 - Valve"}},
        // Each value on its own: what is missing or no number keeps its default.
        SlaveListCase{"values missing or no number",
                      "<NETWORK_PROFIBUS><Device><ID>P5</ID><Name_GSD>a.gsd</Name_GSD>"
                      "<Num_Inp>8 </Num_Inp><Num_Out>3</Num_Out></Device>"
                      "<Device><Model_N>M</Model_N><Num_Inp><Prm>1</Prm></Num_Inp></Device>"
                      "<Device/></NETWORK_PROFIBUS>",
                      {"0|a.gsd|||0|3|ID = 0 - ", "0||M||0|0|ID = 0 - M", "0||||0|0|ID = 0 - "}},
        SlaveListCase{"not well-formed",
                      "<NETWORK_PROFIBUS><Device><ID>5</ID></Device>",
                      {},
                      " is not valid XML: Premature end of document. (line 1, column 45)"}));

// A name of more characters than the network file holds (4,096) refuses the file in the words
// of the network store; one of 4,096 is read.
TEST_F(BACnetObjectWindow, SlaveListRefusesANameLongerThanTheFileHolds) {
    for (const int length : {4096, 4097}) {
        const QByteArray model(length, 'M');
        conf.Write(QStringLiteral("Net_Profi.xml"),
                   "<NETWORK_PROFIBUS>\n<Device><ID>5</ID><Name_GSD>a.gsd</Name_GSD>\n<Model_N>" +
                       model +
                       "</Model_N><Num_Inp>1</Num_Inp><Num_Out>1</Num_Out></Device>\n"
                       "</NETWORK_PROFIBUS>");
        TFBACnetSetAccess w;
        {
            ScriptedDialogs dialogs;
            if (length > 4096)
                dialogs.Expect(TMsgKind::Error,
                               QStringLiteral("%1, element \"Model_N\", line 3: more characters "
                                              "than the file may hold (at most 4096).")
                                   .arg(conf.File("Net_Profi.xml")));
            w.Load_PROFIBUS_Slave();
        }
        // A refused file leaves the list empty.
        ASSERT_EQ(w.PROFI_Slave_List.size(), length > 4096 ? 0 : 1) << length;
        if (length == 4096) {
            EXPECT_EQ(w.PROFI_Slave_List[0].Name_Model, QString::fromLatin1(model));
        }
    }
}

// A network of more slaves than a network holds is refused with their count, however many.
TEST_F(BACnetObjectWindow, SlaveListRefusesMoreSlavesThanANetworkHolds) {
    // 128 is one over the 127 allowed, and 100000 shows a large count is reported as it stands.
    // Either way the list stays empty.
    for (int slaves : {128, 100000}) {
        conf.Write(QStringLiteral("Net_Profi.xml"),
                   "<NETWORK_PROFIBUS>" +
                       QByteArray("<Device><ID>5</ID></Device>").repeated(slaves) +
                       "</NETWORK_PROFIBUS>");
        TFBACnetSetAccess w;
        {
            ScriptedDialogs dialogs;
            dialogs.Expect(TMsgKind::Error,
                           QStringLiteral("Error!! The network holds %1 slaves; at most 127 are "
                                          "allowed in file \"%2\"")
                               .arg(QString::number(slaves), conf.File("Net_Profi.xml")));
            w.Load_PROFIBUS_Slave();
        }
        EXPECT_TRUE(w.PROFI_Slave_List.isEmpty()) << slaves;
    }
}

} // namespace
