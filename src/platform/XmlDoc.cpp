#include "platform/XmlDoc.h"

#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"

#include <QStringDecoder>
#include <cstring>
#include <optional>
#include <type_traits>

namespace plat {

namespace {

// The line of `at` (lines end at CR LF, LF or CR); a CR just before `at` ends a line.
template <typename Char> qint64 Line_Of(const Char* begin, const Char* at) {
    qint64 line = 1;
    for (const Char* q = begin; q < at; ++q)
        if (*q == '\n' || (*q == '\r' && (q + 1 == at || q[1] != '\n'))) ++line;
    return line;
}

// The look of Xml_Size_Refusal over a text of UTF-8 bytes or of UTF-16 units.
// It finds each piece of markup from its "<" and skips comments, CDATA sections and the
// content of processing instructions whole; in a start tag every run of characters outside
// quotes that is no white space, "=", "/" or ">" is a name: the element's, then one per
// attribute. On well-formed documents that is exactly what a parser reads; on others it counts
// at least as much.
template <typename Char> class Size_Look {
  public:
    Size_Look(const Char* begin, const Char* end) : begin_(begin), p_(begin), end_(end) {}

    QString Run() {
        while (Find(u'<')) {
            if (Starts("<!--")) {
                Skip_Past("-->");
            } else if (Starts("<![CDATA[")) {
                Skip_Past("]]>");
            } else if (Starts("<!")) {
                return {}; // a document type declaration, refused before anything after it
            } else if (Starts("<?")) {
                p_ += 2;
                if (!Name()) return message_;
                Skip_Past("?>");
            } else if (Starts("</")) {
                p_ += 2;
                if (!Name()) return message_;
            } else {
                ++p_;
                if (!Start_Tag()) return message_;
            }
        }
        return {};
    }

  private:
    static bool Ends_Name(Char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '=' || c == '/' ||
               c == '>' || c == '<' || c == '?' || c == '"' || c == '\'';
    }
    static bool Is_Space(Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    bool Find(char16_t c) {
        while (p_ < end_ && *p_ != c)
            ++p_;
        return p_ < end_;
    }
    bool Starts(const char* s) const {
        const Char* q = p_;
        for (; *s; ++s, ++q)
            if (q >= end_ || *q != static_cast<unsigned char>(*s)) return false;
        return true;
    }
    void Skip_Past(const char* s) {
        while (Find(static_cast<unsigned char>(*s)) && !Starts(s))
            ++p_;
        if (p_ < end_) p_ += strlen(s);
    }

    // The UTF-16 units of the character whose first code unit is `c`: UTF-8 continuation bytes
    // add none, a four-byte sequence two.
    qsizetype Units(Char c) const {
        const auto u = static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(c));
        if (sizeof(Char) > 1 || u < 0x80) return 1;
        if ((u & 0xC0) == 0x80) return 0;
        return u >= 0xF0 ? 2 : 1;
    }

    // A name at p_ (possibly empty); false with the message when it is too long.
    bool Name() {
        const Char* start = p_;
        qsizetype units = 0;
        for (; p_ < end_ && !Ends_Name(*p_); ++p_)
            units += Units(*p_);
        if (units <= Xml_Max_Name_Length) return true;
        message_ = QStringLiteral("A name is longer than %1 characters (line %2)")
                       .arg(Xml_Max_Name_Length)
                       .arg(Line(start));
        return false;
    }

    // The element's name and its attributes, up to the end of the start tag.
    bool Start_Tag() {
        const Char* start = p_ - 1;
        const Char* name = p_;
        if (!Name()) return false;
        const Char* nameEnd = p_;
        int attributes = 0;
        while (p_ < end_ && *p_ != '>' && *p_ != '<') {
            const Char c = *p_;
            if (c == '"' || c == '\'') {
                ++p_;
                Find(c);
                if (p_ < end_) ++p_;
            } else if (Is_Space(c) || c == '=' || c == '/') {
                ++p_;
            } else {
                const Char* at = p_;
                if (!Name()) return false;
                if (p_ == at) return true; // no name here ('?'): the parser refuses the tag
                if (++attributes > Xml_Max_Attributes) {
                    message_ =
                        QStringLiteral("The element \"%1\" holds more than %2 attributes "
                                       "(line %3)")
                            .arg(Quoted_Text(Text(name, nameEnd)),
                                 QString::number(Xml_Max_Attributes), QString::number(Line(start)));
                    return false;
                }
            }
        }
        return true;
    }

    QString Text(const Char* from, const Char* to) const {
        if constexpr (sizeof(Char) > 1) {
            return QString(reinterpret_cast<const QChar*>(from), to - from);
        } else {
            return QString::fromUtf8(QByteArrayView(from, to - from));
        }
    }

    qint64 Line(const Char* at) const { return Line_Of(begin_, at); }

    const Char* begin_;
    const Char* p_;
    const Char* end_;
    QString message_;
};

// The document as the parser reads it (Xml_Utf8_Form gives its text as UTF-8 or as UTF-16 after
// a byte-order mark), without a byte-order mark.
QString Document_Text(const QByteArray& data) {
    QStringDecoder decoder(
        QStringConverter::encodingForData(data, u'<').value_or(QStringConverter::Utf8));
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
        .arg(Quoted_Text(text, Xml_Message_Limit), QString::number(line), QString::number(column));
}

QString Xml_Size_Refusal(const QByteArray& data) {
    QByteArray utf8;
    QString refused;
    if (!Xml_Utf8_Form(data, &utf8, &refused)) return refused;
    const QByteArray& text = utf8.isNull() ? data : utf8;
    return Size_Look<char>(text.constData(), text.constData() + text.size()).Run();
}

qint64 Xml_Line_At(const char* begin, const char* at) {
    return Line_Of(begin, at);
}

QString Xml_Depth_Message(qint64 line) {
    return QStringLiteral("Elements are nested deeper than %1 levels (line %2)")
        .arg(Xml_Max_Depth)
        .arg(line);
}

QString Xml_Elements_Message(qint64 line, int max) {
    return QStringLiteral("The document holds more than %1 elements (line %2)").arg(max).arg(line);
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
