/*
 * Runs the harness's texts command as a child process and checks its output of one tab-separated
 * line per text index: the built-in defaults for an empty program directory, the language named in
 * the settings file or by --language, and escaping of control characters from a language file.
 */
#include "shell/ULanguage.h"
#include "support/Child_Wait.h"
#include "support/TempDir.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

// Puts the texts command before the caller's arguments, expects a zero exit code, and drops one
// trailing newline so splitting leaves no empty last line.
QStringList Run_Texts(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS), QStringList{QStringLiteral("texts")} + args);
    EXPECT_TRUE(testing_support::Wait_For_Child(p));
    EXPECT_EQ(p.exitCode(), 0);
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    return out.split(QLatin1Char('\n'));
}

TEST(HarnessTexts, PrintsTheBuiltInTableEscaped) {
    TempDir dir;
    const QStringList lines = Run_Texts({QStringLiteral("--program-dir"), dir.Path()});
    ASSERT_EQ(lines.size(), shell::Lang_Text_Count);
    for (int n = 0; n < shell::Lang_Text_Count; ++n)
        ASSERT_EQ(lines[n], QString::number(n) + QLatin1Char('\t') +
                                shell::Escape_Text(shell::Default_Text(n)))
            << n;
    // Reading the table must not create folders in the program directory.
    EXPECT_FALSE(dir.Exists(QStringLiteral("PROJECTS"))) << "the harness creates no folder";
}

TEST(HarnessTexts, AppliesTheLanguageOfTheSettingsOrOfTheOption) {
    TempDir dir;
    dir.Write(QStringLiteral("LANGUAGE/Italiano.lng"),
              "\xEF\xBB\xBFSTR12 = Apri\\Tab\tx\nSTR13 = \xC2\xB6 a \xC2\xB6\n");
    dir.Write(QStringLiteral("LANGUAGE/Other.lng"), "STR12 = other\n");
    dir.Write(QStringLiteral("Plendor_ZERADe2Zez.xml"),
              "<Conf_Settings><Settings><LANGUAGE>Italiano</LANGUAGE></Settings></Conf_Settings>");
    QStringList lines = Run_Texts({QStringLiteral("--program-dir"), dir.Path()});
    ASSERT_EQ(lines.size(), shell::Lang_Text_Count);
    // A literal backslash comes out doubled and a tab comes out as \t.
    EXPECT_EQ(lines[12], QStringLiteral("12\tApri\\\\Tab\\tx"));
    EXPECT_EQ(lines[13], QStringLiteral("13\t a "));
    // The option wins over the language named in the settings file.
    lines = Run_Texts({QStringLiteral("--program-dir"), dir.Path(), QStringLiteral("--language"),
                       QStringLiteral("Other")});
    ASSERT_EQ(lines.size(), shell::Lang_Text_Count);
    EXPECT_EQ(lines[12], QStringLiteral("12\tother"));
}

TEST(HarnessTexts, ControlCharactersOfALanguageFileAreEscaped) {
    TempDir dir;
    dir.Write(QStringLiteral("LANGUAGE/English.lng"),
              QByteArray("\xEF\xBB\xBFSTR12 = a\0b\x1B[2Jc\xE2\x80\xAE"
                         "d\xC2\x85"
                         "e\n",
                         27));
    const QStringList lines = Run_Texts({QStringLiteral("--program-dir"), dir.Path()});
    ASSERT_EQ(lines.size(), shell::Lang_Text_Count);
    EXPECT_EQ(lines[12], QStringLiteral("12\ta\\u0000b\\u001B[2Jc\\u202Ed\\u0085e"));
}

} // namespace
