#pragma once
// The two tables of the MQTT topic window ("MQTT Publish", "MQTT Subscribe") as the table-window
// frame describes them, their row checks, and the rule file sections that view mode lists.
// Columns are numbered in the full column list, hidden columns included.
#include "tables/UTable_Frame.h"

#include <optional>

namespace tables {

constexpr int MQTT_Data_Rows = 1024;
// Position limit of both pages: a Position must lie below it, whatever the slave's byte counts.
constexpr int MQTT_Position_Limit = 1440;

// Publish grid ACG_Pub (19 columns).
constexpr int Pub_Topic = 1;
constexpr int Pub_Retained = 2;
constexpr int Pub_QoS = 3;
constexpr int Pub_Data_Type = 4;
constexpr int Pub_Dimension = 5;
constexpr int Pub_ID_PROFIBUS = 6;
constexpr int Pub_Position = 7;
constexpr int Pub_IP_Address = 8;
constexpr int Pub_Input_Template = 9;
constexpr int Pub_Template = 10;
constexpr int Pub_OnChange = 11;
constexpr int Pub_OnCMD = 12;
constexpr int Pub_OnTimer = 13;
constexpr int Pub_Time = 14;
constexpr int Pub_Channel = 15;
constexpr int Pub_Swap = 16;
constexpr int Pub_Swap_Word = 17;
constexpr int Pub_Mnemonic = 18;
constexpr int Pub_Col_Count = 19;

// Subscribe grid ACG_Sub (16 columns).
constexpr int Sub_Topic = 1;
constexpr int Sub_Retained = 2;
constexpr int Sub_QoS = 3;
constexpr int Sub_Data_Type = 4;
constexpr int Sub_Dimension = 5;
constexpr int Sub_ID_PROFIBUS = 6;
constexpr int Sub_Position = 7;
constexpr int Sub_IP_Address = 8;
constexpr int Sub_Port = 9;
constexpr int Sub_Type = 10;
constexpr int Sub_Input_Template = 11;
constexpr int Sub_Template = 12;
constexpr int Sub_Swap = 13;
constexpr int Sub_Swap_Word = 14;
constexpr int Sub_Mnemonic = 15;
constexpr int Sub_Col_Count = 16;

// `subscribe` selects the subscribe table.
TTable_Desc MQTT_Topic_Table_Desc(bool subscribe);

// True when the text holds an odd number of "$" signs (keywords are written between two).
bool Error_In_Topic_Template(const QString& text);

// The checks of one row in the window's order (QoS, Data Type, Dimension, Position, Template,
// and on the publish page the timer); the message, or nothing when the row passes. `limit` is
// the Position limit of the page.
std::optional<QString> MQTT_Row_Check(const shell::TGrid_Table& grid, int row, bool subscribe,
                                      int limit);

} // namespace tables
