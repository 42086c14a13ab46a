/*
 * Maps BACnet engineering unit numbers to interface text numbers. Each group pairs a type text
 * with a list of unit numbers whose names are consecutive texts from First_Unit_Text. The groups'
 * First_Unit_Text values run on from each other, so the 237 unit texts 473..709 follow list order.
 * Unit_Text_Number inverts the lists into a lookup array built once, on first use. Desc_Unit then
 * fetches that text from the loaded language.
 */
#include "tables/UBACnet_Eng_Unit_Table.h"

#include "shell/ULanguage.h"

#include <array>

namespace tables {

namespace {
// Unit numbers of each type in picker order; each must lie in 0..236, since Build_Text_Of_Unit
// uses it as an index into the lookup array.
constexpr int Acceleration[] = {166};
constexpr int Area[] = {0, 116, 1, 115};
constexpr int Currency[] = {105, 106, 107, 108, 109, 110, 111, 112, 113, 114};
constexpr int Electrical[] = {2,   3,   167, 168, 169, 199, 200, 201, 170, 171, 4,  172,
                              145, 122, 123, 190, 202, 173, 174, 175, 5,   124, 6,  7,
                              8,   9,   10,  11,  12,  13,  176, 177, 14,  15,  178};
constexpr int Energy[] = {16, 17, 125, 126, 18, 19, 146, 203, 204, 205, 20, 147, 148, 21, 22};
constexpr int Enthalpy[] = {23, 149, 150, 24, 117};
constexpr int Entropy[] = {127, 151, 152, 128};
constexpr int Force[] = {153};
constexpr int Frequency[] = {25, 26, 27, 129, 130, 131};
constexpr int Humidity[] = {28, 29};
constexpr int Length[] = {194, 30, 118, 193, 31, 32, 33};
constexpr int Light[] = {179, 180, 34, 35, 36, 37, 38};
constexpr int Mass[] = {196, 195, 39, 40, 41};
constexpr int Mass_Flow[] = {154, 155, 42, 43, 44, 119, 45, 46, 156};
constexpr int Power[] = {132, 47, 48, 49, 50, 157, 51, 52};
constexpr int Pressure[] = {53, 133, 54, 134, 55, 56, 206, 57, 58, 59, 60, 61};
constexpr int Temperature[] = {62, 63, 181, 182, 64, 65, 66, 120, 121};
constexpr int Time[] = {67, 68, 69, 70, 71, 72, 73, 158, 159};
constexpr int Torque[] = {160};
constexpr int Velocity[] = {161, 162, 74, 163, 164, 75, 76, 77, 78};
constexpr int Volume[] = {79, 80, 81, 197, 82, 83};
constexpr int Volumetric_Flow[] = {142, 84, 191, 85, 165, 135, 86, 198, 87, 88, 136, 89, 192};
constexpr int Other[] = {90,  91,  92,  93,  94,  183, 186, 137, 138, 139, 140, 95,  187, 188, 96,
                         97,  98,  143, 144, 99,  100, 101, 102, 103, 184, 104, 185, 189, 141, 207,
                         208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222,
                         223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236};

// Each First_Unit_Text is the previous one plus the size of the previous list: Area starts at 474,
// after Acceleration's single unit at 473, and Currency starts at 478, after Area's four units.
const std::array<Unit_Type_Group, 23> groups = {{
    {450, 473, Acceleration}, {451, 474, Area},
    {452, 478, Currency},     {453, 488, Electrical},
    {454, 523, Energy},       {455, 538, Enthalpy},
    {456, 543, Entropy},      {457, 547, Force},
    {458, 548, Frequency},    {459, 554, Humidity},
    {460, 556, Length},       {461, 563, Light},
    {462, 570, Mass},         {463, 575, Mass_Flow},
    {464, 584, Power},        {465, 592, Pressure},
    {466, 604, Temperature},  {467, 613, Time},
    {468, 622, Torque},       {469, 623, Velocity},
    {470, 632, Volume},       {471, 638, Volumetric_Flow},
    {472, 651, Other},
}};

std::array<int, Eng_Unit_Count> Build_Text_Of_Unit() {
    std::array<int, Eng_Unit_Count> t{};
    // Numbers that appear in no list keep Unknown_Unit_Text.
    t.fill(Unknown_Unit_Text);
    // Example: Area {0, 116, 1, 115} from 474 gives unit 0 the text 474, 116 the text 475, 1 the
    // text 476 and 115 the text 477. A number listed in two groups would keep the later group's
    // text.
    for (const auto& g : groups)
        for (std::size_t k = 0; k < g.Units.size(); ++k)
            t[static_cast<std::size_t>(g.Units[k])] = g.First_Unit_Text + static_cast<int>(k);
    return t;
}
} // namespace

std::span<const Unit_Type_Group> Unit_Type_Groups() {
    return groups;
}

int Unit_Text_Number(int unit) {
    // A function-local static, built on the first call and reused by later calls.
    static const std::array<int, Eng_Unit_Count> text_of_unit = Build_Text_Of_Unit();
    // The range test runs before indexing, so -1 or 237 yields the unknown text and never touches
    // the array.
    if (unit < 0 || unit >= Eng_Unit_Count) return Unknown_Unit_Text;
    return text_of_unit[static_cast<std::size_t>(unit)];
}

QString Desc_Unit(int unit) {
    return shell::LT(Unit_Text_Number(unit));
}

} // namespace tables
