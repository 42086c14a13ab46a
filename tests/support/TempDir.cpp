/*
 * Reads and checks files named relative to the temporary folder, turning each name into a path
 * with File.
 */
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

QString TempDir::Write(const QString& name, const QByteArray& data) const
{
    const QString path = File(name);
    // Missing parent folders are made first, so nested names such as "a/b.txt" work.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
    // The path is returned whether or not the write succeeded, so a failure shows up later in Read
    // or Exists.
    return path;
}

QByteArray TempDir::Read(const QString& name) const
{
    QFile f(File(name));
    // An unreadable file gives the same empty result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempDir::Exists(const QString& name) const { return QFileInfo::exists(File(name)); }

} // namespace testing_support
