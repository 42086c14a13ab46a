// The 2048-byte header of bank.bin, field by field against layouts written out from the
// documented offsets.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc_State.h"

#include <functional>
#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// The expected header, written field by field.
class TExpected {
  public:
    // The expected header starts as 2048 zero bytes, so any field a test does not set must come
    // out zero.
    TExpected() : d_(2048, '\0') {}
    void U8(int o, uint32_t v) { d_[o] = static_cast<char>(v & 0xFF); }
    // U16 and U32 are built little-endian from the lower sizes. For example, U32(8, 1200) stores
    // 0x4B0 as B0 04 00 00 at offsets 8 to 11.
    void U16(int o, uint32_t v) { U8(o, v), U8(o + 1, v >> 8); }
    void U32(int o, uint32_t v) { U16(o, v), U16(o + 2, v >> 16); }
    void Octets(int o, int a, int b, int c, int e) {
        U8(o, a), U8(o + 1, b), U8(o + 2, c), U8(o + 3, e);
    }
    // Bytes 84 to 339 form a 256-entry map with every entry 0xFF; tests that expect entries
    // overwrite single bytes afterwards.
    void Map_None() {
        for (int i = 0; i < 256; ++i)
            U8(84 + i, 0xFF);
    }
    void Table_Addresses() {
        // Six 32-bit values are written at offsets 472, 476 and so on up to 492.
        const uint32_t a[6] = {0x56000, 0x5A000, 0x5E000, 0x60000, 0x62000, 0x63000};
        for (int i = 0; i < 6; ++i)
            U32(472 + 4 * i, a[i]);
    }
    // The unsigned byte sum of offsets 0 to 2043 is stored at 2044 as a 32-bit little-endian
    // value. It must be the last call, because a field set afterwards would not be counted.
    QByteArray With_Sum() {
        uint32_t sum = 0;
        for (int i = 0; i < 2044; ++i)
            sum += static_cast<uint8_t>(d_[i]);
        U32(2044, sum);
        return d_;
    }

  private:
    QByteArray d_;
};

// This builds a compile state for the folder and device type and runs only Read_Pargen_Banks. It
// hands back the header that step filled, and, when master is given, the value that step returned.
QByteArray Header_Of(const TConf& conf, int dt, int* master = nullptr) {
    TCompile_State s(conf.Dir(), dt);
    const int m = Read_Pargen_Banks(s);
    if (master) *master = m;
    return s.Bank_Header.Data();
}

// Only the first differing offset is reported, with both byte values, so one shifted field does
// not flood the output.
void Expect_Same(const QByteArray& got, const QByteArray& want) {
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < got.size(); ++i)
        if (got[i] != want[i]) {
            ADD_FAILURE() << "first difference at offset " << i << ": got " << int(U8(got, i))
                          << ", want " << int(U8(want, i));
            return;
        }
}

// Every entry with a changed key gets the new value. A key not yet present is appended, so With
// can add keys as well as overwrite them.
TKeys With(TKeys keys, const TKeys& changes) {
    for (const auto& [k, v] : changes) {
        bool found = false;
        for (auto& kv : keys)
            if (kv.first == k) kv.second = v, found = true;
        if (!found) keys.emplace_back(k, v);
    }
    return keys;
}

// This removes every entry with the key, so the element is missing from pargen.xml altogether.
TKeys Without(TKeys keys, const QString& key) {
    std::erase_if(keys, [&](const auto& kv) { return kv.first == key; });
    return keys;
}

TEST(BankHeader, DeviceType2WholeHeader) {
    TConf conf;
    conf.Pargen(With(Full_Pargen(), {{"Profi_ID", "3"},
                                     {"Profi_Baud", "10"},
                                     {"Profi_Sync", "1"},
                                     {"Profi_Freeze", "1"},
                                     {"Eth_EN_GAT", "0"},
                                     {"Eth_IP1_Dest", "10"},
                                     {"Eth_IP2_Dest", "0"},
                                     {"Eth_IP3_Dest", "0"},
                                     {"Eth_IP4_Dest", "2"},
                                     {"Eth_PORT_Dest", "4000"}}));
    // The value returned by Read_Pargen_Banks here must equal Profi_ID, 3.
    int master = -1;
    const QByteArray got = Header_Of(conf, 2, &master);
    TExpected e;
    e.U32(8, 1200);
    e.Octets(40, 192, 168, 1, 10);
    e.Octets(44, 255, 255, 255, 0);
    e.Octets(48, 255, 255, 255, 255); // gateway disabled although filled in
    e.U16(52, 10000);
    e.U16(54, 502);
    e.U16(56, 502);
    e.U8(58, 3);
    e.U8(59, 0x00);
    e.U32(60, 115200); // index 10
    e.U32(64, 2);
    e.Octets(72, 10, 0, 0, 2);
    e.U16(76, 4000);
    e.U32(80, 0x300);
    e.Map_None();
    e.Table_Addresses();
    Expect_Same(got, e.With_Sum());
    EXPECT_EQ(master, 3);
}

TEST(BankHeader, DeviceType0ModbusAndIdMap) {
    TConf conf;
    conf.Pargen(With(Full_Pargen(), {{"Modbus_Parity", "1"},
                                     {"Modbus_Answer_Delay", "25"},
                                     {"Modbus_Slave_READ_INPUT_REG", "1"},
                                     {"Profi_Baud", "11"}}));
    // ID 3 answers as Modbus 7; ID 4 has no Modbus ID; IDs 10 and 11 share Modbus ID 9 (the
    // later wins); ID 127 is not entered.
    conf.Net_Raw("<NETWORK_PROFIBUS>"
                 "<Device><ID>3</ID><ID_Modbus>7</ID_Modbus></Device>"
                 "<Device><ID>4</ID></Device>"
                 "<Device><ID>10</ID><ID_Modbus>9</ID_Modbus></Device>"
                 "<Device><ID>11</ID><ID_Modbus>9</ID_Modbus></Device>"
                 "<Device><ID>127</ID><ID_Modbus>20</ID_Modbus></Device>"
                 "</NETWORK_PROFIBUS>");
    const QByteArray got = Header_Of(conf, 0);
    TExpected e;
    e.U32(8, 115200); // no Modbus_Baud
    e.U32(12, 2);     // item "Even"
    e.Octets(40, 192, 168, 1, 10);
    e.Octets(44, 255, 255, 255, 0);
    e.Octets(48, 255, 255, 255, 255);
    e.U16(52, 10000);
    e.U8(58, 1);
    e.U8(59, 0x20);
    e.U32(60, 1500000); // index 11
    e.U32(64, 2);
    e.U32(80, 0x80);
    e.Map_None();
    // Each map entry is indexed by the Modbus ID and holds the PROFIBUS address. ID 4 has no
    // Modbus ID and appears under its own address, and 11 overwrote 10 at entry 9.
    e.U8(84 + 7, 3);
    e.U8(84 + 4, 4);
    e.U8(84 + 9, 11);
    e.U32(340, 25);
    e.Table_Addresses();
    Expect_Same(got, e.With_Sum());
}

struct TPortCase {
    int dt;
    uint16_t port;
    uint8_t mode;
};

// Google Test calls this to name each parameter in the test output, as "type N".
void PrintTo(const TPortCase& c, std::ostream* os) {
    *os << "type " << c.dt;
}

class HeaderPort : public ::testing::TestWithParam<TPortCase> {};

// Eth_PORT = 1234 shows at offsets 54 and 56 only for the types whose expected port is 1234; the
// others have their own value there. Offset 52 holds 10000 for every type.
TEST_P(HeaderPort, FixedPortsAndModeCodes) {
    const TPortCase c = GetParam();
    TConf conf;
    conf.Pargen(With(Full_Pargen(), {{"Eth_PORT", "1234"}}));
    const QByteArray h = Header_Of(conf, c.dt);
    EXPECT_EQ(U16(h, 54), c.port);
    EXPECT_EQ(U16(h, 56), c.port);
    EXPECT_EQ(U8(h, 59), c.mode);
    EXPECT_EQ(U16(h, 52), 10000);
}

INSTANTIATE_TEST_SUITE_P(Types, HeaderPort,
                         ::testing::Values(TPortCase{0, 0, 0x20}, TPortCase{1, 1234, 0x40},
                                           TPortCase{2, 1234, 0x00}, TPortCase{3, 1234, 0x04},
                                           TPortCase{4, 44818, 0x80}, TPortCase{5, 0, 0x18},
                                           TPortCase{6, 10001, 0xC0}, TPortCase{8, 0, 0x10},
                                           TPortCase{9, 0, 0x20}, TPortCase{10, 0, 0x18},
                                           TPortCase{13, 0, 0x10}, TPortCase{16, 10001, 0xC0},
                                           TPortCase{1006, 10001, 0xC0}));

struct TRequiredCase {
    int dt;
    const char* key;
    const char* value; // nullptr: the element is left out
};

void PrintTo(const TRequiredCase& c, std::ostream* os) {
    *os << "type " << c.dt << ", " << c.key
        << (c.value ? " " + ::testing::PrintToString(c.value) : std::string(" left out"));
}

class HeaderRequired : public ::testing::TestWithParam<TRequiredCase> {};

// The key is either set to an unusable text or removed. Read_Pargen_Banks must then throw a
// TCompile_Error whose text names the key, and returning normally counts as a failure.
TEST_P(HeaderRequired, EndsTheCompileNamingTheKey) {
    const TRequiredCase c = GetParam();
    TConf conf;
    const QString key = QString::fromLatin1(c.key);
    conf.Pargen(c.value ? With(Full_Pargen(), {{key, QString::fromLatin1(c.value)}})
                        : Without(Full_Pargen(), key));
    TCompile_State s(conf.Dir(), c.dt);
    try {
        Read_Pargen_Banks(s);
        ADD_FAILURE() << "no error for " << c.key;
    } catch (const TCompile_Error& e) {
        EXPECT_TRUE(e.Text().contains(key)) << e.Text().toStdString();
    }
}

// The cases include a value with a trailing space ("7 "), an empty text and a 17-character station
// name, next to keys that are simply left out.
INSTANTIATE_TEST_SUITE_P(
    Keys, HeaderRequired,
    ::testing::Values(TRequiredCase{2, "Profi_ID", "abc"}, TRequiredCase{2, "Profi_ID", nullptr},
                      TRequiredCase{2, "Profi_Baud", "7 "}, TRequiredCase{0, "Eth_IP3", nullptr},
                      TRequiredCase{2, "Eth_GAT2", "1x"}, TRequiredCase{2, "Eth_EN_GAT", nullptr},
                      TRequiredCase{1, "Eth_PORT", ""},
                      TRequiredCase{0, "Modbus_Slave_READ_INPUT_REG", nullptr},
                      TRequiredCase{1, "Modbus_TCP_Slave_READ_INPUT_REG", nullptr},
                      TRequiredCase{7, "Eth_SM4", nullptr},
                      TRequiredCase{6, "Profinet_Name_Of_Station", "NameOfSeventeen17"}));

// Fields of the header for one choice of settings each: a little-endian number of 1, 2 or 4
// bytes, or the bytes themselves.
struct THeader_Field {
    int offset;
    int size;
    uint32_t value;
    QByteArray bytes = {};
};
THeader_Field N8(int o, uint32_t v) {
    return {o, 1, v};
}
THeader_Field N16(int o, uint32_t v) {
    return {o, 2, v};
}
THeader_Field N32(int o, uint32_t v) {
    return {o, 4, v};
}
// Raw takes its size from the bytes and leaves value at 0. The check compares bytes whenever they
// are not empty and otherwise reads a number of size 1, 2 or 4.
THeader_Field Raw(int o, const QByteArray& b) {
    return {o, int(b.size()), 0, b};
}

TEST(BankHeader, FieldsOfEachSetting) {
    const QByteArray no_mask = Bytes({255, 255, 255, 0, 255, 255, 255, 255});
    const struct {
        const char* name;
        int dt;
        TKeys pargen;
        std::vector<THeader_Field> fields;
    } cases[] = {
        {"DeviceType1Options",
         1,
         With(Full_Pargen(), {{"Modbus_TCP_Slave_READ_INPUT_REG", "1"},
                              {"Modbus_TCP_Slave_SWAPBYTES", "1"},
                              {"Profi_Sync", "1"}}),
         {N32(80, 0x80u | 0x20u | 0x100u), N8(59, 0x40), N16(54, 502),
          N32(48, 0x01'01'A8'C0u)}}, // gateway 192.168.1.1 when enabled
        {"DeviceType3HasNoSyncFreezeAndFlagsItself",
         3,
         With(Full_Pargen(), {{"Profi_Sync", "1"}, {"Profi_Freeze", "1"}}),
         {N32(80, 0), N8(78, 1), N8(59, 0x04)}},
        // The PROFINET block holds the name and diagnostics, and no CANopen addresses.
        {"ProfinetNameAndDiagnostics",
         6,
         With(Full_Pargen(), {{"Profinet_Name_Of_Station", "ABCDEFGHIJK"},
                              {"PROFINET_ENABLE_EXTENDED_DIAGNOSTIC", "1"}}),
         {Raw(344, QByteArray("ABCDEFGHIJK") + QByteArray(5, '\0')), N32(376, 2), N32(472, 0)}},
        {"ProfinetDefaultName",
         16,
         Full_Pargen(),
         {Raw(344, QByteArray("DeviceName1") + QByteArray(5, '\0'))}},
        {"DeviceType4ByteCountsKeepLow16Bits",
         4,
         With(Full_Pargen(), {{"Num_Byte_IN", "70000"}, {"Num_Byte_OUT", "12"}}),
         {N32(360, 4464), N32(364, 12)}},
        // DeviceNet: the node address falls back to 3.
        {"DeviceNetFields",
         5,
         With(Full_Pargen(), {{"DN_Baud", "1"}, {"DN_Num_Byte_OUT", "8"}, {"DN_Num_Byte_IN", "6"}}),
         {N32(0, 250000), N32(24, 3), N32(360, 8), N32(364, 6)}},
        // Device type 10: fixed address, nothing read.
        {"DeviceType10FixedAddress",
         10,
         With(Full_Pargen(), {{"DN_Baud", "1"}, {"DN_Num_Byte_OUT", "8"}, {"DN_Num_Byte_IN", "6"}}),
         {Raw(40, Bytes({192, 168, 2, 205}) + no_mask)}},
        {"CANopenFields",
         8,
         With(Full_Pargen(), {{"CANopen_Delay", "5"},
                              {"CANopen_SDO_Timeout", ""},
                              {"CANopen_Baud", "8"},
                              {"CANopen_Net_Operational", "1"}}),
         {N32(0, 1000000), N32(404, 5), N32(408, 2), N32(412, 5000), N32(416, 10000),
          N32(472, 0x56000), N32(492, 0x63000)}},
        {"DeviceType9FallsBackToTheWindowDefaults",
         9,
         {{"Profi_ID", "2"}, {"Profi_Baud", "7"}, {"Profi_Sync", "0"}, {"Profi_Freeze", "0"}},
         {Raw(40, Bytes({192, 168, 0, 5}) + no_mask), N32(8, 115200), N32(12, 0)}},
        {"HexadecimalTextsAreNumbers",
         2,
         With(Full_Pargen(), {{"Profi_ID", "0x10"}, {"Eth_IP4", "$FF"}}),
         {N8(58, 16), N8(43, 255)}},
    };
    // Each case checks its listed fields, and every case checks that the sum at 2044 matches the
    // bytes before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TConf conf;
        conf.Pargen(c.pargen);
        const QByteArray h = Header_Of(conf, c.dt);
        for (const THeader_Field& f : c.fields) {
            if (!f.bytes.isEmpty())
                EXPECT_EQ(h.mid(f.offset, f.size), f.bytes) << "at offset " << f.offset;
            else
                EXPECT_EQ(f.size == 1   ? U8(h, f.offset)
                          : f.size == 2 ? U16(h, f.offset)
                                        : U32(h, f.offset),
                          f.value)
                    << "at offset " << f.offset;
        }
        EXPECT_EQ(U32(h, 2044), Byte_Sum(h, 0, 2044)) << "the sum closes the header";
    }
}

// What the header cannot be built from ends the compile.
TEST(BankHeader, RefusalsEndTheCompile) {
    // Each case sets up a configuration from which no header can be built, and Read_Pargen_Banks
    // must throw a TCompile_Error for it.
    const struct {
        const char* name;
        int dt;
        std::function<void(TConf&)> setup;
    } cases[] = {
        {"MissingPargen", 2, [](TConf&) {}},
        {"SlaveWithoutIdInTheModbusMap", 1,
         [](TConf& conf) {
             conf.Pargen(Full_Pargen());
             conf.Net_Raw(
                 "<NETWORK_PROFIBUS><Device><ID_Modbus>4</ID_Modbus></Device></NETWORK_PROFIBUS>");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TConf conf;
        c.setup(conf);
        TCompile_State s(conf.Dir(), c.dt);
        EXPECT_THROW(Read_Pargen_Banks(s), TCompile_Error);
    }
}

} // namespace
