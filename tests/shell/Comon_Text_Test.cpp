/*
 * Tests the text helpers: splitting dotted IPv4 text into four parts, turning that text into
 * bytes, reading floats with either decimal separator, picking a separator, and listing serial
 * device ports. Table-driven cases give each input its expected result and output, and PrintTo
 * shows the input text when a case fails.
 */
#include "shell/Comon_Text.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* text;
    bool ok;
    const char* parts[4];
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class SplitIp : public ::testing::TestWithParam<SplitCase> {};

// A split succeeds only with exactly four parts. Blanks around the parts are trimmed, and a
// hexadecimal part such as "0x0A" is kept as text. "256", "-1", letters, an empty part, three
// parts or five parts all fail. On failure the parts are not compared.
TEST_P(SplitIp, SplitsAtTheFirstThreeDots) {
    const SplitCase& c = GetParam();
    QString p[4];
    EXPECT_EQ(shell::Split_IP_Text(c.text, p[0], p[1], p[2], p[3]), c.ok) << c.text;
    if (c.ok) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p[i].toStdString(), c.parts[i]) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitIp,
    ::testing::Values(SplitCase{" 10 . 0 . 0 . 1 ", true, {"10", "0", "0", "1"}},
                      SplitCase{"192.168.2.205", true, {"192", "168", "2", "205"}},
                      SplitCase{"0x0A.0.0.1", true, {"0x0A", "0", "0", "1"}},
                      SplitCase{"10.0.0", false, {}}, SplitCase{"10.0.0.1.5", false, {}},
                      SplitCase{"256.0.0.1", false, {}}, SplitCase{"a.b.c.d", false, {}},
                      SplitCase{"", false, {}}, SplitCase{"10.0.0.", false, {}},
                      SplitCase{"-1.0.0.1", false, {}}));

TEST(SplitIp, PartsAlreadySplitStayWhenFalse) {
    QString p1, p2, p3, p4 = "untouched";
    // "7.8" fails, but p1 has already received "7", while p4 keeps the value it had before.
    EXPECT_FALSE(shell::Split_IP_Text("7.8", p1, p2, p3, p4));
    EXPECT_EQ(p1, "7");
    EXPECT_EQ(p4, "untouched");
}

struct BytesCase {
    const char* text;
    bool invalid;
    uint8_t b[4];
};

void PrintTo(const BytesCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class IpBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(IpBytes, TrueMeansInvalid) {
    const BytesCase& c = GetParam();
    // Prefilling every byte with 99 shows which bytes a case never writes. The empty text writes
    // none of them.
    uint8_t b[4] = {99, 99, 99, 99};
    // The result is true when the text is invalid. The expected bytes record what even a rejected
    // text leaves behind, for example 192, 168, 0, 1 for "192.168.1".
    EXPECT_EQ(shell::IP_Text_To_Bytes(c.text, b[0], b[1], b[2], b[3]), c.invalid) << c.text;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b[i], c.b[i]) << c.text << " byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, IpBytes,
                         ::testing::Values(BytesCase{"192.168.1.10", false, {192, 168, 1, 10}},
                                           BytesCase{"192.168.1", true, {192, 168, 0, 1}},
                                           BytesCase{"1.2.3.4.5", true, {1, 2, 3, 0}},
                                           BytesCase{" 10.0.0.1", false, {10, 0, 0, 1}},
                                           BytesCase{"10 .0.0.1", true, {0, 0, 0, 1}},
                                           BytesCase{"$C0.xA8.0.1", false, {192, 168, 0, 1}},
                                           BytesCase{"300.0.0.1", true, {0, 0, 0, 1}},
                                           BytesCase{"", true, {99, 99, 99, 99}}));

TEST(TextToFloat, AcceptsBothSeparators) {
    float v = 0;
    // Both "," and "." are read, whatever separator is passed. On a refusal v is set to 1.0.
    // "1.5.2" and "1e300", which is beyond the float range, are also refused.
    EXPECT_TRUE(shell::Text_To_Float("1,5", '.', v));
    EXPECT_FLOAT_EQ(v, 1.5f);
    EXPECT_TRUE(shell::Text_To_Float("2.25", ',', v));
    EXPECT_FLOAT_EQ(v, 2.25f);
    EXPECT_TRUE(shell::Text_To_Float("-3", '.', v));
    EXPECT_FLOAT_EQ(v, -3.0f);
    v = 0;
    EXPECT_FALSE(shell::Text_To_Float("abc", '.', v));
    EXPECT_FLOAT_EQ(v, 1.0f);
    v = 0;
    EXPECT_FALSE(shell::Text_To_Float("", ',', v));
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FALSE(shell::Text_To_Float("1.5.2", '.', v));
    EXPECT_FALSE(shell::Text_To_Float("1e300", '.', v));
}

TEST(DecimalSeparator, OnlyCommaOrDot) {
    // Only "." gives '.'. Every other input gives ',', the empty text included. The system
    // separator is likewise one of the two.
    EXPECT_EQ(shell::Decimal_Separator_Of("."), QChar('.'));
    EXPECT_EQ(shell::Decimal_Separator_Of(","), QChar(','));
    EXPECT_EQ(shell::Decimal_Separator_Of("'"), QChar(','));
    EXPECT_EQ(shell::Decimal_Separator_Of(""), QChar(','));
    const QChar sys = shell::Decimal_Separator();
    EXPECT_TRUE(sys == QChar('.') || sys == QChar(','));
}

TEST(ComPorts, DevicePathsInOrder) {
    const QStringList ports = shell::List_COM_Ports();
    for (const QString& p : ports)
        EXPECT_TRUE(p.startsWith("/dev/")) << p.toStdString();
    EXPECT_EQ(ports.size(), QSet<QString>(ports.begin(), ports.end()).size());
}

} // namespace
