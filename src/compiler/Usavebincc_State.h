#pragma once
// Working state of one compile of the device images, and the compile steps. A compile starts
// from a fresh TCompile_State; nothing survives from one compile to the next.
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_Writer.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace profibus {
class TGSD_File;
}

namespace compiler {

struct TNet_File;

// Device addresses at which the converter holds the images.
constexpr uint32_t Bank_Address = 0x68000;
constexpr uint32_t Bank1_Address = 0x80000;
constexpr uint32_t Bank_Block_Base = 0x69200;  // bank.bin: header and 128 station records
constexpr uint32_t Bank1_Block_Base = 0x80A00; // bank1.bin, bank2_MK64.bin: 128 records
constexpr qsizetype Block_Size = 2048;
constexpr qsizetype Image_Capacity = 100000;
constexpr qsizetype MK64_Capacity = 132000;
constexpr int32_t Manual_Module_Ref = 0x0FFFFFFF;

// One certificate text of the TLS data.
struct TTLS_Certificate {
    QString Certificate;
    uint32_t Certificate_Length = 0; // UTF-8 bytes plus the zero byte
    int Row = 0;                     // row of TLS_Known_Cert.xml; 0 for pargen.xml's
};

// TLS data of the IEC 61850 server (the pargen.xml part).
struct TTLS_Bank {
    QString key;
    uint32_t Key_Length = 0;
    QString Key_Password;
    TTLS_Certificate Server_Cert;
    TTLS_Certificate Root_Cert;
    uint32_t Known_Cert_En = 0;
    std::vector<TTLS_Certificate> Known_Cert; // enabled rows of TLS_Known_Cert.xml
};

// One IEC 61850 server variable.
struct TIEC61850_Var {
    QString Name;
    uint32_t Data_Type = 0; // 2 digital (one bit), 4 integer, 6 float
    uint32_t Position = 0;  // PROFIBUS ID * 65536 + byte position
    uint32_t Start_Bit = 0;
    uint32_t Length = 0;
    uint32_t Read_Only = 0;
    float Multiplication_Factor = 1.0f;
    uint16_t Operation = 0; // 0 none, 1 integer to float, 2 float to integer
    uint16_t Options = 0;   // bit 0 swap bytes, bit 1 swap words
    int Row = 0;            // row of IEC61850_Variables.xml
};

// IEC 61850 server record (the pargen.xml part).
struct TIEC61850 {
    uint16_t port = 102;
    uint32_t TLS_Enable = 0;
    TTLS_Bank TLS_Data;
    QString Password;
    std::vector<TIEC61850_Var> Variables;
};

struct TMQTTString {
    QString CString;
};

struct TMQTTPacket_WillOption {
    TMQTTString TopicName;
    TMQTTString WillMessage;
    uint8_t Retained = 0;
    uint8_t QoS = 0;
};

struct TMQTTPacket_ConnectData {
    uint8_t MQTTVersion = 4;
    TMQTTString ClientID;
    uint16_t KeepAliveInterval = 0;
    uint8_t CleanSession = 0;
    uint8_t WillFlag = 0;
    TMQTTPacket_WillOption Will;
    TMQTTString Username;
    TMQTTString Password;
};

// One publish rule of the MQTT client.
struct TMQTT_Publish_Data {
    QString Description;
    TMQTTString Publish_Topic;
    uint8_t Retained = 0;
    int32_t QoS = 0;
    QString Input_Template;
    QString Output_Template;
    uint32_t Source_IP_Address = 0;
    uint32_t Position = 0; // PROFIBUS ID * 65536 + byte position
    uint16_t Length = 0;
    uint16_t Type_Data = 0;
    uint32_t Timer = 0;
    uint32_t Options = 0; // bit 0 on change, bit 1 on command, bit 2 on timer
};

// One subscribe rule of the MQTT client: its topic filter, QoS and data part.
struct TMQTT_Subscribe_Data {
    TMQTTString Topic_Filter;
    int32_t QoS = 0;
    uint32_t Position = 0;
    uint32_t Length = 0;
    uint32_t Type_SubData = 0;
    QString Input_Template;
    QString Output_Template;
    uint32_t IP_Address = 0;
    uint16_t Port = 0;
    uint8_t Proto = 0;
};

// MQTT client record (the pargen.xml part and the topics).
struct TMQTT {
    uint32_t Mode = 0;
    uint32_t Time_Poll = 0;
    QString Server_Address;
    uint16_t Server_Port = 0;
    TMQTTPacket_ConnectData Connect_Data;
    uint32_t TLS_Flag = 0;
    uint32_t TLS_Server_Authentication = 0;
    QString TLS_Server_Cert;
    uint32_t TLS_Client_Authentication = 0;
    QString TLS_Client_Cert;
    QString TLS_Client_Key;
    QString TLS_Client_Key_Pass;
    QString NTP_Server_Address;
    uint32_t NTP_Server_Poll = 0;
    std::vector<TMQTT_Subscribe_Data> Subscribe_Data;
    std::vector<TMQTT_Publish_Data> Publish_Data;
};

// A slave as the CANopen tables need it (device types 8, 13).
struct TProfi_Dev {
    int32_t ID = 0;
    int32_t Num_Inp = 0;
    int32_t Num_Out = 0;
};

// One 32-byte entry of a CANopen table; an unused entry keeps these defaults.
struct TCANopen_Entry {
    uint32_t COB_ID = 0;
    uint16_t Index = 0;
    uint8_t Sub_Index = 0;
    uint8_t Device_ID = 0;
    uint32_t Time = 0; // poll time, time-out or send time
    std::array<uint16_t, 8> Bytes{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                  0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}; // PROFIBUS byte numbers
    uint8_t Count = 0;
    uint8_t Mode = 0;
    uint8_t Profibus_ID = 0;
};

// SDO server read and write, SDO client read and write, receive and transmit PDO.
constexpr int CANopen_Table_Count = 6;
constexpr std::array<int, CANopen_Table_Count> CANopen_Table_Sizes{512, 512, 256, 256, 128, 128};

// A slave as the define-offset map needs it (device types 4, 5, 10).
struct TDef_Offset_Slave {
    uint8_t ID = 0;
    int32_t Num_Inp = 0;
    int32_t Num_Out = 0;
};

struct TCompile_State {
    TCompile_State(const QString& confDir, int deviceType);

    QString Conf_Dir;
    int Device_Type;

    TByte_Writer Bank_Header;
    TByte_Writer Par_Gen_Block;
    TByte_Writer BACnet_Par_Block;
    TByte_Writer Bank_Buffer;
    TByte_Writer Station_Buffer;
    TByte_Writer MK64_Par_Buffer;
    TByte_Writer MK64_Station_Buffer;
    // bank2.bin of the protocol-table families (device types 7, 8, 13, 14, 15).
    TByte_Writer Table_Buffer;
    // bank_can.bin: the CAN frame table of device types 11 and 12.
    TByte_Writer CAN_Buffer;
    std::array<uint32_t, CANopen_Table_Count> CANopen_Table_Counts{};
    std::vector<TProfi_Dev> Profi_Dev_List;
    std::array<std::vector<TCANopen_Entry>, CANopen_Table_Count> CANopen_Tables;

    // Values that pargen.xml hands to the protocol-table compiles.
    TIEC61850 IEC61850;
    QString NTP_Server_Text;
    TMQTT MQTT;
    uint8_t BACnet_Desc_Chars_Limit = 0;

    std::vector<TDef_Offset_Slave> Def_Offset_Slaves;
    // bank2.bin of the DeviceNet and EtherNet/IP models (device types 4, 5, 10).
    TByte_Writer Def_Offset_Map = TByte_Writer::Fixed(QStringLiteral("bank2.bin"), Block_Size);

    // GSD copies decoded during this compile, by path: several slaves of one type (and
    // the second station table of the MK64 variant) decode their file once.
    std::map<QString, std::shared_ptr<const profibus::TGSD_File>> Gsd_Cache;
    // Where each GSD name of the network was found (Find_GSD_Copy), so a file shared by
    // several slaves is looked up once.
    std::map<QString, QString> Gsd_Paths;

    // Net_Profi.xml, loaded by the first step that reads it (Usavebincc_Net.h).
    std::shared_ptr<const TNet_File> Net_File;
    bool Net_File_Looked = false;

    // The files that the compile built, in writing order.
    std::vector<TBank_File> Files;
};

QString Conf_File(const TCompile_State& s, const QString& name);

// Steps of the compile.
void Set_Par_Gen_Defaults(TCompile_State& s);
void Set_BACnet_Par_Defaults(TCompile_State& s);
void Init_IEC61850_Record(TCompile_State& s);
void Init_MQTT_Record(TCompile_State& s);
// Builds the header and the parameter-block fields from pargen.xml; returns Profi_ID's
// lowest byte. A missing pargen.xml ends the compile.
int Read_Pargen_Banks(TCompile_State& s);
void Read_Pargen_MK64(TCompile_State& s);
// Stores the block with its sum into `dest` from its current end; returns the new length.
qsizetype Store_Block(TByte_Writer& block, TByte_Writer& dest);
// Builds the station table into `dest` (appending); returns the new length.
qsizetype Compile_Profi_Network(TCompile_State& s, uint8_t masterAddress, uint32_t blockBase,
                                TByte_Writer& dest);
// Fills Def_Offset_Map from DefOffset.xml and Def_Offset_Slaves.
void Compile_Def_Offset(TCompile_State& s);
void Compile_Banks(TCompile_State& s);
void Compile_Banks_MK64(TCompile_State& s);
// The compile of the CAN models (device types 11 and 12): header, station table, frame table.
void Compile_Banks_CAN(TCompile_State& s);
// PROFIBUS bit rate of a Profi_Baud index; CAN bit rate of a CAN_Baud or CANopen_Baud index.
uint32_t Profibus_Rate(uint32_t index);
uint32_t CAN_Bit_Rate(int32_t index);
// Collects the files of the device type from the images.
void Collect_Bank_Files(TCompile_State& s);

// Device types whose images this compiler builds.
bool Device_Type_Compiled(int deviceType);

} // namespace compiler
