// The built-in English text table: its shape (2400 entries in number order, the reserved blank
// ranges, no other blank or empty entry), a hand-picked sample of exact wordings, and the
// engineering-unit names by unit number.
#include "shell/ULanguage.h"
#include "tables/UBACnet_Eng_Unit_Table.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Both bounds are inclusive: {1147, 1199} covers 53 numbers.
struct Range {
    int first;
    int last;
};

// Entries kept as a single blank: reserved for texts to come.
constexpr Range Blank_Ranges[] = {{1147, 1199}, {1239, 1299}, {1330, 1399}, {1452, 1499},
                                  {1522, 1599}, {1606, 1699}, {1806, 2099}, {2199, 2199},
                                  {2272, 2299}, {2304, 2399}};
// Inside the last range, the poll-time error of the IEC 61850 model's NTP check.
constexpr int Ntp_Poll_Time_Text = 2392;
// Reserved numbers taken since by the program's own messages: start-up and the program
// runner, the configuration and communication windows, the network store, the slave editor
// (and its refused parameter values), the image compiler, the GSD reader, the bounded reading
// of the configuration files.
constexpr Range Taken_Ranges[] = {
    {1147, 1149}, {1161, 1163}, {1176, 1186}, {1191, 1196}, {1239, 1252},
    {1254, 1260}, {1270, 1275}, {1293, 1299}, {1330, 1346}, {1522, 1525},
    {1630, 1632}, {1645, 1648}, {1806, 1811}, {1814, 1814}, {1830, 1832},
    {1860, 1876}, {1880, 1885}, {1900, 1910}, {1920, 1922}, {1924, 1924},
    {1925, 1928}, {1940, 1942}, {1960, 1961}, {1980, 1985}, {2000, 2000}};

// Returns true when n lies inside any entry of Taken_Ranges, bounds included.
bool In_Taken_Range(int n) {
    for (const Range& r : Taken_Ranges)
        if (n >= r.first && n <= r.last) return true;
    return false;
}

// A number counts as reserved-blank only if it falls in a Blank_Ranges entry and is neither the
// NTP text nor taken. For example, 1147 is taken and gives false, 1150 gives true, and 2392 gives
// false.
bool In_Blank_Range(int n) {
    if (n == Ntp_Poll_Time_Text) return false;
    if (In_Taken_Range(n)) return false;
    for (const Range& r : Blank_Ranges)
        if (n >= r.first && n <= r.last) return true;
    return false;
}

// Reads the built-in table by number. The load test compares LT, which reads what is loaded,
// against it.
QString Text(int n) {
    return shell::Default_Text(n);
}

TEST(DefaultTexts, FileHoldsEveryNumberOnceInOrder) {
    QFile file(QStringLiteral(":/texts/Default_Texts.tsv"));
    // Each line holds the number, a tab and the escaped text, and the file ends with a newline.
    // chopped(1) drops that final newline so split does not yield an empty last line. Requiring
    // line n to start with n proves both order and that no number repeats.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(file.readAll());
    ASSERT_TRUE(all.endsWith(QLatin1Char('\n')));
    const QStringList lines = all.chopped(1).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), shell::Lang_Text_Count);
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // The tab must exist and must not be the first character, so every line has a number
        // before it.
        ASSERT_GT(tab, 0) << "line " << n;
        EXPECT_EQ(line.left(tab), QString::number(n));
        EXPECT_FALSE(line.contains(QLatin1Char('\r'))) << "line " << n;
        // The stored form is the escaped form of the text it loads as.
        EXPECT_EQ(shell::Escape_Text(Text(n)), line.mid(tab + 1)) << "line " << n;
    }
}

// After loading there are exactly 2400 texts, and Lang_Text_Limit reports 2300. Numbers outside
// 0..2399, such as 2400 and -1, give an empty text.
TEST(DefaultTexts, LoadFillsExactly2400Entries) {
    shell::Load_Default_Texts();
    ASSERT_EQ(shell::Lang_Texts().size(), 2400);
    EXPECT_EQ(shell::Lang_Text_Limit(), 2300);
    for (int n = 0; n < 2400; ++n)
        EXPECT_EQ(shell::LT(n), Text(n)) << n;
    EXPECT_TRUE(shell::LT(2400).isEmpty());
    EXPECT_TRUE(shell::LT(-1).isEmpty());
}

TEST(DefaultTexts, ReservedRangesHoldASingleBlank) {
    int blanks = 0;
    for (int n = 0; n < 2400; ++n) {
        if (!In_Blank_Range(n)) continue;
        EXPECT_EQ(Text(n), QStringLiteral(" ")) << n;
        ++blanks;
    }
    // The 823 reserved numbers less the NTP poll-time message and the numbers taken since.
    int taken = 0;
    for (const Range& r : Taken_Ranges)
        taken += r.last - r.first + 1;
    // The blank ranges cover 823 numbers and the taken ranges 149. With the NTP text removed as
    // well, 823 - 1 - 149 = 673 single blanks are expected.
    EXPECT_EQ(blanks, 823 - 1 - taken);
}

// Every number not reserved-blank must have a non-blank text after trimming. That includes the
// taken numbers and 2392.
TEST(DefaultTexts, EveryOtherEntryHasWords) {
    for (int n = 0; n < 2400; ++n) {
        if (In_Blank_Range(n)) continue;
        EXPECT_FALSE(Text(n).trimmed().isEmpty()) << n;
    }
}

TEST(DefaultTexts, BlanksAtTheEndsBelongToTheText) {
    // 155 texts of the original table begin or end with blanks (group captions, message
    // parts); the program's own messages are not counted.
    int with_edge_blanks = 0;
    for (int n = 0; n < 2400; ++n) {
        const QString t = Text(n);
        // The count excludes both the blank and the taken ranges. Trimming or padding any other
        // text changes the total of 155.
        if (!In_Blank_Range(n) && !In_Taken_Range(n) && t != t.trimmed()) ++with_edge_blanks;
    }
    EXPECT_EQ(with_edge_blanks, 155);
}

// Pairs a text number with its exact UTF-8 wording, doubled and edge blanks included, as in text
// 31 and text 40.
struct Wording {
    int number;
    const char* text;
};

// Only the number is printed, so a failing case names its text number.
void PrintTo(const Wording& w, std::ostream* os) {
    *os << "text " << w.number;
}

class DefaultTextWording : public ::testing::TestWithParam<Wording> {};

TEST_P(DefaultTextWording, IsExact) {
    const Wording& w = GetParam();
    EXPECT_EQ(Text(w.number), QString::fromUtf8(w.text)) << w.number;
}

// The instances are grouped by where the texts appear. Each wording is compared character for
// character.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, DefaultTextWording,
    ::testing::Values(Wording{2, "Begin"}, Wording{7, "Step 5"},
                      Wording{8, "None Configuration Opened "},
                      Wording{9, "Use Step1 to open or create new configuration"},
                      Wording{10, "Opened Configuration of the Converter : "},
                      Wording{20, "Close Configurator"}, Wording{21, "Project not valid"},
                      Wording{388, "New Version Available. Click Here for more Details"},
                      Wording{712, "This Option is not yet availabe"},
                      Wording{940, "The File already exists! Do you want to overwrite the file?"},
                      Wording{1145, "Update Device USB"}));

INSTANTIATE_TEST_SUITE_P(
    Windows, DefaultTextWording,
    ::testing::Values(
        Wording{29, "Name project not valid because directory already exists"},
        Wording{31, "Open  Configuration"}, Wording{37, " PROFIBUS "}, Wording{40, " Modbus  "},
        Wording{80, "Error!! Gateway IP3 must be between 0 and 255. "},
        Wording{86, "Error!! Ethernet Companion IP3 must be between 0 and 255. "},
        Wording{105, "Device Not Found!"}, Wording{116, "Error! Space (\" \") is not admitted"},
        Wording{138, "Use \"None\" to not pass the byte from PROFIBUS to EtherNet/IP array"},
        Wording{144, " Byte = "}, Wording{169, "Add Slave PROFIBUS "}, Wording{201, " msec"},
        Wording{206, "  Module Selection  "}, Wording{210, "   Options   "},
        Wording{274, "Value Descrtiption"},
        Wording{333, "Slave ID is not correct or it already used. ID must to be between 0 and 126"},
        Wording{373, " / "}, Wording{385, " to "},
        Wording{396, "Error!! You have to insert at least one PROFIBUS Slave"},
        Wording{749, "Are you sure to delete the Row number "},
        Wording{935, "Select the BACnet Type in the \"Set Communication\" section"},
        Wording{
            937,
            "!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4"},
        Wording{991, "Receive Frames - PROFIBUS ID = "},
        Wording{1013, "Error!!! Copy a valid row before Paste it"},
        Wording{1023, "Byte 4 of frame CAN go to byte"}, Wording{1106, " IEC67850 Server "},
        Wording{1146, "maximum number of Param Module bytes has already reached"},
        Wording{1233, "Enable or disable the possibility to read back the Firmware/Configuration"},
        Wording{1325, "Error row "}, Wording{1431, "Are you sure to delete the Row number "},
        Wording{1518, "Enable/Disable the Row with TLS Certificate"}, Wording{1711, "MQTT "},
        Wording{1743, "Insert Fourth byte of IP Address"},
        Wording{1805, "Do you want to exit without saving changes?"},
        Wording{2156, "!! [MQTT Publish] Position must be beetween 0 and "},
        Wording{2249, "Description for the EtherNet/IP"}, Wording{2300, "ID PROFIBUS"}));

INSTANTIATE_TEST_SUITE_P(
    FurtherEntries, DefaultTextWording,
    ::testing::Values(Wording{0, "QV31356"}, Wording{1, "PROFINET / PROFIBUS Master - Converter"},
                      Wording{27, "Directory destination not valid"}, Wording{66, "OK"},
                      Wording{387, "Selected Language : "}, Wording{979, " CAN "},
                      Wording{1441, "!! Length must be between 1 and 4"},
                      Wording{1604, "Error! Please set the Set Communication Parameter before to "
                                    "create the GSD file"},
                      Wording{1788, "Error Ethernet!! IP Address 3 must be between 0 and 255"},
                      Wording{1797, "Error Ethernet!! GATEWAY IP 4 must be between 0 and 255"},
                      Wording{1803, "Error Ethernet!! UDP Port must be between 0 and 65535 and "
                                    "different from 10000"},
                      Wording{2252, "Description for the BACnet"}));

// Messages whose wording the table corrects: the companion-port check for 10000 (which would
// otherwise repeat the message of the check before it), the NTP poll-time check of the IEC 61850
// model (which would otherwise show a blank) and the Transmit PDO / SDO Write checks (which would
// otherwise name the other page).
INSTANTIATE_TEST_SUITE_P(
    CorrectedMessages, DefaultTextWording,
    ::testing::Values(Wording{90, "Error!! Ethernet Companion Port must be different from 10000. "},
                      Wording{2392, "Error NTP!! Poll Time must be between 0 and 10000000 seconds"},
                      Wording{763, "!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
                      Wording{764, "!! [Transmit PDO] Dimension must be between 1 and 8"},
                      Wording{773, "!! [Transmit PDO] Address Byte8 must be between 0 and "},
                      Wording{822, "!! [SDO Write] N Byte must be 1 or 2 or 4"},
                      Wording{870, "!! [SDO in Write] Address Byte1 must be between 0 and "}));

// Ties a unit number to the text number it maps to and to that text's wording.
struct UnitName {
    int unit;
    int text;
    const char* name;
};

void PrintTo(const UnitName& u, std::ostream* os) {
    *os << "unit " << u.unit;
}

class EngineeringUnitName : public ::testing::TestWithParam<UnitName> {};

TEST_P(EngineeringUnitName, ByUnitNumber) {
    const UnitName& u = GetParam();
    // Two steps are checked: the unit number to the text number, then that text number to the
    // name.
    EXPECT_EQ(tables::Unit_Text_Number(u.unit), u.text) << u.unit;
    EXPECT_EQ(Text(u.text), QString::fromUtf8(u.name)) << u.unit;
}

// The unit order is not the text order. For example, unit 166 gives text 473, while unit 0 gives
// text 474.
INSTANTIATE_TEST_SUITE_P(
    HandChecked, EngineeringUnitName,
    ::testing::Values(UnitName{166, 473, "meters-per-second-per-second"},
                      UnitName{0, 474, "square-meters"}, UnitName{116, 475, "square-centimeters"},
                      UnitName{115, 477, "square-inches"},
                      UnitName{128, 546, "joules-per-kilogram-degree-Kelvin"},
                      UnitName{62, 604, "degrees-Celsius"}, UnitName{77, 630, "feet-per-minute"},
                      UnitName{95, 662, "no-units"}, UnitName{98, 667, "percent"},
                      UnitName{141, 679, "watts-per-square-meter-degree-kelvin"},
                      UnitName{207, 680, "per-mille"},
                      UnitName{236, 709, "minutes-per-degree-kelvin"}));

TEST(EngineeringUnits, OutsideTheEnumerationIsUnknown) {
    // -1, 237 (one past the highest listed unit) and 65535 all map to text 710, which reads
    // "unknown".
    for (int unit : {-1, 237, 65535})
        EXPECT_EQ(tables::Unit_Text_Number(unit), 710) << unit;
    EXPECT_EQ(Text(710), QStringLiteral("unknown"));
}

// There are 23 groups, with captions 450..472. Each group's units take consecutive texts, starting
// at 473. The running total must end at 710, the "unknown" text, and the 237 unit numbers must
// each appear in only one group.
TEST(EngineeringUnits, GroupsCoverTextsAndUnitsOnce) {
    const auto groups = tables::Unit_Type_Groups();
    ASSERT_EQ(groups.size(), 23u);
    int next_text = 473;
    QSet<int> units;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(groups[g].Type_Text, 450 + static_cast<int>(g));
        EXPECT_EQ(groups[g].First_Unit_Text, next_text);
        next_text += static_cast<int>(groups[g].Units.size());
        for (int u : groups[g].Units) {
            EXPECT_FALSE(units.contains(u)) << u;
            units.insert(u);
        }
    }
    EXPECT_EQ(next_text, 710);
    EXPECT_EQ(units.size(), 237);
    EXPECT_EQ(Text(450), QStringLiteral("Acceleration"));
    EXPECT_EQ(Text(472), QStringLiteral("Other"));
}

TEST(EngineeringUnits, NamesAreTheStandardIdentifiers) {
    // The fixture lines are "number<TAB>name". Blank lines and lines starting with "#" are
    // skipped, and all 237 names must match the loaded texts.
    QFile file(QStringLiteral(PLENDOR_FIXTURES_DIR "/shell/bacnet-engineering-units.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<int, QString> names;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        names.insert(parts[0].toInt(), parts[1]);
    }
    ASSERT_EQ(names.size(), 237);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        EXPECT_EQ(Text(tables::Unit_Text_Number(it.key())), it.value()) << it.key();
}

// Each text must come back unchanged after escaping and unescaping. Tab, newline, CR and backslash
// become two-character sequences such as "\t" and "\\".
TEST(TextEscaping, RoundTrips) {
    for (const char* s :
         {"plain", " a\tb ", "line1\nline2\r", "back\\slash", "\\n literally", ""}) {
        const QString t = QString::fromUtf8(s);
        EXPECT_EQ(shell::Unescape_Text(shell::Escape_Text(t)), t) << s;
    }
    EXPECT_EQ(shell::Escape_Text(QStringLiteral("a\tb\nc\rd\\e")),
              QStringLiteral("a\\tb\\nc\\rd\\\\e"));
}

TEST(TextEscaping, InvisibleCharactersAsTheirCode) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QString text;
        QString escaped;
    };
    const Case cases[] = {
        {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), QStringLiteral("a\\u0000b")},
        {QStringLiteral("\x1b[31m"), QStringLiteral("\\u001B[31m")},
        {QString(QChar(0x7F)) + QChar(0x85) + QChar(0x2028) + QChar(0x202E),
         QStringLiteral("\\u007F\\u0085\\u2028\\u202E")},
        {QStringLiteral("x") + QChar(0xDC00), QStringLiteral("x\\uDC00")},
        {QString::fromUtf8("Zähler ") + emoji, QString::fromUtf8("Zähler ") + emoji},
        {QStringLiteral("\\u0000 typed"), QStringLiteral("\\\\u0000 typed")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::Escape_Text(c.text), c.escaped);
        EXPECT_EQ(shell::Unescape_Text(c.escaped), c.text);
    }
    // An escape without four hexadecimal digits stands as before: the backslash is dropped.
    EXPECT_EQ(shell::Unescape_Text(QStringLiteral("\\u12")), QStringLiteral("u12"));
    EXPECT_EQ(shell::Unescape_Text(QStringLiteral("\\u12G4")), QStringLiteral("u12G4"));
}

} // namespace
