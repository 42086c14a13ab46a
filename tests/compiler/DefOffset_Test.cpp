// bank2.bin of the DeviceNet and EtherNet/IP models: the define-offset map. Expected bytes are
// written out by hand: 2048 bytes, input entries from 0 and output entries from 1024, two bytes
// per array position (slave address, byte number), 0xFF 0xFF where nothing is mapped.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"

#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// Every byte is 0xFF, so all 512 input positions (bytes 0 to 1023) and all 512 output positions
// (from 1024) read as unmapped; each test starts from this and overwrites only the positions it
// expects.
QByteArray Free_Map() {
    return QByteArray(2048, char(0xFF));
}

// Puts { id, byte } at input (out = false) or output position `pos` of a map.
void Put(QByteArray& map, bool out, int pos, int id, int byte) {
    // The base is 0 for inputs and 1024 for outputs, and each position takes two bytes. For
    // example, output position 16 writes the slave address at 1024 + 32 = 1056 and the byte number
    // at 1057.
    map[(out ? 1024 : 0) + 2 * pos] = char(id);
    map[(out ? 1024 : 0) + 2 * pos + 1] = char(byte);
}

// Only the address and the input and output byte counts are set; every other TSlave field keeps
// its default.
TSlave Slave(int id, int in, int out) {
    TSlave s;
    s.id = id;
    s.numInp = in;
    s.numOut = out;
    return s;
}

// attrs is pasted right after the tag name, so it must begin with a space when it is not empty (as
// in " ID=\"5\""). The n-th row under ByteIN or ByteOUT stands for the slave's byte n, and its
// Offset text is written out verbatim, so texts such as "None", "" or "0x10" reach the reader
// unchanged.
QByteArray Node(const char* attrs, std::initializer_list<const char*> in,
                std::initializer_list<const char*> out) {
    QByteArray x = QByteArray("<Nodo_DNET") + attrs + "><ByteIN>";
    for (const char* o : in)
        x += QByteArray("<row Offset=\"") + o + "\" Mnemonic=\"\"/>";
    x += "</ByteIN><ByteOUT>";
    for (const char* o : out)
        x += QByteArray("<row Offset=\"") + o + "\" Mnemonic=\"\"/>";
    return x + "</ByteOUT></Nodo_DNET>";
}

// Each test gets a fresh TConf. Setup has to run before Offsets and Map, because the compile needs
// pargen, the GSD file and the network.
class DefOffsetMap : public ::testing::Test {
  protected:
    TConf conf;

    // The extra keys are appended after the full parameter set, not merged into it, so a key given
    // in both appears twice in the list.
    void Setup(const std::vector<TSlave>& slaves, const TKeys& extra = {}) {
        TKeys keys = Full_Pargen();
        for (const auto& k : extra)
            keys.push_back(k);
        conf.Pargen(keys);
        conf.Gsd(QStringLiteral("sync_freeze.gsd"));
        conf.Net(slaves);
    }
    // The nodes are wrapped in a Define_Offset root, and the result is written as DefOffset.xml
    // beside the other configuration files.
    void Offsets(const QByteArray& nodes) {
        conf.Write(QStringLiteral("DefOffset.xml"), "<Define_Offset>" + nodes + "</Define_Offset>");
    }
    // A failed compile or a missing bank2.bin is recorded as a test failure but does not stop the
    // test. An empty array comes back, so the comparison that follows also fails.
    QByteArray Map(int dt) {
        std::vector<TBank_File> files;
        const TCompile_Result r = Compile_Images(conf.Dir(), dt, files);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        for (const TBank_File& f : files)
            if (f.Name == QLatin1String("bank2.bin")) return f.Data;
        ADD_FAILURE() << "no bank2.bin";
        return {};
    }
};

} // namespace

// With no DefOffset.xml written, device types 4, 5 and 10 all produce the all-free map.
TEST_F(DefOffsetMap, WithoutAFileEveryEntryIsFree) {
    Setup({Slave(7, 2, 1)});
    for (int dt : {4, 5, 10})
        EXPECT_EQ(Map(dt), Free_Map()) << dt;
}

TEST_F(DefOffsetMap, MapsEachByteToItsPosition) {
    Setup({Slave(7, 2, 3), Slave(3, 1, 0)});
    // Nodes without an ID attribute pair with the slaves in order. For slave 7, input byte 0 goes
    // to position 3, and "None" leaves byte 1 unmapped. Its output byte 0 goes to position 0, ""
    // leaves byte 1 unmapped, and "0x10" sends byte 2 to position 16. The second node gives slave
    // 3's input byte 0 position 4.
    Offsets(Node("", {"3", "None"}, {"0", "", "0x10"}) + Node("", {"4"}, {}));
    QByteArray want = Free_Map();
    Put(want, false, 3, 7, 0);
    Put(want, true, 0, 7, 0);
    Put(want, true, 16, 7, 2);
    Put(want, false, 4, 3, 0);
    EXPECT_EQ(Map(4), want);
}

// For type 4, input position 499 is kept and 500 is dropped, while outputs 454 and 455 are both
// kept. For types 5 and 10, input 499 and output 455 fall outside, and only output 454 remains.
TEST_F(DefOffsetMap, OnlyPositionsBelowTheArraySizeAreMapped) {
    Setup({Slave(7, 2, 2)});
    Offsets(Node("", {"499", "500"}, {"454", "455"}));
    QByteArray type4 = Free_Map();
    Put(type4, false, 499, 7, 0);
    Put(type4, true, 454, 7, 0);
    Put(type4, true, 455, 7, 1);
    EXPECT_EQ(Map(4), type4);

    QByteArray type5 = Free_Map();
    Put(type5, true, 454, 7, 0);
    EXPECT_EQ(Map(5), type5);
    EXPECT_EQ(Map(10), type5);
}

TEST_F(DefOffsetMap, ConfiguredArraySizesBoundTheMapAsInTheWindow) {
    // For type 4, Num_Byte_IN = 10 keeps input position 9 and drops 10. Num_Byte_OUT = 9999 still
    // lets output 499 through, and "-1" is never mapped. Type 5 takes its input size from
    // DN_Num_Byte_IN instead.
    Setup({Slave(7, 2, 2)}, {{QStringLiteral("Num_Byte_IN"), QStringLiteral("10")},
                             {QStringLiteral("Num_Byte_OUT"), QStringLiteral("9999")},
                             {QStringLiteral("DN_Num_Byte_IN"), QStringLiteral("3")}});
    Offsets(Node("", {"9", "10"}, {"499", "-1"}));
    QByteArray type4 = Free_Map();
    Put(type4, false, 9, 7, 0);
    Put(type4, true, 499, 7, 0);
    EXPECT_EQ(Map(4), type4);
    EXPECT_EQ(Map(5), Free_Map()) << "DeviceNet: input array of 3, output array of 455";
}

// Both input rows of slave 7 name position 5, so byte 1 (written second) is what remains. Output
// position 20 is claimed first by slave 7 and then by slave 3, and slave 3 remains.
TEST_F(DefOffsetMap, TheLaterWriteWins) {
    Setup({Slave(7, 2, 1), Slave(3, 0, 1)});
    Offsets(Node("", {"5", "5"}, {"20"}) + Node("", {}, {"20"}));
    QByteArray want = Free_Map();
    Put(want, false, 5, 7, 1);
    Put(want, true, 20, 3, 0);
    EXPECT_EQ(Map(4), want);
}

TEST_F(DefOffsetMap, ExtraNodesAndRowsAreIgnoredAndThinNodesMeanNone) {
    Setup({Slave(7, 1, 1), Slave(3, 2, 1)});
    // Slave 7: a row beyond its one input byte. Slave 3: no ByteOUT, a row without Offset.
    Offsets(Node("", {"1", "2"}, {"3"}) +
            "<Nodo_DNET><ByteIN><row Mnemonic=\"\"/><row Offset=\"6\"/></ByteIN></Nodo_DNET>" +
            Node("", {"8"}, {"8"}));
    // Slave 7 declares one input byte, so its row "2" is dropped. For slave 3, the row without
    // Offset leaves byte 0 free, row "6" maps byte 1, and the missing ByteOUT leaves its output
    // free. The third node has no slave left and maps nothing.
    QByteArray want = Free_Map();
    Put(want, false, 1, 7, 0);
    Put(want, true, 3, 7, 0);
    Put(want, false, 6, 3, 1);
    EXPECT_EQ(Map(4), want);
}

TEST_F(DefOffsetMap, NodesWithIdsFollowTheirSlaveAfterARemoval) {
    // Saved for slaves 5, 7, 9; slave 7 was removed since.
    Setup({Slave(5, 1, 0), Slave(9, 1, 0)});
    Offsets(Node(" ID=\"5\"", {"1"}, {}) + Node(" ID=\"7\"", {"2"}, {}) +
            Node(" ID=\"9\"", {"3"}, {}));
    // Nodes with an ID attribute are matched by address, not by order. The node for 7 finds no
    // slave, and the third node reaches slave 9 even though slave 9 is second in the network.
    QByteArray want = Free_Map();
    Put(want, false, 1, 5, 0);
    Put(want, false, 3, 9, 0);
    EXPECT_EQ(Map(4), want);
}

// 245 input bytes stop the compile with a message naming Net_Profi.xml. Then 244 bytes are
// accepted, and for type 5 slave 7's byte 1 lands at input position 0.
TEST_F(DefOffsetMap, MoreThan244InputBytesAreRefused) {
    Setup({Slave(7, 245, 0)});
    std::vector<TBank_File> files;
    const TCompile_Result r = Compile_Images(conf.Dir(), 4, files);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(
        QStringLiteral("Net_Profi.xml, element \"Num_Inp\": 245 bytes; at most 244 are allowed.")))
        << r.error.toStdString();
    Setup({Slave(7, 244, 0)});
    Offsets(Node("", {"None", "0"}, {}));
    QByteArray want = Free_Map();
    Put(want, false, 0, 7, 1);
    EXPECT_EQ(Map(5), want);
}

// A successful Compile_And_Write first leaves bin/bank.bin and bin/bank2.bin on disk as reference
// copies.
TEST_F(DefOffsetMap, AFailedCompileReplacesNothing) {
    Setup({Slave(7, 1, 0)});
    ASSERT_TRUE(Compile_And_Write(conf.Dir(), 4).ok);
    const QByteArray bank = conf.Read(QStringLiteral("bin/bank.bin"));
    const QByteArray bank2 = conf.Read(QStringLiteral("bin/bank2.bin"));
    ASSERT_EQ(bank2, Free_Map());

    // A DefOffset.xml that does not parse fails the compile with an error naming that file, and
    // neither written file changes.
    Offsets("<Nodo_DNET>"); // not well-formed
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 4);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("DefOffset.xml"))) << r.error.toStdString();
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank.bin")), bank);
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank2.bin")), bank2);

    // These offsets alone would change bank2.bin, so an unchanged file shows that the refusal of
    // 300 input bytes happened before anything was written.
    Offsets(Node("", {"2"}, {}));
    conf.Net({Slave(7, 300, 0)});
    EXPECT_FALSE(Compile_And_Write(conf.Dir(), 4).ok);
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank2.bin")), bank2);
}
