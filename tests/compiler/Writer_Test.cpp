/*
 * Checks the byte writer that builds compiled output, and the compiler's message table. A writer
 * is made either as a growing buffer with a name and a byte limit, or by Fixed as a zero-filled
 * block of set size. Put_ calls append little-endian fields or texts, Set_ calls overwrite bytes
 * in place, and Store_Sum fills the last four bytes of a 2048-byte block. Each refused write
 * raises TCompile_Error, whose text names the writer or field, and leaves the bytes unchanged. The
 * table test compares the compiler's default texts with the shell's.
 */
#include "Compile_Fixture.h"
#include "compiler/Usavebincc_Writer.h"

#include <gtest/gtest.h>

using namespace compiler;
using compiler_test::Bytes;

namespace {

// The text calls return the writer's new length. "é" is one byte plus its zero terminator, so the
// length is 2. "ÿ" adds two more, making 4. The euro sign takes three UTF-8 bytes plus the zero,
// making 8.
TEST(ByteWriter, TextEncodings) {
    TByte_Writer w(QStringLiteral("t"), 100);
    EXPECT_EQ(w.Put_Byte_Text(QString()), 0);
    EXPECT_EQ(w.Put_UTF8_Text(QString()), 0);
    EXPECT_EQ(w.Length(), 0) << "an empty text adds nothing, not even the zero byte";
    EXPECT_EQ(w.Put_Byte_Text(QString(QChar(0x00E9))), 2);
    EXPECT_EQ(w.Put_Byte_Text(QString(QChar(0x00FF))), 4);
    EXPECT_EQ(w.Put_UTF8_Text(QString(QChar(0x20AC))), 8);
    EXPECT_EQ(w.Data(), Bytes({0xE9, 0x00, 0xFF, 0x00, 0xE2, 0x82, 0xAC, 0x00}));
}

// A character a one-byte field cannot hold refuses the compile, naming the field; before, the
// low byte was kept ("ĀĂĄ" became 00 02 04).
TEST(ByteWriter, ByteTextRefusesCharactersAboveFF) {
    // When What is empty, the message names the writer itself ("t") instead of a field. Code is
    // the first character that does not fit.
    struct Case {
        QString Text;
        QString What;
        QString Named; // what the message names
        QString Code;
    };
    const Case cases[] = {
        {QString::fromUtf8("\u0100\u0102\u0104"), QStringLiteral("Device_Name"),
         QStringLiteral("\"Device_Name\""), QStringLiteral("U+0100")},
        {QString::fromUtf8("ab\u20AC"), QString(), QStringLiteral("\"t\""),
         QStringLiteral("U+20AC")},
    };
    for (const Case& c : cases) {
        TByte_Writer w(QStringLiteral("t"), 100);
        // A known leading byte shows whether anything of the refused text, such as the leading
        // "ab", was appended.
        w.Put_U8(7);
        try {
            w.Put_Byte_Text(c.Text, c.What);
            ADD_FAILURE() << c.Text.toStdString() << " was written";
        } catch (const TCompile_Error& e) {
            EXPECT_TRUE(e.Text().contains(c.Named)) << e.Text().toStdString();
            EXPECT_TRUE(e.Text().contains(c.Code)) << e.Text().toStdString();
        }
        EXPECT_EQ(w.Data(), Bytes({7})) << "nothing of a refused text is written";
    }

    // Fixed starts from eight zero bytes, so after the refusal even the fitting 'a' must be
    // absent.
    TByte_Writer b = TByte_Writer::Fixed(QStringLiteral("t"), 8);
    try {
        b.Set_Fixed_Text(0, 4, QString::fromUtf8("a\u0101"), QStringLiteral("Name_Of_Station"));
        ADD_FAILURE() << "the fixed field took a character above U+00FF";
    } catch (const TCompile_Error& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("\"Name_Of_Station\"")))
            << e.Text().toStdString();
    }
    EXPECT_EQ(b.Data(), Bytes({0, 0, 0, 0, 0, 0, 0, 0}));
}

// Each field is written low byte first: 0x00088400 becomes 00 84 08 00. Set_U16 at offset 1
// overwrites bytes 1 and 2 without changing the length.
TEST(ByteWriter, LittleEndianFields) {
    TByte_Writer w(QStringLiteral("t"), 100);
    w.Put_U32(0x00088400);
    w.Put_U16(0x1234);
    w.Put_U8(0x1FF); // cut to its width
    EXPECT_EQ(w.Data(), Bytes({0x00, 0x84, 0x08, 0x00, 0x34, 0x12, 0xFF}));
    w.Set_U16(1, 0xABCD);
    EXPECT_EQ(w.Data(), Bytes({0x00, 0xCD, 0xAB, 0x00, 0x34, 0x12, 0xFF}));
}

// With a limit of 4 and 2 bytes used, the writes are refused as follows: Put_U32 would need 6
// bytes, Put_Zeros(3) would need 5, and "ab" with its zero would need 5. The byte text "a" with
// its zero ends exactly at 4, which is allowed. Set_U32 at 1 would touch byte 4, and offsets -1
// and 4 lie outside bytes 0 to 3.
TEST(ByteWriter, RefusesEveryWritePastItsLimits) {
    TByte_Writer w(QStringLiteral("bank.bin"), 4);
    w.Put_U16(1);
    EXPECT_THROW(w.Put_U32(1), TCompile_Error);
    EXPECT_EQ(w.Length(), 2) << "a refused write writes nothing";
    EXPECT_THROW(w.Put_Zeros(3), TCompile_Error);
    EXPECT_THROW(w.Put_UTF8_Text(QStringLiteral("ab")), TCompile_Error); // 3 bytes with the zero
    EXPECT_EQ(w.Put_Byte_Text(QStringLiteral("a")), 4);
    EXPECT_THROW(w.Put_U8(0), TCompile_Error);
    EXPECT_THROW(w.Set_U32(1, 0), TCompile_Error);
    EXPECT_THROW(w.Set_U8(-1, 0), TCompile_Error);
    EXPECT_THROW(w.Set_U8(4, 0), TCompile_Error);
    try {
        w.Put_U8(0);
    } catch (const TCompile_Error& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("bank.bin")));
        EXPECT_TRUE(e.Text().contains(QStringLiteral("4")));
    }
}

// The fixed field is zero-padded up to its width of 4. A text of exactly 4 characters fills it
// with no terminator. A text of 5 characters is refused.
TEST(ByteWriter, FixedTextField) {
    TByte_Writer b = TByte_Writer::Fixed(QStringLiteral("t"), 20);
    b.Set_U8(4, 0x77);
    b.Set_Fixed_Text(0, 4, QStringLiteral("ab"), QStringLiteral("Name"));
    EXPECT_EQ(b.Data().left(5), Bytes({'a', 'b', 0, 0, 0x77}));
    b.Set_Fixed_Text(0, 4, QStringLiteral("wxyz"), QStringLiteral("Name"));
    EXPECT_EQ(b.Data().left(5), Bytes({'w', 'x', 'y', 'z', 0x77}));
    EXPECT_THROW(b.Set_Fixed_Text(0, 4, QStringLiteral("vwxyz"), QStringLiteral("Name")),
                 TCompile_Error);
    EXPECT_EQ(b.At(4), 0x77) << "the field after a refused text is untouched";
}

// Store_Sum adds the single byte values at offsets 0 to 2043 and writes the total as a U32 at
// offset 2044, over the 0x55. The U32 at 1000 counts as its four bytes 4+3+2+1, not as its value.
// That gives 255+128+10 = 393.
TEST(ByteWriter, BlockSumCoversBytesUpTo2043) {
    TByte_Writer b = TByte_Writer::Fixed(QStringLiteral("t"), 2048);
    b.Set_U8(0, 0xFF);
    b.Set_U8(2043, 0x80);
    b.Set_U8(2044, 0x55); // the sum field itself does not count
    b.Set_U32(1000, 0x01020304);
    b.Store_Sum();
    EXPECT_EQ(b.Get_U32(2044), 0xFFu + 0x80u + 1u + 2u + 3u + 4u);
    // 2044 bytes of 0xFF: the sum is 2044 * 255
    TByte_Writer full = TByte_Writer::Fixed(QStringLiteral("t"), 2048);
    for (int i = 0; i < 2044; ++i)
        full.Set_U8(i, 0xFF);
    full.Store_Sum();
    // 2044 × 255 = 521220.
    EXPECT_EQ(full.Get_U32(2044), 2044u * 255u);
}

} // namespace

#include "compiler/Usavebincc_Texts.h"
#include "shell/ULanguage.h"

namespace {

// For every id in the main range, the compiler's default must be non-empty and equal the shell's
// default. Compiler_Text must also equal the shell's current text for the same id. The later
// ranges check only the defaults.
TEST(CompilerTexts, TableHoldsTheCompilerWording) {
    for (int n = compiler::Txt_No_Configuration; n <= compiler::Txt_Text_Too_Long; ++n) {
        if (n == 1253) continue; // free again: the count message is Txt_Count_Beyond
        EXPECT_FALSE(compiler::Compiler_Default_Text(n).isEmpty()) << n;
        EXPECT_EQ(shell::Default_Text(n), compiler::Compiler_Default_Text(n)) << n;
        EXPECT_EQ(compiler::Compiler_Text(n), shell::LT(n)) << n;
    }
    for (int n = compiler::Txt_BACnet_Too_Many_Objects; n <= compiler::Txt_BDT_Too_Many_Rows; ++n) {
        EXPECT_FALSE(compiler::Compiler_Default_Text(n).isEmpty()) << n;
        EXPECT_EQ(shell::Default_Text(n), compiler::Compiler_Default_Text(n)) << n;
    }
    for (int n : {compiler::Txt_Table_Too_Many_Rows, compiler::Txt_Count_Beyond,
                  compiler::Txt_Table_Rows_Guard, compiler::Txt_Item_Image_Too_Big}) {
        EXPECT_FALSE(compiler::Compiler_Default_Text(n).isEmpty()) << n;
        EXPECT_EQ(shell::Default_Text(n), compiler::Compiler_Default_Text(n)) << n;
    }
}

} // namespace
