// Text decoding, logical lines and number syntax of the GSD reader.
#include "profibus/U_GSD_Decode_Text.h"

#include <limits>

namespace profibus::gsd_text {

namespace {

// Windows-1252: the code point of every byte. The bytes 0x80 to 0x9F have their own table; the
// five it leaves undefined keep their C1 control code. Every other byte is its own code point.
constexpr char16_t Cp1252_80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct Cp1252_Table {
    char16_t Code[256]{};
    constexpr Cp1252_Table() {
        for (int b = 0; b < 256; ++b)
            Code[b] = (b >= 0x80 && b < 0xA0) ? Cp1252_80[b - 0x80] : char16_t(b);
    }
};
constexpr Cp1252_Table Cp1252;

// Characters the line scanner stops at: 1 line break, 2 ";", 3 double quote.
struct Scan_Classes {
    uint8_t Class[128]{};
    constexpr Scan_Classes() {
        Class[int('\n')] = 1;
        Class[int('\r')] = 1;
        Class[int(';')] = 2;
        Class[int('"')] = 3;
    }
};
constexpr Scan_Classes Scan;

inline uint8_t Class_Of(char16_t c) {
    return c < 128 ? Scan.Class[c] : uint8_t(0);
}

template <typename Int> std::optional<Int> Parse_Int(QStringView s) {
    using UInt = std::make_unsigned_t<Int>;
    s = Trim(s);
    const char16_t* d = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (d[i] == u'-' || d[i] == u'+')) {
        negative = d[i] == u'-';
        ++i;
    }
    unsigned base = 10;
    if (i < n && (d[i] == u'$' || d[i] == u'x' || d[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && d[i] == u'0' && (d[i + 1] == u'x' || d[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n) return std::nullopt;
    constexpr UInt umax = std::numeric_limits<UInt>::max();
    UInt value = 0;
    for (; i < n; ++i) {
        const char16_t c = d[i];
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        if (value > (umax - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    if (base == 16) {
        // A hexadecimal text names the bit pattern.
        return static_cast<Int>(negative ? UInt(0) - value : value);
    }
    constexpr UInt limit = static_cast<UInt>(std::numeric_limits<Int>::max());
    if (negative) {
        if (value > limit + 1) return std::nullopt;
        return static_cast<Int>(UInt(0) - value);
    }
    if (value > limit) return std::nullopt;
    return static_cast<Int>(value);
}

} // namespace

qsizetype Comment_Start(QStringView s) {
    const char16_t* d = s.utf16();
    const qsizetype n = s.size();
    bool in_quote = false;
    qsizetype hidden = -1; // first ";" inside the quote opened last
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        if (c == u';') {
            if (!in_quote) return i;
            if (hidden < 0) hidden = i;
        } else if (c == u'"') {
            in_quote = !in_quote;
            hidden = -1;
        }
    }
    return in_quote ? hidden : -1;
}

QStringView Quoted(QStringView s) {
    const qsizetype q1 = Find(s, u'"');
    if (q1 < 0) return Trim(s);
    const qsizetype q2 = Find(s, u'"', q1 + 1);
    if (q2 < 0) return Trim(s.mid(q1 + 1));
    return Trim(s.mid(q1 + 1, q2 - q1 - 1));
}

std::optional<int32_t> Parse_Int32(QStringView s) {
    return Parse_Int<int32_t>(s);
}
std::optional<int64_t> Parse_Int64(QStringView s) {
    return Parse_Int<int64_t>(s);
}

namespace {

// Splits the file into physical lines, each trimmed and with its comment cut, and joins
// continued lines. Src is the file as bytes (decoded through Windows-1252 into out while it is
// scanned) or as UTF-16 already (then src is out).
template <typename Ch>
void Split(const Ch* src, char16_t* out, qsizetype n, QString& joined, std::vector<TLine>& lines,
           std::vector<TGSD_Note>& notes) {
    constexpr bool decode = sizeof(Ch) == 1;
    struct Raw {
        qsizetype Offset;
        qsizetype Length;
        int32_t Number;
        bool Joined;
    };
    std::vector<Raw> raw;
    raw.reserve(size_t(n / 24 + 1));

    qsizetype pos = 0;
    int32_t number = 0;
    // The next physical line, trimmed and with its comment cut (the rule of Comment_Start);
    // false after the last one.
    auto next_line = [&](QStringView& line) -> bool {
        if (pos >= n) return false;
        const qsizetype b = pos;
        qsizetype cut = -1, hidden = -1, i = b;
        bool in_quote = false;
        for (; i < n; ++i) {
            char16_t c;
            if constexpr (decode) {
                c = Cp1252.Code[static_cast<unsigned char>(src[i])];
                out[i] = c;
            } else {
                c = src[i];
            }
            const uint8_t cls = Class_Of(c);
            if (cls == 0) continue;
            if (cls == 1) break;
            if (cls == 2) {
                if (!in_quote) {
                    cut = i;
                    break;
                }
                if (hidden < 0) hidden = i;
            } else {
                in_quote = !in_quote;
                hidden = -1;
            }
        }
        if (cut >= 0) {
            // The comment: only its end matters.
            for (; i < n; ++i) {
                char16_t c;
                if constexpr (decode) {
                    c = Cp1252.Code[static_cast<unsigned char>(src[i])];
                    out[i] = c;
                } else {
                    c = src[i];
                }
                if (c == u'\n' || c == u'\r') break;
            }
        } else if (in_quote) {
            cut = hidden;
        }
        const qsizetype e = i;
        pos = i;
        if (pos < n) {
            const bool crlf = src[pos] == '\r' && pos + 1 < n && src[pos + 1] == '\n';
            if constexpr (decode) {
                out[pos] = char16_t(static_cast<unsigned char>(src[pos]));
                if (crlf) out[pos + 1] = u'\n';
            }
            pos += crlf ? 2 : 1;
        }
        ++number;
        line = Trim(QStringView(out + b, (cut >= 0 ? cut : e) - b));
        return true;
    };

    QStringView line;
    while (next_line(line)) {
        if (line.isEmpty()) continue;
        const int32_t first = number;
        if (!line.endsWith(u'\\')) {
            raw.push_back({line.utf16() - out, line.size(), first, false});
            continue;
        }
        // Continued line: drop each "\" and append the next line with no separator.
        const qsizetype offset = joined.size();
        joined.append(line.chopped(1));
        for (;;) {
            QStringView next;
            if (!next_line(next)) {
                notes.push_back({TGSD_Note_Kind::Continuation_At_End, number, QString()});
                break;
            }
            if (next.endsWith(u'\\')) {
                joined.append(next.chopped(1));
                continue;
            }
            joined.append(next);
            break;
        }
        qsizetype end = joined.size();
        while (end > offset && Is_Blank(joined.at(end - 1).unicode()))
            --end;
        joined.truncate(end);
        if (end > offset) raw.push_back({offset, end - offset, first, true});
    }

    lines.reserve(raw.size());
    const QStringView text(out, n), join(joined);
    for (const Raw& r : raw)
        lines.push_back({(r.Joined ? join : text).mid(r.Offset, r.Length), r.Number});
}

} // namespace

void TLines::Build(const QByteArray& contents, std::vector<TGSD_Note>& notes) {
    joined_.clear();
    lines_.clear();
    const char* d = contents.constData();
    const qsizetype n = contents.size();
    if (n >= 3 && static_cast<unsigned char>(d[0]) == 0xEF &&
        static_cast<unsigned char>(d[1]) == 0xBB && static_cast<unsigned char>(d[2]) == 0xBF) {
        text_ = QString::fromUtf8(d + 3, n - 3);
        auto* t = reinterpret_cast<char16_t*>(text_.data());
        Split<char16_t>(t, t, text_.size(), joined_, lines_, notes);
    } else {
        text_ = QString(n, Qt::Uninitialized);
        Split<char>(d, reinterpret_cast<char16_t*>(text_.data()), n, joined_, lines_, notes);
    }
}

} // namespace profibus::gsd_text
