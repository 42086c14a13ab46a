#include "platform/XmlDoc.h"

#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(XmlDoc, FirstNodeIsTheRootAndFirstChildMatchCounts) {
    QDomDocument doc;
    QString error;
    ASSERT_TRUE(plat::Xml_Parse("<Any><A>1</A><A>2</A><B><C>x</C></B></Any>", doc, &error))
        << error.toStdString();
    const QDomNode root = plat::Xml_Root(doc);
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "A")), "1");
    bool isText = true;
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "B"), &isText), "");
    EXPECT_FALSE(isText);
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Path(root, {"B", "C"})), "x");
    EXPECT_TRUE(plat::Xml_Child(root, "a").isNull());
}

TEST(XmlDoc, TextOfAnElementIncludesItsCdataSections) {
    QDomDocument doc;
    QString error;
    ASSERT_TRUE(
        plat::Xml_Parse("<R><A><![CDATA[<x> & y]]></A><B>a<![CDATA[b]]>c</B></R>", doc, &error))
        << error.toStdString();
    const QDomNode root = plat::Xml_Root(doc);
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "A")), "<x> & y");
    EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "B")), "abc");
}

TEST(XmlDoc, RefusesDocumentTypeDeclarations) {
    QDomDocument doc;
    QString error;
    EXPECT_FALSE(plat::Xml_Parse("<!DOCTYPE r [<!ENTITY e \"boom\">]><r>&e;</r>", doc, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(XmlDoc, WritesWithoutDeclarationAndCommentAfterRoot) {
    QDomDocument doc;
    QDomElement root = plat::Xml_Add_Root(doc, "Par_Gen");
    plat::Xml_Add_Text_Child(doc, root, "ADDRESS", "2");
    plat::Xml_Add_Text_Child(doc, root, "EMPTY", "");
    plat::Xml_Add_Comment(doc, "SW_VERSION = 1.0");
    EXPECT_EQ(
        plat::Xml_Bytes(doc).toStdString(),
        std::string("<Par_Gen><ADDRESS>2</ADDRESS><EMPTY/></Par_Gen><!--SW_VERSION = 1.0-->\n"));
}

// One rule for a file's root: the first element, whatever stands before it.
TEST(XmlDoc, RootIsTheFirstElement) {
    const char* const heads[] = {"", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                                 "<!-- saved by hand -->", "<?pi data?><!--a--><!--b-->\n"};
    for (const char* head : heads) {
        QDomDocument doc;
        QString error;
        ASSERT_TRUE(
            plat::Xml_Parse(QByteArray(head) + "<Any><A>1</A></Any><!--after-->", doc, &error))
            << head;
        const QDomNode root = plat::Xml_Root(doc);
        EXPECT_EQ(root.nodeName(), "Any") << head;
        EXPECT_EQ(plat::Xml_Text(plat::Xml_Child(root, "A")), "1") << head;
    }
    QDomDocument empty;
    EXPECT_TRUE(plat::Xml_Root(empty).isNull());
}

TEST(XmlDoc, NestingDeeperThanAnyFileIsRefusedQuickly) {
    auto nested = [](int depth) {
        return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    };
    QDomDocument doc;
    QString error;
    EXPECT_TRUE(plat::Xml_Parse(nested(plat::Xml_Max_Depth), doc, &error)) << error.toStdString();
    EXPECT_FALSE(plat::Xml_Parse(nested(plat::Xml_Max_Depth + 1), doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("deeper than %1").arg(plat::Xml_Max_Depth)))
        << error.toStdString();
    EXPECT_TRUE(plat::Xml_Root(doc).isNull()) << "nothing of a refused document is kept";

    // Depth 80,000 took the document builder 24 s; unclosed nesting is refused as well.
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(plat::Xml_Parse(nested(80000), doc, &error));
    EXPECT_FALSE(plat::Xml_Parse(QByteArray("<a>").repeated(2000000), doc, &error));
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST(XmlDoc, LoadRefusesWhatIsNoRegularFileOrTooLarge) {
    testing_support::TempDir dir;
    const QString big =
        dir.Write(QStringLiteral("big.xml"), "<r>" + QByteArray(5000, ' ') + "</r>");
    const QString fifo = dir.File(QStringLiteral("fifo.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDomDocument doc;
    QString error;
    EXPECT_TRUE(plat::Xml_Load_File(big, doc, &error)) << error.toStdString();
    EXPECT_FALSE(plat::Xml_Load_File(big, doc, &error, 4096));
    EXPECT_TRUE(error.contains(QLatin1String("larger than 4096 bytes"))) << error.toStdString();
    EXPECT_TRUE(plat::Xml_Root(doc).isNull());
    EXPECT_FALSE(plat::Xml_Load_File(fifo, doc, &error));
    EXPECT_TRUE(error.contains(QLatin1String("not a regular file"))) << error.toStdString();
}

} // namespace
