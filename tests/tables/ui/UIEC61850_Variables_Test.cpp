// The IEC 61850 variable window: its grid, the row checks through OK in edit mode, whole-row
// moves with the hidden owner column, and view mode over the rule file of two slaves.
#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "tables/UIEC61850_Variables_Table.h"
#include "tables/ui/UIEC61850_Variables.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tables;
using plat::TMsgKind;
using plat::TMsgResult;
using shell::LT;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Each test gets fresh application state, with its config directory set to a temporary directory.
// Rule files a test writes are therefore the ones the window reads, and nothing carries over to
// the next test.
class IEC61850Window : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset comes first, so the product code and config directory set next are not wiped.
        // Set_Files runs last, once both are in place.
        shell::Reset_App_State();
        // The window's code label shows this value, as the first test checks.
        shell::App().Product_Code = QStringLiteral("QV31334");
        shell::App().Conf_Dir = conf.Path();
        shell::Set_Files();
    }
    // Resets again so state set by a test does not reach later tests.
    void TearDown() override { shell::Reset_App_State(); }

    // Edit mode as the network window opens it.
    static void Edit(TFIEC61850_Variables& w, int in, int out) {
        // The byte counts bound the Position check. With 10 input bytes and 4 output bytes, a
        // read-only row may sit at 0..9 and a writable row at 0..3. The error names the highest
        // allowed position, count minus one.
        w.NByte_IN = in;
        w.NByte_OUT = out;
        w.Set_Only_View(false);
        // Clears every row after leaving view mode, so whatever view mode loaded is gone before a
        // test fills rows.
        w.ACG->Reset_Rows();
    }
    // enable, name, type, length, read only, position, bit, conversion, factor
    static void Row(TTable_Grid* g, int row, std::vector<const char*> cells,
                    const char* mnemonic = "m") {
        // Maps the positional cells onto columns in this order. A shorter vector, such as the six
        // cells of the row-move test, leaves the remaining columns untouched.
        const int cols[] = {IEC_Col_Enable,    IEC_Col_Name,       IEC_Col_Type,
                            IEC_Col_Length,    IEC_Col_Read_Only,  IEC_Col_Position,
                            IEC_Col_Start_Bit, IEC_Col_Conversion, IEC_Col_Molt_Factor};
        for (size_t i = 0; i < cells.size(); ++i)
            g->Set_Cell(cols[i], row, QString::fromLatin1(cells[i]));
        // Every row gets a mnemonic even though it is not among the cells. Tests use it to see
        // that a row moves as a whole.
        g->Set_Cell(IEC_Col_Mnemonic, row, QString::fromLatin1(mnemonic));
    }
    // Constructed before SetUp runs, so its path is ready when SetUp reads it.
    TempDir conf;
};

TEST_F(IEC61850Window, GridOfFourteenColumnsAndTexts) {
    TFIEC61850_Variables w;
    EXPECT_EQ(w.objectName(), QStringLiteral("FIEC61850_Variables"));
    EXPECT_EQ(w.windowTitle(), LT(1400));
    EXPECT_EQ(w.L_SW_Code->text(), QStringLiteral("QV31334"));
    EXPECT_EQ(w.ACG->objectName(), QStringLiteral("ACG"));
    // 513 rows are the title row 0 plus 512 data rows. The view test fills row 512 last and
    // reports 3 of 515 rows left out.
    EXPECT_EQ(w.ACG->Row_Count(), 513);
    EXPECT_EQ(w.ACG->Col_Count(), 14);
    EXPECT_EQ(w.ACG->Cell(IEC_Col_ID_PROFIBUS, 0), LT(1446));
    EXPECT_EQ(w.ACG->Cell(IEC_Col_Swap_Word, 0), LT(1443));
    EXPECT_EQ(w.ACG->Items(IEC_Col_Type), QStringList({"Int", "Float", "Digital (Bit)"}));
    EXPECT_EQ(w.ACG->Items(IEC_Col_Start_Bit).size(), 8);
    EXPECT_EQ(w.Btn_PasteRow->text(), LT(1407));
    Edit(w, 4, 4);
    w.show();
    // In edit mode the owner column is hidden; in view mode it is shown.
    EXPECT_TRUE(w.ACG->Column_Hidden(IEC_Col_ID_PROFIBUS));
    // The hint of Position is its own although the hidden owner column stands before it.
    EXPECT_EQ(w.ACG->Hint(IEC_Col_Position, 0), LT(1427));
    EXPECT_EQ(w.ACG->Hint(IEC_Col_Start_Bit, 0), LT(1435));
}

TEST_F(IEC61850Window, OkRunsTheChecksOfEnabledRows) {
    struct TCase {
        const char* name;
        std::vector<std::vector<const char*>> rows;
        QString message; // empty: accepted
    };
    const QString p = LT(1429);
    // Worked examples: in=10 accepts a read-only position of 9 and refuses 10, naming 9. A
    // writable position of 4, or one that is not a number, is refused naming 3. Enable "N" in any
    // case and with blanks skips every check; an empty Enable counts as enabled. The factor
    // accepts "None" in any case, or a number with comma or point. A row with an empty name ends
    // the table, so row 3 after it is refused with the gap message for row 2.
    const TCase cases[] = {
        {"ReadOnlyLastInput", {{"Y", "a", "Int", "2", "Y", "9", "", "None", "None"}}, {}},
        {"ReadOnlyPastInput",
         {{"Y", "a", "Int", "2", "Y", "10", "", "None", "None"}},
         p + "1" + LT(1430) + "9"},
        {"WritablePastOutput",
         {{"Y", "a", "Int", "2", "N", "4", "", "None", "None"}},
         p + "1" + LT(1430) + "3"},
        {"ReadOnlyInAnyCase", {{"Y", "a", "Int", "2", "y", "9", "", "None", "None"}}, {}},
        {"PositionNotANumber",
         {{"Y", "a", "Int", "2", "N", "x", "", "None", "None"}},
         p + "1" + LT(1430) + "3"},
        {"DisabledRowNotChecked", {{"N", "a", "", "", "N", "99", "", "", ""}}, {}},
        {"DisabledLowerCaseBlanks", {{" n ", "a", "", "", "N", "99", "", "", ""}}, {}},
        {"EmptyEnableIsEnabled",
         {{"", "a", "", "2", "N", "0", "", "None", "None"}},
         p + "1" + LT(1448)},
        {"NoType", {{"Y", "a", " ", "2", "N", "0", "", "None", "None"}}, p + "1" + LT(1448)},
        {"BitWithoutStartBit",
         {{"Y", "a", "Digital (Bit)", "1", "N", "0", "", "None", "None"}},
         p + "1" + LT(1438)},
        {"BitLength4",
         {{"Y", "a", "Digital (Bit)", "4", "N", "0", "3", "None", "None"}},
         p + "1" + LT(1449)},
        {"FloatLength2",
         {{"Y", "a", "Float", "2", "N", "0", "", "None", "None"}},
         p + "1" + LT(1450)},
        {"IntLength3", {{"Y", "a", "Int", "3", "N", "0", "", "None", "None"}}, p + "1" + LT(1451)},
        {"NoConversion", {{"Y", "a", "Int", "4", "N", "0", "", "", "None"}}, p + "1" + LT(1439)},
        {"FactorLowerNone", {{"Y", "a", "Int", "4", "N", "0", "", "None", " none "}}, {}},
        {"FactorComma", {{"Y", "a", "Float", "4", "N", "0", "", "Int to Float", "1,5"}}, {}},
        {"FactorPoint", {{"Y", "a", "Float", "4", "N", "0", "", "Int to Float", "1.5"}}, {}},
        {"FactorNotANumber",
         {{"Y", "a", "Int", "4", "N", "0", "", "None", "abc"}},
         p + "1" + LT(1440)},
        {"SecondRowFails",
         {{"Y", "a", "Int", "4", "N", "0", "", "None", "None"},
          {"Y", "b", "Float", "2", "N", "0", "", "None", "None"}},
         p + "2" + LT(1450)},
        {"RowAfterEmptyNameRefused",
         {{"Y", "a", "Int", "4", "N", "0", "", "None", "None"},
          {"Y", "", "", "", "N", "", "", "", ""},
          {"Y", "c", "Int", "4", "N", "0", "", "None", "None"}},
         p + "3" + Gap_Message(2)},
    };
    for (const TCase& c : cases) {
        // A fresh window per case keeps the rows and result of one case out of the next.
        TFIEC61850_Variables w;
        Edit(w, 10, 4);
        for (size_t i = 0; i < c.rows.size(); ++i)
            Row(w.ACG, static_cast<int>(i) + 1, c.rows[i]);
        // Created before the click so the expected error is in place when OK runs. Done confirms
        // that the expected dialog appeared.
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty()) dialogs.Expect(TMsgKind::Error, c.message);
        w.show();
        w.Btn_OK->click();
        // A refused OK leaves the window open; an accepted one closes it.
        EXPECT_EQ(w.isVisible(), !c.message.isEmpty()) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_EQ(w.result(), QDialog::Accepted) << c.name;
        }
        EXPECT_TRUE(dialogs.Done()) << c.name;
    }
}

TEST_F(IEC61850Window, RowButtonsMoveWholeRows) {
    TFIEC61850_Variables w;
    Edit(w, 10, 10);
    // Three rows named a, b and c with mnemonics m1, m2 and m3, so each row can be traced after it
    // moves.
    for (int r = 1; r <= 3; ++r)
        Row(w.ACG, r,
            {"Y",
             r == 1   ? "a"
             : r == 2 ? "b"
                      : "c",
             "Int", "4", "N", "0"},
            r == 1   ? "m1"
            : r == 2 ? "m2"
                     : "m3");
    w.show();
    ScriptedDialogs dialogs;
    // Delete asks a yes/no question naming the row number. Answering Yes lets the deletion go
    // ahead.
    dialogs.Expect(TMsgKind::YesNo, LT(1431) + "2", TMsgResult::Yes);
    // Column comes first, then row: this selects row 2.
    w.ACG->Set_Current_Cell(2, 2);
    w.Btn_DelRow->click();
    EXPECT_TRUE(dialogs.Done());
    // Row 3 moved up into row 2 with its mnemonic, and the old row 3 is now empty.
    EXPECT_EQ(w.ACG->Cell(IEC_Col_Name, 2), QStringLiteral("c"));
    EXPECT_EQ(w.ACG->Cell(IEC_Col_Mnemonic, 2), QStringLiteral("m3"));
    EXPECT_TRUE(w.ACG->Cell(IEC_Col_Name, 3).isEmpty());

    w.ACG->Set_Current_Cell(2, 1);
    w.Btn_CopyRow->click();
    w.ACG->Set_Current_Cell(2, 5);
    w.Btn_PasteRow->click();
    // Every column from 1 on is compared; column 0 is skipped.
    for (int c = 1; c < IEC_Col_Count; ++c)
        EXPECT_EQ(w.ACG->Cell(c, 5), w.ACG->Cell(c, 1)) << c;
    EXPECT_EQ(w.ACG->Cell(IEC_Col_Mnemonic, 5), QStringLiteral("m1"));

    w.ACG->Set_Current_Cell(2, 1);
    w.Btn_InsRow->click();
    // The inserted row starts enabled with an empty name, and the old row 1 moves down to row 2.
    EXPECT_EQ(w.ACG->Cell(IEC_Col_Enable, 1), QStringLiteral("Y"));
    EXPECT_TRUE(w.ACG->Cell(IEC_Col_Name, 1).isEmpty());
    EXPECT_EQ(w.ACG->Cell(IEC_Col_Name, 2), QStringLiteral("a"));
}

TEST_F(IEC61850Window, ViewModeListsTheVariablesOfEverySlave) {
    // Two rows owned by IDs 3 and 5. The second row lacks most attributes, so it exercises the
    // defaults.
    conf.Write(QStringLiteral("IEC61850_Variables.xml"),
               "<IEC61850_Variables>"
               "<row Enable=\"Y\" Name=\"v1\" Type=\"Int\" Length=\"2\" ReadOnly=\"Y\" "
               "ID_PROFIBUS=\"3\" Position=\"0\" StartBit=\"\" Conversion=\"None\" "
               "MultiplicationFactor=\"None\" Swap=\"Y\" SwapWord=\"N\" Mnemonic=\"a\"/>"
               "<row Name=\"v2\" Type=\"Float\" Length=\"99\" ID_PROFIBUS=\"5\" Position=\"400\"/>"
               "</IEC61850_Variables>");
    TFIEC61850_Variables w;
    Edit(w, 0, 0);
    // A leftover edit-mode value in row 7, which switching to view mode must clear.
    w.ACG->Set_Cell(IEC_Col_Name, 7, QStringLiteral("left from edit mode"));
    w.Set_Only_View(true);
    w.show();
    TTable_Grid* g = w.ACG;
    EXPECT_EQ(g->Cell(IEC_Col_ID_PROFIBUS, 1), QStringLiteral("3"));
    EXPECT_EQ(g->Cell(IEC_Col_ID_PROFIBUS, 2), QStringLiteral("5"));
    EXPECT_EQ(g->Cell(IEC_Col_Swap, 1), QStringLiteral("Y"));
    // Missing attributes show as Enable "Y", Read only "N", Swap "N", Swap word "N" and an empty
    // mnemonic.
    EXPECT_EQ(g->Cell(IEC_Col_Enable, 2), QStringLiteral("Y")) << "missing Enable shows Y";
    EXPECT_EQ(g->Cell(IEC_Col_Read_Only, 2), QStringLiteral("N"));
    EXPECT_EQ(g->Cell(IEC_Col_Swap, 2), QStringLiteral("N"));
    EXPECT_EQ(g->Cell(IEC_Col_Swap_Word, 2), QStringLiteral("N"));
    EXPECT_TRUE(g->Cell(IEC_Col_Mnemonic, 2).isEmpty());
    EXPECT_TRUE(g->Cell(IEC_Col_Name, 7).isEmpty()) << "view mode resets every row";
    EXPECT_FALSE(g->Column_Hidden(IEC_Col_ID_PROFIBUS));
    // View mode makes the grid read-only and hides the owner column no longer.
    EXPECT_TRUE(g->Read_Only());
    for (QPushButton* b : {w.Btn_Cancel, w.Btn_DelRow, w.Btn_InsRow, w.Btn_CopyRow, w.Btn_PasteRow})
        EXPECT_FALSE(b->isVisible());
    // Row 2 would fail every check; view mode closes at once and writes nothing.
    const QByteArray before = conf.Read(QStringLiteral("IEC61850_Variables.xml"));
    // No dialog is expected from this OK click.
    ScriptedDialogs dialogs;
    w.Btn_OK->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(conf.Read(QStringLiteral("IEC61850_Variables.xml")), before);
}

TEST_F(IEC61850Window, ViewModeFillsTheGridAndCountsTheRowsLeftOut) {
    QByteArray xml = "<IEC61850_Variables>";
    // 515 rows alternate owner IDs 1 and 2. Only 512 fit, so 3 are left out.
    for (int i = 0; i < 515; ++i)
        xml += "<row Name=\"v" + QByteArray::number(i) + "\" ID_PROFIBUS=\"" +
               QByteArray::number(i % 2 + 1) + "\"/>";
    xml += "</IEC61850_Variables>";
    conf.Write(QStringLiteral("IEC61850_Variables.xml"), xml);
    TFIEC61850_Variables w;
    // View mode is entered directly, without Edit, so the byte counts stay unset.
    w.Set_Only_View(true);
    ScriptedDialogs dialogs;
    // The warning names the number of rows left out and is shown when the window is shown.
    dialogs.Expect(TMsgKind::Warning, LT(1814) + "3");
    w.show();
    EXPECT_TRUE(dialogs.Done());
    // Row 512 holds i = 511, whose owner is 511 % 2 + 1 = 2.
    EXPECT_EQ(w.ACG->Cell(IEC_Col_Name, 512), QStringLiteral("v511"));
    EXPECT_EQ(w.ACG->Cell(IEC_Col_ID_PROFIBUS, 512), QStringLiteral("2"));
}

} // namespace
