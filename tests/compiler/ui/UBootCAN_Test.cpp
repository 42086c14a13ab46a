// The CAN update window over a fake port list and stand-in updaters.
#include "compiler/UBootCAN_Update.h"
#include "compiler/ui/UBootCAN.h"
#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/Stand_In_Program.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedDialogs;
using testing_support::Stand_In_Runs;

// SetUp loads the default texts, so the captions compared below are the default English wording.
// It also builds a temporary program tree whose project path holds spaces and quotes, and points
// the app's directories there. TearDown restores the device type and the real port lister.
class BootCan : public ::testing::Test {
  protected:
    testing_support::TempDir dir;
    QString programDir, masterDir, confDir;
    QStringList ports{"/dev/ttyUSB0", "/dev/ttyUSB3"};
    int savedType = 2;

    void SetUp() override {
        savedType = shell::Device_Type();
        shell::Reset_App_State();
        shell::Load_Default_Texts();
        programDir = dir.File("Program Files/Plendor Tool");
        masterDir = programDir + "/MASTER";
        // The quotes and space must reach the updater unchanged; the expected bin argument below
        // is compared exactly.
        confDir = programDir + "/PROJECTS/Plant \"North\" 1";
        QDir().mkpath(masterDir);
        QDir().mkpath(confDir + "/bin");
        shell::App().Program_Dir = programDir;
        shell::App().Master_Dir = masterDir;
        shell::App().Conf_Dir = confDir;
        // The lambda reads the `ports` member at each call. A test can therefore reassign `ports`
        // and see the new list at the next refresh or showing.
        shell::Set_COM_Port_Lister([this] { return ports; });
    }
    void TearDown() override {
        shell::Set_COM_Port_Lister({});
        shell::Set_Device_Type(savedType);
        shell::Reset_App_State();
    }

    static QStringList Items(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // isVisibleTo(&w) tells which controls the window itself shows, so page membership is judged
    // apart from whether the window is on screen.
    static bool On_Page_2(const TFBootCAN& w) {
        return w.Btn_Update->isVisibleTo(&w) && w.CB_Read_Conf->isVisibleTo(&w) &&
               w.L_Options->isVisibleTo(&w) && !w.Btn_Next->isVisibleTo(&w) &&
               !w.Btn_Cancel->isVisibleTo(&w) && !w.CB_Com->isVisibleTo(&w) &&
               !w.CB_CAN_Search->isVisibleTo(&w) && !w.Btn_COM_List->isVisibleTo(&w);
    }
    static bool On_Page_1(const TFBootCAN& w) {
        return !w.Btn_Update->isVisibleTo(&w) && !w.CB_Firmware->isVisibleTo(&w) &&
               !w.L_Options->isVisibleTo(&w) && w.Btn_Next->isVisibleTo(&w) &&
               w.Btn_Cancel->isVisibleTo(&w) && w.CB_Com->isVisibleTo(&w) &&
               w.CB_CAN_Search->isVisibleTo(&w) && w.L_Baud->isVisibleTo(&w);
    }
};

// The baud combo holds a "Search Baudrate" entry at index 0, followed by eleven rates. All four
// option boxes start checked.
TEST_F(BootCan, CreationTextsAndChoices) {
    shell::App().Product_Code = "QV31208";
    TFBootCAN w;
    EXPECT_EQ(w.size(), QSize(350, 233));
    EXPECT_EQ(w.L_SW_Code->text(), "QV31208");
    EXPECT_EQ(w.windowTitle(), "Update Device by CAN Bus");
    EXPECT_EQ(w.L_SW_Desc->text(), "Update Device Using the CAN Bus");
    EXPECT_EQ(w.Btn_COM_List->toolTip(), "Update COM Ports List");
    EXPECT_EQ(w.L_COM_List->text(), "Select the COM port of USB to CAN Converter");
    EXPECT_EQ(w.Btn_Update->text(), "Execute Update Firmware");
    EXPECT_EQ(Items(w.CB_CAN_Search),
              QStringList({"Search Baudrate", "5000", "10000", "20000", "50000", "62500", "100000",
                           "125000", "250000", "500000", "800000", "1000000"}));
    EXPECT_EQ(w.CB_CAN_Search->currentIndex(), 0);
    for (QCheckBox* c : {w.CB_Firmware, w.CB_Read_Firm, w.CB_Conf, w.CB_Read_Conf})
        EXPECT_TRUE(c->isChecked());
}

// A button counts as whole only if its caption plus 8 pixels of margin fits its width.
TEST_F(BootCan, CaptionsShowWhole) {
    TFBootCAN w;
    w.show();
    for (QLabel* l : {w.L_SW_Desc, w.L_COM_List, w.L_Baud, w.L_Options})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
            << l->objectName().toStdString();
    for (QCheckBox* c : {w.CB_Firmware, w.CB_Read_Firm, w.CB_Conf, w.CB_Read_Conf})
        EXPECT_LE(c->sizeHint().width(), c->width()) << c->objectName().toStdString();
    for (QPushButton* b : {w.Btn_Cancel, w.Btn_Next, w.Btn_Update})
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width())
            << b->objectName().toStdString();
    EXPECT_LE(w.CB_CAN_Search->sizeHint().width(), w.CB_CAN_Search->width());
}

TEST_F(BootCan, ShowingListsThePortsAndStartsOnPage1) {
    TFBootCAN w;
    w.show();
    EXPECT_EQ(Items(w.CB_Com), ports);
    EXPECT_EQ(w.CB_Com->currentText(), "/dev/ttyUSB0");
    EXPECT_TRUE(On_Page_1(w));
    EXPECT_EQ(w.CB_Com->pos(), QPoint(36, 97));
    EXPECT_EQ(w.CB_CAN_Search->pos(), QPoint(36, 158));

    // The refresh button and the next showing take the list anew; choices are kept.
    ports = QStringList{"/dev/ttyACM1"};
    // These choices are made before the refresh and the page change, so the checks after the next
    // showing prove they survive both.
    w.CB_CAN_Search->setCurrentIndex(4);
    w.Btn_COM_List->click();
    EXPECT_EQ(Items(w.CB_Com), ports);
    w.Btn_Next->click();
    ASSERT_TRUE(On_Page_2(w));
    w.CB_Conf->setChecked(false);
    w.hide();
    ports = QStringList{"/dev/ttyUSB7", "/dev/ttyUSB9"};
    w.show();
    EXPECT_TRUE(On_Page_1(w));
    EXPECT_EQ(Items(w.CB_Com), ports);
    EXPECT_EQ(w.CB_CAN_Search->currentIndex(), 4);
    EXPECT_FALSE(w.CB_Conf->isChecked());
}

// With no port in the list, Next shows the error and stays on page 1. Done confirms the scripted
// dialog was actually raised.
TEST_F(BootCan, NextWithoutAPortRefuses) {
    ports.clear();
    TFBootCAN w;
    w.show();
    EXPECT_EQ(w.CB_Com->count(), 0);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(plat::TMsgKind::Error, "Error! Select the COM port to use for the Update");
        w.Btn_Next->click();
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_TRUE(On_Page_1(w));
}

TEST_F(BootCan, NextMovesTheOptionsIntoPlace) {
    TFBootCAN w;
    w.show();
    w.Btn_Next->click();
    ASSERT_TRUE(On_Page_2(w));
    EXPECT_EQ(w.L_Options->pos(), QPoint(16, 75));
    EXPECT_EQ(w.CB_Firmware->pos(), QPoint(36, 96));
    EXPECT_EQ(w.CB_Read_Firm->pos(), QPoint(56, 119));
    EXPECT_EQ(w.CB_Conf->pos(), QPoint(36, 142));
    EXPECT_EQ(w.CB_Read_Conf->pos(), QPoint(56, 165));
    EXPECT_EQ(w.Btn_Update->x(), 16);
}

// A device type paired with the updater program it starts and the image file expected in the
// master directory.
struct TUpdaterCase {
    int type;
    const char* program;
    const char* image;
};

// Gives the parameter a readable form in gtest's failure output.
void PrintTo(const TUpdaterCase& c, std::ostream* os) {
    *os << "type " << c.type << ", " << c.program;
}

class BootCanExecute : public BootCan, public ::testing::WithParamInterface<TUpdaterCase> {};

// Each run's arguments are: port, baud combo index as text, then four option flags (FW/FR/PW/PR,
// or NO when unchecked), the master image and the project's bin directory. The third run shows
// that a new showing selects the first port again while the checkboxes keep their state. That is
// why its port is the first one and all four flags are NO.
TEST_P(BootCanExecute, StartsTheCanUpdaterWithItsArguments) {
    const TUpdaterCase& c = GetParam();
    shell::Set_Device_Type(c.type);
    // A port name with a space checks that it reaches the updater as a single argument.
    ports = QStringList{"/dev/tty USB2", "/dev/ttyUSB5"};
    const QString record = dir.File("updater runs");
    ASSERT_TRUE(testing_support::Write_Stand_In(
        testing_support::Stand_In(programDir + "/" + c.program, record)));
    TFBootCAN w;
    w.show();
    // The index, not the rate, is passed on: index 7 is sent as "7".
    w.CB_CAN_Search->setCurrentIndex(7);
    w.Btn_Next->click();
    ASSERT_TRUE(On_Page_2(w));
    w.Btn_Update->click();

    // Hiding and showing returns the window to page 1, so Next is needed again before updating.
    w.hide();
    w.show();
    w.CB_Com->setCurrentIndex(1);
    w.CB_CAN_Search->setCurrentIndex(11);
    w.Btn_Next->click();
    w.CB_Firmware->setChecked(false);
    w.CB_Read_Conf->setChecked(false);
    w.Btn_Update->click();

    w.CB_Read_Firm->setChecked(false);
    w.CB_Conf->setChecked(false);
    w.hide();
    w.show();
    w.CB_CAN_Search->setCurrentIndex(0);
    w.Btn_Next->click();
    w.Btn_Update->click();

    const QString image = masterDir + "/" + c.image;
    const QString bin = confDir + "/bin/";
    const auto runs = Stand_In_Runs(record);
    ASSERT_EQ(runs.size(), 3u);
    for (const auto& r : runs)
        EXPECT_EQ(r.program, c.program);
    EXPECT_EQ(runs[0].args,
              QStringList({"/dev/tty USB2", "7", "FW", "FR", "PW", "PR", image, bin}));
    EXPECT_EQ(runs[1].args,
              QStringList({"/dev/ttyUSB5", "11", "NO", "FR", "PW", "NO", image, bin}));
    EXPECT_EQ(runs[2].args,
              QStringList({"/dev/tty USB2", "0", "NO", "NO", "NO", "NO", image, bin}));
    EXPECT_TRUE(On_Page_2(w)); // the window stays on its options
}

// Type 10 starts the 31231 updater and type 12 the 31208 one. Each instance is named by its type,
// for example "Type10".
INSTANTIATE_TEST_SUITE_P(Types, BootCanExecute,
                         ::testing::Values(TUpdaterCase{10, "CAN_31231_Update.exe", "Sim31231.sim"},
                                           TUpdaterCase{12, "CAN_31208_Update.exe",
                                                        "Sim31208.sim"}),
                         [](const auto& p) { return "Type" + std::to_string(p.param.type); });

TEST_F(BootCan, OtherDeviceTypesStartNothing) {
    const QString record = dir.File("updater runs");
    for (const char* program : {"CAN_31231_Update.exe", "CAN_31208_Update.exe"})
        ASSERT_TRUE(testing_support::Write_Stand_In(
            testing_support::Stand_In(programDir + "/" + program, record)));
    for (int type : {2, 11, 13}) {
        shell::Set_Device_Type(type);
        TFBootCAN w;
        w.show();
        w.Btn_Next->click();
        w.Btn_Update->click();
        EXPECT_TRUE(compiler::CAN_Updater_Arguments(type, "/dev/ttyUSB0", 0, {}, masterDir, confDir)
                        .isEmpty());
    }
    EXPECT_TRUE(Stand_In_Runs(record).empty());
}

} // namespace
