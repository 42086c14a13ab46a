/*
 * Keeps the device type in one global, which is 2 until Set_Device_Type runs.
 */
#include "shell/Device_Type.h"

namespace shell {
namespace {
int g_device_type = 2;
}
int Device_Type() {
    return g_device_type;
}
void Set_Device_Type(int type) {
    g_device_type = type;
}
} // namespace shell
