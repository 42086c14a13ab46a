#pragma once
// Keeps a window whole on its screen: a window taller than the screen's available area gets
// the height the area leaves it (its content scrolls, its button row stays in view), and it is
// placed inside the area.
class QWidget;

namespace shell::ui {

// The most client height `window` may take so that its frame, title bar included, fits the
// height of the available area of its screen (plat::Available_Screen_Area).
int Client_Height_Limit(const QWidget* window);

// Centres the window's frame in the available area; a frame larger than the area starts at
// its top left corner.
void Centre_On_Screen(QWidget* window);

// Makes a resizable window that is wider or taller than the available area as large as the
// area leaves it (never below its minimum size), so its edges and buttons lie on the screen,
// and centres it.
void Fit_On_Screen(QWidget* window);

// Moves a shown window up or left just enough that its frame ends inside the available area
// (after it grew); a window that is hidden or already inside stays where it is.
void Keep_On_Screen(QWidget* window);

} // namespace shell::ui
