#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <cstddef>
#include <memory>

namespace plat {

// Writes the whole file through a temporary file beside it that replaces the target only when
// every byte was written, flushed and synced to the disk, so a failed save (a full disk, a
// failed flush or sync) never leaves a half-written file and never reports success: the old
// file stays whole. On failure returns false and puts a readable reason (naming the file, with
// the system's own error text) into *error. Without `permissions` a new file gets the usual
// permissions and a replaced file keeps those it had. A link at `path` is replaced by the file;
// whatever it pointed to is left alone. Anything else that is not a regular file (a device, a
// FIFO, a socket, a folder) is never replaced: the save is refused with a message naming the
// path and what stands there, and nothing is changed.
bool Write_File_Atomic(const QString& path, const QByteArray& data, QString* error,
                       QFileDevice::Permissions permissions = {});

// One file of a set written together.
struct TNamed_File {
    QString Name; // a plain file name
    QByteArray Data;
};

// Puts the files into the folder `dir` (created when missing) all together: the new content is
// built in a sibling folder (with the other entries `dir` holds, linked or copied) and the two
// folders are exchanged in one rename, so `dir` holds either its whole old set or the whole new
// one, also when the program is killed part-way or a file cannot be written. Leftovers of a
// killed earlier run are removed first (a folder left out of place by one is put back). The
// files get `permissions`; without them, as in Write_File_Atomic, a new file gets the usual
// permissions and a replaced file keeps those it had. On failure returns false with the
// system's reason naming the file or folder; `dir` is as it was.
bool Write_Files_Together(const QString& dir, const QList<TNamed_File>& files,
                          QFileDevice::Permissions permissions, QString* error);

// The largest file Read_File and Xml_Load_File take by default: far above anything the program
// writes or reads (language and GSD files). The configuration files pass the guard of their
// kind (shell/File_Bounds.h).
inline constexpr qint64 Default_Read_Limit = 16 * 1024 * 1024;

// Reads a whole file; false with a reason naming the file when it cannot be read. Only regular
// files are read (a link to one is followed): a device, FIFO, socket or folder is refused at
// once, without blocking, with a message saying what it is, and so is a file larger than
// `maxBytes` (the message says so).
bool Read_File(const QString& path, QByteArray& data, QString* error);
bool Read_File(const QString& path, QByteArray& data, QString* error, qint64 maxBytes);

// A buffer to read whole files into, kept by its owner from one read to the next so that
// reading many files allocates nothing per file. Its storage reaches `spare` bytes past the
// bytes read, all zero, so that a reader may look a few bytes ahead without testing for the
// end at every step.
class TRead_Buffer {
  public:
    explicit TRead_Buffer(size_t spare = 0) : spare_(spare) {}
    ~TRead_Buffer();
    TRead_Buffer(const TRead_Buffer&) = delete;
    TRead_Buffer& operator=(const TRead_Buffer&) = delete;
    const char* Data() const { return data_.get(); } // null before the first read
    size_t Size() const { return size_; }
    size_t Spare() const { return spare_; }
    // Room for n bytes and the spare ones after them; the first `keep` bytes held are kept.
    char* Room(size_t n, size_t keep);
    // The bytes held from now on: the first n (at most the room asked for last); the spare
    // ones after them are zeroed.
    void Set_Size(size_t n);

  private:
    // Under the address sanitizer, storage past the spare bytes is marked unreadable, so that
    // a reader looking further ahead than it may is caught even in storage kept from a larger
    // file; elsewhere these do nothing.
    void Open_All();
    void Close_Past(size_t n);
    void Free();

    std::unique_ptr<char[]> data_;
    size_t capacity_ = 0;
    size_t size_ = 0;
    size_t spare_;
};

// Reads a whole file into `buffer` as Read_File does into a byte array (the same checks, the
// same messages); the buffer is emptied on failure.
bool Read_File(const QString& path, TRead_Buffer& buffer, QString* error,
               qint64 maxBytes = Default_Read_Limit);

// Joins a folder and a name with the platform's separator.
QString Join_Path(const QString& dir, const QString& name);

// True when the text can be used as one plain file or folder name: not empty, not "." or
// "..", no path separator, no control character.
bool Is_Plain_Name(const QString& name);

// The system's own text for an error number ("No space left on device").
QString System_Error_Text(int error_number);
// The path of the regular file `name` (one plain name) in dir: the file of exactly that name
// when there is one, else the first, by name, whose name differs only in case (so names typed
// or stored in another case find their file where names are case-sensitive). Empty when none.
QString Find_File_Ignoring_Case(const QString& dir, const QString& name);

} // namespace plat
