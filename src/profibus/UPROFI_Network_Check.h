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
// The most characters of a name that the tree shows, twice the 32 of the GSD standard (real
// files pass it by a few): a longer name, up to the 4,096 characters a damaged file may bring,
// is shown cut there with an ellipsis, and whole as its item's tooltip (Slave_Leaf_Names), so
// that the tree never lays out a huge text.
inline constexpr qsizetype Tree_Name_Limit = 64;
// A name as the tree shows it: whole up to Tree_Name_Limit characters, else its first ones (a
// character of two UTF-16 units is not split) and an ellipsis.
QString Tree_Name(const QString& name);
// Slave node: model name (Tree_Name), " - ID : " and the ID; device types 0 and 1 add the Modbus
// ID.
QString Slave_Node_Text(const Device& device, int deviceType);
// The nine leaves under a slave node, in order, the names in them as Tree_Name shows them.
QStringList Slave_Leaf_Texts(const Device& device);
// The whole name each leaf of Slave_Leaf_Texts shows, for the leaves that show one (the model,
// the vendor and the GSD file); empty for the others.
QStringList Slave_Leaf_Names(const Device& device);

} // namespace profibus
