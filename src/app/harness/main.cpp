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
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}
} // namespace

Harness_Command::Harness_Command(const char* name, const char* usage, Command_Fn fn) {
    Registry()[name] = Entry{usage, std::move(fn)};
}

QString Take_Option(QStringList& args, const QString& name) {
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size()) return {};
    const QString value = args[i + 1];
    args.remove(i, 2);
    return value;
}

bool Take_Device_Type(QStringList& args, std::optional<int>& type) {
    const QString name = QStringLiteral("--device-type");
    const qsizetype i = args.indexOf(name);
    if (i < 0) return true;
    if (i + 1 >= args.size()) {
        Print_Error(name + QStringLiteral(" needs a device type number after it"));
        return false;
    }
    const QString value = Take_Option(args, name);
    bool number = false;
    const int parsed = value.toInt(&number, 10);
    if (!number) {
        Print_Error(name + QStringLiteral(" \"%1\": not a number").arg(plat::Quoted_Text(value)));
        return false;
    }
    if (!shell::Is_Known_Device_Type(parsed)) {
        Print_Error(name + QStringLiteral(" %1: no model has this device type").arg(parsed));
        return false;
    }
    type = parsed;
    return true;
}

bool Is_Conf_Folder(const QString& path) {
    if (QFileInfo(path).isDir()) return true;
    Print_Error(plat::Quoted_Path(path) + QStringLiteral(": not a configuration folder"));
    return false;
}

void Print_Error(const QString& message) {
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = plat::Visible_Text(line);
    std::fprintf(stderr, "%s\n", lines.join(QLatin1Char('\n')).toLocal8Bit().constData());
}

} // namespace harness

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    QStringList args = app.arguments().mid(1);
    auto& registry = harness::Registry();
    if (args.isEmpty() || registry.find(args.first().toStdString()) == registry.end()) {
        std::fprintf(stderr, "usage: configurator-harness COMMAND [ARGS]\ncommands:\n");
        for (const auto& [name, entry] : registry)
            std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage.c_str());
        return 2;
    }
    const auto& entry = registry.at(args.first().toStdString());
    return entry.fn(args.mid(1));
}
