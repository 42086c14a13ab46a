/*
 * Runs the harness's network command on a temporary configuration folder and checks the tree it
 * prints, the files it saves, and its refusal of a malformed network file. Harness puts "network"
 * before the given arguments and returns the exit code and both streams decoded as UTF-8.
 */
#include "Network_Test_Util.h"
#include "support/Child_Wait.h"

#include <QProcess>

using namespace network_test;
using testing_support::TempDir;

namespace {

struct Harness_Run {
    int code;
    QString out;
    QString err;
};

Harness_Run Harness(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS), QStringList{QStringLiteral("network")} + args);
    // A child that does not finish only marks the test as failed; its code and output are still
    // read.
    EXPECT_TRUE(testing_support::Wait_For_Child(p));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(NetworkHarness, PrintsTheTreeAndResavesTheSameFiles) {
    TempDir conf;
    conf.Write(QStringLiteral("Net_Profi.xml"),
               Fixture(QStringLiteral("Net_Profi_two_slaves.xml")));
    conf.Write(QStringLiteral("BACnet_SetAccess.xml"),
               Fixture(QStringLiteral("BACnet_SetAccess_saved.xml")));
    // With --save, the BACnet rule file must come back byte for byte. Profi_Opt.xml, which is not
    // there beforehand, is written with watchdog factors 0x1E and 0x0A.
    const Harness_Run r = Harness({conf.Path(), QStringLiteral("--device-type"),
                                   QStringLiteral("7"), QStringLiteral("--save")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("QH31403 PROFIBUS MASTER"));
    EXPECT_EQ(lines[1], QStringLiteral("  First - ID : 3"));
    EXPECT_EQ(lines[3], QStringLiteral("    Vendor Name : V"));
    EXPECT_TRUE(r.out.contains(QStringLiteral("WD_Fact1\t0x1E\n")));
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("check\tOK\n")));
    EXPECT_EQ(conf.Read(QStringLiteral("BACnet_SetAccess.xml")),
              Fixture(QStringLiteral("BACnet_SetAccess_saved.xml")));
    EXPECT_EQ(conf.Read(QStringLiteral("Profi_Opt.xml")),
              QByteArray("<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>0x1E</WD_Fact1><WD_Fact2>0x0A"
                         "</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>"));
}

TEST(NetworkHarness, ALoadErrorEndsWithCode1) {
    TempDir conf;
    conf.Write(QStringLiteral("Net_Profi.xml"), Fixture(QStringLiteral("Net_Profi_malformed.xml")));
    const Harness_Run r = Harness({conf.Path()});
    // A load error gives exactly code 1, names the bad file's path on stderr and prints nothing to
    // stdout.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(conf.File(QStringLiteral("Net_Profi.xml")))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

} // namespace
