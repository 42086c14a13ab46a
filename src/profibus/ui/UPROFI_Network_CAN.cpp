// The CAN launchers of the network window: the selected slave's frames and byte maps go into
// the frame and byte-map windows and, after OK, back into the slave's record.
#include "profibus/ui/UPROFI_Network.h"
#include "shell/ULanguage.h"
#include "shell/ui/Window_List.h"
#include "tables/UCAN_Frames.h"
#include "tables/ui/UCAN_Rec_Frames.h"
#include "tables/ui/UCAN_Send_Frame.h"
#include "tables/ui/URec_Info.h"
#include "tables/ui/U_Sen_Info.h"

namespace {

// The program's window of that class, or one of the network window's own when the program has
// none (a network window on its own, as in tests).
template <class W> W* Table_Window(QWidget* owner) {
    if (auto* w = shell::Window<W>()) return w;
    const QString own = QStringLiteral("own_") + QLatin1String(W::staticMetaObject.className());
    if (auto* w = owner->findChild<W*>(own, Qt::FindDirectChildrenOnly)) return w;
    auto* w = new W(owner);
    w->setObjectName(own);
    return w;
}

} // namespace

void TFPROFI_Network::Btn_CAN_Receive_InfoClick() {
    CAN_Info(false);
}

void TFPROFI_Network::Btn_CAN_Send_InfoClick() {
    CAN_Info(true);
}

void TFPROFI_Network::CAN_Info(bool send) {
    const int32_t index = Trova_ID_Slave();
    if (index < 0 || index >= Devices.size()) return;
    profibus::Device& d = Devices[index];
    TCAN_Info_Window* w = send ? static_cast<TCAN_Info_Window*>(Table_Window<TF_Sen_Info>(this))
                               : Table_Window<TFRec_Info>(this);
    w->Preset(tables::CAN_Frame_Ids(d, send), tables::CAN_Byte_Maps(d, send),
              tables::CAN_Byte_Choices(d, send),
              shell::LT(send ? 1060 : 1015) + QString::number(d.ID));
    if (w->exec() != QDialog::Accepted) return;
    tables::Take_CAN_Byte_Maps(w->Data_arr, d, send);
    Is_Change = true;
}

void TFPROFI_Network::Btn_CAN_ReceiveClick() {
    CAN_Frames(false);
}

void TFPROFI_Network::Btn_CAN_SendClick() {
    CAN_Frames(true);
}

void TFPROFI_Network::CAN_Frames(bool send) {
    const int32_t index = Trova_ID_Slave();
    if (index < 0 || index >= Devices.size()) return;
    profibus::Device& d = Devices[index];
    tables::TCAN_Frame_Window* w =
        send ? static_cast<tables::TCAN_Frame_Window*>(Table_Window<tables::TFCAN_Send_Frame>(this))
             : Table_Window<tables::TFCAN_Rec_Frames>(this);
    w->Preset_Frames(tables::CAN_Frame_Rows_Of(d, send),
                     shell::LT(send ? 1038 : 991) + QString::number(d.ID));
    if (w->exec() != QDialog::Accepted) return;
    // The rows carry the frames' byte maps, so every frame keeps its own.
    tables::Take_CAN_Frame_Rows(w->Frame_Rows(), d, send);
    Is_Change = true;
}
