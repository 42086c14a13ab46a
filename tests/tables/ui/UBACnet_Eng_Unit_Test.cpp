// The engineering-unit picker: unit names by number, picking by type and unit, the opener's
// preset, and the first showing with no type chosen.
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "tables/ui/UBACnet_Eng_Unit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using shell::LT;
using tables::TFBACnet_Eng_Unit;

namespace {

// Each test starts from reset application state with a fixed product code, which the picker then
// shows in L_SW_Code.
class EngUnitPicker : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        shell::App().Product_Code = QStringLiteral("QV31327");
    }
};

TEST_F(EngUnitPicker, UnitNamesByNumber) {
    // Pairs of unit number and expected text number; 237, -1 and 65535 all give text 710, the same
    // text that a non-numeric preset shows further down.
    const std::pair<int, int> cases[] = {{0, 474},  {236, 709}, {166, 473}, {62, 604},   {128, 546},
                                         {77, 630}, {237, 710}, {-1, 710},  {65535, 710}};
    // Streaming the unit number names the failing pair in the test output.
    for (const auto& [unit, text] : cases)
        EXPECT_EQ(TFBACnet_Eng_Unit::Desc_Unit(unit), LT(text)) << unit;
}

TEST_F(EngUnitPicker, BuildsItsControlsAndTexts) {
    TFBACnet_Eng_Unit w;
    EXPECT_EQ(w.objectName(), QStringLiteral("FBACnet_Eng_Unit"));
    EXPECT_EQ(w.windowTitle(), LT(441));
    EXPECT_EQ(w.L_SW_Code->text(), QStringLiteral("QV31327"));
    EXPECT_EQ(w.L_SW_Desc->text(), LT(442));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label3"))->text(), LT(445));
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Btn_Select_Eng_Unit"))->text(), LT(447));
    EXPECT_EQ(w.Btn_OK->text(), LT(448));
    EXPECT_EQ(w.Btn_Cancel->text(), LT(449));
    EXPECT_EQ(w.Btn_DelRow, nullptr);
    ASSERT_EQ(w.CB_Select_Type->count(), 23);
    EXPECT_EQ(w.CB_Select_Type->itemText(0), LT(450));
    EXPECT_EQ(w.CB_Select_Type->itemText(22), LT(472));
    // No type is chosen before the first showing, so the unit list starts out empty.
    EXPECT_EQ(w.CB_Select_Type->currentIndex(), -1);
    EXPECT_GE(w.width(), 450);
    EXPECT_GE(w.height(), 306);
}

TEST_F(EngUnitPicker, FirstShowingHasNoTypeAndSelectChangesNothing) {
    TFBACnet_Eng_Unit w;
    // Preset "62" shows text 604, which is the text Desc_Unit gives for 62 in the first test; with
    // no unit listed, Select leaves the preset in place.
    w.Preset(QStringLiteral("62"));
    w.show();
    EXPECT_EQ(w.CB_Select_Unit->count(), 0);
    w.Btn_Select_Eng_Unit->click();
    EXPECT_EQ(w.E_Selected_EU->text(), QStringLiteral("62"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("-> ") + LT(604));
}

TEST_F(EngUnitPicker, PickingATypeAndAUnit) {
    struct TCase {
        int type, unit, number, text;
    };
    // Each case holds a type index, a unit index, the expected unit number and its text number;
    // for example, type 22 with unit 58 gives 236 and text 709, matching Desc_Unit(236).
    const TCase cases[] = {{1, 1, 116, 475}, {22, 58, 236, 709}, {16, 0, 62, 604}};
    TFBACnet_Eng_Unit w;
    w.Preset(QStringLiteral("0"));
    w.show();
    for (const TCase& c : cases) {
        w.CB_Select_Type->setCurrentIndex(c.type);
        // The type handler is called directly after the index is set, so the unit list is refilled
        // for that type before a unit is picked.
        w.CB_Select_TypeSelect();
        EXPECT_EQ(w.CB_Select_Unit->currentIndex(), 0) << "the first unit is selected";
        w.CB_Select_Unit->setCurrentIndex(c.unit);
        w.Btn_Select_Eng_Unit->click();
        EXPECT_EQ(w.E_Selected_EU->text(), QString::number(c.number));
        EXPECT_EQ(w.Label5->text(), QStringLiteral("-> ") + LT(c.text));
    }
    // The next showing keeps the type and lists its units with the first selected.
    w.hide();
    w.show();
    // The last case left type 16 selected, and its list holds 9 units.
    EXPECT_EQ(w.CB_Select_Type->currentIndex(), 16);
    EXPECT_EQ(w.CB_Select_Unit->count(), 9);
    EXPECT_EQ(w.CB_Select_Unit->currentIndex(), 0);
}

TEST_F(EngUnitPicker, PresetOfATextThatIsNoNumber) {
    TFBACnet_Eng_Unit w;
    w.Preset(QStringLiteral("m/s"));
    EXPECT_EQ(w.E_Selected_EU->text(), QStringLiteral("m/s"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("-> ") + LT(710));
    // exec runs its own event loop; the zero-delay timer fires inside it and clicks OK, so exec
    // returns Accepted.
    QTimer::singleShot(0, &w, [&] { w.Btn_OK->click(); });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(w.Selected_Text(), QStringLiteral("m/s"));
}

} // namespace
