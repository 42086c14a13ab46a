/*
 * Holds the column descriptions for the BACnet object grids and the IEC 61850 variable grid, which
 * Clear_Rule_Grid, Fill_Rule_Grid and Read_Rule_Grid walk. Each table is a function-local static
 * vector, built on the first call and handed out as a span over it.
 */
#include "profibus/UPROFI_Network_Rule_Grid.h"

namespace profibus {

std::span<const TRule_Column<TBACnet_Rule>> BACnet_Rule_Columns() {
    using R = TBACnet_Rule;
    static const std::vector<TRule_Column<R>> columns = {
        {1, &R::DataType}, {2, &R::EngUnit}, {4, &R::Position},
        {5, &R::StartBit}, {6, &R::Length},  {7, &R::Swap, QStringLiteral("N")},
        {8, &R::Mnemonic},
    };
    // The span points into the static vector, so it stays valid for the rest of the program.
    return columns;
}

std::span<const TRule_Column<TIEC61850_Server>> IEC61850_Rule_Columns() {
    using R = TIEC61850_Server;
    static const std::vector<TRule_Column<R>> columns = {
        {1, &R::Enable, QStringLiteral("Y")},
        {2, &R::Name},
        {3, &R::DataType},
        {4, &R::Length},
        {5, &R::ReadOnly},
        {7, &R::Position},
        {8, &R::StartBit},
        {9, &R::Conversion},
        {10, &R::MoltFactor},
        {11, &R::Swap},
        {12, &R::SwapWord},
        {13, &R::Mnemonic},
    };
    return columns;
}

} // namespace profibus
