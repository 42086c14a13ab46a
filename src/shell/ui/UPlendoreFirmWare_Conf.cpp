// Step 1 of the main window: creating and opening a configuration folder.
#include "shell/Unewp_Store.h"
#include "shell/ui/UOpenConf.h"
#include "shell/ui/UPlendoreFirmWare.h"
#include "shell/ui/Window_List.h"

namespace shell {

void TFPlendoreFirmWare::NewaClick() {
    QDialog* w = Window(Window_Id::Fsaveproj);
    if (!w || Is_Placeholder(w)) return;
    // The window itself makes the new folder active.
    if (w->exec() == QDialog::Accepted) Show_Conf_Labels();
}

void TFPlendoreFirmWare::OpenaClick() {
    auto* w = Window<TFOpenConf>();
    if (!w) return;
    if (w->exec() != QDialog::Accepted) return;
    if (Open_Configuration(w->Name_Conf)) Show_Conf_Labels();
}

} // namespace shell
