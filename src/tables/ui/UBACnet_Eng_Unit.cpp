/*
 * Builds the engineering-unit picker: a number field with the unit's name beside it, a type list
 * and a unit list filled from Unit_Type_Groups, and a button that copies the chosen unit's number
 * into the field. Set_Lang fills the type list with no entry selected. After_Show, and each type
 * the user picks, refill the unit list from that group. The button looks both indexes up in the
 * groups again rather than trusting the list text. The opener calls Preset before showing and
 * reads Selected_Text after OK, so a number typed by hand is taken as typed.
 */
#include "tables/ui/UBACnet_Eng_Unit.h"

#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "tables/UBACnet_Eng_Unit_Table.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tables {

using shell::LT;

namespace {

// Only the caption, description, OK and Cancel are set, since the picker has no row buttons.
TWindow_Texts Window_Texts() {
    TWindow_Texts t;
    t.Caption = 441;
    t.Desc = 442;
    t.OK = 448;
    t.Cancel = 449;
    return t;
}

// A sunken horizontal rule that separates the sections of the body.
QFrame* Line(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Creates a child widget of type W under parent and gives it the object name.
template <class W> W* Named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget* parent)
    : TTable_Window(QStringLiteral("FBACnet_Eng_Unit"), Window_Texts(), parent) {
    // The flags ask for a dialog with a title bar, system menu and close button and nothing more.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("P_Body"));
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(16, 8, 16, 8);
    Label1 = Named<QLabel>(body, "Label1");
    E_Selected_EU = Named<QLineEdit>(body, "E_Selected_EU");
    E_Selected_EU->setFixedWidth(49);
    Label5 = Named<QLabel>(body, "Label5");
    Shape1 = Line(body, "Shape1");
    Label2 = Named<QLabel>(body, "Label2");
    Label3 = Named<QLabel>(body, "Label3");
    CB_Select_Type = Named<QComboBox>(body, "CB_Select_Type");
    Label4 = Named<QLabel>(body, "Label4");
    CB_Select_Unit = Named<QComboBox>(body, "CB_Select_Unit");
    Btn_Select_Eng_Unit = Named<QPushButton>(body, "Btn_Select_Eng_Unit");
    Btn_Select_Eng_Unit->setMinimumWidth(417);
    Btn_Select_Eng_Unit->setAutoDefault(false);
    Shape2 = Line(body, "Shape2");
    for (QComboBox* cb : {CB_Select_Type, CB_Select_Unit})
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // The number field keeps its fixed width of 49 while the name label takes the rest of the row.
    auto* selected = new QHBoxLayout();
    selected->addWidget(E_Selected_EU);
    selected->addWidget(Label5, 1);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addLayout(selected, 1, 0, 1, 2);
    grid->addWidget(Shape1, 2, 0, 1, 2);
    grid->addWidget(Label2, 3, 0, 1, 2);
    grid->addWidget(Label3, 4, 0);
    grid->addWidget(CB_Select_Type, 4, 1);
    grid->addWidget(Label4, 5, 0);
    grid->addWidget(CB_Select_Unit, 5, 1);
    grid->addWidget(Btn_Select_Eng_Unit, 6, 0, 1, 2);
    grid->addWidget(Shape2, 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Rows 0 to 7 hold the widgets; the empty row 8 takes the spare height so they stay packed at
    // the top.
    grid->setRowStretch(8, 1);
    Body()->addWidget(body, 1);

    // activated fires only on a user's choice, so the index reset in Set_Lang does not refill the
    // unit list.
    connect(CB_Select_Type, &QComboBox::activated, this, [this] { CB_Select_TypeSelect(); });
    connect(Btn_Select_Eng_Unit, &QPushButton::clicked, this,
            [this] { Btn_Select_Eng_UnitClick(); });
    Set_Lang();
}

// Forwards to the free function of the same name, so the name comes from the loaded language
// texts.
QString TFBACnet_Eng_Unit::Desc_Unit(int Num_Unit) {
    return tables::Desc_Unit(Num_Unit);
}

void TFBACnet_Eng_Unit::Set_Lang() {
    TTable_Window::Set_Lang();
    Label1->setText(LT(443));
    Label2->setText(LT(444));
    Label3->setText(LT(445));
    Label4->setText(LT(446));
    Btn_Select_Eng_Unit->setText(LT(447));
    CB_Select_Type->clear();
    for (const Unit_Type_Group& g : Unit_Type_Groups())
        CB_Select_Type->addItem(LT(g.Type_Text));
    // A language change drops the chosen type, so the user must pick the type again.
    CB_Select_Type->setCurrentIndex(-1);
    // The window keeps its size (450 x 306) unless its captions need more.
    setFixedSize(QSize(450, 306).expandedTo(sizeHint()));
}

// Example: text "62" puts "62" in the field and "-> " followed by the name of unit 62 in the
// label.
void TFBACnet_Eng_Unit::Preset(const QString& text) {
    E_Selected_EU->setText(text);
    Label5->setText(QStringLiteral("-> ") + Desc_Unit(shell::Str_To_Int_Def(text, -1)));
}

QString TFBACnet_Eng_Unit::Selected_Text() const {
    return E_Selected_EU->text();
}

// Right after Set_Lang no type is selected, so this only empties the unit list.
void TFBACnet_Eng_Unit::After_Show() {
    CB_Select_TypeSelect();
}

// The unit list is always cleared first, so an out-of-range type leaves it empty. Otherwise it
// gets one entry per unit of the group, its texts numbered on from First_Unit_Text: a group of
// three units shows texts First_Unit_Text, +1 and +2, and the first entry is selected unless the
// group is empty.
void TFBACnet_Eng_Unit::CB_Select_TypeSelect() {
    CB_Select_Unit->clear();
    const int type = CB_Select_Type->currentIndex();
    const auto groups = Unit_Type_Groups();
    if (type < 0 || type >= static_cast<int>(groups.size())) return;
    const Unit_Type_Group& g = groups[static_cast<size_t>(type)];
    for (size_t k = 0; k < g.Units.size(); ++k)
        CB_Select_Unit->addItem(LT(g.First_Unit_Text + static_cast<int>(k)));
    CB_Select_Unit->setCurrentIndex(CB_Select_Unit->count() > 0 ? 0 : -1);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick() {
    // With no type chosen yet there is no unit to take: both fields stay as the opener set them.
    const int type = CB_Select_Type->currentIndex();
    const int unit = CB_Select_Unit->currentIndex();
    const auto groups = Unit_Type_Groups();
    if (type < 0 || type >= static_cast<int>(groups.size())) return;
    const Unit_Type_Group& g = groups[static_cast<size_t>(type)];
    if (unit < 0 || unit >= static_cast<int>(g.Units.size())) return;
    // The unit list and g.Units share their index, so list position k stands for the number stored
    // at Units[k].
    const int number = g.Units[static_cast<size_t>(unit)];
    E_Selected_EU->setText(QString::number(number));
    Label5->setText(QStringLiteral("-> ") + Desc_Unit(number));
}

} // namespace tables

// Returns a new picker whose Qt parent is parent.
QDialog* Create_FBACnet_Eng_Unit(QWidget* parent) {
    return new tables::TFBACnet_Eng_Unit(parent);
}
