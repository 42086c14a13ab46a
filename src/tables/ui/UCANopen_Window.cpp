/*
 * Builds one CANopen table window from what CANopen_Desc gives for the chosen table: two grids
 * with their checks, a file whose path comes from the caller's function, the size and the texts.
 * The checks get a lambda returning devices_, so they see the slaves of the last Set_Devices call,
 * not those present at construction.
 */
#include "tables/ui/UCANopen_Window.h"

#include "shell/Comon.h"

namespace tables {

namespace {

// The description follows the caption, and Cancel and Delete Row follow the OK text number.
TWindow_Texts CANopen_Texts(const TCANopen_Desc& d) {
    TWindow_Texts t;
    t.Caption = d.First_Text;
    t.Desc = d.First_Text + 1;
    t.OK = d.OK_Text;
    t.Cancel = d.OK_Text + 1;
    t.Del_Row = d.OK_Text + 2;
    t.Delete_Question = d.Delete_Question;
    return t;
}

} // namespace

TCANopen_Window::TCANopen_Window(TCANopen_Table table, std::function<QString()> path,
                                 QWidget* parent)
    : TTable_Window(CANopen_Desc(table, {}).Instance, CANopen_Texts(CANopen_Desc(table, {})), parent) {
    const TCANopen_Desc d = CANopen_Desc(table, [this] { return devices_; });
    sga = Add_Table(d.Pages[0].Desc, d.Pages[0].Prefix_Text, d.Pages[0].Checks);
    sgb = Add_Table(d.Pages[1].Desc, d.Pages[1].Prefix_Text, d.Pages[1].Checks);
    Set_File(d.File, std::move(path));
    resize(d.Width, d.Height);
    Set_Lang();
}

} // namespace tables
