/*
 * Describes the BDT grid, its XML file and its per-row checks for the table-window frame. Text
 * numbers are offsets from Lang_Base_BDT. The checks read cells by the local column numbers, which
 * match the order of the columns in BDT_Desc, and they return nothing for rows whose Enable cell
 * is not Y.
 */
#include "tables/UBACnet_BDT_Table.h"

#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "shell/ULanguage.h"

namespace tables {

namespace {

// Cell columns of the grid, equal to the positions of the columns that BDT_Desc lists.
enum { Col_Enable = 1, Col_IP = 2, Col_Mask = 3, Col_Port = 4, Col_Mnemonic = 5 };

TTable_Column Column(int offset, int hint_offset, int width, const char* attribute) {
    TTable_Column c;
    c.Name = QString::fromLatin1(attribute);
    c.Header_Text = Lang_Base_BDT + offset;
    // A negative hint offset means no hint: Column(14, -1, ...) gives header 1314 and Hint_Text
    // -1, while Column(15, 20, ...) gives header 1315 and hint 1320.
    c.Hint_Text = hint_offset >= 0 ? Lang_Base_BDT + hint_offset : -1;
    c.Width = width;
    c.Attribute = QString::fromLatin1(attribute);
    return c;
}

bool Enabled(const shell::TGrid_Table& g, int row) {
    // Compared after upper-casing, so "y" counts as enabled; an empty cell does not.
    return g.Cell(Col_Enable, row).toUpper() == QLatin1String("Y");
}

bool Address_Invalid(const QString& text) {
    uint8_t b[4] = {};
    return shell::IP_Text_To_Bytes(text, b[0], b[1], b[2], b[3]);
}

} // namespace

TTable_Desc BDT_Desc() {
    TTable_Desc d;
    d.Grid_Name = QStringLiteral("ACG");
    d.Data_Rows = BDT_Rows;
    d.Key_Col = Col_IP;
    // The N column has no attribute, so its Name is set here by hand instead of from the
    // attribute.
    TTable_Column n = Column(14, -1, 40, "");
    n.Name = QStringLiteral("N");
    n.Kind = TCell_Kind::Read_Only;
    TTable_Column enable = Column(15, 20, 50, "Enable");
    enable.Kind = TCell_Kind::Check;
    enable.Default = QStringLiteral("Y");
    TTable_Column ip = Column(16, 21, 130, "IP_Address");
    ip.Max_Length = 15;
    d.Columns = {n,
                 enable,
                 ip,
                 Column(17, 22, 130, "SubNet_Mask"),
                 Column(18, 23, 100, "Port"),
                 Column(19, 24, 350, "Mnemonic")};
    return d;
}

TTable_File BDT_File(int device_type) {
    // Only device type 7 gets the version comment; every other type gets empty text.
    return {QStringLiteral("BACnet_BDT"),
            device_type == 7 ? QStringLiteral("SW_VERSION = 1.201") : QString()};
}

QVector<TRow_Check> BDT_Checks() {
    using shell::LT;
    using shell::TGrid_Table;
    return {
        [](const TGrid_Table& g, int r) -> std::optional<QString> {
            if (!Enabled(g, r) || !Address_Invalid(g.Cell(Col_IP, r))) return std::nullopt;
            return LT(Lang_Base_BDT + 26);
        },
        [](const TGrid_Table& g, int r) -> std::optional<QString> {
            if (!Enabled(g, r) || !Address_Invalid(g.Cell(Col_Mask, r))) return std::nullopt;
            return LT(Lang_Base_BDT + 27);
        },
        [](const TGrid_Table& g, int r) -> std::optional<QString> {
            if (!Enabled(g, r)) return std::nullopt;
            // Text that is no integer falls back to -1 and so fails the range; "70000" fails as
            // well, while "0" and "47808" pass.
            const int port = shell::Str_To_Int_Def(g.Cell(Col_Port, r), -1);
            if (port >= 0 && port <= 65535) return std::nullopt;
            return LT(Lang_Base_BDT + 28);
        },
    };
}

} // namespace tables
