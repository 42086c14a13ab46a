/*
 * Reports the area a window may cover, taken from its screen, then the primary screen, then an
 * empty rectangle, unless an override held in g_area is set.
 */
#include "platform/ui/Screen_Area.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace plat {

namespace {
std::optional<QRect> g_area;
} // namespace

QRect Available_Screen_Area(const QWidget* window) {
    if (g_area) return *g_area;
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

std::optional<QRect> Set_Screen_Area(std::optional<QRect> area) {
    const std::optional<QRect> previous = g_area;
    g_area = area;
    return previous;
}

} // namespace plat
