// configurator-harness gsd FILE: the decoded file as JSON, errors on stderr with a non-zero code.
#include "Gsd_Test_Support.h"
#include "support/Child_Wait.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Code stays -1, with both outputs empty, when Wait_For_Child reports that the child did not
// finish.
struct Run_Result {
    int Code = -1;
    QByteArray Out;
    QByteArray Err;
};

// Runs the harness binary whose path is fixed at build time and collects its exit code and both
// output streams after it ends.
Run_Result Run_Harness(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS), args);
    Run_Result r;
    if (!testing_support::Wait_For_Child(p)) return r;
    r.Code = p.exitCode();
    r.Out = p.readAllStandardOutput();
    r.Err = p.readAllStandardError();
    return r;
}

// A value that is not a JSON array gives an empty vector.
std::vector<int> Ints(const QJsonValue& v) {
    std::vector<int> out;
    for (const QJsonValue& x : v.toArray())
        out.push_back(x.toInt());
    return out;
}

TEST(HarnessGsd, PrintsTheDecodedFile) {
    testing_support::TempDir dir;
    const QString file =
        dir.Write("slave.gsd", "Vendor_Name = \"V\"\nIdent_Number = 0x1234\nSync_Mode_supp = 1\n"
                               "Max_User_Prm_Data_Len = 4\n"
                               "Ext_User_Prm_Data_Const(0) = 0x01,0x02\n"
                               "Ext_User_Prm_Data_Ref(2) = 3\n"
                               "PrmText = 1\nText(0) = \"off\"\nEndPrmText\n"
                               "ExtUserPrmData = 3 \"Three\"\nUnsigned8 9 0-20\n"
                               "Prm_Text_Ref = 1\nEndExtUserPrmData\n"
                               "Module = \"Mod\" 0x13,0x21\nExt_Module_Prm_Data_Len = 1\n"
                               "Ext_User_Prm_Data_Const(0) = 0x42\nEndModule\n"
                               "User_Prm_Data = 0x300\n");
    const Run_Result r = Run_Harness({"gsd", file});
    // Stderr is printed on failure because the harness writes its errors there.
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    QJsonParseError error{};
    const QJsonObject o = QJsonDocument::fromJson(r.Out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.Out.toStdString();
    // The vendor name keeps the quotes it has in the file.
    EXPECT_EQ(o["Vendor_Name"].toString(), "\"V\"");
    EXPECT_EQ(o["Ident_Number"].toInt(), 0x1234);
    EXPECT_TRUE(o["Sync_Mode_supp"].toBool());
    EXPECT_FALSE(o["Freeze_Mode_supp"].toBool());
    EXPECT_EQ(o["Max_Module"].toInt(), 1);
    // Max_Input_Len is not in the file, so it comes out as -1.
    EXPECT_EQ(o["Max_Input_Len"].toInt(), -1);
    EXPECT_EQ(o["Len_Ext_Prm_Data_Const"].toInt(), 3);
    // Offset 0 gets 0x01,0x02 and offset 2 gets 9, the default of the definition with reference 3,
    // which makes three bytes. The modify array starts out equal to the constant one.
    EXPECT_EQ(Ints(o["Arr_Ext_Prm_Data_Const"]), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(Ints(o["Arr_Ext_Prm_Data_Modify"]), (std::vector<int>{1, 2, 9}));
    const QJsonArray modules = o["Modules"].toArray();
    ASSERT_EQ(modules.size(), 1);
    const QJsonObject m = modules[0].toObject();
    EXPECT_EQ(m["Mod_Name"].toString(), "Mod");
    EXPECT_EQ(m["Module_Reference"].toInt(), 1);
    EXPECT_EQ(Ints(m["Config"]), (std::vector<int>{0x13, 0x21}));
    // These byte counts are the ones the decoder derives from the module's two config bytes 0x13
    // and 0x21.
    EXPECT_EQ(m["Byte_In"].toInt(), 4);
    EXPECT_EQ(m["Byte_Out"].toInt(), 2);
    EXPECT_EQ(m["Ext_Module_Prm_Data_Len"].toInt(), 1);
    EXPECT_EQ(Ints(m["Ext_User_Prm_Data_Const"]), (std::vector<int>{0x42}));
    const QJsonObject text = o["PrmText"].toArray()[0].toObject();
    EXPECT_EQ(text["Reference_Number"].toInt(), 1);
    EXPECT_EQ(text["Values"].toArray()[0].toObject()["Prm_Data_Text"].toString(), "off");
    const QJsonObject def = o["ExtUserPrmData"].toArray()[0].toObject();
    EXPECT_EQ(def["Ext_User_Prm_Data_Name"].toString(), "Three");
    EXPECT_EQ(def["Default_Value"].toInt(), 9);
    EXPECT_EQ(def["Max_Value"].toInt(), 20);
    const QJsonArray notes = o["Notes"].toArray();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].toObject()["Kind"].toString(), "byte_dropped");
    EXPECT_EQ(notes[0].toObject()["Line"].toInt(), 18);
}

TEST(HarnessGsd, FailsWithAMessage) {
    testing_support::TempDir dir;
    // For a missing file, the error names the file and stdout stays empty, so no partial JSON is
    // printed.
    const Run_Result missing = Run_Harness({"gsd", dir.File("absent.gsd")});
    EXPECT_NE(missing.Code, 0);
    EXPECT_TRUE(missing.Err.contains("absent.gsd")) << missing.Err.toStdString();
    EXPECT_TRUE(missing.Out.isEmpty());

    // An empty file also fails, with some message on stderr.
    const Run_Result empty = Run_Harness({"gsd", dir.Write("empty.gsd", "")});
    EXPECT_NE(empty.Code, 0);
    EXPECT_FALSE(empty.Err.isEmpty());

    // Without a file argument, the harness ends with a non-zero code.
    const Run_Result usage = Run_Harness({"gsd"});
    EXPECT_NE(usage.Code, 0);
}

} // namespace
