/*
 * Checks the validation of a device list and the texts of the network tree. Each check returns the
 * message of the first fault it finds, or nullopt, and tests compare it and every tree text with
 * exact strings. Devices are made by a local helper and then changed field by field before each
 * call, so one list can move from passing to failing. The watchdog time is tested as a parameter
 * table of factor strings against milliseconds, together with its shown text.
 */
#include "profibus/UMasterOptions_Calc.h"
#include "profibus/UPROFI_Network_Check.h"

#include "shell/UPROFI_Network_Types.h"

#include <gtest/gtest.h>

using namespace profibus;

namespace {

// A negative modbus, the default, makes ID_Modbus equal to ID, so Modbus duplicates arise only
// where a test passes a value.
Device Slave(int id, const char* model, int modbus = -1) {
    Device d;
    d.ID = id;
    d.ID_Modbus = modbus < 0 ? id : modbus;
    d.Model_N = QString::fromLatin1(model);
    return d;
}

TEST(CheckIDs, DuplicatePROFIBUSIDNamesTheEarliestSlaveFirst) {
    // B and D share 5, and C and E share 7; the pair whose first slave comes earliest, B, is the
    // one reported.
    QVector<Device> d = {Slave(1, "A"), Slave(5, "B"), Slave(7, "C"), Slave(5, "D"), Slave(7, "E")};
    EXPECT_EQ(check_IDs(d, 2),
              QStringLiteral("Error!! Device \"B\" has the same PROFIBUS ID of the device \"D\""));
    d.remove(3);
    // After the first remove takes D, E has moved to index 3, so the same index removes it too.
    d.remove(3);
    EXPECT_EQ(check_IDs(d, 2), std::nullopt);
}

TEST(CheckIDs, ModbusIDsCountOnlyForDeviceTypes0And1) {
    // Both share Modbus ID 9; types 0 and 1 report it and type 2 ignores Modbus IDs.
    const QVector<Device> d = {Slave(1, "A", 9), Slave(2, "B", 9)};
    for (int type : {0, 1})
        EXPECT_EQ(check_IDs(d, type),
                  QStringLiteral("Error!! Device \"A\" has the same Modbus ID of the device \"B\""))
            << type;
    EXPECT_EQ(check_IDs(d, 2), std::nullopt);
}

TEST(CheckIDs, PROFIBUSIDsAreCheckedBeforeModbusIDs) {
    // A and B share Modbus 9 while B and C share PROFIBUS 2; the PROFIBUS pair wins even though
    // the Modbus pair comes first in the list.
    const QVector<Device> d = {Slave(1, "A", 9), Slave(2, "B", 9), Slave(2, "C", 3)};
    EXPECT_EQ(check_IDs(d, 0),
              QStringLiteral("Error!! Device \"B\" has the same PROFIBUS ID of the device \"C\""));
}

TEST(CheckIDs, InvisibleCharactersOfModelNamesAreShownByTheirCode) {
    struct TCase {
        QString model;
        QString shown;
    };
    // Invisible, format and control characters, line feed included, become "<U+" plus four
    // upper-case hex digits plus ">".
    const TCase cases[] = {
        {QStringLiteral("A\u200BB"), QStringLiteral("A<U+200B>B")},
        {QStringLiteral("\uFEFFA"), QStringLiteral("<U+FEFF>A")},
        {QStringLiteral("A\x7F\u00AD"), QStringLiteral("A<U+007F><U+00AD>")},
        {QStringLiteral("A\nB"), QStringLiteral("A<U+000A>B")},
    };
    for (const TCase& c : cases) {
        QVector<Device> d = {Slave(1, "X"), Slave(1, "Y")};
        d[1].Model_N = c.model;
        EXPECT_EQ(check_IDs(d, 2), QStringLiteral("Error!! Device \"X\" has the same PROFIBUS ID "
                                                  "of the device \"%1\"")
                                       .arg(c.shown))
            << c.shown.toStdString();
    }
}

TEST(CheckIDs, LongModelNamesAreShownWhole) {
    const QString first = QString(99, u'a') + QLatin1Char('Z');
    // 4095 units plus one invisible character make 4096 units, which is still shown whole with
    // only the invisible character escaped.
    const QString second = QString(4095, u'b') + QChar(0x200B);
    QVector<Device> d = {Slave(5, ""), Slave(5, "")};
    d[0].Model_N = first;
    d[1].Model_N = second;
    EXPECT_EQ(check_IDs(d, 2), QStringLiteral("Error!! Device \"%1\" has the same PROFIBUS ID of "
                                              "the device \"%2<U+200B>\"")
                                   .arg(first, QString(4095, u'b')));
    // The PROFIBUS IDs now differ, while d[0] keeps Modbus 5 from the helper and d[1] is given 5,
    // so type 0 reports a Modbus clash.
    d[0].ID = 1;
    d[1].ID = 2;
    d[1].ID_Modbus = 5;
    EXPECT_EQ(check_IDs(d, 0), QStringLiteral("Error!! Device \"%1\" has the same Modbus ID of "
                                              "the device \"%2<U+200B>\"")
                                   .arg(first, QString(4095, u'b')));
    // Longer than any sound file holds: cut.
    d[1].Model_N += QLatin1Char('b');
    // At 4097 units the name is cut to its first 80 characters followed by an ellipsis (U+2026).
    EXPECT_EQ(check_IDs(d, 0), QStringLiteral("Error!! Device \"%1\" has the same Modbus ID of "
                                              "the device \"%2\u2026\"")
                                   .arg(first, QString(80, u'b')));
}

TEST(CheckIDs, AtMostOneBroadcastSlave) {
    QVector<Device> d = {Slave(1, "A"), Slave(2, "B"), Slave(3, "C")};
    d[0].Send_in_Broadcast = true;
    EXPECT_EQ(check_IDs(d, 2), std::nullopt);
    // A second slave with the broadcast option set is a fault; one alone passes.
    d[2].Send_in_Broadcast = true;
    EXPECT_EQ(
        check_IDs(d, 2),
        QStringLiteral("Error!! Only one device can have the Send in Broadcast option selected"));
}

TEST(CheckIDs, AtMost1024IEC61850RulesOnDeviceType14) {
    QVector<Device> d = {Slave(1, "A"), Slave(2, "B")};
    // Each slave needs Give_Rule_Lists for type 14 before its server list can be appended to
    // through ->.
    for (Device& s : d)
        Give_Rule_Lists(s, 14);
    for (int k = 0; k < 1000; ++k)
        d[0].IEC61850_Server_List->append(TIEC61850_Server{});
    for (int k = 0; k < 24; ++k)
        d[1].IEC61850_Server_List->append(TIEC61850_Server{});
    // The limit counts rules over all slaves: 1000 + 24 = 1024 pass and 1025 fail, and only on
    // type 14.
    EXPECT_EQ(check_IDs(d, 14), std::nullopt); // 1024 pass
    d[1].IEC61850_Server_List->append(TIEC61850_Server{});
    EXPECT_EQ(check_IDs(d, 14), QStringLiteral("Error!! Too many IEC61850 Server Rules"));
    EXPECT_EQ(check_IDs(d, 2), std::nullopt);
}

TEST(TreeTexts, RootShowsTheHardwareCodeOfTheDeviceType) {
    EXPECT_EQ(Root_Text(2), QStringLiteral("QH31322 PROFIBUS MASTER"));
    EXPECT_EQ(Root_Text(3), QStringLiteral("QH31327 PROFIBUS SLAVES SIMULATED"));
    EXPECT_EQ(Root_Text(0), QStringLiteral("QH31342 PROFIBUS MASTER"));
    // Types without their own code, such as 0 and 99, fall back to QH31342, while type 2 and type
    // 3 have their own texts.
    EXPECT_EQ(Root_Text(99), QStringLiteral("QH31342 PROFIBUS MASTER"));
    const std::pair<int, const char*> codes[] = {
        {1, "QH31338"},  {4, "QH31351"},  {5, "QH31311"},  {6, "QH31356"},  {1006, "QH31356"},
        {7, "QH31403"},  {8, "QH31316"},  {9, "QH31418"},  {10, "QH31231"}, {11, "QH31333"},
        {12, "QH31208"}, {13, "QH31219"}, {14, "QH31425"}, {15, "QH31508"}, {16, "QH31237"}};
    for (const auto& [type, code] : codes)
        EXPECT_EQ(Hardware_Code(type), QLatin1String(code)) << type;
}

TEST(TreeTexts, SlaveNodeAddsTheModbusIDOnDeviceTypes0And1) {
    const Device d = Slave(5, "IO 16", 17);
    // Types 0 and 1 append the Modbus ID to the node text; other types show the PROFIBUS ID only.
    EXPECT_EQ(Slave_Node_Text(d, 2), QStringLiteral("IO 16 - ID : 5"));
    EXPECT_EQ(Slave_Node_Text(d, 0), QStringLiteral("IO 16 - ID : 5 - ID Modbus : 17"));
    EXPECT_EQ(Slave_Node_Text(d, 1), QStringLiteral("IO 16 - ID : 5 - ID Modbus : 17"));
}

TEST(TreeTexts, NineLeavesWithIdentAndPrmDataInHexadecimal) {
    Device d = Slave(5, "IO 16");
    d.Vendor_N = QStringLiteral("Acme");
    d.Index_N = 0x815;
    d.Prm_Data = {0, 10, 255, 0x1A3};
    d.Num_Inp = 2;
    d.Num_Out = 3;
    d.Nome_GDS = QStringLiteral("io16.gsd");
    // The Ident Number is upper-case hex padded to at least four digits, so 0x815 gives 0x0815.
    // Each Prm Data byte gets at least two hex digits, and the wider value 0x1A3 keeps all three.
    // The nine leaves keep this order.
    EXPECT_EQ(
        Slave_Leaf_Texts(d),
        (QStringList{"Model Name : IO 16", "Vendor Name : Acme", "Ident Number : 0x0815",
                     "Prm Data Len : 4", "Prm Data : 0x00,0x0A,0xFF,0x1A3", "Number Input : 2",
                     "Number Output : 3", "Modules Conf. : Configured from GSD file",
                     "GSD File Name : io16.gsd"}));
    // A wider Ident Number is not cut; empty Prm Data leaves "Prm Data : " with its trailing
    // blank, and the flag switches the Modules Conf. leaf.
    d.Index_N = 0xABCDE;
    d.Prm_Data.clear();
    d.Mod_Conf_readed_from_Slave = true;
    const QStringList leaves = Slave_Leaf_Texts(d);
    EXPECT_EQ(leaves[2], QStringLiteral("Ident Number : 0xABCDE"));
    EXPECT_EQ(leaves[3], QStringLiteral("Prm Data Len : 0"));
    EXPECT_EQ(leaves[4], QStringLiteral("Prm Data : "));
    EXPECT_EQ(leaves[7], QStringLiteral("Modules Conf. : Readed from device"));
}

// A name longer than the tree shows (64 characters) is shown cut there with an ellipsis, never
// inside a character of two UTF-16 units; the leaves name the whole names they show, for their
// tooltips.
TEST(TreeTexts, LongNamesAreShownCutAndKeptWholeForTheTooltips) {
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString cut(QChar(0x2026));
    const QString m64(64, QLatin1Char('m'));
    // 64 units are kept and 65 are cut to 64 plus an ellipsis. 62 letters plus a surrogate pair
    // make 64 units and are kept. 63 letters plus the pair make 65, and the cut falls back to 63
    // letters so the pair is not split.
    const std::pair<QString, QString> names[] = {
        {m64, m64},
        {m64 + QLatin1Char('m'), m64 + cut},
        {QString(4096, QLatin1Char('m')), m64 + cut},
        {QString(62, QLatin1Char('m')) + grin, QString(62, QLatin1Char('m')) + grin},
        {QString(63, QLatin1Char('m')) + grin, QString(63, QLatin1Char('m')) + cut},
    };
    for (const auto& [name, shown] : names) {
        SCOPED_TRACE(name.size());
        EXPECT_EQ(Tree_Name(name), shown);
    }
    Device d = Slave(5, "");
    d.Model_N = QString(4096, QLatin1Char('M'));
    d.Vendor_N = QString(65, QLatin1Char('V'));
    d.Nome_GDS = QString(100, QLatin1Char('g')) + QStringLiteral(".gsd");
    EXPECT_EQ(Slave_Node_Text(d, 0),
              QString(64, QLatin1Char('M')) + cut + QStringLiteral(" - ID : 5 - ID Modbus : 5"));
    const QStringList leaves = Slave_Leaf_Texts(d);
    ASSERT_EQ(leaves.size(), 9);
    EXPECT_EQ(leaves[0], QStringLiteral("Model Name : ") + QString(64, QLatin1Char('M')) + cut);
    EXPECT_EQ(leaves[1], QStringLiteral("Vendor Name : ") + QString(64, QLatin1Char('V')) + cut);
    EXPECT_EQ(leaves[8], QStringLiteral("GSD File Name : ") + QString(64, QLatin1Char('g')) + cut);
    // Slave_Leaf_Names gives the whole name only for leaves that show a name (0, 1 and 8) and an
    // empty string for the rest.
    const QStringList whole = Slave_Leaf_Names(d);
    ASSERT_EQ(whole.size(), 9);
    EXPECT_EQ(whole[0], d.Model_N);
    EXPECT_EQ(whole[1], d.Vendor_N);
    EXPECT_EQ(whole[8], d.Nome_GDS);
    for (int i = 2; i < 8; ++i)
        EXPECT_TRUE(whole[i].isEmpty()) << i;
}

struct WdCase {
    const char* f1;
    const char* f2;
    // An empty ms means the factors are invalid and the text is "Invalid".
    std::optional<int32_t> ms;
};

void PrintTo(const WdCase& c, std::ostream* os) {
    *os << c.f1 << " x " << c.f2;
}

class Watchdog : public ::testing::TestWithParam<WdCase> {};

TEST_P(Watchdog, TimeIsFact1TimesFact2Times10msWithinTheLimits) {
    const WdCase& c = GetParam();
    const QString f1 = QString::fromLatin1(c.f1), f2 = QString::fromLatin1(c.f2);
    EXPECT_EQ(Watchdog_Time_ms(f1, f2), c.ms);
    EXPECT_EQ(Watchdog_Time_Text(f1, f2),
              c.ms ? QString::number(*c.ms) + QStringLiteral(" msec") : QStringLiteral("Invalid"));
}

// 0x1E, $1E and x1E all read as 30, so 30 × 10 × 10 ms gives 3000. 1 × 1 gives 10 ms, which is
// refused, while 1 × 2 gives 20. 255 × 255 gives 650250 and 256 is out of range. Zero, negative,
// empty and non-numeric factors are refused. A leading blank is accepted but a trailing one is
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Watchdog,
    ::testing::Values(WdCase{"0x1E", "0x0A", 3000}, WdCase{"$1E", "10", 3000},
                      WdCase{"x1E", "10", 3000}, WdCase{"1", "1", std::nullopt},
                      WdCase{"1", "2", 20}, WdCase{"255", "255", 650250},
                      WdCase{"256", "1", std::nullopt}, WdCase{"0", "5", std::nullopt},
                      WdCase{"-3", "5", std::nullopt}, WdCase{"", "5", std::nullopt},
                      WdCase{"5", "ten", std::nullopt}, WdCase{" 30", "10", 3000},
                      WdCase{"30 ", "10", std::nullopt}));

} // namespace
