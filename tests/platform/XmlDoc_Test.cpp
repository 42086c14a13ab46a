/*
 * Tests the XML helpers in both directions. Xml_Parse and Xml_Load_File read bytes into an
 * Xml_Tree and report failures through a QString, and the root, child, path and text lookups read
 * the tree back. Xml_Bytes writes a QDomDocument as bytes. Messages are compared word for word:
 * parser messages end with a line and column, file messages put the path first, and characters
 * that cannot be shown appear as their code, such as <U+0000>. Several tests check that a refused
 * document leaves the tree's root null, and the limits on depth, file size and message length are
 * tried at and past their constants.
 */
#include "platform/XmlDoc.h"

#include "platform/XmlTree.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(XmlDoc, FirstNodeIsTheRootAndFirstChildMatchCounts) {
    plat::Xml_Tree doc;
    QString error;
    ASSERT_TRUE(plat::Xml_Parse("<Any><A>1</A><A>2</A><B><C>x</C></B></Any>", doc, &error))
        << error.toStdString();
    const plat::Xml_Node root = plat::Xml_Root(doc);
    // Xml_Child matches tags case-sensitively, so "a" finds nothing below, and of the two A
    // elements it returns the first, whose text is "1".
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "A")), "1");
    // isText starts true, so the check below shows that Xml_Text clears it for B, which holds only
    // an element.
    bool isText = true;
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "B"), &isText), "");
    EXPECT_FALSE(isText);
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Path(root, {"B", "C"})), "x");
    EXPECT_TRUE(plat::Xml_Child(root, "a").isNull());
}

TEST(XmlDoc, TextOfAnElementIncludesItsCdataSections) {
    plat::Xml_Tree doc;
    QString error;
    ASSERT_TRUE(
        plat::Xml_Parse("<R><A><![CDATA[<x> & y]]></A><B>a<![CDATA[b]]>c</B></R>", doc, &error))
        << error.toStdString();
    const plat::Xml_Node root = plat::Xml_Root(doc);
    // CDATA content comes back unescaped, and B's text joins its plain and CDATA pieces in order:
    // "a" + "b" + "c" gives "abc".
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "A")), "<x> & y");
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "B")), "abc");
}

// No entity is ever expanded: a document type declaration refuses the document.
TEST(XmlDoc, RefusesDocumentTypeDeclarations) {
    plat::Xml_Tree doc;
    QString error;
    EXPECT_FALSE(plat::Xml_Parse("<!DOCTYPE r [<!ENTITY e \"boom\">]><r>&e;</r>", doc, &error));
    EXPECT_EQ(error, QStringLiteral("Document type declarations are not allowed"));
    EXPECT_TRUE(plat::Xml_Root(doc).isNull());
}

TEST(XmlDoc, WritesWithoutDeclarationAndCommentAfterRoot) {
    QDomDocument doc;
    QDomElement root = plat::Xml_Add_Root(doc, "Par_Gen");
    plat::Xml_Add_Text_Child(doc, root, "ADDRESS", "2");
    plat::Xml_Add_Text_Child(doc, root, "EMPTY", "");
    plat::Xml_Add_Comment(doc, "SW_VERSION = 1.0");
    // No XML declaration is written, an empty text gives the self-closing <EMPTY/>, the comment
    // stands after the root, and the output ends with a newline.
    EXPECT_EQ(
        plat::Xml_Bytes(doc).toStdString(),
        std::string("<Par_Gen><ADDRESS>2</ADDRESS><EMPTY/></Par_Gen><!--SW_VERSION = 1.0-->\n"));
}

// One rule for a file's root: the first element, whatever stands before it.
TEST(XmlDoc, RootIsTheFirstElement) {
    // The heads are nothing, a declaration, a comment, and a processing instruction with two
    // comments; the comment after the root is passed over in every case.
    const char* const heads[] = {"", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                                 "<!-- saved by hand -->", "<?pi data?><!--a--><!--b-->\n"};
    for (const char* head : heads) {
        plat::Xml_Tree doc;
        QString error;
        ASSERT_TRUE(
            plat::Xml_Parse(QByteArray(head) + "<Any><A>1</A></Any><!--after-->", doc, &error))
            << head;
        const plat::Xml_Node root = plat::Xml_Root(doc);
        EXPECT_EQ(root.tagName(), "Any") << head;
        EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "A")), "1") << head;
    }
    const plat::Xml_Tree empty;
    EXPECT_TRUE(plat::Xml_Root(empty).isNull());
}

TEST(XmlDoc, NestingDeeperThanAnyFileIsRefusedQuickly) {
    // nested(n) opens n elements and then closes them all: nested(2) is "<a><a></a></a>".
    auto nested = [](int depth) {
        return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    };
    plat::Xml_Tree doc;
    QString error;
    EXPECT_TRUE(plat::Xml_Parse(nested(plat::Xml_Max_Depth), doc, &error)) << error.toStdString();
    EXPECT_FALSE(plat::Xml_Parse(nested(plat::Xml_Max_Depth + 1), doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("deeper than %1").arg(plat::Xml_Max_Depth)))
        << error.toStdString();
    // doc still held the tree from the accepted parse above, so this shows that the refusal clears
    // it.
    EXPECT_TRUE(plat::Xml_Root(doc).isNull()) << "nothing of a refused document is kept";

    // Depth 80,000 took the document builder 24 s; unclosed nesting is refused as well.
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(plat::Xml_Parse(nested(80000), doc, &error));
    // Two million opening tags that are never closed; the 10,000 ms budget covers both parses.
    EXPECT_FALSE(plat::Xml_Parse(QByteArray("<a>").repeated(2000000), doc, &error));
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST(XmlDoc, LoadRefusesWhatIsNoRegularFileOrTooLarge) {
    testing_support::TempDir dir;
    const QString big =
        dir.Write(QStringLiteral("big.xml"), "<r>" + QByteArray(5000, ' ') + "</r>");
    const QString fifo = dir.File(QStringLiteral("fifo.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    plat::Xml_Tree doc;
    QString error;
    EXPECT_TRUE(plat::Xml_Load_File(big, doc, &error)) << error.toStdString();
    EXPECT_FALSE(plat::Xml_Load_File(big, doc, &error, 4096));
    EXPECT_TRUE(error.contains(QLatin1String("larger than 4096 bytes"))) << error.toStdString();
    // The refusal also empties the tree that the successful load just filled.
    EXPECT_TRUE(plat::Xml_Root(doc).isNull());
    EXPECT_FALSE(plat::Xml_Load_File(fifo, doc, &error));
    EXPECT_TRUE(error.contains(QLatin1String("not a regular file"))) << error.toStdString();
}

// The parser names the character it stops at; one that cannot be shown (a NUL, a control
// character, U+FFFE) it leaves out ("Unexpected ''."): the message puts it back as its code, on
// any line, after characters of two bytes or two UTF-16 units, in UTF-16 documents too.
TEST(XmlDoc, ParserMessagesShowTheCharacterThatCannotBeShown) {
    struct Case {
        const char* name;
        QByteArray data;
        const char* message;
    };
    // 18 bytes: the mark FF FE, then "<a>", U+0001 and "</a>" in UTF-16LE. The explicit length is
    // needed because the data holds NULs.
    const QByteArray utf16 = QByteArray("\xFF\xFE<\0a\0>\0\x01\0<\0/\0a\0>\0", 18);
    // Columns count UTF-16 units after any byte-order mark. In the four-byte case "<a>" takes
    // columns 1 to 3, é takes 4 and the emoji 5 and 6, so the NUL is at 7. In the ISO-8859-1 case
    // the 43-character declaration and "<a>" end at column 46, é is 47, and U+0001 is 48.
    const Case cases[] = {
        {"NUL in a text", QByteArray("<a>x\0y</a>", 10),
         "Unexpected '<U+0000>'. (line 1, column 5)"},
        {"NUL in an attribute", QByteArray("<a b=\"x\0\"/>", 11),
         "Unexpected '<U+0000>'. (line 1, column 8)"},
        {"escape character", "<a b='\x1b[31m'/>", "Unexpected '<U+001B>'. (line 1, column 7)"},
        {"after a line feed", QByteArray("<a>\nx\0y</a>", 11),
         "Unexpected '<U+0000>'. (line 2, column 2)"},
        {"after CR LF", QByteArray("<a>\r\nx\x02y</a>", 12),
         "Unexpected '<U+0002>'. (line 2, column 2)"},
        {"after a lone CR", QByteArray("<a>\rx\x03y</a>", 11),
         "Unexpected '<U+0003>'. (line 2, column 2)"},
        {"after two-byte and four-byte characters",
         QByteArray("<a>\xc3\xa9\xf0\x9f\x98\x80\0y</a>", 13),
         "Unexpected '<U+0000>'. (line 1, column 7)"},
        {"after a byte-order mark", QByteArray("\xef\xbb\xbf<a>\0</a>", 11),
         "Unexpected '<U+0000>'. (line 1, column 4)"},
        {"ISO 8859-1 document", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9\x01</a>",
         "Unexpected '<U+0001>'. (line 1, column 48)"},
        {"U+FFFE", "<a>\xef\xbf\xbe</a>", "Unexpected '<U+FFFE>'. (line 1, column 4)"},
        {"UTF-16 document", utf16, "Unexpected '<U+0001>'. (line 1, column 4)"},
        {"other messages stand", "<a></b>", "Opening and ending tag mismatch. (line 1, column 7)"},
    };
    for (const Case& c : cases) {
        plat::Xml_Tree tree;
        QString error;
        EXPECT_FALSE(plat::Xml_Parse(c.data, tree, &error)) << c.name;
        EXPECT_EQ(error, QString::fromUtf8(c.message)) << c.name;
    }
}

TEST(XmlDoc, ParserMessageQuotingTheDocumentIsCut) {
    const QString message = QStringLiteral("Unexpected '") + QString(5000, QLatin1Char('z')) +
                            QChar(u'\x1b') + QStringLiteral("'.");
    // The quoted text is cut so that "Unexpected '" (12 characters) plus the z's fill
    // Xml_Message_Limit. An ellipsis then replaces the rest, including the ESC and "'.", before
    // the position is appended; the "<a/>" passed in does not show in the result.
    const QString shown = plat::Xml_Parser_Message("<a/>", message, 3, 9);
    EXPECT_EQ(shown, QStringLiteral("Unexpected '") +
                         QString(plat::Xml_Message_Limit - 12, QLatin1Char('z')) + QChar(0x2026) +
                         QStringLiteral(" (line 3, column 9)"));
}

TEST(XmlDoc, FileMessagesShowThePathsInvisibleCharacters) {
    testing_support::TempDir dir;
    // The path holds a line feed, which the message writes as <U+000A> while the slash stays as it
    // is; the NUL is at column 4 of "<a>\0</a>".
    const QString path =
        dir.Write(QStringLiteral("Plant\nB/pargen.xml"), QByteArray("<a>\0</a>", 8));
    plat::Xml_Tree doc;
    QString error;
    EXPECT_FALSE(plat::Xml_Load_File(path, doc, &error));
    EXPECT_EQ(error, QStringLiteral("File \"%1/Plant<U+000A>B/pargen.xml\" is not valid XML: "
                                    "Unexpected '<U+0000>'. (line 1, column 4)")
                         .arg(dir.Path()));
}

} // namespace
