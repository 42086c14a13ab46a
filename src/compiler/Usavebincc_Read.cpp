/*
 * Reads pargen.xml and the table files as element trees for the image compiler, and turns every
 * bad or missing value into a compile-ending message through Fail. TPargen looks up one child
 * element of the root per key, with a separate rule for missing and non-integer text in each
 * reading kind. A table file is loaded within its row bound, then its section is found, its
 * element rows are listed as TTable_Row with 1-based numbers, and the attributes of each row are
 * read. Messages about a row point at it through Row_Place.
 */
#include "compiler/Usavebincc_Read.h"

#include "compiler/Usavebincc_Texts.h"
#include "compiler/Usavebincc_Writer.h"
#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "platform/XmlDoc.h"
#include "shell/Comon.h"
#include "shell/File_Bounds.h"
#include "shell/Upargen_Store.h"

#include <QFileInfo>

namespace compiler {

plat::Xml_Tree Load_Pargen(const QString& path) {
    plat::Xml_Tree tree;
    QString error;
    if (!shell::Pargen_Load_Tree(path, tree, &error))
        Fail(Compiler_Text(Txt_Cannot_Read).arg(error));
    return tree;
}

plat::Xml_Node TPargen::Element(const char* key) const {
    return plat::Xml_Child(root_, QLatin1String(key));
}

bool TPargen::Has(const char* key) const {
    return !Element(key).isNull();
}

// A missing element gives nullopt without reading any text, so a missing element and a non-integer
// text reach the same message naming the key.
int32_t TPargen::Required(const char* key) const {
    const plat::Xml_Node e = Element(key);
    const auto value = e.isNull() ? std::nullopt : shell::Str_To_Int(plat::Xml_Text(e));
    if (!value) Fail(Compiler_Text(Txt_Pargen_Number).arg(QString::fromLatin1(key)));
    return *value;
}

int32_t TPargen::Number(const char* key, int32_t fallback) const {
    const plat::Xml_Node e = Element(key);
    if (e.isNull()) return fallback;
    return shell::Str_To_Int_Def(plat::Xml_Text(e), fallback);
}

// The text is compared to "1" as it is, so any other text, such as "2" or "true", reads as false.
bool TPargen::Flag(const char* key) const {
    const plat::Xml_Node e = Element(key);
    return !e.isNull() && plat::Xml_Text(e) == QLatin1String("1");
}

// Presence is checked first and Flag decides the value, so an element whose text is not "1" gives
// false and does not end the compile.
bool TPargen::Flag_Required(const char* key) const {
    if (Element(key).isNull())
        Fail(Compiler_Text(Txt_Pargen_Missing).arg(QString::fromLatin1(key)));
    return Flag(key);
}

QString TPargen::Text(const char* key, const QString& missing) const {
    const plat::Xml_Node e = Element(key);
    return e.isNull() ? missing : plat::Xml_Text(e);
}

// Reads like TPargen::Required but hands both faults back as nullopt so that the caller decides.
std::optional<int32_t> Child_Int(plat::Xml_Node parent, const QString& name) {
    const plat::Xml_Node e = plat::Xml_Child(parent, name);
    if (e.isNull()) return std::nullopt;
    return shell::Str_To_Int(plat::Xml_Text(e));
}

// --- Table files ---------------------------------------------------------------------------------

namespace {

// User text quoted in a message: invisible characters shown, long texts cut, with an ellipsis.
QString Echo(QStringView text) {
    constexpr qsizetype Echo_Length = 40;
    return plat::Quoted_Text(text, Echo_Length);
}

[[noreturn]] void Fail_Row(const TTable_Row& row, const QString& detail) {
    Fail(Compiler_Text(Txt_Cannot_Read).arg(Row_Place(row) + detail));
}

[[noreturn]] void Fail_Missing(const TTable_Row& row, const QString& name) {
    Fail_Row(row, Compiler_Text(Txt_Attribute_Missing).arg(name));
}

} // namespace

plat::Xml_Tree Load_Table_Xml(const QString& path, const plat::Xml_Bound& bound, TRow_Bound kind) {
    plat::Xml_Tree tree;
    QString error;
    plat::Xml_Bound_Passed passed;
    if (plat::Xml_Load_File(path, tree, &error, shell::File_Read_Limit(path), bound, &passed))
        return tree;
    // A zero line in the passed record is taken to mean the failure came from no bound (the file
    // could not be read or parsed, or passed its size limit), so the loader's own error text is
    // shown.
    if (passed.Line == 0) Fail(Compiler_Text(Txt_Cannot_Read).arg(error));
    const QString file = QFileInfo(path).fileName();
    // A device-table bound is reported in the shared bound wording; a size guard names the parent
    // element, the line and the guard value instead.
    if (kind == TRow_Bound::Device_Table)
        Fail(Compiler_Text(Txt_Cannot_Read).arg(shell::Bound_Message(file, passed)));
    Fail(Compiler_Text(Txt_Cannot_Read)
             .arg(Compiler_Text(Txt_Table_Rows_Guard)
                      .arg(file, plat::Quoted_Text(passed.Parent), QString::number(passed.Line),
                           QString::number(passed.Bound))));
}

plat::Xml_Node Table_Section(const plat::Xml_Tree& tree, const QString& file, const QString& name) {
    const plat::Xml_Node e = plat::Xml_Child(plat::Xml_Root(tree), name);
    if (e.isNull())
        Fail(
            Compiler_Text(Txt_Cannot_Read).arg(Compiler_Text(Txt_Section_Missing).arg(file, name)));
    return e;
}

std::vector<TTable_Row> Table_Rows(plat::Xml_Node parent, const QString& file,
                                   const QString& section) {
    std::vector<TTable_Row> rows;
    int number = 0;
    // Only element children are counted, so comments or text between rows do not shift the row
    // numbers.
    for (plat::Xml_Node e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        rows.push_back({e, file, section, ++number});
    return rows;
}

QString Row_Place(const TTable_Row& row) {
    // An empty Section means the rows lie under the root, so the wording without a section name is
    // used.
    if (row.Section.isEmpty()) return Compiler_Text(Txt_Row_Place).arg(row.File).arg(row.Number);
    return Compiler_Text(Txt_Section_Row_Place).arg(row.File, row.Section).arg(row.Number);
}

void Need_Table_Room(size_t rows, int capacity, const QString& file, const QString& element) {
    // The capacity itself is allowed: with capacity 512, 512 rows pass and 513 end the compile.
    if (rows <= static_cast<size_t>(capacity)) return;
    Fail(Compiler_Text(Txt_Cannot_Read)
             .arg(Compiler_Text(Txt_Table_Too_Many_Rows)
                      .arg(file, plat::Quoted_Text(element), QString::number(capacity))));
}

int32_t Attr_Int(const TTable_Row& row, const QString& name) {
    // Presence is checked before reading, so a missing attribute and a present but non-integer one
    // give different messages.
    if (!row.Node.hasAttribute(name)) Fail_Missing(row, name);
    const QString text = row.Node.attribute(name);
    const auto v = shell::Str_To_Int(text);
    // The faulty text is echoed with invisible characters shown and cut to 40 characters.
    if (!v) Fail_Row(row, Compiler_Text(Txt_Attribute_Not_Number).arg(name, Echo(text)));
    return *v;
}

QString Attr_Text(const TTable_Row& row, const QString& name) {
    if (!row.Node.hasAttribute(name)) Fail_Missing(row, name);
    return row.Node.attribute(name);
}

int32_t Attr_Number(const TTable_Row& row, const QString& name, int32_t fallback) {
    // Both a missing attribute and a non-integer text quietly give the fallback, with no message.
    if (!row.Node.hasAttribute(name)) return fallback;
    return shell::Str_To_Int_Def(row.Node.attribute(name), fallback);
}

bool Attr_Is_Y(const TTable_Row& row, const QString& name) {
    // A missing attribute reads as empty text and so is false; a lower-case "y" is false here too.
    return row.Node.attribute(name) == QLatin1String("Y");
}

bool Attr_Upper_Y(const TTable_Row& row, const QString& name) {
    // Upper-casing first lets both "y" and "Y" count as yes.
    return row.Node.attribute(name).toUpper() == QLatin1String("Y");
}

} // namespace compiler
