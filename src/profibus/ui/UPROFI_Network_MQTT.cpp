// "Set MQTT Access" of the network window (device type 15): the selected slave's publish and
// subscribe topics into the topic window, and after OK back into the slave's two rule lists.
// Hidden columns are filled and read back like the others.
#include "platform/Dialogs.h"
#include "profibus/UPROFI_Network_Rule_Grid.h"
#include "profibus/ui/UPROFI_Network.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/ui/Window_List.h"
#include "tables/ui/UMQTT_Set_Topic.h"

#include <vector>

namespace {

constexpr int Txt_Too_Many_Topics = 1942;
constexpr int MQTT_Key_Column = 1; // Topic

std::span<const profibus::TRule_Column<profibus::TMQTT_Publish>> Publish_Columns() {
    using R = profibus::TMQTT_Publish;
    static const std::vector<profibus::TRule_Column<R>> columns = {
        {1, &R::Topic},     {2, &R::Retained},  {3, &R::QoS},        {4, &R::DataType},
        {5, &R::Dimension}, {7, &R::Position},  {8, &R::IP_Address}, {9, &R::Input_Template},
        {10, &R::Template}, {11, &R::OnChange}, {12, &R::OnCMD},     {13, &R::OnTimer},
        {14, &R::Time},     {15, &R::Channel},  {16, &R::Swap},      {17, &R::SwapWord},
        {18, &R::Mnemonic}};
    return columns;
}

std::span<const profibus::TRule_Column<profibus::TMQTT_Subscribe>> Subscribe_Columns() {
    using R = profibus::TMQTT_Subscribe;
    static const std::vector<profibus::TRule_Column<R>> columns = {
        {1, &R::Topic},     {2, &R::Retained},        {3, &R::QoS},        {4, &R::DataType},
        {5, &R::Dimension}, {7, &R::Position},        {8, &R::IP_Address}, {9, &R::Port},
        {10, &R::Type_},    {11, &R::Input_Template}, {12, &R::Template},  {13, &R::Swap},
        {14, &R::SwapWord}, {15, &R::Mnemonic}};
    return columns;
}

// Clears the grid and fills it with the rules; false (with a message) when they do not fit.
template <class Rule>
bool Fill(tables::TTable_Grid* g, const QList<Rule>& rules,
          std::span<const profibus::TRule_Column<Rule>> columns, int id) {
    profibus::Clear_Rule_Grid(g->Table(), columns);
    const bool filled = profibus::Fill_Rule_Grid(g->Table(), rules, columns);
    g->Refresh();
    if (!filled)
        plat::Show_Error(
            shell::LT(Txt_Too_Many_Topics).arg(id).arg(rules.size()).arg(g->Row_Count() - 1));
    return filled;
}

} // namespace

void TFPROFI_Network::Btn_Set_MQTT_AccessClick() {
    if (shell::Device_Type() != 15) return;
    if (Load_Failed_ || !Find_Selected_Slave_Node()) return;
    if (IND_NODO < 0 || IND_NODO >= Devices.size()) return;
    if (!FMQTT_Set_Topic) FMQTT_Set_Topic = shell::Window<tables::TFMQTT_Set_Topic>();
    tables::TTable_Window* w = FMQTT_Set_Topic;
    if (!w || w->Grid_Count() < 2) return;
    profibus::Device& d = Devices[IND_NODO];
    w->setProperty("Byte_IN", d.Num_Inp);
    w->setProperty("Byte_OUT", d.Num_Out);
    w->Set_Only_View(false);
    if (!Fill(w->Grid(0), d.MQTT_Publish_List.value_or(QList<profibus::TMQTT_Publish>{}),
              Publish_Columns(), d.ID) ||
        !Fill(w->Grid(1), d.MQTT_Subscribe_List.value_or(QList<profibus::TMQTT_Subscribe>{}),
              Subscribe_Columns(), d.ID))
        return;
    if (w->exec() != QDialog::Accepted) return;
    const auto pub =
        profibus::Read_Rule_Grid(w->Grid(0)->Table(), MQTT_Key_Column, Publish_Columns());
    const auto sub =
        profibus::Read_Rule_Grid(w->Grid(1)->Table(), MQTT_Key_Column, Subscribe_Columns());
    // The window refuses such a table on OK; nothing half read ever replaces the rules.
    if (pub.Gap_Row != 0 || sub.Gap_Row != 0) return;
    d.MQTT_Publish_List = pub.Rules;
    d.MQTT_Subscribe_List = sub.Rules;
    Is_Change = true;
}
