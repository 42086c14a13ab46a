#pragma once
// How the image compiler reads configuration files: the reading kinds of pargen.xml values,
// element numbers of the network files and the attribute kinds of the table files.
#include "platform/FileIO.h"
#include "platform/XmlTree.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace compiler {

// Loads pargen.xml through its one reader (shell::Pargen_Load_Tree); a file that cannot be
// read ends the compile with the reader's message.
plat::Xml_Tree Load_Pargen(const QString& path);

// The values of pargen.xml: one child element of the root per key, holding text.
class TPargen {
  public:
    explicit TPargen(plat::Xml_Node root) : root_(root) {}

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
    plat::Xml_Node Element(const char* key) const;
    plat::Xml_Node root_;
};

// The integer of a child element's text (program-wide integer rule), or nothing when the
// element is missing or its text is no integer.
std::optional<int32_t> Child_Int(plat::Xml_Node parent, const QString& name);

// --- Table files, read as element trees --------------------------------------------------------

// What a table file's row bound stands for: what the file may hold (the rows of its device
// table, its sections), or a guard against oversized files set far above what any window writes.
enum class TRow_Bound { Device_Table, Size_Guard };

// Loads a table file as an element tree within `bound` (shell::Table_Bound): a file with more
// sections or rows than the bound allows ends the compile at the first one too many, with a
// message naming the file, the element, the line and the bound, and saying which kind of bound
// it passed; so does a file that cannot be read or parsed, or one larger than the guard of its
// kind (shell::File_Read_Limit).
plat::Xml_Tree Load_Table_Xml(const QString& path, const plat::Xml_Bound& bound,
                              TRow_Bound kind = TRow_Bound::Device_Table);

// A row of a table file, as the compile's messages name it.
struct TTable_Row {
    plat::Xml_Node Node;
    QString File;    // the file's name with its extension
    QString Section; // the element holding the rows; empty for rows under the root
    int Number = 0;  // 1 for the first row of its section
};

// The section element of that name under the root; a missing one ends the compile.
plat::Xml_Node Table_Section(const plat::Xml_Tree& tree, const QString& file, const QString& name);
// The element rows of a section (or of the root when `section` is empty), numbered from 1.
std::vector<TTable_Row> Table_Rows(plat::Xml_Node parent, const QString& file,
                                   const QString& section);
// "FILE, row N" or "FILE, section "S", row N": where a message about the row points.
QString Row_Place(const TTable_Row& row);

// A step that fills a fixed table of `capacity` entries from the rows of `element` (a section,
// or the root) ends the compile when `rows` passes it, naming the file, the element and the
// rows the table holds, in the words of the reading's own refusal (without its line): no fixed
// table relies on the reading's bound alone.
void Need_Table_Room(size_t rows, int capacity, const QString& file, const QString& element);

// Attribute kinds of the table files:
// Int: a missing attribute or a text that is no integer ends the compile; Text: a missing
// attribute ends the compile (both with a message naming the file, section, row, attribute
// and fault); Number: the fallback when the attribute is missing or no integer; Is_Y: exactly
// "Y" (a missing attribute is not); Upper_Y: "Y" in either case.
int32_t Attr_Int(const TTable_Row& row, const QString& name);
QString Attr_Text(const TTable_Row& row, const QString& name);
int32_t Attr_Number(const TTable_Row& row, const QString& name, int32_t fallback);
bool Attr_Is_Y(const TTable_Row& row, const QString& name);
bool Attr_Upper_Y(const TTable_Row& row, const QString& name);

} // namespace compiler
