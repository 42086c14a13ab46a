/*
 * Builds, for each device type, an ordered table of keys that ties each element of the parameter
 * file to a window field, a kind and two defaults, and drives writing, reading and defaulting from
 * that one table. Pargen_Keys builds a type's table on first request and caches it, so
 * Pargen_Document writes and Pargen_Read reads by the same list in the same order. Saving turns
 * the fields into a document and writes it only once the size guard passes. Loading goes through
 * Pargen_Load_Tree and then converts each element by its kind, falling back to the key's default;
 * a missing file gives the missing-file defaults instead of an error.
 */
#include "shell/Upargen_Store.h"

#include "platform/FileIO.h"
#include "platform/XmlDoc.h"
#include "shell/Comon.h"
#include "shell/File_Bounds.h"

#include <QFile>

namespace shell {

namespace {

using K = TPargen_Kind;

// Fills every member of a key. file_def copies def unless one is given, so the two defaults differ
// only where a caller passes both, as for the input-register check boxes ("0" when the element is
// missing, "1" when the file is missing).
TPargen_Key Key(const char* key, const char* field, K kind, const QString& def = {},
                std::optional<QString> file_def = std::nullopt, int items = 0, bool lower = false) {
    TPargen_Key k;
    k.key = QString::fromLatin1(key);
    k.field = QString::fromLatin1(field);
    k.kind = kind;
    k.def = def;
    k.file_def = file_def ? *file_def : k.def;
    k.items = items;
    k.lower = lower;
    return k;
}

// Text keys default to the empty text unless a default is given.
TPargen_Key Text(const char* key, const char* field, const char* def = "") {
    return Key(key, field, K::Text, QString::fromLatin1(def));
}

// Check boxes default to "0" in both cases. The kind argument lets the TLS (Check_Int1) and BACnet
// (Check_If_Type0/1) variants reuse it.
TPargen_Key Check(const char* key, const char* field, K kind = K::Check) {
    return Key(key, field, kind, QStringLiteral("0"));
}

// The default is the item index as text, and items bounds what Read_Value accepts: Index(..., 10,
// 11) defaults to "10" and accepts 0 to 10.
TPargen_Key Index(const char* key, const char* field, int def, int items) {
    return Key(key, field, K::Index, QString::number(def), std::nullopt, items);
}

// Four numbered keys of one address row, "<key>1" to "<key>4" (or "<key>1<suffix>").
void Row(QVector<TPargen_Key>& v, const QString& key, const QString& suffix, const QString& field,
         const QStringList& defs) {
    // Numbers from 1 and puts the suffix only on the key. Row "Eth_IP" with suffix "_Dest" and
    // field "E_Eth_Comp_IP" gives keys Eth_IP1_Dest..Eth_IP4_Dest and fields
    // E_Eth_Comp_IP1..E_Eth_Comp_IP4.
    for (int i = 0; i < 4; ++i) {
        TPargen_Key k;
        k.key = key + QString::number(i + 1) + suffix;
        k.field = field + QString::number(i + 1);
        k.kind = K::Text;
        // QStringList::value gives an empty text past the end, so a short defaults list leaves the
        // remaining octets empty.
        k.def = defs.value(i);
        k.file_def = k.def;
        v.append(k);
    }
}

const QStringList Ip_Defs{"192", "168", "0", "5"};
const QStringList Sm_Defs{"255", "255", "255", "0"};
const QStringList Gat_Defs{"192", "168", "0", "1"};

// Every device type but 15 starts with these keys. Type 3 leaves out the two check boxes, so its
// file has no Profi_Sync or Profi_Freeze element.
void Common(QVector<TPargen_Key>& v, int dt) {
    v.append(Text("Profi_ID", "E_Pro_ID", "20"));
    v.append(Index("Profi_Baud", "CB_Pro_Baud", 10, 11));
    if (dt != 3) {
        v.append(Check("Profi_Sync", "CB_Pro_Sync"));
        v.append(Check("Profi_Freeze", "CB_Pro_Freeze"));
    }
}

// The one Ethernet interface of the model: fields "<prefix>IP1".."<prefix>GAT4" and the port
// field (by default "<prefix>Port").
void Ethernet(QVector<TPargen_Key>& v, const QString& prefix, const char* gat_check,
              const char* port_def, bool fixed_port = false, const char* port_field = nullptr) {
    // The element names are the same for every type that calls this; only the window field names
    // vary with the prefix. The gateway check box is appended between the mask and gateway rows,
    // and that fixes its place in the written file.
    Row(v, QStringLiteral("Eth_IP"), {}, prefix + QStringLiteral("IP"), Ip_Defs);
    Row(v, QStringLiteral("Eth_SM"), {}, prefix + QStringLiteral("SM"), Sm_Defs);
    v.append(Check("Eth_EN_GAT", gat_check));
    Row(v, QStringLiteral("Eth_GAT"), {}, prefix + QStringLiteral("GAT"), Gat_Defs);
    // An explicit port_field overrides the derived name. Type 9 passes "E_PORT", because its
    // prefix "E_" would otherwise give "E_Port".
    const QByteArray port =
        port_field ? QByteArray(port_field) : (prefix + QStringLiteral("Port")).toLatin1();
    // A fixed port is written as port_def whatever the field holds, and Pargen_Read puts port_def
    // back into the field.
    if (fixed_port)
        v.append(Key("Eth_PORT", port.constData(), K::Fixed_Text, QString::fromLatin1(port_def)));
    else
        v.append(Text("Eth_PORT", port.constData(), port_def));
}

// Adds the Eth_IP and Eth_SM rows without a gateway or port. The types that call it (0, 5, 8, 11)
// call no Ethernet, so those element names appear once in their tables.
void Program_Port(QVector<TPargen_Key>& v) {
    Row(v, QStringLiteral("Eth_IP"), {}, QStringLiteral("E_Prog_IP"), Ip_Defs);
    Row(v, QStringLiteral("Eth_SM"), {}, QStringLiteral("E_Prog_SM"), Sm_Defs);
}

void DeviceNet(QVector<TPargen_Key>& v) {
    v.append(Text("DN_ID_Device", "E_DN_ID", "3"));
    v.append(Index("DN_Baud", "CB_DN_Baud", 2, 3));
    v.append(Text("DN_Num_Byte_IN", "E_DN_ByteIN", "30"));
    v.append(Text("DN_Num_Byte_OUT", "E_DN_ByteOUT", "25"));
}

void CANopen(QVector<TPargen_Key>& v) {
    v.append(Text("CANopen_ID", "E_ID_CANopen", "5"));
    v.append(Index("CANopen_Baud", "CB_Baud_CANopen", 8, 9));
    v.append(Check("CANopen_Set_Operational", "CB_Set_Ope_CANopen"));
    v.append(Check("CANopen_Net_Operational", "CB_Net_Ope_CANopen"));
    v.append(Text("CANopen_Delay", "E_NO_Delay_CANopen", "10"));
    v.append(Text("CANopen_SDO_Timeout", "E_SDO_TO_CANopen", "10000"));
}

// Type 15 gets a complete set of its own and returns before Common. Every other type gets Common
// followed by its own keys, and a type with no case keeps only the Common keys.
QVector<TPargen_Key> Build_Keys(int dt) {
    QVector<TPargen_Key> v;
    if (dt == 15) {
        v.append(Text("Profi_ID", "E_PROFIBUS_Master_ID_Device", "20"));
        v.append(Index("Profi_Baud", "CB_PROFIBUS_Master_Baudrate", 10, 11));
        v.append(Text("MQTT_Server_URL", "E_MQTT_Server"));
        v.append(Text("MQTT_Server_Port", "E_MQTT_Server_Port", "1883"));
        v.append(Text("MQTT_Client_ID", "E_MQTT_Client_ID"));
        v.append(Text("MQTT_Keep_Alive", "E_MQTT_Keep_Alive"));
        v.append(Check("MQTT_Clean_Session", "CB_MQTT_Clean_Session"));
        v.append(Check("MQTT_WillFlag", "CB_MQTT_WillFlag"));
        v.append(Text("MQTT_Will_Topic_Name", "E_MQTT_Will_TopicName"));
        v.append(Text("MQTT_Will_Message", "E_MQTT_Will_Message"));
        v.append(Check("MQTT_Will_Retained", "CB_MQTT_Will_Retained"));
        v.append(Index("MQTT_Will_QoS", "CB_MQTT_Will_QoS", 0, 3));
        v.append(Text("MQTT_Username", "E_MQTT_Username"));
        v.append(Text("MQTT_Password", "E_MQTT_Password"));
        v.append(Text("MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time"));
        Row(v, QStringLiteral("Ethernet_IP"), {}, QStringLiteral("E_Ethernet_IP"),
            {"192", "168", "0", "10"});
        Row(v, QStringLiteral("Ethernet_SM"), {}, QStringLiteral("E_Ethernet_SM"), Sm_Defs);
        Row(v, QStringLiteral("Ethernet_GAT"), {}, QStringLiteral("E_Ethernet_GAT"), Gat_Defs);
        v.append(Check("Ethernet_EN_GAT", "CB_Ethernet_En_GAT"));
        Row(v, QStringLiteral("Ethernet_DNS"), {}, QStringLiteral("E_Ethernet_DNS"),
            {"8", "8", "8", "8"});
        v.append(Check("Ethernet_EN_DNS", "CB_Ethernet_DNS"));
        v.append(Check("TLS_Enable", "CB_TLS_Enable", K::Check_Int1));
        v.append(Check("TLS_En_Server_Auth", "CB_TLS_En_Server_Auth", K::Check_Int1));
        v.append(Text("TLS_Server_Auth_Certificate", "E_TLS_Server_Cert"));
        v.append(Check("TLS_En_Client_Auth", "CB_TLS_En_Client_Auth", K::Check_Int1));
        v.append(Text("TLS_Client_Auth_Certificate", "E_TLS_Client_Cert"));
        v.append(Text("TLS_Client_Auth_Key", "E_TLS_Client_Cert_Key"));
        v.append(Text("TLS_Client_Auth_Key_Password", "E_TLS_Client_Cert_Key_Pass"));
        // Both defaults are the NTP server from Pargen_Default_NTP_Server.
        v.append(Key("NTP_Server_URL", "E_NTP_Server_URL", K::Text, Pargen_Default_NTP_Server()));
        v.append(Text("NTP_Poll_Time", "E_NTP_Poll_Time", "1000"));
        return v;
    }

    Common(v, dt);
    switch (dt) {
    case 0:
        v.append(Index("Modbus_Baud", "CB_Mod_Baud", 7, 8));
        v.append(Index("Modbus_Parity", "CB_Mod_Par", 0, 3));
        v.append(Text("Modbus_Answer_Delay", "E_Answer_Delay", "0"));
        // A missing element reads as unchecked, while a missing file gives checked.
        v.append(Key("Modbus_Slave_READ_INPUT_REG", "CB_Modbus_Slave_Read_IR", K::Check,
                     QStringLiteral("0"), QStringLiteral("1")));
        Program_Port(v);
        break;
    case 1:
        Ethernet(v, QStringLiteral("E_ModTCPSlave_"), "CB_ModTCPSlave_En_GAT", "502");
        v.append(Key("Modbus_TCP_Slave_READ_INPUT_REG", "CB_Modbus_TCP_Slave_Read_IR", K::Check,
                     QStringLiteral("0"), QStringLiteral("1")));
        v.append(Check("Modbus_TCP_Slave_SWAPBYTES", "CB_Modbus_TCP_SLave_SwapBytes"));
        break;
    case 2:
    case 3:
        Ethernet(v, QStringLiteral("E_Eth_"), "CB_Eth_En_GAT", "502");
        // The destination address reuses the Eth_IP stem with the "_Dest" suffix, so its keys do
        // not clash with the row Ethernet adds.
        Row(v, QStringLiteral("Eth_IP"), QStringLiteral("_Dest"), QStringLiteral("E_Eth_Comp_IP"),
            {"192", "168", "0", "6"});
        v.append(Text("Eth_PORT_Dest", "E_Eth_Comp_Port", "10001"));
        break;
    case 4:
        // Passing true makes the port a Fixed_Text key holding "44818".
        Ethernet(v, QStringLiteral("E_EthNetIP_"), "CB_EthNetIP_En_GAT", "44818", true);
        v.append(Text("Num_Byte_IN", "E_EthNetIP_NByteIN", "500"));
        v.append(Text("Num_Byte_OUT", "E_EthNetIP_NByteOUT", "500"));
        break;
    case 5:
        DeviceNet(v);
        Program_Port(v);
        break;
    case 6:
    // Device types 6, 16 and 1006 share one key set.
    case 16:
    case 1006:
        Ethernet(v, QStringLiteral("E_PROFINET_"), "CB_PROFINET_En_GAT", "34964");
        // Because lower is set, Read_Value and Default_Value lower the text. Both defaults
        // therefore end up as "devicename1": "DeviceName1" lowered equals the file default.
        v.append(Key("Profinet_Name_Of_Station", "E_PROFINET_Name_Station", K::Text,
                     QStringLiteral("DeviceName1"), QStringLiteral("devicename1"), 0, true));
        v.append(Check("PROFINET_ENABLE_DIAGNOSTIC", "CB_PROFINET_En_Diagnostic"));
        v.append(
            Check("PROFINET_ENABLE_EXTENDED_DIAGNOSTIC", "CB_PROFINET_En_Extended_Diagnostic"));
        break;
    case 7:
        v.append(Index("BACnet_Type", "CB_BACnet_Type", 0, 2));
        Ethernet(v, QStringLiteral("E_BACnet_"), "CB_BACnet_En_GAT", "47808");
        v.append(Text("BACnet_Device_Name", "E_BACnet_Name_Station", "bacnet_name1"));
        v.append(Text("BACnet_Device_Identifier", "E_BACnet_Dev_Ident", "12345"));
        // This key and the one at the end of the case share the element BACnet_Desc_Chars_Limit
        // but edit different fields. Pargen_Document writes only the one whose kind matches the
        // CB_BACnet_Type index, and Pargen_Read fills both fields from the first element of that
        // name.
        v.append(Check("BACnet_Desc_Chars_Limit", "CB_BACnet_IP_Desc_Limit", K::Check_If_Type0));
        v.append(Check("BACnet_EN_BBMD", "CB_BACnet_IP_EN_BBMD"));
        v.append(Check("BACnet_EN_FDR", "CB_BACnet_IP_EN_FDR"));
        v.append(Index("BACnet_Ser_Baudrate", "CB_BACnet_Slave_Ser_Baud", 3, 8));
        v.append(Index("BACnet_Ser_Parity", "CB_BACnet_Slave_Ser_Parity", 0, 3));
        v.append(Text("BACnet_Ser_ID", "E_BACnet_Slave_Ser_ID", "0"));
        v.append(Key("BACnet_Ser_NAME_STA", "E_BACnet_Slave_Ser_Name_Station", K::Text,
                     QStringLiteral("devicename1"), std::nullopt, 0, true));
        v.append(Text("BACnet_Ser_Max_Master", "E_BACnet_Slave_Ser_MaxMaster", "1"));
        v.append(Text("BACnet_Ser_Max_Info_Frames", "E_BACnet_Slave_Ser_MaxInfoFrames", "1"));
        v.append(Text("BACnet_Ser_DEV_IDE", "E_BACnet_Ser_Dev_Ide", "1"));
        v.append(Text("BACnet_Ser_Network", "E_BACnet_Ser_Network", "1"));
        v.append(Check("BACnet_Desc_Chars_Limit", "CB_BACnet_MSTP_Desc_Limit", K::Check_If_Type1));
        break;
    case 8:
        CANopen(v);
        Program_Port(v);
        break;
    case 9:
        // The BACnet client window of this model addresses its requests by the BACnet type
        // chosen here, so the type is kept under the key that window reads. The BACnet/IP and
        // MS/TP settings follow under the keys the BACnet server model uses for the same values,
        // with the values the window shows by design as their defaults.
        v.append(Index("BACnet_Master_Type", "CB_BACnet_Type", 0, 2));
        // The prefix "E_" would derive the field "E_Port", so the port field is named explicitly.
        Ethernet(v, QStringLiteral("E_"), "CB_EN_GAT", "47808", false, "E_PORT");
        v.append(Key("BACnet_Device_Name", "Edit1", K::Text, QStringLiteral("devicename1"),
                     std::nullopt, 0, true));
        v.append(Text("BACnet_Device_Identifier", "E_BACnet_Dev_Ide", "47808"));
        v.append(Index("BACnet_Ser_Baudrate", "CB_BACnet_Ser_Baud", 7, 8));
        v.append(Index("BACnet_Ser_Parity", "CB_BACnet_Ser_Parity", 0, 3));
        v.append(Text("BACnet_Ser_ID", "E_BACnet_Ser_ID", "0"));
        v.append(Key("BACnet_Ser_NAME_STA", "E_BACnet_Ser_Name_Station", K::Text,
                     QStringLiteral("devicename1"), std::nullopt, 0, true));
        v.append(Text("BACnet_Ser_Max_Master", "E_BACnet_Ser_MaxMaster", "1"));
        v.append(Text("BACnet_Ser_Max_Info_Frames", "E_BACnet_Ser_MaxInfoFrames", "1"));
        break;
    case 10:
        DeviceNet(v);
        break;
    case 11:
        v.append(Index("CAN_Baud", "CB_Baud_CAN", 8, 9));
        Program_Port(v);
        break;
    case 12:
        v.append(Index("CAN_Baud", "CB_Baud_CAN", 8, 9));
        break;
    case 13:
        CANopen(v);
        break;
    case 14:
        // Type 14 has its own element names for the address, mask, gateway and DNS rows, with its
        // own address defaults.
        Row(v, QStringLiteral("IEC61850_Server_IP"), {}, QStringLiteral("E_IEC61850_Server_IP"),
            {"192", "168", "2", "10"});
        Row(v, QStringLiteral("IEC61850_Server_SM"), {}, QStringLiteral("E_IEC61850_Server_SM"),
            Sm_Defs);
        v.append(Check("IEC61850_Server_EN_GAT", "CB_IEC61850_Server_En_GAT"));
        Row(v, QStringLiteral("IEC61850_Server_GAT"), {}, QStringLiteral("E_IEC61850_Server_GAT"),
            {"192", "168", "2", "1"});
        v.append(Check("IEC61850_Server_EN_DNS", "CB_IEC61850_Server_En_DNS"));
        Row(v, QStringLiteral("IEC61850_Server_DNS"), {}, QStringLiteral("E_IEC61850_Server_DNS"),
            {"8", "8", "8", "8"});
        v.append(Text("IEC61850_Server_Port", "E_IEC61850_Server_Port", "102"));
        v.append(Text("IEC61850_Server_Password", "E_IEC61850_Server_Password"));
        // Check_Int1 reads as checked when the text converts to 1 rather than only on the exact
        // text "1".
        v.append(Check("TLS_Server_Enable", "CB_TLS_Server_Enable", K::Check_Int1));
        v.append(Text("TLS_Server_Key", "E_TLS_Server_Key"));
        v.append(Text("TLS_Server_Key_Password", "E_TLS_Server_Key_Pass"));
        v.append(Text("TLS_Server_Server_Certificate", "E_TLS_Server_Server_Cert"));
        v.append(Text("TLS_Server_Root_Certificate", "E_TLS_Server_Root_Cert"));
        v.append(
            Check("TLS_Server_Enable_Known_Cert", "CB_TLS_Server_En_Known_Cert", K::Check_Int1));
        v.append(Key("NTP_Server_URL", "E_NTP_Server", K::Text, Pargen_Default_NTP_Server()));
        v.append(Text("NTP_Poll_Time", "E_NTP_PollTime", "1000"));
        break;
    default:
        break;
    }
    return v;
}

// Converts an element's text to the field's written form by kind. Text passes through unchanged,
// or lowered for lower-case keys.
QString Read_Value(const TPargen_Key& k, const QString& text) {
    switch (k.kind) {
    case K::Text:
        return k.lower ? text.toLower() : text;
    case K::Index: {
        // A text Str_To_Int rejects takes the key's default. A number outside 0..items-1 reads as
        // "-1", no item: with 3 items, "3" gives "-1" and "x" gives the default.
        const auto v = Str_To_Int(text);
        if (!v) return k.def;
        return *v >= 0 && *v < k.items ? QString::number(*v) : QStringLiteral("-1");
    }
    case K::Check:
    case K::Check_If_Type0:
    case K::Check_If_Type1:
        // Only the exact text "1" reads as checked; any other text, the empty one included, gives
        // "0".
        return text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    case K::Check_Int1:
        return Str_To_Int(text) == 1 ? QStringLiteral("1") : QStringLiteral("0");
    // A fixed key ignores the file and takes its default.
    case K::Fixed_Text:
        return k.def;
    }
    return k.def;
}

// Uses file_def only when the whole file is missing and def otherwise, lowered for lower-case
// keys.
QString Default_Value(const TPargen_Key& k, bool file_missing) {
    const QString& d = file_missing ? k.file_def : k.def;
    return k.lower ? d.toLower() : d;
}

} // namespace

// A missing field or a text Str_To_Int rejects gives -1, the same as no item selected.
int TPargen_Fields::Index(const QString& field) const {
    return Str_To_Int(values_.value(field)).value_or(-1);
}

// Builds a type's table on the first call. Later calls return the cached table, so each caller
// walks the same keys in the same order.
const QVector<TPargen_Key>& Pargen_Keys(int device_type) {
    static QMap<int, QVector<TPargen_Key>> cache;
    auto it = cache.find(device_type);
    if (it == cache.end()) it = cache.insert(device_type, Build_Keys(device_type));
    return *it;
}

// Types with no case, such as 9, 10, 13 and 16, get "1.000". Types 6 and 1006 share a value, and
// so do 12 and 15.
QString Pargen_Version_Comment(int device_type) {
    const char* v = "1.000";
    switch (device_type) {
    case 0:
        v = "1.502";
        break;
    case 1:
        v = "1.209";
        break;
    case 2:
        v = "1.517";
        break;
    case 3:
        v = "1.217";
        break;
    case 4:
        v = "1.012";
        break;
    case 5:
        v = "1.101";
        break;
    case 6:
    case 1006:
        v = "1.113";
        break;
    case 7:
        v = "1.201";
        break;
    case 8:
        v = "1.007";
        break;
    case 11:
        v = "2.002";
        break;
    case 12:
    case 15:
        v = "1.001";
        break;
    case 14:
        v = "1.102";
        break;
    default:
        break;
    }
    return QStringLiteral("SW_VERSION = ") + QString::fromLatin1(v);
}

// Each list has as many entries as the items count of the Index keys for its fields: 11 for the
// Profibus baud rates, 8 serial, 9 CAN, 3 DeviceNet. An unknown field gives an empty list.
QStringList Pargen_Items(const QString& field) {
    static const QStringList profi{"9600", "19200", "31.25K", "45.45K", "93.75K", "187.5K",
                                   "500K", "1.5M",  "3.0M",   "6.0M",   "115.2K"};
    static const QStringList serial{"1200",  "2400",  "4800",  "9600",
                                    "19200", "38400", "57600", "115200"};
    static const QStringList can{"10K",  "20K",  "50K",  "100K", "125K",
                                 "250K", "500K", "800K", "1000K"};
    if (field == QLatin1String("CB_Pro_Baud") ||
        field == QLatin1String("CB_PROFIBUS_Master_Baudrate"))
        return profi;
    if (field == QLatin1String("CB_Mod_Baud") ||
        field == QLatin1String("CB_BACnet_Slave_Ser_Baud") ||
        field == QLatin1String("CB_BACnet_Ser_Baud"))
        return serial;
    if (field == QLatin1String("CB_BACnet_Slave_Ser_Parity") ||
        field == QLatin1String("CB_BACnet_Ser_Parity"))
        return {"NONE", "ODD", "EVEN"};
    if (field == QLatin1String("CB_DN_Baud")) return {"125K", "250K", "500K"};
    if (field == QLatin1String("CB_Baud_CANopen") || field == QLatin1String("CB_Baud_CAN"))
        return can;
    if (field == QLatin1String("CB_BACnet_Type")) return {"BACnet/IP", "BACnet MS/TP"};
    if (field == QLatin1String("CB_MQTT_Will_QoS")) return {"0", "1", "2"};
    return {};
}

QString Pargen_Default_NTP_Server() {
    return QStringLiteral("pool.ntp.org");
}

// Fills the same values as the missing-file branch of Pargen_Load, without touching any file.
TPargen_Fields Pargen_File_Defaults(int device_type) {
    TPargen_Fields f;
    for (const TPargen_Key& k : Pargen_Keys(device_type))
        f.Set_Text(k.field, Default_Value(k, true));
    return f;
}

// Appends one child per key in table order, skipping only the BACnet check boxes whose type does
// not match.
QDomDocument Pargen_Document(int device_type, const TPargen_Fields& fields) {
    QDomDocument doc;
    QDomElement root = plat::Xml_Add_Root(doc, QStringLiteral("Par_Gen"));
    plat::Xml_Add_Comment(doc, Pargen_Version_Comment(device_type));
    // Read once for the conditional check boxes. A type without the CB_BACnet_Type field gets -1,
    // which matches neither kind, so both of those elements are left out.
    const int bacnet_type = fields.Index(QStringLiteral("CB_BACnet_Type"));
    for (const TPargen_Key& k : Pargen_Keys(device_type)) {
        QString value;
        switch (k.kind) {
        case K::Text:
            value = fields.Text(k.field);
            break;
        case K::Index:
            // Writes -1 when the field is missing or not a number.
            value = QString::number(fields.Index(k.field));
            break;
        case K::Check:
        case K::Check_Int1:
            // Check_Int1 is written as "1" or "0" like Check; its integer rule applies only when
            // reading.
            value = fields.Checked(k.field) ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case K::Check_If_Type0:
        case K::Check_If_Type1:
            // The continue skips Xml_Add_Text_Child, so the element is not written at all rather
            // than written as "0".
            if (bacnet_type != (k.kind == K::Check_If_Type0 ? 0 : 1)) continue;
            value = fields.Checked(k.field) ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case K::Fixed_Text:
            // A fixed key writes its default whatever the field holds.
            value = k.def;
            break;
        }
        plat::Xml_Add_Text_Child(doc, root, k.key, value);
    }
    return doc;
}

bool Pargen_Save(const QString& path, int device_type, const TPargen_Fields& fields,
                 QString* error) {
    // Serialises first, so the size guard judges the exact bytes that would be written. When it
    // refuses, Pargen_Save returns false before any write.
    const QByteArray bytes = plat::Xml_Bytes(Pargen_Document(device_type, fields));
    if (!Within_Size_Guard(path, bytes.size(), Size_Guard(TFile_Kind::Pargen), error)) return false;
    // Owner read and write only, since the fields include passwords and keys.
    return plat::Write_File_Atomic(path, bytes, error,
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool Pargen_Load_Tree(const QString& path, plat::Xml_Tree& tree, QString* error) {
    QString why;
    plat::Xml_Bound_Passed passed;
    if (plat::Xml_Load_File(path, tree, &why, Size_Guard(TFile_Kind::Pargen), Pargen_Bound(),
                            &passed))
        return true;
    // When the loader reports a line in the bound result, the message comes from Bound_Message;
    // otherwise it is the loader's own reason.
    if (error) *error = passed.Line > 0 ? Bound_Message(path, passed) : why;
    return false;
}

// Sets the field of every key of the type. Fields in `fields` that belong to no key of the type
// keep their values.
void Pargen_Read(const plat::Xml_Tree& tree, int device_type, TPargen_Fields& fields) {
    const plat::Xml_Node root = plat::Xml_Root(tree);
    for (const TPargen_Key& k : Pargen_Keys(device_type)) {
        // Fixed keys ignore the file, so a changed value in it is replaced by the default.
        if (k.kind == K::Fixed_Text) {
            fields.Set_Text(k.field, k.def);
            continue;
        }
        const plat::Xml_Node e = plat::Xml_Child(root, k.key);
        bool is_text = false;
        const QString text = plat::Xml_Text(e, &is_text);
        // A missing element or one without text takes def rather than file_def, because the file
        // itself exists.
        fields.Set_Text(k.field, is_text ? Read_Value(k, text) : Default_Value(k, false));
    }
}

TPargen_Load Pargen_Load(const QString& path, int device_type, TPargen_Fields& fields,
                         QString* error) {
    // A missing file is no error: the fields get the missing-file defaults and *error is left
    // untouched.
    if (!QFile::exists(path)) {
        for (const TPargen_Key& k : Pargen_Keys(device_type))
            fields.Set_Text(k.field, Default_Value(k, true));
        return TPargen_Load::Missing;
    }
    plat::Xml_Tree tree;
    // Pargen_Read runs only after a successful load, so on Malformed the fields keep their earlier
    // values.
    if (!Pargen_Load_Tree(path, tree, error)) return TPargen_Load::Malformed;
    Pargen_Read(tree, device_type, fields);
    return TPargen_Load::Loaded;
}

std::optional<QString> Pargen_Key_Text(const plat::Xml_Tree& tree, const QString& key) {
    bool is_text = false;
    const QString text = plat::Xml_Text(plat::Xml_Child(plat::Xml_Root(tree), key), &is_text);
    if (!is_text) return std::nullopt;
    return text;
}

std::optional<QString> Pargen_File_Key_Text(const QString& path, const QString& key,
                                            QString* error) {
    // Cleared first, so nullopt with an empty error means a missing file, element or text rather
    // than a read failure.
    if (error) error->clear();
    if (!QFile::exists(path)) return std::nullopt;
    plat::Xml_Tree tree;
    if (!Pargen_Load_Tree(path, tree, error)) return std::nullopt;
    return Pargen_Key_Text(tree, key);
}

} // namespace shell
