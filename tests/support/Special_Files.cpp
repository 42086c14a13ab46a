/*
 * Creates FIFOs, folders or Unix sockets at a path through POSIX calls. It classifies what stands
 * at a path with lstat. Both sides use the same lower-case names, so a test can compare Kind_At
 * with Kind_Name.
 */
#include "support/Special_Files.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testing_support {

bool Make_Special(const QString& path, TSpecial kind) {
    // The path is turned into the file-system encoding once, for every kind.
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case TSpecial::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case TSpecial::Folder:
        return ::mkdir(name.constData(), 0700) == 0;
    case TSpecial::Socket: {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The path and its terminating zero must fit in sun_path, and the zeroed addr supplies the
        // terminator. If sun_path holds N bytes, a path of N bytes or more is refused.
        if (size_t(name.size()) >= sizeof addr.sun_path) return false;
        std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        // Binding is what creates the socket's entry in the folder. Closing the descriptor
        // afterwards does not remove it.
        const bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd); // the socket's entry stays in the folder
        return ok;
    }
    }
    // Reached only for a value outside the enum.
    return false;
}

QString Kind_At(const QString& path) {
    struct stat st {};
    // lstat does not follow links, so a link to a folder reports "link". A missing or unreadable
    // path reports "none".
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("none");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("fifo");
    if (S_ISDIR(st.st_mode)) return QStringLiteral("folder");
    if (S_ISSOCK(st.st_mode)) return QStringLiteral("socket");
    if (S_ISREG(st.st_mode)) return QStringLiteral("file");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("link");
    return QStringLiteral("other");
}

QString Kind_Name(TSpecial kind) {
    switch (kind) {
    case TSpecial::Fifo:
        return QStringLiteral("fifo");
    case TSpecial::Folder:
        return QStringLiteral("folder");
    case TSpecial::Socket:
        return QStringLiteral("socket");
    }
    // A value outside the enum gives an empty name.
    return {};
}

} // namespace testing_support
