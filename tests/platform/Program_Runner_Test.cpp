/*
 * Tests splitting one command line into arguments by the Windows rules and running a program while
 * waiting for it. Run_Program_And_Wait takes a path, an argument list, a time limit in
 * milliseconds, a flag and an optional function called during the wait. Its result reports whether
 * the program started and finished, its exit code and an error text.
 */
#include "platform/Program_Runner.h"
#include "support/Child_Wait.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The line to split and the arguments expected from it, in order.
struct SplitCase {
    const char* line;
    std::vector<const char*> args;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.line);
}

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, FollowsTheWindowsCommandLineRules) {
    const SplitCase& c = GetParam();
    QStringList expected;
    for (const char* a : c.args)
        expected << QString::fromUtf8(a);
    EXPECT_EQ(plat::Split_Command_Line(QString::fromUtf8(c.line)), expected) << c.line;
}

// Backslashes count only before a quote: 2n of them give n backslashes and the quote opens or
// closes quoting, 2n+1 give n and a literal quote. Inside quotes a doubled quote is one literal
// quote, and an unclosed quote runs to the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLineTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   \t ", {}},
                      SplitCase{"a b  c", {"a", "b", "c"}}, SplitCase{"\ta\tb ", {"a", "b"}},
                      SplitCase{"\"C:\\Program Files\\up.bin\" -x",
                                {"C:\\Program Files\\up.bin", "-x"}},
                      SplitCase{"a\"b c\"d e", {"ab cd", "e"}}, SplitCase{"\"\" x", {"", "x"}},
                      SplitCase{"a \"\"", {"a", ""}}, SplitCase{"\"a \"\"b\"\" c\"", {"a \"b\" c"}},
                      SplitCase{"a\\\\b c", {"a\\\\b", "c"}}, SplitCase{"a\\\"b", {"a\"b"}},
                      SplitCase{"a\\\\\"b c\"", {"a\\b c"}}, SplitCase{"a\\\\\\\"b", {"a\\\"b"}},
                      SplitCase{"\"unterminated text", {"unterminated text"}},
                      SplitCase{"192.168.2.205 2007 -w -r \"C:\\Conf\\bin\\bank.bin\"",
                                {"192.168.2.205", "2007", "-w", "-r", "C:\\Conf\\bin\\bank.bin"}}));

TEST(RunProgram, MissingProgramIsNotStarted) {
    testing_support::TempDir dir;
    // A path that does not exist gives started and finished both false, with an error text.
    const auto r = plat::Run_Program_And_Wait(dir.File("nothing-here"), {}, 1000, false);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(RunProgram, FileThatIsNoProgramIsNotStarted) {
    testing_support::TempDir dir;
    // A text file with no interpreter line and no execute permission is refused at start.
    const QString path = dir.Write("plain.txt", "just text\n");
    const auto r = plat::Run_Program_And_Wait(path, {}, 1000, false);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(RunProgram, ReportsTheExitCodeAndCallsThePump) {
    testing_support::TempDir dir;
    // The 0.1 s sleep keeps the child running long enough for the pump to be called at least once.
    const QString path = dir.Write("exit3.sh", "#!/bin/sh\nsleep 0.1\nexit 3\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int pumps = 0;
    const auto r = plat::Run_Program_And_Wait(path, {}, testing_support::Child_Wait_Ms(), true,
                                              [&] { ++pumps; });
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_GT(pumps, 0);
}

} // namespace
