#pragma once
// XML documents as the configuration files use them. Every file is read as an element tree
// (XmlTree.h) by the rules and within the limits set here; documents are built and written
// with the DOM helpers at the end. The document's first element is the root (its name is not
// checked; an XML declaration, comments and processing instructions before it are skipped),
// children are looked up by exact name with the first match counting, and a value is text
// only when its element has no element children. Documents with a document type
// declaration are refused, so no entity is ever expanded, and so are documents that pass the
// limits below, far beyond any of the program's files: nesting deeper than Xml_Max_Depth
// (which would cost time growing with the square of the depth), more attributes in one element
// than Xml_Max_Attributes (the stream reader compares each attribute with every one before
// it), a name longer than Xml_Max_Name_Length (the stream reader cuts such a name and then
// refuses the document with a misleading message) and more elements than Xml_Max_Elements.
#include <QDomDocument>
#include <QDomElement>
#include <QFileDevice>
#include <QString>

namespace plat {

// The deepest element nesting accepted (the root counts as 1). The program's files nest at
// most seven deep.
inline constexpr int Xml_Max_Depth = 64;
// The most attributes of one element. A row of the program's files has at most 15; twice
// that leaves room for a hand-edited one, and a flood of rows of many attributes is refused at
// its first row rather than kept up to the row bound of its file.
inline constexpr int Xml_Max_Attributes = 32;
// The longest name of an element, an attribute or a processing instruction, in UTF-16 units:
// the longest the stream reader reads whole.
inline constexpr qsizetype Xml_Max_Name_Length = 4096;
// The most elements of one document (of one element tree, Xml_Tree, within its bound, unless
// the bound sets its own). The largest rule file, the BACnet objects of 127 slaves, holds about
// 508,000; the network file, which may hold up to 8.4 million, passes its own
// (shell::Net_Profi_Bound).
inline constexpr int Xml_Max_Elements = 1 << 20;

// The message for an element nested deeper than Xml_Max_Depth, at `line`.
QString Xml_Depth_Message(qint64 line);
// The message for more elements than `max` (Xml_Max_Elements, or a file kind's own); `line` is
// that of the first one too many.
QString Xml_Elements_Message(qint64 line, int max = Xml_Max_Elements);
// Looks the document over for what a stream reader must not meet: an element with more
// attributes than Xml_Max_Attributes, or a name longer than Xml_Max_Name_Length. The message for
// the first one (with the line where its element or name starts), or an empty text. Whatever
// is no well-formed XML is left to the parser, but the look never counts fewer attributes or
// shorter names than a parser would read, so it runs before any stream reader reads the
// document. It looks at the decoded text (Xml_Utf8_Form), whatever encoding the document is in;
// one that cannot be decoded is refused with Xml_Utf8_Form's message.
QString Xml_Size_Refusal(const QByteArray& data);
// The document as every reading parses it: its text in UTF-8. A document in UTF-16 or UTF-32 (by
// its byte-order mark or first bytes), or one whose XML declaration names another encoding than
// UTF-8, is decoded (the declaration in ASCII, the rest in the encoding it names, as the stream
// reader reads them) and its declaration names no encoding any more; lines and columns stay
// where they were. *utf8 is left null when the document is in that form already (UTF-8 with or
// without its byte-order mark and no other encoding declared). False with a message naming the
// encoding when the encoding is unknown, and also the line of the first bad bytes when the bytes
// are no valid text in it. In UTF-16 and UTF-32 the code units themselves are looked at,
// whatever the decoder makes of them: a lone surrogate, in UTF-32 a unit past U+10FFFF or in
// the surrogate range, and bytes at the end too few for a unit are no text. In any encoding a
// lone surrogate in the decoded text is refused too, where it would be written as "?". Decoding
// costs time and memory in proportion to the document.
bool Xml_Utf8_Form(const QByteArray& data, QByteArray* utf8, QString* error);
// Xml_Utf8_Form in place: the bytes read are let go once decoded.
bool Xml_To_Utf8(QByteArray& data, QString* error);
// The line of `at` in a text that starts at `begin`: lines end at CR LF, LF or CR, as everywhere
// in the program (a CR just before `at` ends one).
qint64 Xml_Line_At(const char* begin, const char* at);
// The message of Xml_Load_File for a file whose text is no valid XML (`why`: the parser's).
QString Xml_File_Error(const QString& path, const QString& why);
// The longest parser message shown (it may quote the document).
inline constexpr qsizetype Xml_Message_Limit = 200;
// A parser's complaint about `data` as the readers show it: "<message> (line L, column C)",
// with a character the parser could not show put back as its code ("Unexpected '<U+0000>'.")
// and any other invisible character of the message shown the same way (plat::Quoted_Text).
QString Xml_Parser_Message(const QByteArray& data, const QString& message, qint64 line,
                           qint64 column);

// Building documents.
QDomElement Xml_Add_Root(QDomDocument& doc, const QString& name);
QDomElement Xml_Add_Child(QDomDocument& doc, QDomNode parent, const QString& name);
QDomElement Xml_Add_Text_Child(QDomDocument& doc, QDomNode parent, const QString& name,
                               const QString& text);
// Appends a comment at document level (after the root when called after Xml_Add_Root).
void Xml_Add_Comment(QDomDocument& doc, const QString& text);

// The text without the characters XML cannot carry (control characters other than tab, line
// feed and carriage return, U+FFFE, U+FFFF): written as they are they would make the file
// unreadable.
QString Xml_Safe(const QString& text);

// Serialises as UTF-8 without declaration and without added whitespace. QDom keeps no order of
// an element's attributes, so files whose rows carry attributes in a fixed order are written
// with QXmlStreamWriter instead (see the rule files of the network store).
QByteArray Xml_Bytes(const QDomDocument& doc);
// Writes the document atomically; false with a message naming the file on failure.
bool Xml_Save_File(const QDomDocument& doc, const QString& path, QString* error,
                   QFileDevice::Permissions permissions = {});

} // namespace plat
