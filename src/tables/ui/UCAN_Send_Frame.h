#pragma once
// The CAN frames a slave's data is sent in (send frames), device types 11 and 12.
#include "tables/ui/UCAN_Frame_Window.h"

namespace tables {

class TFCAN_Send_Frame : public TCAN_Frame_Window {
    Q_OBJECT
  public:
    explicit TFCAN_Send_Frame(QWidget* parent = nullptr)
        : TCAN_Frame_Window(true, QStringLiteral("FCAN_Send_Frame"), parent) {}
};

} // namespace tables

QDialog* Create_FCAN_Send_Frame(QWidget* parent);
