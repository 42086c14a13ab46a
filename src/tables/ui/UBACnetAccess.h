#pragma once
// "Set BACnet Access" (device type 9): the requests of the converter as a BACnet client, read
// requests on the page "BACnet Read" (ACG1) and write requests on "BACnet Write" (ACG2), kept in
// the configuration's BACnet_Access.xml. The first column holds the device's IP address (client
// type 0 in pargen.xml), its slave ID (type 1) or is hidden (other types). Opened from the main
// window; nothing is preset or read back.
#include "tables/ui/UTable_Window.h"

namespace tables {

class TFBACnetAccess : public TTable_Window {
    Q_OBJECT
  public:
    explicit TFBACnetAccess(QWidget* parent = nullptr);

    // The client type read from pargen.xml at the last showing.
    int App_BACnet_Type = 0;

    TTable_Grid* ACG1 = nullptr;
    TTable_Grid* ACG2 = nullptr;

  protected:
    void Before_Load() override;
};

} // namespace tables

// The window list's factory.
QDialog* Create_FBACnetAccess(QWidget* parent);
