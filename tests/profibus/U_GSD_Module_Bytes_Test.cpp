// A module's byte arrays hold only the bytes they use, yet read and write like a zero-filled
// array of their full size: across the edge from the object's own room to the heap, through
// copies and moves, and for the value routines that reach a few bytes of them.
#include "Gsd_Test_Support.h"

#include <gtest/gtest.h>
#include <utility>

using namespace profibus;
using gsd_test::Bytes;

namespace {

using TPrm = TGSD_Module_Bytes<GSD_Prm_Array_Size>;

// Writes (position, value) in order, then checks every position of the array: the written
// values and 0 everywhere else, through a copy, a move and data() too.
struct Write_Case {
    const char* Name;
    std::vector<std::pair<int, int>> Writes;
};

std::vector<int> Expected(const Write_Case& c) {
    std::vector<int> all(GSD_Prm_Array_Size, 0);
    for (const auto& [at, value] : c.Writes)
        all[size_t(at)] = value;
    return all;
}

TEST(GsdModuleBytes, ReadsAsTheWholeZeroFilledArray) {
    const Write_Case cases[] = {
        {"none", {}},
        {"first byte", {{0, 0x11}}},
        {"last byte of the object's own room", {{23, 0x22}}},
        {"first byte past it", {{24, 0x33}}},
        {"within, then past the room", {{2, 0x44}, {5, 0x55}, {200, 0x66}}},
        {"last byte of the array", {{244, 0x77}}},
        {"rewritten", {{3, 0x01}, {3, 0x02}, {100, 0x03}, {100, 0x04}}},
    };
    for (const Write_Case& c : cases) {
        TPrm a;
        for (const auto& [at, value] : c.Writes)
            a[size_t(at)] = uint8_t(value);
        const std::vector<int> want = Expected(c);
        const TPrm& read = a;
        EXPECT_EQ(Bytes(read, 0, GSD_Prm_Array_Size), want) << c.Name;
        const TPrm copy = a;
        EXPECT_EQ(Bytes(copy, 0, GSD_Prm_Array_Size), want) << c.Name;
        TPrm assigned;
        assigned[0] = 0xEE;
        assigned = copy;
        EXPECT_EQ(Bytes(assigned, 0, GSD_Prm_Array_Size), want) << c.Name;
        TPrm moved = std::move(a);
        EXPECT_EQ(Bytes(std::as_const(moved), 0, GSD_Prm_Array_Size), want) << c.Name;
        const uint8_t* all = std::as_const(moved).data();
        EXPECT_EQ(std::vector<int>(all, all + GSD_Prm_Array_Size), want) << c.Name;
        EXPECT_EQ(moved.size(), size_t(GSD_Prm_Array_Size));
    }
}

TEST(GsdModuleBytes, HeldBytesStayWhenMoreAreReached) {
    TPrm a;
    uint8_t* first = a.First(3);
    first[0] = 1;
    first[2] = 3;
    EXPECT_EQ(a.Held(), 3u);
    a.First(10)[9] = 10; // still in the object's own room
    EXPECT_EQ(Bytes(a, 0, 11), (std::vector<int>{1, 0, 3, 0, 0, 0, 0, 0, 0, 10, 0}));
    a.First(30)[29] = 30; // onto the heap: the whole array
    EXPECT_EQ(a.Held(), size_t(GSD_Prm_Array_Size));
    EXPECT_EQ(Bytes(a, 0, 4), (std::vector<int>{1, 0, 3, 0}));
    EXPECT_EQ(Bytes(a, 28, 3), (std::vector<int>{0, 30, 0}));
    a.First(1000)[244] = 0x44; // asking for more than the array reaches its end
    EXPECT_EQ(a[244], 0x44);
    EXPECT_EQ(a[9], 10);
}

// The value routines on a module that holds fewer bytes than the value reaches: the missing
// bytes read 0 and a write holds what it needs.
TEST(GsdModuleBytes, ValuesPastTheHeldBytes) {
    TGSD_File g;
    TExtUserPrmData word;
    word.Data_Type_Value = GSD_Type_Unsigned16;
    TModule m;
    m.Ext_User_Prm_Data_Modify[0] = 0x12; // one byte held
    EXPECT_EQ(g.Get_Value_Prm_Modify(m, {0, 0}, word), 0x1200);
    EXPECT_EQ(g.Get_Value_Prm_Modify(m, {40, 0}, word), 0);
    EXPECT_TRUE(g.Set_Value_Prm_Modify(0xBEEF, m, {40, 0}, word));
    EXPECT_EQ(Bytes(m.Ext_User_Prm_Data_Modify, 39, 4), (std::vector<int>{0, 0xBE, 0xEF, 0}));
    EXPECT_EQ(g.Get_Value_Prm_Modify(m, {40, 0}, word), 0xBEEF);
    EXPECT_EQ(m.Ext_User_Prm_Data_Modify[0], 0x12);
    EXPECT_FALSE(g.Set_Value_Prm_Modify(1, m, {244, 0}, word)); // would pass the end
    EXPECT_EQ(m.Ext_User_Prm_Data_Modify[244], 0);

    // Identifier bytes past those held count as 0 (a special identifier without data).
    TModule special;
    special.Config[0] = 0x13; // compact: 4 input bytes
    special.Len_Config = 3;   // two more bytes, never written: 0x00 each
    EXPECT_EQ(special.Byte_In(), 4);
    EXPECT_EQ(special.Byte_Out(), 0);
}

} // namespace
