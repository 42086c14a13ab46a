// Where a line's comment starts, as the reader finds it on whole files: the first ";" outside
// double quotes, or, with a quote left open, the first ";" after the quote opened last. Lines
// with many characters before the ";" and every kind of line end are included, since the
// reader looks at long stretches of a line at once.
#include "Gsd_Test_Support.h"

#include <gtest/gtest.h>

using namespace profibus;
using gsd_test::Decode_Text;

namespace {

struct Comment_Case {
    const char* Name;
    const char* Line; // a Vendor_Name line, without its line end
    const char* Vendor_Name;
};

const Comment_Case Comment_Cases[] = {
    {"plain comment", "Vendor_Name = \"V\" ; maker", "\"V\""},
    {"comment only after quotes holding one", "Vendor_Name = \"A;B\" ; maker", "\"A;B\""},
    {"long text before the comment",
     "Vendor_Name = \"a long maker name of forty characters\"        ; maker",
     "\"a long maker name of forty characters\""},
    {"long quoted text holding the semicolon",
     "Vendor_Name = \"the maker; with a name of forty characters\" ; c",
     "\"the maker; with a name of forty characters\""},
    {"two quoted parts, the first semicolon inside the second", "Vendor_Name = \"ab\"cd\";x\"",
     "\"ab\"cd\";x\""},
    {"quote left open: cut at its first semicolon", "Vendor_Name = \"A;B", "\"A"},
    {"quote left open after a closed one, far along",
     "Vendor_Name = \"0123456789abcdef\" \"open part; one ; two",
     "\"0123456789abcdef\" \"open part"},
    {"semicolon inside, then one outside", "Vendor_Name = \"x;y\" tail ; comment \"with quote",
     "\"x;y\" tail"},
    // Cut to "Vendor_Name": no "=" is left, so the value is the whole line.
    {"semicolon right after the keyword", "Vendor_Name ; = \"V\"", "Vendor_Name"},
};

TEST(GsdComments, CutAtTheFirstSemicolonOutsideQuotes) {
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (const Comment_Case& c : Comment_Cases) {
        for (const char* end : ends) {
            // The line between two others, and as the last line without a line end.
            const QByteArray middle = QByteArray("GSD_Revision = 1") + end + c.Line + end +
                                      "Model_Name = \"M\" ; model" + end;
            const TGSD_File a = Decode_Text(middle);
            EXPECT_EQ(a.Vendor_Name, QString::fromLatin1(c.Vendor_Name)) << c.Name;
            EXPECT_EQ(a.Model_Name, QStringLiteral("\"M\"")) << c.Name;
            EXPECT_EQ(a.GSD_Revision, 1) << c.Name;
            const TGSD_File b = Decode_Text(QByteArray("GSD_Revision = 1") + end + c.Line);
            EXPECT_EQ(b.Vendor_Name, QString::fromLatin1(c.Vendor_Name)) << c.Name << " last";
        }
    }
}

} // namespace
