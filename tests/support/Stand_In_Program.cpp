/*
 * Writes a POSIX shell script from a TStand_In and reads back the record its runs leave. The
 * script appends "run=" with its own file name, then one "arg=" line per argument. It may copy a
 * companion file from its own folder, sleep, and then exit with the chosen code. Stand_In_Runs
 * groups those lines into one TStand_In_Run per run.
 */
#include "support/Stand_In_Program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

namespace {
// The path in single quotes for the shell (a quote inside ends, escapes and reopens).
QString Sh_Quote(const QString& s) {
    QString out = s;
    // For example, it's becomes 'it'\''s', which the shell reads back as the original text.
    out.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}
} // namespace

bool Write_Stand_In(const TStand_In& s) {
    QString script =
        QStringLiteral("#!/bin/sh\n"
                       "rec=%1\n"
                       "printf 'run=%s\\n' \"$(basename \"$0\")\" >> \"$rec\"\n"
                       "for a in \"$@\"; do printf 'arg=%s\\n' \"$a\" >> \"$rec\"; done\n")
            .arg(Sh_Quote(s.record));
    if (!s.companion.isEmpty()) {
        // The companion is looked up beside the script through $0 and copied only when it exists
        // as a regular file.
        script += QStringLiteral("src=\"$(dirname \"$0\")\"/%1\n"
                                 "if [ -f \"$src\" ]; then cp \"$src\" %2; fi\n")
                      .arg(Sh_Quote(s.companion), Sh_Quote(s.companionCopy));
    }
    // The sleep line is written only for a positive time.
    if (s.sleepSeconds > 0) script += QStringLiteral("sleep %1\n").arg(s.sleepSeconds);
    script += QStringLiteral("exit %1\n").arg(s.exitCode);
    // The parent folders are made first. A failure here shows up as a failed open below.
    QDir().mkpath(QFileInfo(s.path).absolutePath());
    QFile f(s.path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(script.toUtf8());
    f.close();
    // The owner gets read, write and execute rights, and the result of setting them is the
    // function's result.
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::vector<TStand_In_Run> Stand_In_Runs(const QString& record) {
    std::vector<TStand_In_Run> runs;
    QFile f(record);
    if (!f.open(QIODevice::ReadOnly)) return runs;
    // The empty piece after the final newline matches neither prefix, so it is skipped.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("run="))) {
            runs.push_back({line.mid(4), {}});
        } else if (line.startsWith(QLatin1String("arg=")) && !runs.empty()) {
            runs.back().args << line.mid(4);
        }
    }
    return runs;
}

} // namespace testing_support
