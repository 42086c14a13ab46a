/*
 * Checks the helpers that list and find language files, using real files in a temporary folder.
 * Language_File_List returns the .lng names, matching the suffix in any case, sorted without
 * regard to case. Language_Offer_List adds a built-in English entry unless a file already provides
 * it. Find_Language_File resolves a bare language name to its file whatever the case of the name.
 * The last test drives Load_Language through the shared App() state and then resets it, so later
 * tests start again from the built-in texts.
 */
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

TEST(LanguageList, ListsLanguageFilesSortedIgnoringCase) {
    TempDir dir;
    // The expected list puts .Hidden.lng first because '.' sorts before every letter. It leaves
    // out notes.txt, English.bmp and old.lng.bak because only a final .lng suffix, in any case,
    // counts.
    for (const char* name : {"italiano.lng", "English.lng", "DEUTSCH.LNG", ".Hidden.lng",
                             "notes.txt", "English.bmp", "Español.Lng", "old.lng.bak"})
        dir.Write(QString::fromUtf8(name), "STR1 = x\n");
    const QString readOnly = dir.Write(QStringLiteral("Français.lng"), "STR1 = x\n");
    // Owner-read-only permissions must not keep Français.lng out of the list.
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    // A folder named like a language file is not listed.
    QDir().mkpath(dir.File(QStringLiteral("Folder.lng")));
    EXPECT_EQ(shell::Language_File_List(dir.Path()),
              QStringList({QStringLiteral(".Hidden.lng"), QStringLiteral("DEUTSCH.LNG"),
                           QStringLiteral("English.lng"), QString::fromUtf8("Español.Lng"),
                           QString::fromUtf8("Français.lng"), QStringLiteral("italiano.lng")}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(shell::Language_File_List(dir.File(QStringLiteral("missing"))).isEmpty());
}

// The built-in English is always offered: beside the files when none of them is English, in
// its sorted place; once only when a file of that name (in any case) is there.
TEST(LanguageList, OffersTheBuiltInEnglishBesideTheFiles) {
    struct Case {
        QStringList files;
        QStringList offered;
    };
    // The Englisch.lng case shows that a near-miss name is not taken for English. It sorts before
    // English.lng because 'c' comes before 'h'.
    const Case cases[] = {
        {{}, {"English.lng"}},
        {{"Italiano.lng"}, {"English.lng", "Italiano.lng"}},
        {{"Deutsch.lng", "Italiano.lng"}, {"Deutsch.lng", "English.lng", "Italiano.lng"}},
        {{"english.LNG", "Italiano.lng"}, {"english.LNG", "Italiano.lng"}},
        {{"English.lng"}, {"English.lng"}},
        {{"Englisch.lng"}, {"Englisch.lng", "English.lng"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(' ').toStdString());
        TempDir dir;
        for (const QString& f : c.files)
            dir.Write(f, "STR1 = x\n");
        EXPECT_EQ(shell::Language_Offer_List(dir.Path()), c.offered);
    }
    TempDir dir;
    // Even with no folder at all, English.lng is still offered on its own.
    EXPECT_EQ(shell::Language_Offer_List(dir.File(QStringLiteral("missing"))),
              QStringList{QStringLiteral("English.lng")});
}

TEST(LanguageList, LanguageFileFoundWhateverTheCaseOfItsName) {
    TempDir dir;
    dir.Write(QStringLiteral("Italiano.LNG"), "STR367 = Opzioni Software\n");
    EXPECT_EQ(shell::Find_Language_File(dir.Path(), QStringLiteral("italiano")),
              dir.File(QStringLiteral("Italiano.LNG")));
    EXPECT_EQ(shell::Find_Language_File(dir.Path(), QStringLiteral("Italiano")),
              dir.File(QStringLiteral("Italiano.LNG")));
    EXPECT_TRUE(shell::Find_Language_File(dir.Path(), QStringLiteral("Deutsch")).isEmpty());
    // A name that climbs out of the folder is refused, even though Italiano.LNG is reachable that
    // way.
    EXPECT_TRUE(shell::Find_Language_File(dir.Path(), QStringLiteral("../Italiano")).isEmpty());

    shell::Reset_App_State();
    shell::App().Language_Dir = dir.Path();
    shell::App().Language_Name = QStringLiteral("Italiano");
    shell::Load_Language();
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("Italiano"));
    EXPECT_EQ(shell::LT(367), QStringLiteral("Opzioni Software"));
    // The state and the built-in texts are restored so that the loaded Italian text does not leak
    // into other tests.
    shell::Reset_App_State();
    shell::Load_Default_Texts();
}

} // namespace
