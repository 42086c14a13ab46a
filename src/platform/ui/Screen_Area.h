#pragma once
// The part of the screen a window may cover: the available geometry of the window's screen,
// without task bars and docks. Tests set an area of their own, as they script message boxes.
#include <QRect>
#include <optional>

class QWidget;

namespace plat {

// The available area of the screen `window` stands on (the primary screen when it has none),
// or the area set by Set_Screen_Area.
QRect Available_Screen_Area(const QWidget* window);

// Makes every window see `area` as its screen's available area (nothing: the real screens
// again). Returns the previous setting.
std::optional<QRect> Set_Screen_Area(std::optional<QRect> area);

} // namespace plat
