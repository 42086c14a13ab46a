// The communication windows on a screen lower than they are: the window stays inside the
// screen's available area, its content scrolls and its OK and Cancel stay in view and work.
// The other windows of a given size on a 1024 x 600 screen: each lies on it with its OK and
// Cancel, or its closing button.
#include "shell/ui/UParGen2.h"
#include "shell/ui/Upargen.h"
#include "support/Device_Conf_Scope.h"
#include "support/Screen_Area_Scope.h"
#include "support/TempDir.h"
#include "tools/Window_Walk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

using testing_support::Screen_Area_Scope;

namespace {

// Rectangle of a child in the coordinates of the screen.
QRect On_Screen(const QWidget* w) {
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

struct LowCase {
    int dt;
    const char* box;  // ticked to make the window tall ("" none), or
    const char* list; // the drop-down set to item 1 ("" none)
    QRect area;       // the screen's available area
};

void PrintTo(const LowCase& c, std::ostream* os) {
    *os << "device type " << c.dt << " " << c.box << c.list << " on " << c.area.width() << "x"
        << c.area.height() << " at " << c.area.x() << "," << c.area.y();
}

class LowScreen : public ::testing::TestWithParam<LowCase> {
  protected:
    // Everything of the window lies inside the area; the buttons below the scrolling content.
    void Expect_Reachable(QDialog& w, QScrollArea* content) {
        // The scroll area lays out its bars when the events of the change have run.
        QApplication::processEvents();
        const QRect area = GetParam().area;
        EXPECT_TRUE(area.contains(w.frameGeometry()))
            << "frame " << w.frameGeometry().y() << "+" << w.frameGeometry().height();
        for (const char* name : {"Btn_OK", "Btn_Cancel"}) {
            auto* b = w.findChild<QPushButton*>(name);
            ASSERT_NE(b, nullptr) << name;
            EXPECT_TRUE(b->isVisible()) << name;
            EXPECT_TRUE(area.contains(On_Screen(b))) << name;
            EXPECT_TRUE(QRect(QPoint(0, 0), w.size()).contains(b->geometry())) << name;
            EXPECT_GE(On_Screen(b).top(), On_Screen(content).bottom()) << name;
        }
        QScrollBar* bar = content->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GT(bar->maximum(), 0);
        // No part of the content is cut off to the side.
        EXPECT_FALSE(content->horizontalScrollBar()->isVisible());
        EXPECT_GE(content->viewport()->width(), content->widget()->width());
    }

    testing_support::Device_Conf_Scope conf{GetParam().dt};
    Screen_Area_Scope screen{GetParam().area};
};

class SetCommunicationLow : public LowScreen {};
class MqttLow : public LowScreen {};

TEST_P(SetCommunicationLow, ScrollsAndKeepsItsButtons) {
    const LowCase& c = GetParam();
    shell::TFpargen w;
    w.show();
    if (*c.box) w.findChild<QCheckBox*>(c.box)->setChecked(true);
    if (*c.list) w.findChild<QComboBox*>(c.list)->setCurrentIndex(1);
    auto* content = w.findChild<QScrollArea*>("SB_Content");
    ASSERT_NE(content, nullptr);
    Expect_Reachable(w, content);
    // The keyboard starts on a control, not on the area around the fields.
    w.activateWindow();
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_NE(QApplication::focusWidget(), content);
    EXPECT_NE(QApplication::focusWidget(), content->viewport());

    // Scrolled to the end, the last group comes into view above the buttons.
    content->verticalScrollBar()->setValue(content->verticalScrollBar()->maximum());
    QGroupBox* last = nullptr;
    for (QGroupBox* g : w.findChildren<QGroupBox*>())
        if (g->isVisible() && (!last || g->y() > last->y())) last = g;
    ASSERT_NE(last, nullptr);
    EXPECT_LE(On_Screen(last).bottom(), On_Screen(content).bottom());
    EXPECT_GE(On_Screen(last).bottom(), On_Screen(content).bottom() - 8);

    // OK works from there: the file is written.
    w.findChild<QPushButton*>("Btn_OK")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(conf.Dir().Exists("pargen.xml"));

    // Shown again on a screen with room, the window has its designed height again.
    {
        Screen_Area_Scope large(testing_support::Large_Screen_Area());
        w.show();
        QApplication::processEvents();
        EXPECT_FALSE(content->verticalScrollBar()->isVisible());
        EXPECT_EQ(w.findChild<QPushButton*>("Btn_OK")->y(), w.height() - 41);
        EXPECT_EQ(content->height(), w.height() - 54);
        w.hide();
    }
}

TEST_P(MqttLow, WindowFitsTheScreen) {
    shell::TFParGen2 w;
    w.show();
    for (const char* box :
         {"CB_MQTT_WillFlag", "CB_TLS_Enable", "CB_TLS_En_Server_Auth", "CB_TLS_En_Client_Auth"})
        w.findChild<QCheckBox*>(box)->setChecked(true);
    auto* panels = w.findChild<QScrollArea*>("CPG");
    ASSERT_NE(panels, nullptr);
    Expect_Reachable(w, panels);
    w.findChild<QPushButton*>("Btn_OK")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// A 1366 x 768 desktop with its task bar at the bottom, one with the task bar at the top, and
// a small screen.
const QRect Laptop(0, 0, 1366, 728);
const QRect Bar_On_Top(0, 40, 1366, 728);
const QRect Small(0, 0, 1024, 560);

std::string Case_Name(const ::testing::TestParamInfo<LowCase>& p) {
    return "DeviceType" + std::to_string(p.param.dt) + "_" + std::to_string(p.param.area.width()) +
           "x" + std::to_string(p.param.area.height()) + "_at" + std::to_string(p.param.area.y());
}

INSTANTIATE_TEST_SUITE_P(Screens, SetCommunicationLow,
                         ::testing::Values(LowCase{7, "", "CB_BACnet_Type", Laptop},
                                           LowCase{7, "", "CB_BACnet_Type", Bar_On_Top},
                                           LowCase{14, "CB_TLS_Server_Enable", "", Laptop},
                                           LowCase{14, "CB_TLS_Server_Enable", "", Small},
                                           LowCase{9, "", "CB_BACnet_Type", Laptop},
                                           LowCase{2, "", "", Small}),
                         Case_Name);

INSTANTIATE_TEST_SUITE_P(Screens, MqttLow,
                         ::testing::Values(LowCase{15, "", "", Laptop}, LowCase{15, "", "", Small}),
                         Case_Name);

// Growing while shown (a BACnet type that needs more room) keeps the window on the screen.
TEST(LowScreenGrowing, WindowMovesUpToKeepItsButtonsInView) {
    testing_support::Device_Conf_Scope conf(7);
    const QRect area(0, 0, 1366, 1000);
    Screen_Area_Scope screen(area);
    shell::TFpargen w;
    w.show();
    EXPECT_TRUE(area.contains(w.frameGeometry()));
    const int before = w.height();
    w.findChild<QComboBox*>("CB_BACnet_Type")->setCurrentIndex(1);
    EXPECT_GT(w.height(), before);
    EXPECT_TRUE(area.contains(w.frameGeometry()));
    EXPECT_TRUE(area.contains(On_Screen(w.findChild<QPushButton*>("Btn_OK"))));
}

struct SizedCase {
    int dt;
    const char* window;
};

void PrintTo(const SizedCase& c, std::ostream* os) {
    *os << c.window << " of device type " << c.dt;
}

// In the font of a standard desktop, restored afterwards.
class SizedWindowLow : public ::testing::TestWithParam<SizedCase> {
  protected:
    void SetUp() override { window_walk::Use_Desktop_Font(); }
    void TearDown() override { QApplication::setFont(font_); }
    QFont font_ = QApplication::font();
};

// A netbook's screen: 1024 x 600 with no task bar.
const QRect Netbook(0, 0, 1024, 600);

TEST_P(SizedWindowLow, LiesOnTheScreenWithItsButtons) {
    testing_support::TempDir dir;
    window_walk::TProgram_Windows windows(GetParam().dt, dir.Path());
    Screen_Area_Scope screen(Netbook);
    QDialog* w = nullptr;
    for (QDialog* d : windows.Windows())
        if (d->objectName() == QLatin1String(GetParam().window)) w = d;
    ASSERT_NE(w, nullptr);
    window_walk::Show(w);
    EXPECT_TRUE(Netbook.contains(w->frameGeometry()))
        << w->frameGeometry().x() << "," << w->frameGeometry().y() << " "
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();
    int buttons = 0;
    for (const char* name : {"Btn_OK", "Btn_Cancel", "LbButton1"}) {
        auto* b = w->findChild<QPushButton*>(name);
        if (!b || !b->isVisible()) continue;
        ++buttons;
        EXPECT_TRUE(Netbook.contains(On_Screen(b))) << name;
        EXPECT_TRUE(QRect(QPoint(0, 0), w->size()).contains(b->mapTo(w, QPoint(0, 0)))) << name;
    }
    EXPECT_GE(buttons, 1) << "no OK, Cancel or closing button";
    window_walk::Hide(w);
}

TEST(SlaveEditorLow, KeepsItsSizeOnTheNetbookScreen) {
    testing_support::TempDir dir;
    window_walk::TProgram_Windows windows(0, dir.Path());
    Screen_Area_Scope screen(Netbook);
    QDialog* w = nullptr;
    for (QDialog* d : windows.Windows())
        if (d->objectName() == QLatin1String("FProfi_Dev")) w = d;
    ASSERT_NE(w, nullptr);
    window_walk::Show(w);
    EXPECT_EQ(w->size(), QSize(881, 566));
    EXPECT_TRUE(Netbook.contains(w->frameGeometry()));
    window_walk::Hide(w);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SizedWindowLow,
    ::testing::Values(
        SizedCase{2, "Fsaveproj"}, SizedCase{2, "FOpenConf"}, SizedCase{2, "FSetting"},
        SizedCase{2, "FPingExecute"}, SizedCase{2, "FPing"}, SizedCase{2, "FAbout"},
        SizedCase{2, "FPROFI_Network"}, SizedCase{0, "FProfi_Dev"}, SizedCase{2, "FProfi_Dev"},
        SizedCase{7, "FProfi_Dev"}, SizedCase{2, "FAddModule"}, SizedCase{2, "FAddUsrPrm"},
        SizedCase{2, "FMoveModule"}, SizedCase{2, "FMasterOptions"},
        SizedCase{6, "FProfinetFileName"}, SizedCase{2, "FBootTCP"}, SizedCase{11, "FBootCAN"},
        SizedCase{0, "FBoot"}, SizedCase{9, "FBACnetAccess"}, SizedCase{15, "FMQTT_Set_Topic"},
        SizedCase{15, "FTopicTemplate"}, SizedCase{8, "FSet_PDO_Access"},
        SizedCase{8, "FSet_SDO_Client_Access"}, SizedCase{8, "FSet_SDO_Server_Access"},
        SizedCase{11, "FCAN_Rec_Frames"}, SizedCase{11, "FCAN_Send_Frame"},
        SizedCase{11, "FRec_Info"}, SizedCase{11, "F_Sen_Info"},
        SizedCase{14, "FIEC61850_Variables"}, SizedCase{14, "FTLS_Server_Known_Cert"}),
    [](const ::testing::TestParamInfo<SizedCase>& p) {
        return std::string(p.param.window) + "_DeviceType" + std::to_string(p.param.dt);
    });

} // namespace
