/*
 * Collects sub-commands in a name-keyed registry as their Harness_Command objects are built. main
 * then picks the command named by the first argument and hands it the arguments after that name.
 * The option helpers take each "--name value" pair out of the argument list, check it and report
 * problems through Print_Error, so a command can then look at what is left.
 */
#include "harness/Harness.h"
#include "platform/Quoted_Text.h"
#include "shell/Model_Tables.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>
#include <map>
#include <string>

namespace harness {

namespace {
struct Entry {
    std::string usage;
    Command_Fn fn;
};
// A function-local static is built on first use, so registrations from objects at namespace scope
// in other files find it ready whatever order those files are initialised in.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}
} // namespace

Harness_Command::Harness_Command(const char* name, const char* usage, Command_Fn fn) {
    // A second command registered under the same name replaces the first.
    Registry()[name] = Entry{usage, std::move(fn)};
}

namespace {

// The values of every "--name value" in args, in order, taken out of args. False with a message
// when one has no value after it.
bool Take_All(QStringList& args, const QString& name, QStringList& values,
              const QString& valueWord) {
    // The search starts again at i, not i + 2, because the pair at i was just removed and the next
    // item has moved down to i. With "--x a --x b", the second pass finds "--x" at 0.
    for (qsizetype i = args.indexOf(name); i >= 0; i = args.indexOf(name, i)) {
        if (i + 1 >= args.size()) {
            Print_Error(name + QStringLiteral(" needs %1 after it").arg(valueWord));
            return false;
        }
        values << args[i + 1];
        args.remove(i, 2);
    }
    return true;
}

bool Given_Once(const QString& name, const QStringList& values) {
    if (values.size() <= 1) return true;
    Print_Error(name +
                QStringLiteral(" is given %1 times; it may be given once").arg(values.size()));
    return false;
}

// The device type of one value of --device-type, or nothing with a message naming it.
std::optional<int> Device_Type_Value(const QString& name, const QString& value) {
    bool number = false;
    // A value outside the int range also fails here and is reported as not a number.
    const int parsed = value.toInt(&number, 10);
    if (!number) {
        Print_Error(name + QStringLiteral(" \"%1\": not a number").arg(plat::Quoted_Text(value)));
        return std::nullopt;
    }
    if (!shell::Is_Known_Device_Type(parsed)) {
        Print_Error(name + QStringLiteral(" %1: no model has this device type").arg(parsed));
        return std::nullopt;
    }
    return parsed;
}

} // namespace

bool Take_Option(QStringList& args, const QString& name, std::optional<QString>& value) {
    QStringList values;
    if (!Take_All(args, name, values, QStringLiteral("a value")) || !Given_Once(name, values))
        return false;
    if (!values.isEmpty()) value = values.first();
    return true;
}

bool Take_Device_Type(QStringList& args, std::optional<int>& type) {
    const QString name = QStringLiteral("--device-type");
    QStringList values;
    if (!Take_All(args, name, values, QStringLiteral("a device type number"))) return false;
    // Every value is checked before the count, so "--device-type x --device-type 3" reports x
    // rather than two uses. The first value is parsed a second time below to fill type, and it
    // cannot fail there.
    for (const QString& value : values)
        if (!Device_Type_Value(name, value)) return false;
    if (!Given_Once(name, values)) return false;
    if (!values.isEmpty()) type = Device_Type_Value(name, values.first());
    return true;
}

bool Is_Conf_Folder(const QString& path) {
    if (QFileInfo(path).isDir()) return true;
    Print_Error(plat::Quoted_Path(path) + QStringLiteral(": not a configuration folder"));
    return false;
}

void Print_Error(const QString& message) {
    // Each line is made visible on its own and the lines are joined again, so only the message's
    // own breaks reach stderr as real line breaks.
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = plat::Visible_Text(line);
    std::fprintf(stderr, "%s\n", lines.join(QLatin1Char('\n')).toLocal8Bit().constData());
}

} // namespace harness

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Anything formatted or parsed through a default-constructed QLocale then uses the C locale,
    // whatever the system settings are.
    QLocale::setDefault(QLocale::c());
    QStringList args = app.arguments().mid(1);
    auto& registry = harness::Registry();
    // An empty argument list, or a name that matches no entry exactly, prints the usage list in
    // the map's sorted name order and exits 2.
    if (args.isEmpty() || registry.find(args.first().toStdString()) == registry.end()) {
        std::fprintf(stderr, "usage: configurator-harness COMMAND [ARGS]\ncommands:\n");
        for (const auto& [name, entry] : registry)
            std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage.c_str());
        return 2;
    }
    const auto& entry = registry.at(args.first().toStdString());
    return entry.fn(args.mid(1));
}
