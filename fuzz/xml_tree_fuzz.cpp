// libFuzzer target: any bytes read as an element tree and as a DOM document. Both must accept or
// refuse alike, with the same message, and an accepted document must give the same elements,
// attributes and texts in the tree as through the DOM helpers. Then the bytes are read within a
// bound (taken from the bytes) by both builders of the tree: as they are, and behind a
// processing instruction whose target is no ASCII name, which the scanner leaves to the stream
// reader; both readings must accept or refuse alike, stop at a bound at the same place and keep
// the same tree.
// Run: xml_tree_fuzz -max_len=65536 -max_total_time=60 NEW_INPUTS_DIR fuzz/xml_tree_seeds
// (inputs past 4096 bytes reach the limits of names and attributes.)
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"

#include <QByteArray>
#include <QHash>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Broken(const char* what, const QByteArray& data) {
    std::fprintf(stderr, "xml_tree_fuzz: %s for %s\n", what, data.left(4096).toHex().constData());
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

bool Same(plat::Xml_Node a, plat::Xml_Node b) {
    if (a.isNull() != b.isNull()) return false;
    if (a.isNull()) return true;
    if (a.Name() != b.Name() || a.Attribute_Count() != b.Attribute_Count()) return false;
    for (int i = 0; i < a.Attribute_Count(); ++i)
        if (a.Attribute_Name(i) != b.Attribute_Name(i) ||
            a.Attribute_Value(i) != b.Attribute_Value(i))
            return false;
    bool aIsText = false;
    bool bIsText = false;
    if (plat::Xml_Text_View(a, &aIsText) != plat::Xml_Text_View(b, &bIsText)) return false;
    if (aIsText != bIsText || a.Left_Out() != b.Left_Out()) return false;
    const QList<plat::Xml_Node> ac = plat::Xml_Children(a);
    const QList<plat::Xml_Node> bc = plat::Xml_Children(b);
    if (ac.size() != bc.size()) return false;
    for (qsizetype i = 0; i < ac.size(); ++i)
        if (!Same(ac[i], bc[i])) return false;
    return true;
}

void Dom_And_Tree(const QByteArray& bytes) {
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
}

// A processing instruction before the root changes nothing a reading finds, unless the bytes
// start with a declaration, a byte-order mark or as UTF-16 or UTF-32.
bool Neutral_Prefix(const QByteArray& bytes) {
    if (bytes.startsWith("<?xml") || bytes.startsWith("\xEF\xBB\xBF")) return false;
    for (qsizetype i = 0; i < bytes.size() && i < 4; ++i)
        if (bytes[i] == '\0' || static_cast<unsigned char>(bytes[i]) >= 0xFE) return false;
    return true;
}

void Both_Builders(const QByteArray& bytes) {
    if (!Neutral_Prefix(bytes)) return;
    const size_t h = qHash(bytes, 0);
    const plat::Xml_Bound bound{{int(1 + h % 3), int(1 + (h >> 2) % 3)}, ((h >> 4) & 1) != 0};
    plat::Xml_Tree scanned;
    plat::Xml_Tree streamed;
    plat::Xml_Bound_Passed scannedPassed;
    plat::Xml_Bound_Passed streamedPassed;
    const bool scannedOk = plat::Xml_Parse(bytes, scanned, nullptr, bound, &scannedPassed);
    const bool streamedOk =
        plat::Xml_Parse("<?p\xC3\xA9?>" + bytes, streamed, nullptr, bound, &streamedPassed);
    if (scannedOk != streamedOk) Broken("bounded: accepted by one builder only", bytes);
    // The stream reader finds a byte that is no UTF-8 before it reads the markup in front of it,
    // so a refused document may be refused at its bound by one builder only.
    const bool bothAtBound = scannedPassed.Line > 0 && streamedPassed.Line > 0;
    if (bothAtBound && (scannedPassed.Line != streamedPassed.Line ||
                        scannedPassed.Parent != streamedPassed.Parent))
        Broken("bounded: stopped at different places", bytes);
    if (scannedOk && !Same(plat::Xml_Root(scanned), plat::Xml_Root(streamed)))
        Broken("bounded: different trees", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Dom_And_Tree(bytes);
    Both_Builders(bytes);
    return 0;
}
