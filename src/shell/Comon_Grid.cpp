/*
 * TGrid_Table stores a text grid row by row, with per-column hidden, check-box and default-text
 * settings. The free functions move, blank, copy and paste whole rows of it. These row helpers act
 * only on rows from 1 up and on columns from 1 up, so row 0 and column 0 keep their texts. Copy
 * and paste go through App().Row_Clipboard. For the check-box variants, Row_Clipboard_Checks marks
 * which entries came from check-box columns, and those are held as "Y" or "N".
 */
#include "shell/Comon_Grid.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"

namespace shell {

// Cells are copied one by one because the flat index row * cols + c changes whenever the column
// count does. The overlapping top-left block survives, and new cells and new column settings start
// empty or false. For example, 3 rows by 4 columns resized to 2 by 5 keeps rows 0 and 1, columns 0
// to 3.
void TGrid_Table::Resize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    QVector<QString> cells(static_cast<qsizetype>(rows) * cols);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[static_cast<qsizetype>(r) * cols + c] =
                cells_[static_cast<qsizetype>(r) * cols_ + c];
    cells_ = std::move(cells);
    hidden_.resize(cols);
    check_.resize(cols);
    defaults_.resize(cols);
    rows_ = rows;
    cols_ = cols;
}

int TGrid_Table::Num_Hidden_Columns() const {
    int n = 0;
    for (bool h : hidden_)
        n += h ? 1 : 0;
    return n;
}

// Reading outside the grid gives an empty string, and Set_Cell ignores such positions, so the
// helpers need no bounds checks of their own.
QString TGrid_Table::Cell(int col, int row) const {
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return {};
    return cells_[static_cast<qsizetype>(row) * cols_ + col];
}

void TGrid_Table::Set_Cell(int col, int row, const QString& text) {
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return;
    cells_[static_cast<qsizetype>(row) * cols_ + col] = text;
}

void TGrid_Table::Set_Hidden(int col, bool hidden) {
    if (col >= 0 && col < cols_) hidden_[col] = hidden;
}

void TGrid_Table::Set_Check_Box(int col, bool check) {
    if (col >= 0 && col < cols_) check_[col] = check;
}

void TGrid_Table::Set_Checked(int col, int row, bool on) {
    Set_Cell(col, row, on ? QStringLiteral("Y") : QStringLiteral("N"));
}

void TGrid_Table::Set_Default(int col, const QString& text) {
    if (col >= 0 && col < cols_) defaults_[col] = text;
}

namespace {

// Row 0 is never a data row, and neither is any row at or past the row count.
bool Data_Row(const TGrid_Table& g, int row) {
    return row >= 1 && row < g.Row_Count();
}

// Last column + 1 the plain helpers touch.
int Plain_End(const TGrid_Table& g, TRow_Columns columns) {
    // With TRow_Columns::All every column is moved; otherwise the move stops at the visible column
    // count, capped at the real column count.
    if (columns == TRow_Columns::All) return g.Col_Count();
    return std::min(g.Visible_Col_Count(), g.Col_Count());
}

// Each row takes the row below it, up to the second-last row, so the last row is left as a copy
// until the caller blanks it.
void Shift_Up(TGrid_Table& g, int row, int end) {
    for (int r = row; r <= g.Row_Count() - 2; ++r)
        for (int c = 1; c < end; ++c)
            g.Set_Cell(c, r, g.Cell(c, r + 1));
}

// Rows are walked from the bottom up so each row is copied before it is overwritten; the old
// content of the last row is lost.
void Shift_Down(TGrid_Table& g, int row, int end) {
    for (int r = g.Row_Count() - 2; r >= row; --r)
        for (int c = 1; c < end; ++c)
            g.Set_Cell(c, r + 1, g.Cell(c, r));
}

void Blank_Row(TGrid_Table& g, int row, int end) {
    for (int c = 1; c < end; ++c)
        g.Set_Cell(c, row, g.Default(c));
}

// The blank row of the check-box helpers: texts emptied, boxes unchecked but column 1's, which
// is checked when set_first is true.
void Blank_Row_Checks(TGrid_Table& g, int row, bool set_first) {
    for (int c = 1; c < g.Col_Count(); ++c) {
        if (g.Check_Box(c))
            g.Set_Checked(c, row, c == 1 && set_first);
        else
            g.Set_Cell(c, row, g.Default(c));
    }
}

} // namespace

// The row count never changes: after the rows below move up, the freed last row gets each column's
// default text.
void Grid_Delete_Row(int row, TGrid_Table& grid, TRow_Columns columns) {
    if (!Data_Row(grid, row)) return;
    const int end = Plain_End(grid, columns);
    Shift_Up(grid, row, end);
    Blank_Row(grid, grid.Row_Count() - 1, end);
}

void Grid_Insert_Row(int row, TGrid_Table& grid, TRow_Columns columns) {
    if (!Data_Row(grid, row)) return;
    const int end = Plain_End(grid, columns);
    Shift_Down(grid, row, end);
    Blank_Row(grid, row, end);
}

// The clipboard is emptied before the row check, so copying row 0 or an out-of-range row leaves an
// empty clipboard; Row_Clipboard_Checks is not touched.
void Grid_Copy_Row(const TGrid_Table& grid, int row, TRow_Columns columns) {
    QStringList& clip = App().Row_Clipboard;
    clip.clear();
    if (!Data_Row(grid, row)) return;
    for (int c = 1; c < Plain_End(grid, columns); ++c)
        clip.append(grid.Cell(c, row));
}

// The checks run in a set order: nothing copied, then a clipboard of the wrong width (each shows a
// message), then a non-data row, which fails silently. A row counts as used when any non-check-box
// cell has text once trimmed, and then the user must answer Yes before it is overwritten.
bool Grid_Paste_Row(TGrid_Table& grid, int row, bool copied, TRow_Columns columns) {
    if (!copied) {
        plat::Show_Error(LT(1013));
        return false;
    }
    const QStringList& clip = App().Row_Clipboard;
    const int end = Plain_End(grid, columns);
    if (clip.size() != end - 1) {
        plat::Show_Error(LT(1012));
        return false;
    }
    if (!Data_Row(grid, row)) return false;
    bool used = false;
    for (int c = 1; c < end; ++c)
        if (!grid.Check_Box(c) && !grid.Cell(c, row).trimmed().isEmpty()) used = true;
    if (used && plat::Show_Message(plat::TMsgKind::YesNo, LT(1011)) != plat::TMsgResult::Yes)
        return false;
    for (int c = 1; c < end; ++c)
        grid.Set_Cell(c, row, clip[c - 1]);
    return true;
}

// The plain insert shifts every column, and column 1 of the new row is then marked "Y" when
// set_first is set.
void Grid_Insert_Row_Y(int row, TGrid_Table& grid, bool set_first) {
    if (!Data_Row(grid, row)) return;
    Grid_Insert_Row(row, grid, TRow_Columns::All);
    if (set_first) grid.Set_Cell(1, row, QStringLiteral("Y"));
}

// One flag per column from 1 on records whether that entry is a check-box state, so
// Grid_Paste_Row_Checks can tell states from texts; the row index is not range-checked here.
void Grid_Copy_Row_Checks(const TGrid_Table& grid, int row) {
    QStringList& clip = App().Row_Clipboard;
    QVector<bool>& flags = App().Row_Clipboard_Checks;
    clip.clear();
    flags.fill(false, std::max(grid.Col_Count() - 1, 0));
    for (int c = 1; c < grid.Col_Count(); ++c) {
        if (grid.Check_Box(c)) {
            flags[c - 1] = true;
            clip.append(grid.Checked(c, row) ? QStringLiteral("Y") : QStringLiteral("N"));
        } else {
            clip.append(grid.Cell(c, row));
        }
    }
}

// The grid must have exactly one column more than the clipboard holds. Unlike the plain paste, a
// cell that holds only blanks already counts as used, because the text is not trimmed here.
bool Grid_Paste_Row_Checks(TGrid_Table& grid, int row, bool copied) {
    if (!copied) {
        plat::Show_Error(LT(1602));
        return false;
    }
    const QStringList& clip = App().Row_Clipboard;
    const QVector<bool>& flags = App().Row_Clipboard_Checks;
    if (grid.Col_Count() != clip.size() + 1) {
        plat::Show_Error(LT(1601));
        return false;
    }
    if (!Data_Row(grid, row)) return false;
    bool used = false;
    for (int c = 1; c < grid.Col_Count(); ++c)
        if (!grid.Check_Box(c) && !grid.Cell(c, row).isEmpty()) used = true;
    if (used && plat::Show_Message(plat::TMsgKind::YesNo, LT(1600)) != plat::TMsgResult::Yes)
        return false;
    for (int c = 1; c < grid.Col_Count(); ++c) {
        // An entry without a flag (a row copied by the plain copy) is pasted as text.
        const bool flag = c - 1 < flags.size() && flags[c - 1];
        if (flag)
            grid.Set_Checked(c, row, clip[c - 1] == QLatin1String("Y"));
        else
            grid.Set_Cell(c, row, clip[c - 1]);
    }
    return true;
}

// Check-box cells move through Checked and Set_Checked and the other cells as text; the freed last
// row is blanked by Blank_Row_Checks.
void Grid_Delete_Row_Checks(int row, TGrid_Table& grid, bool set_first) {
    if (!Data_Row(grid, row)) return;
    for (int r = row; r <= grid.Row_Count() - 2; ++r)
        for (int c = 1; c < grid.Col_Count(); ++c) {
            if (grid.Check_Box(c))
                grid.Set_Checked(c, r, grid.Checked(c, r + 1));
            else
                grid.Set_Cell(c, r, grid.Cell(c, r + 1));
        }
    Blank_Row_Checks(grid, grid.Row_Count() - 1, set_first);
}

// Works like Grid_Delete_Row_Checks in the other direction: rows shift down from the bottom, and
// the inserted row is blanked with column 1 checked when set_first is set.
void Grid_Insert_Row_Checks(int row, TGrid_Table& grid, bool set_first) {
    if (!Data_Row(grid, row)) return;
    for (int r = grid.Row_Count() - 2; r >= row; --r)
        for (int c = 1; c < grid.Col_Count(); ++c) {
            if (grid.Check_Box(c))
                grid.Set_Checked(c, r + 1, grid.Checked(c, r));
            else
                grid.Set_Cell(c, r + 1, grid.Cell(c, r));
        }
    Blank_Row_Checks(grid, row, set_first);
}

// Enter (key 13) moves to the next visible column. From the last visible column it goes to column
// 1 of the next row, and from the last row back to row 1, column 1. For example, with 4 visible
// columns, col 3 row 2 becomes col 1 row 3. The key is cleared even when the cell is in row 0 or
// column 0 and nothing moves.
void Grid_Enter_Next_Cell(const TGrid_Table& grid, int& col, int& row, char16_t& key,
                          bool enabled) {
    if (!enabled || key != 13) return;
    if (col > 0 && row > 0) {
        if (col < grid.Visible_Col_Count() - 1) {
            ++col;
        } else if (row < grid.Row_Count() - 1) {
            col = 1;
            ++row;
        } else {
            col = 1;
            row = 1;
        }
    }
    key = 0;
}

} // namespace shell
