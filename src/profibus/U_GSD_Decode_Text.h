#pragma once
// Internal to the GSD reader: the logical lines of a file and the small scanning helpers the
// passes share. Lines are views into the file's bytes: every character the reader looks for is
// ASCII, which Windows-1252 and UTF-8 share, so only the texts the reader keeps are decoded
// (TCodec), each once, and a pass allocates nothing per line.
//
// Every text the helpers look at lies in storage that goes on, readable, for at least
// Read_Ahead bytes past its end (the file is read into such storage, and joined lines are
// made so): searches load sixteen bytes at a time and ignore what lies past the end.
#include "profibus/U_GSD_Decode.h"

#include <QString>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace profibus::gsd_text {

using TView = std::string_view;

// Readable bytes that follow every text the reader looks at.
constexpr size_t Read_Ahead = 32;

// ---- characters and views ----

inline bool Is_Blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

inline char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

// Removes every character at or below the blank (tabs and other controls too) from both ends.
[[gnu::always_inline]] inline TView Trim(TView s) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && Is_Blank(*b))
        ++b;
    while (e > b && Is_Blank(e[-1]))
        --e;
    return TView(b, size_t(e - b));
}

// The text from `at` on (at most its size).
[[gnu::always_inline]] inline TView From(TView s, size_t at) {
    return TView(s.data() + at, s.size() - at);
}

// True when the upper-cased text begins with the keyword (given in upper case), comparing from
// character `from` on.
inline bool Kw(TView s, TView kw, size_t from = 0) {
    if (s.size() < kw.size()) return false;
    for (size_t i = from; i < kw.size(); ++i)
        if (Upper(s[i]) != kw[i]) return false;
    return true;
}

// True when the text begins with the keyword as a word of its own: the keyword is not followed
// by a letter, a digit or "_".
inline bool Kw_Word(TView s, TView kw) {
    if (!Kw(s, kw)) return false;
    if (s.size() == kw.size()) return true;
    const char c = Upper(s[kw.size()]);
    return !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
}

// Eight characters packed one a byte, the first in the lowest: ASCII letters upper-cased, every
// other byte kept.
inline uint64_t Upper_8(uint64_t x) {
    constexpr uint64_t ones = 0x0101010101010101ULL, high = 0x8080808080808080ULL;
    const uint64_t low7 = x & ~high;                    // no byte carries into the next below
    const uint64_t from_a = low7 + ones * (0x80 - 'a'); // top bit: low 7 bits at or past 'a'
    const uint64_t past_z = low7 + ones * (0x7F - 'z'); // top bit: low 7 bits past 'z'
    const uint64_t lower = from_a & ~past_z & ~x & high;
    return x ^ (lower >> 2); // 0x80 >> 2 = 0x20, the case bit, in the same byte
}

// Characters `at` .. `at + 7` of a text, packed and upper-cased (0 past the end): most keyword
// tests are one comparison of these.
inline uint64_t Word_Of(TView s, size_t at) {
    static_assert(std::endian::native == std::endian::little);
    uint64_t w = 0;
    if (at < s.size()) std::memcpy(&w, s.data() + at, s.size() - at < 8 ? s.size() - at : 8);
    return Upper_8(w);
}

// A keyword (upper case) packed eight characters a word, as Word_Of packs a line; a keyword of
// more than Words * 8 characters compares the rest one by one.
struct TKey {
    static constexpr size_t Words = 3;
    TView Text;
    uint64_t Head[Words] = {};
    uint64_t Mask[Words] = {};
    size_t Used = 0; // words the keyword reaches
    constexpr TKey(const char* text) : Text(text) {
        for (size_t i = 0; i < Text.size() && i < 8 * Words; ++i) {
            Head[i / 8] |= uint64_t(static_cast<unsigned char>(Text[i])) << (8 * (i % 8));
            Mask[i / 8] |= uint64_t(0xFF) << (8 * (i % 8));
            Used = i / 8 + 1;
        }
    }
};

#if defined(__SSE2__)
// Bit i set when p[i] is c, for i from 0 to 15.
[[gnu::always_inline]] inline unsigned Matches_16(const char* p, char c) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
}
#endif

// Position of c from `from` on; -1 when absent.
[[gnu::always_inline]] inline qsizetype Find(TView s, char c, qsizetype from = 0) {
    const size_t n = s.size();
#if defined(__SSE2__)
    for (size_t i = size_t(from); i < n; i += 16) {
        const unsigned hits = Matches_16(s.data() + i, c);
        if (hits != 0) {
            const size_t at = i + size_t(__builtin_ctz(hits));
            return at < n ? qsizetype(at) : -1;
        }
    }
#else
    for (size_t i = size_t(from); i < n; ++i)
        if (s[i] == c) return qsizetype(i);
#endif
    return -1;
}

// The text after the first c; the whole text when it holds none.
[[gnu::always_inline]] inline TView After(TView s, char c) {
    const qsizetype p = Find(s, c);
    return p < 0 ? s : From(s, size_t(p) + 1);
}

// After(s, c) where s begins with a keyword of `keyword_length` characters that holds no c.
[[gnu::always_inline]] inline TView After_Keyword(TView s, size_t keyword_length, char c) {
    const qsizetype p = Find(s, c, qsizetype(keyword_length));
    return p < 0 ? s : From(s, size_t(p) + 1);
}

// The text before the first c; the whole text when it holds none.
[[gnu::always_inline]] inline TView Before(TView s, char c) {
    const qsizetype p = Find(s, c);
    return p < 0 ? s : TView(s.data(), size_t(p));
}

// Position of the ";" that starts the comment: the first one outside double quotes. When a
// quote is left open, the first ";" after it counts (a stray quote hides no comment). -1 when
// the text has no comment.
qsizetype Comment_Start_Quoted(TView s);
[[gnu::always_inline]] inline qsizetype Comment_Start(TView s) {
    // Nearly every text holds neither a ";" nor a double quote.
#if defined(__SSE2__)
    for (size_t i = 0; i < s.size(); i += 16) {
        const unsigned hits = Matches_16(s.data() + i, ';') | Matches_16(s.data() + i, '"');
        if (hits != 0) {
            if (i + size_t(__builtin_ctz(hits)) >= s.size()) return -1;
            return Comment_Start_Quoted(s);
        }
    }
    return -1;
#else
    return Comment_Start_Quoted(s);
#endif
}

// Position of the first character at or below the blank; -1 when there is none.
[[gnu::always_inline]] inline qsizetype Find_Blank(TView s) {
#if defined(__SSE2__)
    for (size_t i = 0; i < s.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        const __m128i blank = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(' ')), v);
        const auto hits = unsigned(_mm_movemask_epi8(blank));
        if (hits != 0) {
            const size_t at = i + size_t(__builtin_ctz(hits));
            return at < s.size() ? qsizetype(at) : -1;
        }
    }
#else
    for (size_t i = 0; i < s.size(); ++i)
        if (Is_Blank(s[i])) return qsizetype(i);
#endif
    return -1;
}

// The text before its comment, trimmed.
[[gnu::always_inline]] inline TView Cut_Comment(TView s) {
    const qsizetype i = Comment_Start(s);
    return Trim(i < 0 ? s : TView(s.data(), size_t(i)));
}

// The value after the first "=" of a line, trimmed (the lines hold no comment any more).
[[gnu::always_inline]] inline TView Value_After_Eq(TView s) {
    return Trim(After(s, '='));
}

// The same where the line begins with a keyword of `keyword_length` characters, which hold no
// "=".
[[gnu::always_inline]] inline TView Value_After_Eq(TView s, size_t keyword_length) {
    return Trim(After_Keyword(s, keyword_length, '='));
}

// The text between the double quote at q1 and the next one, trimmed; without a next one, the
// rest after q1, trimmed.
[[gnu::always_inline]] inline TView Quoted_From(TView s, qsizetype q1) {
    const qsizetype q2 = Find(s, '"', q1 + 1);
    const TView rest = From(s, size_t(q1) + 1);
    return Trim(q2 < 0 ? rest : TView(rest.data(), size_t(q2 - q1 - 1)));
}

// The text between the first double quote and the next one, trimmed. Without a quote: the
// text itself trimmed; with a single quote: the rest after it, trimmed.
[[gnu::always_inline]] inline TView Quoted(TView s) {
    const qsizetype q1 = Find(s, '"');
    return q1 < 0 ? Trim(s) : Quoted_From(s, q1);
}

// ---- numbers ----

// An optional sign, then decimal digits, or hexadecimal digits after "0x", "x" or "$". The
// text is trimmed first. 32-bit: decimal within the signed range, hexadecimal up to 32 bits
// taken as the bit pattern. 64-bit likewise with 64 bits.
std::optional<int32_t> Parse_Int32_Any(TView s);
std::optional<int64_t> Parse_Int64_Any(TView s);

// Nearly every number of a file is a few decimal digits with nothing around them: read here,
// any other text as the _Any forms read it. `Digits` decimal digits always fit the type.
template <typename Int, size_t Digits>
[[gnu::always_inline]] inline std::optional<Int> Parse_Plain(TView s,
                                                             std::optional<Int> (*any)(TView)) {
    if (s.empty() || s.size() > Digits) return any(s);
    Int value = 0;
    for (const char c : s) {
        const auto digit = unsigned(static_cast<unsigned char>(c) - unsigned('0'));
        if (digit > 9) return any(s);
        value = Int(value * 10 + Int(digit));
    }
    return value;
}
[[gnu::always_inline]] inline std::optional<int32_t> Parse_Int32(TView s) {
    return Parse_Plain<int32_t, 9>(s, Parse_Int32_Any);
}
[[gnu::always_inline]] inline std::optional<int64_t> Parse_Int64(TView s) {
    return Parse_Plain<int64_t, 18>(s, Parse_Int64_Any);
}

[[gnu::always_inline]] inline int32_t Int32_Def(TView s, int32_t def) {
    const auto v = Parse_Int32(s);
    return v ? *v : def;
}
[[gnu::always_inline]] inline int64_t Int64_Def(TView s, int64_t def) {
    const auto v = Parse_Int64(s);
    return v ? *v : def;
}

// ---- the file as logical lines ----

struct TLine {
    TView Text;     // trimmed, comment cut, continuations joined; never empty
    int32_t Number; // line number of its first physical line, from 1
    // Characters 0 .. 7, 8 .. 15, ... packed and upper-cased as Word_Of packs them; past the
    // line's end they hold whatever follows it (a keyword test looks at the length first).
    uint64_t Words[TKey::Words];
};

// True when the upper-cased line begins with the keyword.
[[gnu::always_inline]] inline bool Kw(const TLine& l, const TKey& k) {
    if (l.Text.size() < k.Text.size()) return false;
    if ((l.Words[0] & k.Mask[0]) != k.Head[0]) return false;
    for (size_t w = 1; w < k.Used; ++w)
        if ((l.Words[w] & k.Mask[w]) != k.Head[w]) return false;
    return k.Text.size() <= 8 * TKey::Words || Kw(l.Text, k.Text, 8 * TKey::Words);
}

// The texts the reader keeps, decoded from the file's character set, each a string of its own.
struct TCodec {
    bool Utf8 = false; // the file starts with the UTF-8 byte-order mark; else Windows-1252

    QString Text(TView s) const { return Decode(s, false); }
    // The text with every tab made a blank.
    QString Text_Tabs_As_Blanks(TView s) const { return Decode(s, true); }
    QString Decode(TView s, bool tabs_as_blanks) const;
};

// The contents without a UTF-8 byte-order mark, and whether there was one.
TView Strip_Bom(TView contents, bool& utf8);

namespace detail {

// The first byte of [p, end) that ends a physical line (CR or LF) or, with `Semicolon`, may
// start its comment; end when there is none.
template <bool Semicolon>
[[gnu::always_inline]] inline const char* Find_Break(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; p < end; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                   _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
        if constexpr (Semicolon) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(';')));
        const auto mask = unsigned(_mm_movemask_epi8(hit));
        if (mask != 0) {
            const char* at = p + __builtin_ctz(mask);
            return at < end ? at : end;
        }
    }
    return end;
#else
    for (; p < end; ++p)
        if (*p == '\n' || *p == '\r' || (Semicolon && *p == ';')) return p;
    return end;
#endif
}

// True when [from, to) holds an even number of double quotes.
[[gnu::always_inline]] inline bool Even_Quotes(const char* from, const char* to) {
#if defined(__SSE2__)
    unsigned odd = 0;
    for (; from < to; from += 16) {
        unsigned hits = Matches_16(from, '"');
        if (to - from < 16) hits &= (1u << (to - from)) - 1;
        odd ^= unsigned(__builtin_parity(hits));
    }
    return odd == 0;
#else
    unsigned count = 0;
    for (; from < to; ++from)
        count += *from == '"';
    return count % 2 == 0;
#endif
}

// The physical lines of a file, one at a time, each trimmed and its comment cut. A line's first
// ";" starts its comment when an even number of double quotes lies before it; otherwise the
// line is looked at whole (Comment_Start).
class TPhysical_Lines {
  public:
    explicit TPhysical_Lines(TView s) : p_(s.data()), end_(s.data() + s.size()) {}

    // The next line as [begin, end), trimmed and without its comment; false after the last.
    [[gnu::always_inline]] bool Next(const char*& begin, const char*& end) {
        if (p_ >= end_) return false;
        ++number_;
        const char* b = p_;
        if (Is_Blank(*b)) {
            while (b < end_ && Is_Blank(*b) && *b != '\n' && *b != '\r')
                ++b;
        }
        const char* stop = Find_Break<true>(b, end_);
        const char* text_end = stop;
        const char* line_end = stop;
        // (At the end of the text stands a zero of the bytes that follow it.)
        if (*stop == ';') {
            line_end = Find_Break<false>(stop + 1, end_);
            if (!Even_Quotes(b, stop)) {
                const qsizetype cut = Comment_Start(TView(b, size_t(line_end - b)));
                text_end = cut < 0 ? line_end : b + cut;
            }
        }
        // Past the line's break: CR LF, LF or CR (past the end of the text at its end).
        p_ = line_end + 1 + int(line_end[0] == '\r' && line_end[1] == '\n');
        while (text_end > b && Is_Blank(text_end[-1]))
            --text_end;
        begin = b;
        end = text_end;
        return true;
    }
    // Line number of the line Next gave last, from 1.
    int32_t Number() const { return number_; }

  private:
    const char* p_;
    const char* end_;
    int32_t number_ = 0;
};

#if defined(__SSE2__)
// Sixteen characters with the ASCII letters upper-cased, every other byte kept (as Upper_8).
[[gnu::always_inline]] inline __m128i Upper_16(const char* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                                        _mm_cmplt_epi8(v, _mm_set1_epi8('z' + 1)));
    return _mm_xor_si128(v, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}
#endif

// A line with its packed words (the line is followed by Read_Ahead readable bytes).
[[gnu::always_inline]] inline TLine Line_Of(TView text, int32_t number) {
    static_assert(TKey::Words == 3 && Read_Ahead >= 32); // two loads of sixteen bytes
    TLine l{text, number, {}};
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&l.Words[0]), Upper_16(text.data()));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&l.Words[2]), Upper_16(text.data() + 16));
#else
    for (size_t w = 0; w < TKey::Words; ++w) {
        uint64_t word;
        std::memcpy(&word, text.data() + 8 * w, 8);
        l.Words[w] = Upper_8(word);
    }
#endif
    return l;
}

// Notes a "\" on the last line.
void Note_Continuation_At_End(std::vector<TGSD_Note>& notes, int32_t line);

} // namespace detail

// Hands every logical line of the file to sink(line), in file order: each physical line (ended
// by CR LF, LF or CR) trimmed and with its comment cut, empty ones skipped, a line ending in "\"
// joined with the next one(s). Notes a "\" on the last line.
template <typename Sink>
void For_Each_Line(TView contents, std::vector<TGSD_Note>& notes, Sink&& sink) {
    detail::TPhysical_Lines lines(contents);
    std::string joined;
    const char *b, *e;
    while (lines.Next(b, e)) {
        if (b == e) continue;
        const int32_t first = lines.Number();
        if (e[-1] != '\\') {
            sink(detail::Line_Of(TView(b, size_t(e - b)), first));
            continue;
        }
        // Continued line: drop each "\" and append the next line with no separator.
        joined.assign(b, size_t(e - b) - 1);
        for (;;) {
            if (!lines.Next(b, e)) {
                detail::Note_Continuation_At_End(notes, lines.Number());
                break;
            }
            if (b != e && e[-1] == '\\') {
                joined.append(b, size_t(e - b) - 1);
                continue;
            }
            joined.append(b, size_t(e - b));
            break;
        }
        const size_t length = joined.size();
        joined.append(Read_Ahead, '\0');
        const TView whole = Trim(TView(joined.data(), length));
        if (!whole.empty()) sink(detail::Line_Of(whole, first));
    }
}

} // namespace profibus::gsd_text
