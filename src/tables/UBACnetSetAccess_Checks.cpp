/*
 * Lists the object types offered in the BACnet set-access read and write grids, presets the Length
 * of a write type, and checks one grid row. The row check reads Eng Unit, Position and either
 * Start Bit or Length, and confirms that the value stays inside the data area of `bytes` bytes.
 * The read grid and the write grid differ only in their message ids, their bit type and the read
 * grid's per-type Length limits.
 */
#include "tables/UBACnetSetAccess_Checks.h"

#include "shell/Comon.h"
#include "shell/ULanguage.h"

namespace tables {

namespace {

// Max is the largest Length allowed for a Type in the read grid; Text is the message shown when
// Length is outside 1..Max.
struct TLength_Bound {
    const char* Type;
    int Max;
    int Text;
};

// Read grid: the types whose Length is bounded, with the message of each.
constexpr TLength_Bound Read_Bounds[] = {
    {"Analog Input", 4, 937},
    {"Positive Integer Value", 4, 938},
    {"Large Analog Value", 8, 939},
    {"Analog Value", 4, Txt_Length_Analog_Value},
    {"Multi State Input", 4, Txt_Length_Multi_State_Input},
    {"Multi State Value", 4, Txt_Length_Multi_State_Value},
    {"Accumulator", 4, Txt_Length_Accumulator},
    {"Life Safety Point", 2, Txt_Length_Life_Safety_Point},
    {"Life Safety Zone", 2, Txt_Length_Life_Safety_Zone},
    {"Access Door", 1, Txt_Length_Access_Door},
};

// Texts of the read grid and of the write grid.
struct TGrid_Texts {
    int Eng_Unit, Position, Start_Bit, Too_Many_Bytes, At_Least_1;
    // The type whose rows give a Start Bit instead of a Length.
    const char* Bit_Type;
};
constexpr TGrid_Texts Read_Texts{433, 434, 435, 436, Txt_Length_Read_At_Least_1, "Binary Input"};
constexpr TGrid_Texts Write_Texts{437, 438, 439, 440, Txt_Length_Write_At_Least_1, "Binary Out"};

} // namespace

const QStringList& BACnet_Read_Types() {
    static const QStringList types = {QStringLiteral("Analog Input"),
                                      QStringLiteral("Analog Value"),
                                      QStringLiteral("Binary Input"),
                                      QStringLiteral("Binary Value"),
                                      QStringLiteral("Positive Integer Value"),
                                      QStringLiteral("Large Analog Value"),
                                      QStringLiteral("Integer Value"),
                                      QStringLiteral("Multi State Input"),
                                      QStringLiteral("Multi State Value"),
                                      QStringLiteral("Life Safety Point"),
                                      QStringLiteral("Life Safety Zone"),
                                      QStringLiteral("Access Door"),
                                      QStringLiteral("Accumulator")};
    return types;
}

const QStringList& BACnet_Write_Types() {
    static const QStringList types = {QStringLiteral("Analog Out"),
                                      QStringLiteral("Analog Value"),
                                      QStringLiteral("Binary Out"),
                                      QStringLiteral("Binary Value"),
                                      QStringLiteral("Positive Integer Value"),
                                      QStringLiteral("Large Analog Value"),
                                      QStringLiteral("Integer Value"),
                                      QStringLiteral("Multi State Output"),
                                      QStringLiteral("Multi State Value"),
                                      QStringLiteral("Access Door")};
    return types;
}

// Compared in upper case but not trimmed. For example, "binary value" gives "1" and "Large Analog
// Value" gives "8". Any other type gives nullopt.
std::optional<QString> BACnet_Write_Length_Preset(const QString& dataType) {
    const QString t = dataType.toUpper();
    for (const char* four : {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE",
                             "INTEGER VALUE", "MULTI STATE OUTPUT", "MULTI STATE VALUE"})
        if (t == QLatin1String(four)) return QStringLiteral("4");
    for (const char* one : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR"})
        if (t == QLatin1String(one)) return QStringLiteral("1");
    if (t == QLatin1String("LARGE ANALOG VALUE")) return QStringLiteral("8");
    return std::nullopt;
}

std::optional<QString> BACnet_Row_Check(const shell::TGrid_Table& grid, int row, bool write,
                                        int bytes) {
    // The checks stop at the first failure and return its message; nullopt means the row is valid.
    const TGrid_Texts& tx = write ? Write_Texts : Read_Texts;
    const QString type = grid.Cell(BACnet_Col_Data_Type, row);

    const int32_t unit = shell::Str_To_Int_Def(grid.Cell(BACnet_Col_Eng_Unit, row), -1);
    if (unit < 0 || unit > 65535) return shell::LT(tx.Eng_Unit);

    const int32_t p = shell::Str_To_Int_Def(grid.Cell(BACnet_Col_Position, row), -1);
    // Position must lie in 0..bytes-1, and the message ends with that upper bound. With bytes 0
    // every position fails and the bound shown is -1.
    if (p < 0 || p >= bytes) return shell::LT(tx.Position) + QString::number(bytes - 1);

    int64_t last = p;
    // The type is compared exactly, with case, against the grid's bit type.
    if (type == QLatin1String(tx.Bit_Type)) {
        if (grid.Cell(BACnet_Col_Start_Bit, row).trimmed().isEmpty())
            return shell::LT(tx.Start_Bit);
    } else {
        const int32_t n = shell::Str_To_Int_Def(grid.Cell(BACnet_Col_Length, row), 0);
        int text = 0;
        // Only the read grid bounds Length per type. For example, Analog Input with Length 6 gives
        // message 937, and Length 0 gives the same message instead of the At_Least_1 message.
        if (!write) {
            for (const TLength_Bound& b : Read_Bounds)
                if (type == QLatin1String(b.Type) && (n < 1 || n > b.Max)) text = b.Text;
        }
        if (text == 0 && n < 1) text = tx.At_Least_1;
        if (text != 0) return shell::LT(text);
        // The last byte is computed in 64 bits so that p + n cannot overflow. For example, bytes
        // 100, p 98 and n 4 give last 101, which fails below.
        last = int64_t{p} + n - 1;
    }
    // For a bit-type row, last is p, which already passed the position check.
    if (last >= bytes) return shell::LT(tx.Too_Many_Bytes);
    return std::nullopt;
}

} // namespace tables
