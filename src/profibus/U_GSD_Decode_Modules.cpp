// The module blocks of a GSD file (second pass) and the byte counts of identifier bytes.
#include "profibus/U_GSD_Decode_Passes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace profibus {

using namespace gsd_text;

// Walks the identifier bytes one at a time and adds up the data bytes they announce, skipping any
// bytes that follow an identifier. A byte with both 0x30 bits clear is in special format; any
// other byte is in compact format. When `cfg` is null, a default TGSD_IO_Bytes is returned. If the
// skipped bytes run past `len`, the loop simply ends.
TGSD_IO_Bytes Count_IO_Bytes(const uint8_t* cfg, int32_t len) {
    TGSD_IO_Bytes io;
    if (cfg == nullptr) return io;
    // Low six bits plus one, doubled when 0x40 is set: 0x45 gives 6, then 12.
    auto data_bytes = [](uint8_t length_byte) {
        const int32_t n = (length_byte & 0x3F) + 1;
        return (length_byte & 0x40) ? 2 * n : n;
    };
    int32_t i = 0;
    while (i < len) {
        const uint8_t b = cfg[i];
        const int32_t manufacturer = b & 0x0F;
        // Neither the 0x30 nor the 0xC0 bits are set, so no data is announced. Only the low nibble
        // counts the following bytes to skip: 0x03 advances i by 4.
        if ((b & 0x30) == 0 && (b & 0xC0) == 0) {
            // Special format without data: the identifier and its manufacturer bytes.
            i += 1 + manufacturer;
        } else if ((b & 0x30) == 0) {
            // Special format: length bytes (output first), then manufacturer bytes.
            const int kind = b >> 6; // 1 input, 2 output, 3 output and input
            const int32_t lengths = kind == 3 ? 2 : 1;
            // `kind` 3 needs cfg[i+1] and cfg[i+2], and 1 or 2 needs cfg[i+1]. If that index
            // reaches `len`, counting stops with what has been summed so far.
            if (i + lengths >= len) break; // a length byte is missing: nothing more to count
            if (kind == 1) io.In += data_bytes(cfg[i + 1]);
            if (kind == 2 || kind == 3) io.Out += data_bytes(cfg[i + 1]);
            if (kind == 3) io.In += data_bytes(cfg[i + 2]);
            // Example: 0x42 followed by 0x47 adds 16 input bytes, then skips the identifier, one
            // length byte and the two bytes named by the low nibble (i += 4).
            i += 1 + lengths + manufacturer;
        } else {
            // Compact format.
            int32_t n = manufacturer + 1;
            // Example: 0x5F gives low nibble 15, so n is 16, doubled to 32, and 0x10 adds them as
            // input.
            if (b & 0x40) n *= 2;
            if (b & 0x10) io.In += n;
            if (b & 0x20) io.Out += n;
            ++i;
        }
    }
    return io;
}

// Clamps the declared length to 0 .. GSD_Max_Config_Bytes, so the copy and count in IO_Bytes never
// leave that array.
static int32_t Config_Len(const TModule& m) {
    return m.Len_Config < 0
               ? 0
               : (m.Len_Config > GSD_Max_Config_Bytes ? GSD_Max_Config_Bytes : m.Len_Config);
}

// The identifier bytes counted where they are held; bytes past those read 0.
static TGSD_IO_Bytes IO_Bytes(const TModule& m) {
    const int32_t len = Config_Len(m);
    // When every counted byte is held, they are counted in place. Otherwise they are copied into a
    // zeroed array so the missing tail reads as 0.
    if (size_t(len) <= m.Config.Held()) return Count_IO_Bytes(m.Config.First(size_t(len)), len);
    std::array<uint8_t, GSD_Max_Config_Bytes> all{};
    for (size_t i = 0; i < m.Config.Held(); ++i)
        all[i] = m.Config[i];
    return Count_IO_Bytes(all.data(), len);
}

// Recounted from the identifier bytes on every call; nothing is cached.
int32_t TModule::Byte_In() const {
    return IO_Bytes(*this).In;
}
int32_t TModule::Byte_Out() const {
    return IO_Bytes(*this).Out;
}

void TGSD_File::Decoder::Module_Line(const TLine& l, TKey_Id key) {
    const TView line = l.Text;
    // "Module = ..." opens a module; a module line without "=" opens nothing.
    if (!P2_Inside) {
        if (Find(line, '=') < 0) return;
        // The open module is drafted at the end of the pass's list (dropped again should the
        // file never close it).
        TModule_Draft& module = P2_Modules.emplace_back();
        const qsizetype q1 = Find(line, '"');
        const TView s = q1 < 0 ? line : From(line, size_t(q1) + 1);
        const qsizetype q2 = Find(s, '"');
        // The name lies between the first two quotes. For `Module = "8 DI" 0x10` the name is "8
        // DI" and the byte list is "0x10". Without a closing quote the name stays empty and the
        // rest of the line is read as the list.
        if (q2 >= 0) module.Mod_Name = Kept_Text(TView(s.data(), size_t(q2)), l, key);
        const TView ids = Cut_Comment(Trim(q2 < 0 ? s : From(s, size_t(q2) + 1)));
        const int n = Decode_Byte_List(ids, l.Number);
        // Decode_Byte_List leaves its values in app_Decode_Bytes. Append_Bytes must copy them
        // before another list is decoded.
        module.Config_At = int32_t(P2_Bytes.size());
        module.Len_Config = n;
        Append_Bytes(n);
        // References are numbered 1, 2, … in the order modules open. A module dropped in Finish
        // still uses up its number.
        module.Module_Reference = P2_Next_Reference++;
        module.Refs_At = int32_t(P2_Refs.size());
        P2_Inside = true;
        P2_Open_Line = l.Number;
        return;
    }
    TModule_Draft& module = P2_Modules.back();
    switch (key) {
    case Key_Ext_Module_Prm_Data_Len: {
        const TView value = Value_After_Eq(line, Key_Length(Key_Ext_Module_Prm_Data_Len));
        const int32_t len = Int32_Def(value, 0);
        // Example: -3 becomes 0 and 300 becomes GSD_Prm_Array_Size; both are noted with the text
        // as written.
        if (len < 0 || len > GSD_Prm_Array_Size) {
            Note(TGSD_Note_Kind::Length_Out_Of_Range, l.Number, Text(value));
            module.Ext_Module_Prm_Data_Len = len < 0 ? 0 : GSD_Prm_Array_Size;
        } else {
            module.Ext_Module_Prm_Data_Len = len;
        }
        break;
    }
    case Key_Ext_User_Prm_Data_Const: {
        const Index_Value iv = Split_Index_Value(line, Key_Length(Key_Ext_User_Prm_Data_Const));
        const int n = Decode_Byte_List(iv.Value, l.Number);
        const int placed = Bytes_Placed(iv.Index, n, l.Number);
        if (placed > 0) {
            // Module index size()-1 is the open module. Nothing is recorded when no value could be
            // placed.
            P2_Puts.push_back(
                {int32_t(P2_Modules.size() - 1), iv.Index, int32_t(P2_Bytes.size()), placed});
            Append_Bytes(placed);
        }
        break;
    }
    case Key_Ext_User_Prm_Data_Ref: {
        const Index_Value iv = Split_Index_Value(line, Key_Length(Key_Ext_User_Prm_Data_Ref));
        P2_Refs.push_back({iv.Index, Int32_Def(iv.Value, 0)});
        // Only the open module appends to P2_Refs, so its references stay contiguous from Refs_At.
        ++module.Refs;
        break;
    }
    case Key_EndModule:
        P2_Inside = false;
        break;
    case Key_Module:
        // A second "Module =" inside an open block is noted and otherwise ignored; the open module
        // goes on.
        if (Find(line, '=') >= 0) Note(TGSD_Note_Kind::Nested_Block, l.Number, Text(line));
        break;
    default:
        break;
    }
}

// The drafted modules become the file's modules, in a list of exactly their number, each built
// once, in its final place, holding just the bytes it uses.
void TGSD_File::Decoder::Append_Bytes(int n) {
    const size_t at = P2_Bytes.size();
    P2_Bytes.resize(at + size_t(n));
    if (n > 0) std::memcpy(P2_Bytes.data() + at, app_Decode_Bytes.data(), size_t(n));
}

void TGSD_File::Decoder::Build_Modules() {
    F.Modules_List.reserve(P2_Modules.size());
    for (TModule_Draft& draft : P2_Modules) {
        TModule& m = F.Modules_List.emplace_back();
        m.Mod_Name = std::move(draft.Mod_Name);
        m.Module_Reference = draft.Module_Reference;
        m.Len_Config = draft.Len_Config;
        if (draft.Len_Config > 0)
            std::memcpy(m.Config.First(size_t(draft.Len_Config)), P2_Bytes.data() + draft.Config_At,
                        size_t(draft.Len_Config));
        m.Ext_Module_Prm_Data_Len = draft.Ext_Module_Prm_Data_Len;
        if (draft.Refs > 0) {
            const auto refs = P2_Refs.begin() + draft.Refs_At;
            m.List_TExt_User_Prm_Data_Ref.assign(refs, refs + draft.Refs);
        }
    }
    // Puts are applied after every module exists, in file order. Where two lines cover the same
    // index, the later line's bytes remain.
    for (const TPut& put : P2_Puts)
        std::memcpy(F.Modules_List[size_t(put.Module)].Ext_User_Prm_Data_Const.First(
                        size_t(put.Index + put.Count)) +
                        put.Index,
                    P2_Bytes.data() + put.Bytes_At, size_t(put.Count));
}

void TGSD_File::Decoder::Finish() {
    // The unclosed module was drafted last. Its puts are at the end of P2_Puts and its references
    // start at Refs_At, so cutting both back removes exactly its data.
    if (P2_Inside) {
        Note(TGSD_Note_Kind::Unclosed_Block, P2_Open_Line,
             QLatin1String("Module ") + P2_Modules.back().Mod_Name);
        const auto last = int32_t(P2_Modules.size() - 1);
        while (!P2_Puts.empty() && P2_Puts.back().Module == last)
            P2_Puts.pop_back();
        P2_Refs.resize(size_t(P2_Modules.back().Refs_At));
        P2_Modules.pop_back();
        P2_Inside = false;
    }
    Build_Modules();
    // The definitions closed, in a list of exactly their number.
    int32_t open_definition = 0;
    // The open definition is dropped, but its number is kept for the note below.
    if (P4_Inside) {
        open_definition = S.P4_Defs.back().Reference_Number;
        S.P4_Defs.pop_back();
    }
    F.ExtUserPrmData_List.assign(std::make_move_iterator(S.P4_Defs.begin()),
                                 std::make_move_iterator(S.P4_Defs.end()));
    if (P3_Inside)
        Note(TGSD_Note_Kind::Unclosed_Block, P3_Open_Line,
             QStringLiteral("PrmText %1").arg(P3_Block.Reference_Number));
    if (P4_Inside)
        Note(TGSD_Note_Kind::Unclosed_Block, P4_Open_Line,
             QStringLiteral("ExtUserPrmData %1").arg(open_definition));
}

} // namespace profibus
