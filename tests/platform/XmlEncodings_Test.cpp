// Documents in every encoding a file may declare are read as their decoded text: the limits of
// XmlDoc.h hold for them as for UTF-8, their texts are the declared encoding's characters, and an
// encoding that cannot be decoded refuses the document, naming it. Each shape is read as an
// element tree in UTF-8, in UTF-16 and declared in two other encodings.
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "support/Code_Units.h"
#include "support/TempDir.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using testing_support::Unit_Bytes;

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
    // "<R>\nAB<<" in IBM037: the second "<", on line 2, column 4, stands where a name should.
    EXPECT_FALSE(plat::Xml_Parse(
        QByteArray("<?xml version='1.0' encoding='IBM037'?>\x4C\xD9\x6E\x25\xC1\xC2\x4C\x4C"), tree,
        &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("(line 2, column 4)"))) << error.toStdString();
}

// A document in UTF-16 or UTF-32 whose declaration names its encoding is read decoded, its
// declaration naming none any more, and a fault on the declaration's line is reported at the
// column where it stands in the document's text: that of the same document in UTF-8, whose
// declaration names UTF-8 and is as long.
TEST(XmlEncodings, AFaultOnTheDeclarationsLineIsAtItsColumnInEveryEncoding) {
    const QString rest = QStringLiteral("<R><v>1</v><</R>");
    const struct {
        const char* Encoding;
        QStringConverter::Encoding Form;
        bool Mark;
    } cases[] = {
        {"UTF-16", QStringConverter::Utf16LE, true},   {"UTF-16", QStringConverter::Utf16BE, false},
        {"UTF-16BE", QStringConverter::Utf16BE, true}, {"UTF-32", QStringConverter::Utf32LE, true},
        {"UTF-32", QStringConverter::Utf32BE, false},
    };
    for (const auto& c : cases) {
        const std::string at = std::string(c.Encoding) + (c.Mark ? ", with its mark" : "");
        const QString name = QLatin1String(c.Encoding);
        // The declaration's 33 characters and the name, "<R><v>1</v><" after it, and then the
        // "<" of "</R>", where a name should stand.
        const QString message =
            QStringLiteral("Unexpected '<'. (line 1, column %1)").arg(33 + name.size() + 13);
        const QString text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(name) + rest;
        QStringEncoder encoder(c.Form, c.Mark ? QStringEncoder::Flag::WriteBom
                                              : QStringEncoder::Flag::Default);
        plat::Xml_Tree tree;
        QString error;
        EXPECT_FALSE(plat::Xml_Parse(encoder(text), tree, &error)) << at;
        EXPECT_EQ(error.toStdString(), message.toStdString()) << at;
        const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"") +
                             QString(name.size() - 5, u' ') + QStringLiteral("?>") + rest;
        EXPECT_FALSE(plat::Xml_Parse(utf8.toUtf8(), tree, &error)) << at;
        EXPECT_EQ(error.toStdString(), message.toStdString()) << at << ", the same in UTF-8";
    }
}

QByteArray Le(const std::u16string& units) {
    return Unit_Bytes(units, false);
}
QByteArray Be(const std::u16string& units) {
    return Unit_Bytes(units, true);
}
QByteArray Le(const std::u32string& units) {
    return Unit_Bytes(units, false);
}
QByteArray Be(const std::u32string& units) {
    return Unit_Bytes(units, true);
}

QString Undecodable(const char* encoding, int line) {
    return QStringLiteral("The document holds bytes that are no valid \"%1\" text (line %2)")
        .arg(QLatin1String(encoding))
        .arg(line);
}

// An encoding that cannot be read, or bytes that are no text in it, refuse the document naming
// the encoding, and the line of the first bad bytes: where the decoder finds them (byte by byte
// in the piece of a MiB it found them in), or where a lone surrogate stands in its text, which
// would be written as "?" else.
TEST(XmlEncodings, AnEncodingThatCannotBeDecodedIsRefusedByName) {
    // "<R>" and CR LF line ends, the CR of one the last byte of the first MiB decoded.
    const QByteArray lines = "<R>" + QByteArray("\r\n").repeated((1 << 19) + 10);
    const struct {
        const char* Label;
        QByteArray Data;
        QString Message;
        const char* Icu_Name = nullptr; // a name only ICU knows: left out of a build without it
    } cases[] = {
        {"unknown", "<?xml version='1.0' encoding='x-nonsense'?><R/>",
         QStringLiteral("The encoding \"x-nonsense\" cannot be read")},
        {"bytes outside the encoding", "<?xml version='1.0' encoding='US-ASCII'?><R a='\x80'/>",
         Undecodable("US-ASCII", 1)},
        {"bytes outside the encoding past the first MiB",
         "<?xml version='1.0' encoding='US-ASCII'?>" + lines + "\x80</R>",
         Undecodable("US-ASCII", (1 << 19) + 11)},
        {"a lone surrogate in the decoder's text",
         "<?xml version='1.0' encoding='UTF-7'?>\n<R>+2AA-</R>", Undecodable("UTF-7", 2), "UTF-7"},
        {"a high surrogate at the end of the decoder's text",
         "<?xml version='1.0' encoding='UTF-7'?><R/>\r\r+2D0-", Undecodable("UTF-7", 3), "UTF-7"},
        {"UCS-2, big-endian without a mark, a high surrogate at the end",
         "<?xml version='1.0' encoding='UCS-2'?>" + Be(u"<R/>\n\xD800"), Undecodable("UCS-2", 2),
         "UCS-2"},
        {"UCS-4, big-endian without a mark, a unit past U+10FFFF",
         "<?xml version='1.0' encoding='UCS-4'?>" + Be(U"\n<R>\x110000</R>"),
         Undecodable("UCS-4", 2), "UCS-4"},
    };
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        if (c.Icu_Name && !QStringDecoder(c.Icu_Name).isValid()) continue;
        plat::Xml_Tree tree;
        QString error;
        EXPECT_FALSE(plat::Xml_Parse(c.Data, tree, &error)) << c.Label;
        EXPECT_EQ(error.toStdString(), c.Message.toStdString()) << c.Label;
        const QString path = dir.Write(QStringLiteral("x.xml"), c.Data);
        EXPECT_FALSE(plat::Xml_Load_File(path, tree, &error)) << c.Label;
        EXPECT_EQ(error.toStdString(),
                  ("File \"" + path + "\" is not valid XML: " + c.Message).toStdString())
            << c.Label;
    }
}

// A damaged document in UTF-16 or UTF-32 is refused whatever its decoder makes of it, naming the
// encoding and the line of the first unit that is no text: a lone surrogate (a high one not
// followed by a low one, a low one not preceded by a high one), a UTF-32 unit past U+10FFFF or
// in the surrogate range, or bytes at the end too few for a unit. The encoding is found by the
// byte-order mark, by the first bytes or by the declaration, the rest after an ASCII
// declaration read in the encoding it names.
TEST(XmlEncodings, DamagedUtf16AndUtf32AreRefusedAtTheirLine) {
    const QByteArray declared16 = "<?xml version='1.0' encoding='UTF-16'?>";
    const struct {
        const char* Label;
        QByteArray Data;
        const char* Encoding;
        int Line;
    } cases[] = {
        {"lone high, UTF-16LE with its mark",
         Le(u"\uFEFF<R>\n<v>3\xD800"
            u"0</v></R>"),
         "UTF-16LE", 2},
        {"lone high, UTF-16BE with its mark",
         Be(u"\uFEFF<R>\n<v>3\xD800"
            u"0</v></R>"),
         "UTF-16BE", 2},
        {"lone low, UTF-16LE",
         Le(u"<R>\r\n\r\n<v>3\xDC00"
            u"0</v></R>"),
         "UTF-16LE", 3},
        {"lone low, UTF-16BE", Be(u"<R>\r<v>\r3\xDFFF</v></R>"), "UTF-16BE", 3},
        {"low before high, UTF-16LE", Le(u"<R>\n<v>\xDE00\xD83D</v></R>"), "UTF-16LE", 2},
        {"high before a high, UTF-16BE", Be(u"<R><v>\n\xD83D\xD83D\xDE00</v></R>"), "UTF-16BE", 2},
        {"high at the very end, UTF-16LE", Le(u"<R/>\n\n\xDBFF"), "UTF-16LE", 3},
        {"high at the very end, UTF-16BE", Be(u"\uFEFF<R/>\xD800"), "UTF-16BE", 1},
        {"odd trailing byte, UTF-16LE", Le(u"\uFEFF<R/>\n") + 'x', "UTF-16LE", 2},
        {"odd trailing byte after a CR, UTF-16BE", Be(u"<R/>\r") + '\0', "UTF-16BE", 2},
        {"0x110000, UTF-32LE with its mark",
         Le(U"\uFEFF<R>\n<v>3\x110000"
            U"0</v></R>"),
         "UTF-32LE", 2},
        {"0x110000, UTF-32BE",
         Be(U"<R>\n\n<v>3\x110000"
            U"0</v></R>"),
         "UTF-32BE", 3},
        {"0xFFFFFFFF, UTF-32LE", Le(U"<R>\xFFFFFFFF</R>"), "UTF-32LE", 1},
        {"a surrogate, UTF-32LE", Le(U"<R>\r\n<v>\xD800</v></R>"), "UTF-32LE", 2},
        {"a surrogate pair's units, UTF-32BE", Be(U"\uFEFF<R>\n\xD83D\xDE00</R>"), "UTF-32BE", 2},
        {"one trailing byte, UTF-32LE", Le(U"<R/>\n") + 'x', "UTF-32LE", 2},
        {"three trailing bytes, UTF-32BE", Be(U"\uFEFF<R/>") + QByteArray(3, '\0'), "UTF-32BE", 1},
        {"declared UTF-16, lone high", declared16 + Le(u"\n<R>\n3\xD800</R>"), "UTF-16", 3},
        {"declared UTF-16, odd trailing byte", declared16 + Le(u"<R/>") + 'x', "UTF-16", 1},
        {"declared UTF-16, big-endian by its mark", declared16 + Be(u"\uFEFF\n<R>\xDC00</R>"),
         "UTF-16", 2},
        {"declared utf16le", "<?xml version='1.0' encoding='utf16le'?>" + Le(u"\n<R>\xD800</R>"),
         "utf16le", 2},
        {"declared UTF-16BE, high at the end",
         "<?xml version='1.0' encoding='UTF-16BE'?>" + Be(u"<R/>\n\xD800"), "UTF-16BE", 2},
        {"declared UTF-32, 0x110000",
         "<?xml version='1.0' encoding='UTF-32'?>" + Le(U"<R>\n\x110000</R>"), "UTF-32", 2},
        {"declared utf-32be, a surrogate",
         "<?xml version='1.0'\nencoding='utf-32be'?>" + Be(U"<R>\xDFFF</R>"), "utf-32be", 2},
        {"declared UTF_32LE, two trailing bytes",
         "<?xml version='1.0' encoding='UTF_32LE'?>" + Le(U"<R/>\r\n") + "xy", "UTF_32LE", 2},
    };
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        const QString message = Undecodable(c.Encoding, c.Line);
        plat::Xml_Tree tree;
        QString error;
        EXPECT_FALSE(plat::Xml_Parse(c.Data, tree, &error)) << c.Label;
        EXPECT_EQ(error.toStdString(), message.toStdString()) << c.Label;
        const QString path = dir.Write(QStringLiteral("damaged.xml"), c.Data);
        EXPECT_FALSE(plat::Xml_Load_File(path, tree, &error)) << c.Label;
        EXPECT_EQ(error.toStdString(),
                  ("File \"" + path + "\" is not valid XML: " + message).toStdString())
            << c.Label;
    }
}

// Characters past U+FFFF read: a surrogate pair in UTF-16, also one split between the pieces a
// document is decoded in (its high unit the last of the first MiB), a code point in UTF-32.
TEST(XmlEncodings, CharactersPastTheFirstPlaneRead) {
    const std::u16string filler(524283, u'x'); // after the mark and "<R>": 2 + 6 + 2 * 524283
    const QString smile = QStringLiteral("\U0001F600");
    const QString last = QStringLiteral("\U0010FFFF");
    const struct {
        const char* Label;
        QByteArray Data;
        QString Text;
    } cases[] = {
        {"UTF-16LE", Le(u"\uFEFF<R>a\xD83D\xDE00z</R>"), "a" + smile + "z"},
        {"UTF-16BE", Be(u"<R>\xDBFF\xDFFF</R>"), last},
        {"UTF-32LE", Le(U"\uFEFF<R>\x1F600\x10FFFF</R>"), smile + last},
        {"UTF-32BE", Be(U"<R>\x10000</R>"), QStringLiteral("\U00010000")},
        {"declared UTF-16", "<?xml version='1.0' encoding='UTF-16'?>" + Le(u"<R>\xD83D\xDE00</R>"),
         smile},
        {"declared UTF-32BE", "<?xml version='1.0' encoding='UTF-32BE'?>" + Be(U"<R>\x10FFFF</R>"),
         last},
        {"a pair split between two pieces", Le(u"\uFEFF<R>" + filler + u"\xD83D\xDE00</R>"),
         QString::fromStdU16String(filler) + smile},
    };
    for (const auto& c : cases) {
        plat::Xml_Tree tree;
        QString error;
        ASSERT_TRUE(plat::Xml_Parse(c.Data, tree, &error))
            << c.Label << ": " << error.toStdString();
        EXPECT_TRUE(plat::Xml_Text_View(plat::Xml_Root(tree)) == c.Text) << c.Label;
    }
}

} // namespace
