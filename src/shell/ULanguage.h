#pragma once
// The numbered interface texts: 2400 entries, filled with the built-in English table and then
// overlaid with the selected language file.
//
// Language files translate the entries below Lang_Text_Limit one by one, so those entries keep
// their number and built-in wording. A message glued from several entries and values
// (LT(1808) + name + LT(1809) + ...) therefore stays glued: one entry with placeholders in its
// place would read in English under a language file that translates the pieces, and rewording
// a piece would break the translations made for it. A new message takes one blank entry below
// the limit and "%1", "%2", ... for its values (LT(1830).arg(...)).
#include <QString>
#include <QStringList>

namespace shell {

constexpr int Lang_Text_Count = 2400;

// The list itself (empty until Load_Default_Texts ran).
QStringList& Lang_Texts();
// Entry n; an empty text for a number outside the list.
const QString& LT(int n);
// Entry n of the built-in English table, whatever language is loaded.
QString Default_Text(int n);

// Replaces the list with the built-in English table and sets the language-file limit.
void Load_Default_Texts();
int Lang_Text_Limit();

// Escaping used by the table file and by text dumps: backslash, tab, CR and LF as "\\", "\t",
// "\r" and "\n"; every other invisible character (plat::Is_Invisible_Char) as "\u" and four
// hexadecimal digits ("\u0000" for a NUL), so a dump shows one text per line and nothing hidden.
QString Escape_Text(const QString& text);
QString Unescape_Text(const QString& text);

// Applies the language file at path to the filled list: lines "STR<number> = <text>" set
// entries below Lang_Text_Limit; everything else is skipped. A file that cannot be read
// changes nothing.
void Read_Language_File(const QString& path);
// Loads the built-in texts and then the language file of App().Language_Name from the
// LANGUAGE folder; without that file the language becomes "English" (and English.lng, when
// present, is applied).
void Load_Language();

// The language file of a language in the LANGUAGE folder: <language>.lng, or a file whose
// name differs from it only in case; empty when there is none.
QString Find_Language_File(const QString& languageDir, const QString& language);
// The names (with their ".lng", in any case) of the language files in the folder: regular
// files only, hidden and read-only ones included; sorted by name in the user's locale,
// ignoring case.
QStringList Language_File_List(const QString& languageDir);
// The languages offered for choosing, as file names (with ".lng"): the language files of the
// folder and, when none of them is English.lng (in any case), "English.lng" for the built-in
// English texts, so that English is always offered; sorted as Language_File_List.
QStringList Language_Offer_List(const QString& languageDir);

} // namespace shell
