// Documents in every encoding a file may declare are read as their decoded text: the limits of
// XmlDoc.h hold for them as for UTF-8, their texts are the declared encoding's characters, and an
// encoding that cannot be decoded refuses the document, naming it. Each shape is read as an
// element tree in UTF-8, in UTF-16 and declared in two other encodings.
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "support/TempDir.h"

#include <QStringEncoder>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The document in an encoding: the declaration (when one is written) on the first line, before
// the document's own first line.
QByteArray Encoded_As(const char* encoding, const QString& text) {
    const QByteArray name(encoding);
    if (name == "UTF-8") return text.toUtf8();
    const QString declaration = "<?xml version=\"1.0\" encoding=\"" + name + "\"?>";
    if (name == "UTF-16") {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return encoder(declaration + text);
    }
    QStringEncoder encoder(encoding);
    const QByteArray body = encoder(text);
    EXPECT_FALSE(encoder.hasError()) << encoding;
    return declaration.toLatin1() + body;
}

const char* const Every_Encoding[] = {"UTF-8", "UTF-16", "windows-1252", "IBM037"};

QString Many_Attributes(int count) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += QStringLiteral(" a%1=''").arg(i);
    return out;
}

struct THostile_Shape {
    const char* Label;
    QString Text;
    std::optional<QString> Refusal; // none: read
    QString Value = {};             // the text of the root's first child "v", when read
    QString Attribute = {};         // and its attribute "a"
};

TEST(XmlEncodings, HostileShapesAreBoundedInEveryEncoding) {
    const QString longText(1 << 20, u'\u00E9');
    const QString tooLong = QStringLiteral("A name is longer than %1 characters (line 2)")
                                .arg(plat::Xml_Max_Name_Length);
    const THostile_Shape shapes[] = {
        {"one row of 100,000 attributes", "<R>\n<row" + Many_Attributes(100000) + "/></R>",
         QStringLiteral("The element \"row\" holds more than %1 attributes (line 2)")
             .arg(plat::Xml_Max_Attributes)},
        // e with acute accent: two bytes in UTF-8, one in windows-1252 and IBM037.
        {"an element name of 5,000 non-ASCII letters",
         "<R>\n<" + QString(5000, u'\u00E9') + "/></R>", tooLong},
        {"an attribute name of 5,000 non-ASCII letters",
         "<R>\n<v " + QString(5000, u'\u00E9') + "='1'/></R>", tooLong},
        {"a name at the limit",
         "<R><v " + QString(plat::Xml_Max_Name_Length, u'\u00E9') + "='1'>x</v></R>", std::nullopt,
         QStringLiteral("x")},
        {"a text of a million non-ASCII letters", "<R><v a='1'>" + longText + "</v></R>",
         std::nullopt, longText, QStringLiteral("1")},
        {"an attribute value of a million", "<R><v a='" + longText + "'>x</v></R>", std::nullopt,
         QStringLiteral("x"), longText},
        {"100,000 comments",
         "<R>" + QStringLiteral("<!-- \u00E9 -->").repeated(100000) +
             "<v a='\u00E9'>\u00E9</v></R>",
         std::nullopt, QStringLiteral("\u00E9"), QStringLiteral("\u00E9")},
    };
    for (const THostile_Shape& s : shapes) {
        for (const char* encoding : Every_Encoding) {
            const std::string at = std::string(s.Label) + ", " + encoding;
            plat::Xml_Tree tree;
            QString error;
            const bool ok = plat::Xml_Parse(Encoded_As(encoding, s.Text), tree, &error);
            EXPECT_EQ(ok, !s.Refusal) << at << ": " << error.toStdString();
            if (s.Refusal) {
                EXPECT_EQ(error.toStdString(), s.Refusal->toStdString()) << at;
                continue;
            }
            const plat::Xml_Node v = plat::Xml_Child(plat::Xml_Root(tree), QStringLiteral("v"));
            EXPECT_TRUE(plat::Xml_Text_View(v) == s.Value) << at;
            EXPECT_TRUE(v.attribute(u"a") == s.Attribute) << at;
        }
    }
}

// The characters are those of the declared encoding, and a fault is reported at its line and
// column in the decoded text.
TEST(XmlEncodings, TextsAreTheDeclaredEncodingsCharacters) {
    plat::Xml_Tree tree;
    QString error;
    ASSERT_TRUE(plat::Xml_Parse("<?xml version='1.0' encoding='windows-1252'?><R a='\x80'>\x8A</R>",
                                tree, &error))
        << error.toStdString();
    EXPECT_TRUE(plat::Xml_Root(tree).attribute(u"a") == u"\u20AC");
    EXPECT_TRUE(plat::Xml_Text_View(plat::Xml_Root(tree)) == u"\u0160");
    // "<R>\nAB" in IBM037, then a stray "<" on line 2, column 3.
    EXPECT_FALSE(plat::Xml_Parse(
        QByteArray("<?xml version='1.0' encoding='IBM037'?>\x4C\xD9\x6E\x25\xC1\xC2\x4C\x4C"), tree,
        &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("(line 2, column 4)"))) << error.toStdString();
}

TEST(XmlEncodings, AnEncodingThatCannotBeDecodedIsRefusedByName) {
    const struct {
        const char* Label;
        QByteArray Data;
        const char* Message;
    } cases[] = {
        {"unknown", "<?xml version='1.0' encoding='x-nonsense'?><R/>",
         "The encoding \"x-nonsense\" cannot be read"},
        {"bytes outside the encoding", "<?xml version='1.0' encoding='US-ASCII'?><R a='\x80'/>",
         "The document holds bytes that are no valid \"US-ASCII\" text"},
    };
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        plat::Xml_Tree tree;
        QString error;
        EXPECT_FALSE(plat::Xml_Parse(c.Data, tree, &error)) << c.Label;
        EXPECT_EQ(error.toStdString(), std::string(c.Message)) << c.Label;
        const QString path = dir.Write(QStringLiteral("x.xml"), c.Data);
        EXPECT_FALSE(plat::Xml_Load_File(path, tree, &error)) << c.Label;
        EXPECT_TRUE(error.endsWith(QLatin1String(": ") + QLatin1String(c.Message)))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("x.xml"))) << error.toStdString();
    }
}

} // namespace
