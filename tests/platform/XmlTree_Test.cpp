#include "platform/XmlTree.h"

#include "platform/FileIO.h"
#include "platform/XmlDoc.h"
#include "support/TempDir.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using plat::Xml_Node;

std::string S(const QString& s) {
    return s.toStdString();
}

int Position(const QList<Xml_Node>& list, Xml_Node n) {
    return n.isNull() ? -1 : static_cast<int>(list.indexOf(n));
}

// A character as Describe shows it: printable ASCII as it is (a backslash and a quote escaped),
// line feed, carriage return and tab by their escapes, anything else by its code.
void Put_Char(std::string& out, char32_t c) {
    switch (c) {
    case U'\\':
        out += "\\\\";
        return;
    case U'"':
        out += "\\\"";
        return;
    case U'\n':
        out += "\\n";
        return;
    case U'\r':
        out += "\\r";
        return;
    case U'\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
        return;
    }
    char code[16];
    std::snprintf(code, sizeof code, "\\u{%X}", static_cast<unsigned>(c));
    out += code;
}

std::string Shown(QStringView text) {
    std::string out;
    for (const char32_t c : text.toUcs4())
        Put_Char(out, c);
    return out;
}

// An element as a line to compare with one written by hand: its name, its attributes in
// document order (NAME[a="1" b="2"]), then its text in quotes when it holds no element children
// (Xml_Text), else its children in braces: R[a="1"]{A"x" B{C""}}.
std::string Describe(Xml_Node n) {
    if (n.isNull()) return "(null)";
    std::string out = Shown(n.Name());
    if (n.Attribute_Count() > 0) {
        out += '[';
        for (int i = 0; i < n.Attribute_Count(); ++i) {
            if (i > 0) out += ' ';
            out += Shown(n.Attribute_Name(i)) + "=\"" + Shown(n.Attribute_Value(i)) + '"';
        }
        out += ']';
    }
    bool isText = false;
    const QString text = plat::Xml_Text(n, &isText);
    if (isText) return out + '"' + Shown(text) + '"';
    EXPECT_TRUE(text.isEmpty()) << out;
    out += '{';
    const QList<Xml_Node> children = plat::Xml_Children(n);
    for (qsizetype i = 0; i < children.size(); ++i)
        out += (i > 0 ? " " : "") + Describe(children[i]);
    return out + '}';
}

// The look-ups agree with the element's lists: an attribute by name gives its value, a child
// by name the first of that name (the empty name: the first child), by either kind of name.
void Expect_Lookups(Xml_Node t, const std::string& where) {
    ASSERT_FALSE(t.isNull()) << where;
    const std::string at = where + "/" + S(t.tagName());
    for (int i = 0; i < t.Attribute_Count(); ++i) {
        const QStringView name = t.Attribute_Name(i);
        EXPECT_TRUE(t.hasAttribute(name)) << at << " @" << S(name.toString());
        EXPECT_EQ(S(t.attribute(name, QStringLiteral("?"))), S(t.Attribute_Value(i).toString()))
            << at << " @" << S(name.toString());
    }
    EXPECT_FALSE(t.hasAttribute(u"none"));
    EXPECT_EQ(S(t.attribute(u"none", QStringLiteral("?"))), "?");

    const QList<Xml_Node> tc = plat::Xml_Children(t);
    EXPECT_EQ(plat::Xml_Child_Count(t), tc.size()) << at;
    const auto first = [&](const QString& name) {
        for (qsizetype i = 0; i < tc.size(); ++i)
            if (name.isEmpty() || tc[i].Name() == name) return static_cast<int>(i);
        return -1;
    };
    QStringList names{QString(), QStringLiteral("missing")};
    for (const Xml_Node& c : tc)
        names.append(c.tagName());
    for (const QString& n : names) {
        const int want = first(n);
        EXPECT_EQ(Position(tc, plat::Xml_Child(t, n)), want) << at << " child " << S(n);
        const QByteArray latin = n.toLatin1();
        if (QString::fromLatin1(latin) == n) {
            EXPECT_EQ(Position(tc, plat::Xml_Child(t, QLatin1String(latin))), want)
                << at << " latin1 child " << S(n);
        }
    }
    for (const Xml_Node& c : tc)
        Expect_Lookups(c, at);
}

// After the root, a processing instruction whose target is no ASCII name: the scanner leaves
// the document to the stream reader, and nothing a reading finds changes.
const QByteArray Stream_Only = "<?p\xC3\xA9?>";

enum class Path { Scanner, Stream };

struct Case {
    const char* Label;
    QByteArray Data;
    Path Way;         // for accepted documents: who builds the tree
    std::string Tree; // accepted: the tree, decoded by hand (Describe)
};

QByteArray Nested(int depth) {
    return QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth);
}

// Accepted documents: the tree holds the elements, attributes and texts decoded by hand, read
// by either builder, and plain ones are never left to the stream reader.
TEST(XmlTree, AcceptedDocumentsGiveTheirElementsAndTexts) {
    const std::string deepest = QByteArray("a{").repeated(plat::Xml_Max_Depth - 1).toStdString() +
                                "a\"x\"" + std::string(plat::Xml_Max_Depth - 1, '}');
    const Case cases[] = {
        {"plain", "<R><A>1</A><B x=\"1\" y='two'><C>t</C><C/></B><A>2</A><E></E></R>",
         Path::Scanner, R"x(R{A"1" B[x="1" y="two"]{C"t" C""} A"2" E""})x"},
        {"declaration and comments",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
         "<!-- c --><R>\n  <A>1</A>\n  <!-- -->\n</R>\n<!--end-->\n",
         Path::Scanner, R"x(R{A"1"})x"},
        {"declaration spaced", "<?xml  version = '1.0'  encoding = 'UTF-8' standalone='no'?><R/>",
         Path::Scanner, R"x(R"")x"},
        {"references",
         "<R a='&lt;&amp;&gt;&quot;&apos;&#65;&#x42;&#0067;'>&lt;x&gt; &amp;amp; "
         "&#x1F600;&#233;</R>",
         Path::Scanner, R"x(R[a="<&>\"'ABC"]"<x> &amp; \u{1F600}\u{E9}")x"},
        {"line ends", "<R a=\"1\t2\n3\r\n4\r5\" b='&#10;&#9;&#13;'>x\r\ny\rz&#13;\r</R>",
         Path::Scanner, R"x(R[a="1 2 3 4 5" b="\n\t\r"]"x\ny\nz\r\n")x"},
        {"white space runs",
         "<R><A>  </A><B> <!--c--> x </B><C>x<!--c-->  </C><D>\t\n\r </D>"
         "<E>&#32;</E><F>&#160;\xC2\xA0</F><G>\xE3\x80\x80</G><H>&#32;x</H>"
         "<I> \xC2\xA0y </I><J>a<K/>b</J></R>",
         Path::Scanner, R"x(R{A"" B" x " C"x" D"" E"" F"" G"" H" x" I" \u{A0}y " J{K""}})x"},
        {"non-ASCII name", "<R \xC3\xA9='no'/>", Path::Stream, R"x(R[\u{E9}="no"]"")x"},
        {"utf-8 text",
         "<R a='\xE2\x82\xAC'>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC2\x80"
         "\xEF\xB7\x90\xF4\x8F\xBF\xBF\xEF\xBB\xBF\xE1\xA0\x8E</R>",
         Path::Scanner,
         R"x(R[a="\u{20AC}"]"\u{E9}\u{20AC}\u{1F600}\u{80}\u{FDD0}\u{10FFFF}\u{FEFF}\u{180E}")x"},
        {"brackets and quotes", "<R a='>\"' b=\"'\">]] ] > ]]&gt; \"'</R>", Path::Scanner,
         R"x(R[a=">\"" b="'"]"]] ] > ]]> \"'")x"},
        {"tags spaced", "<R\n\ta = '1'\n/><!---->", Path::Scanner, R"x(R[a="1"]"")x"},
        {"names", "<R-1 a.b='1' _c-d='2'><x_.-9/></R-1>", Path::Scanner,
         R"x(R-1[a.b="1" _c-d="2"]{x_.-9""})x"},
        {"deepest allowed", Nested(plat::Xml_Max_Depth), Path::Scanner, deepest},
        {"comment with single dashes", "<R><!-- a-b - c -> --><A/></R>", Path::Scanner,
         R"x(R{A""})x"},
        {"cdata", "<R><A><![CDATA[<x>]]></A><B> <![CDATA[  ]]> </B></R>", Path::Scanner,
         R"x(R{A"<x>" B"  "})x"},
        {"cdata beside text", "<R><A>a\r\n<![CDATA[ & b\r\n]]>\rc<![CDATA[]]></A></R>",
         Path::Scanner, R"x(R{A"a\n & b\n\nc"})x"},
        {"processing instruction", "<?pi data?><R><?p?><A>1<?q x?>2</A></R><?z?>", Path::Scanner,
         R"x(R{A"12"})x"},
        {"processing instruction of a non-ASCII target", "<R><?p\xC3\xA9 x?><A>1</A></R>",
         Path::Stream, R"x(R{A"1"})x"},
        // Decoded first, then read as any plain document.
        {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R>\xE9</R>",
         Path::Scanner, R"x(R"\u{E9}")x"},
        {"prefixed names", "<p:R xmlns:p='u'><p:A>1</p:A></p:R>", Path::Stream,
         R"x(p:R[xmlns:p="u"]{p:A"1"})x"},
        {"namespace attribute", "<R xmlns='u'><A>1</A></R>", Path::Stream,
         R"x(R[xmlns="u"]{A"1"})x"},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.Tree.empty()) << c.Label << ": no tree written by hand";
        plat::Xml_Tree tree;
        QString error;
        ASSERT_TRUE(plat::Xml_Parse(c.Data, tree, &error)) << c.Label << ": " << S(error);
        EXPECT_EQ(tree.Scanned(), c.Way == Path::Scanner) << c.Label;
        EXPECT_EQ(Describe(plat::Xml_Root(tree)), c.Tree) << c.Label;
        Expect_Lookups(plat::Xml_Root(tree), c.Label);
        // The same document read by the stream reader.
        plat::Xml_Tree streamed;
        ASSERT_TRUE(plat::Xml_Parse(c.Data + Stream_Only, streamed, &error))
            << c.Label << ", stream: " << S(error);
        EXPECT_FALSE(streamed.Scanned()) << c.Label;
        EXPECT_EQ(Describe(plat::Xml_Root(streamed)), c.Tree) << c.Label << ", stream";
    }
}

// Texts decoded by hand: references, line ends, white space runs left out.
TEST(XmlTree, TextsAsTheFilesMeanThem) {
    const QByteArray data = "<R a='1&#10;2\r\n3'><A> &lt;&#x41;&#66; </A><B>\r\n  </B>"
                            "<C> x <!--c--> y </C><D>&#13;x\r\n</D><E><F/></E></R>";
    plat::Xml_Tree tree;
    QString error;
    ASSERT_TRUE(plat::Xml_Parse(data, tree, &error)) << S(error);
    ASSERT_TRUE(tree.Scanned());
    const Xml_Node root = plat::Xml_Root(tree);
    EXPECT_EQ(root.attribute(u"a"), QStringLiteral("1\n2 3"));
    const struct {
        const char* Name;
        QString Text;
        bool Is_Text;
    } expected[] = {{"A", QStringLiteral(" <AB "), true},
                    {"B", QString(), true},
                    {"C", QStringLiteral(" x  y "), true},
                    {"D", QStringLiteral("\rx\n"), true},
                    {"E", QString(), false},
                    {"Z", QString(), false}};
    for (const auto& e : expected) {
        bool isText = !e.Is_Text;
        EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, QLatin1String(e.Name)), &isText), e.Text)
            << e.Name;
        EXPECT_EQ(isText, e.Is_Text) << e.Name;
    }
    EXPECT_EQ(plat::Xml_Path(root, {"E", "F"}).tagName(), QStringLiteral("F"));
    EXPECT_TRUE(plat::Xml_Path(root, {"E", "G"}).isNull());
    EXPECT_TRUE(plat::Xml_Root(plat::Xml_Tree()).isNull());
}

// Refused documents: refused with the parser's message at the place of the fault (the column
// counts UTF-16 units; bytes that are no UTF-8 are found as the first block of the text is
// decoded) or for a limit, leaving an empty tree.
TEST(XmlTree, RefusedDocumentsGiveTheParsersMessage) {
    const struct {
        QByteArray Data;
        const char* Message;
    } refused[] = {
        {"", "Premature end of document. (line 1, column 0)"},
        {"  \n", "Premature end of document. (line 1, column 0)"},
        {"<!-- only a comment -->", "Premature end of document. (line 1, column 23)"},
        {"<R>\xEF\xBF\xBE</R>", "Unexpected '<U+FFFE>'. (line 1, column 4)"},
        {"<R>\xFF</R>", "Encountered incorrectly encoded content. (line 1, column 2)"},
        {"<R>\xED\xA0\x80</R>", "Encountered incorrectly encoded content. (line 1, column 2)"},
        {"<R>\xC0\xAF</R>", "Encountered incorrectly encoded content. (line 1, column 2)"},
        {"<R>\xE2\x82</R>", "Encountered incorrectly encoded content. (line 1, column 2)"},
        {"<R>\x01</R>", "Unexpected '<U+0001>'. (line 1, column 4)"},
        {QByteArray("<R>\0</R>", 8), "Unexpected '<U+0000>'. (line 1, column 4)"},
        {"<R a='\x02'/>", "Unexpected '<U+0002>'. (line 1, column 7)"},
        {"<R><!-- \x03 --></R>", "Invalid XML character. (line 1, column 9)"},
        {"<R>]]></R>", "Sequence ']]>' not allowed in content. (line 1, column 6)"},
        {"<R>&foo;</R>", "Entity 'foo' not declared. (line 1, column 8)"},
        {"<R>& </R>", "Expected '#' or '[a-zA-Z]', but got ' '. (line 1, column 5)"},
        {"<R>&amp</R>", "Expected ';', but got '<'. (line 1, column 8)"},
        {"<R>&#0;</R>", "Invalid character reference. (line 1, column 7)"},
        {"<R>&#x110000;</R>", "Invalid character reference. (line 1, column 13)"},
        {"<R>&#xFFFE;</R>", "Invalid character reference. (line 1, column 11)"},
        {"<R>&#X41;</R>", "Invalid character reference. (line 1, column 9)"},
        {"<R>&#x;</R>", "Invalid character reference. (line 1, column 7)"},
        {"<R>&#12a;</R>", "Invalid character reference. (line 1, column 9)"},
        {"<R a='1' a='2'/>", "Attribute 'a' redefined. (line 1, column 16)"},
        {"<R a='1'b='2'/>", "Expected '>' or '/', but got '[a-zA-Z]'. (line 1, column 9)"},
        {"<R a='<'/>", "Unexpected '<'. (line 1, column 7)"},
        {"<R a=1/>", "Expected ''' or '\"', but got '[0-9]'. (line 1, column 6)"},
        {"<R a='1/>", "Premature end of document. (line 1, column 9)"},
        {"<R a/>", "Expected '=', but got '/'. (line 1, column 5)"},
        {"<R><A></B></R>", "Opening and ending tag mismatch. (line 1, column 10)"},
        {"<R><A></AB></R>", "Opening and ending tag mismatch. (line 1, column 11)"},
        {"<R><A>", "Premature end of document. (line 1, column 6)"},
        {"<R/><S/>", "Extra content at end of document. (line 1, column 8)"},
        {"<R/>x", "Extra content at end of document. (line 1, column 5)"},
        {"x<R/>", "Start tag expected. (line 1, column 1)"},
        {"<R><!-- a -- b --></R>", "Expected '>', but got ' '. (line 1, column 13)"},
        {"<R><!-- a ---></R>", "Expected '>', but got '-'. (line 1, column 13)"},
        {"<R><!-- open", "Premature end of document. (line 1, column 12)"},
        {" <?xml version=\"1.0\"?><R/>",
         "XML declaration not at start of document. (line 1, column 22)"},
        {"<?xml version=\"1.1\"?><R/>", "Unsupported XML version. (line 1, column 21)"},
        {"<?xml encoding='UTF-8'?><R/>",
         "Expected 'version', but got '[a-zA-Z]'. (line 1, column 7)"},
        {"<?xml version='1.0'encoding='UTF-8'?><R/>",
         "Expected '?', but got '[a-zA-Z]'. (line 1, column 20)"},
        {"<R><?xml version='1.0'?></R>",
         "XML declaration not at start of document. (line 1, column 24)"},
        // A processing instruction named "xml" in any case, after the start: the scanner leaves
        // it to the stream reader, which refuses it, as it does reading alone (behind Stream_Only,
        // which the scanner leaves to it at once).
        {"<R><?XML foo?></R>", "XML declaration not at start of document. (line 1, column 14)"},
        {"<R/><?Xml?>", "Invalid processing instruction name. (line 1, column 11)"},
        {Stream_Only + "<R><?XML foo?></R>",
         "XML declaration not at start of document. (line 1, column 20)"},
        {Stream_Only + "<R/><?Xml?>", "Invalid processing instruction name. (line 1, column 17)"},
        {"<1R/>", "Expected '?', '!', or '[a-zA-Z]', but got '[0-9]'. (line 1, column 2)"},
        {"< R/>", "Expected '?', '!', or '[a-zA-Z]', but got ' '. (line 1, column 2)"},
        {"<R></ R>", "Expected '[a-zA-Z]', but got ' '. (line 1, column 6)"},
        {"<!DOCTYPE R [<!ENTITY e \"boom\">]><R>&e;</R>",
         "Document type declarations are not allowed"},
        {Nested(plat::Xml_Max_Depth + 1), "Elements are nested deeper than 64 levels (line 1)"},
        // A prefix without its namespace does not hide a nesting too deep.
        {"<p:R>" + Nested(plat::Xml_Max_Depth) + "</p:R>",
         "Elements are nested deeper than 64 levels (line 1)"},
        {QByteArray("<a>").repeated(3000), "Elements are nested deeper than 64 levels (line 1)"},
    };
    for (const auto& [data, message] : refused) {
        plat::Xml_Tree tree;
        ASSERT_TRUE(plat::Xml_Parse("<Old/>", tree, nullptr));
        QString error;
        EXPECT_FALSE(plat::Xml_Parse(data, tree, &error)) << data.toStdString();
        EXPECT_EQ(S(error), message) << data.toStdString();
        EXPECT_TRUE(plat::Xml_Root(tree).isNull()) << data.toStdString();
    }
}

// A bound on the children by depth: a child too many refuses the document where it starts
// (lines end at CR, LF or CR LF), or, when the bound counts, is left out with all inside it
// and counted on its parent; both ways of reading (the scanner and the stream reader) keep the
// same bound.
TEST(XmlTree, BoundsTheChildrenOfEachDepth) {
    const QByteArray stream = "<?xml version='1.0' encoding='ISO-8859-1'?>\n";
    struct TCase {
        const char* label;
        QByteArray data;
        std::vector<int> bound;
        bool count;
        bool ok;
        const char* parent; // refused: the element holding too many
        qint64 line;        // refused: line of the first child too many
        int kept;           // accepted: children of the bounded element
        int left_out;       // accepted: its children left out
    };
    const QByteArray rows = "<R>\n<r/>\n<r/>\n<r a='1'>\n<x/>\n</r>\n<r/>\n</R>";
    const QByteArray crRows = QByteArray(rows).replace('\n', '\r');
    const QByteArray crLfRows = QByteArray(rows).replace("\n", "\r\n");
    const QByteArray sections = "<R><S><r/><r/></S><T><r/><r/><r/></T></R>";
    const TCase cases[] = {
        {"at the bound", rows, {4}, false, true, "", 0, 4, 0},
        {"past the bound", rows, {3}, false, false, "R", 7, 0, 0},
        {"past the bound, stream", stream + rows, {3}, false, false, "R", 8, 0, 0},
        {"past the bound, lines ended by CR", crRows, {3}, false, false, "R", 7, 0, 0},
        {"past the bound, lines ended by CR, stream",
         stream + crRows,
         {3},
         false,
         false,
         "R",
         8,
         0,
         0},
        {"past the bound, lines ended by CR LF", crLfRows, {3}, false, false, "R", 7, 0, 0},
        {"counted", rows, {2}, true, true, "", 0, 2, 2},
        {"counted, stream", stream + rows, {2}, true, true, "", 0, 2, 2},
        {"deeper depth only", sections, {0, 2}, false, false, "T", 1, 0, 0},
        {"deeper depth counted", sections, {0, 2}, true, true, "", 0, 2, 1},
        {"no bound", rows, {}, false, true, "", 0, 4, 0},
        {"counted rows still well-formed",
         "<R><r/><r/><r><x></r></R>",
         {1},
         true,
         false,
         "",
         0,
         0,
         0},
        {"counted rows still well-formed, stream",
         stream + "<R><r/><r/><r><x></r></R>",
         {1},
         true,
         false,
         "",
         0,
         0,
         0},
    };
    for (const TCase& c : cases) {
        plat::Xml_Tree tree;
        QString error;
        plat::Xml_Bound_Passed passed;
        const bool ok =
            plat::Xml_Parse(c.data, tree, &error, plat::Xml_Bound{c.bound, c.count}, &passed);
        ASSERT_EQ(ok, c.ok) << c.label << ": " << S(error);
        if (!ok) {
            EXPECT_TRUE(plat::Xml_Root(tree).isNull()) << c.label;
            EXPECT_EQ(S(passed.Parent), std::string(c.parent)) << c.label;
            EXPECT_EQ(passed.Line, c.line) << c.label;
            if (passed.Line > 0) {
                EXPECT_EQ(passed.Bound, c.bound.back()) << c.label;
                EXPECT_EQ(S(error), S(plat::Xml_Bound_Message(passed))) << c.label;
            }
            continue;
        }
        Xml_Node parent = plat::Xml_Root(tree);
        if (c.bound.size() > 1) parent = plat::Xml_Child(parent, QStringLiteral("T"));
        EXPECT_EQ(plat::Xml_Child_Count(parent), c.kept) << c.label;
        EXPECT_EQ(parent.Left_Out(), c.left_out) << c.label;
        EXPECT_EQ(plat::Xml_Root(tree).Left_Out(), c.bound.size() > 1 ? 0 : c.left_out) << c.label;
    }
    // What is left out takes nothing with it: the kept rows keep their attributes and texts.
    plat::Xml_Tree tree;
    ASSERT_TRUE(plat::Xml_Parse("<R><r a='1'>t</r><r a='2'><x b='3'/></r><r a='4'/></R>", tree,
                                nullptr, plat::Xml_Bound{{1}, true}, nullptr));
    const Xml_Node r = plat::Xml_Root(tree).firstChildElement();
    EXPECT_EQ(S(r.attribute(u"a")), "1");
    EXPECT_EQ(S(plat::Xml_Text(r)), "t");
    EXPECT_TRUE(r.nextSiblingElement().isNull());
    EXPECT_EQ(plat::Xml_Root(tree).Left_Out(), 2);
    EXPECT_EQ(tree.Element_Count(), 2);
}

// The text of an element named in the bound holds at most its length, as Xml_Text gives it
// (all text pieces joined, white space alone left out, nothing beside element children): a
// longer one refuses the document at the element's end tag, in both builders alike.
TEST(XmlTree, BoundsTheTextsOfNamedElements) {
    struct TCase {
        const char* label;
        QByteArray data;
        bool count;       // the root keeps one child, the others are counted
        qint64 line;      // refused: the line of the end tag; 0: read
        const char* text; // read: the text of the first N
    };
    const QByteArray longText(plat::Xml_Tree::Long_Text + 1, 't');
    const TCase cases[] = {
        {"at the bound", "<R>\n<N>abcd</N>\n</R>", false, 0, "abcd"},
        {"past the bound", "<R>\n<N>abcde</N>\n</R>", false, 2, ""},
        {"joined from pieces past the bound", "<R>\n<N>ab<!--c-->c&amp;<![CDATA[d]]></N>\n</R>",
         false, 2, ""},
        {"over two lines, refused at its end", "<R><N>ab\ncde</N>\n</R>", false, 2, ""},
        {"a long text", "<R><N>" + longText + "</N></R>", false, 1, ""},
        {"characters of two units at the bound", "<R><N>\xF0\x9F\x98\x80\xF0\x9F\x98\x80</N></R>",
         false, 0, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {"characters of two units past the bound",
         "<R><N>\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
         "a</N></R>",
         false, 1, ""},
        {"another name", "<R><N>a</N><M>abcdefgh</M></R>", false, 0, "a"},
        {"white space alone", "<R><N>          </N></R>", false, 0, ""},
        {"text beside a child", "<R><N>abcdefgh<x/></N></R>", false, 0, ""},
        {"in an element left out", "<R><N>a</N><N>abcdefgh</N></R>", true, 0, "a"},
    };
    plat::Xml_Bound bound;
    bound.Texts = {{QStringLiteral("N")}, 4, QStringLiteral("characters")};
    for (const TCase& c : cases) {
        for (const bool stream : {false, true}) {
            const std::string label = std::string(c.label) + (stream ? ", stream" : "");
            bound.Max_Children = c.count ? std::vector<int>{1} : std::vector<int>{};
            bound.Count_Beyond = c.count;
            plat::Xml_Tree tree;
            QString error;
            plat::Xml_Bound_Passed passed;
            const bool ok = plat::Xml_Parse(stream ? c.data + Stream_Only : c.data, tree, &error,
                                            bound, &passed);
            ASSERT_EQ(ok, c.line == 0) << label << ": " << S(error);
            if (ok) {
                EXPECT_EQ(tree.Scanned(), !stream) << label;
                EXPECT_EQ(S(plat::Xml_Text(plat::Xml_Child(plat::Xml_Root(tree), "N"))), c.text)
                    << label;
                continue;
            }
            EXPECT_TRUE(plat::Xml_Root(tree).isNull()) << label;
            EXPECT_EQ(S(passed.Parent), "N") << label;
            EXPECT_EQ(S(passed.Item), "characters") << label;
            EXPECT_EQ(passed.Bound, 4) << label;
            EXPECT_EQ(passed.Line, c.line) << label;
            EXPECT_EQ(S(error), "The element \"N\" holds more than 4 characters (line " +
                                    std::to_string(c.line) + ")")
                << label;
        }
    }
}

// The depth after the bound's last entry keeps no children, in either mode of the bound: its
// elements are read for well-formedness only, counted, and leave their parent without text.
TEST(XmlTree, ChildrenPastTheBoundsDepthsAreLeftOut) {
    const QByteArray stream = "<?xml version='1.0' encoding='ISO-8859-1'?>";
    const QByteArray data = "<R><r a='1'>5<x><y/></x>6</r><r>7</r></R>";
    for (const QByteArray& head : {QByteArray(), stream}) {
        for (const bool count : {false, true}) {
            const std::string at = (head.isEmpty() ? "scanner" : "stream") +
                                   std::string(count ? ", counted" : ", refused");
            plat::Xml_Tree tree;
            QString error;
            ASSERT_TRUE(
                plat::Xml_Parse(head + data, tree, &error, plat::Xml_Bound{{2}, count}, nullptr))
                << at << ": " << S(error);
            EXPECT_EQ(tree.Element_Count(), 3) << at;
            const Xml_Node first = plat::Xml_Root(tree).firstChildElement();
            EXPECT_EQ(S(first.attribute(u"a")), "1") << at;
            EXPECT_EQ(first.Left_Out(), 1) << at;
            EXPECT_TRUE(first.firstChildElement().isNull()) << at;
            bool isText = true;
            EXPECT_EQ(S(plat::Xml_Text(first, &isText)), "") << at;
            EXPECT_FALSE(isText) << at;
            EXPECT_EQ(S(plat::Xml_Text(first.nextSiblingElement())), "7") << at;
        }
    }
    // Left out, an element is still read whole: one not well-formed refuses the document.
    plat::Xml_Tree tree;
    EXPECT_FALSE(plat::Xml_Parse("<R><r><x><y></x></r></R>", tree, nullptr,
                                 plat::Xml_Bound{{1}, false}, nullptr));
}

// A file is read whole within its kind's limit, or refused naming the file and why.
TEST(XmlTree, LoadsFilesWithinTheirLimitsNamingWhatFails) {
    testing_support::TempDir dir;
    const QString good = dir.Write(QStringLiteral("good.xml"), "<r><a k='v'>1</a></r>");
    const QString bad = dir.Write(QStringLiteral("bad.xml"), "<r><a></r>");
    const QString big =
        dir.Write(QStringLiteral("big.xml"), "<r>" + QByteArray(5000, ' ') + "</r>");
    const QString missing = dir.File(QStringLiteral("missing.xml"));
    const QString tooLarge = QStringLiteral(
        "Cannot read file \"%1\": the file is larger than 4096 bytes, the most the program reads "
        "of a file of its kind (a guard against damaged files)");
    const struct {
        QString Path;
        qint64 Limit;
        std::string Tree; // accepted: the tree (Describe)
        QString Error;    // refused: the message
    } files[] = {
        {good, 4096, R"x(r{a[k="v"]"1"})x", {}},
        {bad,
         4096,
         {},
         QStringLiteral("File \"%1\" is not valid XML: Opening and ending tag mismatch. "
                        "(line 1, column 10)")
             .arg(bad)},
        {big, 4096, {}, tooLarge.arg(big)},
        {big, 8192, R"x(r"")x", {}},
        {missing,
         4096,
         {},
         QStringLiteral("Cannot read file \"%1\": No such file or directory").arg(missing)},
    };
    for (const auto& f : files) {
        plat::Xml_Tree tree;
        ASSERT_TRUE(plat::Xml_Parse("<Old/>", tree, nullptr));
        QString error;
        EXPECT_EQ(plat::Xml_Load_File(f.Path, tree, &error, f.Limit), f.Error.isEmpty())
            << S(f.Path);
        EXPECT_EQ(S(error), S(f.Error)) << S(f.Path);
        EXPECT_EQ(Describe(plat::Xml_Root(tree)), f.Error.isEmpty() ? f.Tree : "(null)")
            << S(f.Path);
    }
    plat::Xml_Tree tree;
    QString error;
    ASSERT_TRUE(plat::Xml_Load_File(good, tree, &error)) << S(error);
    EXPECT_EQ(plat::Xml_Root(tree).firstChildElement().attribute(u"k"), QStringLiteral("v"));
}

// A file refused at its bound is named as messages show paths: invisible characters by their
// code, a "%1" in it kept as it stands.
TEST(XmlTree, LoadsFilesWithinABoundNamingThePathAsItStands) {
    testing_support::TempDir dir;
    const QString path = dir.Write(QStringLiteral("%1\u200B.xml"), "<R>\n<r/>\n<r/>\n</R>");
    plat::Xml_Tree tree;
    QString error;
    plat::Xml_Bound_Passed passed;
    EXPECT_FALSE(plat::Xml_Load_File(path, tree, &error, plat::Default_Read_Limit,
                                     plat::Xml_Bound{{1}, false, {QStringLiteral("rows")}},
                                     &passed));
    EXPECT_EQ(S(error), S(QStringLiteral("File \"") + dir.Path() +
                          QStringLiteral("/%1<U+200B>.xml\": The element \"R\" holds more than 1 "
                                         "rows (line 3)")));
    EXPECT_EQ(passed.Line, 3);
}

} // namespace

namespace {

// Every tree read reuses the storage of a tree that went away before it; a tree still alive,
// a copy included, never shares what the next read writes.
TEST(XmlTree, StorageOfAGoneTreeIsReusedWithoutTouchingLiveTrees) {
    const auto parse = [](const char* data) {
        plat::Xml_Tree t;
        QString error;
        EXPECT_TRUE(plat::Xml_Parse(data, t, &error)) << S(error);
        return t;
    };
    auto first = std::make_unique<plat::Xml_Tree>(parse("<R><A k='v'>first</A><B>1</B></R>"));
    const plat::Xml_Tree copy = *first;
    plat::Xml_Tree moved = parse("<M><C>kept</C></M>");
    first.reset(); // leaves its storage to the next tree
    const plat::Xml_Tree next = parse("<S><D q='w'>second text</D></S>");
    plat::Xml_Tree reused;
    QString error;
    ASSERT_TRUE(plat::Xml_Parse("<T><E>x</E></T>", reused, &error));
    ASSERT_TRUE(plat::Xml_Parse("<U><F>again</F></U>", reused, &error)); // read twice

    struct Expect {
        const plat::Xml_Tree* Tree;
        const char* Child;
        const char* Text;
    };
    const Expect cases[] = {{&copy, "A", "first"},
                            {&copy, "B", "1"},
                            {&moved, "C", "kept"},
                            {&next, "D", "second text"},
                            {&reused, "F", "again"}};
    for (const Expect& c : cases)
        EXPECT_EQ(S(plat::Xml_Text(plat::Xml_Child(plat::Xml_Root(*c.Tree), c.Child))), c.Text)
            << c.Child;
    EXPECT_EQ(S(plat::Xml_Child(plat::Xml_Root(copy), "A").attribute(u"k")), "v");
    EXPECT_EQ(S(plat::Xml_Child(plat::Xml_Root(next), "D").attribute(u"q")), "w");
}

} // namespace

namespace {

// A text or attribute value from the length kept apart on: read whole, in one piece with the
// text around it, alike by both builders, and handed out shared (two look-ups, one string).
TEST(XmlTree, LongTextsAndValuesAreReadWholeByBothBuilders) {
    const int n = plat::Xml_Tree::Long_Text + 1;
    const QByteArray t(n, 't');
    const std::string ts(static_cast<size_t>(n), 't');
    const QByteArray spaces(n, ' ');
    const std::string eAcute = "\\u{E9}";
    std::string eAcutes;
    for (int i = 0; i < n; ++i)
        eAcutes += eAcute;
    const Case cases[] = {
        {"text", "<R><A>" + t + "</A></R>", Path::Scanner, "R{A\"" + ts + "\"}"},
        {"attribute value", "<R><A v='" + t + "'/><B w=\"x\"/></R>", Path::Scanner,
         "R{A[v=\"" + ts + "\"]\"\" B[w=\"x\"]\"\"}"},
        {"short text, comment, long run", "<R><A>ab<!--c-->" + t + "</A></R>", Path::Scanner,
         "R{A\"ab" + ts + "\"}"},
        {"long run, comment, short text, CDATA", "<R><A>" + t + "<!--c-->yz<![CDATA[<w>]]></A></R>",
         Path::Scanner, "R{A\"" + ts + "yz<w>\"}"},
        {"CDATA", "<R><A><![CDATA[" + t + "]]></A><B>x</B></R>", Path::Scanner,
         "R{A\"" + ts + "\" B\"x\"}"},
        {"characters of two bytes",
         "<R a='" + QByteArray("\xC3\xA9").repeated(n) + "'>" + QByteArray("\xC3\xA9").repeated(n) +
             "</R>",
         Path::Scanner, "R[a=\"" + eAcutes + "\"]\"" + eAcutes + "\""},
        {"white space runs", "<R><A>" + spaces + "</A><B>" + spaces + "x</B></R>", Path::Scanner,
         "R{A\"\" B\"" + std::string(static_cast<size_t>(n), ' ') + "x\"}"},
        {"text before a child", "<R><A>" + t + "<B/></A><C>c</C></R>", Path::Scanner,
         "R{A{B\"\"} C\"c\"}"},
    };
    for (const Case& c : cases) {
        for (const bool stream : {false, true}) {
            const std::string label = std::string(c.Label) + (stream ? ", stream" : "");
            plat::Xml_Tree tree;
            QString error;
            ASSERT_TRUE(plat::Xml_Parse(stream ? c.Data + Stream_Only : c.Data, tree, &error))
                << label << ": " << S(error);
            EXPECT_EQ(tree.Scanned(), !stream) << label;
            EXPECT_EQ(Describe(plat::Xml_Root(tree)), c.Tree) << label;
            Expect_Lookups(plat::Xml_Root(tree), label);
            for (Xml_Node e = plat::Xml_Root(tree); !e.isNull(); e = e.firstChildElement().isNull()
                                                                         ? e.nextSiblingElement()
                                                                         : e.firstChildElement()) {
                const QString text = plat::Xml_Text(e);
                if (text.size() >= n) {
                    EXPECT_EQ(plat::Xml_Text(e).constData(), text.constData()) << label;
                }
                for (int i = 0; i < e.Attribute_Count(); ++i) {
                    if (e.Attribute_Value(i).size() >= n) {
                        EXPECT_EQ(e.attribute(e.Attribute_Name(i)).constData(),
                                  e.Attribute_String(i).constData())
                            << label;
                    }
                }
            }
        }
    }
}

// Long values of elements left out by a bound go with them; those kept stay whole.
TEST(XmlTree, LongValuesOfElementsLeftOutGoWithThem) {
    const int n = plat::Xml_Tree::Long_Text + 1;
    const QByteArray t(n, 't');
    const QByteArray data =
        "<R><A v='" + t + "'/><B><C v='" + t + "'>" + t + "</C></B><D v='" + t + "'/><E/></R>";
    plat::Xml_Bound bound;
    bound.Max_Children = {3};
    bound.Count_Beyond = true;
    for (const bool stream : {false, true}) {
        plat::Xml_Tree tree;
        QString error;
        ASSERT_TRUE(
            plat::Xml_Parse(stream ? data + Stream_Only : data, tree, &error, bound, nullptr))
            << S(error);
        const Xml_Node root = plat::Xml_Root(tree);
        EXPECT_EQ(Describe(root), "R{A[v=\"" + std::string(static_cast<size_t>(n), 't') +
                                      "\"]\"\" B{} D[v=\"" +
                                      std::string(static_cast<size_t>(n), 't') + "\"]\"\"}")
            << stream;
        EXPECT_EQ(root.Left_Out(), 1) << stream;
        EXPECT_EQ(plat::Xml_Child(root, "B").Left_Out(), 1) << stream;
    }
}

} // namespace
