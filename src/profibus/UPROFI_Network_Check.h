#pragma once
// Window-free parts of the network window: the network check run by OK and the texts of the
// network tree.
#include "shell/UPROFI_Network_Types.h"

#include <QStringList>
#include <optional>

namespace profibus {

// The network check, in this order: duplicate PROFIBUS IDs, duplicate Modbus IDs (device
// types 0 and 1), more than one broadcast slave, more than 1024 IEC 61850 server rules
// (device type 14). Returns the message of the first failure, or nothing when the network
// passes.
std::optional<QString> check_IDs(const QVector<Device>& devices, int deviceType);

// The converter's hardware code shown in the root node.
QString Hardware_Code(int deviceType);
// Root node: the hardware code, a blank and "PROFIBUS MASTER" (device type 3: "PROFIBUS
// SLAVES SIMULATED").
QString Root_Text(int deviceType);
// Slave node: model name, " - ID : " and the ID; device types 0 and 1 add the Modbus ID.
QString Slave_Node_Text(const Device& device, int deviceType);
// The nine leaves under a slave node, in order.
QStringList Slave_Leaf_Texts(const Device& device);

} // namespace profibus
