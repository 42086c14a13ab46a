#pragma once
// The exchange between a slave's rule list and the grid of its per-slave table window, as the
// network window's launchers do it: clear the grid, fill one rule a row, and after OK read the
// rows back into new rules. A column description names the rule field that each grid column
// carries; hidden columns are columns like any other. Used by the BACnet, IEC 61850 and MQTT
// launchers.
#include "shell/Comon_Grid.h"
#include "shell/UPROFI_Network_Types.h"

#include <QList>
#include <QString>
#include <span>
#include <vector>

namespace profibus {

// One grid column and the rule field it carries.
template <class Rule> struct TRule_Column {
    int Column;
    QString Rule::*Field;
    QString Blank = {}; // what a cleared row holds in this column (e.g. "Y" in an Enable column)
};

// The rules read back from a grid. Gap_Row is the first row with a key below the first empty key
// cell (0 when there is none): such a grid is refused, not read in part (the table windows
// refuse it on OK already).
template <class Rule> struct TRule_Read_Back {
    QList<Rule> Rules;
    int Gap_Row = 0;
};

// A key cell ends the table when it is blank after trimming.
inline bool Rule_Key_Empty(const QString& text) {
    return text.trimmed().isEmpty();
}

// Every data row: column 0 its row number, every other cell empty, then each described column
// its Blank text.
template <class Rule>
void Clear_Rule_Grid(shell::TGrid_Table& grid, std::span<const TRule_Column<Rule>> columns) {
    for (int r = 1; r < grid.Row_Count(); ++r) {
        grid.Set_Cell(0, r, QString::number(r));
        for (int c = 1; c < grid.Col_Count(); ++c)
            grid.Set_Cell(c, r, QString());
        for (const TRule_Column<Rule>& col : columns)
            if (!col.Blank.isEmpty()) grid.Set_Cell(col.Column, r, col.Blank);
    }
}

// Rule k into data row k + 1, each field into its column; other cells stay as they are. False,
// and nothing written, when the list has more rules than the grid has data rows.
template <class Rule>
bool Fill_Rule_Grid(shell::TGrid_Table& grid, const QList<Rule>& rules,
                    std::span<const TRule_Column<Rule>> columns) {
    if (rules.size() > grid.Row_Count() - 1) return false;
    for (qsizetype k = 0; k < rules.size(); ++k)
        for (const TRule_Column<Rule>& col : columns)
            grid.Set_Cell(col.Column, static_cast<int>(k) + 1, rules[k].*col.Field);
    return true;
}

// Data rows from 1 up to the first row whose key cell is blank after trimming (or the last
// row); each row a new rule (the rule's defaults, then every described field from its column,
// text unchanged).
template <class Rule>
TRule_Read_Back<Rule> Read_Rule_Grid(const shell::TGrid_Table& grid, int keyColumn,
                                     std::span<const TRule_Column<Rule>> columns) {
    TRule_Read_Back<Rule> out;
    int r = 1;
    for (; r < grid.Row_Count() && !Rule_Key_Empty(grid.Cell(keyColumn, r)); ++r) {
        Rule rule;
        for (const TRule_Column<Rule>& col : columns)
            rule.*col.Field = grid.Cell(col.Column, r);
        out.Rules.append(rule);
    }
    for (++r; r < grid.Row_Count(); ++r) {
        if (!Rule_Key_Empty(grid.Cell(keyColumn, r))) {
            out.Gap_Row = r;
            out.Rules.clear();
            break;
        }
    }
    return out;
}

// The BACnet object grids (read and write alike): columns 1 Data Type (key), 2 Eng. Unit,
// 4 Position, 5 Start Bit, 6 Length, 7 Swap (a check box, "N" in a cleared row), 8 Mnemonic;
// column 3 (PROFIBUS Device) carries no field.
constexpr int BACnet_Key_Column = 1;
std::span<const TRule_Column<TBACnet_Rule>> BACnet_Rule_Columns();

// The IEC 61850 variable grid: columns 1 Enable ("Y" in a cleared row), 2 Name (key), 3 Type,
// 4 Length, 5 Read Only, 7 Position, 8 Start Bit, 9 Conversion, 10 Molt. Factor, 11 Swap,
// 12 Swap Word, 13 Mnemonic; column 6 (ID PROFIBUS) carries no field.
constexpr int IEC61850_Key_Column = 2;
std::span<const TRule_Column<TIEC61850_Server>> IEC61850_Rule_Columns();

} // namespace profibus
