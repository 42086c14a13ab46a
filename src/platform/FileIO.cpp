#include "platform/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace plat {

bool Write_File_Atomic(const QString& path, const QByteArray& data, QString* error,
                       QFileDevice::Permissions permissions) {
    QSaveFile file(path);
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("Cannot write file \"%1\": %2").arg(path, why);
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (permissions != QFileDevice::Permissions{} && !file.setPermissions(permissions))
        return fail(file.errorString());
    if (file.write(data) != data.size()) return fail(file.errorString());
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool Read_File(const QString& path, QByteArray& data, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    data = file.readAll();
    return true;
}

QString Join_Path(const QString& dir, const QString& name) {
    if (dir.isEmpty()) return name;
    if (dir.endsWith(QLatin1Char('/'))) return dir + name;
    return dir + QLatin1Char('/') + name;
}

bool Is_Plain_Name(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QString Find_File_Ignoring_Case(const QString& dir, const QString& name) {
    if (!Is_Plain_Name(name)) return QString();
    const QString exact = Join_Path(dir, name);
    if (QFileInfo(exact).isFile()) return exact;
    const QStringList names =
        QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return Join_Path(dir, n);
    return QString();
}

} // namespace plat
