// The parameter line reaches the updater through the program runner's line splitter: every
// argument must come back whole, whatever blanks, quotes or backslashes its path holds.
#include "compiler/UBootTCP_Update.h"
#include "platform/Program_Runner.h"

#include <gtest/gtest.h>

namespace {

TEST(BootTcpParameterLine, SplitsBackIntoExactlyTheArguments) {
    const QString paths[] = {
        "/opt/tool/MASTER", "/home/ann/My Tool/MASTER",        "/tmp/Plant \"North\" 1",
        "/tmp/a\\b c",      "/tmp/ends with backslash\\",      "/tmp/two\\\\\"quoted\"\\\\",
        "/tmp/tab\there",   "/tmp/'single' & $(not run) ; `x`"};
    for (const QString& master : paths) {
        for (const QString& conf : paths) {
            for (int type : {2, 5}) {
                const QStringList args = compiler::Updater_Arguments(
                    type, {10, 0, 0, 7}, {true, false, true, false}, master, conf);
                ASSERT_EQ(args.size(), 8);
                const QString line = compiler::Updater_Parameter_Line(args);
                EXPECT_EQ(plat::Split_Command_Line(line), args) << line.toStdString();
            }
        }
    }
}

TEST(BootTcpParameterLine, SingleArgumentsRoundTrip) {
    for (const QString& a : {QString(), QString("\""), QString("\\"), QString("\\\""), QString(" "),
                             QString("a\"\"b"), QString("x\\\\")}) {
        EXPECT_EQ(plat::Split_Command_Line(compiler::Quote_Argument(a)), QStringList{a})
            << a.toStdString();
    }
}

} // namespace
