#pragma once
// The device type of the build. Each program sets it once before start-up; tests may set it
// per case. Every other part reads it through Device_Type().
namespace shell {
int Device_Type();
void Set_Device_Type(int type);
} // namespace shell
