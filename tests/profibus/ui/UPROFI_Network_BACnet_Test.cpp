// "Set BACnet Access" of the network window: the selected slave's rules into the object window
// and back after OK, field by field; Cancel and a root or leaf selection change nothing.
#include "Launcher_Fixture.h"

#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/Grid_Mouse.h"
#include "support/ScriptedDialogs.h"
#include "tables/UBACnetSetAccess_Checks.h"
#include "tables/ui/UBACnetSetAccess.h"
#include "tables/ui/UBACnet_Eng_Unit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace network_test;
using profibus::TBACnet_Rule;
using tables::TFBACnetSetAccess;

namespace {

// Builds a rule from Latin-1 strings. The grid shows these after its row number in this order,
// with one empty column between Eng Unit and Position (see row2 in the first test).
TBACnet_Rule Rule(const char* type, const char* unit, const char* pos, const char* bit,
                  const char* len, const char* swap, const char* name) {
    TBACnet_Rule r;
    r.DataType = QString::fromLatin1(type);
    r.EngUnit = QString::fromLatin1(unit);
    r.Position = QString::fromLatin1(pos);
    r.StartBit = QString::fromLatin1(bit);
    r.Length = QString::fromLatin1(len);
    r.Swap = QString::fromLatin1(swap);
    r.Mnemonic = QString::fromLatin1(name);
    return r;
}

// Fixture whose launched window is the BACnet object window. The first slave gets 6 input and 2
// output counts, three read rules and one write rule; the second slave is left without rules.
class BACnetLauncher : public TLauncher_Fixture<TFBACnetSetAccess> {
  protected:
    void SetUp() override {
        Open_Network(7, "QV31327", &TFPROFI_Network::FBACnetSetAccess);
        // Exactly two slaves must load: index 0 is filled below, and index 1 stays without rules
        // for the cleared-grid test.
        ASSERT_EQ(net->Devices.size(), 2);
        // These counts reach the window as NByte_IN and NByte_OUT, which the first test expects as
        // 6 and 2.
        net->Devices[0].Num_Inp = 6;
        net->Devices[0].Num_Out = 2;
        // The second rule has an empty Length but a Start Bit, and the third has an empty
        // Mnemonic, so each field is checked on its own.
        net->Devices[0].BACnet_Object_Read_List =
            QList<TBACnet_Rule>{Rule("Analog Input", "62", "0", "", "4", "Y", "Temperature"),
                                Rule("Binary Input", "95", "4", "3", "", "N", "Alarm"),
                                Rule("Analog Value", "98", "5", "0", "1", "N", "")};
        net->Devices[0].BACnet_Object_Write_List =
            QList<TBACnet_Rule>{Rule("Analog Out", "0", "0", "0", "2", "N", "Set")};
    }
    bool Launch(const std::function<void()>& inside) {
        return Launch_With(net->Btn_Set_BACnet_Access, inside);
    }
    TFBACnetSetAccess& objects = window;
};

TEST_F(BACnetLauncher, RulesIntoTheGridsAndBackAfterOk) {
    Select(net->NODE_ORIG->child(0));
    // before is the whole optional list; *before gives the rules the result is compared against.
    const auto before = net->Devices[0].BACnet_Object_Read_List;
    QList<int> counts;
    bool view = true;
    QStringList row2;
    QStringList cells; // read row 1 Swap, read row 4 Data Type, write row 1 Mnemonic
    ASSERT_TRUE(Launch([&] {
        counts = {objects.NByte_IN, objects.NByte_OUT};
        view = objects.Only_View();
        tables::TTable_Grid* r = objects.ACG_BACnet_in_Read;
        // Reads columns 0 to 8 of row 2: the row number, then the second rule's fields.
        row2 = Row_Cells(r, 2, 9);
        // Read row 4 has no rule, so its Data Type is empty; column 8 of write row 1 holds the
        // write rule's Mnemonic.
        cells = QStringList{r->Cell(tables::BACnet_Col_Swap, 1), r->Cell(1, 4),
                            objects.ACG_BACnet_in_Write->Cell(8, 1)};
        // Grid row 3 shows the third rule, so after OK only want[2] differs from before.
        r->Set_Cell(tables::BACnet_Col_Mnemonic, 3, QStringLiteral("renamed"));
        // Clearing the only write row's Data Type makes the write list come back empty, as the
        // check below shows.
        objects.ACG_BACnet_in_Write->Set_Cell(1, 1, QString());
        objects.Btn_OK->click();
    }));
    EXPECT_EQ(counts, (QList<int>{6, 2}));
    EXPECT_FALSE(view);
    EXPECT_EQ(row2, (QStringList{"2", "Binary Input", "95", "", "4", "3", "", "N", "Alarm"}));
    EXPECT_EQ(cells, (QStringList{"Y", "", "Set"}));
    QList<TBACnet_Rule> want = *before;
    want[2].Mnemonic = QStringLiteral("renamed");
    EXPECT_EQ(net->Devices[0].BACnet_Object_Read_List, want);
    EXPECT_EQ(net->Devices[0].BACnet_Object_Write_List, QList<TBACnet_Rule>{});
    EXPECT_EQ(net->Devices[1].BACnet_Object_Read_List, QList<TBACnet_Rule>{});
    // The network now holds an unsaved change: its Cancel asks.
    EXPECT_TRUE(net->Is_Change);
    // Answering No keeps the network window open, which isVisible then confirms.
    testing_support::ScriptedDialogs dialogs;
    dialogs.Expect(plat::TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::No);
    net->Btn_Cancel->click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(net->isVisible());
}

TEST_F(BACnetLauncher, APickedUnitSurvivesAFocusChangeIntoTheSavedFile) {
    // The picker is assigned before the launch so the window opens this one, which the timer below
    // can find and drive.
    tables::TFBACnet_Eng_Unit picker;
    objects.FBACnet_Eng_Unit = &picker;
    Select(net->NODE_ORIG->child(0));
    QStringList units; // the unit cell before the picker, and after the focus moved on
    bool inline_editor = true;
    ASSERT_TRUE(Launch([&] {
        tables::TTable_Grid* r = objects.ACG_BACnet_in_Read;
        const QModelIndex unit = r->model()->index(0, tables::BACnet_Col_Eng_Unit);
        units << r->Cell(tables::BACnet_Col_Eng_Unit, 1);
        // Once it opens, the picker stays open longer than a double-click takes.
        QTimer pick;
        // The timer works from the event loop while the double-click is still being handled, so it
        // polls until the picker shows.
        pick.setInterval(10);
        QObject::connect(&pick, &QTimer::timeout, &picker, [&] {
            // Ticks before the picker shows do nothing; stopping at the first visible tick makes
            // the pick happen once.
            if (!picker.isVisible()) return;
            pick.stop();
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            picker.E_Selected_EU->setText(QStringLiteral("98"));
            picker.Btn_OK->click();
        });
        pick.start();
        testing_support::Double_Click_Selected_Cell(r, unit);
        // An editor left in the unit cell would still hold 62 when the focus moves on.
        inline_editor = r->indexWidget(unit) != nullptr;
        // The focus moves to another cell.
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {},
                          r->visualRect(r->model()->index(1, tables::BACnet_Col_Length)).center());
        units << r->Cell(tables::BACnet_Col_Eng_Unit, 1);
        objects.Btn_OK->click();
    }));
    EXPECT_EQ(units, (QStringList{"62", "98"}));
    EXPECT_FALSE(inline_editor) << "no inline editor holding the old unit";
    EXPECT_EQ(net->Devices[0].BACnet_Object_Read_List->at(0).EngUnit, QStringLiteral("98"));
    // Each read rule's unit is now 98, 95 or 98, so the saved file must hold 98 and no 62
    // anywhere.
    net->Btn_OK->click();
    EXPECT_FALSE(net->isVisible());
    const QByteArray saved = conf.Read(QStringLiteral("BACnet_SetAccess.xml"));
    EXPECT_TRUE(saved.contains("Eng_Unit=\"98\"")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("Eng_Unit=\"62\"")) << saved.toStdString();
}

TEST_F(BACnetLauncher, CancelChangesNothing) {
    Select(net->NODE_ORIG->child(0));
    const profibus::Device before = net->Devices[0];
    QString shown;
    ASSERT_TRUE(Launch([&] {
        // Column 8 of read row 1 is the first rule's Mnemonic, "Temperature".
        shown = objects.ACG_BACnet_in_Read->Cell(8, 1);
        objects.ACG_BACnet_in_Read->Set_Cell(8, 1, QStringLiteral("changed"));
        testing_support::ScriptedDialogs dialogs; // the edit is let go only when confirmed
        // Yes lets the window close without taking the edit back into the device.
        dialogs.Expect(plat::TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::Yes);
        objects.Btn_Cancel->click();
    }));
    EXPECT_EQ(shown, QStringLiteral("Temperature"));
    // The whole device is compared, so no field of any list may change.
    EXPECT_EQ(net->Devices[0], before);
    EXPECT_FALSE(net->Is_Change);
}

TEST_F(BACnetLauncher, SlaveWithoutRulesOpensClearedGrids) {
    // A stale Data Type written before the launch must be cleared by the showing.
    objects.ACG_BACnet_in_Read->Set_Cell(1, 1, QStringLiteral("Analog Input"));
    Select(net->NODE_ORIG->child(1));
    QStringList shown; // row number and Data Type of every 499th row of both grids
    ASSERT_TRUE(Launch([&] {
        // Steps 499 rows through each grid from row 1; every sampled row must show only its number
        // and an empty Data Type.
        for (tables::TTable_Grid* g : {objects.ACG_BACnet_in_Read, objects.ACG_BACnet_in_Write})
            for (int r = 1; r < g->Row_Count(); r += 499)
                shown << g->Cell(0, r) + QLatin1Char('|') + g->Cell(1, r);
        objects.Btn_OK->click();
    }));
    QStringList cleared;
    for (int grid = 0; grid < 2; ++grid)
        for (int r = 1; r <= tables::BACnet_Data_Rows; r += 499)
            cleared << QString::number(r) + QLatin1Char('|');
    EXPECT_EQ(shown, cleared);
    EXPECT_EQ(net->Devices[1].BACnet_Object_Read_List, QList<TBACnet_Rule>{});
}

TEST_F(BACnetLauncher, RootOrLeafSelectedDoesNothing) {
    const profibus::Device before = net->Devices[0];
    QTreeWidgetItem* slave = net->NODE_ORIG->child(0);
    ASSERT_NE(slave, nullptr);
    QTreeWidgetItem* leaf = slave->child(0);
    ASSERT_NE(leaf, nullptr);
    // Launch must return false for both the root and a leaf, and the device compared after both
    // loops shows neither selection touched it.
    for (QTreeWidgetItem* item : {net->NODE_ORIG, leaf}) {
        Select(item);
        EXPECT_FALSE(Launch([&] { objects.Btn_Cancel->click(); }));
    }
    EXPECT_EQ(net->Devices[0], before);
}

} // namespace
