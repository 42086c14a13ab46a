#pragma once
// Application state shared by every part of the program, and small text helpers.
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <optional>

namespace shell {

struct TAppState {
    QString Program_Dir; // folder of the program, no trailing separator
    QString Master_Dir;
    QString Projects_Dir;
    QString Setting_Dir;
    QString Language_Dir;
    QString Language_Name;
    QString Conf_Name; // as stored and shown; empty when no configuration is active
    QString Conf_Dir;  // active configuration folder, or Projects_Dir
    QString Device_IP_Address;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    // Address of the maker's version service ("http://host[:port]"); empty: the built-in one.
    QString Version_Service;
    QString Product_Title;
    QString Product_Code;
    QString Product_Desc;

    // Per-configuration file paths, rebuilt by Set_Files whenever Conf_Dir changes.
    QString File_Pargen;
    QString File_Net_Profi;
    QString File_Profi_Opt;
    QString File_DefOffset;
    QString File_BACnet_SetAccess;
    QString File_BACnet_BDT;
    QString File_PDO_Access;
    QString File_SDO_Client_Access;
    QString File_SDO_Server_Access;
    QString File_IEC61850_Variables;
    QString File_TLS_Known_Cert;
    QString File_MQTT_Set_Topic;
    QString File_BACnet_Access;

    // Row clipboard of the table windows.
    QStringList Row_Clipboard;
    QVector<bool> Row_Clipboard_Checks;
};

TAppState& App();
// Back to the empty state of a fresh run (tests).
void Reset_App_State();
// Rebuilds the per-configuration file paths from App().Conf_Dir.
void Set_Files();

// The program-wide integer-text rule: leading blanks skipped, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X". Any other character (a
// trailing blank included) or a value outside the signed 32-bit range gives no number.
std::optional<int32_t> Str_To_Int(const QString& text);
std::optional<int32_t> Str_To_Int(QStringView text);
// The same rule for a signed 64-bit field.
std::optional<int64_t> Str_To_Int64(const QString& text);
// Removes blanks and control characters (code points 0 to 32) at both ends.
QString Trim_Controls(const QString& text);

// Str_To_Int with a fallback for a text that is no number.
int32_t Str_To_Int_Def(const QString& text, int32_t fallback);

} // namespace shell
