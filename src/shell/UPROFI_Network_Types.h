#pragma once
// The PROFIBUS network as the program holds it: one Device record per slave, the slot and
// module-parameter records, the CAN frames of the CAN models and the protocol rules of the
// BACnet, IEC 61850 and MQTT models. The network window owns the array; the table windows take
// and give back rows in these records, and the compiler reads them through the network files.
// They are plain data that the PROFIBUS side, the table windows and the compiler all stand on,
// so they live here, below all three; they keep the namespace of the network they describe.
#include <QList>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <optional>

namespace profibus {

// A slot whose reference is at or above this value (signed comparison) is a module typed in
// by hand; it carries its own name and identifier bytes.
constexpr int32_t Manual_Module_Ref = 0x0FFFFFFF;
inline bool Is_Manual_Module(int32_t reference) {
    return reference >= Manual_Module_Ref;
}

constexpr int Max_Conf_Bytes = 21;        // identifier bytes of one slot
constexpr int Max_Module_Prm_Bytes = 245; // parameter bytes of one slot
constexpr int Usr_PRM_Array_Size = 245;   // size of the manual user-parameter array
constexpr int Max_Usr_PRM_Manually = 237; // manual user-parameter bytes ever kept
constexpr int Max_CAN_Frames = 50;        // receive or send frames of one slave
constexpr int Max_Slaves = 127;           // slaves of one network (addresses 0 to 126)
// Slots of one slave. No count of the network's records bounds them: manual modules pass every
// limit of the slave editor. A DP slave's configuration telegram holds at most 244 identifier
// bytes, so a real slave has at most 244 slots that carry one; 1024 is four times that, empty
// manual slots included, and keeps the largest network file near 100 MiB (shell::Size_Guard).
constexpr int Max_Slots = 1024;

// Rows one section of the device type's rule file may hold: a full table window of rules (2000
// BACnet objects, 512 IEC 61850 variables, 1024 MQTT topics) for every slave of a network.
constexpr int Rule_Rows_Bound(int deviceType) {
    return Max_Slaves * (deviceType == 7    ? 2000
                         : deviceType == 14 ? 512
                         : deviceType == 15 ? 1024
                                            : 0);
}

// One selected slot of a slave.
struct TModulo {
    int32_t Riferimanto = 0;  // module reference (running number of the GSD module block)
    QString Desc_Mod;         // kept only for a manual module
    int32_t Len_Conf_Mod = 0; // kept only for a manual module
    std::array<uint8_t, Max_Conf_Bytes> Data_Conf_Mod{};
    bool operator==(const TModulo&) const = default;
};

// The module parameter bytes of one slot.
struct Modulo_Prm_Data {
    int32_t Len_User_Prm_Data = 0;
    std::array<uint8_t, Max_Module_Prm_Bytes> User_Prm_Data{};
    bool operator==(const Modulo_Prm_Data&) const = default;
};
using TModulo_Prm_Data = Modulo_Prm_Data;

// CAN frames: every field is text exactly as typed in the frame tables.
struct TCAN_Rec_Frame {
    QString Cob_ID;
    QString Type_Cob;
    QString Dimension;
    QString TimeOut;
    QString Menmonic;
    std::array<QString, 8> Def_Byte;
    bool operator==(const TCAN_Rec_Frame&) const = default;
};

struct TCAN_Send_Frame {
    QString Cob_ID;
    QString Type_Cob;
    QString Dimension;
    QString TypeSend;
    QString SendFrame;
    QString Menmonic;
    std::array<QString, 8> Def_Byte;
    bool operator==(const TCAN_Send_Frame&) const = default;
};

// Protocol rules: every field is text as the table window's cell shows it; check-box
// fields hold "Y" or "N". A default-constructed rule has the defaults of a new row.
struct TBACnet_Rule {
    QString DataType;
    QString EngUnit;
    QString Position;
    QString StartBit;
    QString Length;
    QString Swap = QStringLiteral("N");
    QString Mnemonic;
    bool operator==(const TBACnet_Rule&) const = default;
};

struct TMQTT_Publish {
    QString Topic;
    QString Retained = QStringLiteral("N");
    QString QoS;
    QString DataType;
    QString Dimension;
    QString Position;
    QString IP_Address;
    QString Input_Template;
    QString Template;
    QString OnChange = QStringLiteral("N");
    QString OnCMD = QStringLiteral("N");
    QString OnTimer = QStringLiteral("N");
    QString Time;
    QString Channel;
    QString Swap = QStringLiteral("N");
    QString SwapWord = QStringLiteral("N");
    QString Mnemonic;
    bool operator==(const TMQTT_Publish&) const = default;
};

struct TMQTT_Subscribe {
    QString Topic;
    QString Retained = QStringLiteral("N");
    QString QoS;
    QString DataType;
    QString Dimension;
    QString Position;
    QString IP_Address;
    QString Port;
    QString Type_;
    QString Input_Template;
    QString Template;
    QString Swap = QStringLiteral("N");
    QString SwapWord = QStringLiteral("N");
    QString Mnemonic;
    bool operator==(const TMQTT_Subscribe&) const = default;
};

struct TIEC61850_Server {
    QString Enable = QStringLiteral("Y");
    QString Name;
    QString DataType;
    QString Length = QStringLiteral("4");
    QString ReadOnly = QStringLiteral("N");
    QString Position;
    QString StartBit;
    QString Conversion;
    QString MoltFactor;
    QString Swap = QStringLiteral("N");
    QString SwapWord = QStringLiteral("N");
    QString Mnemonic;
    bool operator==(const TIEC61850_Server&) const = default;
};

// One PROFIBUS slave. A new record has every number 0, every flag false, every text empty,
// every array empty, all frames empty and no rule lists. The rule lists exist (possibly
// empty) only in builds whose device type keeps them (see Give_Rule_Lists).
struct Device {
    int32_t ID = 0;
    int32_t ID_Modbus = 0;
    QString Nome_GDS; // file name of the GSD copy in the configuration's GSD_File folder
    QString Model_N;
    QString Vendor_N;
    int32_t Index_N = 0;
    int32_t Prm_Data_Len = 0;
    QVector<int32_t> Prm_Data;
    QVector<int32_t> Prm_Data_Modify;
    int32_t Num_Inp = 0;
    int32_t Num_Out = 0;
    QVector<TModulo> Mod_Sel;
    QVector<Modulo_Prm_Data> Prm_Data_Module;
    int32_t Min_Slave_Intervall = 0;
    bool Mod_Conf_readed_from_Slave = false;
    int32_t Ena_Sync = 0;
    int32_t Ena_Freeze = 0;
    bool Use_Usr_PRM_Manually = false;
    int32_t Len_Usr_PRM_Manually = 0;
    std::array<uint8_t, Usr_PRM_Array_Size> Data_Usr_PRM_Manually{};
    uint8_t Reset_Data_PROFI = 0;
    uint8_t Reset_Data_Modbus = 0;
    int32_t TO_Modbus = 0;
    bool Send_in_Broadcast = false;
    std::optional<QList<TBACnet_Rule>> BACnet_Object_Read_List;
    std::optional<QList<TBACnet_Rule>> BACnet_Object_Write_List;
    int32_t Num_Rec_Frames_CAN = 0;
    std::array<TCAN_Rec_Frame, Max_CAN_Frames> Def_Rec_Frame_CAN{};
    int32_t Num_Send_Frames_CAN = 0;
    std::array<TCAN_Send_Frame, Max_CAN_Frames> Def_Send_Frame_CAN{};
    std::optional<QList<TMQTT_Publish>> MQTT_Publish_List;
    std::optional<QList<TMQTT_Subscribe>> MQTT_Subscribe_List;
    std::optional<QList<TIEC61850_Server>> IEC61850_Server_List;

    // Set by the load when Nome_GDS is not a plain file name of the GSD_File folder: such a
    // slave is kept and saved unchanged but its GSD copy is never opened.
    bool GSD_Name_Broken = false;

    bool operator==(const Device&) const = default;
};

// The network store: the slaves and the master's two watchdog factors, kept as typed.
struct TNetwork_Store {
    QString WD_Fact1 = QStringLiteral("0x1E");
    QString WD_Fact2 = QStringLiteral("0x0A");
    QVector<Device> Devices;
};

// Gives a record the (empty) rule lists its device type keeps: 7 two BACnet lists, 14 the
// IEC 61850 list, 15 the two MQTT lists; other types none.
void Give_Rule_Lists(Device& device, int deviceType);

// Index of the first slave whose ID equals id, or -1.
int Find_PROFIBUS_Slave(const QVector<Device>& devices, int32_t id);

} // namespace profibus
