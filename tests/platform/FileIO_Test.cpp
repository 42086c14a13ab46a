// Saves that never report a failed write as success, sets of files exchanged whole, and reads
// that take only regular files of plausible size.
#include "platform/FileIO.h"
#include "platform/FileIO_Calls.h"
#include "support/Small_Disk.h"
#include "support/Special_Files.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::Kind_At;
using testing_support::Make_Special;
using testing_support::Small_Disk;
using testing_support::TempDir;
using testing_support::TSpecial;

namespace {

// ---- injected faults ----

int g_calls = 0;     // calls of the faulty operation so far
// The counter, the failing call, the error and the kill switch are shared by the three fault
// functions. Arm, or the test itself, resets them before each use, since the counter runs on
// across every call of the installed function.
int g_fail_at = 0;   // the call (from 1) that fails
int g_errno = EIO;   // the error it gives
bool g_kill = false; // the process kills itself at that call instead

// Calls before g_fail_at write normally. At g_fail_at, a call with more than one byte writes half
// and returns that short count. Every later call fails with g_errno. For example, with fail_at 1
// and 100000 bytes, call 1 writes 50000 and returns 50000, and the retry for the other 50000 fails
// with ENOSPC.
ssize_t Short_Then_Fail(int fd, const void* data, size_t count) {
    if (++g_calls >= g_fail_at) {
        // In kill mode the process dies at the failing call, before any byte of that call is
        // written.
        if (g_kill) ::kill(::getpid(), SIGKILL);
        // The first failing call still puts half its bytes down, as a disk filling up does.
        if (g_calls == g_fail_at && count > 1) return ::write(fd, data, count / 2);
        errno = g_errno;
        return -1;
    }
    return ::write(fd, data, count);
}
// Real fsync until the count reaches g_fail_at. From then on every sync fails or, in kill mode,
// kills the process. The kill test uses this to stop a run at a chosen sync.
int Failing_Sync(int fd) {
    if (++g_calls >= g_fail_at) {
        if (g_kill) ::kill(::getpid(), SIGKILL);
        errno = g_errno;
        return -1;
    }
    return ::fsync(fd);
}
int Failing_Close(int fd) {
    ::close(fd);
    // The real descriptor is closed before the failure is reported, so no descriptor leaks. This
    // models an error that shows up only at close.
    if (++g_calls >= g_fail_at) {
        errno = g_errno;
        return -1;
    }
    return 0;
}

// A fault case: a text for failure messages, the calls to install, which call fails (counted from
// 1) and the errno it sets.
struct Fault {
    const char* what;
    plat::TSave_Calls calls;
    int fail_at;
    int err;
};

class Injected : public ::testing::Test {
  protected:
    // The counter is reset before the calls are installed, so only calls made by the next save are
    // counted.
    void Arm(const Fault& f) {
        g_calls = 0;
        g_fail_at = f.fail_at;
        g_errno = f.err;
        g_kill = false;
        plat::Set_Save_Calls(f.calls);
    }
    // Resets even when an assertion ends the test early, so no other test runs with the faulty
    // calls.
    void TearDown() override { plat::Reset_Save_Calls(); }
    // Lists hidden entries too, so a dot-named temporary file left by a failed save would show up.
    QStringList Entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
    TempDir dir;
};

// Replaces only the write call. Sync and close stay real.
plat::TSave_Calls With_Write(decltype(plat::TSave_Calls::Write) w) {
    return {w, [](int fd) { return ::fsync(fd); }, [](int fd) { return ::close(fd); }};
}

// Each case fails at the first call of its operation. The three use different errors, so the
// message check can tell which one was reported.
const Fault Faults[] = {
    {"short write on a full disk", With_Write(Short_Then_Fail), 1, ENOSPC},
    {"failed sync",
     {[](int fd, const void* d, size_t n) { return ::write(fd, d, n); }, Failing_Sync,
      [](int fd) { return ::close(fd); }},
     1,
     EIO},
    {"failed close (a flush that fails late)",
     {[](int fd, const void* d, size_t n) { return ::write(fd, d, n); },
      [](int fd) { return ::fsync(fd); }, Failing_Close},
     1,
     EDQUOT},
};

// For each fault, a save of 100000 bytes over an existing file must fail. The message must name
// the path and the system text for the injected errno. The old content must stay, and no temporary
// file may remain.
TEST_F(Injected, FailedSaveReportsTheSystemErrorAndKeepsTheOldFile) {
    for (const Fault& f : Faults) {
        // Rewritten on each pass, so every fault starts from the same old file.
        const QString path = dir.Write(QStringLiteral("Net_Profi.xml"), "<old/>");
        Arm(f);
        QString error;
        EXPECT_FALSE(plat::Write_File_Atomic(path, QByteArray(100000, 'n'), &error)) << f.what;
        // Reset right after the failing save, so the reads and checks below use the real calls.
        plat::Reset_Save_Calls();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(plat::System_Error_Text(f.err))) << error.toStdString();
        // Rules out a generic text in place of the one for the injected errno.
        EXPECT_FALSE(error.contains(QLatin1String("Unknown error"))) << error.toStdString();
        EXPECT_EQ(dir.Read(QStringLiteral("Net_Profi.xml")), QByteArray("<old/>")) << f.what;
        EXPECT_EQ(Entries(dir.Path()), QStringList{QStringLiteral("Net_Profi.xml")})
            << f.what << ": no temporary file is left";
    }
}

// Each write call takes at most 7 bytes. The 1000-byte payload therefore needs 143 calls, 142 of 7
// and one of 6, and the save must keep calling until all bytes are down.
TEST_F(Injected, ShortWritesThatGoOnAreCompleted) {
    // A write may take fewer bytes than asked without any fault: the rest follows.
    plat::Set_Save_Calls(
        With_Write([](int fd, const void* d, size_t n) { return ::write(fd, d, n > 7 ? 7 : n); }));
    const QByteArray data = QByteArray("0123456789").repeated(100);
    QString error;
    ASSERT_TRUE(plat::Write_File_Atomic(dir.File(QStringLiteral("a.xml")), data, &error))
        << error.toStdString();
    EXPECT_EQ(dir.Read(QStringLiteral("a.xml")), data);
}

// Both writers give permissions one meaning: those asked for, else those of the file replaced,
// else the usual ones of a new file.
TEST(FileSave, PermissionsAskedForKeptOrUsual) {
    using Writer = bool (*)(const QString& path, const QByteArray& data,
                            QFileDevice::Permissions permissions, QString* error);
    // Both writers are wrapped to one signature, so the same three steps check the single-file
    // save and the set writer alike.
    const struct {
        const char* name;
        Writer write;
    } writers[] = {
        {"one file", [](const QString& path, const QByteArray& data, QFileDevice::Permissions p,
                        QString* e) { return plat::Write_File_Atomic(path, data, e, p); }},
        {"set of files",
         [](const QString& path, const QByteArray& data, QFileDevice::Permissions p, QString* e) {
             // The set writer is given the folder of the path and a set holding only that file's
             // name and data.
             const QFileInfo info(path);
             return plat::Write_Files_Together(info.path(), {{info.fileName(), data}}, p, e);
         }},
    };
    // umask can only be read by setting it, so it is set to 0 and the old value is put straight
    // back. The mask is needed for the expected mode of a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        const QString path = dir.File(QStringLiteral("bin/pargen.xml"));
        const QByteArray encoded = QFile::encodeName(path);
        ASSERT_TRUE(QDir().mkpath(dir.File(QStringLiteral("bin"))));
        QString error;
        // Stats the path anew on each call and keeps only the permission bits.
        auto mode = [&] {
            struct stat st {};
            EXPECT_EQ(::stat(encoded.constData(), &st), 0);
            return st.st_mode & 0777;
        };
        ASSERT_TRUE(w.write(path, "a", QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error))
            << error.toStdString();
        // The asked-for owner read and write gives 0600. After chmod 0640, a write with no
        // permissions keeps 0640.
        EXPECT_EQ(mode(), 0600u);
        ::chmod(encoded.constData(), 0640);
        ASSERT_TRUE(w.write(path, "b", {}, &error)) << error.toStdString();
        EXPECT_EQ(mode(), 0640u) << "a replaced file keeps its permissions";
        EXPECT_EQ(dir.Read(QStringLiteral("bin/pargen.xml")), QByteArray("b"));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(w.write(path, "c", {}, &error)) << error.toStdString();
        // A new file with no permissions asked gets 0666 minus the umask. With a umask of 022 that
        // is 0644.
        EXPECT_EQ(mode(), 0666u & ~mask) << "a new file gets the usual permissions";
    }
}

// A link at the target path is replaced by a regular file. The file it pointed to keeps its
// content.
TEST(FileSave, LinkIsReplacedNotFollowed) {
    TempDir dir;
    const QString outside = dir.Write(QStringLiteral("outside.txt"), "keep");
    const QString link = dir.File(QStringLiteral("Profi_Opt.xml"));
    ASSERT_TRUE(QFile::link(outside, link));
    QString error;
    ASSERT_TRUE(plat::Write_File_Atomic(link, "<new/>", &error)) << error.toStdString();
    EXPECT_EQ(dir.Read(QStringLiteral("outside.txt")), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(dir.Read(QStringLiteral("Profi_Opt.xml")), QByteArray("<new/>"));
}

// What is not a regular file is never replaced: the save is refused naming the path and the
// kind, and the entry is left as it was (a FIFO still a FIFO, a folder with its content). A
// link is replaced by the file, whatever it points to, as before.
TEST(FileSave, NonRegularTargetIsRefusedAndLeftAsItIs) {
    struct Case {
        TSpecial kind;
        const char* said;
    };
    // Each kind comes with the exact phrase the refusal must contain. The message form is checked
    // in full on the next lines.
    const Case cases[] = {
        {TSpecial::Fifo, "it is a FIFO (named pipe), not a regular file"},
        {TSpecial::Folder, "it is a folder, not a regular file"},
        {TSpecial::Socket, "it is a socket, not a regular file"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const QString path = dir.File(QStringLiteral("out.gsd"));
        ASSERT_TRUE(Make_Special(path, c.kind)) << c.said;
        // A file inside the folder checks that the refusal also leaves the folder's content alone.
        if (c.kind == TSpecial::Folder) dir.Write(QStringLiteral("out.gsd/inside.txt"), "kept");
        QString error;
        EXPECT_FALSE(plat::Write_File_Atomic(path, "new", &error)) << c.said;
        EXPECT_EQ(error, QStringLiteral("Cannot write file \"%1\": %2; it was left as it is")
                             .arg(path, QLatin1String(c.said)));
        EXPECT_EQ(Kind_At(path), testing_support::Kind_Name(c.kind));
        // The listing includes System entries, so a FIFO or socket temporary would be seen as well
        // as hidden files.
        EXPECT_EQ(
            QDir(dir.Path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("out.gsd")})
            << "no temporary file left";
        if (c.kind == TSpecial::Folder) {
            EXPECT_EQ(dir.Read(QStringLiteral("out.gsd/inside.txt")), QByteArray("kept"));
        }
    }
    // A path that names a folder with a trailing separator is the folder itself.
    TempDir dir;
    // Folder refusal is also checked for a path that ends in a separator.
    ASSERT_TRUE(Make_Special(dir.File(QStringLiteral("bin")), TSpecial::Folder));
    QString error;
    EXPECT_FALSE(plat::Write_File_Atomic(dir.File(QStringLiteral("bin/")), "x", &error));
    EXPECT_TRUE(error.endsWith(QLatin1String("it is a folder, not a regular file; it was left as "
                                             "it is")))
        << error.toStdString();
}

// When the path itself is a link, the kind of what it points to does not matter. The link is
// replaced by a regular file and the FIFO or folder behind it is untouched. This differs from a
// non-regular entry standing at the path itself, which is refused.
TEST(FileSave, LinkToWhatIsNoFileIsReplacedAndWhatItPointsToKept) {
    for (TSpecial kind : {TSpecial::Fifo, TSpecial::Folder}) {
        TempDir dir;
        const QString special = dir.File(QStringLiteral("special"));
        ASSERT_TRUE(Make_Special(special, kind));
        const QString link = dir.File(QStringLiteral("BACnet_BDT.xml"));
        ASSERT_TRUE(QFile::link(special, link));
        QString error;
        ASSERT_TRUE(plat::Write_File_Atomic(link, "<BDT/>", &error)) << error.toStdString();
        EXPECT_EQ(Kind_At(link), QStringLiteral("file"));
        EXPECT_EQ(dir.Read(QStringLiteral("BACnet_BDT.xml")), QByteArray("<BDT/>"));
        EXPECT_EQ(Kind_At(special), testing_support::Kind_Name(kind));
    }
}

TEST(FileSave, MessagesShowThePathsInvisibleCharacters) {
    TempDir dir;
    // The path goes through a folder whose name holds an escape character. That folder does not
    // exist, so both the save and the read fail and each must report the path.
    const QString path = dir.File(QStringLiteral("a\x1b[2Jb/x.xml"));
    QString error;
    EXPECT_FALSE(plat::Write_File_Atomic(path, "x", &error));
    EXPECT_TRUE(error.contains(QLatin1String("a<U+001B>[2Jb/x.xml"))) << error.toStdString();
    // The raw character must not appear in the message at all, only its <U+001B> form.
    EXPECT_FALSE(error.contains(QChar(0x1B)));
    QByteArray data;
    EXPECT_FALSE(plat::Read_File(path, data, &error));
    EXPECT_TRUE(error.contains(QLatin1String("a<U+001B>[2Jb/x.xml"))) << error.toStdString();
}

TEST(FileSave, FullDiskFailsAndKeepsTheOldFile) {
    // Needs a small mounted disk. Where one cannot be mounted the test is skipped and Why gives
    // the reason.
    Small_Disk disk(64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
    const QString path = disk.File(QStringLiteral("Net_Profi.xml"));
    QString error;
    ASSERT_TRUE(plat::Write_File_Atomic(path, "<NETWORK_PROFIBUS/>", &error));
    // Fill is called only after the first save succeeds, so the file exists before the disk is
    // full.
    disk.Fill();
    // Sizes from 10 to 200000 bytes each fail with ENOSPC while the old content stays readable.
    for (const qsizetype size : {qsizetype(10), qsizetype(5000), qsizetype(200000)}) {
        EXPECT_FALSE(plat::Write_File_Atomic(path, QByteArray(size, 'x'), &error)) << size;
        EXPECT_TRUE(error.contains(plat::System_Error_Text(ENOSPC))) << error.toStdString();
        QByteArray back;
        ASSERT_TRUE(plat::Read_File(path, back, &error));
        EXPECT_EQ(back, QByteArray("<NETWORK_PROFIBUS/>")) << size;
    }
    // Two entries means the saved file and the filler, with no temporary file left by any of the
    // failed saves.
    EXPECT_EQ(
        QDir(disk.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
        2)
        << "the file and the filler, no temporary file";
}

// ---- reading ----

TEST(FileRead, OnlyRegularFilesOfPlausibleSizeAreRead) {
    // The cases cover a FIFO, a link to a character device, a link to a FIFO, a folder, a missing
    // path, a file over the 1500-byte limit, and a fitting file read both directly and through a
    // link.
    TempDir dir;
    const QString fifo = dir.File(QStringLiteral("fifo.xml"));
    // Opening a FIFO for reading blocks until a writer appears. The 5-second bound below therefore
    // shows the kind is checked before any open that could block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.File(QStringLiteral("Net_Profi.xml"));
    // /dev/zero never ends, so reading it would only stop at the size limit. The expected reason
    // is the device kind, not the size.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString fifoLink = dir.File(QStringLiteral("link.xml"));
    ASSERT_TRUE(QFile::link(fifo, fifoLink));
    QDir(dir.Path()).mkdir(QStringLiteral("folder.xml"));
    // 2000 bytes is over the 1500 limit passed to Read_File below. The 1000-byte file is under it.
    const QString big = dir.Write(QStringLiteral("big.xml"), QByteArray(2000, 'b'));
    const QString fine = dir.Write(QStringLiteral("fine.xml"), QByteArray(1000, 'f'));
    const QString linked = dir.File(QStringLiteral("linked.xml"));
    ASSERT_TRUE(QFile::link(fine, linked));

    struct Case {
        QString path;
        const char* reason; // nullptr: read
    };
    const Case cases[] = {
        {fifo, "it is a FIFO (named pipe), not a regular file"},
        {device, "it is a character device, not a regular file"},
        {fifoLink, "it is a FIFO (named pipe), not a regular file"},
        {dir.File(QStringLiteral("folder.xml")), "it is a folder, not a regular file"},
        {dir.File(QStringLiteral("none.xml")), "No such file or directory"},
        {big, "larger than 1500 bytes"},
        {fine, nullptr},
        {linked, nullptr},
    };
    for (const Case& c : cases) {
        QElapsedTimer timer;
        timer.start();
        // Starts non-empty, so a failed read is seen to empty the buffer rather than leave old
        // bytes.
        QByteArray data("stale");
        QString error;
        // The limit of 1500 is passed explicitly, so the big file is refused for size.
        const bool ok = plat::Read_File(c.path, data, &error, 1500);
        EXPECT_LT(timer.elapsed(), 5000) << c.path.toStdString();
        // A null reason marks a case that must read. Both the direct and the linked case must
        // return the 1000 'f' bytes.
        if (!c.reason) {
            EXPECT_TRUE(ok) << error.toStdString();
            EXPECT_EQ(data, QByteArray(1000, 'f'));
            continue;
        }
        EXPECT_FALSE(ok) << c.path.toStdString();
        EXPECT_TRUE(data.isEmpty());
        EXPECT_TRUE(error.contains(c.path) && error.contains(QLatin1String(c.reason)))
            << error.toStdString();
    }
}

// One buffer read into again and again: each read leaves exactly that file's bytes followed by
// zeros, whether the file before it was larger or smaller; a failed read leaves it empty.
TEST(FileRead, ReusedBufferHoldsEachFileFollowedByZeros) {
    // One buffer is reused for files of 10, 70000, 1, 0 and 5000 bytes, then a failed read, then 3
    // bytes. Going from 70000 bytes down to 1 checks that larger old content is cleared.
    TempDir dir;
    struct Case {
        const char* name;
        QByteArray bytes; // empty: the read fails (the path is a folder)
    };
    const Case cases[] = {
        {"small", QByteArray(10, 's')},    {"large", QByteArray(70000, 'L')},
        {"tiny", QByteArray("t")},         {"empty", QByteArray()},
        {"middle", QByteArray(5000, 'm')}, {"folder", QByteArray()},
        {"after", QByteArray(3, 'a')},
    };
    // The buffer keeps 32 spare bytes after the data, and they must be zero after every read.
    constexpr size_t spare = 32;
    plat::TRead_Buffer buffer(spare);
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const bool folder = name == QLatin1String("folder");
        const QString path = folder ? dir.File(name) : dir.Write(name, c.bytes);
        if (folder) {
            ASSERT_TRUE(QDir(dir.Path()).mkdir(name));
        }
        QString error;
        // Only the folder case must fail. Its expected bytes are empty, so after the failure the
        // buffer size must be 0.
        EXPECT_EQ(plat::Read_File(path, buffer, &error), !folder) << c.name;
        ASSERT_EQ(buffer.Size(), size_t(c.bytes.size())) << c.name;
        // With no data pointer there is nothing to compare, so the content and spare checks are
        // skipped.
        if (buffer.Data() == nullptr) continue;
        EXPECT_EQ(QByteArray(buffer.Data(), qsizetype(buffer.Size())), c.bytes) << c.name;
        EXPECT_EQ(QByteArray(buffer.Data() + buffer.Size(), spare), QByteArray(spare, '\0'))
            << c.name;
    }
}

// ---- sets of files ----

const QList<plat::TNamed_File> New_Set = {{QStringLiteral("bank.bin"), QByteArray(3000, 'N')},
                                          {QStringLiteral("bank1.bin"), QByteArray(5000, 'M')},
                                          {QStringLiteral("bank2.bin"), QByteArray(10, 'O')}};

// Besides the three bank files, bin holds a user file and a file in a subfolder. A set exchange
// must carry both over unchanged.
void Old_Set(const TempDir& dir) {
    dir.Write(QStringLiteral("bin/bank.bin"), "old bank");
    dir.Write(QStringLiteral("bin/bank1.bin"), "old bank1");
    dir.Write(QStringLiteral("bin/bank2.bin"), "old bank2");
    dir.Write(QStringLiteral("bin/notes.txt"), "the user's");
    dir.Write(QStringLiteral("bin/sub/keep.txt"), "kept too");
}

// "old" or "new" when bin holds that whole set (and the user's files), else "mix".
QString Set_In(const TempDir& dir) {
    // Returns old or new only when all three bank files match one set and the user's two files are
    // intact. Anything else is a mix.
    const QByteArray b0 = dir.Read(QStringLiteral("bin/bank.bin"));
    const QByteArray b1 = dir.Read(QStringLiteral("bin/bank1.bin"));
    const QByteArray b2 = dir.Read(QStringLiteral("bin/bank2.bin"));
    const bool user = dir.Read(QStringLiteral("bin/notes.txt")) == "the user's" &&
                      dir.Read(QStringLiteral("bin/sub/keep.txt")) == "kept too";
    if (user && b0 == "old bank" && b1 == "old bank1" && b2 == "old bank2") return "old";
    if (user && b0 == New_Set[0].Data && b1 == New_Set[1].Data && b2 == New_Set[2].Data)
        return "new";
    return "mix";
}

// Lists the folder that holds bin, hidden entries included, so any temporary folder left next to
// bin is seen.
QStringList Beside_Bin(const TempDir& dir) {
    return QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST_F(Injected, SetWhoseSecondFileCannotBeWrittenLeavesTheOldSet) {
    Old_Set(dir);
    // Fails at the second write call. If each file goes down in one call, bank.bin is written
    // whole, bank1.bin gets half of its 5000 bytes, and the next call fails with ENOSPC.
    Arm({"second file", With_Write(Short_Then_Fail), 2, ENOSPC});
    QString error;
    EXPECT_FALSE(plat::Write_Files_Together(dir.File(QStringLiteral("bin")), New_Set,
                                            QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                            &error));
    plat::Reset_Save_Calls();
    // The error names the file whose write failed, not the set as a whole.
    EXPECT_TRUE(error.contains(QLatin1String("bank1.bin"))) << error.toStdString();
    EXPECT_TRUE(error.contains(plat::System_Error_Text(ENOSPC))) << error.toStdString();
    EXPECT_EQ(Set_In(dir), "old");
    // Only bin remains next to bin, so the half-written new folder was removed after the failure.
    EXPECT_EQ(Beside_Bin(dir), QStringList{QStringLiteral("bin")}) << "nothing left beside bin";
}

TEST(FileSet, NewSetReplacesTheOldOwnerOnlyAndKeepsOtherEntries) {
    TempDir dir;
    Old_Set(dir);
    // A leftover temporary with the same name stem must be gone after a good run, even though it
    // is not part of the new set.
    dir.Write(QStringLiteral("bin/bank.bin.Ab12Cd"), "temporary of an older run");
    QString error;
    ASSERT_TRUE(plat::Write_Files_Together(dir.File(QStringLiteral("bin")), New_Set,
                                           QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                           &error))
        << error.toStdString();
    EXPECT_EQ(Set_In(dir), "new");
    EXPECT_FALSE(dir.Exists(QStringLiteral("bin/bank.bin.Ab12Cd")));
    // All three files get the owner-only mode that was asked for, 0600.
    for (const auto& f : New_Set) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.File("bin/" + f.Name)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f.Name.toStdString();
    }
    EXPECT_EQ(Beside_Bin(dir), QStringList{QStringLiteral("bin")});
}

// The set writer is unlike a single save: what stands in bin and is not a regular file, a link
// or a folder (a FIFO, a socket) is not carried into the new set, also when it has the name of
// a file of the set; the new set is written whole.
TEST(FileSet, FifoOrSocketInBinIsNotCarriedIntoTheNewSet) {
    TempDir dir;
    Old_Set(dir);
    // A FIFO stands where bank1.bin was. It is replaced by a regular file, and the extra FIFO and
    // the socket are not in the new bin at all.
    ASSERT_TRUE(QFile::remove(dir.File(QStringLiteral("bin/bank1.bin"))));
    ASSERT_TRUE(Make_Special(dir.File(QStringLiteral("bin/bank1.bin")), TSpecial::Fifo));
    ASSERT_TRUE(Make_Special(dir.File(QStringLiteral("bin/pipe")), TSpecial::Fifo));
    ASSERT_TRUE(Make_Special(dir.File(QStringLiteral("bin/sock")), TSpecial::Socket));
    QString error;
    ASSERT_TRUE(plat::Write_Files_Together(dir.File(QStringLiteral("bin")), New_Set,
                                           QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                           &error))
        << error.toStdString();
    EXPECT_EQ(Set_In(dir), "new");
    EXPECT_EQ(Kind_At(dir.File(QStringLiteral("bin/bank1.bin"))), QStringLiteral("file"));
    EXPECT_EQ(Kind_At(dir.File(QStringLiteral("bin/pipe"))), QStringLiteral("none"));
    EXPECT_EQ(Kind_At(dir.File(QStringLiteral("bin/sock"))), QStringLiteral("none"));
}

// A run killed at each step: before the exchange bin holds the old set, after it the new one,
// never a mix; the next run removes what the killed one left.
TEST(FileSet, KilledRunLeavesAWholeSetAndTheNextRunCleansUp) {
    // Syncs: one per file, the new folder, then the folder that holds bin (after the exchange).
    for (int kill_at = 1; kill_at <= int(New_Set.size()) + 2; ++kill_at) {
        TempDir dir;
        Old_Set(dir);
        // Each run is made in a forked child, which gets its own copy of the fault globals. The
        // parent therefore keeps the real calls for checking and for the clean-up run. _exit is
        // reached only if the kill did not happen, and the signal check below would then fail.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_calls = 0;
            g_fail_at = kill_at;
            g_kill = true;
            // Only sync can kill, so kill_at counts syncs. The loop goes up to the number of files
            // plus two.
            plat::Set_Save_Calls({[](int fd, const void* d, size_t n) { return ::write(fd, d, n); },
                                  Failing_Sync, [](int fd) { return ::close(fd); }});
            QString error;
            plat::Write_Files_Together(dir.File(QStringLiteral("bin")), New_Set, {}, &error);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must have died by SIGKILL at the chosen sync, not by a normal exit.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << kill_at;
        // Killed at syncs 1 to 4 (three files and the new folder), bin still holds the old set.
        // Killed at sync 5, which comes after the exchange, it holds the new set.
        const QString expected = kill_at <= int(New_Set.size()) + 1 ? "old" : "new";
        EXPECT_EQ(Set_In(dir), expected) << "killed at sync " << kill_at;
        // More than one entry means the killed run left its temporary folder next to bin. The next
        // run must remove it.
        EXPECT_GT(Beside_Bin(dir).size(), 1) << "the killed run left its temporary folder";

        QString error;
        ASSERT_TRUE(
            plat::Write_Files_Together(dir.File(QStringLiteral("bin")), New_Set, {}, &error))
            << error.toStdString();
        EXPECT_EQ(Set_In(dir), "new");
        EXPECT_EQ(Beside_Bin(dir), QStringList{QStringLiteral("bin")}) << kill_at;
    }
}

TEST(FileSet, OldSetMovedAwayByAKilledRunIsPutBack) {
    // Where folders cannot be exchanged in one step the old one is moved aside first; a run
    // killed right then leaves no bin, and the next run puts the old set back before it starts.
    TempDir dir;
    Old_Set(dir);
    // This recreates what a killed run leaves: the old set moved aside under a hidden name and a
    // half-written new folder, with no bin at all.
    ASSERT_TRUE(QDir(dir.Path()).rename(QStringLiteral("bin"), QStringLiteral(".bin.old-Xy12Zq")));
    dir.Write(QStringLiteral(".bin.new-Ab34Cd/bank.bin"), "half");
    // The next write fails at its first call. Even so, the old set must be back in bin and both
    // leftovers must be gone, so the recovery runs before the new set is written.
    plat::Set_Save_Calls(With_Write(Short_Then_Fail));
    g_calls = 0;
    g_fail_at = 1;
    g_kill = false;
    g_errno = ENOSPC;
    QString error;
    EXPECT_FALSE(plat::Write_Files_Together(dir.File(QStringLiteral("bin")), New_Set, {}, &error));
    plat::Reset_Save_Calls();
    EXPECT_EQ(Set_In(dir), "old");
    EXPECT_EQ(Beside_Bin(dir), QStringList{QStringLiteral("bin")});
}

TEST(FileSet, FullDiskLeavesTheOldSet) {
    // A larger disk than the single-save test, so the first one-file set fits but the 400000-byte
    // set cannot.
    Small_Disk disk(256);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
    const QString bin = disk.File(QStringLiteral("bin"));
    QString error;
    ASSERT_TRUE(plat::Write_Files_Together(bin, {{QStringLiteral("bank.bin"), "old"}}, {}, &error));
    const QList<plat::TNamed_File> big = {{QStringLiteral("bank.bin"), QByteArray(100000, 'a')},
                                          {QStringLiteral("bank1.bin"), QByteArray(300000, 'b')}};
    EXPECT_FALSE(plat::Write_Files_Together(bin, big, {}, &error));
    EXPECT_TRUE(error.contains(plat::System_Error_Text(ENOSPC))) << error.toStdString();
    // Only bank.bin is in bin with its old content. No part of bank1.bin was carried in by the
    // failed run.
    EXPECT_EQ(QDir(bin).entryList(QDir::Files), QStringList{QStringLiteral("bank.bin")});
    QByteArray back;
    ASSERT_TRUE(plat::Read_File(bin + QStringLiteral("/bank.bin"), back, &error));
    EXPECT_EQ(back, QByteArray("old"));
    // Only bin is left on the disk, with no temporary folder from the failed set.
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("bin")});
}

} // namespace
