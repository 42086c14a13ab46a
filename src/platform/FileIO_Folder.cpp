// Writing a set of files into a folder all together: build the new folder beside the old one
// and exchange the two in one rename.
#include "platform/FileIO.h"
#include "platform/FileIO_Calls.h"
#include "platform/Quoted_Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Removes a file, a link (never what it points to) or a whole folder tree.
int Remove_Entry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}
void Remove_Tree(const QByteArray& path) {
    (void)::nftw(path.constData(), Remove_Entry, 16, FTW_DEPTH | FTW_PHYS);
}

// Names of the sibling folders of one run: ".bin.new-XXXXXX" (being built) and
// ".bin.old-XXXXXX" (the old set, while it is moved away).
QString New_Prefix(const QString& base) {
    return QLatin1Char('.') + base + QStringLiteral(".new-");
}
QString Old_Prefix(const QString& base) {
    return QLatin1Char('.') + base + QStringLiteral(".old-");
}

// Leftovers of a killed run: a folder moved away and not brought back is put back, then every
// sibling of the run is removed.
void Clean_Leftovers(const QString& parent, const QString& base, const QString& dir) {
    const QStringList names = QDir(parent).entryList(
        {New_Prefix(base) + QLatin1Char('*'), Old_Prefix(base) + QLatin1Char('*')},
        QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray path = Encoded(Join_Path(parent, name));
        struct stat st {};
        if (name.startsWith(Old_Prefix(base)) && ::lstat(Encoded(dir).constData(), &st) != 0 &&
            errno == ENOENT && ::rename(path.constData(), Encoded(dir).constData()) == 0)
            continue;
        Remove_Tree(path);
    }
}

// A temporary file of an earlier way of writing the set: "<name>.XXXXXX".
bool Is_Old_Temporary(const QString& entry, const QList<TNamed_File>& files) {
    for (const TNamed_File& f : files) {
        if (entry.size() != f.Name.size() + 7 || !entry.startsWith(f.Name + QLatin1Char('.')))
            continue;
        bool plain = true;
        for (qsizetype i = f.Name.size() + 1; i < entry.size(); ++i)
            plain = plain && entry[i].isLetterOrNumber() && entry[i].unicode() < 0x80;
        if (plain) return true;
    }
    return false;
}

bool Copy_File(const QByteArray& from, const QByteArray& to, mode_t mode) {
    const int in = ::open(from.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        errno = err;
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!Save_Write_All(out, buffer, n)) {
            ok = false;
            break;
        }
    }
    const int err = errno;
    ::close(in);
    if (Save_Calls().Close(out) != 0) ok = false;
    errno = ok ? 0 : err;
    return ok;
}

// Carries an entry of the old folder into the new one: files as hard links (copies where the
// file system has none), links as links, folders entry by entry. Other kinds are not carried.
bool Carry(const QString& from, const QString& to, QString* failed) {
    const QByteArray src = Encoded(from);
    const QByteArray dst = Encoded(to);
    struct stat st {};
    if (::lstat(src.constData(), &st) != 0) return true; // gone meanwhile
    bool ok = true;
    if (S_ISREG(st.st_mode)) {
        ok = ::link(src.constData(), dst.constData()) == 0 || Copy_File(src, dst, st.st_mode);
    } else if (S_ISLNK(st.st_mode)) {
        QByteArray target(qsizetype(st.st_size) + 1, '\0');
        const ssize_t n = ::readlink(src.constData(), target.data(), size_t(target.size()));
        ok = n >= 0 && ::symlink(target.left(n).constData(), dst.constData()) == 0;
    } else if (S_ISDIR(st.st_mode)) {
        ok = ::mkdir(dst.constData(), st.st_mode & 07777) == 0;
        const QStringList names = QDir(from).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
        for (int i = 0; ok && i < names.size(); ++i)
            ok = Carry(Join_Path(from, names[i]), Join_Path(to, names[i]), failed);
        return ok;
    }
    if (!ok && failed && failed->isEmpty()) *failed = from;
    return ok;
}

bool Write_New_File(const QByteArray& path, const QByteArray& data, mode_t mode) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0 && Save_Write_All(fd, data.constData(), data.size()) &&
              Save_Calls().Sync(fd) == 0;
    const int err = errno;
    if (Save_Calls().Close(fd) != 0 && ok) return false;
    errno = err;
    return ok;
}

// Exchanges two folders in one step where the system can (the old set is then under `fresh`);
// elsewhere moves the old one to `aside` and the new one in (a run killed between the two is
// repaired by the next run).
bool Exchange(const QByteArray& fresh, const QByteArray& dir, const QByteArray& aside) {
    if (::renameat2(AT_FDCWD, fresh.constData(), AT_FDCWD, dir.constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    if (::rename(dir.constData(), aside.constData()) != 0) return false;
    if (::rename(fresh.constData(), dir.constData()) != 0) {
        const int err = errno;
        (void)::rename(aside.constData(), dir.constData());
        errno = err;
        return false;
    }
    return true;
}

} // namespace

bool Write_Files_Together(const QString& dir, const QList<TNamed_File>& files,
                          QFileDevice::Permissions permissions, QString* error) {
    auto fail = [&](const QString& what, int err) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2")
                         .arg(Quoted_Path(what), System_Error_Text(err));
        return false;
    };
    const QFileInfo info(dir);
    const QString parent = info.absolutePath();
    const QString base = info.fileName();
    if (base.isEmpty() || !QFileInfo(parent).isDir()) return fail(dir, ENOENT);
    Clean_Leftovers(parent, base, dir);

    const QByteArray target = Encoded(dir);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISDIR(old.st_mode)) return fail(dir, ENOTDIR);

    QByteArray fresh = Encoded(Join_Path(parent, New_Prefix(base) + QStringLiteral("XXXXXX")));
    if (!::mkdtemp(fresh.data())) return fail(dir, errno);
    const QString freshName = QFile::decodeName(fresh);
    auto abandon = [&](const QString& what, int err) {
        Remove_Tree(fresh);
        return fail(what, err);
    };
    mode_t folderMode = 0777;
    if (exists) {
        folderMode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        folderMode &= ~mask;
    }
    if (::chmod(fresh.constData(), folderMode) != 0) return abandon(dir, errno);

    if (exists) {
        const QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            bool replaced = Is_Old_Temporary(name, files);
            for (const TNamed_File& f : files)
                replaced = replaced || f.Name == name;
            if (replaced) continue;
            QString failed;
            if (!Carry(Join_Path(dir, name), Join_Path(freshName, name), &failed))
                return abandon(failed, errno);
        }
    }

    for (const TNamed_File& f : files) {
        if (!Is_Plain_Name(f.Name)) return abandon(Join_Path(dir, f.Name), EINVAL);
        const mode_t fileMode = Target_Mode(Encoded(Join_Path(dir, f.Name)), permissions);
        if (!Write_New_File(Encoded(Join_Path(freshName, f.Name)), f.Data, fileMode))
            return abandon(Join_Path(dir, f.Name), errno);
    }
    if (!Save_Sync_Folder(fresh.constData())) return abandon(dir, errno);

    if (exists) {
        QByteArray aside = Encoded(Join_Path(parent, Old_Prefix(base) + QStringLiteral("XXXXXX")));
        // A unique name for the old set: made as an empty folder, taken over by the rename.
        if (!::mkdtemp(aside.data())) return abandon(dir, errno);
        ::rmdir(aside.constData());
        if (!Exchange(fresh, target, aside)) return abandon(dir, errno);
        (void)Save_Sync_Folder(Encoded(parent).constData());
        Remove_Tree(fresh); // the old set after an exchange
        Remove_Tree(aside); // the old set after the two renames
    } else {
        if (::rename(fresh.constData(), target.constData()) != 0) return abandon(dir, errno);
        (void)Save_Sync_Folder(Encoded(parent).constData());
    }
    return true;
}

} // namespace plat
