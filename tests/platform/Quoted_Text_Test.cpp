// User text as messages quote it: invisible characters shown by their code, long texts cut.
#include "platform/Quoted_Text.h"

#include <gtest/gtest.h>

namespace {

// limit is the most characters the shown text may hold before the ellipsis, and shown is the text
// expected back.
struct QuoteCase {
    const char* name;
    QString text;
    qsizetype limit;
    QString shown;
};

// Joins count copies of piece.
QString Repeat(const QString& piece, int count) {
    QString s;
    for (int i = 0; i < count; ++i)
        s += piece;
    return s;
}

TEST(QuotedText, ShowsInvisibleCharactersAndCutsLongTexts) {
    const QChar nul(u'\0');
    // This pair of UTF-16 units counts as one character toward a limit, as the row with limit 4
    // shows by keeping "abc" and one whole pair.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    const QString ellipsis(QChar(0x2026));
    // Controls, bidirectional marks, noncharacters, format characters and fillers that draw
    // nothing become <U+hex>, with a surrogate pair given as one code such as U+E0041. Visible
    // spaces, combining marks and letters stay as they are.
    const QuoteCase cases[] = {
        {"plain text stands", QStringLiteral("Slave1.gsd"), 80, QStringLiteral("Slave1.gsd")},
        {"empty", QString(), 80, QString()},
        {"a NUL", QStringLiteral("a") + nul + QStringLiteral("b"), 80,
         QStringLiteral("a<U+0000>b")},
        {"tab, line feed, carriage return", QStringLiteral("\t\n\r"), 80,
         QStringLiteral("<U+0009><U+000A><U+000D>")},
        {"escape of a terminal colour", QStringLiteral("\x1b[31mred"), 80,
         QStringLiteral("<U+001B>[31mred")},
        {"delete and a C1 control", QString(QChar(0x7F)) + QChar(0x85), 80,
         QStringLiteral("<U+007F><U+0085>")},
        {"right-to-left override and line separator", QString(QChar(0x202E)) + QChar(0x2028), 80,
         QStringLiteral("<U+202E><U+2028>")},
        {"isolate and mark", QString(QChar(0x2067)) + QChar(0x200F), 80,
         QStringLiteral("<U+2067><U+200F>")},
        {"not characters", QString(QChar(0xFFFE)) + QChar(0xFFFF), 80,
         QStringLiteral("<U+FFFE><U+FFFF>")},
        {"a lone surrogate half", QStringLiteral("x") + QChar(0xD800), 80,
         QStringLiteral("x<U+D800>")},
        {"zero-width space between digits", QStringLiteral("1") + QChar(0x200B) + u'2', 80,
         QStringLiteral("1<U+200B>2")},
        {"byte-order mark, soft hyphen, word joiner",
         QString(QChar(0xFEFF)) + QChar(0x00AD) + QChar(0x2060), 80,
         QStringLiteral("<U+FEFF><U+00AD><U+2060>")},
        {"joiners and other format characters",
         QString(QChar(0x200C)) + QChar(0x200D) + QChar(0x0600) + QChar(0x180E) + QChar(0xFFF9), 80,
         QStringLiteral("<U+200C><U+200D><U+0600><U+180E><U+FFF9>")},
        {"a format character of two units", QStringLiteral("a") + QChar(0xDB40) + QChar(0xDC41), 80,
         QStringLiteral("a<U+E0041>")},
        {"noncharacters of every plane", QString(QChar(0xFDD0)) + QChar(0xD83F) + QChar(0xDFFE), 80,
         QStringLiteral("<U+FDD0><U+1FFFE>")},
        {"fillers, joiners and selectors that draw nothing",
         QString(QChar(0x3164)) + QChar(0x034F) + QChar(0xFE0F) + QChar(0x115F), 80,
         QStringLiteral("<U+3164><U+034F><U+FE0F><U+115F>")},
        {"spaces and combining marks that show stand",
         QStringLiteral("e") + QChar(0x0301) + QChar(0x00A0) + QChar(0x3000) + u'-', 80,
         QStringLiteral("e") + QChar(0x0301) + QChar(0x00A0) + QChar(0x3000) + u'-'},
        {"letters of other scripts stand", QString::fromUtf8("Zähler Ω 計数 ") + emoji, 80,
         QString::fromUtf8("Zähler Ω 計数 ") + emoji},
        {"exactly the limit", Repeat(QStringLiteral("a"), 80), 80, Repeat(QStringLiteral("a"), 80)},
        {"one more than the limit", Repeat(QStringLiteral("a"), 81), 80,
         Repeat(QStringLiteral("a"), 80) + ellipsis},
        {"seventy thousand characters", Repeat(QStringLiteral("N"), 70000), 80,
         Repeat(QStringLiteral("N"), 80) + ellipsis},
        {"a pair is never split", QStringLiteral("abc") + emoji + emoji, 4,
         QStringLiteral("abc") + emoji + ellipsis},
        {"a code is never split", QStringLiteral("ab") + nul, 9, QStringLiteral("ab") + ellipsis},
        {"a code that fits", QStringLiteral("ab") + nul, 10, QStringLiteral("ab<U+0000>")},
        {"many NULs are cut too", Repeat(nul, 70000), 20,
         QStringLiteral("<U+0000><U+0000>") + ellipsis},
    };
    for (const QuoteCase& c : cases)
        EXPECT_EQ(plat::Quoted_Text(c.text, c.limit), c.shown) << c.name;
}

TEST(QuotedText, DefaultLimitsForTextsAndPaths) {
    const QString longName(70000, QLatin1Char('x'));
    // With no limit given, Quoted_Text cuts at Quoted_Text_Limit.
    const QString quoted = plat::Quoted_Text(longName);
    EXPECT_EQ(quoted, QString(plat::Quoted_Text_Limit, QLatin1Char('x')) + QChar(0x2026));
    const QString path = QStringLiteral("/home/user/PROJECTS/") + QString(300, QLatin1Char('p'));
    // The path is 20 + 300 = 320 characters, so Quoted_Path_Limit is at least that.
    EXPECT_EQ(plat::Quoted_Path(path), path) << "a path of a few hundred characters stands";
    // A cut path keeps Quoted_Path_Limit characters and adds one ellipsis.
    EXPECT_EQ(plat::Quoted_Path(longName).size(), plat::Quoted_Path_Limit + 1);
    // Visible_Text replaces codes but never cuts, even at 70000 characters.
    EXPECT_EQ(plat::Visible_Text(longName + QChar(u'\0')), longName + QStringLiteral("<U+0000>"));
}

TEST(QuotedText, NamesWholeUpToTheirLimit) {
    // A 4096-character name is shown whole, its tab as a code; at 4097 characters it is cut like
    // any text at Quoted_Text_Limit.
    const QString name = QString(4095, QLatin1Char('n')) + QChar(u'\t');
    EXPECT_EQ(plat::Name_Text(name), QString(4095, QLatin1Char('n')) + QStringLiteral("<U+0009>"));
    EXPECT_EQ(plat::Name_Text(name + QLatin1Char('n')),
              QString(plat::Quoted_Text_Limit, QLatin1Char('n')) + QChar(0x2026))
        << "longer: from a damaged file";
}

} // namespace
