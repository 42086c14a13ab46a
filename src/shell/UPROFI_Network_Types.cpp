/*
 * Gives slave records the empty rule lists their device type keeps and looks up a slave by ID.
 */
#include "shell/UPROFI_Network_Types.h"

namespace profibus {

void Give_Rule_Lists(Device& device, int deviceType) {
    switch (deviceType) {
    case 7:
        // emplace replaces any list already present with an empty one.
        device.BACnet_Object_Read_List.emplace();
        device.BACnet_Object_Write_List.emplace();
        break;
    case 14:
        device.IEC61850_Server_List.emplace();
        break;
    case 15:
        device.MQTT_Publish_List.emplace();
        device.MQTT_Subscribe_List.emplace();
        break;
    default:
        break;
    }
}

// The first match wins; an empty array gives -1.
int Find_PROFIBUS_Slave(const QVector<Device>& devices, int32_t id) {
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i].ID == id) return i;
    return -1;
}

} // namespace profibus
