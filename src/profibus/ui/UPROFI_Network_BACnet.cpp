// "Set BACnet Access" of the network window (device type 7): the selected slave's BACnet
// objects into the object window, and after OK back into the slave's two rule lists.
#include "platform/Dialogs.h"
#include "profibus/UPROFI_Network_Rule_Grid.h"
#include "profibus/ui/UPROFI_Network.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/ui/Window_List.h"
#include "tables/ui/UBACnetSetAccess.h"

namespace {
constexpr int Txt_Too_Many_Objects = 1876;
}

void TFPROFI_Network::Btn_Set_BACnet_AccessClick() {
    if (shell::Device_Type() != 7) return;
    if (Load_Failed_ || !Find_Selected_Slave_Node()) return;
    if (IND_NODO < 0 || IND_NODO >= Devices.size()) return;
    if (!FBACnetSetAccess) FBACnetSetAccess = shell::Window<tables::TFBACnetSetAccess>();
    tables::TTable_Window* w = FBACnetSetAccess;
    if (!w || w->Grid_Count() < 2) return;
    profibus::Device& d = Devices[IND_NODO];
    const QList<profibus::TBACnet_Rule> lists[2] = {
        d.BACnet_Object_Read_List.value_or(QList<profibus::TBACnet_Rule>{}),
        d.BACnet_Object_Write_List.value_or(QList<profibus::TBACnet_Rule>{})};
    const auto columns = profibus::BACnet_Rule_Columns();
    w->NByte_IN = d.Num_Inp;
    w->NByte_OUT = d.Num_Out;
    w->Set_Only_View(false);
    for (int i = 0; i < 2; ++i) {
        tables::TTable_Grid* g = w->Grid(i);
        profibus::Clear_Rule_Grid(g->Table(), columns);
        const bool filled = profibus::Fill_Rule_Grid(g->Table(), lists[i], columns);
        g->Refresh();
        if (!filled) {
            plat::Show_Error(shell::LT(Txt_Too_Many_Objects)
                                 .arg(d.ID)
                                 .arg(lists[i].size())
                                 .arg(g->Row_Count() - 1));
            return;
        }
    }
    if (w->exec() != QDialog::Accepted) return;
    profibus::TRule_Read_Back<profibus::TBACnet_Rule> back[2];
    for (int i = 0; i < 2; ++i) {
        back[i] =
            profibus::Read_Rule_Grid(w->Grid(i)->Table(), profibus::BACnet_Key_Column, columns);
        // The window refuses such a table on OK; nothing half read ever replaces the rules.
        if (back[i].Gap_Row != 0) return;
    }
    d.BACnet_Object_Read_List = back[0].Rules;
    d.BACnet_Object_Write_List = back[1].Rules;
    Is_Change = true;
}
