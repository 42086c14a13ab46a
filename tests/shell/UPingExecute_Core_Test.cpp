#include "platform/XmlDoc.h"
#include "shell/UPingExecute_Core.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using shell::Ping_Proposed_Address;

// The address proposed from the configuration's pargen.xml: its four address elements as
// stored, 255 for each one missing, all 255 without a configuration or pargen.xml, and the
// parser's message for a malformed file.
TEST(PingProposal, FromThePargenFileOfTheConfiguration) {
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
        if (c.folder)
            folder = c.folder[0] == '/' ? QString::fromUtf8(c.folder) : dir.File(c.folder);
        if (c.pargen) dir.Write(QString::fromUtf8(c.folder) + "/pargen.xml", c.pargen);
        QString error;
        const std::optional<QString> proposed = Ping_Proposed_Address(folder, &error);
        if (c.proposed) {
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
    const auto r = shell::Device_Echo_Request("10.0.0.1");
    EXPECT_EQ(r.address, "10.0.0.1");
    EXPECT_EQ(r.data, QByteArray("10.0.0.1"));
    EXPECT_EQ(r.packetSize, 1024);
    EXPECT_EQ(r.timeoutMs, 5000);
    EXPECT_EQ(r.sequence, 0);
}

} // namespace
