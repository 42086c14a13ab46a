#include "shell/ULanguage.h"

#include "platform/Quoted_Text.h"

#include <QFile>
#include <QVector>
#include <optional>

namespace shell {

namespace {
QStringList g_texts;
int g_limit = 0;

const QVector<QString>& Built_In_Table() {
    // Built on the first call only; entries the resource does not give stay empty.
    static const QVector<QString> table = [] {
        QVector<QString> t(Lang_Text_Count);
        QFile file(QStringLiteral(":/texts/Default_Texts.tsv"));
        if (!file.open(QIODevice::ReadOnly)) return t;
        const QString all = QString::fromUtf8(file.readAll());
        for (const QStringView line : QStringView(all).tokenize(u'\n')) {
            const qsizetype tab = line.indexOf(u'\t');
            // Lines without a number before a tab, or with a number outside 0 to 2399, are
            // skipped; a repeated number takes the later line.
            if (tab <= 0) continue;
            bool ok = false;
            const int n = line.left(tab).toInt(&ok);
            if (!ok || n < 0 || n >= Lang_Text_Count) continue;
            // Most texts have no escape: one copy, nothing to unescape.
            const QStringView text = line.mid(tab + 1);
            t[n] = text.contains(u'\\') ? Unescape_Text(text.toString()) : text.toString();
        }
        return t;
    }();
    return table;
}

// The four hexadecimal digits at `at` as a UTF-16 unit; nothing when there are not four.
std::optional<char16_t> Hex_Code(const QString& text, qsizetype at) {
    if (at + 4 > text.size()) return std::nullopt;
    char16_t code = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const char16_t d = text[i].unicode();
        int value = 0;
        if (d >= '0' && d <= '9')
            value = d - '0';
        else if (d >= 'A' && d <= 'F')
            value = d - 'A' + 10;
        else if (d >= 'a' && d <= 'f')
            value = d - 'a' + 10;
        else
            return std::nullopt;
        // Each digit shifts in four bits: "00B6" gives 0, 0, 11, 6 and so 0xB6.
        code = char16_t(code * 16 + value);
    }
    return code;
}
} // namespace

QStringList& Lang_Texts() {
    return g_texts;
}

const QString& LT(int n) {
    static const QString empty;
    // Any number outside the list, or any number at all before the list is filled, gets a static
    // empty text.
    if (n < 0 || n >= g_texts.size()) return empty;
    return g_texts[n];
}

QString Default_Text(int n) {
    const auto& t = Built_In_Table();
    return n >= 0 && n < t.size() ? t[n] : QString();
}

void Load_Default_Texts() {
    const auto& t = Built_In_Table();
    g_texts = QStringList(t.begin(), t.end());
    // Entries 2300 to 2399 keep their built-in wording, since language files set only entries
    // below this limit.
    g_limit = 2300;
}

int Lang_Text_Limit() {
    return g_limit;
}

QString Escape_Text(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair is copied whole so neither half reaches Is_Invisible_Char; a lone surrogate goes
        // through the switch.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c; // a character of two units, such as an emoji, stands as it is
            out += text[++i];
            continue;
        }
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            if (plat::Is_Invisible_Char(c.unicode()))
                out += QStringLiteral("\\u") +
                       QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
            else
                out += c;
        }
    }
    return out;
}

QString Unescape_Text(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        // Other escaped characters stand for themselves, so "\x" gives "x"; a backslash that ends
        // the text was copied above.
        const QChar c = text[++i];
        if (c == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (c == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (c == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (const auto code = Hex_Code(text, i + 1); c == QLatin1Char('u') && code) {
            out += QChar(*code);
            i += 4;
        } else
            out += c;
    }
    return out;
}

} // namespace shell
