#pragma once
// The GSD file (PROFIBUS DP device description, GSD revision 5) of the maker's PROFIBUS slave
// gateway QH31302: a modular DP slave whose input and output areas are offered as modules of at
// most 64 bytes. The byte counts come from "Profi_NB_IN" and "Profi_NB_OUT" of the
// configuration's pargen.xml; everything else in the file is fixed text.
//
// Every call starts from the pargen.xml as it is now: a missing file, a key that is missing or
// not a number, or a count outside 0..244 (the DP limit per direction) is refused with a
// message; nothing of an earlier call is reused.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace compiler {

// Largest input or output count of a DP slave.
constexpr int32_t GSD_Max_Bytes = 244;
// Bytes of one full module.
constexpr int32_t GSD_Module_Bytes = 64;

struct TGSD_Counts {
    int32_t GSD_Input_Bytes = 0;
    int32_t GSD_Output_Bytes = 0;
    int32_t GSD_Input_Modules = 0;
    int32_t GSD_Output_Modules = 0;
};

// Modules needed for `bytes` bytes: the count divided by 64, rounded up.
int32_t GSD_Module_Count(int32_t bytes);

// Reads the two keys of confDir/pargen.xml and computes the module counts; nothing and the
// message in *error when the file or a value is refused.
std::optional<TGSD_Counts> Read_GSD_Byte_Counts(const QString& confDir, QString* error);

// The file's bytes (ASCII, CR LF after every line) for these counts (each 0..244).
QByteArray Build_GSD_File(const TGSD_Counts& counts);

// Reads the counts of confDir, builds the file and saves it atomically to path, replacing an
// existing file. False with the message in *error; then nothing is created or replaced.
bool Write_GSD_File(const QString& confDir, const QString& path, QString* error);

} // namespace compiler
