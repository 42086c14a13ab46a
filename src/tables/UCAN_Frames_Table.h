#pragma once
// The receive and send frame tables of the CAN models as table-window descriptions: columns
// (the eight byte-map columns hidden after the visible ones) and the frame check.
#include "tables/UCAN_Frames.h"
#include "tables/UTable_Frame.h"

namespace tables {

TTable_Desc CAN_Frame_Desc(bool send);
QVector<TRow_Check> CAN_Frame_Checks(bool send);
// Text number of the error prefix ("Error row ") of each window.
int CAN_Frame_Prefix_Text(bool send);

} // namespace tables
