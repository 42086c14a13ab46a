#include "platform/XmlDoc.h"

#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <optional>

namespace plat {

namespace {
// Looks the document over before it is built: a document type declaration or nesting deeper
// than Xml_Max_Depth refuse it. Syntax errors are left to the parser, which reports them with
// their position.
QString Refusal(const QByteArray& data) {
    // Read as the DOM reads (no namespace processing), so that a namespace fault cannot end
    // this look before the DOM meets a nesting it would refuse.
    QXmlStreamReader reader(data);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return QStringLiteral("Document type declarations are not allowed");
        case QXmlStreamReader::StartElement:
            if (++depth > Xml_Max_Depth) return Xml_Depth_Message(reader.lineNumber());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return {};
}
// The document as the parser reads it: UTF-16 after its byte-order mark, ISO 8859-1 when its
// declaration names it, else UTF-8 (a byte-order mark is not part of the text).
QString Document_Text(const QByteArray& data) {
    const QByteArray head = data.left(100).toLower();
    auto encoding = QStringConverter::encodingForData(data);
    if (!encoding) {
        const bool latin1 =
            head.startsWith("<?xml") && (head.contains("iso-8859-1") || head.contains("latin1"));
        encoding = latin1 ? QStringConverter::Latin1 : QStringConverter::Utf8;
    }
    QStringDecoder decoder(*encoding);
    return decoder(data);
}

// The character at a line and column of the parser's counting (lines end at LF, CR LF or CR;
// columns count UTF-16 units from 1); nothing when there is no such place.
std::optional<char32_t> Char_At(const QString& text, qint64 line, qint64 column) {
    qsizetype i = 0;
    for (qint64 l = 1; l < line; ++l) {
        while (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
            ++i;
        if (i >= text.size()) return std::nullopt;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        ++i;
    }
    const qsizetype at = i + column - 1;
    if (column < 1 || at >= text.size()) return std::nullopt;
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[at], text[at + 1]);
    return text[at].unicode();
}
} // namespace

QString Xml_Parser_Message(const QByteArray& data, const QString& message, qint64 line,
                           qint64 column) {
    // The parser leaves out the character of "Unexpected '%1'." when it is one that cannot be
    // shown (a NUL, another control character): it is put back as its code.
    QString text = message;
    const QString lost = QStringLiteral("''");
    if (text.contains(lost)) {
        const auto c = Char_At(Document_Text(data), line, column);
        if (c && Is_Invisible_Char(*c))
            text.replace(lost, QLatin1Char('\'') + Quoted_Text(QString::fromUcs4(&*c, 1)) +
                                   QLatin1Char('\''));
    }
    return QStringLiteral("%1 (line %2, column %3)")
        .arg(Quoted_Text(text, Xml_Message_Limit))
        .arg(line)
        .arg(column);
}

bool Xml_Parse(const QByteArray& data, QDomDocument& doc, QString* error) {
    doc = QDomDocument();
    const QString refused = Refusal(data);
    if (!refused.isEmpty()) {
        if (error) *error = refused;
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(data, &message, &line, &column)) {
        if (error) *error = Xml_Parser_Message(data, message, line, column);
        return false;
    }
    return true;
}

bool Xml_Load_File(const QString& path, QDomDocument& doc, QString* error) {
    return Xml_Load_File(path, doc, error, Default_Read_Limit);
}

bool Xml_Load_File(const QString& path, QDomDocument& doc, QString* error, qint64 maxBytes) {
    doc = QDomDocument();
    QByteArray data;
    if (!Read_File(path, data, error, maxBytes)) return false;
    QString why;
    if (!Xml_Parse(data, doc, &why)) {
        if (error) *error = Xml_File_Error(path, why);
        return false;
    }
    return true;
}

QString Xml_Depth_Message(qint64 line) {
    return QStringLiteral("Elements are nested deeper than %1 levels (line %2)")
        .arg(Xml_Max_Depth)
        .arg(line);
}

QString Xml_File_Error(const QString& path, const QString& why) {
    return QStringLiteral("File \"%1\" is not valid XML: %2").arg(Quoted_Path(path), why);
}

QString Xml_Safe(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

QDomNode Xml_Root(const QDomDocument& doc) {
    return doc.firstChildElement();
}

QDomElement Xml_Child(const QDomNode& parent, const QString& name) {
    if (parent.isNull()) return {};
    return parent.firstChildElement(name);
}

QDomElement Xml_Path(const QDomNode& parent, std::initializer_list<QString> names) {
    QDomNode node = parent;
    QDomElement found;
    for (const QString& name : names) {
        found = Xml_Child(node, name);
        if (found.isNull()) return {};
        node = found;
    }
    return found;
}

QString Xml_Text(const QDomNode& node, bool* isText) {
    if (isText) *isText = false;
    if (node.isNull()) return {};
    QString text;
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.isElement()) return {};
        if (c.isText() || c.isCDATASection()) text += c.nodeValue();
    }
    if (isText) *isText = true;
    return text;
}

QList<QDomElement> Xml_Children(const QDomNode& parent) {
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list.append(e);
    return list;
}

QDomElement Xml_Add_Root(QDomDocument& doc, const QString& name) {
    QDomElement root = doc.createElement(name);
    doc.appendChild(root);
    return root;
}

QDomElement Xml_Add_Child(QDomDocument& doc, QDomNode parent, const QString& name) {
    QDomElement e = doc.createElement(name);
    parent.appendChild(e);
    return e;
}

QDomElement Xml_Add_Text_Child(QDomDocument& doc, QDomNode parent, const QString& name,
                               const QString& text) {
    QDomElement e = Xml_Add_Child(doc, parent, name);
    if (!text.isEmpty()) e.appendChild(doc.createTextNode(text));
    return e;
}

void Xml_Add_Comment(QDomDocument& doc, const QString& text) {
    doc.appendChild(doc.createComment(text));
}

QByteArray Xml_Bytes(const QDomDocument& doc) {
    return doc.toByteArray(-1);
}

bool Xml_Save_File(const QDomDocument& doc, const QString& path, QString* error,
                   QFileDevice::Permissions permissions) {
    return Write_File_Atomic(path, Xml_Bytes(doc), error, permissions);
}

} // namespace plat
