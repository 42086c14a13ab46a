/*
 * Drives the communication-parameter checks from tables. Each case starts from a device type's
 * file defaults, requires that they pass, overwrites some fields with text, and expects the number
 * of the first message the check returns, or 0 when every field passes. Device type 15 goes
 * through ParGen2_Check and every other type through Pargen_Check. Cases with two bad fields fix
 * the order in which fields are checked. A last test fixes how Check_Int64 and Check_Int parse
 * text and what they return for text they refuse.
 */
#include "shell/Upargen_Checks.h"

#include <gtest/gtest.h>

using shell::TPargen_Fields;

namespace {

// One check case; gtest prints it through PrintTo below when the case fails.
struct Bad {
    // Device type handed to Pargen_File_Defaults and to the check; 15 selects ParGen2_Check.
    int dt;
    // Applied in list order, after the defaults are loaded.
    std::vector<std::pair<const char*, const char*>> set; // field -> value ("1"/"0" for boxes)
    int text;                                             // expected first message, 0 = passes
};

// Prints the device type and each overridden field, so a failing case names its inputs instead of
// raw bytes.
void PrintTo(const Bad& b, std::ostream* os) {
    *os << "dt " << b.dt << ":";
    for (const auto& [f, v] : b.set)
        *os << " " << f << "='" << v << "'";
}

// Each instantiation below runs ReportsTheFirstInvalidFieldOnly once per Bad value.
class PargenChecks : public ::testing::TestWithParam<Bad> {};

TEST_P(PargenChecks, ReportsTheFirstInvalidFieldOnly) {
    const Bad& b = GetParam();
    TPargen_Fields f = shell::Pargen_File_Defaults(b.dt);
    // The defaults are asserted first, so a nonzero result below can only come from the fields set
    // afterwards; ASSERT stops the case if the defaults fail.
    ASSERT_EQ(b.dt == 15 ? shell::ParGen2_Check(f) : shell::Pargen_Check(b.dt, f), 0)
        << "the defaults must pass";
    for (const auto& [field, value] : b.set)
        f.Set_Text(field, value);
    // Only one number comes back, so with two bad fields the expected number shows which field is
    // checked first.
    EXPECT_EQ(b.dt == 15 ? shell::ParGen2_Check(f) : shell::Pargen_Check(b.dt, f), b.text);
}

// Device ID range is 1 to 125 (message 68). "0x7D" is 125 and passes, while "126", "0" and ""
// fail. Leading spaces are accepted but a trailing space is not, so "  125" passes and "125 "
// fails.
INSTANTIATE_TEST_SUITE_P(
    Common, PargenChecks,
    ::testing::Values(Bad{2, {{"E_Pro_ID", ""}}, 68}, Bad{2, {{"E_Pro_ID", "0x7D"}}, 0},
                      Bad{2, {{"E_Pro_ID", "126"}}, 68}, Bad{2, {{"E_Pro_ID", "0"}}, 68},
                      Bad{9, {{"E_Pro_ID", "abc"}}, 68}, Bad{11, {{"E_Pro_ID", "1"}}, 0},
                      Bad{12, {{"E_Pro_ID", "125 "}}, 68}, Bad{3, {{"E_Pro_ID", "  125"}}, 0}));

// Answer delay accepts 0 to 4294967295, including "$FFFFFFFF"; one more, a negative number or a
// word gives 69. E_Prog_SM4 "x" with E_Pro_ID "0" gives 68, not 77, so the device ID is checked
// before the mask. Port 0 passes, 65536 gives 82 and 10000 gives 83.
INSTANTIATE_TEST_SUITE_P(Modbus, PargenChecks,
                         ::testing::Values(Bad{0, {{"E_Answer_Delay", "4294967295"}}, 0},
                                           Bad{0, {{"E_Answer_Delay", "4294967296"}}, 69},
                                           Bad{0, {{"E_Answer_Delay", "-1"}}, 69},
                                           Bad{0, {{"E_Answer_Delay", "soon"}}, 69},
                                           Bad{0, {{"E_Answer_Delay", "$FFFFFFFF"}}, 0},
                                           Bad{0, {{"E_Prog_IP1", "256"}}, 70},
                                           Bad{0, {{"E_Prog_SM4", "x"}}, 77},
                                           Bad{0, {{"E_Prog_SM4", "x"}, {"E_Pro_ID", "0"}}, 68},
                                           Bad{1, {{"E_ModTCPSlave_IP2", "300"}}, 71},
                                           Bad{1, {{"E_ModTCPSlave_GAT4", "-1"}}, 81},
                                           Bad{1, {{"E_ModTCPSlave_Port", "65536"}}, 82},
                                           Bad{1, {{"E_ModTCPSlave_Port", "10000"}}, 83},
                                           Bad{1, {{"E_ModTCPSlave_Port", "0"}}, 0}));

// For device type 2 the gateway octets are checked even with CB_Eth_En_GAT unticked (80). The
// companion port must differ from the Ethernet port: "502" equals the default port and gives 89,
// and "0x258" is 600, equal to a port set to 600. The PROFINET port must be exactly 34964, so
// "34965", "502" and "" all give 96.
INSTANTIATE_TEST_SUITE_P(
    Ethernet, PargenChecks,
    ::testing::Values(
        Bad{2, {{"E_Eth_IP1", "256"}}, 70}, Bad{2, {{"E_Eth_IP4", ""}}, 73},
        Bad{2, {{"E_Eth_SM1", "x"}}, 74}, Bad{2, {{"E_Eth_SM3", "999"}}, 76},
        Bad{2, {{"CB_Eth_En_GAT", "0"}, {"E_Eth_GAT3", "300"}}, 80},
        Bad{2, {{"E_Eth_GAT1", "300"}}, 78}, Bad{3, {{"E_Eth_Port", "70000"}}, 82},
        Bad{2, {{"E_Eth_Port", "10000"}}, 83}, Bad{2, {{"E_Eth_Comp_IP1", "256"}}, 84},
        Bad{2, {{"E_Eth_Comp_IP4", "x"}}, 87}, Bad{2, {{"E_Eth_Comp_Port", "65536"}}, 88},
        Bad{2, {{"E_Eth_Comp_Port", "502"}}, 89},
        Bad{3, {{"E_Eth_Port", "600"}, {"E_Eth_Comp_Port", "0x258"}}, 89},
        Bad{2, {{"E_Eth_Comp_Port", "10000"}}, 90}, Bad{4, {{"E_EthNetIP_SM2", "256"}}, 75},
        Bad{4, {{"E_EthNetIP_NByteIN", "501"}}, 91}, Bad{4, {{"E_EthNetIP_NByteOUT", "-5"}}, 92},
        Bad{4, {{"E_EthNetIP_NByteOUT", "0"}}, 0}, Bad{6, {{"E_PROFINET_GAT2", "256"}}, 79},
        Bad{6, {{"E_PROFINET_Port", "34965"}}, 96}, Bad{16, {{"E_PROFINET_Port", "502"}}, 96},
        Bad{1006, {{"E_PROFINET_Port", ""}}, 96}));

// The CANopen delay is checked only when CB_Net_Ope_CANopen is ticked: 300 passes unticked and
// gives 408 ticked. Device types 11 and 12 pass with E_Prog_IP1 "999" and CB_Baud_CAN "-1", so
// those fields are not checked for them.
INSTANTIATE_TEST_SUITE_P(
    DeviceNetCanopen, PargenChecks,
    ::testing::Values(Bad{5, {{"E_DN_ID", "64"}}, 93}, Bad{10, {{"E_DN_ByteIN", "456"}}, 94},
                      Bad{10, {{"E_DN_ByteOUT", "x"}}, 95}, Bad{5, {{"E_Prog_IP3", "256"}}, 72},
                      Bad{8, {{"E_ID_CANopen", "0"}}, 407}, Bad{13, {{"E_ID_CANopen", "128"}}, 407},
                      Bad{8, {{"CB_Net_Ope_CANopen", "0"}, {"E_NO_Delay_CANopen", "300"}}, 0},
                      Bad{8, {{"CB_Net_Ope_CANopen", "1"}, {"E_NO_Delay_CANopen", "300"}}, 408},
                      Bad{13, {{"E_SDO_TO_CANopen", "100001"}}, 409},
                      Bad{8, {{"E_Prog_SM2", "256"}}, 75}, Bad{11, {{"E_Prog_IP1", "999"}}, 0},
                      Bad{12, {{"CB_Baud_CAN", "-1"}}, 0}));

// Device identifier 65536 passes and 65537 gives 406. The serial station ID is checked even with
// CB_BACnet_Type 0, where 200 gives 1098.
INSTANTIATE_TEST_SUITE_P(
    Bacnet, PargenChecks,
    ::testing::Values(Bad{7, {{"E_BACnet_IP3", "256"}}, 72},
                      Bad{7, {{"E_BACnet_Port", "10000"}}, 405},
                      Bad{7, {{"E_BACnet_Port", "65536"}}, 405},
                      Bad{7, {{"E_BACnet_Dev_Ident", "65537"}}, 406},
                      Bad{7, {{"E_BACnet_Dev_Ident", "65536"}}, 0},
                      Bad{7, {{"CB_BACnet_Type", "0"}, {"E_BACnet_Slave_Ser_ID", "200"}}, 1098},
                      Bad{7, {{"E_BACnet_Slave_Ser_MaxMaster", "0"}}, 1099},
                      Bad{7, {{"E_BACnet_Slave_Ser_MaxInfoFrames", "101"}}, 1100},
                      Bad{7, {{"E_BACnet_Ser_Dev_Ide", "4194304"}}, 1101},
                      Bad{7, {{"E_BACnet_Ser_Network", "65535"}}, 1102}));

// The BACnet master model: the address and mask octets go into the bank header and are
// refused above 255; every other field of its two groups is stored as typed, whichever BACnet
// type is selected.
INSTANTIATE_TEST_SUITE_P(
    BacnetMaster, PargenChecks,
    ::testing::Values(Bad{9, {{"E_IP1", "300"}}, 70}, Bad{9, {{"E_IP1", "10123"}}, 70},
                      Bad{9, {{"E_IP4", ""}}, 73}, Bad{9, {{"E_SM2", "256"}}, 75},
                      Bad{9, {{"CB_BACnet_Type", "1"}, {"E_SM4", "-1"}}, 77},
                      Bad{9, {{"E_IP1", "999"}, {"E_Pro_ID", "0"}}, 68},
                      Bad{9, {{"E_PORT", "10000"}}, 0}, Bad{9, {{"E_PORT", "65536"}}, 0},
                      Bad{9, {{"E_PORT", "x"}}, 0},
                      Bad{9, {{"CB_EN_GAT", "1"}, {"E_GAT3", "300"}}, 0},
                      Bad{9, {{"CB_EN_GAT", "0"}, {"E_GAT1", "-1"}}, 0},
                      Bad{9, {{"E_BACnet_Dev_Ide", "65537"}}, 0},
                      Bad{9, {{"Edit1", ""}, {"E_BACnet_Ser_Name_Station", ""}}, 0},
                      Bad{9, {{"CB_BACnet_Type", "1"}, {"E_BACnet_Ser_ID", "128"}}, 0},
                      Bad{9, {{"CB_BACnet_Type", "1"}, {"E_BACnet_Ser_MaxMaster", "0"}}, 0},
                      Bad{9, {{"E_BACnet_Ser_MaxInfoFrames", "101"}}, 0},
                      Bad{9, {{"E_PORT", "10000"}, {"E_SM3", "256"}}, 76}));

// Gateway and DNS octets count only when their box is ticked, and password and TLS key text are
// not checked. Poll time 10000000 passes and 10000001 gives 2392.
INSTANTIATE_TEST_SUITE_P(
    Iec61850, PargenChecks,
    ::testing::Values(
        Bad{14, {{"E_IEC61850_Server_IP1", "256"}}, 1120},
        Bad{14, {{"E_IEC61850_Server_IP4", "x"}}, 1123},
        Bad{14, {{"E_IEC61850_Server_SM2", "256"}}, 1125},
        Bad{14, {{"CB_IEC61850_Server_En_GAT", "0"}, {"E_IEC61850_Server_GAT1", "garbage"}}, 0},
        Bad{14, {{"CB_IEC61850_Server_En_GAT", "1"}, {"E_IEC61850_Server_GAT2", "256"}}, 1129},
        Bad{14, {{"CB_IEC61850_Server_En_DNS", "0"}, {"E_IEC61850_Server_DNS4", "-1"}}, 0},
        Bad{14, {{"CB_IEC61850_Server_En_DNS", "1"}, {"E_IEC61850_Server_DNS4", "-1"}}, 1140},
        Bad{14, {{"E_IEC61850_Server_Port", "10000"}}, 1141},
        Bad{14, {{"E_IEC61850_Server_Password", ""}, {"E_TLS_Server_Key", "??"}}, 0},
        Bad{14, {{"E_NTP_PollTime", "10000001"}}, 2392},
        Bad{14, {{"E_NTP_PollTime", "10000000"}}, 0}));

// Gateway octets are checked only when CB_Ethernet_En_GAT is ticked, and the MQTT port and
// keep-alive fields are not checked at all. The last case shows that the device ID is checked
// before the IP octets.
INSTANTIATE_TEST_SUITE_P(
    Mqtt, PargenChecks,
    ::testing::Values(
        Bad{15, {{"E_PROFIBUS_Master_ID_Device", "126"}}, 1785},
        Bad{15, {{"E_Ethernet_IP2", "256"}}, 1787}, Bad{15, {{"E_Ethernet_SM4", "x"}}, 1793},
        Bad{15, {{"CB_Ethernet_En_GAT", "0"}, {"E_Ethernet_GAT1", "x"}}, 0},
        Bad{15, {{"CB_Ethernet_En_GAT", "1"}, {"E_Ethernet_GAT1", "x"}}, 1794},
        Bad{15, {{"CB_Ethernet_DNS", "1"}, {"E_Ethernet_DNS3", "256"}}, 1800},
        Bad{15, {{"E_NTP_Poll_Time", "-1"}}, 1804},
        Bad{15, {{"E_MQTT_Server_Port", "99999"}, {"E_MQTT_Keep_Alive", "x"}}, 0},
        Bad{15, {{"E_Ethernet_IP1", "300"}, {"E_PROFIBUS_Master_ID_Device", "0"}}, 1785}));

// Check_Int64 accepts leading spaces and a 0x prefix. It returns 4294967296, one above the
// answer-delay limit, for a trailing space, empty text or a value too large for 64 bits. Check_Int
// returns -1 for empty text and for 2147483648, one above the largest 32-bit int.
TEST(CheckNumbers, SixtyFourBitRule) {
    EXPECT_EQ(shell::Check_Int64("4294967295"), 4294967295LL);
    EXPECT_EQ(shell::Check_Int64("  0x10"), 16);
    EXPECT_EQ(shell::Check_Int64("-3"), -3);
    EXPECT_EQ(shell::Check_Int64("1 "), 4294967296LL);
    EXPECT_EQ(shell::Check_Int64(""), 4294967296LL);
    EXPECT_EQ(shell::Check_Int64("99999999999999999999"), 4294967296LL);
    EXPECT_EQ(shell::Check_Int(""), -1);
    EXPECT_EQ(shell::Check_Int("2147483648"), -1);
}

} // namespace
