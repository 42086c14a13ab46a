// The GSD reader's driver, the device keywords (first pass) and the byte-list rules.
#include "profibus/U_GSD_Decode.h"

#include "platform/FileIO.h"
#include "profibus/U_GSD_Decode_Passes.h"

#include <QFileInfo>
#include <cstring>
#include <utility>

namespace profibus {

using namespace gsd_text;

// Every field goes back to its default except the file path, which is moved out and restored.
void TGSD_File::Start_Fresh() {
    QString path = std::move(NameFile_GSD);
    *this = TGSD_File();
    NameFile_GSD = std::move(path);
}

// With no path, the whole object is reset and reported Missing; nothing is read.
TGSD_Decode_Status TGSD_File::Decode_File() {
    const QString path = NameFile_GSD;
    if (path.isEmpty()) {
        *this = TGSD_File();
        Decode_Status = TGSD_Decode_Status::Missing;
        return Decode_Status;
    }
    // Read whole in one go (not mapped: a file cut short by someone else while it is being
    // decoded must not bring the program down); only a regular file of plausible size.
    plat::TRead_Buffer contents(Read_Ahead);
    QString error;
    const bool read = plat::Read_File(path, contents, &error);
    TGSD_Decode_Status status;
    if (read) {
        status = Decode_Read_Ahead(std::string_view(contents.Data(), contents.Size()));
    } else {
        // A file that is not there leaves the fresh state; one that is there but cannot be
        // read says why.
        *this = TGSD_File();
        NameFile_GSD = path;
        Decode_Status = status =
            QFileInfo::exists(path) ? TGSD_Decode_Status::Unreadable : TGSD_Decode_Status::Missing;
        // Decode_Error is filled only when the file exists but could not be read.
        if (status == TGSD_Decode_Status::Unreadable) Decode_Error = error;
    }
    return status;
}

// A caller's byte array is decoded through Decode_Bytes, which copies it into a buffer with the
// read-ahead room.
TGSD_Decode_Status TGSD_File::Decode_Buffer(const QByteArray& contents) {
    return Decode_Bytes(std::string_view(contents.constData(), size_t(contents.size())));
}

TGSD_Decode_Status TGSD_File::Decode_Bytes(std::string_view contents) {
    // The bytes are copied where Read_Ahead bytes follow them.
    plat::TRead_Buffer buffer(Read_Ahead);
    char* copy = buffer.Room(contents.size(), 0);
    // memcpy is skipped for empty input, whose data pointer may be null.
    if (!contents.empty()) std::memcpy(copy, contents.data(), contents.size());
    buffer.Set_Size(contents.size());
    return Decode_Read_Ahead(std::string_view(buffer.Data(), buffer.Size()));
}

TGSD_Decode_Status TGSD_File::Decode_Read_Ahead(std::string_view contents) {
    // Clears the results of any earlier decode before the decoder starts writing into this object.
    Start_Fresh();
    Decoder d(*this);
    const TView text = Strip_Bom(contents, d.Codec.Utf8);
    bool any_line = false;
    For_Each_Line(
        text, Decode_Notes, [&](const TLine& l) __attribute__((always_inline)) {
            any_line = true;
            d.Feed(l);
        });
    // A file with no lines is reported Empty, and none of the steps after the line passes run.
    if (!any_line) {
        Decode_Status = TGSD_Decode_Status::Empty;
        return Decode_Status;
    }
    // The order matters. The definitions are indexed before defaults are read from them. The
    // device constants are capped before their defaults are set. Each Copy_..._Const_To_Modify
    // runs after its defaults, so the editable bytes start equal to the constants. For example,
    // with a maximum of 10 and 14 constant bytes, the length becomes 10; a maximum of 0 caps
    // nothing.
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

// With 4-byte elements, a capacity above 65536 elements exceeds the threshold and the storage is
// released; smaller lists are only emptied and keep their storage for the next decode.
template <typename T> void Clear_List(std::vector<T>& list) {
    if (list.capacity() * sizeof(T) > Scratch_Kept_Bytes)
        std::vector<T>().swap(list);
    else
        list.clear();
}
} // namespace

// All seven scratch lists are cleared the same way.
void TGSD_File::Decoder::TScratch::Clear() {
    Clear_List(P2_Modules);
    Clear_List(P2_Puts);
    Clear_List(P2_Bytes);
    Clear_List(P2_Refs);
    Clear_List(P3_Values);
    Clear_List(P4_Defs);
    Clear_List(Definition_Index);
}

// Counts reserved capacity, not the elements in use, so it reports what the lists still hold after
// Clear keeps their storage.
size_t TGSD_File::Decoder::TScratch::Bytes_Held() const {
    auto held = [](const auto& list) { return list.capacity() * sizeof(list[0]); };
    return held(P2_Modules) + held(P2_Puts) + held(P2_Bytes) + held(P2_Refs) + held(P3_Values) +
           held(P4_Defs) + held(Definition_Index);
}

// ---------------------------------------------------------------------------------------------
// Kept texts

QString TGSD_File::Decoder::Cut_Text(TView s, const TLine& l, TKey_Id key, bool tabs_as_blanks) {
    // Every character takes at most four bytes (a byte that is no character one): the first
    // 4 * (GSD_Max_Text + 1) bytes hold more characters than are kept, so no more is decoded.
    constexpr size_t Enough = 4 * (size_t(GSD_Max_Text) + 1);
    // Only the first Enough bytes are decoded, which is enough to know whether the text must be
    // cut.
    QString text = Codec.Decode(s.substr(0, Enough), tabs_as_blanks);
    if (text.size() <= GSD_Max_Text) return text;
    qsizetype keep = GSD_Max_Text;
    // When the last kept unit starts a surrogate pair, the text is cut one unit earlier so the
    // pair is removed whole.
    if (text[keep - 1].isHighSurrogate()) --keep; // a character of two units is not split
    text.truncate(keep);
    // The note quotes the line's keyword, not its value.
    Note(TGSD_Note_Kind::Text_Cut, l.Number, Text(l.Text.substr(0, Key_Lengths[key])));
    return text;
}

// ---------------------------------------------------------------------------------------------
// Byte lists

int TGSD_File::Decoder::Decode_Byte_List(TView text, int32_t line) {
    // Returns how many bytes were kept in app_Decode_Bytes, at most GSD_Max_Byte_List; valid
    // values beyond that are only counted for the note.
    int count = 0;
    int past_end = 0;
    auto keep = [&](int32_t v) {
        if (count == GSD_Max_Byte_List)
            ++past_end;
        else
            app_Decode_Bytes[size_t(count++)] = uint8_t(v);
    };
    for (size_t at = 0;;) {
        // An item: the text up to the next comma, trimmed; an empty one adds nothing. Nearly
        // every item is a plain number with at most blanks around it: read in one go.
        while (at < text.size() && Is_Blank(text[at]))
            ++at;
        // The fast path takes a plain number of up to 9 digits, but only when it is at most 255
        // and followed by a comma or the end. Anything else goes to the general item path. In " 12
        // , 300", 12 is kept at once; 300 fails the test, is reparsed and dropped with a note, as
        // is "-1".
        const auto plain = Plain_Number<int32_t, 9>(From(text, at));
        size_t after = at + plain.Length;
        while (after < text.size() && Is_Blank(text[after]))
            ++after;
        const bool last = after == text.size();
        if (plain.Length != 0 && plain.Value <= 255 && (last || text[after] == ',')) {
            keep(plain.Value);
            if (last) break;
            at = after + 1;
            continue;
        }
        const qsizetype comma = Find(text, ',', at);
        const size_t item_end = comma < 0 ? text.size() : size_t(comma);
        const TView item = Trim(TView(text.data() + at, item_end - at));
        // An empty item adds nothing, so "1,,2" keeps two bytes.
        if (!item.empty()) {
            const auto v = Parse_Int32(item);
            if (!v || *v < 0 || *v > 255)
                Note(TGSD_Note_Kind::Byte_Dropped, line, Text(item));
            else
                keep(*v);
        }
        if (comma < 0) break;
        at = item_end + 1;
    }
    // The note gives the dropped count against all valid values, e.g. "3 of 67 values" when 64
    // were kept.
    if (past_end > 0)
        Note(TGSD_Note_Kind::Bytes_Past_End, line,
             QStringLiteral("%1 of %2 values").arg(past_end).arg(count + past_end));
    return count;
}

// Returns how many of the n bytes fit from `index` onward in a GSD_Prm_Array_Size array. An index
// outside the array places none and is noted. Otherwise the overflow is noted: starting two bytes
// before the end with n = 5 places 2 and notes "3 of 5 values".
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
    // When nothing is placed, the destination is the array start, so no iterator is formed from an
    // out-of-range index.
    std::copy_n(app_Decode_Bytes.begin(), placed, a.begin() + (placed > 0 ? index : 0));
    return placed;
}

TGSD_File::Decoder::Index_Value TGSD_File::Decoder::Split_Index_Value(TView line,
                                                                      size_t keyword_length) {
    // Nearly always "(number)=": read so when the line is written so.
    const char* p = line.data() + keyword_length;
    const char* const end = line.data() + line.size();
    while (p < end && Is_Blank(*p))
        ++p;
    if (p < end && *p == '(') {
        const char* q = p + 1;
        while (q < end && Is_Blank(*q))
            ++q;
        const auto index = Plain_Number<int32_t, 9>(TView(q, size_t(end - q)));
        q += index.Length;
        while (q < end && Is_Blank(*q))
            ++q;
        if (index.Length > 0 && q < end && *q == ')') {
            ++q;
            while (q < end && Is_Blank(*q))
                ++q;
            if (q < end && *q == '=') return {index.Value, Trim(TView(q + 1, size_t(end - q - 1)))};
        }
    }
    // The keyword holds no "(": the search starts past it (the "(" nearly always follows it).
    const qsizetype open = Find(line, '(', keyword_length);
    const TView t = Trim(open < 0 ? line : From(line, size_t(open) + 1));
    const qsizetype close = Find(t, ')');
    const qsizetype eq = Find(t, '=');
    const int32_t index = Int32_Def(Trim(close < 0 ? t : TView(t.data(), size_t(close))), 0);
    const TView value = eq < 0 ? TView() : Trim(From(t, size_t(eq) + 1));
    return {index, value};
}

// ---------------------------------------------------------------------------------------------
// Pass 1: device keywords

namespace {

// What a device keyword sets, and how.
enum TField_Kind : uint8_t {
    Field_None, // set apart (block states, parameter bytes, references)
    Field_Text, // the value as written
    Field_Flag, // true when the value is the number 1
    Field_U8,   // the number (default 0), its low 8 bits; noted when they do not hold it
    Field_U16,  // the same with 16 bits
    Field_I32,  // the number, default 0
    Field_Tsdr, // the number when it lies from 0 to 65535; noted and not set otherwise
};
// Kind selects the one member pointer that is set; the others stay null. A Field_Tsdr entry uses
// U16.
struct TDevice_Field {
    TField_Kind Kind = Field_None;
    QString TGSD_File::*Text = nullptr;
    bool TGSD_File::*Flag = nullptr;
    uint8_t TGSD_File::*U8 = nullptr;
    uint16_t TGSD_File::*U16 = nullptr;
    int32_t TGSD_File::*I32 = nullptr;
};
using TDevice_Fields = std::array<TDevice_Field, Key_Count>;

// The table is built at compile time and indexed by key id; keys not set here stay Field_None and
// are handled by Device_Line's later steps.
constexpr TDevice_Fields Device_Fields = [] {
    TDevice_Fields f{};
    auto text = [&](TKey_Id k, QString TGSD_File::*m) { f[k] = {Field_Text, m}; };
    auto flag = [&](TKey_Id k, bool TGSD_File::*m) { f[k] = {Field_Flag, nullptr, m}; };
    auto u8 = [&](TKey_Id k, uint8_t TGSD_File::*m) { f[k] = {Field_U8, nullptr, nullptr, m}; };
    auto u16 = [&](TKey_Id k, uint16_t TGSD_File::*m, TField_Kind kind = Field_U16) {
        f[k] = {kind, nullptr, nullptr, nullptr, m};
    };
    auto i32 = [&](TKey_Id k, int32_t TGSD_File::*m) {
        f[k] = {Field_I32, nullptr, nullptr, nullptr, nullptr, m};
    };
    u8(Key_GSD_Revision, &TGSD_File::GSD_Revision);
    text(Key_Vendor_Name, &TGSD_File::Vendor_Name);
    text(Key_Model_Name, &TGSD_File::Model_Name);
    text(Key_Revision, &TGSD_File::Revision);
    u16(Key_Ident_Number, &TGSD_File::Ident_Number);
    u8(Key_Protocol_Ident, &TGSD_File::Protocol_Ident);
    u8(Key_Station_Type, &TGSD_File::Station_Type);
    text(Key_Hardware_Release, &TGSD_File::Hardware_Release);
    text(Key_Software_Release, &TGSD_File::Software_Release);
    u16(Key_Min_Slave_Intervall, &TGSD_File::Min_Slave_Intervall);
    u8(Key_Max_Module, &TGSD_File::Max_Module);
    i32(Key_Max_Input_Len, &TGSD_File::Max_Input_Len);
    i32(Key_Max_Output_Len, &TGSD_File::Max_Output_Len);
    u8(Key_Max_User_Prm_Data_Len, &TGSD_File::Max_User_Prm_Data_Len);
    u8(Key_Revision_Number, &TGSD_File::Revision_Number);
    i32(Key_Max_Data_Len, &TGSD_File::Max_Data_Len);
    u8(Key_FMS_supp, &TGSD_File::FMS_supp);
    constexpr bool TGSD_File::*supp[11] = {
        &TGSD_File::supp__9600, &TGSD_File::supp_19200, &TGSD_File::supp_31K25,
        &TGSD_File::supp_45K45, &TGSD_File::supp_93K75, &TGSD_File::supp_187K5,
        &TGSD_File::supp__500K, &TGSD_File::supp___1M5, &TGSD_File::supp____3M,
        &TGSD_File::supp____6M, &TGSD_File::supp___12M};
    constexpr uint16_t TGSD_File::*tsdr[11] = {
        &TGSD_File::MaxTsdr__9600, &TGSD_File::MaxTsdr_19200, &TGSD_File::MaxTsdr_31K25,
        &TGSD_File::MaxTsdr_45K45, &TGSD_File::MaxTsdr_93K75, &TGSD_File::MaxTsdr_187K5,
        &TGSD_File::MaxTsdr__500K, &TGSD_File::MaxTsdr___1M5, &TGSD_File::MaxTsdr____3M,
        &TGSD_File::MaxTsdr____6M, &TGSD_File::MaxTsdr___12M};
    // Relies on the supported-rate and Tsdr key ids being contiguous from Key_Supp and Key_Tsdr,
    // in the same rate order as the two arrays.
    for (int rate = 0; rate < 11; ++rate) {
        flag(TKey_Id(Key_Supp + rate), supp[rate]);
        u16(TKey_Id(Key_Tsdr + rate), tsdr[rate], Field_Tsdr);
    }
    flag(Key_Freeze_Mode_supp, &TGSD_File::Freeze_Mode_supp);
    flag(Key_Sync_Mode_supp, &TGSD_File::Sync_Mode_supp);
    flag(Key_Auto_Baud_supp, &TGSD_File::Auto_Baud_supp);
    flag(Key_Set_Slave_Add_supp, &TGSD_File::Set_Slave_Add_supp);
    flag(Key_Fail_Safe, &TGSD_File::Fail_Safe);
    return f;
}();

} // namespace

void TGSD_File::Decoder::Device_Line(const TLine& l, TKey_Id key) {
    // A table field is set from the text after "="; any other key goes on to the module state and
    // the device block lines.
    const TDevice_Field& field = Device_Fields[key];
    if (field.Kind != Field_None) {
        const TView value = Value_After_Eq(l.Text, Key_Lengths[key]);
        int32_t v;
        switch (field.Kind) {
        case Field_Text:
            F.*field.Text = Kept_Text(value, l, key);
            return;
        case Field_Flag:
            // A missing or non-numeric value reads as -1, so only an explicit 1 sets the flag.
            F.*field.Flag = Int32_Def(value, -1) == 1;
            return;
        case Field_U8:
            v = Int32_Def(value, 0);
            // The low bits are stored first and kept even when they lose the number: 300 stores 44
            // and -1 stores 255, each with a note.
            F.*field.U8 = uint8_t(v);
            if (v == int32_t(uint8_t(v))) return;
            break;
        case Field_U16:
            v = Int32_Def(value, 0);
            F.*field.U16 = uint16_t(v);
            if (v == int32_t(uint16_t(v))) return;
            break;
        case Field_I32:
            F.*field.I32 = Int32_Def(value, 0);
            return;
        case Field_Tsdr:
            // A missing or out-of-range Tsdr leaves the field as it was and is noted.
            v = Int32_Def(value, -1);
            if (v >= 0 && v <= 65535) {
                F.*field.U16 = uint16_t(v);
                return;
            }
            break;
        case Field_None:
            return;
        }
        // A number the field cannot hold (a narrower one keeps its low bits).
        Note(TGSD_Note_Kind::Value_Out_Of_Range, l.Number, Text(value));
        return;
    }
    // Module and EndModule switch the inside-module state, so the block lines below apply only
    // outside modules.
    if (key == Key_Module || key == Key_EndModule) {
        P1_Inside_Module = key == Key_Module;
        return;
    }
    // The module pass reads the lines below inside a module.
    if (!P1_Inside_Module) Device_Block_Line(l, key);
}

void TGSD_File::Decoder::Device_Block_Line(const TLine& l, TKey_Id key) {
    const TView line = l.Text;
    switch (key) {
    // The start index is recorded even when no byte fits. The length grows to cover the highest
    // placed byte and never shrinks: 3 bytes at index 4 make it at least 7.
    case Key_Ext_User_Prm_Data_Const: {
        const Index_Value iv = Split_Index_Value(line, Key_Length(Key_Ext_User_Prm_Data_Const));
        const int n = Decode_Byte_List(iv.Value, l.Number);
        F.Start_Ext_Prm_Data_Const = iv.Index;
        const int placed = Put_Bytes(F.Arr_Ext_Prm_Data_Const, iv.Index, n, l.Number);
        if (placed > 0 && iv.Index + placed > F.Len_Ext_Prm_Data_Const)
            F.Len_Ext_Prm_Data_Const = iv.Index + placed;
        break;
    }
    case Key_User_Prm_Data: {
        const int n = Decode_Byte_List(Value_After_Eq(line, Key_Lengths[key]), l.Number);
        // User_Prm_Data always writes from byte 0 and also raises the length only.
        F.Start_Ext_Prm_Data_Const = 0;
        const int placed = Put_Bytes(F.Arr_Ext_Prm_Data_Const, 0, n, l.Number);
        if (placed > F.Len_Ext_Prm_Data_Const) F.Len_Ext_Prm_Data_Const = placed;
        break;
    }
    case Key_Ext_User_Prm_Data_Ref: {
        const Index_Value iv = Split_Index_Value(line, Key_Length(Key_Ext_User_Prm_Data_Ref));
        // Each reference line appends an entry; a repeated index is kept twice.
        F.List_TExt_User_Prm_Data_Ref.push_back({iv.Index, Int32_Def(iv.Value, 0)});
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Operations on a decoded file

int TGSD_File::Get_Index_from_RefNum(int32_t RefNum) const {
    // Returns the position of the first module with this reference, or -1.
    for (size_t i = 0; i < Modules_List.size(); ++i)
        if (Modules_List[i].Module_Reference == RefNum) return int(i);
    return -1;
}

// Returns a copy of the module, or nothing for an index outside the list.
std::optional<TModule> TGSD_File::Copy_Module(int index) const {
    if (index < 0 || size_t(index) >= Modules_List.size()) return std::nullopt;
    return Modules_List[size_t(index)];
}

// Both positions must lie in the selected list. The module is rotated into place, so the ones
// between shift by one: moving 1 to 3 in A B C D E gives A C D B E. Equal positions return true
// with nothing changed.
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

// Sums over the selected modules only; Byte_Out_Used and GetNumBytesModulePrmUsed do the same for
// outputs and parameter lengths.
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

// Returns the first definition with this reference, as a pointer into the list, or null.
const TExtUserPrmData* TGSD_File::Get_ExtUserPrmData(int32_t Ref_Num) const {
    for (const TExtUserPrmData& d : ExtUserPrmData_List)
        if (d.Reference_Number == Ref_Num) return &d;
    return nullptr;
}

QString TGSD_File::Get_PrmText(int32_t Ref_Num, int32_t Value) const {
    const TPrmText_Value* found = nullptr;
    // Every block with this reference is searched, and a later matching value replaces an earlier
    // one, so the last match wins; with no match the text is empty.
    for (const TPrmText& block : PrmList_List) {
        if (block.Reference_Number != Ref_Num) continue;
        for (const TPrmText_Value& v : block.ListPrmTextValue)
            if (v.Prm_Data_Value == Value) found = &v;
    }
    return found ? found->Prm_Data_Text : QString();
}

QString TGSD_File::Get_String_GSD(const QString& str) {
    const QStringView view(str);
    // The text is trimmed before Cut_Comment and not trimmed again after it.
    const std::u16string_view text =
        Cut_Comment(Trim(std::u16string_view(view.utf16(), size_t(view.size()))));
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

} // namespace profibus
