/*
 * Describes the publish and subscribe grids of the MQTT topic window and checks their rows.
 * MQTT_Topic_Table_Desc fills one TTable_Desc per page, using local helpers that add items to a
 * column, hide it or make it the owner column. The column order it builds must match the Pub_ and
 * Sub_ indexes that MQTT_Row_Check uses to read cells. The check returns the message of the first
 * rule that fails, or nothing when the row passes.
 */
#include "tables/UMQTT_Set_Topic_Table.h"

#include "shell/Comon.h"
#include "shell/ULanguage.h"

namespace tables {

using shell::LT;

namespace {

// Each helper takes a column by value and returns the changed copy, so helpers can wrap
// Make_Column inline and nest, as in Hidden(Drop_Down(...)).
TTable_Column Drop_Down(TTable_Column c, QStringList items) {
    c.Items = std::move(items);
    return c;
}

TTable_Column Hidden(TTable_Column c) {
    c.Hidden = true;
    return c;
}

// Gives the owner column width 0 and a View_Width of 100, the same as the IEC table's owner
// column.
TTable_Column Owner(TTable_Column c) {
    c.Owner = true;
    c.Width = 0;
    c.View_Width = 100;
    return c;
}

QStringList QoS_Items() {
    return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
}

QStringList Data_Type_Items() {
    return {QStringLiteral("Int"), QStringLiteral("Float"), QStringLiteral("String"),
            QStringLiteral("Base64")};
}

// Channels 0 to 63 followed by "All", 65 items in total.
QStringList Channel_Items() {
    QStringList items;
    for (int i = 0; i < 64; ++i)
        items << QString::number(i);
    items << QStringLiteral("All");
    return items;
}

// Texts of the checks, publish and subscribe.
struct TCheck_Texts {
    // Text numbers of each check in MQTT_Row_Check order; the publish and subscribe sets differ
    // only in their numbers.
    int QoS, Data_Type, Dim_Int, Dim_Float, Dim_Other, Position, Template;
};
constexpr TCheck_Texts Pub_Texts{1940, 2152, 2153, 2154, 2155, 2156, 2178};
constexpr TCheck_Texts Sub_Texts{1941, 2157, 2158, 2159, 2160, 2161, 2180};
constexpr int Txt_Time = 2189;
// Upper bound of Time(ms) for timed publish rows; the lower bound is 1.
constexpr int Max_Time = 999999999;

int Number(const shell::TGrid_Table& g, int col, int row) {
    // An empty or non-numeric cell reads as -1, which every range check below rejects.
    return shell::Str_To_Int_Def(g.Cell(col, row), -1);
}

// The type arrives upper-cased and trimmed. INT accepts 1, 2, 4 or 8 bytes and FLOAT accepts 4 or
// 8. String, Base64 or any other text accepts any dimension of 1 or more.
bool Dimension_Ok(const QString& type, int dim) {
    if (type == QLatin1String("INT")) return dim == 1 || dim == 2 || dim == 4 || dim == 8;
    if (type == QLatin1String("FLOAT")) return dim == 4 || dim == 8;
    return dim >= 1;
}

} // namespace

bool Error_In_Topic_Template(const QString& text) {
    // Counts "$" signs only: "$VALUE$" has two and passes, "$VALUE" has one and fails. A text with
    // no "$", such as an empty template, also passes.
    return text.count(QLatin1Char('$')) % 2 != 0;
}

TTable_Desc MQTT_Topic_Table_Desc(bool subscribe) {
    using K = TCell_Kind;
    TTable_Desc d;
    d.Data_Rows = MQTT_Data_Rows;
    d.Key_Col = 1;
    d.Section_Required = true;
    // On each page the Template column offers "$VALUE$" but also accepts typed text.
    TTable_Column tmpl;
    if (!subscribe) {
        d.Grid_Name = QStringLiteral("ACG_Pub");
        d.Page_Name = QStringLiteral("TS_MQTT_Publish");
        d.Page_Text = 2133;
        d.Section = QStringLiteral("MQTT_Publish");
        tmpl = Drop_Down(Make_Column("Template", 2135, 2136, 160, K::Drop_Down_Edit, "Template"),
                         {QStringLiteral("$VALUE$")});
        // The order must match Pub_Topic to Pub_Mnemonic: 19 columns, numbered 0 to 18, hidden
        // ones included.
        d.Columns = {
            Make_Column("N", 2114, -1, 40, K::Read_Only, ""),
            Make_Column("Topic", 2115, 2119, 220, K::Text, "Topic", true),
            Make_Column("Retained", 2116, 2120, 70, K::Check, "Retained", true),
            Drop_Down(Make_Column("QoS", 2117, 2121, 48, K::Drop_Down, "QoS", true), QoS_Items()),
            Drop_Down(Make_Column("Data Type", 2137, 2140, 80, K::Drop_Down, "DataType"),
                      Data_Type_Items()),
            Make_Column("Dimension", 2138, 2141, 80, K::Text, "Dimension"),
            Owner(Make_Column("ID PROFIBUS", 2300, 2301, 0, K::Text, "ID_PROFIBUS")),
            Make_Column("Position", 2139, 2142, 64, K::Text, "Position"),
            Hidden(Make_Column("IP Address", 2162, 2164, 110, K::Text, "IPAddress")),
            Hidden(Make_Column("Input Template", 2163, 2165, 120, K::Text, "InputTemplate")),
            tmpl,
            Make_Column("OnChange", 2181, 2182, 80, K::Check, "OnChange"),
            Make_Column("OnCMD", 2183, 2186, 64, K::Check, "OnCMD"),
            Make_Column("OnTimer", 2184, 2187, 70, K::Check, "OnTimer"),
            Make_Column("Time(ms)", 2185, 2188, 80, K::Text, "Time"),
            // Channel, Swap and Swap Word are not kept in the rule file.
            Hidden(Drop_Down(Make_Column("Channel", 2190, 2191, 64, K::Drop_Down, ""),
                             Channel_Items())),
            Hidden(Make_Column("Swap", 2193, 2195, 48, K::Check, "")),
            Hidden(Make_Column("Swap Word", 2194, 2196, 84, K::Check, "")),
            Make_Column("Mnemonic", 2118, 2122, 200, K::Text, "Mnemonic", true),
        };
        return d;
    }
    d.Grid_Name = QStringLiteral("ACG_Sub");
    d.Page_Name = QStringLiteral("TS_MQTT_Subscribe");
    d.Page_Text = 2134;
    d.Section = QStringLiteral("MQTT_Subscribe");
    tmpl = Drop_Down(Make_Column("Template", 2146, 2150, 160, K::Drop_Down_Edit, "Template"),
                     {QStringLiteral("$VALUE$")});
    // The order must match the Sub_ indexes: 16 columns. Retained stays as a hidden column at
    // index 2, so the first eight columns sit at the same indexes as on the publish page.
    d.Columns = {
        Make_Column("N", 2124, -1, 40, K::Read_Only, ""),
        Make_Column("Topic", 2125, 2129, 220, K::Text, "Topic", true),
        Hidden(Make_Column("Retained", 2126, 2130, 70, K::Check, "Retained", true)),
        Drop_Down(Make_Column("QoS", 2127, 2131, 48, K::Drop_Down, "QoS", true), QoS_Items()),
        Drop_Down(Make_Column("Data Type", 2143, 2147, 80, K::Drop_Down, "DataType"),
                  Data_Type_Items()),
        Make_Column("Dimension", 2144, 2148, 80, K::Text, "Dimension"),
        Owner(Make_Column("ID PROFIBUS", 2302, 2303, 0, K::Text, "ID_PROFIBUS")),
        Make_Column("Position", 2145, 2149, 64, K::Text, "Position"),
        Hidden(Make_Column("IP Address", 2166, 2170, 110, K::Text, "IPAddress")),
        Hidden(Make_Column("Port", 2167, 2171, 64, K::Text, "Port")),
        Hidden(Drop_Down(Make_Column("Type", 2168, 2172, 64, K::Drop_Down, "EthType"),
                         {QStringLiteral("TCP"), QStringLiteral("UDP")})),
        Hidden(Make_Column("Input Template", 2169, 2173, 120, K::Text, "InputTemplate")),
        tmpl,
        Hidden(Make_Column("Swap", 2193, 2197, 48, K::Check, "")),
        Hidden(Make_Column("Swap Word", 2194, 2198, 84, K::Check, "")),
        Make_Column("Mnemonic", 2128, 2132, 200, K::Text, "Mnemonic", true),
    };
    return d;
}

std::optional<QString> MQTT_Row_Check(const shell::TGrid_Table& g, int row, bool subscribe,
                                      int limit) {
    // All column indexes and texts are chosen once for the direction, so the checks below serve
    // both pages.
    const TCheck_Texts& t = subscribe ? Sub_Texts : Pub_Texts;
    const int qos = subscribe ? Sub_QoS : Pub_QoS;
    const int type_col = subscribe ? Sub_Data_Type : Pub_Data_Type;
    const int dim_col = subscribe ? Sub_Dimension : Pub_Dimension;
    const int pos_col = subscribe ? Sub_Position : Pub_Position;
    const int tmpl_col = subscribe ? Sub_Template : Pub_Template;

    // QoS is checked here, not first when the device is updated.
    const int q = Number(g, qos, row);
    // An empty or non-numeric QoS reads as -1 and fails.
    if (q < 0 || q > 2) return LT(t.QoS);
    // Upper-casing lets "Int" and "Float" match "INT" and "FLOAT" in Dimension_Ok.
    const QString type = g.Cell(type_col, row).toUpper().trimmed();
    if (type.isEmpty()) return LT(t.Data_Type);
    if (!Dimension_Ok(type, Number(g, dim_col, row))) {
        if (type == QLatin1String("INT")) return LT(t.Dim_Int);
        if (type == QLatin1String("FLOAT")) return LT(t.Dim_Float);
        return LT(t.Dim_Other);
    }
    const int position = Number(g, pos_col, row);
    // For example, a limit of 1440 accepts positions 0 to 1439, and the message ends with 1439.
    if (position < 0 || position >= limit) return LT(t.Position) + QString::number(limit - 1);
    // Only checks that "$" signs come in pairs; keyword names are not checked.
    if (Error_In_Topic_Template(g.Cell(tmpl_col, row).trimmed())) return LT(t.Template);
    // Time is checked only on publish rows whose OnTimer is "Y"; on any other row an empty or
    // invalid Time passes.
    if (!subscribe && g.Cell(Pub_OnTimer, row).toUpper().trimmed() == QLatin1String("Y")) {
        const int time = Number(g, Pub_Time, row);
        if (time < 1 || time > Max_Time) return LT(Txt_Time);
    }
    return std::nullopt;
}

} // namespace tables
