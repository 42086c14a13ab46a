/*
 * Runs shell::Start_Program on small sh scripts written into a temporary folder. The tests check
 * how the parameter line is split into arguments, and that the call returns after its time-out
 * while the program keeps running. They also check the error box shown for a missing path or a
 * file that is not executable. Each test holds a ScriptedDialogs with the boxes it expects, if
 * any. The fixture zeroes the time-out in TearDown so a shortened wait set by one test does not
 * reach the next.
 */
#include "shell/Start_Program.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace {

using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// Puts an sh interpreter line before the body and gives only the owner read, write and execute
// rights, so the file can be started directly as a program.
QString Write_Script(const TempDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.Write(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

class StartProgramTest : public ::testing::Test {
  protected:
    // Zero undoes any wait set with Set_Start_Program_Timeout_For_Test, whatever the test set.
    void TearDown() override { shell::Set_Start_Program_Timeout_For_Test(0); }
    TempDir dir;
};

TEST_F(StartProgramTest, PassesArgumentsWithBlanksAndQuotesWithoutAShell) {
    const QString out = dir.File("args.txt");
    // The program name contains a blank, so the path must reach the system whole; the script
    // prints each argument it got in brackets, one per line, into args.txt.
    const QString prog = Write_Script(dir, "stand in.sh",
                                      "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" +
                                          out.toUtf8() + "'\n");
    ScriptedDialogs dialogs;
    // Double quotes group a blank-containing argument and keep its backslashes, \" inside a word
    // leaves a literal quote (say\"hi gives [say"hi]), and $HOME;ls, backquotes and * arrive
    // unexpanded, so no shell reads the line.
    shell::Start_Program(
        prog, "192.168.2.205 2007 \"C:\\My Conf\\bin\\bank.bin\" say\\\"hi $HOME;ls `x` *", 0);
    EXPECT_EQ(dir.Read("args.txt"),
              QByteArray("[192.168.2.205]\n[2007]\n[C:\\My Conf\\bin\\bank.bin]\n"
                         "[say\"hi]\n[$HOME;ls]\n[`x`]\n[*]\n"));
}

TEST_F(StartProgramTest, EmptyParameterLineGivesNoArguments) {
    const QString prog =
        Write_Script(dir, "count.sh", "echo $# > '" + dir.File("n.txt").toUtf8() + "'\n");
    ScriptedDialogs dialogs;
    // An empty parameter line gives $# of 0, not one empty argument.
    shell::Start_Program(prog, QString(), 1);
    EXPECT_EQ(dir.Read("n.txt"), QByteArray("0\n"));
}

TEST_F(StartProgramTest, ReturnsAfterTheTimeOutAndLeavesTheProgramRunning) {
    // 500 ms instead of the normal wait, so the call returns while the script is still sleeping
    // for 30 seconds.
    shell::Set_Start_Program_Timeout_For_Test(500);
    const QString pidFile = dir.File("pid.txt");
    const QString prog =
        Write_Script(dir, "slow.sh", "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 30\n");
    ScriptedDialogs dialogs;
    shell::Start_Program(prog, QStringLiteral("x"), 0);
    // The script writes its own PID and then execs sleep, so this PID is the sleeping process;
    // kill with signal 0 only probes it, and the SIGTERM afterwards ends it.
    const QByteArray pidText = dir.Read("pid.txt").trimmed();
    ASSERT_FALSE(pidText.isEmpty());
    const pid_t pid = static_cast<pid_t>(pidText.toLong());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), 0) << "the program should still be running";
    ::kill(pid, SIGTERM);
}

TEST_F(StartProgramTest, MissingProgramIsReportedInAnErrorBox) {
    // Text 1147 is replaced by a known heading and put back after the dialogs scope closes, so the
    // expected box is exact: heading, path and reason on separate lines.
    const QString saved = shell::Lang_Texts()[1147];
    shell::Lang_Texts()[1147] = QStringLiteral("Cannot start:");
    const QString prog = dir.File("no-updater.bin");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(plat::TMsgKind::Error, QStringLiteral("Cannot start:\n") + prog +
                                                  QStringLiteral("\nthe file does not exist"));
        shell::Start_Program(prog, QStringLiteral("a b"), 0);
    }
    shell::Lang_Texts()[1147] = saved;
}

TEST_F(StartProgramTest, AMissingProgramShowsInvisibleCharactersOfItsPathByTheirCode) {
    struct Case {
        QString name;
        QString shown;
    };
    // Zero-width and byte-order marks and a carriage return in the path appear as <U+XXXX> with
    // four hex digits, so a name that looks right but is not can be told apart in the box.
    const Case cases[] = {
        {QStringLiteral("up\u200Bdater.bin"), QStringLiteral("up<U+200B>dater.bin")},
        {QStringLiteral("\uFEFFupdater\r.bin"), QStringLiteral("<U+FEFF>updater<U+000D>.bin")},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.Expect(plat::TMsgKind::Error, shell::LT(1147) + QLatin1Char('\n') + dir.Path() +
                                                  QLatin1Char('/') + c.shown +
                                                  QStringLiteral("\nthe file does not exist"));
        shell::Start_Program(dir.File(c.name), QString(), 0);
        // Checks that this case's box was shown before the next case sets its own expectation.
        EXPECT_TRUE(dialogs.Done());
    }
}

TEST_F(StartProgramTest, FileThatIsNotAProgramIsReported) {
    // The text file exists but cannot be run, so the reason differs from the missing-file case.
    const QString path = dir.Write("readme.txt", "text\n");
    ScriptedDialogs dialogs;
    dialogs.Expect(plat::TMsgKind::Error,
                   shell::LT(1147) + QLatin1Char('\n') + path +
                       QStringLiteral("\nthe file is not an executable program"));
    shell::Start_Program(path, QString(), 0);
}

} // namespace
