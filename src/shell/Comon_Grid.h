#pragma once
// The table model of the grid windows and the row helpers they share. Row 0 is the header and
// column 0 the row number; data rows are 1 .. Row_Count() - 1. Columns are numbered by their
// place in the full column list: a hidden column keeps its cells and its number. Check-box
// cells hold "Y" (checked) or "N".
#include <QString>
#include <QVector>

namespace shell {

class TGrid_Table {
  public:
    TGrid_Table(int rows = 0, int cols = 0) { Resize(rows, cols); }

    void Resize(int rows, int cols);
    int Row_Count() const { return rows_; }
    // Every column, hidden ones included.
    int Col_Count() const { return cols_; }
    // The columns the grid shows (the grid's own column count).
    int Visible_Col_Count() const { return cols_ - Num_Hidden_Columns(); }
    int Num_Hidden_Columns() const;

    QString Cell(int col, int row) const;
    void Set_Cell(int col, int row, const QString& text);

    bool Hidden(int col) const { return col >= 0 && col < cols_ && hidden_[col]; }
    void Set_Hidden(int col, bool hidden);
    bool Check_Box(int col) const { return col >= 0 && col < cols_ && check_[col]; }
    void Set_Check_Box(int col, bool check);

    bool Checked(int col, int row) const { return Cell(col, row) == QLatin1String("Y"); }
    void Set_Checked(int col, int row, bool on);

    // What a text cell of the column holds after a row helper empties it ("" unless set).
    QString Default(int col) const { return col >= 0 && col < cols_ ? defaults_[col] : QString(); }
    void Set_Default(int col, const QString& text);

  private:
    int rows_ = 0;
    int cols_ = 0;
    QVector<QString> cells_;
    QVector<bool> hidden_;
    QVector<bool> check_;
    QVector<QString> defaults_;
};

// The columns a plain row helper works on: the columns the grid shows (its own column count, so
// the columns 1 .. Visible_Col_Count() - 1 of the full list), or every data column, hidden ones
// included, as the table windows move their rows.
enum class TRow_Columns { Shown, All };

// Plain row helpers, over the columns `columns` names. An emptied cell takes its column's
// Default. No question, no message, but for the paste.
void Grid_Delete_Row(int row, TGrid_Table& grid, TRow_Columns columns = TRow_Columns::Shown);
void Grid_Insert_Row(int row, TGrid_Table& grid, TRow_Columns columns = TRow_Columns::Shown);
void Grid_Copy_Row(const TGrid_Table& grid, int row, TRow_Columns columns = TRow_Columns::Shown);
// `copied` is the calling window's own flag: did the user copy a row in this window? Refused
// with text 1013 (nothing copied) or 1012 (a clipboard of another width); asks text 1011 before
// overwriting a row with text outside its check-box cells. True when the row was written.
bool Grid_Paste_Row(TGrid_Table& grid, int row, bool copied,
                    TRow_Columns columns = TRow_Columns::Shown);
// Insert over every data column; the emptied row gets "Y" in column 1 when set_first is true.
void Grid_Insert_Row_Y(int row, TGrid_Table& grid, bool set_first);

// Helpers for grids with check-box cells: they work on every data column, hidden ones included,
// and paste with texts 1600 to 1602. In an emptied row a check box is checked only in column 1
// with set_first; a text cell takes its column's Default.
void Grid_Copy_Row_Checks(const TGrid_Table& grid, int row);
bool Grid_Paste_Row_Checks(TGrid_Table& grid, int row, bool copied);
void Grid_Delete_Row_Checks(int row, TGrid_Table& grid, bool set_first);
void Grid_Insert_Row_Checks(int row, TGrid_Table& grid, bool set_first);

// Options of the build; both off, so the two aids below do nothing in this program.
constexpr bool Grid_Enter_Option = false;
constexpr bool Grid_Auto_Size_Option = false;
// Enter moves to the next cell (wrapping to the next row, after the last row to row 1) and is
// swallowed (key set to 0), when `enabled`.
void Grid_Enter_Next_Cell(const TGrid_Table& grid, int& col, int& row, char16_t& key,
                          bool enabled = Grid_Enter_Option);

} // namespace shell
