#pragma once
// A build of one device type with an empty configuration folder made active, for the lifetime
// of the scope; afterwards the device type is 2 again.
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "support/TempDir.h"

namespace testing_support {

class Device_Conf_Scope {
  public:
    explicit Device_Conf_Scope(int device_type) {
        shell::Reset_App_State();
        shell::Set_Device_Type(device_type);
        shell::App().Conf_Dir = dir_.Path();
        shell::Set_Files();
    }
    ~Device_Conf_Scope() { shell::Set_Device_Type(2); }
    Device_Conf_Scope(const Device_Conf_Scope&) = delete;
    Device_Conf_Scope& operator=(const Device_Conf_Scope&) = delete;

    // The configuration folder.
    const TempDir& Dir() const { return dir_; }

  private:
    TempDir dir_;
};

} // namespace testing_support
