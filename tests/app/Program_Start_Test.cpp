// The built program starts offscreen on the folders of --program-dir and refuses options it
// cannot run with.
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString Built_Program() {
    const QStringList found = QDir(QStringLiteral(PLENDOR_BIN_DIR))
                                  .entryList({QStringLiteral("configurator-dt*")}, QDir::Files);
    return found.isEmpty() ? QString() : QStringLiteral(PLENDOR_BIN_DIR "/") + found.first();
}

TEST(ProgramStart, CreatesItsFoldersInTheProgramDirAndRuns) {
    const QString program = Built_Program();
    if (program.isEmpty()) GTEST_SKIP() << "no program built";
    testing_support::TempDir dir;
    QProcess p;
    p.start(program, {QStringLiteral("--program-dir"), dir.Path()});
    ASSERT_TRUE(p.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while (!dir.Exists(QStringLiteral("LANGUAGE")) && clock.elapsed() < 20000)
        QThread::msleep(20);
    for (const char* d : {"MASTER", "PROJECTS", "SETTING", "LANGUAGE"})
        EXPECT_TRUE(dir.Exists(QString::fromLatin1(d))) << d;
    QThread::msleep(200);
    EXPECT_EQ(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished(5000);
}

// Options the program cannot run with end it at once with exit code 2 and a message, creating
// nothing.
TEST(ProgramStart, UnusableOptionsAreRefused) {
    const QString program = Built_Program();
    if (program.isEmpty()) GTEST_SKIP() << "no program built";
    testing_support::TempDir dir;
    const QString missing = dir.Path() + QStringLiteral("/missing");
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--no-such-option")}, "usage:"},
        {{QStringLiteral("--program-dir"), missing}, "is not an existing folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QProcess p;
        p.start(program, c.args);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardError().contains(c.message));
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
