// The network window's Add Slave PROFIBUS and Modify Slave PROFIBUS, offscreen, with a GSD
// file of the corpus and scripted answers: add, save with OK, show again and find the slave.
#include "Editor_Script.h"
#include "profibus/ui/UPROFI_Network.h"
#include "profibus/ui/UPROFI_Network_Slave.h"
#include "profibus/ui/UProfi_Dev.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace profibus;
using plat::TFileDialogRequest;
using plat::TMsgKind;
using testing_support::Editor_Script;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Texts of an item's direct children, in tree order.
QStringList Children(const QTreeWidgetItem* item) {
    QStringList t;
    for (int i = 0; i < item->childCount(); ++i)
        t << item->child(i)->text(0);
    return t;
}

} // namespace

TEST(Network_Window_Slaves, Add_Save_Reload_Modify) {
    // The corpus file offers three modules, as checked after the editor closes.
    const QString gsd = QStringLiteral(PLENDOR_FIXTURES_DIR "/slave_editor/modular.gsd");
    TempDir conf;
    shell::Set_Device_Type(1);
    shell::App().Conf_Dir = conf.Path();
    shell::Set_Files();

    // Kept outside the first window so the reloaded device can be compared against it.
    profibus::Device added;
    {
        TFPROFI_Network net;
        net.show();
        ASSERT_EQ(net.Devices.size(), 0);
        ScriptedDialogs dialogs;
        // The Add flow's open-file dialog is answered with the fixture path.
        dialogs.Expect_File(TFileDialogRequest::Kind::Open, gsd);
        int modules_offered = 0;
        int slots_after_insert = 0;
        {
            // Records what the editor offered, sets both IDs, inserts the first available module
            // into a slot and accepts with OK.
            Editor_Script script([&](TFProfi_Dev& w) {
                modules_offered = w.ASG_Ava->rowCount();
                w.E_ID->setText(QStringLiteral("9"));
                w.E_ID_Modbus->setText(QStringLiteral("21"));
                w.ASG_Ava->setCurrentCell(0, 0);
                w.SpeedButton3Click();
                slots_after_insert = w.M.Slot_Count();
                w.bitbtn1Click();
            });
            // The script's scope closes before the checks, so its destructor has verified one
            // editor opening and removed the hook first.
            net.LbButton1->click();
        }
        EXPECT_EQ(modules_offered, 3);
        EXPECT_EQ(slots_after_insert, 1);
        ASSERT_EQ(net.Devices.size(), 1);
        added = net.Devices[0];
        EXPECT_EQ(added.ID, 9);
        EXPECT_EQ(added.ID_Modbus, 21);
        EXPECT_EQ(added.Nome_GDS, QStringLiteral("modular.gsd"));
        EXPECT_EQ(added.Mod_Sel.size(), 1);
        ASSERT_EQ(net.NODE_ORIG->childCount(), 1);
        const QTreeWidgetItem* node = net.NODE_ORIG->child(0);
        // Under type 1 the node shows the model, LT(174), the ID, LT(175) and the Modbus ID.
        EXPECT_EQ(node->text(0), added.Model_N + shell::LT(174) + QStringLiteral("9") +
                                     shell::LT(175) + QStringLiteral("21"));
        EXPECT_EQ(Children(node).size(), 9);
        EXPECT_TRUE(node->isExpanded());
        // OK saves the network and copies the GSD file into GSD_File, as the next check finds.
        net.Btn_OK->click();
        EXPECT_EQ(net.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(QFile::exists(conf.File(QStringLiteral("GSD_File/modular.gsd"))));

    {
        // A second window reads only what the first one saved.
        TFPROFI_Network net;
        net.show();
        ASSERT_EQ(net.Devices.size(), 1);
        EXPECT_EQ(net.Devices[0], added);
        ASSERT_EQ(net.NODE_ORIG->childCount(), 1);
        QTreeWidgetItem* node = net.NODE_ORIG->child(0);
        const QStringList leaves = Children(node);

        // Modify on a leaf opens nothing.
        net.TW->setCurrentItem(node->child(0));
        {
            // An expected count of 0 fails the test if Modify on a leaf opens the editor.
            Editor_Script none(0, [](TFProfi_Dev&) {});
            net.LbButton2->click();
        }

        // Modify through the slave node: a new ID, everything else kept.
        net.TW->setCurrentItem(node);
        QString id_shown;
        int slots_shown = 0;
        {
            // No messages are scripted, so any message box during this Modify would fail.
            ScriptedDialogs dialogs;
            Editor_Script script([&](TFProfi_Dev& w) {
                id_shown = w.E_ID->text();
                slots_shown = w.ASG_Sel->rowCount();
                // "010" is stored as the number 10, but the node shows the text as typed.
                w.E_ID->setText(QStringLiteral("010"));
                w.bitbtn1Click();
            });
            net.LbButton2->click();
        }
        EXPECT_EQ(id_shown, QStringLiteral("9"));
        EXPECT_EQ(slots_shown, 1);
        profibus::Device expected = added;
        expected.ID = 10;
        EXPECT_EQ(net.Devices[0], expected);
        EXPECT_EQ(node->text(0), added.Model_N + shell::LT(174) + QStringLiteral("010") +
                                     shell::LT(175) + QStringLiteral("21"));
        EXPECT_EQ(Children(node), leaves);
        // Closing without OK leaves the saved file as the first window wrote it.
        net.reject();
    }
    // There is no fixture here, so the test resets the shared state itself.
    shell::Reset_App_State();
}

// A GSD file whose model name runs to 5,000 characters: the slave keeps the first 4,096 (the
// quote before it included), the tree shows its first 64 and carries the kept name whole as the
// tooltip of the node and of the model leaf, after Add and after Modify, and OK saves it.
TEST(Network_Window_Slaves, A_Long_Model_Name_Arrives_Cut_And_Shows_Whole_As_Tooltip) {
    TempDir conf;
    TempDir source;
    QFile fixture(QStringLiteral(PLENDOR_FIXTURES_DIR "/slave_editor/modular.gsd"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray text = fixture.readAll();
    text.replace("Model_Name=\"Modular Fixture\"", "Model_Name=\"" + QByteArray(5000, 'L') + "\"");
    const QString gsd = source.Write(QStringLiteral("long_model.gsd"), text);
    shell::Set_Device_Type(2);
    shell::App().Conf_Dir = conf.Path();
    shell::Set_Files();
    // 4,096 characters: the opening quote followed by 4,095 L.
    const QString kept = QLatin1Char('"') + QString(4095, QLatin1Char('L'));
    // The first 64 kept characters, an ellipsis and LT(174); type 2 shows no Modbus part, so the
    // ID follows directly.
    const QString shown = kept.left(64) + QChar(0x2026) + shell::LT(174);
    TFPROFI_Network net;
    net.show();
    {
        ScriptedDialogs dialogs;
        dialogs.Expect_File(TFileDialogRequest::Kind::Open, gsd);
        Editor_Script script([&](TFProfi_Dev& w) {
            w.E_ID->setText(QStringLiteral("9"));
            w.ASG_Ava->setCurrentCell(0, 0);
            w.SpeedButton3Click();
            w.bitbtn1Click();
        });
        net.LbButton1->click();
    }
    ASSERT_EQ(net.Devices.size(), 1);
    EXPECT_TRUE(net.Devices[0].Model_N == kept);
    ASSERT_EQ(net.NODE_ORIG->childCount(), 1);
    QTreeWidgetItem* node = net.NODE_ORIG->child(0);
    EXPECT_EQ(node->text(0), shown + QStringLiteral("9"));
    EXPECT_TRUE(node->toolTip(0) == kept);
    EXPECT_TRUE(node->child(0)->toolTip(0) == kept);

    net.TW->setCurrentItem(node);
    {
        Editor_Script script([&](TFProfi_Dev& w) {
            w.E_ID->setText(QStringLiteral("10"));
            w.bitbtn1Click();
        });
        net.LbButton2->click();
    }
    EXPECT_EQ(node->text(0), shown + QStringLiteral("10"));
    EXPECT_TRUE(node->toolTip(0) == kept);
    net.Btn_OK->click();
    EXPECT_EQ(net.result(), QDialog::Accepted);
    // The saved name is the kept one, whole, directly followed by its closing tag.
    EXPECT_TRUE(conf.Read(QStringLiteral("Net_Profi.xml")).contains(kept.toUtf8() + "</Model_N>"));
    shell::Reset_App_State();
}
