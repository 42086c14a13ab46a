#pragma once
// Executable shell scripts standing in for the external programs (updaters, the ping program).
// Each run appends to a record file: a line "run=<its file name>", then one "arg=<argument>"
// line per argument; when a companion file is named, the script copies it (taken from the
// script's own folder) to a second path before it ends, so a test sees what the program found.
#include <QString>
#include <QStringList>
#include <vector>

namespace testing_support {

struct TStand_In {
    QString path;     // the script (created executable, folders made)
    QString record;   // record file
    int exitCode = 0; // the script's exit code
    double sleepSeconds = 0;
    QString companion;     // file name beside the script to copy, or empty
    QString companionCopy; // where the copy goes
};

// A stand-in that only records.
inline TStand_In Stand_In(const QString& path, const QString& record, int exitCode = 0,
                          double sleepSeconds = 0) {
    TStand_In s;
    s.path = path;
    s.record = record;
    s.exitCode = exitCode;
    s.sleepSeconds = sleepSeconds;
    return s;
}

// Writes the script; false when it could not be written.
bool Write_Stand_In(const TStand_In& s);

struct TStand_In_Run {
    QString program;
    QStringList args;
};
// The runs recorded so far, in order.
std::vector<TStand_In_Run> Stand_In_Runs(const QString& record);

} // namespace testing_support
