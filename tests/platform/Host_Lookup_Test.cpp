// Host names looked up to their IPv4 address for the device ping: what counts as a name, what
// is never looked up, and the answers of the resolver (a stand-in for all but "localhost").
#include "platform/Host_Lookup.h"
#include "platform/Icmp_Echo.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Counts calls into the installed lookup function; each row resets it, so an expected count of
// zero shows that a name was refused before the resolver was reached.
std::atomic<int> g_lookups{0};

// Builds a successful answer that carries only the given addresses and no error.
QHostInfo With_Addresses(const QList<QHostAddress>& addresses) {
    QHostInfo info;
    info.setAddresses(addresses);
    return info;
}
QHostInfo IPv6_Then_IPv4(const QString&) {
    ++g_lookups;
    return With_Addresses({QHostAddress(QStringLiteral("fd00::5")),
                           QHostAddress(QStringLiteral("192.168.2.205")),
                           QHostAddress(QStringLiteral("10.0.0.1"))});
}
// Answers with only the IPv6 loopback, which leaves no IPv4 address to pick.
QHostInfo Only_IPv6(const QString&) {
    ++g_lookups;
    return With_Addresses({QHostAddress(QStringLiteral("::1"))});
}
// The error string set here is what the expected message quotes after the name.
QHostInfo Not_Found(const QString&) {
    ++g_lookups;
    QHostInfo info;
    info.setError(QHostInfo::HostNotFound);
    info.setErrorString(QStringLiteral("Host not found"));
    return info;
}
// Sleeps 1500 ms, far past the 200 ms wait in the timeout test, so that wait has to end on its own
// clock.
QHostInfo Slow(const QString&) {
    ++g_lookups;
    QThread::msleep(1500);
    return With_Addresses({QHostAddress(QStringLiteral("127.0.0.1"))});
}

class HostLookup : public ::testing::Test {
  protected:
    // g_lookups is global, so each fixture test starts counting from zero.
    void SetUp() override { g_lookups = 0; }
    // Puts back the lookup that tests replace with Set_Host_Lookup, so the localhost test and any
    // later test use the system resolver.
    void TearDown() override { plat::Reset_Host_Lookup(); }
};

// Hyphens, underscores, a leading digit and one trailing dot are accepted; empty labels,
// separators and texts a resolver would read as a numeric address, such as "1.2.3" or one decimal
// or hexadecimal number, are refused.
TEST(HostName, LettersDigitsHyphensAndDotsButNoNumber) {
    const struct {
        const char* text;
        bool name;
    } cases[] = {
        {"localhost", true},
        {"plc-7.plant.example", true},
        {"gw_2", true},
        {"converter.local.", true},
        {"x", true},
        {"7seg", true},
        {"1.2.3.a", true},
        {"", false},
        {".", false},
        {"a..b", false},
        {".a", false},
        {"a b", false},
        {"a;b", false},
        {"host:80", false},
        {"::1", false},
        {"1.2.3.4;x", false},
        {"1.2.3.256", false}, // the last label a number: a mistyped address
        {"1.2.3", false},     // read by the resolver as 1.2.0.3
        {"127.1", false},
        {"0x7f.0.0.1", false},
        {"2130706433", false},
        {"0x7f000001", false}, // one hexadecimal number: an address to the resolver
        {"a\tb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::Is_Host_Name(QString::fromUtf8(c.text)), c.name) << c.text;
    // A label holds at most 63 characters: 63 passes, 64 fails.
    EXPECT_TRUE(plat::Is_Host_Name(QString(63, QLatin1Char('a')) + QStringLiteral(".b")));
    EXPECT_FALSE(plat::Is_Host_Name(QString(64, QLatin1Char('a')) + QStringLiteral(".b")));
    // Adding 49 characters gives 4 * 51 + 49 = 253 characters, which is accepted; adding 50 gives
    // 254, which is refused.
    QString labels; // four labels of 50 and their dots: 204 characters
    for (int i = 0; i < 4; ++i)
        labels += QString(50, QLatin1Char('a')) + QLatin1Char('.');
    EXPECT_TRUE(plat::Is_Host_Name(labels + QString(49, QLatin1Char('b')))) << "253 characters";
    EXPECT_FALSE(plat::Is_Host_Name(labels + QString(50, QLatin1Char('b')))) << "254 characters";
}

TEST_F(HostLookup, AnswersOfTheResolver) {
    struct Case {
        const char* name;
        plat::THost_Lookup lookup;
        const char* address; // nullptr: an error
        const char* error;   // part of the error
        int lookups;
    };
    // Names in the "invalid" domain are refused whatever their case and with or without a trailing
    // dot, and a control character in a refused text is shown as its code; in both cases the
    // lookup count stays zero.
    const Case cases[] = {
        {"plc.plant.example", IPv6_Then_IPv4, "192.168.2.205", "", 1},
        {"v6only", Only_IPv6, nullptr, "\"v6only\" has no IPv4 address", 1},
        {"nowhere", Not_Found, nullptr, "\"nowhere\" cannot be resolved: Host not found", 1},
        {"example.invalid", IPv6_Then_IPv4, nullptr, "domain \"invalid\"", 0},
        {"Plant.INVALID.", IPv6_Then_IPv4, nullptr, "domain \"invalid\"", 0},
        {"1.2.3", IPv6_Then_IPv4, nullptr, "\"1.2.3\" is no host name", 0},
        {"a\x1b[2Jb", IPv6_Then_IPv4, nullptr, "\"a<U+001B>[2Jb\" is no host name", 0},
    };
    for (const Case& c : cases) {
        g_lookups = 0;
        plat::Set_Host_Lookup(c.lookup);
        // 5000 ms only bounds the wait, since none of these lookup functions sleeps.
        const plat::THost_Address r = plat::Resolve_IPv4_Wait(QString::fromUtf8(c.name), 5000);
        EXPECT_EQ(g_lookups.load(), c.lookups) << c.name;
        if (c.address) {
            ASSERT_TRUE(r.address) << c.name << ": " << r.error.toStdString();
            EXPECT_EQ(plat::IPv4_Text(*r.address), QLatin1String(c.address)) << c.name;
        } else {
            EXPECT_FALSE(r.address) << c.name;
            EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error)))
                << c.name << ": " << r.error.toStdString();
        }
    }
}

// A look-up that takes longer than the wait ends the wait with an error when the time is up,
// and the thread's events run meanwhile.
TEST_F(HostLookup, AnAnswerLaterThanTheWaitIsAnError) {
    plat::Set_Host_Lookup(Slow);
    // The zero-delay timer can fire only if Resolve_IPv4_Wait runs the thread's events while it
    // waits.
    bool painted = false;
    QTimer::singleShot(0, [&] { painted = true; });
    QElapsedTimer clock;
    clock.start();
    const plat::THost_Address r = plat::Resolve_IPv4_Wait(QStringLiteral("slow.example"), 200);
    // Under 1500 ms shows the wait returned before Slow did.
    EXPECT_LT(clock.elapsed(), 1500) << "the wait ended before the look-up";
    EXPECT_FALSE(r.address);
    EXPECT_EQ(r.error, QStringLiteral("no answer for \"slow.example\" within 200 ms"));
    EXPECT_TRUE(painted);
}

TEST_F(HostLookup, LocalhostThroughTheSystemResolver) {
    const plat::THost_Address r = plat::Resolve_IPv4_Wait(QStringLiteral("localhost"), 10000);
    // A machine without a localhost entry skips the test instead of failing it; otherwise only the
    // first octet is checked, because any 127.x.y.z address is loopback.
    if (!r.address) GTEST_SKIP() << "this machine resolves no localhost: " << r.error.toStdString();
    EXPECT_EQ((*r.address)[0], 127) << plat::IPv4_Text(*r.address).toStdString();
}

} // namespace
