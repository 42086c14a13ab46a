// Text decoding, logical lines and number syntax of the GSD reader.
#include "profibus/U_GSD_Decode_Text.h"

#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace profibus::gsd_text {

namespace {

// Windows-1252: the code point of every byte. The bytes 0x80 to 0x9F have their own table; the
// five it leaves undefined keep their C1 control code. Every other byte is its own code point.
constexpr char16_t Cp1252_80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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

// One physical line: [Begin, End) holds its text before the comment (untrimmed).
struct TPhys {
    qsizetype Begin;
    qsizetype End;
};

// Finds the line breaks (CR LF, LF or CR) and the comment of every line: the first ";" outside
// double quotes, or, when a quote is left open, the first ";" after it. Works on the raw bytes
// (Windows-1252 and UTF-8 alike: the characters it looks for are ASCII and never part of a
// longer UTF-8 sequence), sixteen bytes a step where the processor allows.
void Scan_Lines(const char* d, qsizetype n, std::vector<TPhys>& out) {
    qsizetype start = 0, cut = -1, hidden = -1, skip = -1;
    bool in_quote = false;
    auto end_line = [&](qsizetype e) {
        if (cut < 0 && in_quote) cut = hidden;
        out.push_back({start, cut >= 0 ? cut : e});
        cut = hidden = -1;
        in_quote = false;
    };
    auto handle = [&](qsizetype p) {
        switch (d[p]) {
        case '\n':
            if (p == skip) return; // the LF of a CR LF
            end_line(p);
            start = p + 1;
            return;
        case '\r':
            end_line(p);
            if (p + 1 < n && d[p + 1] == '\n') skip = p + 1;
            start = p + 1 + (skip == p + 1 ? 1 : 0);
            return;
        case ';':
            if (cut >= 0) return;
            if (!in_quote)
                cut = p;
            else if (hidden < 0)
                hidden = p;
            return;
        default: // '"'
            if (cut >= 0) return;
            in_quote = !in_quote;
            hidden = -1;
            return;
        }
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), semi = _mm_set1_epi8(';'),
                  quote = _mm_set1_epi8('"');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, semi), _mm_cmpeq_epi8(v, quote)));
        unsigned mask = unsigned(_mm_movemask_epi8(hit));
        while (mask != 0) {
            handle(i + __builtin_ctz(mask));
            mask &= mask - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        const char c = d[i];
        if (c == '\n' || c == '\r' || c == ';' || c == '"') handle(i);
    }
    if (start < n) end_line(n);
}

// Windows-1252 into UTF-16, one character a byte.
void Decode_Cp1252(const char* d, qsizetype n, QString& text) {
    text = QString::fromLatin1(d, n);
    unsigned char any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= static_cast<unsigned char>(d[i]);
    if ((any & 0x80) == 0) return;
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(d[i]);
        if (b >= 0x80 && b < 0xA0) out[i] = Cp1252_80[b - 0x80];
    }
}

} // namespace

void TLines::Build(const QByteArray& contents, std::vector<TGSD_Note>& notes) {
    joined_.clear();
    lines_.clear();
    const char* d = contents.constData();
    qsizetype n = contents.size();
    const bool utf8 = n >= 3 && static_cast<unsigned char>(d[0]) == 0xEF &&
                      static_cast<unsigned char>(d[1]) == 0xBB &&
                      static_cast<unsigned char>(d[2]) == 0xBF;
    if (utf8) {
        d += 3;
        n -= 3;
    }

    std::vector<TPhys> phys;
    phys.reserve(size_t(n / 24 + 1));
    Scan_Lines(d, n, phys);
    if (utf8) {
        // Each line decoded by itself; its range then points into the decoded text.
        text_.clear();
        text_.reserve(n);
        for (TPhys& p : phys) {
            const qsizetype begin = text_.size();
            text_.append(QString::fromUtf8(d + p.Begin, p.End - p.Begin));
            p = {begin, text_.size()};
        }
    } else {
        Decode_Cp1252(d, n, text_);
    }

    struct Raw {
        qsizetype Offset;
        qsizetype Length;
        int32_t Number;
        bool Joined;
    };
    std::vector<Raw> raw;
    raw.reserve(phys.size());
    const QStringView text(text_);
    const size_t count = phys.size();
    auto line_at = [&](size_t k) {
        return Trim(text.mid(phys[k].Begin, phys[k].End - phys[k].Begin));
    };

    for (size_t k = 0; k < count; ++k) {
        const QStringView line = line_at(k);
        if (line.isEmpty()) continue;
        const auto first = int32_t(k + 1);
        if (!line.endsWith(u'\\')) {
            raw.push_back({line.utf16() - text.utf16(), line.size(), first, false});
            continue;
        }
        // Continued line: drop each "\" and append the next line with no separator.
        const qsizetype offset = joined_.size();
        joined_.append(line.chopped(1));
        for (;;) {
            if (k + 1 >= count) {
                notes.push_back({TGSD_Note_Kind::Continuation_At_End, int32_t(k + 1), QString()});
                break;
            }
            const QStringView next = line_at(++k);
            if (next.endsWith(u'\\')) {
                joined_.append(next.chopped(1));
                continue;
            }
            joined_.append(next);
            break;
        }
        qsizetype end = joined_.size();
        while (end > offset && Is_Blank(joined_.at(end - 1).unicode()))
            --end;
        joined_.truncate(end);
        if (end > offset) raw.push_back({offset, end - offset, first, true});
    }

    lines_.reserve(raw.size());
    const QStringView join(joined_);
    for (const Raw& r : raw) {
        const QStringView v = (r.Joined ? join : text).mid(r.Offset, r.Length);
        lines_.push_back({v, r.Number, Head_Of(v)});
    }
}

} // namespace profibus::gsd_text
