/*
 * Makes the window that shows a slave's CAN receive frames: the shared CAN info frame, given this
 * window's instance name and its list of text numbers and names.
 */
#include "tables/ui/URec_Info.h"

TFRec_Info::TFRec_Info(QWidget* parent)
    : TCAN_Info_Window(QStringLiteral("FRec_Info"),
                       {1014, 1016, 1017, 1018, 1019, 1020, 1028, 1036, "Receive CAN Frames Info",
                        "ST_CAN_goto_Byte"},
                       parent) {}

QDialog* Create_FRec_Info(QWidget* parent) {
    return new TFRec_Info(parent);
}
