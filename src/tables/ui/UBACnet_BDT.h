#pragma once
// "Broadcast Distribution Table Access" (device type 7): the peer BBMDs of the converter, kept
// in the configuration's BACnet_BDT.xml. Opened from the main window's "Set BDT Access"; the
// opener presets nothing and reads nothing back.
#include "tables/ui/UTable_Window.h"

namespace tables {

class TFBACnet_BDT : public TTable_Window {
    Q_OBJECT
  public:
    explicit TFBACnet_BDT(QWidget* parent = nullptr);

    TTable_Grid* ACG = nullptr;
};

} // namespace tables

// The window list's factory.
QDialog* Create_FBACnet_BDT(QWidget* parent);
