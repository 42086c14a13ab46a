#pragma once
// Window-free checks of the slave editor and of its two manual-entry dialogs: the identifier
// bytes of a module typed by hand, the manual user-parameter bytes, the hexadecimal byte grids
// and the OK check of the editor's header and options.
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <optional>

namespace profibus {

// ---- Hexadecimal byte grids -----------------------------------------------------------------
// Byte k sits in data row k / 16 + 1, column k % 16 + 1; the fixed cell of row r reads
// 16 * (r - 1) as two hexadecimal digits.
int Hex_Grid_Rows(int byte_count); // rows needed, at least one
QString Hex_Row_Caption(int row);  // "00", "10", ...
QString Hex_Byte(uint8_t b);       // two upper-case hexadecimal digits
// "0x01, 0x02, 0x03"
QString Hex_Byte_List(const uint8_t* bytes, int count);
// A cell typed by the user: "0x" followed by its trimmed text, read by the program's number rule.
std::optional<int32_t> Read_Hex_Cell(const QString& cell);

// ---- "Add Module Manually" ------------------------------------------------------------------
constexpr int Manual_Module_Bytes = 21;
constexpr int Add_Module_Cells = 32;

struct TConf_Module_Entry {
    // 0 when accepted, else the text number of the refusal (365 or 366).
    int error_text = 0;
    std::array<uint8_t, Manual_Module_Bytes> Conf_Module{};
    int32_t len_Conf_Mod = 0;
};

// True when the count n fits the identifier format of the first byte b0: compact format
// (bits 5-4 not both 0) is one byte; special format is the header, its 0-2 length bytes and
// (b0 AND 0x0F) manufacturer bytes.
bool Check_Conf_Module(uint8_t b0, int32_t n);

// Reads the 32 cells (row 1 columns 1-16, then row 2) as the dialog's OK does.
TConf_Module_Entry Read_Conf_Module(const QStringList& cells);

// ---- "Add/Modify User Parameters Manually" ---------------------------------------------------
constexpr int Max_Manual_User_Prm = 237;

struct TUsr_Prm_Count {
    int count = 0;           // 0..237
    bool clamp_text = false; // the field must be set to "237"
    int rows = 1;
};
TUsr_Prm_Count Usr_Prm_Count(const QString& text);

struct TUsr_Prm_Entry {
    int error_text = 0; // 0 or 358
    std::array<uint8_t, Max_Manual_User_Prm> User_PRM{};
    int32_t len_User_PRM = 0;
};
// cells[j] is the cell of byte j (missing entries count as empty).
TUsr_Prm_Entry Read_Usr_Prm(const QString& count_text, const QStringList& cells);

// ---- The editor's OK check --------------------------------------------------------------------
struct TMessage {
    enum Kind { Error, Warning } kind = Error;
    int text = 0;
    bool operator==(const TMessage&) const = default;
};

struct TOK_Input {
    QString E_ID;
    QString E_ID_Modbus;
    bool ID_Modbus_Shown = false;
    int slot_count = 0;
    bool CB_En_Modbus_TO = false;
    QString E_TO_Modbus;
    bool CB_SendBroadcast = false;
    int32_t input_bytes = 0; // sum of the slots' input bytes
};

struct TOK_Result {
    bool passed = false;
    QVector<TMessage> messages; // in the order they are shown
};

// Text of the refusal of a Modbus ID that is not a number.
constexpr int Text_Modbus_ID_Not_Number = 1191;

bool Controlla_ID(const QString& e_id);
TOK_Result Check_OK(const TOK_Input& in);

// The device types whose editor shows the Modbus ID.
bool Shows_ID_Modbus(int device_type);

// Interface text n with `detail` in place of its "%1"; a text without the place marker (a
// language file that lacks it) gets the detail on a line of its own.
QString Text_With(int n, const QString& detail);

} // namespace profibus
