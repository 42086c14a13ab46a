// Logical lines, number syntax and text decoding of the GSD reader.
#include "profibus/U_GSD_Decode_Text.h"

#include <limits>
#include <string>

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

// The physical lines of a file, one at a time: each one's range before its comment. Finds the
// line breaks (CR LF, LF or CR) and the semicolons sixteen bytes a step where the processor
// allows; the double quotes matter only to a line that holds a ";". Its first ";" starts the
// comment when an even number of quotes lies before it; otherwise the line is looked at whole
// (Comment_Start).
class TScanner {
  public:
    explicit TScanner(TView s) : d_(s.data()), n_(qsizetype(s.size())) {}

    // The next physical line as [begin, end); false after the last one.
    [[gnu::always_inline]] bool Next(qsizetype& begin, qsizetype& end) {
        qsizetype p;
        while (Next_Structural(p)) {
            switch (d_[p]) {
            case '\n':
                if (p == skip_) break; // the LF of a CR LF
                End_Line(p, begin, end);
                start_ = p + 1;
                return true;
            case '\r':
                End_Line(p, begin, end);
                if (p + 1 < n_ && d_[p + 1] == '\n') {
                    skip_ = p + 1;
                    // The LF of the CR LF, when in the chunk at hand, is not looked at again.
                    if (p + 1 < base_ + 16) mask_ &= ~(1u << (p + 1 - base_));
                }
                start_ = skip_ == p + 1 ? p + 2 : p + 1;
                return true;
            default:                                // ';'
                if (cut_ >= 0 || semicolon_) break; // not the line's first
                if (Even_Quotes(start_, p))
                    cut_ = p;
                else
                    semicolon_ = true;
                break;
            }
        }
        if (start_ >= n_) return false;
        End_Line(n_, begin, end);
        start_ = n_;
        return true;
    }

  private:
    void End_Line(qsizetype e, qsizetype& begin, qsizetype& end) {
        begin = start_;
        end = cut_ >= 0 ? cut_ : e;
        if (semicolon_) {
            const qsizetype cut = Comment_Start(TView(d_ + start_, size_t(e - start_)));
            if (cut >= 0) end = start_ + cut;
        }
        cut_ = -1;
        semicolon_ = false;
    }

    // True when d_[from .. to) holds an even number of double quotes.
    bool Even_Quotes(qsizetype from, qsizetype to) const {
        unsigned count = 0;
        qsizetype i = from;
#if defined(__SSE2__)
        for (; i + 16 <= to; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d_ + i));
            count += unsigned(__builtin_popcount(
                unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"'))))));
        }
#endif
        for (; i < to; ++i)
            count += d_[i] == '"';
        return count % 2 == 0;
    }

    static bool Is_Structural(char c) {
        return c == '\n' || c == '\r' || c == ';';
    }

    bool Next_Structural(qsizetype& p) {
        for (;;) {
            if (mask_ != 0) {
                p = base_ + __builtin_ctz(mask_);
                mask_ &= mask_ - 1;
                return true;
            }
#if defined(__SSE2__)
            if (i_ + 16 <= n_) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d_ + i_));
                const __m128i hit =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                              _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))),
                                 _mm_cmpeq_epi8(v, _mm_set1_epi8(';')));
                mask_ = unsigned(_mm_movemask_epi8(hit));
                base_ = i_;
                i_ += 16;
                continue;
            }
#endif
            while (i_ < n_) {
                if (Is_Structural(d_[i_])) {
                    p = i_++;
                    return true;
                }
                ++i_;
            }
            return false;
        }
    }

    const char* d_;
    qsizetype n_;
    qsizetype i_ = 0;    // next byte to look at
    qsizetype base_ = 0; // first byte of the chunk mask_ describes
    unsigned mask_ = 0;  // structural bytes of that chunk not handled yet
    qsizetype start_ = 0, skip_ = -1;
    qsizetype cut_ = -1;     // the line's comment starts here (its first ";", outside quotes)
    bool semicolon_ = false; // the line's first ";" lies inside quotes: look at it whole
};

} // namespace

qsizetype Comment_Start(TView s) {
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

TView Quoted(TView s) {
    const qsizetype q1 = Find(s, '"');
    if (q1 < 0) return Trim(s);
    const qsizetype q2 = Find(s, '"', q1 + 1);
    if (q2 < 0) return Trim(s.substr(size_t(q1) + 1));
    return Trim(s.substr(size_t(q1) + 1, size_t(q2 - q1 - 1)));
}

std::optional<int32_t> Parse_Int32_Any(TView s) {
    return Parse_Int<int32_t>(s);
}
std::optional<int64_t> Parse_Int64_Any(TView s) {
    return Parse_Int<int64_t>(s);
}

QString TCodec::Text(TView s) const {
    if (Utf8) return QString::fromUtf8(s.data(), qsizetype(s.size()));
    QString text(qsizetype(s.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? Cp1252_80[b - 0x80] : char16_t(b);
    }
    return text;
}

TView Strip_Bom(TView contents, bool& utf8) {
    utf8 = contents.size() >= 3 && static_cast<unsigned char>(contents[0]) == 0xEF &&
           static_cast<unsigned char>(contents[1]) == 0xBB &&
           static_cast<unsigned char>(contents[2]) == 0xBF;
    return utf8 ? contents.substr(3) : contents;
}

namespace {

// A line with its packed words. Where the buffer holding the line reaches far enough past its
// start, each word is one load, the bytes past the line's end masked off.
inline TLine Line_Of(TView text, int32_t number, const char* buffer_end) {
    TLine l{text, number, {}};
    if (buffer_end - text.data() >= qsizetype(8 * TKey::Words)) {
        for (size_t w = 0; w < TKey::Words; ++w) {
            const size_t at = 8 * w;
            uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            // Bytes of the line in this word: 0 .. 8.
            const size_t n = text.size() <= at ? 0 : (text.size() - at < 8 ? text.size() - at : 8);
            const uint64_t keep = n == 0 ? 0 : ~uint64_t(0) >> (64 - 8 * n);
            l.Words[w] = Upper_8(word & keep);
        }
        return l;
    }
    for (size_t w = 0; w < TKey::Words; ++w)
        l.Words[w] = Word_Of(text, 8 * w);
    return l;
}

} // namespace

void For_Each_Line(TView contents, std::vector<TGSD_Note>& notes,
                   void (*sink)(void* context, const TLine& line), void* context) {
    TScanner scanner(contents);
    int32_t number = 0;
    auto next_line = [&](TView & line) __attribute__((always_inline)) {
        qsizetype b, e;
        if (!scanner.Next(b, e)) return false;
        ++number;
        line = Trim(contents.substr(size_t(b), size_t(e - b)));
        return true;
    };
    std::string joined;
    TView line;
    while (next_line(line)) {
        if (line.empty()) continue;
        const int32_t first = number;
        if (line.back() != '\\') {
            sink(context, Line_Of(line, first, contents.data() + contents.size()));
            continue;
        }
        // Continued line: drop each "\" and append the next line with no separator.
        joined.assign(line.substr(0, line.size() - 1));
        for (;;) {
            TView next;
            if (!next_line(next)) {
                Add_GSD_Note(notes, {TGSD_Note_Kind::Continuation_At_End, number, QString()});
                break;
            }
            if (!next.empty() && next.back() == '\\') {
                joined.append(next.substr(0, next.size() - 1));
                continue;
            }
            joined.append(next);
            break;
        }
        const TView whole = Trim(joined);
        if (!whole.empty()) sink(context, Line_Of(whole, first, joined.data() + joined.size()));
    }
}

} // namespace profibus::gsd_text
