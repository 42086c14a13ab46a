#include "platform/Quoted_Text.h"

#include <limits>

namespace plat {

bool Is_Invisible_Char(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true; // control characters
    if (c >= 0xD800 && c <= 0xDFFF) return true;           // half of a surrogate pair
    switch (c) {
    case 0x061C: // Arabic letter mark
    case 0x200E: // left-to-right mark
    case 0x200F: // right-to-left mark
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
    case 0xFFFE: // not characters
    case 0xFFFF:
        return true;
    default:
        break;
    }
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); // embeddings, isolates
}

QString Quoted_Text(QStringView text, qsizetype limit) {
    QString out;
    out.reserve(qMin(text.size(), limit) + 1);
    qsizetype shown = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        const QString code =
            Is_Invisible_Char(c)
                ? QStringLiteral("<U+%1>").arg(
                      QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'))
                : QString();
        const qsizetype width = code.isEmpty() ? 1 : code.size();
        if (shown + width > limit) {
            out += QChar(0x2026); // …
            return out;
        }
        if (code.isEmpty())
            out += text.mid(i, units);
        else
            out += code;
        shown += width;
        i += units;
    }
    return out;
}

QString Quoted_Path(QStringView path) {
    return Quoted_Text(path, Quoted_Path_Limit);
}

QString Visible_Text(QStringView text) {
    return Quoted_Text(text, std::numeric_limits<qsizetype>::max());
}

} // namespace plat
