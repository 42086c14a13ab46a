#pragma once
// The network window's Add Slave PROFIBUS and Modify Slave PROFIBUS: the GSD copy, the slave
// editor and the record rules, without the tree.
#include "shell/UPROFI_Network_Types.h"

#include <QString>
#include <QStringList>

namespace profibus {

class TFProfi_Dev;

// The program's single slave editor, created on first use.
TFProfi_Dev* Single_FProfi_Dev();

// Texts of a slave's tree node after the editor closed with OK: the node text takes the IDs
// exactly as typed; the nine leaves follow the record.
struct TSlave_Tree_Texts {
    QString node;
    QStringList leaves;
};
TSlave_Tree_Texts Edited_Slave_Texts(const TFProfi_Dev& editor, const Device& d, int device_type);

// Add Slave PROFIBUS: picks a GSD file, copies it into the configuration, shows the editor on
// a new slave and appends the record. True when a slave was appended (*texts then hold its
// tree texts).
bool Add_Slave(QVector<Device>& devices, TFProfi_Dev& editor, TSlave_Tree_Texts* texts);

// Modify Slave PROFIBUS on the record at `index`. True when the record was overwritten.
bool Modify_Slave(QVector<Device>& devices, int index, TFProfi_Dev& editor,
                  TSlave_Tree_Texts* texts);

} // namespace profibus
