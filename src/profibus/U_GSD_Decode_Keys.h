#pragma once
// Internal to the GSD reader: every keyword of every pass in one set, and the test that finds
// the keyword a line begins with, once per line. Each pass then acts on the keyword found.
//
// The set is free of prefixes but for three chains, where the longer keyword is tested first:
// "BITAREA" before "BIT", "REVISION_NUMBER" before "REVISION" and "USER_PRM_DATA_LEN" (a
// keyword of no pass, which only keeps such lines from "USER_PRM_DATA") before
// "USER_PRM_DATA". So the longest keyword a line begins with is, for every pass, the first one
// of its own keywords, in its own order, that the line begins with.
#include "profibus/U_GSD_Decode_Text.h"

#include <array>
#include <cstdint>

namespace profibus::gsd_text {

enum TKey_Id : uint8_t {
    Key_None,
    // the device keywords (first pass)
    Key_GSD_Revision,
    Key_Vendor_Name,
    Key_Model_Name,
    Key_Revision,
    Key_Ident_Number,
    Key_Protocol_Ident,
    Key_Station_Type,
    Key_Hardware_Release,
    Key_Software_Release,
    Key_Min_Slave_Intervall,
    Key_Max_Module,
    Key_Max_Input_Len,
    Key_Max_Output_Len,
    Key_Max_User_Prm_Data_Len,
    Key_Revision_Number,
    Key_Max_Data_Len,
    Key_FMS_supp,
    Key_User_Prm_Data,
    Key_User_Prm_Data_Len,
    Key_Supp,                 // 11 baud rates, 9.6 kbit/s first
    Key_Tsdr = Key_Supp + 11, // the same 11 rates
    Key_Freeze_Mode_supp = Key_Tsdr + 11,
    Key_Sync_Mode_supp,
    Key_Auto_Baud_supp,
    Key_Set_Slave_Add_supp,
    Key_Fail_Safe,
    // the device and the module pass
    Key_Module, // "MODULE" as a word of its own
    Key_EndModule,
    Key_Ext_User_Prm_Data_Const,
    Key_Ext_User_Prm_Data_Ref,
    // the module pass
    Key_Ext_Module_Prm_Data_Len,
    // the parameter-text pass
    Key_PrmText,
    Key_Text,
    Key_EndPrmText,
    // the definition pass
    Key_ExtUserPrmData,
    Key_BitArea,
    Key_Bit,
    Key_Signed8,
    Key_Unsigned8,
    Key_Signed16,
    Key_Unsigned16,
    Key_Signed32,
    Key_Unsigned32,
    Key_Prm_Text_Ref,
    Key_Changeable,
    Key_Visible,
    Key_EndExtUserPrmData,
    Key_Count
};

namespace keys_detail {

struct TKey_Entry {
    TKey Key;
    TKey_Id Id;
};

// "MIN_SLAVE_INTERVAL" also takes the spelling with two "L".
constexpr TKey_Entry Entries[] = {
    {"GSD_REVISION", Key_GSD_Revision},
    {"VENDOR_NAME", Key_Vendor_Name},
    {"MODEL_NAME", Key_Model_Name},
    {"REVISION", Key_Revision},
    {"IDENT_NUMBER", Key_Ident_Number},
    {"PROTOCOL_IDENT", Key_Protocol_Ident},
    {"STATION_TYPE", Key_Station_Type},
    {"HARDWARE_RELEASE", Key_Hardware_Release},
    {"SOFTWARE_RELEASE", Key_Software_Release},
    {"MIN_SLAVE_INTERVAL", Key_Min_Slave_Intervall},
    {"MAX_MODULE", Key_Max_Module},
    {"MAX_INPUT_LEN", Key_Max_Input_Len},
    {"MAX_OUTPUT_LEN", Key_Max_Output_Len},
    {"MAX_USER_PRM_DATA_LEN", Key_Max_User_Prm_Data_Len},
    {"REVISION_NUMBER", Key_Revision_Number},
    {"MAX_DATA_LEN", Key_Max_Data_Len},
    {"FMS_SUPP", Key_FMS_supp},
    {"USER_PRM_DATA", Key_User_Prm_Data},
    {"USER_PRM_DATA_LEN", Key_User_Prm_Data_Len},
    {"9.6_SUPP", TKey_Id(Key_Supp + 0)},
    {"19.2_SUPP", TKey_Id(Key_Supp + 1)},
    {"31.25_SUPP", TKey_Id(Key_Supp + 2)},
    {"45.45_SUPP", TKey_Id(Key_Supp + 3)},
    {"93.75_SUPP", TKey_Id(Key_Supp + 4)},
    {"187.5_SUPP", TKey_Id(Key_Supp + 5)},
    {"500_SUPP", TKey_Id(Key_Supp + 6)},
    {"1.5M_SUPP", TKey_Id(Key_Supp + 7)},
    {"3M_SUPP", TKey_Id(Key_Supp + 8)},
    {"6M_SUPP", TKey_Id(Key_Supp + 9)},
    {"12M_SUPP", TKey_Id(Key_Supp + 10)},
    {"MAXTSDR_9.6", TKey_Id(Key_Tsdr + 0)},
    {"MAXTSDR_19.2", TKey_Id(Key_Tsdr + 1)},
    {"MAXTSDR_31.25", TKey_Id(Key_Tsdr + 2)},
    {"MAXTSDR_45.45", TKey_Id(Key_Tsdr + 3)},
    {"MAXTSDR_93.75", TKey_Id(Key_Tsdr + 4)},
    {"MAXTSDR_187.5", TKey_Id(Key_Tsdr + 5)},
    {"MAXTSDR_500", TKey_Id(Key_Tsdr + 6)},
    {"MAXTSDR_1.5M", TKey_Id(Key_Tsdr + 7)},
    {"MAXTSDR_3M", TKey_Id(Key_Tsdr + 8)},
    {"MAXTSDR_6M", TKey_Id(Key_Tsdr + 9)},
    {"MAXTSDR_12M", TKey_Id(Key_Tsdr + 10)},
    {"FREEZE_MODE_SUPP", Key_Freeze_Mode_supp},
    {"SYNC_MODE_SUPP", Key_Sync_Mode_supp},
    {"AUTO_BAUD_SUPP", Key_Auto_Baud_supp},
    {"SET_SLAVE_ADD_SUPP", Key_Set_Slave_Add_supp},
    {"FAIL_SAFE", Key_Fail_Safe},
    {"MODULE", Key_Module},
    {"ENDMODULE", Key_EndModule},
    {"EXT_USER_PRM_DATA_CONST", Key_Ext_User_Prm_Data_Const},
    {"EXT_USER_PRM_DATA_REF", Key_Ext_User_Prm_Data_Ref},
    {"EXT_MODULE_PRM_DATA_LEN", Key_Ext_Module_Prm_Data_Len},
    {"PRMTEXT", Key_PrmText},
    {"TEXT", Key_Text},
    {"ENDPRMTEXT", Key_EndPrmText},
    {"EXTUSERPRMDATA", Key_ExtUserPrmData},
    {"BITAREA", Key_BitArea},
    {"BIT", Key_Bit},
    {"SIGNED8", Key_Signed8},
    {"UNSIGNED8", Key_Unsigned8},
    {"SIGNED16", Key_Signed16},
    {"UNSIGNED16", Key_Unsigned16},
    {"SIGNED32", Key_Signed32},
    {"UNSIGNED32", Key_Unsigned32},
    {"PRM_TEXT_REF", Key_Prm_Text_Ref},
    {"CHANGEABLE", Key_Changeable},
    {"VISIBLE", Key_Visible},
    {"ENDEXTUSERPRMDATA", Key_EndExtUserPrmData},
};
constexpr size_t Entry_Count = sizeof(Entries) / sizeof(Entries[0]);

// One keyword as the test compares it: the packed words and their masks (a word the keyword
// does not reach has mask 0), its length and what it is. The probes of a slot or of a first
// character follow one another, the last one marked.
struct TProbe {
    uint64_t Head0, Mask0, Head1, Mask1, Head2, Mask2;
    uint8_t Length;
    TKey_Id Id;
    bool Last;
};

// Keywords of eight characters or more are found by their first eight: a hash of the line's
// first word picks the slot of the only keywords that begin so (one, or a chain, or the
// keywords that share their first eight characters). The shorter ones are found by the line's
// first character. An empty slot holds a probe that matches no line.
//
// Why a hash: the keywords in a table sorted by text, searched by halves for the longest one a
// line begins with (texts compared eight characters at a time), took 26 % more instructions to
// decode si02806a.gse (4.10 against 3.25 million) and 25 % more time on
// siemens_et200m_im153.gsd (223 against 178 us).
constexpr size_t Slot_Bits = 8;
constexpr size_t Slot_Of(uint64_t first_word, uint64_t multiplier) {
    return size_t((first_word * multiplier) >> (64 - Slot_Bits));
}

struct TKey_Table {
    std::array<TProbe, Entry_Count + 1> Probes{};
    std::array<uint8_t, size_t(1) << Slot_Bits> Long_First{}; // first probe of a slot
    std::array<uint8_t, 256> Short_First{};                   // of a first character
    uint64_t Multiplier = 0; // of the hash: one that gives different beginnings their own slots

    // True when keywords that begin differently never share a slot under `m`.
    static constexpr bool Slots_Apart(uint64_t m) {
        std::array<uint64_t, size_t(1) << Slot_Bits> head_of{};
        std::array<bool, size_t(1) << Slot_Bits> used{};
        for (const TKey_Entry& e : Entries) {
            if (e.Key.Text.size() < 8) continue;
            const size_t s = Slot_Of(e.Key.Head[0], m);
            if (used[s] && head_of[s] != e.Key.Head[0]) return false;
            used[s] = true;
            head_of[s] = e.Key.Head[0];
        }
        return true;
    }

    constexpr TKey_Table() {
        Multiplier = 0x9E3779B97F4A7C15ULL;
        for (int tries = 0; !Slots_Apart(Multiplier); ++tries) {
            if (tries == 100000) throw "no hash keeps the keywords apart";
            Multiplier = (Multiplier + 2 * 0x2545F4914F6CDD1DULL) | 1;
        }
        // Probe 0 matches nothing: no line's first word masked to nothing is 1.
        Probes[0] = {1, 0, 0, 0, 0, 0, 0, Key_None, true};
        size_t n = 1;
        // The entries longest first, those of one length in their order here (a stable sort).
        std::array<size_t, Entry_Count> by_length{};
        for (size_t i = 0; i < Entry_Count; ++i) {
            size_t j = i;
            for (; j > 0 && Entries[by_length[j - 1]].Key.Text.size() < Entries[i].Key.Text.size();
                 --j)
                by_length[j] = by_length[j - 1];
            by_length[j] = i;
        }
        // The probes of the keywords that `in` picks, longer ones first (the chains above);
        // the index of the first, or 0 when there are none.
        auto add_all = [&](auto in, size_t from, size_t to) {
            const size_t first = n;
            for (const size_t i : by_length)
                if (const TKey_Entry& e = Entries[i];
                    e.Key.Text.size() >= from && e.Key.Text.size() <= to && in(e)) {
                    const TKey& k = e.Key;
                    Probes[n++] = {k.Head[0],
                                   k.Mask[0],
                                   k.Head[1],
                                   k.Mask[1],
                                   k.Head[2],
                                   k.Mask[2],
                                   uint8_t(k.Text.size()),
                                   e.Id,
                                   false};
                }
            if (n == first) return uint8_t(0);
            Probes[n - 1].Last = true;
            return uint8_t(first);
        };
        for (size_t s = 0; s < Long_First.size(); ++s)
            Long_First[s] = add_all(
                [&](const TKey_Entry& e) { return Slot_Of(e.Key.Head[0], Multiplier) == s; }, 8,
                8 * TKey::Words);
        for (size_t c = 0; c < 256; ++c)
            Short_First[c] = add_all(
                [&](const TKey_Entry& e) { return static_cast<unsigned char>(e.Key.Text[0]) == c; },
                1, 7);
        if (n != Probes.size()) throw "a keyword is too long or empty";
        // The set may hold no prefixes but for the chains, and a short keyword may begin no
        // longer one (a line whose first eight characters are a long keyword's is not tested
        // against the short ones).
        for (const TKey_Entry& a : Entries) {
            if (a.Key.Text.size() > 8 * TKey::Words) throw "a keyword is too long";
            for (const TKey_Entry& b : Entries) {
                if (&a == &b || a.Key.Text.size() >= b.Key.Text.size()) continue;
                if (b.Key.Text.substr(0, a.Key.Text.size()) != a.Key.Text) continue;
                const bool chain = (a.Id == Key_Bit && b.Id == Key_BitArea) ||
                                   (a.Id == Key_Revision && b.Id == Key_Revision_Number) ||
                                   (a.Id == Key_User_Prm_Data && b.Id == Key_User_Prm_Data_Len);
                if (!chain) throw "a keyword begins another";
                if (a.Key.Text.size() < 8 && b.Key.Text.size() >= 8)
                    throw "a short keyword begins a long one";
            }
        }
    }
};
inline constexpr TKey_Table Key_Table{};

// The test: the first word decides most lines; the rest is compared without a branch.
[[gnu::always_inline]] inline bool Probe_Matches(const TProbe& p, const TLine& l) {
    if ((l.Words[0] & p.Mask0) != p.Head0) return false;
    return bool(int(l.Text.size() >= p.Length) & int((l.Words[1] & p.Mask1) == p.Head1) &
                int((l.Words[2] & p.Mask2) == p.Head2));
}

// True when the character after "MODULE" leaves it a word of its own.
inline bool Ends_Word(const TLine& l, size_t at) {
    if (l.Text.size() == at) return true;
    const char c = Upper(l.Text[at]);
    return !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
}

} // namespace keys_detail

// Length of a keyword.
consteval size_t Key_Length(TKey_Id id) {
    for (const keys_detail::TKey_Entry& e : keys_detail::Entries)
        if (e.Id == id) return e.Key.Text.size();
    throw "no such keyword";
}

// Length of every keyword, by its id (0 for Key_None).
inline constexpr std::array<uint8_t, Key_Count> Key_Lengths = [] {
    std::array<uint8_t, Key_Count> lengths{};
    for (const keys_detail::TKey_Entry& e : keys_detail::Entries)
        lengths[e.Id] = uint8_t(e.Key.Text.size());
    return lengths;
}();

// The keyword the upper-cased line begins with (the longest where one begins another);
// Key_None when it begins with none. "MODULE" counts only as a word of its own ("Module = ..."
// does, "Module_Reference" does not).
[[gnu::always_inline]] inline TKey_Id Classify(const TLine& l) {
    using namespace keys_detail;
    const TKey_Table& t = Key_Table;
    for (const TProbe* p = &t.Probes[t.Long_First[Slot_Of(l.Words[0], t.Multiplier)]];; ++p) {
        if (Probe_Matches(*p, l)) return p->Id;
        if (p->Last) break;
    }
    for (const TProbe* p = &t.Probes[t.Short_First[static_cast<unsigned char>(l.Words[0])]];; ++p) {
        if (Probe_Matches(*p, l) && (p->Id != Key_Module || Ends_Word(l, p->Length))) return p->Id;
        if (p->Last) break;
    }
    return Key_None;
}

} // namespace profibus::gsd_text
