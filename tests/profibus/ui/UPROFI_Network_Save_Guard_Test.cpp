// The network window's OK with a file its readers would refuse: the error box names the file
// and its guard, the window stays open and the file keeps its old content.
#include "platform/Quoted_Text.h"
#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QPushButton>
#include <gtest/gtest.h>

using testing_support::ScriptedDialogs;
using testing_support::TempDir;

// The test uses device type 7 and a temporary configuration folder; Set_Files runs after Conf_Dir,
// so the window's file names point into that folder. The options file and the BACnet access file
// are seeded first, so their bytes can be compared after the refused save.
TEST(Network_Window_Save, AFileLargerThanItsGuardIsRefusedWithItsMessage) {
    TempDir conf;
    shell::Set_Device_Type(7);
    shell::App().Conf_Dir = conf.Path();
    shell::Set_Files();
    const QByteArray oldOpt = "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>7</WD_Fact1><WD_Fact2>0x0A"
                              "</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>";
    conf.Write(QStringLiteral("Profi_Opt.xml"), oldOpt);
    const QByteArray oldRules = "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/>"
                                "</BACnet_to_Modbus>";
    conf.Write(QStringLiteral("BACnet_SetAccess.xml"), oldRules);

    TFPROFI_Network net;
    net.show();
    EXPECT_EQ(net.WD_Fact1, QStringLiteral("7"));
    const qint64 guard = shell::Size_Guard(shell::TFile_Kind::Profi_Opt);
    net.WD_Fact1 = QString(guard, QLatin1Char('1'));
    // oldOpt is 103 bytes and its one-character factor "7" is replaced by guard characters. The
    // file the window would write is therefore 102 + guard bytes, which always exceeds the guard.
    const qint64 size = oldOpt.size() - 1 + guard; // the factor "7" grown to the guard's length
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(plat::TMsgKind::Error,
                       shell::LT(1273)
                           .arg(plat::Quoted_Path(conf.File(QStringLiteral("Profi_Opt.xml"))))
                           .arg(size)
                           .arg(guard));
        net.Btn_OK->click();
        // Done checks that the scripted error box with the path, the size and the guard was shown.
        EXPECT_TRUE(dialogs.Done());
    }
    // The refused save neither accepts nor hides the window.
    EXPECT_NE(net.result(), QDialog::Accepted);
    EXPECT_TRUE(net.isVisible());
    EXPECT_TRUE(conf.Read(QStringLiteral("Profi_Opt.xml")) == oldOpt);
    EXPECT_TRUE(conf.Read(QStringLiteral("BACnet_SetAccess.xml")) == oldRules)
        << "the save stops at the refused file";
    EXPECT_TRUE(conf.Exists(QStringLiteral("Net_Profi.xml"))) << "the file before it is written";
}
