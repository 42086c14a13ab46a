#pragma once
// The broadcast distribution table of device type 7 (peer BBMDs a BACnet/IP broadcast is
// forwarded to): its columns, its checks and its file BACnet_BDT.xml, as the table-window frame
// takes them.
#include "tables/UTable_Frame.h"

namespace tables {

constexpr int Lang_Base_BDT = 1300;
constexpr int BDT_Rows = 10;

// Columns 0 N, 1 Enable ("Y"/"N", "Y" after a reset), 2 IP Address (key), 3 SubNet Mask,
// 4 Port, 5 Mnemonic.
TTable_Desc BDT_Desc();
// Root BACnet_BDT; the comment "SW_VERSION = 1.201" after it in device-type-7 builds.
TTable_File BDT_File(int device_type);
// Enabled rows only (Enable, upper-cased, "Y"): the address and the mask must be four numbers
// 0..255 (texts 1326, 1327), the port 0..65535 (text 1328).
QVector<TRow_Check> BDT_Checks();

} // namespace tables
