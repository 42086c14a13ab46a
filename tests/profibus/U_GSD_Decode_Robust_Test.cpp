// The GSD reader on the faults real vendor files hold: one small fixture per rule or fault
// (tests/fixtures/gsd), each with what a careful reader makes of it.
#include "Gsd_Test_Support.h"

#include <functional>
#include <gtest/gtest.h>

using namespace profibus;
using gsd_test::Bytes;
using gsd_test::Count_Notes;
using K = profibus::TGSD_Note_Kind;

namespace {

// One row per fixture file: Name becomes the test name, File is the fixture that Decode_Fixture
// reads, Status is the decode status the file must reach, and Check holds the row's own
// expectations on the decoded object.
struct Fixture_Case {
    const char* Name;
    const char* File;
    TGSD_Decode_Status Status;
    std::function<void(const TGSD_File&)> Check;
};

// GoogleTest calls this to print a parameter in failure messages, so a failing row shows its name
// and fixture file instead of raw bytes.
void PrintTo(const Fixture_Case& c, std::ostream* os) {
    *os << c.Name << " (" << c.File << ")";
}

class GsdFixtures : public testing::TestWithParam<Fixture_Case> {};

// The status is asserted first, and ASSERT_EQ stops the test on a mismatch, so Check never reads
// fields of a file that ended as Empty or Unreadable when Decoded was expected.
TEST_P(GsdFixtures, Decode) {
    const TGSD_File g = gsd_test::Decode_Fixture(GetParam().File);
    ASSERT_EQ(g.Decode_Status, GetParam().Status);
    GetParam().Check(g);
}

// Looks a definition up by reference number and records a failure when there is none, but still
// returns a reference: the static default-built definition. Later checks in the same row can then
// read fields without a null test; they compare against a fresh object's values and fail on their
// own.
const TExtUserPrmData& Def(const TGSD_File& g, int32_t ref) {
    static const TExtUserPrmData none;
    const TExtUserPrmData* d = g.Get_ExtUserPrmData(ref);
    EXPECT_NE(d, nullptr) << "definition " << ref;
    return d ? *d : none;
}

// Each Name is used unchanged as the test name by the generator below, so names must be unique and
// made only of letters, digits and underscores.
const Fixture_Case Cases[] = {
    {"TabsSeparateWords", "tabs.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         EXPECT_EQ(g.Vendor_Name, "\"Tab Vendor\"");
         ASSERT_EQ(g.Modules_List.size(), 1u);
         EXPECT_EQ(g.Modules_List[0].Mod_Name, "Tab Module");
         EXPECT_EQ(Bytes(g.Modules_List[0].Config, 0, 2), (std::vector<int>{0x13, 0x23}));
         // 0x13 counts four input bytes and 0x23 four output bytes, as the CompactInput and
         // CompactOutput rows of the identifier tests show, so the tab-separated pair gives 4 in
         // and 4 out.
         EXPECT_EQ(g.Modules_List[0].Byte_In(), 4);
         EXPECT_EQ(g.Modules_List[0].Byte_Out(), 4);
         const TExtUserPrmData& d = Def(g, 1);
         EXPECT_EQ(d.Data_Type_Value, GSD_Type_Unsigned8);
         EXPECT_EQ(d.Default_Value, 5);
         EXPECT_EQ(d.Min_Value, 0);
         EXPECT_EQ(d.Max_Value, 10);
         const TExtUserPrmData& a = Def(g, 2);
         EXPECT_EQ(a.Default_Value, 3);
         // A BitArea from bit 4 to bit 7 spans four bits, so its values run from 0 to 15.
         EXPECT_EQ(a.StartBit, 4);
         EXPECT_EQ(a.StopBit, 7);
         EXPECT_EQ(a.Max_Value, 15);
         EXPECT_EQ(g.Get_PrmText(1, 0), "Input delay");
         EXPECT_TRUE(g.Decode_Notes.empty());
     }},
    {"SignedRanges", "signed_range.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         EXPECT_EQ(Def(g, 1).Default_Value, -5);
         EXPECT_EQ(Def(g, 1).Min_Value, -100);
         EXPECT_EQ(Def(g, 1).Max_Value, 100);
         EXPECT_EQ(Def(g, 2).Min_Value, -32768);
         EXPECT_EQ(Def(g, 2).Max_Value, -10);
         // A Signed8 holds -128..127, so a minimum of -200 is clamped to -128; an Unsigned8 holds
         // 0..255, so a maximum of 300 becomes 255. These two clamps are the two Range_Clamped
         // notes counted below.
         EXPECT_EQ(Def(g, 3).Min_Value, -128); // -200 does not fit a Signed8
         EXPECT_EQ(Def(g, 3).Max_Value, 50);
         EXPECT_EQ(Def(g, 4).Min_Value, 0);
         EXPECT_EQ(Def(g, 4).Max_Value, 255); // 300 does not fit an Unsigned8
         EXPECT_EQ(Count_Notes(g, K::Range_Clamped), 2);
     }},
    {"AllowedValuesWithinTheType", "allowed_values.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         // The steps from 100 to 2000 by 100 give 20 values, which must all be kept;
         // Len_Allowed_Values is checked against the same count.
         std::vector<int64_t> many;
         for (int v = 100; v <= 2000; v += 100)
             many.push_back(v);
         EXPECT_EQ(Def(g, 1).Allowed_Values, many);
         EXPECT_EQ(Def(g, 1).Len_Allowed_Values, 20);
         // When a definition gives a list of allowed values instead of a range, Min_Value and
         // Max_Value both hold -1.
         EXPECT_EQ(Def(g, 1).Min_Value, -1);
         EXPECT_EQ(Def(g, 1).Max_Value, -1);
         EXPECT_EQ(Def(g, 2).Allowed_Values, (std::vector<int64_t>{1, 2}));
         EXPECT_EQ(Def(g, 3).Allowed_Values, (std::vector<int64_t>{-1, 0, 1}));
         EXPECT_EQ(Def(g, 3).Min_Value, -1);
         EXPECT_EQ(Def(g, 4).Allowed_Values, (std::vector<int64_t>{0, 4000000000LL}));
         EXPECT_EQ(Count_Notes(g, K::Allowed_Value_Dropped), 3);
     }},
    {"ModuleKeepsAllIdentifierBytes", "long_module.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         ASSERT_EQ(g.Modules_List.size(), 1u);
         const TModule& m = g.Modules_List[0];
         // All 25 identifier bytes are kept. Reading five bytes from index 21 takes in index 25,
         // one past the last, and finds 0 there.
         EXPECT_EQ(m.Len_Config, 25);
         EXPECT_EQ(Bytes(m.Config, 0, 5), (std::vector<int>{0x04, 0xA1, 0xA2, 0xA3, 0xA4}));
         EXPECT_EQ(Bytes(m.Config, 21, 5), (std::vector<int>{0x10, 0x10, 0x20, 0x21, 0}));
         EXPECT_EQ(m.Byte_In(), 18);
         EXPECT_EQ(m.Byte_Out(), 3);
         // The copy must carry the same identifier length and bytes and so count the same 18 input
         // and 3 output bytes.
         const auto copy = g.Copy_Module(0);
         ASSERT_TRUE(copy.has_value());
         EXPECT_EQ(copy->Len_Config, 25);
         EXPECT_EQ(Bytes(copy->Config, 21, 4), (std::vector<int>{0x10, 0x10, 0x20, 0x21}));
         EXPECT_EQ(copy->Byte_In(), 18);
         EXPECT_EQ(copy->Byte_Out(), 3);
     }},
    {"EmptyFile", "empty.gsd", TGSD_Decode_Status::Empty,
     [](const TGSD_File& g) { EXPECT_TRUE(g.Modules_List.empty()); }},
    {"OnlyCommentsAndBlanks", "comments_only.gsd", TGSD_Decode_Status::Empty,
     [](const TGSD_File& g) { EXPECT_EQ(g.Max_Module, 1); }},
    {"LastLineEndsWithBackslash", "last_backslash.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         EXPECT_EQ(g.Vendor_Name, "\"Last\"");
         EXPECT_EQ(g.Model_Name, "\"M\"");
         ASSERT_EQ(Count_Notes(g, K::Continuation_At_End), 1);
         EXPECT_EQ(g.Decode_Notes[0].Line, 2);
     }},
    {"CommentEndingWithBackslashContinuesNothing", "comment_backslash.gsd",
     TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         EXPECT_EQ(g.Vendor_Name, "\"Kept\"");
         ASSERT_EQ(g.Modules_List.size(), 1u);
         EXPECT_EQ(g.Modules_List[0].Mod_Name, "M1");
         EXPECT_EQ(g.Get_PrmText(1, 1), "on");
         EXPECT_EQ(Def(g, 1).Default_Value, 1);
         EXPECT_EQ(g.Model_Name, "\"Model\"");
         EXPECT_EQ(g.Revision, "\"R1\"");
     }},
    {"SemicolonInsideQuotes", "quoted_semicolon.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         EXPECT_EQ(g.Vendor_Name, "\"A;B GmbH\"");
         ASSERT_EQ(g.Modules_List.size(), 1u);
         EXPECT_EQ(g.Modules_List[0].Mod_Name, "In;Out");
         EXPECT_EQ(g.Modules_List[0].Len_Config, 1);
         EXPECT_EQ(g.Modules_List[0].Config[0], 0x31);
         EXPECT_EQ(g.Get_PrmText(1, 0), "off;on");
         EXPECT_EQ(Def(g, 1).Ext_User_Prm_Data_Name, "Mode;Fast");
         EXPECT_EQ(Def(g, 1).Max_Value, 3);
     }},
    {"SizesAndOffsetsAreBounded", "bounds.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         // Constants written from byte 240 end at byte 244, which sets the length to 245. A 16-bit
         // value placed at 244 would need byte 245 as well, so it is not written, and the modify
         // copy keeps the constant 5 there.
         EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 240, 5), (std::vector<int>{1, 2, 3, 4, 5}));
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 245);
         EXPECT_EQ(g.Arr_Ext_Prm_Data_Modify[244], 5); // the word at 244 did not fit
         ASSERT_EQ(g.Modules_List.size(), 2u);
         const TModule& big = g.Modules_List[0];
         EXPECT_EQ(big.Ext_Module_Prm_Data_Len, 245);
         EXPECT_EQ(Bytes(big.Ext_User_Prm_Data_Const, 243, 2), (std::vector<int>{0x11, 0x22}));
         EXPECT_EQ(Bytes(big.Ext_User_Prm_Data_Modify, 243, 2), (std::vector<int>{0x11, 0x22}));
         const TModule& ids = g.Modules_List[1];
         // All 256 identifier bytes are kept, and they count as 256 input bytes.
         EXPECT_EQ(ids.Len_Config, 256);
         EXPECT_EQ(ids.Byte_In(), 256);
         // These three counts are the file's whole record of bytes past the end, offsets out of
         // range and lengths out of range.
         EXPECT_EQ(Count_Notes(g, K::Bytes_Past_End), 3);
         EXPECT_EQ(Count_Notes(g, K::Offset_Out_Of_Range), 4);
         EXPECT_EQ(Count_Notes(g, K::Length_Out_Of_Range), 1);
     }},
    {"Windows1252Texts", "cp1252.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         EXPECT_EQ(g.Vendor_Name, QString::fromUtf8("\"M\u00fcller \u20ac \u201cQ\u201d\""));
         ASSERT_EQ(g.Modules_List.size(), 1u);
         EXPECT_EQ(g.Modules_List[0].Mod_Name, QString::fromUtf8("\u00c4nderung"));
     }},
    {"Utf8AfterByteOrderMark", "utf8_bom.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         EXPECT_EQ(g.Vendor_Name, QString::fromUtf8("\"M\u00fcller \u20ac\""));
         ASSERT_EQ(g.Modules_List.size(), 1u);
         EXPECT_EQ(g.Modules_List[0].Mod_Name, QString::fromUtf8("\u00c4nderung"));
     }},
    {"ModuleReferenceLineOpensNoModule", "module_reference_line.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         EXPECT_EQ(g.Ident_Number, 0x2A);
         ASSERT_EQ(g.Modules_List.size(), 1u);
         EXPECT_EQ(g.Modules_List[0].Mod_Name, "Servo");
         // Module references are counted from 1 by the reader, whatever number the file writes on
         // the line after Module.
         EXPECT_EQ(g.Modules_List[0].Module_Reference, 1);
         EXPECT_EQ(Bytes(g.Modules_List[0].Config, 0, 2), (std::vector<int>{0x22, 0x20}));
         EXPECT_EQ(g.Modules_List[0].Byte_Out(), 4);
     }},
    {"MinSlaveIntervalSpelledWithOneL", "min_slave_interval.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) { EXPECT_EQ(g.Min_Slave_Intervall, 6); }},
    {"UnclosedAndNestedBlocks", "unclosed.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         ASSERT_EQ(g.Modules_List.size(), 2u);
         EXPECT_EQ(g.Modules_List[0].Mod_Name, "A");
         EXPECT_EQ(g.Modules_List[0].Config[0], 0x10);
         EXPECT_EQ(g.Modules_List[1].Mod_Name, "C");
         EXPECT_EQ(g.Modules_List[1].Module_Reference, 2);
         EXPECT_TRUE(g.PrmList_List.empty());
         EXPECT_TRUE(g.ExtUserPrmData_List.empty());
         // One block opened inside another and three blocks left open produce these note counts.
         // Neither parameter texts nor definitions survive as entries.
         EXPECT_EQ(Count_Notes(g, K::Nested_Block), 1);
         EXPECT_EQ(Count_Notes(g, K::Unclosed_Block), 3);
     }},
    {"BitPositionsThatPlaceNothing", "bad_bits.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         // Definitions whose bit positions are invalid place nothing, so byte 0 keeps the constant
         // 0x0F in both the constant and the modify array.
         EXPECT_EQ(g.Arr_Ext_Prm_Data_Const[0], 0x0F);
         EXPECT_EQ(g.Arr_Ext_Prm_Data_Modify[0], 0x0F);
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 1);
         EXPECT_FALSE(Def(g, 1).Has_Valid_Bits());
         EXPECT_FALSE(Def(g, 2).Has_Valid_Bits());
         EXPECT_FALSE(Def(g, 3).Has_Valid_Bits());
         // Reading through a definition with invalid bits yields 0, even though the byte it points
         // at holds 0x0F.
         EXPECT_EQ(g.Get_Value_User_Prm_Modify(g.List_TExt_User_Prm_Data_Ref[0], Def(g, 1)), 0);
         EXPECT_EQ(Count_Notes(g, K::Bad_Bit_Range), 3);
     }},
    {"ReferencesWithoutDefinition", "missing_definition.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         ASSERT_EQ(g.List_TExt_User_Prm_Data_Ref.size(), 1u);
         // A reference pairs a byte offset with a definition number; here offset 1 points at
         // definition 1. The device keeps only this one reference: those without a definition are
         // left out of the list and noted.
         EXPECT_EQ(g.List_TExt_User_Prm_Data_Ref[0], (TExt_User_Prm_Data_Ref{1, 1}));
         EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 0, 2), (std::vector<int>{0, 7}));
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 2);
         ASSERT_EQ(g.Modules_List.size(), 1u);
         EXPECT_EQ(g.Modules_List[0].List_TExt_User_Prm_Data_Ref.size(), 1u);
         EXPECT_EQ(g.Modules_List[0].Ext_User_Prm_Data_Const[0], 0);
         EXPECT_EQ(Count_Notes(g, K::Missing_Definition), 2);
     }},
    {"BadByteListItems", "byte_list.gsd", TGSD_Decode_Status::Decoded,
     [](const TGSD_File& g) {
         // Five bytes are read where four are kept: 1, 2, 4 and 5 close up over the three dropped
         // items without gaps, and the fifth byte, past the length, stays 0.
         EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 0, 5), (std::vector<int>{1, 2, 4, 5, 0}));
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 4);
         EXPECT_EQ(Count_Notes(g, K::Byte_Dropped), 3);
     }},
};

// Each case's Name becomes the name of its generated test.
INSTANTIATE_TEST_SUITE_P(Gsd, GsdFixtures, testing::ValuesIn(Cases),
                         [](const auto& p) { return std::string(p.param.Name); });

} // namespace
