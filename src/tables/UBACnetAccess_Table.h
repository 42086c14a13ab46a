#pragma once
// The BACnet client requests of device type 9: what the converter reads from other BACnet
// devices (read table) and writes to them (write table), with the place of each value in the
// converter's data. Columns, checks, hints and the request file, as the table-window frame
// takes them. Object-type codes are this table's own, not the BACnet object-type numbers.
#include "tables/UTable_Frame.h"

namespace tables {

constexpr int BACnet_Access_Rows = 512;

// read_write: 0 read table, 1 write table. The code of the object type (1..10, or 128..1023 for
// a proprietary type typed as a number), -1 when invalid for that table.
int Check_Object_Type(const QString& text, int read_write);
// The byte count of the property (1..49), 100 for Present Value, 200 for a proprietary property
// typed as a number 512..4194303; -1 when invalid for that table and object type.
int Check_Property(const QString& text, int read_write, int obj_type);
// 1000 when property is not Present Value (no check); for Present Value the value's size (4, 8,
// or 1 for Enumerated and for any data type of a proprietary object type) when the data type
// fits the object type, -1 when it does not.
int Check_Data_Type(const QString& text, int obj_type, int property_val);
// The data type Present Value of the object type needs; empty otherwise.
QString Aspected_Data_Type_Value(int obj_type, int property_val);
// The largest NByte of a write by data type.
int Check_Num_Byte_Max(const QString& text);
// Four parts separated by ".", each an integer 0..255.
bool Check_IP_Address(const QString& text);
// Hint of a read-table cell: the NByte column (5) of a row with Object Type and Property shows
// the byte count the request reads; every other cell has none.
QString Str_Hint_Read(const shell::TGrid_Table& grid, int row, int col);

// Read table ACG1 (11 columns) and write table ACG2 (15 columns) on pages TS_BACnet_Read and
// TS_BACnet_Write, sections BACnet_Read and BACnet_Write of the request file.
TTable_Desc BACnet_Read_Desc();
TTable_Desc BACnet_Write_Desc();
// Root BACnet_Master_Access, comment "SW_VERSION = 1.000" after it.
TTable_File BACnet_Access_File();
// The key column for the client type: column 1 for types 0 (IP address) and 1 (slave ID),
// column 2 (Object Type) otherwise.
int BACnet_Access_Key_Col(int bacnet_type);
// The row checks of each table, in order, for the client type.
QVector<TRow_Check> BACnet_Read_Checks(int bacnet_type);
QVector<TRow_Check> BACnet_Write_Checks(int bacnet_type);

} // namespace tables
