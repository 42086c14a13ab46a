#pragma once
// The row checks of the BACnet object window, in the order the window runs them: engineering
// unit, position, start bit or length, and that the value ends inside the slave's bytes. Every
// type whose value is sized by the Length column needs a Length of at least 1.
#include "shell/Comon_Grid.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tables {

// Columns of both object grids.
enum TBACnet_Column : int {
    BACnet_Col_N = 0,
    BACnet_Col_Data_Type = 1,
    BACnet_Col_Eng_Unit = 2,
    BACnet_Col_Device = 3, // PROFIBUS ID of the owning slave; view mode only
    BACnet_Col_Position = 4,
    BACnet_Col_Start_Bit = 5,
    BACnet_Col_Length = 6,
    BACnet_Col_Swap = 7,
    BACnet_Col_Mnemonic = 8,
    BACnet_Col_Count = 9,
};

constexpr int BACnet_Data_Rows = 2000;

// The Data Type items of the read and of the write grid, in list order.
const QStringList& BACnet_Read_Types();
const QStringList& BACnet_Write_Types();

// The Length that picking a Data Type in the write grid presets; nothing for another text.
std::optional<QString> BACnet_Write_Length_Preset(const QString& dataType);

// The message of the first check that row `row` fails (the bound of a position message
// included), or nothing. `write` selects the write grid's checks; `bytes` is the slave's input
// (read grid) or output (write grid) byte count.
std::optional<QString> BACnet_Row_Check(const shell::TGrid_Table& grid, int row, bool write,
                                        int bytes);

// Text numbers of the Length messages that the built-in table had no wording for.
enum TBACnet_Length_Text : int {
    Txt_Length_Analog_Value = 1867,
    Txt_Length_Multi_State_Input = 1868,
    Txt_Length_Multi_State_Value = 1869,
    Txt_Length_Accumulator = 1870,
    Txt_Length_Life_Safety_Point = 1871,
    Txt_Length_Life_Safety_Zone = 1872,
    Txt_Length_Access_Door = 1873,
    Txt_Length_Read_At_Least_1 = 1874,
    Txt_Length_Write_At_Least_1 = 1875,
};

} // namespace tables
