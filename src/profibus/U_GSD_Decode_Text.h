#pragma once
// Internal to the GSD reader: the logical lines of a file and the small scanning helpers the
// passes share. Lines are views into the file's bytes: every character the reader looks for is
// ASCII, which Windows-1252 and UTF-8 share, so only the texts the reader keeps are decoded
// (TCodec), each once, and a pass allocates nothing per line.
#include "profibus/U_GSD_Decode.h"

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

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

// The first eight characters of a text, upper-cased, one a byte (0 past the end): most keyword
// tests are one comparison of these.
inline uint64_t Head_Of(TView s) {
    uint64_t head = 0;
    const size_t n = s.size() < 8 ? s.size() : 8;
    for (size_t i = 0; i < n; ++i)
        head |= uint64_t(static_cast<unsigned char>(Upper(s[i]))) << (8 * i);
    return head;
}

// A keyword (upper case) with its packed head.
struct TKey {
    TView Text;
    uint64_t Head = 0;
    uint64_t Mask = 0;
    constexpr TKey(const char* text) : Text(text) {
        for (size_t i = 0; i < Text.size() && i < 8; ++i) {
            Head |= uint64_t(static_cast<unsigned char>(Text[i])) << (8 * i);
            Mask |= uint64_t(0xFF) << (8 * i);
        }
    }
};

// Position of c from `from` on; -1 when absent.
inline qsizetype Find(TView s, char c, qsizetype from = 0) {
    const size_t p = s.find(c, size_t(from));
    return p == TView::npos ? -1 : qsizetype(p);
}

// The text after the first c; the whole text when it holds none.
inline TView After(TView s, char c) {
    const size_t p = s.find(c);
    return p == TView::npos ? s : s.substr(p + 1);
}

// The text before the first c; the whole text when it holds none.
inline TView Before(TView s, char c) {
    const size_t p = s.find(c);
    return p == TView::npos ? s : s.substr(0, p);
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
std::optional<int32_t> Parse_Int32(TView s);
std::optional<int64_t> Parse_Int64(TView s);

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
    uint64_t Head;  // Head_Of(Text)
};

// True when the upper-cased line begins with the keyword.
inline bool Kw(const TLine& l, const TKey& k) {
    if ((l.Head & k.Mask) != k.Head) return false;
    return k.Text.size() <= 8 || Kw(l.Text, k.Text, 8);
}

// The texts the reader keeps, decoded from the file's character set.
struct TCodec {
    bool Utf8 = false; // the file starts with the UTF-8 byte-order mark; else Windows-1252
    QString Text(TView s) const;
};

// The contents without a UTF-8 byte-order mark, and whether there was one.
TView Strip_Bom(TView contents, bool& utf8);

// Hands every logical line of the file to sink(context, line), in file order: each physical
// line (ended by CR LF, LF or CR) trimmed and with its comment cut, empty ones skipped, a line
// ending in "\" joined with the next one(s). Notes a "\" on the last line.
void For_Each_Line(TView contents, std::vector<TGSD_Note>& notes,
                   void (*sink)(void* context, const TLine& line), void* context);

} // namespace profibus::gsd_text
