// "Set IEC61850 Access" of the network window (device type 14): the selected slave's IEC 61850
// variables into the variable window, and after OK back into the slave's rule list.
#include "platform/Dialogs.h"
#include "profibus/UPROFI_Network_Rule_Grid.h"
#include "profibus/ui/UPROFI_Network.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/ui/Window_List.h"
#include "tables/ui/UIEC61850_Variables.h"

namespace {
constexpr int Txt_Too_Many_Variables = 1926;
}

void TFPROFI_Network::Btn_Set_IEC61850_AccessClick() {
    if (shell::Device_Type() != 14) return;
    if (Load_Failed_ || !Find_Selected_Slave_Node()) return;
    if (IND_NODO < 0 || IND_NODO >= Devices.size()) return;
    if (!FIEC61850_Variables) FIEC61850_Variables = shell::Window<tables::TFIEC61850_Variables>();
    tables::TTable_Window* w = FIEC61850_Variables;
    if (!w || w->Grid_Count() < 1) return;
    profibus::Device& d = Devices[IND_NODO];
    const QList<profibus::TIEC61850_Server> rules =
        d.IEC61850_Server_List.value_or(QList<profibus::TIEC61850_Server>{});
    const auto columns = profibus::IEC61850_Rule_Columns();
    w->NByte_IN = d.Num_Inp;
    w->NByte_OUT = d.Num_Out;
    w->Set_Only_View(false);
    tables::TTable_Grid* g = w->Grid(0);
    profibus::Clear_Rule_Grid(g->Table(), columns);
    const bool filled = profibus::Fill_Rule_Grid(g->Table(), rules, columns);
    g->Refresh();
    if (!filled) {
        plat::Show_Error(
            shell::LT(Txt_Too_Many_Variables).arg(d.ID).arg(rules.size()).arg(g->Row_Count() - 1));
        return;
    }
    if (w->exec() != QDialog::Accepted) return;
    const auto back =
        profibus::Read_Rule_Grid(w->Grid(0)->Table(), profibus::IEC61850_Key_Column, columns);
    // The window refuses such a table on OK; nothing half read ever replaces the rules.
    if (back.Gap_Row != 0) return;
    d.IEC61850_Server_List = back.Rules;
    Is_Change = true;
}
