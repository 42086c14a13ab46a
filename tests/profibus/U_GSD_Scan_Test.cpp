// The GSD reader's byte scans, with whichever bodies this build compiles (test_profibus the
// sixteen-byte ones, test_gsd_plain_scans the plain ones): texts of lengths around the sixteen-byte
// steps, the byte looked for at the edges of a step, and after each text bytes that the scans
// must not count (what the reader's storage holds past a text).
#include "profibus/U_GSD_Scan.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace profibus;

// Bytes that every scan looks for, put after each text: a scan that counted them would be seen.
const std::string Past_End = std::string(",;\"\n\r \t\x01\x80\xFFxyz") + std::string(64, '"');

// The text in storage followed by Past_End (more than Read_Ahead bytes).
struct TText {
    std::string Storage;
    explicit TText(const std::string& text) : Storage(text + Past_End) {}
    const char* Data() const { return Storage.data(); }
};

const size_t Lengths[] = {0, 1, 2, 7, 8, 15, 16, 17, 31, 32, 33, 47, 48, 49, 70};

TEST(GsdScan, FindsTheFirstOfTheBytesAskedFor) {
    for (const size_t n : Lengths) {
        SCOPED_TRACE(n);
        EXPECT_EQ(gsd_scan::Find(TText(std::string(n, 'a')).Data(), n, ','), n);
        EXPECT_EQ(gsd_scan::Find(TText(std::string(n, 'a')).Data(), n, '\n', '\r', ';'), n);
        for (size_t at = 0; at < n; ++at) {
            SCOPED_TRACE(at);
            std::string one(n, 'a');
            one[at] = ',';
            EXPECT_EQ(gsd_scan::Find(TText(one).Data(), n, ','), at);
            EXPECT_EQ(gsd_scan::Find(TText(one).Data(), n, ';', ','), at);
            EXPECT_EQ(gsd_scan::Find(TText(one).Data(), n, ';'), n);
            // Two of the bytes asked for: the first one counts.
            std::string two = one;
            two[n - 1 - (n - 1 - at) / 2] = '\r';
            const size_t first = two.find_first_of("\r,");
            EXPECT_EQ(gsd_scan::Find(TText(two).Data(), n, '\n', '\r', ','), first);
        }
    }
}

TEST(GsdScan, FindsTheFirstBlankAtOrBelowTheSpace) {
    struct Case {
        char Byte;
        bool Blank;
    };
    const Case cases[] = {{' ', true},     {'\t', true},    {'\0', true},    {'\x1F', true},
                          {'!', false},    {'\x7F', false}, {'\x80', false}, {'\xA0', false},
                          {'\xFF', false}, {'\x0D', true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(static_cast<unsigned char>(c.Byte)));
        for (const size_t n : Lengths) {
            SCOPED_TRACE(n);
            for (size_t at = 0; at < n; at += 5) {
                std::string text(n, 'b');
                text[at] = c.Byte;
                EXPECT_EQ(gsd_scan::Find_Blank(TText(text).Data(), n), c.Blank ? at : n);
            }
            EXPECT_EQ(gsd_scan::Find_Blank(TText(std::string(n, 'b')).Data(), n), n);
        }
    }
}

TEST(GsdScan, CountsTheDoubleQuotesOfTheTextOnly) {
    for (const size_t n : Lengths) {
        SCOPED_TRACE(n);
        for (size_t quotes = 0; quotes <= n && quotes < 5; ++quotes) {
            // The quotes spread over the text: about seven bytes apart, wrapping.
            std::string text(n, 'q');
            for (size_t k = 0; k < quotes; ++k) {
                size_t at = (k * 7) % n;
                while (text[at] == '"')
                    at = (at + 1) % n;
                text[at] = '"';
            }
            SCOPED_TRACE(quotes);
            EXPECT_EQ(gsd_scan::Even_Quotes(TText(text).Data(), n), quotes % 2 == 0);
        }
    }
}

TEST(GsdScan, UpperCasesTwentyFourBytesIntoWords) {
    const std::string text = "azAZ@[`{09_ \t\xE4\xFF\x80mnop_qrs";
    ASSERT_EQ(text.size(), 24u);
    uint64_t words[3] = {1, 2, 3};
    gsd_scan::Upper_24(TText(text).Data(), words);
    const std::string upper = "AZAZ@[`{09_ \t\xE4\xFF\x80MNOP_QRS";
    for (size_t i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(char(words[i / 8] >> (8 * (i % 8))), upper[i]);
    }
}

TEST(GsdScan, WidensWindows1252WithinTheRoomGiven) {
    struct Byte {
        char In;
        char16_t Out;
        char16_t Out_Tabs_As_Blanks;
    };
    // Windows-1252: 0x80 to 0x9F from its own table (0x81, 0x8D, 0x8F, 0x90 and 0x9D unused and
    // kept), every other byte its own code point.
    const Byte bytes[] = {
        {'a', u'a', u'a'},        {'\t', u'\t', u' '},      {'\x80', 0x20AC, 0x20AC},
        {'\x81', 0x0081, 0x0081}, {'\x8A', 0x0160, 0x0160}, {'\x8D', 0x008D, 0x008D},
        {'\x96', 0x2013, 0x2013}, {'\x9F', 0x0178, 0x0178}, {'\xA0', 0x00A0, 0x00A0},
        {'\xE4', 0x00E4, 0x00E4}, {'\xFF', 0x00FF, 0x00FF}, {'\x7F', 0x007F, 0x007F}};
    for (const Byte& b : bytes) {
        SCOPED_TRACE(int(static_cast<unsigned char>(b.In)));
        for (const size_t n : Lengths) {
            SCOPED_TRACE(n);
            for (const bool tabs : {false, true}) {
                std::string text(n, 'k');
                for (size_t at = 0; at < n; at += 3)
                    text[at] = b.In;
                std::vector<char16_t> out(n + gsd_scan::Widen_Spare + 4, u'#');
                gsd_scan::Widen_1252(TText(text).Data(), n, out.data(), tabs);
                for (size_t i = 0; i < n; ++i)
                    ASSERT_EQ(out[i], i % 3 == 0 ? (tabs ? b.Out_Tabs_As_Blanks : b.Out) : u'k')
                        << i;
                for (size_t i = n + gsd_scan::Widen_Spare; i < out.size(); ++i)
                    ASSERT_EQ(out[i], u'#') << "written past the room at " << i;
            }
        }
    }
}

} // namespace
