// CAN frame rows, their check and the byte maps of one slave.
#include "tables/UCAN_Frames.h"

#include <gtest/gtest.h>

namespace {

using profibus::Device;
using tables::Check_CAN_Frame;
using tables::TRecInfo;

// Cells of columns 1 to 4 of a receive row, with the message ids the receive and send windows must
// return; no value means the row passes.
struct TCheckCase {
    QStringList cells; // columns 1 .. (receive: CobID, Type, Dimension, TimeOut)
    std::optional<int> receive;
    std::optional<int> send; // same cells with the time moved to the Timer Send column
};

// Traced limits: 11-bit identifiers run up to 0x7FF and 29-bit ones up to 0x1FFFFFFF. An
// identifier of 0 fails in both, even when written "$0". Dimension must be 1 to 8. The time must
// run from 0 to 10000000 and cannot be empty. The Type is compared with case ignored and spaces
// trimmed, and any other text counts as 29 bits.
TEST(CanFrameCheck, RowsOfBothWindows) {
    const QString a = QStringLiteral("2.0A (11 bits)");
    const QString b = QStringLiteral("2.0B (29 bits)");
    const TCheckCase cases[] = {
        {{"0x7FF", a, "8", "0"}, std::nullopt, std::nullopt},
        {{"0x800", a, "1", "0"}, 1006, 1054},
        {{"0x1FFFFFFF", b, "1", "10000000"}, std::nullopt, std::nullopt},
        {{"0x20000000", b, "1", "0"}, 1007, 1055},
        {{"-1", a, "1", "0"}, 1006, 1054},
        {{"-1", b, "1", "0"}, 1007, 1055},
        {{"0", a, "1", "0"}, 1909, 1910},
        {{"$0", b, "1", "0"}, 1909, 1910},
        {{"   ", "", "1", "0"}, 1005, 1053}, // blanks are a value, and the empty Type comes first
        {{"zz", " ", "1", "0"}, 1005, 1053}, // the Type is reported before the identifier
        {{"zz", b, "1", "0"}, 1007, 1055},   // no number counts as 0x80000000
        {{"12", " 2.0a (11 BITS) ", "1", "0"}, std::nullopt, std::nullopt},
        {{"12", "other", "1", "0"}, std::nullopt, std::nullopt}, // any other type: 29 bits
        {{"12", a, "0", "0"}, 1008, 1056},
        {{"12", a, "9", "0"}, 1008, 1056},
        {{"12", a, "x", "0"}, 1008, 1056},
        {{"12", a, "1", "10000001"}, 1009, 1057},
        {{"12", a, "1", "-1"}, 1009, 1057},
        {{"12", a, "1", ""}, 1009, 1057},
    };
    for (const TCheckCase& c : cases) {
        // A receive row is the four cells plus a mnemonic. The send row built below puts a send
        // mode in column 4 and moves the time to column 5.
        EXPECT_EQ(Check_CAN_Frame(c.cells + QStringList{"mnemonic"}, false), c.receive)
            << c.cells.join('|').toStdString();
        const QStringList send{c.cells[0],       c.cells[1], c.cells[2],
                               "On Data Change", c.cells[3], "mnemonic"};
        EXPECT_EQ(Check_CAN_Frame(send, true), c.send) << c.cells.join('|').toStdString();
    }
    // The send window checks its timer whatever the send mode, and not the send mode itself.
    EXPECT_EQ(Check_CAN_Frame({"1", a, "1", "anything", "20000000", ""}, true), 1057);
    EXPECT_EQ(Check_CAN_Frame({"1", a, "1", "", "0", ""}, true), std::nullopt);
}

// A slave with 6 outputs, 3 inputs, two receive frames and one send frame. The second receive
// frame's byte map holds "x" and "9" to exercise a non-number and a choice past the list.
Device Slave_With_Frames() {
    Device d;
    d.Num_Out = 6;
    d.Num_Inp = 3;
    d.Num_Rec_Frames_CAN = 2;
    d.Def_Rec_Frame_CAN[0] = {"0x10", "2.0A (11 bits)", "2",
                              "100",  "first",          {"1", "2", "0", "0", "0", "0", "0", "0"}};
    d.Def_Rec_Frame_CAN[1] = {"0x20", "2.0B (29 bits)", "3",
                              "0",    "second",         {"6", "x", "0", "0", "0", "0", "0", "9"}};
    d.Num_Send_Frames_CAN = 1;
    d.Def_Send_Frame_CAN[0] = {"0x30",
                               "2.0A (11 bits)",
                               "1",
                               "On Timer",
                               "50",
                               "out",
                               {"3", "0", "0", "0", "0", "0", "0", "0"}};
    return d;
}

// A frame row is its visible cells followed by its eight byte choices. The table has one column
// more than the cells of a row.
TEST(CanFrameRows, CarryTheByteMapInTheHiddenColumns) {
    const Device d = Slave_With_Frames();
    const auto rec = tables::CAN_Frame_Rows_Of(d, false);
    ASSERT_EQ(rec.size(), 2);
    EXPECT_EQ(rec[1], QStringList({"0x20", "2.0B (29 bits)", "3", "0", "second", "6", "x", "0", "0",
                                   "0", "0", "0", "9"}));
    EXPECT_EQ(rec[1].size() + 1, tables::CAN_Frame_Columns(false));
    const auto send = tables::CAN_Frame_Rows_Of(d, true);
    ASSERT_EQ(send.size(), 1);
    EXPECT_EQ(send[0], QStringList({"0x30", "2.0A (11 bits)", "1", "On Timer", "50", "out", "3",
                                    "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(send[0].size() + 1, tables::CAN_Frame_Columns(true));
}

// After row 1 is deleted and the rows are taken back, frame 0x20 moves to slot 0 with its whole
// byte map, and slot 1 is reset to a default frame.
TEST(CanFrameRows, DeletedFrameTakesItsByteMapAlong) {
    Device d = Slave_With_Frames();
    auto rows = tables::CAN_Frame_Rows_Of(d, false);
    rows.removeFirst(); // the table's Delete Row on row 1
    tables::Take_CAN_Frame_Rows(rows, d, false);
    EXPECT_EQ(d.Num_Rec_Frames_CAN, 1);
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Cob_ID, "0x20");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte[0], "6");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte[7], "9");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[1], profibus::TCAN_Rec_Frame{}) << "no stale frame stays";
}

TEST(CanFrameRows, TakingBackStopsAtTheFirstRowThatEndsTheFrames) {
    // A row whose identifier is empty, blank, 0, negative or not a number ends the list. The 0x40
    // row after it is never taken, so the count stays at the one original send frame.
    for (const char* end : {"", "  ", "0", "-4", "abc"}) {
        Device d = Slave_With_Frames();
        QVector<QStringList> rows = tables::CAN_Frame_Rows_Of(d, true);
        rows << QStringList{QString::fromUtf8(end), "2.0A (11 bits)", "1", "On Timer", "1", ""};
        rows << QStringList{"0x40", "2.0A (11 bits)", "1", "On Timer", "1", ""};
        tables::Take_CAN_Frame_Rows(rows, d, true);
        EXPECT_EQ(d.Num_Send_Frames_CAN, 1) << end;
        EXPECT_EQ(d.Def_Send_Frame_CAN[0].Def_Byte[0], "3") << end;
    }
    // 60 valid receive rows are cut to 50 frames.
    Device d;
    tables::Take_CAN_Frame_Rows(
        QVector<QStringList>(60, {"7", "2.0A (11 bits)", "1", "1", "", "1"}), d, false);
    EXPECT_EQ(d.Num_Rec_Frames_CAN, 50);
}

// The number of byte choices comes from Num_Out for receive frames (6) and Num_Inp for send frames
// (3). Dim and PosB1 to PosB8 are read from the frame's dimension and byte texts.
TEST(CanByteMaps, FromAndBackToTheFrames) {
    Device d = Slave_With_Frames();
    EXPECT_EQ(tables::CAN_Byte_Choices(d, false), 6);
    EXPECT_EQ(tables::CAN_Byte_Choices(d, true), 3);
    EXPECT_EQ(tables::CAN_Frame_Ids(d, false), QStringList({"0x10", "0x20"}));
    QVector<TRecInfo> maps = tables::CAN_Byte_Maps(d, false);
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(maps[0].Dim, 2);
    EXPECT_EQ(maps[0].PosB1, 1);
    EXPECT_EQ(maps[0].PosB2, 2);
    EXPECT_EQ(maps[1].PosB2, 0) << "a text that is no number reads as None";
    EXPECT_EQ(maps[1].PosB8, 9) << "a choice beyond the list is kept";
    // Taking the maps back rewrites every byte text of the receive frames, so the "x" of frame 2
    // comes back as "0".
    maps[0].PosB(3) = 5;
    tables::Take_CAN_Byte_Maps(maps, d, false);
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte,
              (std::array<QString, 8>{"1", "2", "5", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(d.Def_Rec_Frame_CAN[1].Def_Byte,
              (std::array<QString, 8>{"6", "0", "0", "0", "0", "0", "0", "9"}));
    EXPECT_EQ(d.Def_Send_Frame_CAN[0].Def_Byte[0], "3") << "the other direction is untouched";

    // With the module configuration read from the slave, both directions offer 244 choices
    // whatever the input and output counts.
    d.Mod_Conf_readed_from_Slave = true;
    EXPECT_EQ(tables::CAN_Byte_Choices(d, false), 244);
    EXPECT_EQ(tables::CAN_Byte_Choices(d, true), 244);
}

} // namespace
