// The slave editor's model on small GSD files of its own: slot checks, Insert All, moves,
// manual modules and the parameter pages.
#include "profibus/UProfi_Dev_Model.h"
#include "shell/ULanguage.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace profibus;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(PLENDOR_FIXTURES_DIR "/slave_editor/") + QString::fromLatin1(name);
}

void Open_New(TProfi_Dev_Model& m, const char* name) {
    m.File_GSD = Fixture(name);
    m.New_Dev = 1;
    const auto notices = m.Show(0);
    ASSERT_TRUE(notices.isEmpty());
    ASSERT_FALSE(m.GSD_Unavailable());
}

QVector<TMessage> Errors(std::initializer_list<int> texts) {
    QVector<TMessage> v;
    for (int t : texts)
        v.push_back({TMessage::Error, t});
    return v;
}

QStringList Slot_Names(const TProfi_Dev_Model& m) {
    QStringList names;
    for (int i = 0; i < m.Slot_Count(); ++i)
        names << m.Slot(i).Mod_Name;
    return names;
}

QVector<uint8_t> Bytes(std::initializer_list<int> b) {
    QVector<uint8_t> v;
    for (int x : b)
        v.push_back(static_cast<uint8_t>(x));
    return v;
}

const uint8_t kOut1[] = {0x20};

} // namespace

// slot_limits.gsd: modules 0 "In 8", 1 "In 2", 2 "In 3", 3 "Out 3", 4 "Out 4", 5 "Out 1",
// 6 "Prm In 4" (two parameter bytes); limits 10 in, 6 out, 13 data, 4 slots, no parameter
// length.
TEST(Slave_Editor_Slots, Limit_Checks_In_Their_Order) {
    TProfi_Dev_Model m;
    Open_New(m, "slot_limits.gsd");
    ASSERT_EQ(m.Module_Count(), 7);

    EXPECT_EQ(m.Insert_Module(0), Errors({}));
    EXPECT_EQ(m.GSDFile->Byte_In_Used(), 8);
    EXPECT_EQ(m.Insert_Module(2), Errors({328})); // 8 + 3 > 10
    EXPECT_EQ(m.Insert_Module(1), Errors({}));    // 8 + 2 = 10: equal to the limit passes
    EXPECT_EQ(m.Insert_Module(3), Errors({}));    // 3 out, 13 data
    EXPECT_EQ(m.Insert_Module(5), Errors({330})); // 4 out is fine, 14 data is not
    EXPECT_EQ(m.Insert_Module(4), Errors({329})); // 3 + 4 > 6 out
    // Over the input limit and with parameters in a file that gives no parameter length:
    // both messages.
    EXPECT_EQ(m.Insert_Module(6), Errors({328, 1146}));
    EXPECT_EQ(Slot_Names(m), (QStringList{"In 8", "In 2", "Out 3"}));

    // A manual module passes no check; afterwards the slot count is full.
    m.Add_Manual(QStringLiteral("Hand"), kOut1, 1);
    EXPECT_EQ(m.Slot_Count(), 4);
    EXPECT_EQ(m.Insert_Module(5), Errors({327}));
    m.Add_Manual(QStringLiteral("Hand 2"), kOut1, 1);
    EXPECT_EQ(m.Slot_Count(), 5);
    EXPECT_EQ(m.GSDFile->Byte_Out_Used(), 5);

    // A row without a module does nothing.
    EXPECT_EQ(m.Insert_Module(7), Errors({}));
    EXPECT_EQ(m.Insert_Module(-1), Errors({}));
    EXPECT_EQ(m.Slot_Count(), 5);
}

TEST(Slave_Editor_Slots, Parameter_Bytes_Alone_Refuse) {
    TProfi_Dev_Model m;
    Open_New(m, "slot_limits.gsd");
    EXPECT_EQ(m.Insert_Module(6), Errors({1146}));
    EXPECT_EQ(m.Slot_Count(), 0);
}

TEST(Slave_Editor_Slots, Without_Max_Module_One_Slot_And_No_Byte_Limit) {
    TProfi_Dev_Model m;
    Open_New(m, "no_max_module.gsd");
    EXPECT_EQ(m.GSDFile->Max_Input_Len, -1);
    EXPECT_EQ(m.Insert_Module(1), Errors({})); // 16 input bytes, no limit
    EXPECT_EQ(m.Insert_Module(0), Errors({327}));
    EXPECT_EQ(m.Slot_Count(), 1);
}

TEST(Slave_Editor_Slots, Insert_All_Stops_At_First_Refusal) {
    TProfi_Dev_Model m;
    Open_New(m, "five_modules.gsd");
    m.Add_Manual(QStringLiteral("Hand"), kOut1, 1);
    EXPECT_EQ(m.Insert_All(), Errors({327}));
    EXPECT_EQ(Slot_Names(m), (QStringList{"Out A", "Out B", "Out C"}));

    TProfi_Dev_Model l;
    Open_New(l, "slot_limits.gsd");
    EXPECT_EQ(l.Insert_All(), Errors({328})); // In 8, In 2, then In 3 is refused
    EXPECT_EQ(Slot_Names(l), (QStringList{"In 8", "In 2"}));

    TProfi_Dev_Model e;
    Open_New(e, "no_modules.gsd");
    e.Add_Manual(QStringLiteral("Hand"), kOut1, 1);
    EXPECT_EQ(e.Insert_All(), Errors({}));
    EXPECT_EQ(e.Slot_Count(), 0);
}

TEST(Slave_Editor_Slots, Remove_And_Move) {
    TProfi_Dev_Model m;
    Open_New(m, "no_modules.gsd");
    for (const char* n : {"A", "B", "C", "D"})
        m.Add_Manual(QString::fromLatin1(n), kOut1, 1);
    EXPECT_TRUE(m.Move_Slot(3, 1));
    EXPECT_EQ(Slot_Names(m), (QStringList{"A", "D", "B", "C"}));
    EXPECT_TRUE(m.Move_Slot(1, 3));
    EXPECT_EQ(Slot_Names(m), (QStringList{"A", "B", "C", "D"}));
    EXPECT_FALSE(m.Move_Slot(2, 2));
    EXPECT_FALSE(m.Move_Slot(0, -1)); // slot 1 up
    EXPECT_FALSE(m.Move_Slot(3, 4));  // last slot down
    EXPECT_EQ(Slot_Names(m), (QStringList{"A", "B", "C", "D"}));

    EXPECT_TRUE(m.Remove_Slot(1));
    EXPECT_EQ(Slot_Names(m), (QStringList{"A", "C", "D"}));
    EXPECT_FALSE(m.Remove_Slot(3));
    m.Remove_All();
    EXPECT_EQ(m.Slot_Count(), 0);
    EXPECT_FALSE(m.Remove_Slot(0));
}

TEST(Slave_Editor_Slots, Manual_Modules) {
    TProfi_Dev_Model m;
    Open_New(m, "five_modules.gsd");
    ASSERT_TRUE(m.Insert_Module(0).isEmpty());
    uint8_t bytes[17];
    for (int i = 0; i < 17; ++i)
        bytes[i] = static_cast<uint8_t>(0x10 + i);
    m.Add_Manual(QStringLiteral("Long"), bytes, 17);
    const TModule& s = m.Slot(1);
    EXPECT_EQ(s.Module_Reference, Manual_Module_Ref);
    EXPECT_EQ(s.Len_Config, 17);
    EXPECT_EQ(s.Config[16], 0x20);
    EXPECT_EQ(s.Ext_Module_Prm_Data_Len, 0);
    EXPECT_TRUE(TProfi_Dev_Model::Is_Manual(s));

    // Only manual slots can be edited.
    EXPECT_FALSE(m.Edit_Manual(0, QStringLiteral("X"), kOut1, 1));
    EXPECT_EQ(m.Slot(0).Mod_Name, QStringLiteral("Out A"));
    const uint8_t three[] = {0x13, 0x23, 0x33};
    EXPECT_TRUE(m.Edit_Manual(1, QStringLiteral("Short"), three, 3));
    EXPECT_EQ(m.Slot(1).Mod_Name, QStringLiteral("Short"));
    EXPECT_EQ(m.Slot(1).Len_Config, 3);
    EXPECT_EQ(m.Slot(1).Config[3], 0);
    EXPECT_EQ(m.Slot(1).Module_Reference, Manual_Module_Ref);
    EXPECT_EQ(m.Slot(1).Byte_In(), 8);
    EXPECT_EQ(m.Slot(1).Byte_Out(), 8);

    const auto row = m.Module_Row(m.Module(0));
    EXPECT_EQ(row.prm, shell::LT(334));
    EXPECT_EQ(row.output, 1);
}

// params.gsd, device references in order: 0 Mode U8 @0 (texts 0,1,2), 1 Choice U8 @1
// (allowed 1,2,4), 2 Flag Bit(3) @2, 3 Area BitArea(4-7) @2 (default 10), 4 Word U16 @4,
// 5 Offset S16 @6 (default -2, range 0-32767), 6 Counter U32 @8 (range 0-4294967295, text
// block 2), 7 Wide U32 @12 (default 5, range 0-2147483647, text block 2: 5, 100, 70000).
TEST(Slave_Editor_Parameters, Default_Device_Bytes) {
    TProfi_Dev_Model m;
    Open_New(m, "params.gsd");
    // By hand: 00 | 01 | A0 (area 1010 in the high half, bit 3 clear) | 00 | 00 00 | FF FE |
    // 00 00 00 00 | 00 00 00 05
    EXPECT_EQ(m.Raw_Bytes(-1), Bytes({0x00, 0x01, 0xA0, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0x00, 0x05}));
    ASSERT_EQ(m.Prm_Count(-1), 8);
    const auto rows = m.Prm_Rows(-1);
    EXPECT_EQ(rows[5].byte, 6);
    EXPECT_EQ(rows[5].type, shell::LT(340));
    EXPECT_EQ(rows[5].name, QStringLiteral("Offset"));
    EXPECT_EQ(rows[5].value, QStringLiteral("65534")); // the raw value, no sign applied
    EXPECT_EQ(rows[2].type, shell::LT(336) + QStringLiteral("(3)"));
    EXPECT_EQ(rows[3].type, shell::LT(337) + QStringLiteral("(4-7)"));
    EXPECT_EQ(rows[3].value, QStringLiteral("10"));
    EXPECT_EQ(rows[1].text, QStringLiteral("On"));
    EXPECT_EQ(rows[7].text, QStringLiteral("Five"));
    EXPECT_EQ(rows[4].text, QString());
}

TEST(Slave_Editor_Parameters, Value_Lists) {
    TProfi_Dev_Model m;
    Open_New(m, "params.gsd");
    auto list = [&](int row) {
        QStringList out;
        for (const auto& v : m.Value_List(-1, row))
            out << QStringLiteral("%1=%2").arg(v.value).arg(v.text);
        return out;
    };
    EXPECT_EQ(list(0), (QStringList{"0=Off", "1=On", "2=Auto"}));
    EXPECT_EQ(list(1), (QStringList{"1=On", "2=Auto", "4="}));
    EXPECT_EQ(list(2), QStringList()); // no text block
    EXPECT_EQ(list(6), QStringList()); // upper bound read as -1
    EXPECT_EQ(list(7), (QStringList{"5=Five", "100=Hundred", "70000=Big"}));
    EXPECT_EQ(list(8), QStringList()); // no such parameter

    const auto* choice = m.Prm_Definition(-1, 1);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->Min_Value, -1);
    EXPECT_EQ(choice->Max_Value, -1);
}

TEST(Slave_Editor_Parameters, Apply_Bounds_And_Default) {
    TProfi_Dev_Model m;
    Open_New(m, "params.gsd");
    auto raw = [&](int k) { return m.Raw_Bytes(-1).value(k); };
    struct Case {
        int row;
        const char* text;
        bool written;
        int byte;
        int expect;          // the byte after the Apply
        const char* refusal; // the message of a refused value
    };
    const Case cases[] = {
        {0, "300", false, 0, 0x00,
         "\"Mode\" keeps its value: 300 lies outside the allowed range 0 to 255."},
        {0, " abc ", false, 0, 0x00,
         "\"Mode\" keeps its value: \"abc\" is not a whole number. The allowed range is 0 to "
         "255."},
        {0, "255", true, 0, 0xFF, ""},
        {1, "3", false, 1, 0x01,
         "\"Choice\" keeps its value: 3 is not one of the allowed values 1, 2, 4."},
        {1, "", false, 1, 0x01,
         "\"Choice\" keeps its value: \"\" is not a whole number. The allowed values are 1, 2, "
         "4."},
        {1, "4", true, 1, 0x04, ""},
        {2, "2", false, 2, 0xA0,
         "\"Flag\" keeps its value: 2 lies outside the allowed range 0 to 1."},
        {2, "1", true, 2, 0xA8, ""},
        {3, "16", false, 2, 0xA8,
         "\"Area\" keeps its value: 16 lies outside the allowed range 0 to 15."},
        {3, "5", true, 2, 0x58, ""},
        {5, "-1", false, 6, 0xFF,
         "\"Offset\" keeps its value: -1 lies outside the allowed range 0 to 32767."},
        {5, "32768", false, 6, 0xFF,
         "\"Offset\" keeps its value: 32768 lies outside the allowed range 0 to 32767."},
        {5, "0x7FFF", true, 6, 0x7F, ""},
        {6, "4294967296", false, 8, 0x00,
         "\"Counter\" keeps its value: 4294967296 lies outside the allowed range 0 to "
         "4294967295."},
        {6, "-1", false, 8, 0x00,
         "\"Counter\" keeps its value: -1 lies outside the allowed range 0 to 4294967295."},
        {6, "4294967295", true, 11, 0xFF, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on row " + std::to_string(c.row));
        QString refusal;
        EXPECT_EQ(m.Apply(-1, c.row, QString::fromLatin1(c.text), &refusal), c.written);
        EXPECT_EQ(raw(c.byte), c.expect);
        EXPECT_EQ(refusal, QString::fromUtf8(c.refusal));
        // Without a place for the message the outcome is the same.
        if (!c.written) {
            EXPECT_FALSE(m.Apply(-1, c.row, QString::fromLatin1(c.text)));
        }
    }
    EXPECT_EQ(raw(7), 0xFF);
    EXPECT_EQ(raw(8), 0xFF);

    EXPECT_TRUE(m.Apply(-1, 4, QStringLiteral("4660")));
    EXPECT_EQ(raw(4), 0x12);
    EXPECT_EQ(raw(5), 0x34);
    EXPECT_TRUE(m.Apply(-1, 7, QStringLiteral("70000")));
    EXPECT_EQ(m.Raw_Bytes(-1).mid(12, 4), Bytes({0x00, 0x01, 0x11, 0x70}));
    EXPECT_EQ(m.Prm_Rows(-1)[7].text, QStringLiteral("Big"));

    // Default writes the definition's default; the bytes around stay.
    EXPECT_TRUE(m.Apply_Default(-1, 0));
    EXPECT_EQ(raw(0), 0x00);
    EXPECT_TRUE(m.Apply_Default(-1, 3));
    EXPECT_EQ(raw(2), 0xA8); // area back to 1010, bit 3 kept
    // Signed16 default -2 lies outside the range 0-32767: refused like a typed value.
    QString refusal;
    EXPECT_FALSE(m.Apply_Default(-1, 5, &refusal));
    EXPECT_EQ(refusal,
              QStringLiteral("\"Offset\" keeps its value: -2 lies outside the allowed range 0 to "
                             "32767."));
    EXPECT_EQ(raw(6), 0x7F);
    // No parameter on the row: nothing happens and there is nothing to say.
    refusal.clear();
    EXPECT_FALSE(m.Apply(-1, 8, QStringLiteral("1"), &refusal));
    EXPECT_FALSE(m.Apply(-1, 8, QStringLiteral("x"), &refusal));
    EXPECT_FALSE(m.Apply_Default(-1, -1, &refusal));
    EXPECT_TRUE(refusal.isEmpty());
}

TEST(Slave_Editor_Parameters, A_Refusal_Names_At_Most_Sixteen_Allowed_Values) {
    TProfi_Dev_Model m;
    Open_New(m, "many_values.gsd");
    QString refusal;
    EXPECT_FALSE(m.Apply(-1, 0, QStringLiteral("550"), &refusal));
    EXPECT_EQ(refusal, QString::fromUtf8("\"Step\" keeps its value: 550 is not one of the allowed "
                                         "values 100, 200, 300, 400, 500, 600, 700, 800, 900, "
                                         "1000, 1100, 1200, 1300, 1400, 1500, 1600, \u2026."));
    EXPECT_EQ(m.Raw_Bytes(-1), Bytes({0x01, 0xF4}));
    EXPECT_TRUE(m.Apply(-1, 0, QStringLiteral("2000"), &refusal));
    EXPECT_EQ(m.Raw_Bytes(-1), Bytes({0x07, 0xD0}));
}

TEST(Slave_Editor_Parameters, A_Refusal_Shows_Invisible_Characters_By_Their_Code) {
    // The parameter name as the GSD file holds it (a soft hyphen, byte 0xAD), the value as typed.
    QFile fixture(Fixture("params.gsd"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const testing_support::TempDir dir;
    TProfi_Dev_Model m;
    m.File_GSD =
        dir.Write(QStringLiteral("params.gsd"), fixture.readAll().replace("\"Mode\"", "\"Mo\xAD"
                                                                                      "de\""));
    m.New_Dev = 1;
    ASSERT_TRUE(m.Show(0).isEmpty());
    struct Case {
        int row;
        QString text;
        QString refusal;
    };
    const Case cases[] = {
        {0, QStringLiteral("300"),
         QStringLiteral("\"Mo<U+00AD>de\" keeps its value: 300 lies outside the allowed range 0 "
                        "to 255.")},
        {0, QStringLiteral("1\u200B2"),
         QStringLiteral("\"Mo<U+00AD>de\" keeps its value: \"1<U+200B>2\" is not a whole number. "
                        "The allowed range is 0 to 255.")},
        {1, QStringLiteral("\u20604"),
         QStringLiteral("\"Choice\" keeps its value: \"<U+2060>4\" is not a whole number. The "
                        "allowed values are 1, 2, 4.")},
        {1, QStringLiteral("2\t4\uFEFF"),
         QStringLiteral("\"Choice\" keeps its value: \"2<U+0009>4<U+FEFF>\" is not a whole number. "
                        "The allowed values are 1, 2, 4.")},
    };
    for (const Case& c : cases) {
        QString refusal;
        EXPECT_FALSE(m.Apply(-1, c.row, c.text, &refusal));
        EXPECT_EQ(refusal, c.refusal);
    }
    EXPECT_EQ(m.Raw_Bytes(-1).mid(0, 2), Bytes({0x00, 0x01})); // nothing written
}

TEST(Slave_Editor_Parameters, Module_Page) {
    TProfi_Dev_Model m;
    Open_New(m, "params.gsd");
    ASSERT_TRUE(m.Insert_Module(0).isEmpty()); // "Prm Module", three parameter bytes
    ASSERT_TRUE(m.Insert_Module(1).isEmpty()); // "Plain In 2"
    EXPECT_EQ(m.Raw_Bytes(0), Bytes({0x01, 0x00, 0x00}));
    const auto rows = m.Prm_Rows(0);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].byte, 0);
    EXPECT_FALSE(rows[0].has_definition); // reference 99 has no definition: byte only
    EXPECT_EQ(rows[1].byte, 1);
    EXPECT_EQ(rows[1].name, QStringLiteral("Word"));
    EXPECT_FALSE(m.Apply(0, 0, QStringLiteral("1")));
    EXPECT_TRUE(m.Apply(0, 1, QStringLiteral("0xABCD")));
    EXPECT_EQ(m.Raw_Bytes(0), Bytes({0x01, 0xAB, 0xCD}));
    EXPECT_EQ(m.Prm_Data_Label(), shell::LT(217) + QStringLiteral("0x01, 0xAB, 0xCD"));
    // The device bytes are not touched by a module parameter.
    EXPECT_EQ(m.Raw_Bytes(-1).value(1), 0x01);

    // A slot without module parameters: no rows, no bytes, no values.
    EXPECT_TRUE(m.Prm_Rows(1).isEmpty());
    EXPECT_TRUE(m.Raw_Bytes(1).isEmpty());
    EXPECT_TRUE(m.Value_List(1, 0).isEmpty());
    // No slot selected.
    EXPECT_TRUE(m.Raw_Bytes(5).isEmpty());
    EXPECT_FALSE(m.Apply(5, 0, QStringLiteral("1")));
    EXPECT_EQ(m.Module_Row(m.Slot(0)).prm, shell::LT(335) + QStringLiteral("(3)"));
}

TEST(Slave_Editor_Parameters, Manual_User_Parameters) {
    TProfi_Dev_Model m;
    Open_New(m, "params.gsd");
    EXPECT_EQ(m.Len_PRM_Man_Label(), shell::LT(263) + QStringLiteral("0"));
    EXPECT_EQ(m.PRM_Man_Label(), shell::LT(264));

    const uint8_t b[] = {0x01, 0x02, 0x03};
    m.Set_Manual_Prm(b, 3);
    EXPECT_EQ(m.Len_PRM_Man_Label(), shell::LT(263) + QStringLiteral("3"));
    EXPECT_EQ(m.PRM_Man_Label(), shell::LT(264) + QStringLiteral("0x01, 0x02, 0x03"));
    EXPECT_EQ(m.Raw_Bytes(-1).size(), 16); // not in use yet
    m.Use_Manual_Prm(true);
    EXPECT_EQ(m.Raw_Bytes(-1), Bytes({1, 2, 3}));
    // The value still goes into the device bytes; the grid keeps showing the manual ones.
    EXPECT_TRUE(m.Apply(-1, 0, QStringLiteral("7")));
    EXPECT_EQ(m.GSDFile->Arr_Ext_Prm_Data_Modify[0], 7);
    EXPECT_EQ(m.Raw_Bytes(-1), Bytes({1, 2, 3}));
    m.Use_Manual_Prm(false);
    EXPECT_EQ(m.Raw_Bytes(-1).value(0), 7);
}

TEST(Slave_Editor_Show, New_Slave_Resets_And_Takes_Capabilities) {
    TProfi_Dev_Model m;
    m.C.E_ID = QStringLiteral("44");
    m.C.E_ID_Modbus = QStringLiteral("9");
    m.C.CB_En_Freeze = true;
    m.C.CB_En_Sync = true;
    m.List_Mod_Sel.push_back(TModulo{});
    Open_New(m, "slot_limits.gsd"); // sync supported, freeze not
    EXPECT_EQ(m.C.E_ID, QStringLiteral("1"));
    EXPECT_EQ(m.C.E_ID_Modbus, QStringLiteral("9")); // kept from the previous use
    EXPECT_TRUE(m.List_Mod_Sel.isEmpty());
    EXPECT_EQ(m.Slot_Count(), 0);
    EXPECT_TRUE(m.C.CB_En_Sync);
    EXPECT_TRUE(m.C.CB_En_Sync_Enabled);
    EXPECT_FALSE(m.C.CB_En_Freeze);
    EXPECT_FALSE(m.C.CB_En_Freeze_Enabled);
    EXPECT_EQ(m.Ident_Number_Label(), shell::LT(215) + QStringLiteral("0x1234"));
    EXPECT_EQ(m.GSD_File_Name_Label(), shell::LT(978) + QStringLiteral("slot_limits.gsd"));
}

TEST(Slave_Editor_Show, New_Slave_On_Missing_File_Is_Empty_Without_Message) {
    TProfi_Dev_Model m;
    m.File_GSD = QStringLiteral("/nonexistent/slave.gsd");
    m.New_Dev = 1;
    EXPECT_TRUE(m.Show(0).isEmpty());
    EXPECT_TRUE(m.GSD_Unavailable());
    EXPECT_EQ(m.Module_Count(), 0);
    EXPECT_EQ(m.Prm_Count(-1), 0);
    EXPECT_EQ(m.GSDFile->Max_Module, 1);
}
