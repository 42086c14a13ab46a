#pragma once
// "Definition the list of Known Certificates" (device type 14): the client certificates the
// TLS server accepts when "Enable Only Known Certificates" is set, kept in the configuration's
// TLS_Known_Cert.xml. Opened from the main window; the opener presets nothing and reads
// nothing back. The window checks nothing but the frame's rule that no certificate follows an
// empty row.
#include "tables/ui/UTable_Window.h"

namespace tables {

class TFTLS_Server_Known_Cert : public TTable_Window {
    Q_OBJECT
  public:
    explicit TFTLS_Server_Known_Cert(QWidget* parent = nullptr);

    TTable_Grid* ASG = nullptr;

  protected:
    void After_Show() override;
};

} // namespace tables

// The window list's factory.
QDialog* Create_FTLS_Server_Known_Cert(QWidget* parent);
