#pragma once
// How the image compiler reads configuration files: the reading kinds of pargen.xml values,
// element numbers of the network files and the attribute kinds of the table files.
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <cstdint>
#include <optional>

namespace compiler {

// Loads an XML file (a regular file of at most the size of a whole network's files); a file
// that cannot be read or parsed ends the compile.
QDomDocument Load_Xml(const QString& path);

// The values of pargen.xml: one child element of the root per key, holding text.
class TPargen {
  public:
    explicit TPargen(const QDomNode& root) : root_(root) {}

    bool Has(const char* key) const;
    // A number that must be there: a missing element or a text that is no integer ends the
    // compile.
    int32_t Required(const char* key) const;
    // The fallback when the element is missing or its text is no integer.
    int32_t Number(const char* key, int32_t fallback) const;
    // True when the text is exactly "1"; a missing element is false.
    bool Flag(const char* key) const;
    // As Flag, but a missing element ends the compile.
    bool Flag_Required(const char* key) const;
    // The element's text; `missing` when there is no such element.
    QString Text(const char* key, const QString& missing = {}) const;

  private:
    QDomElement Element(const char* key) const;
    QDomNode root_;
};

// The integer of a child element's text (program-wide integer rule), or nothing when the
// element is missing or its text is no integer.
std::optional<int32_t> Child_Int(const QDomNode& parent, const QString& name);
// The text of a child element, or nothing when it is missing.
std::optional<QString> Child_Text(const QDomNode& parent, const QString& name);

// Attribute kinds of the table files.
// Integer: a missing attribute or a text that is no integer ends the compile.
int32_t Attr_Int(const QDomElement& row, const QString& name);
// Text: a missing attribute ends the compile.
QString Attr_Text(const QDomElement& row, const QString& name);
// Number with fallback: the fallback when the attribute is missing or no integer.
int32_t Attr_Number(const QDomElement& row, const QString& name, int32_t fallback);
// Exact "Y" test (case-sensitive; a missing attribute is not "Y").
bool Attr_Is_Y(const QDomElement& row, const QString& name);
// Upper-case "Y" test.
bool Attr_Upper_Y(const QDomElement& row, const QString& name);

} // namespace compiler
