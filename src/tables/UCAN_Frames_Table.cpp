/*
 * Builds the description of the CAN receive or send frame table and its single row check. The
 * columns are the row number, the visible frame fields and then eight hidden DefByte columns. The
 * check gathers a row's cells from column 1 onward, passes them to Check_CAN_Frame and turns the
 * text number it returns into a translated message.
 */
#include "tables/UCAN_Frames_Table.h"

#include "shell/ULanguage.h"

namespace tables {

namespace {

TTable_Column Column(const char* name, int header, int width, TCell_Kind kind = TCell_Kind::Text,
                     const QStringList& items = {}) {
    TTable_Column c;
    c.Name = QString::fromLatin1(name);
    c.Header_Text = header;
    c.Width = width;
    c.Kind = kind;
    c.Items = items;
    return c;
}

} // namespace

TTable_Desc CAN_Frame_Desc(bool send) {
    TTable_Desc d;
    d.Grid_Name = QStringLiteral("sga");
    d.Data_Rows = CAN_Frame_Rows;
    d.Key_Col = 1;
    // Header texts run on from h: receive uses 998 to 1003 and send uses 1045 to 1051, so each
    // window's column order must match its block of texts.
    const int h = send ? 1045 : 998; // header text of column 0; the others follow it
    d.Columns = {Column("N", h, 32, TCell_Kind::Read_Only), Column("CobID", h + 1, 100),
                 Column("Type", h + 2, 130, TCell_Kind::Drop_Down, CAN_Frame_Types()),
                 Column("Dimension", h + 3, 90)};
    if (send) {
        d.Columns << Column("Send Frame Type", h + 4, 130, TCell_Kind::Drop_Down, CAN_Send_Modes())
                  << Column("Timer Send", h + 5, 90) << Column("Mnemonic", h + 6, 150);
    } else {
        d.Columns << Column("TimeOut", h + 4, 90) << Column("Mnemonic", h + 5, 320);
    }
    // The frame's byte map rides along with its row.
    for (int k = 1; k <= 8; ++k) {
        TTable_Column c = Column("", -1, 40);
        c.Name = QStringLiteral("DefByte%1").arg(k);
        c.Hidden = true;
        d.Columns << c;
    }
    return d;
}

QVector<TRow_Check> CAN_Frame_Checks(bool send) {
    return {[send](const shell::TGrid_Table& g, int row) -> std::optional<QString> {
        QStringList cells;
        // Reads every column after the row number, the hidden byte-map columns included, because
        // Check_CAN_Frame expects a row in that form.
        for (int c = 1; c < g.Col_Count(); ++c)
            cells << g.Cell(c, row);
        if (const auto text = Check_CAN_Frame(cells, send)) return shell::LT(*text);
        return std::nullopt;
    }};
}

int CAN_Frame_Prefix_Text(bool send) {
    return send ? 1052 : 1004;
}

} // namespace tables
