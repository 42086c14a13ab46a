/*
 * Mounts a tmpfs of the asked size over a fresh temporary folder when running as root. Otherwise,
 * or when the mount fails, it records the reason and leaves mounted_ false. The destructor
 * detaches the mount before the QTemporaryDir member removes the folder. Fill writes zero blocks
 * until the file system refuses.
 */
#include "support/Small_Disk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

Small_Disk::Small_Disk(int kilobytes) : dir_(QStringLiteral("/tmp/plendor-disk-XXXXXX")) {
    if (::geteuid() != 0) {
        why_ = QStringLiteral("mounting a small file system needs root");
        return;
    }
    // For example, 64 gives "size=64k,mode=0777". The mode lets processes other than root write
    // inside.
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                options.constData()) != 0) {
        why_ = QStringLiteral("cannot mount a small file system here: ") +
               QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

Small_Disk::~Small_Disk() {
    // MNT_DETACH unmounts lazily, so files still open there do not block it. The destructor body
    // runs before the member's, so the folder is unmounted before it is removed.
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void Small_Disk::Fill() const {
    const int fd = ::open(QFile::encodeName(File(QStringLiteral("filler"))).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    static const char block[4096] = {};
    // The loop ends at the first write that returns 0 or -1, as a full disk gives.
    while (::write(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
}

} // namespace testing_support
