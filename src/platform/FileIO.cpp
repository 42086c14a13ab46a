#include "platform/FileIO.h"

#include "platform/FileIO_Calls.h"
#include "platform/Quoted_Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define PLENDOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLENDOR_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(PLENDOR_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace plat {

namespace {

ssize_t System_Write(int fd, const void* data, size_t count) {
    return ::write(fd, data, count);
}
int System_Sync(int fd) {
    return ::fsync(fd);
}
int System_Close(int fd) {
    return ::close(fd);
}

constexpr TSave_Calls System_Calls{System_Write, System_Sync, System_Close};
TSave_Calls current_calls = System_Calls;

} // namespace

mode_t Target_Mode(const QByteArray& target, QFileDevice::Permissions permissions) {
    if (permissions != QFileDevice::Permissions{}) return Mode_Of(permissions);
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

namespace {

// What stands at a path that is not a regular file, as a message names it.
QString Not_Regular(mode_t mode) {
    const char* what = "something";
    if (S_ISDIR(mode))
        what = "a folder";
    else if (S_ISCHR(mode))
        what = "a character device";
    else if (S_ISBLK(mode))
        what = "a block device";
    else if (S_ISFIFO(mode))
        what = "a FIFO (named pipe)";
    else if (S_ISSOCK(mode))
        what = "a socket";
    return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(what));
}

// Why a save may not replace what stands at `target`: nothing when there is nothing, a regular
// file or a link (the link itself is replaced, never what it points to).
QString Save_Refusal(const QByteArray& target) {
    struct stat st {};
    if (::lstat(target.constData(), &st) != 0) return {};
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return {};
    return Not_Regular(st.st_mode) + QStringLiteral("; it was left as it is");
}

} // namespace

mode_t Mode_Of(QFileDevice::Permissions p) {
    mode_t m = 0;
    if (p & QFileDevice::ReadOwner) m |= S_IRUSR;
    if (p & QFileDevice::WriteOwner) m |= S_IWUSR;
    if (p & QFileDevice::ExeOwner) m |= S_IXUSR;
    if (p & QFileDevice::ReadGroup) m |= S_IRGRP;
    if (p & QFileDevice::WriteGroup) m |= S_IWGRP;
    if (p & QFileDevice::ExeGroup) m |= S_IXGRP;
    if (p & QFileDevice::ReadOther) m |= S_IROTH;
    if (p & QFileDevice::WriteOther) m |= S_IWOTH;
    if (p & QFileDevice::ExeOther) m |= S_IXOTH;
    return m;
}

const TSave_Calls& Save_Calls() {
    return current_calls;
}
void Set_Save_Calls(const TSave_Calls& calls) {
    current_calls = calls;
}
void Reset_Save_Calls() {
    current_calls = System_Calls;
}

bool Save_Write_All(int fd, const char* data, qsizetype count) {
    while (count > 0) {
        const ssize_t n = Save_Calls().Write(fd, data, size_t(count));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        count -= n;
    }
    return true;
}

bool Save_Sync_Folder(const char* dir) {
    const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const int rc = Save_Calls().Sync(fd);
    const int err = errno;
    ::close(fd);
    errno = err;
    return rc == 0 || err == EINVAL || err == ENOTSUP;
}

QString System_Error_Text(int error_number) {
    return QString::fromLocal8Bit(std::strerror(error_number));
}

bool Write_File_Atomic(const QString& path, const QByteArray& data, QString* error,
                       QFileDevice::Permissions permissions) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Cannot write file \"%1\": %2").arg(Quoted_Path(path), why);
        return false;
    };
    if (path.isEmpty()) return fail(System_Error_Text(ENOENT));
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(path);
    // A device, FIFO, socket or folder at the path is never replaced: a mistyped path must not
    // destroy it. Looked at before anything is written and again just before the rename.
    if (const QString refused = Save_Refusal(target); !refused.isEmpty()) return fail(refused);
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    QByteArray temp = QFile::encodeName(Join_Path(
        info.absolutePath(), QLatin1Char('.') + info.fileName() + QStringLiteral(".save-XXXXXX")));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(System_Error_Text(errno));

    auto abandon = [&](int err, bool open) {
        if (open) (void)Save_Calls().Close(fd);
        ::unlink(temp.constData());
        return fail(System_Error_Text(err));
    };
    if (::fchmod(fd, Target_Mode(target, permissions)) != 0) return abandon(errno, true);
    if (!Save_Write_All(fd, data.constData(), data.size())) return abandon(errno, true);
    if (Save_Calls().Sync(fd) != 0) return abandon(errno, true);
    if (Save_Calls().Close(fd) != 0) return abandon(errno, false);
    if (const QString refused = Save_Refusal(target); !refused.isEmpty()) {
        ::unlink(temp.constData());
        return fail(refused);
    }
    if (::rename(temp.constData(), target.constData()) != 0) return abandon(errno, false);
    // The file is in place; making the rename itself last is done as well as the system allows.
    (void)Save_Sync_Folder(dir.constData());
    return true;
}

namespace {

// Reads the whole regular file at `path` through `room(n, keep)` (storage for n bytes, the
// first `keep` of those held before kept); returns the count of bytes read, or -1 with the
// reason in *why.
template <typename Room>
qint64 Read_Whole(const QString& path, qint64 maxBytes, QString& why, Room&& room) {
    auto too_large = [&] {
        why = QStringLiteral("the file is larger than %1 bytes, the most the program reads of a "
                             "file of its kind (a guard against damaged files)")
                  .arg(maxBytes);
        return qint64(-1);
    };
    if (path.isEmpty()) {
        why = System_Error_Text(ENOENT);
        return -1;
    }
    const QByteArray name = QFile::encodeName(path);
    // The path is looked up once, by the open; what is read is checked on the open file.
    // O_NONBLOCK: opening a FIFO never waits for a writer; O_NOCTTY: a terminal does not
    // become the program's. Nothing is read before the file is known to be a regular one.
    struct stat st {};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only now is the path looked at again, for the reason: whatever is not a regular
        // file (a socket cannot be opened at all) is refused as such.
        const int open_error = errno;
        if (::stat(name.constData(), &st) != 0)
            why = System_Error_Text(errno);
        else if (!S_ISREG(st.st_mode))
            why = Not_Regular(st.st_mode);
        else
            why = System_Error_Text(open_error);
        return -1;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) {
        why = System_Error_Text(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = Not_Regular(st.st_mode);
        return -1;
    }
    if (st.st_size > maxBytes) return too_large();

    // One byte more than the file's size is asked for: a read that returns less, once the size
    // the file had when opened is in, has reached its end, so the common case takes a single
    // read (a short read before that size is read on). The file may grow while it is read:
    // never take more than the limit.
    qint64 size = qint64(st.st_size) + 1;
    char* data = room(size_t(size), 0);
    qint64 used = 0;
    for (;;) {
        if (used == size) {
            if (used > maxBytes) return too_large();
            size = qMin<qint64>(used * 2 + 4096, maxBytes + 1);
            data = room(size_t(size), size_t(used));
        }
        const auto want = size_t(size - used);
        const ssize_t n = ::read(fd, data + used, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = System_Error_Text(errno);
            return -1;
        }
        used += n;
        if (n == 0 || (size_t(n) < want && used >= qint64(st.st_size))) break;
    }
    if (used > maxBytes) return too_large();
    return used;
}

QString Read_Error(const QString& path, const QString& why) {
    return QStringLiteral("Cannot read file \"%1\": %2").arg(Quoted_Path(path), why);
}

} // namespace

bool Read_File(const QString& path, QByteArray& data, QString* error) {
    return Read_File(path, data, error, Default_Read_Limit);
}

bool Read_File(const QString& path, QByteArray& data, QString* error, qint64 maxBytes) {
    // Read straight into `data`, whose storage is reused when it is large enough: a caller that
    // reads many files with one buffer allocates nothing per file. Emptied on failure.
    data.resize(0);
    QString why;
    const qint64 used = Read_Whole(path, maxBytes, why, [&](size_t n, size_t) {
        data.resize(qsizetype(n));
        return data.data();
    });
    if (used < 0) {
        data.resize(0);
        if (error) *error = Read_Error(path, why);
        return false;
    }
    data.resize(qsizetype(used));
    return true;
}

TRead_Buffer::~TRead_Buffer() {
    Free();
}

void TRead_Buffer::Open_All() {
#if defined(PLENDOR_ADDRESS_SANITIZER)
    if (data_) ASAN_UNPOISON_MEMORY_REGION(data_.get(), capacity_);
#endif
}

void TRead_Buffer::Close_Past(size_t n) {
#if defined(PLENDOR_ADDRESS_SANITIZER)
    if (data_) ASAN_POISON_MEMORY_REGION(data_.get() + n, capacity_ - n);
#else
    (void)n;
#endif
}

void TRead_Buffer::Free() {
    Open_All();
    data_.reset();
    capacity_ = 0;
    size_ = 0;
}

char* TRead_Buffer::Room(size_t n, size_t keep) {
    Open_All();
    if (n + spare_ > capacity_) {
        const size_t capacity = n + spare_;
        std::unique_ptr<char[]> fresh(new char[capacity]);
        if (keep > 0) std::memcpy(fresh.get(), data_.get(), keep);
        Free();
        data_ = std::move(fresh);
        capacity_ = capacity;
    }
    return data_.get();
}

void TRead_Buffer::Set_Size(size_t n) {
    Open_All();
    size_ = n;
    if (!data_) return;
    std::memset(data_.get() + n, 0, spare_);
    Close_Past(n + spare_);
}

bool Read_File(const QString& path, TRead_Buffer& buffer, QString* error, qint64 maxBytes) {
    QString why;
    const qint64 used = Read_Whole(path, maxBytes, why,
                                   [&](size_t n, size_t keep) { return buffer.Room(n, keep); });
    if (used < 0) {
        buffer.Set_Size(0);
        if (error) *error = Read_Error(path, why);
        return false;
    }
    buffer.Set_Size(size_t(used));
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
