#pragma once
// A small file system of its own (tmpfs) for tests of full disks. Mounting needs root and a
// sandbox that allows it; where it is not possible Mounted() is false and Why() says why, so
// that the test can skip with that message.
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class Small_Disk {
  public:
    explicit Small_Disk(int kilobytes);
    ~Small_Disk();
    Small_Disk(const Small_Disk&) = delete;
    Small_Disk& operator=(const Small_Disk&) = delete;

    bool Mounted() const { return mounted_; }
    const QString& Why() const { return why_; }
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }
    // Fills the free room with one file, so that the next write finds the disk full.
    void Fill() const;

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

} // namespace testing_support
