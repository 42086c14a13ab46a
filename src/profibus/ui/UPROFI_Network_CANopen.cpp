// The network window's CANopen group: the three table windows, which keep their own files and
// check slave IDs and byte counts against this window's slaves, and the EDS file.
#include "platform/Dialogs.h"
#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Neighbour_Services.h"
#include "shell/ULanguage.h"
#include "shell/ui/Window_List.h"
#include "tables/ui/USet_PDO_Access.h"
#include "tables/ui/USet_SDO_Client_Access.h"
#include "tables/ui/USet_SDO_Server_Access.h"

#include <QPushButton>

void TFPROFI_Network::CANopen_Click(QPushButton* sender) {
    if (Devices.isEmpty()) {
        plat::Show_Error(shell::LT(396));
        return;
    }
    tables::TCANopen_Window* w = nullptr;
    if (sender == Btn_SDO_Server)
        w = shell::Window<tables::TFSet_SDO_Server_Access>();
    else if (sender == Btn_SDO_Client)
        w = shell::Window<tables::TFSet_SDO_Client_Access>();
    else
        w = shell::Window<tables::TFSet_PDO_Access>();
    if (!w) return;
    w->Set_Devices(Devices);
    w->exec();
}

void TFPROFI_Network::Btn_EDS_CANopenClick() {
    plat::TFileDialogRequest req;
    req.kind = plat::TFileDialogRequest::Kind::Save;
    req.dir = shell::App().Conf_Dir;
    req.filter = QStringLiteral("Electronic Data Sheet (*.eds)");
    req.defaultExt = QStringLiteral("eds");
    const auto chosen = plat::Show_File_Dialog(req);
    if (!chosen) return;
    try {
        shell::Call_Service(shell::Neighbour_Services().Write_EDS_File, *chosen);
    } catch (const std::exception& e) {
        plat::Show_Error(QString::fromUtf8(e.what()));
    }
}
