#pragma once
// Command-line driver over the core library, for integration tests. Each sub-command lives in
// its own file and registers itself with a Harness_Command object at namespace scope.
#include <QStringList>
#include <functional>
#include <optional>

namespace harness {

// Runs the sub-command with the arguments after its name; returns the exit code.
using Command_Fn = std::function<int(const QStringList& args)>;

struct Harness_Command {
    Harness_Command(const char* name, const char* usage, Command_Fn fn);
};

// Takes "--name value" out of args into `value` (left empty when the option is absent).
// Returns false, with a message naming the argument on stderr, when the option has no value
// after it or is given more than once; the command then exits 2.
bool Take_Option(QStringList& args, const QString& name, std::optional<QString>& value);

// Takes "--device-type N" out of args into `type` (left empty when the option is absent).
// Returns false, with a message naming the argument on stderr, when an option has no value or
// its value is no device type of a model (the first such one is named), or when the option is
// given more than once; the command then exits 2.
bool Take_Device_Type(QStringList& args, std::optional<int>& type);

// True when `path` is a folder; otherwise writes "PATH: not a configuration folder" to stderr
// and returns false (the command then exits 1).
bool Is_Conf_Folder(const QString& path);

// Writes a message and a line break to stderr. Its line breaks stand; every other invisible
// character is shown by its code (plat::Quoted_Text), so no message that quotes a file or an
// argument puts a control character on the terminal.
void Print_Error(const QString& message);

} // namespace harness
