/*
 * Implements the table grid. A Qt model maps the shell table onto the view, with model row m being
 * table row m + 1, and a delegate gives each column its editor. A second view over the same model
 * and selection shows column 0 frozen over the left edge. Edits pass from the editor to the
 * delegate, then to the model, then into the table through Rows(), which fills the rows on first
 * use. Frame row operations change the table and then report every cell as changed. Refresh resets
 * the model and reapplies the hidden flags and widths, so it must follow any direct change to the
 * table.
 */
#include "tables/ui/UTable_Grid.h"

#include "shell/ULanguage.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace tables {

// Model row m is table row m + 1: the table's row 0 is the view's header.
class TGrid_Model : public QAbstractTableModel {
  public:
    explicit TGrid_Model(TTable_Grid* grid) : QAbstractTableModel(grid), g_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // The header row is not a model row. A table holding only its header, or no row at all,
        // gives 0, never -1. This reads table_ directly, so counting rows does not fill them.
        return parent.isValid() ? 0 : std::max(g_->table_.Row_Count() - 1, 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : g_->table_.Col_Count();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int col = index.column();
        const int row = index.row() + 1;
        // Reading through Rows() fills the rows the first time a cell is drawn.
        const QString text = g_->Rows().Cell(col, row);
        const bool check = g_->table_.Check_Box(col);
        switch (role) {
        case Qt::DisplayRole:
            // A check-box column shows only the box, without its Y/N text.
            return check ? QVariant() : QVariant(text);
        case Qt::EditRole:
            // The edit role gives the stored text unchanged, so editors start from the cell's real
            // value.
            return text;
        case Qt::CheckStateRole:
            if (!check) return {};
            // Only "Y" in any case is checked: "y" is checked, while "N", an empty cell or any
            // other text is unchecked.
            return text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? Qt::Checked
                                                                              : Qt::Unchecked;
        case Qt::ToolTipRole: {
            const QString hint = g_->Hint(col, row);
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        case Qt::BackgroundRole:
            // Column 0 is painted in the button colour so that the row numbers look like a header.
            return col == 0 ? QVariant(g_->palette().button()) : QVariant();
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const int col = index.column();
        const int row = index.row() + 1;
        // A box click is stored through Set_Checked. Any other role, such as a check state on a
        // text column, is refused with false and no signal.
        if (role == Qt::CheckStateRole && g_->table_.Check_Box(col))
            g_->Rows().Set_Checked(col, row, value.toInt() == Qt::Checked);
        else if (role == Qt::EditRole)
            g_->Rows().Set_Cell(col, row, value.toString());
        else
            return false;
        emit dataChanged(index, index);
        return true;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal) return {};
        if (role == Qt::DisplayRole) return g_->table_.Cell(section, 0);
        if (role == Qt::ToolTipRole) {
            const QString hint = g_->Hint(section, 0);
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const int col = index.column();
        // Column 0, view mode and any column past the description are only selectable. The size
        // test also keeps the Columns index in range.
        if (col == 0 || g_->read_only_ || col >= g_->desc_.Columns.size()) return f;
        const TCell_Kind kind = g_->desc_.Columns[col].Kind;
        if (kind == TCell_Kind::Read_Only) return f;
        // A check column is toggled by its box and never opens an editor.
        if (kind == TCell_Kind::Check) return f | Qt::ItemIsUserCheckable;
        return f | Qt::ItemIsEditable;
    }

    // A full reset makes the views drop every index, so Refresh restores the current cell after
    // it.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    void Changed_All() {
        // An empty model has no valid corner indexes, so nothing is emitted.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    void Changed(int col, int row) {
        // Takes a table row. Set_Cell sends row 0 to headerDataChanged, so only data rows reach
        // this method.
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i);
    }

  private:
    TTable_Grid* g_;
};

// Editors: a list for drop-down columns, a line with the column's length limit for text.
class TGrid_Delegate : public QStyledItemDelegate {
  public:
    explicit TGrid_Delegate(TTable_Grid* grid) : QStyledItemDelegate(grid), g_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The column is null for a column past the description; the default editor is then used.
        const TTable_Column* col = Column(index);
        if (col &&
            (col->Kind == TCell_Kind::Drop_Down || col->Kind == TCell_Kind::Drop_Down_Edit)) {
            auto* box = new QComboBox(parent);
            // Drop_Down_Edit also accepts typed text. Drop_Down accepts only the list's entries.
            box->setEditable(col->Kind == TCell_Kind::Drop_Down_Edit);
            // Items are read from the grid's own per-column list each time an editor opens, so a
            // list replaced with Set_Items takes effect at the next edit.
            box->addItems(g_->Items(index.column()));
            box->setMaxVisibleItems(16);
            return box;
        }
        if (col && col->Multi_Line) {
            // A certificate keeps its line breaks: Enter adds a line, Tab or leaving commits.
            auto* text = new QPlainTextEdit(parent);
            text->setTabChangesFocus(true);
            return text;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // A Max_Length of 0 or less leaves the line without a limit.
        if (auto* line = qobject_cast<QLineEdit*>(w); line && col && col->Max_Length > 0)
            line->setMaxLength(col->Max_Length);
        return w;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            // findText gives -1 for a text that is not in the list. A fixed list then opens with
            // no choice, and setModelData leaves such a cell as it was.
            const int i = box->findText(text);
            if (box->isEditable())
                box->setEditText(text);
            else
                box->setCurrentIndex(i);
            return;
        }
        if (auto* text = qobject_cast<QPlainTextEdit*>(editor)) {
            text->setPlainText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // The old text is read before writing, so that Combo_Changed is sent only when the
            // value really changes.
            const QString before = index.data(Qt::EditRole).toString();
            // A fixed list without a choice keeps the cell as it was.
            if (!box->isEditable() && box->currentIndex() < 0) return;
            const QString text = box->currentText();
            model->setData(index, text, Qt::EditRole);
            // Sent after the cell is written, with the table row (model row + 1), so listeners
            // read the new value.
            if (text != before) emit g_->Combo_Changed(index.column(), index.row() + 1, text);
            return;
        }
        if (auto* text = qobject_cast<QPlainTextEdit*>(editor)) {
            // Untouched, the cell keeps its own line ends (the editor would make CR LF an LF).
            if (text->document()->isModified())
                model->setData(index, text->toPlainText(), Qt::EditRole);
            return;
        }
        // Line edits and any other editor are handled by the base class.
        QStyledItemDelegate::setModelData(editor, model, index);
    }

  private:
    const TTable_Column* Column(const QModelIndex& index) const {
        const int c = index.column();
        // Out-of-range columns give null, and every caller checks for it.
        return c >= 0 && c < g_->desc_.Columns.size() ? &g_->desc_.Columns[c] : nullptr;
    }
    TTable_Grid* g_;
};

TTable_Grid::TTable_Grid(const TTable_Desc& desc, QWidget* parent)
    : QTableView(parent), desc_(desc), table_(Make_Grid_Shape(desc)) {
    setObjectName(desc.Grid_Name);
    // Each column's item list is copied, so Set_Items changes only this grid's lists.
    for (const TTable_Column& c : desc_.Columns)
        items_.append(c.Items);
    model_ = new TGrid_Model(this);
    setModel(model_);
    setItemDelegate(new TGrid_Delegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(desc_.Row_Height);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // Single selection keeps one current row for the row buttons to act on.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit. edit() refuses only mouse triggers on picker cells,
    // so typing into them still works.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Scrolled by pixels, so that no column hides half under the frozen row numbers.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Both views scroll by pixels, so the scroll values linked in Build_Row_Numbers mean the same
    // offset in each.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit Cell_Double_Clicked(i.column(), i.row() + 1); });
    // Must come before Refresh, which uses numbers_ without checking for null.
    Build_Row_Numbers();
    Apply_Texts();
    Refresh();
    // Row 1 is model row 0. On a table with no data rows the index is invalid and no cell is
    // current.
    Set_Current_Cell(1, 1);
}

void TTable_Grid::Build_Row_Numbers() {
    // The numbers view is a child of the grid, placed over the grid's viewport by
    // Place_Row_Numbers.
    numbers_ = new QTableView(this);
    numbers_->setObjectName(objectName() + QStringLiteral("_Numbers"));
    numbers_->setModel(model_);
    // Sharing the selection model keeps the current row and the selection the same in both views.
    numbers_->setSelectionModel(selectionModel());
    // The numbers never take focus, so the keyboard stays in the grid.
    numbers_->setFocusPolicy(Qt::NoFocus);
    numbers_->setSelectionMode(QAbstractItemView::SingleSelection);
    numbers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    numbers_->setFrameShape(QFrame::NoFrame);
    numbers_->verticalHeader()->hide();
    numbers_->verticalHeader()->setDefaultSectionSize(desc_.Row_Height);
    numbers_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    numbers_->horizontalHeader()->setHighlightSections(false);
    numbers_->horizontalHeader()->setSectionsClickable(false);
    numbers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    numbers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    numbers_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The viewport goes under the numbers view, so the numbers cover the grid's own column 0.
    viewport()->stackUnder(numbers_);
    // The vertical scroll bars are linked both ways. setValue with an unchanged value emits
    // nothing, so the two signals do not loop.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, numbers_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(numbers_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Only column 0's width is copied to the numbers view, which is then placed again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (col != 0) return;
        numbers_->setColumnWidth(0, size);
        Place_Row_Numbers();
    });
    // The vertical header is hidden, but its sections still size the rows, so row heights are
    // mirrored too.
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { numbers_->setRowHeight(row, size); });
    // A press on a number selects that whole row.
    connect(numbers_, &QTableView::pressed, this,
            [this](const QModelIndex& i) { Select_Row(i.row() + 1); });
}

void TTable_Grid::Place_Row_Numbers() {
    if (!numbers_) return;
    // The viewport's rectangle in the grid's coordinates.
    const QRect area = viewport()->geometry();
    // The numbers start at the header's top, so their own header covers the grid's column 0
    // header. With no header shown, they start at the top of the viewport.
    const int top = horizontalHeader()->isVisible() ? horizontalHeader()->y() : area.top();
    // QRect::bottom() is inclusive, so adding 1 gives a height that reaches the viewport's last
    // pixel row.
    numbers_->setGeometry(area.left(), top, columnWidth(0), area.bottom() + 1 - top);
}

void TTable_Grid::updateGeometries() {
    // The base class lays out the headers and the viewport first; the numbers are placed after
    // every layout change.
    QTableView::updateGeometries();
    Place_Row_Numbers();
}

int TTable_Grid::First_Data_Col() const {
    // The first shown column after the numbers, or 0 when every data column is hidden.
    for (int c = 1; c < table_.Col_Count(); ++c)
        if (!isColumnHidden(c)) return c;
    return 0;
}

void TTable_Grid::Show_First_Column() {
    // A cell is made current only when the table has a data row; the scroll bars are reset either
    // way.
    if (Row_Count() > 1) Set_Current_Cell(First_Data_Col(), 1);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TTable_Grid::Select_Row(int row) {
    // Rows outside 1 .. Row_Count()-1 are ignored.
    if (row < 1 || row >= Row_Count()) return;
    // The column is kept when a data column is current; otherwise the first shown data column is
    // used. For example, with cell (3,5) current, a click on number 2 makes (3,2) current and
    // selects row 2.
    const int col =
        currentIndex().isValid() && currentIndex().column() > 0 ? Current_Col() : First_Data_Col();
    setCurrentIndex(model_->index(row - 1, col));
    // Selects from column 0 with the Rows flag, so the whole row is highlighted. ClearAndSelect
    // drops the earlier selection.
    selectionModel()->select(model_->index(row - 1, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TTable_Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid() && Has_Picker(i.column(), i.row() + 1)) {
        // The picker alone: the base class would open the inline editor after it.
        event->accept();
        // Sends the table row, as the doubleClicked link in the constructor does.
        emit Cell_Double_Clicked(i.column(), i.row() + 1);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

bool TTable_Grid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A click on a picker cell would start a delayed inline editor that opens while the picker
    // is shown, holding the old text.
    const bool mouse = trigger == QAbstractItemView::DoubleClicked ||
                       trigger == QAbstractItemView::SelectedClicked;
    if (mouse && index.isValid() && Has_Picker(index.column(), index.row() + 1)) return false;
    // Keyboard triggers and non-picker cells take the normal edit path.
    return QTableView::edit(index, trigger, event);
}

void TTable_Grid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    if (index.column() == 0) {
        // The numbers are always in view: only the rows scroll.
        const int left = horizontalScrollBar()->value();
        // The base scroll may move sideways as well, so the saved horizontal value is put back.
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(left);
        return;
    }
    QTableView::scrollTo(index, hint);
    // A cell under the frozen numbers comes out to their right.
    const int hidden = columnWidth(0) - visualRect(index).left();
    if (hidden > 0 && !isColumnHidden(0))
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

QModelIndex TTable_Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    // The keyboard stays on the data cells: the numbers are not a place to edit.
    if (next.isValid() && next.column() == 0 && First_Data_Col() > 0)
        return model_->index(next.row(), First_Data_Col());
    return next;
}

TTable_Grid::~TTable_Grid() = default;

void TTable_Grid::Refresh() {
    const QModelIndex current = currentIndex();
    // With no current cell the defaults (0,1) stand for table row 1, column 1. An index out of
    // range after the reset leaves no cell current.
    const int row = current.isValid() ? current.row() : 0;
    const int col = current.isValid() ? current.column() : 1;
    model_->Reset();
    setCurrentIndex(model_->index(row, col));
    for (int c = 0; c < table_.Col_Count(); ++c) {
        // The grid hides what the table marks hidden. The numbers view shows only column 0.
        setColumnHidden(c, table_.Hidden(c));
        numbers_->setColumnHidden(c, c != 0);
    }
    Apply_Widths();
}

void TTable_Grid::Apply_Widths() {
    for (int c = 0; c < table_.Col_Count() && c < desc_.Columns.size(); ++c) {
        const TTable_Column& col = desc_.Columns[c];
        // In view mode a column's View_Width is used when it is 0 or more; otherwise the edit
        // width.
        setColumnWidth(c, read_only_ && col.View_Width >= 0 ? col.View_Width : col.Width);
    }
    // The numbers view takes the grid's column 0 width and is then placed again.
    numbers_->setColumnWidth(0, columnWidth(0));
    Place_Row_Numbers();
}

shell::TGrid_Table& TTable_Grid::Rows() const {
    // Filled once. table_ and the flag are mutable, so const readers such as data() can fill the
    // rows too.
    if (!rows_filled_) {
        tables::Reset_Rows(table_, desc_);
        rows_filled_ = true;
    }
    return table_;
}

void TTable_Grid::Set_Cell(int col, int row, const QString& text) {
    if (row == 0) {
        // The header row is there from the start.
        table_.Set_Cell(col, row, text);
        // Row 0 is the header, so only the header for this column is redrawn.
        model_->headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    // Goes through Rows() so that a cell preset before the first showing fills the rows first,
    // instead of being wiped by a later fill.
    Rows().Set_Cell(col, row, text);
    model_->Changed(col, row);
}

int TTable_Grid::Current_Row() const {
    const QModelIndex i = currentIndex();
    // Table row numbering. With no current cell this gives row 1, as the header says.
    return i.isValid() ? i.row() + 1 : 1;
}

int TTable_Grid::Current_Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 1;
}

void TTable_Grid::Set_Current_Cell(int col, int row) {
    // Takes a table row and turns it into a model row.
    setCurrentIndex(model_->index(row - 1, col));
}

QStringList TTable_Grid::Items(int col) const {
    // A column out of range gives an empty list; Set_Items ignores it.
    return col >= 0 && col < items_.size() ? items_[col] : QStringList();
}

void TTable_Grid::Set_Items(int col, const QStringList& items) {
    if (col >= 0 && col < items_.size()) items_[col] = items;
}

void TTable_Grid::Set_Column_Hidden(int col, bool hidden) {
    // Stored in the table as well, so the next Refresh keeps the column hidden.
    table_.Set_Hidden(col, hidden);
    setColumnHidden(col, hidden);
    // A column shown again gets its width back, the view width when in view mode and set.
    if (!hidden && col < desc_.Columns.size())
        setColumnWidth(col, read_only_ && desc_.Columns[col].View_Width >= 0
                                ? desc_.Columns[col].View_Width
                                : desc_.Columns[col].Width);
}

void TTable_Grid::Set_View_Mode(bool view) {
    read_only_ = view;
    for (int c = 0; c < table_.Col_Count() && c < desc_.Columns.size(); ++c)
        if (desc_.Columns[c].Owner) table_.Set_Hidden(c, !view);
    // Refresh applies the new hidden flags and the view or edit widths.
    Refresh();
}

void TTable_Grid::Apply_Texts() {
    // Fills the header row (row 0) of the table from the language texts.
    Set_Headers(table_, desc_);
    hints_.clear();
    for (const TTable_Column& c : desc_.Columns)
        hints_.append(c.Hint_Text >= 0 ? shell::LT(c.Hint_Text) : QString());
    // max keeps the last section at 0 or more when the table has no columns.
    model_->headerDataChanged(Qt::Horizontal, 0, std::max(table_.Col_Count() - 1, 0));
}

void TTable_Grid::Set_Header_Text(int col, const QString& text) {
    Set_Cell(col, 0, text);
}

QString TTable_Grid::Hint(int col, int row) const {
    // Column 0 never has a header hint. Data rows use the window's cell-hint function, or nothing
    // when none is set.
    if (row == 0) return col >= 1 && col < hints_.size() ? hints_[col] : QString();
    return cell_hint_ ? cell_hint_(col, row) : QString();
}

void TTable_Grid::Reset_Rows() {
    // Resets the rows even when they are already filled. The flag is then set, so Rows() will not
    // reset them again.
    tables::Reset_Rows(table_, desc_);
    rows_filled_ = true;
    model_->Changed_All();
}

void TTable_Grid::Delete_Row(int row) {
    // Rows() makes sure the rows are filled before the frame acts on them.
    tables::Delete_Row(Rows(), desc_, row);
    model_->Changed_All();
}

void TTable_Grid::Insert_Row(int row) {
    tables::Insert_Row(Rows(), desc_, row);
    model_->Changed_All();
}

void TTable_Grid::Copy_Row(int row) const {
    // Only copies the row; the grid does not change, and the window keeps the copied flag.
    tables::Copy_Row(Rows(), desc_, row);
}

bool TTable_Grid::Paste_Row(int row, bool copied) {
    // The frame pastes only when copied is true. The grid is redrawn only when something was
    // pasted.
    const bool done = tables::Paste_Row(Rows(), desc_, row, copied);
    if (done) model_->Changed_All();
    return done;
}

} // namespace tables
