// configurator-harness gsd FILE: prints the decoded GSD file as JSON on stdout.
#include "harness/Harness.h"
#include "profibus/U_GSD_Decode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

using namespace profibus;

// Returns the first len bytes as numbers from 0 to 255, and an empty array when len is 0 or
// negative. The caller must make sure data holds at least len bytes.
QJsonArray Bytes(const uint8_t* data, int32_t len) {
    QJsonArray a;
    for (int32_t i = 0; i < len; ++i)
        a.append(int(data[i]));
    return a;
}

QJsonArray Refs(const std::vector<TExt_User_Prm_Data_Ref>& refs) {
    QJsonArray a;
    for (const auto& r : refs)
        a.append(QJsonObject{{"Byte_Start", r.Byte_Start}, {"Ref_Prm_Data", r.Ref_Prm_Data}});
    return a;
}

// Config is cut to Len_Config. Both extended arrays use the same length, Ext_Module_Prm_Data_Len,
// so Const and Modify always list the same number of bytes.
QJsonObject Module_Json(const TModule& m) {
    const int32_t len = m.Ext_Module_Prm_Data_Len;
    return QJsonObject{
        {"Mod_Name", m.Mod_Name},
        {"Module_Reference", m.Module_Reference},
        {"Config", Bytes(m.Config.data(), m.Len_Config)},
        {"Byte_In", m.Byte_In()},
        {"Byte_Out", m.Byte_Out()},
        {"Ext_Module_Prm_Data_Len", len},
        {"Ext_User_Prm_Data_Const", Bytes(m.Ext_User_Prm_Data_Const.data(), len)},
        {"Ext_User_Prm_Data_Modify", Bytes(m.Ext_User_Prm_Data_Modify.data(), len)},
        {"Ext_User_Prm_Data_Ref", Refs(m.List_TExt_User_Prm_Data_Ref)},
    };
}

// 64-bit values as JSON numbers when a double holds them exactly, else as decimal text.
QJsonValue Int64(int64_t v) {
    // Doubles hold every integer of magnitude below 2^53 exactly. For example, 9007199254740991
    // goes out as a number, while 9007199254740992 and -9007199254740992 go out as the text
    // "9007199254740992" and "-9007199254740992".
    constexpr int64_t exact = int64_t(1) << 53;
    return (v > -exact && v < exact) ? QJsonValue(double(v)) : QJsonValue(QString::number(v));
}

// QJsonObject keeps its keys sorted, so the order of assignments below does not change the JSON
// that is written.
QJsonObject File_Json(const TGSD_File& g) {
    QJsonObject o;
    o["GSD_Revision"] = g.GSD_Revision;
    o["Vendor_Name"] = g.Vendor_Name;
    o["Model_Name"] = g.Model_Name;
    o["Revision"] = g.Revision;
    o["Ident_Number"] = g.Ident_Number;
    o["Protocol_Ident"] = g.Protocol_Ident;
    o["Station_Type"] = g.Station_Type;
    o["Hardware_Release"] = g.Hardware_Release;
    o["Software_Release"] = g.Software_Release;
    o["Min_Slave_Intervall"] = g.Min_Slave_Intervall;
    o["Max_Module"] = g.Max_Module;
    o["Max_Input_Len"] = g.Max_Input_Len;
    o["Max_Output_Len"] = g.Max_Output_Len;
    o["Max_Data_Len"] = g.Max_Data_Len;
    o["Max_User_Prm_Data_Len"] = g.Max_User_Prm_Data_Len;
    o["Revision_Number"] = g.Revision_Number;
    o["FMS_supp"] = g.FMS_supp;

    // The three arrays are parallel: index i of each belongs to the same baud rate, and the label
    // at that index becomes the key. Reordering or extending one array means changing all three
    // and the loop count of 11.
    const char* rates[11] = {"9.6", "19.2", "31.25", "45.45", "93.75", "187.5",
                             "500", "1.5M", "3M",    "6M",    "12M"};
    const bool supp[11] = {g.supp__9600, g.supp_19200, g.supp_31K25, g.supp_45K45,
                           g.supp_93K75, g.supp_187K5, g.supp__500K, g.supp___1M5,
                           g.supp____3M, g.supp____6M, g.supp___12M};
    const uint16_t tsdr[11] = {g.MaxTsdr__9600, g.MaxTsdr_19200, g.MaxTsdr_31K25, g.MaxTsdr_45K45,
                               g.MaxTsdr_93K75, g.MaxTsdr_187K5, g.MaxTsdr__500K, g.MaxTsdr___1M5,
                               g.MaxTsdr____3M, g.MaxTsdr____6M, g.MaxTsdr___12M};
    QJsonObject baud;
    for (int i = 0; i < 11; ++i)
        baud[rates[i]] = QJsonObject{{"supp", supp[i]}, {"MaxTsdr", tsdr[i]}};
    o["Baud_Rates"] = baud;
    o["Freeze_Mode_supp"] = g.Freeze_Mode_supp;
    o["Sync_Mode_supp"] = g.Sync_Mode_supp;
    o["Auto_Baud_supp"] = g.Auto_Baud_supp;
    o["Set_Slave_Add_supp"] = g.Set_Slave_Add_supp;
    o["Fail_Safe"] = g.Fail_Safe;

    o["Start_Ext_Prm_Data_Const"] = g.Start_Ext_Prm_Data_Const;
    o["Len_Ext_Prm_Data_Const"] = g.Len_Ext_Prm_Data_Const;
    o["Arr_Ext_Prm_Data_Const"] = Bytes(g.Arr_Ext_Prm_Data_Const.data(), g.Len_Ext_Prm_Data_Const);
    // The Modify array is cut with the Const length, so both arrays list the same number of bytes.
    o["Arr_Ext_Prm_Data_Modify"] =
        Bytes(g.Arr_Ext_Prm_Data_Modify.data(), g.Len_Ext_Prm_Data_Const);
    o["Ext_User_Prm_Data_Ref"] = Refs(g.List_TExt_User_Prm_Data_Ref);

    QJsonArray modules;
    for (const TModule& m : g.Modules_List)
        modules.append(Module_Json(m));
    o["Modules"] = modules;

    QJsonArray texts;
    // Each parameter text becomes its reference number with its value/text pairs, in the decoder's
    // order.
    for (const TPrmText& t : g.PrmList_List) {
        QJsonArray values;
        for (const TPrmText_Value& v : t.ListPrmTextValue)
            values.append(QJsonObject{{"Prm_Data_Value", v.Prm_Data_Value},
                                      {"Prm_Data_Text", v.Prm_Data_Text}});
        texts.append(QJsonObject{{"Reference_Number", t.Reference_Number}, {"Values", values}});
    }
    o["PrmText"] = texts;

    QJsonArray defs;
    for (const TExtUserPrmData& d : g.ExtUserPrmData_List) {
        QJsonArray allowed;
        // Allowed values, like the default and the limits, pass through Int64, so values beyond
        // 2^53 keep every digit.
        for (int64_t v : d.Allowed_Values)
            allowed.append(Int64(v));
        defs.append(QJsonObject{
            {"Reference_Number", d.Reference_Number},
            {"Ext_User_Prm_Data_Name", d.Ext_User_Prm_Data_Name},
            {"Data_Type_Value", d.Data_Type_Value},
            {"Default_Value", Int64(d.Default_Value)},
            {"Min_Value", Int64(d.Min_Value)},
            {"Max_Value", Int64(d.Max_Value)},
            {"Allowed_Values", allowed},
            {"Prm_Text_Ref", d.Prm_Text_Ref},
            {"Changeable", d.Changeable},
            {"Visible", d.Visible},
            {"StartBit", d.StartBit},
            {"StopBit", d.StopBit},
        });
    }
    o["ExtUserPrmData"] = defs;

    QJsonArray notes;
    // The note kind is written by its name, not its number.
    for (const TGSD_Note& n : g.Decode_Notes)
        notes.append(QJsonObject{{"Kind", QString::fromLatin1(GSD_Note_Kind_Name(n.Kind))},
                                 {"Line", n.Line},
                                 {"Detail", n.Detail}});
    o["Notes"] = notes;
    return o;
}

// Registers the gsd command. Any argument count other than one returns 2.
const harness::Harness_Command cmd("gsd", "FILE", [](const QStringList& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: configurator-harness gsd FILE\n");
        return 2;
    }
    TGSD_File gsd;
    // The file name must be set before Decode_File, which reads the file named there.
    gsd.NameFile_GSD = args[0];
    const TGSD_Decode_Status status = gsd.Decode_File();
    if (status != TGSD_Decode_Status::Decoded) {
        QString message = GSD_Status_Text(status, args[0]);
        // Decode_Error is appended only when the decoder filled it in. Every status other than
        // Decoded returns exit 1 and prints no JSON.
        if (!gsd.Decode_Error.isEmpty()) message += QStringLiteral(": ") + gsd.Decode_Error;
        harness::Print_Error(message);
        return 1;
    }
    // toJson produces UTF-8 bytes, and fwrite writes exactly json.size() of them to stdout.
    const QByteArray json = QJsonDocument(File_Json(gsd)).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
});

} // namespace
