#include "platform/XmlDoc.h"
#include "shell/UPingExecute_Core.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using shell::Ping_Proposed_Address;

TEST(PingProposal, WithoutConfigurationOrPargenAllParts255) {
    testing_support::TempDir dir;
    QString error;
    EXPECT_EQ(Ping_Proposed_Address(QString(), &error), "255.255.255.255");
    EXPECT_EQ(Ping_Proposed_Address("/", &error), "255.255.255.255");
    EXPECT_EQ(Ping_Proposed_Address(dir.File("Plant 1"), &error), "255.255.255.255");
}

TEST(PingProposal, JoinsTheFourAddressElementsOfPargen) {
    testing_support::TempDir dir;
    dir.Write("My Plant/pargen.xml",
              "<PARGEN><Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2><Eth_IP3>2</Eth_IP3>"
              "<Eth_IP4>205</Eth_IP4></PARGEN>");
    QString error;
    EXPECT_EQ(Ping_Proposed_Address(dir.File("My Plant"), &error), "192.168.2.205");
}

TEST(PingProposal, MissingElementGives255AndTextsStayAsStored) {
    testing_support::TempDir dir;
    dir.Write("P/pargen.xml",
              "<Root><Eth_IP4>9</Eth_IP4><Eth_IP1>10</Eth_IP1><Eth_IP2> 1</Eth_IP2></Root>");
    QString error;
    EXPECT_EQ(Ping_Proposed_Address(dir.File("P"), &error), "10. 1.255.9");
}

TEST(PingProposal, MalformedPargenGivesTheParserMessage) {
    testing_support::TempDir dir;
    dir.Write("P/pargen.xml", "<PARGEN><Eth_IP1>10</Eth_IP1>");
    QString error;
    EXPECT_FALSE(Ping_Proposed_Address(dir.File("P"), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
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
