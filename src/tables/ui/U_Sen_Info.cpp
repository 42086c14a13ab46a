/*
 * Builds the CAN send-frame info window on the shared CAN info window from its instance name and
 * text numbers.
 */
#include "tables/ui/U_Sen_Info.h"

TF_Sen_Info::TF_Sen_Info(QWidget* parent)
    : TCAN_Info_Window(
          QStringLiteral("F_Sen_Info"),
          {1059, 1061, 1062, 1063, 1064, 1065, 1073, 1081, "Send CAN Frames Info", "ST_CAN_Byte"},
          parent) {}

QDialog* Create_F_Sen_Info(QWidget* parent) {
    return new TF_Sen_Info(parent);
}
