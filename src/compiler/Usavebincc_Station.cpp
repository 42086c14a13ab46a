// The PROFIBUS station table: 128 station records of 20 bytes, then per slave in ascending
// address its DP parameter telegram (Set_Prm), configuration identifiers (Chk_Cfg) and output
// image, each block a count byte and its bytes, addressed by absolute device addresses.
#include "compiler/Usavebincc_Net.h"
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_State.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "platform/XmlDoc.h"
#include "profibus/UPROFI_Network_Store.h"
#include "profibus/U_GSD_Decode.h"
#include "shell/Comon.h"

#include <QFileInfo>

namespace compiler {

namespace {

// Station addresses run from 0 to 127, and every address gets a record whether or not a station
// uses it.
constexpr int Station_Count = 128;
// 1+1+2+2+2+4+4+4 bytes, in the order the record loop in Compile_Profi_Network writes them.
constexpr int Record_Size = 20;
constexpr int Dp_Block_Limit = 244;   // DP limit of Set_Prm, Chk_Cfg and output data
constexpr int Manual_Prm_Limit = 237; // hand-typed user parameter bytes
constexpr int Slot_Config_Limit = 21; // identifier bytes of a hand-entered slot
constexpr int Module_Prm_Limit = profibus::GSD_Prm_Array_Size;

// Kind 0 marks an unused address, 1 the master, and 4 or 5 a slave (5 when its module
// configuration was read from the device). Bit value 2 of Flags marks broadcast; the rest comes
// from Reset_Data_PROFI. The first 7 bytes of Prm_Data are the telegram header, and Num_Data_Inp
// holds the slave's Num_Out, the size of its output block.
struct TStation {
    uint8_t Kind = 0;
    uint8_t Flags = 0;
    uint16_t Modbus_Timeout = 0;
    uint16_t Min_Slave_Intervall = 0;
    uint32_t Prm_Address = 0;
    uint32_t Cfg_Address = 0;
    uint32_t Out_Address = 0;
    QByteArray Prm_Data;
    QByteArray ConfMod;
    uint8_t Num_Data_Inp = 0;
};

// One slot of a slave as Net_Profi.xml stores it.
struct TSlot {
    // A GSD module reference number, or Manual_Module_Ref and above for a slot entered by hand.
    int32_t Riferimanto = 0;
    QString Desc_Mod;
    int32_t Len_Conf_Mod = 0;
    std::array<uint8_t, Slot_Config_Limit> Data_Conf_Mod{};
    int32_t Len_User_Prm_Data = 0;
    std::array<uint8_t, Module_Prm_Limit> User_Prm_Data{};
};

// The two watchdog factors of Profi_Opt.xml, read as the network store reads the file (30 and
// 10 when the file or a value is absent).
std::array<uint8_t, 2> Read_Watchdog(const TCompile_State& s) {
    // The defaults stay when the file is absent, or when a factor's text is missing or no integer.
    // Only an integer outside 1..255 ends the compile.
    std::array<int32_t, 2> factors{30, 10};
    const QString path = Conf_File(s, QStringLiteral("Profi_Opt.xml"));
    if (QFileInfo::exists(path)) {
        profibus::TProfi_Opt_Texts texts;
        QString error;
        if (!profibus::Load_Profi_Opt(path, texts, &error))
            Fail(Compiler_Text(Txt_Cannot_Read).arg(error));
        // The key names serve only the message of a factor out of range.
        static const char* const keys[2] = {"WD_Fact1", "WD_Fact2"};
        const std::optional<QString>* values[2] = {&texts.WD_Fact1, &texts.WD_Fact2};
        for (int i = 0; i < 2; ++i) {
            const std::optional<QString>& text = *values[i];
            if (!text) continue;
            const auto value = shell::Str_To_Int(*text);
            if (!value) continue;
            // The telegram holds one byte per factor: 0 would switch the watchdog off and a
            // larger value would wrap, so both are refused.
            if (*value < 1 || *value > 255)
                Fail(Compiler_Text(Txt_Watchdog)
                         .arg(QString::fromLatin1(keys[i]), plat::Quoted_Text(*text)));
            factors[i] = *value;
        }
    }
    // Each factor is a default or a checked value from 1 to 255, so the narrowing casts keep it.
    return {static_cast<uint8_t>(factors[0]), static_cast<uint8_t>(factors[1])};
}

// Reads the elements of one slave. The label starts as the slave's position ("no. 3") and becomes
// its ID once that is read, so messages before the ID name the position.
class TSlave_Reader {
  public:
    TSlave_Reader(const TNet_Node& device, int position)
        : device_(device), label_(QStringLiteral("no. %1").arg(position)) {}

    const QString& Label() const { return label_; }
    void Set_Label(int id) { label_ = QString::number(id); }

    [[noreturn]] void Fail_Slave(const QString& detail) const { Fail(Slave_Msg(label_, detail)); }

    // A missing element or a non-integer text ends the compile, naming the element.
    int32_t Required(const char* name) const {
        const auto v = Net_Child_Int(device_, QLatin1StringView(name));
        if (!v) Fail_Slave(Compiler_Text(Txt_Slave_Element).arg(QString::fromLatin1(name)));
        return *v;
    }
    int32_t Number(const char* name, int32_t fallback) const {
        return Net_Child_Int(device_, QLatin1StringView(name)).value_or(fallback);
    }
    QString Required_Text(const char* name) const {
        const auto t = Net_Child_Text(device_, QLatin1StringView(name));
        if (!t) Fail_Slave(Compiler_Text(Txt_Slave_Element).arg(QString::fromLatin1(name)));
        return *t;
    }
    bool Is_One(const char* name) const {
        return Net_Child_Is_One(device_, QLatin1StringView(name));
    }
    TNet_Node Child(const char* name) const { return Net_Child(device_, QLatin1StringView(name)); }
    // Accepts 0 through limit inclusive; a negative value also ends the compile.
    void Limit(const char* name, int32_t value, int32_t limit) const {
        if (value < 0 || value > limit)
            Fail_Slave(Msg_Count_Beyond(QStringLiteral("Net_Profi.xml"), QString::fromLatin1(name),
                                        value, shell::TFile_Item::Bytes, limit));
    }

  private:
    TNet_Node device_;
    QString label_;
};

// The stored user parameter bytes: from Prm_Data_Modify, or from Prm_Data when that gives none.
QByteArray Read_User_Prm(const TSlave_Reader& r) {
    // The modify list is used only when its first child is an integer. Its length is always 7 plus
    // the child count, but filling stops at the first non-integer child. For example "5", "x", "7"
    // gives 10 bytes with byte 7 = 5 and bytes 8 and 9 left zero. Values are cut to their low
    // byte, so 300 stores 44.
    const std::vector<TNet_Node> modify = Net_Children(r.Child("Prm_Data_Modify"));
    if (!modify.empty() && Net_Int(modify.front())) {
        QByteArray prm(7 + static_cast<qsizetype>(modify.size()), '\0');
        for (size_t i = 0; i < modify.size(); ++i) {
            const auto v = Net_Int(modify[i]);
            if (!v) break;
            prm[7 + i] = static_cast<char>(*v & 0xFF);
        }
        return prm;
    }
    const TNet_Node stored = r.Child("Prm_Data");
    if (Net_Is_Null(stored))
        r.Fail_Slave(Compiler_Text(Txt_Slave_Element).arg(QStringLiteral("Prm_Data")));
    const std::vector<TNet_Node> bytes = Net_Children(stored);
    // The first 7 bytes are left for the telegram header that Compile_Slave writes; here every
    // child must be an integer.
    QByteArray prm(7 + static_cast<qsizetype>(bytes.size()), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto v = Net_Int(bytes[i]);
        if (!v) r.Fail_Slave(Compiler_Text(Txt_Slave_Element).arg(QStringLiteral("Prm_Data")));
        prm[7 + i] = static_cast<char>(*v & 0xFF);
    }
    return prm;
}

std::vector<TSlot> Read_Slots(const TSlave_Reader& r) {
    const TNet_Node modSel = r.Child("Mod_Sel");
    if (Net_Is_Null(modSel))
        r.Fail_Slave(Compiler_Text(Txt_Slave_Element).arg(QStringLiteral("Mod_Sel")));
    std::vector<TSlot> slotList;
    int number = 0;
    for (const TNet_Node& child : Net_Children(modSel)) {
        ++number;
        TSlot slot;
        bool isText = false;
        const QString own = Net_Text(child, &isText);
        // An element with element children reports no text, so only a child with plain integer
        // text takes the older form; any other child must carry a Refer element.
        const auto older = isText ? shell::Str_To_Int(own) : std::nullopt;
        if (older) {
            slot.Riferimanto = *older;
        } else {
            const auto refer = Net_Child_Text(child, QLatin1StringView("Refer"));
            if (!refer) r.Fail_Slave(Compiler_Text(Txt_Slot_No_Reference).arg(number));
            // A Refer text that is no integer gives reference 0 without a message.
            slot.Riferimanto = shell::Str_To_Int_Def(*refer, 0);
        }
        if (slot.Riferimanto >= Manual_Module_Ref) {
            slot.Desc_Mod =
                Net_Child_Text(child, QLatin1StringView("Desc_Mod")).value_or(QString());
            slot.Len_Conf_Mod = Net_Child_Int(child, QLatin1StringView("Len_Conf_Mod")).value_or(0);
            // The length is checked before the copy, so at most 21 identifier bytes are read, and
            // missing or non-integer bytes stay zero.
            r.Limit("Len_Conf_Mod", slot.Len_Conf_Mod, Slot_Config_Limit);
            const std::vector<TNet_Node> bytes =
                Net_Children(Net_Child(child, QLatin1StringView("Data_Conf_Mod")));
            for (size_t k = 0; k < bytes.size() && k < size_t(slot.Len_Conf_Mod); ++k)
                slot.Data_Conf_Mod[k] = static_cast<uint8_t>(Net_Int(bytes[k]).value_or(0));
        }
        slotList.push_back(slot);
    }

    // Module parameters: one entry per slot; an incomplete list gives every slot none.
    const std::vector<TNet_Node> prms = Net_Children(r.Child("Mod_Sel_Prm"));
    // Every slot needs an entry holding both Len_Data_Prm and Data_Prm; a single gap leaves all
    // slots with no module parameters.
    bool complete = prms.size() >= slotList.size();
    for (size_t i = 0; complete && i < slotList.size(); ++i)
        complete = !Net_Is_Null(Net_Child(prms[i], QLatin1StringView("Len_Data_Prm"))) &&
                   !Net_Is_Null(Net_Child(prms[i], QLatin1StringView("Data_Prm")));
    if (!complete) return slotList;
    for (size_t i = 0; i < slotList.size(); ++i) {
        TSlot& slot = slotList[i];
        slot.Len_User_Prm_Data =
            std::max(0, Net_Child_Int(prms[i], QLatin1StringView("Len_Data_Prm")).value_or(0));
        r.Limit("Len_Data_Prm", slot.Len_User_Prm_Data, Module_Prm_Limit);
        const std::vector<TNet_Node> bytes =
            Net_Children(Net_Child(prms[i], QLatin1StringView("Data_Prm")));
        for (size_t k = 0; k < bytes.size() && k < size_t(slot.Len_User_Prm_Data); ++k)
            slot.User_Prm_Data[k] = static_cast<uint8_t>(Net_Int(bytes[k]).value_or(0));
    }
    return slotList;
}

// Fills the station record of one slave in a fixed order: address and flags, Modbus time-out, user
// parameters, the GSD copy, then the telegram header, the slots and the block lengths. The ID must
// be read first so that later messages name it.
void Compile_Slave(TCompile_State& s, const TNet_Node& device, int position,
                   const std::array<uint8_t, 2>& watchdog,
                   std::array<TStation, Station_Count>& stations,
                   std::array<bool, Station_Count>& taken) {
    const int dt = s.Device_Type;
    TSlave_Reader r(device, position);
    const int32_t id = r.Required("ID");
    r.Set_Label(id);
    // IDs outside 0..127 end the compile. A second slave at a taken ID fails without a slave
    // label, naming only the address.
    if (id < 0 || id >= Station_Count) r.Fail_Slave(Compiler_Text(Txt_Station_Address).arg(id));
    if (taken[id]) Fail(Compiler_Text(Txt_Duplicate_Address).arg(id));
    taken[id] = true;
    TStation& st = stations[id];

    const int32_t enableSync = r.Number("Enable_Sync", 0);
    const int32_t enableFreeze = r.Number("Enable_Freeze", 0);
    st.Flags = static_cast<uint8_t>(r.Number("Reset_Data_PROFI", 0));
    const bool can = dt == 11 || dt == 12; // no broadcast and no Modbus time-out
    // Device type 7 and the CAN models never set the broadcast bit.
    if (dt != 7 && !can && r.Is_One("Send_in_Broadcast")) st.Flags |= 2;

    int32_t resetModbus = r.Number("Reset_Data_Modbus", 0);
    // Device types 8 and 13 and the CAN models never read a time-out, so theirs stays 0.
    if (dt == 8 || dt == 13 || can) resetModbus = 0;
    if (resetModbus == 1) {
        // A missing TO_Modbus means 1000; the value must fit 16 bits.
        const int32_t timeout = r.Number("TO_Modbus", 1000);
        if (timeout < 0 || timeout > 0xFFFF)
            r.Fail_Slave(Compiler_Text(Txt_Modbus_Timeout).arg(timeout));
        st.Modbus_Timeout = static_cast<uint16_t>(timeout);
    }

    const bool manual = r.Is_One("Use_Usr_PRM_Manually");
    const int32_t manualLen = r.Number("Len_Usr_PRM_Manually", 0);
    std::array<uint8_t, Module_Prm_Limit> scratch{};
    {
        // The hand-typed bytes are read even when manual mode is off. Reading up to 237 bytes,
        // together with the check on manualLen, keeps the later copy inside what was read.
        const std::vector<TNet_Node> bytes = Net_Children(r.Child("Data_Usr_PRM_Manually"));
        for (size_t k = 0; k < bytes.size() && k < size_t(Manual_Prm_Limit); ++k)
            scratch[k] = static_cast<uint8_t>(Net_Int(bytes[k]).value_or(0));
    }
    if (manual) r.Limit("Len_Usr_PRM_Manually", manualLen, Manual_Prm_Limit);

    (void)r.Required_Text("Mod_Conf_readed_from_Dev");
    st.Kind = r.Is_One("Mod_Conf_readed_from_Dev") ? 5 : 4;
    // The ident number keeps its low 16 bits.
    const uint16_t identNum = static_cast<uint16_t>(r.Required("Index_N"));
    (void)r.Required("Prm_Data_Len");
    st.Prm_Data = Read_User_Prm(r);

    const int32_t numOut = r.Required("Num_Out");
    r.Limit("Num_Out", numOut, Dp_Block_Limit);
    st.Num_Data_Inp = static_cast<uint8_t>(numOut);
    if (dt == 4 || dt == 5 || dt == 10) {
        // The offset map keeps a byte's number in 8 bits: bytes from 256 on would alias.
        const int32_t numInp = r.Required("Num_Inp");
        r.Limit("Num_Inp", numInp, Dp_Block_Limit);
        s.Def_Offset_Slaves.push_back({static_cast<uint8_t>(id), numInp, numOut & 0xFF});
    }

    // The slave's GSD copy must be there: without it the slave would be sent zero ident bytes
    // and no configuration.
    const QString gsdName = r.Required_Text("Name_GSD");
    // The copy is found as the network window finds it (the exact name, else the one file
    // whose name differs only in case); a name that would leave the folder finds nothing.
    auto found = s.Gsd_Paths.find(gsdName);
    // An empty result is cached too, so a name that finds no file is looked up once and each slave
    // using it fails the same way.
    if (found == s.Gsd_Paths.end())
        found = s.Gsd_Paths
                    .emplace(gsdName,
                             profibus::Find_GSD_Copy(profibus::GSD_Folder(s.Conf_Dir), gsdName))
                    .first;
    const QString gsdPath = found->second;
    if (gsdPath.isEmpty())
        r.Fail_Slave(Compiler_Text(Txt_Gsd_Missing).arg(plat::Quoted_Text(gsdName)));
    // operator[] inserts an empty entry, which is erased before a failed decode ends the compile,
    // so the cache never keeps a null copy.
    auto& cached = s.Gsd_Cache[gsdPath];
    if (!cached) {
        auto decoded = std::make_shared<profibus::TGSD_File>();
        decoded->NameFile_GSD = gsdPath;
        const auto status = decoded->Decode_File();
        if (status != profibus::TGSD_Decode_Status::Decoded) {
            s.Gsd_Cache.erase(gsdPath);
            r.Fail_Slave(Compiler_Text(Txt_Gsd_Unreadable)
                             .arg(plat::Quoted_Text(gsdName),
                                  decoded->Decode_Error.isEmpty()
                                      ? profibus::GSD_Status_Text(status, gsdName)
                                      : decoded->Decode_Error));
        }
        cached = std::move(decoded);
    }
    const profibus::TGSD_File& gsd = *cached;

    // In manual mode the hand-typed bytes replace what Read_User_Prm gave, keeping the 7 header
    // bytes: manualLen 4 gives 11 bytes.
    if (manual) {
        st.Prm_Data = QByteArray(7 + manualLen, '\0');
        for (int32_t k = 0; k < manualLen; ++k)
            st.Prm_Data[7 + k] = static_cast<char>(scratch[k]);
    }
    // The sync and freeze bits are set only when the GSD file supports the mode and the slave's
    // element is exactly 1.
    uint8_t status0 = 0x88;
    if (gsd.Sync_Mode_supp && enableSync == 1) status0 |= 0x20;
    if (gsd.Freeze_Mode_supp && enableFreeze == 1) status0 |= 0x10;
    st.Prm_Data[0] = static_cast<char>(status0);
    st.Prm_Data[1] = static_cast<char>(watchdog[0]);
    st.Prm_Data[2] = static_cast<char>(watchdog[1]);
    st.Prm_Data[3] = 11;
    // The ident number goes high byte first: 0x80A1 gives bytes 0x80 and 0xA1.
    st.Prm_Data[4] = static_cast<char>(identNum >> 8);
    st.Prm_Data[5] = static_cast<char>(identNum & 0xFF);
    st.Prm_Data[6] = 0;

    // The slave's slots, as the GSD file's selected modules.
    const std::vector<TSlot> slotList = Read_Slots(r);
    std::vector<profibus::TModule> selected;
    selected.reserve(slotList.size());
    int number = 0;
    for (const TSlot& slot : slotList) {
        ++number;
        profibus::TModule module;
        // A GSD slot copies its module by reference number; a reference no longer in the file ends
        // the compile, naming the slot and the reference.
        if (slot.Riferimanto < Manual_Module_Ref) {
            auto copy = gsd.Copy_Module(gsd.Get_Index_from_RefNum(slot.Riferimanto));
            if (!copy)
                r.Fail_Slave(Compiler_Text(Txt_Slot_Vanished).arg(number).arg(slot.Riferimanto));
            module = std::move(*copy);
        } else {
            module.Mod_Name = slot.Desc_Mod;
            module.Len_Config = slot.Len_Conf_Mod;
            std::copy_n(slot.Data_Conf_Mod.begin(), slot.Len_Conf_Mod,
                        module.Config.First(size_t(std::max(0, slot.Len_Conf_Mod))));
        }
        // The slot's stored module parameters overwrite the start of the module's parameter data
        // for both GSD and hand-entered slots.
        std::copy_n(
            slot.User_Prm_Data.begin(), slot.Len_User_Prm_Data,
            module.Ext_User_Prm_Data_Modify.First(size_t(std::max(0, slot.Len_User_Prm_Data))));
        selected.push_back(std::move(module));
    }

    for (const profibus::TModule& m : selected) {
        // Identifier bytes are concatenated slot by slot, each cut to the GSD maximum.
        const int32_t cfgLen = std::clamp<int32_t>(m.Len_Config, 0, profibus::GSD_Max_Config_Bytes);
        st.ConfMod.append(reinterpret_cast<const char*>(m.Config.First(size_t(cfgLen))), cfgLen);
        // Module parameters are appended only for GSD modules and only when the user bytes were
        // not typed by hand.
        if (m.Module_Reference < Manual_Module_Ref && !manual && m.Ext_Module_Prm_Data_Len > 0) {
            const int32_t n = std::min<int32_t>(m.Ext_Module_Prm_Data_Len, Module_Prm_Limit);
            st.Prm_Data.append(
                reinterpret_cast<const char*>(m.Ext_User_Prm_Data_Modify.First(size_t(n))), n);
        }
    }
    // The limits are checked after all slots are appended, so the totals are what counts: 7 header
    // bytes plus 240 module bytes fail at 247.
    if (st.Prm_Data.size() > Dp_Block_Limit)
        r.Fail_Slave(Compiler_Text(Txt_Prm_Too_Long).arg(st.Prm_Data.size()).arg(Dp_Block_Limit));
    if (st.ConfMod.size() > Dp_Block_Limit)
        r.Fail_Slave(Compiler_Text(Txt_Cfg_Too_Long).arg(st.ConfMod.size()).arg(Dp_Block_Limit));

    // Read last, so a missing value fails only after everything else passed; it keeps the low 16
    // bits.
    st.Min_Slave_Intervall = static_cast<uint16_t>(r.Required("Min_Slave_Intervall"));
}

} // namespace

// Builds the records and blocks in two passes: the slaves fill station records, then the block
// addresses are set in ascending address order, and finally the 128 records and the slaves' blocks
// are written to dest in that same order.
qsizetype Compile_Profi_Network(TCompile_State& s, uint8_t masterAddress, uint32_t blockBase,
                                TByte_Writer& dest) {
    std::array<TStation, Station_Count> stations{};
    std::array<bool, Station_Count> taken{};
    // A master address of 128 or more leaves no master record.
    if (masterAddress < Station_Count) stations[masterAddress].Kind = 1;
    // Cleared because a compile may build more than one station table with the same state;
    // otherwise the define-offset list would hold each slave twice.
    s.Def_Offset_Slaves.clear();

    const std::array<uint8_t, 2> watchdog = Read_Watchdog(s);

    if (const TNet_File* net = Net_Profi(s)) {
        const std::vector<TNet_Node>& devices = net->Slaves;
        if (devices.size() > size_t(profibus::Max_Slaves)) Fail_Slave_Count(*net, devices.size());
        int position = 0;
        for (const TNet_Node& device : devices)
            Compile_Slave(s, device, ++position, watchdog, stations, taken);
    }

    // Addresses, and a check that every slave's blocks fit the image.
    uint32_t address = blockBase;
    // The 2560 bytes of records come first, on top of what dest already holds.
    qsizetype length = dest.Length() + Station_Count * Record_Size;
    if (length > dest.Capacity()) Fail(Msg_Image_Too_Big(dest.Name(), dest.Capacity()));
    for (int id = 0; id < Station_Count; ++id) {
        TStation& st = stations[id];
        // Only slaves get blocks. Each block is a count byte plus its bytes: from 0x69200, a slave
        // with 10 parameter, 5 identifier and 8 output bytes gets 0x69200, 0x6920B and 0x69211,
        // and the next slave starts at 0x6921A.
        if (st.Kind != 4 && st.Kind != 5) continue;
        st.Prm_Address = address;
        address += static_cast<uint32_t>(st.Prm_Data.size()) + 1;
        st.Cfg_Address = address;
        address += static_cast<uint32_t>(st.ConfMod.size()) + 1;
        st.Out_Address = address;
        address += st.Num_Data_Inp + 1u;
        // The 3 is the count bytes of the three blocks.
        length += st.Prm_Data.size() + st.ConfMod.size() + st.Num_Data_Inp + 3;
        // Fails at the first slave that passes the capacity, naming its address.
        if (length > dest.Capacity())
            Fail(Slave_Msg(QString::number(id),
                           Compiler_Text(Txt_Image_Too_Big).arg(dest.Name()).arg(dest.Capacity())));
    }

    // Every address is written, unused ones as zeros. The zero word sits between the time-out and
    // the slave interval.
    for (const TStation& st : stations) {
        dest.Put_U8(st.Kind);
        dest.Put_U8(st.Flags);
        dest.Put_U16(st.Modbus_Timeout);
        dest.Put_U16(0);
        dest.Put_U16(st.Min_Slave_Intervall);
        dest.Put_U32(st.Prm_Address);
        dest.Put_U32(st.Cfg_Address);
        dest.Put_U32(st.Out_Address);
    }
    // The blocks follow in the same order as the addresses were given out, so each stored address
    // matches where its block lands.
    for (const TStation& st : stations) {
        if (st.Kind != 4 && st.Kind != 5) continue;
        // Both lengths were checked to be at most 244, so they fit the count byte.
        dest.Put_U8(static_cast<uint32_t>(st.Prm_Data.size()));
        dest.Put_Bytes(st.Prm_Data);
        dest.Put_U8(static_cast<uint32_t>(st.ConfMod.size()));
        dest.Put_Bytes(st.ConfMod);
        dest.Put_U8(st.Num_Data_Inp);
        // The output image is written as zeros, one byte per output byte of the slave.
        dest.Put_Zeros(st.Num_Data_Inp);
    }
    return dest.Length();
}

} // namespace compiler
