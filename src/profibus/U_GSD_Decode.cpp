// The GSD reader's driver, the device keywords (first pass) and the byte-list rules.
#include "profibus/U_GSD_Decode.h"

#include "platform/FileIO.h"
#include "profibus/U_GSD_Decode_Passes.h"

#include <QFileInfo>

namespace profibus {

using namespace gsd_text;

TGSD_Decode_Status TGSD_File::Decode_File() {
    const QString path = NameFile_GSD;
    if (path.isEmpty()) {
        *this = TGSD_File();
        Decode_Status = TGSD_Decode_Status::Missing;
        return Decode_Status;
    }
    // Read whole in one go (not mapped: a file cut short by someone else while it is being
    // decoded must not bring the program down); only a regular file of plausible size. The
    // buffer is kept for the next file this thread reads, unless it grew large.
    thread_local QByteArray contents;
    QString error;
    const bool read = plat::Read_File(path, contents, &error);
    TGSD_Decode_Status status;
    if (read) {
        status = Decode_Buffer(contents);
    } else {
        // A file that is not there leaves the fresh state; one that is there but cannot be
        // read says why.
        *this = TGSD_File();
        NameFile_GSD = path;
        Decode_Status = status =
            QFileInfo::exists(path) ? TGSD_Decode_Status::Unreadable : TGSD_Decode_Status::Missing;
        if (status == TGSD_Decode_Status::Unreadable) Decode_Error = error;
    }
    constexpr qsizetype Kept_Buffer = 1024 * 1024;
    if (contents.capacity() > Kept_Buffer)
        contents = QByteArray();
    else
        contents.resize(0);
    return status;
}

TGSD_Decode_Status TGSD_File::Decode_Buffer(const QByteArray& contents) {
    return Decode_Bytes(std::string_view(contents.constData(), size_t(contents.size())));
}

TGSD_Decode_Status TGSD_File::Decode_Bytes(std::string_view contents) {
    const QString path = NameFile_GSD;
    *this = TGSD_File();
    NameFile_GSD = path;

    Decoder d(*this);
    const TView text = Strip_Bom(contents, d.Codec.Utf8);
    bool any_line = false;
    For_Each_Line(
        text, Decode_Notes, [&](const TLine& l) __attribute__((always_inline)) {
            any_line = true;
            d.Feed(l);
        });
    if (!any_line) {
        Decode_Status = TGSD_Decode_Status::Empty;
        return Decode_Status;
    }
    d.Finish();
    d.Index_Definitions();
    d.Get_Default_User_Prm_From_ExtUserPrmData();
    if (Max_User_Prm_Data_Len != 0 && Max_User_Prm_Data_Len < Len_Ext_Prm_Data_Const)
        Len_Ext_Prm_Data_Const = Max_User_Prm_Data_Len;
    d.Set_Module_Prm_Defaults();
    d.Copy_Module_Prm_Const_To_Modify();
    d.Set_User_Prm_Defaults();
    d.Copy_User_Prm_Const_To_Modify();
    Decode_Status = TGSD_Decode_Status::Decoded;
    return Decode_Status;
}

// ---------------------------------------------------------------------------------------------
// The decoder's lists

namespace {
// Past these many bytes a list's storage is given back after a decode rather than kept.
constexpr size_t Scratch_Kept_Bytes = 256 * 1024;

template <typename T> void Clear_List(std::vector<T>& list) {
    if (list.capacity() * sizeof(T) > Scratch_Kept_Bytes)
        std::vector<T>().swap(list);
    else
        list.clear();
}
} // namespace

void TGSD_File::Decoder::TScratch::Clear() {
    Clear_List(P2_Modules);
    Clear_List(P2_Puts);
    Clear_List(P2_Bytes);
    Clear_List(P2_Refs);
    Clear_List(P3_Values);
    Clear_List(P4_Defs);
    Clear_List(Definition_Direct);
    Clear_List(Definition_Index);
}

TGSD_File::Decoder::TScratch& TGSD_File::Decoder::Thread_Scratch() {
    thread_local TScratch scratch;
    return scratch;
}

TGSD_File::Decoder::Decoder(TGSD_File& file)
    : F(file), Own_Scratch(Thread_Scratch().In_Use ? std::make_unique<TScratch>() : nullptr),
      S(Own_Scratch ? *Own_Scratch : Thread_Scratch()) {
    S.Clear();
    S.In_Use = true;
}

TGSD_File::Decoder::~Decoder() {
    S.Clear();
    S.In_Use = false;
}

// ---------------------------------------------------------------------------------------------
// Byte lists

namespace {

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One trimmed, non-empty item of a byte list as a number. Byte lists are long and their items
// nearly always "0x" with one or two hexadecimal digits, or one to three decimal digits: those
// are read here; any other item as Parse_Int32 reads it.
std::optional<int32_t> Parse_Byte_Item(TView item) {
    const size_t n = item.size();
    if (n >= 3 && n <= 4 && item[0] == '0' && (item[1] == 'x' || item[1] == 'X')) {
        const int hi = Hex_Digit(item[2]);
        const int lo = n == 4 ? Hex_Digit(item[3]) : 0;
        if (hi >= 0 && lo >= 0) return n == 4 ? hi * 16 + lo : hi;
    } else if (n <= 3) {
        int32_t value = 0;
        size_t i = 0;
        for (; i < n && item[i] >= '0' && item[i] <= '9'; ++i)
            value = value * 10 + (item[i] - '0');
        if (i == n) return value;
    }
    return Parse_Int32(item);
}

} // namespace

int TGSD_File::Decoder::Decode_Byte_List(TView text, int32_t line) {
    int count = 0;
    int past_end = 0;
    qsizetype pos = 0;
    const auto n = qsizetype(text.size());
    while (pos <= n) {
        // Items are a few characters: a plain walk to the comma beats a call.
        qsizetype comma = pos;
        while (comma < n && text[size_t(comma)] != ',')
            ++comma;
        const TView item = Trim(text.substr(size_t(pos), size_t(comma - pos)));
        pos = comma + 1;
        if (item.empty()) continue; // nothing between two commas, or after the last one
        const auto v = Parse_Byte_Item(item);
        if (!v || *v < 0 || *v > 255) {
            Note(TGSD_Note_Kind::Byte_Dropped, line, Text(item));
            continue;
        }
        if (count == GSD_Max_Byte_List) {
            ++past_end;
            continue;
        }
        app_Decode_Bytes[size_t(count++)] = uint8_t(*v);
    }
    if (past_end > 0)
        Note(TGSD_Note_Kind::Bytes_Past_End, line,
             QStringLiteral("%1 of %2 values").arg(past_end).arg(count + past_end));
    return count;
}

int TGSD_File::Decoder::Bytes_Placed(int32_t index, int n, int32_t line) {
    if (n <= 0) return 0;
    if (index < 0 || index >= GSD_Prm_Array_Size) {
        Note(TGSD_Note_Kind::Offset_Out_Of_Range, line, QString::number(index));
        return 0;
    }
    const int room = GSD_Prm_Array_Size - index;
    const int placed = n < room ? n : room;
    if (placed < n)
        Note(TGSD_Note_Kind::Bytes_Past_End, line,
             QStringLiteral("%1 of %2 values").arg(n - placed).arg(n));
    return placed;
}

int TGSD_File::Decoder::Put_Bytes(TGSD_Prm_Bytes& a, int32_t index, int n, int32_t line) {
    const int placed = Bytes_Placed(index, n, line);
    std::copy_n(app_Decode_Bytes.begin(), placed, a.begin() + (placed > 0 ? index : 0));
    return placed;
}

TGSD_File::Decoder::Index_Value TGSD_File::Decoder::Split_Index_Value(TView line, const TKey& key) {
    // The keyword holds no "(": the search starts past it (the "(" nearly always follows it).
    qsizetype open = qsizetype(key.Text.size());
    while (open < qsizetype(line.size()) && line[size_t(open)] != '(')
        ++open;
    if (open == qsizetype(line.size())) open = -1;
    const TView t = Trim(open < 0 ? line : line.substr(size_t(open) + 1));
    // The first ")" and the first "=" of the rest, in one walk.
    qsizetype close = -1, eq = -1;
    for (size_t i = 0; i < t.size() && (close < 0 || eq < 0); ++i) {
        if (t[i] == ')' && close < 0) close = qsizetype(i);
        if (t[i] == '=' && eq < 0) eq = qsizetype(i);
    }
    const int32_t index = Int32_Def(Trim(close < 0 ? t : t.substr(0, size_t(close))), 0);
    const TView value = eq < 0 ? TView() : Trim(t.substr(size_t(eq) + 1));
    return {index, value};
}

// ---------------------------------------------------------------------------------------------
// Pass 1: device keywords

namespace {

enum Act : uint8_t {
    A_GSD_Revision,
    A_Vendor_Name,
    A_Model_Name,
    A_Revision,
    A_Ident_Number,
    A_Protocol_Ident,
    A_Station_Type,
    A_Hardware_Release,
    A_Software_Release,
    A_Min_Slave_Intervall,
    A_Max_Module,
    A_Max_Input_Len,
    A_Max_Output_Len,
    A_Max_User_Prm_Data_Len,
    A_Revision_Number,
    A_Max_Data_Len,
    A_FMS_supp,
    A_Ext_Const,
    A_User_Prm_Data,
    A_Module,
    A_EndModule,
    A_Supp, // + rate 0..10
    A_Tsdr, // + rate 0..10
    A_Freeze,
    A_Sync,
    A_Auto_Baud,
    A_Set_Slave_Add,
    A_Fail_Safe,
    A_Ext_Ref,
};

struct Keyword {
    TKey Kw;
    Act Action;
    int8_t Rate;
};

// The device keywords in the order they are tested; the first match decides.
// "MIN_SLAVE_INTERVAL" also takes the misspelling some vendors ship (one "L").
constexpr Keyword Main_Keywords[] = {
    {"GSD_REVISION", A_GSD_Revision, 0},
    {"VENDOR_NAME", A_Vendor_Name, 0},
    {"MODEL_NAME", A_Model_Name, 0},
    {"REVISION", A_Revision, 0},
    {"IDENT_NUMBER", A_Ident_Number, 0},
    {"PROTOCOL_IDENT", A_Protocol_Ident, 0},
    {"STATION_TYPE", A_Station_Type, 0},
    {"HARDWARE_RELEASE", A_Hardware_Release, 0},
    {"SOFTWARE_RELEASE", A_Software_Release, 0},
    {"MIN_SLAVE_INTERVAL", A_Min_Slave_Intervall, 0},
    {"MAX_MODULE", A_Max_Module, 0},
    {"MAX_INPUT_LEN", A_Max_Input_Len, 0},
    {"MAX_OUTPUT_LEN", A_Max_Output_Len, 0},
    {"MAX_USER_PRM_DATA_LEN", A_Max_User_Prm_Data_Len, 0},
    {"REVISION_NUMBER", A_Revision_Number, 0},
    {"MAX_DATA_LEN", A_Max_Data_Len, 0},
    {"FMS_SUPP", A_FMS_supp, 0},
    {"EXT_USER_PRM_DATA_CONST", A_Ext_Const, 0},
    {"USER_PRM_DATA", A_User_Prm_Data, 0},
    {"MODULE", A_Module, 0},
    {"ENDMODULE", A_EndModule, 0},
    {"9.6_SUPP", A_Supp, 0},
    {"19.2_SUPP", A_Supp, 1},
    {"31.25_SUPP", A_Supp, 2},
    {"45.45_SUPP", A_Supp, 3},
    {"93.75_SUPP", A_Supp, 4},
    {"187.5_SUPP", A_Supp, 5},
    {"500_SUPP", A_Supp, 6},
    {"1.5M_SUPP", A_Supp, 7},
    {"3M_SUPP", A_Supp, 8},
    {"6M_SUPP", A_Supp, 9},
    {"12M_SUPP", A_Supp, 10},
    {"MAXTSDR_9.6", A_Tsdr, 0},
    {"MAXTSDR_19.2", A_Tsdr, 1},
    {"MAXTSDR_31.25", A_Tsdr, 2},
    {"MAXTSDR_45.45", A_Tsdr, 3},
    {"MAXTSDR_93.75", A_Tsdr, 4},
    {"MAXTSDR_187.5", A_Tsdr, 5},
    {"MAXTSDR_500", A_Tsdr, 6},
    {"MAXTSDR_1.5M", A_Tsdr, 7},
    {"MAXTSDR_3M", A_Tsdr, 8},
    {"MAXTSDR_6M", A_Tsdr, 9},
    {"MAXTSDR_12M", A_Tsdr, 10},
    {"FREEZE_MODE_SUPP", A_Freeze, 0},
    {"SYNC_MODE_SUPP", A_Sync, 0},
    {"AUTO_BAUD_SUPP", A_Auto_Baud, 0},
    {"SET_SLAVE_ADD_SUPP", A_Set_Slave_Add, 0},
    {"FAIL_SAFE", A_Fail_Safe, 0},
    {"EXT_USER_PRM_DATA_REF", A_Ext_Ref, 0},
};
constexpr int Main_Keyword_Count = int(sizeof(Main_Keywords) / sizeof(Main_Keywords[0]));

// The keywords grouped by their first eight characters (upper-cased), order kept: a line can
// only match a keyword of eight characters or more whose first eight are its own. Words share a
// group by a small hash; the keyword test then tells them apart. The few shorter keywords are
// tested apart: none of them begins a longer keyword, so a line matches keywords of one kind
// only.
constexpr size_t Group_Of(uint64_t first_word) {
    return size_t((first_word * 0x9E3779B97F4A7C15ULL) >> 58); // 64 groups
}
struct Keyword_Groups {
    static constexpr size_t Room = 16;
    std::array<std::array<int8_t, Room>, 64> Index{};
    std::array<uint8_t, 64> Count{};
    std::array<int8_t, 4> Short{};
    size_t Short_Count = 0;
    std::array<bool, 256> Short_First{}; // first characters of the short keywords
    constexpr Keyword_Groups() {
        for (int k = 0; k < Main_Keyword_Count; ++k) {
            const TKey& kw = Main_Keywords[k].Kw;
            if (kw.Text.size() < 8) {
                for (int l = 0; l < Main_Keyword_Count; ++l)
                    if (l != k && Main_Keywords[l].Kw.Text.size() >= 8 &&
                        Main_Keywords[l].Kw.Text.substr(0, kw.Text.size()) == kw.Text)
                        throw "a short keyword begins a longer one";
                if (Short_Count == Short.size()) throw "too many short keywords";
                Short[Short_Count++] = int8_t(k);
                Short_First[static_cast<unsigned char>(kw.Text[0])] = true;
                continue;
            }
            const size_t g = Group_Of(kw.Head[0]);
            if (Count[g] == Room) throw "keyword group full";
            Index[g][Count[g]++] = int8_t(k);
        }
    }
};
constexpr Keyword_Groups Main_Groups;
// False when the line begins with no device keyword: a quick test on its first characters.
[[gnu::always_inline]] inline bool May_Hold_Main_Keyword(const TLine& l) {
    return Main_Groups.Count[Group_Of(l.Words[0])] != 0 ||
           Main_Groups.Short_First[uint8_t(l.Words[0])];
}

constexpr TKey K_Revision_Number = "REVISION_NUMBER";
constexpr TKey K_User_Prm_Data_Len = "USER_PRM_DATA_LEN";

constexpr bool TGSD_File::*Supp_Fields[11] = {
    &TGSD_File::supp__9600, &TGSD_File::supp_19200, &TGSD_File::supp_31K25, &TGSD_File::supp_45K45,
    &TGSD_File::supp_93K75, &TGSD_File::supp_187K5, &TGSD_File::supp__500K, &TGSD_File::supp___1M5,
    &TGSD_File::supp____3M, &TGSD_File::supp____6M, &TGSD_File::supp___12M};
constexpr uint16_t TGSD_File::*Tsdr_Fields[11] = {
    &TGSD_File::MaxTsdr__9600, &TGSD_File::MaxTsdr_19200, &TGSD_File::MaxTsdr_31K25,
    &TGSD_File::MaxTsdr_45K45, &TGSD_File::MaxTsdr_93K75, &TGSD_File::MaxTsdr_187K5,
    &TGSD_File::MaxTsdr__500K, &TGSD_File::MaxTsdr___1M5, &TGSD_File::MaxTsdr____3M,
    &TGSD_File::MaxTsdr____6M, &TGSD_File::MaxTsdr___12M};

} // namespace

void TGSD_File::Decoder::Main_Keyword_Line(const TLine& l) {
    const bool inside_module = P1_Inside_Module;
    const TView line = l.Text;
    // The first keyword in the list's order that the line begins with, but for those that a
    // longer keyword or the module at hand takes the line from.
    auto accepts = [&](const Keyword& k) __attribute__((always_inline)) {
        if (!Kw(l, k.Kw)) return false;
        if (k.Action == A_Revision && Kw(l, K_Revision_Number)) return false;
        if (k.Action == A_User_Prm_Data && Kw(l, K_User_Prm_Data_Len)) return false;
        if (k.Action == A_Module && !Kw_Word(line, "MODULE")) return false;
        return !(k.Action == A_Ext_Ref && inside_module);
    };
    const Keyword* match = nullptr;
    const size_t at = Group_Of(l.Words[0]);
    for (size_t g = 0; g < Main_Groups.Count[at] && match == nullptr; ++g) {
        const Keyword& k = Main_Keywords[Main_Groups.Index[at][g]];
        if (accepts(k)) match = &k;
    }
    if (match == nullptr && Main_Groups.Short_First[uint8_t(l.Words[0])]) {
        for (size_t g = 0; g < Main_Groups.Short_Count && match == nullptr; ++g) {
            const Keyword& k = Main_Keywords[Main_Groups.Short[g]];
            if (accepts(k)) match = &k;
        }
    }
    if (match == nullptr) return;
    const Keyword& k = *match;
    switch (k.Action) {
    case A_Ext_Const:
    case A_User_Prm_Data:
        if (inside_module) return; // the module pass reads these
        break;
    case A_Module:
        P1_Inside_Module = true;
        return;
    case A_EndModule:
        P1_Inside_Module = false;
        return;
    default:
        break;
    }

    const TView value = Value_After_Eq(line);
    // A number kept in a narrower field: its low bits, noted when they do not hold it.
    auto narrow = [&](auto& field, int32_t def) {
        using Field = std::remove_reference_t<decltype(field)>;
        const int32_t v = Int32_Def(value, def);
        field = static_cast<Field>(v);
        if (static_cast<int32_t>(field) != v)
            Note(TGSD_Note_Kind::Value_Out_Of_Range, l.Number, Text(value));
    };
    auto flag = [&](bool& field) { field = Int32_Def(value, -1) == 1; };

    switch (k.Action) {
    case A_GSD_Revision:
        narrow(F.GSD_Revision, 0);
        break;
    case A_Vendor_Name:
        F.Vendor_Name = Text(value);
        break;
    case A_Model_Name:
        F.Model_Name = Text(value);
        break;
    case A_Revision:
        F.Revision = Text(value);
        break;
    case A_Ident_Number:
        narrow(F.Ident_Number, 0);
        break;
    case A_Protocol_Ident:
        narrow(F.Protocol_Ident, 0);
        break;
    case A_Station_Type:
        narrow(F.Station_Type, 0);
        break;
    case A_Hardware_Release:
        F.Hardware_Release = Text(value);
        break;
    case A_Software_Release:
        F.Software_Release = Text(value);
        break;
    case A_Min_Slave_Intervall:
        narrow(F.Min_Slave_Intervall, 0);
        break;
    case A_Max_Module:
        narrow(F.Max_Module, 0);
        break;
    case A_Max_Input_Len:
        F.Max_Input_Len = Int32_Def(value, 0);
        break;
    case A_Max_Output_Len:
        F.Max_Output_Len = Int32_Def(value, 0);
        break;
    case A_Max_User_Prm_Data_Len:
        narrow(F.Max_User_Prm_Data_Len, 0);
        break;
    case A_Revision_Number:
        narrow(F.Revision_Number, 0);
        break;
    case A_Max_Data_Len:
        F.Max_Data_Len = Int32_Def(value, 0);
        break;
    case A_FMS_supp:
        narrow(F.FMS_supp, 0);
        break;
    case A_Ext_Const:
        if (!inside_module) {
            const Index_Value iv = Split_Index_Value(line, k.Kw);
            const int n = Decode_Byte_List(iv.Value, l.Number);
            F.Start_Ext_Prm_Data_Const = iv.Index;
            const int placed = Put_Bytes(F.Arr_Ext_Prm_Data_Const, iv.Index, n, l.Number);
            if (placed > 0 && iv.Index + placed > F.Len_Ext_Prm_Data_Const)
                F.Len_Ext_Prm_Data_Const = iv.Index + placed;
        }
        break;
    case A_User_Prm_Data:
        if (!inside_module) {
            const int n = Decode_Byte_List(value, l.Number);
            F.Start_Ext_Prm_Data_Const = 0;
            const int placed = Put_Bytes(F.Arr_Ext_Prm_Data_Const, 0, n, l.Number);
            if (placed > F.Len_Ext_Prm_Data_Const) F.Len_Ext_Prm_Data_Const = placed;
        }
        break;
    case A_Module:
    case A_EndModule:
        break; // taken above
    case A_Supp:
        flag(F.*Supp_Fields[k.Rate]);
        break;
    case A_Tsdr: {
        const int32_t v = Int32_Def(value, -1);
        if (v >= 0 && v <= 65535)
            F.*Tsdr_Fields[k.Rate] = uint16_t(v);
        else
            Note(TGSD_Note_Kind::Value_Out_Of_Range, l.Number, Text(value));
        break;
    }
    case A_Freeze:
        flag(F.Freeze_Mode_supp);
        break;
    case A_Sync:
        flag(F.Sync_Mode_supp);
        break;
    case A_Auto_Baud:
        flag(F.Auto_Baud_supp);
        break;
    case A_Set_Slave_Add:
        flag(F.Set_Slave_Add_supp);
        break;
    case A_Fail_Safe:
        flag(F.Fail_Safe);
        break;
    case A_Ext_Ref: {
        const Index_Value iv = Split_Index_Value(line, k.Kw);
        F.List_TExt_User_Prm_Data_Ref.push_back({iv.Index, Int32_Def(iv.Value, 0)});
        break;
    }
    }
}

void TGSD_File::Decoder::Feed(const TLine& l) {
    if (May_Hold_Main_Keyword(l)) Main_Keyword_Line(l);
    using namespace gsd_use;
    const uint8_t use = Line_Uses.Use[uint8_t(l.Words[0])]; // the first character
    if (P2_Inside ? (use & In_Module) : (use & Opens_Block_M) && Kw(l, Opens_Module))
        Module_Line(l);
    if (P3_Inside ? (use & In_PrmText) : (use & Opens_Block_P) && Kw(l, Opens_PrmText))
        PrmText_Line(l);
    if (P4_Inside ? (use & In_ExtUserPrmData)
                  : (use & Opens_Block_E) && Kw(l, Opens_ExtUserPrmData))
        ExtUserPrmData_Line(l);
}

// ---------------------------------------------------------------------------------------------
// Operations on a decoded file

int TGSD_File::Get_Index_from_RefNum(int32_t RefNum) const {
    for (size_t i = 0; i < Modules_List.size(); ++i)
        if (Modules_List[i].Module_Reference == RefNum) return int(i);
    return -1;
}

std::optional<TModule> TGSD_File::Copy_Module(int index) const {
    if (index < 0 || size_t(index) >= Modules_List.size()) return std::nullopt;
    return Modules_List[size_t(index)];
}

bool TGSD_File::Move_Module(int Position, int NewPosition) {
    const auto n = Selected_Modules.size();
    if (Position < 0 || NewPosition < 0 || size_t(Position) >= n || size_t(NewPosition) >= n)
        return false;
    auto first = Selected_Modules.begin();
    if (Position < NewPosition)
        std::rotate(first + Position, first + Position + 1, first + NewPosition + 1);
    else if (Position > NewPosition)
        std::rotate(first + NewPosition, first + Position, first + Position + 1);
    return true;
}

int32_t TGSD_File::Byte_In_Used() const {
    int32_t sum = 0;
    for (const TModule& m : Selected_Modules)
        sum += m.Byte_In();
    return sum;
}

int32_t TGSD_File::Byte_Out_Used() const {
    int32_t sum = 0;
    for (const TModule& m : Selected_Modules)
        sum += m.Byte_Out();
    return sum;
}

int32_t TGSD_File::GetNumBytesModulePrmUsed() const {
    int32_t sum = 0;
    for (const TModule& m : Selected_Modules)
        sum += m.Ext_Module_Prm_Data_Len;
    return sum;
}

const TExtUserPrmData* TGSD_File::Get_ExtUserPrmData(int32_t Ref_Num) const {
    for (const TExtUserPrmData& d : ExtUserPrmData_List)
        if (d.Reference_Number == Ref_Num) return &d;
    return nullptr;
}

QString TGSD_File::Get_PrmText(int32_t Ref_Num, int32_t Value) const {
    const TPrmText_Value* found = nullptr;
    for (const TPrmText& block : PrmList_List) {
        if (block.Reference_Number != Ref_Num) continue;
        for (const TPrmText_Value& v : block.ListPrmTextValue)
            if (v.Prm_Data_Value == Value) found = &v;
    }
    return found ? found->Prm_Data_Text : QString();
}

QString TGSD_File::Get_String_GSD(const QString& str) {
    auto trim = [](QStringView s) {
        qsizetype b = 0, e = s.size();
        while (b < e && s[b].unicode() <= u' ')
            ++b;
        while (e > b && s[e - 1].unicode() <= u' ')
            --e;
        return s.mid(b, e - b);
    };
    const QStringView t = trim(str);
    // The comment: the first ";" outside double quotes (with a quote left open, the first
    // ";" after it).
    bool in_quote = false;
    qsizetype cut = -1, hidden = -1;
    for (qsizetype i = 0; i < t.size() && cut < 0; ++i) {
        if (t[i] == u';') {
            if (!in_quote)
                cut = i;
            else if (hidden < 0)
                hidden = i;
        } else if (t[i] == u'"') {
            in_quote = !in_quote;
            hidden = -1;
        }
    }
    if (cut < 0 && in_quote) cut = hidden;
    return trim(cut < 0 ? t : t.left(cut)).toString();
}

} // namespace profibus
