#pragma once
#include <cstdint>

namespace shell {
// BACnet type of the active configuration: the integer text of "BACnet_Type" in pargen.xml; 0
// when the file or the element is missing or the text is no number. A pargen.xml that is not
// read (Pargen_Load_Tree) throws std::runtime_error with the reader's message.
int32_t Get_Type_BACnet();
} // namespace shell
