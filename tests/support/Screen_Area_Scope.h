#pragma once
// Gives every window a screen whose available area is `area` for the lifetime of the scope,
// so a test decides how much room a window has whatever screen the test runs on.
#include "platform/ui/Screen_Area.h"

namespace testing_support {

class Screen_Area_Scope {
  public:
    explicit Screen_Area_Scope(const QRect& area) : previous_(plat::Set_Screen_Area(area)) {}
    ~Screen_Area_Scope() { plat::Set_Screen_Area(previous_); }
    Screen_Area_Scope(const Screen_Area_Scope&) = delete;
    Screen_Area_Scope& operator=(const Screen_Area_Scope&) = delete;

  private:
    std::optional<QRect> previous_;
};

// A desktop on which every window fits at its designed size.
inline QRect Large_Screen_Area() {
    return {0, 0, 1920, 1160};
}

} // namespace testing_support
