#include "platform/XmlDoc.h"

#include <gtest/gtest.h>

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

} // namespace
