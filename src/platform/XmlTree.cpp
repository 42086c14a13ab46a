/*
 * Builds a compact element tree from XML bytes and answers lookups on it. Xml_Parse brings the
 * bytes to UTF-8, tries the scanner first and falls back to the stream builder only when the
 * scanner finds the document not plain; every failure resets the tree, so it is left empty.
 * Xml_Load_File reads a file within a byte limit, decodes and parses it, and puts the file's path
 * into the message. Xml_Node is a tree pointer plus an element index, resolved against the tree's
 * node, attribute and character storage. Lookups walk the First_Child and Next_Sibling links.
 */
#include "platform/XmlTree.h"

#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "platform/Spare_Storage.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree_Scanner.h"
#include "platform/XmlTree_Stream.h"

#include <utility>

namespace plat {

// The three vectors go to the thread's spare storage for the next Take_Storage, while long_ and
// left_out_ are only cleared.
void Xml_Tree::Reset() {
    Spare_Storage<std::vector<Element>>::Give_Back(nodes_);
    Spare_Storage<std::vector<Attribute>>::Give_Back(attributes_);
    Spare_Storage<QString>::Give_Back(chars_);
    long_.clear();
    left_out_.clear();
    scanned_ = false;
}

// Called on an emptied tree before a reading fills it, so a reread reuses the storage a destroyed
// or reset tree left.
void Xml_Tree::Take_Storage() {
    nodes_ = Spare_Storage<std::vector<Element>>::Take();
    attributes_ = Spare_Storage<std::vector<Attribute>>::Take();
    chars_ = Spare_Storage<QString>::Take();
}

bool Xml_Parse(const QByteArray& data, Xml_Tree& tree, QString* error) {
    return Xml_Parse(data, tree, error, Xml_Bound(), nullptr);
}

bool Xml_Parse(const QByteArray& bytes, Xml_Tree& tree, QString* error, const Xml_Bound& bound,
               Xml_Bound_Passed* passed) {
    // Copies the bytes into a temporary so the rvalue overload may give them up.
    return Xml_Parse(QByteArray(bytes), tree, error, bound, passed);
}

bool Xml_Parse(QByteArray&& bytes, Xml_Tree& tree, QString* error, const Xml_Bound& bound,
               Xml_Bound_Passed* passed) {
    tree.Reset();
    if (passed) *passed = Xml_Bound_Passed();
    // Both builders read the document's text in UTF-8, whatever encoding it is in; the bytes
    // in another encoding go once decoded.
    QByteArray utf8;
    // utf8 stays null when the bytes are already UTF-8; otherwise the original bytes are dropped
    // here and only the decoded copy is read.
    if (!Xml_Utf8_Form(bytes, &utf8, error)) return false;
    if (!utf8.isNull()) bytes = QByteArray();
    const QByteArray& data = utf8.isNull() ? bytes : utf8;
    QString refusal;
    Xml_Bound_Passed where;
    // A document the scanner cannot prove plain falls through to the stream builder below.
    switch (Xml_Scan(data, tree, bound, &refusal, &where)) {
    case Xml_Scan_Result::Built:
        return true;
    case Xml_Scan_Result::Refused: {
        // The stream reader looks at the limits of the whole document before its bound: so does
        // a refusal here, that both builders refuse a document with the same message.
        tree.Reset();
        const QString size = Xml_Size_Refusal(data);
        if (passed && size.isEmpty()) *passed = where;
        if (error) *error = size.isEmpty() ? refusal : size;
        return false;
    }
    case Xml_Scan_Result::Not_Plain:
        break;
    }
    // The scanner may have filled part of the tree before giving up, so it is emptied before the
    // stream builder starts.
    tree.Reset();
    if (Xml_Stream_Build(data, tree, bound, passed, error)) return true;
    tree.Reset();
    return false;
}

// With Items {"rows"}, depth 0 gives "rows" and depth 1 gives "elements".
QString Xml_Bound::Item(size_t depth) const {
    return depth < Items.size() ? Items[depth] : QStringLiteral("elements");
}

QString Xml_Bound_Message(const Xml_Bound_Passed& passed) {
    return QStringLiteral("The element \"%1\" holds more than %2 %3 (line %4)")
        .arg(Quoted_Text(passed.Parent), QString::number(passed.Bound), passed.Item,
             QString::number(passed.Line));
}

bool Xml_Load_File(const QString& path, Xml_Tree& tree, QString* error) {
    return Xml_Load_File(path, tree, error, Default_Read_Limit);
}

bool Xml_Load_File(const QString& path, Xml_Tree& tree, QString* error, qint64 maxBytes) {
    return Xml_Load_File(path, tree, error, maxBytes, Xml_Bound(), nullptr);
}

bool Xml_Load_File(const QString& path, Xml_Tree& tree, QString* error, qint64 maxBytes,
                   const Xml_Bound& bound, Xml_Bound_Passed* passed) {
    tree.Reset();
    if (passed) *passed = Xml_Bound_Passed();
    QByteArray data;
    if (!Read_File(path, data, error, maxBytes)) return false;
    QString why;
    Xml_Bound_Passed where;
    // A decode failure leaves where.Line at 0, so Xml_File_Error builds the message; only a passed
    // bound gives a positive line and the plain "File" prefix.
    if (!Xml_To_Utf8(data, &why) || !Xml_Parse(std::move(data), tree, &why, bound, &where)) {
        if (passed) *passed = where;
        if (error)
            *error = where.Line > 0 ? QStringLiteral("File \"%1\": %2").arg(Quoted_Path(path), why)
                                    : Xml_File_Error(path, why);
        return false;
    }
    return true;
}

// --- Nodes and helpers ----------------------------------------------------------------------
QStringView Xml_Node::Name() const {
    return tree_ ? tree_->View(tree_->nodes_[index_].Name) : QStringView();
}

// Linear search, and only elements with at least one child left out are listed; others give 0.
int Xml_Node::Left_Out() const {
    if (!tree_) return 0;
    for (const auto& [index, count] : tree_->left_out_)
        if (index == index_) return count;
    return 0;
}

int Xml_Node::Attribute_Count() const {
    return tree_ ? tree_->nodes_[index_].Attribute_Count : 0;
}

// Unchecked: the node must be non-null and i must lie in [0, Attribute_Count()).
QStringView Xml_Node::Attribute_Name(int i) const {
    return tree_->View(tree_->attributes_[tree_->nodes_[index_].First_Attribute + i].Name);
}

QStringView Xml_Node::Attribute_Value(int i) const {
    return tree_->View(tree_->attributes_[tree_->nodes_[index_].First_Attribute + i].Value);
}

QString Xml_Node::Attribute_String(int i) const {
    return tree_->String(tree_->attributes_[tree_->nodes_[index_].First_Attribute + i].Value);
}

bool Xml_Node::hasAttribute(QStringView name) const {
    for (int i = 0; i < Attribute_Count(); ++i)
        if (Attribute_Name(i) == name) return true;
    return false;
}

QString Xml_Node::attribute(QStringView name, const QString& defValue) const {
    for (int i = 0; i < Attribute_Count(); ++i)
        if (Attribute_Name(i) == name) return Attribute_String(i);
    return defValue;
}

Xml_Node Xml_Node::Sibling_From(int32_t index, QStringView name) const {
    // The loop stops on any negative index, so both -1 and Children_Left_Out end the chain with a
    // null node.
    for (; index >= 0; index = tree_->nodes_[index].Next_Sibling)
        if (name.isEmpty() || tree_->View(tree_->nodes_[index].Name) == name)
            return Xml_Node(tree_, index);
    return {};
}

Xml_Node Xml_Node::firstChildElement(QStringView name) const {
    return tree_ ? Sibling_From(tree_->nodes_[index_].First_Child, name) : Xml_Node();
}

Xml_Node Xml_Node::nextSiblingElement(QStringView name) const {
    return tree_ ? Sibling_From(tree_->nodes_[index_].Next_Sibling, name) : Xml_Node();
}

Xml_Node Xml_Root(const Xml_Tree& tree) {
    return tree.Root();
}

Xml_Node Xml_Child(Xml_Node parent, const QString& name) {
    return parent.firstChildElement(name);
}

Xml_Node Xml_Child(Xml_Node parent, QLatin1String name) {
    if (name.isEmpty()) return parent.firstChildElement();
    // Compares code units directly against the Latin-1 bytes, without building a QString, after
    // first rejecting names of a different length.
    for (Xml_Node c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QStringView n = c.Name();
        if (n.size() != name.size()) continue;
        qsizetype i = 0;
        while (i < n.size() && n[i].unicode() == static_cast<unsigned char>(name[i].toLatin1()))
            ++i;
        if (i == n.size()) return c;
    }
    return {};
}

Xml_Node Xml_Path(Xml_Node parent, std::initializer_list<QString> names) {
    // An empty list returns parent itself, and a null parent stays null through every step.
    Xml_Node node = parent;
    for (const QString& name : names) {
        node = Xml_Child(node, name);
        if (node.isNull()) return {};
    }
    return node;
}

QStringView Xml_Text_View(Xml_Node node, bool* isText) {
    if (isText) *isText = false;
    if (node.isNull()) return {};
    const Xml_Tree::Element& e = node.tree_->nodes_[node.index_];
    // Children_Left_Out is not -1 either, so an element whose children were all left out gives no
    // text.
    if (e.First_Child != -1) return {}; // element children, kept or left out
    if (isText) *isText = true;
    return node.tree_->View(e.Text);
}

QString Xml_Text(Xml_Node node, bool* isText) {
    const QStringView text = Xml_Text_View(node, isText);
    if (text.isEmpty()) return text.toString();
    // Goes through String, so a long text is shared rather than copied.
    return node.tree_->String(node.tree_->nodes_[node.index_].Text);
}

QList<Xml_Node> Xml_Children(Xml_Node parent) {
    QList<Xml_Node> list;
    for (Xml_Node c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        list.append(c);
    return list;
}

int Xml_Child_Count(Xml_Node parent) {
    int n = 0;
    for (Xml_Node c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        ++n;
    return n;
}

} // namespace plat
