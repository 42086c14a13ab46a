/*
 * Tests the firmware version check. Version_Is_Newer and Conv_Version compare a reply's version
 * with the built-in one, and Version_Request builds the HTTP GET for a service URL. Check_Version
 * sends that request to a loopback HTTP server and judges the reply. The VersionCheck fixture sets
 * device type 2, resets the app state and points the service at the loopback server. TearDown
 * undoes the deadline, device type, app state and neighbour services so nothing leaks between
 * tests.
 */
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Neighbour_Services.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/USetting_Version.h"
#include "support/Loopback_Http.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

using testing_support::TLoopback_Http;

// One reply text and whether it counts as newer than the built-in version.
struct TVersion_Case {
    const char* reply;
    bool newer;
};

// The built-in version of device type 2 is 1.517.
TEST(VersionCompare, RepliesAgainstTheBuiltInVersion) {
    // The reply may carry a "VER." prefix in either case or none, and surrounding whitespace;
    // empty, blank or HTML replies are not newer. Parts compare as a list: "1.6" is [1,6], below
    // [1,517], while "1.517.1" is above 1.517 through its extra part.
    const TVersion_Case cases[] = {
        {"VER. 1.517", false},
        {"VER. 0.000", false},
        {"ver. 0.000", false},
        {"", false},
        {"   \r\n", false},
        {"<html><head><title>500 Internal Server Error</title></head></html>", false},
        {"VER. 1.516", false},
        {"VER. 1.518", true},
        {"ver. 1.600", true},
        {"1.600", true},
        {"  VER. 1.600\r\n", true},
        // Parts compare as numbers: a longer first part and a short version are versions.
        {"VER. 10.000", true},
        {"VER. 2.0", true},
        {"VER. 2", true},
        {"VER. 1.6", false},
        {"VER. 1.517.1", true},
        {"VER. 01.517", false},
        // Digits only.
        {"VER. 1.5a7", false},
        {"VER. x1.600", false},
        {"VER. $1.600", false},
        {"VER. -1.600", false},
        {"VER. +2.000", false},
        {"VER. 1..600", false},
        {"VER. 1.600.", false},
        {"VER. 1. 600", false},
        {"VER. 99999999999.0", false},
    };
    // Signs, letters, empty parts, a trailing dot or an inner blank make the reply unreadable and
    // so not newer; 99999999999 is too large for a 32-bit part and is refused the same way.
    for (const auto& c : cases)
        EXPECT_EQ(shell::Version_Is_Newer(QStringLiteral("1.517"), QString::fromLatin1(c.reply)),
                  c.newer)
            << c.reply;
}

TEST(VersionCompare, ConvVersionTakesTheTextAfterTheFirstBlank) {
    // Text up to the first blank is dropped when there is one, and a trailing tab is ignored;
    // without a blank the whole text is read, so "VER." and "VER. " give no value.
    EXPECT_EQ(shell::Conv_Version(QStringLiteral("VER. 1.517")), (QVector<uint32_t>{1, 517}));
    EXPECT_EQ(shell::Conv_Version(QStringLiteral("1.113")), (QVector<uint32_t>{1, 113}));
    EXPECT_EQ(shell::Conv_Version(QStringLiteral("VER. 10.000\t")), (QVector<uint32_t>{10, 0}));
    EXPECT_FALSE(shell::Conv_Version(QStringLiteral("VER.")).has_value());
    EXPECT_FALSE(shell::Conv_Version(QStringLiteral("VER. ")).has_value());
}

TEST(VersionRequest, RequestLineAndHeadersForTheService) {
    // The URL gives host, port and tls; the request is HTTP/1.0 with the program code in the
    // nomesw query and a Host header that includes the port.
    const auto get =
        shell::Version_Request(QStringLiteral("http://127.0.0.1:8081"), QStringLiteral("QV31322"));
    ASSERT_TRUE(get.has_value());
    EXPECT_EQ(get->host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(get->port, 8081);
    EXPECT_FALSE(get->tls);
    EXPECT_EQ(plat::Http_Request_Bytes(*get),
              QByteArray("GET /home/download/GetversionSW.asp?nomesw=QV31322 HTTP/1.0\r\n"
                         "Host: 127.0.0.1:8081\r\n"
                         "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;"
                         "q=0.8\r\n"
                         "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
                         "\r\n"));
    // The built-in address: plain http on port 80 of the maker's web server (only built here,
    // never contacted).
    shell::Reset_App_State();
    // After a reset the service is the default one: plain http, so the port falls back to 80.
    EXPECT_EQ(shell::Version_Service(), shell::Default_Version_Service());
    EXPECT_TRUE(shell::Default_Version_Service().startsWith(QStringLiteral("http://")));
    const auto def = shell::Version_Request(shell::Version_Service(), QStringLiteral("QV31322"));
    ASSERT_TRUE(def.has_value());
    EXPECT_EQ(def->port, 80);
    EXPECT_TRUE(
        plat::Http_Request_Bytes(*def).contains("\r\nHost: " + def->host.toLatin1() + "\r\n"));
    // Refused: other schemes, a missing scheme, an empty host and a port above 65535.
    for (const char* bad : {"ftp://127.0.0.1", "127.0.0.1:80", "http://", "file:///etc/passwd",
                            "http://127.0.0.1:99999"})
        EXPECT_FALSE(shell::Version_Request(QString::fromLatin1(bad), QStringLiteral("QV31322")))
            << bad;
}

class VersionCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Set_Device_Type(2);
        shell::Reset_App_State();
        // Every check in these tests goes to the loopback server, never to the default address.
        shell::App().Version_Service = server.Url();
    }
    void TearDown() override {
        shell::Set_Version_Check_Deadline_For_Test(0);
        shell::Set_Device_Type(2);
        shell::Reset_App_State();
        shell::Neighbour_Services() = shell::TNeighbour_Services();
    }
    TLoopback_Http server;
};

TEST_F(VersionCheck, SendsThePartsRequestAndReadsTheReply) {
    server.Answer("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nVER. 1.518");
    // Type 2 has built-in 1.517, so 1.518 is newer; its request asks with code QV31322.
    EXPECT_TRUE(shell::Check_Version());
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests()[0],
              "GET /home/download/GetversionSW.asp?nomesw=QV31322 HTTP/1.0\r\n"
              "Host: " +
                  server.Url().mid(7).toLatin1() +
                  "\r\n"
                  "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
                  "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n\r\n");
}

TEST_F(VersionCheck, RepliesOfTheService) {
    struct TCase {
        QByteArray reply;
        bool newer;
    };
    // Content-Length 10 matches the 10 bytes of "VER. 1.600" exactly, so the reply is whole.
    const TCase cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nVER. 1.600", true},
        {"HTTP/1.0 200 OK\r\n\r\nVER. 1.517", false},
        {"HTTP/1.0 200 OK\r\n\r\nVER. 0.000", false},
        {"HTTP/1.0 200 OK\r\n\r\n", false},
        {"HTTP/1.0 200 OK\r\n\r\nVER. 10.000\r\n", true},
        // Error statuses count as no reply, whatever their body says.
        {"HTTP/1.0 404 Not Found\r\n\r\nVER. 9.999", false},
        {"HTTP/1.0 500 Internal Server Error\r\n\r\nVER. 9.999", false},
        // A declared length longer than what came: cut short, no reply.
        {"HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nVER. 9.999", false},
        // Not HTTP at all.
        {"VER. 9.999", false},
    };
    for (const TCase& c : cases) {
        server.Answer(c.reply);
        // The same server gets a new answer for each case.
        EXPECT_EQ(shell::Check_Version(), c.newer) << c.reply.constData();
    }
}

TEST_F(VersionCheck, RedirectIsNotFollowed) {
    TLoopback_Http elsewhere;
    elsewhere.Answer("HTTP/1.0 200 OK\r\n\r\nVER. 9.999");
    // The 302 body holds a newer version and Location points at a second server; Check_Version
    // reads neither, and the second server sees no connection.
    server.Answer("HTTP/1.0 302 Found\r\nLocation: " + elsewhere.Url().toLatin1() +
                  "/home/download/GetversionSW.asp?nomesw=QV31322\r\n\r\nVER. 9.999");
    EXPECT_FALSE(shell::Check_Version());
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(elsewhere.Connections(), 0);
}

TEST_F(VersionCheck, OversizedReplyIsNoReply) {
    QByteArray body = "VER. 9.999\r\n";
    // Over a megabyte of body is refused even though it starts with a newer version.
    body += QByteArray(1024 * 1024, 'x');
    server.Answer("HTTP/1.0 200 OK\r\n\r\n" + body);
    EXPECT_FALSE(shell::Check_Version());
    // Just over the body limit, with a declared length: refused as well.
    server.Answer_Status("HTTP/1.0 200 OK",
                         "VER. 9.999" + QByteArray(shell::Version_Reply_Limit, ' '));
    EXPECT_FALSE(shell::Check_Version());
    // At the limit: taken.
    server.Answer_Status("HTTP/1.0 200 OK",
                         "VER. 9.999" + QByteArray(shell::Version_Reply_Limit - 10, ' '));
    // "VER. 9.999" is 10 bytes. With Version_Reply_Limit blanks the body is 10 over the limit and
    // refused; with Version_Reply_Limit - 10 it is exactly the limit and taken.
    EXPECT_TRUE(shell::Check_Version());
}

TEST_F(VersionCheck, SilentServerEndsAtTheDeadline) {
    server.Stay_Silent();
    // An 800 ms deadline; the server accepts the connection and never answers.
    shell::Set_Version_Check_Deadline_For_Test(800);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(shell::Check_Version());
    // The deadline holds: well before the normal ten seconds.
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(VersionCheck, NothingListeningIsNoUpdate) {
    QTcpServer probe;
    // Port 0 lets the system pick a free port, and closing it leaves no listener, so the
    // connection fails.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const uint16_t port = probe.serverPort();
    probe.close();
    shell::App().Version_Service = QStringLiteral("http://127.0.0.1:%1").arg(port);
    EXPECT_FALSE(shell::Check_Version());
}

TEST_F(VersionCheck, ReducedVariantAsksWithTheCodeOfItsFullModel) {
    // Type 1006 asks with code QV31356 and compares against 1.113, so 1.113 is not newer and 1.114
    // is.
    shell::Set_Device_Type(1006);
    server.Answer("HTTP/1.0 200 OK\r\n\r\nVER. 1.113");
    EXPECT_FALSE(shell::Check_Version());
    server.Answer("HTTP/1.0 200 OK\r\n\r\nVER. 1.114");
    EXPECT_TRUE(shell::Check_Version());
    ASSERT_EQ(server.Requests().size(), 2);
    EXPECT_TRUE(server.Requests()[0].startsWith(
        "GET /home/download/GetversionSW.asp?nomesw=QV31356 HTTP/1.0\r\n"));
}

TEST_F(VersionCheck, InstalledAsTheMainWindowsService) {
    server.Answer("HTTP/1.0 200 OK\r\n\r\nVER. 1.518");
    // Install_Version_Check puts a Check_Version callback into Neighbour_Services, which TearDown
    // clears again.
    shell::Install_Version_Check();
    ASSERT_TRUE(shell::Neighbour_Services().Check_Version);
    EXPECT_TRUE(shell::Neighbour_Services().Check_Version());
}

TEST(VersionServiceSetting, ReadFromAndWrittenToTheSettingsOnlyWhenSet) {
    testing_support::TempDir dir;
    shell::Set_Device_Type(2);
    shell::Reset_App_State();
    shell::Init_Program_Dirs(dir.Path(), true);
    // With the default service, saving writes no VERSION_SERVICE entry.
    ASSERT_TRUE(shell::Save_Setting(nullptr));
    EXPECT_FALSE(dir.Read(QStringLiteral("Plendor_ZERADe2Zez.xml")).contains("VERSION_SERVICE"));

    // A set address is saved, then read back by Read_Settings after a reset, and Version_Service
    // returns it instead of the default.
    shell::App().Version_Service = QStringLiteral("http://127.0.0.1:8080");
    ASSERT_TRUE(shell::Save_Setting(nullptr));
    shell::Reset_App_State();
    shell::Init_Program_Dirs(dir.Path(), false);
    shell::Read_Settings();
    EXPECT_EQ(shell::App().Version_Service, QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(shell::Version_Service(), QStringLiteral("http://127.0.0.1:8080"));
    // This test has no fixture, so it resets the shared state itself.
    shell::Reset_App_State();
}

} // namespace
