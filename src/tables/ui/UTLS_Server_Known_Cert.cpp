#include "tables/ui/UTLS_Server_Known_Cert.h"

#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "tables/UTLS_Server_Known_Cert_Table.h"

namespace tables {

namespace {

TWindow_Texts Window_Texts() {
    TWindow_Texts t;
    t.Caption = 1500;
    t.Desc = 1501;
    t.OK = 1502;
    t.Cancel = 1503;
    t.Del_Row = 1504;
    t.Ins_Row = 1505;
    t.Copy_Row = 1506;
    t.Paste_Row = 1507;
    t.OK_Hint = 1508;
    t.Cancel_Hint = 1509;
    t.Del_Row_Hint = 1510;
    t.Ins_Row_Hint = 1511;
    t.Copy_Row_Hint = 1512;
    t.Paste_Row_Hint = 1513;
    t.Delete_Question = 1521;
    return t;
}

} // namespace

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(QWidget* parent)
    : TTable_Window(QStringLiteral("FTLS_Server_Known_Cert"), Window_Texts(), parent) {
    ASG = Add_Table(Known_Cert_Desc(), Txt_Known_Cert_Error_Row);
    Set_File(Known_Cert_File(), [] { return shell::App().File_TLS_Known_Cert; });
    resize(800, 337);
    Set_Lang();
}

void TFTLS_Server_Known_Cert::After_Show() {
    // The box shows what the compile will do with the row: only "N" (trimmed, any case)
    // disables it; every other text, a missing attribute included, is enabled.
    shell::TGrid_Table& t = ASG->Table();
    for (int r = 1; r < t.Row_Count(); ++r)
        t.Set_Cell(Cert_Col_Enable, r,
                   shell::Row_Enabled(t.Cell(Cert_Col_Enable, r)) ? QStringLiteral("Y")
                                                                  : QStringLiteral("N"));
    ASG->Refresh();
}

} // namespace tables

QDialog* Create_FTLS_Server_Known_Cert(QWidget* parent) {
    return new tables::TFTLS_Server_Known_Cert(parent);
}
