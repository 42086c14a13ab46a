#pragma once
// The BACnet object types that the device knows, by index, as the image groups its objects and
// the object map numbers their instances. A rule's type text is matched in upper case, exactly
// (no blanks trimmed), against these names.
#include <QString>
#include <array>

namespace tables {

constexpr int BACnet_Object_Type_Count = 18;

// Upper-case names by type index (0 "ANALOG INPUT" .. 17 "ACCUMULATOR").
const std::array<QString, BACnet_Object_Type_Count>& BACnet_Object_Type_Names();

// Index of the type whose name equals the text in upper case; -1 for any other text.
int BACnet_Object_Type_Index(const QString& dataType);

} // namespace tables
