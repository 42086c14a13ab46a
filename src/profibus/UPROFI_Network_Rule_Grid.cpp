#include "profibus/UPROFI_Network_Rule_Grid.h"

namespace profibus {

std::span<const TRule_Column<TBACnet_Rule>> BACnet_Rule_Columns() {
    using R = TBACnet_Rule;
    static const std::vector<TRule_Column<R>> columns = {
        {1, &R::DataType}, {2, &R::EngUnit}, {4, &R::Position}, {5, &R::StartBit},
        {6, &R::Length},   {7, &R::Swap, QStringLiteral("N")}, {8, &R::Mnemonic},
    };
    return columns;
}

} // namespace profibus
