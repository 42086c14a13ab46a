#pragma once
// The engineering units of BACnet objects (numbers 0 to 236 of the standard's enumeration) as the
// unit picker lists them: 23 unit types, each with a type text and a run of consecutive unit-name
// texts. The k-th unit text of a type names the k-th unit number of its list.
#include <span>

namespace tables {

struct Unit_Type_Group {
    int Type_Text;              // text number of the type's name (450..472)
    int First_Unit_Text;        // text number of the type's first unit name
    std::span<const int> Units; // unit numbers in list order
};

constexpr int Eng_Unit_Count = 237;    // unit numbers 0..236
constexpr int Unknown_Unit_Text = 710; // "unknown": any other number

// The 23 groups in list order (type texts 450..472, unit texts 473..709).
std::span<const Unit_Type_Group> Unit_Type_Groups();

// Text number of the name of unit `unit`; Unknown_Unit_Text outside 0..236.
int Unit_Text_Number(int unit);

} // namespace tables

#include <QString>

namespace tables {

// Name of unit `unit` in the loaded interface texts; the text of "unknown" outside 0..236.
QString Desc_Unit(int unit);

} // namespace tables
