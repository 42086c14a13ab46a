/*
 * Edits, for each slave, the offset and mnemonic of every input and output byte. On show it reads
 * the byte limits, then the slave list, then the stored offsets, stopping at the first failure; a
 * failure empties the view and disables OK. Selecting a slave in the left grid first copies the
 * two byte grids back into List_Slaves_DN for the slave whose row is held in Slave_Before_Select,
 * and then fills the byte grids for the new slave. OK does the same read-back, checks all slaves
 * against MAX_BYTE_IN and MAX_BYTE_OUT, and writes the offsets file.
 */
#include "profibus/ui/UDefOffset.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/ui/Upargen_Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

using profibus::TSlave_DN;
using shell::LT;
using shell::ui::Make;

namespace {

// Column 0 holds the read-only byte number; these two columns hold the editable offset and
// mnemonic.
constexpr int Col_Offset = 1;
constexpr int Col_Mnemonic = 2;

// The Offset column: each cell is drawn as a drop-down list, and a real one is created only
// for the cell being edited.
class TOffset_Delegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only editors created after this call get the new list.
    void Set_Items(const QStringList& items) { items_ = items; }
    const QStringList& Items() const { return items_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionComboBox box;
        box.rect = option.rect;
        // State_Enabled is added so the cell always looks like an active drop-down, whatever flags
        // the item carries.
        box.state = option.state | QStyle::State_Enabled;
        box.palette = option.palette;
        box.currentText = index.data().toString();
        box.frame = true;
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        // The selection fill is painted first, because the drop-down is drawn over it.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        // The complex control draws the frame and arrow; the label call then draws currentText
        // inside it.
        style->drawComplexControl(QStyle::CC_ComboBox, &box, painter, option.widget);
        style->drawControl(QStyle::CE_ComboBoxLabel, &box, painter, option.widget);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("Offset_Editor"));
        combo->addItems(items_);
        // The const_cast is needed because createEditor is const, yet the lambda has to emit this
        // delegate's signals.
        auto* self = const_cast<TOffset_Delegate*>(this);
        // A choice is taken at once, so switching slaves or OK never misses it.
        connect(combo, &QComboBox::activated, self, [self, combo] {
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // A cell text that is not in the list (findText returns -1) selects item 0, which is the
        // Offset_None entry.
        combo->setCurrentIndex(qMax(0, combo->findText(index.data().toString())));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // The chosen text is stored rather than its index, so the cell and List_Slaves_DN hold the
        // offset as text, such as "3".
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

  private:
    QStringList items_;
};

// Creates a table with hidden row numbers, a last column stretched to the full width, and one cell
// selectable at a time.
QTableWidget* Make_Grid(QWidget* parent, const char* name, int x, int y, int w, int h,
                        int columns) {
    auto* grid = Make<QTableWidget>(parent, name, x, y, w, h);
    grid->setColumnCount(columns);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Header texts, each column at least as wide as its header.
void Set_Headers(QTableWidget* grid, std::initializer_list<int> texts,
                 std::initializer_list<int> widths) {
    QStringList labels;
    for (int t : texts)
        labels << LT(t);
    grid->setHorizontalHeaderLabels(labels);
    // Widths pair with columns in order, and a wider header wins: a width of 40 under a header
    // that needs 55 gives 55.
    int col = 0;
    for (int w : widths) {
        const int need = grid->horizontalHeader()->sectionSizeHint(col);
        grid->setColumnWidth(col++, qMax(w, need));
    }
}

QTableWidgetItem* Cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    // Clearing ItemIsEditable blocks editing even in grids set to AllEditTriggers.
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

void Fill_Bytes(QTableWidget* grid, const QStringList& offsets, const QStringList& mnemonics) {
    // The row count follows offsets. A shorter mnemonics list leaves empty cells, and extra
    // mnemonics are dropped.
    grid->setRowCount(static_cast<int>(offsets.size()));
    for (int i = 0; i < offsets.size(); ++i) {
        grid->setItem(i, 0, Cell(QString::number(i), false));
        grid->setItem(i, Col_Offset, Cell(offsets[i], true));
        grid->setItem(i, Col_Mnemonic, Cell(i < mnemonics.size() ? mnemonics[i] : QString(), true));
    }
}

// Hands an open cell editor's text to the grid (the view ignores widgets that are no editor).
void Commit_Editor(QTableWidget* grid) {
    // Only visible direct children of the viewport are passed. commitData is a protected slot of
    // the view, so it is called by name.
    for (QWidget* w : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            QMetaObject::invokeMethod(grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, w));
}

void Read_Bytes(QTableWidget* grid, QStringList& offsets, QStringList& mnemonics) {
    // Commits an open editor first, so the value still being edited is part of what is read below.
    Commit_Editor(grid);
    // Rows past the length of offsets are not read, so the lists never grow; a row with no item
    // reads back as empty text.
    for (int i = 0; i < grid->rowCount() && i < offsets.size(); ++i) {
        offsets[i] = grid->item(i, Col_Offset) ? grid->item(i, Col_Offset)->text() : QString();
        mnemonics[i] =
            grid->item(i, Col_Mnemonic) ? grid->item(i, Col_Mnemonic)->text() : QString();
    }
}

QStringList Offset_Items(int size) {
    // The none entry comes first, then 0 to size-1: a size of 3 gives none, "0", "1", "2", and a
    // size of 0 or less gives the none entry alone.
    QStringList items{profibus::Offset_None()};
    for (int p = 0; p < size; ++p)
        items << QString::number(p);
    return items;
}

} // namespace

TFDefOffset::TFDefOffset(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FDefOffset"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(900, 579);

    P_Title = shell::ui::Make_Title_Panel(this, 900, &L_SW_Desc);
    L_SW_Code = P_Title->findChild<QLabel*>(QStringLiteral("L_SW_Code"));

    // Each panel paints its own background.
    auto panel = [this](const char* name, int x, int y, int w, int h) {
        auto* p = Make<QFrame>(this, name, x, y, w, h);
        p->setAutoFillBackground(true);
        return p;
    };
    Panel1 = panel("Panel1", 0, 64, 360, 465);
    Label1 = Make<QLabel>(Panel1, "Label1", 8, 8);
    ACG_DN_Slaves = Make_Grid(Panel1, "ACG_DN_Slaves", 8, 30, 344, 427, 4);
    // The slave list is read-only and selects whole rows.
    ACG_DN_Slaves->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ACG_DN_Slaves->setSelectionBehavior(QAbstractItemView::SelectRows);

    Panel3 = panel("Panel3", 360, 64, 540, 465);
    Label2 = Make<QLabel>(Panel3, "Label2", 8, 8);
    Label3 = Make<QLabel>(Panel3, "Label3", 8, 28);
    PageControl1 = Make<QTabWidget>(Panel3, "PageControl1", 8, 52, 524, 405);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());
    ACG_ByteIN = Make_Grid(TabSheet1, "ACG_ByteIN", 4, 4, 510, 365, 3);
    ACG_ByteOUT = Make_Grid(TabSheet2, "ACG_ByteOUT", 4, 4, 510, 365, 3);
    for (QTableWidget* g : {ACG_ByteIN, ACG_ByteOUT}) {
        g->setItemDelegateForColumn(Col_Offset, new TOffset_Delegate(g));
        // A click or a key opens the cell editor at once.
        g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    }

    P_Button = panel("P_Button", 0, 529, 900, 50);
    Btn_OK = Make<QPushButton>(P_Button, "Btn_OK", 712, 11, 85, 28);
    Btn_Cancel = Make<QPushButton>(P_Button, "Btn_Cancel", 805, 11, 85, 28);
    // Neither button becomes the default, so pressing Enter in a cell editor presses neither OK
    // nor Cancel.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);

    connect(ACG_DN_Slaves, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                // Filling_ keeps row changes made by code from running the handler, and the row
                // test ignores moves within the same row.
                if (!Filling_ && row != previous) ACG_DN_SlavesClick();
            });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { bitbtn1Click(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Set_Lang();
}

void TFDefOffset::Set_Lang() {
    setWindowTitle(LT(118));
    L_SW_Desc->setText(LT(119));
    Label1->setText(LT(120));
    Set_Headers(ACG_DN_Slaves, {121, 122, 123, 124}, {40, 90, 100, 80});
    PageControl1->setTabText(0, LT(125));
    PageControl1->setTabText(1, LT(126));
    Set_Headers(ACG_ByteIN, {127, 128, 129}, {60, 110, 100});
    Set_Headers(ACG_ByteOUT, {130, 131, 132}, {60, 110, 100});
    Btn_OK->setText(LT(133));
    Btn_Cancel->setText(LT(134));
    // Each button is at least 85 pixels wide, and wider when its caption needs it.
    for (QPushButton* b : {Btn_OK, Btn_Cancel})
        b->resize(qMax(85, b->sizeHint().width()), b->height());
    // Right-aligned, so a longer caption widens a button to the left.
    Btn_Cancel->move(P_Button->width() - 10 - Btn_Cancel->width(), Btn_Cancel->y());
    // OK is placed 8 pixels left of Cancel, so it must be moved after Cancel.
    Btn_OK->move(Btn_Cancel->x() - 8 - Btn_OK->width(), Btn_OK->y());
    for (QLabel* l : {Label1, Label2, Label3})
        l->adjustSize();
}

void TFDefOffset::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only show events that are not spontaneous reload the data, so a show that comes from the
    // window system does not throw away edits.
    if (!event->spontaneous()) FormShow();
}

void TFDefOffset::Fail_Load(const QString& error) {
    // Nothing half-read is shown or kept, so OK cannot write it over the stored offsets.
    Load_Failed_ = true;
    List_Slaves_DN.clear();
    Slave_Before_Select = -1;
    // Filling_ keeps the row reset from reaching ACG_DN_SlavesClick.
    Filling_ = true;
    ACG_DN_Slaves->setRowCount(0);
    Filling_ = false;
    // With Slave_Before_Select at -1 this empties both byte grids.
    Update_Slave_DN();
    Btn_OK->setEnabled(false);
    plat::Show_Message(plat::TMsgKind::Error, error + QLatin1Char('\n') + LT(1961));
}

void TFDefOffset::FormShow() {
    const int type = shell::Device_Type();
    const bool dn = profibus::Uses_DeviceNet(type);
    Label2->setText(LT(dn ? 135 : 137));
    Label3->setText(LT(dn ? 136 : 138));
    Label2->adjustSize();
    Label3->adjustSize();

    List_Slaves_DN.clear();
    Slave_Before_Select = -1;
    Load_Failed_ = false;
    // Reset before loading, so a failure on an earlier show does not carry over.
    Btn_OK->setEnabled(true);

    profibus::TDef_Offset_Sizes sizes;
    QString error;
    const bool sizesRead =
        profibus::Read_Def_Offset_Sizes(shell::App().File_Pargen, type, sizes, &error);
    // The limits and the offset lists are set even when the read fails, from whatever sizes holds.
    MAX_BYTE_IN = sizes.MAX_BYTE_IN;
    MAX_BYTE_OUT = sizes.MAX_BYTE_OUT;
    Fill_Offset_Items();
    if (!sizesRead) return Fail_Load(error);

    Load_Slave_DN();
    // The loaders report failure only through Load_Failed_, which Fail_Load sets, so it is checked
    // after each one.
    if (Load_Failed_) return;
    Load_Offset_Slave_DN();
    if (Load_Failed_) return;
    Select_First();
}

void TFDefOffset::Fill_Offset_Items() {
    static_cast<TOffset_Delegate*>(ACG_ByteIN->itemDelegateForColumn(Col_Offset))
        ->Set_Items(Offset_Items(MAX_BYTE_IN));
    static_cast<TOffset_Delegate*>(ACG_ByteOUT->itemDelegateForColumn(Col_Offset))
        ->Set_Items(Offset_Items(MAX_BYTE_OUT));
}

void TFDefOffset::Load_Slave_DN() {
    Filling_ = true;
    ACG_DN_Slaves->setRowCount(0);
    Filling_ = false;
    QString error;
    if (!profibus::Load_Slave_DN(shell::App().File_Net_Profi, List_Slaves_DN, &error))
        return Fail_Load(error);
    Filling_ = true;
    ACG_DN_Slaves->setRowCount(static_cast<int>(List_Slaves_DN.size()));
    for (int k = 0; k < static_cast<int>(List_Slaves_DN.size()); ++k) {
        const TSlave_DN& s = List_Slaves_DN[k];
        ACG_DN_Slaves->setItem(k, 0, Cell(QString::number(s.ID), false));
        ACG_DN_Slaves->setItem(k, 1, Cell(QString::number(s.ByteIN), false));
        ACG_DN_Slaves->setItem(k, 2, Cell(QString::number(s.ByteOUT), false));
        ACG_DN_Slaves->setItem(k, 3, Cell(s.Model_N, false));
    }
    Filling_ = false;
}

void TFDefOffset::Load_Offset_Slave_DN() {
    QString error;
    if (!profibus::Load_Offset_Slave_DN(shell::App().File_DefOffset, List_Slaves_DN, &error))
        Fail_Load(error);
}

void TFDefOffset::Select_First() {
    // With no slaves, Slave_Before_Select is still -1, so both byte grids are emptied.
    if (List_Slaves_DN.empty()) return Update_Slave_DN();
    Filling_ = true;
    // The row is set under Filling_ and the handler is then called directly; since
    // Slave_Before_Select is -1, nothing is saved before the first slave is shown.
    ACG_DN_Slaves->setCurrentCell(0, 0);
    Filling_ = false;
    ACG_DN_SlavesClick();
}

void TFDefOffset::ACG_DN_SlavesClick() {
    // When this runs the byte grids still show the previous slave, so they are saved to it before
    // switching; the save is skipped when no slave has been shown yet.
    if (Slave_Before_Select != -1) Save_Data_ByteIN_ByteOUT();
    // currentRow can be -1, and Update_Slave_DN then empties the byte grids.
    Slave_Before_Select = ACG_DN_Slaves->currentRow();
    Update_Slave_DN();
}

void TFDefOffset::Update_Slave_DN() {
    const int row = Slave_Before_Select;
    if (row < 0 || row >= static_cast<int>(List_Slaves_DN.size())) {
        ACG_ByteIN->setRowCount(0);
        ACG_ByteOUT->setRowCount(0);
        return;
    }
    const TSlave_DN& s = List_Slaves_DN[row];
    Fill_Bytes(ACG_ByteIN, s.SL_ByteIN, s.SL_ByteIN_M);
    Fill_Bytes(ACG_ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M);
}

bool TFDefOffset::Save_Data_ByteIN_ByteOUT() {
    const int row = Slave_Before_Select;
    // An out-of-range row has nothing to save; every path returns true.
    if (row < 0 || row >= static_cast<int>(List_Slaves_DN.size())) return true;
    TSlave_DN& s = List_Slaves_DN[row];
    Read_Bytes(ACG_ByteIN, s.SL_ByteIN, s.SL_ByteIN_M);
    Read_Bytes(ACG_ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M);
    return true;
}

bool TFDefOffset::Check_Data() {
    const auto msg =
        profibus::Check_Data(List_Slaves_DN, {MAX_BYTE_IN, MAX_BYTE_OUT}, shell::Device_Type());
    // An empty result means every slave passed.
    if (!msg) return true;
    plat::Show_Message(plat::TMsgKind::Error, *msg);
    return false;
}

bool TFDefOffset::Save_Offset_Slave_DN() {
    QString error;
    if (profibus::Save_Offset_Slave_DN(shell::App().File_DefOffset, List_Slaves_DN, &error))
        return true;
    plat::Show_Message(plat::TMsgKind::Error, error);
    return false;
}

void TFDefOffset::bitbtn1Click() {
    if (Load_Failed_) return;
    // The slave shown last is saved here because ACG_DN_SlavesClick saves only on a change of
    // slave.
    if (Slave_Before_Select != -1) Save_Data_ByteIN_ByteOUT();
    // The check runs before the write. If either fails, the message is shown, the dialog stays
    // open and the edits stay in List_Slaves_DN.
    if (!Check_Data() || !Save_Offset_Slave_DN()) return;
    accept();
}

QDialog* Create_FDefOffset(QWidget* parent) {
    return new TFDefOffset(parent);
}
