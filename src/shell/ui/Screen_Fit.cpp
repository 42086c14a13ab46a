#include "shell/ui/Screen_Fit.h"

#include "platform/ui/Screen_Area.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace shell::ui {

namespace {

// Height and width the frame adds to the client area: as the window system reports it once
// the window exists, and never less than a title bar of the style with its borders (before
// the window system has placed the frame it reports nothing).
QSize Frame_Extra(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {std::max(frame.width() - client.width(), 4),
            std::max(frame.height() - client.height(), title + 8)};
}

} // namespace

int Client_Height_Limit(const QWidget* window) {
    return plat::Available_Screen_Area(window).height() - Frame_Extra(window).height();
}

void Centre_On_Screen(QWidget* window) {
    const QRect area = plat::Available_Screen_Area(window);
    const QSize frame = window->size() + Frame_Extra(window);
    // A window's position is that of its frame.
    window->move(area.x() + std::max(0, (area.width() - frame.width()) / 2),
                 area.y() + std::max(0, (area.height() - frame.height()) / 2));
}

void Fit_On_Screen(QWidget* window) {
    const QRect area = plat::Available_Screen_Area(window);
    const QSize extra = Frame_Extra(window);
    const QSize room(area.width() - extra.width(), area.height() - extra.height());
    const QSize fitted = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (fitted != window->size()) window->resize(fitted);
    Centre_On_Screen(window);
}

void Keep_On_Screen(QWidget* window) {
    if (!window->isVisible()) return;
    const QRect area = plat::Available_Screen_Area(window);
    const QSize frame = window->size() + Frame_Extra(window);
    const QPoint at = window->pos();
    const int x = std::max(area.x(), std::min(at.x(), area.x() + area.width() - frame.width()));
    const int y = std::max(area.y(), std::min(at.y(), area.y() + area.height() - frame.height()));
    if (x != at.x() || y != at.y()) window->move(x, y);
}

} // namespace shell::ui
