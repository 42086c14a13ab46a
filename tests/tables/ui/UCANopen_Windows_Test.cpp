// The three CANopen table windows driven by object name through the dialog seam: their checks
// against the network's slaves with their texts, the files they write and read back, the
// reading that stops at a missing attribute, and the network window's opener.
#include "profibus/ui/UPROFI_Network.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Neighbour_Services.h"
#include "shell/ULanguage.h"
#include "support/Screen_Area_Scope.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "tables/ui/USet_PDO_Access.h"
#include "tables/ui/USet_SDO_Client_Access.h"
#include "tables/ui/USet_SDO_Server_Access.h"

#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

using plat::TMsgKind;
using plat::TMsgResult;
using shell::LT;
using tables::TCANopen_Window;
using tables::TTable_Grid;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Builds a device with only ID and the input and output counts set, the fields the checks read.
profibus::Device Slave(int id, int inputs, int outputs) {
    profibus::Device d;
    d.ID = id;
    d.Num_Inp = inputs;
    d.Num_Out = outputs;
    return d;
}

// Slave 3: 4 inputs, no outputs. Slave 5: 2 inputs, 10 outputs. Slave 7 twice: the later
// record (6 inputs, 5 outputs) counts.
QVector<profibus::Device> Network() {
    return {Slave(3, 4, 0), Slave(5, 2, 10), Slave(7, 1, 1), Slave(7, 6, 5)};
}

enum class TWin { PDO, Client, Server };

class CANopenWindow : public ::testing::Test {
  protected:
    // Device type 8 is set, and the configuration directory points at the temporary directory
    // before Set_Files runs, so the files the windows write land where tmp.Read finds them.
    void SetUp() override {
        shell::Reset_App_State();
        shell::Set_Device_Type(8);
        shell::App().Conf_Dir = tmp.Path();
        shell::Set_Files();
    }
    // Restores device type 2; unlike the other fixtures, this one does not reset the application
    // state here.
    void TearDown() override { shell::Set_Device_Type(2); }

    // The slaves are set before show. Show reads the window's file back, as PdoFileRoundTrip
    // shows, so a file must be written before Open for it to be read.
    std::unique_ptr<TCANopen_Window> Open(TWin which) {
        std::unique_ptr<TCANopen_Window> w;
        if (which == TWin::PDO) w = std::make_unique<tables::TFSet_PDO_Access>();
        if (which == TWin::Client) w = std::make_unique<tables::TFSet_SDO_Client_Access>();
        if (which == TWin::Server) w = std::make_unique<tables::TFSet_SDO_Server_Access>();
        w->Set_Devices(Network());
        w->show();
        return w;
    }
    static TTable_Grid* Grid(QWidget& w, const char* name) {
        return w.findChild<TTable_Grid*>(QString::fromLatin1(name));
    }
    // Cells start at column 1, since column 0 holds the row number.
    static void Row(TTable_Grid* g, int r, const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c)
            g->Set_Cell(c + 1, r, cells[c]);
    }
    static void Ok(QWidget& w) { w.findChild<QPushButton*>(QStringLiteral("Btn_OK"))->click(); }

    TempDir tmp;
};

struct TCheck_Case {
    TWin window;
    const char* grid; // "sga" or "sgb"
    QStringList cells;
    int text;          // 0: passes
    const char* bound; // appended to the text for address-byte checks
};

// Names a parameter in the test output by its grid and cells.
void PrintTo(const TCheck_Case& c, std::ostream* os) {
    *os << c.grid << " [" << c.cells.join(QStringLiteral("|")).toStdString() << "]";
}

class CANopenChecks : public CANopenWindow, public ::testing::WithParamInterface<TCheck_Case> {};

// Text that begins each window's error message. A full message is this text, the row number, the
// check's text and, for address bytes, the bound.
int Prefix(TWin w) {
    return w == TWin::PDO ? 750 : w == TWin::Client ? 808 : 857;
}

TEST_P(CANopenChecks, RowOneIsCheckedWithItsText) {
    const TCheck_Case& c = GetParam();
    auto w = Open(c.window);
    Row(Grid(*w, c.grid), 1, c.cells);
    ScriptedDialogs dialogs;
    if (c.text)
        dialogs.Expect(TMsgKind::Error,
                       LT(Prefix(c.window)) + "1" + LT(c.text) + QLatin1String(c.bound));
    Ok(*w);
    EXPECT_TRUE(dialogs.Done());
    // The window is accepted only when no error is expected.
    EXPECT_EQ(w->result() == QDialog::Accepted, c.text == 0);
    // The page stays at 0 even when an sgb row fails.
    EXPECT_EQ(w->Active_Page(), 0) << "the window stays on the page shown";
}

// Receive PDO: COB-ID, Dimension, PROFIBUS ID, Add B1..B8, TimeOut, Mnemonic.
QStringList Rx(const char* cob, const char* dim, const char* id, QStringList bytes,
               const char* time = "0") {
    // 13 cells: COB-ID, Dimension, PROFIBUS ID, eight address cells padded with empty strings,
    // TimeOut, and the mnemonic "m".
    QStringList cells = {cob, dim, id};
    while (bytes.size() < 8)
        bytes << QString();
    return cells + bytes + QStringList{time, "m"};
}

// Transmit PDO: as receive, then Send Time, On Change, Mnemonic.
QStringList Tx(const char* cob, const char* dim, const char* id, QStringList bytes,
               const char* time = "0") {
    QStringList cells = Rx(cob, dim, id, bytes, time);
    // Index 12 puts On Change "Y" after the time cell, which here serves as Send Time, and before
    // the mnemonic, giving 14 cells.
    cells.insert(12, QStringLiteral("Y"));
    return cells;
}

// SDO client read: ID Device, Index, SubIndex, N Byte, Poll Time, PROFIBUS ID, 4 bytes.
QStringList CRead(const char* dev, const char* index, const char* sub, const char* n,
                  const char* poll, const char* id, QStringList bytes) {
    // Ten cells, with the four address cells padded with empty strings; the mnemonic is left
    // empty.
    QStringList cells = {dev, index, sub, n, poll, id};
    while (bytes.size() < 4)
        bytes << QString();
    return cells + bytes;
}

// SDO client write: as read with On Change after Poll Time.
QStringList CWrite(const char* dev, const char* index, const char* sub, const char* n,
                   const char* poll, const char* id, QStringList bytes) {
    QStringList cells = CRead(dev, index, sub, n, poll, id, bytes);
    // On Change "N" goes at index 5, between Poll Time and PROFIBUS ID.
    cells.insert(5, QStringLiteral("N"));
    return cells;
}

// SDO server: Index, SubIndex, N Byte, PROFIBUS ID, 4 bytes.
QStringList Srv(const char* index, const char* sub, const char* n, const char* id,
                QStringList bytes) {
    QStringList cells = {index, sub, n, id};
    while (bytes.size() < 4)
        bytes << QString();
    return cells + bytes;
}

// Receive cases: "0x" and "$" both mark hex, and "2048" is decimal, one above 0x7FF. A trailing
// blank fails, Dimension runs from 1 to 8, and ID 9 is no slave. Addresses use the slave's
// outputs, so slave 5 allows up to 9 and slave 3 none. Only the first Dimension addresses are
// checked, so "junk" in the fourth of three passes. TimeOut 100000000 passes, while 100000001 and
// empty fail. Transmit addresses use inputs, so slave 5's two inputs allow up to 1.
INSTANTIATE_TEST_SUITE_P(
    Pdo, CANopenChecks,
    ::testing::Values(
        TCheck_Case{TWin::PDO, "sga", Rx("0x181", "1", "5", {"9"}), 0, ""},
        TCheck_Case{TWin::PDO, "sga", Rx("$181", "1", "5", {"0"}, "100000000"), 0, ""},
        TCheck_Case{TWin::PDO, "sga", Rx("2048", "1", "5", {"0"}), 751, ""},
        TCheck_Case{TWin::PDO, "sga", Rx("-1", "1", "5", {"0"}), 751, ""},
        TCheck_Case{TWin::PDO, "sga", Rx("0x1 ", "1", "5", {"0"}), 751, ""}, // trailing blank
        TCheck_Case{TWin::PDO, "sga", Rx("1", "9", "5", {"0"}), 752, ""},
        TCheck_Case{TWin::PDO, "sga", Rx("1", "0", "5", {"0"}), 752, ""},
        TCheck_Case{TWin::PDO, "sga", Rx("1", "1", "9", {"0"}), 753, ""},
        TCheck_Case{TWin::PDO, "sga", Rx("1", "1", "5", {"10"}), 754, "9"},
        TCheck_Case{TWin::PDO, "sga", Rx("1", "1", "3", {"0"}), 754, "-1"}, // no outputs
        TCheck_Case{TWin::PDO, "sga", Rx("1", "3", "5", {"0", "1", "2", "junk"}), 0, ""},
        TCheck_Case{TWin::PDO, "sga", Rx("1", "3", "5", {"0", "1", "x"}), 756, "9"},
        TCheck_Case{TWin::PDO, "sga", Rx("1", "1", "7", {"4"}), 0, ""}, // later slave 7
        TCheck_Case{TWin::PDO, "sga", Rx("1", "1", "7", {"5"}), 754, "4"},
        TCheck_Case{TWin::PDO, "sga", Rx("1", "1", "5", {"0"}, "100000001"), 762, ""},
        TCheck_Case{TWin::PDO, "sga", Rx("1", "1", "5", {"0"}, ""), 762, ""},
        // The transmit page is checked after the receive page, with its own texts and the
        // slave's input bytes, while the receive page stays shown.
        TCheck_Case{TWin::PDO, "sgb", Tx("0x7FF", "2", "3", {"3", "0"}, "0"), 0, ""},
        TCheck_Case{TWin::PDO, "sgb", Tx("0x800", "2", "3", {"3", "0"}), 763, ""},
        TCheck_Case{TWin::PDO, "sgb", Tx("1", "2", "5", {"1", "2"}), 767, "1"},
        TCheck_Case{TWin::PDO, "sgb", Tx("1", "1", "3", {"0"}, "-5"), 774, ""}));

// SDO client cases: device IDs run from 1 to 127 and Index from 0x1000 to 0xFFFF; SubIndex goes up
// to 0xFF, so 256 fails. N Byte 3 fails while 1, 2 and 4 pass. Poll time 0 fails on the read page
// but passes on the write page. Only the first N Byte addresses are checked, so "bad" past two
// bytes passes. Read addresses use the slave's outputs (slave 5 up to 9, slave 3 none), and write
// addresses use its inputs (slave 3 up to 3).
INSTANTIATE_TEST_SUITE_P(
    SdoClient, CANopenChecks,
    ::testing::Values(
        TCheck_Case{TWin::Client, "sga", CRead("1", "0x1000", "0", "1", "1", "5", {"9"}), 0, ""},
        TCheck_Case{TWin::Client, "sga",
                    CRead("127", "0xFFFF", "0xFF", "4", "100000000", "7", {"0", "1", "2", "4"}), 0,
                    ""},
        TCheck_Case{TWin::Client, "sga", CRead("0", "0x1000", "0", "1", "1", "5", {"0"}), 809, ""},
        TCheck_Case{TWin::Client, "sga", CRead("128", "0x1000", "0", "1", "1", "5", {"0"}), 809,
                    ""},
        TCheck_Case{TWin::Client, "sga", CRead("1", "0x0FFF", "0", "1", "1", "5", {"0"}), 810, ""},
        TCheck_Case{TWin::Client, "sga", CRead("1", "0x1000", "256", "1", "1", "5", {"0"}), 811,
                    ""},
        TCheck_Case{TWin::Client, "sga", CRead("1", "0x1000", "0", "3", "1", "5", {"0"}), 812, ""},
        // Poll time before the PROFIBUS ID: both wrong reports the poll time.
        TCheck_Case{TWin::Client, "sga", CRead("1", "0x1000", "0", "1", "0", "9", {"0"}), 813, ""},
        TCheck_Case{TWin::Client, "sga", CRead("1", "0x1000", "0", "1", "1", "9", {"0"}), 814, ""},
        TCheck_Case{TWin::Client, "sga", CRead("1", "0x1000", "0", "2", "1", "5", {"0", "10"}), 816,
                    "9"},
        TCheck_Case{TWin::Client, "sga",
                    CRead("1", "0x1000", "0", "2", "1", "5", {"0", "1", "bad", "bad"}), 0, ""},
        TCheck_Case{TWin::Client, "sga", CRead("1", "0x1000", "0", "1", "1", "3", {"0"}), 815,
                    "-1"},
        // The write page: poll time 0 passes; bytes of the slave's inputs.
        TCheck_Case{TWin::Client, "sgb",
                    CWrite("1", "0x1000", "0", "4", "0", "3", {"3", "2", "1", "0"}), 0, ""},
        TCheck_Case{TWin::Client, "sgb",
                    CWrite("1", "0x1000", "0", "4", "0", "3", {"3", "2", "1", "4"}), 828, "3"}));

// SDO server cases: Index runs from 0x2000 to 0x5FFF, and decimal 8192 is 0x2000. SubIndex goes up
// to 0xFF, N Byte 3 fails, and ID 4 is no slave. sga addresses use the slave's inputs (slave 3 up
// to 3), while sgb addresses use its outputs (slave 3 none, slave 5 up to 9). Addresses past N
// Byte go unchecked.
INSTANTIATE_TEST_SUITE_P(
    SdoServer, CANopenChecks,
    ::testing::Values(
        TCheck_Case{TWin::Server, "sga", Srv("0x2000", "0", "1", "3", {"3"}), 0, ""},
        TCheck_Case{TWin::Server, "sga", Srv("0x5FFF", "0xFF", "1", "3", {"0"}), 0, ""},
        TCheck_Case{TWin::Server, "sga", Srv("8192", "0", "1", "3", {"0"}), 0, ""},
        TCheck_Case{TWin::Server, "sga", Srv("0x1FFF", "0", "1", "3", {"0"}), 858, ""},
        TCheck_Case{TWin::Server, "sga", Srv("0x6000", "0", "1", "3", {"0"}), 858, ""},
        TCheck_Case{TWin::Server, "sga", Srv("0x2000", "256", "1", "3", {"0"}), 859, ""},
        TCheck_Case{TWin::Server, "sga", Srv("0x2000", "0", "3", "3", {"0"}), 860, ""},
        TCheck_Case{TWin::Server, "sga", Srv("0x2000", "0", "1", "4", {"0"}), 861, ""},
        // "in Read" takes the slave's inputs (slave 3: 4 inputs, no outputs).
        TCheck_Case{TWin::Server, "sga", Srv("0x2000", "0", "2", "3", {"3", "4"}), 863, "3"},
        TCheck_Case{TWin::Server, "sga", Srv("0x2000", "0", "2", "3", {"3", "0", "x", "y"}), 0, ""},
        TCheck_Case{TWin::Server, "sgb", Srv("0x2000", "0", "1", "3", {"0"}), 870, "-1"},
        TCheck_Case{TWin::Server, "sgb", Srv("0x2000", "0", "4", "5", {"9", "8", "7", "10"}), 873,
                    "9"}));

// Each window's caption, size, row count and the column counts of both grids.
TEST_F(CANopenWindow, ShowsTheGridsOfEachWindow) {
    struct TShape {
        TWin window;
        const char* caption;
        int rows;
        int colsA;
        int colsB;
        QSize size;
    };
    const TShape shapes[] = {{TWin::PDO, "Set PDO Access", 30, 14, 15, QSize(834, 371)},
                             {TWin::Client, "Set SDO Client Access", 256, 12, 13, QSize(834, 371)},
                             {TWin::Server, "Set SDO Server Access", 500, 10, 10, QSize(749, 371)}};
    // On a screen with room for their designed sizes.
    testing_support::Screen_Area_Scope screen(testing_support::Large_Screen_Area());
    for (const TShape& s : shapes) {
        auto w = Open(s.window);
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(s.caption));
        EXPECT_EQ(w->size(), s.size);
        // One header row sits above the frame rows.
        EXPECT_EQ(Grid(*w, "sga")->Row_Count(), s.rows + 1);
        EXPECT_EQ(Grid(*w, "sga")->Col_Count(), s.colsA);
        EXPECT_EQ(Grid(*w, "sgb")->Col_Count(), s.colsB);
        // The number cell of the last sgb row shows the row count.
        EXPECT_EQ(Grid(*w, "sgb")->Cell(0, s.rows), QString::number(s.rows));
        EXPECT_EQ(Grid(*w, "sgb")->Cell(2, 1), QString()) << "nothing preset";
        // None of the three windows has an insert button, and each has a delete button.
        EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("Btn_InsRow")), nullptr);
        EXPECT_NE(w->findChild<QPushButton*>(QStringLiteral("Btn_DelRow")), nullptr);
    }
}

// Empty tables still give a file with both sections, each written as an empty element.
TEST_F(CANopenWindow, EmptyTablesWriteTwoEmptySections) {
    auto w = Open(TWin::PDO);
    Ok(*w);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(tmp.Read(QStringLiteral("PDO_Access.xml")),
              QByteArray("<PROFIBUS_Master_to_PDO_CANopen>\n"
                         "    <Receive_PDO/>\n"
                         "    <Transmit_PDO/>\n"
                         "</PROFIBUS_Master_to_PDO_CANopen>\n"));
}

TEST_F(CANopenWindow, PdoFileRoundTrip) {
    auto w = Open(TWin::PDO);
    // Address_B4 "kept" lies past Dimension 3, so it is not checked and is written as typed.
    Row(Grid(*w, "sga"), 1, Rx("0x181", "3", "5", {"0", "1", "2", "kept", "", "", "", ""}, "10"));
    Row(Grid(*w, "sgb"), 1, Tx("$201", "1", "3", {"3"}, "0"));
    // A COB-ID of blanks ends the transmit page, so row 2 is not written and reads back empty.
    Row(Grid(*w, "sgb"), 2, Tx("  ", "1", "3", {"3"})); // blank COB-ID ends the page
    Ok(*w);
    ASSERT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(tmp.Read(QStringLiteral("PDO_Access.xml")),
              QByteArray("<PROFIBUS_Master_to_PDO_CANopen>\n"
                         "    <Receive_PDO>\n"
                         "        <row COB-ID=\"0x181\" Dimension=\"3\" PROFIBUS_ID=\"5\" "
                         "Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"kept\" "
                         "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                         "TimeOut=\"10\" Mnemonic=\"m\"/>\n"
                         "    </Receive_PDO>\n"
                         "    <Transmit_PDO>\n"
                         "        <row COB-ID=\"$201\" Dimension=\"1\" PROFIBUS_ID=\"3\" "
                         "Address_B1=\"3\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
                         "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                         "Send_Time=\"0\" On_Change=\"Y\" Mnemonic=\"m\"/>\n"
                         "    </Transmit_PDO>\n"
                         "</PROFIBUS_Master_to_PDO_CANopen>\n"));
    // Showing the window again reads the file back, replacing the unsaved mnemonic with "m".
    Grid(*w, "sga")->Set_Cell(13, 1, QStringLiteral("not saved"));
    w->show();
    EXPECT_EQ(Grid(*w, "sga")->Cell(7, 1), QStringLiteral("kept"));
    EXPECT_EQ(Grid(*w, "sga")->Cell(13, 1), QStringLiteral("m"));
    EXPECT_EQ(Grid(*w, "sgb")->Cell(13, 1), QStringLiteral("Y"));
    EXPECT_EQ(Grid(*w, "sgb")->Cell(1, 2), QString());
}

TEST_F(CANopenWindow, SdoFilesKeepTheirAttributeOrder) {
    auto client = Open(TWin::Client);
    Row(Grid(*client, "sgb"), 1, CWrite("2", "0x6000", "1", "1", "0", "3", {"1"}));
    Ok(*client);
    // The empty read page is still written as an SDO_Read element, and each row's attributes
    // follow a fixed order ending with an empty mnemonic.
    EXPECT_TRUE(tmp.Read(QStringLiteral("SDO_Client_Access.xml"))
                    .contains("<SDO_Read/>\n    <SDO_Write>\n        <row Device_ID=\"2\" "
                              "Index=\"0x6000\" SubIndex=\"1\" NByte=\"1\" Poll_Time=\"0\" "
                              "On_Change=\"N\" PROFIBUS_ID=\"3\" Address_B1=\"1\" Address_B2=\"\" "
                              "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>"));
    auto server = Open(TWin::Server);
    Row(Grid(*server, "sga"), 1, Srv("0x2000", "3", "1", "3", {"0"}));
    Ok(*server);
    EXPECT_TRUE(tmp.Read(QStringLiteral("SDO_Server_Access.xml"))
                    .startsWith("<PROFIBUS_Master_to_SDO_Server_CANopen>\n    <SDO_Read>\n"
                                "        <row Index=\"0x2000\" SubIndex=\"3\" NByte=\"1\" "
                                "PROFIBUS_ID=\"3\" Address_B1=\"0\" Address_B2=\"\" "
                                "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>\n"));
}

TEST_F(CANopenWindow, SameIndexAndSubIndexTwiceIsRefused) {
    auto w = Open(TWin::Server);
    Row(Grid(*w, "sga"), 1, Srv("0x2000", "1", "1", "3", {"0"}));
    Row(Grid(*w, "sga"), 2, Srv("0x2000", "2", "1", "3", {"0"}));
    // Index 8192 is 0x2000 and SubIndex 0x2 is 2, so this row repeats sga row 2 by value though
    // not by text.
    Row(Grid(*w, "sgb"), 1, Srv("8192", "0x2", "1", "5", {"0"})); // the same as row 2
    ScriptedDialogs dialogs;
    // Text 1884 is filled with two texts and the row numbers 2 and 1 of the clashing rows.
    dialogs.Expect(TMsgKind::Error, LT(1884).arg(LT(831)).arg(2).arg(LT(832)).arg(1));
    Ok(*w);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_NE(w->result(), QDialog::Accepted);
    // A refused check writes no file.
    EXPECT_FALSE(QFile::exists(shell::App().File_SDO_Server_Access));
}

TEST_F(CANopenWindow, ReadingStopsAtAMissingAttributeAndTheFileIsKept) {
    // Row 2 lacks TimeOut; the transmit row after it lacks nearly every attribute, but reading
    // stops before it.
    const QByteArray file =
        "<PROFIBUS_Master_to_PDO_CANopen><Receive_PDO>"
        "<row COB-ID=\"1\" Dimension=\"1\" PROFIBUS_ID=\"5\" Address_B1=\"0\" Address_B2=\"\" "
        "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
        "Address_B8=\"\" TimeOut=\"5\" Mnemonic=\"a\"/>"
        "<row COB-ID=\"2\" Dimension=\"1\" PROFIBUS_ID=\"5\" Address_B1=\"1\" Address_B2=\"\" "
        "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
        "Address_B8=\"8\" Mnemonic=\"b\"/>"
        "</Receive_PDO><Transmit_PDO><row COB-ID=\"3\"/></Transmit_PDO>"
        "</PROFIBUS_Master_to_PDO_CANopen>";
    tmp.Write(QStringLiteral("PDO_Access.xml"), file);
    ScriptedDialogs dialogs;
    // The message names the missing attribute, row 2 and the file path, followed by text 1811.
    dialogs.Expect(TMsgKind::Error, LT(1808) + "\"TimeOut\"" + LT(1809) + "2" + LT(1810) + "\"" +
                                        shell::App().File_PDO_Access + "\"\n" + LT(1811));
    auto w = Open(TWin::PDO);
    EXPECT_TRUE(dialogs.Done());
    TTable_Grid* a = Grid(*w, "sga");
    EXPECT_EQ(a->Cell(13, 1), QStringLiteral("a"));
    EXPECT_EQ(a->Cell(11, 2), QStringLiteral("8")) << "filled up to Add B8";
    // TimeOut, where reading stopped, stays empty.
    EXPECT_EQ(a->Cell(12, 2), QString());
    EXPECT_EQ(Grid(*w, "sgb")->Cell(1, 1), QString());
    // OK is disabled after a failed read, and the file is left unchanged.
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->isEnabled());
    EXPECT_EQ(tmp.Read(QStringLiteral("PDO_Access.xml")), file);
}

TEST_F(CANopenWindow, AFileWithoutItsSecondSectionIsNotRead) {
    // The file has an SDO_Read section but no SDO_Write section.
    tmp.Write(QStringLiteral("SDO_Server_Access.xml"),
              "<PROFIBUS_Master_to_SDO_Server_CANopen><SDO_Read/>"
              "</PROFIBUS_Master_to_SDO_Server_CANopen>");
    ScriptedDialogs dialogs;
    // Text 1885 gets the missing section's name and the file path.
    dialogs.Expect(TMsgKind::Error,
                   LT(1885).arg(QStringLiteral("SDO_Write"), shell::App().File_SDO_Server_Access) +
                       "\n" + LT(1811));
    auto w = Open(TWin::Server);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->isEnabled());
}

TEST_F(CANopenWindow, DeleteRowActsOnThePageShown) {
    auto w = Open(TWin::PDO);
    TTable_Grid* b = Grid(*w, "sgb");
    Row(b, 1, Tx("1", "1", "3", {"0"}));
    Row(b, 2, Tx("2", "1", "3", {"1"}));
    // Page 1 is sgb, so the delete acts on that grid's current row.
    w->Set_Active_Page(1);
    b->Set_Current_Cell(2, 1);
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::YesNo, LT(749) + "1", TMsgResult::Yes);
    w->findChild<QPushButton*>(QStringLiteral("Btn_DelRow"))->click();
    EXPECT_TRUE(dialogs.Done());
    // Row 2 moved up into row 1; row 2 is left empty, while its number cell stays "2".
    EXPECT_EQ(b->Cell(1, 1), QStringLiteral("2"));
    EXPECT_EQ(b->Cell(1, 2), QString());
    EXPECT_EQ(b->Cell(0, 2), QStringLiteral("2"));
}

TEST_F(CANopenWindow, NetworkWithoutSlavesOpensNoTable) {
    TFPROFI_Network network;
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, LT(396));
    // The button is enabled by hand so that the click reaches its handler, which reports text 396
    // when there are no slaves.
    network.Btn_PDO->setEnabled(true);
    network.Btn_PDO->click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(CANopenWindow, EdsButtonWritesTheFileTheDialogNames) {
    TFPROFI_Network network;
    const QString path = tmp.File(QStringLiteral("device.eds"));
    bool called = false;
    // The EDS service is replaced by one that records whether it received the chosen path; the
    // original is restored at the end.
    auto& service = shell::Neighbour_Services().Write_EDS_File;
    const auto previous = service;
    service = [&](const QString& p) { called = p == path; };
    ScriptedDialogs dialogs;
    // Two save dialogs are scripted: the first returns the path, and the second returns an empty
    // string, which acts as a cancel.
    dialogs.Expect_File(plat::TFileDialogRequest::Kind::Save, path);
    dialogs.Expect_File(plat::TFileDialogRequest::Kind::Save, QString());
    network.Btn_EDS_CANopen->click();
    EXPECT_TRUE(called);
    called = false;
    network.Btn_EDS_CANopen->click(); // cancelled: nothing written
    EXPECT_FALSE(called);
    EXPECT_TRUE(dialogs.Done());
    service = previous;
}

} // namespace
