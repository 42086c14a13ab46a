// A document's text in UTF-8 (Xml_Utf8_Form): the document decoded from the encoding its
// byte-order mark, first bytes or declaration name.
#include "platform/XmlDoc.h"

#include "platform/Quoted_Text.h"

#include <QStringDecoder>
#include <optional>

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

// The decoding of a document into UTF-8, in pieces, so that no more than the document and its
// UTF-8 form are held at once.
QByteArray To_Utf8(QStringDecoder& decoder, QByteArrayView bytes, qsizetype reserve,
                   QByteArrayView head = {}) {
    constexpr qsizetype Piece = 1 << 20;
    QByteArray out;
    out.reserve(head.size() + reserve);
    out += head;
    for (qsizetype at = 0; at < bytes.size(); at += Piece)
        out += QString(decoder(bytes.sliced(at, std::min(Piece, bytes.size() - at)))).toUtf8();
    return out;
}

bool Undecodable(const QByteArray& encoding, QByteArray* utf8, QString* error) {
    *utf8 = QByteArray();
    if (error)
        *error = QStringLiteral("The document holds bytes that are no valid \"%1\" text")
                     .arg(Quoted_Text(QString::fromLatin1(encoding), 60));
    return false;
}

} // namespace

bool Xml_Utf8_Form(const QByteArray& data, QByteArray* utf8, QString* error) {
    *utf8 = QByteArray();
    // The byte-order mark or the first bytes (UTF-16, UTF-32) decide before any declaration.
    const auto unicode = QStringConverter::encodingForData(data, u'<');
    if (unicode == QStringConverter::Utf8) return true;
    if (unicode) {
        QStringDecoder decoder(*unicode);
        *utf8 = To_Utf8(decoder, data, data.size() / 2);
        if (decoder.hasError()) return Undecodable(decoder.name(), utf8, error);
        // The declaration names the encoding just left behind: it goes.
        if (const auto declared = Declared_Encoding(*utf8))
            utf8->replace(declared->From, declared->To - declared->From,
                          QByteArray(declared->To - declared->From, ' '));
        return true;
    }
    const auto declared = Declared_Encoding(data);
    if (!declared || declared->Name.compare("UTF-8", Qt::CaseInsensitive) == 0) return true;
    QStringDecoder decoder(declared->Name.constData());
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
    *utf8 = To_Utf8(decoder, rest, rest.size() + 16, head);
    if (decoder.hasError()) return Undecodable(declared->Name, utf8, error);
    return true;
}

bool Xml_To_Utf8(QByteArray& data, QString* error) {
    QByteArray utf8;
    if (!Xml_Utf8_Form(data, &utf8, error)) return false;
    if (!utf8.isNull()) data = std::move(utf8);
    return true;
}

} // namespace plat
