#pragma once
// The two tables of the BACnet object window ("BACnet in Read", "BACnet in Write") as the
// table-window frame describes them, and the rule file that view mode lists; the window's list
// of the configuration's slaves.
#include "tables/UBACnetSetAccess_Checks.h"
#include "tables/UTable_Frame.h"

#include <QList>
#include <cstdint>

namespace plat {
class Xml_Tree;
}

namespace tables {

// `write` selects the write table.
TTable_Desc BACnet_Object_Table_Desc(bool write);

// The positions a slave with `bytes` bytes offers: "0" .. bytes - 1 (none for 0 or fewer).
QStringList BACnet_Positions(int bytes);

// One slave of Net_Profi.xml as the BACnet object window lists it.
struct TPROFI_Dev {
    int32_t ID = 0;
    QString Name_GSD;
    QString Name_Model;
    QString Name_Vendor;
    int32_t Byte_IN = 0;
    int32_t Byte_Out = 0;

    // "ID = 5 - Model"
    QString Desc_Slave() const;
};

// One record per element child of the root of a Net_Profi.xml tree, in order. Each value is
// read on its own: a missing element, or a number element whose text is no integer, leaves
// its default (0 or empty).
QList<TPROFI_Dev> Read_PROFI_Devs(const plat::Xml_Tree& tree);

} // namespace tables
