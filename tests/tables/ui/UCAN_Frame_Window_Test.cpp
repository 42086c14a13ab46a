// The two CAN frame windows: columns, the frame check through OK, and rows that move whole with
// their byte maps.
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "tables/UCAN_Frames_Table.h"
#include "tables/ui/UCAN_Rec_Frames.h"
#include "tables/ui/UCAN_Send_Frame.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using plat::TMsgKind;
using plat::TMsgResult;
using testing_support::ScriptedDialogs;

// The two CobID type texts, in the order the Type column lists them.
const QString A = QStringLiteral("2.0A (11 bits)");
const QString B = QStringLiteral("2.0B (29 bits)");

// Default texts are loaded so that messages and captions compare as English strings; TearDown
// resets the state again once each test ends.
class CanFrameWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        shell::Load_Default_Texts();
    }
    void TearDown() override { shell::Reset_App_State(); }

    // A receive frame row with its byte map.
    static QStringList Rec(const QString& cob, const QString& type, const QString& dim,
                           const QString& timeout, const QString& map0 = "0") {
        // Cells for columns 1 to 13: CobID, Type, Dimension, TimeOut, the mnemonic "m", then eight
        // byte-map cells. The first byte-map cell comes from map0 and the last is always "7", so
        // rows that move can be told apart.
        return {cob, type, dim, timeout, "m", map0, "0", "0", "0", "0", "0", "0", "7"};
    }
    // Reads every column except 0, which holds the row number; the hidden byte-map columns are
    // included.
    static QStringList Row(const tables::TCAN_Frame_Window& w, int row) {
        QStringList cells;
        for (int c = 1; c < w.sga->Col_Count(); ++c)
            cells << w.sga->Cell(c, row);
        return cells;
    }
};

TEST_F(CanFrameWindow, ColumnsAndTextsOfBothTwins) {
    shell::App().Product_Code = "QV31333";
    tables::TFCAN_Rec_Frames rec;
    EXPECT_EQ(rec.objectName(), "FCAN_Rec_Frames");
    EXPECT_EQ(rec.windowTitle(), "Receive CAN Frames");
    EXPECT_EQ(rec.L_SW_Desc->text(), "Receive CAN Frames");
    EXPECT_EQ(rec.sga->objectName(), "sga");
    // Header row 0 plus 50 frame rows.
    EXPECT_EQ(rec.sga->Row_Count(), 51);
    // Six shown columns and eight hidden byte-map columns; the send window has one more shown
    // column.
    EXPECT_EQ(rec.sga->Col_Count(), 6 + 8);
    EXPECT_EQ(rec.sga->Cell(0, 50), "50");
    const QStringList headers{"N", "CobID", "Type", "Dimension", "TimeOut", "Mnemonic"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(rec.sga->Cell(c, 0), headers[c]) << c;
        EXPECT_FALSE(rec.sga->Column_Hidden(c)) << c;
    }
    for (int c = 6; c < 14; ++c)
        EXPECT_TRUE(rec.sga->Column_Hidden(c)) << "byte map column " << c;
    EXPECT_EQ(rec.sga->Items(2), QStringList({A, B}));
    EXPECT_EQ(rec.Btn_PasteRow->text(), "Paste Row");

    tables::TFCAN_Send_Frame send;
    EXPECT_EQ(send.objectName(), "FCAN_Send_Frame");
    EXPECT_EQ(send.windowTitle(), "Send CAN Frames");
    EXPECT_EQ(send.sga->Col_Count(), 7 + 8);
    EXPECT_EQ(send.sga->Cell(4, 0), "Send Frame Type");
    EXPECT_EQ(send.sga->Cell(5, 0), "Timer Send");
    EXPECT_EQ(send.sga->Items(4), QStringList({"On Data Change", "On Timer"}));
    EXPECT_TRUE(send.sga->Column_Hidden(7));
}

TEST_F(CanFrameWindow, OkRunsTheFrameCheckOnEveryRow) {
    struct TCase {
        int row;
        QStringList cells;
        const char* message; // nullptr: accepted
    };
    // The bounds follow from the cases: 0x7FF is the largest 11-bit CobID and 0x1FFFFFFF the
    // largest 29-bit one, 0 is refused, Dimension runs from 1 to 8, and TimeOut runs from 0 to
    // 10000000 ms.
    const TCase cases[] = {
        {1, Rec("0x7FF", A, "8", "0"), nullptr},
        {1, Rec("0x800", A, "1", "0"), "Error row 1!! CAN CobID must be between 0x000 and 0x7FF"},
        {2, Rec("0x20000000", B, "1", "0"),
         "Error row 2!! CAN CobID must be between 0x000 and 0x1FFFFFFF"},
        {2, Rec("0", A, "1", "0"), "Error row 2!! CAN CobID must be greater than 0"},
        {50, Rec("5", "", "1", "0"),
         "Error row 50!! CobID Type must be 2.0A (11 bits) or 2.0B (29 bits)"},
        {3, Rec("5", A, "9", "0"), "Error row 3!! CAN Dimension must be between 1 and 8"},
        {3, Rec("5", A, "1", "10000001"),
         "Error row 3!! CAN TimeOut must be between 0 and 10000000 ms"},
    };
    for (const TCase& c : cases) {
        tables::TFCAN_Rec_Frames w;
        // Rows before c.row get a valid frame, so only row c.row fails and its number appears in
        // the message; for row 1 the vector is empty.
        QVector<QStringList> rows(c.row - 1, Rec("0x10", A, "1", "0"));
        rows << c.cells;
        w.Preset_Frames(rows, "caption");
        w.show();
        ScriptedDialogs dialogs;
        if (c.message) dialogs.Expect(TMsgKind::Error, QString::fromUtf8(c.message));
        w.Btn_OK->click();
        EXPECT_TRUE(dialogs.Done()) << c.row;
        // A failed check keeps the window open, while a passing one closes it.
        EXPECT_EQ(w.isVisible(), c.message != nullptr) << c.row;
    }
}

TEST_F(CanFrameWindow, SendWindowChecksItsTimer) {
    tables::TFCAN_Send_Frame w;
    // Columns 1 to 6 hold CobID, Type, Dimension, Send Frame Type, Timer Send and an empty cell;
    // the timer value is one above its limit.
    w.Preset_Frames({{"0x10", A, "1", "On Data Change", "10000001", ""}}, "caption");
    w.show();
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, "Error row 1!! Timer Send must be between 0 and 10000000 ms");
    w.Btn_OK->click();
    EXPECT_TRUE(w.isVisible());
}

// The first byte-map cell (1, 2, 3) marks which frame's map each row carries.
TEST_F(CanFrameWindow, RowsMoveWithTheirByteMaps) {
    tables::TFCAN_Rec_Frames w;
    w.Preset_Frames({Rec("0x10", A, "1", "0", "1"), Rec("0x20", A, "2", "0", "2"),
                     Rec("0x30", A, "3", "0", "3")},
                    "caption");
    w.show();
    {
        ScriptedDialogs dialogs;
        // The scope ends the scripted dialogs before the checks that follow; the delete is
        // confirmed with Yes.
        dialogs.Expect(TMsgKind::YesNo, "Are you sure to delete the Row number 1", TMsgResult::Yes);
        w.sga->Set_Current_Cell(1, 1);
        w.Btn_DelRow->click();
    }
    EXPECT_EQ(Row(w, 1), Rec("0x20", A, "2", "0", "2"));
    EXPECT_EQ(Row(w, 2), Rec("0x30", A, "3", "0", "3"));
    // Row 3 is blank in every column, the hidden ones too.
    EXPECT_TRUE(Row(w, 3).join(QString()).isEmpty()) << "the last frame's map went with it";

    w.sga->Set_Current_Cell(1, 1);
    w.Btn_InsRow->click();
    EXPECT_TRUE(Row(w, 1).join(QString()).isEmpty()) << "a new row has no byte map";
    EXPECT_EQ(Row(w, 2), Rec("0x20", A, "2", "0", "2"));

    // After the delete and the insert the rows are blank, 0x20, 0x30; copying row 3 onto row 1
    // gives 0x30, 0x20, 0x30.
    w.sga->Set_Current_Cell(1, 3);
    w.Btn_CopyRow->click();
    w.sga->Set_Current_Cell(1, 1);
    w.Btn_PasteRow->click();
    EXPECT_EQ(Row(w, 1), Rec("0x30", A, "3", "0", "3"));

    ScriptedDialogs none;
    w.Btn_OK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Only the three filled rows come back; the blank rows after them are left out.
    EXPECT_EQ(w.Frame_Rows(),
              (QVector<QStringList>{Rec("0x30", A, "3", "0", "3"), Rec("0x20", A, "2", "0", "2"),
                                    Rec("0x30", A, "3", "0", "3")}));
}

// With all 50 rows filled, inserting at row 1 shifts each frame down by one, so row 50 holds frame
// 49 and frame 50 is gone. Column 7, the first hidden byte-map column, moves with its row.
TEST_F(CanFrameWindow, InsertOnAFullTableLosesTheLastFrame) {
    tables::TFCAN_Send_Frame w;
    QVector<QStringList> rows;
    for (int i = 1; i <= 50; ++i)
        rows << QStringList{QString::number(i), A, "1", "On Timer", "5", "", "9"};
    w.Preset_Frames(rows, "caption");
    w.show();
    w.sga->Set_Current_Cell(1, 1);
    w.Btn_InsRow->click();
    EXPECT_EQ(w.sga->Cell(1, 2), "1");
    EXPECT_EQ(w.sga->Cell(1, 50), "49");
    EXPECT_EQ(w.sga->Cell(7, 50), "9");
}

TEST_F(CanFrameWindow, CaptionsShowWhole) {
    for (bool send : {false, true}) {
        std::unique_ptr<tables::TCAN_Frame_Window> w;
        if (send)
            w = std::make_unique<tables::TFCAN_Send_Frame>();
        else
            w = std::make_unique<tables::TFCAN_Rec_Frames>();
        w->show();
        for (QPushButton* b : {w->Btn_OK, w->Btn_Cancel, w->Btn_DelRow, w->Btn_InsRow,
                               w->Btn_CopyRow, w->Btn_PasteRow})
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width());
        for (int c = 0; c < w->sga->Col_Count(); ++c) {
            // Hidden byte-map columns are skipped, so only the shown headers must fit.
            if (w->sga->Column_Hidden(c)) continue;
            EXPECT_LE(w->sga->fontMetrics().horizontalAdvance(w->sga->Cell(c, 0)) + 8,
                      w->sga->columnWidth(c))
                << "header of column " << c;
        }
    }
}

} // namespace
