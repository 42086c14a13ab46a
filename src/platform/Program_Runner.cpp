/*
 * Splits command lines as Windows does and runs a program directly while waiting for it.
 * Split_Command_Line is a character-by-character state machine that tracks whether an argument has
 * begun and whether a quote is open. Run_Program_And_Wait checks the file, starts it with
 * posix_spawn, then polls waitpid about every 10 ms and calls the caller's pump between checks. A
 * program still running at the time-out is left running and recorded in a mutex-guarded list,
 * which each later call reaps without blocking.
 */
#include "platform/Program_Runner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace plat {

// For example, a "b c" d\"e gives [a, b c, d"e], and "" alone gives one empty argument, because
// inArg is set even though nothing is appended.
QStringList Split_Command_Line(const QString& line) {
    QStringList args;
    QString current;
    bool inArg = false; // an argument has begun (possibly an empty quoted one)
    bool inQuote = false;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = line[i];
        // Outside quotes, a blank ends the current argument; runs of blanks add nothing.
        if (!inQuote && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArg) {
                args << current;
                current.clear();
                inArg = false;
            }
            ++i;
            continue;
        }
        inArg = true;
        if (c == QLatin1Char('\\')) {
            qsizetype count = 0;
            // Counts the whole run of backslashes first. For example, three backslashes followed
            // by a quote give one backslash and a literal quote.
            while (i < n && line[i] == QLatin1Char('\\')) {
                ++count;
                ++i;
            }
            if (i < n && line[i] == QLatin1Char('"')) {
                current += QString(count / 2, QLatin1Char('\\'));
                if (count % 2 == 1) {
                    current += QLatin1Char('"');
                    ++i;
                }
                // An even count leaves the quote to the grouping rule below.
            } else {
                current += QString(count, QLatin1Char('\\'));
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Inside a quoted part, "" gives a literal quote and the part stays open.
            if (inQuote && i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                current += QLatin1Char('"');
                i += 2;
                continue;
            }
            inQuote = !inQuote;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    // An unclosed quote simply ends with the line; the text gathered so far becomes the last
    // argument.
    if (inArg) args << current;
    return args;
}

namespace {
// Programs left running after a time-out; reaped when they have ended so no zombie stays.
QMutex g_abandonedLock;
std::vector<pid_t> g_abandoned;

// Waits with WNOHANG, so it never blocks. An entry is dropped once its process is reaped, or when
// it is no longer a child (ECHILD).
void Reap_Abandoned() {
    QMutexLocker lock(&g_abandonedLock);
    for (auto it = g_abandoned.begin(); it != g_abandoned.end();) {
        int status = 0;
        const pid_t r = ::waitpid(*it, &status, WNOHANG);
        if (r == *it || (r < 0 && errno == ECHILD))
            it = g_abandoned.erase(it);
        else
            ++it;
    }
}
} // namespace

TRunResult Run_Program_And_Wait(const QString& program, const QStringList& args, int timeoutMs,
                                bool hidden, const std::function<void()>& pump) {
    (void)hidden;
    // Each run first collects any earlier abandoned programs that have ended since.
    Reap_Abandoned();
    TRunResult result;
    const QFileInfo info(program);
    if (program.isEmpty() || !info.exists()) {
        result.error = QStringLiteral("the file does not exist");
        return result;
    }
    if (!info.isFile() || !info.isExecutable()) {
        result.error = QStringLiteral("the file is not an executable program");
        return result;
    }

    // storage keeps the encoded bytes alive while argv points into them. argv[0] is the program
    // path, and the list ends with a null pointer.
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> storage;
    storage.reserve(static_cast<size_t>(args.size()) + 1);
    storage.push_back(path);
    for (const QString& a : args)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn does not search PATH, so the program must be a path that QFileInfo found above.
    // It returns its error number directly rather than through errno.
    const int rc = ::posix_spawn(&pid, path.constData(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        result.error = QString::fromLocal8Bit(std::strerror(rc));
        return result;
    }
    result.started = true;

    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            result.finished = true;
            // A program ended by a signal is finished but keeps exitCode -1.
            if (WIFEXITED(status)) {
                result.exitCode = WEXITSTATUS(status);
            }
            return result;
        }
        // Any waitpid failure other than EINTR ends the wait as finished, with exitCode -1.
        if (r < 0 && errno != EINTR) {
            result.finished = true;
            return result;
        }
        // On time-out the result is started but not finished, and the pid is left for
        // Reap_Abandoned.
        if (clock.elapsed() >= timeoutMs) {
            QMutexLocker lock(&g_abandonedLock);
            g_abandoned.push_back(pid);
            return result;
        }
        // The pump runs before each 10 ms sleep, so the wait can overshoot timeoutMs by up to one
        // sleep plus one pump call.
        if (pump) pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace plat
