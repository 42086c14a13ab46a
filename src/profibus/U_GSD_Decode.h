#pragma once
// The GSD file reader: one PROFIBUS DP slave's device description file decoded into a
// TGSD_File (device keywords, capability flags, modules with their identifier bytes, parameter
// texts, extended user-parameter definitions and the default parameter bytes built from them).
//
// Typical use (the slave editor and the compiler):
//
//     profibus::TGSD_File gsd;
//     gsd.NameFile_GSD = path;
//     if (gsd.Decode_File() != profibus::TGSD_Decode_Status::Decoded) { ...error... }
//     const int index = gsd.Get_Index_from_RefNum(slot_reference);   // -1 when unknown
//     if (auto module = gsd.Copy_Module(index)) gsd.Selected_Modules.push_back(*module);
//
// Everything here is a plain value type: copy a TGSD_File or a TModule freely. Lists are
// std::vector; byte arrays are fixed std::array (a module's: TGSD_Module_Bytes, read and written
// like one) with a separate length field. No routine throws; none reads or writes outside its
// arrays, whatever the file or the caller passes.
//
// How a file is read (the line rules):
// - The file is read once, whole. A file that starts with the UTF-8 byte-order mark is UTF-8;
//   any other file is Windows-1252. Only the texts the reader keeps are decoded.
// - Each line is trimmed (every character at or below the blank, tabs included, goes from both
//   ends) and its comment is cut: from the first ";" that is not between double quotes, so
//   Vendor_Name = "A;B" keeps its semicolon. Empty lines are skipped.
// - A line that ends with "\" goes on with the next line (trimmed, comment cut), appended with
//   no separator. A "\" inside a comment continues nothing. A "\" on the last line is dropped.
// - Keywords are recognised by prefix on the upper-cased line (ASCII letters only), in a fixed
//   order where the first match decides; values are taken from the line as written. "Module"
//   must stand as a word of its own ("Module_Reference = 5" opens no module).
// - Numbers: an optional sign, then decimal digits, or hexadecimal digits after "0x", "x" or
//   "$" (either case). Hexadecimal texts name the bit pattern ("0xFFFFFFFF" read as a 32-bit
//   number is -1). A text that is no number gives the default of the keyword.
// - Byte lists: comma-separated numbers; items that are no number from 0 to 255 are dropped.
// - Tabs separate words like blanks (data-type lines "Unsigned8<TAB>5<TAB>0-10", texts).
// - After decoding: module parameter bytes hold the defaults of their definitions; device
//   references without a definition are removed; unclosed blocks are dropped.
// - Every text kept (the device's names and releases, module names, parameter names and
//   parameter texts) holds at most GSD_Max_Text characters as stored, the double quotes a
//   device text keeps included; a longer one is cut to it, with a note.
//
// Whatever the reader drops or cuts is listed in Decode_Notes (kind, line number, detail).
#include "platform/Quoted_Text.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

class QByteArray;

namespace profibus {

constexpr int GSD_Prm_Array_Size = 245;   // bytes of every parameter byte array
constexpr int GSD_Max_Config_Bytes = 256; // identifier bytes a module keeps
constexpr int GSD_Max_Byte_List = 256;    // values one byte list yields
// The most characters (UTF-16 units) of a text kept: the bound of a name in the whole program,
// far above the 32 characters of the GSD standard that real files pass by a few.
constexpr qsizetype GSD_Max_Text = plat::Name_Length_Limit;

using TGSD_Prm_Bytes = std::array<uint8_t, GSD_Prm_Array_Size>;

// Data_Type_Value of an extended user-parameter definition.
enum TGSD_Data_Type : int32_t {
    GSD_Type_None = 0, // the block has no data-type line: it places nothing
    GSD_Type_Bit = 1,
    GSD_Type_BitArea = 2,
    GSD_Type_Signed8 = 3,
    GSD_Type_Unsigned8 = 4,
    GSD_Type_Signed16 = 5,
    GSD_Type_Unsigned16 = 6,
    GSD_Type_Signed32 = 7,
    GSD_Type_Unsigned32 = 8,
};

// A reference from a parameter byte position to an extended user-parameter definition.
struct TExt_User_Prm_Data_Ref {
    int32_t Byte_Start = 0;   // first byte the value occupies, from 0, in the owner's array
    int32_t Ref_Prm_Data = 0; // Reference_Number of the definition
    bool operator==(const TExt_User_Prm_Data_Ref&) const = default;
};

// Input and output byte counts of a run of identifier bytes.
struct TGSD_IO_Bytes {
    int32_t In = 0;
    int32_t Out = 0;
};

// Counts the data bytes that the PROFIBUS DP identifier bytes cfg[0 .. len-1] describe
// (compact format, and special format with its length and manufacturer-specific bytes). A
// special identifier whose length bytes would lie past len ends the walk uncounted; one whose
// manufacturer-specific bytes run past len still counts its lengths.
TGSD_IO_Bytes Count_IO_Bytes(const uint8_t* cfg, int32_t len);

// A module's byte array: read and written like a zero-filled std::array of N bytes, but held
// in storage sized to its use, so that a file of hundreds of modules makes small records. The
// bytes up to the last one reached so far are held, in the object itself while they are few
// (modules rarely use more than a dozen); the others read 0. data() and the iterators reach all
// N bytes, and hold them from then on: data() does so on a const object too, so one object is
// not to be read from two threads at once.
template <size_t N> class TGSD_Module_Bytes {
  public:
    static constexpr size_t Local = 24; // bytes held in the object itself
    static_assert(N > Local && N <= 0xFFFF);

    TGSD_Module_Bytes() noexcept {}
    TGSD_Module_Bytes(const TGSD_Module_Bytes& other) { Copy(other); }
    TGSD_Module_Bytes(TGSD_Module_Bytes&& other) noexcept { Take(other); }
    TGSD_Module_Bytes& operator=(const TGSD_Module_Bytes& other) {
        if (this != &other) {
            Free();
            Copy(other);
        }
        return *this;
    }
    TGSD_Module_Bytes& operator=(TGSD_Module_Bytes&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    ~TGSD_Module_Bytes() { Free(); }

    static constexpr size_t size() noexcept { return N; }
    uint8_t operator[](size_t i) const { return i < held_ ? Ptr()[i] : uint8_t(0); }
    uint8_t& operator[](size_t i) { return Grow(i + 1)[i]; }
    uint8_t* data() { return Grow(N); }
    const uint8_t* data() const { return Grow(N); }
    uint8_t* begin() { return data(); }
    uint8_t* end() { return data() + N; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + N; }

    // The first n bytes (n at most N), held from now on: reading or writing them does not
    // reach the whole array.
    uint8_t* First(size_t n) { return Grow(n); }
    const uint8_t* First(size_t n) const { return Grow(n); }
    // How many bytes are held (every byte past them reads 0).
    size_t Held() const { return held_; }

  private:
    bool On_Heap() const { return held_ > Local; }
    uint8_t* Ptr() const { return On_Heap() ? store_.Heap : store_.Local; }
    uint8_t* Grow(size_t n) const {
        if (n > N) n = N;
        if (n <= held_) return Ptr();
        if (n <= Local) {
            std::memset(store_.Local + held_, 0, n - held_);
            held_ = uint16_t(n);
            return store_.Local;
        }
        // Past the object's own room: the whole array, on the heap.
        auto* p = new uint8_t[N];
        std::memcpy(p, store_.Local, held_);
        std::memset(p + held_, 0, N - held_);
        store_.Heap = p;
        held_ = uint16_t(N);
        return p;
    }
    void Copy(const TGSD_Module_Bytes& other) {
        if (other.On_Heap()) {
            store_.Heap = new uint8_t[N];
            std::memcpy(store_.Heap, other.store_.Heap, N);
        } else {
            std::memcpy(store_.Local, other.store_.Local, other.held_);
        }
        held_ = other.held_;
    }
    void Take(TGSD_Module_Bytes& other) noexcept {
        if (other.On_Heap())
            store_.Heap = other.store_.Heap;
        else
            std::memcpy(store_.Local, other.store_.Local, other.held_);
        held_ = other.held_;
        other.held_ = 0;
    }
    void Free() noexcept {
        if (On_Heap()) delete[] store_.Heap;
        held_ = 0;
    }

    union Store {
        uint8_t Local[TGSD_Module_Bytes::Local];
        uint8_t* Heap;
    };
    mutable Store store_;
    mutable uint16_t held_ = 0;
};

// One module of a GSD file, or one configured slot of a slave. A default-constructed module is
// what the slave editor and the compiler fill in for a module typed in by hand (reference -1,
// no name, no bytes); a reference at or above Manual_Module_Ref (0x0FFFFFFF) marks one.
struct TModule {
    QString Mod_Name;              // between the quotes of the module line, blanks kept
    int32_t Module_Reference = -1; // running number of the module block in its file: 1, 2, ...
    int32_t Len_Config = 0;        // identifier bytes in Config (0 .. 256)
    TGSD_Module_Bytes<GSD_Max_Config_Bytes> Config;
    int32_t Ext_Module_Prm_Data_Len = 0; // parameter bytes in use (0 .. 245)
    TGSD_Module_Bytes<GSD_Prm_Array_Size> Ext_User_Prm_Data_Const;  // default parameter bytes
    TGSD_Module_Bytes<GSD_Prm_Array_Size> Ext_User_Prm_Data_Modify; // as the user edits them
    std::vector<TExt_User_Prm_Data_Ref> List_TExt_User_Prm_Data_Ref;

    // Input and output data bytes of the identifier bytes (computed at each call).
    int32_t Byte_In() const;
    int32_t Byte_Out() const;
};

// One entry of a parameter-text block.
struct TPrmText_Value {
    int32_t Prm_Data_Value = 0;
    QString Prm_Data_Text;
};

// One parameter-text block ("PrmText = n" ... "EndPrmText").
struct TPrmText {
    int32_t Reference_Number = 0;
    std::vector<TPrmText_Value> ListPrmTextValue; // file order
};

// One extended user-parameter definition ("ExtUserPrmData = n "Name"" ... "EndExtUserPrmData").
struct TExtUserPrmData {
    int32_t Reference_Number = 0;
    QString Ext_User_Prm_Data_Name;
    int32_t Data_Type_Value = GSD_Type_None; // TGSD_Data_Type
    int64_t Default_Value = 0;
    // A range (Len_Allowed_Values 0), or Min_Value = Max_Value = -1 with a list of allowed
    // values. Both are kept within the data type's range: range ends outside it are moved to
    // it, allowed values outside it are dropped (each noted).
    int64_t Min_Value = 0;
    int64_t Max_Value = 0;
    int32_t Len_Allowed_Values = 0;      // always Allowed_Values.size()
    std::vector<int64_t> Allowed_Values; // file order, any count
    int32_t Prm_Text_Ref = 0;            // PrmText block naming the values; 0 = none
    bool Changeable = false;             // false unless a "Changeable" line says otherwise
    bool Visible = false;                // false unless a "Visible" line says otherwise
    uint8_t StartBit = 0;                // Bit and BitArea: bit 0 = least significant
    uint8_t StopBit = 0;

    // Bytes the value occupies: 2 for the 16-bit, 4 for the 32-bit types, 1 otherwise.
    int32_t Value_Size() const {
        switch (Data_Type_Value) {
        case GSD_Type_Signed16:
        case GSD_Type_Unsigned16:
            return 2;
        case GSD_Type_Signed32:
        case GSD_Type_Unsigned32:
            return 4;
        default:
            return 1;
        }
    }
    // False for a Bit above bit 7 or a BitArea whose bits are reversed or pass bit 7: such a
    // definition places nothing and reads 0.
    bool Has_Valid_Bits() const {
        if (Data_Type_Value == GSD_Type_Bit) return StartBit <= 7;
        if (Data_Type_Value == GSD_Type_BitArea) return StartBit <= StopBit && StopBit <= 7;
        return true;
    }
};

// What Decode_File did.
enum class TGSD_Decode_Status {
    Decoded,    // the file was read and decoded (notes may list what was dropped)
    Missing,    // no file under NameFile_GSD: the object keeps its fresh state
    Unreadable, // the file exists but could not be read
    Empty,      // the file holds no line besides blanks and comments
};

// Something the reader dropped, cut or could not place.
enum class TGSD_Note_Kind {
    Byte_Dropped,          // a byte-list item that is no number from 0 to 255
    Bytes_Past_End,        // values past the end of their array (list, parameter or id bytes)
    Offset_Out_Of_Range,   // a constant or reference start outside the parameter array
    Length_Out_Of_Range,   // a module parameter length outside 0 .. 245: cut to the array
    Value_Out_Of_Range,    // a keyword value too wide for its field (see the field)
    Allowed_Value_Dropped, // an allowed value outside the data type's range
    Range_Clamped,         // a range end outside the data type's range, moved to it
    Bad_Bit_Range,         // bit positions that place nothing (see Has_Valid_Bits)
    Unclosed_Block,        // a block not closed before the end of the file: dropped
    Nested_Block,          // a block line inside an open block of its kind: ignored
    Missing_Definition,    // a reference to a definition the file does not hold
    Continuation_At_End,   // the last line ends with "\"
    Text_Cut,              // a text longer than GSD_Max_Text, cut to it (detail: the keyword)
    Notes_Left_Out,        // past GSD_Max_Notes: how many further notes were left out
};

struct TGSD_Note {
    TGSD_Note_Kind Kind = TGSD_Note_Kind::Byte_Dropped;
    int32_t Line = 0; // line number in the file, from 1; 0 when it concerns no single line
    QString Detail;   // the text or value concerned
};

// The notes kept of one file; past them a single Notes_Left_Out note (line 0) counts the rest
// in its detail, so a file of endless faults costs no endless memory.
constexpr size_t GSD_Max_Notes = 1000;
// Adds a note, or counts it once GSD_Max_Notes are kept.
void Add_GSD_Note(std::vector<TGSD_Note>& notes, TGSD_Note note);

// Short fixed name of a note kind ("byte_dropped", ...) for logs and the harness.
const char* GSD_Note_Kind_Name(TGSD_Note_Kind kind);
// The note as an interface text (with its line number and detail).
QString GSD_Note_Text(const TGSD_Note& note);
// An interface text for a status that is not Decoded, naming the file.
QString GSD_Status_Text(TGSD_Decode_Status status, const QString& file);

class TGSD_File {
  public:
    // ---- input ----
    QString NameFile_GSD; // full path of the file to decode; set before Decode_File

    // ---- device keywords (texts as written, double quotes included) ----
    uint8_t GSD_Revision = 0;
    QString Vendor_Name;
    QString Model_Name;
    QString Revision;
    uint16_t Ident_Number = 0;
    uint8_t Protocol_Ident = 0;
    uint8_t Station_Type = 0;
    QString Hardware_Release;
    QString Software_Release;
    uint16_t Min_Slave_Intervall = 0; // also read from the spelling "Min_Slave_Interval"
    uint8_t Max_Module = 1;
    int32_t Max_Input_Len = -1; // -1 = not given
    int32_t Max_Output_Len = -1;
    uint8_t Max_User_Prm_Data_Len = 0; // 0 = not given
    uint8_t Revision_Number = 0;
    int32_t Max_Data_Len = -1;
    uint8_t FMS_supp = 0;

    // ---- baud rates: supported, and the maximum station delay in bit times (0 = not given) ----
    bool supp__9600 = false, supp_19200 = false, supp_31K25 = false, supp_45K45 = false,
         supp_93K75 = false, supp_187K5 = false, supp__500K = false, supp___1M5 = false,
         supp____3M = false, supp____6M = false, supp___12M = false;
    uint16_t MaxTsdr__9600 = 0, MaxTsdr_19200 = 0, MaxTsdr_31K25 = 0, MaxTsdr_45K45 = 0,
             MaxTsdr_93K75 = 0, MaxTsdr_187K5 = 0, MaxTsdr__500K = 0, MaxTsdr___1M5 = 0,
             MaxTsdr____3M = 0, MaxTsdr____6M = 0, MaxTsdr___12M = 0;

    // ---- capability flags (true when the keyword's value is 1) ----
    bool Freeze_Mode_supp = false;
    bool Sync_Mode_supp = false;
    bool Auto_Baud_supp = false;
    bool Set_Slave_Add_supp = false;
    bool Fail_Safe = false;

    // ---- device user-parameter bytes (those after the 7 standard bytes of the telegram) ----
    int32_t Start_Ext_Prm_Data_Const = 0;     // index of the last device constant line
    int32_t Len_Ext_Prm_Data_Const = 0;       // bytes in use (0 .. 245)
    TGSD_Prm_Bytes Arr_Ext_Prm_Data_Const{};  // defaults
    TGSD_Prm_Bytes Arr_Ext_Prm_Data_Modify{}; // as the user edits them
    std::vector<TExt_User_Prm_Data_Ref> List_TExt_User_Prm_Data_Ref; // device references

    // ---- user-parameter bytes typed by hand (the slave editor accepts at most 237) ----
    bool Use_Usr_PRM_Manually = false;
    int32_t Len_Usr_PRM_Manually = 0;
    TGSD_Prm_Bytes Data_Usr_PRM_Manually{};

    // ---- lists ----
    std::vector<TModule> Modules_List;     // the file's modules, references 1, 2, 3 ...
    std::vector<TModule> Selected_Modules; // the slave's slots, filled by the caller
    std::vector<TPrmText> PrmList_List;
    std::vector<TExtUserPrmData> ExtUserPrmData_List;

    // ---- outcome of the last Decode_File ----
    TGSD_Decode_Status Decode_Status = TGSD_Decode_Status::Missing;
    QString Decode_Error; // reason for Unreadable (names the file); empty otherwise
    std::vector<TGSD_Note> Decode_Notes;

    // Decodes the file named by NameFile_GSD. Starts from the fresh state of a new object
    // (NameFile_GSD kept), so calling it twice does not double the lists. A missing file leaves
    // that fresh state. The result is also kept in Decode_Status.
    TGSD_Decode_Status Decode_File();
    // The same on file contents already in memory (Decode_File reads the file and decodes its
    // bytes so).
    TGSD_Decode_Status Decode_Buffer(const QByteArray& contents);
    TGSD_Decode_Status Decode_Bytes(std::string_view contents);

    // Index in Modules_List of the first module with that Module_Reference; -1 when none.
    int Get_Index_from_RefNum(int32_t RefNum) const;
    // A copy of Modules_List[index] for Selected_Modules: name, reference, all Len_Config
    // identifier bytes, parameter length, both parameter arrays and the references. Empty
    // (std::nullopt) when index is outside Modules_List.
    std::optional<TModule> Copy_Module(int index) const;
    // Moves Selected_Modules[Position] to index NewPosition, the slots between shifting by one
    // place. Returns false and changes nothing when either index is outside the list.
    bool Move_Module(int Position, int NewPosition);

    // Sums over Selected_Modules (0 for no slot).
    int32_t Byte_In_Used() const;
    int32_t Byte_Out_Used() const;
    int32_t GetNumBytesModulePrmUsed() const;

    // The first definition with that Reference_Number, or nullptr. The pointer stays valid
    // until ExtUserPrmData_List changes.
    const TExtUserPrmData* Get_ExtUserPrmData(int32_t Ref_Num) const;
    // Text of the last entry with that value in the PrmText blocks numbered Ref_Num; empty
    // when there is none.
    QString Get_PrmText(int32_t Ref_Num, int32_t Value) const;

    // Reading and writing one parameter value in a module's Ext_User_Prm_Data_Modify, or in the
    // device's Arr_Ext_Prm_Data_Modify, at EUPDR.Byte_Start with the type and bits of EUPD.
    // Values are big-endian; the raw unsigned value is returned for the signed types too. A read
    // outside the array, or of a definition that places nothing, gives 0. A write stores the low
    // 32 bits of New_Val (only the definition's bits for Bit and BitArea) and returns whether it
    // wrote anything.
    int64_t Get_Value_Prm_Modify(const TModule& Module, const TExt_User_Prm_Data_Ref& EUPDR,
                                 const TExtUserPrmData& EUPD) const;
    bool Set_Value_Prm_Modify(int64_t New_Val, TModule& Module, const TExt_User_Prm_Data_Ref& EUPDR,
                              const TExtUserPrmData& EUPD) const;
    int64_t Get_Value_User_Prm_Modify(const TExt_User_Prm_Data_Ref& EUPDR,
                                      const TExtUserPrmData& EUPD) const;
    bool Set_Value_User_Prm_Modify(int64_t New_Val, const TExt_User_Prm_Data_Ref& EUPDR,
                                   const TExtUserPrmData& EUPD);

    // The text trimmed, cut before its first ";" outside double quotes, and trimmed again.
    static QString Get_String_GSD(const QString& str);

  private:
    // Back to the state of a new object, NameFile_GSD kept.
    void Start_Fresh();
    // Decode_Bytes on contents followed by at least gsd_text::Read_Ahead readable bytes.
    TGSD_Decode_Status Decode_Read_Ahead(std::string_view contents);
    struct Decoder; // the passes (U_GSD_Decode*.cpp)
    friend struct Decoder;
};

} // namespace profibus
