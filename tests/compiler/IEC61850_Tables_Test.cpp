// bank2.bin of the IEC 61850 server (device type 14): the NTP server text block, the server
// header with its TLS material, known certificates, variables and the texts behind them.
// Expected bytes are decoded by hand from the block layout (base address 0x88400).
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"
#include "support/Harness_Run.h"

#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// Image offset where the IEC 61850 block starts. The tests read its header at Ntp and its variable
// entries at Ntp + 54. Addresses stored in the image are Base plus the offset inside the block, so
// image offset Ntp + 86 is address Base + 86.
constexpr int Ntp = 1024; // the IEC 61850 block follows the NTP server text block
// 0x88400 is 0x88000, the value NtpServerTextBlock expects at offset 60 of bank.bin, plus the Ntp
// bytes of the text block.
constexpr uint32_t Base = 0x88400;

// Starts from Full_Pargen and appends the extra keys behind its entries, so each test names only
// the settings it changes.
TKeys Keys(const TKeys& more) {
    TKeys keys = Full_Pargen();
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Writes IEC61850_Variables.xml with the given row elements inside its root element; the
// attributes of each row are the cells of one variable.
void Variables(const TConf& conf, const QString& rows) {
    conf.Write(
        QStringLiteral("IEC61850_Variables.xml"),
        (QStringLiteral("<IEC61850_Variables>") + rows + QStringLiteral("</IEC61850_Variables>"))
            .toUtf8());
}

// Writes TLS_Known_Cert.xml the same way, one row per known certificate.
void Known(const TConf& conf, const QString& rows) {
    conf.Write(
        QStringLiteral("TLS_Known_Cert.xml"),
        (QStringLiteral("<TLS_Known_Cert>") + rows + QStringLiteral("</TLS_Known_Cert>")).toUtf8());
}

// Compiles for device type 14. A failed compile only records a failure, so the test goes on and
// compares against whatever bank2.bin holds.
QByteArray Compile(const TConf& conf) {
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 14);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return conf.Read(QStringLiteral("bin/bank2.bin"));
}

// Four bytes, least significant first: 0x88456 gives 56 84 08 00.
QByteArray Le32(uint32_t v) {
    return Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF), static_cast<int>(v >> 24)});
}

// Builds the expected 54-byte header, 2 + 13 * 4: the 16-bit port, then thirteen 32-bit fields,
// field k at header offset 2 + 4k. As the tests fill them, field 0 is the TLS switch and 1 and 2
// the key address and length. Field 3 is the key password address, 4 and 5 the server certificate,
// 6 and 7 the root certificate. Fields 8 and 9 are the count and table address of known
// certificates, 10 the password address, and 11 and 12 the count and table address of variables.
QByteArray Header(std::initializer_list<uint32_t> fieldsAfterPort, uint16_t port = 102) {
    // Port low byte first: 4840 (0x12E8) gives E8 12.
    QByteArray h = Bytes({port & 0xFF, port >> 8});
    for (uint32_t f : fieldsAfterPort)
        h += Le32(f);
    return h;
}

TEST(IEC61850Tables, OneVariableAndNoOtherText) {
    TConf conf;
    conf.Pargen(Full_Pargen());
    Variables(conf, QStringLiteral("<row Enable=\"Y\" Name=\"V1\" Type=\"Int\" Length=\"2\" "
                                   "Position=\"10\" ID_PROFIBUS=\"5\"/>"));
    const QByteArray image = Compile(conf);
    // 1024 bytes of NTP block, 54 of header, one 32-byte variable entry, the zero byte that absent
    // texts point at, and "V1" with its terminator.
    ASSERT_EQ(image.size(), 1024 + 54 + 32 + 1 + 3);
    // With Full_Pargen's settings the NTP block stays all zeros.
    EXPECT_EQ(image.left(Ntp), QByteArray(Ntp, '\0'));
    // No key: its address is the zero byte at Base + 86 and its length 0; no key password.
    EXPECT_EQ(image.mid(Ntp, 54), Header({0, Base + 86, 0, 0, Base + 86, 0, Base + 86, 0, 0,
                                          Base + 54, 0, 1, Base + 54}));
    // The entry holds the name address Base + 87, just past the zero byte, then type 4 for Int.
    // Position 10 and ID_PROFIBUS 5 follow as two 16-bit values, then a zero field, length 2 and
    // read-only 0. Last come the factor 1.0f (00 00 80 3F) and the 16-bit operation and options,
    // both 0.
    EXPECT_EQ(image.mid(Ntp + 54, 32), Le32(Base + 87) + Le32(4) + Bytes({0x0A, 0x00, 0x05, 0x00}) +
                                           Le32(0) + Le32(2) + Le32(0) +
                                           Bytes({0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0}));
    // The text area: the shared zero byte, then each name with its own terminator.
    EXPECT_EQ(image.mid(Ntp + 86), Bytes({0x00, 0x56, 0x31, 0x00}));
}

// The attributes of one row and the values expected at entry offsets 4, 16, 20, 24, 28 and 30.
struct TVariable_Case {
    const char* attributes;
    uint32_t dataType;
    uint32_t length;
    uint32_t readOnly;
    QByteArray factor;
    uint16_t operation;
    uint16_t options;
};

TEST(IEC61850Tables, VariableFields) {
    const QByteArray one = Bytes({0x00, 0x00, 0x80, 0x3F});
    // Type, ReadOnly and Conversion are read without regard to case or surrounding blanks. Digital
    // (Bit) forces length 1 and float length 4, whatever Length says. A comma works as the decimal
    // point, so 2,5 gives 2.5f (00 00 20 40), and an unreadable factor leaves 1.0f. Swap alone
    // sets options 1; SwapWord gives 2 even with Swap also set.
    const TVariable_Case cases[] = {
        {"Type=\"Digital (Bit)\" Length=\"4\"", 2, 1, 0, one, 0, 0},
        {"Type=\" float \" Length=\"2\"", 6, 4, 0, one, 0, 0},
        {"Length=\"3\"", 4, 3, 0, one, 0, 0}, // no type: integer, the file's length
        {"Type=\"Word\" Length=\"2\" ReadOnly=\" y \"", 4, 2, 1, one, 0, 0},
        {"Length=\"2\" Conversion=\" int to float \" MultiplicationFactor=\"2,5\"", 4, 2, 0,
         Bytes({0x00, 0x00, 0x20, 0x40}), 1, 0},
        {"Length=\"2\" Conversion=\"FLOAT TO INT\" MultiplicationFactor=\"0.5\"", 4, 2, 0,
         Bytes({0x00, 0x00, 0x00, 0x3F}), 2, 0},
        {"Length=\"2\" MultiplicationFactor=\"none\" Swap=\"Y\"", 4, 2, 0, one, 0, 1},
        {"Length=\"2\" MultiplicationFactor=\"fast\" SwapWord=\"Y\" Swap=\"y\"", 4, 2, 0, one, 0,
         2},
    };
    for (const TVariable_Case& c : cases) {
        TConf conf;
        conf.Pargen(Full_Pargen());
        // Each case compiles a single enabled row named A, so its entry is the first after the
        // header.
        Variables(conf, QStringLiteral("<row Name=\"A\" %1/>").arg(QLatin1String(c.attributes)));
        const QByteArray e = Compile(conf).mid(Ntp + 54, 32);
        EXPECT_EQ(U32(e, 4), c.dataType) << c.attributes;
        EXPECT_EQ(U32(e, 16), c.length) << c.attributes;
        EXPECT_EQ(U32(e, 20), c.readOnly) << c.attributes;
        EXPECT_EQ(e.mid(24, 4), c.factor) << c.attributes;
        EXPECT_EQ(U16(e, 28), c.operation) << c.attributes;
        EXPECT_EQ(U16(e, 30), c.options) << c.attributes;
    }
}

TEST(IEC61850Tables, EnabledRowsAndEmptyNames) {
    TConf conf;
    conf.Pargen(Full_Pargen());
    // "N" in any case and with blanks is disabled; anything else, a missing cell too, enabled.
    Variables(conf, QStringLiteral("<row Enable=\"N\" Name=\"X1\" Length=\"1\"/>"
                                   "<row Enable=\" n \" Name=\"X2\" Length=\"1\"/>"
                                   "<row Enable=\"y\" Name=\"A\" Length=\"1\"/>"
                                   "<row Name=\"\" Length=\"1\"/>"
                                   "<row Enable=\"Y\" Name=\"BC\" Length=\"1\"/>"));
    const QByteArray image = Compile(conf);
    const QByteArray h = image.mid(Ntp, 54);
    // The count field at header offset 46 reads 3: the two disabled rows are left out, while the
    // row with an empty name is kept.
    EXPECT_EQ(U32(h, 46), 3u);
    // Variables at Base + 54, the zero byte at Base + 150, then "A" and "BC".
    const uint32_t z = Base + 54 + 3 * 32;
    // Entries keep row order; the first points at A, just past the zero byte.
    EXPECT_EQ(U32(image, Ntp + 54), z + 1);
    EXPECT_EQ(U32(image, Ntp + 54 + 32), z) << "an empty name is the empty text";
    // A and its terminator take z + 1 and z + 2, so BC starts at z + 3.
    EXPECT_EQ(U32(image, Ntp + 54 + 64), z + 3);
    EXPECT_EQ(image.mid(Ntp + 150), Bytes({0x00, 'A', 0x00, 'B', 'C', 0x00}));
}

TEST(IEC61850Tables, TlsMaterialAndKnownCertificates) {
    TConf conf;
    conf.Pargen(Keys({{"TLS_Server_Enable", "1"},
                      {"TLS_Server_Key", "KEY"},
                      {"TLS_Server_Key_Password", "kp"},
                      {"TLS_Server_Server_Certificate", "SRV"},
                      {"TLS_Server_Enable_Known_Cert", "1"},
                      {"IEC61850_Server_Password", "pw"},
                      {"IEC61850_Server_Port", "4840"}}));
    // The disabled second row yields no entry. The third certificate ends in é, which is C3 A9 in
    // UTF-8, so its length field counts 3 bytes rather than 2 characters.
    Known(conf, QStringLiteral("<row Enable=\"Y\" Certificate=\"C1\" Mnemonic=\"a\"/>"
                               "<row Enable=\"N\" Certificate=\"C2\"/>"
                               "<row Enable=\"Y\" Certificate=\"C\u00e9\"/>"));
    const QByteArray image = Compile(conf);
    // Header 54, two certificate entries: 70; no variable; the zero byte at 70; key at 71,
    // key password at 75, server certificate at 78, password at 82, certificates at 85, 88.
    ASSERT_EQ(image.size(), Ntp + 92);
    // Port 4840, with key and server certificate lengths of 3. The missing root certificate points
    // at the zero byte Base + 70 with length 0. The two known certificates have their table at
    // Base + 54. There are no variables, so the count is 0 and the table address is again Base +
    // 70.
    EXPECT_EQ(image.mid(Ntp, 54), Header({1, Base + 71, 3, Base + 75, Base + 78, 3, Base + 70, 0, 2,
                                          Base + 54, Base + 82, 0, Base + 70},
                                         4840));
    // Each known entry is an address followed by a byte length.
    EXPECT_EQ(image.mid(Ntp + 54, 16), Le32(Base + 85) + Le32(2) + Le32(Base + 88) + Le32(3));
    // Texts follow in header order: key, key password, server certificate, password, then the
    // certificates. The key password and password have no length field.
    EXPECT_EQ(image.mid(Ntp + 70), QByteArray("\0KEY\0kp\0SRV\0pw\0C1\0C\xC3\xA9\0", 22));
}

// TLS on with a text missing: the text is the zero byte Z and its length field 0, while the
// header keeps TLS on.
TEST(IEC61850Tables, TlsWithoutKey) {
    TConf conf;
    conf.Pargen(Keys({{"TLS_Server_Enable", "1"},
                      {"TLS_Server_Key_Password", "kp"},
                      {"TLS_Server_Server_Certificate", "SRV"},
                      {"TLS_Server_Root_Certificate", "RT"},
                      {"IEC61850_Server_Password", "pw"}}));
    // One 32-byte variable entry moves the zero byte to Base + 86.
    Variables(conf, QStringLiteral("<row Name=\"V1\" Length=\"1\"/>"));
    const QByteArray image = Compile(conf);
    // One variable at 54, Z at 86, key password at 87, server certificate at 90, root
    // certificate at 94, password at 97, the name at 100; the key is Z.
    ASSERT_EQ(image.size(), Ntp + 103);
    // The empty known table and the variable table share the address Base + 54, and the root
    // certificate RT has length 2.
    EXPECT_EQ(image.mid(Ntp, 54), Header({1, Base + 86, 0, Base + 87, Base + 90, 3, Base + 94, 2, 0,
                                          Base + 54, Base + 97, 1, Base + 54}));
    // With no Type the entry is integer, type 4, and takes Length 1.
    EXPECT_EQ(image.mid(Ntp + 54, 32), Le32(Base + 100) + Le32(4) + Le32(0) + Le32(0) + Le32(1) +
                                           Le32(0) + Bytes({0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0}));
    EXPECT_EQ(image.mid(Ntp + 86), QByteArray("\0kp\0SRV\0RT\0pw\0V1\0", 17));
}

TEST(IEC61850Tables, TlsWithoutServerCertificate) {
    TConf conf;
    conf.Pargen(Keys({{"TLS_Server_Enable", "1"}, {"TLS_Server_Key", "KEY"}}));
    const QByteArray image = Compile(conf);
    // Z at 54, the key at 55; both certificates are Z with length 0; no key password, no
    // password: address 0.
    ASSERT_EQ(image.size(), Ntp + 59);
    // An absent key password or password is address 0. An absent certificate instead points at the
    // zero byte Base + 54, which is also the address of the empty known and variable tables.
    EXPECT_EQ(image.mid(Ntp, 54), Header({1, Base + 55, 3, 0, Base + 54, 0, Base + 54, 0, 0,
                                          Base + 54, 0, 0, Base + 54}));
    EXPECT_EQ(image.mid(Ntp + 54), QByteArray("\0KEY\0", 5));
}

TEST(IEC61850Tables, TlsWithOnlyKnownCertificatesAndNoKeyNorCertificate) {
    TConf conf;
    conf.Pargen(Keys({{"TLS_Server_Enable", "1"}, {"TLS_Server_Enable_Known_Cert", "1"}}));
    Known(conf, QStringLiteral("<row Enable=\"Y\" Certificate=\"C1\"/>"));
    const QByteArray image = Compile(conf);
    // One entry: Z at 62, the certificate at 63.
    ASSERT_EQ(image.size(), Ntp + 66);
    // The table holds one 8-byte entry, so the zero byte moves to Base + 62; key and server
    // certificate point there with length 0.
    EXPECT_EQ(image.mid(Ntp, 54), Header({1, Base + 62, 0, 0, Base + 62, 0, Base + 62, 0, 1,
                                          Base + 54, 0, 0, Base + 62}));
    // C1 lies at Base + 63 with length 2.
    EXPECT_EQ(image.mid(Ntp + 54, 8), Le32(Base + 63) + Le32(2));
    EXPECT_EQ(image.mid(Ntp + 62), QByteArray("\0C1\0", 4));
}

TEST(IEC61850Tables, KnownCertificatesOnlyWithTls) {
    TConf conf;
    conf.Pargen(Keys({{"TLS_Server_Enable", "0"}, {"TLS_Server_Enable_Known_Cert", "1"}}));
    Known(conf, QStringLiteral("<row Enable=\"Y\" Certificate=\"C1\"/>"));
    Variables(conf, QStringLiteral("<row Name=\"V\" Length=\"1\"/>"));
    const QByteArray image = Compile(conf);
    const QByteArray h = image.mid(Ntp, 54);
    // With TLS off the enabled known certificate is dropped: count 0, and an empty table at Base +
    // 54.
    EXPECT_EQ(U32(h, 34), 0u);
    EXPECT_EQ(U32(h, 38), Base + 54);
    EXPECT_EQ(U32(h, 50), Base + 54) << "the variables follow the header";
    // Header, one entry, the zero byte, then V and its terminator.
    EXPECT_EQ(image.size(), Ntp + 54 + 32 + 1 + 2);
    EXPECT_FALSE(image.contains("C1"));
}

TEST(IEC61850Tables, NtpServerTextBlock) {
    TConf conf;
    conf.Pargen(Keys({{"NTP_Server_URL", QStringLiteral("pool.ntp.org")}}));
    const QByteArray image = Compile(conf);
    // The URL opens the image with its terminator, and the rest of the 1024 bytes stays zero.
    EXPECT_EQ(image.left(13), QByteArray("pool.ntp.org\0", 13));
    EXPECT_EQ(image.mid(13, Ntp - 13), QByteArray(Ntp - 13, '\0'));
    // After this compile, bank.bin holds 0x88000 at offset 60.
    EXPECT_EQ(U32(conf.Read(QStringLiteral("bin/bank.bin")), 60), 0x88000u);

    TConf longest;
    // 1023 characters plus the zero byte fill the block exactly; 1024 characters are refused, as
    // NtpTextTooLong shows.
    longest.Pargen(Keys({{"NTP_Server_URL", QString(1023, QLatin1Char('n'))}}));
    const QByteArray full = Compile(longest);
    EXPECT_EQ(full.left(1023), QByteArray(1023, 'n'));
    EXPECT_EQ(full.at(1023), '\0') << "the text keeps its zero byte";
}

// Certificate rows: "Y" or "N", each with its certificate text.
QString Known_Rows(const char* enable, const QString& certificate, int rows) {
    // Repeats one identical row the given number of times.
    return QStringLiteral("<row Enable=\"%1\" Certificate=\"%2\" Mnemonic=\"m\"/>")
        .arg(QLatin1String(enable), certificate)
        .repeated(rows);
}

// TLS with the key "K", the server certificate "S" and only known certificates accepted.
TKeys Known_Only() {
    return Keys({{"TLS_Server_Enable", "1"},
                 {"TLS_Server_Key", "K"},
                 {"TLS_Server_Server_Certificate", "S"},
                 {"TLS_Server_Enable_Known_Cert", "1"}});
}

TEST(IEC61850Tables, DisabledCertificateRowsCompileWhateverTheirNumber) {
    TConf conf;
    conf.Pargen(Full_Pargen());
    Known(conf, Known_Rows("N", QStringLiteral("C"), 11));
    const QByteArray image = Compile(conf);
    // Disabled rows count for nothing: the count field reads 0, and only the header plus the zero
    // byte remain.
    EXPECT_EQ(U32(image, Ntp + 34), 0u);
    EXPECT_EQ(image.size(), Ntp + 54 + 1);
}

TEST(IEC61850Tables, ElevenShortKnownCertificates) {
    TConf conf;
    conf.Pargen(Known_Only());
    QString rows;
    for (char c = 'A'; c <= 'K'; ++c)
        rows += Known_Rows("Y", QStringLiteral("C") + QLatin1Char(c), 1);
    Known(conf, rows);
    const QByteArray image = Compile(conf);
    // Header 54, eleven entries: 142, where the (empty) variable table and the zero byte lie;
    // the key at 143, the server certificate at 145, the certificates from 147, three bytes each.
    ASSERT_EQ(image.size(), Ntp + 180);
    // Key K and server certificate S have length 1. The root certificate and the variable table
    // point at the zero byte Base + 142, which is 54 + 11 * 8.
    EXPECT_EQ(image.mid(Ntp, 54), Header({1, Base + 143, 1, 0, Base + 145, 1, Base + 142, 0, 11,
                                          Base + 54, 0, 0, Base + 142}));
    // Entry i points at Base + 147 + 3i, since each certificate and its terminator take three
    // bytes.
    for (uint32_t i = 0; i < 11; ++i)
        EXPECT_EQ(image.mid(Ntp + 54 + 8 * static_cast<int>(i), 8),
                  Le32(Base + 147 + 3 * i) + Le32(2))
            << i;
    EXPECT_EQ(image.mid(Ntp + 142),
              QByteArray("\0K\0S\0CA\0CB\0CC\0CD\0CE\0CF\0CG\0CH\0CI\0CJ\0CK\0", 38));
}

TEST(IEC61850Tables, VariablesFillTheImageToItsLastByte) {
    // 3091 entries: 54 + 3091 * 32 + 1 = 98,967 bytes behind the 1024 of the NTP block, nine
    // short of 100,000: the first variable's name takes them.
    TConf conf;
    conf.Pargen(Full_Pargen());
    Variables(conf, QStringLiteral("<row Name=\"ABCDEFGH\" Length=\"1\"/>") +
                        QStringLiteral("<row Length=\"1\"/>").repeated(3090));
    const QByteArray image = Compile(conf);
    ASSERT_EQ(image.size(), 100000);
    EXPECT_EQ(U32(image, Ntp + 46), 3091u);
    // The zero byte sits at 54 + 3091 * 32 = 98,966, so the name starts at 98,967. With its
    // terminator it ends at 98,976, the last of the 100,000 bytes.
    EXPECT_EQ(U32(image, Ntp + 54), Base + 98967);
    EXPECT_EQ(image.right(10), QByteArray("\0ABCDEFGH\0", 10));
}

TEST(IEC61850Tables, FilesUpToTheReadingsSizeGuardsCompile) {
    TConf conf;
    conf.Pargen(Full_Pargen());
    // Thousands of rows, all disabled, compile to the header and the zero byte alone.
    Known(conf, Known_Rows("N", QStringLiteral("C"), 10000));
    Variables(conf, QStringLiteral("<row Enable=\"N\" Length=\"1\"/>").repeated(64512));
    EXPECT_EQ(Compile(conf).size(), Ntp + 54 + 1);
}

TEST(IEC61850Tables, HarnessCompilesTheEnabledCertificatesItCanHold) {
    struct TCase {
        const char* name;
        TKeys keys;
        QString rows;
        int certificates; // in the image; -1: refused
    };
    const TCase cases[] = {
        {"eleven disabled", Full_Pargen(), Known_Rows("N", QStringLiteral("C"), 11), 0},
        {"eleven enabled", Known_Only(), Known_Rows("Y", QStringLiteral("C"), 11), 11},
        {"beyond the image", Known_Only(), Known_Rows("Y", QString(9000, QLatin1Char('c')), 11),
         -1},
    };
    for (const TCase& c : cases) {
        TConf conf;
        conf.Pargen(c.keys);
        Known(conf, c.rows);
        // Runs the compiler through its command line rather than Compile_And_Write, so exit code
        // and error output are what get checked.
        const auto r = testing_support::Run_Harness({QStringLiteral("compile"),
                                                     QStringLiteral("--device-type"),
                                                     QStringLiteral("14"), conf.Dir()});
        if (c.certificates < 0) {
            EXPECT_NE(r.Code, 0) << c.name;
            EXPECT_TRUE(r.Err.contains(QStringLiteral("TLS_Known_Cert.xml, row 11: the device "
                                                      "image bank2.bin would exceed its 100000 "
                                                      "bytes.")))
                << c.name << ": " << r.Err.toStdString();
            // A refusal leaves no bin directory behind.
            EXPECT_FALSE(conf.Exists(QStringLiteral("bin"))) << c.name;
            continue;
        }
        EXPECT_EQ(r.Code, 0) << c.name << ": " << r.Err.toStdString();
        // Header offset 34 holds the count of known certificates.
        EXPECT_EQ(U32(conf.Read(QStringLiteral("bin/bank2.bin")), Ntp + 34),
                  static_cast<uint32_t>(c.certificates))
            << c.name;
    }
}

// A configuration that must be refused: keys appended to Full_Pargen, optional variable and
// certificate files (left unwritten when empty), and a part of the expected message.
struct TRefusal {
    const char* name;
    TKeys keys;
    QString variables;
    QString known;
    QString expected;
};

// Makes gtest name a failing parameter by its name rather than by its raw bytes.
void PrintTo(const TRefusal& c, std::ostream* os) {
    *os << c.name;
}

class IEC61850Refusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(IEC61850Refusal, RefusesAndReplacesNothing) {
    const TRefusal& c = GetParam();
    TConf conf;
    conf.Pargen(Keys(c.keys));
    if (!c.variables.isEmpty()) Variables(conf, c.variables);
    if (!c.known.isEmpty()) Known(conf, c.known);
    // A stale bank2.bin is placed first, so the test can show that a refusal leaves it untouched
    // and writes no bank.bin.
    conf.Write(QStringLiteral("bin/bank2.bin"), QByteArray("old"));
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 14);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(c.expected)) << r.error.toStdString();
    // Several cases put the word secret into a password or key, so the message must not echo those
    // values.
    EXPECT_FALSE(r.error.contains(QStringLiteral("secret"))) << "a message never shows a secret";
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank2.bin")), QByteArray("old"));
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin/bank.bin")));
}

// There are 98,976 bytes behind the NTP block. 3092 entries need 54 + 3092 * 32 = 98,998 before
// any text, so row 3092 is named. With 3091 entries the zero byte ends at 98,967, and a
// nine-letter name plus its terminator reaches 98,977, so row 1 is named. A 99,000-character
// server certificate cannot fit at all.
INSTANTIATE_TEST_SUITE_P(
    Configurations, IEC61850Refusal,
    ::testing::Values(
        TRefusal{"NtpTextTooLong",
                 {{"NTP_Server_URL", QString(1024, QLatin1Char('n'))}},
                 {},
                 {},
                 QStringLiteral("1024 characters; the device holds at most 1023")},
        TRefusal{"PasswordBeyondLatin1",
                 {{"IEC61850_Server_Password", QStringLiteral("secret\u0100")}},
                 {},
                 {},
                 QStringLiteral("IEC61850_Server_Password holds a character")},
        TRefusal{"NameBeyondLatin1",
                 {},
                 QStringLiteral("<row Name=\"A\" Length=\"1\"/><row Name=\"\u0100\u0102\" "
                                "Length=\"1\"/>"),
                 {},
                 QStringLiteral("The name of IEC 61850 variable 2 holds a character")},
        TRefusal{"OnlyKnownCertificatesWithoutOne",
                 {{"TLS_Server_Enable", "1"},
                  {"TLS_Server_Key", "secret"},
                  {"TLS_Server_Server_Certificate", "SRV"},
                  {"TLS_Server_Enable_Known_Cert", "1"}},
                 {},
                 QStringLiteral("<row Enable=\"N\" Certificate=\"C\"/>"),
                 QStringLiteral("no enabled certificate")},
        TRefusal{"VariableWithoutLength",
                 {},
                 QStringLiteral("<row Name=\"A\" Type=\"Int\"/>"),
                 {},
                 QStringLiteral("\"Length\"")},
        // What the image cannot hold: the first row or text past its 100,000 bytes is named.
        // Behind the NTP block, 98,976 bytes: 143 for the header, eleven entries and the zero
        // byte, 4 for the key and server certificate, 9,001 for each certificate: the
        // eleventh enabled one, in row 12, ends at 99,158.
        TRefusal{"KnownCertificatesBeyondTheImage",
                 Known_Only(),
                 {},
                 Known_Rows("N", QStringLiteral("x"), 1) +
                     Known_Rows("Y", QString(9000, QLatin1Char('c')), 11),
                 QStringLiteral("TLS_Known_Cert.xml, row 12: the device image bank2.bin would "
                                "exceed its 100000 bytes.")},
        TRefusal{"VariableEntriesBeyondTheImage",
                 {},
                 QStringLiteral("<row Length=\"1\"/>").repeated(3092),
                 {},
                 QStringLiteral("IEC61850_Variables.xml, row 3092: the device image bank2.bin "
                                "would exceed its 100000 bytes.")},
        TRefusal{"VariableNameBeyondTheImage",
                 {},
                 QStringLiteral("<row Name=\"ABCDEFGHI\" Length=\"1\"/>") +
                     QStringLiteral("<row Length=\"1\"/>").repeated(3090),
                 {},
                 QStringLiteral("IEC61850_Variables.xml, row 1: the device image bank2.bin "
                                "would exceed its 100000 bytes.")},
        TRefusal{"ServerCertificateBeyondTheImage",
                 {{"TLS_Server_Enable", "1"},
                  {"TLS_Server_Key", "K"},
                  {"TLS_Server_Server_Certificate", QString(99000, QLatin1Char('s'))}},
                 {},
                 {},
                 QStringLiteral("pargen.xml, \"TLS_Server_Server_Certificate\": the device image "
                                "bank2.bin would exceed its 100000 bytes.")}),
    [](const ::testing::TestParamInfo<TRefusal>& p) { return std::string(p.param.name); });

} // namespace
