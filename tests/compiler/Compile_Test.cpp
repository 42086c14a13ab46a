// The compile driver: the file set of every device type, the block bases, and that a failed
// compile writes or replaces nothing.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_Texts.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

// One slave at address 3 with slot 1 of sync_freeze.gsd (0x11, 0x11) and two output bytes:
// Set_Prm 1 + 7, Chk_Cfg 1 + 2, outputs 1 + 2 bytes after the 2560 bytes of records.
constexpr int One_Slave_Table = 2560 + 8 + 3 + 3;

void One_Slave_Conf(const TConf& conf) {
    conf.Pargen(Full_Pargen());
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave s;
    s.id = 3;
    s.numOut = 2;
    s.slots_ = {Gsd_Slot(1)};
    conf.Net({s});
}

QStringList Bin_Files(const TConf& conf) {
    return QDir(conf.Dir() + QStringLiteral("/bin"))
        .entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

struct TFileSetCase {
    int dt;
    std::vector<std::pair<const char*, int>> files; // name and size
};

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
    EXPECT_EQ(Bin_Files(conf), sorted);
    EXPECT_EQ(r.files, want);

    const QByteArray bank = conf.Read(QStringLiteral("bin/bank.bin"));
    EXPECT_EQ(U32(bank, 2044), Byte_Sum(bank, 0, 2044)) << "the sum closes the first 2048 bytes";
    if (c.dt == 14 || c.dt == 15) {
        const QByteArray bank1 = conf.Read(QStringLiteral("bin/bank1.bin"));
        EXPECT_EQ(U32(bank1, 3 * 20 + 8), 0x80A00u);
        EXPECT_EQ(U32(bank, 1596), 0x80000u);
    } else {
        EXPECT_EQ(U8(bank, 2048 + 3 * 20), 4);
        EXPECT_EQ(U32(bank, 2048 + 3 * 20 + 8), 0x69200u);
        EXPECT_EQ(U32(bank, 2048 + 3 * 20 + 12), 0x69208u);
        EXPECT_EQ(U32(bank, 2048 + 3 * 20 + 16), 0x6920Bu);
    }
    if (c.dt == 6 || c.dt == 1006) {
        const QByteArray p = conf.Read(QStringLiteral("bin/bank1_MK64.bin"));
        EXPECT_EQ(U16(p, 52), 10000);
        EXPECT_EQ(U32(p, 1596), 0x80000u);
        EXPECT_EQ(U32(p, 2044), Byte_Sum(p, 0, 2044));
        const QByteArray t = conf.Read(QStringLiteral("bin/bank2_MK64.bin"));
        EXPECT_EQ(U32(t, 3 * 20 + 8), 0x80A00u);
    }
}

const int Bank = 2048 + One_Slave_Table;

INSTANTIATE_TEST_SUITE_P(
    Types, FileSet,
    ::testing::Values(
        TFileSetCase{0, {{"bank.bin", Bank}}}, TFileSetCase{1, {{"bank.bin", Bank}}},
        TFileSetCase{2, {{"bank.bin", Bank}}}, TFileSetCase{3, {{"bank.bin", Bank}}},
        TFileSetCase{4, {{"bank.bin", Bank}}}, TFileSetCase{5, {{"bank.bin", Bank}}},
        TFileSetCase{
            6, {{"bank.bin", Bank}, {"bank1_MK64.bin", 2048}, {"bank2_MK64.bin", One_Slave_Table}}},
        TFileSetCase{7, {{"bank.bin", Bank}}}, TFileSetCase{8, {{"bank.bin", Bank}}},
        TFileSetCase{9, {{"bank.bin", Bank}}}, TFileSetCase{10, {{"bank.bin", Bank}}},
        TFileSetCase{13, {{"bank.bin", Bank}}},
        TFileSetCase{14, {{"bank.bin", 2048}, {"bank1.bin", One_Slave_Table}}},
        TFileSetCase{15, {{"bank.bin", 2048}, {"bank1.bin", One_Slave_Table}}},
        TFileSetCase{16, {{"bank.bin", Bank}}},
        TFileSetCase{
            1006,
            {{"bank.bin", Bank}, {"bank1_MK64.bin", 2048}, {"bank2_MK64.bin", One_Slave_Table}}}));

TEST(CompileDriver, DeviceTypesWithoutTheirTablesAreRefused) {
    for (int dt : {11, 12, 17, -1}) {
        TConf conf;
        One_Slave_Conf(conf);
        const TCompile_Result r = Compile_And_Write(conf.Dir(), dt);
        EXPECT_FALSE(r.ok) << dt;
        EXPECT_EQ(r.error, Compiler_Text(Txt_Type_Not_Available));
        EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
    }
}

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
    conf.Write(QStringLiteral("bin/bank.bin"), QByteArray(50000, 'x'));
    ASSERT_TRUE(Compile_And_Write(conf.Dir(), 2).ok);
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank.bin")).size(), Bank);
}

TEST(CompileDriver, NoConfigurationIsRefused) {
    EXPECT_EQ(Compile_And_Write(QString(), 2).error, Compiler_Text(Txt_No_Configuration));
    TConf conf;
    EXPECT_EQ(Compile_And_Write(conf.Dir() + QStringLiteral("/none"), 2).error,
              Compiler_Text(Txt_No_Configuration));
    EXPECT_FALSE(conf.Exists(QStringLiteral("none")));
}

TEST(CompileDriver, MissingPargenIsRefusedAndNothingWritten) {
    TConf conf;
    One_Slave_Conf(conf);
    QFile::remove(conf.Dir() + QStringLiteral("/pargen.xml"));
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 14);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, Compiler_Text(Txt_No_Pargen));
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
}

TEST(CompileDriver, FailedCompileLeavesOldFilesUntouched) {
    TConf conf;
    One_Slave_Conf(conf);
    conf.Write(QStringLiteral("bin/bank.bin"), "old bank");
    conf.Write(QStringLiteral("bin/bank1_MK64.bin"), "old mk64");
    QByteArray pargen = conf.Read(QStringLiteral("pargen.xml"));
    pargen.replace("<Profi_ID>1</Profi_ID>", "<Profi_ID>abc</Profi_ID>");
    conf.Write(QStringLiteral("pargen.xml"), pargen);
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 6);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("Profi_ID")));
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank.bin")), QByteArray("old bank"));
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank1_MK64.bin")), QByteArray("old mk64"));
    EXPECT_EQ(Bin_Files(conf),
              (QStringList{QStringLiteral("bank.bin"), QStringLiteral("bank1_MK64.bin")}));
}

TEST(CompileDriver, BinFolderThatIsAFileIsReported) {
    TConf conf;
    One_Slave_Conf(conf);
    conf.Write(QStringLiteral("bin"), "not a folder");
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 2);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(
        r.error.startsWith(Compiler_Text(Txt_Cannot_Write).section(QLatin1Char('%'), 0, 0)));
    EXPECT_EQ(conf.Read(QStringLiteral("bin")), QByteArray("not a folder"));
}

TEST(CompileDriver, SlaveErrorNamesTheSlaveAndWritesNothing) {
    TConf conf;
    One_Slave_Conf(conf);
    QFile::remove(conf.Dir() + QStringLiteral("/GSD_File/sync_freeze.gsd"));
    const TCompile_Result r = Compile_And_Write(conf.Dir(), 2);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("PROFIBUS slave 3: "))) << r.error.toStdString();
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
}

TEST(CompileDriver, EachCompileStartsFresh) {
    // A compile of another configuration first must not leave anything behind.
    TConf a;
    One_Slave_Conf(a);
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
    EXPECT_EQ(b.Read(QStringLiteral("bin/bank.bin")), c.Read(QStringLiteral("bin/bank.bin")));
}

TEST(CompileHarness, WritesTheFilesAndExitsZero) {
    TConf conf;
    One_Slave_Conf(conf);
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS),
            {QStringLiteral("compile"), QStringLiteral("--device-type"), QStringLiteral("14"),
             conf.Dir()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("bank.bin\nbank1.bin\n"));
    EXPECT_EQ(conf.Read(QStringLiteral("bin/bank1.bin")).size(), One_Slave_Table);
}

TEST(CompileHarness, ErrorGoesToStderrAndNothingIsWritten) {
    TConf conf;
    One_Slave_Conf(conf);
    conf.Opt(QStringLiteral("0"), QStringLiteral("10"));
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS),
            {QStringLiteral("compile"), QStringLiteral("--device-type"), QStringLiteral("2"),
             conf.Dir()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("WD_Fact1"));
    EXPECT_FALSE(conf.Exists(QStringLiteral("bin")));
}

} // namespace
