/*
 * Makes the SDO server access window on the shared CANopen frame and adds one check, for
 * duplicates across both tables, to the frame's checks.
 */
#include "tables/ui/USet_SDO_Server_Access.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"

namespace tables {

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(QWidget* parent)
    : TCANopen_Window(
          TCANopen_Table::SDO_Server, [] { return shell::App().File_SDO_Server_Access; }, parent) {}

bool TFSet_SDO_Server_Access::Controllo_dati() {
    // The frame's checks run first, so duplicates are looked for only in tables that passed them.
    // The first duplicate found is shown and the check returns false.
    if (!TCANopen_Window::Controllo_dati()) return false;
    if (const auto duplicate = SDO_Server_Duplicate(sga->Table(), sgb->Table())) {
        plat::Show_Error(*duplicate);
        return false;
    }
    return true;
}

} // namespace tables

QDialog* Create_FSet_SDO_Server_Access(QWidget* parent) {
    return new tables::TFSet_SDO_Server_Access(parent);
}
