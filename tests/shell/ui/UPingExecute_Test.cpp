#include "compiler/ui/UBootTCP.h"
#include "platform/Host_Lookup.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/UPing.h"
#include "shell/ui/UPingExecute.h"
#include "shell/ui/Window_List.h"
#include "support/ScriptedDialogs.h"
#include "support/Stand_In_Program.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// A resolver standing in for the system's: every name is the loopback address.
std::atomic<int> g_lookups{0};
QHostInfo Counted_Loopback(const QString&) {
    ++g_lookups;
    QHostInfo info;
    info.setAddresses({QHostAddress(QStringLiteral("127.0.0.1"))});
    return info;
}

class PingWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        g_lookups = 0;
        shell::Reset_App_State();
        const std::pair<int, const char*> texts[] = {
            {97, "Test Ping"},
            {98, "Execute Test Ping"},
            {99, "Insert the IP Address of device to check"},
            {100, "Ping"},
            {101, "Cancel"},
            {102, "Ping! Device Found!"},
            {103, "Device Found!"},
            {104, "Ping! Device Not Found!"},
            {105, "Device Not Found!"},
            {106, "Ping! Error!!!"},
            {107, "Error!!! Check the Ip Address"}};
        for (auto [n, t] : texts)
            shell::Lang_Texts()[n] = QString::fromLatin1(t);
    }
    void TearDown() override {
        shell::Load_Default_Texts();
        shell::Reset_App_State();
        plat::Set_Ping_Program(QStringLiteral("ping"));
        plat::Reset_Host_Lookup();
    }

    struct Box {
        bool seen = false;
        QString title, message;
        bool found = false, notFound = false, error = false;
    };
    // Presses Ping and reads the result box while it is shown, then closes it with OK.
    Box Ping(TFPingExecute& w) {
        Box box;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* p = qobject_cast<TFPing*>(QApplication::activeModalWidget());
            if (!p || !p->isVisible()) return;
            box.seen = true;
            box.title = p->windowTitle();
            box.message = p->Label1->text();
            box.found = p->I_P_F->isVisibleTo(p);
            box.notFound = p->I_P_NF->isVisibleTo(p);
            box.error = p->I_P_E->isVisibleTo(p);
            p->LbButton1->click();
        });
        poll.start();
        w.Btn_Ping->click();
        poll.stop();
        return box;
    }
};

TEST_F(PingWindow, CaptionsAndCode) {
    shell::App().Product_Code = "QV31322";
    TFPingExecute w;
    EXPECT_EQ(w.windowTitle(), "Test Ping");
    EXPECT_EQ(w.L_SW_Code->text(), "QV31322");
    EXPECT_EQ(w.L_SW_Desc->text(), "Execute Test Ping");
    EXPECT_EQ(w.Label1->text(), "Insert the IP Address of device to check");
    EXPECT_EQ(w.Btn_Ping->text(), "Ping");
    EXPECT_EQ(w.Btn_Cancel->text(), "Cancel");
    EXPECT_EQ(w.Edit1->maxLength(), 15);
    EXPECT_EQ(w.findChild<QLineEdit*>("Edit1"), w.Edit1);
}

TEST_F(PingWindow, ProposesTheAddressOfThePargenFile) {
    TempDir dir;
    shell::App().Conf_Dir = dir.File("Plant with blanks");
    dir.Write("Plant with blanks/pargen.xml",
              "<PARGEN><Eth_IP1>127</Eth_IP1><Eth_IP2>0</Eth_IP2><Eth_IP4>1</Eth_IP4></PARGEN>");
    TFPingExecute w;
    w.show();
    EXPECT_EQ(w.Edit1->text(), "127.0.255.1");
    w.hide();
    dir.Write("Plant with blanks/pargen.xml",
              "<PARGEN><Eth_IP1>127</Eth_IP1><Eth_IP2>0</Eth_IP2><Eth_IP3>0</Eth_IP3>"
              "<Eth_IP4>1</Eth_IP4></PARGEN>");
    w.show();
    EXPECT_EQ(w.Edit1->text(), "127.0.0.1");
}

TEST_F(PingWindow, ALongProposalStandsWholeAndIsNeverCutIntoAnotherAddress) {
    // The field limits what the user types to 15 characters; the proposal from the file is
    // shown as it stands. Cut to 15 characters, "127.000.000.0100" would read 127.0.0.10.
    TempDir dir;
    const auto ping = testing_support::Stand_In(dir.File("fake ping"), dir.File("ping runs.txt"));
    ASSERT_TRUE(testing_support::Write_Stand_In(ping));
    plat::Set_Ping_Program(ping.path);
    shell::App().Conf_Dir = dir.File("P");
    dir.Write("P/pargen.xml", "<PARGEN><Eth_IP1>127</Eth_IP1><Eth_IP2>000</Eth_IP2>"
                              "<Eth_IP3>000</Eth_IP3><Eth_IP4>0100</Eth_IP4></PARGEN>");
    TFPingExecute w;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    EXPECT_EQ(w.Edit1->text(), "127.000.000.0100");
    const Box box = Ping(w);
    ASSERT_TRUE(box.seen);
    EXPECT_TRUE(box.error);
    EXPECT_TRUE(testing_support::Stand_In_Runs(ping.record).empty());
    w.hide();

    dir.Write("P/pargen.xml", "<PARGEN><Eth_IP1>127</Eth_IP1><Eth_IP2>0</Eth_IP2>"
                              "<Eth_IP3>0</Eth_IP3><Eth_IP4>1</Eth_IP4></PARGEN>");
    w.show();
    EXPECT_EQ(w.Edit1->text(), "127.0.0.1");
    EXPECT_EQ(w.Edit1->maxLength(), 15);
}

TEST_F(PingWindow, NoConfigurationProposesAll255) {
    TFPingExecute w;
    w.Edit1->setText("1.2.3.4");
    w.show();
    EXPECT_EQ(w.Edit1->text(), "255.255.255.255");
}

TEST_F(PingWindow, MalformedPargenShowsTheParserMessageAndKeepsTheField) {
    TempDir dir;
    shell::App().Conf_Dir = dir.File("P");
    const QString file = dir.Write("P/pargen.xml", "<PARGEN><Eth_IP1>");
    plat::Xml_Tree doc;
    QString parserMessage;
    ASSERT_FALSE(plat::Xml_Load_File(file, doc, &parserMessage));
    ScriptedDialogs dialogs;
    dialogs.Expect(plat::TMsgKind::Error, parserMessage);
    TFPingExecute w;
    w.Edit1->setText("10.1.1.1");
    w.show();
    EXPECT_EQ(w.Edit1->text(), "10.1.1.1");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(PingWindow, AddressThatIsNoAddressShowsTheErrorBoxWithoutSending) {
    TempDir dir;
    const auto ping = testing_support::Stand_In(dir.File("fake ping"), dir.File("ping runs.txt"));
    ASSERT_TRUE(testing_support::Write_Stand_In(ping));
    plat::Set_Ping_Program(ping.path);
    plat::Set_Host_Lookup(Counted_Loopback);
    TFPingExecute w;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    // Neither an address nor a host name (a mistyped address is never looked up), and a name
    // of the domain that never resolves.
    for (const char* text : {"1.2.3.256", "1.2.3", "127.1", "1.2.3.4;x", "a b", "plc.invalid"}) {
        w.Edit1->setText(text);
        const Box box = Ping(w);
        ASSERT_TRUE(box.seen) << text;
        EXPECT_EQ(box.title, "Ping! Error!!!");
        EXPECT_EQ(box.message, "Error!!! Check the Ip Address");
        EXPECT_TRUE(box.error);
        EXPECT_FALSE(box.found || box.notFound);
    }
    EXPECT_TRUE(testing_support::Stand_In_Runs(ping.record).empty());
    EXPECT_EQ(g_lookups.load(), 0);
    EXPECT_TRUE(w.isVisible()); // stays open for another try
}

// A host name is looked up (here by a stand-in resolver) and its address pinged; a dotted
// address is pinged as it stands, without a look-up.
TEST_F(PingWindow, NamesAreLookedUpAndDottedAddressesAreNot) {
    TempDir dir;
    const auto ping = testing_support::Stand_In(dir.File("fake ping"), dir.File("runs"));
    ASSERT_TRUE(testing_support::Write_Stand_In(ping));
    plat::Set_Ping_Program(ping.path);
    plat::Set_Host_Lookup(Counted_Loopback);
    TFPingExecute w;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    const struct {
        const char* typed;
        int lookups;
        const char* pinged;
    } cases[] = {{"converter", 1, "127.0.0.1"}, {" 10.1.2.3 ", 0, "10.1.2.3"}};
    size_t runs = 0;
    for (const auto& c : cases) {
        g_lookups = 0;
        w.Edit1->setText(c.typed);
        const Box box = Ping(w);
        ASSERT_TRUE(box.seen) << c.typed;
        EXPECT_EQ(box.title, "Ping! Device Found!") << c.typed;
        EXPECT_TRUE(box.found) << c.typed;
        EXPECT_EQ(g_lookups.load(), c.lookups) << c.typed;
        const auto all = testing_support::Stand_In_Runs(ping.record);
        ASSERT_EQ(all.size(), ++runs) << c.typed;
        EXPECT_EQ(all.back().args.last(), c.pinged) << c.typed;
    }
}

// The reserved domain "invalid" never resolves: the error result comes at once, not after the
// 10 seconds of the wait, through the system resolver as the program uses it.
TEST_F(PingWindow, ANameUnderInvalidIsTheErrorResultWithoutWaiting) {
    TFPingExecute w;
    w.show();
    w.Edit1->setText("plc.invalid");
    QElapsedTimer clock;
    clock.start();
    const Box box = Ping(w);
    EXPECT_LT(clock.elapsed(), 10000);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.title, "Ping! Error!!!");
    EXPECT_EQ(box.message, "Error!!! Check the Ip Address");
    EXPECT_TRUE(box.error);
}

// The loopback address, and "localhost" through the system resolver.
TEST_F(PingWindow, LoopbackIsFound) {
    if (!plat::Icmp_Socket_Method()) GTEST_SKIP() << "no ICMP socket can be opened by this process";
    TFPingExecute w;
    w.show();
    for (const char* typed : {"127.0.0.1", "localhost"}) {
        w.Ping = 0;
        w.Edit1->setText(typed);
        const Box box = Ping(w);
        ASSERT_TRUE(box.seen) << typed;
        EXPECT_EQ(box.title, "Ping! Device Found!") << typed;
        EXPECT_EQ(box.message, "Device Found!") << typed;
        EXPECT_TRUE(box.found) << typed;
        EXPECT_FALSE(box.notFound || box.error) << typed;
        EXPECT_EQ(w.Ping, 1) << typed;
    }
}

TEST_F(PingWindow, SilentHostIsNotFound) {
    TempDir dir;
    const auto ping = testing_support::Stand_In(dir.File("fake ping"), dir.File("runs"), 1);
    ASSERT_TRUE(testing_support::Write_Stand_In(ping));
    plat::Set_Ping_Program(ping.path);
    TFPingExecute w;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    w.Edit1->setText("127.0.0.1");
    const Box box = Ping(w);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.title, "Ping! Device Not Found!");
    EXPECT_EQ(box.message, "Device Not Found!");
    EXPECT_TRUE(box.notFound);
    EXPECT_EQ(w.Ping, 2);
    const auto runs = testing_support::Stand_In_Runs(ping.record);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args.last(), "127.0.0.1");
}

TEST_F(PingWindow, NoSecondPingAndNoClosingWhileTheEchoRuns) {
    TempDir dir;
    const auto ping = testing_support::Stand_In(dir.File("fake ping"), dir.File("runs"), 0, 0.4);
    ASSERT_TRUE(testing_support::Write_Stand_In(ping));
    plat::Set_Ping_Program(ping.path);
    TFPingExecute w;
    w.Echo_Method = plat::TEchoMethod::Ping_Program;
    w.show();
    w.Edit1->setText("127.0.0.1");
    bool checked = false, pingEnabled = true, cancelEnabled = true;
    QTimer::singleShot(0, [&] {
        checked = w.Busy();
        pingEnabled = w.Btn_Ping->isEnabled();
        cancelEnabled = w.Btn_Cancel->isEnabled();
        w.Esegui_Ping(); // a second ping is refused while the first runs
        w.reject();      // and the window stays open
    });
    const Box box = Ping(w);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(pingEnabled);
    EXPECT_FALSE(cancelEnabled);
    EXPECT_TRUE(box.found);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Btn_Ping->isEnabled());
    EXPECT_EQ(testing_support::Stand_In_Runs(ping.record).size(), 1u);
}

TEST_F(PingWindow, TheProgramsWindowsAreTheRealOnesAndShareTheResultBox) {
    TempDir dir;
    shell::Set_Program_Dir_Override(dir.Path());
    shell::Create_Windows();
    auto* ping = shell::Window<TFPingExecute>();
    auto* box = shell::Window<TFPing>();
    const bool update = shell::Window<TFBootTCP>() != nullptr;
    bool shared = false;
    if (ping && box) {
        ping->Edit1->setText("no address");
        QTimer::singleShot(0, [&] {
            shared = QApplication::activeModalWidget() == box;
            box->LbButton1->click();
        });
        ping->Esegui_Ping();
    }
    shell::Destroy_Windows();
    shell::Set_Program_Dir_Override(QString());
    shell::Set_Device_Type(2);
    ASSERT_TRUE(ping && box);
    EXPECT_TRUE(update);
    EXPECT_TRUE(shared);
}

TEST(PingResultBox, PrepareShowsOnePictureAndTheTexts) {
    TFPing box;
    EXPECT_EQ(box.size(), QSize(250, 98));
    for (int tipo : {0, 1, 2, 3}) {
        box.Prepare(tipo, QString("T%1").arg(tipo), QString("M%1").arg(tipo));
        EXPECT_EQ(box.I_P_F->isVisibleTo(&box), tipo == 0);
        EXPECT_EQ(box.I_P_NF->isVisibleTo(&box), tipo == 1);
        EXPECT_EQ(box.I_P_E->isVisibleTo(&box), tipo == 2);
        EXPECT_EQ(box.windowTitle(), QString("T%1").arg(tipo));
        EXPECT_EQ(box.Label1->text(), QString("M%1").arg(tipo));
    }
}

} // namespace
