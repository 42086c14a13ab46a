// The rule-grid exchange of the per-slave launchers: clear, fill and read back field by field,
// the key rule (blank after trimming), a filled row below the end refused, a list longer than
// the grid refused, and a column whose cleared cell is not empty.
#include "profibus/UPROFI_Network_Rule_Grid.h"

#include <gtest/gtest.h>

using namespace profibus;

namespace {

// Row 0 is the header and rows 1 to dataRows hold rules; column 3 is hidden and column 7 is a
// check box, the layout the BACnet columns expect.
shell::TGrid_Table BACnet_Grid(int dataRows = 5) {
    shell::TGrid_Table g(dataRows + 1, 9);
    g.Set_Hidden(3, true);
    g.Set_Check_Box(7, true);
    return g;
}

// Fields are set in argument order: data type, engineering unit, position, start bit, length, swap
// and mnemonic.
TBACnet_Rule Rule(const char* type, const char* unit, const char* pos, const char* bit,
                  const char* len, const char* swap, const char* name) {
    TBACnet_Rule r;
    r.DataType = QString::fromUtf8(type);
    r.EngUnit = QString::fromUtf8(unit);
    r.Position = QString::fromUtf8(pos);
    r.StartBit = QString::fromUtf8(bit);
    r.Length = QString::fromUtf8(len);
    r.Swap = QString::fromUtf8(swap);
    r.Mnemonic = QString::fromUtf8(name);
    return r;
}

TEST(RuleGrid, BACnetRulesRoundTripFieldByField) {
    // The third rule's blanks must survive both ways, because fields are neither trimmed on fill
    // nor on read.
    const QList<TBACnet_Rule> rules = {
        Rule("Analog Input", "62", "0", "", "4", "Y", "Temperature"),
        Rule("Binary Input", "95", "7", "3", "", "N", ""),
        Rule(" Analog Value ", "x", " 1", "0", "-1", "", "  two  blanks "),
    };
    shell::TGrid_Table g = BACnet_Grid();
    g.Set_Cell(3, 4, QStringLiteral("stale"));
    // Clearing removes the stale text in column 3, so the check below shows that filling never
    // writes the owner column.
    Clear_Rule_Grid(g, BACnet_Rule_Columns());
    ASSERT_TRUE(Fill_Rule_Grid(g, rules, BACnet_Rule_Columns()));
    for (int r = 1; r < g.Row_Count(); ++r) {
        EXPECT_EQ(g.Cell(0, r), QString::number(r));
        EXPECT_TRUE(g.Cell(3, r).isEmpty()) << "the owner column stays empty, hidden or not";
    }
    // The columns map as: 1 data type, 2 unit, 4 position, 5 start bit, 6 length, 7 swap, 8
    // mnemonic.
    EXPECT_EQ(g.Cell(1, 1), QStringLiteral("Analog Input"));
    EXPECT_EQ(g.Cell(2, 1), QStringLiteral("62"));
    EXPECT_EQ(g.Cell(4, 2), QStringLiteral("7"));
    EXPECT_EQ(g.Cell(5, 2), QStringLiteral("3"));
    EXPECT_EQ(g.Cell(6, 1), QStringLiteral("4"));
    EXPECT_EQ(g.Cell(7, 1), QStringLiteral("Y"));
    EXPECT_EQ(g.Cell(8, 3), QStringLiteral("  two  blanks "));
    EXPECT_TRUE(g.Cell(1, 4).isEmpty());

    const auto back = Read_Rule_Grid(g, BACnet_Key_Column, BACnet_Rule_Columns());
    // Gap_Row 0 means no filled row was found below the end of the rules.
    EXPECT_EQ(back.Gap_Row, 0);
    EXPECT_EQ(back.Rules, rules);
}

TEST(RuleGrid, EmptySlaveGivesClearedGridAndNoRules) {
    shell::TGrid_Table g = BACnet_Grid();
    for (int r = 1; r < g.Row_Count(); ++r)
        g.Set_Cell(8, r, QStringLiteral("old"));
    Clear_Rule_Grid(g, BACnet_Rule_Columns());
    ASSERT_TRUE(Fill_Rule_Grid(g, QList<TBACnet_Rule>{}, BACnet_Rule_Columns()));
    for (int r = 1; r < g.Row_Count(); ++r)
        for (int c = 1; c < g.Col_Count(); ++c)
            EXPECT_EQ(g.Cell(c, r), c == 7 ? QStringLiteral("N") : QString()) << c << "," << r;
    const auto back = Read_Rule_Grid(g, BACnet_Key_Column, BACnet_Rule_Columns());
    EXPECT_TRUE(back.Rules.isEmpty());
    EXPECT_EQ(back.Gap_Row, 0);
}

TEST(RuleGrid, ReadBackEndsAtABlankKeyAndRefusesRowsBelowIt) {
    struct TCase {
        QString key2, key3; // Data Type of rows 2 and 3 (row 1 is always filled)
        int mnemonicRow;    // a row that holds only a Mnemonic (no key), 0 for none
        int rules;
        int gap;
    };
    const QString av = QStringLiteral("Analog Value");
    // Column 1 is the key. Reading stops at the first key that is blank after trimming. A key
    // below that gap gives no rules and names the row: an empty row 2 with row 3 filled gives gap
    // 3. A row below the end holding only a Mnemonic is not counted as filled.
    const TCase cases[] = {
        {av, av, 0, 3, 0},
        {QString(), QString(), 0, 1, 0},
        {QStringLiteral("   "), QString(), 0, 1, 0},
        {QString(), av, 0, 0, 3},
        {QStringLiteral(" "), QString(), 5, 1, 0},
    };
    for (const TCase& c : cases) {
        shell::TGrid_Table g = BACnet_Grid();
        Clear_Rule_Grid(g, BACnet_Rule_Columns());
        g.Set_Cell(1, 1, QStringLiteral("Analog Input"));
        g.Set_Cell(1, 2, c.key2);
        g.Set_Cell(1, 3, c.key3);
        if (c.mnemonicRow) g.Set_Cell(8, c.mnemonicRow, QStringLiteral("left over"));
        const auto back = Read_Rule_Grid(g, BACnet_Key_Column, BACnet_Rule_Columns());
        EXPECT_EQ(back.Rules.size(), c.rules) << c.key2.toStdString() << c.mnemonicRow;
        EXPECT_EQ(back.Gap_Row, c.gap) << c.key2.toStdString() << c.mnemonicRow;
    }
}

TEST(RuleGrid, ListLongerThanTheGridIsRefusedUntouched) {
    shell::TGrid_Table g = BACnet_Grid(2);
    Clear_Rule_Grid(g, BACnet_Rule_Columns());
    const QList<TBACnet_Rule> three(3, Rule("Analog Input", "0", "0", "0", "1", "N", "a"));
    // Three rules for two data rows are refused before anything is written, so the grid stays
    // cleared.
    EXPECT_FALSE(Fill_Rule_Grid(g, three, BACnet_Rule_Columns()));
    EXPECT_TRUE(g.Cell(1, 1).isEmpty());
    EXPECT_TRUE(Fill_Rule_Grid(g, three.mid(0, 2), BACnet_Rule_Columns()));
    EXPECT_EQ(Read_Rule_Grid(g, BACnet_Key_Column, BACnet_Rule_Columns()).Rules.size(), 2);
}

TEST(RuleGrid, ColumnWithABlankTextOfItsOwn) {
    // An Enable column whose cleared cell is "Y", keyed on the Name column.
    using R = TIEC61850_Server;
    const std::vector<TRule_Column<R>> cols = {
        {1, &R::Enable, QStringLiteral("Y")}, {2, &R::Name}, {13, &R::Mnemonic}};
    const std::span<const TRule_Column<R>> columns(cols);
    shell::TGrid_Table g(4, 14);
    Clear_Rule_Grid(g, columns);
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(g.Cell(1, r), QStringLiteral("Y"));
    R rule;
    rule.Enable = QStringLiteral("N");
    rule.Name = QStringLiteral("v1");
    ASSERT_TRUE(Fill_Rule_Grid(g, QList<R>{rule}, columns));
    auto back = Read_Rule_Grid(g, 2, columns);
    EXPECT_EQ(back.Gap_Row, 0);
    ASSERT_EQ(back.Rules.size(), 1);
    EXPECT_EQ(back.Rules[0].Enable, QStringLiteral("N"));
    // Length has no column, so it keeps the default of a new rule.
    EXPECT_EQ(back.Rules[0].Length, QStringLiteral("4")) << "unmapped fields keep their defaults";
    g.Set_Cell(2, 3, QStringLiteral("v3"));
    // Row 3 gains a key while row 2 is blank, so the read reports gap 3.
    EXPECT_EQ(Read_Rule_Grid(g, 2, columns).Gap_Row, 3);
}

} // namespace
