// Logical lines, number syntax and text decoding of the GSD reader.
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

template <typename Int> std::optional<Int> Parse_Int(TView s) {
    using UInt = std::make_unsigned_t<Int>;
    s = Trim(s);
    const size_t n = s.size();
    size_t i = 0;
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n) return std::nullopt;
    constexpr UInt umax = std::numeric_limits<UInt>::max();
    UInt value = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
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

qsizetype Comment_Start_Quoted(TView s) {
    bool in_quote = false;
    qsizetype hidden = -1; // first ";" inside the quote opened last
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ';') {
            if (!in_quote) return qsizetype(i);
            if (hidden < 0) hidden = qsizetype(i);
        } else if (c == '"') {
            in_quote = !in_quote;
            hidden = -1;
        }
    }
    return in_quote ? hidden : -1;
}

std::optional<int32_t> Parse_Int32_Any(TView s) {
    return Parse_Int<int32_t>(s);
}
std::optional<int64_t> Parse_Int64_Any(TView s) {
    return Parse_Int<int64_t>(s);
}

namespace {

// Windows-1252 bytes as UTF-16, n of them from `in` to `out`; tabs as blanks when asked. Works
// sixteen bytes a step: it may read up to fifteen bytes past the n (Read_Ahead) and write as
// many units past them (Widen_Spare).
constexpr size_t Widen_Spare = 16;
void Widen_1252(const char* in, size_t n, char16_t* out, bool tabs_as_blanks) {
    auto one = [&](size_t i) {
        const auto b = static_cast<unsigned char>(in[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? Cp1252_80[b - 0x80]
                                         : (tabs_as_blanks && b == '\t' ? u' ' : char16_t(b));
    };
#if defined(__SSE2__)
    static_assert(Read_Ahead >= 16);
    const __m128i zero = _mm_setzero_si128();
    for (size_t i = 0; i < n; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        auto high = unsigned(_mm_movemask_epi8(v));
        if (n - i < 16) high &= (1u << (n - i)) - 1;
        if (high != 0) {
            // A byte past ASCII: this step one byte at a time.
            for (size_t k = i; k < i + 16 && k < n; ++k)
                one(k);
            continue;
        }
        // ASCII: each byte its own code point.
        if (tabs_as_blanks) {
            const __m128i tab = _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'));
            v = _mm_or_si128(_mm_andnot_si128(tab, v), _mm_and_si128(tab, _mm_set1_epi8(' ')));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#else
    for (size_t i = 0; i < n; ++i)
        one(i);
#endif
}

} // namespace

QString TCodec::Decode(TView s, bool tabs_as_blanks) const {
    if (Utf8) {
        QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
        if (tabs_as_blanks && text.contains(QLatin1Char('\t')))
            text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        return text;
    }
    const auto n = qsizetype(s.size());
    if (n == 0) return QString(0, Qt::Uninitialized);
    // Widened into room for the units the widening may write past the text, then cut to it
    // (which keeps the storage).
    QString text(n + qsizetype(Widen_Spare), Qt::Uninitialized);
    Widen_1252(s.data(), s.size(), reinterpret_cast<char16_t*>(text.data()), tabs_as_blanks);
    text.resize(n);
    return text;
}

TView Strip_Bom(TView contents, bool& utf8) {
    utf8 = contents.size() >= 3 && static_cast<unsigned char>(contents[0]) == 0xEF &&
           static_cast<unsigned char>(contents[1]) == 0xBB &&
           static_cast<unsigned char>(contents[2]) == 0xBF;
    return utf8 ? contents.substr(3) : contents;
}

namespace detail {
void Note_Continuation_At_End(std::vector<TGSD_Note>& notes, int32_t line) {
    Add_GSD_Note(notes, {TGSD_Note_Kind::Continuation_At_End, line, QString()});
}
} // namespace detail

} // namespace profibus::gsd_text
