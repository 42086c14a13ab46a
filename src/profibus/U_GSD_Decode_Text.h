#pragma once
// Internal to the GSD reader: text decoding, logical lines and the small scanning helpers the
// passes share. Works on views into one decoded text, so a pass allocates nothing per line.
#include "profibus/U_GSD_Decode.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>
#include <vector>

namespace profibus::gsd_text {

// ---- characters and views ----

inline bool Is_Blank(char16_t c) {
    return c <= u' ';
}

inline char16_t Upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// Removes every character at or below the blank from both ends.
inline QStringView Trim(QStringView s) {
    qsizetype b = 0, e = s.size();
    const char16_t* d = s.utf16();
    while (b < e && Is_Blank(d[b]))
        ++b;
    while (e > b && Is_Blank(d[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// True when the upper-cased text begins with the keyword (given in upper case).
inline bool Kw(QStringView s, std::string_view kw) {
    if (s.size() < qsizetype(kw.size())) return false;
    const char16_t* d = s.utf16();
    for (size_t i = 0; i < kw.size(); ++i)
        if (Upper(d[i]) != char16_t(static_cast<unsigned char>(kw[i]))) return false;
    return true;
}

// True when the text begins with the keyword as a word of its own: the keyword is not followed
// by a letter, a digit or "_".
inline bool Kw_Word(QStringView s, std::string_view kw) {
    if (!Kw(s, kw)) return false;
    if (s.size() == qsizetype(kw.size())) return true;
    const char16_t c = Upper(s.utf16()[kw.size()]);
    return !((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_');
}

inline qsizetype Find(QStringView s, char16_t c, qsizetype from = 0) {
    const char16_t* d = s.utf16();
    for (qsizetype i = from; i < s.size(); ++i)
        if (d[i] == c) return i;
    return -1;
}

// The text after the first c; the whole text when it holds none.
inline QStringView After(QStringView s, char16_t c) {
    const qsizetype i = Find(s, c);
    return i < 0 ? s : s.mid(i + 1);
}

// The text before the first c; the whole text when it holds none.
inline QStringView Before(QStringView s, char16_t c) {
    const qsizetype i = Find(s, c);
    return i < 0 ? s : s.left(i);
}

// Position of the ";" that starts the comment: the first one outside double quotes. When a
// quote is left open, the first ";" after it counts (a stray quote hides no comment). -1 when
// the text has no comment.
qsizetype Comment_Start(QStringView s);

// The text before its comment, trimmed.
inline QStringView Cut_Comment(QStringView s) {
    const qsizetype i = Comment_Start(s);
    return Trim(i < 0 ? s : s.left(i));
}

// The value after the first "=" of a line, trimmed (the lines hold no comment any more).
inline QStringView Value_After_Eq(QStringView s) {
    return Trim(After(s, u'='));
}

// The text between the first double quote and the next one, trimmed. Without a quote: the
// text itself trimmed; with a single quote: the rest after it, trimmed.
QStringView Quoted(QStringView s);

// ---- numbers ----

// An optional sign, then decimal digits, or hexadecimal digits after "0x", "x" or "$". The
// text is trimmed first. 32-bit: decimal within the signed range, hexadecimal up to 32 bits
// taken as the bit pattern. 64-bit likewise with 64 bits.
std::optional<int32_t> Parse_Int32(QStringView s);
std::optional<int64_t> Parse_Int64(QStringView s);

inline int32_t Int32_Def(QStringView s, int32_t def) {
    const auto v = Parse_Int32(s);
    return v ? *v : def;
}
inline int64_t Int64_Def(QStringView s, int64_t def) {
    const auto v = Parse_Int64(s);
    return v ? *v : def;
}

// ---- the decoded file as logical lines ----

struct TLine {
    QStringView Text; // trimmed, comment cut, continuations joined; never empty
    int32_t Number;   // line number of its first physical line, from 1
};

class TLines {
  public:
    // Decodes the contents (UTF-8 after a byte-order mark, otherwise Windows-1252) and builds
    // the logical lines; notes a continuation on the last line.
    void Build(const QByteArray& contents, std::vector<TGSD_Note>& notes);
    const std::vector<TLine>& Lines() const { return lines_; }

  private:
    QString text_;   // the whole decoded file
    QString joined_; // lines made of continued lines, back to back
    std::vector<TLine> lines_;
};

} // namespace profibus::gsd_text
