/*
 * Makes the SDO client access window: the shared CANopen frame on its SDO client table. The lambda
 * reads the file path from the application each time it is called, not once at construction.
 */
#include "tables/ui/USet_SDO_Client_Access.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"

namespace tables {

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(QWidget* parent)
    : TCANopen_Window(
          TCANopen_Table::SDO_Client, [] { return shell::App().File_SDO_Client_Access; }, parent) {}

} // namespace tables

QDialog* Create_FSet_SDO_Client_Access(QWidget* parent) {
    return new tables::TFSet_SDO_Client_Access(parent);
}
