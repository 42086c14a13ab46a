// The broadcast distribution table window, driven by object name through the dialog seam: its
// checks and their texts, the file it writes and reads back, the gap and failed-load refusals.
#include "platform/FileIO.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/Screen_Area_Scope.h"
#include "support/ScriptedDialogs.h"
#include "support/Special_Files.h"
#include "support/TempDir.h"
#include "tables/ui/UBACnet_BDT.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using plat::TMsgKind;
using plat::TMsgResult;
using shell::LT;
using tables::TFBACnet_BDT;
using tables::TTable_Grid;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// The device type is set before Set_Files. NoCommentOutsideDeviceType7 shows the type decides
// whether the trailing comment is written.
class BdtWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        shell::Set_Device_Type(7);
        shell::App().Conf_Dir = tmp.Path();
        shell::Set_Files();
    }
    // TearDown sets the device type back to 2.
    void TearDown() override { shell::Set_Device_Type(2); }

    // The window is shown first, then its grid is looked up by the name ACG. grid stays valid only
    // while the returned window lives.
    std::unique_ptr<TFBACnet_BDT> Open() {
        auto w = std::make_unique<TFBACnet_BDT>();
        w->show();
        grid = w->findChild<TTable_Grid*>(QStringLiteral("ACG"));
        EXPECT_NE(grid, nullptr);
        return w;
    }
    // Fills columns 1 to 5 of row r: Enable, IP address, mask, port and mnemonic. Column 0 holds
    // the row number.
    void Row(int r, const char* enable, const char* ip, const char* mask, const char* port,
             const char* mnemonic = "") {
        const char* cells[] = {enable, ip, mask, port, mnemonic};
        for (int c = 0; c < 5; ++c)
            grid->Set_Cell(c + 1, r, QString::fromUtf8(cells[c]));
    }
    void Ok(QWidget& w) { w.findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click(); }
    QByteArray File() { return tmp.Read(QStringLiteral("BACnet_BDT.xml")); }

    TempDir tmp;
    TTable_Grid* grid = nullptr;
};

// The screen scope gives room for 824 by 337, so the size is not reduced. Each of the ten data
// rows is numbered, enabled with Y and has a blank address.
TEST_F(BdtWindow, ShowsTenEnabledRowsWithTheTextsOfItsBase) {
    // On a screen with room for its designed size.
    testing_support::Screen_Area_Scope screen(testing_support::Large_Screen_Area());
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), LT(1300));
    EXPECT_EQ(w->size(), QSize(824, 337));
    ASSERT_EQ(grid->Row_Count(), 11);
    ASSERT_EQ(grid->Col_Count(), 6);
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(grid->Cell(0, r), QString::number(r));
        EXPECT_EQ(grid->Cell(1, r), QStringLiteral("Y"));
        EXPECT_EQ(grid->Cell(2, r), QString());
    }
    const QStringList headers = {"N", "Enable", "IP Address", "SubNet Mask", "Port", "Mnemonic"};
    const int widths[] = {40, 50, 130, 130, 100, 350};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
        EXPECT_EQ(grid->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(grid->Hint(2, 0), LT(1321));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->toolTip(), LT(1308));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("Btn_CopyRow"))->text(), LT(1306));
}

// text is the language index that ends the error message; 0 means the row passes and the file is
// written.
struct BdtCase {
    const char* enable;
    const char* ip;
    const char* mask;
    const char* port;
    int text; // 0: passes
};

void PrintTo(const BdtCase& c, std::ostream* os) {
    *os << c.enable << " [" << c.ip << "] [" << c.mask << "] [" << c.port << "]";
}

class BdtChecks : public BdtWindow, public ::testing::WithParamInterface<BdtCase> {};

// Row 1 is always valid, so any error names row 2 as LT(1325), 2, LT(text). The result and the
// file's existence follow from whether text is 0.
TEST_P(BdtChecks, RowTwoIsCheckedWithItsText) {
    const BdtCase& c = GetParam();
    auto w = Open();
    Row(1, "Y", "10.0.0.1", "255.0.0.0", "47808");
    Row(2, c.enable, c.ip, c.mask, c.port);
    ScriptedDialogs dialogs;
    if (c.text) dialogs.Expect(TMsgKind::Error, LT(1325) + "2" + LT(c.text));
    Ok(*w);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(w->result() == QDialog::Accepted, c.text == 0);
    EXPECT_EQ(QFile::exists(shell::App().File_BACnet_BDT), c.text == 0);
}

// Ports over 65535, negative, non-numeric or empty give 1328. Addresses with 3 or 5 parts, a part
// of 256 or a trailing blank give 1326, and masks with the same faults give 1327. A leading blank
// and port 0x1F pass. Lowercase y is checked as enabled, and only N skips every check.
INSTANTIATE_TEST_SUITE_P(
    Cases, BdtChecks,
    ::testing::Values(BdtCase{"Y", "192.168.1.125", "255.255.255.0", "65535", 0},
                      BdtCase{"Y", "0.0.0.0", "0.255.0.255", "0",
                              0}, // masks are not contiguous-checked
                      BdtCase{"Y", " 10.0.0.1", "255.0.0.0", "0x1F", 0}, // leading blank; hex port
                      BdtCase{"Y", "10.0.0.1", "255.0.0.0", "65536", 1328},
                      BdtCase{"Y", "10.0.0.1", "255.0.0.0", "-1", 1328},
                      BdtCase{"Y", "10.0.0.1", "255.0.0.0", "port", 1328},
                      BdtCase{"Y", "10.0.0.1", "255.0.0.0", "", 1328},
                      BdtCase{"Y", "10.0.0", "255.0.0.0", "1", 1326},
                      BdtCase{"Y", "10.0.0.1.5", "255.0.0.0", "1", 1326},
                      BdtCase{"Y", "10.0.0.256", "255.0.0.0", "1", 1326},
                      BdtCase{"Y", "10.0.0.1 ", "255.0.0.0", "1", 1326}, // trailing blank
                      BdtCase{"y", "garbage", "255.0.0.0", "1", 1326},   // case of Enable
                      BdtCase{"Y", "10.0.0.1", "255.0.0", "1", 1327},
                      BdtCase{"Y", "10.0.0.1", "255.0.0.0.0", "1", 1327},
                      BdtCase{"Y", "10.0.0.1", "255.256.0.0", "1", 1327},
                      BdtCase{"N", "not an address", "mask?", "99999", 0})); // disabled: unchecked

// Saving writes all ten rows in grid order, four spaces in. The mnemonic is escaped, and the
// disabled row is kept as typed, blanks included. Showing again rereads the file.
TEST_F(BdtWindow, WritesTheFileAndReadsItBackCellByCell) {
    auto w = Open();
    Row(1, "Y", "192.168.1.125", "255.255.255.0", "47808", "first <peer> & co");
    Row(2, "N", "not an address", " mask ", "x", "");
    for (int r = 3; r <= 10; ++r)
        Row(r, "Y", "10.0.0.1", "255.0.0.0", QByteArray::number(r).constData(), "m");
    Ok(*w);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    QByteArray expected =
        "<BACnet_BDT>\n"
        "    <row Enable=\"Y\" IP_Address=\"192.168.1.125\" SubNet_Mask=\"255.255.255.0\" "
        "Port=\"47808\" Mnemonic=\"first &lt;peer&gt; &amp; co\"/>\n"
        "    <row Enable=\"N\" IP_Address=\"not an address\" SubNet_Mask=\" mask \" "
        "Port=\"x\" Mnemonic=\"\"/>\n";
    for (int r = 3; r <= 10; ++r)
        expected +=
            "    <row Enable=\"Y\" IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0\" Port=\"" +
            QByteArray::number(r) + "\" Mnemonic=\"m\"/>\n";
    expected += "</BACnet_BDT>\n<!--SW_VERSION = 1.201-->\n";
    EXPECT_EQ(File(), expected) << File().toStdString();
    // Snapshot of rows 1 to 10 after the save, before the unsaved edit below.
    const QStringList before = [&] {
        QStringList all;
        for (int r = 1; r <= 10; ++r)
            for (int c = 0; c < 6; ++c)
                all << grid->Cell(c, r);
        return all;
    }();
    // The edit to row 1 column 5 is replaced by the saved value when show() reloads.
    grid->Set_Cell(5, 1, QStringLiteral("edited, not saved"));
    w->show();
    for (int r = 1; r <= 10; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(grid->Cell(c, r), before[(r - 1) * 6 + c]) << c << "," << r;
}

// With device type 9, the file is written without the SW_VERSION comment.
TEST_F(BdtWindow, NoCommentOutsideDeviceType7) {
    shell::Set_Device_Type(9);
    auto w = Open();
    Row(1, "Y", "10.0.0.1", "255.0.0.0", "1");
    Ok(*w);
    EXPECT_FALSE(File().contains("SW_VERSION"));
}

// The root name and the comment node do not matter. A row without Enable is read as Y, a missing
// mask as empty, and the entry element fills row 2.
TEST_F(BdtWindow, ReadsAFileRowWithoutEnableAsEnabled) {
    tmp.Write(QStringLiteral("BACnet_BDT.xml"),
              "<Other><!--SW_VERSION = 1.201--><row IP_Address=\"10.0.0.9\" Port=\"7\"/>"
              "<entry Enable=\"N\" IP_Address=\"x\"/></Other>");
    auto w = Open();
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("Y"));
    EXPECT_EQ(grid->Cell(2, 1), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(grid->Cell(3, 1), QString());
    EXPECT_EQ(grid->Cell(4, 1), QStringLiteral("7"));
    EXPECT_EQ(grid->Cell(1, 2), QStringLiteral("N"));
    EXPECT_EQ(grid->Cell(2, 2), QStringLiteral("x"));
}

// A row below it is refused: see TableWindow.AFilledRowBelowAnEmptyKeyRowIsRefusedInEveryWindow.
TEST_F(BdtWindow, ABlankAddressEndsTheTable) {
    auto w = Open();
    Row(1, "Y", "10.0.0.1", "255.0.0.0", "1");
    // Blanks only count as an empty address, so only row 1 is written.
    Row(2, "Y", "   ", "255.0.0.0", "1"); // blanks only: an empty key
    Ok(*w);
    EXPECT_EQ(File().count("<row "), 1);
}

// The expected text is built from the same loader's own error, then a newline and LT(1811). The
// window disables OK and leaves the broken file byte for byte.
TEST_F(BdtWindow, AnUnreadableFileIsShownWithItsErrorAndKept) {
    const QByteArray broken = "<BACnet_BDT><row IP_Address=\"10.0.0.1\"/>";
    tmp.Write(QStringLiteral("BACnet_BDT.xml"), broken);
    plat::Xml_Tree doc;
    QString why;
    ASSERT_FALSE(plat::Xml_Load_File(shell::App().File_BACnet_BDT, doc, &why));
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, why + "\n" + LT(1811));
    auto w = Open();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->isEnabled());
    EXPECT_EQ(File(), broken);
}

TEST_F(BdtWindow, ASaveThatFailsIsReportedAndTheWindowStaysOpen) {
    // The folder gone does not exist, so saving there cannot succeed. The same write is done
    // directly to learn the exact error text OK must show.
    shell::App().File_BACnet_BDT = tmp.File(QStringLiteral("gone/BACnet_BDT.xml"));
    auto w = Open();
    Row(1, "Y", "10.0.0.1", "255.0.0.0", "1");
    ScriptedDialogs dialogs;
    QString why;
    plat::Write_File_Atomic(shell::App().File_BACnet_BDT, "x", &why);
    dialogs.Expect(TMsgKind::Error, why);
    Ok(*w);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(w->isVisible());
}

// A FIFO or a folder put where the table file goes while the window is open is never replaced:
// OK shows the writer's refusal naming the path and the kind, and the window stays open.
TEST_F(BdtWindow, ASaveOntoAFifoOrAFolderIsRefusedAndTheEntryKept) {
    using testing_support::TSpecial;
    // Each kind is made at the table path after the window opened. The refusal names the path and
    // kind, and the window stays open.
    const std::pair<TSpecial, const char*> kinds[] = {
        {TSpecial::Fifo, "it is a FIFO (named pipe), not a regular file"},
        {TSpecial::Folder, "it is a folder, not a regular file"}};
    for (const auto& [kind, said] : kinds) {
        const QString path = shell::App().File_BACnet_BDT;
        auto w = Open();
        Row(1, "Y", "10.0.0.1", "255.0.0.0", "1");
        ASSERT_TRUE(testing_support::Make_Special(path, kind));
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error,
                       QStringLiteral("Cannot write file \"%1\": %2; it was left as it is")
                           .arg(path, QLatin1String(said)));
        Ok(*w);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(testing_support::Kind_At(path), testing_support::Kind_Name(kind));
        // The window is destroyed before the FIFO or folder is removed, ready for the next kind.
        w.reset();
        ASSERT_TRUE(QFile::remove(path) || QDir().rmdir(path));
    }
}

// With the current cell in row 1, Delete asks with LT(1329) and 1. After Yes, row 2 moves up, and
// row 10 shows the default Y.
TEST_F(BdtWindow, DeleteAsksWithTheRowNumber) {
    auto w = Open();
    Row(1, "N", "10.0.0.1", "255.0.0.0", "1", "one");
    Row(2, "Y", "10.0.0.2", "255.0.0.0", "2", "two");
    grid->Set_Current_Cell(3, 1);
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::YesNo, LT(1329) + "1", TMsgResult::Yes);
    w->findChild<QPushButton*>(QStringLiteral("Btn_DelRow"))->click();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(grid->Cell(5, 1), QStringLiteral("two"));
    EXPECT_EQ(grid->Cell(1, 10), QStringLiteral("Y"));
}

} // namespace
