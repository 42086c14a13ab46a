// Every caption of every window shows whole: each window of the window list, for every device
// type, is shown at its size in the font of a standard desktop, page by page, and no label,
// button, check box, group box or column header may need more room than it has; no table may
// cut a column at its right edge (a table window's sheet, which scrolls sideways, aside), and
// no widget standing inside a group frame may overhang it.
#include "tools/Window_Walk.h"

#include "shell/ui/Window_List.h"
#include "support/TempDir.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class CaptionsShowWhole : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        font_ = QApplication::font();
        window_walk::Use_Desktop_Font();
    }
    void TearDown() override { QApplication::setFont(font_); }
    QFont font_;
};

TEST_P(CaptionsShowWhole, InEveryWindow) {
    const int type = GetParam();
    testing_support::TempDir dir;
    window_walk::TProgram_Windows windows(type, dir.Path());
    int checked = 0;
    for (QDialog* w : windows.Windows()) {
        // A placeholder has no captions and passes as it is.
        window_walk::Show(w);
        window_walk::For_Each_View(w, [&](const QString& view) {
            ++checked;
            const QString where = view.isEmpty() ? w->objectName() : w->objectName() + '/' + view;
            for (const QString& c : window_walk::Clipped_Captions(w))
                ADD_FAILURE() << "device type " << type << ", window " << where.toStdString()
                              << ": " << c.toStdString();
        });
        window_walk::Hide(w);
    }
    EXPECT_GE(checked, shell::Window_Table().size());
}

INSTANTIATE_TEST_SUITE_P(AllDeviceTypes, CaptionsShowWhole,
                         ::testing::ValuesIn(window_walk::All_Device_Types()),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "DeviceType" + std::to_string(param.param);
                         });

} // namespace
