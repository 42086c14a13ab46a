#pragma once
// The IEC 61850 variable table of one slave (edit mode) or of every slave read from
// IEC61850_Variables.xml (view mode), as the table-window frame describes it, with its row
// checks: position inside the slave's input (read-only rows) or output bytes, a type, the
// length the type needs, a start bit for bit variables, a conversion and a multiplication
// factor that is "None" or a number. Disabled rows are not checked.
#include "tables/UTable_Frame.h"

#include <QChar>

namespace tables {

enum TIEC61850_Column : int {
    IEC_Col_N = 0,
    IEC_Col_Enable = 1,
    IEC_Col_Name = 2, // key
    IEC_Col_Type = 3,
    IEC_Col_Length = 4,
    IEC_Col_Read_Only = 5,
    IEC_Col_ID_PROFIBUS = 6, // owner column, view mode only
    IEC_Col_Position = 7,
    IEC_Col_Start_Bit = 8,
    IEC_Col_Conversion = 9,
    IEC_Col_Molt_Factor = 10,
    IEC_Col_Swap = 11,
    IEC_Col_Swap_Word = 12,
    IEC_Col_Mnemonic = 13,
    IEC_Col_Count = 14,
};

constexpr int IEC61850_Data_Rows = 512;
constexpr int IEC61850_Error_Prefix = 1429;

TTable_Desc IEC61850_Variables_Desc();

// The message (bound included) of the first check that row `row` fails, or nothing. `bytes_in`
// bounds the positions of read-only rows, `bytes_out` the others; `separator` is the decimal
// separator of the system.
std::optional<QString> IEC61850_Row_Check(const shell::TGrid_Table& grid, int row, int bytes_in,
                                          int bytes_out, QChar separator);

} // namespace tables
