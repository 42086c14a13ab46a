#pragma once
// "Update Device": compiles the active configuration into the device images of the device
// type and writes them into the configuration's bin folder. A compile starts from a fresh
// state; the files are written only when every step succeeded, and the whole set is exchanged
// at once (built in a sibling folder), so a compile that fails or is killed leaves the bin
// folder with its whole old set.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace compiler {

struct TCompile_Result {
    bool ok = false;
    QString error;     // the message to show when ok is false
    QStringList files; // names of the files written (or built), in writing order
};

// One output file of a compile.
struct TBank_File {
    QString Name; // file name in the bin folder
    QByteArray Data;
};

// Builds the images of `deviceType` from the configuration folder into `files`; writes nothing.
TCompile_Result Compile_Images(const QString& confDir, int deviceType,
                               std::vector<TBank_File>& files);

// Writes the files into confDir/bin (created when missing), owner-only, all or nothing; other
// entries of bin stay.
TCompile_Result Write_Bank_Files(const QString& confDir, const std::vector<TBank_File>& files);

// Compile_Images, then Write_Bank_Files.
TCompile_Result Compile_And_Write(const QString& confDir, int deviceType);

} // namespace compiler
