/*
 * Describes the IEC 61850 variable grid and checks one of its rows against the slave's byte
 * counts. The grid has fourteen columns, each with its header and hint texts, width, cell kind and
 * the attribute it is stored under. IEC61850_Row_Check stops at the first rule that fails and
 * returns that rule's translated message, so the order of the checks decides which error the user
 * sees.
 */
#include "tables/UIEC61850_Variables_Table.h"

#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "shell/ULanguage.h"

namespace tables {

namespace {

TTable_Column Check(const char* name, int header, int hint, int width, const char* attribute,
                    const char* fallback) {
    // A check-box column that also carries the default text given for it in the column list below.
    TTable_Column c = Make_Column(name, header, hint, width, TCell_Kind::Check, attribute);
    c.Default = QString::fromLatin1(fallback);
    return c;
}

} // namespace

TTable_Desc IEC61850_Variables_Desc() {
    TTable_Desc d;
    d.Grid_Name = QStringLiteral("ACG");
    d.Data_Rows = IEC61850_Data_Rows;
    d.Key_Col = IEC_Col_Name;

    // Every attribute is read on its own: a missing one leaves the reset value, "Y" for
    // Enable, "N" for the other check boxes, empty text for the rest.
    TTable_Column type = Make_Column("Type", 1417, 1424, 110, TCell_Kind::Drop_Down, "Type");
    type.Items = {QStringLiteral("Int"), QStringLiteral("Float"), QStringLiteral("Digital (Bit)")};
    // The owner column has width 0 and a separate View_Width of 100.
    TTable_Column owner =
        Make_Column("ID PROFIBUS", 1446, 1447, 0, TCell_Kind::Text, "ID_PROFIBUS");
    owner.Owner = true;
    owner.View_Width = 100;
    TTable_Column bit = Make_Column("Start Bit", 1432, 1435, 70, TCell_Kind::Drop_Down, "StartBit");
    // Start bits 0 to 7, one for each bit of a byte.
    for (int i = 0; i < 8; ++i)
        bit.Items << QString::number(i);
    TTable_Column conversion =
        Make_Column("Conversion", 1433, 1436, 110, TCell_Kind::Drop_Down, "Conversion");
    conversion.Items = {QStringLiteral("None"), QStringLiteral("Int to Float"),
                        QStringLiteral("Float to Int")};
    TTable_Column factor = Make_Column("Molt. Factor", 1434, 1437, 100, TCell_Kind::Drop_Down_Edit,
                                       "MultiplicationFactor");
    // "None" is the only listed item; any other factor is typed in and must convert to a number in
    // IEC61850_Row_Check.
    factor.Items = {QStringLiteral("None")};

    d.Columns = {
        Make_Column("N", 1414, -1, 40, TCell_Kind::Read_Only, ""),
        Check("Enable", 1415, 1422, 60, "Enable", "Y"),
        Make_Column("Name", 1416, 1423, 200, TCell_Kind::Text, "Name"),
        type,
        Make_Column("Length", 1418, 1425, 64, TCell_Kind::Text, "Length"),
        Check("Read Only", 1419, 1426, 80, "ReadOnly", "N"),
        owner,
        Make_Column("Position", 1420, 1427, 70, TCell_Kind::Text, "Position"),
        bit,
        conversion,
        factor,
        Check("Swap", 1442, 1444, 50, "Swap", "N"),
        Check("Swap Word", 1443, 1445, 84, "SwapWord", "N"),
        Make_Column("Mnemonic", 1421, 1428, 200, TCell_Kind::Text, "Mnemonic"),
    };
    return d;
}

std::optional<QString> IEC61850_Row_Check(const shell::TGrid_Table& g, int row, int bytes_in,
                                          int bytes_out, QChar separator) {
    using shell::LT;
    // Disabled rows skip every check, so they may hold any values.
    if (!shell::Row_Enabled(g.Cell(IEC_Col_Enable, row))) return std::nullopt;

    const bool read_only = g.Cell(IEC_Col_Read_Only, row).toUpper() == QLatin1String("Y");
    // "Y" in any case marks a read-only row, which addresses the slave's input bytes; any other
    // row addresses its output bytes.
    const int bytes = read_only ? bytes_in : bytes_out;
    const int32_t position = shell::Str_To_Int_Def(g.Cell(IEC_Col_Position, row), -1);
    // A missing or non-numeric position reads as -1 and fails. The message names the highest
    // allowed index: with 10 bytes it ends with 9, and with 0 bytes every position fails and the
    // message ends with -1.
    if (position < 0 || position >= bytes) return LT(1430) + QString::number(bytes - 1);

    const QString type = g.Cell(IEC_Col_Type, row);
    if (type.trimmed().isEmpty()) return LT(1448);

    const int32_t length = shell::Str_To_Int_Def(g.Cell(IEC_Col_Length, row), -1);
    // The type decides the allowed Length: Digital (Bit) needs 1, Float needs 4, and any other
    // type needs 1, 2 or 4. An unreadable length reads as -1 and fails in every case.
    const bool bit = type == QLatin1String("Digital (Bit)");
    if (bit) {
        if (length != 1) return LT(1449);
    } else if (type == QLatin1String("Float")) {
        if (length != 4) return LT(1450);
    } else if (length != 1 && length != 2 && length != 4) {
        return LT(1451);
    }

    if (bit && g.Cell(IEC_Col_Start_Bit, row).trimmed().isEmpty()) return LT(1438);
    if (g.Cell(IEC_Col_Conversion, row).trimmed().isEmpty()) return LT(1439);

    const QString factor = g.Cell(IEC_Col_Molt_Factor, row).trimmed();
    float value = 0;
    // "None" is matched in any case. Any other text must be accepted by Text_To_Float with the
    // given decimal separator.
    if (factor.toUpper() != QLatin1String("NONE") &&
        !shell::Text_To_Float(factor, separator, value))
        return LT(1440);
    return std::nullopt;
}

} // namespace tables
