// A document's text in UTF-8 (Xml_Utf8_Form): the document decoded from the encoding its
// byte-order mark, first bytes or declaration name.
#include "platform/XmlDoc.h"

#include "platform/Quoted_Text.h"

#include <QStringDecoder>
#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace plat {

namespace {

bool Is_Space_Byte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding an XML declaration at the start of `text` names: the name, and where its
// pseudo-attribute (encoding="name") stands in the text. Nothing when the text starts with no
// declaration or its declaration names no encoding.
struct TDeclared_Encoding {
    QByteArray Name;
    qsizetype From = 0; // the pseudo-attribute, from its name to its closing quote
    qsizetype To = 0;
    qsizetype End = 0; // just past the declaration's "?>"
};

std::optional<TDeclared_Encoding> Declared_Encoding(QByteArrayView text) {
    if (!text.startsWith("<?xml") || text.size() < 6 || !Is_Space_Byte(text[5])) return {};
    qsizetype p = 5;
    auto skipSpace = [&] {
        while (p < text.size() && Is_Space_Byte(text[p]))
            ++p;
    };
    for (;;) {
        skipSpace();
        const qsizetype from = p;
        while (p < text.size() && ((text[p] >= 'a' && text[p] <= 'z') || text[p] == '-'))
            ++p;
        const QByteArrayView name = text.sliced(from, p - from);
        if (name.isEmpty()) break;
        skipSpace();
        if (p >= text.size() || text[p] != '=') break;
        ++p;
        skipSpace();
        if (p >= text.size() || (text[p] != '"' && text[p] != '\'')) break;
        const char quote = text[p];
        const qsizetype value = ++p;
        while (p < text.size() && text[p] != quote && text[p] != '<' && text[p] != '>')
            ++p;
        if (p >= text.size() || text[p] != quote) break;
        ++p;
        if (name.compare("encoding") != 0) continue;
        TDeclared_Encoding declared{text.sliced(value, p - 1 - value).toByteArray(), from, p, 0};
        skipSpace();
        while (p < text.size() && text[p] != '>' && text[p] != '<')
            ++p;
        if (p >= text.size() || text[p] != '>' || text[p - 1] != '?') return {};
        declared.End = p + 1;
        return declared;
    }
    return {};
}

// The lines of a text read in pieces, as Xml_Line_At counts them: lines end at CR LF, LF or CR,
// and a CR ends its line as soon as it is read.
class TLine_Count {
  public:
    void Add(char32_t c) {
        if (c == u'\r' || (c == u'\n' && !after_cr_)) ++line_;
        after_cr_ = c == u'\r';
    }
    void Add(QByteArrayView text) {
        for (const char c : text)
            Add(static_cast<char32_t>(static_cast<unsigned char>(c)));
    }
    void Add(QStringView text) {
        for (const QChar c : text)
            Add(static_cast<char32_t>(c.unicode()));
    }
    qint64 Line() const { return line_; }

  private:
    qint64 line_ = 1;
    bool after_cr_ = false;
};

// The code units of a text in UTF-16 or UTF-32: their width in bytes and their byte order.
struct TUnit_Form {
    qsizetype Width; // 2 or 4
    bool Big_Endian;
};

const bool Host_Big_Endian = QSysInfo::ByteOrder == QSysInfo::BigEndian;

char32_t Unit_At(const char* p, TUnit_Form form) {
    if (form.Width == 2)
        return form.Big_Endian ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
    return form.Big_Endian ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
}

// The form in which a decoder of `encoding` reads `bytes`, when it reads UTF-16 or UTF-32: the
// byte order named, else that of a byte-order mark at their start, else `bigWithoutMark`.
std::optional<TUnit_Form> Unit_Form(QStringConverter::Encoding encoding, QByteArrayView bytes,
                                    bool bigWithoutMark) {
    using E = QStringConverter::Encoding;
    switch (encoding) {
    case E::Utf16LE:
    case E::Utf32LE:
        return TUnit_Form{encoding == E::Utf16LE ? 2 : 4, false};
    case E::Utf16BE:
    case E::Utf32BE:
        return TUnit_Form{encoding == E::Utf16BE ? 2 : 4, true};
    case E::Utf16:
        if (bytes.startsWith(QByteArrayView("\xFE\xFF", 2))) return TUnit_Form{2, true};
        if (bytes.startsWith(QByteArrayView("\xFF\xFE", 2))) return TUnit_Form{2, false};
        return TUnit_Form{2, bigWithoutMark};
    case E::Utf32:
        if (bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4))) return TUnit_Form{4, true};
        if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4))) return TUnit_Form{4, false};
        return TUnit_Form{4, bigWithoutMark};
    default:
        return std::nullopt;
    }
}

// The form in which the decoder of a declared encoding reads the rest of the document, when it
// reads UTF-16 or UTF-32. Qt's own decoders (of the names it knows) read a text without a
// byte-order mark in the machine's byte order, the others (ICU's, known by the name they give
// themselves) in big-endian order.
std::optional<TUnit_Form> Declared_Form(const QByteArray& name, const QStringDecoder& decoder,
                                        QByteArrayView rest) {
    if (const auto own = QStringConverter::encodingForName(name.constData()))
        return Unit_Form(*own, rest, Host_Big_Endian);
    if (!decoder.name()) return std::nullopt;
    if (const auto other = QStringConverter::encodingForName(decoder.name()))
        return Unit_Form(*other, rest, true);
    return std::nullopt;
}

// The UTF-16 units looked over at once for a surrogate.
constexpr qsizetype Surrogate_Block = 256;

// Whether any of the Surrogate_Block UTF-16 units at `p` is a surrogate: a loop of a fixed count
// over the whole block, which the compiler turns into vector code.
bool Block_Has_Surrogate(const char* p, bool bigEndian) {
    const bool host = bigEndian == Host_Big_Endian;
    const quint16 mask = host ? 0xF800 : 0x00F8;
    const quint16 value = host ? 0xD800 : 0x00D8;
    quint16 any = 0; // of the units' width: a bool would keep the loop from vector code
    for (qsizetype i = 0; i < Surrogate_Block; ++i) {
        quint16 u;
        std::memcpy(&u, p + 2 * i, 2);
        any |= static_cast<quint16>((u & mask) == value);
    }
    return any != 0;
}

// The first lone surrogate of the UTF-16 units in `bytes`: a high one not followed by a low one
// (at the very end too) or a low one not preceded by a high one; its place in bytes. Whole
// blocks without a surrogate are passed over at once.
std::optional<qsizetype> First_Lone_Surrogate(QByteArrayView bytes, bool bigEndian) {
    const TUnit_Form form{2, bigEndian};
    const char* p = bytes.data();
    const qsizetype n = bytes.size() / 2;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype end = std::min(n, i + Surrogate_Block);
        if (end - i == Surrogate_Block && !Block_Has_Surrogate(p + 2 * i, bigEndian)) {
            i = end;
            continue;
        }
        for (; i < end; ++i) {
            const char32_t u = Unit_At(p + 2 * i, form);
            if (u < 0xD800 || u > 0xDFFF) continue;
            if (u >= 0xDC00 || i + 1 >= n) return 2 * i;
            const char32_t low = Unit_At(p + 2 * (i + 1), form);
            if (low < 0xDC00 || low > 0xDFFF) return 2 * i;
            ++i; // the pair's low unit, which may stand first in the next block
        }
    }
    return std::nullopt;
}

// The first UTF-32 unit in `bytes` that is no character: past U+10FFFF or a surrogate.
std::optional<qsizetype> First_Bad_Utf32(QByteArrayView bytes, bool bigEndian) {
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4) {
        const char32_t u = Unit_At(bytes.data() + at, TUnit_Form{4, bigEndian});
        if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return at;
    }
    return std::nullopt;
}

// The first place in `bytes` that is no text in `form`: a lone surrogate, in UTF-32 a unit that
// is no character, or bytes at the end too few for a unit. Nothing when all of them are text.
std::optional<qsizetype> First_Bad_Unit(QByteArrayView bytes, TUnit_Form form) {
    const qsizetype whole = bytes.size() - bytes.size() % form.Width;
    const auto bad = form.Width == 2 ? First_Lone_Surrogate(bytes.first(whole), form.Big_Endian)
                                     : First_Bad_Utf32(bytes.first(whole), form.Big_Endian);
    if (bad) return bad;
    if (whole < bytes.size()) return whole;
    return std::nullopt;
}

// A document to decode: `Head` (ASCII, taken as it is), then `Bytes` in the encoding of the
// decoders that `Make` makes, which read `Form` when they read UTF-16 or UTF-32.
struct TDecoding {
    std::function<QStringDecoder()> Make;
    QByteArrayView Head;
    QByteArrayView Bytes;
    std::optional<TUnit_Form> Form;
};

constexpr qsizetype Decode_Piece = 1 << 20;

// The line at which the decoder finds bytes that are no text, when it finds them in the piece
// at `at`: the decoding once more, whole up to that piece and then byte by byte.
qint64 Decoder_Error_Line(const TDecoding& d, qsizetype at) {
    QStringDecoder decoder = d.Make();
    TLine_Count count;
    count.Add(d.Head);
    for (qsizetype from = 0; from < at; from += Decode_Piece)
        count.Add(QString(decoder(d.Bytes.sliced(from, std::min(Decode_Piece, at - from)))));
    for (qsizetype i = at; i < d.Bytes.size(); ++i) {
        const QString text = decoder(d.Bytes.sliced(i, 1));
        if (decoder.hasError()) break;
        count.Add(text);
    }
    return count.Line();
}

// The line of the first unit of the decoding that is no text, when its decoder reads UTF-16 or
// UTF-32.
std::optional<qint64> Bad_Unit_Line(const TDecoding& d) {
    if (!d.Form) return std::nullopt;
    const auto bad = First_Bad_Unit(d.Bytes, *d.Form);
    if (!bad) return std::nullopt;
    TLine_Count count;
    count.Add(d.Head);
    for (qsizetype i = 0; i < *bad; i += d.Form->Width)
        count.Add(Unit_At(d.Bytes.data() + i, *d.Form));
    return count.Line();
}

// The first lone surrogate in a piece of the decoder's text (which ends in none), unless the
// units the decoder read were looked at already.
std::optional<qsizetype> Lone_Surrogate_In(const TDecoding& d, const QString& text) {
    if (d.Form) return std::nullopt;
    const QByteArrayView units(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const auto lone = First_Lone_Surrogate(units, Host_Big_Endian);
    return lone ? std::optional<qsizetype>(*lone / 2) : std::nullopt;
}

// The line of the character at `index` of `text`, which follows `before`.
qint64 Line_After(QByteArrayView before, QStringView text, qsizetype index) {
    TLine_Count count;
    count.Add(before);
    count.Add(text.first(index));
    return count.Line();
}

// The document in UTF-8, decoded in pieces so that no more than the document and its UTF-8 form
// are held at once. Nothing when bytes are no text in the encoding: *line is the line of the
// first. They are found by the units themselves in UTF-16 and UTF-32 (whatever the decoder
// makes of them), and in any encoding by the decoder or by a lone surrogate in its text; a
// surrogate pair split between two pieces is joined.
std::optional<QByteArray> Decode_Document(const TDecoding& d, qsizetype reserve, qint64* line) {
    if (const auto bad = Bad_Unit_Line(d)) {
        *line = *bad;
        return std::nullopt;
    }
    QStringDecoder decoder = d.Make();
    QByteArray out;
    out.reserve(d.Head.size() + reserve);
    out += d.Head;
    QString carried; // a high surrogate that ended the last piece
    for (qsizetype at = 0; at < d.Bytes.size(); at += Decode_Piece) {
        QString text = decoder(d.Bytes.sliced(at, std::min(Decode_Piece, d.Bytes.size() - at)));
        if (decoder.hasError()) {
            *line = Decoder_Error_Line(d, at);
            return std::nullopt;
        }
        if (!carried.isEmpty()) text.prepend(std::exchange(carried, QString()));
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            carried = text.back();
            text.chop(1);
        }
        if (const auto lone = Lone_Surrogate_In(d, text)) {
            *line = Line_After(out, text, *lone);
            return std::nullopt;
        }
        out += text.toUtf8();
    }
    if (!carried.isEmpty()) {
        *line = Line_After(out, carried, 0);
        return std::nullopt;
    }
    return out;
}

bool Undecodable(const QByteArray& encoding, qint64 line, QByteArray* utf8, QString* error) {
    *utf8 = QByteArray();
    if (error)
        *error = QStringLiteral("The document holds bytes that are no valid \"%1\" text (line %2)")
                     .arg(Quoted_Text(QString::fromLatin1(encoding), 60), QString::number(line));
    return false;
}

} // namespace

bool Xml_Utf8_Form(const QByteArray& data, QByteArray* utf8, QString* error) {
    *utf8 = QByteArray();
    // The byte-order mark or the first bytes (UTF-16, UTF-32) decide before any declaration.
    const auto unicode = QStringConverter::encodingForData(data, u'<');
    if (unicode == QStringConverter::Utf8) return true;
    qint64 line = 0;
    if (unicode) {
        const TDecoding d{[&] { return QStringDecoder(*unicode); },
                          {},
                          data,
                          Unit_Form(*unicode, data, Host_Big_Endian)};
        auto text = Decode_Document(d, data.size() / 2, &line);
        if (!text) return Undecodable(QStringDecoder(*unicode).name(), line, utf8, error);
        *utf8 = std::move(*text);
        // The declaration names the encoding just left behind: it goes.
        if (const auto declared = Declared_Encoding(*utf8))
            utf8->replace(declared->From, declared->To - declared->From,
                          QByteArray(declared->To - declared->From, ' '));
        return true;
    }
    const auto declared = Declared_Encoding(data);
    if (!declared || declared->Name.compare("UTF-8", Qt::CaseInsensitive) == 0) return true;
    const QStringDecoder decoder(declared->Name.constData());
    if (!decoder.isValid()) {
        if (error)
            *error = QStringLiteral("The encoding \"%1\" cannot be read")
                         .arg(Quoted_Text(QString::fromLatin1(declared->Name), 60));
        return false;
    }
    // The declaration is read as ASCII, the rest in the encoding it names (as the stream reader
    // reads them), and the declaration names none any more.
    QByteArray head = data.left(declared->End);
    head.replace(declared->From, declared->To - declared->From,
                 QByteArray(declared->To - declared->From, ' '));
    const QByteArrayView rest = QByteArrayView(data).sliced(declared->End);
    const TDecoding d{[&] { return QStringDecoder(declared->Name.constData()); }, head, rest,
                      Declared_Form(declared->Name, decoder, rest)};
    auto text = Decode_Document(d, rest.size() + 16, &line);
    if (!text) return Undecodable(declared->Name, line, utf8, error);
    *utf8 = std::move(*text);
    return true;
}

bool Xml_To_Utf8(QByteArray& data, QString* error) {
    QByteArray utf8;
    if (!Xml_Utf8_Form(data, &utf8, error)) return false;
    if (!utf8.isNull()) data = std::move(utf8);
    return true;
}

} // namespace plat
