// The compile of the CAN models (device types 11 and 12): the bank.bin header with the CAN bit
// rate and the frame count, the PROFIBUS station table, and the CAN frame table (bank_can.bin):
// 1024 entries of 32 bytes, the slaves' receive and send frames first, the rest zero.
#include "compiler/Usavebincc_Net.h"
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_State.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/Quoted_Text.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"

#include <QFileInfo>

namespace compiler {

namespace {

constexpr int Frame_Table_Entries = 1024;
constexpr int Frame_Entry_Size = 32;
constexpr int Frames_Per_Slave = 50;     // receive or send frames of one slave
constexpr int Module_Config_Bytes = 244; // bytes offered when the slave reports its modules
constexpr uint32_t Extended_Flag = 0x80000000u;

enum TCAN_Text : int {
    Txt_Rec_Frame = 1900,
    Txt_Send_Frame = 1901,
    Txt_Rec_Byte = 1902,
    Txt_Send_Byte = 1903,
    Txt_Dimension = 1904,
    Txt_Cob_Standard = 1905,
    Txt_Cob_Extended = 1906,
    Txt_Negative_Time = 1907,
    Txt_Too_Many_Frames = 1908,
};

// One entry of the frame table.
struct TCAN_Frame {
    uint32_t Cob_ID = 0; // with the 29-bit flag
    uint32_t Period = 0;
    uint32_t TimeOut = 0;
    uint8_t Slave = 0;
    uint8_t Direction = 0; // 0 receive, 1 send
    uint8_t Dimension = 0;
    std::array<uint8_t, 8> Bytes{};
};

// What one direction of a slave is read with.
struct TDirection {
    bool send;
    const char* count;  // element holding the number of frames
    const char* list;   // element holding the frames
    const char* time;   // TimeOut or SendFrame
    int32_t byte_count; // PROFIBUS bytes a map position may name
};

QString Child_Text_Or_Empty(const TNet_Node& e, const char* name) {
    return Net_Child_Text(e, QLatin1StringView(name)).value_or(QString());
}

class TFrame_Reader {
  public:
    TFrame_Reader(const TNet_Node& device, const QString& slave, uint8_t id)
        : device_(device), slave_(slave), id_(id) {}

    void Read(const TDirection& d, std::vector<TCAN_Frame>& out) const {
        const int32_t n = Net_Child_Int(device_, QLatin1StringView(d.count)).value_or(0);
        if (n > Frames_Per_Slave)
            Fail(Slave_Msg(slave_, Msg_Count_Beyond(QStringLiteral("Net_Profi.xml"),
                                                    QString::fromLatin1(d.count), n,
                                                    shell::TFile_Item::Frames, Frames_Per_Slave)));
        const TNet_Node list = Net_Child(device_, QLatin1StringView(d.list));
        if (Net_Is_Null(list)) return;
        const std::vector<TNet_Node> frames = Net_Children(list);
        for (int32_t j = 0; j < n && size_t(j) < frames.size(); ++j) {
            if (auto f = Frame(d, frames[j], j + 1)) out.push_back(*f);
        }
    }

  private:
    [[noreturn]] void Fail_Frame(const TDirection& d, int number, const QString& cobId,
                                 const QString& detail) const {
        const QString frame = Compiler_Text(d.send ? Txt_Send_Frame : Txt_Rec_Frame)
                                  .arg(QString::number(number), plat::Quoted_Text(cobId));
        Fail(Slave_Msg(slave_, frame + detail));
    }

    // The frame's entry; nothing for a frame whose identifier, length or time is no number
    // (such a frame is left out). Elements the network store reads as empty texts count as
    // empty texts here too, so a file compiles the same before and after the store saved it.
    std::optional<TCAN_Frame> Frame(const TDirection& d, const TNet_Node& e, int number) const {
        const QString cobText = Child_Text_Or_Empty(e, "Cob_ID");
        const auto cob = shell::Str_To_Int(cobText);
        const auto dimension = shell::Str_To_Int(Child_Text_Or_Empty(e, "Dimension"));
        const auto time = shell::Str_To_Int(Child_Text_Or_Empty(e, d.time));
        if (!cob || !dimension || !time) return std::nullopt;

        const bool extended =
            Child_Text_Or_Empty(e, "Type_Cob").trimmed() == QLatin1String("2.0B (29 bits)");
        const int32_t cobLimit = extended ? 0x1FFFFFFF : 0x7FF;
        if (*cob < 0 || *cob > cobLimit)
            Fail_Frame(d, number, cobText,
                       Compiler_Text(extended ? Txt_Cob_Extended : Txt_Cob_Standard)
                           .arg(plat::Quoted_Text(cobText)));
        if (*dimension < 0 || *dimension > 8)
            Fail_Frame(d, number, cobText, Compiler_Text(Txt_Dimension).arg(*dimension));

        TCAN_Frame f;
        f.Cob_ID = static_cast<uint32_t>(*cob) | (extended ? Extended_Flag : 0u);
        f.Slave = id_;
        f.Direction = d.send ? 1 : 0;
        f.Dimension = static_cast<uint8_t>(*dimension);
        bool timed = true;
        if (d.send) {
            // A frame without a send mode is sent on data change, as the network store reads it.
            const auto mode = Net_Child_Text(e, QLatin1StringView("SendType"));
            timed = mode && mode->trimmed().toUpper() != QLatin1String("ON DATA CHANGE");
        }
        if (timed && *time < 0)
            Fail_Frame(d, number, cobText, Compiler_Text(Txt_Negative_Time).arg(*time));
        if (d.send)
            f.Period = timed ? static_cast<uint32_t>(*time) : 0u;
        else
            f.TimeOut = static_cast<uint32_t>(*time);

        static const char* const byteNames[8] = {"DefByte1", "DefByte2", "DefByte3", "DefByte4",
                                                 "DefByte5", "DefByte6", "DefByte7", "DefByte8"};
        for (int k = 0; k < 8; ++k) {
            const char* const name = byteNames[k];
            const int32_t v = shell::Str_To_Int_Def(Child_Text_Or_Empty(e, name), 0);
            if (v < 0 || v > d.byte_count)
                Fail_Frame(d, number, cobText,
                           Compiler_Text(d.send ? Txt_Send_Byte : Txt_Rec_Byte)
                               .arg(k + 1)
                               .arg(v)
                               .arg(d.byte_count));
            f.Bytes[k] = v > 0 ? static_cast<uint8_t>(v - 1) : 0xFF;
        }
        return f;
    }

    TNet_Node device_;
    QString slave_;
    uint8_t id_;
};

// Every frame of the network: slaves in file order, per slave its receive frames, then its
// send frames.
std::vector<TCAN_Frame> Read_CAN_Frames(TCompile_State& s) {
    std::vector<TCAN_Frame> frames;
    const TNet_File* net = Net_Profi(s);
    if (!net) return frames;
    int position = 0;
    for (const TNet_Node& device : net->Slaves) {
        ++position;
        const auto id = Net_Child_Int(device, QLatin1StringView("ID"));
        if (!id)
            Fail(Slave_Msg(QStringLiteral("no. %1").arg(position),
                           Compiler_Text(Txt_Slave_Element).arg(QStringLiteral("ID"))));
        const QString slave = QString::number(*id);
        if (*id < 0 || *id > 127)
            Fail(Slave_Msg(slave, Compiler_Text(Txt_Station_Address).arg(*id)));
        const bool modulesFromDevice =
            Net_Child_Is_One(device, QLatin1StringView("Mod_Conf_readed_from_Dev"));
        auto bytes = [&](const char* name) {
            if (modulesFromDevice) return Module_Config_Bytes;
            return std::max(0, Net_Child_Int(device, QLatin1StringView(name)).value_or(0));
        };
        const TFrame_Reader reader(device, slave, static_cast<uint8_t>(*id));
        // Receive frames carry CAN bytes into the slave's outputs, send frames take its inputs.
        reader.Read(
            {false, "Num_Rec_Frames_CAN", "Def_Rec_Frames_CAN", "TimeOut", bytes("Num_Out")},
            frames);
        reader.Read(
            {true, "Num_Send_Frames_CAN", "Def_Send_Frames_CAN", "SendFrame", bytes("Num_Inp")},
            frames);
    }
    if (frames.size() > Frame_Table_Entries)
        Fail(Compiler_Text(Txt_Too_Many_Frames).arg(frames.size()).arg(Frame_Table_Entries));
    return frames;
}

void Write_Frame_Table(const std::vector<TCAN_Frame>& frames, TByte_Writer& dest) {
    dest.Clear();
    for (const TCAN_Frame& f : frames) {
        dest.Put_U32(f.Cob_ID);
        dest.Put_U32(f.Period);
        dest.Put_U32(f.TimeOut);
        dest.Put_U8(f.Slave);
        dest.Put_U8(f.Direction);
        dest.Put_U8(f.Dimension);
        dest.Put_U8(0);
        dest.Put_Bytes(f.Bytes.data(), 8);
        dest.Put_Zeros(8);
    }
    dest.Put_Zeros(static_cast<qsizetype>(Frame_Table_Entries - frames.size()) * Frame_Entry_Size);
}

const char* const Eth_IP[4] = {"Eth_IP1", "Eth_IP2", "Eth_IP3", "Eth_IP4"};
const char* const Eth_SM[4] = {"Eth_SM1", "Eth_SM2", "Eth_SM3", "Eth_SM4"};

// The header of bank.bin; returns Profi_ID's lowest byte. A missing pargen.xml ends the
// compile: a stale or empty header would be sent to the device.
int Read_Pargen_Banks_CAN(TCompile_State& s, uint32_t frameCount) {
    const QString path = Conf_File(s, QStringLiteral("pargen.xml"));
    if (!QFileInfo::exists(path)) Fail(Compiler_Text(Txt_No_Pargen));
    const plat::Xml_Tree tree = Load_Pargen(path);
    const TPargen p(plat::Xml_Root(tree));

    const auto profiId = static_cast<uint8_t>(p.Required("Profi_ID"));
    const uint32_t profiRate = Profibus_Rate(static_cast<uint8_t>(p.Required("Profi_Baud")));
    const uint32_t canRate = CAN_Bit_Rate(static_cast<uint8_t>(p.Required("CAN_Baud")));
    std::array<uint8_t, 4> ip{192, 168, 2, 205};
    std::array<uint8_t, 4> mask{255, 255, 255, 0};
    if (s.Device_Type == 11) {
        for (int i = 0; i < 4; ++i)
            ip[i] = static_cast<uint8_t>(p.Required(Eth_IP[i]));
        for (int i = 0; i < 4; ++i)
            mask[i] = static_cast<uint8_t>(p.Required(Eth_SM[i]));
    }

    TByte_Writer& h = s.Bank_Header;
    h.Zero_Fill();
    h.Set_U32(0, canRate);
    h.Set_U32(4, canRate);
    h.Set_U32(36, frameCount);
    for (int i = 0; i < 4; ++i) {
        h.Set_U8(40 + i, ip[i]);
        h.Set_U8(44 + i, mask[i]);
        h.Set_U8(48 + i, 255);
    }
    h.Set_U16(52, 10000);
    h.Set_U16(54, 2007);
    h.Set_U16(56, 2007);
    h.Set_U8(58, profiId);
    h.Set_U8(59, 8);
    h.Set_U32(60, profiRate);
    h.Set_U32(64, 2);
    h.Store_Sum();
    return profiId;
}

} // namespace

void Compile_Banks_CAN(TCompile_State& s) {
    const std::vector<TCAN_Frame> frames = Read_CAN_Frames(s);
    const auto master =
        static_cast<uint8_t>(Read_Pargen_Banks_CAN(s, static_cast<uint32_t>(frames.size())));
    s.Station_Buffer.Clear();
    Compile_Profi_Network(s, master, Bank_Block_Base, s.Station_Buffer);
    Write_Frame_Table(frames, s.CAN_Buffer);

    s.Bank_Buffer.Clear();
    s.Bank_Buffer.Put_Bytes(s.Bank_Header.Data());
    s.Bank_Buffer.Put_Bytes(s.Station_Buffer.Data());
}

} // namespace compiler
