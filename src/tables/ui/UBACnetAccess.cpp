/*
 * Builds the BACnet access window on the table-window frame: a read table and a write table whose
 * descriptions and checks come from the BACnet access table code, saved to the file the
 * application names. The constructor binds the checks for client type 0. Before_Load then reads
 * the client type from the pargen file and uses it to pick the key column, show or hide column 1
 * with its headers, and rebind both pages' checks. The type read before each loading therefore
 * governs validation.
 */
#include "tables/ui/UBACnetAccess.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "shell/Upargen_Store.h"
#include "tables/UBACnetAccess_Table.h"

#include <QGuiApplication>
#include <QScreen>

namespace tables {

namespace {

TWindow_Texts Access_Texts() {
    TWindow_Texts t;
    t.Caption = 878;
    t.Desc = 879;
    t.OK = 880;
    t.Cancel = 881;
    t.Del_Row = 882;
    t.Ins_Row = 883;
    t.Delete_Question = 914;
    return t;
}

// "Select the BACnet Type in the "Set Communication" section"
constexpr int Text_No_Client_Type = 935;

// A primary screen wider than 1150 pixels gets a 1100-pixel-wide window; no screen or a narrower
// one gets 1000.
int Client_Width() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().width() > 1150 ? 1100 : 1000;
}

} // namespace

TFBACnetAccess::TFBACnetAccess(QWidget* parent)
    : TTable_Window(QStringLiteral("FBACnetAccess"), Access_Texts(), parent) {
    ACG1 = Add_Table(BACnet_Read_Desc(), 915, BACnet_Read_Checks(0));
    ACG2 = Add_Table(BACnet_Write_Desc(), 924, BACnet_Write_Checks(0));
    ACG1->Set_Cell_Hint(
        [this](int col, int row) { return Str_Hint_Read(ACG1->Table(), row, col); });
    Set_File(BACnet_Access_File(), [] { return shell::App().File_BACnet_Access; });
    resize(Client_Width(), 337);
    Set_Lang();
}

void TFBACnetAccess::Before_Load() {
    QString error;
    const std::optional<QString> type = shell::Pargen_File_Key_Text(
        shell::App().File_Pargen, QStringLiteral("BACnet_Master_Type"), &error);
    if (!error.isEmpty())
        plat::Show_Error(error);
    else if (!type)
        plat::Show_Error(shell::LT(Text_No_Client_Type));
    // A read error or a missing key leaves type 0, the same type the constructor's checks were
    // bound to.
    App_BACnet_Type = type ? shell::Str_To_Int_Def(*type, 0) : 0;
    const int key = BACnet_Access_Key_Col(App_BACnet_Type);
    // Column 1 is shown only when it is the key column; otherwise both grids hide it.
    const bool shown = key == 1;
    ACG1->Set_Column_Hidden(1, !shown);
    ACG2->Set_Column_Hidden(1, !shown);
    ACG1->Set_Key_Col(key);
    ACG2->Set_Key_Col(key);
    if (shown) {
        ACG1->Set_Header_Text(1, shell::LT(App_BACnet_Type == 0 ? 887 : 888));
        ACG2->Set_Header_Text(1, shell::LT(App_BACnet_Type == 0 ? 899 : 900));
    }
    Set_Checks(0, BACnet_Read_Checks(App_BACnet_Type));
    Set_Checks(1, BACnet_Write_Checks(App_BACnet_Type));
}

} // namespace tables

QDialog* Create_FBACnetAccess(QWidget* parent) {
    return new tables::TFBACnetAccess(parent);
}
