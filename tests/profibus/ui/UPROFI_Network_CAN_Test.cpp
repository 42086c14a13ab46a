// The CAN launchers of the network window: frames and byte maps of the selected slave go into
// their windows and come back after OK only.
#include "../Network_Test_Util.h"

#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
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
using testing_support::TempDir;

namespace {

class NetworkCan : public ::testing::Test {
  protected:
    TempDir conf;
    std::unique_ptr<TFPROFI_Network> w;

    void SetUp() override {
        shell::Set_Device_Type(12);
        shell::App().Conf_Dir = conf.Path();
        shell::Set_Files();
        conf.Write(QStringLiteral("Net_Profi.xml"), Fixture(QStringLiteral("Net_Profi_can.xml")));
        w = std::make_unique<TFPROFI_Network>();
        w->show();
        ASSERT_EQ(w->Devices.size(), 1);
    }
    void TearDown() override {
        w.reset();
        shell::Reset_App_State();
        shell::Set_Device_Type(2);
    }
    void Select(QTreeWidgetItem* item) {
        w->TW->clearSelection();
        if (item) item->setSelected(true);
    }
    QTreeWidgetItem* Slave_Node() { return w->NODE_ORIG->child(0); }

    // Clicks `button` and, inside the modal window of type W that it opens, runs `act`.
    template <class W> W* Run(QPushButton* button, const std::function<void(W&)>& act) {
        W* seen = nullptr;
        QTimer::singleShot(0, w.get(), [&] {
            for (W* c : w->findChildren<W*>())
                if (c->isVisible()) seen = c;
            ASSERT_NE(seen, nullptr);
            act(*seen);
        });
        button->click();
        return seen;
    }
};

TEST_F(NetworkCan, InfoShowsTheSlavesByteMapsAndKeepsThemAfterCancel) {
    QTreeWidgetItem* node = Slave_Node();
    ASSERT_TRUE(node != nullptr && node->childCount() > 2);
    Select(node->child(2)); // a leaf of the slave counts
    const profibus::Device before = w->Devices[0];
    auto* info = Run<TFRec_Info>(w->Btn_CAN_Receive_Info, [](TFRec_Info& i) {
        EXPECT_EQ(i.windowTitle(), "Receive CAN Frames Info - PROFIBUS ID = 12");
        ASSERT_EQ(i.LB_CobID->count(), 2);
        EXPECT_EQ(i.LB_CobID->item(0)->text(), "0x181");
        EXPECT_EQ(i.CB_Byte[0]->count(), 245) << "modules read from the device: 244 bytes";
        ASSERT_EQ(i.Data_arr.size(), 2);
        EXPECT_EQ(i.Data_arr[0].Dim, 2);
        EXPECT_EQ(i.Data_arr[1].PosB1, 8);
        i.LB_CobID->setCurrentRow(0);
        i.CB_Byte[1]->setCurrentIndex(7);
        emit i.CB_Byte[1]->activated(7);
        i.Btn_Cancel->click();
    });
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(w->Devices[0], before);
}

TEST_F(NetworkCan, InfoWritesEveryByteMapBackAfterOk) {
    Select(Slave_Node());
    Run<TF_Sen_Info>(w->Btn_CAN_Send_Info, [](TF_Sen_Info& i) {
        EXPECT_EQ(i.windowTitle(), "Send CAN Frames Info - PROFIBUS ID = 12");
        ASSERT_EQ(i.LB_CobID->count(), 1);
        i.LB_CobID->setCurrentRow(0);
        i.CB_Byte[7]->setCurrentIndex(0);
        emit i.CB_Byte[7]->activated(0);
        i.Btn_OK->click();
    });
    EXPECT_EQ(w->Devices[0].Def_Send_Frame_CAN[0].Def_Byte,
              (std::array<QString, 8>{"1", "2", "3", "4", "5", "6", "7", "0"}));
    EXPECT_EQ(w->Devices[0].Def_Rec_Frame_CAN[1].Def_Byte[0], "8");
}

TEST_F(NetworkCan, NothingSelectedOpensNothing) {
    Select(nullptr);
    for (QPushButton* b : {w->Btn_CAN_Receive_Info, w->Btn_CAN_Send_Info}) {
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }
    EXPECT_TRUE(w->findChildren<TCAN_Info_Window*>().isEmpty());
    Select(w->NODE_ORIG); // the master node is no slave
    w->Btn_CAN_Send_Info->click();
    EXPECT_TRUE(w->findChildren<TCAN_Info_Window*>().isEmpty());
}

} // namespace
