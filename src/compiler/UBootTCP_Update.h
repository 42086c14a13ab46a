#pragma once
// What the Ethernet update sends to the maker's updaters: per device type the updater program,
// the firmware image and the argument list of the model-specific updaters, and the job file
// Ethernet_Update.xml of the shared updater.
//
// Every address that reaches an argument list, a job file or the application state is first
// checked to be four decimal numbers 0..255 and then written in its plain form
// ("192.168.2.205"), so no typed text can add arguments or change what the updater is told.
#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace compiler {

using TIPv4 = std::array<uint8_t, 4>;

// The address text as the window reads it: four decimal numbers 0..255 joined by dots, blanks
// around each number ignored. On success the four parts (plain decimal) are put into ip1..ip4;
// otherwise they are left unchanged.
bool Valid_IP(const QString& IP, QString& ip1, QString& ip2, QString& ip3, QString& ip4);

// The boot port of the converter, named on the command line and in the job file.
inline constexpr int Boot_Port_Sec = 2007;
// File name of the shared updater's job, written into the program folder.
QString Ethernet_Job_File_Name();

// Hardware code shown after "Insert the IP Address of " for the model.
QString Ethernet_Hardware_Code(int deviceType);

enum class TJob_Writer {
    None,      // model-specific updater with a command line
    Standard,  // device types 1, 7: firmware at 0x8000, bank.bin at 0x68000
    MK60_MK64, // device types 4, 6, 16, 1006: also the second memory layout
    New_Boot   // device types 14, 15: new boot loader
};

struct TEthernet_Updater {
    QString Program;          // file name in the program folder
    QString Image;            // firmware image in the MASTER folder (command-line updaters)
    bool Bank_Folder = false; // the last argument names the bin folder instead of bin/bank.bin
    TJob_Writer Job = TJob_Writer::None;
};

// The updater of a device type (the types without an Ethernet update get that of type 0).
TEthernet_Updater Ethernet_Updater(int deviceType);

// Write and read-back choices of the update window.
struct TUpdate_Options {
    bool Firmware = true;
    bool Read_Firm = true;
    bool Conf = true;
    bool Read_Conf = true;
};

// Arguments of a model-specific updater, one entry per argument: address, "2007", the four
// operation tokens ("FW"/"NO", "FR"/"NO", "PW"/"NO", "PR"/"NO"), the firmware image path and
// the path of bin/bank.bin or of the bin folder. Empty for the device types that use a job file.
QStringList Updater_Arguments(int deviceType, const TIPv4& address, const TUpdate_Options& options,
                              const QString& masterDir, const QString& confDir);

// One argument as it stands on a parameter line: plain tokens as they are, anything with a
// blank, a tab or a double quote (and every empty argument) in double quotes, with quotes and
// the backslashes before them escaped, so that the line splits back into exactly the argument.
QString Quote_Argument(const QString& argument);
// The parameter line of the model-specific updaters: the arguments joined by one blank, the
// two paths always in double quotes.
QString Updater_Parameter_Line(const QStringList& arguments);

// Job file of the shared updater for device types 1, 4, 6, 7, 14, 15, 16 and 1006.
// bacnetType: 1 BACnet MS/TP, anything else BACnet/IP (device type 7 only).
// Returns a null document for a device type that has no job file.
QDomDocument Build_Ethernet_Job(int deviceType, const TIPv4& address,
                                const TUpdate_Options& options, int bacnetType,
                                const QString& masterDir, const QString& confDir);

// Job file of the combined update window's Ethernet mode: optionIndex 0 firmware and
// configuration, 1 firmware, 2 configuration; one read-back choice for both.
QDomDocument Build_Ethernet_Job_Combined(int deviceType, const TIPv4& address, int optionIndex,
                                         bool readBack, const QString& masterDir,
                                         const QString& confDir);

// Writes the job into the program folder, replacing an earlier one. False with a message
// naming the file when it cannot be written.
bool Save_Ethernet_Job(const QDomDocument& job, const QString& programDir, QString* error);

} // namespace compiler
