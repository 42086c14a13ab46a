// The network's records: the defaults of a new rule, the rule lists each device type keeps, the
// manual-module references and the lookup of a slave by its ID.
#include "shell/UPROFI_Network_Types.h"

#include <gtest/gtest.h>

using namespace profibus;

namespace {

// A new TBACnet_Rule has Swap "N"; an IEC 61850 server is enabled, with length "4", not read-only
// and no name; every MQTT publish flag is "N" and QoS stays empty.
TEST(NetworkRecords, NewRulesHaveTheirDefaultsAndListsFollowTheDeviceType) {
    EXPECT_EQ(TBACnet_Rule{}.Swap, QStringLiteral("N"));
    const TIEC61850_Server iec;
    EXPECT_EQ(iec.Enable, QStringLiteral("Y"));
    EXPECT_EQ(iec.Length, QStringLiteral("4"));
    EXPECT_EQ(iec.ReadOnly, QStringLiteral("N"));
    EXPECT_TRUE(iec.Name.isEmpty());
    const TMQTT_Publish pub;
    for (const QString* s :
         {&pub.Retained, &pub.OnChange, &pub.OnCMD, &pub.OnTimer, &pub.Swap, &pub.SwapWord})
        EXPECT_EQ(*s, QStringLiteral("N"));
    EXPECT_TRUE(pub.QoS.isEmpty());
    const TMQTT_Subscribe sub;
    EXPECT_EQ(sub.Retained, QStringLiteral("N"));
    EXPECT_TRUE(sub.Type_.isEmpty());

    // Give_Rule_Lists creates only the lists of the given type: 7 gets both BACnet lists, 14 the
    // IEC 61850 server list, 15 both MQTT lists, while 2 and 11 get none.
    for (int type : {2, 7, 11, 14, 15}) {
        Device d;
        Give_Rule_Lists(d, type);
        EXPECT_EQ(d.BACnet_Object_Read_List.has_value(), type == 7);
        EXPECT_EQ(d.BACnet_Object_Write_List.has_value(), type == 7);
        EXPECT_EQ(d.IEC61850_Server_List.has_value(), type == 14);
        EXPECT_EQ(d.MQTT_Publish_List.has_value(), type == 15);
        EXPECT_EQ(d.MQTT_Subscribe_List.has_value(), type == 15);
    }
    // 268435455 and the value above it count as manual modules; the value one below does not.
    EXPECT_TRUE(Is_Manual_Module(268435455));
    EXPECT_TRUE(Is_Manual_Module(268435456));
    EXPECT_FALSE(Is_Manual_Module(268435454));
}

// Two devices share ID 7, and the lower index 1 is returned; an empty vector and IDs no device
// holds give -1.
TEST(NetworkRecords, FindSlaveReturnsTheFirstMatch) {
    QVector<Device> devices(3);
    devices[0].ID = 4;
    devices[1].ID = 7;
    devices[2].ID = 7;
    EXPECT_EQ(Find_PROFIBUS_Slave({}, 4), -1);
    EXPECT_EQ(Find_PROFIBUS_Slave(devices, 7), 1);
    EXPECT_EQ(Find_PROFIBUS_Slave(devices, -1), -1);
    EXPECT_EQ(Find_PROFIBUS_Slave(devices, 127), -1);
}

} // namespace
