#pragma once
// Command-line driver over the core library, for integration tests. Each sub-command lives in
// its own file and registers itself with a Harness_Command object at namespace scope.
#include <QStringList>
#include <functional>

namespace harness {

// Runs the sub-command with the arguments after its name; returns the exit code.
using Command_Fn = std::function<int(const QStringList& args)>;

struct Harness_Command {
    Harness_Command(const char* name, const char* usage, Command_Fn fn);
};

// Takes "--name value" out of args; returns the value or an empty text when absent.
QString Take_Option(QStringList& args, const QString& name);

// Writes a message and a line break to stderr. Its line breaks stand; every other invisible
// character is shown by its code (plat::Quoted_Text), so no message that quotes a file or an
// argument puts a control character on the terminal.
void Print_Error(const QString& message);

} // namespace harness
