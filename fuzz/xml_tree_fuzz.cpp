// libFuzzer target: any bytes read as an element tree and as a DOM document. Both must accept or
// refuse alike, with the same message, and an accepted document must give the same elements,
// attributes and texts in the tree as through the DOM helpers.
// Run: xml_tree_fuzz -max_total_time=60 NEW_INPUTS_DIR fuzz/xml_seeds
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Broken(const char* what, const QByteArray& data) {
    std::fprintf(stderr, "xml_tree_fuzz: %s for %s\n", what, data.toHex().constData());
    std::abort();
}

bool Same(const QDomElement& d, plat::Xml_Node t) {
    if (t.isNull() || d.tagName() != t.tagName()) return false;
    if (d.attributes().count() != t.Attribute_Count()) return false;
    for (int i = 0; i < t.Attribute_Count(); ++i) {
        const QString name = t.Attribute_Name(i).toString();
        if (!d.hasAttribute(name) || d.attribute(name) != t.Attribute_Value(i)) return false;
    }
    bool domIsText = false;
    bool treeIsText = false;
    if (plat::Xml_Text(d, &domIsText) != plat::Xml_Text(t, &treeIsText)) return false;
    if (domIsText != treeIsText) return false;
    const QList<QDomElement> dc = plat::Xml_Children(d);
    const QList<plat::Xml_Node> tc = plat::Xml_Children(t);
    if (dc.size() != tc.size()) return false;
    for (qsizetype i = 0; i < dc.size(); ++i)
        if (!Same(dc[i], tc[i])) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QDomDocument doc;
    QString domError;
    const bool domOk = plat::Xml_Parse(bytes, doc, &domError);
    plat::Xml_Tree tree;
    QString treeError;
    const bool treeOk = plat::Xml_Parse(bytes, tree, &treeError);
    if (domOk != treeOk) Broken("accepted by one reader only", bytes);
    if (domError != treeError) Broken("different messages", bytes);
    if (domOk && !Same(plat::Xml_Root(doc).toElement(), plat::Xml_Root(tree)))
        Broken("different trees", bytes);
    return 0;
}
