// Adding and modifying a slave through the slave editor with scripted answers: a small modular
// GSD file is copied into the configuration, edited, saved and read back.
#include "profibus/UPROFI_Network_Store.h"
#include "profibus/UProfi_Dev_Record.h"
#include "profibus/ui/UPROFI_Network_Slave.h"
#include "profibus/ui/UProfi_Dev.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "Editor_Script.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace profibus;
using plat::TFileDialogRequest;
using plat::TMsgKind;
using testing_support::Editor_Script;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// The editor's OK hands the slave back to Add_Slave, which appends it to devices and fills texts
// with the tree node and its leaves. The GSD picked in the file dialog is copied into the GSD_File
// folder of the Plant configuration.
TEST(Slave_Add_Modify, Modular_Slave_Is_Added_Saved_And_Read_Back) {
    const QString gsd = QStringLiteral(PLENDOR_FIXTURES_DIR "/slave_editor/modular.gsd");
    shell::Set_Device_Type(0);
    TempDir t;
    const QString conf = t.File(QStringLiteral("Plant"));
    ASSERT_TRUE(QDir().mkpath(conf));
    shell::App().Conf_Dir = conf;
    TFProfi_Dev editor;
    QVector<Device> devices;

    TSlave_Tree_Texts texts;
    int modules_offered = 0;
    bool switch_applied = false;
    {
        ScriptedDialogs dialogs;
        dialogs.Expect_File(TFileDialogRequest::Kind::Open, gsd);
        // The script runs while the editor is open: it records how many modules are offered, sets
        // the PROFIBUS and Modbus IDs, moves two modules into the selection, turns on a switch and
        // accepts.
        Editor_Script script([&](TFProfi_Dev& w) {
            modules_offered = w.ASG_Ava->rowCount();
            // The ID typed as "012" is stored as 12 but appears in the node text exactly as typed.
            w.E_ID->setText(QStringLiteral("012"));
            w.E_ID_Modbus->setText(QStringLiteral("4"));
            w.ASG_Ava->setCurrentCell(1, 0); // "Counter in 4"
            w.SpeedButton3Click();
            w.ASG_Ava->setCurrentCell(2, 0); // "Valves out 2"
            w.SpeedButton3Click();
            // "Switch B" (bit 4 of byte 3) on.
            switch_applied = w.M.Apply(-1, 1, QStringLiteral("1"));
            w.bitbtn1Click();
        });
        ASSERT_TRUE(Add_Slave(devices, editor, &texts));
    }
    EXPECT_EQ(modules_offered, 3);
    EXPECT_TRUE(switch_applied);
    ASSERT_EQ(devices.size(), 1);
    const Device& d = devices[0];
    // The copy keeps the picked file's name under GSD_File in the configuration folder.
    EXPECT_TRUE(QFile::exists(conf + QStringLiteral("/GSD_File/modular.gsd")));
    EXPECT_EQ(d.ID, 12);
    EXPECT_EQ(d.ID_Modbus, 4);
    EXPECT_EQ(d.Nome_GDS, QStringLiteral("modular.gsd"));
    EXPECT_EQ(d.Model_N, QStringLiteral("\"Modular Fixture\"")); // as written, quotes too
    EXPECT_EQ(d.Index_N, 0x0C31);
    EXPECT_EQ(d.Num_Inp, 4); // 0x13: four input bytes
    EXPECT_EQ(d.Num_Out, 2); // 0x21: two output bytes
    ASSERT_EQ(d.Mod_Sel.size(), 2);
    // The picked rows 1 and 2 of the offered list are stored as 2 and 3.
    EXPECT_EQ(d.Mod_Sel[0].Riferimanto, 2);
    EXPECT_EQ(d.Mod_Sel[1].Riferimanto, 3);
    // Prm_Data keeps 0x21 while Prm_Data_Modify carries the switch: 0x21 with bit 4 (0x10) set
    // gives 0x31.
    EXPECT_EQ(d.Prm_Data, (QVector<int32_t>{0x00, 0x00, 0x00, 0x21}));
    EXPECT_EQ(d.Prm_Data_Modify, (QVector<int32_t>{0x00, 0x00, 0x00, 0x31}));
    EXPECT_EQ(texts.node, d.Model_N + shell::LT(174) + QStringLiteral("012") + shell::LT(175) +
                              QStringLiteral("4"));
    // A slave gets nine leaves, the same count the network window's tree shows per slave.
    EXPECT_EQ(texts.leaves.size(), 9);

    // Save, read back: the same slave.
    TNetwork_Store store;
    store.Devices = devices;
    QString error;
    // The round trip through the folder's network files must give back a Device equal to the
    // edited one.
    ASSERT_TRUE(Salva_XML(store, TNetwork_Files::In_Folder(conf), 0, &error))
        << error.toStdString();
    TNetwork_Store loaded;
    ASSERT_TRUE(Carica_XML(loaded, TNetwork_Files::In_Folder(conf), 0, &error))
        << error.toStdString();
    ASSERT_EQ(loaded.Devices.size(), 1);
    EXPECT_EQ(loaded.Devices[0], d);

    // Modify the read-back slave: the editor shows its slots and bytes, OK stores the new ID.
    QStringList shown; // the ID, the slot count, the second slot's name, parameter byte 3
    {
        ScriptedDialogs dialogs;
        Editor_Script script([&](TFProfi_Dev& w) {
            shown = QStringList{w.E_ID->text(), QString::number(w.ASG_Sel->rowCount()),
                                Cell_Text(w.ASG_Sel, 1, 1),
                                QString::number(w.M.GSDFile->Arr_Ext_Prm_Data_Modify[3], 16)};
            w.E_ID->setText(QStringLiteral("13"));
            w.bitbtn1Click();
        });
        // OK writes the edited slave back at index 0; only its ID differs from d.
        ASSERT_TRUE(Modify_Slave(loaded.Devices, 0, editor, &texts));
    }
    EXPECT_EQ(shown, (QStringList{"12", "2", "Valves out 2", "31"}));
    Device expected = d;
    expected.ID = 13;
    EXPECT_EQ(loaded.Devices[0], expected);

    // Cancel changes nothing.
    QString id_shown;
    {
        // This script ends without bitbtn1Click, so the typed 99 is dropped.
        Editor_Script script([&](TFProfi_Dev& w) {
            id_shown = w.E_ID->text();
            w.E_ID->setText(QStringLiteral("99"));
        });
        EXPECT_FALSE(Modify_Slave(loaded.Devices, 0, editor, &texts));
    }
    EXPECT_EQ(id_shown, QStringLiteral("13"));
    EXPECT_EQ(loaded.Devices[0], expected);
    // Index 1 is past the single device and is refused.
    EXPECT_FALSE(Modify_Slave(loaded.Devices, 1, editor, &texts));
}

// The GSD is picked from a folder outside the configuration. The copy into GSD_File stays even
// though the editor is cancelled, and no slave is added.
TEST(Slave_Add_Modify, Cancelled_Add_Keeps_The_Copy_And_Adds_Nothing) {
    shell::Set_Device_Type(7);
    TempDir t;
    const QString conf = t.File(QStringLiteral("Plant"));
    shell::App().Conf_Dir = conf;
    const QString picked =
        t.Write(QStringLiteral("Elsewhere/slave.gsd"),
                "#Profibus_DP\nModel_Name=\"S\"\nModule=\"Out\" 0x20\nEndModule\n");
    TFProfi_Dev editor;
    QVector<Device> devices;
    QString module_offered;
    {
        ScriptedDialogs dialogs;
        dialogs.Expect_File(TFileDialogRequest::Kind::Open, picked);
        // The script only reads the first offered module and returns without accepting.
        Editor_Script script([&](TFProfi_Dev& w) { module_offered = Cell_Text(w.ASG_Ava, 0, 0); });
        EXPECT_FALSE(Add_Slave(devices, editor, nullptr));
    }
    EXPECT_EQ(module_offered, QStringLiteral("Out")) << "the editor showed the picked file";
    EXPECT_TRUE(devices.isEmpty());
    EXPECT_TRUE(QFile::exists(conf + QStringLiteral("/GSD_File/slave.gsd")));

    // Cancelling the file dialog does nothing; OK on the editor appends a slave with the rule
    // lists of its device type.
    {
        ScriptedDialogs dialogs;
        dialogs.Expect_File(TFileDialogRequest::Kind::Open, QString());
        EXPECT_FALSE(Add_Slave(devices, editor, nullptr));
    }
    {
        ScriptedDialogs dialogs;
        // This time the picked file is the copy inside GSD_File itself: Add_Slave shows the
        // warning, and then the editor accepts at once.
        dialogs.Expect_File(TFileDialogRequest::Kind::Open,
                            conf + QStringLiteral("/GSD_File/slave.gsd"));
        dialogs.Expect(TMsgKind::Warning, shell::LT(331));
        Editor_Script script([](TFProfi_Dev& w) { w.bitbtn1Click(); });
        EXPECT_TRUE(Add_Slave(devices, editor, nullptr));
    }
    ASSERT_EQ(devices.size(), 1);
    EXPECT_TRUE(devices[0].BACnet_Object_Read_List.has_value());
    EXPECT_TRUE(devices[0].BACnet_Object_Write_List.has_value());
    // An editor accepted without typing an ID yields ID 1.
    EXPECT_EQ(devices[0].ID, 1);
    // Device type 0 is restored for the tests that follow.
    shell::Set_Device_Type(0);
}

// A device whose GSD copy is missing gets two warnings: one names the missing path and one carries
// "1: 4", built from its single module. The editor still opens, showing the stored ID.
TEST(Slave_Add_Modify, Modify_Tells_The_User_When_The_GSD_Copy_Is_Gone) {
    shell::Set_Device_Type(0);
    TempDir t;
    const QString conf = t.File(QStringLiteral("Plant"));
    shell::App().Conf_Dir = conf;
    QVector<Device> devices(1);
    devices[0].Nome_GDS = QStringLiteral("gone.gsd");
    devices[0].ID = 3;
    devices[0].Mod_Sel.push_back(TModulo{4, QString(), 0, {}});
    devices[0].Prm_Data_Module.push_back(Modulo_Prm_Data{});
    TFProfi_Dev editor;
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Warning, Text_With(1192, conf + QStringLiteral("/GSD_File/gone.gsd")));
    dialogs.Expect(TMsgKind::Warning, Text_With(1193, QStringLiteral("1: 4")));
    QString id_shown;
    {
        // The user reads the warnings and the editor, then cancels.
        Editor_Script script([&](TFProfi_Dev& w) { id_shown = w.E_ID->text(); });
        EXPECT_FALSE(Modify_Slave(devices, 0, editor, nullptr));
    }
    EXPECT_EQ(id_shown, QStringLiteral("3"));
    // Cancelling leaves the stored module selection as it was.
    EXPECT_EQ(devices[0].Mod_Sel.size(), 1);
}

// A device flagged GSD_Name_Broken is refused with an error naming its stored file name. The
// device is left exactly as it was.
TEST(Slave_Add_Modify, A_Broken_GSD_Name_Opens_No_Editor) {
    shell::Set_Device_Type(0);
    TempDir t;
    shell::App().Conf_Dir = t.File(QStringLiteral("Plant"));
    QVector<Device> devices(1);
    devices[0].Nome_GDS = QStringLiteral("../outside.gsd");
    devices[0].GSD_Name_Broken = true;
    const Device before = devices[0];
    TFProfi_Dev editor;
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, shell::LT(1185) + QStringLiteral("../outside.gsd"));
    Editor_Script script(0, [](TFProfi_Dev&) {}); // the editor never opens
    EXPECT_FALSE(Modify_Slave(devices, 0, editor, nullptr));
    EXPECT_EQ(devices[0], before);
}
