// The harness writers (write-gsd, write-eds, export-bacnet-map) never replace what is not a
// regular file at their output path: a FIFO or a folder there ends the command with exit 1, the
// message naming the path and the kind on stderr, and the entry as it was. A link there is
// replaced by the file, and what it points to is kept.
#include "support/Harness_Run.h"
#include "support/Special_Files.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::Kind_At;
using testing_support::Kind_Name;
using testing_support::Make_Special;
using testing_support::Run_Harness;
using testing_support::TempDir;
using testing_support::TSpecial;

struct Writer {
    const char* name;
    // The command's arguments for the configuration folder and the output path.
    QStringList (*Args)(const QString& conf, const QString& out);
    // Writes what the command needs into the configuration folder.
    void (*Prepare)(const TempDir& dir);
};

const Writer Writers[] = {
    {"write-gsd",
     [](const QString& conf, const QString& out) {
         return QStringList{"write-gsd", "--device-type", "2", conf, out};
     },
     [](const TempDir& dir) {
         dir.Write(QStringLiteral("conf/pargen.xml"),
                   "<Par_Gen><Profi_NB_IN>10</Profi_NB_IN><Profi_NB_OUT>8</Profi_NB_OUT>"
                   "</Par_Gen>");
     }},
    {"write-eds",
     [](const QString& conf, const QString& out) {
         return QStringList{"write-eds", "--device-type",   "8", conf, out,
                            "--now",     "2024-03-05T10:30"};
     },
     [](const TempDir& dir) { QDir().mkpath(dir.File(QStringLiteral("conf"))); }},
    {"export-bacnet-map",
     [](const QString& conf, const QString& out) {
         return QStringList{"export-bacnet-map", conf, out};
     },
     [](const TempDir& dir) {
         dir.Write(QStringLiteral("conf/BACnet_SetAccess.xml"),
                   "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/></BACnet_to_Modbus>");
         dir.Write(QStringLiteral("conf/pargen.xml"), "<Par_Gen/>");
     }},
};

TEST(HarnessWriterTargets, FifoOrFolderAtTheOutputPathIsRefusedAndKept) {
    struct Target {
        TSpecial kind;
        const char* said;
    };
    const Target targets[] = {
        {TSpecial::Fifo, "it is a FIFO (named pipe), not a regular file"},
        {TSpecial::Folder, "it is a folder, not a regular file"},
    };
    for (const Writer& w : Writers) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(w.name) + " onto a " + Kind_Name(t.kind).toStdString());
            TempDir dir;
            w.Prepare(dir);
            const QString out = dir.File(QStringLiteral("out.file"));
            ASSERT_TRUE(Make_Special(out, t.kind));
            const auto r = Run_Harness(w.Args(dir.File(QStringLiteral("conf")), out));
            EXPECT_EQ(r.Code, 1);
            EXPECT_EQ(r.Err, QStringLiteral("Cannot write file \"%1\": %2; it was left as it is\n")
                                 .arg(out, QLatin1String(t.said)));
            EXPECT_EQ(Kind_At(out), Kind_Name(t.kind));
            if (t.kind == TSpecial::Folder) {
                EXPECT_TRUE(QDir(out).isEmpty());
            }
            EXPECT_EQ(QDir(dir.Path())
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot),
                      (QStringList{QStringLiteral("conf"), QStringLiteral("out.file")}))
                << "nothing created beside it";
        }
    }
}

TEST(HarnessWriterTargets, ALinkIsReplacedByTheFileAndWhatItPointsToKept) {
    for (const Writer& w : Writers) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        w.Prepare(dir);
        const QString fifo = dir.File(QStringLiteral("fifo"));
        ASSERT_TRUE(Make_Special(fifo, TSpecial::Fifo));
        const QString out = dir.File(QStringLiteral("out.file"));
        ASSERT_TRUE(QFile::link(fifo, out));
        const auto r = Run_Harness(w.Args(dir.File(QStringLiteral("conf")), out));
        EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
        EXPECT_EQ(Kind_At(out), QStringLiteral("file"));
        EXPECT_FALSE(dir.Read(QStringLiteral("out.file")).isEmpty());
        EXPECT_EQ(Kind_At(fifo), QStringLiteral("fifo"));
    }
}

} // namespace
