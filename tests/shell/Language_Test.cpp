/*
 * Exercises Read_Language_File and Load_Language, which fill the global table Lang_Texts that LT
 * reads. LanguageFileTest resets the table to the built-in texts and marks six probe entries with
 * k_before. It then writes one test.lng and reads it; an entry still holding k_before shows that
 * its line was ignored. The parameterised cases pin which lines change an entry and what text they
 * leave. Other tests cover encodings, line ends, and how Load_Language picks a file and lays it
 * over the built-in texts. Every fixture restores the default texts in TearDown.
 */
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

// Entries used as probes start with these texts so that a change is visible.
const QString k_before = QStringLiteral("<built-in>");

class LanguageFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Load_Default_Texts();
        // The probes sit on both sides of the 2299/2300 edge, so a line that writes past the
        // accepted range shows up.
        for (int n : {1, 5, 12, 2299, 2300, 2399})
            shell::Lang_Texts()[n] = k_before;
    }
    void TearDown() override { shell::Load_Default_Texts(); }
    // Apply only writes test.lng, replacing the previous one, and reads it. It restores no probes,
    // which is why the UTF-16 test calls SetUp again for each case.
    void Apply(const QByteArray& content) {
        shell::Read_Language_File(dir.Write(QStringLiteral("test.lng"), content));
    }
    TempDir dir;
};

// One line of a language file, the entry it is checked against, and the text that entry must then
// hold.
struct LineCase {
    const char* line; // UTF-8; written with the UTF-8 mark
    int entry;
    const char* expected; // nullptr: the entry keeps its text
};

// gtest uses this to name each parameter in failure output.
void PrintTo(const LineCase& c, std::ostream* os) {
    // The line as written (UTF-8 kept), a tab as \t.
    *os << "entry " << c.entry << ", line \"" << QByteArray(c.line).replace('\t', "\\t").constData()
        << '"';
}

class LanguageLineTest : public LanguageFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LanguageLineTest, AppliesTheLineRules) {
    const LineCase& c = GetParam();
    // Every line gets the UTF-8 mark in front and a CRLF end, so each case also passes through
    // mark detection and CR removal.
    Apply(QByteArray("\xEF\xBB\xBF") + c.line + "\r\n");
    const QString expected = c.expected ? QString::fromUtf8(c.expected) : k_before;
    EXPECT_EQ(shell::LT(c.entry).toStdString(), expected.toStdString()) << c.line;
    // No line, however malformed, may grow or shrink the table.
    EXPECT_EQ(shell::Lang_Texts().size(), shell::Lang_Text_Count);
}

// Some cases are easy to misread. "STR12=Open" with no blanks leaves entry 12 alone and lands in
// entry 1. "$C" and "0x5" are read as hexadecimal (12 and 5). A value that is empty or only blanks
// leaves the entry alone, while "/#/ note" or an empty pilcrow pair sets it to an empty text.
// Lines for 2300 and 2399 are ignored, although those entries exist as probes.
INSTANTIATE_TEST_SUITE_P(
    Lines, LanguageLineTest,
    ::testing::Values(
        LineCase{"STR12 = Open", 12, "Open"}, LineCase{" \t STR12 = Open \t ", 12, "Open"},
        LineCase{"STR12=Open", 1, "Open"}, LineCase{"STR12=Open", 12, nullptr},
        LineCase{"STR 12 = Open", 12, "Open"}, LineCase{"str12 = Open", 12, nullptr},
        LineCase{"STR2299 = x", 2299, "x"}, LineCase{"STR2300 = x", 2300, nullptr},
        LineCase{"STR2399 = x", 2399, nullptr}, LineCase{"STR-1 = x", 1, nullptr},
        LineCase{"STRx = y", 1, nullptr}, LineCase{"STR12 Open", 12, nullptr},
        LineCase{"STR0x5 = hex", 5, "hex"}, LineCase{"STR$C = dollar", 12, "dollar"},
        LineCase{"STR5 = a = b", 5, "a = b"}, LineCase{"STR5 = Text /#/ note", 5, "Text"},
        LineCase{"STR5 =", 5, nullptr}, LineCase{"STR5 =    ", 5, nullptr},
        LineCase{"STR5 = /#/ note", 5, ""}, LineCase{"STR5 = \xC2\xB6\xC2\xB6", 5, ""},
        LineCase{"STR5 = \xC2\xB6  Text \xC2\xB6 rest", 5, "  Text "},
        LineCase{"STR5 = Text\xC2\xB6", 5, "Text"},
        LineCase{"STR5 = \xC2\xB6 a /#/ b \xC2\xB6", 5, " a"},
        LineCase{"STR5 = \xC2\xB6 PROFIBUS \xC2\xB6", 5, " PROFIBUS "},
        LineCase{"STR5 = caf\xC3\xA9 \xE2\x82\xAC", 5, "caf\xC3\xA9 \xE2\x82\xAC"},
        LineCase{"STR5x = y", 5, nullptr}, LineCase{"STR5  = two blanks", 5, "two blanks"},
        LineCase{"STR = empty number", 1, nullptr}, LineCase{"[Header]", 5, nullptr}));

TEST_F(LanguageFileTest, TheLastLineForAnEntryWins) {
    Apply("STR5 = first\nSTR5 = second\n");
    EXPECT_EQ(shell::LT(5), QStringLiteral("second"));
}

// The last line has no line end at all and must still be read.
TEST_F(LanguageFileTest, LineEndsCrLfLfAndCrAreAllLineEnds) {
    Apply("STR1 = one\r\nSTR5 = five\rSTR12 = twelve\nSTR2299 = last");
    EXPECT_EQ(shell::LT(1), QStringLiteral("one"));
    EXPECT_EQ(shell::LT(5), QStringLiteral("five"));
    EXPECT_EQ(shell::LT(12), QStringLiteral("twelve"));
    EXPECT_EQ(shell::LT(2299), QStringLiteral("last"));
}

TEST_F(LanguageFileTest, BadLinesDoNotStopTheRestOfTheFile) {
    // A line with no '=', a number too large for an int and an empty line are each skipped; the
    // lines after them still apply.
    Apply("garbage\nSTR99999999999 = big\nSTR5 = kept\n\n");
    EXPECT_EQ(shell::LT(5), QStringLiteral("kept"));
}

TEST_F(LanguageFileTest, FileWithoutMarkIsWindows1252) {
    // 0x80 is the euro sign, 0xE9 e-acute and 0xB6 the pilcrow in Windows-1252.
    Apply("STR5 = \x80 caf\xE9\nSTR12 = \xB6 x \xB6\n");
    EXPECT_EQ(shell::LT(5), QString::fromUtf8("\xE2\x82\xAC caf\xC3\xA9"));
    EXPECT_EQ(shell::LT(12), QStringLiteral(" x "));
}

// UTF-16 files with their byte-order mark, in either byte order.
TEST_F(LanguageFileTest, Utf16WithMark) {
    const struct {
        const char* name;
        bool big_endian;
        const char* text; // UTF-8, written as UTF-16
        int entry;
        const char* entry_text;
        int second;
        const char* second_text;
    } cases[] = {
        {"LittleEndian", false,
         "STR5 = \xD0\x9F\xD1\x80\xD0\xB8\r\nSTR12 = \xC2\xB6 a \xC2\xB6\r\n", 5,
         "\xD0\x9F\xD1\x80\xD0\xB8", 12, " a "},
        {"BigEndian", true, "STR5 = \xE4\xB8\xAD\xE6\x96\x87\nSTR1 = x", 5,
         "\xE4\xB8\xAD\xE6\x96\x87", 1, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // each case starts from the built-in texts and the probes
        // The mark matches the chosen byte order, and every code unit then follows in that order.
        QByteArray data(c.big_endian ? "\xFE\xFF" : "\xFF\xFE");
        // Each QChar is written as exactly one two-byte unit, so the case texts must stay within
        // single UTF-16 units.
        for (QChar ch : QString::fromUtf8(c.text)) {
            const char high = static_cast<char>(ch.unicode() >> 8);
            const char low = static_cast<char>(ch.unicode() & 0xFF);
            data.append(c.big_endian ? high : low);
            data.append(c.big_endian ? low : high);
        }
        Apply(data);
        EXPECT_EQ(shell::LT(c.entry), QString::fromUtf8(c.entry_text));
        EXPECT_EQ(shell::LT(c.second), QString::fromUtf8(c.second_text));
    }
}

TEST_F(LanguageFileTest, MissingFileChangesNothing) {
    // A file that does not exist must leave both the probes and the table size untouched.
    shell::Read_Language_File(dir.File(QStringLiteral("none.lng")));
    EXPECT_EQ(shell::LT(5), k_before);
    EXPECT_EQ(shell::Lang_Texts().size(), shell::Lang_Text_Count);
}

// Points Language_Dir at the temporary folder after a state reset. TearDown restores the built-in
// texts because Load_Language changes the global table.
class LoadLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        shell::App().Language_Dir = dir.Path();
    }
    void TearDown() override { shell::Load_Default_Texts(); }
    TempDir dir;
};

TEST_F(LoadLanguageTest, SelectedLanguageOverlaysTheBuiltInTexts) {
    dir.Write(QStringLiteral("Italiano.lng"), "STR12 = Apri Configurazione\n");
    // English.lng is present but must not be read when another language is chosen, so entry 11
    // stays built-in.
    dir.Write(QStringLiteral("English.lng"), "STR11 = from English.lng\n");
    shell::App().Language_Name = QStringLiteral("Italiano");
    shell::Load_Language();
    EXPECT_EQ(shell::LT(12), QStringLiteral("Apri Configurazione"));
    EXPECT_EQ(shell::LT(11), shell::Default_Text(11));
    // Entry 2300 and beyond keep their built-in texts after a file is loaded.
    EXPECT_EQ(shell::LT(2300), shell::Default_Text(2300));
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("Italiano"));
    EXPECT_EQ(shell::Lang_Texts().size(), shell::Lang_Text_Count);
}

TEST_F(LoadLanguageTest, MissingLanguageFallsBackToEnglishLng) {
    dir.Write(QStringLiteral("English.lng"), "STR11 = from English.lng\n");
    // An unknown name falls back to English.lng, and Language_Name is rewritten to English.
    shell::App().Language_Name = QStringLiteral("Klingon");
    shell::Load_Language();
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("English"));
    EXPECT_EQ(shell::LT(11), QStringLiteral("from English.lng"));
}

TEST_F(LoadLanguageTest, NoLanguageFileAtAllKeepsTheBuiltInTexts) {
    // Because of the stale text, the test fails if Load_Language starts from the current table
    // instead of the built-in one.
    shell::Lang_Texts()[11] = QStringLiteral("stale");
    shell::App().Language_Name = QString();
    shell::Load_Language();
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("English"));
    EXPECT_EQ(shell::LT(11), shell::Default_Text(11));
}

TEST_F(LoadLanguageTest, ReloadingReplacesTheWholeList) {
    dir.Write(QStringLiteral("A.lng"), "STR11 = a11\nSTR12 = a12\n");
    dir.Write(QStringLiteral("B.lng"), "STR12 = b12\n");
    shell::App().Language_Name = QStringLiteral("A");
    shell::Load_Language();
    shell::App().Language_Name = QStringLiteral("B");
    shell::Load_Language();
    // Entry 11, set only by A.lng, must not survive the switch to B.
    EXPECT_EQ(shell::LT(11), shell::Default_Text(11));
    EXPECT_EQ(shell::LT(12), QStringLiteral("b12"));
}

TEST_F(LoadLanguageTest, FolderNamedLikeALanguageFileIsNoFile) {
    // Writing Dir.lng/x creates a folder named Dir.lng, so the language name matches a directory
    // rather than a file.
    dir.Write(QStringLiteral("Dir.lng/x"), "");
    shell::App().Language_Name = QStringLiteral("Dir");
    shell::Load_Language();
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("English"));
}

} // namespace
