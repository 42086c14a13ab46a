#pragma once
// Internal to the GSD reader: the decoding passes and the rules that place a value in a
// parameter byte array. Each pass walks all logical lines by itself with its own block state.
#include "profibus/U_GSD_Decode.h"
#include "profibus/U_GSD_Decode_Text.h"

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

struct TGSD_File::Decoder {
    Decoder(TGSD_File& file, const std::vector<gsd_text::TLine>& lines) : F(file), Lines(lines) {}

    TGSD_File& F;
    const std::vector<gsd_text::TLine>& Lines;
    std::array<uint8_t, GSD_Max_Byte_List> app_Decode_Bytes{}; // values of the last byte list

    void Note(TGSD_Note_Kind kind, int32_t line, QString detail = QString()) {
        F.Decode_Notes.push_back({kind, line, std::move(detail)});
    }

    // Reads a comma-separated byte list into app_Decode_Bytes; returns the count kept.
    int Decode_Byte_List(QStringView text, int32_t line);
    // Copies the n values of app_Decode_Bytes to a[index ...], as far as the array reaches;
    // returns how many were placed.
    int Put_Bytes(TGSD_Prm_Bytes& a, int32_t index, int n, int32_t line);

    // "Keyword(index) = value": the index in the parentheses and the text after "=".
    struct Index_Value {
        int32_t Index;
        QStringView Value;
    };
    static Index_Value Split_Index_Value(QStringView line);

    void Decode_Main_Keywords();  // pass 1
    void Decode_Modules();        // pass 2
    void Decode_PrmText();        // pass 3
    void Decode_ExtUserPrmData(); // pass 4

    // The default parameter bytes, in the order Decode_Buffer runs them.
    void Index_Definitions();
    const TExtUserPrmData* Find_Definition(int32_t ref) const;
    void Get_Default_User_Prm_From_ExtUserPrmData();
    void Set_Module_Prm_Defaults();
    void Copy_Module_Prm_Const_To_Modify();
    void Set_User_Prm_Defaults();
    void Copy_User_Prm_Const_To_Modify();

    std::vector<std::pair<int32_t, int32_t>> Definition_Index; // (reference, list index)
};

} // namespace profibus
