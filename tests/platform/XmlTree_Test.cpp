#include "platform/XmlTree.h"

#include "platform/FileIO.h"
#include "platform/XmlDoc.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using plat::Xml_Node;

std::string S(const QString& s) {
    return s.toStdString();
}

int Position(const QList<Xml_Node>& list, Xml_Node n) {
    return n.isNull() ? -1 : static_cast<int>(list.indexOf(n));
}
int Position(const QList<QDomElement>& list, const QDomElement& e) {
    return e.isNull() ? -1 : static_cast<int>(list.indexOf(e));
}

// The tree holds what the DOM helpers give: names, attributes, texts, children in order, and
// the first child of each name (including the empty name: any element).
void Expect_Same(const QDomElement& d, Xml_Node t, const std::string& where) {
    ASSERT_FALSE(t.isNull()) << where;
    const std::string at = where + "/" + S(d.tagName());
    EXPECT_EQ(S(t.tagName()), S(d.tagName())) << at;
    const QDomNamedNodeMap attributes = d.attributes();
    EXPECT_EQ(t.Attribute_Count(), attributes.count()) << at;
    for (int i = 0; i < t.Attribute_Count(); ++i) {
        const QString name = t.Attribute_Name(i).toString();
        EXPECT_TRUE(d.hasAttribute(name)) << at << " @" << S(name);
        EXPECT_EQ(S(t.attribute(name, QStringLiteral("?"))), S(d.attribute(name, "!")))
            << at << " @" << S(name);
    }
    EXPECT_FALSE(t.hasAttribute(u"none"));
    bool dIsText = false;
    bool tIsText = true;
    EXPECT_EQ(S(plat::Xml_Text(t, &tIsText)), S(plat::Xml_Text(d, &dIsText))) << at;
    EXPECT_EQ(tIsText, dIsText) << at;

    const QList<QDomElement> dc = plat::Xml_Children(d);
    const QList<Xml_Node> tc = plat::Xml_Children(t);
    ASSERT_EQ(tc.size(), dc.size()) << at;
    EXPECT_EQ(plat::Xml_Child_Count(t), dc.size()) << at;
    QStringList names{QString(), QStringLiteral("missing")};
    for (const QDomElement& c : dc)
        names.append(c.tagName());
    for (const QString& n : names) {
        const int want = Position(dc, plat::Xml_Child(d, n));
        EXPECT_EQ(Position(tc, plat::Xml_Child(t, n)), want) << at << " child " << S(n);
        const QByteArray latin = n.toLatin1();
        if (QString::fromLatin1(latin) == n) {
            EXPECT_EQ(Position(tc, plat::Xml_Child(t, QLatin1String(latin))), want)
                << at << " latin1 child " << S(n);
        }
    }
    for (int i = 0; i < dc.size(); ++i)
        Expect_Same(dc[i], tc[i], at);
}

enum class Path { Scanner, Dom };

struct Case {
    const char* Label;
    QByteArray Data;
    Path Way; // for accepted documents: who builds the tree
};

QByteArray Nested(int depth) {
    return QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth);
}

// Accepted documents: the tree equals the DOM, and plain ones never go through the DOM.
TEST(XmlTree, AcceptedDocumentsGiveTheDomsElementsAndTexts) {
    const Case cases[] = {
        {"plain", "<R><A>1</A><B x=\"1\" y='two'><C>t</C><C/></B><A>2</A><E></E></R>",
         Path::Scanner},
        {"declaration and comments",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
         "<!-- c --><R>\n  <A>1</A>\n  <!-- -->\n</R>\n<!--end-->\n",
         Path::Scanner},
        {"declaration spaced", "<?xml  version = '1.0'  encoding = 'UTF-8' standalone='no'?><R/>",
         Path::Scanner},
        {"references",
         "<R a='&lt;&amp;&gt;&quot;&apos;&#65;&#x42;&#0067;'>&lt;x&gt; &amp;amp; "
         "&#x1F600;&#233;</R>",
         Path::Scanner},
        {"line ends", "<R a=\"1\t2\n3\r\n4\r5\" b='&#10;&#9;&#13;'>x\r\ny\rz&#13;\r</R>",
         Path::Scanner},
        {"white space runs",
         "<R><A>  </A><B> <!--c--> x </B><C>x<!--c-->  </C><D>\t\n\r </D>"
         "<E>&#32;</E><F>&#160;\xC2\xA0</F><G>\xE3\x80\x80</G><H>&#32;x</H>"
         "<I> \xC2\xA0y </I><J>a<K/>b</J></R>",
         Path::Scanner},
        {"non-ASCII name", "<R \xC3\xA9='no'/>", Path::Dom},
        {"utf-8 text",
         "<R a='\xE2\x82\xAC'>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC2\x80"
         "\xEF\xB7\x90\xF4\x8F\xBF\xBF\xEF\xBB\xBF\xE1\xA0\x8E</R>",
         Path::Scanner},
        {"brackets and quotes", "<R a='>\"' b=\"'\">]] ] > ]]&gt; \"'</R>", Path::Scanner},
        {"tags spaced", "<R\n\ta = '1'\n/><!---->", Path::Scanner},
        {"names", "<R-1 a.b='1' _c-d='2'><x_.-9/></R-1>", Path::Scanner},
        {"deepest allowed", Nested(plat::Xml_Max_Depth), Path::Scanner},
        {"comment with single dashes", "<R><!-- a-b - c -> --><A/></R>", Path::Scanner},
        {"cdata", "<R><A><![CDATA[<x>]]></A><B> <![CDATA[  ]]> </B></R>", Path::Scanner},
        {"cdata beside text", "<R><A>a\r\n<![CDATA[ & b\r\n]]>\rc<![CDATA[]]></A></R>",
         Path::Scanner},
        {"processing instruction", "<?pi data?><R><?p?><A>1<?q x?>2</A></R><?z?>", Path::Scanner},
        {"processing instruction of a non-ASCII target", "<R><?p\xC3\xA9 x?><A>1</A></R>",
         Path::Dom},
        // Decoded first, then read as any plain document.
        {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R>\xE9</R>",
         Path::Scanner},
        {"prefixed names", "<p:R xmlns:p='u'><p:A>1</p:A></p:R>", Path::Dom},
        {"namespace attribute", "<R xmlns='u'><A>1</A></R>", Path::Dom},
    };
    for (const Case& c : cases) {
        QDomDocument doc;
        QString domError;
        ASSERT_TRUE(plat::Xml_Parse(c.Data, doc, &domError)) << c.Label << ": " << S(domError);
        plat::Xml_Tree tree;
        QString error;
        ASSERT_TRUE(plat::Xml_Parse(c.Data, tree, &error)) << c.Label << ": " << S(error);
        EXPECT_EQ(tree.Scanned(), c.Way == Path::Scanner) << c.Label;
        Expect_Same(plat::Xml_Root(doc).toElement(), plat::Xml_Root(tree), c.Label);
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

// Refused documents: refused with the DOM form's message, leaving an empty tree.
TEST(XmlTree, RefusedDocumentsGiveTheDomsMessage) {
    const QByteArray refused[] = {
        "",
        "  \n",
        "<!-- only a comment -->",
        "<R>\xEF\xBF\xBE</R>",
        "<R>\xFF</R>",
        "<R>\xED\xA0\x80</R>",
        "<R>\xC0\xAF</R>",
        "<R>\xE2\x82</R>",
        "<R>\x01</R>",
        QByteArray("<R>\0</R>", 8),
        "<R a='\x02'/>",
        "<R><!-- \x03 --></R>",
        "<R>]]></R>",
        "<R>&foo;</R>",
        "<R>& </R>",
        "<R>&amp</R>",
        "<R>&#0;</R>",
        "<R>&#x110000;</R>",
        "<R>&#xFFFE;</R>",
        "<R>&#X41;</R>",
        "<R>&#x;</R>",
        "<R>&#12a;</R>",
        "<R a='1' a='2'/>",
        "<R a='1'b='2'/>",
        "<R a='<'/>",
        "<R a=1/>",
        "<R a='1/>",
        "<R a/>",
        "<R><A></B></R>",
        "<R><A></AB></R>",
        "<R><A>",
        "<R/><S/>",
        "<R/>x",
        "x<R/>",
        "<R><!-- a -- b --></R>",
        "<R><!-- a ---></R>",
        "<R><!-- open",
        " <?xml version=\"1.0\"?><R/>",
        "<?xml version=\"1.1\"?><R/>",
        "<?xml encoding='UTF-8'?><R/>",
        "<?xml version='1.0'encoding='UTF-8'?><R/>",
        "<R><?xml version='1.0'?></R>",
        "<1R/>",
        "< R/>",
        "<R></ R>",
        "<!DOCTYPE R [<!ENTITY e \"boom\">]><R>&e;</R>",
        Nested(plat::Xml_Max_Depth + 1),
        // A prefix without its namespace does not hide a nesting too deep.
        "<p:R>" + Nested(plat::Xml_Max_Depth) + "</p:R>",
        QByteArray("<a>").repeated(3000),
    };
    for (const QByteArray& data : refused) {
        QDomDocument doc;
        QString domError;
        ASSERT_FALSE(plat::Xml_Parse(data, doc, &domError)) << data.toStdString();
        plat::Xml_Tree tree;
        ASSERT_TRUE(plat::Xml_Parse("<Old/>", tree, nullptr));
        QString error;
        EXPECT_FALSE(plat::Xml_Parse(data, tree, &error)) << data.toStdString();
        EXPECT_EQ(S(error), S(domError)) << data.toStdString();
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

TEST(XmlTree, LoadsFilesWithTheDomsLimitsAndMessages) {
    testing_support::TempDir dir;
    const QString good = dir.Write(QStringLiteral("good.xml"), "<r><a k='v'>1</a></r>");
    const QString bad = dir.Write(QStringLiteral("bad.xml"), "<r><a></r>");
    const QString big =
        dir.Write(QStringLiteral("big.xml"), "<r>" + QByteArray(5000, ' ') + "</r>");
    const QString missing = dir.File(QStringLiteral("missing.xml"));
    const struct {
        QString Path;
        qint64 Limit;
    } files[] = {{good, 4096}, {bad, 4096}, {big, 4096}, {big, 8192}, {missing, 4096}};
    for (const auto& f : files) {
        QDomDocument doc;
        QString domError;
        const bool domOk = plat::Xml_Load_File(f.Path, doc, &domError, f.Limit);
        plat::Xml_Tree tree;
        QString error;
        EXPECT_EQ(plat::Xml_Load_File(f.Path, tree, &error, f.Limit), domOk) << S(f.Path);
        EXPECT_EQ(S(error), S(domError)) << S(f.Path);
        if (domOk)
            Expect_Same(plat::Xml_Root(doc).toElement(), plat::Xml_Root(tree), "file");
        else
            EXPECT_TRUE(plat::Xml_Root(tree).isNull());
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
