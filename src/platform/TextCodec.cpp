#include "platform/TextCodec.h"

#include <QStringDecoder>
#include <QStringList>

namespace plat {

namespace {
// 0x80-0x9F differ from Latin-1; the five unassigned codes map to the C1 controls.
constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> Windows_1252_Byte(char16_t c) {
    for (int i = 0; i < 32; ++i)
        if (high[i] == c) return static_cast<char>(0x80 + i);
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    return std::nullopt;
}
} // namespace

std::optional<QByteArray> Encode_Windows_1252(const QString& text, qsizetype* bad) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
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
        out += (b >= 0x80 && b <= 0x9F) ? QChar(high[b - 0x80]) : QChar(b);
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
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

} // namespace plat
