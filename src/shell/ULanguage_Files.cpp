/*
 * Overlays the numbered texts with a language file and lists a folder's language files.
 * Read_Language_File decodes the file, splits it into lines and hands each to Apply_Line, which
 * parses "STR<number> = <text>" and overwrites that entry. Load_Language fills the built-in texts
 * first, so a file replaces only the entries it names, and it falls back to English when the
 * chosen language has no file.
 */
#include "platform/FileIO.h"
#include "platform/TextCodec.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace shell {

namespace {

// Trim_Controls over a view: blanks and control characters off both ends.
QStringView Trimmed(QStringView text) {
    while (!text.isEmpty() && text.front().unicode() <= 32)
        text = text.mid(1);
    while (!text.isEmpty() && text.back().unicode() <= 32)
        text.chop(1);
    return text;
}

// For "STR12 = Open" the "=" is the seventh character, so e is 7 and the number is read from
// mid(3, 2), "12".
void Apply_Line(QStringView raw) {
    const QStringView line = Trimmed(raw);
    if (!line.startsWith(u"STR")) return;
    // e: position of the first "=" counted from 1 (0 when there is none). The number stands
    // from position 4 to position e-2: the character just before "=" is never part of it.
    const qsizetype e = line.indexOf(u'=') + 1;
    // Below 6 no character is left for the number; no "=" at all gives e 0.
    if (e < 6) return;
    const auto n = Str_To_Int(Trimmed(line.mid(3, e - 5)));
    if (!n || *n < 0 || *n >= Lang_Text_Limit()) return;
    QStringView text = Trimmed(line.mid(e));
    if (text.isEmpty()) return;
    const qsizetype comment = text.indexOf(u"/#/");
    if (comment >= 0) text = Trimmed(text.left(comment));
    const QChar pilcrow(0x00B6);
    // Pilcrows keep blanks that trimming would remove: "¶ Open ¶" gives " Open ".
    if (!text.isEmpty() && text.front() == pilcrow) text = text.mid(1);
    const qsizetype p = text.indexOf(pilcrow);
    if (p >= 0) text.truncate(p);
    Lang_Texts()[*n] = text.toString();
}

// By name in the user's locale, ignoring case.
void Sort_Names(QStringList& names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so names the collator finds equal keep the folder's order.
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
}

} // namespace

void Read_Language_File(const QString& path) {
    QByteArray data;
    if (!plat::Read_File(path, data, nullptr)) return;
    // Entries are written by index, so a list not yet filled by Load_Default_Texts is left alone.
    if (Lang_Texts().size() < Lang_Text_Count) return;
    // CR LF, LF and CR all end a line.
    const QString text = plat::Decode_Text_File(data);
    // The empty piece between CR and LF does not start with "STR" and changes nothing.
    for (const QStringView line : QStringView(text).tokenize(u'\n'))
        for (const QStringView part : line.tokenize(u'\r'))
            Apply_Line(part);
}

void Load_Language() {
    TAppState& s = App();
    Load_Default_Texts();
    if (plat::Is_Plain_Name(s.Language_Name)) {
        const QString file = Find_Language_File(s.Language_Dir, s.Language_Name);
        if (!file.isEmpty()) {
            Read_Language_File(file);
            return;
        }
    }
    // The stored name becomes English even without English.lng; the built-in texts then stay.
    s.Language_Name = QStringLiteral("English");
    const QString english = Find_Language_File(s.Language_Dir, s.Language_Name);
    if (!english.isEmpty()) Read_Language_File(english);
}

QString Find_Language_File(const QString& languageDir, const QString& language) {
    if (!plat::Is_Plain_Name(language)) return QString();
    return plat::Find_File_Ignoring_Case(languageDir, language + QStringLiteral(".lng"));
}

QStringList Language_File_List(const QString& languageDir) {
    QDir dir(languageDir);
    dir.setNameFilters({QStringLiteral("*.lng")});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    QStringList names;
    for (const QString& n : dir.entryList())
        if (n.size() > 4 && n.endsWith(QLatin1String(".lng"), Qt::CaseInsensitive)) names << n;
    Sort_Names(names);
    return names;
}

QStringList Language_Offer_List(const QString& languageDir) {
    QStringList names = Language_File_List(languageDir);
    const QString english = QStringLiteral("English.lng");
    // Compared ignoring case, so a file such as "english.LNG" stops a second English entry.
    if (!names.contains(english, Qt::CaseInsensitive)) {
        names << english;
        Sort_Names(names);
    }
    return names;
}

} // namespace shell
