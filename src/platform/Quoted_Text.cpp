#include "platform/Quoted_Text.h"

#include <limits>

namespace plat {

bool Is_Invisible_Char(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:       // U+0000 to U+001F, U+007F to U+009F
    case QChar::Other_Format:        // soft hyphen, zero-width characters, direction marks, ...
    case QChar::Other_Surrogate:     // half of a surrogate pair
    case QChar::Separator_Line:      // U+2028
    case QChar::Separator_Paragraph: // U+2029
        return true;
    default:
        break;
    }
    if (QChar::isNonCharacter(c)) return true;
    // Characters of other classes that draw nothing: the combining grapheme joiner, the Hangul
    // fillers, the Khmer inherent vowels, the variation selectors and the reserved ranges
    // of such characters.
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr Range blank[] = {
        {0x034F, 0x034F}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2060, 0x206F},
        {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0xE0000, 0xE0FFF},
    };
    for (const Range& r : blank)
        if (c >= r.first && c <= r.last) return true;
    return false;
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

QString Name_Text(QStringView name) {
    return name.size() <= Name_Length_Limit ? Visible_Text(name) : Quoted_Text(name);
}

} // namespace plat
