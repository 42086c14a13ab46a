#pragma once
// The GSDML file (PROFINET device description, schema version 2.31) of the PROFINET models
// (device types 6 and 16): every PROFIBUS slave of the configuration is offered as one module
// fixed in the slot numbered by its PROFIBUS address, and, with the PROFINET diagnostic option
// of pargen.xml, a diagnostic module in slot 127.
//
// The writer works in two steps so that a window can ask for the file name in between:
// Prepare_GSDML_File reads the configuration and builds the document and the two fixed parts
// of the file name; Save_GSDML_File joins them with the user's part and saves the file in the
// folder given. The document is plain ASCII under an iso-8859-1 declaration, with no
// byte-order mark, so every XML reader takes it as declared.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace compiler {

// Limits of the access point.
constexpr int GSDML_Max_IO_Length = 1440;    // input bytes, and output bytes
constexpr int GSDML_Max_Slave_Address = 126; // slot 127 is the diagnostic module's
constexpr int GSDML_Max_Slave_Bytes = 244;   // per slave and direction (PROFIBUS DP)

// Device-type values of the document and the file name.
struct TGSDML_Texts {
    QString Product_Family;
    QString Order_Number;
    QString Model_Part; // of the file name; empty for types other than 6 and 16
};
TGSDML_Texts Init_GSDML_Texts(int deviceType);

struct GSDML_Slave {
    uint8_t ID = 0;
    uint8_t Num_Inp = 0;
    uint8_t Num_Out = 0;
};

struct TGSDML_Network {
    std::vector<GSDML_Slave> GSDML_Slaves; // in Net_Profi.xml order until sorted
    bool PROFINET_Diagnostic = false;
    bool PROFINET_Extended_Diagnostic = false;
};

// Reads confDir/pargen.xml (the diagnostic flags; a missing file leaves both false) and
// confDir/Net_Profi.xml (one slave per element child of the root; a missing file gives no
// slave). Nothing and the message in *error when a file is not well-formed, a slave's ID,
// Num_Inp or Num_Out is missing or no number or out of range, two slaves share an address, or
// the access point cannot carry the slaves' bytes.
std::optional<TGSDML_Network> Read_GSDML_Network(const QString& confDir, QString* error);

// Orders the slaves by address; slaves with equal addresses keep their order.
void Sort_GSDML_Slaves(std::vector<GSDML_Slave>& slaves);

// Input bytes of the diagnostic module: one per slave with the extended option, else one bit
// per slave; 0 when the diagnostic option is off.
int GSDML_Diagnostic_Bytes(const TGSDML_Network& network);

// The document (CR LF after every line) for sorted slaves.
QByteArray Build_GSDML_Document(const TGSDML_Texts& texts, const TGSDML_Network& network);

// The file name around the user's part: "GSDML-V2.31-Korvex-" + model part, and "-" + date +
// ".xml".
struct TGSDML_Name_Parts {
    QString Fix1;
    QString Fix2;
};
TGSDML_Name_Parts GSDML_Name_Parts(const TGSDML_Texts& texts, const QDate& date);
// Fix1 + Fix2 for an empty or blank part; Fix1 + part + Fix2 when it starts with "_"; otherwise
// Fix1 + "_" + part + Fix2.
QString GSDML_File_Name(const TGSDML_Name_Parts& parts, const QString& userPart);

// The check of the file-name window on the user's part as typed: 0 when accepted, else the
// number of the interface text that refuses it: a blank (116), a minus (117), or a path
// separator, "..", a control character or a character file names cannot hold (1980).
int Check_GSDML_User_Part(const QString& userPart);
constexpr int Txt_GSDML_Part_Blank = 116;
constexpr int Txt_GSDML_Part_Minus = 117;
constexpr int Txt_GSDML_Part_Name = 1980;

using TClock = std::function<QDateTime()>;

struct TGSDML_Prepared {
    TGSDML_Name_Parts Parts;
    QByteArray Document;
};

// Reads the configuration of confDir and builds the document for the device type, with the
// file-name parts dated by the clock. Nothing and the message in *error on a refusal.
std::optional<TGSDML_Prepared> Prepare_GSDML_File(const QString& confDir, int deviceType,
                                                  const TClock& clock, QString* error);

// Saves the prepared document as folder + "/" + the file name of userPart, replacing an
// existing file. The part is checked first (the window has checked it already). True with the
// full path in *path; false with the message in *error, and then nothing is created or
// replaced.
bool Save_GSDML_File(const TGSDML_Prepared& prepared, const QString& userPart,
                     const QString& folder, QString* path, QString* error);

// The confirmation shown after saving (a fixed text).
QString GSDML_Confirmation(const QString& fileName, const QString& folder);

} // namespace compiler
