#pragma once
// Byte maps of a slave's CAN send frames: each CAN byte is taken from a byte of its inputs.
#include "tables/ui/UCAN_Info.h"

class TF_Sen_Info : public TCAN_Info_Window {
    Q_OBJECT
  public:
    explicit TF_Sen_Info(QWidget* parent = nullptr);
};

QDialog* Create_F_Sen_Info(QWidget* parent);
