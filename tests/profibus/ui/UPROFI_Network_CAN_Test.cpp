// The CAN launchers of the network window: frames and byte maps of the selected slave go into
// their windows and come back after OK only.
#include "../Network_Test_Util.h"

#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "tables/ui/UCAN_Rec_Frames.h"
#include "tables/ui/UCAN_Send_Frame.h"
#include "tables/ui/URec_Info.h"
#include "tables/ui/U_Sen_Info.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace network_test;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Builds its own network window for device type 12 from the CAN fixture file in a temporary
// configuration directory; the window must load exactly one slave.
class NetworkCan : public ::testing::Test {
  protected:
    TempDir conf;
    std::unique_ptr<TFPROFI_Network> w;

    void SetUp() override {
        // Conf_Dir is set before Set_Files, and the fixture is written before the window is built,
        // so the window's Devices hold the fixture's one slave.
        shell::Set_Device_Type(12);
        shell::App().Conf_Dir = conf.Path();
        shell::Set_Files();
        conf.Write(QStringLiteral("Net_Profi.xml"), Fixture(QStringLiteral("Net_Profi_can.xml")));
        w = std::make_unique<TFPROFI_Network>();
        w->show();
        ASSERT_EQ(w->Devices.size(), 1);
    }
    void TearDown() override {
        // The window is destroyed first; then the shared app state is reset and the device type
        // set back to 2.
        w.reset();
        shell::Reset_App_State();
        shell::Set_Device_Type(2);
    }
    void Select(QTreeWidgetItem* item) {
        // Clearing first leaves only item selected; a null item leaves nothing selected.
        w->TW->clearSelection();
        if (item) item->setSelected(true);
    }
    QTreeWidgetItem* Slave_Node() { return w->NODE_ORIG->child(0); }

    // Clicks `button` and, inside the modal window of type W that it opens, runs `act`; a
    // window `act` leaves open is closed. Returns the window, or null when none opened.
    template <class W> W* Run(QPushButton* button, const std::function<void(W&)>& act) {
        W* seen = nullptr;
        // The zero-delay timer runs from the event loop that the opened modal window spins during
        // button->click; it takes the last visible child of type W.
        QTimer::singleShot(0, w.get(), [&] {
            for (W* c : w->findChildren<W*>())
                if (c->isVisible()) seen = c;
            if (!seen) return;
            act(*seen);
            // Rejecting a window that act left open ends the modal run, so click returns.
            if (seen->isVisible()) seen->reject();
        });
        button->click();
        return seen;
    }
};

TEST_F(NetworkCan, InfoShowsTheSlavesByteMapsAndKeepsThemAfterCancel) {
    QTreeWidgetItem* node = Slave_Node();
    ASSERT_TRUE(node != nullptr && node->childCount() > 2);
    // Child 2 is a leaf under the slave; it opens the info window for that slave.
    Select(node->child(2)); // a leaf of the slave counts
    const profibus::Device before = w->Devices[0];
    QString title;
    QStringList cob_ids;
    int byte_choices = 0;
    QList<int> maps; // the first frame's size and the second frame's first byte, per frame map
    auto* info = Run<TFRec_Info>(w->Btn_CAN_Receive_Info, [&](TFRec_Info& i) {
        title = i.windowTitle();
        for (int r = 0; r < i.LB_CobID->count(); ++r)
            cob_ids << i.LB_CobID->item(r)->text();
        byte_choices = i.CB_Byte[0]->count();
        // Only with exactly two frame maps are they read and edited; otherwise maps stays empty
        // and the check below fails.
        if (i.Data_arr.size() != 2) return;
        maps << i.Data_arr[0].Dim << i.Data_arr[1].PosB1;
        i.LB_CobID->setCurrentRow(0);
        i.CB_Byte[1]->setCurrentIndex(7);
        // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand the way
        // a user choice would, marking the map changed.
        emit i.CB_Byte[1]->activated(7);
        ScriptedDialogs dialogs; // the changed map is let go only when confirmed
        dialogs.Expect(plat::TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::Yes);
        i.Btn_Cancel->click();
    });
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(title, "Receive CAN Frames Info - PROFIBUS ID = 12");
    EXPECT_EQ(cob_ids, (QStringList{"0x181", "200"}));
    EXPECT_EQ(byte_choices, 245) << "modules read from the device: 244 bytes";
    EXPECT_EQ(maps, (QList<int>{2, 8}));
    EXPECT_EQ(w->Devices[0], before);
    EXPECT_FALSE(w->Is_Change);
}

TEST_F(NetworkCan, InfoWritesEveryByteMapBackAfterOk) {
    Select(Slave_Node());
    QString title;
    int frames = 0;
    Run<TF_Sen_Info>(w->Btn_CAN_Send_Info, [&](TF_Sen_Info& i) {
        title = i.windowTitle();
        frames = i.LB_CobID->count();
        // With the one send frame, index 0 of the eighth byte's box turns its "8" into "0"; bytes
        // 1 to 7 keep their values.
        if (frames != 1) return;
        i.LB_CobID->setCurrentRow(0);
        i.CB_Byte[7]->setCurrentIndex(0);
        emit i.CB_Byte[7]->activated(0);
        i.Btn_OK->click();
    });
    EXPECT_EQ(title, "Send CAN Frames Info - PROFIBUS ID = 12");
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(w->Devices[0].Def_Send_Frame_CAN[0].Def_Byte,
              (std::array<QString, 8>{"1", "2", "3", "4", "5", "6", "7", "0"}));
    // The receive maps are written back as well, and frame 1 keeps its "8".
    EXPECT_EQ(w->Devices[0].Def_Rec_Frame_CAN[1].Def_Byte[0], "8");
    EXPECT_TRUE(w->Is_Change) << "the network's Cancel now asks";
}

TEST_F(NetworkCan, NothingSelectedOpensNothing) {
    Select(nullptr);
    // Every CAN button stays enabled, yet with nothing selected none of them opens a dialog.
    for (QPushButton* b :
         {w->Btn_CAN_Receive, w->Btn_CAN_Send, w->Btn_CAN_Receive_Info, w->Btn_CAN_Send_Info}) {
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }
    EXPECT_TRUE(w->findChildren<QDialog*>().isEmpty());
    Select(w->NODE_ORIG); // the master node is no slave
    w->Btn_CAN_Send_Info->click();
    w->Btn_CAN_Receive->click();
    EXPECT_TRUE(w->findChildren<QDialog*>().isEmpty());
}

TEST_F(NetworkCan, ReceiveFramesGoIntoTheWindowAndMoveWithTheirMapsAfterOk) {
    Select(Slave_Node());
    QString title;
    QStringList cells; // COB-ID, mnemonic and first byte map cell of row 1, COB-IDs of rows 2, 3
    Run<tables::TFCAN_Rec_Frames>(w->Btn_CAN_Receive, [&](tables::TFCAN_Rec_Frames& f) {
        title = f.windowTitle();
        // Row 1 is frame 0x181 and row 2 frame 200; row 3 holds no frame, so its COB-ID is empty.
        cells = QStringList{f.sga->Cell(1, 1), f.sga->Cell(5, 1), f.sga->Cell(6, 1),
                            f.sga->Cell(1, 2), f.sga->Cell(1, 3)};
        ScriptedDialogs dialogs;
        dialogs.Expect(plat::TMsgKind::YesNo, "Are you sure to delete the Row number 1",
                       plat::TMsgResult::Yes);
        // The current cell must be on row 1 so the delete asks about row number 1.
        f.sga->Set_Current_Cell(1, 1);
        f.Btn_DelRow->click();
        f.Btn_OK->click();
    });
    EXPECT_EQ(title, "Receive Frames - PROFIBUS ID = 12");
    // The byte map rides in the hidden columns.
    EXPECT_EQ(cells, (QStringList{"0x181", "speed", "1", "200", ""}));
    const profibus::Device& d = w->Devices[0];
    // After row 1 is deleted, frame 200 moves to index 0 with its own map, and index 1 is reset to
    // a default frame.
    EXPECT_EQ(d.Num_Rec_Frames_CAN, 1);
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Cob_ID, "200");
    EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte[0], "8") << "the frame kept its own byte map";
    EXPECT_EQ(d.Def_Rec_Frame_CAN[1], profibus::TCAN_Rec_Frame{});
    EXPECT_EQ(d.Num_Send_Frames_CAN, 1) << "the send frames are untouched";
    EXPECT_TRUE(w->Is_Change) << "the network's Cancel now asks";
}

TEST_F(NetworkCan, SendFramesCancelChangesNothingOkTakesTheRows) {
    QTreeWidgetItem* node = Slave_Node();
    ASSERT_TRUE(node != nullptr && node->childCount() > 0);
    Select(node->child(0));
    const profibus::Device before = w->Devices[0];
    QString title;
    QStringList timers; // the send type and time of row 1, once per showing
    Run<tables::TFCAN_Send_Frame>(w->Btn_CAN_Send, [&](tables::TFCAN_Send_Frame& f) {
        title = f.windowTitle();
        // Columns 4 and 5 of row 1 hold the send type and the time.
        timers << f.sga->Cell(4, 1) << f.sga->Cell(5, 1);
        f.sga->Set_Cell(5, 1, "250");
        ScriptedDialogs dialogs; // the edit is let go only when confirmed
        dialogs.Expect(plat::TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::Yes);
        // After Yes the window closes with the edited time 250 not taken, so the second showing
        // reads 100 again.
        f.Btn_Cancel->click();
    });
    EXPECT_EQ(title, "Send Frames - PROFIBUS ID = 12");
    EXPECT_EQ(timers, (QStringList{"On Timer", "100"}));
    EXPECT_EQ(w->Devices[0], before);
    EXPECT_FALSE(w->Is_Change);
    Run<tables::TFCAN_Send_Frame>(w->Btn_CAN_Send, [&](tables::TFCAN_Send_Frame& f) {
        timers << f.sga->Cell(4, 1) << f.sga->Cell(5, 1);
        f.sga->Set_Cell(5, 1, "250");
        // Fills the six visible columns of row 2; c - 1 picks the matching value from the list.
        for (int c = 1; c <= 6; ++c)
            f.sga->Set_Cell(
                c, 2,
                QStringList{"0x202", "2.0B (29 bits)", "4", "On Data Change", "0", "new"}[c - 1]);
        f.Btn_OK->click();
    });
    EXPECT_EQ(timers, (QStringList{"On Timer", "100", "On Timer", "100"}))
        << "each showing is filled from the record";
    const profibus::Device& d = w->Devices[0];
    // The typed row 2 becomes a second send frame.
    ASSERT_EQ(d.Num_Send_Frames_CAN, 2);
    EXPECT_EQ(d.Def_Send_Frame_CAN[0].SendFrame, "250");
    EXPECT_EQ(d.Def_Send_Frame_CAN[0].Def_Byte[7], "8");
    EXPECT_EQ(d.Def_Send_Frame_CAN[1].Menmonic, "new");
    EXPECT_EQ(d.Def_Send_Frame_CAN[1].Def_Byte[0], "") << "a new frame maps no byte";
}

TEST_F(NetworkCan, AFrameWithIdentifierZeroIsRefusedByTheWindow) {
    Select(Slave_Node());
    const profibus::Device before = w->Devices[0];
    bool open_after_ok = false;
    Run<tables::TFCAN_Rec_Frames>(w->Btn_CAN_Receive, [&](tables::TFCAN_Rec_Frames& f) {
        // COB-ID 0 in row 1 makes OK show the error and keep the window open; Cancel with Yes then
        // closes it, and the device is unchanged.
        f.sga->Set_Cell(1, 1, "0");
        ScriptedDialogs dialogs;
        dialogs.Expect(plat::TMsgKind::Error, "Error row 1!! CAN CobID must be greater than 0");
        f.Btn_OK->click();
        open_after_ok = f.isVisible();
        dialogs.Expect(plat::TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::Yes);
        f.Btn_Cancel->click();
    });
    EXPECT_TRUE(open_after_ok);
    EXPECT_EQ(w->Devices[0], before);
}

} // namespace
