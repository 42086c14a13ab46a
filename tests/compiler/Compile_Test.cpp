// The compile driver: the file set of every device type, the block bases, and that a failed
// compile writes or replaces nothing.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_Texts.h"
#include "support/Child_Wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// One_Slave_Conf: Set_Prm 1 + 7, Chk_Cfg 1 + 2, outputs 1 + 2 bytes after the 2560 bytes of
// records.
constexpr int One_Slave_Table = 2560 + 8 + 3 + 3;

// Only regular files, sorted by name.
QStringList Bin_Files(const TConf& conf) {
    return QDir(conf.Dir() + QStringLiteral("/bin"))
        .entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

struct TFileSetCase {
    int dt;
    std::vector<std::pair<const char*, int>> files; // name and size
};

// Lets gtest print a case as its device type in failure messages.
void PrintTo(const TFileSetCase& c, std::ostream* os) {
    *os << "type " << c.dt;
}

class FileSet : public ::testing::TestWithParam<TFileSetCase> {};

TEST_P(FileSet, FilesAndSizesOfTheDeviceType) {
    const TFileSetCase& c = GetParam();
    TConf conf;
    One_Slave_Conf(conf);
    const TCompile_Result r = Compile_And_Write(conf.Dir(), c.dt);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QStringList want;
    for (const auto& [name, size] : c.files) {
        want << QString::fromLatin1(name);
        EXPECT_EQ(conf.Read(QStringLiteral("bin/") + QString::fromLatin1(name)).size(), size)
            << name;
    }
    QStringList sorted = want;
    sorted.sort();
    // The folder listing is sorted, while r.files must keep the order of the case's list.
    EXPECT_EQ(Bin_Files(conf), sorted);
    EXPECT_EQ(r.files, want);

    const QByteArray bank = conf.Read(QStringLiteral("bin/bank.bin"));
    // The last 4 bytes of the first 2048 hold the sum of bytes 0 to 2043.
    EXPECT_EQ(U32(bank, 2044), Byte_Sum(bank, 0, 2044)) << "the sum closes the first 2048 bytes";
    if (c.dt == 14 || c.dt == 15) {
        const QByteArray bank1 = conf.Read(QStringLiteral("bin/bank1.bin"));
        // Types 14 and 15 put the records in bank1.bin at 3 * 20 without the 2048 header. 0x80A00
        // is 0x80000 plus 0xA00 (2560), the end of the records.
        EXPECT_EQ(U32(bank1, 3 * 20 + 8), 0x80A00u);
        EXPECT_EQ(U32(bank, 1596), 0x80000u);
    } else {
        EXPECT_EQ(U8(bank, 2048 + 3 * 20), 4);
        // The three addresses differ by 8 and then by 3, matching Set_Prm of 1 + 7 bytes and
        // Chk_Cfg of 1 + 2 bytes.
        EXPECT_EQ(U32(bank, 2048 + 3 * 20 + 8), 0x69200u);
        EXPECT_EQ(U32(bank, 2048 + 3 * 20 + 12), 0x69208u);
        EXPECT_EQ(U32(bank, 2048 + 3 * 20 + 16), 0x6920Bu);
    }
    if (c.dt == 6 || c.dt == 1006) {
        const QByteArray p = conf.Read(QStringLiteral("bin/bank1_MK64.bin"));
        EXPECT_EQ(U16(p, 52), 10000);
        EXPECT_EQ(U32(p, 1596), 0x80000u);
        // bank1_MK64.bin carries the same checksum rule as bank.bin.
        EXPECT_EQ(U32(p, 2044), Byte_Sum(p, 0, 2044));
        const QByteArray t = conf.Read(QStringLiteral("bin/bank2_MK64.bin"));
        EXPECT_EQ(U32(t, 3 * 20 + 8), 0x80A00u);
    }
}

// 2048 header bytes plus the table: 2048 + 2574 = 4622.
const int Bank = 2048 + One_Slave_Table;

INSTANTIATE_TEST_SUITE_P(
    Types, FileSet,
    ::testing::Values(
        TFileSetCase{0, {{"bank.bin", Bank}}}, TFileSetCase{1, {{"bank.bin", Bank}}},
        TFileSetCase{2, {{"bank.bin", Bank}}}, TFileSetCase{3, {{"bank.bin", Bank}}},
        TFileSetCase{4, {{"bank.bin", Bank}, {"bank2.bin", 2048}}},
        TFileSetCase{5, {{"bank.bin", Bank}, {"bank2.bin", 2048}}},
        TFileSetCase{
            6, {{"bank.bin", Bank}, {"bank1_MK64.bin", 2048}, {"bank2_MK64.bin", One_Slave_Table}}},
        TFileSetCase{7, {{"bank.bin", Bank}, {"bank2.bin", 67840}}},
        TFileSetCase{8, {{"bank.bin", Bank}, {"bank2.bin", 57344}}},
        TFileSetCase{9, {{"bank.bin", Bank}}},
        TFileSetCase{10, {{"bank.bin", Bank}, {"bank2.bin", 2048}}},
        TFileSetCase{11, {{"bank.bin", Bank}, {"bank_can.bin", 32768}}},
        TFileSetCase{12, {{"bank.bin", Bank}, {"bank_can.bin", 32768}}},
        TFileSetCase{13, {{"bank.bin", Bank}, {"bank2.bin", 57344}}},
        TFileSetCase{14, {{"bank.bin", 2048}, {"bank1.bin", One_Slave_Table}, {"bank2.bin", 1079}}},
        TFileSetCase{15, {{"bank.bin", 2048}, {"bank1.bin", One_Slave_Table}, {"bank2.bin", 174}}},
        TFileSetCase{16, {{"bank.bin", Bank}}},
        TFileSetCase{
            1006,
            {{"bank.bin", Bank}, {"bank1_MK64.bin", 2048}, {"bank2_MK64.bin", One_Slave_Table}}}));

TEST(CompileDriver, MissingBinFolderIsCreated) {
    TConf conf;
    One_Slave_Conf(conf);
    ASSERT_FALSE(conf.Exists(QStringLiteral("bin")));
    ASSERT_TRUE(Compile_And_Write(conf.Dir(), 2).ok);
    EXPECT_EQ(Bin_Files(conf), QStringList{QStringLiteral("bank.bin")}) << "no temporary file left";
}

TEST(CompileDriver, ReplacesOldFiles) {
    TConf conf;
    One_Slave_Conf(conf);
    // The old file is larger than the new one, so the size check shows that it was replaced and
    // not overwritten in place.
    conf.Write(QStringLiteral("bin/bank.bin"), QByteArray(50000, 'x'));
    ASSERT_TRUE(Compile_And_Write(conf.Dir(), 2).ok);
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank.bin")).size(), Bank);
}

// Every entry of the configuration folder (folders end in "/") with the content of its files.
QMap<QString, QByteArray> Folder_State(const QString& dir) {
    QMap<QString, QByteArray> state;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString name = QDir(dir).relativeFilePath(f.filePath());
        if (f.isDir())
            state.insert(name + QLatin1Char('/'), {});
        else {
            QFile file(f.filePath());
            state.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : "(unreadable)");
        }
    }
    return state;
}

// A refused compile says why and leaves the configuration folder as it was: no bin folder made,
// no old file replaced.
TEST(CompileDriver, RefusalsSayWhyAndWriteNothing) {
    enum class TMatch { Whole, Start, Part };
    // The text up to the first placeholder, compared as a prefix because the rest depends on the
    // path.
    const QString cannot_write = Compiler_Text(Txt_Cannot_Write).section(QLatin1Char('%'), 0, 0);
    const struct {
        const char* name;
        int dt;
        // An empty function leaves One_Slave_Conf unchanged.
        std::function<void(TConf&)> change; // of One_Slave_Conf
        // An empty function means conf.Dir() is used.
        std::function<QString(const TConf&)> dir;
        QString error;
        TMatch match;
    } cases[] = {
        {"DeviceType17HasNoTables",
         17,
         {},
         {},
         Compiler_Text(Txt_Type_Not_Available),
         TMatch::Whole},
        {"DeviceTypeMinus1HasNoTables",
         -1,
         {},
         {},
         Compiler_Text(Txt_Type_Not_Available),
         TMatch::Whole},
        {"NoConfiguration",
         2,
         {},
         [](const TConf&) { return QString(); },
         Compiler_Text(Txt_No_Configuration),
         TMatch::Whole},
        {"MissingConfigurationFolder",
         2,
         {},
         [](const TConf& conf) { return conf.Dir() + QStringLiteral("/none"); },
         Compiler_Text(Txt_No_Configuration),
         TMatch::Whole},
        {"MissingPargen",
         14,
         [](TConf& conf) { QFile::remove(conf.Dir() + QStringLiteral("/pargen.xml")); },
         {},
         Compiler_Text(Txt_No_Pargen),
         TMatch::Whole},
        {"FailedCompileLeavesOldFilesUntouched",
         6,
         [](TConf& conf) {
             conf.Write(QStringLiteral("bin/bank.bin"), "old bank");
             conf.Write(QStringLiteral("bin/bank1_MK64.bin"), "old mk64");
             QByteArray pargen = conf.Read(QStringLiteral("pargen.xml"));
             // A non-numeric Profi_ID fails the compile after the old bin files exist.
             pargen.replace("<Profi_ID>1</Profi_ID>", "<Profi_ID>abc</Profi_ID>");
             conf.Write(QStringLiteral("pargen.xml"), pargen);
         },
         {},
         QStringLiteral("Profi_ID"),
         TMatch::Part},
        {"BinFolderThatIsAFile",
         2,
         [](TConf& conf) { conf.Write(QStringLiteral("bin"), "not a folder"); },
         {},
         cannot_write,
         TMatch::Start},
        {"SlaveErrorNamesTheSlave",
         2,
         [](TConf& conf) {
             // Removing the slave's GSD makes only the slave fail, and the error must name address
             // 3.
             QFile::remove(conf.Dir() + QStringLiteral("/GSD_File/sync_freeze.gsd"));
         },
         {},
         QStringLiteral("PROFIBUS slave 3: "),
         TMatch::Start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TConf conf;
        One_Slave_Conf(conf);
        if (c.change) c.change(conf);
        // Taken after the change so that only the compile itself is compared.
        const auto before = Folder_State(conf.Dir());
        const TCompile_Result r = Compile_And_Write(c.dir ? c.dir(conf) : conf.Dir(), c.dt);
        EXPECT_FALSE(r.ok);
        switch (c.match) {
        case TMatch::Whole:
            EXPECT_EQ(r.error, c.error);
            break;
        case TMatch::Start:
            EXPECT_TRUE(r.error.startsWith(c.error)) << r.error.toStdString();
            break;
        case TMatch::Part:
            EXPECT_TRUE(r.error.contains(c.error)) << r.error.toStdString();
            break;
        }
        EXPECT_EQ(Folder_State(conf.Dir()), before);
    }
}

TEST(CompileDriver, EachCompileStartsFresh) {
    // A compile of another configuration first must not leave anything behind.
    TConf a;
    One_Slave_Conf(a);
    // The second Profi_Sync of "1" follows the "0" from Full_Pargen, giving a configuration that
    // differs from b and c.
    a.Pargen([] {
        TKeys k = Full_Pargen();
        k.emplace_back("Profi_Sync", "1");
        return k;
    }());
    ASSERT_TRUE(Compile_And_Write(a.Dir(), 2).ok);
    TConf b;
    One_Slave_Conf(b);
    ASSERT_TRUE(Compile_And_Write(b.Dir(), 2).ok);
    TConf c;
    One_Slave_Conf(c);
    ASSERT_TRUE(Compile_And_Write(c.Dir(), 2).ok);
    // b and c are identical configurations compiled after a, so equal banks show that a left no
    // state behind.
    EXPECT_EQ(b.Read(QStringLiteral("bin/bank.bin")), c.Read(QStringLiteral("bin/bank.bin")));
}

TEST(CompileHarness, WritesTheFilesAndExitsZero) {
    TConf conf;
    One_Slave_Conf(conf);
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS),
            {QStringLiteral("compile"), QStringLiteral("--device-type"), QStringLiteral("14"),
             conf.Dir()});
    ASSERT_TRUE(testing_support::Wait_For_Child(p));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The harness prints each written file on its own line, in the order the compile returns them.
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("bank.bin\nbank1.bin\nbank2.bin\n"));
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank1.bin")).size(), One_Slave_Table);
}

TEST(CompileHarness, ErrorGoesToStderrAndNothingIsWritten) {
    TConf conf;
    One_Slave_Conf(conf);
    // A first watchdog factor of 0 is refused, and the error names WD_Fact1.
    conf.Opt(QStringLiteral("0"), QStringLiteral("10"));
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS),
            {QStringLiteral("compile"), QStringLiteral("--device-type"), QStringLiteral("2"),
             conf.Dir()});
    ASSERT_TRUE(testing_support::Wait_For_Child(p));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("WD_Fact1"));
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
}

} // namespace

#include "profibus/UPROFI_Network_Store.h"

namespace {

TEST(CompileDriver, NetworkWrittenByTheNetworkStore) {
    TConf conf;
    conf.Pargen(Full_Pargen());
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    profibus::TNetwork_Store store;
    profibus::Device d;
    d.ID = 7;
    // The upper-case name must still find the lower-case copy under GSD_File.
    d.Nome_GDS = QStringLiteral("SYNC_FREEZE.GSD"); // the copy's name differs in case
    d.Model_N = QStringLiteral("m");
    d.Vendor_N = QStringLiteral("v");
    d.Index_N = 0x1234;
    d.Ena_Sync = 1;
    d.Prm_Data_Modify = {1, 2};
    d.Num_Out = 2;
    d.Min_Slave_Intervall = 2;
    profibus::TModulo gsdSlot;
    gsdSlot.Riferimanto = 2;
    profibus::TModulo typed;
    typed.Riferimanto = profibus::Manual_Module_Ref;
    typed.Desc_Mod = QStringLiteral("typed");
    typed.Len_Conf_Mod = 2;
    typed.Data_Conf_Mod[0] = 0x10;
    typed.Data_Conf_Mod[1] = 0x20;
    d.Mod_Sel = {gsdSlot, typed};
    profibus::Modulo_Prm_Data prm;
    prm.Len_User_Prm_Data = 2;
    prm.User_Prm_Data[0] = 0x44;
    prm.User_Prm_Data[1] = 0x45;
    // The second slot gets a default Modulo_Prm_Data entry.
    d.Prm_Data_Module = {prm, profibus::Modulo_Prm_Data()};
    store.Devices = {d};
    QString error;
    ASSERT_TRUE(
        profibus::Salva_XML(store, profibus::TNetwork_Files::In_Folder(conf.Dir()), 2, &error))
        << error.toStdString();

    std::vector<TBank_File> files;
    const TCompile_Result r = Compile_Images(conf.Dir(), 2, files);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QByteArray bank = files.at(0).Data;
    // Record of address 7: the first byte is 4, and the byte at offset 6 is 2. The addresses
    // 0x69200, 0x6920C and 0x69210 are 12 apart (Set_Prm 1 + 11) and then 4 apart (Chk_Cfg 1 + 3).
    EXPECT_EQ(bank.mid(2048 + 7 * 20, 20),
              Bytes({4,    0,    0,    0,    0,    0,    2,    0,    0x00, 0x92,
                     0x06, 0x00, 0x0C, 0x92, 0x06, 0x00, 0x10, 0x92, 0x06, 0x00}));
    // Compared as hex text so that a mismatch prints readably. 0x12, 0x34 is Index_N written high
    // byte first, followed by Prm_Data_Modify 1, 2 and then the slot parameters 0x44, 0x45.
    EXPECT_EQ(bank.mid(2048 + 2560).toHex(' '),
              Bytes({11, 0xA8, 0x1E, 0x0A, 0x0B, 0x12, 0x34, 0x00, 1, 2, 0x44, 0x45, 3, 0x23, 0x10,
                     0x20, 2, 0, 0})
                  .toHex(' '));
}

} // namespace
