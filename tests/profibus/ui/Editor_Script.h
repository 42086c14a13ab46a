#pragma once
// Scripts the slave editor while a flow shows it modally: the editor is shown, `edit` plays
// the user's part, and an editor still open afterwards is cancelled.
#include "profibus/ui/UProfi_Dev.h"
#include "profibus/ui/UProfi_Dev_Frame.h"

#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

class Editor_Script {
  public:
    explicit Editor_Script(std::function<void(profibus::TFProfi_Dev&)> edit) {
        profibus::Set_Exec_Dialog([edit](QDialog* d) {
            auto* w = qobject_cast<profibus::TFProfi_Dev*>(d);
            EXPECT_NE(w, nullptr);
            if (!w) return int(QDialog::Rejected);
            w->show();
            edit(*w);
            if (w->isVisible()) w->reject();
            return w->result();
        });
    }
    ~Editor_Script() { profibus::Set_Exec_Dialog({}); }
    Editor_Script(const Editor_Script&) = delete;
    Editor_Script& operator=(const Editor_Script&) = delete;
};

} // namespace testing_support
