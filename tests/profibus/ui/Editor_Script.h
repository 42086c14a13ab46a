#pragma once
// Scripts the modal dialogs of the slave editor and of the flows that show the editor itself.
// Each script expects its dialog to open a given number of times (once by default) while it is
// installed, and fails the test when the count differs, as a message script does when an
// expected message never comes.
#include "profibus/ui/UProfi_Dev.h"
#include "profibus/ui/UProfi_Dev_Frame.h"

#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

// Runs every modal dialog through `exec` while installed.
class Dialog_Script {
  public:
    explicit Dialog_Script(profibus::TExec_Dialog exec) : Dialog_Script(1, std::move(exec)) {}
    Dialog_Script(int expected_opens, profibus::TExec_Dialog exec) : expected_(expected_opens) {
        profibus::Set_Exec_Dialog([this, exec = std::move(exec)](QDialog* d) {
            ++opened_;
            return exec(d);
        });
    }
    ~Dialog_Script() {
        profibus::Set_Exec_Dialog({});
        EXPECT_EQ(opened_, expected_) << "times a scripted dialog was opened";
    }
    Dialog_Script(const Dialog_Script&) = delete;
    Dialog_Script& operator=(const Dialog_Script&) = delete;

  private:
    int opened_ = 0;
    int expected_;
};

// The slave editor shown modally by a flow: the editor is shown, `edit` plays the user's part,
// and an editor still open afterwards is cancelled.
class Editor_Script {
  public:
    using TEdit = std::function<void(profibus::TFProfi_Dev&)>;
    explicit Editor_Script(TEdit edit) : Editor_Script(1, std::move(edit)) {}
    Editor_Script(int expected_opens, TEdit edit)
        : script_(expected_opens, [edit = std::move(edit)](QDialog* d) {
              auto* w = qobject_cast<profibus::TFProfi_Dev*>(d);
              EXPECT_NE(w, nullptr);
              if (!w) return int(QDialog::Rejected);
              w->show();
              edit(*w);
              if (w->isVisible()) w->reject();
              return w->result();
          }) {}

  private:
    Dialog_Script script_;
};

} // namespace testing_support
