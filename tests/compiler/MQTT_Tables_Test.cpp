// bank2.bin of the MQTT client (device type 15): the client record, the texts behind it, the
// subscribe and publish sides. Expected bytes are decoded by hand from the block layout
// (base address 0x88000, the empty text at offset 173).
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"

#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// Address of the first byte of the image; BrokerAddressAlone expects bank.bin to hold it at offset
// 1424. Every address below is Base plus an image offset.
constexpr uint32_t Base = 0x88000;
// The zero byte right after the 173-byte client record; absent texts point here with length 0.
constexpr uint32_t E = Base + 173;

// Full_Pargen with the extra keys appended behind it.
TKeys Keys(const TKeys& more) {
    TKeys keys = Full_Pargen();
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Writes MQTT_Set_Topic.xml with the publish rows and the subscribe rows in their own sections;
// either may be empty.
void Topics(const TConf& conf, const QString& publish, const QString& subscribe) {
    conf.Write(QStringLiteral("MQTT_Set_Topic.xml"),
               QStringLiteral("<MQTT_Set_Topic><MQTT_Publish>%1</MQTT_Publish>"
                              "<MQTT_Subscribe>%2</MQTT_Subscribe></MQTT_Set_Topic>")
                   .arg(publish, subscribe)
                   .toUtf8());
}

// Compiles for device type 15. A failure is only recorded, and the test goes on with whatever
// bank2.bin holds.
QByteArray Compile(const TConf& conf) {
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 15);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return conf.Read(QStringLiteral("bin/bank2.bin"));
}

// Little-endian writer for expected images.
struct TExpect {
    QByteArray d;
    TExpect& u8(uint32_t v) {
        d += static_cast<char>(v & 0xFF);
        return *this;
    }
    TExpect& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    TExpect& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    TExpect& text(const QByteArray& t) {
        d += t;
        return *this;
    }
    TExpect& zeros(int n) {
        d += QByteArray(n, '\0');
        return *this;
    }
};

TEST(MQTTTables, BrokerAddressAlone) {
    TConf conf;
    conf.Pargen(Keys({{"MQTT_Server_URL", "broker.io"}}));
    const QByteArray image = Compile(conf);
    TExpect x;
    // 0x880AE is Base + 174: the broker text follows E directly.
    x.u32(2).u32(10).u32(0x880AE).u16(1883);
    x.text("MQTC").u32(0).u8(4).zeros(12).u16(0).u8(0).u8(0);
    x.text("MQTW").u32(0).zeros(12).zeros(12).u8(0).u8(0);
    x.zeros(12).zeros(12);                              // user name and password
    x.u32(0).u32(Base).u32(Base).u32(Base);             // no subscribe rule
    x.u32(0).u32(Base);                                 // no publish rule
    x.u32(0).u32(0).u32(E).u32(0);                      // TLS flag, server certificate
    x.u32(0).u32(E).u32(0).u32(E).u32(0).u32(0).u32(E); // client certificate, key, password
    x.u32(E).u32(1000);                                 // NTP
    // The record must be exactly 173 bytes, so that the empty text lands at E.
    ASSERT_EQ(x.d.size(), 173);
    // E itself, then the broker address with its terminator.
    x.u8(0).text(QByteArray("broker.io\0", 10));
    EXPECT_EQ(image, x.d);
    EXPECT_EQ(image.size(), 184);
    // bank.bin holds this image's address at offset 1424.
    EXPECT_EQ(U32(conf.Read(QStringLiteral("bin/bank.bin")), 1424), 0x88000u);
}

TEST(MQTTTables, SubscribeAndPublishRules) {
    TConf conf;
    conf.Pargen(Keys({{"MQTT_Server_URL", "b"}, {"MQTT_Client_ID", "c1"}}));
    Topics(
        conf,
        QStringLiteral("<row Topic=\"p\" Retained=\"y\" QoS=\"2\" OnChange=\"Y\" OnTimer=\"Y\" "
                       "Time=\" 500 \" DataType=\"Int\" Dimension=\"2\" Position=\"3\" "
                       "ID_PROFIBUS=\"6\" Mnemonic=\"\"/>"),
        QStringLiteral("<row Topic=\"t/&#10;x\" Retained=\"N\" QoS=\"1\" DataType=\" base64 \" "
                       "Position=\"2\" ID_PROFIBUS=\"5\" Template=\"a&#10;b\" Mnemonic=\"m\"/>"));
    const QByteArray image = Compile(conf);
    ASSERT_EQ(image.size(), 289);
    // Descriptor of the client id at 23: the text at 176, two bytes.
    EXPECT_EQ(image.mid(23, 12), TExpect().u32(Base + 176).u32(2).u32(Base + 176).d);
    // The rule fields at 97: one subscribe rule with fields pointing at Base + 179, 195 and 199,
    // then one publish rule at Base + 230.
    EXPECT_EQ(
        image.mid(97, 24),
        TExpect().u32(1).u32(Base + 179).u32(Base + 195).u32(Base + 199).u32(1).u32(Base + 230).d);
    EXPECT_EQ(image.mid(174, 5), QByteArray("b\0c1\0", 5));
    EXPECT_EQ(image.mid(179, 12), TExpect().u32(Base + 191).u32(3).u32(Base + 191).d);
    // The character reference &#10; in the topic is dropped, so t/x has length 3.
    EXPECT_EQ(image.mid(191, 4), QByteArray("t/x\0", 4)) << "line breaks left out";
    EXPECT_EQ(image.mid(195, 4), TExpect().u32(1).d);
    // Position 2 and ID_PROFIBUS 5 share one field, with position in the low half: 0x00050002. The
    // template address is Base + 226.
    EXPECT_EQ(image.mid(199, 27),
              TExpect().u32(0x00050002).u32(4).u32(3).u32(Base + 226).u32(E).u32(0).u16(0).u8(0).d);
    EXPECT_EQ(image.mid(226, 4), QByteArray("a\nb\0", 4)) << "a subscribe template keeps them";
    // The publish entry: topic p at Base + 279 with length 1, then Retained y as byte 1 and QoS 2.
    // Position 3 and ID_PROFIBUS 6 pack into 0x00060003, followed by Dimension 2 and type 1 for
    // Int. Time is trimmed to 500, and options are 5, OnChange 1 plus OnTimer 4.
    EXPECT_EQ(image.mid(230, 49), TExpect()
                                      .u32(E)
                                      .u32(Base + 279)
                                      .u32(1)
                                      .u32(Base + 279)
                                      .u8(1)
                                      .u32(2)
                                      .u32(E)
                                      .u32(Base + 281)
                                      .u32(0)
                                      .u32(0x00060003)
                                      .u16(2)
                                      .u16(1)
                                      .u32(500)
                                      .u32(5)
                                      .d);
    // Without a Template attribute the publish entry points at the text $VALUE$.
    EXPECT_EQ(image.mid(279), QByteArray("p\0$VALUE$\0", 10));
}

TEST(MQTTTables, PublishOptionsAndTypes) {
    struct TCase {
        const char* attributes;
        uint32_t timer;
        uint32_t options;
        uint16_t type;
        uint16_t length;
    };
    // OnTimer N leaves the timer 0 even when a Time is given. An unreadable Time gives 0 while
    // OnTimer still sets option 4, and OnCMD sets 2. Dimension sets the length, which is 4 when
    // absent; float is type 2, while Bool or no type gives 0.
    const TCase cases[] = {
        {"OnTimer=\"N\" Time=\"500\"", 0, 0, 0, 4},
        {"OnCMD=\"y\" DataType=\"float\" Dimension=\"8\"", 0, 2, 2, 8},
        {"OnTimer=\"Y\" Time=\"soon\" DataType=\"Bool\"", 0, 4, 0, 4},
    };
    for (const TCase& c : cases) {
        TConf conf;
        conf.Pargen(Full_Pargen());
        Topics(conf,
               QStringLiteral("<row Topic=\"p\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\" %1/>")
                   .arg(QLatin1String(c.attributes)),
               {});
        // The test reads the publish entry at offset 174, with its fields at entry offsets 37 to
        // 48.
        const QByteArray entry = Compile(conf).mid(174, 49);
        EXPECT_EQ(U16(entry, 37), c.length) << c.attributes;
        EXPECT_EQ(U16(entry, 39), c.type) << c.attributes;
        EXPECT_EQ(U32(entry, 41), c.timer) << c.attributes;
        EXPECT_EQ(U32(entry, 45), c.options) << c.attributes;
    }
}

TEST(MQTTTables, ClientKeyOnlyWithClientAuthentication) {
    const TKeys tls = {{"TLS_Enable", "1"},
                       {"TLS_Client_Auth_Certificate", "CERT"},
                       {"TLS_Client_Auth_Key", "KEYTEXT"},
                       {"TLS_Client_Auth_Key_Password", "PASSWORD"}};
    TConf off;
    off.Pargen(Keys(tls));
    const QByteArray without = Compile(off);
    // Without TLS_En_Client_Auth the key and its password are not written at all.
    EXPECT_FALSE(without.contains("KEYTEXT"));
    EXPECT_FALSE(without.contains("PASSWORD"));
    // The key address at 149 and the key password address at 161 point at E, with key length 0 at
    // 153.
    EXPECT_EQ(U32(without, 149), E);
    EXPECT_EQ(U32(without, 153), 0u);
    EXPECT_EQ(U32(without, 161), E);

    TConf on;
    TKeys keys = tls;
    keys.push_back({"TLS_En_Client_Auth", "1"});
    on.Pargen(Keys(keys));
    const QByteArray with = Compile(on);
    // Texts: CERT at 174, the key at 179, its password at 187.
    EXPECT_EQ(U32(with, 137), 1u);
    EXPECT_EQ(U32(with, 141), Base + 174);
    EXPECT_EQ(U32(with, 149), Base + 179);
    EXPECT_EQ(U32(with, 153), 7u);
    EXPECT_EQ(U32(with, 161), Base + 187);
    // CERT with its terminator ends at 178, so the 7-byte key starts at 179 and its password at
    // 187.
    EXPECT_EQ(with.mid(174), QByteArray("CERT\0KEYTEXT\0PASSWORD\0", 22));
}

// A whole MQTT_Set_Topic.xml to refuse, and a part of the expected message.
struct TRefusal {
    const char* name;
    QString file;
    QString expected;
};

// Names the parameter in gtest output.
void PrintTo(const TRefusal& c, std::ostream* os) {
    *os << c.name;
}

class MQTTRefusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(MQTTRefusal, RefusesAndWritesNothing) {
    TConf conf;
    conf.Pargen(Full_Pargen());
    conf.Write(QStringLiteral("MQTT_Set_Topic.xml"), GetParam().file.toUtf8());
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 15);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(GetParam().expected)) << r.error.toStdString();
    // A refused compile leaves no bin directory.
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
}

// A publish row needs Mnemonic, a subscribe row needs Topic and a numeric QoS, and both sections
// must be present.
INSTANTIATE_TEST_SUITE_P(
    Files, MQTTRefusal,
    ::testing::Values(
        TRefusal{"PublishWithoutMnemonic",
                 QStringLiteral("<M><MQTT_Publish><row Topic=\"p\" Retained=\"N\" QoS=\"0\"/>"
                                "</MQTT_Publish><MQTT_Subscribe/></M>"),
                 QStringLiteral("\"Mnemonic\"")},
        TRefusal{"QoSNotANumber",
                 QStringLiteral("<M><MQTT_Publish/><MQTT_Subscribe><row Topic=\"t\" QoS=\"high\"/>"
                                "</MQTT_Subscribe></M>"),
                 QStringLiteral("\"QoS\"")},
        TRefusal{"SubscribeWithoutTopic",
                 QStringLiteral("<M><MQTT_Publish/><MQTT_Subscribe><row QoS=\"1\"/>"
                                "</MQTT_Subscribe></M>"),
                 QStringLiteral("\"Topic\"")},
        TRefusal{"MissingSection", QStringLiteral("<M><MQTT_Publish/></M>"),
                 QStringLiteral("MQTT_Set_Topic.xml: the section \"MQTT_Subscribe\" is missing.")}),
    [](const ::testing::TestParamInfo<TRefusal>& p) { return std::string(p.param.name); });

} // namespace
