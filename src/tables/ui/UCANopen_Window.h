#pragma once
// The window shape the three CANopen tables share: two pages over the table frame, a file of
// its own, only a "Delete Row" button, and checks that look up the network window's slaves as
// they stand when OK is pressed (the opener hands them over with Set_Devices).
#include "shell/UPROFI_Network_Types.h"
#include "tables/USet_CANopen_Tables.h"
#include "tables/ui/UTable_Window.h"

namespace tables {

class TCANopen_Window : public TTable_Window {
    Q_OBJECT
  public:
    TCANopen_Window(TCANopen_Table table, std::function<QString()> path, QWidget* parent);

    // The slaves the checks look up.
    void Set_Devices(const QVector<profibus::Device>& devices) { devices_ = devices; }

    TTable_Grid* sga = nullptr;
    TTable_Grid* sgb = nullptr;

  private:
    QVector<profibus::Device> devices_;
};

} // namespace tables
