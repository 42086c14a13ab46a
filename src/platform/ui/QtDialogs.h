#pragma once
// The program's real message boxes, file dialogs and browser links.
namespace plat {
// Installs the Qt message boxes and file dialogs as the dialog seam and the desktop's browser
// as the link opener. Call once after the application object exists.
void Install_Qt_Dialogs();
} // namespace plat
