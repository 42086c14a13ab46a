// "Set MQTT Access" of the network window: the selected slave's topics into the topic window
// and back after OK, hidden columns included; Cancel and a root or leaf selection change
// nothing; more topics than the grid holds are refused, never written past it.
#include "Launcher_Fixture.h"

#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "tables/UMQTT_Set_Topic_Table.h"
#include "tables/ui/UMQTT_Set_Topic.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace network_test;
using profibus::TMQTT_Publish;
using profibus::TMQTT_Subscribe;
using tables::TFMQTT_Set_Topic;

namespace {

// Publish topics differ only in Topic, IP_Address, Channel and Swap; every other field is fixed so
// a whole grid row can be compared.
TMQTT_Publish Publish(const char* topic, const char* ip, const char* channel, const char* swap) {
    TMQTT_Publish p;
    p.Topic = QString::fromLatin1(topic);
    p.QoS = QStringLiteral("1");
    p.DataType = QStringLiteral("Int");
    p.Dimension = QStringLiteral("2");
    p.Position = QStringLiteral("4");
    p.IP_Address = QString::fromLatin1(ip);
    p.Input_Template = QStringLiteral("in");
    p.Template = QStringLiteral("$VALUE$");
    p.OnTimer = QStringLiteral("Y");
    p.Time = QStringLiteral("250");
    p.Channel = QString::fromLatin1(channel);
    p.Swap = QString::fromLatin1(swap);
    p.SwapWord = QStringLiteral("Y");
    p.Mnemonic = QStringLiteral("m");
    return p;
}

// Subscribe topics differ only in Topic; Template is empty on purpose and shows as an empty cell
// in row 1.
TMQTT_Subscribe Subscribe(const char* topic) {
    TMQTT_Subscribe s;
    s.Topic = QString::fromLatin1(topic);
    s.Retained = QStringLiteral("Y");
    s.QoS = QStringLiteral("2");
    s.DataType = QStringLiteral("Float");
    s.Dimension = QStringLiteral("4");
    s.Position = QStringLiteral("8");
    s.IP_Address = QStringLiteral("10.0.0.9");
    s.Port = QStringLiteral("1883");
    s.Type_ = QStringLiteral("UDP");
    s.Input_Template = QStringLiteral("$VALUE$");
    s.Template = QStringLiteral("");
    s.Swap = QStringLiteral("Y");
    s.SwapWord = QStringLiteral("N");
    s.Mnemonic = QStringLiteral("s");
    return s;
}

class MQTTLauncher : public TLauncher_Fixture<TFMQTT_Set_Topic> {
  protected:
    void SetUp() override {
        Open_Network(15, "QV31335", &TFPROFI_Network::FMQTT_Set_Topic);
        ASSERT_EQ(net->Devices.size(), 2);
        net->Devices[0].Num_Inp = 6;
        net->Devices[0].Num_Out = 2;
        net->Devices[0].MQTT_Publish_List = QList<TMQTT_Publish>{
            Publish("a/1", "10.0.0.1", "7", "Y"), Publish("a/2", "", "All", "N")};
        net->Devices[0].MQTT_Subscribe_List = QList<TMQTT_Subscribe>{Subscribe("b/1")};
    }
    bool Launch(const std::function<void()>& inside) {
        return Launch_With(net->Btn_Set_MQTT_Access, inside);
    }
    TFMQTT_Set_Topic& topics = window;
};

TEST_F(MQTTLauncher, TopicsIntoTheGridsAndBackAfterOk) {
    EXPECT_TRUE(net->Btn_Set_MQTT_Access->isEnabled());
    Select(net->NODE_ORIG->child(0));
    const auto pub_before = *net->Devices[0].MQTT_Publish_List;
    const auto sub_before = *net->Devices[0].MQTT_Subscribe_List;
    bool view = true;
    int byte_in = 0;
    QStringList pub1, sub1;
    QStringList cells; // publish row 2 Channel, publish row 3 Topic
    ASSERT_TRUE(Launch([&] {
        view = topics.Only_View();
        byte_in = topics.Byte_IN;
        tables::TTable_Grid* p = topics.ACG_Pub;
        // Reads 19 cells of publish row 1 and 16 of subscribe row 1, hidden columns included.
        pub1 = Row_Cells(p, 1, 19);
        // Publish row 3 has no topic, so its Topic cell is empty.
        cells = QStringList{p->Cell(tables::Pub_Channel, 2), p->Cell(1, 3)};
        tables::TTable_Grid* s = topics.ACG_Sub;
        sub1 = Row_Cells(s, 1, 16);
        // A typed row: its hidden cells stay empty.
        const char* typed[] = {"", "c/new", "N", "0", "String", "10", "", "20"};
        for (int c = 1; c < 8; ++c)
            s->Set_Cell(c, 2, QString::fromLatin1(typed[c]));
        p->Set_Cell(tables::Pub_Mnemonic, 2, QStringLiteral("renamed"));
        topics.Btn_OK->click();
    }));
    EXPECT_FALSE(view);
    EXPECT_EQ(byte_in, 1440) << "the showing fixes the Position limits";
    EXPECT_EQ(pub1, (QStringList{"1", "a/1", "N", "1", "Int", "2", "", "4", "10.0.0.1", "in",
                                 "$VALUE$", "N", "N", "Y", "250", "7", "Y", "Y", "m"}));
    EXPECT_EQ(cells, (QStringList{"All", ""}));
    EXPECT_EQ(sub1, (QStringList{"1", "b/1", "Y", "2", "Float", "4", "", "8", "10.0.0.9", "1883",
                                 "UDP", "$VALUE$", "", "Y", "N", "s"}));
    QList<TMQTT_Publish> want_pub = pub_before;
    want_pub[1].Mnemonic = QStringLiteral("renamed");
    EXPECT_EQ(*net->Devices[0].MQTT_Publish_List, want_pub);
    // The typed row comes back as a second subscribe topic, after the unchanged first one.
    ASSERT_EQ(net->Devices[0].MQTT_Subscribe_List->size(), 2);
    EXPECT_EQ(net->Devices[0].MQTT_Subscribe_List->at(0), sub_before[0]);
    const TMQTT_Subscribe typed = net->Devices[0].MQTT_Subscribe_List->at(1);
    EXPECT_EQ(typed.Topic, QStringLiteral("c/new"));
    EXPECT_TRUE(typed.Swap.isEmpty()) << "a typed row has empty hidden cells, not the defaults";
    EXPECT_TRUE(typed.Port.isEmpty());
    EXPECT_TRUE(net->Is_Change);
    // value_or yields an empty list when the second slave's publish list holds no value, so the
    // check passes for both an unset and an empty list.
    EXPECT_FALSE(net->Devices[1].MQTT_Publish_List.value_or(QList<TMQTT_Publish>{}).size());
}

TEST_F(MQTTLauncher, CancelChangesNothing) {
    Select(net->NODE_ORIG->child(0));
    const profibus::Device before = net->Devices[0];
    QString shown;
    ASSERT_TRUE(Launch([&] {
        shown = topics.ACG_Pub->Cell(1, 1);
        topics.ACG_Pub->Set_Cell(1, 1, QStringLiteral("changed"));
        testing_support::ScriptedDialogs dialogs; // the edit is let go only when confirmed
        dialogs.Expect(plat::TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::Yes);
        topics.Btn_Cancel->click();
    }));
    EXPECT_EQ(shown, QStringLiteral("a/1"));
    EXPECT_EQ(net->Devices[0], before);
    EXPECT_FALSE(net->Is_Change);
}

TEST_F(MQTTLauncher, SlaveWithoutTopicsOpensClearedGrids) {
    // Leftovers in subscribe row 5 and publish row 9 must be cleared by the showing.
    topics.ACG_Sub->Set_Cell(1, 5, QStringLiteral("left over"));
    topics.ACG_Pub->Set_Cell(tables::Pub_Swap, 9, QStringLiteral("Y"));
    Select(net->NODE_ORIG->child(1));
    QStringList shown; // subscribe row 5 Topic, publish row 9 Swap, publish row 1024 number
    ASSERT_TRUE(Launch([&] {
        shown = QStringList{topics.ACG_Sub->Cell(1, 5), topics.ACG_Pub->Cell(tables::Pub_Swap, 9),
                            topics.ACG_Pub->Cell(0, 1024)};
        topics.Btn_OK->click();
    }));
    // Row 1024 still shows its number, so the publish grid reaches row 1024.
    EXPECT_EQ(shown, (QStringList{"", "", "1024"}));
    EXPECT_EQ(net->Devices[1].MQTT_Publish_List, QList<TMQTT_Publish>{});
    EXPECT_EQ(net->Devices[1].MQTT_Subscribe_List, QList<TMQTT_Subscribe>{});
}

TEST_F(MQTTLauncher, RootOrLeafSelectedDoesNothing) {
    const profibus::Device before = net->Devices[0];
    QTreeWidgetItem* slave = net->NODE_ORIG->child(0);
    ASSERT_NE(slave, nullptr);
    QTreeWidgetItem* leaf = slave->child(0);
    ASSERT_NE(leaf, nullptr);
    for (QTreeWidgetItem* item : {net->NODE_ORIG, leaf}) {
        Select(item);
        EXPECT_FALSE(Launch([&] { topics.Btn_Cancel->click(); }));
    }
    EXPECT_EQ(net->Devices[0], before);
}

TEST_F(MQTTLauncher, MoreTopicsThanTheGridHoldsAreRefused) {
    QList<TMQTT_Subscribe> many;
    // 1025 topics are one more than the 1024 rows the grid holds.
    for (int i = 0; i < 1025; ++i)
        many.append(Subscribe("x"));
    net->Devices[0].MQTT_Subscribe_List = many;
    Select(net->NODE_ORIG->child(0));
    const profibus::Device before = net->Devices[0];
    testing_support::ScriptedDialogs dialogs;
    // Text 1942 is filled with the slave's ID, the 1025 topics and the 1024 rows.
    dialogs.Expect(plat::TMsgKind::Error, shell::LT(1942).arg(before.ID).arg(1025).arg(1024));
    // The window refuses to open, so Launch returns false and the device stays as it was.
    EXPECT_FALSE(Launch([&] { topics.Btn_Cancel->click(); }));
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(net->Devices[0], before);
}

} // namespace
