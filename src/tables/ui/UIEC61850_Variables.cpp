/*
 * Builds the IEC 61850 variables window: one table whose row check uses the window's NByte_IN and
 * NByte_OUT limits and the decimal separator, plus the view-mode file path from the application's
 * settings. The factory returns a new window under the given parent.
 */
#include "tables/ui/UIEC61850_Variables.h"

#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "tables/UIEC61850_Variables_Table.h"

namespace tables {

namespace {

TWindow_Texts Window_Texts() {
    TWindow_Texts t;
    t.Caption = 1400;
    t.Desc = 1401;
    t.OK = 1402;
    t.Cancel = 1403;
    t.Del_Row = 1404;
    t.Ins_Row = 1405;
    t.Copy_Row = 1406;
    t.Paste_Row = 1407;
    t.OK_Hint = 1408;
    t.Cancel_Hint = 1409;
    t.Del_Row_Hint = 1410;
    t.Ins_Row_Hint = 1411;
    t.Copy_Row_Hint = 1412;
    t.Paste_Row_Hint = 1413;
    t.Delete_Question = 1431;
    return t;
}

} // namespace

TFIEC61850_Variables::TFIEC61850_Variables(QWidget* parent)
    : TTable_Window(QStringLiteral("FIEC61850_Variables"), Window_Texts(), parent) {
    // Adds a maximize button to the dialog, since the table is wide.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    ACG = Add_Table(IEC61850_Variables_Desc(), IEC61850_Error_Prefix,
                    {[this](const shell::TGrid_Table& g, int row) {
                        return IEC61850_Row_Check(g, row, NByte_IN, NByte_OUT,
                                                  shell::Decimal_Separator());
                    }});
    resize(1220, 337);
    Set_Lang();
}

// Read from the application's settings at each call, not stored in the window.
QString TFIEC61850_Variables::View_File_Path() const {
    return shell::App().File_IEC61850_Variables;
}

} // namespace tables

QDialog* Create_FIEC61850_Variables(QWidget* parent) {
    return new tables::TFIEC61850_Variables(parent);
}
