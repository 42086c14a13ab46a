#pragma once
// The three CANopen tables of device types 8 and 13, as descriptions over the table frame: the
// PDO table (receive and transmit PDOs), the SDO client table and the SDO server table. Each has
// two pages with a grid each, a file of its own with one section per page, and row checks that
// look up the PROFIBUS slaves of the network (the last slave with the row's ID counts).
#include "shell/UPROFI_Network_Types.h"
#include "tables/UTable_Frame.h"

#include <functional>

namespace tables {

enum class TCANopen_Table { PDO, SDO_Client, SDO_Server };

// The slaves the checks look up (the network window's records as they stand).
using TSlave_Source = std::function<QVector<profibus::Device>()>;

struct TCANopen_Page {
    TTable_Desc Desc;
    int Prefix_Text = -1; // "Error row "
    QVector<TRow_Check> Checks;
};

struct TCANopen_Desc {
    QString Instance;   // "FSet_PDO_Access"
    int First_Text = 0; // caption; description, pages, headers and buttons follow
    int Page_Texts[2] = {};
    int OK_Text = 0; // OK; Cancel and Delete Row follow
    int Delete_Question = 0;
    int Width = 834;
    int Height = 371;
    TTable_File File;
    TCANopen_Page Pages[2];
};

// The description of a table with the checks bound to `slaves`.
TCANopen_Desc CANopen_Desc(TCANopen_Table table, TSlave_Source slaves);

// SDO server rows of the two pages that name the same index and sub-index (compared as
// numbers): the message for the first such pair, or nothing.
std::optional<QString> SDO_Server_Duplicate(const shell::TGrid_Table& read,
                                            const shell::TGrid_Table& write);

} // namespace tables
