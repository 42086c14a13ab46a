/*
 * Builds the title panel, the four option boxes and the button panel that the update windows
 * share. Each widget is created as a child of the given widget, named, and given a fixed size or
 * place. Each maker returns a struct of plain pointers. The widgets belong to Qt's parent chain,
 * so the caller only keeps the pointers.
 */
#include "compiler/ui/UBoot_Panels.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace compiler {

namespace {
// Creates a W owned by parent and sets its object name, so the window can find the part by that
// name; the caller sets size and place.
template <class W> W* Panel_Part(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

TUpdate_Title Make_Update_Title(QWidget* window) {
    TUpdate_Title t{};
    t.Panel = Panel_Part<QWidget>(window, "P_Title");
    t.Panel->setGeometry(0, 0, 350, 65);
    t.Code = Panel_Part<QLabel>(t.Panel, "L_SW_Code");
    t.Code->setGeometry(16, 4, 320, 30);
    QFont big = t.Code->font();
    big.setPointSize(16);
    t.Code->setFont(big);
    t.Desc = Panel_Part<QLabel>(t.Panel, "L_SW_Desc");
    t.Desc->setGeometry(16, 38, 320, 20);
    return t;
}

// Only sizes the label and the boxes, leaving their positions to each window. Every box starts
// checked, and all four get the same width, boxWidth x 20.
TUpdate_Option_Boxes Make_Update_Option_Boxes(QWidget* window, int boxWidth) {
    TUpdate_Option_Boxes o{};
    o.Label = Panel_Part<QLabel>(window, "L_Options");
    o.Label->resize(300, 18);
    o.Firmware = Panel_Part<QCheckBox>(window, "CB_Firmware");
    o.Read_Firm = Panel_Part<QCheckBox>(window, "CB_Read_Firm");
    o.Conf = Panel_Part<QCheckBox>(window, "CB_Conf");
    o.Read_Conf = Panel_Part<QCheckBox>(window, "CB_Read_Conf");
    for (QCheckBox* c : {o.Firmware, o.Read_Firm, o.Conf, o.Read_Conf}) {
        c->resize(boxWidth, 20);
        c->setChecked(true);
    }
    return o;
}

// Next and Update both sit at x 245, y 6 in the panel, so a page shows one of them; Cancel sits to
// their left at x 144.
TUpdate_Buttons Make_Update_Buttons(QWidget* window) {
    TUpdate_Buttons b{};
    b.Panel = Panel_Part<QWidget>(window, "P_Button");
    b.Panel->setGeometry(0, 193, 350, 40);
    b.Cancel = Panel_Part<QPushButton>(b.Panel, "Btn_Cancel");
    b.Cancel->setGeometry(144, 6, 95, 28);
    b.Next = Panel_Part<QPushButton>(b.Panel, "Btn_Next");
    b.Next->setGeometry(245, 6, 95, 28);
    b.Update = Panel_Part<QPushButton>(b.Panel, "Btn_Update");
    b.Update->setGeometry(245, 6, 200, 28);
    return b;
}

} // namespace compiler
