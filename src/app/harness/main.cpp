#include "harness/Harness.h"
#include "platform/Quoted_Text.h"

#include <QCoreApplication>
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
