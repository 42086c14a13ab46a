#include "platform/XmlWriter.h"

#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

QLatin1StringView L(const char* name) {
    return QLatin1StringView(name);
}

TEST(XmlWriter, ElementsWithoutContentAreWrittenEmpty) {
    plat::Xml_Writer w;
    w.Open(L("R"));
    w.Open(L("List"));
    w.Close(L("List"));
    w.Open(L("List"));
    w.Number(L("N"), 0);
    w.Number(L("N"), -2147483648LL);
    w.Number(L("N"), 255);
    w.Close(L("List"));
    w.Text(L("T"), u"");
    w.Text(L("T"), u"x");
    w.Close(L("R"));
    EXPECT_EQ(w.Take(), QByteArray("<R><List/><List><N>0</N><N>-2147483648</N><N>255</N></List>"
                                   "<T/><T>x</T></R>"));
    EXPECT_EQ(w.Take(), QByteArray());
}

// A text as the writer puts it between the tags, decoded by hand from the rules: "<" and "&"
// always, ">" only after "]]", a carriage return as a reference; quotes, apostrophes, line feeds
// and tabs as they are; UTF-8, a lone surrogate as "?".
struct TText_Case {
    QString Text;
    QByteArray Written;
};

const TText_Case Text_Cases[] = {
    {QStringLiteral("a<b"), "a&lt;b"},
    {QStringLiteral("a>b"), "a>b"},
    {QStringLiteral("]]>"), "]]&gt;"},
    {QStringLiteral("]>]]]>"), "]>]]]&gt;"},
    {QStringLiteral("a&b&amp;"), "a&amp;b&amp;amp;"},
    {QStringLiteral("q\"q'"), "q\"q'"},
    {QStringLiteral("x\ry\r\nz\n\tt"), "x&#xd;y&#xd;\nz\n\tt"},
    {QStringLiteral("<&>\r"), "&lt;&amp;>&#xd;"},
    {QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80"), "\xC3\xA9\xF0\x9F\x98\x80"},
    {QString(QChar(0xD800)) + QStringLiteral("z") + QChar(0xDC00), "?z?"},
    {QStringLiteral(" "), " "},
};

TEST(XmlWriter, TextsAreWrittenAsTheDomWritesThem) {
    for (const TText_Case& c : Text_Cases) {
        SCOPED_TRACE(c.Written.toStdString());
        plat::Xml_Writer w;
        w.Open(L("R"));
        w.Text(L("E"), c.Text);
        w.Close(L("R"));
        const QByteArray written = w.Take();
        EXPECT_EQ(written, "<R><E>" + c.Written + "</E></R>");
        // The same document built with the DOM helpers.
        QDomDocument doc;
        QDomElement root = plat::Xml_Add_Root(doc, QStringLiteral("R"));
        plat::Xml_Add_Text_Child(doc, root, QStringLiteral("E"), c.Text);
        EXPECT_EQ(written, plat::Xml_Bytes(doc));
    }
}

// What is written reads back as the text: a lone surrogate aside, which UTF-8 cannot carry, and
// a text of white space only, which the reader leaves out (XmlTree.h).
TEST(XmlWriter, TextsReadBack) {
    for (const TText_Case& c : Text_Cases) {
        if (c.Written.contains('?')) continue;
        SCOPED_TRACE(c.Written.toStdString());
        plat::Xml_Writer w;
        w.Text(L("E"), c.Text);
        plat::Xml_Tree tree;
        QString error;
        ASSERT_TRUE(plat::Xml_Parse(w.Take(), tree, &error)) << error.toStdString();
        EXPECT_EQ(plat::Xml_Text(plat::Xml_Root(tree)),
                  c.Text.trimmed().isEmpty() ? QString() : c.Text);
    }
}

} // namespace
