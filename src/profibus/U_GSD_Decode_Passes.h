#pragma once
// Internal to the GSD reader: the decoding passes and the rules that place a value in a
// parameter byte array. The four passes (device keywords, modules, parameter texts, parameter
// definitions) share one walk over the logical lines, each keeping its own block state (see
// TGSD_File::Decoder).
#include "platform/Spare_Storage.h"
#include "profibus/U_GSD_Decode.h"
#include "profibus/U_GSD_Decode_Keys.h"
#include "profibus/U_GSD_Decode_Text.h"

#include <array>
#include <bit>
#include <utility>

namespace profibus {

namespace gsd_prm {

// True when a value of the definition starting at byte b lies inside a 245-byte array.
inline bool Fits(int32_t b, const TExtUserPrmData& d) {
    return b >= 0 && int64_t(b) + d.Value_Size() <= GSD_Prm_Array_Size;
}

// The OR rule (device defaults from the definitions): bits are only ever set.
void Place_Or(uint8_t* a, int32_t b, const TExtUserPrmData& d, int64_t v);
// The field rule (every other default step and the Set routines): the definition's bits or
// bytes are replaced by v. Returns whether anything was written.
bool Place_Field(uint8_t* a, int32_t b, const TExtUserPrmData& d, uint32_t v);
// The raw unsigned value at b; 0 outside the array or for a definition that places nothing.
int64_t Read_Value(const uint8_t* a, int32_t b, const TExtUserPrmData& d);

} // namespace gsd_prm

namespace gsd_use {

// The passes that may act on a line, by the keyword it begins with.
enum Line_Use : uint8_t {
    Use_Device = 1,  // the device keywords
    Use_Module = 2,  // module blocks
    Use_PrmText = 4, // parameter-text blocks
    Use_Ext = 8,     // extended user-parameter definitions
};
struct Line_Use_Table {
    std::array<uint8_t, gsd_text::Key_Count> Use{};
    constexpr Line_Use_Table() {
        using namespace gsd_text;
        for (int k = Key_GSD_Revision; k <= Key_Fail_Safe; ++k)
            Use[size_t(k)] = Use_Device;
        Use[Key_User_Prm_Data_Len] = 0;
        for (const TKey_Id k :
             {Key_Module, Key_EndModule, Key_Ext_User_Prm_Data_Const, Key_Ext_User_Prm_Data_Ref})
            Use[k] = Use_Device | Use_Module;
        Use[Key_Ext_Module_Prm_Data_Len] = Use_Module;
        for (int k = Key_PrmText; k <= Key_EndPrmText; ++k)
            Use[size_t(k)] = Use_PrmText;
        for (int k = Key_ExtUserPrmData; k <= Key_EndExtUserPrmData; ++k)
            Use[size_t(k)] = Use_Ext;
    }
};
inline constexpr Line_Use_Table Line_Uses{};

} // namespace gsd_use

// The four passes run side by side: every logical line goes to each pass in turn, and each pass
// keeps its own block state, so the result is that of four walks over the file one after the
// other, with one walk's work.
struct TGSD_File::Decoder {
    explicit Decoder(TGSD_File& file) : F(file) {}
    ~Decoder() { plat::Spare_Storage<TScratch>::Give_Back(S); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    TGSD_File& F;
    gsd_text::TCodec Codec;
    std::array<uint8_t, GSD_Max_Byte_List> app_Decode_Bytes{}; // values of the last byte list

    void Note(TGSD_Note_Kind kind, int32_t line, QString detail = QString()) {
        Add_GSD_Note(F.Decode_Notes, {kind, line, std::move(detail)});
    }
    QString Text(gsd_text::TView s) const { return Codec.Text(s); }
    // A text the file keeps, on the line `l` that begins with `key`: decoded, and cut to
    // GSD_Max_Text characters with a note naming the keyword. No character takes less than a
    // byte, so a text of no more bytes than that is never cut and costs one comparison.
    QString Kept_Text(gsd_text::TView s, const gsd_text::TLine& l, gsd_text::TKey_Id key,
                      bool tabs_as_blanks = false) {
        if (s.size() <= size_t(GSD_Max_Text)) [[likely]]
            return Codec.Decode(s, tabs_as_blanks);
        return Cut_Text(s, l, key, tabs_as_blanks);
    }
    QString Cut_Text(gsd_text::TView s, const gsd_text::TLine& l, gsd_text::TKey_Id key,
                     bool tabs_as_blanks);

    // Reads a comma-separated byte list into app_Decode_Bytes; returns the count kept.
    int Decode_Byte_List(gsd_text::TView text, int32_t line);
    // Copies the n values of app_Decode_Bytes to a[index ...], as far as the array reaches;
    // returns how many were placed.
    int Put_Bytes(TGSD_Prm_Bytes& a, int32_t index, int n, int32_t line);
    // How many of n values Put_Bytes places from index on (noting what it cannot place).
    int Bytes_Placed(int32_t index, int n, int32_t line);

    // "Keyword(index) = value" (the line begins with the key): the index in the parentheses
    // and the text after "=".
    struct Index_Value {
        int32_t Index;
        gsd_text::TView Value;
    };
    // The keyword is `keyword_length` characters long and holds no "(".
    static Index_Value Split_Index_Value(gsd_text::TView line, size_t keyword_length);

    // One line to every pass that may take it (each looks only at lines that begin with one of
    // its keywords, and outside its blocks only at the one that opens them), and the end of the
    // file.
    [[gnu::always_inline]] void Feed(const gsd_text::TLine& l) {
        using namespace gsd_use;
        const gsd_text::TKey_Id key = gsd_text::Classify(l);
        const uint8_t use = Line_Uses.Use[key];
        if (use == 0) return;
        if (use & Use_Device) Device_Line(l, key);
        if ((use & Use_Module) && (P2_Inside || key == gsd_text::Key_Module)) Module_Line(l, key);
        if ((use & Use_PrmText) && (P3_Inside || key == gsd_text::Key_PrmText))
            PrmText_Line(l, key);
        if ((use & Use_Ext) && (P4_Inside || key == gsd_text::Key_ExtUserPrmData))
            ExtUserPrmData_Line(l, key);
    }
    void Finish();

    // The passes, each given a line that begins with the keyword `key`.
    void Device_Line(const gsd_text::TLine& l, gsd_text::TKey_Id key);         // device keywords
    void Device_Block_Line(const gsd_text::TLine& l, gsd_text::TKey_Id key);   // its blocks, bytes
    void Module_Line(const gsd_text::TLine& l, gsd_text::TKey_Id key);         // module blocks
    void PrmText_Line(const gsd_text::TLine& l, gsd_text::TKey_Id key);        // parameter texts
    void ExtUserPrmData_Line(const gsd_text::TLine& l, gsd_text::TKey_Id key); // definitions

    // A module as read, its bytes kept in P2_Bytes and its references in P2_Refs;
    // Build_Modules makes the TModule.
    struct TModule_Draft {
        QString Mod_Name;
        int32_t Module_Reference = 0;
        int32_t Config_At = 0; // identifier bytes: P2_Bytes[Config_At .. + Len_Config)
        int32_t Len_Config = 0;
        int32_t Ext_Module_Prm_Data_Len = 0;
        int32_t Refs_At = 0; // references: P2_Refs[Refs_At .. + Refs)
        int32_t Refs = 0;
    };
    // Default parameter bytes of a module line, in file order: Count bytes from
    // P2_Bytes[Bytes_At] to Ext_User_Prm_Data_Const[Index] of module number Module.
    struct TPut {
        int32_t Module;
        int32_t Index;
        int32_t Bytes_At;
        int32_t Count;
    };

    // The lists a decode fills as it reads and empties again. They are kept per thread from one
    // decode to the next (Spare_Storage), so that their storage is not grown anew for every
    // file; the decoded file's own lists are then made at their exact size. Made anew for every
    // decode, they cost reading siemens_et200m_im153.gsd 25 % more time (492 against 393 us)
    // and CP24V1.gsd 12 %, most of it in storage given back to the system and taken again.
    struct TScratch {
        std::vector<TModule_Draft> P2_Modules;
        std::vector<TPut> P2_Puts;
        std::vector<uint8_t> P2_Bytes;
        std::vector<TExt_User_Prm_Data_Ref> P2_Refs;
        std::vector<TPrmText_Value> P3_Values; // entries of the open PrmText block
        std::vector<TExtUserPrmData> P4_Defs;  // the definitions read so far
        std::vector<std::pair<int32_t, int32_t>> Definition_Index; // (reference, list index)
        // Empties the lists, giving back the storage of any that grew large.
        void Clear();
        size_t Bytes_Held() const;
    };
    TScratch S = plat::Spare_Storage<TScratch>::Take();

    // Block state of each pass.
    bool P1_Inside_Module = false;
    bool P2_Inside = false;
    int32_t P2_Open_Line = 0;
    int32_t P2_Next_Reference = 1;
    std::vector<TModule_Draft>& P2_Modules = S.P2_Modules;
    std::vector<TPut>& P2_Puts = S.P2_Puts;
    std::vector<uint8_t>& P2_Bytes = S.P2_Bytes;
    std::vector<TExt_User_Prm_Data_Ref>& P2_Refs = S.P2_Refs;
    void Build_Modules();
    // Appends the first n values of app_Decode_Bytes to P2_Bytes.
    void Append_Bytes(int n);
    bool P3_Inside = false;
    int32_t P3_Open_Line = 0;
    TPrmText P3_Block;
    bool P4_Inside = false; // the definition at the end of S.P4_Defs is open
    int32_t P4_Open_Line = 0;

    // The default parameter bytes, in the order Decode_Buffer runs them.
    void Index_Definitions();
    // The slot of a table of 2^bits slots where the search for a reference number starts.
    static size_t Definition_Slot(int32_t ref, int bits) {
        return size_t((uint32_t(ref) * 0x9E3779B1u) >> (32 - bits));
    }
    // The first definition with that reference number; nullptr when there is none.
    const TExtUserPrmData* Find_Definition(int32_t ref) const {
        const auto& table = S.Definition_Index;
        const size_t last = table.size() - 1;
        for (size_t slot = Definition_Slot(ref, std::countr_zero(table.size()));;
             slot = (slot + 1) & last) {
            const auto& [key, index] = table[slot];
            if (index < 0) return nullptr;
            if (key == ref) return &F.ExtUserPrmData_List[size_t(index)];
        }
    }
    void Get_Default_User_Prm_From_ExtUserPrmData();
    void Set_Module_Prm_Defaults();
    void Copy_Module_Prm_Const_To_Modify();
    void Set_User_Prm_Defaults();
    void Copy_User_Prm_Const_To_Modify();
};

} // namespace profibus
