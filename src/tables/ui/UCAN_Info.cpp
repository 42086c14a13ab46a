/*
 * Byte-map window: a frame list on the left and eight rows on the right, each a label, a combo box
 * and a label. Preset stores the maps twice, once as the working copy Data_arr and once as the
 * reference Is_Changed compares against, and fills every combo with "None" and the numbered
 * choices. Selecting a frame line shows its map, with the rows beyond the frame's length disabled
 * and marked. A user choice in row k writes that index into the selected frame's map.
 */
#include "tables/ui/UCAN_Info.h"

#include "shell/ULanguage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Creates a child widget of type W under parent with the given object name.
template <class W> W* Make(QWidget* parent, const QString& name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// Numbered object names: Name("Panel", 3) gives "Panel3".
QString Name(const char* stem, int k) {
    return QString::fromLatin1(stem) + QString::number(k);
}

// Only caption, OK and Cancel come from the twin's text numbers; the description is a fixed string
// set by the constructor.
tables::TWindow_Texts Frame_Texts(const TCAN_Info_Window::TTexts& t) {
    tables::TWindow_Texts f;
    f.Caption = t.Caption;
    f.OK = t.Ok;
    f.Cancel = t.Cancel;
    return f;
}

} // namespace

TCAN_Info_Window::TCAN_Info_Window(const QString& instance_name, const TTexts& texts,
                                   QWidget* parent)
    : TTable_Window(instance_name, Frame_Texts(texts), parent), texts_(texts) {
    setFixedSize(652, 514);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("P_Bytes"));
    auto* body = new QHBoxLayout(page);
    body->setContentsMargins(16, 8, 16, 8);
    auto* left = new QVBoxLayout;
    ST_CobID = Make<QLabel>(page, QStringLiteral("ST_CobID"));
    LB_CobID = Make<QListWidget>(page, QStringLiteral("LB_CobID"));
    LB_CobID->setFixedWidth(150);
    left->addWidget(ST_CobID);
    left->addWidget(LB_CobID, 1);
    body->addLayout(left);

    auto* right = new QVBoxLayout;
    ST_Bytes = Make<QLabel>(page, QStringLiteral("ST_Bytes"));
    right->addWidget(ST_Bytes);
    // k runs 1 to 8 for object names and map positions, while i = k-1 indexes the arrays.
    for (int k = 1; k <= 8; ++k) {
        const int i = k - 1;
        Panel[i] = Make<QWidget>(page, Name("Panel", k));
        auto* row = new QHBoxLayout(Panel[i]);
        row->setContentsMargins(4, 2, 4, 2);
        ST_Before[i] = Make<QLabel>(Panel[i], Name(texts.Before_Name, k));
        CB_Byte[i] = Make<QComboBox>(Panel[i], Name("CB_Byte", k));
        CB_Byte[i]->setMinimumWidth(70);
        CB_Byte[i]->setMaxVisibleItems(20);
        ST_PROFIBUS_Byte[i] = Make<QLabel>(Panel[i], Name("ST_PROFIBUS_Byte", k));
        row->addWidget(ST_Before[i]);
        row->addWidget(CB_Byte[i]);
        row->addWidget(ST_PROFIBUS_Byte[i]);
        row->addStretch(1);
        // The mark sits beside its panel so that it stays readable while the panel is disabled.
        L_NotInUse_Byte[i] = Make<QLabel>(page, Name("L_NotInUse_Byte", k));
        L_NotInUse_Byte[i]->setStyleSheet(QStringLiteral("color: red;"));
        auto* line = new QHBoxLayout;
        line->addWidget(Panel[i], 1);
        line->addWidget(L_NotInUse_Byte[i]);
        right->addLayout(line);
        // Only a choice of the user changes the map; a selection made by the window does not.
        connect(CB_Byte[i], &QComboBox::activated, this,
                [this, k](int index) { CB_ByteChange(k, index); });
    }
    right->addStretch(1);
    body->addLayout(right, 1);
    Body()->addWidget(page, 1);

    // Preset's clear and setCurrentRow(-1) report a row of -1, which LB_CobIDClick ignores.
    connect(LB_CobID, &QListWidget::currentRowChanged, this, [this] { LB_CobIDClick(); });
    L_SW_Desc->setText(QString::fromLatin1(texts.Description));
    Set_Lang();
}

void TCAN_Info_Window::Set_Lang() {
    using shell::LT;
    TTable_Window::Set_Lang();
    ST_CobID->setText(LT(texts_.CobID));
    ST_Bytes->setText(LT(texts_.Bytes));
    // Row i takes texts Before_First+i and After_First+i, so row 3 uses Before_First+2 and
    // After_First+2.
    for (int i = 0; i < 8; ++i) {
        ST_Before[i]->setText(LT(texts_.Before_First + i));
        ST_PROFIBUS_Byte[i]->setText(LT(texts_.After_First + i));
        L_NotInUse_Byte[i]->setText(LT(texts_.Not_In_Use));
    }
}

// Example: choices 4 gives the items "None", "1" to "4", so index n stands for byte n and index 0
// for none. Neither a frame line nor a byte is selected until the user picks one.
void TCAN_Info_Window::Preset(const QStringList& ids, const QVector<tables::TRecInfo>& maps,
                              int choices, const QString& caption) {
    LB_CobID->clear();
    Data_arr = maps;
    preset_ = maps;
    QStringList items{QStringLiteral("None")};
    for (int n = 1; n <= choices; ++n)
        items << QString::number(n);
    for (QComboBox* c : CB_Byte) {
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(-1);
    }
    LB_CobID->addItems(ids);
    LB_CobID->setCurrentRow(-1);
    setWindowTitle(caption);
}

// Example: Dim 5 enables rows 1 to 5 showing PosB(1) to PosB(5), while rows 6 to 8 are disabled,
// marked and set to "None".
void TCAN_Info_Window::LB_CobIDClick() {
    const int i = LB_CobID->currentRow();
    if (i < 0 || i >= Data_arr.size()) return;
    const tables::TRecInfo& info = Data_arr[i];
    for (int k = 1; k <= 8; ++k) {
        const bool inUse = info.Dim >= k;
        Panel[k - 1]->setEnabled(inUse);
        L_NotInUse_Byte[k - 1]->setVisible(!inUse);
        const int item = inUse ? info.PosB(k) : 0;
        // A stored choice beyond the list leaves the list without a selection.
        CB_Byte[k - 1]->setCurrentIndex(item < CB_Byte[k - 1]->count() ? item : -1);
    }
}

// The index is stored as is (0 for "None", n for byte n) into the selected frame's map only;
// preset_ stays as it was so Is_Changed can compare. With no frame selected or a cleared combo
// (-1), nothing changes.
void TCAN_Info_Window::CB_ByteChange(int k, int index) {
    const int i = LB_CobID->currentRow();
    if (i < 0 || i >= Data_arr.size() || index < 0) return;
    Data_arr[i].PosB(k) = static_cast<uint16_t>(index);
}
