#pragma once
// Internal to the GSD reader: the logical lines of a file and the small scanning helpers the
// passes share. Lines are views into the file's bytes: every character the reader looks for is
// ASCII, which Windows-1252 and UTF-8 share, so only the texts the reader keeps are decoded
// (TCodec), each once, and a pass allocates nothing per line.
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

// ---- characters and views ----

inline bool Is_Blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

inline char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

// Removes every character at or below the blank (tabs and other controls too) from both ends.
inline TView Trim(TView s) {
    size_t b = 0, e = s.size();
    while (b < e && Is_Blank(s[b]))
        ++b;
    while (e > b && Is_Blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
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

// Position of c from `from` on; -1 when absent.
inline qsizetype Find(TView s, char c, qsizetype from = 0) {
    if (size_t(from) >= s.size()) return -1;
    const void* p =
        std::memchr(s.data() + from, static_cast<unsigned char>(c), s.size() - size_t(from));
    return p == nullptr ? -1 : qsizetype(static_cast<const char*>(p) - s.data());
}

// The text after the first c; the whole text when it holds none.
inline TView After(TView s, char c) {
    const qsizetype p = Find(s, c);
    return p < 0 ? s : s.substr(size_t(p) + 1);
}

// The text before the first c; the whole text when it holds none.
inline TView Before(TView s, char c) {
    const qsizetype p = Find(s, c);
    return p < 0 ? s : s.substr(0, size_t(p));
}

// Position of the ";" that starts the comment: the first one outside double quotes. When a
// quote is left open, the first ";" after it counts (a stray quote hides no comment). -1 when
// the text has no comment.
qsizetype Comment_Start(TView s);

// The text before its comment, trimmed.
inline TView Cut_Comment(TView s) {
    const qsizetype i = Comment_Start(s);
    return Trim(i < 0 ? s : s.substr(0, size_t(i)));
}

// The value after the first "=" of a line, trimmed (the lines hold no comment any more).
inline TView Value_After_Eq(TView s) {
    return Trim(After(s, '='));
}

// The text between the first double quote and the next one, trimmed. Without a quote: the
// text itself trimmed; with a single quote: the rest after it, trimmed.
TView Quoted(TView s);

// ---- numbers ----

// An optional sign, then decimal digits, or hexadecimal digits after "0x", "x" or "$". The
// text is trimmed first. 32-bit: decimal within the signed range, hexadecimal up to 32 bits
// taken as the bit pattern. 64-bit likewise with 64 bits.
std::optional<int32_t> Parse_Int32_Any(TView s);
std::optional<int64_t> Parse_Int64_Any(TView s);

// Nearly every number of a file is a few decimal digits with nothing around them: read here,
// any other text as the _Any forms read it. `Digits` decimal digits always fit the type.
template <typename Int, size_t Digits>
inline std::optional<Int> Parse_Plain(TView s, std::optional<Int> (*any)(TView)) {
    if (s.empty() || s.size() > Digits) return any(s);
    Int value = 0;
    for (const char c : s) {
        const auto digit = unsigned(static_cast<unsigned char>(c) - unsigned('0'));
        if (digit > 9) return any(s);
        value = Int(value * 10 + Int(digit));
    }
    return value;
}
inline std::optional<int32_t> Parse_Int32(TView s) {
    return Parse_Plain<int32_t, 9>(s, Parse_Int32_Any);
}
inline std::optional<int64_t> Parse_Int64(TView s) {
    return Parse_Plain<int64_t, 18>(s, Parse_Int64_Any);
}

inline int32_t Int32_Def(TView s, int32_t def) {
    const auto v = Parse_Int32(s);
    return v ? *v : def;
}
inline int64_t Int64_Def(TView s, int64_t def) {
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

// The texts the reader keeps, decoded from the file's character set. The Windows-1252 texts of
// a file are written one after another into blocks of storage that they share (each text is a
// QString of its own, holding its block as copies of one string hold theirs, and copied out of
// it when changed), so that a file of a thousand texts makes a few allocations, not a thousand.
class TCodec {
  public:
    bool Utf8 = false; // the file starts with the UTF-8 byte-order mark; else Windows-1252

    TCodec() = default;
    TCodec(const TCodec&) = delete;
    TCodec& operator=(const TCodec&) = delete;
    ~TCodec();

    QString Text(TView s) const { return Decode(s, false); }
    // The text with every tab made a blank.
    QString Text_Tabs_As_Blanks(TView s) const { return Decode(s, true); }

  private:
    QString Decode(TView s, bool tabs_as_blanks) const;
    void Release() const;
    // The block the next text goes into, where in it, and the room left (in UTF-16 units).
    mutable QTypedArrayData<char16_t>* block_ = nullptr;
    mutable char16_t* next_ = nullptr;
    mutable qsizetype room_ = 0;
};

// The contents without a UTF-8 byte-order mark, and whether there was one.
TView Strip_Bom(TView contents, bool& utf8);

namespace detail {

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

#if defined(__SSE2__)
// Sixteen characters with the ASCII letters upper-cased, every other byte kept (as Upper_8).
[[gnu::always_inline]] inline __m128i Upper_16(const char* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                                        _mm_cmplt_epi8(v, _mm_set1_epi8('z' + 1)));
    return _mm_xor_si128(v, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}
#endif

// A line with its packed words. Where the buffer holding the line reaches far enough past its
// start, the words are loaded whole.
[[gnu::always_inline]] inline TLine Line_Of(TView text, int32_t number, const char* buffer_end) {
    static_assert(TKey::Words == 3);
    TLine l{text, number, {}};
#if defined(__SSE2__)
    if (buffer_end - text.data() >= 32) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&l.Words[0]), Upper_16(text.data()));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&l.Words[2]), Upper_16(text.data() + 16));
        return l;
    }
#endif
    if (buffer_end - text.data() >= qsizetype(8 * TKey::Words)) {
        for (size_t w = 0; w < TKey::Words; ++w) {
            uint64_t word;
            std::memcpy(&word, text.data() + 8 * w, 8);
            l.Words[w] = Upper_8(word);
        }
        return l;
    }
    for (size_t w = 0; w < TKey::Words; ++w)
        l.Words[w] = Word_Of(text, 8 * w);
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
    detail::TScanner scanner(contents);
    int32_t number = 0;
    auto next_line = [&](TView & line) __attribute__((always_inline)) {
        qsizetype b, e;
        if (!scanner.Next(b, e)) return false;
        ++number;
        line = Trim(contents.substr(size_t(b), size_t(e - b)));
        return true;
    };
    const char* const end = contents.data() + contents.size();
    std::string joined;
    TView line;
    while (next_line(line)) {
        if (line.empty()) continue;
        const int32_t first = number;
        if (line.back() != '\\') {
            sink(detail::Line_Of(line, first, end));
            continue;
        }
        // Continued line: drop each "\" and append the next line with no separator.
        joined.assign(line.substr(0, line.size() - 1));
        for (;;) {
            TView next;
            if (!next_line(next)) {
                detail::Note_Continuation_At_End(notes, number);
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
        if (!whole.empty()) sink(detail::Line_Of(whole, first, joined.data() + joined.size()));
    }
}

} // namespace profibus::gsd_text
