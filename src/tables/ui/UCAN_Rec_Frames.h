#pragma once
// The CAN frames a slave's data arrives in (receive frames), device types 11 and 12.
#include "tables/ui/UCAN_Frame_Window.h"

namespace tables {

class TFCAN_Rec_Frames : public TCAN_Frame_Window {
    Q_OBJECT
  public:
    explicit TFCAN_Rec_Frames(QWidget* parent = nullptr)
        : TCAN_Frame_Window(false, QStringLiteral("FCAN_Rec_Frames"), parent) {}
};

} // namespace tables

QDialog* Create_FCAN_Rec_Frames(QWidget* parent);
