// The 2048-byte parameter blocks of device types 7, 14, 15 and of the second hardware
// variant of 6 and 1006, and the pargen.xml records of the IEC 61850 and MQTT models.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc_State.h"

#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// The pargen keys every test here starts from. Profi_ID 7 decides where the master's station
// record lands.
TKeys Common() {
    return {{"Profi_ID", "7"}, {"Profi_Baud", "6"}, {"Profi_Sync", "1"}, {"Profi_Freeze", "1"}};
}

// Appends more after keys. keys is taken by value, so the caller's list stays untouched.
TKeys Plus(TKeys keys, const TKeys& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

TKeys Bacnet_Eth() {
    return {{"Eth_IP1", "10"},  {"Eth_IP2", "1"},   {"Eth_IP3", "2"},  {"Eth_IP4", "3"},
            {"Eth_SM1", "255"}, {"Eth_SM2", "255"}, {"Eth_SM3", "0"},  {"Eth_SM4", "0"},
            {"Eth_GAT1", "10"}, {"Eth_GAT2", "1"},  {"Eth_GAT3", "2"}, {"Eth_GAT4", "254"},
            {"Eth_EN_GAT", "1"}};
}

// Builds a fresh compile state, runs Compile_Banks and returns the bank buffer. Each call replaces
// the static state, so a pointer handed out through keep is valid only until the next call.
QByteArray Bank_Of(const TConf& conf, int dt, TCompile_State** keep = nullptr) {
    static std::unique_ptr<TCompile_State> last;
    last = std::make_unique<TCompile_State>(conf.Dir(), dt);
    Compile_Banks(*last);
    if (keep) *keep = last.get();
    return last->Bank_Buffer.Data();
}

TEST(BACnetBlock, BacnetIpDefaults) {
    TConf conf;
    conf.Pargen(Plus(
        Common(), Plus(Bacnet_Eth(), {{"BACnet_EN_FDR", "1"}, {"BACnet_Desc_Chars_Limit", "1"}})));
    TCompile_State* s = nullptr;
    const QByteArray b = Bank_Of(conf, 7, &s);
    // For device type 7 the 2048-byte block is followed by the 2560-byte station buffer of 20-byte
    // records.
    ASSERT_EQ(b.size(), 2048 + 2560);
    EXPECT_EQ(U32(b, 0), 125000u);
    EXPECT_EQ(U32(b, 12), 9600u);
    EXPECT_EQ(U16(b, 16), 0);
    EXPECT_EQ(U32(b, 20), 0u);
    EXPECT_EQ(b.mid(40, 12), Bytes({10, 1, 2, 3, 255, 255, 0, 0, 10, 1, 2, 254}));
    EXPECT_EQ(U16(b, 52), 10000);
    EXPECT_EQ(U16(b, 54), 10001);
    EXPECT_EQ(U16(b, 56), 10001);
    EXPECT_EQ(U16(b, 58), 0xC0);
    EXPECT_EQ(U32(b, 60), 9600u);
    // Without Eth_PORT, the port at 104 is 47808.
    EXPECT_EQ(U16(b, 104), 47808) << "no Eth_PORT";
    EXPECT_EQ(U32(b, 168), 1u);
    // Without BACnet_Device_Name, the 16-byte name field holds bacnet_name1 padded with zeros.
    EXPECT_EQ(b.mid(588, 16), QByteArray("bacnet_name1") + QByteArray(4, '\0'));
    EXPECT_EQ(U32(b, 604), 2u);
    EXPECT_EQ(U32(b, 608), 0x4F700u);
    EXPECT_EQ(U8(b, 620), 7);
    EXPECT_EQ(U32(b, 624), 500000u);
    EXPECT_EQ(U32(b, 628), 0x300u);
    // The last 4 bytes of the block hold the byte sum of bytes 0 to 2043.
    EXPECT_EQ(U32(b, 2044), Byte_Sum(b, 0, 2044));
    EXPECT_EQ(s->BACnet_Desc_Chars_Limit, 1);
    // 7 * 20 is the record of station 7, the Profi_ID, in the buffer after the block.
    EXPECT_EQ(U8(b, 2048 + 7 * 20), 1) << "the master's station record follows the block";
}

// BACnet_Type 1 with no baud rate key: 9600 stays at 12, and Eth_PORT 999 does not reach offset
// 104.
TEST(BACnetBlock, MstpWithoutBaudrate) {
    TConf conf;
    conf.Pargen(Plus(Common(), Plus(Bacnet_Eth(), {{"BACnet_Type", "1"},
                                                   {"BACnet_Ser_Parity", "2"},
                                                   {"BACnet_Ser_ID", "300"},
                                                   {"BACnet_Ser_DEV_IDE", "1234"},
                                                   {"BACnet_Ser_NAME_STA", "Station"},
                                                   {"Eth_PORT", "999"}})));
    const QByteArray b = Bank_Of(conf, 7);
    EXPECT_EQ(U32(b, 12), 9600u);
    EXPECT_EQ(U16(b, 16), 8);
    EXPECT_EQ(U16(b, 18), 2);
    EXPECT_EQ(U32(b, 20), 1u);
    EXPECT_EQ(U16(b, 104), 47808);
    EXPECT_EQ(U32(b, 328), 1234u);
    EXPECT_EQ(U8(b, 332), 44) << "lowest byte of 300";
    EXPECT_EQ(U8(b, 333), 1);
    EXPECT_EQ(U8(b, 334), 1);
    EXPECT_EQ(U16(b, 336), 1);
    EXPECT_EQ(b.mid(588, 16), QByteArray("Station") + QByteArray(9, '\0'));
}

// abcdefghijklmnopq has 17 characters, one more than the 16-byte field. The compile throws instead
// of cutting it.
TEST(BACnetBlock, NameLongerThanItsFieldIsRefused) {
    TConf conf;
    conf.Pargen(Plus(Common(), Plus(Bacnet_Eth(), {{"BACnet_Device_Name", "abcdefghijklmnopq"}})));
    TCompile_State s(conf.Dir(), 7);
    EXPECT_THROW(Compile_Banks(s), TCompile_Error);
}

TEST(ParGenBlock, IEC61850Addresses) {
    TConf conf;
    conf.Pargen(Plus(Common(), {{"IEC61850_Server_IP1", "172"},
                                {"IEC61850_Server_GAT4", "9"},
                                {"IEC61850_Server_EN_GAT", "1"},
                                {"IEC61850_Server_EN_DNS", "0"},
                                {"IEC61850_Server_DNS1", "1"},
                                {"NTP_Server_URL", "pool.ntp.org"}}));
    TCompile_State* s = nullptr;
    const QByteArray b = Bank_Of(conf, 14, &s);
    ASSERT_EQ(b.size(), 2048);
    EXPECT_EQ(U32(b, 0), 125000u);
    EXPECT_EQ(U32(b, 4), 125000u);
    EXPECT_EQ(U32(b, 12), 9600u);
    EXPECT_EQ(b.mid(40, 12), Bytes({172, 168, 2, 205, 255, 255, 255, 0, 192, 168, 2, 9}));
    EXPECT_EQ(U16(b, 52), 10000);
    EXPECT_EQ(U16(b, 54), 0);
    // With an NTP server text the word at 60 is 0x88000; without one it is 0, as the next test
    // shows.
    EXPECT_EQ(U32(b, 60), 0x88000u);
    EXPECT_EQ(U32(b, 64), 1000u);
    EXPECT_EQ(U8(b, 129), 7);
    EXPECT_EQ(U32(b, 412), 500000u);
    EXPECT_EQ(U8(b, 427), 2);
    // DNS is disabled, so the four bytes at 1420 are zero even though DNS1 is set.
    EXPECT_EQ(b.mid(1420, 4), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(U32(b, 1512), 0x88400u);
    EXPECT_EQ(U32(b, 1588), 0x300u);
    EXPECT_EQ(U32(b, 1596), 0x80000u);
    EXPECT_EQ(U32(b, 2044), Byte_Sum(b, 0, 2044));
    EXPECT_EQ(s->NTP_Server_Text, QStringLiteral("pool.ntp.org"));
    // With no port key, the server port is 102.
    EXPECT_EQ(s->IEC61850.port, 102);
}

TEST(ParGenBlock, IEC61850DnsFallbacks) {
    TConf conf;
    conf.Pargen(Plus(Common(), {{"IEC61850_Server_EN_DNS", "1"}, {"IEC61850_Server_DNS2", "x?"}}));
    const QByteArray b = Bank_Of(conf, 14);
    EXPECT_EQ(b.mid(1420, 4), Bytes({8, 168, 8, 8}))
        << "missing: 8; not a number: 168 for the second";
    EXPECT_EQ(b.mid(48, 4), Bytes({255, 255, 255, 255})) << "gateway off";
    EXPECT_EQ(U32(b, 60), 0u) << "no NTP server text";
}

TEST(ParGenBlock, IEC61850TlsRecord) {
    TConf off;
    off.Pargen(Plus(Common(), {{"TLS_Server_Enable", "0"},
                               {"TLS_Server_Key", "KEY"},
                               {"TLS_Server_Server_Certificate", "CERT"},
                               {"TLS_Server_Enable_Known_Cert", "1"},
                               {"IEC61850_Server_Port", "70000"},
                               {"IEC61850_Server_Password", "pw"}}));
    TCompile_State* s = nullptr;
    Bank_Of(off, 14, &s);
    EXPECT_TRUE(s->IEC61850.TLS_Data.key.isEmpty());
    EXPECT_TRUE(s->IEC61850.TLS_Data.Server_Cert.Certificate.isEmpty());
    // The lengths count a terminating zero, so a dropped text has length 1.
    EXPECT_EQ(s->IEC61850.TLS_Data.Key_Length, 1u);
    EXPECT_EQ(s->IEC61850.TLS_Data.Server_Cert.Certificate_Length, 1u);
    EXPECT_EQ(s->IEC61850.TLS_Data.Root_Cert.Certificate_Length, 1u);
    EXPECT_EQ(s->IEC61850.TLS_Data.Known_Cert_En, 0u);
    // 70000 - 65536 = 4464.
    EXPECT_EQ(s->IEC61850.port, 4464) << "lowest 16 bits";
    EXPECT_EQ(s->IEC61850.Password, QStringLiteral("pw"));

    TConf on;
    on.Pargen(Plus(Common(), {{"TLS_Server_Enable", "1"},
                              {"TLS_Server_Key", QStringLiteral("k\u00e9")},
                              {"TLS_Server_Key_Password", "kp"},
                              {"TLS_Server_Server_Certificate", "SRV"},
                              {"TLS_Server_Root_Certificate", "ROOT"},
                              {"TLS_Server_Enable_Known_Cert", "1"}}));
    // TLS with the known-certificate option compiles only with an enabled known certificate.
    on.Write(QStringLiteral("TLS_Known_Cert.xml"),
             QByteArray("<TLS_Known_Cert><row Enable=\"Y\" Certificate=\"C\"/></TLS_Known_Cert>"));
    Bank_Of(on, 14, &s);
    EXPECT_EQ(s->IEC61850.TLS_Data.Key_Length, 4u) << "k, two UTF-8 bytes, the zero";
    EXPECT_EQ(s->IEC61850.TLS_Data.Key_Password, QStringLiteral("kp"));
    // The lengths include the zero: ROOT gives 4 + 1, SRV gives 3 + 1.
    EXPECT_EQ(s->IEC61850.TLS_Data.Root_Cert.Certificate_Length, 5u);
    EXPECT_EQ(s->IEC61850.TLS_Data.Server_Cert.Certificate_Length, 4u);
    EXPECT_EQ(s->IEC61850.TLS_Data.Known_Cert_En, 1u);
}

TEST(ParGenBlock, MQTT) {
    TConf conf;
    conf.Pargen(Plus(Common(), {{"Ethernet_EN_DNS", "0"},
                                {"Ethernet_DNS1", "1"},
                                {"Ethernet_EN_GAT", "1"},
                                {"MQTT_Server_URL", "broker"},
                                {"MQTT_Client_ID", "client"},
                                {"MQTT_Will_QoS", "2"},
                                {"TLS_Enable", "1"},
                                {"NTP_Server_URL", "ntp"}}));
    TCompile_State* s = nullptr;
    const QByteArray b = Bank_Of(conf, 15, &s);
    ASSERT_EQ(b.size(), 2048);
    EXPECT_EQ(b.mid(40, 12), Bytes({192, 168, 0, 10, 255, 255, 255, 0, 192, 168, 0, 1}));
    EXPECT_EQ(b.mid(1420, 4), Bytes({8, 8, 8, 8}));
    EXPECT_EQ(U16(b, 54), 0);
    EXPECT_EQ(U16(b, 56), 0);
    EXPECT_EQ(U32(b, 1424), 0x88000u);
    EXPECT_EQ(U32(b, 1596), 0x80000u);
    EXPECT_EQ(U32(b, 2044), Byte_Sum(b, 0, 2044));
    EXPECT_EQ(s->MQTT.Mode, 2u);
    // The values pargen.xml leaves out come out as port 1883, poll 10 and MQTT version 4.
    EXPECT_EQ(s->MQTT.Server_Port, 1883);
    EXPECT_EQ(s->MQTT.Time_Poll, 10u);
    EXPECT_EQ(s->MQTT.Server_Address, QStringLiteral("broker"));
    EXPECT_EQ(s->MQTT.Connect_Data.ClientID.CString, QStringLiteral("client"));
    EXPECT_EQ(s->MQTT.Connect_Data.Will.QoS, 2);
    EXPECT_EQ(s->MQTT.Connect_Data.MQTTVersion, 4);
    EXPECT_EQ(s->MQTT.TLS_Flag, 1u);
    EXPECT_EQ(s->MQTT.NTP_Server_Address, QStringLiteral("ntp"));
    EXPECT_EQ(s->MQTT.NTP_Server_Poll, 1000u);
}

// Device type 6: Compile_Banks_MK64 runs after Compile_Banks and fills the separate parameter and
// station buffers.
TEST(MK64Block, SecondHardwareVariant) {
    TConf conf;
    conf.Pargen({{"Profi_ID", "12"},
                 {"Profi_Baud", "9"},
                 {"Profi_Freeze", "1"},
                 {"Eth_IP1", "192"},
                 {"Eth_IP2", "168"},
                 {"Eth_IP3", "1"},
                 {"Eth_IP4", "10"},
                 {"Eth_SM1", "255"},
                 {"Eth_SM2", "255"},
                 {"Eth_SM3", "255"},
                 {"Eth_SM4", "0"},
                 {"Eth_GAT1", "192"},
                 {"Eth_GAT2", "168"},
                 {"Eth_GAT3", "1"},
                 {"Eth_GAT4", "1"},
                 {"Eth_EN_GAT", "1"},
                 {"PROFINET_ENABLE_DIAGNOSTIC", "1"}});
    TCompile_State s(conf.Dir(), 6);
    Compile_Banks(s);
    Compile_Banks_MK64(s);
    const QByteArray b = s.MK64_Par_Buffer.Data();
    ASSERT_EQ(b.size(), 2048);
    EXPECT_EQ(U16(b, 52), 10000);
    EXPECT_EQ(U16(b, 54), 10001);
    EXPECT_EQ(U16(b, 56), 10001);
    EXPECT_EQ(b.mid(40, 12), Bytes({192, 168, 1, 10, 255, 255, 255, 0, 192, 168, 1, 1}));
    EXPECT_EQ(b.mid(80, 16), QByteArray("deviceName1") + QByteArray(5, '\0'));
    EXPECT_EQ(U8(b, 129), 12);
    EXPECT_EQ(U32(b, 384), 1u);
    // Profi_Baud 9 gives 6000000 in this block.
    EXPECT_EQ(U32(b, 412), 6000000u);
    EXPECT_EQ(U8(b, 427), 2);
    // This word is 0x200 here, against 0x300 in the blocks of types 7 and 14.
    EXPECT_EQ(U32(b, 1588), 0x200u);
    EXPECT_EQ(U32(b, 1596), 0x80000u);
    EXPECT_EQ(U32(b, 2044), Byte_Sum(b, 0, 2044));
    const QByteArray st = s.MK64_Station_Buffer.Data();
    ASSERT_EQ(st.size(), 2560);
    // 12 * 20 is the record of station 12, the Profi_ID.
    EXPECT_EQ(U8(st, 12 * 20), 1) << "master record from byte 129";
}

// Profi_Baud 266 lies outside the baud table. Device type 1006 runs the same two steps as 6.
TEST(MK64Block, BaudValueOutsideTheTable) {
    TConf conf;
    conf.Pargen({{"Profi_ID", "12"},
                 {"Profi_Baud", "266"},
                 {"Eth_IP1", "1"},
                 {"Eth_IP2", "1"},
                 {"Eth_IP3", "1"},
                 {"Eth_IP4", "1"},
                 {"Eth_SM1", "1"},
                 {"Eth_SM2", "1"},
                 {"Eth_SM3", "1"},
                 {"Eth_SM4", "1"},
                 {"Eth_GAT1", "1"},
                 {"Eth_GAT2", "1"},
                 {"Eth_GAT3", "1"},
                 {"Eth_GAT4", "1"},
                 {"Eth_EN_GAT", "0"}});
    TCompile_State s(conf.Dir(), 1006);
    Compile_Banks(s);
    // 266 = 0x10A, whose lowest byte is 10.
    EXPECT_EQ(U32(s.Bank_Header.Data(), 60), 115200u)
        << "the header indexes by the lowest byte: 266 gives 10";
    Compile_Banks_MK64(s);
    // As the whole value, 266 lies past the table, and the block then takes 1500000.
    EXPECT_EQ(U32(s.MK64_Par_Buffer.Data(), 412), 1500000u) << "the whole value indexes the table";
    // Eth_EN_GAT 0 puts 255 in all four gateway bytes in place of 1.1.1.1.
    EXPECT_EQ(s.MK64_Par_Buffer.Data().mid(48, 4), Bytes({255, 255, 255, 255}));
}

} // namespace

namespace {

TEST(MK64Block, PargenWithoutParGenRootFallsBack) {
    TConf conf;
    conf.Pargen(Full_Pargen());
    TCompile_State s(conf.Dir(), 6);
    Compile_Banks(s);
    // The second reading looks for the element named Par_Gen; another root gives fallbacks.
    conf.Write(QStringLiteral("pargen.xml"), "<Other><Profi_ID>3</Profi_ID></Other>");
    // Compile_Banks_MK64 reads pargen.xml again, so it sees the rewritten file while the state
    // from the first pass remains.
    Compile_Banks_MK64(s);
    const QByteArray b = s.MK64_Par_Buffer.Data();
    EXPECT_EQ(U8(b, 129), 20);
    EXPECT_EQ(U32(b, 412), 1500000u);
    EXPECT_EQ(b.mid(40, 12), Bytes({192, 168, 0, 5, 255, 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(b.mid(80, 16), QByteArray("deviceName1") + QByteArray(5, '\0'));
    EXPECT_EQ(U8(s.MK64_Station_Buffer.Data(), 20 * 20), 1) << "master 20";
}

} // namespace
