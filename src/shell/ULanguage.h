#pragma once
// The numbered interface texts: 2400 entries, filled with the built-in English table and then
// overlaid with the selected language file.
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

// Escaping used by the table file and by text dumps: backslash, tab, CR and LF.
QString Escape_Text(const QString& text);
QString Unescape_Text(const QString& text);

} // namespace shell
