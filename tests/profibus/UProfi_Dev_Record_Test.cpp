// Adding and modifying a slave without windows: the GSD copy, the editor presets and the
// record rules.
#include "platform/FileIO.h"
#include "profibus/UProfi_Dev_Record.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace profibus;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function; a fixture that
// fails to open returns empty bytes, and the test then fails later.
QByteArray Fixture_Bytes(const char* name) {
    QFile f(QStringLiteral(PLENDOR_FIXTURES_DIR "/slave_editor/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A configuration folder holding the fixture as its GSD copy.
QString Conf_With(const TempDir& t, const char* name) {
    // Lays the fixture out as Conf/GSD_File/<name>, where the editor looks for a slave's GSD copy,
    // and returns the Conf folder that the preset functions take.
    t.Write(QStringLiteral("Conf/GSD_File/") + QString::fromLatin1(name), Fixture_Bytes(name));
    return t.File(QStringLiteral("Conf"));
}

// Adds a slave of params.gsd as a user would: two GSD modules, one typed by hand, an edited
// device and module parameter.
Device Added_Slave(const QString& conf, int device_type, TProfi_Dev_Model& m) {
    // Preset_New_Slave points the editor at the copy and Show loads it. Show has to run before
    // modules and parameters are touched, and for this fixture it must report nothing.
    Preset_New_Slave(m, conf + QStringLiteral("/GSD_File/params.gsd"));
    EXPECT_TRUE(m.Show(device_type).isEmpty());
    // Typed with leading zeros; the record stores 7.
    m.C.E_ID = QStringLiteral("007");
    m.C.E_ID_Modbus = QStringLiteral("12");
    EXPECT_TRUE(m.Insert_Module(0).isEmpty());
    EXPECT_TRUE(m.Insert_Module(1).isEmpty());
    // A special identifier C0 with the two length bytes 03 and 05, which the record counts as 4
    // output and 6 input bytes.
    const uint8_t hand[] = {0xC0, 0x03, 0x05};
    m.Add_Manual(QStringLiteral("Hand"), hand, 3);
    // Module slot 0, row 1: 0x0102 fills the two bytes after the module's first byte, giving 01 01
    // 02. Device row 4 then takes 4660, which is 0x1234, into device bytes 4 and 5.
    EXPECT_TRUE(m.Apply(0, 1, QStringLiteral("0x0102")));
    EXPECT_TRUE(m.Apply(-1, 4, QStringLiteral("4660")));
    Device d;
    QString error;
    // Adding (true) with the same device type that Show used; if the record is refused, the error
    // text is printed.
    EXPECT_TRUE(Fill_Device_From_Editor(m, d, true, device_type, &error)) << error.toStdString();
    return d;
}

} // namespace

TEST(Slave_Record, Add_Fills_Every_Item) {
    TempDir t;
    const QString conf = Conf_With(t, "params.gsd");
    TProfi_Dev_Model m;
    m.C.CB_En_Sync = true; // the file has no sync mode: the show clears it
    const Device d = Added_Slave(conf, 0, m);

    EXPECT_EQ(d.ID, 7);
    EXPECT_EQ(d.ID_Modbus, 12);
    EXPECT_EQ(d.Ena_Sync, 0);
    EXPECT_EQ(d.Ena_Freeze, 0);
    // No timeout was typed, and the record holds 1000.
    EXPECT_EQ(d.TO_Modbus, 1000);
    EXPECT_EQ(d.Nome_GDS, QStringLiteral("params.gsd"));
    EXPECT_EQ(d.Model_N, QStringLiteral("\"Param Device\"")); // quotes as written
    EXPECT_EQ(d.Vendor_N, QStringLiteral("\"Param Vendor\""));
    EXPECT_EQ(d.Index_N, 0xBEEF);
    EXPECT_EQ(d.Prm_Data_Len, 32);
    // Prm_Data holds the file's defaults as read. Prm_Data_Modify differs only in bytes 4 and 5,
    // where 4660 was written as 0x12 0x34.
    EXPECT_EQ(d.Prm_Data, (QVector<int32_t>{0x00, 0x01, 0xA0, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0x00,
                                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05}));
    QVector<int32_t> edited = d.Prm_Data;
    edited[4] = 0x12;
    edited[5] = 0x34;
    EXPECT_EQ(d.Prm_Data_Modify, edited);
    // Prm Module 1 out, Plain In 2 two in, the hand module C0 03 05: 4 out and 6 in.
    EXPECT_EQ(d.Num_Inp, 2 + 6);
    EXPECT_EQ(d.Num_Out, 1 + 4);
    // One entry per slot, in slot order: the two GSD modules, then the hand module.
    ASSERT_EQ(d.Mod_Sel.size(), 3);
    // GSD slots are stored by reference alone.
    EXPECT_EQ(d.Mod_Sel[0], (TModulo{1, QString(), 0, {}}));
    EXPECT_EQ(d.Mod_Sel[1], (TModulo{2, QString(), 0, {}}));
    // A manual slot keeps its name, length and configuration bytes; the rest of Data_Conf_Mod
    // stays zero.
    TModulo hand{Manual_Module_Ref, QStringLiteral("Hand"), 3, {}};
    hand.Data_Conf_Mod[0] = 0xC0;
    hand.Data_Conf_Mod[1] = 0x03;
    hand.Data_Conf_Mod[2] = 0x05;
    EXPECT_EQ(d.Mod_Sel[2], hand);
    // The module parameter list runs parallel to Mod_Sel. Only Prm Module has bytes: its default
    // 01 followed by the written 01 02. The other slots carry default-constructed entries.
    ASSERT_EQ(d.Prm_Data_Module.size(), 3);
    EXPECT_EQ(d.Prm_Data_Module[0].Len_User_Prm_Data, 3);
    EXPECT_EQ(d.Prm_Data_Module[0].User_Prm_Data[0], 0x01);
    EXPECT_EQ(d.Prm_Data_Module[0].User_Prm_Data[1], 0x01);
    EXPECT_EQ(d.Prm_Data_Module[0].User_Prm_Data[2], 0x02);
    EXPECT_EQ(d.Prm_Data_Module[1], Modulo_Prm_Data{});
    EXPECT_EQ(d.Prm_Data_Module[2], Modulo_Prm_Data{});
    EXPECT_EQ(d.Min_Slave_Intervall, 20);
    EXPECT_FALSE(d.Use_Usr_PRM_Manually);
    EXPECT_FALSE(d.Mod_Conf_readed_from_Slave);
    EXPECT_FALSE(d.Send_in_Broadcast);
    EXPECT_FALSE(d.BACnet_Object_Read_List.has_value());
}

// Reset_Data_PROFI and Reset_Data_Modbus depend on the device type and on whether the slave is
// added or modified. Type 3 sets neither when added but sets Modbus when modified; type 2 clears
// the PROFIBUS one in both cases. The timeout field holds abc with its box checked, and the record
// still gets 1000.
TEST(Slave_Record, Option_Rules_By_Device_Type) {
    TempDir t;
    const QString conf = Conf_With(t, "slot_limits.gsd");
    struct Case {
        int type;
        bool add;
        int profi;
        int modbus;
    } cases[] = {{0, true, 1, 1}, {0, false, 1, 1}, {2, true, 0, 1}, {2, false, 0, 1},
                 {3, true, 0, 0}, {3, false, 0, 1}, {7, true, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.add ? " add" : " modify"));
        TProfi_Dev_Model m;
        Preset_New_Slave(m, conf + QStringLiteral("/GSD_File/slot_limits.gsd"));
        m.Show(c.type);
        m.C.CB_En_PROFI_TO = true;
        m.C.CB_En_Modbus_TO = true;
        m.C.E_TO_Modbus = QStringLiteral("abc");
        Device d;
        // A null error pointer is accepted.
        ASSERT_TRUE(Fill_Device_From_Editor(m, d, c.add, c.type, nullptr));
        EXPECT_EQ(d.Reset_Data_PROFI, c.profi);
        EXPECT_EQ(d.Reset_Data_Modbus, c.modbus);
        EXPECT_EQ(d.TO_Modbus, 1000);
    }
}

TEST(Slave_Record, Modbus_ID_That_Is_No_Number_Stores_Nothing) {
    TempDir t;
    const QString conf = Conf_With(t, "slot_limits.gsd");
    TProfi_Dev_Model m;
    Preset_New_Slave(m, conf + QStringLiteral("/GSD_File/slot_limits.gsd"));
    m.Show(4);
    // Type 4 shows the Modbus ID field. Text that is not a number makes Fill_Device_From_Editor
    // refuse without writing anything, so the record still equals a fresh one with ID 99, and the
    // error quotes the typed text.
    m.C.E_ID_Modbus = QStringLiteral("x1y");
    Device d;
    d.ID = 99;
    QString error;
    EXPECT_FALSE(Fill_Device_From_Editor(m, d, true, 4, &error));
    Device untouched;
    untouched.ID = 99;
    EXPECT_EQ(d, untouched);
    EXPECT_TRUE(error.contains(QStringLiteral("x1y")));
}

TEST(Slave_Record, Modify_Round_Trip_Keeps_The_Slave) {
    TempDir t;
    const QString conf = Conf_With(t, "params.gsd");
    TProfi_Dev_Model add;
    Device stored = Added_Slave(conf, 0, add);
    // Every one of these must come back unchanged through Preset_Stored_Slave, Show and
    // Fill_Device_From_Editor, except Ena_Freeze.
    stored.Use_Usr_PRM_Manually = true;
    stored.Len_Usr_PRM_Manually = 2;
    stored.Data_Usr_PRM_Manually[0] = 0xAA;
    stored.Data_Usr_PRM_Manually[1] = 0xBB;
    stored.Ena_Freeze = 1; // not supported by the file: the show clears it
    stored.Reset_Data_Modbus = 1;
    stored.TO_Modbus = 2500;
    stored.Num_Rec_Frames_CAN = 2;
    stored.Def_Rec_Frame_CAN[0].Cob_ID = QStringLiteral("0x181");

    TProfi_Dev_Model m;
    // A value left from earlier use, which the stored ID 7 overwrites.
    m.C.E_ID = QStringLiteral("55");
    Preset_Stored_Slave(m, stored, conf, 0);
    // The copy's path is built from the configuration folder, GSD_File and the stored name.
    EXPECT_EQ(m.File_GSD, conf + QStringLiteral("/GSD_File/params.gsd"));
    EXPECT_TRUE(m.Show(0).isEmpty());
    EXPECT_EQ(m.C.E_ID, QStringLiteral("7"));
    ASSERT_EQ(m.Slot_Count(), 3);
    EXPECT_EQ(m.Slot(0).Mod_Name, QStringLiteral("Prm Module"));
    EXPECT_EQ(m.Raw_Bytes(0), (QVector<uint8_t>{0x01, 0x01, 0x02}));
    EXPECT_EQ(m.Slot(2).Mod_Name, QStringLiteral("Hand"));
    // With Use_Usr_PRM_Manually set, the device page shows the manual bytes, while the GSD device
    // bytes, with 0x12 at byte 4, are restored underneath.
    EXPECT_EQ(m.Raw_Bytes(-1), (QVector<uint8_t>{0xAA, 0xBB})); // manual bytes in use
    EXPECT_EQ(m.GSDFile->Arr_Ext_Prm_Data_Modify[4], 0x12);
    EXPECT_FALSE(m.C.CB_En_Freeze);

    Device d = stored;
    // Modify (false) writes into a copy of the stored record, so any field that were reset would
    // show up in the comparison.
    ASSERT_TRUE(Fill_Device_From_Editor(m, d, false, 0, nullptr));
    Device expected = stored;
    expected.Ena_Freeze = 0;
    EXPECT_EQ(d, expected); // frames and everything else kept
}

TEST(Slave_Record, Modify_Tells_About_Missing_Modules) {
    TempDir t;
    const QString conf = Conf_With(t, "params.gsd");
    TProfi_Dev_Model add;
    Device stored = Added_Slave(conf, 0, add);
    // A slot whose module the file no longer has, between two that it has.
    stored.Mod_Sel.insert(1, TModulo{9, QString(), 0, {}});
    // A matching parameter entry keeps the later entries aligned with their slots.
    stored.Prm_Data_Module.insert(1, Modulo_Prm_Data{});
    // The parameter list of the last slot is missing in the record.
    stored.Prm_Data_Module.removeLast();
    // A stored parameter length that no longer matches the module: the file's defaults.
    stored.Prm_Data_Module[0].Len_User_Prm_Data = 2;
    // More device bytes than the array holds.
    stored.Prm_Data_Modify.resize(300);

    TProfi_Dev_Model m;
    Preset_Stored_Slave(m, stored, conf, 0);
    const auto notices = m.Show(0);
    // Only the dropped slot is reported; the short list, the length mismatch and the oversized
    // device bytes raise no notice. The slot is named by its 1-based position and reference, 2: 9.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].kind, TMessage::Warning);
    EXPECT_TRUE(notices[0].text.contains(QStringLiteral("2: 9"))) << notices[0].text.toStdString();
    EXPECT_EQ(m.Dropped_Slots(), QStringList{QStringLiteral("2: 9")});
    QStringList names;
    for (int i = 0; i < m.Slot_Count(); ++i)
        names << m.Slot(i).Mod_Name;
    EXPECT_EQ(names, (QStringList{"Prm Module", "Plain In 2", "Hand"}));
    // Prm Module gets its file defaults 01 00 00, because the stored length 2 does not match its
    // three bytes.
    EXPECT_EQ(m.Raw_Bytes(0), (QVector<uint8_t>{0x01, 0x00, 0x00}));
}

TEST(Slave_Record, Modify_Tells_About_A_Missing_GSD_Copy) {
    TempDir t;
    const QString conf = Conf_With(t, "params.gsd");
    TProfi_Dev_Model add;
    const Device stored = Added_Slave(conf, 0, add);
    QFile::remove(conf + QStringLiteral("/GSD_File/params.gsd"));

    TProfi_Dev_Model m;
    Preset_Stored_Slave(m, stored, conf, 0);
    const auto notices = m.Show(0);
    // The first of the two notices names the path of the missing copy.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[0].text.contains(conf + QStringLiteral("/GSD_File/params.gsd")));
    EXPECT_TRUE(m.GSD_Unavailable());
    // The GSD slots cannot be restored and are named; the hand module stays.
    EXPECT_EQ(m.Dropped_Slots(), (QStringList{"1: 1", "2: 2"}));
    ASSERT_EQ(m.Slot_Count(), 1);
    EXPECT_EQ(m.Slot(0).Mod_Name, QStringLiteral("Hand"));
}

// A path that reaches the copy itself through /./ is recognised as the same file: the target is
// the plain path, no dialog is scripted, and Done() confirms the script was met.
TEST(Slave_GSD_Copy, Same_File_Asks_Nothing) {
    TempDir t;
    const QString conf = Conf_With(t, "params.gsd");
    ScriptedDialogs dialogs;
    // Another spelling of the copy itself.
    const auto r =
        Copy_GSD_Into_Configuration(conf + QStringLiteral("/./GSD_File/params.gsd"), conf);
    EXPECT_TRUE(r.proceed);
    EXPECT_EQ(r.target, conf + QStringLiteral("/GSD_File/params.gsd"));
    EXPECT_TRUE(dialogs.Done());
}

TEST(Slave_GSD_Copy, Same_Name_Elsewhere_Asks_Before_Overwriting) {
    TempDir t;
    const QString conf = t.File(QStringLiteral("Conf"));
    t.Write(QStringLiteral("Conf/GSD_File/slave.gsd"), "old");
    const QString picked = t.Write(QStringLiteral("Other/slave.gsd"), "new");
    {
        ScriptedDialogs dialogs;
        // Both answers are asked with text 185: No keeps the old copy and stops, Yes overwrites it
        // and proceeds.
        dialogs.Expect(plat::TMsgKind::YesNo, shell::LT(185), plat::TMsgResult::No);
        EXPECT_FALSE(Copy_GSD_Into_Configuration(picked, conf).proceed);
        EXPECT_EQ(t.Read(QStringLiteral("Conf/GSD_File/slave.gsd")), QByteArray("old"));
    }
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(plat::TMsgKind::YesNo, shell::LT(185), plat::TMsgResult::Yes);
        const auto r = Copy_GSD_Into_Configuration(picked, conf);
        EXPECT_TRUE(r.proceed);
        EXPECT_EQ(t.Read(QStringLiteral("Conf/GSD_File/slave.gsd")), QByteArray("new"));
    }
    // A name that differs only in case is another file on this file system: copied, no question.
    {
        ScriptedDialogs dialogs;
        const QString upper = t.Write(QStringLiteral("Other/SLAVE.GSD"), "upper");
        const auto r = Copy_GSD_Into_Configuration(upper, conf);
        EXPECT_TRUE(r.proceed);
        EXPECT_EQ(t.Read(QStringLiteral("Conf/GSD_File/SLAVE.GSD")), QByteArray("upper"));
        EXPECT_EQ(t.Read(QStringLiteral("Conf/GSD_File/slave.gsd")), QByteArray("new"));
    }
}

TEST(Slave_GSD_Copy, Failures_Stop_With_A_Message) {
    TempDir t;
    // The configuration "folder" is a file: the GSD_File folder cannot be created.
    const QString blocked = t.Write(QStringLiteral("Blocked"), "x");
    const QString picked = t.Write(QStringLiteral("Other/slave.gsd"), "new");
    {
        ScriptedDialogs dialogs;
        // The expected message carries the GSD_File path under the blocked name.
        dialogs.Expect(plat::TMsgKind::Error,
                       Text_With(Text_GSD_Folder_Failed, blocked + QStringLiteral("/GSD_File")));
        EXPECT_FALSE(Copy_GSD_Into_Configuration(picked, blocked).proceed);
    }
    {
        ScriptedDialogs dialogs;
        const QString conf = t.File(QStringLiteral("Conf"));
        const QString gone = t.File(QStringLiteral("Other/missing.gsd"));
        QByteArray data;
        QString reason;
        // Reading the missing source the same way yields the exact reason text that the copy's
        // error message must carry; the target must not be created.
        ASSERT_FALSE(plat::Read_File(gone, data, &reason));
        dialogs.Expect(plat::TMsgKind::Error, Text_With(Text_GSD_Copy_Failed, reason));
        EXPECT_FALSE(Copy_GSD_Into_Configuration(gone, conf).proceed);
        EXPECT_FALSE(QFile::exists(conf + QStringLiteral("/GSD_File/missing.gsd")));
    }
}

TEST(Slave_Record, Messages_Show_Invisible_Characters_By_Their_Code) {
    // Each case meets its message as the user does; the message quotes what was typed or the
    // path of the configuration.
    const TempDir t;
    using TMeet = std::function<void(const QString& expected)>;
    // modbusId returns a closure that runs after modbusId itself has returned, so typed is copied
    // into it; t lives for the whole test and is taken by reference.
    auto modbusId = [&](const QString& typed) -> TMeet {
        return [&t, typed](const QString& expected) {
            TProfi_Dev_Model m;
            Preset_New_Slave(m,
                             Conf_With(t, "params.gsd") + QStringLiteral("/GSD_File/params.gsd"));
            m.Show(0);
            m.C.E_ID_Modbus = typed;
            Device d;
            QString error;
            EXPECT_FALSE(Fill_Device_From_Editor(m, d, true, 0, &error));
            EXPECT_EQ(error, expected);
        };
    };
    const TMeet folder = [&](const QString& expected) {
        // A zero-width space in the folder name has to appear as <U+200B> in the path of the
        // message.
        const QString blocked = t.Write(QStringLiteral("Blocked\u200B"), "x");
        const QString picked = t.Write(QStringLiteral("Other/slave.gsd"), "new");
        ScriptedDialogs dialogs;
        dialogs.Expect(plat::TMsgKind::Error, expected);
        EXPECT_FALSE(Copy_GSD_Into_Configuration(picked, blocked).proceed);
        EXPECT_TRUE(dialogs.Done());
    };
    const TMeet missingCopy = [&](const QString& expected) {
        TProfi_Dev_Model m;
        m.File_GSD = t.File(QStringLiteral("Gone\u2060/GSD_File/gone.gsd"));
        // New_Dev 0 makes Show treat the path as a stored slave's copy, which it reports with 1192
        // and the path. If no notice comes, value(0) yields an empty message, so the comparison
        // fails instead of reading past the end.
        m.New_Dev = 0;
        EXPECT_EQ(m.Show(0).value(0).text, expected);
    };
    const std::pair<TMeet, QString> cases[] = {
        {modbusId(QStringLiteral("1\u200B2")),
         Text_With(Text_Modbus_ID_Not_Stored, QStringLiteral("1<U+200B>2"))},
        {modbusId(QStringLiteral("\u00AD\x01")),
         Text_With(Text_Modbus_ID_Not_Stored, QStringLiteral("<U+00AD><U+0001>"))},
        {folder,
         Text_With(Text_GSD_Folder_Failed, t.Path() + QStringLiteral("/Blocked<U+200B>/GSD_File"))},
        {missingCopy,
         Text_With(1192, t.Path() + QStringLiteral("/Gone<U+2060>/GSD_File/gone.gsd"))},
    };
    // Each case triggers its own message and compares it with the text built by Text_With.
    for (const auto& [meet, expected] : cases)
        meet(expected);
}

TEST(Slave_Record, Modify_Finds_A_Copy_Spelled_Otherwise_And_Keeps_The_Name) {
    TempDir t;
    const QString conf = Conf_With(t, "params.gsd");
    TProfi_Dev_Model add;
    Device stored = Added_Slave(conf, 0, add);
    // The stored name differs from the copy on disk only in case: Preset_Stored_Slave finds
    // params.gsd, and the modify keeps PARAMS.GSD in the record.
    stored.Nome_GDS = QStringLiteral("PARAMS.GSD");
    TProfi_Dev_Model m;
    Preset_Stored_Slave(m, stored, conf, 0);
    EXPECT_EQ(m.File_GSD, conf + QStringLiteral("/GSD_File/params.gsd"));
    EXPECT_TRUE(m.Show(0).isEmpty());
    Device d = stored;
    ASSERT_TRUE(Fill_Device_From_Editor(m, d, false, 0, nullptr));
    EXPECT_EQ(d.Nome_GDS, QStringLiteral("PARAMS.GSD"));
    EXPECT_EQ(d, stored);
}

TEST(Slave_Record, Stored_Manual_Slot_Of_17_Bytes_Comes_Back_Whole) {
    TempDir t;
    const QString conf = Conf_With(t, "five_modules.gsd");
    Device stored;
    stored.Nome_GDS = QStringLiteral("five_modules.gsd");
    // A reference above Manual_Module_Ref still marks a manual slot; all 17 configuration bytes, 1
    // to 17, must survive loading and storing.
    TModulo hand{Manual_Module_Ref + 5, QStringLiteral("Long"), 17, {}};
    for (int k = 0; k < 17; ++k)
        hand.Data_Conf_Mod[k] = static_cast<uint8_t>(k + 1);
    stored.Mod_Sel.push_back(hand);
    stored.Prm_Data_Module.push_back(Modulo_Prm_Data{});
    TProfi_Dev_Model m;
    Preset_Stored_Slave(m, stored, conf, 0);
    EXPECT_TRUE(m.Show(0).isEmpty());
    ASSERT_EQ(m.Slot_Count(), 1);
    EXPECT_EQ(m.Slot(0).Module_Reference, Manual_Module_Ref + 5); // "at or above" is manual
    EXPECT_EQ(m.Slot(0).Len_Config, 17);
    Device d = stored;
    ASSERT_TRUE(Fill_Device_From_Editor(m, d, false, 0, nullptr));
    EXPECT_EQ(d.Mod_Sel[0], hand);
}

TEST(Slave_Record, Modify_Tells_About_An_Empty_GSD_Copy) {
    TempDir t;
    const QString conf = Conf_With(t, "params.gsd");
    TProfi_Dev_Model add;
    const Device stored = Added_Slave(conf, 0, add);
    // A copy holding only a comment yields no modules or parameters. Show reports it with text
    // 1192 and the path, the same message as for a missing copy in the earlier test.
    t.Write(QStringLiteral("Conf/GSD_File/params.gsd"), "; nothing but a comment\n");
    TProfi_Dev_Model m;
    Preset_Stored_Slave(m, stored, conf, 0);
    const auto notices = m.Show(0);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].text, Text_With(1192, conf + QStringLiteral("/GSD_File/params.gsd")));
    // The message opens with text 1192 itself, followed by the inserted path.
    EXPECT_TRUE(notices[0].text.startsWith(shell::LT(1192)));
    EXPECT_TRUE(m.GSD_Unavailable());
    EXPECT_EQ(m.Module_Count(), 0);
    EXPECT_EQ(m.Prm_Count(-1), 0);
}
