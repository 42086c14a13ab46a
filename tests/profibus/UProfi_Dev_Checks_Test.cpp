/*
 * Drives the slave editor's input checks with table cases and expected text numbers: module
 * identifiers typed into a row of hex cells, identifier format lengths, the user parameter count
 * and byte grid, the station address, the OK-button checks in their order, and 64-bit number
 * reading. Each check is a free function that takes the dialog's text, so the tests build strings
 * and inspect the returned error number, length, bytes or messages.
 */
#include "profibus/UProfi_Dev_Checks.h"

#include "shell/Comon.h"

#include <gtest/gtest.h>

using namespace profibus;

namespace {

// Pads to Add_Module_Cells so every case hands Read_Conf_Module a full row; unnamed trailing cells
// are empty strings, and the "gap" case relies on an empty cell ending the reading.
QStringList Cells(std::initializer_list<const char*> texts) {
    QStringList c;
    for (const char* t : texts)
        c << QString::fromLatin1(t);
    while (c.size() < Add_Module_Cells)
        c << QString();
    return c;
}

// One row of the module table: error is the expected text number (0 when accepted) and len the
// expected identifier length, which is compared only when the error is not 365.
struct ModuleCase {
    const char* name;
    QStringList cells;
    int error;
    int len;
};

} // namespace

TEST(Slave_Editor_Dialogs, Manual_Module_Identifier_Entry) {
    // All 32 cells filled with 10 are refused with 365, while 20 filled cells followed by blanks
    // give 366 with length 20.
    QStringList all32;
    for (int i = 0; i < 32; ++i)
        all32 << QStringLiteral("10");
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QStringLiteral("10");
    while (twenty.size() < 32)
        twenty << QString();

    // Lengths follow the header byte. 13 is compact and stands alone, so a second identifier 23
    // gives 366. C0 asks for two length bytes, so C0 03 05 is 3 bytes and C0 03 is short. 41 asks
    // for one length byte and one maker byte, as in 41 05 AA. Cells that are empty, not hex, above
    // FF, hold two values or carry a 0x prefix give 365.
    const ModuleCase cases[] = {
        {"compact input 4 bytes", Cells({"13"}), 0, 1},
        {"two identifiers", Cells({"13", "23"}), 366, 2},
        {"special two length bytes", Cells({"C0", "03", "05"}), 0, 3},
        {"special short", Cells({"C0", "03"}), 366, 2},
        {"special one length one maker", Cells({"41", "05", "AA"}), 0, 3},
        {"empty special", Cells({"00"}), 0, 1},
        {"empty first cell", Cells({}), 365, 0},
        {"not hex", Cells({"G1"}), 365, 0},
        {"above FF", Cells({"100"}), 365, 0},
        {"two values in one cell", Cells({"13 23"}), 365, 0},
        {"blanks around", Cells({" 1f "}), 0, 1},
        {"gap ends the reading", Cells({"13", "", "23"}), 0, 1},
        {"all 32 cells", all32, 365, 32},
        {"20 cells", twenty, 366, 20},
        {"own prefix refused", Cells({"0x13"}), 365, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = Read_Conf_Module(c.cells);
        EXPECT_EQ(e.error_text, c.error);
        // The length only means something after the cells were read, so the len values of the 365
        // cases are never compared.
        if (c.error != 365) {
            EXPECT_EQ(e.len_Conf_Mod, c.len);
        }
    }
    // 1F: bits 5-4 are 01, the compact format, one byte.
    const auto f = Read_Conf_Module(Cells({" 1f "}));
    EXPECT_EQ(f.Conf_Module[0], 0x1F);
    const auto ok = Read_Conf_Module(Cells({"C0", "03", "05"}));
    EXPECT_EQ(ok.Conf_Module[0], 0xC0);
    EXPECT_EQ(ok.Conf_Module[1], 0x03);
    EXPECT_EQ(ok.Conf_Module[2], 0x05);
    // The byte after the third stays zero: nothing beyond len_Conf_Mod is written.
    EXPECT_EQ(ok.Conf_Module[3], 0x00);
}

TEST(Slave_Editor_Dialogs, Identifier_Formats) {
    // Special format 0x80 (length byte pattern 10): header + 1 length byte.
    EXPECT_TRUE(Check_Conf_Module(0x80, 2));
    EXPECT_FALSE(Check_Conf_Module(0x80, 1));
    // 0x4F: one length byte and 15 manufacturer bytes -> 17; 0xCF -> 18, the largest.
    EXPECT_TRUE(Check_Conf_Module(0x4F, 17));
    EXPECT_TRUE(Check_Conf_Module(0xCF, 18));
    EXPECT_FALSE(Check_Conf_Module(0xCF, 19));
    // 0x20 is compact (bits 5-4 are 10), so only a single byte is accepted.
    EXPECT_TRUE(Check_Conf_Module(0x20, 1));
    EXPECT_FALSE(Check_Conf_Module(0x20, 2));
}

TEST(Slave_Editor_Dialogs, User_Parameter_Count) {
    // A count above the limit is clamped to 237 and flagged. Rows hold 16 bytes each, so 237 needs
    // 15 rows and 17 needs 2, while 0 still shows one row. Text that is not a number, or a
    // negative one, counts as 0.
    const auto a = Usr_Prm_Count(QStringLiteral("300"));
    EXPECT_TRUE(a.clamp_text);
    EXPECT_EQ(a.count, 237);
    EXPECT_EQ(a.rows, 15);
    const auto b = Usr_Prm_Count(QStringLiteral("17"));
    EXPECT_FALSE(b.clamp_text);
    EXPECT_EQ(b.rows, 2);
    // The caption of row n is (n-1)*16 in two hex digits: row 15 starts at 224, which is E0.
    EXPECT_EQ(Hex_Row_Caption(1), QStringLiteral("00"));
    EXPECT_EQ(Hex_Row_Caption(2), QStringLiteral("10"));
    EXPECT_EQ(Hex_Row_Caption(15), QStringLiteral("E0"));
    EXPECT_EQ(Usr_Prm_Count(QStringLiteral("0")).rows, 1);
    EXPECT_EQ(Usr_Prm_Count(QStringLiteral("abc")).count, 0);
    EXPECT_EQ(Usr_Prm_Count(QStringLiteral("-4")).count, 0);
}

TEST(Slave_Editor_Dialogs, User_Parameter_Bytes) {
    // Every byte within the count must be a hex value up to FF, else 358; cells past the count,
    // like zz, are not read. A negative count reads nothing and is not an error.
    const auto missing = Read_Usr_Prm(QStringLiteral("3"), {"01", "02", ""});
    EXPECT_EQ(missing.error_text, 358);
    const auto bad = Read_Usr_Prm(QStringLiteral("2"), {"01", "1FF"});
    EXPECT_EQ(bad.error_text, 358);
    const auto ok = Read_Usr_Prm(QStringLiteral("3"), {"01", "02", "03", "zz"});
    EXPECT_EQ(ok.error_text, 0);
    EXPECT_EQ(ok.len_User_PRM, 3);
    EXPECT_EQ(ok.User_PRM[0], 1);
    EXPECT_EQ(ok.User_PRM[2], 3);
    const auto negative = Read_Usr_Prm(QStringLiteral("-1"), {});
    EXPECT_EQ(negative.error_text, 0);
    EXPECT_EQ(negative.len_User_PRM, 0);
    const uint8_t b[] = {1, 2, 0xAB};
    EXPECT_EQ(Hex_Byte_List(b, 3), QStringLiteral("0x01, 0x02, 0xAB"));
    EXPECT_EQ(Hex_Byte_List(b, 0), QString());
}

TEST(Slave_Editor_OK, Station_Address) {
    // 0 to 126 is accepted in decimal or 0x notation (0x7E is 126); 127, negatives, empty text and
    // non-numbers are refused.
    for (const char* t : {"0", "126", "0x7E"})
        EXPECT_TRUE(Controlla_ID(QString::fromLatin1(t))) << t;
    for (const char* t : {"127", "-1", "", "abc"})
        EXPECT_FALSE(Controlla_ID(QString::fromLatin1(t))) << t;
}

TEST(Slave_Editor_OK, Order_And_Messages) {
    TOK_Input in;
    in.E_ID = QStringLiteral("5");
    in.slot_count = 1;
    in.E_TO_Modbus = QStringLiteral("abc"); // not checked while the box is off
    EXPECT_TRUE(Check_OK(in).passed);
    EXPECT_TRUE(Check_OK(in).messages.isEmpty());

    // With the Modbus timeout box checked, the value must lie in 100 to 8000000 inclusive; each
    // refusal is the single warning 332.
    in.CB_En_Modbus_TO = true;
    struct {
        const char* text;
        bool passes;
    } timeouts[] = {
        {"100", true}, {"8000000", true}, {"99", false}, {"8000001", false}, {"abc", false}};
    for (const auto& t : timeouts) {
        in.E_TO_Modbus = QString::fromLatin1(t.text);
        const auto r = Check_OK(in);
        EXPECT_EQ(r.passed, t.passes) << t.text;
        if (!t.passes) {
            EXPECT_EQ(r.messages, (QVector<TMessage>{{TMessage::Warning, 332}})) << t.text;
        }
    }
    in.E_TO_Modbus = QStringLiteral("1000");

    // No slot: text 331 only warns.
    in.slot_count = 0;
    auto r = Check_OK(in);
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.messages, (QVector<TMessage>{{TMessage::Warning, 331}}));

    // Broadcast with inputs is refused; outputs only pass.
    in.slot_count = 1;
    in.CB_SendBroadcast = true;
    in.input_bytes = 0;
    EXPECT_TRUE(Check_OK(in).passed);
    in.input_bytes = 2;
    r = Check_OK(in);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.messages, (QVector<TMessage>{{TMessage::Warning, 876}}));

    // A wrong ID stops before anything else.
    in.E_ID = QStringLiteral("127");
    in.slot_count = 0;
    r = Check_OK(in);
    EXPECT_FALSE(r.passed);
    // Only error 333 comes back: the missing-slot warning 331 is not added after the ID fails.
    EXPECT_EQ(r.messages, (QVector<TMessage>{{TMessage::Error, 333}}));
}

TEST(Slave_Editor_OK, Modbus_ID_Must_Be_A_Number_Where_Shown) {
    TOK_Input in;
    in.E_ID = QStringLiteral("5");
    in.slot_count = 1;
    // When the Modbus ID field is shown, text that is not a number is an error, and 0x10 is read
    // as hex and passes. Device types 0, 10 and 1006 show the field, while 7 and 3 do not.
    in.E_ID_Modbus = QStringLiteral("12a");
    in.ID_Modbus_Shown = true;
    auto r = Check_OK(in);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.messages, (QVector<TMessage>{{TMessage::Error, Text_Modbus_ID_Not_Number}}));
    in.E_ID_Modbus = QStringLiteral("0x10");
    EXPECT_TRUE(Check_OK(in).passed);
    EXPECT_TRUE(Shows_ID_Modbus(0));
    EXPECT_TRUE(Shows_ID_Modbus(10));
    EXPECT_TRUE(Shows_ID_Modbus(1006));
    EXPECT_FALSE(Shows_ID_Modbus(7));
    EXPECT_FALSE(Shows_ID_Modbus(3));
}

TEST(Slave_Editor_Numbers, Int64_Reading) {
    // Accepts decimal, a sign, the 0x and $ hex prefixes and values past 32 bits. Trailing blanks,
    // empty text and values beyond 64 bits give no value, unlike the module cells, which accept
    // surrounding blanks.
    EXPECT_EQ(shell::Str_To_Int64(QStringLiteral("4294967295")), 4294967295LL);
    EXPECT_EQ(shell::Str_To_Int64(QStringLiteral("-5")), -5);
    EXPECT_EQ(shell::Str_To_Int64(QStringLiteral("0x1234")), 0x1234);
    EXPECT_EQ(shell::Str_To_Int64(QStringLiteral("$FF")), 255);
    EXPECT_FALSE(shell::Str_To_Int64(QStringLiteral("12 ")));
    EXPECT_FALSE(shell::Str_To_Int64(QStringLiteral("")));
    EXPECT_FALSE(shell::Str_To_Int64(QStringLiteral("99999999999999999999")));
}
