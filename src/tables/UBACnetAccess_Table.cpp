/*
 * Validates and describes the BACnet client read and write grids. Lookup tables of object types,
 * properties and data types turn the text typed in a cell into a code, a byte count or -1. The
 * Check_* functions wrap these lookups. The TRow_Check builders bind them to grid columns and
 * message ids, producing the ordered check lists for each table. The *_Desc functions build each
 * grid's columns, with drop-down lists taken from the same lookup tables.
 */
#include "tables/UBACnetAccess_Table.h"

#include "shell/Comon.h"
#include "shell/ULanguage.h"

namespace tables {

using shell::LT;
using shell::TGrid_Table;

namespace {

// Write marks the types the write table accepts, the codes 3, 5, 7, 8, 9 and 10.
struct TObject_Type {
    const char* Name;
    int Code;
    bool Write;
};

// Code is this table's own numbering, 1..10. It selects the Present Value type in Expected_Type
// and the hint size in Str_Hint_Read.
const TObject_Type k_object_types[] = {
    {"Accumulator", 1, false},       {"Multi-State Input", 2, false},
    {"Multi-State Output", 3, true}, {"Analog Input", 4, false},
    {"Analog Output", 5, true},      {"Binary Input", 6, false},
    {"Binary Output", 7, true},      {"Integer Value", 8, true},
    {"Large Analog Value", 9, true}, {"Positive Integer Value", 10, true},
};

struct TProperty {
    const char* Name;
    bool Write;
    QVector<int> Only;   // object codes it is allowed for; empty: all
    QVector<int> Except; // object codes it is refused for
    // What Check_Property returns for this name: a byte count (1..49) or Present_Value (100).
    int Result;
};

// Names are matched whole, including the number in brackets. Only Present Value is writable. For
// example, Units is refused for object codes 2, 3, 6 and 7, and Polarity is allowed only for 6 and
// 7.
const TProperty k_properties[] = {
    {"Present Value (85)", true, {}, {}, 100},   {"Object Identifier (75)", false, {}, {}, 4},
    {"Units (117)", false, {}, {2, 3, 6, 7}, 4}, {"Scale (187)", false, {1}, {}, 1},
    {"PreScale (185)", false, {1}, {}, 5},       {"Polarity (84)", false, {6, 7}, {}, 1},
    {"Event State (36)", false, {}, {}, 4},      {"Status Flags (111)", false, {}, {}, 1},
    {"Object Type (79)", false, {}, {}, 2},      {"Number of States (74)", false, {2, 3}, {}, 4},
};

const char* const k_data_types[] = {"Null",       "Boolean",    "Unsigned Int", "Signed Int",
                                    "Real",       "Double",     "Octet String", "Character String",
                                    "Bit String", "Enumerated", "Date",         "Time",
                                    "Object ID"};
// Parallel to k_data_types, index by index (13 entries each). For example, "Double" at index 5
// allows 8 bytes and "Boolean" allows 1.
const int k_data_type_max[] = {0, 1, 4, 4, 4, 8, 255, 255, 255, 4, 4, 4, 4};

// The Result of the Present Value row. Check_Data_Type and Str_Hint_Read compare against it.
constexpr int Present_Value = 100;
// Typed numbers from here to 1023 count as proprietary object types.
constexpr int First_Proprietary_Type = 128;

// Typed text is compared trimmed and in upper case, so " analog input" matches "Analog Input".
QString Key(const QString& text) {
    return text.trimmed().toUpper();
}

QString Upper(const char* name) {
    return QString::fromLatin1(name).toUpper();
}

// Present Value's data type of an object code, with the size Check_Data_Type gives for it.
struct TExpected {
    const char* Name;
    int Size;
};
std::optional<TExpected> Expected_Type(int obj_type) {
    switch (obj_type) {
    case 3:
    case 10:
        return TExpected{"Unsigned Int", 4};
    case 5:
        return TExpected{"Real", 4};
    case 7:
        return TExpected{"Enumerated", 1};
    case 8:
        return TExpected{"Signed Int", 4};
    case 9:
        return TExpected{"Double", 8};
    default:
        return std::nullopt;
    }
}

// The -1 fallback passed in lies below every low bound used in this file (all 0), so an unreadable
// cell fails.
bool In_Range(const QString& cell, int64_t low, int64_t high) {
    const int v = shell::Str_To_Int_Def(cell, -1);
    return v >= low && v <= high;
}

// Drop-down items from the Name fields of a lookup table. With write_only set, only entries whose
// Write flag is true are kept.
QStringList Names_Of(auto&& list, bool write_only = false) {
    QStringList out;
    for (const auto& e : list)
        if (!write_only || e.Write) out << QString::fromLatin1(e.Name);
    return out;
}

// "0" to last inclusive. For example, Numbers(7) gives the 8 start bits and Numbers(5999) gives
// 6000 positions.
QStringList Numbers(int last) {
    QStringList out;
    for (int i = 0; i <= last; ++i)
        out << QString::number(i);
    return out;
}

// The attribute serves as both the column's name and its file attribute. header is a text id.
TTable_Column Column(int header, int width, const char* attribute,
                     TCell_Kind kind = TCell_Kind::Text) {
    TTable_Column c;
    c.Name = QString::fromLatin1(attribute);
    c.Header_Text = header;
    c.Width = width;
    c.Kind = kind;
    c.Attribute = QString::fromLatin1(attribute);
    // A check box starts unchecked, "N". The OnTimer check below compares against "Y".
    if (kind == TCell_Kind::Check) c.Default = QStringLiteral("N");
    return c;
}

// The read-only first column, width 40, named "N" and with an empty attribute.
TTable_Column Row_Number(int header) {
    TTable_Column c = Column(header, 40, "");
    c.Name = QStringLiteral("N");
    c.Kind = TCell_Kind::Read_Only;
    return c;
}

TTable_Column With_Items(TTable_Column c, const QStringList& items) {
    c.Items = items;
    return c;
}

// The key check of both tables: IP address for type 0, slave ID 0..254 for type 1.
TRow_Check Key_Check(int bacnet_type, int ip_text, int slave_text) {
    // Any other client type is not checked here. Its key column is Object Type (see
    // BACnet_Access_Key_Col), which Object_Type_Check covers.
    return [=](const TGrid_Table& g, int r) -> std::optional<QString> {
        if (bacnet_type == 0 && !Check_IP_Address(g.Cell(1, r).trimmed())) return LT(ip_text);
        if (bacnet_type == 1 && !In_Range(g.Cell(1, r), 0, 254)) return LT(slave_text);
        return std::nullopt;
    };
}

// Passes when the cell's integer lies within low..high inclusive; otherwise returns the message
// with text id `text`.
TRow_Check Range_Check(int col, int64_t low, int64_t high, int text) {
    return [=](const TGrid_Table& g, int r) -> std::optional<QString> {
        if (In_Range(g.Cell(col, r), low, high)) return std::nullopt;
        return LT(text);
    };
}

// Object Type is column 2 of both tables.
TRow_Check Object_Type_Check(int read_write, int text) {
    // read_write 1 limits the names to the writable types. A proprietary number 128..1023 passes
    // in either table.
    return [=](const TGrid_Table& g, int r) -> std::optional<QString> {
        if (Check_Object_Type(g.Cell(2, r), read_write) != -1) return std::nullopt;
        return LT(text);
    };
}

TRow_Check Property_Check(int col, int read_write, int text) {
    return [=](const TGrid_Table& g, int r) -> std::optional<QString> {
        // The object type is read again so that Only and Except apply. An invalid type gives -1,
        // which refuses every property that has an Only list.
        const int obj = Check_Object_Type(g.Cell(2, r), read_write);
        if (Check_Property(g.Cell(col, r), read_write, obj) != -1) return std::nullopt;
        return LT(text);
    };
}

} // namespace

int Check_Object_Type(const QString& text, int read_write) {
    const QString key = Key(text);
    for (const TObject_Type& t : k_object_types)
        if (key == Upper(t.Name)) return read_write == 0 || t.Write ? t.Code : -1;
    // For example, "200" gives 200, and "5" gives -1 because it is below 128.
    const int n = shell::Str_To_Int_Def(text.trimmed(), -1);
    return n >= First_Proprietary_Type && n <= 1023 ? n : -1;
}

int Check_Property(const QString& text, int read_write, int obj_type) {
    const QString key = Key(text);
    for (const TProperty& p : k_properties) {
        if (key != Upper(p.Name)) continue;
        // Write-table rows allow only properties marked Write, which here means Present Value.
        if (read_write != 0 && !p.Write) return -1;
        if (!p.Only.isEmpty() && !p.Only.contains(obj_type)) return -1;
        if (p.Except.contains(obj_type)) return -1;
        return p.Result;
    }
    const int n = shell::Str_To_Int_Def(text.trimmed(), -1);
    // For example, "600" gives 200 whatever the object type; a name matched in the loop never
    // reaches this line.
    return n >= 512 && n <= 4194303 ? 200 : -1;
}

int Check_Data_Type(const QString& text, int obj_type, int property_val) {
    // 1000 means no check applies: a data type is only compared for Present Value.
    if (property_val != Present_Value) return 1000;
    // Any data type passes for a proprietary object type, with size 1.
    if (obj_type >= First_Proprietary_Type) return 1;
    const auto expected = Expected_Type(obj_type);
    // Object codes without an expected type (1, 2, 4, 6, and -1 for an invalid type) always fail
    // here.
    if (!expected || Key(text) != Upper(expected->Name)) return -1;
    return expected->Size;
}

// Appended to message 936 in the write check, so the user sees the type needed; it is empty when
// nothing is expected.
QString Aspected_Data_Type_Value(int obj_type, int property_val) {
    if (property_val != Present_Value) return {};
    const auto expected = Expected_Type(obj_type);
    return expected ? QString::fromLatin1(expected->Name) : QString();
}

// An unknown name gives 255, the largest limit in the table.
int Check_Num_Byte_Max(const QString& text) {
    const QString key = Key(text);
    for (size_t i = 0; i < std::size(k_data_types); ++i)
        if (key == Upper(k_data_types[i])) return k_data_type_max[i];
    return 255;
}

bool Check_IP_Address(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (text.isEmpty() || parts.size() != 4) return false;
    for (const QString& p : parts) {
        const auto v = shell::Str_To_Int(p);
        if (!v || *v < 0 || *v > 255) return false;
    }
    return true;
}

QString Str_Hint_Read(const TGrid_Table& grid, int row, int col) {
    // Only the NByte column (5) of data rows has a hint; row 0 is excluded.
    if (row < 1 || col != 5) return {};
    const QString obj_text = grid.Cell(2, row);
    const QString prop_text = grid.Cell(4, row);
    if (obj_text.isEmpty() || prop_text.isEmpty()) return {};
    const int obj = Check_Object_Type(obj_text, 0);
    const int prop = Check_Property(prop_text, 0, obj);
    // Properties of fixed size show their byte count as the hint. For example, Status Flags shows
    // "1" and Object Identifier shows "4".
    if (prop >= 1 && prop <= 49) return QString::number(prop);
    if (prop != Present_Value) return {};
    // Present Value sizes by object code: 4 for codes 1-5, 8 and 10, 1 for Binary (6, 7), 8 for
    // Large Analog Value (9). Proprietary codes get no hint.
    switch (obj) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 10:
        return QStringLiteral("4");
    case 6:
    case 7:
        return QStringLiteral("1");
    case 9:
        return QStringLiteral("8");
    default:
        return {};
    }
}

TTable_Desc BACnet_Read_Desc() {
    TTable_Desc d;
    d.Grid_Name = QStringLiteral("ACG1");
    d.Page_Name = QStringLiteral("TS_BACnet_Read");
    d.Page_Text = 884;
    d.Data_Rows = BACnet_Access_Rows;
    d.Key_Col = 1;
    d.Section = QStringLiteral("BACnet_Read");
    // Column indices 0..10: N, key, Object_Type, Instance, Property, NumByte, PollTime, MaxError,
    // Position, StartBit, Mnemonic. BACnet_Read_Checks uses these indices.
    d.Columns = {Row_Number(886),
                 Column(887, 110, "IP_Address_Slave_ID"),
                 With_Items(Column(889, 160, "Object_Type", TCell_Kind::Drop_Down_Edit),
                            Names_Of(k_object_types)),
                 Column(890, 70, "Instance"),
                 With_Items(Column(891, 160, "Property", TCell_Kind::Drop_Down_Edit),
                            Names_Of(k_properties)),
                 Column(892, 60, "NumByte"),
                 Column(893, 80, "PollTime"),
                 Column(894, 70, "MaxError"),
                 With_Items(Column(895, 70, "Position", TCell_Kind::Drop_Down), Numbers(5999)),
                 With_Items(Column(896, 70, "StartBit", TCell_Kind::Drop_Down), Numbers(7)),
                 Column(897, 200, "Mnemonic")};
    return d;
}

TTable_Desc BACnet_Write_Desc() {
    QStringList data_types;
    for (const char* t : k_data_types)
        data_types << QString::fromLatin1(t);
    TTable_Desc d;
    d.Grid_Name = QStringLiteral("ACG2");
    d.Page_Name = QStringLiteral("TS_BACnet_Write");
    d.Page_Text = 885;
    d.Data_Rows = BACnet_Access_Rows;
    d.Key_Col = 1;
    d.Section = QStringLiteral("BACnet_Write");
    // Indices 0..14. Data_Type (3) comes before Instance, so Instance is 4, Property 5, Priority
    // 6, NumByte 7, OnChange 8, OnTimer 9, PollTime 10 and MaxError 11; BACnet_Write_Checks uses
    // these.
    d.Columns = {Row_Number(898),
                 Column(899, 110, "IP_Address_Slave_ID"),
                 With_Items(Column(901, 160, "Object_Type", TCell_Kind::Drop_Down_Edit),
                            Names_Of(std::initializer_list<TObject_Type>{
                                k_object_types[2], k_object_types[4], k_object_types[6],
                                k_object_types[7], k_object_types[8], k_object_types[9]})),
                 With_Items(Column(902, 120, "Data_Type", TCell_Kind::Drop_Down), data_types),
                 Column(903, 70, "Instance"),
                 With_Items(Column(904, 140, "Property", TCell_Kind::Drop_Down_Edit),
                            {QString::fromLatin1(k_properties[0].Name)}),
                 Column(905, 60, "Priority"),
                 Column(906, 60, "NumByte"),
                 Column(907, 60, "OnChange", TCell_Kind::Check),
                 Column(908, 60, "OnTimer", TCell_Kind::Check),
                 Column(909, 80, "PollTime"),
                 Column(910, 70, "MaxError"),
                 With_Items(Column(911, 70, "Position", TCell_Kind::Drop_Down), Numbers(5999)),
                 With_Items(Column(912, 70, "StartBit", TCell_Kind::Drop_Down), Numbers(7)),
                 Column(913, 160, "Mnemonic")};
    return d;
}

TTable_File BACnet_Access_File() {
    return {QStringLiteral("BACnet_Master_Access"), QStringLiteral("SW_VERSION = 1.000")};
}

// For example, type 2 gives 2, so rows are keyed by Object Type.
int BACnet_Access_Key_Col(int bacnet_type) {
    return bacnet_type == 0 || bacnet_type == 1 ? 1 : 2;
}

// In column order: key (1), Object Type (2), Instance (3), Property (4), NumByte (5), PollTime
// (6), MaxError (7). The text ids follow the same order.
QVector<TRow_Check> BACnet_Read_Checks(int bacnet_type) {
    return {
        Key_Check(bacnet_type, 916, 917), Object_Type_Check(0, 918),
        Range_Check(3, 0, 65535, 919),    Property_Check(4, 0, 920),
        Range_Check(5, 0, 255, 921),      Range_Check(6, 0, 100000000, 922),
        Range_Check(7, 0, 65535, 923),
    };
}

QVector<TRow_Check> BACnet_Write_Checks(int bacnet_type) {
    return {
        Key_Check(bacnet_type, 925, 926),
        Object_Type_Check(1, 927),
        Range_Check(4, 0, 65535, 928),
        Property_Check(5, 1, 929),
        [](const TGrid_Table& g, int r) -> std::optional<QString> {
            // The Data Type check (column 3). It uses the object type and property found again
            // from columns 2 and 5.
            const int obj = Check_Object_Type(g.Cell(2, r), 1);
            const int prop = Check_Property(g.Cell(5, r), 1, obj);
            if (Check_Data_Type(g.Cell(3, r), obj, prop) != -1) return std::nullopt;
            return LT(936) + Aspected_Data_Type_Value(obj, prop);
        },
        Range_Check(6, 0, 3, 931),
        [](const TGrid_Table& g, int r) -> std::optional<QString> {
            // The NumByte limit (column 7) depends on the data type in column 3. For example, with
            // "Boolean", NumByte 2 fails with LT(932) followed by "1".
            const int max = Check_Num_Byte_Max(g.Cell(3, r));
            if (In_Range(g.Cell(7, r), 0, max)) return std::nullopt;
            return LT(932) + QString::number(max);
        },
        [](const TGrid_Table& g, int r) -> std::optional<QString> {
            // PollTime (column 10) is checked only when OnTimer holds "y" or "Y"; otherwise any
            // value passes.
            if (g.Cell(9, r).toUpper() != QLatin1String("Y")) return std::nullopt;
            if (In_Range(g.Cell(10, r), 0, 100000000)) return std::nullopt;
            return LT(933);
        },
        Range_Check(11, 0, 65535, 934),
    };
}

} // namespace tables
