/*
 * Checks shell::Str_To_Int against one table of texts, each paired with the int32 it must give or
 * with nullopt for a refusal. Every case is read twice: once as a whole string and once as a view
 * cut out of a longer string.
 */
#include "shell/Comon.h"

#include <gtest/gtest.h>

namespace {

struct IntCase {
    const char* text;
    std::optional<int32_t> expected;
};

// Only the quoted input is printed, so a failing case shows its text.
void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class StrToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTest, ReadsTheProgramWideIntegerRule) {
    const IntCase& c = GetParam();
    EXPECT_EQ(shell::Str_To_Int(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// A view of part of a longer text reads only that part: the digits around it do not count.
TEST_P(StrToIntTest, ReadsAViewOfPartOfAText) {
    const IntCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const QString around = QStringLiteral("7") + text + QStringLiteral("9");
    // mid(1, size) skips the leading "7" and stops before the trailing "9". For example, "42"
    // viewed inside "7429" must still read 42.
    EXPECT_EQ(shell::Str_To_Int(QStringView(around).mid(1, text.size())), c.expected) << c.text;
}

// Leading blanks pass but trailing ones do not. The prefixes 0x, x and $ read hexadecimal.
// "$FFFFFFFF" gives -1, while "2147483648" in decimal is refused. The cases are named case0, case1
// and so on by index.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntTest,
    ::testing::Values(IntCase{"0", 0}, IntCase{"42", 42}, IntCase{"  42", 42},
                      IntCase{"42 ", std::nullopt}, IntCase{"-17", -17}, IntCase{"+5", 5},
                      IntCase{"0x1E", 30}, IntCase{"0X1e", 30}, IntCase{"x0A", 10},
                      IntCase{"$FF", 255}, IntCase{"$FFFFFFFF", -1},
                      IntCase{"$100000000", std::nullopt}, IntCase{"2147483647", 2147483647},
                      IntCase{"2147483648", std::nullopt}, IntCase{"-2147483648", INT32_MIN},
                      IntCase{"", std::nullopt}, IntCase{" ", std::nullopt},
                      IntCase{"0x", std::nullopt}, IntCase{"12a", std::nullopt},
                      IntCase{"1.5", std::nullopt}, IntCase{"\xd9\xa3", std::nullopt}),
    [](const ::testing::TestParamInfo<IntCase>& p) { return "case" + std::to_string(p.index); });

} // namespace
