// Reading kinds of the compiler: pargen.xml values and table-file attributes.
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_Writer.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"

#include <gtest/gtest.h>

using namespace compiler;

namespace {

// Parses the fixture with plat::Xml_Parse. A parse failure is recorded with the parser's message
// but does not stop the test, which then goes on with whatever tree the parser left.
plat::Xml_Tree Tree(const char* xml) {
    plat::Xml_Tree tree;
    QString error;
    EXPECT_TRUE(plat::Xml_Parse(QByteArray(xml), tree, &error)) << error.toStdString();
    return tree;
}

// Elements A to H cover the shapes a value can take: decimal, 0x-prefixed hexadecimal, the flag
// texts 1 and true, a leading and a trailing blank, an empty element and one holding a child
// element. Z never appears and stands for a missing key.
TEST(PargenReading, FourKinds) {
    const plat::Xml_Tree doc =
        Tree("<Par_Gen><A>12</A><B>0x10</B><C>1</C><D>true</D><E> 7</E><F>7 </F><G/>"
             "<H><I>1</I></H></Par_Gen>");
    const TPargen p(plat::Xml_Root(doc));
    EXPECT_EQ(p.Required("A"), 12);
    // "0x10" is read as hexadecimal: 1 × 16 + 0 = 16.
    EXPECT_EQ(p.Required("B"), 16);
    // A leading blank is skipped, so " 7" gives 7, while "7 " is refused.
    EXPECT_EQ(p.Required("E"), 7);
    EXPECT_THROW(p.Required("F"), TCompile_Error) << "a trailing blank makes no number";
    EXPECT_THROW(p.Required("G"), TCompile_Error);
    EXPECT_THROW(p.Required("H"), TCompile_Error) << "an element with children holds no text";
    // Required throws on a missing key, where Number returns its default instead.
    EXPECT_THROW(p.Required("Z"), TCompile_Error);
    EXPECT_EQ(p.Number("Z", 5), 5);
    // "true" is present but is no number, so Number falls back to 5 rather than throwing.
    EXPECT_EQ(p.Number("D", 5), 5);
    EXPECT_EQ(p.Number("A", 5), 12);
    EXPECT_TRUE(p.Flag("C"));
    EXPECT_FALSE(p.Flag("D")) << "only the text 1 is true";
    EXPECT_FALSE(p.Flag("Z"));
    // Flag_Required differs from Flag only on a missing key, where it throws instead of giving
    // false.
    EXPECT_TRUE(p.Flag_Required("C"));
    EXPECT_FALSE(p.Flag_Required("D"));
    EXPECT_THROW(p.Flag_Required("Z"), TCompile_Error);
    EXPECT_EQ(p.Text("Z", QStringLiteral("dflt")), QStringLiteral("dflt"));
    // G is present though empty, so Text gives the empty text; only a missing key gets the
    // default.
    EXPECT_EQ(p.Text("G", QStringLiteral("dflt")), QString());
}

TEST(TableReading, AttributeKinds) {
    // a carries the $ prefix for hexadecimal, c and d differ only in letter case, and e is present
    // but empty.
    const plat::Xml_Tree tree = Tree("<T><row a=\"$1F\" b=\"x\" c=\"Y\" d=\"y\" e=\"\"/></T>");
    const TTable_Row row{plat::Xml_Root(tree).firstChildElement(), QStringLiteral("T.xml"), {}, 1};
    // "$1F" is hexadecimal: 1 × 16 + 15 = 31.
    EXPECT_EQ(Attr_Int(row, QStringLiteral("a")), 31);
    EXPECT_THROW(Attr_Int(row, QStringLiteral("b")), TCompile_Error);
    EXPECT_THROW(Attr_Int(row, QStringLiteral("z")), TCompile_Error);
    EXPECT_EQ(Attr_Text(row, QStringLiteral("b")), QStringLiteral("x"));
    EXPECT_EQ(Attr_Text(row, QStringLiteral("e")), QString());
    EXPECT_THROW(Attr_Text(row, QStringLiteral("z")), TCompile_Error);
    // Attr_Number falls back to its default in both cases where Attr_Int throws: a text that is no
    // number and a missing attribute.
    EXPECT_EQ(Attr_Number(row, QStringLiteral("b"), 9), 9);
    EXPECT_EQ(Attr_Number(row, QStringLiteral("z"), 9), 9);
    EXPECT_EQ(Attr_Number(row, QStringLiteral("a"), 9), 31);
    // Attr_Is_Y accepts only the upper-case "Y". Attr_Upper_Y also accepts "y", but not an empty
    // value.
    EXPECT_TRUE(Attr_Is_Y(row, QStringLiteral("c")));
    EXPECT_FALSE(Attr_Is_Y(row, QStringLiteral("d")));
    EXPECT_FALSE(Attr_Is_Y(row, QStringLiteral("z")));
    EXPECT_TRUE(Attr_Upper_Y(row, QStringLiteral("d")));
    EXPECT_FALSE(Attr_Upper_Y(row, QStringLiteral("e")));
}

// What a refused attribute says: the file with its extension, the section (when the rows sit
// in one), the row, the attribute and the fault, with a long value cut.
struct TAttr_Case {
    // Test name that the generator at the end of INSTANTIATE_TEST_SUITE_P hands to gtest, so each
    // must be a distinct identifier.
    const char* name;
    const char* section; // empty: rows under the root
    int number;
    const char* attribute;
    bool integer; // read as Attr_Int, else as Attr_Text
    // Message expected after the common prefix "Error in a configuration file: ".
    QString expected;
};

class AttributeMessages : public ::testing::TestWithParam<TAttr_Case> {};

TEST_P(AttributeMessages, NameFileSectionRowAttributeAndFault) {
    const TAttr_Case& c = GetParam();
    // Sixty sevens behind an x make the Long value too long to quote whole, so its expected
    // message ends in a cut and an ellipsis.
    const QByteArray value(60, '7');
    // One row holds each faulty shape: letters, a trailing blank, an empty value, a long value and
    // a zero-width space written as a character reference. Dimension and Mnemonic are left out to
    // give the missing cases.
    const plat::Xml_Tree tree =
        Tree(QByteArray("<T><row COB-ID=\"abc\" QoS=\"1 \" Empty=\"\" Long=\"x" + value +
                        "\" Hidden=\"1&#x200B;2\"/></T>")
                 .constData());
    // An empty section makes the message drop its section part, as the cases with "" show.
    const TTable_Row row{plat::Xml_Root(tree).firstChildElement(), QStringLiteral("PDO_Access.xml"),
                         QString::fromLatin1(c.section), c.number};
    const QString attribute = QString::fromLatin1(c.attribute);
    try {
        if (c.integer)
            (void)Attr_Int(row, attribute);
        else
            (void)Attr_Text(row, attribute);
        ADD_FAILURE() << "accepted";
    } catch (const TCompile_Error& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("Error in a configuration file: ") + c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeMessages,
    ::testing::Values(
        TAttr_Case{"NotANumber", "Receive_PDO", 1, "COB-ID", true,
                   QStringLiteral("PDO_Access.xml, section \"Receive_PDO\", row 1: the attribute "
                                  "\"COB-ID\" is not a number: abc")},
        TAttr_Case{"MissingNumber", "Transmit_PDO", 3, "Dimension", true,
                   QStringLiteral("PDO_Access.xml, section \"Transmit_PDO\", row 3: the "
                                  "attribute \"Dimension\" is missing.")},
        TAttr_Case{"MissingText", "", 12, "Mnemonic", false,
                   QStringLiteral("PDO_Access.xml, row 12: the attribute \"Mnemonic\" is "
                                  "missing.")},
        TAttr_Case{"TrailingBlank", "", 2, "QoS", true,
                   QStringLiteral("PDO_Access.xml, row 2: the attribute \"QoS\" is not a "
                                  "number: 1 ")},
        TAttr_Case{"InvisibleCharacterShown", "", 4, "Hidden", true,
                   QStringLiteral("PDO_Access.xml, row 4: the attribute \"Hidden\" is not a "
                                  "number: 1<U+200B>2")},
        TAttr_Case{"EmptyValue", "S", 1, "Empty", true,
                   QStringLiteral("PDO_Access.xml, section \"S\", row 1: the attribute \"Empty\" "
                                  "is not a number: ")},
        TAttr_Case{"LongValueCut", "S", 1, "Long", true,
                   QStringLiteral("PDO_Access.xml, section \"S\", row 1: the attribute \"Long\" "
                                  "is not a number: x777777777777777777777777777777777777777") +
                       QChar(0x2026)}),
    [](const ::testing::TestParamInfo<TAttr_Case>& p) { return std::string(p.param.name); });

} // namespace
