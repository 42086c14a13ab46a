/*
 * Builds the BACnet object window on the table-window frame: a read table and a write table, each
 * row checked against the window's byte count NByte_IN or NByte_OUT. In edit mode, double-clicking
 * an engineering-unit cell opens the unit picker and writes its choice back. Choosing a data type
 * in the write table presets the length cell. Before_Load fills the position drop-downs from the
 * byte counts, so those need setting before the window is shown. Load_PROFIBUS_Slave fills
 * PROFI_Slave_List from the PROFIBUS network file.
 */
#include "tables/ui/UBACnetSetAccess.h"

#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/File_Bounds.h"
#include "shell/ui/Window_List.h"
#include "tables/ui/UBACnet_Eng_Unit.h"

#include <QFileInfo>

namespace tables {

namespace {

TWindow_Texts Window_Texts() {
    TWindow_Texts t;
    t.Caption = 410;
    t.Desc = 411;
    t.OK = 428;
    t.Cancel = 429;
    t.Del_Row = 430;
    t.Delete_Question = 431;
    return t;
}

constexpr int Error_Prefix = 432;

} // namespace

TFBACnetSetAccess::TFBACnetSetAccess(QWidget* parent)
    : TTable_Window(QStringLiteral("FBACnetSetAccess"), Window_Texts(), parent) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The checks capture this, so they read NByte_IN and NByte_OUT when validation runs, not at
    // construction.
    ACG_BACnet_in_Read = Add_Table(BACnet_Object_Table_Desc(false), Error_Prefix,
                                   {[this](const shell::TGrid_Table& g, int row) {
                                       return BACnet_Row_Check(g, row, false, NByte_IN);
                                   }});
    ACG_BACnet_in_Write = Add_Table(BACnet_Object_Table_Desc(true), Error_Prefix,
                                    {[this](const shell::TGrid_Table& g, int row) {
                                        return BACnet_Row_Check(g, row, true, NByte_OUT);
                                    }});
    for (TTable_Grid* g : {ACG_BACnet_in_Read, ACG_BACnet_in_Write}) {
        connect(g, &TTable_Grid::Cell_Double_Clicked, this,
                [this, g](int col, int row) { Pick_Eng_Unit(g, col, row); });
        // Picker cells are the engineering-unit column's data rows outside view mode, matching the
        // guard in Pick_Eng_Unit.
        g->Set_Picker_Cells([this](int col, int row) {
            return !Only_View() && col == BACnet_Col_Eng_Unit && row >= 1;
        });
    }
    connect(ACG_BACnet_in_Write, &TTable_Grid::Combo_Changed, this,
            &TFBACnetSetAccess::ACG_BACnet_in_WriteComboChange);
    resize(874, 337);
    Set_Lang();
}

QString TFBACnetSetAccess::View_File_Path() const {
    return shell::App().File_BACnet_SetAccess;
}

void TFBACnetSetAccess::Before_Load() {
    // Edit mode: the positions the slave's bytes offer; the cells stay as the opener put them.
    if (Only_View()) return;
    ACG_BACnet_in_Read->Set_Items(BACnet_Col_Position, BACnet_Positions(NByte_IN));
    ACG_BACnet_in_Write->Set_Items(BACnet_Col_Position, BACnet_Positions(NByte_OUT));
}

void TFBACnetSetAccess::Pick_Eng_Unit(TTable_Grid* grid, int col, int row) {
    if (Only_View() || col != BACnet_Col_Eng_Unit || row < 1) return;
    // The picker window is fetched once and kept; if none is returned, the click does nothing.
    if (!FBACnet_Eng_Unit) FBACnet_Eng_Unit = shell::Window<TFBACnet_Eng_Unit>();
    TFBACnet_Eng_Unit* picker = FBACnet_Eng_Unit;
    if (!picker) return;
    picker->Preset(grid->Cell(col, row));
    // Cancelling the picker leaves the cell unchanged.
    if (picker->exec() == QDialog::Accepted) grid->Set_Cell(col, row, picker->Selected_Text());
}

void TFBACnetSetAccess::ACG_BACnet_in_WriteComboChange(int col, int row, const QString& text) {
    if (col != BACnet_Col_Data_Type) return;
    // A data type without a preset length leaves the length cell as it is.
    if (const auto length = BACnet_Write_Length_Preset(text))
        ACG_BACnet_in_Write->Set_Cell(BACnet_Col_Length, row, *length);
}

void TFBACnetSetAccess::Load_PROFIBUS_Slave() {
    // The list is cleared first, so a missing or refused file leaves it empty.
    PROFI_Slave_List.clear();
    const QString path = shell::App().File_Net_Profi;
    if (!QFileInfo::exists(path)) return;
    plat::Xml_Tree tree;
    QString error;
    plat::Xml_Bound_Passed passed;
    // The file is refused both when loading fails and when its slave count exceeds the bound.
    if (!plat::Xml_Load_File(path, tree, &error, shell::File_Read_Limit(path),
                             shell::Net_Profi_Bound(), &passed) ||
        !shell::Slaves_Within_Bound(shell::Slave_Count(plat::Xml_Root(tree)), path, &error)) {
        // Past the file's bound (a name too long): in the words of the network store.
        plat::Show_Error(passed.Line > 0 ? shell::Bound_Message(path, passed) : error);
        return;
    }
    PROFI_Slave_List = Read_PROFI_Devs(tree);
}

} // namespace tables

QDialog* Create_FBACnetSetAccess(QWidget* parent) {
    return new tables::TFBACnetSetAccess(parent);
}
