// The row checks of the BACnet object window: one table of rows (grid, cells, byte count) and the
// message expected of each, or none.
#include "shell/ULanguage.h"
#include "tables/UBACnetSetAccess_Checks.h"

#include <gtest/gtest.h>

using namespace tables;

namespace {

// One table row: its test name, whether row 2 is checked as a write-grid row, the byte count
// handed to the check, the five cells written into row 2, and the expected message id with the
// text that follows it.
struct TCase {
    const char* name;
    bool write;
    int bytes;
    const char* type;
    const char* unit;
    const char* position;
    const char* bit;
    const char* length;
    int text;               // expected message, 0 for none
    const char* bound = ""; // appended to the message
};

// Lets gtest print a failing parameter by its name alone instead of dumping the struct's bytes.
void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.name;
}

// The expected text is the looked-up message followed by the bound. For example, text 434 with
// bound "-1" gives LT(434) + "-1". A case without a bound appends nothing, because bound defaults
// to an empty literal.
QString Expected(const TCase& c) {
    return shell::LT(c.text) + QString::fromLatin1(c.bound);
}

class BACnetRowCheck : public ::testing::TestWithParam<TCase> {};

// Only row 2 is filled, and only in the five columns the check reads; every other cell keeps what
// the grid starts with.
TEST_P(BACnetRowCheck, FirstFailedCheck) {
    const TCase& c = GetParam();
    shell::TGrid_Table g(3, BACnet_Col_Count);
    g.Set_Cell(BACnet_Col_Data_Type, 2, QString::fromLatin1(c.type));
    g.Set_Cell(BACnet_Col_Eng_Unit, 2, QString::fromLatin1(c.unit));
    g.Set_Cell(BACnet_Col_Position, 2, QString::fromLatin1(c.position));
    g.Set_Cell(BACnet_Col_Start_Bit, 2, QString::fromLatin1(c.bit));
    g.Set_Cell(BACnet_Col_Length, 2, QString::fromLatin1(c.length));
    // The check returns the message of the first rule that fails, or no value. The two branches
    // below pin both outcomes.
    const auto message = BACnet_Row_Check(g, 2, c.write, c.bytes);
    // On an unexpected message, the message itself is streamed into the failure so it can be read.
    if (c.text == 0)
        EXPECT_FALSE(message.has_value()) << message.value_or(QString()).toStdString();
    else
        EXPECT_EQ(message.value_or(QStringLiteral("<passed>")), Expected(c));
}

// The generator turns each case's name into the gtest name, so the names must stay unique
// identifiers. Neighbouring cases differ in one cell so each pins which rule fires first:
// EmptyPosition has a valid unit and still fails on its position, and UnitLargest shows 65535
// passes where 65536 fails.
INSTANTIATE_TEST_SUITE_P(
    Rows, BACnetRowCheck,
    ::testing::Values(
        // Engineering unit and position come first.
        TCase{"NoBytes", false, 0, "Analog Input", "62", "0", "", "1", 434, "-1"},
        TCase{"EmptyUnit", false, 4, "Analog Input", "", "0", "", "1", 433},
        TCase{"UnitTooBig", true, 4, "Analog Out", "65536", "0", "", "1", 437},
        TCase{"UnitLargest", true, 4, "Analog Out", "65535", "0", "", "4", 0},
        TCase{"EmptyPosition", false, 4, "Analog Input", "62", "", "", "1", 434, "3"},
        TCase{"WritePositionPastEnd", true, 6, "Analog Out", "0", "6", "", "1", 438, "5"},
        // Lengths of the read grid.
        TCase{"AnalogInputFits", false, 4, "Analog Input", "62", "0", "", "4", 0},
        TCase{"AnalogInputTooLong", false, 4, "Analog Input", "62", "0", "", "5", 937},
        TCase{"AnalogInputPastEnd", false, 4, "Analog Input", "62", "1", "", "4", 436},
        TCase{"PositiveIntegerZero", false, 4, "Positive Integer Value", "1", "0", "", "0", 938},
        TCase{"LargeAnalogFits", false, 10, "Large Analog Value", "1", "2", "", "8", 0},
        TCase{"LargeAnalogPastEnd", false, 10, "Large Analog Value", "1", "3", "", "8", 436},
        TCase{"AnalogValueTooLong", false, 8, "Analog Value", "1", "0", "", "5", 1867},
        TCase{"MultiStateInputNegative", false, 8, "Multi State Input", "1", "0", "", "-1", 1868},
        TCase{"MultiStateValueFits", false, 8, "Multi State Value", "1", "0", "", "4", 0},
        TCase{"AccumulatorNoNumber", false, 8, "Accumulator", "1", "0", "", "x", 1870},
        TCase{"LifeSafetyPointTooLong", false, 8, "Life Safety Point", "1", "0", "", "3", 1871},
        TCase{"LifeSafetyZoneFits", false, 8, "Life Safety Zone", "1", "6", "", "2", 0},
        TCase{"AccessDoorTwo", false, 8, "Access Door", "1", "0", "", "2", 1873},
        TCase{"BinaryValueEmptyLength", false, 8, "Binary Value", "1", "0", "", "", 1874},
        TCase{"IntegerValueNegative", false, 8, "Integer Value", "1", "0", "", "-5", 1874},
        TCase{"IntegerValueHuge", false, 8, "Integer Value", "1", "1", "", "2147483647", 436},
        TCase{"TypeOutsideTheList", false, 8, "analog input", "1", "0", "", "9", 436},
        // Binary objects need a start bit and ignore the length.
        TCase{"BinaryInputLastByte", false, 8, "Binary Input", "1", "7", "3", "x", 0},
        TCase{"BinaryInputNoBit", false, 8, "Binary Input", "1", "7", " ", "1", 435},
        TCase{"BinaryOutNoBit", true, 8, "Binary Out", "1", "0", "", "1", 439},
        // The write grid bounds no length but needs at least 1.
        TCase{"WriteAccessDoorTwo", true, 8, "Access Door", "1", "0", "", "2", 0},
        TCase{"WriteLengthZero", true, 8, "Analog Out", "1", "0", "", "0", 1875},
        TCase{"WriteLengthNegative", true, 8, "Integer Value", "1", "0", "", "-1", 1875},
        TCase{"WritePastEnd", true, 8, "Large Analog Value", "1", "1", "", "8", 440}),
    [](const ::testing::TestParamInfo<TCase>& p) { return std::string(p.param.name); });

// Each write data type has a fixed default length. A read-only type such as Analog Input has none,
// so the preset is an empty optional rather than a text.
TEST(BACnetWriteLength, PresetByType) {
    const std::pair<const char*, const char*> cases[] = {
        {"Analog Out", "4"},        {"Analog Value", "4"},       {"Positive Integer Value", "4"},
        {"Integer Value", "4"},     {"Multi State Output", "4"}, {"Multi State Value", "4"},
        {"Binary Out", "1"},        {"Binary Value", "1"},       {"Access Door", "1"},
        {"Large Analog Value", "8"}};
    // Structured binding over the pairs; the type is streamed on failure so the failing row is
    // named.
    for (const auto& [type, length] : cases)
        EXPECT_EQ(BACnet_Write_Length_Preset(QString::fromLatin1(type)),
                  QString::fromLatin1(length))
            << type;
    // Every type the write grid offers must have a preset, so a type added to BACnet_Write_Types
    // without one fails here.
    for (const QString& t : BACnet_Write_Types())
        EXPECT_TRUE(BACnet_Write_Length_Preset(t).has_value()) << t.toStdString();
    EXPECT_FALSE(BACnet_Write_Length_Preset(QStringLiteral("Analog Input")).has_value());
}

} // namespace
