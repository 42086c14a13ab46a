// The 2048-byte parameter header of bank.bin, and the pargen.xml fields that go into the
// parameter blocks of the device types without a header.
#include "compiler/Usavebincc_Net.h"
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_State.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"

#include <QFileInfo>

namespace compiler {

namespace {

// Linear membership test of a device type against a list.
bool Is_One_Of(int dt, std::initializer_list<int> types) {
    for (int t : types)
        if (t == dt) return true;
    return false;
}

// The mode byte stored at header offset 59. Any type not listed, such as 2, gets 0x00.
uint8_t Mode_Code(int dt) {
    switch (dt) {
    case 0:
    case 9:
        return 0x20;
    case 1:
        return 0x40;
    case 3:
        return 0x04;
    case 4:
        return 0x80;
    case 5:
    case 10:
        return 0x18;
    case 6:
    case 16:
    case 1006:
        return 0xC0;
    case 8:
    case 13:
        return 0x10;
    default:
        return 0x00;
    }
}

struct TIp_Fields {
    std::array<uint8_t, 4> ip{};
    std::array<uint8_t, 4> mask{};
    std::array<uint8_t, 4> gateway{255, 255, 255, 255};
};

// Each value is cut to its low 8 bits; for example, 300 becomes 44.
std::array<uint8_t, 4> Required_Octets(const TPargen& p, const char* const keys[4]) {
    std::array<uint8_t, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(p.Required(keys[i]));
    return out;
}

// Like Required_Octets, but each key has its own fallback, which p.Number takes.
std::array<uint8_t, 4> Octets(const TPargen& p, const char* const keys[4],
                              std::array<int32_t, 4> fallbacks) {
    std::array<uint8_t, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(p.Number(keys[i], fallbacks[i]));
    return out;
}

const char* const Eth_IP[4] = {"Eth_IP1", "Eth_IP2", "Eth_IP3", "Eth_IP4"};
const char* const Eth_SM[4] = {"Eth_SM1", "Eth_SM2", "Eth_SM3", "Eth_SM4"};
const char* const Eth_GAT[4] = {"Eth_GAT1", "Eth_GAT2", "Eth_GAT3", "Eth_GAT4"};

// Address, mask and gateway of the header (and of the BACnet block of device type 7).
TIp_Fields Read_Ethernet(const TPargen& p, int dt) {
    // Types 10 and 13 get a fixed address that ignores the file. Types 0, 5 and 8 need address and
    // mask but keep the all-255 gateway.
    TIp_Fields f;
    if (Is_One_Of(dt, {10, 13})) {
        f.ip = {192, 168, 2, 205};
        f.mask = {255, 255, 255, 0};
    } else if (Is_One_Of(dt, {0, 5, 8})) {
        f.ip = Required_Octets(p, Eth_IP);
        f.mask = Required_Octets(p, Eth_SM);
    } else if (dt == 9) {
        // The communication window of this type writes no address keys: the values it shows
        // by default stand in for missing ones.
        f.ip = Octets(p, Eth_IP, {192, 168, 0, 5});
        f.mask = Octets(p, Eth_SM, {255, 255, 255, 0});
    } else if (Is_One_Of(dt, {1, 2, 3, 4, 6, 7, 16, 1006})) {
        f.ip = Required_Octets(p, Eth_IP);
        f.mask = Required_Octets(p, Eth_SM);
        // The gateway keys are required even when Eth_EN_GAT turns the gateway off.
        const auto gw = Required_Octets(p, Eth_GAT);
        if (p.Required("Eth_EN_GAT") != 0) f.gateway = gw;
    }
    return f;
}

void Set_Octets(TByte_Writer& w, qsizetype offset, const std::array<uint8_t, 4>& octets) {
    for (int i = 0; i < 4; ++i)
        w.Set_U8(offset + i, octets[i]);
}

// Maps a Modbus ID (index) to a PROFIBUS address (value); 0xFF marks an unused ID. The map is
// filled only for device types 0 and 1. position counts slaves from 1, for the message only.
void Read_Modbus_Id_Map(TCompile_State& s, std::array<uint8_t, 256>& map) {
    map.fill(0xFF);
    if (s.Device_Type != 0 && s.Device_Type != 1) return;
    const TNet_File* net = Net_Profi(s);
    if (!net) return;
    int position = 0;
    for (const TNet_Node& device : net->Slaves) {
        ++position;
        const auto idText = Net_Child_Text(device, QLatin1StringView("ID"));
        if (!idText)
            Fail(Slave_Msg(QStringLiteral("no. %1").arg(position),
                           Compiler_Text(Txt_Slave_Element).arg(QStringLiteral("ID"))));
        // An ID that does not parse gives 1000, which becomes 232 after the cast and is skipped as
        // above 126.
        const uint8_t address = static_cast<uint8_t>(shell::Str_To_Int_Def(*idText, 1000));
        const auto modbus = Net_Child_Int(device, QLatin1StringView("ID_Modbus"));
        // Without ID_Modbus the slave's own address is its Modbus ID. When two slaves share a
        // Modbus ID, the later one wins.
        const uint8_t modbusId = modbus ? static_cast<uint8_t>(*modbus) : address;
        if (address <= 126) map[modbusId] = address;
    }
}

// Fields of the parameter blocks that the header reading writes for every device type.
void Set_Common_Block_Fields(TCompile_State& s, uint8_t profiId, uint32_t rate,
                             uint32_t syncFreeze) {
    // Writes the same values into both blocks for every device type, whichever of them that type
    // uses.
    s.Par_Gen_Block.Set_U8(129, profiId);
    s.BACnet_Par_Block.Set_U8(620, profiId);
    s.Par_Gen_Block.Set_U32(412, rate);
    s.BACnet_Par_Block.Set_U32(624, rate);
    // Or_U32 adds the sync and freeze bits to what the block already holds, instead of replacing
    // it.
    s.Par_Gen_Block.Or_U32(1588, syncFreeze);
    s.BACnet_Par_Block.Or_U32(628, syncFreeze);
    s.Par_Gen_Block.Set_U8(427, 2);
    s.Par_Gen_Block.Set_U16(52, 10000);
    if (s.Device_Type == 14 || s.Device_Type == 15) s.Par_Gen_Block.Set_U32(1584, 0);
}

// Type 7 passed to Read_Ethernet selects the branch where the gateway is enabled by a key.
// BACnet_Type 0 is read as IP (port, device identifier, BBMD/FDR flags); any other value is read
// as serial. Both write a 16-byte name at offset 588.
void Read_BACnet_Block(TCompile_State& s, const TPargen& p) {
    TByte_Writer& b = s.BACnet_Par_Block;
    const TIp_Fields f = Read_Ethernet(p, 7);
    Set_Octets(b, 40, f.ip);
    Set_Octets(b, 44, f.mask);
    Set_Octets(b, 48, f.gateway);
    b.Set_U16(58, 0xC0);
    const int32_t type = p.Number("BACnet_Type", 0);
    s.BACnet_Desc_Chars_Limit = p.Flag("BACnet_Desc_Chars_Limit") ? 1 : 0;
    QString name;
    const char* nameKey = nullptr;
    if (type == 0) {
        nameKey = "BACnet_Device_Name";
        b.Set_U16(104, static_cast<uint32_t>(p.Number("Eth_PORT", 47808)));
        b.Set_U32(168, static_cast<uint32_t>(p.Number("BACnet_Device_Identifier", 1)));
        uint32_t flags = 0;
        if (p.Flag("BACnet_EN_BBMD")) flags |= 1;
        if (p.Flag("BACnet_EN_FDR")) flags |= 2;
        b.Set_U32(604, flags);
    } else {
        static const uint32_t rates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
        // The index is cut to 8 bits, and anything from 8 up gives 9600; the default index 3 also
        // gives 9600. For example, -1 becomes 255 and then 9600.
        const auto index = static_cast<uint8_t>(p.Number("BACnet_Ser_Baudrate", 3));
        b.Set_U32(12, index < 8 ? rates[index] : 9600);
        b.Set_U16(18, static_cast<uint8_t>(p.Number("BACnet_Ser_Parity", 0)));
        b.Set_U16(16, 8);
        b.Set_U32(20, 1);
        b.Set_U8(332, static_cast<uint32_t>(p.Number("BACnet_Ser_ID", 0)));
        b.Set_U8(333, static_cast<uint32_t>(p.Number("BACnet_Ser_Max_Master", 1)));
        b.Set_U8(334, static_cast<uint32_t>(p.Number("BACnet_Ser_Max_Info_Frames", 1)));
        b.Set_U32(328, static_cast<uint32_t>(p.Number("BACnet_Ser_DEV_IDE", 0)));
        b.Set_U16(336, static_cast<uint32_t>(p.Number("BACnet_Ser_Network", 1)));
        nameKey = "BACnet_Ser_NAME_STA";
        // Serial mode stores the fixed port instead of reading Eth_PORT.
        b.Set_U16(104, 47808);
    }
    name = p.Text(nameKey, QStringLiteral("bacnet_name1"));
    b.Set_Fixed_Text(588, 16, name, QString::fromLatin1(nameKey));
}

// UTF-8 byte count plus one for a terminator, so an empty text gives 1.
uint32_t Utf8_Length(const QString& text) {
    return static_cast<uint32_t>(text.toUtf8().size()) + 1;
}

// Writes into Par_Gen_Block. The gateway is replaced by all 255 when IEC61850_Server_EN_GAT is
// off. Each DNS octet comes from its key when present, else 8, and all four are zeroed when
// IEC61850_Server_EN_DNS is off.
void Read_IEC61850_Block(TCompile_State& s, const TPargen& p) {
    TByte_Writer& b = s.Par_Gen_Block;
    static const char* const ip[4] = {"IEC61850_Server_IP1", "IEC61850_Server_IP2",
                                      "IEC61850_Server_IP3", "IEC61850_Server_IP4"};
    static const char* const sm[4] = {"IEC61850_Server_SM1", "IEC61850_Server_SM2",
                                      "IEC61850_Server_SM3", "IEC61850_Server_SM4"};
    static const char* const gat[4] = {"IEC61850_Server_GAT1", "IEC61850_Server_GAT2",
                                       "IEC61850_Server_GAT3", "IEC61850_Server_GAT4"};
    static const char* const dns[4] = {"IEC61850_Server_DNS1", "IEC61850_Server_DNS2",
                                       "IEC61850_Server_DNS3", "IEC61850_Server_DNS4"};
    Set_Octets(b, 40, Octets(p, ip, {192, 168, 2, 205}));
    Set_Octets(b, 44, Octets(p, sm, {255, 255, 255, 0}));
    Set_Octets(b, 48, Octets(p, gat, {192, 168, 2, 1}));
    if (!p.Flag("IEC61850_Server_EN_GAT")) Set_Octets(b, 48, {255, 255, 255, 255});
    static const int32_t dnsText[4] = {192, 168, 2, 1};
    for (int i = 0; i < 4; ++i)
        b.Set_U8(1420 + i, p.Has(dns[i]) ? static_cast<uint32_t>(p.Number(dns[i], dnsText[i])) : 8);
    if (!p.Flag("IEC61850_Server_EN_DNS")) Set_Octets(b, 1420, {0, 0, 0, 0});
    b.Set_U32(64, static_cast<uint32_t>(p.Number("NTP_Poll_Time", 1000)));
    s.NTP_Server_Text = p.Text("NTP_Server_URL");

    TIEC61850& r = s.IEC61850;
    r.port = static_cast<uint16_t>(p.Number("IEC61850_Server_Port", 102));
    r.Password = p.Text("IEC61850_Server_Password");
    r.TLS_Enable = static_cast<uint32_t>(p.Number("TLS_Server_Enable", 0));
    // With TLS off, the key, password and certificates stay empty, yet their lengths are still
    // stored, as 1 each.
    const bool tls = r.TLS_Enable != 0;
    r.TLS_Data.key = tls ? p.Text("TLS_Server_Key") : QString();
    r.TLS_Data.Key_Password = tls ? p.Text("TLS_Server_Key_Password") : QString();
    r.TLS_Data.Server_Cert.Certificate = tls ? p.Text("TLS_Server_Server_Certificate") : QString();
    r.TLS_Data.Root_Cert.Certificate = tls ? p.Text("TLS_Server_Root_Certificate") : QString();
    r.TLS_Data.Known_Cert_En =
        tls ? static_cast<uint32_t>(p.Number("TLS_Server_Enable_Known_Cert", 0)) : 0;
    r.TLS_Data.Key_Length = Utf8_Length(r.TLS_Data.key);
    r.TLS_Data.Server_Cert.Certificate_Length = Utf8_Length(r.TLS_Data.Server_Cert.Certificate);
    r.TLS_Data.Root_Cert.Certificate_Length = Utf8_Length(r.TLS_Data.Root_Cert.Certificate);
}

// Mode is always 2. Addresses come from the Ethernet_* keys, not the Eth_* keys used by the
// header.
void Read_MQTT_Block(TCompile_State& s, const TPargen& p) {
    TMQTT& m = s.MQTT;
    m.Mode = 2;
    m.Server_Address = p.Text("MQTT_Server_URL");
    m.Server_Port = static_cast<uint16_t>(p.Number("MQTT_Server_Port", 1883));
    auto& c = m.Connect_Data;
    c.ClientID.CString = p.Text("MQTT_Client_ID");
    c.KeepAliveInterval = static_cast<uint16_t>(p.Number("MQTT_Keep_Alive", 0));
    c.CleanSession = static_cast<uint8_t>(p.Number("MQTT_Clean_Session", 0));
    c.WillFlag = static_cast<uint8_t>(p.Number("MQTT_WillFlag", 0));
    c.Will.TopicName.CString = p.Text("MQTT_Will_Topic_Name");
    c.Will.WillMessage.CString = p.Text("MQTT_Will_Message");
    c.Will.Retained = static_cast<uint8_t>(p.Number("MQTT_Will_Retained", 0));
    c.Will.QoS = static_cast<uint8_t>(p.Number("MQTT_Will_QoS", 0));
    c.Username.CString = p.Text("MQTT_Username");
    c.Password.CString = p.Text("MQTT_Password");
    m.Time_Poll = static_cast<uint32_t>(p.Number("MQTT_ASync_Send_Time", 10));

    TByte_Writer& b = s.Par_Gen_Block;
    static const char* const ip[4] = {"Ethernet_IP1", "Ethernet_IP2", "Ethernet_IP3",
                                      "Ethernet_IP4"};
    static const char* const sm[4] = {"Ethernet_SM1", "Ethernet_SM2", "Ethernet_SM3",
                                      "Ethernet_SM4"};
    static const char* const gat[4] = {"Ethernet_GAT1", "Ethernet_GAT2", "Ethernet_GAT3",
                                       "Ethernet_GAT4"};
    static const char* const dns[4] = {"Ethernet_DNS1", "Ethernet_DNS2", "Ethernet_DNS3",
                                       "Ethernet_DNS4"};
    Set_Octets(b, 40, Octets(p, ip, {192, 168, 0, 10}));
    Set_Octets(b, 44, Octets(p, sm, {255, 255, 255, 0}));
    Set_Octets(b, 48, Octets(p, gat, {192, 168, 0, 1}));
    if (!p.Flag("Ethernet_EN_GAT")) Set_Octets(b, 48, {255, 255, 255, 255});
    Set_Octets(b, 1420, Octets(p, dns, {8, 8, 8, 8}));
    if (!p.Flag("Ethernet_EN_DNS")) Set_Octets(b, 1420, {8, 8, 8, 8});

    m.TLS_Flag = static_cast<uint32_t>(p.Number("TLS_Enable", 0));
    m.TLS_Server_Authentication = static_cast<uint32_t>(p.Number("TLS_En_Server_Auth", 0));
    m.TLS_Server_Cert = p.Text("TLS_Server_Auth_Certificate");
    m.TLS_Client_Authentication = static_cast<uint32_t>(p.Number("TLS_En_Client_Auth", 0));
    m.TLS_Client_Cert = p.Text("TLS_Client_Auth_Certificate");
    // The client's private key and its password reach the image only with client
    // authentication on.
    const bool clientAuth = m.TLS_Client_Authentication != 0;
    m.TLS_Client_Key = clientAuth ? p.Text("TLS_Client_Auth_Key") : QString();
    m.TLS_Client_Key_Pass = clientAuth ? p.Text("TLS_Client_Auth_Key_Password") : QString();
    m.NTP_Server_Address = p.Text("NTP_Server_URL");
    m.NTP_Server_Poll = static_cast<uint32_t>(p.Number("NTP_Poll_Time", 1000));
}

// Types 7, 14 and 15 have no bank header. Their settings go only into the blocks that
// Read_Pargen_Banks fills.
bool Has_Bank_Header(int dt) {
    return !Is_One_Of(dt, {7, 14, 15});
}

// The header is zero-filled first, so any field not set stays 0. options starts from the
// sync/freeze bits and collects more flag bits before it is written at offset 80. Store_Sum comes
// after every Set, so what it stores is computed over the finished header.
void Write_Header(TCompile_State& s, const TPargen& p, uint8_t profiId, uint32_t rate,
                  uint32_t syncFreeze) {
    const int dt = s.Device_Type;
    TByte_Writer& h = s.Bank_Header;
    h.Zero_Fill();
    uint32_t options = syncFreeze;

    // Modbus serial side.
    uint32_t modbusRate = 1200, parity = 0, answerDelay = 0;
    // Only types 0 and 9 read the serial side; the rest keep 1200 and zero parity and delay. Baud
    // index default 7 gives 115200; an index of 8 or more gives 9600.
    if (dt == 0 || dt == 9) {
        static const uint32_t rates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
        const auto index = static_cast<uint8_t>(p.Number("Modbus_Baud", 7));
        modbusRate = index < 8 ? rates[index] : 9600;
        const auto par = static_cast<uint8_t>(p.Number("Modbus_Parity", 0));
        // Parity codes 1 and 2 trade places; 0 or any other value gives 0.
        parity = par == 1 ? 2 : (par == 2 ? 1 : 0);
        answerDelay = static_cast<uint32_t>(p.Number("Modbus_Answer_Delay", 0));
        if (dt == 0 && p.Flag_Required("Modbus_Slave_READ_INPUT_REG")) options |= 0x80;
    }

    const TIp_Fields eth = Read_Ethernet(p, dt);
    // The port comes from Eth_PORT for types 1 to 3, is fixed at 44818 for type 4 and at 10001 for
    // types 6, 16 and 1006, and is 0 otherwise. It is stored at both 54 and 56.
    uint32_t port = 0;
    if (Is_One_Of(dt, {1, 2, 3}))
        port = static_cast<uint32_t>(p.Required("Eth_PORT"));
    else if (dt == 4)
        port = 44818;
    else if (Is_One_Of(dt, {6, 16, 1006}))
        port = 10001;
    if (dt == 1) {
        if (p.Flag_Required("Modbus_TCP_Slave_READ_INPUT_REG")) options |= 0x80;
        if (p.Flag("Modbus_TCP_Slave_SWAPBYTES")) options |= 0x20;
    }

    // Type 4 puts the IN count first, while types 5 and 10 put the OUT count first. For example, a
    // type 5 with DN_Num_Byte_OUT 16 stores 16 at offset 360.
    uint32_t fieldRate = 0, dnNode = 0, count1 = 0, count2 = 0;
    if (dt == 4) {
        count1 = static_cast<uint16_t>(p.Number("Num_Byte_IN", 0));
        count2 = static_cast<uint16_t>(p.Number("Num_Byte_OUT", 0));
    }
    if (dt == 5 || dt == 10) {
        dnNode = static_cast<uint16_t>(p.Number("DN_ID_Device", 3));
        const auto baud = static_cast<uint8_t>(p.Number("DN_Baud", 2));
        // DN_Baud 0 gives 125000, 1 gives 250000, and anything else gives 500000.
        fieldRate = baud == 0 ? 125000 : (baud == 1 ? 250000 : 500000);
        count1 = static_cast<uint16_t>(p.Number("DN_Num_Byte_OUT", 0));
        count2 = static_cast<uint16_t>(p.Number("DN_Num_Byte_IN", 0));
    }

    // Types 8 and 13 overwrite this rate below with their CAN bit rate.
    h.Set_U32(0, fieldRate);
    h.Set_U32(8, modbusRate);
    h.Set_U32(12, parity);
    h.Set_U32(24, dnNode);
    Set_Octets(h, 40, eth.ip);
    Set_Octets(h, 44, eth.mask);
    Set_Octets(h, 48, eth.gateway);
    h.Set_U16(52, 10000);
    h.Set_U16(54, port);
    h.Set_U16(56, port);
    h.Set_U8(58, profiId);
    h.Set_U8(59, Mode_Code(dt));
    h.Set_U32(60, rate);
    h.Set_U32(64, 2);
    if (dt == 2 || dt == 3) {
        static const char* const dest[4] = {"Eth_IP1_Dest", "Eth_IP2_Dest", "Eth_IP3_Dest",
                                            "Eth_IP4_Dest"};
        Set_Octets(h, 72, Octets(p, dest, {0, 0, 0, 0}));
        h.Set_U16(76, static_cast<uint32_t>(p.Number("Eth_PORT_Dest", 0)));
    }
    // Byte 78 is 1 only for type 3.
    h.Set_U8(78, dt == 3 ? 1 : 0);

    std::array<uint8_t, 256> map{};
    Read_Modbus_Id_Map(s, map);
    for (int i = 0; i < 256; ++i)
        h.Set_U8(84 + i, map[i]);
    h.Set_U32(340, answerDelay);
    h.Set_U32(360, count1);
    h.Set_U32(364, count2);

    // PROFINET types store a station name and diagnostic bits. Every other type that has a header
    // gets the six CANopen counts and table addresses, whatever the counts hold.
    if (Is_One_Of(dt, {6, 16, 1006})) {
        h.Set_Fixed_Text(344, 16, p.Text("Profinet_Name_Of_Station", QStringLiteral("DeviceName1")),
                         QStringLiteral("Profinet_Name_Of_Station"));
        uint32_t pn = 0;
        if (p.Flag("PROFINET_ENABLE_DIAGNOSTIC")) pn |= 1;
        if (p.Flag("PROFINET_ENABLE_EXTENDED_DIAGNOSTIC")) pn |= 2;
        h.Set_U32(376, pn);
    } else {
        if (dt == 8 || dt == 13) {
            h.Set_U32(0, CAN_Bit_Rate(p.Number("CANopen_Baud", 5)));
            h.Set_U32(404, static_cast<uint32_t>(p.Number("CANopen_ID", 5)));
            uint32_t flags = 0;
            if (p.Flag("CANopen_Set_Operational")) flags |= 1;
            if (p.Flag("CANopen_Net_Operational")) flags |= 2;
            h.Set_U32(408, flags);
            // The delay is stored times 1000, so 5 becomes 5000.
            h.Set_U32(412, static_cast<uint32_t>(p.Number("CANopen_Delay", 0)) * 1000u);
            h.Set_U32(416, static_cast<uint32_t>(p.Number("CANopen_SDO_Timeout", 10000)));
        }
        // Counts at 420 to 440 and the fixed addresses at 472 to 492 follow the same order as the
        // CANopen tables.
        for (int i = 0; i < 6; ++i)
            h.Set_U32(420 + 4 * i, s.CANopen_Table_Counts[i]);
        static const uint32_t tables[6] = {0x56000, 0x5A000, 0x5E000, 0x60000, 0x62000, 0x63000};
        for (int i = 0; i < 6; ++i)
            h.Set_U32(472 + 4 * i, tables[i]);
    }
    h.Set_U32(80, options);
    h.Store_Sum();
}

} // namespace

// Index 0 to 10 selects a rate, for example 10 gives 115200; any other index gives 1500000.
uint32_t Profibus_Rate(uint32_t index) {
    static const uint32_t rates[] = {9600,   19200,   31250,   45450,   93750, 187500,
                                     500000, 1500000, 3000000, 6000000, 115200};
    return index < 11 ? rates[index] : 1500000;
}

// Index 0 to 8 selects a rate; a negative or larger index gives 250000, which is also what the
// header's default index 5 selects.
uint32_t CAN_Bit_Rate(int32_t index) {
    static const uint32_t rates[] = {10000,  20000,  50000,  100000, 125000,
                                     250000, 500000, 800000, 1000000};
    return index >= 0 && index < 9 ? rates[index] : 250000u;
}

// Fails without pargen.xml. Profi_ID and Profi_Baud are required, and type 3 gets no sync/freeze
// bits. The common fields come first, then the block of type 7, 14 or 15, or the header for every
// other type; Has_Bank_Header makes these two cases exclusive. Returns the PROFIBUS address, 0 to
// 255.
int Read_Pargen_Banks(TCompile_State& s) {
    const QString path = Conf_File(s, QStringLiteral("pargen.xml"));
    if (!QFileInfo::exists(path)) Fail(Compiler_Text(Txt_No_Pargen));
    const plat::Xml_Tree tree = Load_Pargen(path);
    const TPargen p(plat::Xml_Root(tree));
    const int dt = s.Device_Type;

    const auto profiId = static_cast<uint8_t>(p.Required("Profi_ID"));
    // The baud index is cut to 8 bits before the lookup, so 256 becomes 0, which gives 9600.
    const uint32_t rate = Profibus_Rate(static_cast<uint8_t>(p.Required("Profi_Baud")));
    uint32_t syncFreeze = 0;
    if (dt != 3) {
        if (p.Flag("Profi_Sync")) syncFreeze |= 0x100;
        if (p.Flag("Profi_Freeze")) syncFreeze |= 0x200;
    }
    Set_Common_Block_Fields(s, profiId, rate, syncFreeze);

    if (dt == 7)
        Read_BACnet_Block(s, p);
    else if (dt == 14)
        Read_IEC61850_Block(s, p);
    else if (dt == 15)
        Read_MQTT_Block(s, p);
    if (Has_Bank_Header(dt)) Write_Header(s, p, profiId, rate, syncFreeze);
    return profiId;
}

} // namespace compiler
