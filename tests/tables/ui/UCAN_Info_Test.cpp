// The two CAN byte-map windows: texts, the byte rows of the selected frame, and choices.
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "tables/ui/URec_Info.h"
#include "tables/ui/U_Sen_Info.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using tables::TRecInfo;

// Texts are loaded so captions compare as English, and the state is reset both before and after
// each test.
class CanInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        shell::Load_Default_Texts();
    }
    void TearDown() override { shell::Reset_App_State(); }

    // Builds a byte map of dimension dim; pos entries not given in the braces are zero, so Map(8,
    // {}) has every PosB at 0.
    static TRecInfo Map(uint8_t dim, std::array<uint16_t, 8> pos) {
        TRecInfo r;
        r.Dim = dim;
        for (int k = 1; k <= 8; ++k)
            r.PosB(k) = pos[k - 1];
        return r;
    }
    // The user picks item `index` in list k.
    static void Choose(TCAN_Info_Window& w, int k, int index) {
        // QComboBox emits activated only for user choices, not for setCurrentIndex, so the signal
        // is emitted here to act as the user.
        w.CB_Byte[k - 1]->setCurrentIndex(index);
        emit w.CB_Byte[k - 1]->activated(index);
    }
};

TEST_F(CanInfo, TextsOfBothTwins) {
    shell::App().Product_Code = "QV31208";
    TFRec_Info rec;
    EXPECT_EQ(rec.objectName(), "FRec_Info");
    EXPECT_EQ(rec.size(), QSize(652, 514));
    EXPECT_EQ(rec.L_SW_Code->text(), "QV31208");
    EXPECT_EQ(rec.L_SW_Desc->text(), "Receive CAN Frames Info");
    EXPECT_EQ(rec.windowTitle(), "Receive CAN Frames");
    EXPECT_EQ(rec.ST_CobID->text(), "CobID");
    EXPECT_EQ(rec.ST_Bytes->text(), "Bytes");
    // Index 2 is byte 3, because the arrays count from 0 while the captions count from 1.
    EXPECT_EQ(rec.ST_Before[2]->objectName(), "ST_CAN_goto_Byte3");
    EXPECT_EQ(rec.ST_Before[2]->text(), "Byte 3 of frame CAN go to byte");
    EXPECT_EQ(rec.ST_PROFIBUS_Byte[7]->text(), "in PROFIBUS");
    EXPECT_EQ(rec.L_NotInUse_Byte[0]->text(), "Not in use");

    TF_Sen_Info send;
    EXPECT_EQ(send.objectName(), "F_Sen_Info");
    EXPECT_EQ(send.L_SW_Desc->text(), "Send CAN Frames Info");
    EXPECT_EQ(send.windowTitle(), "Send CAN Frames Info");
    EXPECT_EQ(send.ST_Before[7]->objectName(), "ST_CAN_Byte8");
    EXPECT_EQ(send.ST_Before[7]->text(), "Byte 8 of frame CAN is the byte");
    EXPECT_EQ(send.ST_PROFIBUS_Byte[0]->text(), "of PROFIBUS");
    EXPECT_EQ(send.Btn_OK->text(), "OK");
    EXPECT_EQ(send.Btn_Cancel->text(), "Cancel");
}

TEST_F(CanInfo, CaptionsShowWhole) {
    for (int twin = 0; twin < 2; ++twin) {
        std::unique_ptr<TCAN_Info_Window> w;
        if (twin == 0)
            w = std::make_unique<TFRec_Info>();
        else
            w = std::make_unique<TF_Sen_Info>();
        // 244 output bytes give each list 245 items, the widest being "244", which the combo-box
        // width check below must fit.
        w->Preset({"0x181"}, {Map(8, {})}, 244, "caption");
        w->show();
        std::vector<QLabel*> labels{w->ST_CobID, w->ST_Bytes, w->L_SW_Desc};
        for (int i = 0; i < 8; ++i)
            labels.insert(labels.end(),
                          {w->ST_Before[i], w->ST_PROFIBUS_Byte[i], w->L_NotInUse_Byte[i]});
        for (QLabel* l : labels)
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
                << l->objectName().toStdString();
        for (QPushButton* b : {w->Btn_OK, w->Btn_Cancel})
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width());
        for (QComboBox* c : w->CB_Byte)
            EXPECT_LE(c->sizeHint().width(), c->width()) << "item 244 shows whole";
    }
}

TEST_F(CanInfo, PresetFillsListsWithoutSelection) {
    TFRec_Info w;
    // Four output bytes give five items, "None" followed by "1" to "4"; Preset selects neither a
    // frame nor any item.
    w.Preset({"0x181", "0x182"}, {Map(3, {1, 2, 3}), Map(8, {})}, 4, "Receive CAN Frames Info - 7");
    EXPECT_EQ(w.windowTitle(), "Receive CAN Frames Info - 7");
    ASSERT_EQ(w.LB_CobID->count(), 2);
    EXPECT_EQ(w.LB_CobID->item(1)->text(), "0x182");
    EXPECT_EQ(w.LB_CobID->currentRow(), -1);
    for (QComboBox* c : w.CB_Byte) {
        ASSERT_EQ(c->count(), 5);
        EXPECT_EQ(c->itemText(0), "None");
        EXPECT_EQ(c->itemText(4), "4");
        EXPECT_EQ(c->currentIndex(), -1);
    }
    // A slave without output bytes offers only "None".
    w.Preset({}, {}, 0, "x");
    EXPECT_EQ(w.CB_Byte[0]->count(), 1);
    EXPECT_EQ(w.LB_CobID->count(), 0);
}

TEST_F(CanInfo, SelectingAFrameShowsItsBytesInUse) {
    TFRec_Info w;
    // Frame 0 has dimension 3, so only bytes 1 to 3 are in use. PosB values are item indexes, so
    // 2, 0 and 4 select "2", "None" and "4".
    w.Preset({"0x181", "0x182"}, {Map(3, {2, 0, 4, 1, 1, 1, 1, 9}), Map(8, {})}, 5, "c");
    w.show();
    for (QLabel* l : w.L_NotInUse_Byte)
        EXPECT_TRUE(l->isVisible()) << "before a frame is chosen";
    w.LB_CobID->setCurrentRow(0);
    for (int k = 1; k <= 8; ++k) {
        const bool inUse = k <= 3;
        EXPECT_EQ(w.Panel[k - 1]->isEnabled(), inUse) << k;
        EXPECT_EQ(w.L_NotInUse_Byte[k - 1]->isVisible(), !inUse) << k;
    }
    EXPECT_EQ(w.CB_Byte[0]->currentIndex(), 2);
    EXPECT_EQ(w.CB_Byte[1]->currentIndex(), 0);
    EXPECT_EQ(w.CB_Byte[2]->currentIndex(), 4);
    EXPECT_EQ(w.CB_Byte[3]->currentIndex(), 0) << "bytes not in use show None";
    // Showing is no change: the stored choices of bytes not in use stay.
    EXPECT_EQ(w.Data_arr[0], Map(3, {2, 0, 4, 1, 1, 1, 1, 9}));

    // A stored choice beyond the list leaves the list without a selection.
    w.Data_arr[1].PosB1 = 6;
    w.LB_CobID->setCurrentRow(1);
    EXPECT_EQ(w.CB_Byte[0]->currentIndex(), -1);
    // Frame 1 has dimension 8, so byte 8 is in use.
    EXPECT_TRUE(w.Panel[7]->isEnabled());
}

TEST_F(CanInfo, ChoicesGoToTheSelectedFrameOnly) {
    TF_Sen_Info w;
    w.Preset({"1", "2"}, {Map(2, {}), Map(2, {})}, 3, "c");
    // With no frame selected, the choice is stored nowhere.
    Choose(w, 1, 3);
    EXPECT_EQ(w.Data_arr[0], Map(2, {})) << "no frame selected: nothing stored";
    w.LB_CobID->setCurrentRow(1);
    Choose(w, 2, 1);
    // Choosing item 1 in list 2 sets PosB2 of frame 1 only.
    EXPECT_EQ(w.Data_arr[1], Map(2, {0, 1}));
    EXPECT_EQ(w.Data_arr[0], Map(2, {}));
    w.LB_CobID->setCurrentRow(0);
    // Going back to frame 0 shows its own stored 0 for byte 2.
    EXPECT_EQ(w.CB_Byte[1]->currentIndex(), 0);
}

TEST_F(CanInfo, OkAcceptsAndCancelRejects) {
    TFRec_Info w;
    // The window opens without Preset; OK and Cancel give their results on each showing.
    w.show();
    w.Btn_OK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    w.show();
    w.Btn_Cancel->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

} // namespace
