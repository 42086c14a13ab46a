/*
 * Holds the 18 type names in index order and finds a type's index from its name. The names array
 * is a function-local static built on first use, and the index search compares against that same
 * array.
 */
#include "tables/UBACnet_Object_Types.h"

namespace tables {

const std::array<QString, BACnet_Object_Type_Count>& BACnet_Object_Type_Names() {
    static const std::array<QString, BACnet_Object_Type_Count> names = {
        QStringLiteral("ANALOG INPUT"),
        QStringLiteral("ANALOG OUT"),
        QStringLiteral("BINARY INPUT"),
        QStringLiteral("BINARY OUT"),
        QStringLiteral("LARGE ANALOG VALUE"),
        QStringLiteral("DATETIME VALUE"),
        QStringLiteral("POSITIVE INTEGER VALUE"),
        QStringLiteral("CHARACTERSTRING VALUE"),
        QStringLiteral("INTEGER VALUE"),
        QStringLiteral("MULTI STATE INPUT"),
        QStringLiteral("MULTI STATE OUTPUT"),
        QStringLiteral("MULTI STATE VALUE"),
        QStringLiteral("ANALOG VALUE"),
        QStringLiteral("BINARY VALUE"),
        QStringLiteral("LIFE SAFETY POINT"),
        QStringLiteral("LIFE SAFETY ZONE"),
        QStringLiteral("ACCESS DOOR"),
        QStringLiteral("ACCUMULATOR"),
    };
    return names;
}

int BACnet_Object_Type_Index(const QString& dataType) {
    // Only case is folded: "analog input" matches index 0, but " ANALOG INPUT" with a leading
    // blank, or "ANALOG_INPUT", gives -1.
    const QString upper = dataType.toUpper();
    const auto& names = BACnet_Object_Type_Names();
    // A linear search over the 18 names. The names are distinct, so the first match is the only
    // one.
    for (int k = 0; k < BACnet_Object_Type_Count; ++k)
        if (names[static_cast<size_t>(k)] == upper) return k;
    return -1;
}

} // namespace tables
