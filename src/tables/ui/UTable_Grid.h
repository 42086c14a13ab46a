#pragma once
// The grid of the table windows: a view over a shell::TGrid_Table shaped by a TTable_Desc.
// Check-box cells hold "Y"/"N" and show a box; drop-down cells offer their column's item list
// (a window may refill it, e.g. positions 0 .. NByte_IN-1); column 0 and read-only columns are
// never edited; hidden columns keep their cells and their numbers; header cells show the
// column's hint, data cells the window's cell hint. Cells are addressed (column, row) as in the
// table: row 0 is the header, data rows are 1 .. Row_Count()-1.
//
// Column 0, the row numbers, stays in view: a second view over the same model shows it frozen
// at the left edge (object name: the grid's name + "_Numbers") while the grid scrolls sideways;
// a click on a row number selects the row. A cell with a picker (Set_Picker_Cells) opens only
// the picker on a double-click: the mouse never opens its inline editor, so nothing can write
// the cell's old text back over the picked value; typing into the cell still edits it.
#include "tables/UTable_Frame.h"

#include <QTableView>
#include <functional>

namespace tables {

class TGrid_Model;

class TTable_Grid : public QTableView {
    Q_OBJECT
  public:
    TTable_Grid(const TTable_Desc& desc, QWidget* parent = nullptr);
    ~TTable_Grid() override;

    using QTableView::edit;
    const TTable_Desc& Desc() const { return desc_; }
    // The key column may change at run time (a window whose first column can be hidden).
    void Set_Key_Col(int col) { desc_.Key_Col = col; }

    // The table behind the grid. After changing it directly call Refresh().
    shell::TGrid_Table& Table() { return Rows(); }
    const shell::TGrid_Table& Table() const { return Rows(); }
    void Refresh();

    QString Cell(int col, int row) const { return Rows().Cell(col, row); }
    void Set_Cell(int col, int row, const QString& text);
    int Row_Count() const { return table_.Row_Count(); }
    int Col_Count() const { return table_.Col_Count(); }

    // The current cell (row 1 and column 1 when none is current).
    int Current_Row() const;
    int Current_Col() const;
    void Set_Current_Cell(int col, int row);

    QStringList Items(int col) const;
    void Set_Items(int col, const QStringList& items);

    bool Column_Hidden(int col) const { return table_.Hidden(col); }
    void Set_Column_Hidden(int col, bool hidden);
    // View mode: every column read-only, owner columns shown, view widths.
    bool Read_Only() const { return read_only_; }
    void Set_View_Mode(bool view);

    // Header texts and header hints from Lang_Texts; a column's header may be replaced after.
    void Apply_Texts();
    void Set_Header_Text(int col, const QString& text);
    // Hint of a cell: row 0 the column's hint, other rows the cell-hint function's text.
    QString Hint(int col, int row) const;
    void Set_Cell_Hint(std::function<QString(int col, int row)> hint) {
        cell_hint_ = std::move(hint);
    }
    // The cells whose double-click opens a picker (Cell_Double_Clicked) and nothing else.
    void Set_Picker_Cells(std::function<bool(int col, int row)> has_picker) {
        picker_cells_ = std::move(has_picker);
    }
    bool Has_Picker(int col, int row) const { return picker_cells_ && picker_cells_(col, row); }

    // The frozen view of column 0.
    QTableView* Row_Numbers() const { return numbers_; }
    // Scrolls to the first column and makes row 1's first shown data cell current.
    void Show_First_Column();
    // Makes the row current and selects it whole (a click on its number).
    void Select_Row(int row);

    // Frame operations on this grid (whole rows, hidden columns included).
    void Reset_Rows();
    void Delete_Row(int row);
    void Insert_Row(int row);
    void Copy_Row(int row) const;
    bool Paste_Row(int row, bool copied);

  signals:
    void Cell_Double_Clicked(int col, int row);
    // The user picked an entry of a drop-down cell.
    void Combo_Changed(int col, int row, const QString& text);

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

  private:
    friend class TGrid_Model;
    friend class TGrid_Delegate;
    void Apply_Widths();
    void Build_Row_Numbers();
    void Place_Row_Numbers();
    int First_Data_Col() const;
    // The table with its rows filled: a grid is made with its rows empty and fills them when
    // they are first used (shown, read, preset or reset), so that a window made but not yet
    // shown pays nothing for its rows.
    shell::TGrid_Table& Rows() const;

    TTable_Desc desc_;
    mutable shell::TGrid_Table table_; // shape and header row; rows filled once rows_filled_
    mutable bool rows_filled_ = false;
    QVector<QStringList> items_;
    QStringList hints_;
    bool read_only_ = false;
    std::function<QString(int, int)> cell_hint_;
    std::function<bool(int, int)> picker_cells_;
    TGrid_Model* model_ = nullptr;
    QTableView* numbers_ = nullptr;
};

} // namespace tables
