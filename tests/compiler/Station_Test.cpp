// The PROFIBUS station table: records, Set_Prm and Chk_Cfg bytes decoded by hand from the
// fixture GSD files, and the address chain of the blocks.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc_State.h"

#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// sync_freeze.gsd: ident 0x1234, sync and freeze supported; modules 1 "Two input words"
// (0x11, 0x11), 2 "Output with parameters" (0x23; module parameters 0x05, 0x06), 3 (0x70).
// no_sync.gsd: ident 0x0ABC, no sync, no freeze; modules 1 (0x13) and 2 (0x23).

QByteArray Station_Table(const TConf& conf, int dt = 2, uint8_t master = 1, uint32_t base = 0x69200,
                         TCompile_State** keep = nullptr) {
    // The state lives in a static so that the pointer handed out through keep stays valid after
    // the return, until the next call replaces it.
    static std::unique_ptr<TCompile_State> last;
    last = std::make_unique<TCompile_State>(conf.Dir(), dt);
    // Output bank with room for 100000 - 2048 bytes. The compile writes the station table into it.
    TByte_Writer dest(QStringLiteral("bank.bin"), 100000 - 2048);
    Compile_Profi_Network(*last, master, base, dest);
    if (keep) *keep = last.get();
    return dest.Data();
}

QString Error_Of(const TConf& conf, int dt = 2) {
    TCompile_State s(conf.Dir(), dt);
    TByte_Writer dest(QStringLiteral("bank.bin"), 100000 - 2048);
    try {
        Compile_Profi_Network(s, 1, 0x69200, dest);
    } catch (const TCompile_Error& e) {
        // The compile must leave the bank empty when it throws, so a failed compile writes no part
        // of a table.
        EXPECT_EQ(dest.Length(), 0) << "nothing written on error";
        return e.Text();
    }
    // An empty text means the compile succeeded. A case that expects an error then fails its
    // contains check.
    return {};
}

// Builds one 20-byte station record: kind, flags, a 16-bit little-endian time-out, two zero bytes
// and a 16-bit minSlave, then the Set_Prm, Chk_Cfg and output block addresses as 32-bit
// little-endian values at offsets 8, 12 and 16.
QByteArray Record(int kind, int flags, int timeout, int minSlave, uint32_t prm, uint32_t cfg,
                  uint32_t out) {
    QByteArray r =
        Bytes({kind, flags, timeout & 0xFF, timeout >> 8, 0, 0, minSlave & 0xFF, minSlave >> 8});
    for (uint32_t a : {prm, cfg, out})
        r += Bytes({int(a & 0xFF), int((a >> 8) & 0xFF), int((a >> 16) & 0xFF), int(a >> 24)});
    return r;
}

TEST(StationTable, NoNetworkGivesTheMasterRecordOnly) {
    TConf conf;
    // The table starts with 128 records of 20 bytes each, 2560 in all. The master's record holds
    // kind 1 at master × 20.
    QByteArray want(2560, '\0');
    want[5 * 20] = 1;
    EXPECT_EQ(Station_Table(conf, 2, 5), want);
    // Master 255 lies past the 128 records, so no record is marked.
    EXPECT_EQ(Station_Table(conf, 2, 255), QByteArray(2560, '\0')) << "master 255: all zero";
}

TEST(StationTable, ThreeSlavesInUnsortedFileOrder) {
    TConf conf;
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    conf.Gsd(QStringLiteral("no_sync.gsd"));
    conf.Opt(QStringLiteral("0x1E"), QStringLiteral("12"));

    TSlave s5; // sync and freeze supported and enabled; one GSD module with parameters
    s5.id = 5;
    s5.enableSync = 1;
    s5.enableFreeze = 1;
    s5.numOut = 4;
    s5.modConf = QStringLiteral("1");
    s5.slots_ = {Gsd_Slot(2)};
    s5.slotPrms = std::vector<QString>{Prm_Entry({5, 6})};
    s5.minSlave = 1;

    TSlave s2; // 7 user parameter bytes, one slot of two identifier bytes, 4 output bytes
    s2.id = 2;
    s2.enableSync = 1;
    s2.prmData = {9, 9, 9, 9, 9, 9, 9};
    s2.prmModify = {1, 2, 3, 4, 5, 6, 7};
    s2.numOut = 4;
    s2.resetProfi = QStringLiteral("1");
    s2.broadcast = QStringLiteral("1");
    s2.resetModbus = QStringLiteral("1");
    s2.toModbus.emplace(QStringLiteral("500"));
    s2.slots_ = {Gsd_Slot(1)};
    s2.minSlave = 6;

    TSlave s9; // GSD without sync; an older-form slot and a hand-entered one; no outputs
    s9.id = 9;
    s9.gsd = QStringLiteral("no_sync.gsd");
    s9.ident = 0x0ABC;
    s9.enableSync = 1;
    s9.prmData = {0xAA};
    s9.resetModbus = QStringLiteral("1");
    s9.slots_ = {Old_Slot(1), Manual_Slot(QStringLiteral("typed"), {0xC1, 0x01, 0x43})};
    s9.minSlave = 300;

    // The slaves are given in the order 5, 2, 9, but the blocks below follow the address order 2,
    // 5, 9.
    conf.Net({s5, s2, s9});
    const QByteArray t = Station_Table(conf);

    QByteArray want;
    for (int id = 0; id < 128; ++id) {
        if (id == 1)
            want += Record(1, 0, 0, 0, 0, 0, 0);
        else if (id == 2)
            want += Record(4, 3, 500, 6, 0x69200, 0x6920F, 0x69212);
        else if (id == 5)
            want += Record(5, 0, 0, 1, 0x69217, 0x69221, 0x69223);
        else if (id == 9)
            want += Record(4, 0, 1000, 300, 0x69228, 0x69231, 0x69236);
        else
            want += QByteArray(20, '\0');
    }
    // station 2: Set_Prm A8 (lock, watchdog, sync), factors 30 and 12, TSDR 11, ident 12 34, group
    // 0
    want += Bytes({14, 0xA8, 0x1E, 0x0C, 0x0B, 0x12, 0x34, 0x00, 1, 2, 3, 4, 5, 6, 7});
    want += Bytes({2, 0x11, 0x11});
    // Output block: its length byte 4, then numOut zero bytes.
    want += Bytes({4, 0, 0, 0, 0});
    // station 5: B8 with sync and freeze; module parameters 05 06
    want += Bytes({9, 0xB8, 0x1E, 0x0C, 0x0B, 0x12, 0x34, 0x00, 0x05, 0x06});
    want += Bytes({1, 0x23});
    want += Bytes({4, 0, 0, 0, 0});
    // station 9: 88 (no sync support), ident 0A BC, stored byte AA; Chk_Cfg 13 then C1 01 43
    want += Bytes({8, 0x88, 0x1E, 0x0C, 0x0B, 0x0A, 0xBC, 0x00, 0xAA});
    want += Bytes({4, 0x13, 0xC1, 0x01, 0x43});
    // Station 9 has numOut 0, so its output block is a single length byte 0.
    want += Bytes({0});
    // Total size: 2560 + (15 + 3 + 5) + (10 + 2 + 5) + (9 + 5 + 1) = 2615.
    EXPECT_EQ(t.size(), 2615);
    EXPECT_EQ(t.toHex(' '), want.toHex(' '));
}

TEST(StationTable, ManualUserParametersReplaceStoredAndModuleBytes) {
    TConf conf;
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave s;
    s.id = 3;
    // In manual mode the user parameters are manualBytes padded with zeros to manualLen. prmModify
    // and module 2's parameters 05 06 are ignored, giving Set_Prm length 7 + 10 = 17.
    s.manual = true;
    s.manualLen = 10;
    s.manualBytes = {9, 8, 7, 6};
    s.prmModify = {1, 2};
    s.slots_ = {Gsd_Slot(2)};
    s.numOut = 1;
    conf.Net({s});
    const QByteArray t = Station_Table(conf);
    EXPECT_EQ(
        t.mid(2560, 18).toHex(' '),
        Bytes({17, 0x88, 30, 10, 11, 0x12, 0x34, 0, 9, 8, 7, 6, 0, 0, 0, 0, 0, 0}).toHex(' '));
    EXPECT_EQ(t.mid(2578, 2), Bytes({1, 0x23}));
    // Offset 12 of station 3's record is its Chk_Cfg address. It follows the 18-byte Set_Prm
    // block.
    EXPECT_EQ(U32(t, 3 * 20 + 12), 0x69200u + 18u);
}

TEST(StationTable, SlotParametersOverrideTheModuleDefaults) {
    TConf conf;
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave s;
    s.id = 4;
    s.slots_ = {Gsd_Slot(1), Gsd_Slot(2), Gsd_Slot(3)};
    // Only slot 2's entry carries a byte. 0x55 replaces the first of module 2's defaults 05 06,
    // and the second default stays.
    s.slotPrms = std::vector<QString>{Prm_Entry({}), Prm_Entry({0x55}), Prm_Entry({})};
    conf.Net({s});
    const QByteArray t = Station_Table(conf);
    EXPECT_EQ(t.mid(2560, 10), Bytes({9, 0x88, 30, 10, 11, 0x12, 0x34, 0, 0x55, 0x06}));
    // Chk_Cfg joins the identifiers of modules 1, 2 and 3 in slot order.
    EXPECT_EQ(t.mid(2570, 5), Bytes({4, 0x11, 0x11, 0x23, 0x70}));
}

TEST(StationTable, IncompleteSlotParametersFallBackToNone) {
    TConf conf;
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave s;
    s.id = 4;
    s.slots_ = {Gsd_Slot(2), Gsd_Slot(1)};
    s.slotPrms = std::vector<QString>{
        Prm_Entry({0x77, 0x77}), QStringLiteral("<Module><Len_Data_Prm>0</Len_Data_Prm></Module>")};
    conf.Net({s});
    const QByteArray t = Station_Table(conf);
    EXPECT_EQ(t.mid(2560, 10), Bytes({9, 0x88, 30, 10, 11, 0x12, 0x34, 0, 0x05, 0x06}));
}

TEST(StationTable, SlaveAtTheMasterAddressAndFlagsByDeviceType) {
    TConf conf;
    conf.Gsd(QStringLiteral("no_sync.gsd"));
    TSlave s;
    s.id = 1;
    s.gsd = QStringLiteral("no_sync.gsd");
    s.broadcast = QStringLiteral("1");
    s.resetModbus = QStringLiteral("1");
    s.toModbus.emplace(QStringLiteral("2000"));
    conf.Net({s});
    // Slave 1 takes the master's address and its record replaces the master's. The time-out 2000 =
    // 0x07D0 is stored as D0 07, and broadcast sets flag 2.
    EXPECT_EQ(Station_Table(conf, 2).mid(20, 4), Bytes({4, 2, 0xD0, 0x07}));
    EXPECT_EQ(Station_Table(conf, 7).mid(20, 4), Bytes({4, 0, 0xD0, 0x07}))
        << "no broadcast on type 7";
    EXPECT_EQ(Station_Table(conf, 8).mid(20, 4), Bytes({4, 2, 0, 0}))
        << "no Modbus time-out on type 8";
}

TEST(StationTable, StoredParametersFromPrmDataWhenModifyIsEmpty) {
    TConf conf;
    conf.Gsd(QStringLiteral("no_sync.gsd"));
    TSlave s;
    s.id = 6;
    s.gsd = QStringLiteral("no_sync.gsd");
    s.ident = 0x0ABC;
    s.prmData = {0x10, 0x20};
    s.numOut = 0;
    conf.Net({s});
    const QByteArray t = Station_Table(conf);
    // With prmModify empty the stored prmData 10 20 are sent. Set_Prm has 7 + 2 = 9 bytes,
    // followed by the length bytes 0 of an empty Chk_Cfg and of the output block.
    EXPECT_EQ(t.mid(2560, 12), Bytes({9, 0x88, 30, 10, 11, 0x0A, 0xBC, 0, 0x10, 0x20, 0, 0}))
        << "Set_Prm, then an empty Chk_Cfg and the output block of Num_Out 0";
}

TEST(StationTable, DefineOffsetSlavesInFileOrder) {
    TConf conf;
    conf.Gsd(QStringLiteral("no_sync.gsd"));
    TSlave a;
    a.id = 8;
    a.gsd = QStringLiteral("no_sync.gsd");
    a.numInp = 244;
    a.numOut = 2;
    TSlave b = a;
    b.id = 3;
    b.numInp = 4;
    b.numOut = 0;
    conf.Net({a, b});
    TCompile_State* s = nullptr;
    // Device type 5, the only type this test uses, fills Def_Offset_Slaves.
    Station_Table(conf, 5, 1, 0x69200, &s);
    ASSERT_EQ(s->Def_Offset_Slaves.size(), 2u);
    EXPECT_EQ(s->Def_Offset_Slaves[0].ID, 8);
    EXPECT_EQ(s->Def_Offset_Slaves[0].Num_Inp, 244);
    EXPECT_EQ(s->Def_Offset_Slaves[0].Num_Out, 2);
    // Def_Offset_Slaves keeps file order, 8 then 3, unlike the address-sorted table.
    EXPECT_EQ(s->Def_Offset_Slaves[1].ID, 3);
}

TEST(StationTable, WatchdogFactors) {
    TConf conf;
    conf.Gsd(QStringLiteral("no_sync.gsd"));
    TSlave s;
    s.id = 6;
    s.gsd = QStringLiteral("no_sync.gsd");
    conf.Net({s});
    conf.Opt(QStringLiteral("255"), QStringLiteral("abc"));
    // Offset 2562 skips the first block's length byte and its first Set_Prm byte to reach the two
    // watchdog factors. "abc" falls back to 10 and 255 is kept.
    EXPECT_EQ(Station_Table(conf).mid(2562, 2), Bytes({255, 10}))
        << "a text that is no number falls back";
    conf.Write(QStringLiteral("Profi_Opt.xml"), "<PROFIBUS_OPTIONS/>");
    // A Profi_Opt.xml without factors gives the defaults 30 and 10.
    EXPECT_EQ(Station_Table(conf).mid(2562, 2), Bytes({30, 10}));
}

struct TErrorCase {
    const char* what;
    std::function<void(TSlave&, TConf&)> change;
    // Text the error must contain, not the whole message.
    const char* contains;
};

// Lets gtest print a case by its description in failure output.
void PrintTo(const TErrorCase& c, std::ostream* os) {
    *os << c.what;
}

class StationErrors : public ::testing::TestWithParam<TErrorCase> {};

// The compile's error for a network of slave 17 (one module of sync_freeze.gsd) and slave 3,
// after `change`.
QString Error_After(const std::function<void(TSlave&, TConf&)>& change) {
    TConf conf;
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave s;
    s.id = 17;
    s.slots_ = {Gsd_Slot(1)};
    // A change may write Net_Profi.xml itself through Net_Raw. That file is then kept as written
    // and the default network is not written.
    change(s, conf);
    TSlave other;
    other.id = 3;
    // Slave 3 comes first in file order, so a change that moves slave 17 to address 3 collides
    // with it.
    if (!conf.Exists(QStringLiteral("Net_Profi.xml"))) conf.Net({other, s});
    return Error_Of(conf);
}

TEST_P(StationErrors, StopTheCompileNamingTheSlave) {
    const TErrorCase& c = GetParam();
    const QString error = Error_After(c.change);
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.contains)))
        << c.what << ": " << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StationErrors,
    ::testing::Values(
        TErrorCase{"missing GSD copy",
                   [](TSlave& s, TConf&) { s.gsd = QStringLiteral("gone.gsd"); },
                   "PROFIBUS slave 17: the GSD file \"gone.gsd\""},
        TErrorCase{"GSD name that leaves the folder",
                   [](TSlave& s, TConf&) { s.gsd = QStringLiteral("../pargen.xml"); }, "slave 17"},
        TErrorCase{"empty GSD copy",
                   [](TSlave& s, TConf& c) {
                       // Adds a GSD file that the error text then reports as unreadable.
                       c.Gsd(QStringLiteral("empty.gsd"));
                       s.gsd = QStringLiteral("empty.gsd");
                   },
                   "slave 17: the GSD file \"empty.gsd\" cannot be read"},
        TErrorCase{"vanished slot",
                   [](TSlave& s, TConf&) {
                       // sync_freeze.gsd defines modules 1 to 3, so module 4 in slot 2 does not
                       // exist.
                       s.slots_ = {Gsd_Slot(1), Gsd_Slot(4)};
                   },
                   "slave 17: slot 2 refers to module 4"},
        TErrorCase{
            "slot without reference",
            [](TSlave& s, TConf&) { s.slots_ = {QStringLiteral("<Module><Desc_Mod/></Module>")}; },
            "slave 17: slot 1 has no module reference"},
        TErrorCase{"address above 127", [](TSlave& s, TConf&) { s.id = 130; }, "slave 130"},
        TErrorCase{"negative address", [](TSlave& s, TConf&) { s.id = -1; }, "slave -1"},
        TErrorCase{"two slaves at one address", [](TSlave& s, TConf&) { s.id = 3; }, "address 3"},
        TErrorCase{"Modbus time-out over 65535",
                   [](TSlave& s, TConf&) {
                       s.resetModbus = QStringLiteral("1");
                       // The 70000 does not fit the record's 16-bit time-out field.
                       s.toModbus.emplace(QStringLiteral("70000"));
                   },
                   "slave 17: the Modbus time-out of 70000"},
        TErrorCase{"Set_Prm over 244 bytes",
                   [](TSlave& s, TConf&) { s.prmModify = std::vector<int>(238, 1); },
                   "slave 17: the parameter telegram (Set_Prm) would have 245 bytes; at most 244"},
        TErrorCase{"Chk_Cfg over 244 bytes",
                   [](TSlave& s, TConf&) {
                       // 12 hand-entered slots of 21 bytes each stay within the per-slot limit,
                       // but together they make 252 bytes of Chk_Cfg.
                       s.slots_.clear();
                       for (int i = 0; i < 12; ++i)
                           s.slots_.push_back(
                               Manual_Slot(QStringLiteral("m"), std::vector<int>(21, 0x10)));
                   },
                   "slave 17: the configuration data (Chk_Cfg) would have 252 bytes"},
        TErrorCase{
            "outputs over 244 bytes", [](TSlave& s, TConf&) { s.numOut = 245; },
            "slave 17: Net_Profi.xml, element \"Num_Out\": 245 bytes; at most 244 are allowed."},
        TErrorCase{"hand-entered slot over 21 bytes",
                   [](TSlave& s, TConf&) {
                       // 22 bytes exceed the 21 allowed for one hand-entered slot.
                       s.slots_ = {Manual_Slot(QStringLiteral("m"), std::vector<int>(22, 1))};
                   },
                   "slave 17: Net_Profi.xml, element \"Len_Conf_Mod\": 22 bytes; at most 21 are "
                   "allowed."},
        TErrorCase{"manual parameters over 237",
                   [](TSlave& s, TConf&) {
                       s.manual = true;
                       // 238 exceeds 237, the most that fits beside the 7 fixed bytes in 244.
                       s.manualLen = 238;
                   },
                   "slave 17: Net_Profi.xml, element \"Len_Usr_PRM_Manually\": 238 bytes; at most "
                   "237 are allowed."},
        TErrorCase{"ID not a number",
                   [](TSlave& s, TConf& c) {
                       (void)s;
                       // With no readable ID the message names the device by its position, no. 1.
                       c.Net_Raw(
                           "<NETWORK_PROFIBUS><Device><ID>x?</ID></Device></NETWORK_PROFIBUS>");
                   },
                   "no. 1: the element \"ID\""},
        TErrorCase{"Index_N missing",
                   [](TSlave& s, TConf& c) {
                       (void)s;
                       c.Net_Raw("<NETWORK_PROFIBUS><Device><ID>4</ID><Mod_Conf_readed_from_Dev>0</"
                                 "Mod_Conf_readed_from_Dev>"
                                 "</Device></NETWORK_PROFIBUS>");
                   },
                   "slave 4: the element \"Index_N\""},
        TErrorCase{"watchdog factor 0",
                   [](TSlave&, TConf& c) { c.Opt(QStringLiteral("0"), QStringLiteral("10")); },
                   "watchdog factor WD_Fact1 is \"0\""},
        TErrorCase{"watchdog factor 300",
                   [](TSlave&, TConf& c) { c.Opt(QStringLiteral("0x1E"), QStringLiteral("300")); },
                   "watchdog factor WD_Fact2 is \"300\""},
        TErrorCase{"network file not well-formed",
                   [](TSlave&, TConf& c) { c.Net_Raw("<NETWORK_PROFIBUS><Device>"); },
                   "Net_Profi.xml\" is not valid XML"}));

} // namespace

namespace {

// The older and the newer slot form both point at module 3 and must select the same module.
TEST(StationTable, OlderAndNewerSlotFormsSelectTheSameModule) {
    TConf conf;
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave older;
    older.id = 4;
    older.slots_ = {Old_Slot(3)};
    TSlave newer = older;
    newer.id = 5;
    newer.slots_ = {Gsd_Slot(3)};
    conf.Net({older, newer});
    const QByteArray t = Station_Table(conf);
    // Each slave: Set_Prm 1 + 7, then Chk_Cfg 1 + 1 with the third module's identifier 0x70.
    EXPECT_EQ(t.mid(2560 + 8, 2), Bytes({1, 0x70}));
    // Slave 4's blocks take 8 + 2 + 1 bytes, the last being its empty output block. Slave 5's
    // Set_Prm length byte and 7 bytes follow, then its Chk_Cfg.
    EXPECT_EQ(t.mid(2560 + 8 + 2 + 1 + 8, 2), Bytes({1, 0x70}));
}

} // namespace

namespace {

// Texts of the files that a message quotes are shown safely and short: invisible characters by
// their code, a long text cut to 80 characters with an ellipsis.
TEST(StationTable, MessagesQuoteTheFilesTextsSafelyAndShort) {
    const QString ellipsis(QChar(0x2026));
    struct Case {
        const char* what;
        std::function<void(TSlave&, TConf&)> change;
        QString message;
    };
    const Case cases[] = {
        {"a GSD name of 4,096 characters, the most the file may hold",
         [](TSlave& s, TConf&) { s.gsd = QString(4096, QLatin1Char('N')); },
         QStringLiteral("PROFIBUS slave 17: the GSD file \"") + QString(80, QLatin1Char('N')) +
             ellipsis +
             QStringLiteral("\" is missing from the GSD_File folder of the "
                            "configuration.")},
        {"a GSD name with a line feed and a right-to-left override",
         [](TSlave& s, TConf&) { s.gsd = QStringLiteral("a&#10;b&#x202E;c.gsd"); },
         QStringLiteral("PROFIBUS slave 17: the GSD file \"a<U+000A>b<U+202E>c.gsd\" is missing "
                        "from the GSD_File folder of the configuration.")},
        {"a watchdog factor behind 70,000 blanks",
         [](TSlave&, TConf& c) {
             // 70,000 blanks come before the 300, so the 80-character cut leaves only blanks and
             // the number itself is never quoted.
             c.Opt(QString(70000, QLatin1Char(' ')) + QStringLiteral("300"), QStringLiteral("1"));
         },
         QStringLiteral("Profi_Opt.xml: the watchdog factor WD_Fact1 is \"") +
             QString(80, QLatin1Char(' ')) + ellipsis +
             QStringLiteral("\"; it must lie between 1 and 255.")},
    };
    // Every case runs through Error_After, so each message names slave 17.
    for (const Case& c : cases)
        EXPECT_EQ(Error_After(c.change), c.message) << c.what;
}

} // namespace
