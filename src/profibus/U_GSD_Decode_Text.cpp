// Logical lines, number syntax and text decoding of the GSD reader.
#include "profibus/U_GSD_Decode_Text.h"

#include <limits>

namespace profibus::gsd_text {

namespace {

// Digits accumulate in the unsigned type of the same width, so the overflow test below has the
// full bit range to work with.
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
    // "$1F", "x1F" and "0x1F" all read as hexadecimal, with or without a sign before them.
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A text that is empty, or holds only a sign or a prefix, is not a number.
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
        // Rejects any digit that would take the value past the unsigned maximum.
        if (value > (umax - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    // For int32, "0xFFFFFFFF" gives -1, and "-0x1" negates to the unsigned maximum, which also
    // gives -1.
    if (base == 16) {
        // A hexadecimal text names the bit pattern.
        return static_cast<Int>(negative ? UInt(0) - value : value);
    }
    constexpr UInt limit = static_cast<UInt>(std::numeric_limits<Int>::max());
    if (negative) {
        // A negative decimal may reach one past the positive limit: "-2147483648" is accepted for
        // int32, while "2147483648" is rejected.
        if (value > limit + 1) return std::nullopt;
        return static_cast<Int>(UInt(0) - value);
    }
    if (value > limit) return std::nullopt;
    return static_cast<Int>(value);
}

} // namespace

std::optional<int32_t> Parse_Int32_Any(TView s) {
    return Parse_Int<int32_t>(s);
}
std::optional<int64_t> Parse_Int64_Any(TView s) {
    return Parse_Int<int64_t>(s);
}

QString TCodec::Decode(TView s, bool tabs_as_blanks) const {
    if (Utf8) {
        QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
        if (tabs_as_blanks && text.contains(QLatin1Char('\t')))
            text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        return text;
    }
    const auto n = qsizetype(s.size());
    // Empty input gives an empty string.
    if (n == 0) return QString(0, Qt::Uninitialized);
    // Widened into room for the units the widening may write past the text, then cut to it
    // (which keeps the storage).
    QString text(n + qsizetype(gsd_scan::Widen_Spare), Qt::Uninitialized);
    gsd_scan::Widen_1252(s.data(), s.size(), reinterpret_cast<char16_t*>(text.data()),
                         tabs_as_blanks);
    // Cuts off the spare units and keeps the text's n characters.
    text.resize(n);
    return text;
}

TView Strip_Bom(TView contents, bool& utf8) {
    // EF BB BF is the UTF-8 byte-order mark; it is dropped, and its presence makes the file's
    // texts decode as UTF-8.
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
