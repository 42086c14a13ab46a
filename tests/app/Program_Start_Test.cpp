// The built program starts offscreen on the folders of --program-dir and refuses options it
// cannot run with.
#include "support/Child_Wait.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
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
    ASSERT_TRUE(testing_support::Wait_For_Child_Start(p));
    QElapsedTimer clock;
    clock.start();
    // Until the program has made its folders, or has ended.
    while (!dir.Exists(QStringLiteral("LANGUAGE")) &&
           clock.elapsed() < testing_support::Child_Wait_Ms() && !p.waitForFinished(20)) {
    }
    for (const char* d : {"MASTER", "PROJECTS", "SETTING", "LANGUAGE"})
        EXPECT_TRUE(dir.Exists(QString::fromLatin1(d))) << d;
    // The program does not end by itself: it runs on for its user.
    EXPECT_FALSE(p.waitForFinished(200));
    EXPECT_EQ(p.state(), QProcess::Running);
    p.kill();
    testing_support::Wait_For_Child(p);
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
        ASSERT_TRUE(testing_support::Wait_For_Child(p));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardError().contains(c.message));
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
