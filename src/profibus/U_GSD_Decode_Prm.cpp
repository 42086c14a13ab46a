// Parameter texts (third pass), extended user-parameter definitions (fourth pass), the default
// parameter bytes built from them and the routines that read and write one parameter value.
#include "profibus/U_GSD_Decode_Passes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <utility>

namespace profibus {

using namespace gsd_text;

// ---------------------------------------------------------------------------------------------
// Definitions

namespace {

// Lowest and highest value the definition's data type holds.
std::pair<int64_t, int64_t> Type_Range(const TExtUserPrmData& d) {
    switch (d.Data_Type_Value) {
    case GSD_Type_Bit:
        return {0, 1};
    case GSD_Type_BitArea:
        return {0, d.Has_Valid_Bits() ? (int64_t(1) << (d.StopBit - d.StartBit + 1)) - 1 : 255};
    case GSD_Type_Signed8:
        return {-128, 127};
    case GSD_Type_Unsigned8:
        return {0, 255};
    case GSD_Type_Signed16:
        return {-32768, 32767};
    case GSD_Type_Unsigned16:
        return {0, 65535};
    case GSD_Type_Signed32:
        return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    case GSD_Type_Unsigned32:
        return {0, 4294967295LL};
    default:
        return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    }
}

// A bit position as written; a number outside 0 .. 255 is kept as 255, which places nothing.
uint8_t Bit_Number(TView text) {
    const int32_t v = Int32_Def(Trim(text), 0);
    return (v < 0 || v > 255) ? uint8_t(255) : uint8_t(v);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Pass 3: parameter texts

void TGSD_File::Decoder::PrmText_Line(const TLine& l, TKey_Id key) {
    // Each line of a PrmText block comes here: the first one seen while no block is open is the
    // opening line, and the lines after it up to EndPrmText fill that block.
    const TView line = l.Text;
    TPrmText& block = P3_Block;
    // Opening a block resets both the block and the shared value list, so nothing from an earlier
    // block carries over; the reference number is read after the "=" past the keyword, and is 0
    // when it does not parse.
    if (!P3_Inside) {
        block = TPrmText();
        S.P3_Values.clear();
        block.Reference_Number = Int32_Def(Value_After_Eq(line, Key_Length(Key_PrmText)), 0);
        P3_Inside = true;
        P3_Open_Line = l.Number;
        return;
    }
    switch (key) {
    case Key_Text: {
        // The text between "(" and ")" is the value's number, e.g. "Text(3)" gives 3; the rest of
        // the line gives its text, either the quoted part or whatever follows the "=".
        const TView t = Trim(After(line, '(', Key_Length(Key_Text)));
        TPrmText_Value& v = S.P3_Values.emplace_back();
        v.Prm_Data_Value = Int32_Def(Trim(Before(t, ')')), 0);
        // Tabs separate words here like blanks.
        const qsizetype quote = Find(t, '"');
        v.Prm_Data_Text =
            Kept_Text(quote >= 0 ? Quoted_From(t, quote) : Value_After_Eq(t), l, key, true);
        break;
    }
    // The collected values are moved into the block and the block into the file's list; clearing
    // P3_Inside makes the next PrmText line open a new block.
    case Key_EndPrmText:
        block.ListPrmTextValue.assign(std::make_move_iterator(S.P3_Values.begin()),
                                      std::make_move_iterator(S.P3_Values.end()));
        F.PrmList_List.push_back(std::move(block));
        P3_Inside = false;
        break;
    // A PrmText opening inside an open block is only noted, and the current block goes on
    // collecting values.
    case Key_PrmText:
        Note(TGSD_Note_Kind::Nested_Block, l.Number, Text(line));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Pass 4: extended user-parameter definitions

namespace {

// The default value and the range or allowed values that follow the data type.
void Read_Type_Tail(TExtUserPrmData& d, TView tail, int32_t line, const TCodec& codec,
                    std::vector<TGSD_Note>& notes) {
    // The tail reads as "default" followed by either a range or a list, e.g. "0 0-15" gives
    // Default_Value 0, Min_Value 0 and Max_Value 15; with no blank there is only a default, and
    // the empty rest leaves the allowed-value list empty.
    tail = Trim(tail);
    const qsizetype blank = Find_Blank(tail);
    // A default that does not parse becomes 0, and it is not checked against the type's range.
    d.Default_Value = Int64_Def(blank < 0 ? tail : tail.substr(0, size_t(blank)), 0);
    const TView rest = blank < 0 ? TView() : Cut_Comment(Trim(tail.substr(size_t(blank) + 1)));
    const auto range = Type_Range(d);
    const int64_t low = range.first, high = range.second;

    // A range "min-max": a "-" after the first character (a leading "-" is the sign of min)
    // and no comma. Anything else lists allowed values.
    qsizetype dash = -1;
    // Examples: "-5-5" finds its dash at 2 and gives -5 and 5; "1,2,3" holds a comma, so it is a
    // list; "7" and "10" have no dash after the first character, so each is a one-item list.
    if (Find(rest, ',') < 0 && rest.size() > 1) dash = Find(rest, '-', 1);
    d.Allowed_Values.clear();
    if (dash < 0) {
        // -1 in both bounds marks a definition that lists values instead of giving a range.
        d.Min_Value = -1;
        d.Max_Value = -1;
        // Room for every item at once (items dropped below leave theirs unused).
        d.Allowed_Values.reserve(size_t(std::count(rest.begin(), rest.end(), ',')) + 1);
        size_t pos = 0;
        // The "<=" also visits the item after a trailing comma; empty items such as this one are
        // skipped.
        while (pos <= rest.size()) {
            size_t comma = rest.find(',', pos);
            if (comma == TView::npos) comma = rest.size();
            const TView item = Trim(rest.substr(pos, comma - pos));
            pos = comma + 1;
            if (item.empty()) continue;
            const auto v = Parse_Int64(item);
            // Items that do not parse, or that lie outside the type (e.g. 300 for Unsigned8), are
            // noted and left out.
            if (!v || *v < low || *v > high) {
                Add_GSD_Note(notes,
                             {TGSD_Note_Kind::Allowed_Value_Dropped, line, codec.Text(item)});
                continue;
            }
            d.Allowed_Values.push_back(*v);
        }
    } else {
        // A bound that does not parse counts as 0; an out-of-range bound is noted and clamped to
        // the nearer limit, e.g. Unsigned8 "0-300" gives Max_Value 255.
        auto bound = [&](TView text) __attribute__((always_inline)) {
            const int64_t v = Int64_Def(Trim(text), 0);
            if (v >= low && v <= high) return v;
            Add_GSD_Note(notes, {TGSD_Note_Kind::Range_Clamped, line, codec.Text(Trim(text))});
            return v < low ? low : high;
        };
        d.Min_Value = bound(rest.substr(0, size_t(dash)));
        d.Max_Value = bound(rest.substr(size_t(dash) + 1));
    }
    // 0 for a range, else the number of values kept.
    d.Len_Allowed_Values = int32_t(d.Allowed_Values.size());
}

} // namespace

void TGSD_File::Decoder::ExtUserPrmData_Line(const TLine& l, TKey_Id key) {
    const TView line = l.Text;
    if (!P4_Inside) {
        // The open definition is made at the end of the pass's list (dropped again should the
        // file never close it).
        TExtUserPrmData& def = S.P4_Defs.emplace_back();
        const TView r = Trim(After(line, '=', Key_Length(Key_ExtUserPrmData)));
        const qsizetype quote = Find(r, '"');
        // The reference number is the text before the first double quote, and the quoted text is
        // the name; without a quote the whole value is the number.
        def.Reference_Number = Int32_Def(Trim(quote < 0 ? r : TView(r.data(), size_t(quote))), 0);
        if (quote >= 0) def.Ext_User_Prm_Data_Name = Kept_Text(Quoted_From(r, quote), l, key);
        P4_Inside = true;
        P4_Open_Line = l.Number;
        return;
    }
    // Every line after the opening one edits the last definition, which is the open one.
    TExtUserPrmData& def = S.P4_Defs.back();
    // Run after StartBit and StopBit are set, so the note reflects the positions just read.
    auto bits_note = [&](TView bits) {
        if (!def.Has_Valid_Bits()) Note(TGSD_Note_Kind::Bad_Bit_Range, l.Number, Text(bits));
    };
    switch (key) {
    case Key_BitArea: {
        def.Data_Type_Value = GSD_Type_BitArea;
        const TView t = Trim(After(line, '(', Key_Length(Key_BitArea)));
        const TView a = Trim(Before(t, ')'));
        // "BitArea(2-4)" gives StartBit 2 and StopBit 4; without a "-", Before and After both
        // return the whole text, so both positions are the same.
        def.StartBit = Bit_Number(Before(a, '-'));
        def.StopBit = Bit_Number(After(a, '-'));
        bits_note(a);
        Read_Type_Tail(def, After(t, ')'), l.Number, Codec, F.Decode_Notes);
        break;
    }
    case Key_Bit: {
        def.Data_Type_Value = GSD_Type_Bit;
        const TView t = Trim(After(line, '(', Key_Length(Key_Bit)));
        const TView a = Trim(Before(t, ')'));
        def.StartBit = def.StopBit = Bit_Number(a);
        bits_note(a);
        Read_Type_Tail(def, After(t, ')'), l.Number, Codec, F.Decode_Notes);
        break;
    }
    case Key_Signed8:
    case Key_Unsigned8:
    case Key_Signed16:
    case Key_Unsigned16:
    case Key_Signed32:
    case Key_Unsigned32: {
        // The type is the keyword's offset from Key_Signed8 added to GSD_Type_Signed8, which needs
        // both sequences to run in step; the assert checks that their spans match.
        static_assert(Key_Unsigned32 - Key_Signed8 == GSD_Type_Unsigned32 - GSD_Type_Signed8);
        def.Data_Type_Value = GSD_Type_Signed8 + (key - Key_Signed8);
        // For these types the tail is everything after the line's first blank, e.g. "Unsigned8 0
        // 0-255".
        const qsizetype blank = Find_Blank(line);
        Read_Type_Tail(def, blank < 0 ? TView() : line.substr(size_t(blank) + 1), l.Number, Codec,
                       F.Decode_Notes);
        break;
    }
    case Key_Prm_Text_Ref:
        def.Prm_Text_Ref = Int32_Def(Value_After_Eq(line, Key_Length(Key_Prm_Text_Ref)), 0);
        break;
    case Key_Changeable:
        // Any value other than exactly "0", including an empty one, sets the flag.
        def.Changeable = Value_After_Eq(line, Key_Length(Key_Changeable)) != "0";
        break;
    case Key_Visible:
        def.Visible = Value_After_Eq(line, Key_Length(Key_Visible)) != "0";
        break;
    // Closing leaves the definition in the list; the next ExtUserPrmData line opens a new one.
    case Key_EndExtUserPrmData:
        P4_Inside = false;
        break;
    case Key_ExtUserPrmData:
        Note(TGSD_Note_Kind::Nested_Block, l.Number, Text(line));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Placing values

namespace gsd_prm {

namespace {
// Example: StartBit 2 and StopBit 4 give width 3 and mask 0x1C; a Bit always has width 1.
uint8_t Bit_Mask(const TExtUserPrmData& d) {
    const int width = d.Data_Type_Value == GSD_Type_Bit ? 1 : d.StopBit - d.StartBit + 1;
    return uint8_t(((1u << width) - 1u) << d.StartBit);
}

// Writes the low `size` bytes of v, most significant first, e.g. size 2 and 0x1234 give a[b] =
// 0x12 and a[b+1] = 0x34.
void Put_Big_Endian(uint8_t* a, int32_t b, int size, uint64_t v) {
    for (int i = 0; i < size; ++i)
        a[b + i] = uint8_t(v >> (8 * (size - 1 - i)));
}
} // namespace

// Combines a value with what the bytes already hold: bit types only OR bits in and never clear
// them, Bit sets its bit only for a value of 1, and BitArea ORs in the value's low byte shifted by
// StartBit; the multi-byte types overwrite their bytes.
void Place_Or(uint8_t* a, int32_t b, const TExtUserPrmData& d, int64_t v) {
    if (!Fits(b, d) || !d.Has_Valid_Bits()) return;
    const auto u = static_cast<uint64_t>(v);
    switch (d.Data_Type_Value) {
    case GSD_Type_Bit:
        if (v == 1) a[b] = uint8_t(a[b] | (1u << d.StartBit));
        break;
    case GSD_Type_BitArea:
        if (v != 0) a[b] = uint8_t(a[b] | ((u & 0xFFu) << d.StartBit));
        break;
    case GSD_Type_None:
        break;
    default:
        Put_Big_Endian(a, b, d.Value_Size(), u);
        break;
    }
}

// Replaces the field's bits, e.g. mask 0x1C, v 5 and a byte of 0xFF give (0xFF & 0xE3) | 0x14 =
// 0xF7; it returns false when nothing is written.
bool Place_Field(uint8_t* a, int32_t b, const TExtUserPrmData& d, uint32_t v) {
    if (!Fits(b, d) || !d.Has_Valid_Bits()) return false;
    switch (d.Data_Type_Value) {
    case GSD_Type_Bit:
    case GSD_Type_BitArea: {
        const uint8_t m = Bit_Mask(d);
        a[b] = uint8_t((a[b] & ~m) | ((v << d.StartBit) & m));
        return true;
    }
    case GSD_Type_None:
        return false;
    default:
        Put_Big_Endian(a, b, d.Value_Size(), v);
        return true;
    }
}

// Bit fields are masked and shifted down to bit 0; the other types are assembled big-endian as
// unsigned bytes, without sign extension.
int64_t Read_Value(const uint8_t* a, int32_t b, const TExtUserPrmData& d) {
    if (!Fits(b, d) || !d.Has_Valid_Bits()) return 0;
    switch (d.Data_Type_Value) {
    case GSD_Type_Bit:
    case GSD_Type_BitArea:
        return (a[b] & Bit_Mask(d)) >> d.StartBit;
    case GSD_Type_None:
        return 0;
    default: {
        int64_t v = 0;
        for (int i = 0; i < d.Value_Size(); ++i)
            v = (v << 8) | a[b + i];
        return v;
    }
    }
}

} // namespace gsd_prm

namespace {
// Bytes of a module array a value of d at b reaches (none when it lies outside the array).
size_t Reach_Of(int32_t b, const TExtUserPrmData& d) {
    // Example: b 3 and a value of 2 bytes reach byte 5.
    return gsd_prm::Fits(b, d) ? size_t(b + d.Value_Size()) : 0;
}
} // namespace

int64_t TGSD_File::Get_Value_Prm_Modify(const TModule& Module, const TExt_User_Prm_Data_Ref& EUPDR,
                                        const TExtUserPrmData& EUPD) const {
    // The value's bytes as they read (0 past those held), at the start of a small window.
    const int32_t b = EUPDR.Byte_Start;
    if (!gsd_prm::Fits(b, EUPD)) return 0;
    // The window starts zeroed; Read_Value reads it at offset 0 with the same definition, so bit
    // fields keep their StartBit.
    std::array<uint8_t, 4> window{};
    for (int32_t i = 0; i < EUPD.Value_Size(); ++i)
        window[size_t(i)] = Module.Ext_User_Prm_Data_Modify[size_t(b + i)];
    return gsd_prm::Read_Value(window.data(), 0, EUPD);
}

bool TGSD_File::Set_Value_Prm_Modify(int64_t New_Val, TModule& Module,
                                     const TExt_User_Prm_Data_Ref& EUPDR,
                                     const TExtUserPrmData& EUPD) const {
    const int32_t b = EUPDR.Byte_Start;
    // The module array is asked for enough bytes to reach the value's end, and no bytes when it
    // does not fit, in which case Place_Field returns false; New_Val keeps only its low 32 bits,
    // so -1 written to an Unsigned8 gives 0xFF.
    return gsd_prm::Place_Field(Module.Ext_User_Prm_Data_Modify.First(Reach_Of(b, EUPD)), b, EUPD,
                                static_cast<uint32_t>(New_Val));
}

int64_t TGSD_File::Get_Value_User_Prm_Modify(const TExt_User_Prm_Data_Ref& EUPDR,
                                             const TExtUserPrmData& EUPD) const {
    return gsd_prm::Read_Value(Arr_Ext_Prm_Data_Modify.data(), EUPDR.Byte_Start, EUPD);
}

bool TGSD_File::Set_Value_User_Prm_Modify(int64_t New_Val, const TExt_User_Prm_Data_Ref& EUPDR,
                                          const TExtUserPrmData& EUPD) {
    return gsd_prm::Place_Field(Arr_Ext_Prm_Data_Modify.data(), EUPDR.Byte_Start, EUPD,
                                static_cast<uint32_t>(New_Val));
}

// ---------------------------------------------------------------------------------------------
// Default parameter bytes

// The definitions by reference number: a table of (reference, list index) with at least twice
// as many slots as definitions, a number in the first free slot from where its search starts;
// the first definition of a number is the one kept. A list sorted by number and searched by
// halves took 8 to 12 % more time to decode siemens_et200m_im153.gsd (534 definitions, 922
// references looked up); this table takes as long as one indexed by the number itself, which
// cannot serve every number a file may use.
void TGSD_File::Decoder::Index_Definitions() {
    // Open addressing with linear probing. The slot count is a power of two, at least 16 and at
    // least twice the definitions, e.g. 534 definitions need 1068 slots and get 2048 (bits 11).
    const auto& list = F.ExtUserPrmData_List;
    int bits = 4;
    while ((size_t(1) << bits) < 2 * list.size())
        ++bits;
    auto& table = S.Definition_Index;
    // An index of -1 marks a free slot.
    table.assign(size_t(1) << bits, {0, -1});
    const size_t last = table.size() - 1;
    for (size_t i = 0; i < list.size(); ++i) {
        const int32_t ref = list[i].Reference_Number;
        size_t slot = Definition_Slot(ref, bits);
        while (table[slot].second >= 0 && table[slot].first != ref)
            slot = (slot + 1) & last;
        // A later definition with the same number stops at the slot already holding it and is not
        // stored.
        if (table[slot].second < 0) table[slot] = {ref, int32_t(i)};
    }
}

// Defaults of the device's references are ORed into the constant array, and Len_Ext_Prm_Data_Const
// grows to the furthest byte any of them reaches.
void TGSD_File::Decoder::Get_Default_User_Prm_From_ExtUserPrmData() {
    for (const TExt_User_Prm_Data_Ref& r : F.List_TExt_User_Prm_Data_Ref) {
        const TExtUserPrmData* d = Find_Definition(r.Ref_Prm_Data);
        if (d == nullptr) continue; // removed (and noted) by Set_User_Prm_Defaults
        if (!gsd_prm::Fits(r.Byte_Start, *d)) {
            Note(TGSD_Note_Kind::Offset_Out_Of_Range, 0,
                 QStringLiteral("User_Prm %1 at %2").arg(r.Ref_Prm_Data).arg(r.Byte_Start));
            continue;
        }
        gsd_prm::Place_Or(F.Arr_Ext_Prm_Data_Const.data(), r.Byte_Start, *d, d->Default_Value);
        // Example: a 2-byte value at byte 5 makes the length at least 7.
        F.Len_Ext_Prm_Data_Const =
            std::max(F.Len_Ext_Prm_Data_Const, r.Byte_Start + d->Value_Size());
    }
}

void TGSD_File::Decoder::Set_Module_Prm_Defaults() {
    for (TModule& m : F.Modules_List) {
        // Module references without a definition are noted for each module but stay in the
        // module's list.
        for (const TExt_User_Prm_Data_Ref& r : m.List_TExt_User_Prm_Data_Ref) {
            const TExtUserPrmData* d = Find_Definition(r.Ref_Prm_Data);
            if (d == nullptr) {
                Note(TGSD_Note_Kind::Missing_Definition, 0,
                     QStringLiteral("%1 (module %2)").arg(r.Ref_Prm_Data).arg(m.Mod_Name));
                continue;
            }
            if (!gsd_prm::Fits(r.Byte_Start, *d)) {
                Note(TGSD_Note_Kind::Offset_Out_Of_Range, 0,
                     QStringLiteral("%1 at %2 (module %3)")
                         .arg(r.Ref_Prm_Data)
                         .arg(r.Byte_Start)
                         .arg(m.Mod_Name));
                continue;
            }
            // Place_Field clears the field before writing, so the module's constant bytes hold
            // exactly the default in each field.
            gsd_prm::Place_Field(m.Ext_User_Prm_Data_Const.First(Reach_Of(r.Byte_Start, *d)),
                                 r.Byte_Start, *d, static_cast<uint32_t>(d->Default_Value));
        }
    }
}

void TGSD_File::Decoder::Copy_Module_Prm_Const_To_Modify() {
    for (TModule& m : F.Modules_List) {
        // Ext_Module_Prm_Data_Len bytes of each module are copied from the constant bytes into the
        // modifiable ones, so editing starts from the defaults.
        const auto n = size_t(m.Ext_Module_Prm_Data_Len);
        uint8_t* modify = m.Ext_User_Prm_Data_Modify.First(n);
        for (size_t i = 0; i < n; ++i)
            modify[i] = std::as_const(m.Ext_User_Prm_Data_Const)[i];
    }
}

void TGSD_File::Decoder::Set_User_Prm_Defaults() {
    auto& refs = F.List_TExt_User_Prm_Data_Ref;
    // Device references without a definition are noted and erased here, so the passes after this
    // one find a definition for each one left.
    refs.erase(std::remove_if(refs.begin(), refs.end(),
                              [&](const TExt_User_Prm_Data_Ref& r) {
                                  if (Find_Definition(r.Ref_Prm_Data) != nullptr) return false;
                                  Note(TGSD_Note_Kind::Missing_Definition, 0,
                                       QStringLiteral("%1 (device)").arg(r.Ref_Prm_Data));
                                  return true;
                              }),
               refs.end());
    for (const TExt_User_Prm_Data_Ref& r : refs) {
        const TExtUserPrmData* d = Find_Definition(r.Ref_Prm_Data);
        if (d == nullptr) continue; // none left: removed above
        // Unlike the OR pass, Place_Field clears each field first; an offset that does not fit
        // makes it write nothing.
        gsd_prm::Place_Field(F.Arr_Ext_Prm_Data_Const.data(), r.Byte_Start, *d,
                             static_cast<uint32_t>(d->Default_Value));
    }
}

void TGSD_File::Decoder::Copy_User_Prm_Const_To_Modify() {
    // Copies only Len_Ext_Prm_Data_Const bytes; the modifiable bytes beyond that length are left
    // untouched.
    std::copy_n(F.Arr_Ext_Prm_Data_Const.begin(), F.Len_Ext_Prm_Data_Const,
                F.Arr_Ext_Prm_Data_Modify.begin());
}

} // namespace profibus
