// "Set IEC61850 Access" of the network window: the selected slave's variables into the variable
// window (every row cleared with Enable "Y" first) and back after OK, field by field; a row
// whose name is erased ends the list; Cancel and a root or leaf selection change nothing.
#include "Launcher_Fixture.h"

#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "tables/UIEC61850_Variables_Table.h"
#include "tables/ui/UIEC61850_Variables.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace network_test;
using namespace tables;
using profibus::TIEC61850_Server;

namespace {

// Builds a variable whose Start Bit, Conversion, MoltFactor, Swap and SwapWord are fixed. After
// its row number the grid shows Enable, Name, Data Type, Length, ReadOnly, one empty column, then
// Position to Mnemonic.
TIEC61850_Server Rule(const char* enable, const char* name, const char* type, const char* len,
                      const char* ro, const char* pos, const char* mnemonic) {
    TIEC61850_Server r;
    r.Enable = QString::fromLatin1(enable);
    r.Name = QString::fromLatin1(name);
    r.DataType = QString::fromLatin1(type);
    r.Length = QString::fromLatin1(len);
    r.ReadOnly = QString::fromLatin1(ro);
    r.Position = QString::fromLatin1(pos);
    r.StartBit = QStringLiteral("0");
    r.Conversion = QStringLiteral("None");
    r.MoltFactor = QStringLiteral("None");
    r.Swap = QStringLiteral("Y");
    r.SwapWord = QStringLiteral("N");
    r.Mnemonic = QString::fromLatin1(mnemonic);
    return r;
}

class IEC61850Launcher : public TLauncher_Fixture<TFIEC61850_Variables> {
  protected:
    void SetUp() override {
        Open_Network(14, "QV31334", &TFPROFI_Network::FIEC61850_Variables);
        ASSERT_EQ(net->Devices.size(), 2);
        // These counts come back as NByte_IN and NByte_OUT, 10 and 4.
        net->Devices[0].Num_Inp = 10;
        net->Devices[0].Num_Out = 4;
        net->Devices[0].IEC61850_Server_List =
            QList<TIEC61850_Server>{Rule("Y", "v1", "Int", "2", "Y", "9", "first"),
                                    Rule("N", "v2", "", "", "N", "", "second"),
                                    Rule("Y", "v3", "Float", "4", "N", "0", "third")};
    }
    bool Launch(const std::function<void()>& inside) {
        return Launch_With(net->Btn_Set_IEC61850_Access, inside);
    }
    TFIEC61850_Variables& vars = window;
};

TEST_F(IEC61850Launcher, ButtonIsOffered) {
    EXPECT_TRUE(net->Btn_Set_IEC61850_Access->isEnabled());
}

TEST_F(IEC61850Launcher, RulesIntoTheGridAndBackAfterOk) {
    // A Mnemonic left in row 40 before the launch must be gone; row 40 then reads "Y|" like every
    // other empty row.
    vars.ACG->Set_Cell(IEC_Col_Mnemonic, 40, QStringLiteral("left from an earlier showing"));
    Select(net->NODE_ORIG->child(0));
    const auto before = *net->Devices[0].IEC61850_Server_List;
    QList<int> counts;
    bool view = true;
    QStringList row1;
    QStringList enables; // Enable and Mnemonic of rows 2, 4, 40 and 512
    ASSERT_TRUE(Launch([&] {
        counts = {vars.NByte_IN, vars.NByte_OUT};
        view = vars.Only_View();
        TTable_Grid* g = vars.ACG;
        row1 = Row_Cells(g, 1, IEC_Col_Count);
        for (int r : {2, 4, 40, 512})
            enables << g->Cell(IEC_Col_Enable, r) + QLatin1Char('|') + g->Cell(IEC_Col_Mnemonic, r);
        // Grid row 3 shows the third variable, so after OK only want[2] changes.
        g->Set_Cell(IEC_Col_Mnemonic, 3, QStringLiteral("renamed"));
        vars.Btn_OK->click();
    }));
    EXPECT_EQ(counts, (QList<int>{10, 4}));
    EXPECT_FALSE(view);
    EXPECT_EQ(row1, (QStringList{"1", "Y", "v1", "Int", "2", "Y", "", "9", "0", "None", "None", "Y",
                                 "N", "first"}));
    // Only row 2 keeps its own Enable "N"; rows past the three variables show "Y" with an empty
    // Mnemonic.
    EXPECT_EQ(enables, (QStringList{"N|second", "Y|", "Y|", "Y|"}));
    QList<TIEC61850_Server> want = before;
    want[2].Mnemonic = QStringLiteral("renamed");
    EXPECT_EQ(*net->Devices[0].IEC61850_Server_List, want);
    EXPECT_TRUE(net->Is_Change) << "the network's Cancel now asks";
}

TEST_F(IEC61850Launcher, AnErasedNameEndsTheList) {
    Select(net->NODE_ORIG->child(0));
    testing_support::ScriptedDialogs
        dialogs; // the window refuses the row after the gap; fix it, then OK
    // The error text is the prefix text, the row "3", and Gap_Message(2) for the erased row 2.
    dialogs.Expect(plat::TMsgKind::Error, shell::LT(IEC61850_Error_Prefix) + "3" + Gap_Message(2));
    bool open_after_refusal = false;
    ASSERT_TRUE(Launch([&] {
        // With row 2's name erased, row 3 still follows the gap, so this first OK is refused.
        vars.ACG->Set_Cell(IEC_Col_Name, 2, QString());
        vars.Btn_OK->click();
        open_after_refusal = vars.isVisible();
        // Erasing row 3 as well leaves only row 1 before the gap, so OK succeeds and the list
        // holds v1 alone.
        vars.ACG->Set_Cell(IEC_Col_Name, 3, QString());
        vars.Btn_OK->click();
    }));
    EXPECT_TRUE(open_after_refusal);
    EXPECT_TRUE(dialogs.Done());
    const auto& list = *net->Devices[0].IEC61850_Server_List;
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Name, QStringLiteral("v1"));
}

TEST_F(IEC61850Launcher, CancelChangesNothing) {
    Select(net->NODE_ORIG->child(0));
    const profibus::Device before = net->Devices[0];
    QString shown;
    ASSERT_TRUE(Launch([&] {
        // Column IEC_Col_Name of row 1 shows the first variable's name, "v1".
        shown = vars.ACG->Cell(IEC_Col_Name, 1);
        vars.ACG->Set_Cell(IEC_Col_Name, 1, QStringLiteral("changed"));
        testing_support::ScriptedDialogs dialogs; // the edit is let go only when confirmed
        dialogs.Expect(plat::TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::Yes);
        vars.Btn_Cancel->click();
    }));
    EXPECT_EQ(shown, QStringLiteral("v1"));
    EXPECT_EQ(net->Devices[0], before);
    EXPECT_FALSE(net->Is_Change);
}

TEST_F(IEC61850Launcher, RootOrLeafSelectedDoesNothing) {
    const profibus::Device before = net->Devices[0];
    QTreeWidgetItem* slave = net->NODE_ORIG->child(0);
    ASSERT_NE(slave, nullptr);
    QTreeWidgetItem* leaf = slave->child(0);
    ASSERT_NE(leaf, nullptr);
    // Launch must return false for both the root and the leaf, and the device is compared after
    // both.
    for (QTreeWidgetItem* item : {net->NODE_ORIG, leaf}) {
        Select(item);
        EXPECT_FALSE(Launch([&] { vars.Btn_Cancel->click(); }));
    }
    EXPECT_EQ(net->Devices[0], before);
}

} // namespace
