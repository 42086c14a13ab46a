// The 2048-byte parameter blocks (Par_Gen_Block, BACnet_Par_Block), their defaults, how they
// are stored into an image, and the pargen.xml reading of the second hardware variant.
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_State.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/XmlTree.h"

#include <QFileInfo>

namespace compiler {

namespace {
// Writes the four octets at offset to offset+3, in the given order.
void Set_Octets(TByte_Writer& w, qsizetype offset, std::array<uint8_t, 4> octets) {
    for (int i = 0; i < 4; ++i)
        w.Set_U8(offset + i, octets[i]);
}
} // namespace

// Zero_Fill runs first, so every field not set below is 0. The gateway at 48 is all ones.
void Set_Par_Gen_Defaults(TCompile_State& s) {
    TByte_Writer& b = s.Par_Gen_Block;
    b.Zero_Fill();
    b.Set_U32(0, 125000);
    b.Set_U32(4, 125000);
    b.Set_U32(12, 9600);
    Set_Octets(b, 40, {192, 168, 2, 205});
    Set_Octets(b, 44, {255, 255, 255, 0});
    Set_Octets(b, 48, {255, 255, 255, 255});
}

// Unlike the general block, this one has a real gateway and the ports at 52 to 56, 60 and 624.
void Set_BACnet_Par_Defaults(TCompile_State& s) {
    TByte_Writer& b = s.BACnet_Par_Block;
    b.Zero_Fill();
    b.Set_U32(0, 125000);
    b.Set_U32(12, 9600);
    Set_Octets(b, 40, {192, 168, 2, 205});
    Set_Octets(b, 44, {255, 255, 255, 0});
    Set_Octets(b, 48, {192, 168, 2, 1});
    b.Set_U16(52, 10000);
    b.Set_U16(54, 10001);
    b.Set_U16(56, 10001);
    b.Set_U32(60, 9600);
    b.Set_U32(624, 9600);
}

void Init_IEC61850_Record(TCompile_State& s) {
    s.IEC61850 = TIEC61850();
    // The record is reset whole before the port is set, so nothing from an earlier fill remains.
    s.IEC61850.port = 102;
}

void Init_MQTT_Record(TCompile_State& s) {
    s.MQTT = TMQTT();
    s.MQTT.Connect_Data.MQTTVersion = 4;
}

// The sum is stored into the block before copying, so the copy in `dest` carries it. The return
// value is dest's new length.
qsizetype Store_Block(TByte_Writer& block, TByte_Writer& dest) {
    block.Store_Sum();
    dest.Put_Bytes(block.Data());
    return dest.Length();
}

void Read_Pargen_MK64(TCompile_State& s) {
    const QString path = Conf_File(s, QStringLiteral("pargen.xml"));
    // Without pargen.xml the block keeps every value it already holds.
    if (!QFileInfo::exists(path)) return;
    const plat::Xml_Tree tree = Load_Pargen(path);
    // The root is the document's element when it is named Par_Gen; without one every key falls
    // back.
    plat::Xml_Node root = plat::Xml_Root(tree);
    if (root.Name() != QLatin1String("Par_Gen")) root = {};
    const TPargen p(root);
    TByte_Writer& b = s.Par_Gen_Block;

    b.Set_U8(129, static_cast<uint32_t>(p.Number("Profi_ID", 20)));
    static const uint32_t rates[] = {9600,   19200,   31250,   45450,   93750, 187500,
                                     500000, 1500000, 3000000, 6000000, 115200};
    const int32_t baud = p.Number("Profi_Baud", 7);
    // The index picks a rate from the table, e.g. the default 7 gives 1500000 and 10 gives 115200.
    // Any index outside 0 to 10 also gives 1500000.
    b.Set_U32(412, baud >= 0 && baud <= 10 ? rates[baud] : 1500000);
    uint32_t flags = 0;
    if (p.Flag("Profi_Sync")) flags |= 0x100;
    if (p.Flag("Profi_Freeze")) flags |= 0x200;
    // Or_U32 keeps the other bits already set at 1588.
    b.Or_U32(1588, flags);

    static const char* const ip[4] = {"Eth_IP1", "Eth_IP2", "Eth_IP3", "Eth_IP4"};
    static const char* const sm[4] = {"Eth_SM1", "Eth_SM2", "Eth_SM3", "Eth_SM4"};
    static const char* const gat[4] = {"Eth_GAT1", "Eth_GAT2", "Eth_GAT3", "Eth_GAT4"};
    static const int32_t ipDef[4] = {192, 168, 0, 5};
    static const int32_t smDef[4] = {255, 255, 255, 0};
    static const int32_t gatDef[4] = {192, 168, 0, 1};
    for (int i = 0; i < 4; ++i) {
        b.Set_U8(40 + i, static_cast<uint32_t>(p.Number(ip[i], ipDef[i])));
        b.Set_U8(44 + i, static_cast<uint32_t>(p.Number(sm[i], smDef[i])));
        b.Set_U8(48 + i, static_cast<uint32_t>(p.Number(gat[i], gatDef[i])));
    }
    // Without Eth_EN_GAT, the gateway keys just read are overwritten with all ones.
    if (!p.Flag("Eth_EN_GAT")) Set_Octets(b, 48, {255, 255, 255, 255});
    b.Set_U16(54, 10001);
    b.Set_U16(56, 10001);
    // The station name goes into a fixed 16-byte field at 80.
    b.Set_Fixed_Text(80, 16, p.Text("Profinet_Name_Of_Station", QStringLiteral("deviceName1")),
                     QStringLiteral("Profinet_Name_Of_Station"));
    uint32_t pn = 0;
    if (p.Flag("PROFINET_ENABLE_DIAGNOSTIC")) pn |= 1;
    if (p.Flag("PROFINET_ENABLE_EXTENDED_DIAGNOSTIC")) pn |= 2;
    b.Set_U32(384, pn);
}

} // namespace compiler
