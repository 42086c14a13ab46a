#pragma once
// Internal to the GSD reader: the logical lines of a file and the small grammar helpers the
// passes share. Lines are views into the file's bytes: every character the reader looks for is
// ASCII, which Windows-1252 and UTF-8 share, so only the texts the reader keeps are decoded
// (TCodec), each once, and a pass allocates nothing per line.
//
// Every text the helpers look at lies in storage that goes on, readable, for at least
// Read_Ahead bytes past its end (the file is read into such storage, and joined lines are
// made so), as the byte scans (U_GSD_Scan.h) need.
#include "profibus/U_GSD_Decode.h"
#include "profibus/U_GSD_Scan.h"

#include <QString>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace profibus::gsd_text {

using TView = std::string_view;
using gsd_scan::Read_Ahead;

// ---- characters and views ----

// Every character at or below the blank (tabs and other controls too) counts as blank.
template <typename Char> bool Is_Blank(Char c) {
    return static_cast<std::make_unsigned_t<Char>>(c) <= ' ';
}

inline char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

// Removes the blanks from both ends.
template <typename Char>
[[gnu::always_inline]] inline std::basic_string_view<Char> Trim(std::basic_string_view<Char> s) {
    const Char* b = s.data();
    const Char* e = b + s.size();
    while (b < e && Is_Blank(*b))
        ++b;
    while (e > b && Is_Blank(e[-1]))
        --e;
    return std::basic_string_view<Char>(b, size_t(e - b));
}

// The text from `at` on (at most its size).
[[gnu::always_inline]] inline TView From(TView s, size_t at) {
    return TView(s.data() + at, s.size() - at);
}

// A keyword (upper case) packed eight characters a word, as a line's first characters are
// packed (TLine::Words).
struct TKey {
    static constexpr size_t Words = 3;
    TView Text;
    uint64_t Head[Words] = {};
    uint64_t Mask[Words] = {};
    constexpr TKey(const char* text) : Text(text) {
        for (size_t i = 0; i < Text.size() && i < 8 * Words; ++i) {
            Head[i / 8] |= uint64_t(static_cast<unsigned char>(Text[i])) << (8 * (i % 8));
            Mask[i / 8] |= uint64_t(0xFF) << (8 * (i % 8));
        }
    }
};

// Position of c from `from` (at most the text's size) on; -1 when absent.
[[gnu::always_inline]] inline qsizetype Find(TView s, char c, size_t from = 0) {
    const size_t n = s.size() - from;
    const size_t at = gsd_scan::Find(s.data() + from, n, c);
    return at == n ? -1 : qsizetype(from + at);
}

// The text after the first c from `from` on; the whole text when it holds none there.
[[gnu::always_inline]] inline TView After(TView s, char c, size_t from = 0) {
    const qsizetype p = Find(s, c, from);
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
template <typename Char> qsizetype Comment_Start_Quoted(std::basic_string_view<Char> s) {
    bool in_quote = false;
    qsizetype hidden = -1; // first ";" inside the quote opened last
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == Char(';')) {
            if (!in_quote) return qsizetype(i);
            if (hidden < 0) hidden = qsizetype(i);
        } else if (s[i] == Char('"')) {
            in_quote = !in_quote;
            hidden = -1;
        }
    }
    return in_quote ? hidden : -1;
}
template <typename Char>
[[gnu::always_inline]] inline qsizetype Comment_Start(std::basic_string_view<Char> s) {
    if constexpr (std::is_same_v<Char, char>) {
        // Nearly every text holds neither a ";" nor a double quote.
        if (gsd_scan::Find(s.data(), s.size(), ';', '"') == s.size()) return -1;
    }
    return Comment_Start_Quoted(s);
}

// Position of the first blank; -1 when there is none.
[[gnu::always_inline]] inline qsizetype Find_Blank(TView s) {
    const size_t at = gsd_scan::Find_Blank(s.data(), s.size());
    return at == s.size() ? -1 : qsizetype(at);
}

// The text before its comment, trimmed.
template <typename Char>
[[gnu::always_inline]] inline std::basic_string_view<Char>
Cut_Comment(std::basic_string_view<Char> s) {
    const qsizetype i = Comment_Start(s);
    return Trim(i < 0 ? s : s.substr(0, size_t(i)));
}

// The value after the first "=" of a line, trimmed (the lines hold no comment any more); the
// search starts at `from`, the length of the keyword the line begins with (which holds no
// "=").
[[gnu::always_inline]] inline TView Value_After_Eq(TView s, size_t from = 0) {
    return Trim(After(s, '=', from));
}

// The text between the double quote at q1 and the next one, trimmed; without a next one, the
// rest after q1, trimmed.
[[gnu::always_inline]] inline TView Quoted_From(TView s, qsizetype q1) {
    const qsizetype q2 = Find(s, '"', size_t(q1) + 1);
    const TView rest = From(s, size_t(q1) + 1);
    return Trim(q2 < 0 ? rest : TView(rest.data(), size_t(q2 - q1 - 1)));
}

// ---- numbers ----

// An optional sign, then decimal digits, or hexadecimal digits after "0x", "x" or "$". The
// text is trimmed first. 32-bit: decimal within the signed range, hexadecimal up to 32 bits
// taken as the bit pattern. 64-bit likewise with 64 bits.
std::optional<int32_t> Parse_Int32_Any(TView s);
std::optional<int64_t> Parse_Int64_Any(TView s);

// A number as nearly every number of a file is written: decimal digits, or "0x" and
// hexadecimal digits, `Digits` characters at most, read from the start of a text up to the
// first other character. So that it always fits the type's positive range, the asserts hold
// for both forms: `Digits` decimal digits, and `Digits` - 2 hexadecimal ones of 4 bits each.
template <typename Int> struct TPlain_Number {
    Int Value = 0;
    size_t Length = 0; // characters read; 0 when the text does not start so
};
template <typename Int, size_t Digits>
[[gnu::always_inline]] inline TPlain_Number<Int> Plain_Number(TView s) {
    static_assert(Digits <= std::numeric_limits<Int>::digits10);
    static_assert(4 * (Digits - 2) <= std::numeric_limits<Int>::digits);
    TPlain_Number<Int> n;
    const size_t most = s.size() < Digits ? s.size() : Digits;
    size_t i = 0;
    if (most > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (i = 2; i < most; ++i) {
            const char c = s[i];
            const char lower = char(c | 0x20);
            if (c >= '0' && c <= '9')
                n.Value = Int(n.Value * 16 + (c - '0'));
            else if (lower >= 'a' && lower <= 'f')
                n.Value = Int(n.Value * 16 + (lower - 'a' + 10));
            else
                break;
        }
        if (i > 2) {
            n.Length = i;
            return n;
        }
        n.Value = 0; // "0x" and no digit: the "0" alone
        i = 0;
    }
    for (; i < most && unsigned(s[i] - '0') <= 9; ++i)
        n.Value = Int(n.Value * 10 + (s[i] - '0'));
    n.Length = i;
    return n;
}

// The number a text holds: read as Plain_Number reads it when it is written so, else as the
// _Any forms read it.
template <typename Int, size_t Digits>
[[gnu::always_inline]] inline std::optional<Int> Parse_Plain(TView s,
                                                             std::optional<Int> (*any)(TView)) {
    const TPlain_Number<Int> n = Plain_Number<Int, Digits>(s);
    if (n.Length != 0 && n.Length == s.size()) return n.Value;
    return any(s);
}
[[gnu::always_inline]] inline std::optional<int32_t> Parse_Int32(TView s) {
    return Parse_Plain<int32_t, 9>(s, Parse_Int32_Any);
}
[[gnu::always_inline]] inline std::optional<int64_t> Parse_Int64(TView s) {
    return Parse_Plain<int64_t, 17>(s, Parse_Int64_Any);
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
    // Characters 0 .. 23 upper-cased and packed as a TKey packs its text; past the line's end
    // they hold whatever follows it (a keyword test looks at the length first).
    uint64_t Words[TKey::Words];
};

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
        // The first byte that ends the line or may start its comment.
        const char* stop = b + gsd_scan::Find(b, size_t(end_ - b), '\n', '\r', ';');
        const char* text_end = stop;
        const char* line_end = stop;
        // (At the end of the text stands a zero of the bytes that follow it.)
        if (*stop == ';') {
            line_end = stop + 1 + gsd_scan::Find(stop + 1, size_t(end_ - stop - 1), '\n', '\r');
            if (!gsd_scan::Even_Quotes(b, size_t(stop - b))) {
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

// A line with its packed words (the line is followed by Read_Ahead readable bytes).
[[gnu::always_inline]] inline TLine Line_Of(TView text, int32_t number) {
    static_assert(TKey::Words == 3);
    TLine l{text, number, {}};
    gsd_scan::Upper_24(text.data(), l.Words);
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
