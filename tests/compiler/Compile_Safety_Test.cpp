// What the compile does with files written by hand or by other programs and with a disk that
// fails: the root of every file is its first element, inputs are bounded, and the bin folder
// holds a whole set of bank files, owner-only.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/FileIO.h"
#include "platform/FileIO_Calls.h"
#include "shell/File_Bounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace compiler;
using namespace compiler_test;

namespace {

constexpr int Station_Record = 2048 + 3 * 20; // station record of address 3 in bank.bin
// Records take 2560 bytes after the first 2048. The watchdog factors sit at bytes 2 and 3 of the
// Set_Prm that follows them.
constexpr int Watchdog = 2048 + 2560 + 2;     // the two watchdog factors in its Set_Prm

// Net_Profi.xml with an XML declaration in front, or Profi_Opt.xml with a comment, used to
// compile as if the file were absent (no slaves, default watchdog).
TEST(CompileRoot, NodesBeforeTheRootAreSkipped) {
    const char* const heads[] = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                                 "<!-- edited by hand -->", "<?pi x?>\n<!--c-->"};
    for (const char* head : heads) {
        TConf conf;
        One_Slave_Conf(conf);
        // The head goes in front of the file One_Slave_Conf wrote, so only the leading nodes
        // differ from a plain compile.
        conf.Net_Raw(head + conf.Read(QStringLiteral("Net_Profi.xml")));
        // The watchdog is written first so that the head can be prepended to an existing
        // Profi_Opt.xml.
        conf.Opt(QStringLiteral("0x20"), QStringLiteral("0x05"));
        conf.Write(QStringLiteral("Profi_Opt.xml"),
                   head + conf.Read(QStringLiteral("Profi_Opt.xml")));
        std::vector<TBank_File> files;
        const TCompile_Result r = Compile_Images(conf.Dir(), 2, files);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QByteArray bank = files.at(0).Data;
        EXPECT_EQ(U8(bank, Station_Record), 4) << head << ": the slave is compiled";
        // Matches the factors passed to Opt, which shows the options root was found after the
        // head.
        EXPECT_EQ(bank.mid(Watchdog, 2), Bytes({0x20, 0x05})) << head;
    }
}

TEST(CompileBounds, MoreSlavesThanANetworkHoldsAreRefused) {
    TConf conf;
    One_Slave_Conf(conf);
    // 128 empty Device elements, one more than the limit of 127 quoted in the expected error.
    QByteArray net =
        "<NETWORK_PROFIBUS>" + QByteArray("<Device/>").repeated(128) + "</NETWORK_PROFIBUS>";
    conf.Net_Raw(net);
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Error in a configuration file: Net_Profi.xml, element "
                                      "\"NETWORK_PROFIBUS\": 128 slaves; at most 127 are "
                                      "allowed."));
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
}

TEST(CompileBounds, DeepHugeLinkedAndFifoFilesAreRefusedQuickly) {
    struct Case {
        const char* what;
        std::function<void(const TConf&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"deep",
         [](const TConf& c) {
             // 80000 levels of nesting, far beyond the depth limit of 64 that the error names.
             c.Net_Raw(QByteArray("<a>").repeated(80000) + QByteArray("</a>").repeated(80000));
         },
         "deeper than 64"},
        {"huge",
         [](const TConf& c) {
             // Padding of exactly the guard size plus the root tags makes the file larger than the
             // guard.
             c.Net_Raw("<NETWORK_PROFIBUS>" +
                       QByteArray(shell::Size_Guard(shell::TFile_Kind::Net_Profi), ' ') +
                       "</NETWORK_PROFIBUS>");
         },
         "larger than"},
        {"link to a device",
         [](const TConf& c) {
             // Removed first because QFile::link does not replace an existing file.
             QFile::remove(c.Dir() + QStringLiteral("/Profi_Opt.xml"));
             QFile::link(QStringLiteral("/dev/zero"), c.Dir() + QStringLiteral("/Profi_Opt.xml"));
         },
         "not a regular file"},
        {"fifo",
         [](const TConf& c) {
             // A fifo with no writer would block an ordinary open or read, so this case also tests
             // the 20-second bound.
             QFile::remove(c.Dir() + QStringLiteral("/pargen.xml"));
             ::mkfifo(QFile::encodeName(c.Dir() + QStringLiteral("/pargen.xml")).constData(), 0600);
         },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        TConf conf;
        One_Slave_Conf(conf);
        c.make(conf);
        QElapsedTimer timer;
        timer.start();
        const TCompile_Result r = Compile_And_Write(conf.Dir(), 2);
        EXPECT_LT(timer.elapsed(), 20000) << c.what;
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.reason))) << r.error.toStdString();
        EXPECT_FALSE(conf.Exists(QStringLiteral("bin"))) << c.what;
    }
}

// A captureless lambda cannot hold a counter, so the count of write calls lives at namespace scope
// and is reset before use.
int g_writes = 0;

TEST(CompileFiles, SecondFileThatCannotBePlacedLeavesTheOldSet) {
    TConf conf;
    One_Slave_Conf(conf);
    conf.Write(QStringLiteral("bin/bank.bin"), "old bank");
    conf.Write(QStringLiteral("bin/bank1.bin"), "old bank1");
    g_writes = 0;
    // The first write call succeeds and every later one fails with ENOSPC, so the failure lands
    // after at least one file has started.
    plat::Set_Save_Calls({[](int fd, const void* d, size_t n) -> ssize_t {
                              if (++g_writes < 2) return ::write(fd, d, n);
                              errno = ENOSPC;
                              return -1;
                          },
                          [](int fd) { return ::fsync(fd); }, [](int fd) { return ::close(fd); }});
    // Type 14 produces bank.bin, bank1.bin and bank2.bin, so there is a second file to fail.
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 14);
    // Restored right after the compile so that later tests write through the real calls.
    plat::Reset_Save_Calls();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QLatin1String("bank1.bin")) &&
                r.error.contains(plat::System_Error_Text(ENOSPC)))
        << r.error.toStdString();
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank.bin")), QByteArray("old bank"));
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank1.bin")), QByteArray("old bank1"));
    // Hidden entries are listed too, so a leftover temporary folder would show. Profi_Opt.xml is
    // absent because One_Slave_Conf never writes it.
    EXPECT_EQ(QDir(conf.Dir())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("GSD_File"), QStringLiteral("Net_Profi.xml"),
                           QStringLiteral("bin"), QStringLiteral("pargen.xml")}))
        << "no temporary folder is left";
}

TEST(CompileFiles, BankFilesAreOwnerOnly) {
    TConf conf;
    One_Slave_Conf(conf);
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 6);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.files.size(), 3);
    for (const QString& name : r.files) {
        struct stat st {};
        ASSERT_EQ(
            ::stat(QFile::encodeName(conf.Dir() + QStringLiteral("/bin/") + name).constData(), &st),
            0);
        // Only the permission bits are compared, masking out the file type bits of st_mode.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name.toStdString();
    }
}

} // namespace
