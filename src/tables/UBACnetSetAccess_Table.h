#pragma once
// The two tables of the BACnet object window ("BACnet in Read", "BACnet in Write") as the
// table-window frame describes them, and the rule file that view mode lists.
#include "tables/UBACnetSetAccess_Checks.h"
#include "tables/UTable_Frame.h"

namespace tables {

// `write` selects the write table.
TTable_Desc BACnet_Object_Table_Desc(bool write);

// The positions a slave with `bytes` bytes offers: "0" .. bytes - 1 (none for 0 or fewer).
QStringList BACnet_Positions(int bytes);

} // namespace tables
