#pragma once
// What the main window uses of the compiler, the description-file writers, the table export
// and the version check. The parts that provide them install their functions here when the
// program starts; a service that nobody installed does nothing (the command then has no
// effect, it does not pretend to have worked). Errors are thrown as exceptions derived from
// std::exception; the command that called the service shows the text in an error box.
#include <QString>
#include <functional>

namespace shell {

struct TNeighbour_Services {
    // Compile driver of every device type but 11 and 12.
    std::function<void()> Compile_Banks;
    // Compile driver of device types 11 and 12.
    std::function<void()> Compile_Banks_CAN;
    // Second hardware variant of device types 6 and 1006.
    std::function<void()> Compile_Banks_MK64;
    std::function<void()> Write_Bank_Files;
    std::function<void()> Write_Bank_Files_MK64;
    // GSDML writer of the PROFINET models (asks for the file name itself).
    std::function<void()> Write_GSDML_File;
    std::function<void(const QString& path)> Write_EDS_File;
    std::function<void(const QString& path)> Write_GSD_File;
    // BACnet object-map export of device type 7.
    std::function<void(const QString& path)> Export_BACnet_Object_Map;
    // Version check of the Software Options window: true when a newer version exists.
    std::function<bool()> Check_Version;
};

TNeighbour_Services& Neighbour_Services();

// Calls a service when it is installed.
inline void Call_Service(const std::function<void()>& f) {
    if (f) f();
}
inline void Call_Service(const std::function<void(const QString&)>& f, const QString& path) {
    if (f) f(path);
}

} // namespace shell
