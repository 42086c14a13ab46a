// Windows-1252: the encoder is the exact inverse of the decoder over all 256 bytes, and refuses
// what the code page cannot hold.
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const auto back = plat::Encode_Windows_1252(plat::Decode_Windows_1252(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Windows1252, EncodesTheCodePagesOwnCharacters) {
    struct TCase {
        QString text;
        QByteArray bytes;
    };
    const TCase cases[] = {
        {QStringLiteral("a;\"b"), QByteArray("a;\"b")},
        {QStringLiteral("\u00E9\u00FF"), QByteArray("\xE9\xFF")},
        {QStringLiteral("\u20AC\u2122\u0178"), QByteArray("\x80\x99\x9F")},
        {QString(), QByteArray()},
    };
    for (const TCase& c : cases) {
        const auto out = plat::Encode_Windows_1252(c.text);
        ASSERT_TRUE(out.has_value()) << c.text.toStdString();
        EXPECT_EQ(*out, c.bytes) << c.text.toStdString();
    }
}

TEST(Windows1252, RefusesWhatTheCodePageCannotHold) {
    // U+0080 decodes from nothing (0x80 is the euro sign); U+0100 and CJK lie outside.
    const QString texts[] = {QStringLiteral("ab\u0080"), QStringLiteral("ab\u0100"),
                             QStringLiteral("ab\u6E29c")};
    for (const QString& t : texts) {
        qsizetype bad = -1;
        EXPECT_FALSE(plat::Encode_Windows_1252(t, &bad).has_value()) << t.toStdString();
        EXPECT_EQ(bad, 2);
    }
}

} // namespace
