// libFuzzer target: any bytes read as an element tree by both of its builders: as they are
// (the scanner reads what it proves plain), and with a processing instruction whose target is no
// ASCII name put in where it changes nothing a reading finds (before the root, after any
// byte-order mark and declaration), which leaves the document to the stream reader. Read without
// a bound, both readings must accept or refuse alike (for a limit, with the same message) and
// keep the same tree; read within a bound (taken from the bytes), they must accept or refuse alike,
// stop at a bound at the same place and keep the same tree. Run: xml_tree_fuzz -max_len=65536
// -max_total_time=60 NEW_INPUTS_DIR fuzz/xml_tree_seeds (inputs past 4096 bytes reach the limits of
// names and attributes.)
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

[[noreturn]] void Broken(const char* what, const QByteArray& data) {
    std::fprintf(stderr, "xml_tree_fuzz: %s for %s\n", what, data.left(4096).toHex().constData());
    std::abort();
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

// The document with a processing instruction the scanner leaves to the stream reader, put where
// it changes no line a reading reports: after a byte-order mark and an XML declaration at the
// very start, else at the start. Both builders read a document's text in UTF-8 (Xml_Utf8_Form),
// so the instruction goes into that text: a document in another encoding is read decoded, as
// the plain reading reads it. Nothing for a document that cannot be decoded (refused before
// either builder reads it), one whose text starts as UTF-16 or UTF-32 would, or one that starts
// a declaration without ending it plainly.
std::optional<QByteArray> Stream_Form(const QByteArray& bytes) {
    static const QByteArray instruction = "<?p\xC3\xA9?>";
    QByteArray utf8;
    if (!plat::Xml_Utf8_Form(bytes, &utf8, nullptr)) return std::nullopt;
    if (!utf8.isNull()) {
        // A declaration that names its encoding twice is still read decoded once more (the
        // parser refuses it): its text is no neutral place.
        QByteArray again;
        if (!plat::Xml_Utf8_Form(utf8, &again, nullptr) || !again.isNull()) return std::nullopt;
    }
    const QByteArray& text = utf8.isNull() ? bytes : utf8;
    for (qsizetype i = 0; i < text.size() && i < 4; ++i)
        if (text[i] == '\0' || static_cast<unsigned char>(text[i]) >= 0xFE) return std::nullopt;
    qsizetype at = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (QByteArrayView(text).sliced(at).startsWith("<?xml")) {
        // The declaration ends at the first "?>" outside its quoted values; one with a "?>"
        // inside them is left alone (the parser refuses it, and no place in it is neutral).
        const qsizetype end = text.indexOf("?>", at);
        char quote = 0;
        for (qsizetype i = at; i < end; ++i) {
            if (quote != 0 && text[i] == quote)
                quote = 0;
            else if (quote == 0 && (text[i] == '\'' || text[i] == '"'))
                quote = text[i];
        }
        if (end < 0 || quote != 0) return std::nullopt;
        at = end + 2;
    }
    return QByteArray(text).insert(at, instruction);
}

// Messages alike. A limit's message (it names a line only) or one at a bound is the same in both
// readings. The parser's own messages (with a column) are not compared: both readings leave a
// document the scanner does not take whole to the same parser, but the instruction is text the
// parser reads too, so it may meet a fault at the start of the bytes in another way.
bool Same_Message(const QString& a, const QString& b) {
    static const QString column = QStringLiteral(", column ");
    if (a.contains(column) && b.contains(column)) return true;
    return a == b;
}

void Unbounded(const QByteArray& bytes, const QByteArray& streamForm) {
    plat::Xml_Tree scanned;
    plat::Xml_Tree streamed;
    QString scannedError;
    QString streamedError;
    const bool scannedOk = plat::Xml_Parse(bytes, scanned, &scannedError);
    const bool streamedOk = plat::Xml_Parse(streamForm, streamed, &streamedError);
    if (streamedOk && streamed.Scanned()) Broken("the stream form was scanned", bytes);
    if (scannedOk != streamedOk) Broken("accepted by one builder only", bytes);
    if (!Same_Message(scannedError, streamedError)) {
        std::fprintf(stderr, "xml_tree_fuzz: \"%s\" against \"%s\"\n", qPrintable(scannedError),
                     qPrintable(streamedError));
        Broken("different messages", bytes);
    }
    if (scannedOk && !Same(plat::Xml_Root(scanned), plat::Xml_Root(streamed)))
        Broken("different trees", bytes);
    if (!scannedOk && !plat::Xml_Root(scanned).isNull()) Broken("a refused tree kept", bytes);
}

void Bounded(const QByteArray& bytes, const QByteArray& streamForm) {
    const size_t h = qHash(bytes, 0);
    plat::Xml_Bound bound{{int(1 + h % 3), int(1 + (h >> 2) % 3)}, ((h >> 4) & 1) != 0};
    // The texts of two names of the seeds bounded to a few characters.
    bound.Texts = {{QStringLiteral("r"), QStringLiteral("A")},
                   int(1 + (h >> 5) % 8),
                   QStringLiteral("characters")};
    plat::Xml_Tree scanned;
    plat::Xml_Tree streamed;
    plat::Xml_Bound_Passed scannedPassed;
    plat::Xml_Bound_Passed streamedPassed;
    const bool scannedOk = plat::Xml_Parse(bytes, scanned, nullptr, bound, &scannedPassed);
    const bool streamedOk = plat::Xml_Parse(streamForm, streamed, nullptr, bound, &streamedPassed);
    if (scannedOk != streamedOk) Broken("bounded: accepted by one builder only", bytes);
    // The stream reader finds a byte that is no UTF-8 before it reads the markup in front of it,
    // so a refused document may be refused at its bound by one builder only.
    const bool bothAtBound = scannedPassed.Line > 0 && streamedPassed.Line > 0;
    if (bothAtBound && (scannedPassed.Line != streamedPassed.Line ||
                        scannedPassed.Parent != streamedPassed.Parent ||
                        scannedPassed.Bound != streamedPassed.Bound))
        Broken("bounded: stopped at different places", bytes);
    if (scannedOk && !Same(plat::Xml_Root(scanned), plat::Xml_Root(streamed)))
        Broken("bounded: different trees", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QByteArray> streamForm = Stream_Form(bytes);
    if (!streamForm) return 0;
    Unbounded(bytes, *streamForm);
    Bounded(bytes, *streamForm);
    return 0;
}
