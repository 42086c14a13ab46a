/*
 * Builds the broadcast-distribution-table window: one table with its row checks, texts numbered
 * from Lang_Base_BDT, and a file chosen by BDT_File from the current device type. The file's path
 * comes from a lambda that reads App().File_BACnet_BDT each time it is called. The factory at the
 * end returns a new window under the given parent.
 */
#include "tables/ui/UBACnet_BDT.h"

#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "tables/UBACnet_BDT_Table.h"

namespace tables {

namespace {

// The captions and hints take offsets 0 to 13 from the base in this order; the delete question
// sits apart at offset 29.
TWindow_Texts BDT_Texts() {
    TWindow_Texts t;
    t.Caption = Lang_Base_BDT + 0;
    t.Desc = Lang_Base_BDT + 1;
    t.OK = Lang_Base_BDT + 2;
    t.Cancel = Lang_Base_BDT + 3;
    t.Del_Row = Lang_Base_BDT + 4;
    t.Ins_Row = Lang_Base_BDT + 5;
    t.Copy_Row = Lang_Base_BDT + 6;
    t.Paste_Row = Lang_Base_BDT + 7;
    t.OK_Hint = Lang_Base_BDT + 8;
    t.Cancel_Hint = Lang_Base_BDT + 9;
    t.Del_Row_Hint = Lang_Base_BDT + 10;
    t.Ins_Row_Hint = Lang_Base_BDT + 11;
    t.Copy_Row_Hint = Lang_Base_BDT + 12;
    t.Paste_Row_Hint = Lang_Base_BDT + 13;
    t.Delete_Question = Lang_Base_BDT + 29;
    return t;
}

} // namespace

TFBACnet_BDT::TFBACnet_BDT(QWidget* parent)
    : TTable_Window(QStringLiteral("FBACnet_BDT"), BDT_Texts(), parent) {
    ACG = Add_Table(BDT_Desc(), Lang_Base_BDT + 25, BDT_Checks());
    Set_File(BDT_File(shell::Device_Type()), [] { return shell::App().File_BACnet_BDT; });
    resize(824, 337);
    // Set_Lang runs last so that the texts reach the widgets that Add_Table has just created.
    Set_Lang();
}

} // namespace tables

QDialog* Create_FBACnet_BDT(QWidget* parent) {
    return new tables::TFBACnet_BDT(parent);
}
