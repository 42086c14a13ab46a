#pragma once
// A temporary folder removed at the end of the test, with small file helpers.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TempDir {
public:
    TempDir() : dir_(QStringLiteral("/tmp/plendor-test-XXXXXX")) {}
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }
    // Writes a file (creating parent folders) and returns its full path.
    QString Write(const QString& name, const QByteArray& data) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;

private:
    QTemporaryDir dir_;
};

} // namespace testing_support
