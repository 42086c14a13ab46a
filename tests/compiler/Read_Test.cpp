// Reading kinds of the compiler: pargen.xml values and table-file attributes.
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_Writer.h"
#include "platform/XmlDoc.h"

#include <gtest/gtest.h>

using namespace compiler;

namespace {

QDomDocument Doc(const char* xml) {
    QDomDocument doc;
    QString error;
    EXPECT_TRUE(plat::Xml_Parse(QByteArray(xml), doc, &error)) << error.toStdString();
    return doc;
}

TEST(PargenReading, FourKinds) {
    const QDomDocument doc =
        Doc("<Par_Gen><A>12</A><B>0x10</B><C>1</C><D>true</D><E> 7</E><F>7 </F><G/>"
            "<H><I>1</I></H></Par_Gen>");
    const TPargen p(plat::Xml_Root(doc));
    EXPECT_EQ(p.Required("A"), 12);
    EXPECT_EQ(p.Required("B"), 16);
    EXPECT_EQ(p.Required("E"), 7);
    EXPECT_THROW(p.Required("F"), TCompile_Error) << "a trailing blank makes no number";
    EXPECT_THROW(p.Required("G"), TCompile_Error);
    EXPECT_THROW(p.Required("H"), TCompile_Error) << "an element with children holds no text";
    EXPECT_THROW(p.Required("Z"), TCompile_Error);
    EXPECT_EQ(p.Number("Z", 5), 5);
    EXPECT_EQ(p.Number("D", 5), 5);
    EXPECT_EQ(p.Number("A", 5), 12);
    EXPECT_TRUE(p.Flag("C"));
    EXPECT_FALSE(p.Flag("D")) << "only the text 1 is true";
    EXPECT_FALSE(p.Flag("Z"));
    EXPECT_TRUE(p.Flag_Required("C"));
    EXPECT_FALSE(p.Flag_Required("D"));
    EXPECT_THROW(p.Flag_Required("Z"), TCompile_Error);
    EXPECT_EQ(p.Text("Z", QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(p.Text("G", QStringLiteral("dflt")), QString());
}

TEST(TableReading, AttributeKinds) {
    const QDomDocument doc = Doc("<T><row a=\"$1F\" b=\"x\" c=\"Y\" d=\"y\" e=\"\"/></T>");
    const QDomElement row = plat::Xml_Root(doc).firstChildElement();
    EXPECT_EQ(Attr_Int(row, QStringLiteral("a")), 31);
    EXPECT_THROW(Attr_Int(row, QStringLiteral("b")), TCompile_Error);
    EXPECT_THROW(Attr_Int(row, QStringLiteral("z")), TCompile_Error);
    EXPECT_EQ(Attr_Text(row, QStringLiteral("b")), QStringLiteral("x"));
    EXPECT_EQ(Attr_Text(row, QStringLiteral("e")), QString());
    EXPECT_THROW(Attr_Text(row, QStringLiteral("z")), TCompile_Error);
    EXPECT_EQ(Attr_Number(row, QStringLiteral("b"), 9), 9);
    EXPECT_EQ(Attr_Number(row, QStringLiteral("z"), 9), 9);
    EXPECT_EQ(Attr_Number(row, QStringLiteral("a"), 9), 31);
    EXPECT_TRUE(Attr_Is_Y(row, QStringLiteral("c")));
    EXPECT_FALSE(Attr_Is_Y(row, QStringLiteral("d")));
    EXPECT_FALSE(Attr_Is_Y(row, QStringLiteral("z")));
    EXPECT_TRUE(Attr_Upper_Y(row, QStringLiteral("d")));
    EXPECT_FALSE(Attr_Upper_Y(row, QStringLiteral("e")));
}

} // namespace
