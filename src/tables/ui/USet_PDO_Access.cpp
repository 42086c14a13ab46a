/*
 * Makes the PDO access window: the shared CANopen frame on its PDO table. Its file path is read
 * from the application each time the frame asks for it.
 */
#include "tables/ui/USet_PDO_Access.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"

namespace tables {

TFSet_PDO_Access::TFSet_PDO_Access(QWidget* parent)
    : TCANopen_Window(
          TCANopen_Table::PDO, [] { return shell::App().File_PDO_Access; }, parent) {}

} // namespace tables

QDialog* Create_FSet_PDO_Access(QWidget* parent) {
    return new tables::TFSet_PDO_Access(parent);
}
