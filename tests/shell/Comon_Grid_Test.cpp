/*
 * Tests the shell grid's row helpers: delete, insert, copy and paste, their check-box variants,
 * and the Enter-key aid. Each test builds a TGrid_Table, either with Filled or by hand, calls one
 * helper and reads the cells back. The copy helpers leave the row in App().Row_Clipboard, and the
 * check-box copy also fills Row_Clipboard_Checks, so a later paste into any table reads that row.
 * The paste tests wrap each call in a ScriptedDialogs that names the message box expected, by its
 * text number, and the answer it gives. SetUp calls Reset_App_State first, so no test starts from
 * state an earlier test left behind.
 */
#include "shell/Comon.h"
#include "shell/Comon_Grid.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using plat::TMsgKind;
using plat::TMsgResult;
using shell::TGrid_Table;
using testing_support::ScriptedDialogs;

namespace {

// A grid with rows 1..rows (row 0 the header), data cells "r<row>c<col>", column 0 numbered.
TGrid_Table Filled(int rows, int cols) {
    // The table gets rows + 1 rows because row 0 is the header. Cells are addressed by column,
    // then row. For example, Filled(10, 4) gives rows 0..10 and columns 0..3, and Cell(2, 5) reads
    // "r5c2".
    TGrid_Table g(rows + 1, cols);
    for (int r = 0; r <= rows; ++r) {
        // Column 0 holds the row number on every row, the header included. The tests use it to
        // check that the numbering column stays put while the data moves.
        g.Set_Cell(0, r, QString::number(r));
        for (int c = 1; c < cols; ++c)
            g.Set_Cell(c, r, QString("r%1c%2").arg(r).arg(c));
    }
    return g;
}

class GridRows : public ::testing::Test {
  protected:
    void SetUp() override { shell::Reset_App_State(); }
};

// Deleting row 1 of ten moves rows 2..10 up by one, so row r then holds what row r + 1 held. Row
// 10 becomes empty in columns 1..3, and column 0 keeps 0..10.
TEST_F(GridRows, DeleteMovesRowsUpAndEmptiesTheLast) {
    TGrid_Table g = Filled(10, 4);
    shell::Grid_Delete_Row(1, g);
    for (int r = 1; r <= 9; ++r)
        EXPECT_EQ(g.Cell(2, r), QString("r%1c2").arg(r + 1));
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(g.Cell(c, 10), "");
    for (int r = 0; r <= 10; ++r)
        EXPECT_EQ(g.Cell(0, r), QString::number(r));
}

// At the last data row there is nothing below to move, so both insert and delete only blank row 10
// and leave row 9 as it was.
TEST_F(GridRows, DeleteOrInsertAtTheLastRowOnlyEmptiesIt) {
    TGrid_Table g = Filled(10, 4);
    shell::Grid_Insert_Row(10, g);
    EXPECT_EQ(g.Cell(1, 10), "");
    EXPECT_EQ(g.Cell(1, 9), "r9c1");
    TGrid_Table h = Filled(10, 4);
    shell::Grid_Delete_Row(10, h);
    EXPECT_EQ(h.Cell(3, 10), "");
    EXPECT_EQ(h.Cell(3, 9), "r9c3");
}

// Inserting at row 2 of five leaves row 1 alone and blanks row 2. The old row 2 lands in row 3 and
// the old row 4 in row 5, so the old row 5 is lost. Column 0 still reads "2" at row 2.
TEST_F(GridRows, InsertMovesRowsDownAndLosesTheLast) {
    TGrid_Table g = Filled(5, 3);
    shell::Grid_Insert_Row(2, g);
    EXPECT_EQ(g.Cell(1, 1), "r1c1");
    EXPECT_EQ(g.Cell(1, 2), "");
    EXPECT_EQ(g.Cell(2, 3), "r2c2");
    EXPECT_EQ(g.Cell(2, 5), "r4c2");
    EXPECT_EQ(g.Cell(0, 2), "2");
}

TEST_F(GridRows, RowsOutsideTheDataAreIgnored) {
    TGrid_Table g = Filled(3, 3);
    // The copy is taken before any call so that every cell can be compared afterwards. Row 0 (the
    // header), row 4 (past the three data rows) and row -1 must all leave the table unchanged.
    const TGrid_Table before = g;
    shell::Grid_Delete_Row(0, g);
    shell::Grid_Insert_Row(4, g);
    shell::Grid_Insert_Row_Checks(-1, g, true);
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(g.Cell(c, r), before.Cell(c, r));
}

TEST_F(GridRows, PlainHelpersReachOnlyTheShownColumnCount) {
    // Five columns, column 2 hidden: the grid shows four, so the helpers reach columns 1..3 of
    // the full list (the hidden one included) and never column 4.
    TGrid_Table g = Filled(3, 5);
    g.Set_Hidden(2, true);
    // After the delete, columns 2 and 3 hold row 2's values, the hidden column 2 included, while
    // column 4 still holds r1c4.
    shell::Grid_Delete_Row(1, g);
    EXPECT_EQ(g.Cell(2, 1), "r2c2");
    EXPECT_EQ(g.Cell(3, 1), "r2c3");
    EXPECT_EQ(g.Cell(4, 1), "r1c4");
    shell::Grid_Copy_Row(g, 2);
    // The copy likewise takes only columns 1..3, so the clipboard holds three texts.
    EXPECT_EQ(shell::App().Row_Clipboard, QStringList({"r3c1", "r3c2", "r3c3"}));
    // Insert_Row_Y moves every column.
    TGrid_Table y = Filled(3, 5);
    y.Set_Hidden(2, true);
    shell::Grid_Insert_Row_Y(1, y, true);
    // With its flag true, the new row gets "Y" in column 1. Column 4 is blank there, and its old
    // value has moved down to row 2.
    EXPECT_EQ(y.Cell(1, 1), "Y");
    EXPECT_EQ(y.Cell(4, 1), "");
    EXPECT_EQ(y.Cell(4, 2), "r1c4");
}

TEST_F(GridRows, PasteRefusesWithoutACopyInThisWindowOrWithAnotherShape) {
    TGrid_Table a = Filled(3, 4);
    TGrid_Table b = Filled(3, 4);
    // The copy is made in table a. Table b's paste is refused because its own flag is false, and
    // LT(1013) is shown. The wider table is refused with LT(1012) because the copied row has four
    // columns and it has six. In both cases the target row keeps r2c1.
    shell::Grid_Copy_Row(a, 1);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(1013));
        shell::Grid_Paste_Row(b, 2, false); // B's own flag is false
    }
    EXPECT_EQ(b.Cell(1, 2), "r2c1");
    TGrid_Table wide = Filled(3, 6);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(1012));
        shell::Grid_Paste_Row(wide, 2, true);
    }
    EXPECT_EQ(wide.Cell(1, 2), "r2c1");
}

TEST_F(GridRows, PasteAsksBeforeOverwritingAUsedRow) {
    TGrid_Table a = Filled(3, 4);
    TGrid_Table b = Filled(3, 4);
    // The copy from b overwrites any earlier copy, so the pastes into a below take row 3 of b.
    shell::Grid_Copy_Row(b, 3); // the last copy counts, whichever window made it
    {
        ScriptedDialogs dialogs;
        // Row 1 of a holds data, so the paste asks with LT(1011). Answering No keeps r1c1.
        // Answering Yes writes b's row 3 into columns 1..3.
        dialogs.Expect(TMsgKind::YesNo, shell::LT(1011), TMsgResult::No);
        shell::Grid_Paste_Row(a, 1, true);
    }
    EXPECT_EQ(a.Cell(1, 1), "r1c1");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, shell::LT(1011), TMsgResult::Yes);
        shell::Grid_Paste_Row(a, 1, true);
    }
    EXPECT_EQ(a.Cell(1, 1), "r3c1");
    EXPECT_EQ(a.Cell(3, 1), "r3c3");
}

TEST_F(GridRows, PlainPasteTreatsBlanksAndCheckBoxCellsAsEmpty) {
    TGrid_Table src = Filled(2, 4);
    shell::Grid_Copy_Row(src, 1);
    // For the plain paste, column 1 holding only spaces and the ticked box in column 2 both count
    // as empty. No question is asked, and both cells take the copied texts, so column 2 reads
    // "r1c2".
    TGrid_Table g(3, 4);
    g.Set_Check_Box(2, true);
    g.Set_Cell(1, 1, "   ");
    g.Set_Checked(2, 1, true);
    ScriptedDialogs dialogs; // no question expected
    shell::Grid_Paste_Row(g, 1, true);
    EXPECT_EQ(g.Cell(1, 1), "r1c1");
    EXPECT_EQ(g.Cell(2, 1), "r1c2");
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

TEST_F(GridRows, CheckBoxCopyAndPasteKeepTheBoxesOverEveryColumn) {
    TGrid_Table g(4, 5);
    g.Set_Check_Box(1, true);
    g.Set_Check_Box(3, true);
    g.Set_Hidden(4, true);
    g.Set_Checked(1, 1, true);
    g.Set_Cell(2, 1, "name");
    g.Set_Checked(3, 1, false);
    g.Set_Cell(4, 1, "hidden");
    // The check-box copy takes every column, including the hidden column 4. Boxes are stored as
    // "Y" or "N" text, and Row_Clipboard_Checks marks which columns are boxes.
    shell::Grid_Copy_Row_Checks(g, 1);
    EXPECT_EQ(shell::App().Row_Clipboard, QStringList({"Y", "name", "N", "hidden"}));
    EXPECT_EQ(shell::App().Row_Clipboard_Checks, QVector<bool>({true, false, true, false}));
    {
        ScriptedDialogs dialogs; // row 2 has only unchecked boxes: not used
        g.Set_Checked(3, 2, true);
        shell::Grid_Paste_Row_Checks(g, 2, true);
    }
    // The pasted boxes follow the clipboard: column 3 is cleared again although it was ticked just
    // before. The hidden column also receives its text.
    EXPECT_TRUE(g.Checked(1, 2));
    EXPECT_FALSE(g.Checked(3, 2));
    EXPECT_EQ(g.Cell(4, 2), "hidden");
    // Blanks count as used for the check-box paste.
    g.Set_Cell(2, 3, " ");
    {
        ScriptedDialogs dialogs;
        // A single blank makes row 3 count as used, so LT(1600) is asked. The answer No leaves the
        // blank in place.
        dialogs.Expect(TMsgKind::YesNo, shell::LT(1600), TMsgResult::No);
        shell::Grid_Paste_Row_Checks(g, 3, true);
    }
    EXPECT_EQ(g.Cell(2, 3), " ");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(1602));
        shell::Grid_Paste_Row_Checks(g, 3, false);
    }
    TGrid_Table narrow(4, 4);
    {
        ScriptedDialogs dialogs;
        // A four-column table cannot take the five-column copy, so LT(1601) is shown. With the
        // paste flag false, LT(1602) is shown instead.
        dialogs.Expect(TMsgKind::Error, shell::LT(1601));
        shell::Grid_Paste_Row_Checks(narrow, 1, true);
    }
}

TEST_F(GridRows, CheckBoxDeleteAndInsertSetTheFirstBoxOnRequest) {
    TGrid_Table g(4, 3);
    g.Set_Check_Box(1, true);
    for (int r = 1; r <= 3; ++r) {
        g.Set_Checked(1, r, r == 2);
        g.Set_Cell(2, r, QString("t%1").arg(r));
    }
    // With the flag true, the delete moves rows 2..3 up and blanks the text in row 3, but it ticks
    // that row's first box. Before the delete only row 2 was ticked.
    shell::Grid_Delete_Row_Checks(1, g, true);
    EXPECT_TRUE(g.Checked(1, 1));
    EXPECT_EQ(g.Cell(2, 1), "t2");
    EXPECT_FALSE(g.Checked(1, 2));
    EXPECT_EQ(g.Cell(2, 2), "t3");
    EXPECT_TRUE(g.Checked(1, 3));
    EXPECT_EQ(g.Cell(2, 3), "");

    // With the flag false, the inserted row's box is unticked and its cell reads "N". Rows 1..2
    // move down to rows 2..3.
    shell::Grid_Insert_Row_Checks(1, g, false);
    EXPECT_FALSE(g.Checked(1, 1));
    EXPECT_EQ(g.Cell(1, 1), "N");
    EXPECT_EQ(g.Cell(2, 1), "");
    EXPECT_TRUE(g.Checked(1, 2));
    EXPECT_EQ(g.Cell(2, 2), "t2");
    EXPECT_EQ(g.Cell(2, 3), "t3");
}

TEST_F(GridRows, EnterAidIsOffInThisProgram) {
    TGrid_Table g(3, 3);
    int col = 2, row = 2;
    char16_t key = 13;
    // Called without the last argument, the Enter key (13) and the position are left as they are.
    // With true, the key is cleared to 0, and the cursor moves from column 2, row 2 to column 1,
    // row 1 of this 3x3 grid.
    shell::Grid_Enter_Next_Cell(g, col, row, key);
    EXPECT_EQ(key, 13);
    EXPECT_EQ(col, 2);
    shell::Grid_Enter_Next_Cell(g, col, row, key, true);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 1);
}

} // namespace
