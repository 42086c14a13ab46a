/*
 * Tests the ping helpers: the address proposed from a configuration's pargen.xml, the mapping of
 * an echo result to an outcome, the fixed echo request sent to a device, and Ping_Host's handling
 * of typed text. The PingHost fixture points the platform at a recording script as ping program
 * and swaps the host lookup for counting functions. TearDown restores both, so later tests use the
 * normal program and resolver. Each Ping_Host case compares the lookup count and the recorded runs
 * with what should have been sent.
 */
#include "platform/Host_Lookup.h"
#include "platform/XmlDoc.h"
#include "shell/UPingExecute_Core.h"
#include "support/Stand_In_Program.h"
#include "support/TempDir.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

using shell::Ping_Proposed_Address;

// The address proposed from the configuration's pargen.xml: its four address elements as
// stored, 255 for each one missing, all 255 without a configuration or pargen.xml, and the
// parser's message for a malformed file.
TEST(PingProposal, FromThePargenFileOfTheConfiguration) {
    // Each case builds its layout in a fresh temporary folder, so no case sees another's files.
    const struct {
        const char* name;
        const char* folder;   // the configuration folder in the temporary one; nullptr: none
        const char* pargen;   // its pargen.xml; nullptr: none
        const char* proposed; // nullptr: refused with the parser's message
    } cases[] = {
        {"NoConfiguration", nullptr, nullptr, "255.255.255.255"},
        {"RootFolder", "/", nullptr, "255.255.255.255"},
        {"NoPargen", "Plant 1", nullptr, "255.255.255.255"},
        {"JoinsTheFourAddressElements", "My Plant",
         "<PARGEN><Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2><Eth_IP3>2</Eth_IP3>"
         "<Eth_IP4>205</Eth_IP4></PARGEN>",
         "192.168.2.205"},
        {"MissingElementGives255AndTextsStayAsStored", "P",
         "<Root><Eth_IP4>9</Eth_IP4><Eth_IP1>10</Eth_IP1><Eth_IP2> 1</Eth_IP2></Root>",
         "10. 1.255.9"},
        {"MalformedPargen", "P", "<PARGEN><Eth_IP1>10</Eth_IP1>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        QString folder;
        // A folder starting with '/' is used as given, so "/" names the root and gets no
        // pargen.xml; other names lie under the temporary folder.
        if (c.folder)
            folder = c.folder[0] == '/' ? QString::fromUtf8(c.folder) : dir.File(c.folder);
        // Only cases with pargen text write the file; NoPargen passes a folder path with nothing
        // written to it.
        if (c.pargen) dir.Write(QString::fromUtf8(c.folder) + "/pargen.xml", c.pargen);
        QString error;
        const std::optional<QString> proposed = Ping_Proposed_Address(folder, &error);
        if (c.proposed) {
            // Comparing the optional with a QString fails when it holds no value, so a refused
            // proposal cannot pass here.
            EXPECT_EQ(proposed, QString::fromUtf8(c.proposed));
        } else {
            EXPECT_FALSE(proposed.has_value());
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST(PingOutcome, OnlyAReplyWithDataIsFound) {
    using plat::TEchoStatus;
    using shell::TPing_Outcome;
    // Only a Reply with bytes received is Found; a Reply of 0 bytes counts as Not_Found like
    // No_Reply, and Error stays Error.
    const struct {
        TEchoStatus status;
        int bytes;
        TPing_Outcome outcome;
    } cases[] = {{TEchoStatus::Reply, 1024, TPing_Outcome::Found},
                 {TEchoStatus::Reply, 0, TPing_Outcome::Not_Found},
                 {TEchoStatus::No_Reply, 0, TPing_Outcome::Not_Found},
                 {TEchoStatus::Error, 0, TPing_Outcome::Error}};
    for (const auto& c : cases) {
        plat::TEchoResult r;
        r.status = c.status;
        r.bytesReceived = c.bytes;
        EXPECT_EQ(shell::Ping_Outcome(r), c.outcome);
    }
}

TEST(PingOutcome, DeviceEchoIs1024BytesWithTheAddressAsData) {
    // The address text itself is the payload, sent in a 1024-byte packet with a 5000 ms timeout
    // and sequence 0.
    const auto r = shell::Device_Echo_Request("10.0.0.1");
    EXPECT_EQ(r.address, "10.0.0.1");
    EXPECT_EQ(r.data, QByteArray("10.0.0.1"));
    EXPECT_EQ(r.packetSize, 1024);
    EXPECT_EQ(r.timeoutMs, 5000);
    EXPECT_EQ(r.sequence, 0);
}

} // namespace

namespace {

// Counts the calls to the replacement lookups; atomic, so increments and loads stay well defined
// whichever thread calls the lookup.
std::atomic<int> g_lookups{0};
QHostInfo Loopback_Lookup(const QString&) {
    ++g_lookups;
    QHostInfo info;
    info.setAddresses({QHostAddress(QStringLiteral("127.0.0.1"))});
    return info;
}
// Sleeps a second before answering, far past the 100 ms wait given to Ping_Host below.
QHostInfo Slow_Lookup(const QString&) {
    ++g_lookups;
    QThread::msleep(1000);
    return Loopback_Lookup(QString());
}

// The Test Ping's ping of what was typed, with a stand-in for the ping program and for the
// resolver: a name is looked up and its address pinged, a dotted address is pinged without a
// look-up, and what is neither is refused before anything is looked up or sent.
class PingHost : public ::testing::Test {
  protected:
    void SetUp() override {
        g_lookups = 0;
        // Writes the recording script under a path with a blank in it; setup stops the test if it
        // cannot be written.
        ASSERT_TRUE(testing_support::Write_Stand_In(ping));
        plat::Set_Ping_Program(ping.path);
    }
    void TearDown() override {
        plat::Reset_Host_Lookup();
        plat::Set_Ping_Program(QStringLiteral("ping"));
    }
    testing_support::TempDir dir;
    const testing_support::TStand_In ping =
        testing_support::Stand_In(dir.File("fake ping"), dir.File("runs"));
};

TEST_F(PingHost, NamesAreLookedUpAndDottedAddressesAreNot) {
    plat::Set_Host_Lookup(Loopback_Lookup);
    const struct {
        const char* typed;
        plat::TEchoStatus status;
        const char* pinged; // nullptr: no ping
        int lookups;
    } cases[] = {
        {"converter", plat::TEchoStatus::Reply, "127.0.0.1", 1},
        {" converter ", plat::TEchoStatus::Reply, "127.0.0.1", 1},
        {"192.168.002.205", plat::TEchoStatus::Reply, "192.168.2.205", 0},
        {"127.0.0.1", plat::TEchoStatus::Reply, "127.0.0.1", 0},
        {"1.2.3", plat::TEchoStatus::Error, nullptr, 0},
        {"1.2.3.256", plat::TEchoStatus::Error, nullptr, 0},
        {"0x7f.0.0.1", plat::TEchoStatus::Error, nullptr, 0},
        {"conv.invalid", plat::TEchoStatus::Error, nullptr, 0},
        {"", plat::TEchoStatus::Error, nullptr, 0},
    };
    // The record file grows across cases, so runs holds how many pings should be recorded so far.
    size_t runs = 0;
    for (const auto& c : cases) {
        g_lookups = 0;
        const plat::TEchoResult r =
            shell::Ping_Host(QString::fromUtf8(c.typed), plat::TEchoMethod::Ping_Program);
        EXPECT_EQ(r.status, c.status) << c.typed << ": " << r.error.toStdString();
        EXPECT_EQ(g_lookups.load(), c.lookups) << c.typed;
        const auto all = testing_support::Stand_In_Runs(ping.record);
        if (c.pinged) {
            ASSERT_EQ(all.size(), ++runs) << c.typed;
            // The last argument of the latest run is the address that was pinged.
            EXPECT_EQ(all.back().args.last(), QLatin1String(c.pinged)) << c.typed;
        } else {
            EXPECT_EQ(all.size(), runs) << c.typed << ": nothing sent";
        }
    }
}

TEST_F(PingHost, ALookUpThatOutlastsTheWaitIsAnErrorAndSendsNothing) {
    plat::Set_Host_Lookup(Slow_Lookup);
    // The third argument is the wait in ms; the lookup takes longer, so the result is Error and
    // the script never runs.
    const plat::TEchoResult r =
        shell::Ping_Host(QStringLiteral("slow"), plat::TEchoMethod::Ping_Program, 100);
    EXPECT_EQ(r.status, plat::TEchoStatus::Error);
    EXPECT_EQ(shell::Ping_Outcome(r), shell::TPing_Outcome::Error);
    EXPECT_TRUE(testing_support::Stand_In_Runs(ping.record).empty());
}

} // namespace
