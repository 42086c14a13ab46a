#pragma once
// Starting external programs (the maker's updaters) and waiting for them.
#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

// Splits a parameter line into arguments as a Windows command line is split: blanks and tabs
// separate arguments, double quotes group blanks into one argument (and may open and close
// in the middle of an argument), "" inside a quoted part is a literal quote, 2n backslashes
// before a quote give n backslashes and the quote groups, 2n+1 backslashes before a quote give
// n backslashes and a literal quote, and backslashes before anything else are literal.
QStringList Split_Command_Line(const QString& line);

struct TRunResult {
    bool started = false;  // the program was started
    bool finished = false; // it ended before the time-out
    int exitCode = -1;     // its exit code when it ended normally
    QString error;         // why it could not be started
};

// Starts the program directly (no shell) with the given arguments and waits until it ends or
// timeoutMs have passed; after the time-out the program keeps running. `hidden` asks for no
// window (programs on this system open none of their own, so it changes nothing here). The
// pump, when given, is called about every 10 ms while waiting, so the caller can keep its
// windows painting.
TRunResult Run_Program_And_Wait(const QString& program, const QStringList& args, int timeoutMs,
                                bool hidden, const std::function<void()>& pump = {});

} // namespace plat
