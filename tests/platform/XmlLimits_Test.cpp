// The limits every XML reading keeps (XmlDoc.h): attributes of one element, the length of a
// name, the number of elements. Each document is read as an element tree in its plain form
// (which the tree's scanner reads) and in forms the scanner leaves to the stream reader; every
// reading accepts or refuses alike, with the same message.
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"

#include <QStringEncoder>
#include <gtest/gtest.h>
#include <optional>

namespace {

QByteArray Attributes(int count, const QByteArray& separator = " ") {
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += separator + "a" + QByteArray::number(i) + "=''";
    return out;
}

QByteArray Utf16(const QByteArray& utf8) {
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8));
}

// The document declared windows-1252, its text in that encoding.
QByteArray Windows_1252(const QByteArray& utf8) {
    QStringEncoder encoder("windows-1252");
    const QByteArray text = encoder(QString::fromUtf8(utf8));
    if (encoder.hasError()) return {}; // a character the encoding lacks: no such form
    return "<?xml version='1.0' encoding='windows-1252'?>" + text;
}

// The forms of one document: plain, one the scanner leaves to the stream reader (a processing
// instruction before the root whose target is no ASCII name), and encodings other than UTF-8,
// decoded before either reads them. None changes a line number.
struct TForm {
    const char* Name;
    QByteArray (*Make)(const QByteArray&);
    bool Scanned; // false: never read by the scanner
};
const TForm Forms[] = {
    {"plain", [](const QByteArray& d) { return d; }, true},
    {"after a processing instruction", [](const QByteArray& d) { return "<?p\xC3\xA9 x?>" + d; },
     false},
    {"UTF-16", [](const QByteArray& d) { return Utf16(d); }, true},
    {"UTF-16 after a processing instruction",
     [](const QByteArray& d) { return Utf16("<?p\xC3\xA9 x?>" + d); }, false},
    {"declared windows-1252", [](const QByteArray& d) { return Windows_1252(d); }, true},
};

struct TLimit_Case {
    const char* Label;
    QByteArray Data;
    std::optional<QString> Message; // none: accepted; empty: refused by the parser
};

void Expect_All_Readings(const TLimit_Case& c) {
    for (const TForm& form : Forms) {
        const QByteArray data = form.Make(c.Data);
        if (data.isEmpty()) continue;
        const std::string at = std::string(c.Label) + ", " + form.Name;
        plat::Xml_Tree tree;
        QString treeError;
        const bool treeOk = plat::Xml_Parse(data, tree, &treeError);
        EXPECT_EQ(treeOk, !c.Message) << at << ": " << treeError.toStdString();
        if (c.Message && !c.Message->isEmpty()) {
            EXPECT_EQ(treeError.toStdString(), c.Message->toStdString()) << at;
        }
        if (c.Message && c.Message->isEmpty()) { // the parser's fault, not a limit's
            EXPECT_EQ(plat::Xml_Size_Refusal(data).toStdString(), std::string()) << at;
            EXPECT_TRUE(treeError.contains(QLatin1String(", column "))) << at;
        }
        if (!treeOk) {
            EXPECT_TRUE(plat::Xml_Root(tree).isNull()) << at;
        }
        if (treeOk && !form.Scanned) {
            EXPECT_FALSE(tree.Scanned()) << at;
        }
    }
}

TEST(XmlLimits, AttributesOfOneElementAreBounded) {
    const QString beyond =
        QStringLiteral("The element \"r\" holds more than %1 attributes (line %2)")
            .arg(plat::Xml_Max_Attributes);
    const int max = plat::Xml_Max_Attributes;
    const TLimit_Case cases[] = {
        {"at the limit", "<R>\n<r" + Attributes(max) + "/>\n</R>", std::nullopt},
        {"one past the limit", "<R>\n<r" + Attributes(max + 1) + "/>\n</R>", beyond.arg(2)},
        {"past the limit in an element left open", "<R>\n<r" + Attributes(max + 1) + ">",
         beyond.arg(2)},
        {"past the limit, lines ended by CR",
         "<R>\r<x/>\r<r" + Attributes(max + 1, "\r") + "/></R>", beyond.arg(3)},
        {"past the limit, lines ended by CR LF",
         "<R>\r\n<x/>\r\n<r" + Attributes(max + 1, "\r\n") + "/></R>", beyond.arg(3)},
        {"names and quotes inside a value are no attributes",
         "<R><r v=\"" + Attributes(max + 1) + " &quot;\" w='\"'/></R>", std::nullopt},
        {"nor inside comments", "<R><!-- <r" + Attributes(max + 1) + "/> --><r/></R>",
         std::nullopt},
        {"past the limit, a name holding \"%1\"", "<R><r%1" + Attributes(max + 1) + "/></R>",
         QStringLiteral("The element \"r%1\" holds more than ") + QString::number(max) +
             QStringLiteral(" attributes (line 1)")},
        // A name given twice is the parser's fault, whichever reader meets it.
        {"a name given twice", "<R><r" + Attributes(max - 1) + " a0='x'/></R>", QString()},
        // So is a stray "?" in a start tag: it is no attribute.
        {"a stray \"?\" after an attribute", "<R><r x='1'?></r></R>", QString()},
        {"a stray \"?\" after the name", "<R><r?/></R>", QString()},
    };
    for (const TLimit_Case& c : cases)
        Expect_All_Readings(c);
}

TEST(XmlLimits, NamesAreBoundedInCharacters) {
    const QString tooLong = QStringLiteral("A name is longer than %1 characters (line %2)")
                                .arg(plat::Xml_Max_Name_Length);
    const QByteArray name(plat::Xml_Max_Name_Length, 'n');
    const QByteArray longer = name + "n";
    const QByteArray wide = QByteArray("\xC3\xA9").repeated(plat::Xml_Max_Name_Length);
    // A character beyond U+FFFF is two units (U+10400, four bytes in UTF-8): a name of 2,048 of
    // them is at the limit, as the stream reader reads it whole; one more, and the stream reader
    // would cut the name.
    const QByteArray astral = QByteArray("\xF0\x90\x90\x80");
    const QByteArray astralName = "a" + astral.repeated(plat::Xml_Max_Name_Length / 2 - 1) + "b";
    const QByteArray astralLonger = "a" + astral.repeated(plat::Xml_Max_Name_Length / 2);
    const TLimit_Case cases[] = {
        {"element name at the limit", "<R>\n<" + name + "/>\n</R>", std::nullopt},
        {"element name past it", "<R>\n<" + longer + "/>\n</R>", tooLong.arg(2)},
        {"root name past it", "<" + longer + "></" + longer + ">", tooLong.arg(1)},
        {"attribute name at the limit", "<R " + name + "='1'/>", std::nullopt},
        {"attribute name past it", "<R\n\n " + longer + "='1'/>", tooLong.arg(3)},
        {"name of two-byte characters at the limit", "<R><" + wide + "/></R>", std::nullopt},
        {"name of two-byte characters past it", "<R><" + wide + "\xC3\xA9/></R>", tooLong.arg(1)},
        {"processing instruction past it", "<R><?" + longer + " x?></R>", tooLong.arg(1)},
        {"attribute name of 4,096 units, astral characters", "<R " + astralName + "='1'/>",
         std::nullopt},
        {"attribute name of 4,097 units, astral characters", "<R\n " + astralLonger + "='1'/>",
         tooLong.arg(2)},
        {"element name of 4,097 units, astral characters", "<R>\n<" + astralLonger + "/></R>",
         tooLong.arg(2)},
        {"a long value is no name", "<R a='" + longer + longer + "'>" + longer + "</R>",
         std::nullopt},
    };
    for (const TLimit_Case& c : cases)
        Expect_All_Readings(c);
}

TEST(XmlLimits, ElementsOfOneDocumentAreBounded) {
    const QByteArray body = QByteArray("<a/>").repeated(plat::Xml_Max_Elements - 1);
    const struct {
        const char* Label;
        QByteArray Data;
        bool Ok;
    } cases[] = {
        {"at the limit", "<R>" + body + "</R>", true},
        {"past the limit", "<R>\n" + body + "\n<a/></R>", false},
    };
    for (const auto& c : cases) {
        for (const TForm& form : {Forms[0], Forms[1]}) {
            const QByteArray data = form.Make(c.Data);
            plat::Xml_Tree tree;
            QString error;
            EXPECT_EQ(plat::Xml_Parse(data, tree, &error), c.Ok) << c.Label << ", " << form.Name;
            if (c.Ok) {
                EXPECT_EQ(tree.Element_Count(), plat::Xml_Max_Elements);
                continue;
            }
            EXPECT_EQ(error.toStdString(),
                      QStringLiteral("The document holds more than %1 elements (line 3)")
                          .arg(plat::Xml_Max_Elements)
                          .toStdString())
                << c.Label << ", " << form.Name;
            EXPECT_TRUE(plat::Xml_Root(tree).isNull()) << c.Label << ", " << form.Name;
        }
    }
}

// A bound's own most elements, smaller than the default, is the limit its message names: by the
// scanner and by the stream reader alike.
TEST(XmlLimits, ElementsOfOneDocumentAreBoundedByTheBoundsOwnMost) {
    plat::Xml_Bound bound;
    bound.Max_Elements = 3;
    const struct {
        const char* Label;
        QByteArray Data;
        bool Ok;
    } cases[] = {
        {"at the bound's most", "<R>\n<a/>\n<a/>\n</R>", true},
        {"past it", "<R>\n<a/>\n<a/>\n<a/>\n</R>", false},
    };
    for (const auto& c : cases) {
        for (const TForm& form : {Forms[0], Forms[1]}) {
            const std::string at = std::string(c.Label) + ", " + form.Name;
            plat::Xml_Tree tree;
            QString error;
            plat::Xml_Bound_Passed passed;
            EXPECT_EQ(plat::Xml_Parse(form.Make(c.Data), tree, &error, bound, &passed), c.Ok)
                << at << ": " << error.toStdString();
            EXPECT_EQ(tree.Scanned(), c.Ok && form.Scanned) << at;
            if (c.Ok) {
                EXPECT_EQ(tree.Element_Count(), 3) << at;
                continue;
            }
            EXPECT_EQ(error.toStdString(), "The document holds more than 3 elements (line 4)")
                << at;
            EXPECT_EQ(passed.Line, 0) << at;
            EXPECT_TRUE(plat::Xml_Root(tree).isNull()) << at;
        }
    }
}

// A document past its bound and past a limit of every document is refused for the limit, by
// either builder of the tree, as it is refused without a bound: the bound is not reported as
// passed.
TEST(XmlLimits, ALimitOfTheDocumentComesBeforeTheBound) {
    const QByteArray data =
        "<R>\n<r/>\n<r/>\n<r" + Attributes(plat::Xml_Max_Attributes + 1) + "/></R>";
    const QString beyond = QStringLiteral("The element \"r\" holds more than %1 attributes "
                                          "(line 4)")
                               .arg(plat::Xml_Max_Attributes);
    for (const TForm& form : {Forms[0], Forms[1]}) {
        plat::Xml_Tree tree;
        QString error;
        plat::Xml_Bound_Passed passed;
        EXPECT_FALSE(plat::Xml_Parse(form.Make(data), tree, &error, {{1}}, &passed)) << form.Name;
        EXPECT_EQ(error.toStdString(), beyond.toStdString()) << form.Name;
        EXPECT_EQ(passed.Line, 0) << form.Name;
    }
}

// Within a bound, what is left out does not count: a bound keeps the tree small however many
// elements the file holds.
TEST(XmlLimits, ElementsLeftOutByABoundDoNotCount) {
    const QByteArray data =
        "<R><r/>" + QByteArray("<r><x/><x/></r>").repeated(plat::Xml_Max_Elements / 2) + "</R>";
    plat::Xml_Tree tree;
    QString error;
    ASSERT_TRUE(plat::Xml_Parse(data, tree, &error, plat::Xml_Bound{{1}, true}, nullptr))
        << error.toStdString();
    EXPECT_EQ(tree.Element_Count(), 2);
    EXPECT_EQ(plat::Xml_Root(tree).Left_Out(), plat::Xml_Max_Elements / 2);
}

} // namespace
