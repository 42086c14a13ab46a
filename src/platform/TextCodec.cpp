/*
 * Converts between bytes and text for the program's text files. Decode_Text_File picks UTF-8,
 * UTF-16LE or UTF-16BE by a byte-order mark and otherwise falls back to Decode_Windows_1252.
 * Encode_Windows_1252 reverses that decoding one character at a time, and both directions share
 * the table Windows_1252_80 for bytes 0x80 to 0x9F.
 */
#include "platform/TextCodec.h"

#include <QStringDecoder>
#include <QStringList>

namespace plat {

namespace {
std::optional<char> Windows_1252_Byte(char16_t c) {
    // The table is searched first, so U+20AC maps to 0x80. U+0080 is not in the table and lies
    // outside both ranges below, so it gives nothing.
    for (int i = 0; i < 32; ++i)
        if (Windows_1252_80[i] == c) return static_cast<char>(0x80 + i);
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    return std::nullopt;
}
} // namespace

std::optional<QByteArray> Encode_Windows_1252(const QString& text, qsizetype* bad) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // This works on single UTF-16 units, so any surrogate fails, and for a pair *bad is the
        // index of its high unit.
        const auto b = Windows_1252_Byte(text[i].unicode());
        if (!b) {
            if (bad) *bad = i;
            return std::nullopt;
        }
        out.append(*b);
    }
    return out;
}

QString Decode_Windows_1252(const QByteArray& data) {
    QString out;
    out.reserve(data.size());
    for (const char ch : data) {
        const auto b = static_cast<unsigned char>(ch);
        out += (b >= 0x80 && b <= 0x9F) ? QChar(Windows_1252_80[b - 0x80]) : QChar(b);
    }
    return out;
}

QString Decode_Text_File(const QByteArray& data) {
    if (data.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder d(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        return d.decode(data.mid(3));
    }
    if (data.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        return d.decode(data.mid(2));
    }
    if (data.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
        return d.decode(data.mid(2));
    }
    return Decode_Windows_1252(data);
}

QStringList Split_Lines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            // CR LF is one break, so its LF is skipped.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    // A final break adds no empty line: "a\n" gives ["a"], "a\n\n" gives ["a", ""], and empty text
    // gives an empty list.
    if (start < n) lines << text.mid(start);
    return lines;
}

} // namespace plat
