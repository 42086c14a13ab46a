/*
 * Tests IPv4 text parsing and the ICMP echo call through its three methods: a datagram socket, a
 * raw socket and an external ping program. Socket tests skip when this process cannot open that
 * kind of socket. FakePing writes a shell script into a temporary directory, installs it with
 * Set_Ping_Program, and the script records the arguments it was given. Its destructor sets the
 * program back to "ping", so each ping-program test keeps a FakePing alive for the whole call.
 */
#include "platform/Icmp_Echo.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using plat::TEchoMethod;
using plat::TEchoStatus;

// One row gives the input, whether it should parse, and the text IPv4_Text is expected to give
// back.
struct AddressCase {
    const char* text;
    bool valid;
    const char* canonical;
};

// Lets gtest name a failing parameter by its input text.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ParseIPv4Test : public ::testing::TestWithParam<AddressCase> {};

// Spaces around parts and leading zeros are accepted and dropped from the canonical text; signs,
// hexadecimal, missing or extra parts, values over 255 and trailing text are refused.
TEST_P(ParseIPv4Test, TakesFourDecimalOctetsOnly) {
    const AddressCase& c = GetParam();
    const auto octets = plat::Parse_IPv4(QString::fromUtf8(c.text));
    ASSERT_EQ(octets.has_value(), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(plat::IPv4_Text(*octets), QString::fromUtf8(c.canonical));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIPv4Test,
    ::testing::Values(AddressCase{"192.168.2.205", true, "192.168.2.205"},
                      AddressCase{"0.0.0.0", true, "0.0.0.0"},
                      AddressCase{"255.255.255.255", true, "255.255.255.255"},
                      AddressCase{" 10 . 1.2 .3 ", true, "10.1.2.3"},
                      AddressCase{"127.000.0.001", true, "127.0.0.1"},
                      AddressCase{"256.1.1.1", false, ""}, AddressCase{"1.1.1.1000", false, ""},
                      AddressCase{"1.2.3", false, ""}, AddressCase{"1.2.3.4.5", false, ""},
                      AddressCase{"1..3.4", false, ""}, AddressCase{"", false, ""},
                      AddressCase{"localhost", false, ""}, AddressCase{"+1.2.3.4", false, ""},
                      AddressCase{"-1.2.3.4", false, ""}, AddressCase{"0x7f.0.0.1", false, ""},
                      AddressCase{"1.2.3.4 ; rm -rf x", false, ""},
                      AddressCase{"\xd9\xa1.2.3.4", false, ""}));

// A host name is not taken as an address here; the result is Error with a message.
TEST(IcmpEcho, RefusesWhatIsNoAddressWithoutSendingAnything) {
    plat::TEchoRequest r;
    r.address = QStringLiteral("example.invalid");
    const auto result = plat::Icmp_Echo(r);
    EXPECT_EQ(result.status, TEchoStatus::Error);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(IcmpEcho, LoopbackAnswers) {
    // Icmp_Socket_Method gives the socket kind this process can open, or nothing, and the reply
    // must report that same kind.
    const auto method = plat::Icmp_Socket_Method();
    if (!method) GTEST_SKIP() << "no ICMP socket can be opened by this process";
    plat::TEchoRequest r;
    r.address = QStringLiteral("127.0.0.1");
    r.data = r.address.toLatin1();
    const auto result = plat::Icmp_Echo(r);
    EXPECT_EQ(result.status, TEchoStatus::Reply) << result.error.toStdString();
    EXPECT_EQ(result.method, *method);
    // The reply mirrors the whole 1024-byte echo message.
    EXPECT_EQ(result.bytesReceived, 1024);
}

TEST(IcmpEcho, EachSocketMethodThatOpensAnswersOnLoopback) {
    int tried = 0;
    // Each method is forced in turn; one that cannot be opened gives Error and is passed over, and
    // the test skips only if neither opened.
    for (TEchoMethod m : {TEchoMethod::Datagram_Socket, TEchoMethod::Raw_Socket}) {
        plat::TEchoRequest r;
        r.address = QStringLiteral("127.0.0.1");
        r.method = m;
        r.sequence = 7;
        // The 64-byte message comes back whole, so bytesReceived equals packetSize.
        r.packetSize = 64;
        const auto result = plat::Icmp_Echo(r);
        if (result.status == TEchoStatus::Error) continue; // this kind cannot be opened here
        ++tried;
        EXPECT_EQ(result.status, TEchoStatus::Reply);
        EXPECT_EQ(result.method, m);
        EXPECT_EQ(result.bytesReceived, 64);
    }
    if (tried == 0) GTEST_SKIP() << "no ICMP socket can be opened by this process";
}

// A stand-in for the system's ping program: records its arguments, one a line, and ends with
// the given code.
struct FakePing {
    testing_support::TempDir dir;
    QString program;
    QString record;
    // sleepSeconds delays the exit, keeping the program running while the caller waits.
    explicit FakePing(int exitCode, double sleepSeconds = 0) {
        record = dir.File(QStringLiteral("args of ping.txt"));
        // The script writes each argument on a line of its own into the record file, so Args can
        // split on line feeds; both file names contain a space and are used inside quotes.
        const QString script =
            QStringLiteral("#!/bin/sh\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1\"\n"
                           "sleep %2\n"
                           "exit %3\n")
                .arg(record)
                .arg(sleepSeconds)
                .arg(exitCode);
        program = dir.Write(QStringLiteral("my ping"), script.toUtf8());
        // Execute permission for the owner is enough for this process to start the script.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        plat::Set_Ping_Program(program);
    }
    ~FakePing() { plat::Set_Ping_Program(QStringLiteral("ping")); }
    // An empty list means the script never ran and wrote no record.
    QStringList Args() const {
        QFile f(record);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST(IcmpEcho, PingProgramGetsAnArgumentListWithTheCanonicalAddress) {
    FakePing ping(0);
    plat::TEchoRequest r;
    // The leading space and zeros are normalised, so the script receives 127.0.0.1.
    r.address = QStringLiteral(" 127.0.0.001");
    r.method = TEchoMethod::Ping_Program;
    const auto result = plat::Icmp_Echo(r);
    EXPECT_EQ(result.status, TEchoStatus::Reply);
    EXPECT_EQ(result.method, TEchoMethod::Ping_Program);
    // One echo, 5 s to wait, 1016 payload bytes after the 8-byte header, no name look-up.
    EXPECT_EQ(ping.Args(), (QStringList{"-n", "-c", "1", "-W", "5", "-s", "1016", "127.0.0.1"}));
}

// Exit code 1 maps to No_Reply and 2 to Error; each block's FakePing restores "ping" before the
// next block installs its own.
TEST(IcmpEcho, PingProgramExitCodesGiveNoReplyAndError) {
    {
        FakePing ping(1);
        plat::TEchoRequest r;
        r.address = QStringLiteral("127.0.0.1");
        r.method = TEchoMethod::Ping_Program;
        EXPECT_EQ(plat::Icmp_Echo(r).status, TEchoStatus::No_Reply);
    }
    {
        FakePing ping(2);
        plat::TEchoRequest r;
        r.address = QStringLiteral("127.0.0.1");
        r.method = TEchoMethod::Ping_Program;
        EXPECT_EQ(plat::Icmp_Echo(r).status, TEchoStatus::Error);
    }
}

TEST(IcmpEcho, MissingPingProgramIsAnError) {
    testing_support::TempDir dir;
    plat::Set_Ping_Program(dir.File(QStringLiteral("no such ping")));
    plat::TEchoRequest r;
    r.address = QStringLiteral("127.0.0.1");
    r.method = TEchoMethod::Ping_Program;
    const auto result = plat::Icmp_Echo(r);
    // Restored before the checks, so a failing check still leaves later tests with the usual
    // program.
    plat::Set_Ping_Program(QStringLiteral("ping"));
    EXPECT_EQ(result.status, TEchoStatus::Error);
}

TEST(IcmpEcho, WaitKeepsProcessingEventsOfTheCallingThread) {
    // The 0.3 s sleep keeps the wait open long enough that the zero-delay timer fires only if the
    // calling thread's events are processed.
    FakePing ping(0, 0.3);
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    plat::TEchoRequest r;
    r.address = QStringLiteral("127.0.0.1");
    r.method = TEchoMethod::Ping_Program;
    // Icmp_Echo_Wait is the call expected to keep the event loop running while the program runs.
    const auto result = plat::Icmp_Echo_Wait(r);
    EXPECT_EQ(result.status, TEchoStatus::Reply);
    EXPECT_TRUE(timerRan);
}

} // namespace
