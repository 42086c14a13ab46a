/*
 * Gives Google Test printers for Qt strings and the network record types. The Qt printers route
 * through the std::string printer, so texts show quoted and escaped like standard strings. Each
 * record printer makes a Fields writer that writes "Type{" at once and "}" when it is destroyed.
 * Every field is compared with the same field of a default-constructed instance, and only the
 * fields that differ are printed. Fixed byte arrays are cut to their used length in hexadecimal,
 * and frame arrays list only their non-empty entries, with indices.
 */
#include "support/Printers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>
#include <string>

// toStdString gives UTF-8, so non-ASCII text reaches the std::string printer intact.
void PrintTo(const QString& text, std::ostream* os) {
    *os << ::testing::PrintToString(text.toStdString());
}

void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << ::testing::PrintToString(bytes.toStdString());
}

namespace profibus {

namespace {

// The first `count` values as hexadecimal numbers of at least two digits, in brackets.
template <typename Values> std::string Hex(const Values& values, qsizetype count) {
    std::ostringstream s;
    // Fill, case and base stay set on the stream for every value, but setw resets after each
    // output, so it is given per value below.
    s << '[' << std::hex << std::uppercase << std::setfill('0');
    for (qsizetype i = 0; i < count; ++i)
        s << (i ? " " : "") << std::setw(2) << int64_t(values[i]);
    s << ']';
    return s.str();
}

// The bytes of a fixed array up to the last one that is not zero (at least `at_least`).
template <size_t N> std::string Used_Bytes(const std::array<uint8_t, N>& bytes, int at_least) {
    // Trailing zeros are dropped, but at_least keeps a declared length visible. For example, with
    // 8 bytes {01 02 0 0 0 0 0 0} and at_least 3: n ends at 2, max(2, 3) is 3, and the result is
    // "[01 02 00]".
    qsizetype n = qsizetype(N);
    while (n > 0 && bytes[size_t(n - 1)] == 0)
        --n;
    // at_least is clamped to 0..N, so the count never exceeds the array size. An all-zero array
    // with at_least 0 prints "[]".
    return Hex(bytes, std::max<qsizetype>(n, std::clamp<qsizetype>(at_least, 0, qsizetype(N))));
}

// Prints "Type{name=value, ...}", leaving out the fields that hold their default value.
class Fields {
  public:
    // The closing brace comes from the destructor, so the writer's lifetime frames the output. A
    // temporary writer closes at the end of its full expression.
    Fields(std::ostream* os, const char* type) : os_(*os) { os_ << type << '{'; }
    ~Fields() { os_ << '}'; }
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    // Only operator== is needed from T. The value goes through PrintToString, so gtest picks the
    // printers in this file for nested records of these types.
    template <typename T> Fields& Add(const char* name, const T& value, const T& unset) {
        if (!(value == unset)) Text(name, ::testing::PrintToString(value));
        return *this;
    }
    Fields& Text(const std::string& name, const std::string& text) {
        // first_ puts ", " before every field except the first one printed, whichever field that
        // turns out to be.
        os_ << (first_ ? "" : ", ") << name << '=' << text;
        first_ = false;
        return *this;
    }

  private:
    std::ostream& os_;
    bool first_ = true;
};

// The frames of a slave that are not empty, each with its index.
template <typename Frame, size_t N>
void Add_Frames(Fields& f, const char* name, const std::array<Frame, N>& frames) {
    // A default-constructed Frame counts as empty. Indices are kept, so gaps stay visible: if only
    // entry 2 is set, the output shows "Def_Rec_Frame_CAN[2]=...".
    for (size_t i = 0; i < N; ++i)
        if (!(frames[i] == Frame{}))
            f.Text(std::string(name) + '[' + std::to_string(i) + ']',
                   ::testing::PrintToString(frames[i]));
}

} // namespace

void PrintTo(const TModulo& slot, std::ostream* os) {
    // "Unset" means whatever the type's own initializers give, so changing a default changes which
    // fields print.
    const TModulo unset;
    Fields f(os, "TModulo");
    f.Add("Riferimanto", slot.Riferimanto, unset.Riferimanto)
        .Add("Desc_Mod", slot.Desc_Mod, unset.Desc_Mod)
        .Add("Len_Conf_Mod", slot.Len_Conf_Mod, unset.Len_Conf_Mod);
    // The configuration bytes print up to the last non-zero byte, or Len_Conf_Mod bytes if that is
    // more, and appear only when they differ from the default.
    if (slot.Data_Conf_Mod != unset.Data_Conf_Mod)
        f.Text("Data_Conf_Mod", Used_Bytes(slot.Data_Conf_Mod, slot.Len_Conf_Mod));
}

void PrintTo(const Modulo_Prm_Data& prm, std::ostream* os) {
    const Modulo_Prm_Data unset;
    Fields f(os, "Modulo_Prm_Data");
    f.Add("Len_User_Prm_Data", prm.Len_User_Prm_Data, unset.Len_User_Prm_Data);
    // The same trimming applies, with Len_User_Prm_Data as the minimum count.
    if (prm.User_Prm_Data != unset.User_Prm_Data)
        f.Text("User_Prm_Data", Used_Bytes(prm.User_Prm_Data, prm.Len_User_Prm_Data));
}

void PrintTo(const TCAN_Rec_Frame& frame, std::ostream* os) {
    const TCAN_Rec_Frame unset;
    // A temporary writer closes its brace once the whole chain has run.
    Fields(os, "TCAN_Rec_Frame")
        .Add("Cob_ID", frame.Cob_ID, unset.Cob_ID)
        .Add("Type_Cob", frame.Type_Cob, unset.Type_Cob)
        .Add("Dimension", frame.Dimension, unset.Dimension)
        .Add("TimeOut", frame.TimeOut, unset.TimeOut)
        .Add("Menmonic", frame.Menmonic, unset.Menmonic)
        .Add("Def_Byte", frame.Def_Byte, unset.Def_Byte);
}

void PrintTo(const TCAN_Send_Frame& frame, std::ostream* os) {
    const TCAN_Send_Frame unset;
    Fields(os, "TCAN_Send_Frame")
        .Add("Cob_ID", frame.Cob_ID, unset.Cob_ID)
        .Add("Type_Cob", frame.Type_Cob, unset.Type_Cob)
        .Add("Dimension", frame.Dimension, unset.Dimension)
        .Add("TypeSend", frame.TypeSend, unset.TypeSend)
        .Add("SendFrame", frame.SendFrame, unset.SendFrame)
        .Add("Menmonic", frame.Menmonic, unset.Menmonic)
        .Add("Def_Byte", frame.Def_Byte, unset.Def_Byte);
}

void PrintTo(const TBACnet_Rule& rule, std::ostream* os) {
    const TBACnet_Rule unset;
    Fields(os, "TBACnet_Rule")
        .Add("DataType", rule.DataType, unset.DataType)
        .Add("EngUnit", rule.EngUnit, unset.EngUnit)
        .Add("Position", rule.Position, unset.Position)
        .Add("StartBit", rule.StartBit, unset.StartBit)
        .Add("Length", rule.Length, unset.Length)
        .Add("Swap", rule.Swap, unset.Swap)
        .Add("Mnemonic", rule.Mnemonic, unset.Mnemonic);
}

namespace {

// The fields a publish and a subscribe rule have in common.
template <typename Rule> void Add_Topic_Fields(Fields& f, const Rule& rule, const Rule& unset) {
    // Both rule types share this helper, so their common fields print in the same order, ahead of
    // each type's own fields.
    f.Add("Topic", rule.Topic, unset.Topic)
        .Add("Retained", rule.Retained, unset.Retained)
        .Add("QoS", rule.QoS, unset.QoS)
        .Add("DataType", rule.DataType, unset.DataType)
        .Add("Dimension", rule.Dimension, unset.Dimension)
        .Add("Position", rule.Position, unset.Position)
        .Add("IP_Address", rule.IP_Address, unset.IP_Address)
        .Add("Input_Template", rule.Input_Template, unset.Input_Template)
        .Add("Template", rule.Template, unset.Template)
        .Add("Swap", rule.Swap, unset.Swap)
        .Add("SwapWord", rule.SwapWord, unset.SwapWord)
        .Add("Mnemonic", rule.Mnemonic, unset.Mnemonic);
}

} // namespace

void PrintTo(const TMQTT_Publish& rule, std::ostream* os) {
    const TMQTT_Publish unset;
    Fields f(os, "TMQTT_Publish");
    // The common topic fields come first, then the publish-only fields.
    Add_Topic_Fields(f, rule, unset);
    f.Add("OnChange", rule.OnChange, unset.OnChange)
        .Add("OnCMD", rule.OnCMD, unset.OnCMD)
        .Add("OnTimer", rule.OnTimer, unset.OnTimer)
        .Add("Time", rule.Time, unset.Time)
        .Add("Channel", rule.Channel, unset.Channel);
}

void PrintTo(const TMQTT_Subscribe& rule, std::ostream* os) {
    const TMQTT_Subscribe unset;
    Fields f(os, "TMQTT_Subscribe");
    Add_Topic_Fields(f, rule, unset);
    // Port and Type_ follow the shared fields for subscriptions.
    f.Add("Port", rule.Port, unset.Port).Add("Type_", rule.Type_, unset.Type_);
}

void PrintTo(const TIEC61850_Server& rule, std::ostream* os) {
    const TIEC61850_Server unset;
    Fields(os, "TIEC61850_Server")
        .Add("Enable", rule.Enable, unset.Enable)
        .Add("Name", rule.Name, unset.Name)
        .Add("DataType", rule.DataType, unset.DataType)
        .Add("Length", rule.Length, unset.Length)
        .Add("ReadOnly", rule.ReadOnly, unset.ReadOnly)
        .Add("Position", rule.Position, unset.Position)
        .Add("StartBit", rule.StartBit, unset.StartBit)
        .Add("Conversion", rule.Conversion, unset.Conversion)
        .Add("MoltFactor", rule.MoltFactor, unset.MoltFactor)
        .Add("Swap", rule.Swap, unset.Swap)
        .Add("SwapWord", rule.SwapWord, unset.SwapWord)
        .Add("Mnemonic", rule.Mnemonic, unset.Mnemonic);
}

void PrintTo(const Device& d, std::ostream* os) {
    const Device unset;
    Fields f(os, "Device");
    f.Add("ID", d.ID, unset.ID)
        .Add("ID_Modbus", d.ID_Modbus, unset.ID_Modbus)
        .Add("Nome_GDS", d.Nome_GDS, unset.Nome_GDS)
        .Add("Model_N", d.Model_N, unset.Model_N)
        .Add("Vendor_N", d.Vendor_N, unset.Vendor_N)
        .Add("Index_N", d.Index_N, unset.Index_N)
        .Add("Prm_Data_Len", d.Prm_Data_Len, unset.Prm_Data_Len);
    // Unlike the fixed arrays trimmed elsewhere, both parameter arrays print at their full size
    // once they differ from the default.
    if (d.Prm_Data != unset.Prm_Data) f.Text("Prm_Data", Hex(d.Prm_Data, d.Prm_Data.size()));
    if (d.Prm_Data_Modify != unset.Prm_Data_Modify)
        f.Text("Prm_Data_Modify", Hex(d.Prm_Data_Modify, d.Prm_Data_Modify.size()));
    f.Add("Num_Inp", d.Num_Inp, unset.Num_Inp)
        .Add("Num_Out", d.Num_Out, unset.Num_Out)
        .Add("Mod_Sel", d.Mod_Sel, unset.Mod_Sel)
        .Add("Prm_Data_Module", d.Prm_Data_Module, unset.Prm_Data_Module)
        .Add("Min_Slave_Intervall", d.Min_Slave_Intervall, unset.Min_Slave_Intervall)
        .Add("Mod_Conf_readed_from_Slave", d.Mod_Conf_readed_from_Slave,
             unset.Mod_Conf_readed_from_Slave)
        .Add("Ena_Sync", d.Ena_Sync, unset.Ena_Sync)
        .Add("Ena_Freeze", d.Ena_Freeze, unset.Ena_Freeze)
        .Add("Use_Usr_PRM_Manually", d.Use_Usr_PRM_Manually, unset.Use_Usr_PRM_Manually)
        .Add("Len_Usr_PRM_Manually", d.Len_Usr_PRM_Manually, unset.Len_Usr_PRM_Manually);
    if (d.Data_Usr_PRM_Manually != unset.Data_Usr_PRM_Manually)
        f.Text("Data_Usr_PRM_Manually",
               Used_Bytes(d.Data_Usr_PRM_Manually, d.Len_Usr_PRM_Manually));
    // The reset flags are compared and printed as int, so they appear as numbers.
    f.Add("Reset_Data_PROFI", int(d.Reset_Data_PROFI), int(unset.Reset_Data_PROFI))
        .Add("Reset_Data_Modbus", int(d.Reset_Data_Modbus), int(unset.Reset_Data_Modbus))
        .Add("TO_Modbus", d.TO_Modbus, unset.TO_Modbus)
        .Add("Send_in_Broadcast", d.Send_in_Broadcast, unset.Send_in_Broadcast)
        .Add("BACnet_Object_Read_List", d.BACnet_Object_Read_List, unset.BACnet_Object_Read_List)
        .Add("BACnet_Object_Write_List", d.BACnet_Object_Write_List, unset.BACnet_Object_Write_List)
        .Add("Num_Rec_Frames_CAN", d.Num_Rec_Frames_CAN, unset.Num_Rec_Frames_CAN);
    // Each frame array follows its count, with only the non-empty entries shown.
    Add_Frames(f, "Def_Rec_Frame_CAN", d.Def_Rec_Frame_CAN);
    f.Add("Num_Send_Frames_CAN", d.Num_Send_Frames_CAN, unset.Num_Send_Frames_CAN);
    Add_Frames(f, "Def_Send_Frame_CAN", d.Def_Send_Frame_CAN);
    f.Add("MQTT_Publish_List", d.MQTT_Publish_List, unset.MQTT_Publish_List)
        .Add("MQTT_Subscribe_List", d.MQTT_Subscribe_List, unset.MQTT_Subscribe_List)
        .Add("IEC61850_Server_List", d.IEC61850_Server_List, unset.IEC61850_Server_List)
        .Add("GSD_Name_Broken", d.GSD_Name_Broken, unset.GSD_Name_Broken);
}

} // namespace profibus
