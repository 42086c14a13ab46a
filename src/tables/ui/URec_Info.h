#pragma once
// Byte maps of a slave's CAN receive frames: each CAN byte goes to a byte of the slave's outputs.
#include "tables/ui/UCAN_Info.h"

class TFRec_Info : public TCAN_Info_Window {
    Q_OBJECT
  public:
    explicit TFRec_Info(QWidget* parent = nullptr);
};

QDialog* Create_FRec_Info(QWidget* parent);
