/*
 * Builds the frame shared by the slave editor's dialogs, fills and reads the hexadecimal byte
 * grids, and runs modal dialogs. Build_Dialog_Frame stacks a fixed-height title panel, a
 * stretching body layout and a fixed-height button row on the dialog, and returns them so the
 * caller can add its own controls to the body. In the byte grids, byte index k sits at row k/16
 * and column k%16+1, and column 0 holds a grey offset caption that cannot be selected. Exec_Dialog
 * sends every modal run through a replaceable hook, so a test can script the answers in place of
 * exec.
 */
#include "profibus/ui/UProfi_Dev_Frame.h"

#include "profibus/UProfi_Dev_Checks.h"
#include "shell/Comon.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace profibus {

TDialog_Frame Build_Dialog_Frame(QDialog* d) {
    TDialog_Frame f;
    // Zero outer margins let the title and button panels reach the window edges, while the body
    // gets its own 8/4 margins below.
    auto* outer = new QVBoxLayout(d);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* title = new QWidget(d);
    title->setObjectName(QStringLiteral("P_Title"));
    title->setFixedHeight(69);
    auto* tl = new QVBoxLayout(title);
    f.L_SW_Code = new QLabel(title);
    f.L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    f.L_SW_Code->setStyleSheet(QStringLiteral("color: grey;"));
    // The code is read from the application when the frame is built, and L_SW_Desc is left empty
    // for the caller to fill.
    f.L_SW_Code->setText(shell::App().Product_Code);
    f.L_SW_Desc = new QLabel(title);
    f.L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    tl->addWidget(f.L_SW_Code);
    tl->addWidget(f.L_SW_Desc);
    outer->addWidget(title);
    f.body = new QVBoxLayout();
    f.body->setContentsMargins(8, 4, 8, 4);
    // Stretch factor 1 gives any extra height to the body and none to the two fixed panels.
    outer->addLayout(f.body, 1);
    auto* buttons = new QWidget(d);
    buttons->setFixedHeight(40);
    auto* bl = new QHBoxLayout(buttons);
    bl->addStretch(1);
    f.Btn_OK = new QPushButton(buttons);
    f.Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    f.Btn_Cancel = new QPushButton(buttons);
    f.Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    bl->addWidget(f.Btn_OK);
    bl->addWidget(f.Btn_Cancel);
    outer->addWidget(buttons);
    // Cancel goes through reject, so an overriding reject such as the editor's confirmation still
    // runs; OK is not connected here and is left to the caller.
    QObject::connect(f.Btn_Cancel, &QPushButton::clicked, d, &QDialog::reject);
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    return f;
}

QString Cell_Text(const QTableWidget* grid, int row, int col) {
    const auto* it = grid->item(row, col);
    return it ? it->text() : QString();
}

void Set_Cell(QTableWidget* grid, int row, int col, const QString& text) {
    auto* it = grid->item(row, col);
    // An existing item is reused, so flags and alignment set earlier survive a text change.
    if (!it) {
        it = new QTableWidgetItem();
        grid->setItem(row, col, it);
    }
    it->setText(text);
    // The whole text on hovering, for a column too narrow to show it.
    it->setToolTip(text);
}

QTableWidget* New_Row_Grid(QWidget* parent, const QString& name, int cols) {
    auto* g = new QTableWidget(1, cols, parent);
    g->setObjectName(name);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

QTableWidget* New_Hex_Grid(QWidget* parent, const QString& name, int rows, bool editable) {
    // 17 columns: one caption column and sixteen byte columns, with the caption column's header
    // left blank.
    auto* g = new QTableWidget(rows, 17, parent);
    g->setObjectName(name);
    QStringList headers{QString()};
    for (int c = 0; c < 16; ++c)
        headers << Hex_Byte(static_cast<uint8_t>(c));
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    // A minimum section size of 20 lets the 26-pixel columns below stay that narrow.
    g->horizontalHeader()->setMinimumSectionSize(20);
    for (int c = 0; c < 17; ++c)
        g->setColumnWidth(c, 26);
    g->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                : QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    Set_Hex_Rows(g, rows);
    return g;
}

void Set_Hex_Rows(QTableWidget* grid, int rows) {
    grid->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        Set_Cell(grid, r, 0, Hex_Row_Caption(r + 1));
        auto* it = grid->item(r, 0);
        // Caption cells are neither editable nor selectable, so in an editable grid only byte
        // cells take input.
        it->setFlags(it->flags() & ~Qt::ItemIsEditable & ~Qt::ItemIsSelectable);
        it->setBackground(QColor(Qt::lightGray));
        it->setTextAlignment(Qt::AlignCenter);
    }
}

QString Hex_Cell_Text(const QTableWidget* grid, int k) {
    // For k = 37, the byte is at row 37/16 = 2 and column 37%16+1 = 6.
    return Cell_Text(grid, k / 16, k % 16 + 1);
}

void Set_Hex_Cell_Text(QTableWidget* grid, int k, const QString& text) {
    Set_Cell(grid, k / 16, k % 16 + 1, text);
    grid->item(k / 16, k % 16 + 1)->setTextAlignment(Qt::AlignCenter);
}

void Show_Hex_Bytes(QTableWidget* grid, const QVector<uint8_t>& bytes) {
    const int rows = Hex_Grid_Rows(static_cast<int>(bytes.size()));
    Set_Hex_Rows(grid, rows);
    for (int k = 0; k < rows * 16; ++k)
        Set_Hex_Cell_Text(grid, k, k < bytes.size() ? Hex_Byte(bytes[k]) : QString());
}

namespace {
TExec_Dialog& Exec_Hook() {
    // A function-local static gives one hook per process, which stays empty until Set_Exec_Dialog
    // fills it.
    static TExec_Dialog hook;
    return hook;
}
} // namespace

int Exec_Dialog(QDialog* d) {
    // The result reads Rejected unless the hook or exec changes it.
    d->setResult(QDialog::Rejected); // as a modal run starts
    // A non-empty hook replaces exec entirely, and its return value is taken as the dialog's
    // result code.
    if (Exec_Hook()) return Exec_Hook()(d);
    return d->exec();
}

void Set_Exec_Dialog(TExec_Dialog exec) {
    Exec_Hook() = std::move(exec);
}

} // namespace profibus
