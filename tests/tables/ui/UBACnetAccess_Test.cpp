// The BACnet client request window, driven by object name through the dialog seam: the client
// type from pargen.xml, the checks of both tables with their texts, hints, the request file
// written and read back, and whole-row moves with the first column hidden.
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/UPlendoreFirmWare.h"
#include "shell/ui/Window_List.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "tables/UBACnetAccess_Table.h"
#include "tables/ui/UBACnetAccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using plat::TMsgKind;
using plat::TMsgResult;
using shell::LT;
using tables::TFBACnetAccess;
using tables::TTable_Grid;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// One read-table row that passes every check, held in grid column order from column 1: key, Object
// Type, Instance, Property, NByte, Poll, Max Err, Position, StartBit, Mnemonic. Tests fill it and
// then change a single cell, so any dialog comes from that cell.
const QStringList Read_Row = {
    "10.0.0.1", "Analog Input", "1", "Present Value (85)", "4", "1000", "3", "0", "0", "m"};
// One write-table row that passes, for columns 1 to 14. Poll Time is empty and still passes
// because Timer is "N". The write case with "abc" in column 10 shows that Poll Time is not checked
// in that case.
const QStringList Write_Row = {"10.0.0.1",
                               "Analog Output",
                               "Real",
                               "1",
                               "Present Value (85)",
                               "3",
                               "4",
                               "N",
                               "N",
                               "",
                               "0",
                               "0",
                               "0",
                               "w"};

// Each test starts from reset app state with device type 9, and its own temporary folder serves as
// the configuration folder.
class AccessWindow : public ::testing::Test {
  protected:
    // The order matters. Conf_Dir is set before Set_Files so the file paths it fills point into
    // tmp. That is where the tests later look for BACnet_Access.xml.
    void SetUp() override {
        shell::Reset_App_State();
        shell::Set_Device_Type(9);
        shell::App().Conf_Dir = tmp.Path();
        shell::Set_Files();
    }
    // Puts the device type back to 2, undoing the 9 that SetUp chose.
    void TearDown() override { shell::Set_Device_Type(2); }

    // Writes a pargen.xml that holds only the client type, with the text spliced in as given.
    // Passing "1" gives <BACnet_Master_Type>1</BACnet_Master_Type>. Call it before Open, because
    // the window reads the file when it is shown.
    void Pargen_Type(const char* type) {
        tmp.Write(QStringLiteral("pargen.xml"), QByteArray("<Par_Gen><BACnet_Master_Type>") + type +
                                                    "</BACnet_Master_Type></Par_Gen>");
    }
    // Showing the window is what loads pargen.xml and BACnet_Access.xml. It then finds the read
    // grid (ACG1) and the write grid (ACG2) by object name. The grids stay owned by the window,
    // and the fixture keeps only pointers to them. EXPECT rather than ASSERT lets the test go on
    // and fail at the first use.
    std::unique_ptr<TFBACnetAccess> Open() {
        auto w = std::make_unique<TFBACnetAccess>();
        w->show();
        read = w->findChild<TTable_Grid*>(QStringLiteral("ACG1"));
        write = w->findChild<TTable_Grid*>(QStringLiteral("ACG2"));
        EXPECT_NE(read, nullptr);
        EXPECT_NE(write, nullptr);
        return w;
    }
    // Cell i of the list goes to grid column i + 1, because column 0 holds the row numbers.
    static void Fill(TTable_Grid* g, int row, const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c)
            g->Set_Cell(c + 1, row, cells[c]);
    }
    // Presses a button found by its object name, so the test drives the window the way a user
    // would.
    void Click(QWidget& w, const char* name) {
        w.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    // The grid pointers are valid only after Open and only while that window lives.
    TempDir tmp;
    TTable_Grid* read = nullptr;
    TTable_Grid* write = nullptr;
};

// With no pargen.xml, the window reports LT(935), falls back to type 0 (IP addresses) and uses its
// default layout. The grids have 513 rows, with 11 and 15 columns counting the number column.
// Position offers 6000 choices ending at "5999", and Data Type offers 13. There are no copy or
// paste row buttons.
TEST_F(AccessWindow, WithoutAClientTypeAsksForItAndUsesIpAddresses) {
    // The dialog script is set up before Open, because the message appears while the window is
    // opening. Done() holds only when every expected dialog was shown.
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, LT(935));
    auto w = Open();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(w->App_BACnet_Type, 0);
    EXPECT_EQ(w->windowTitle(), LT(878));
    EXPECT_EQ(w->height(), 337);
    EXPECT_FALSE(read->Column_Hidden(1));
    EXPECT_EQ(read->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("IP Address"));
    EXPECT_EQ(read->Row_Count(), 513);
    EXPECT_EQ(read->Col_Count(), 11);
    EXPECT_EQ(write->Col_Count(), 15);
    EXPECT_EQ(read->Items(8).size(), 6000);
    EXPECT_EQ(read->Items(8).last(), QStringLiteral("5999"));
    EXPECT_EQ(write->Items(3).size(), 13);
    EXPECT_EQ(w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->tabText(1), LT(885));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("Btn_CopyRow")), nullptr);
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("Btn_PasteRow")), nullptr);
}

// A pargen.xml that cannot be read is no missing type: its reader's message is shown, and the
// window opens with IP addresses.
TEST_F(AccessWindow, AnUnreadablePargenShowsTheReadersMessage) {
    // The inner element is never closed. The parser stops at column 40, which is the end of
    // "</Par_Gen>" (9 + 20 + 1 + 10 characters).
    const QString path =
        tmp.Write(QStringLiteral("pargen.xml"), "<Par_Gen><BACnet_Master_Type>1</Par_Gen>");
    ScriptedDialogs dialogs;
    // The reader's own message, including the file path, takes the place of LT(935). Only one
    // dialog is expected.
    dialogs.Expect(TMsgKind::Error,
                   QStringLiteral("File \"%1\" is not valid XML: Opening and ending tag "
                                  "mismatch. (line 1, column 40)")
                       .arg(path));
    auto w = Open();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(w->App_BACnet_Type, 0);
    EXPECT_FALSE(read->Column_Hidden(1));
}

// Type 1 names the key column Slave ID and limits it to 0..254. The read row's 254 is the upper
// bound and passes, so only the write row's 255 raises the write-table message for row 1.
TEST_F(AccessWindow, ClientTypeOneHeadsTheFirstColumnSlaveId) {
    Pargen_Type("1");
    auto w = Open();
    EXPECT_EQ(write->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Slave ID"));
    Fill(read, 1, Read_Row);
    read->Set_Cell(1, 1, QStringLiteral("254"));
    Fill(write, 1, Write_Row);
    write->Set_Cell(1, 1, QStringLiteral("255"));
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, LT(924) + "1" + LT(926));
    Click(*w, "Btn_OK");
    EXPECT_TRUE(dialogs.Done());
    // Pins the wording of LT(926), so the range is tied to the message text.
    EXPECT_EQ(LT(926), QStringLiteral("!! Slave ID must be between 0 and 254"));
}

// One way of opening the window when no configuration is active.
struct NoConfCase {
    const char* pargen; // pargen.xml in the PROJECTS folder, nullptr: none
    int type;           // the client type the window works with
    const char* header; // of the read grid's first column
};

// Gives gtest a readable name for each case instead of a byte dump.
void PrintTo(const NoConfCase& c, std::ostream* os) {
    *os << (c.pargen ? c.pargen : "no pargen.xml");
}

// Create_Windows builds the real window set, so TearDown destroys it and clears the program folder
// override before the base restores the device type.
class AccessWithoutConfiguration : public AccessWindow,
                                   public ::testing::WithParamInterface<NoConfCase> {
  protected:
    void TearDown() override {
        shell::Destroy_Windows();
        shell::Set_Program_Dir_Override(QString());
        AccessWindow::TearDown();
    }
};

// Without an active configuration the main window's step opens the window like every other
// step window: its files are those of the PROJECTS folder itself.
TEST_P(AccessWithoutConfiguration, OpensOnTheProjectsFolder) {
    shell::Set_Program_Dir_Override(tmp.Path());
    auto* main = qobject_cast<shell::TFPlendoreFirmWare*>(shell::Create_Windows());
    ASSERT_NE(main, nullptr);
    const QString projects = shell::App().Projects_Dir;
    ASSERT_EQ(shell::App().Conf_Dir, projects);
    // It is written after the windows are created but before the button is pressed. This works
    // because the window reads the file when it opens, not when it is built.
    if (GetParam().pargen) tmp.Write(QStringLiteral("PROJECTS/pargen.xml"), GetParam().pargen);
    auto* w = shell::Window<TFBACnetAccess>();
    ASSERT_NE(w, nullptr);
    bool opened = false;
    int type = -1;
    QString header;
    // The button press does not return until the window closes. So the checks are queued on the
    // window's event loop: they record what the open window shows, fill a valid row (Slave ID 7
    // for type 1), and press OK to close it.
    QTimer::singleShot(0, w, [&] {
        opened = w->isVisible();
        type = w->App_BACnet_Type;
        read = w->findChild<TTable_Grid*>(QStringLiteral("ACG1"));
        header = read->model()->headerData(1, Qt::Horizontal).toString();
        Fill(read, 1, Read_Row);
        if (type == 1) read->Set_Cell(1, 1, QStringLiteral("7"));
        Click(*w, "Btn_OK");
    });
    {
        // The scripted dialogs cover the whole open. LT(935) is expected only when there is no
        // pargen.xml.
        ScriptedDialogs dialogs;
        if (!GetParam().pargen) dialogs.Expect(TMsgKind::Error, LT(935));
        Click(*main, "Btn_Set_BACnet_Access");
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(type, GetParam().type);
    EXPECT_EQ(header, QString::fromLatin1(GetParam().header));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The request file lands in the PROJECTS folder itself, since Conf_Dir equals Projects_Dir.
    EXPECT_TRUE(QFile::exists(projects + QStringLiteral("/BACnet_Access.xml")));
}

// No file gives type 0 with IP addresses, and type 1 gives Slave ID.
INSTANTIATE_TEST_SUITE_P(
    Pargen, AccessWithoutConfiguration,
    ::testing::Values(NoConfCase{nullptr, 0, "IP Address"},
                      NoConfCase{"<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>", 1,
                                 "Slave ID"}));

// Row numbers live in a separate view, ACG1_Numbers. At this width, moving to Mnemonic (column 10)
// scrolls the grid, which the scroll bar check confirms. The number view must stay visible,
// aligned with the viewport and numbered from 1.
TEST_F(AccessWindow, RowNumbersStayAfterVisitingTheMnemonicColumn) {
    Pargen_Type("0");
    auto w = Open();
    w->resize(1000, 337);
    auto* numbers = w->findChild<QTableView*>(QStringLiteral("ACG1_Numbers"));
    ASSERT_NE(numbers, nullptr);
    read->Set_Current_Cell(10, 3); // Mnemonic
    // Lets the scroll and layout settle before geometry and values are read.
    QCoreApplication::processEvents();
    EXPECT_GT(read->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(numbers->isVisible());
    EXPECT_EQ(numbers->geometry().left(), read->viewport()->geometry().left());
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(numbers->model()->index(r, 0).data().toString(), QString::number(r + 1));
    // The next opening starts on the first column again.
    w->hide();
    // Reopening resets the horizontal scroll and the current column to 1. Column 0 of row 3 still
    // reads "3".
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(read->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(read->Current_Col(), 1);
    EXPECT_EQ(read->Cell(0, 3), QStringLiteral("3"));
}

// col is a 1-based grid column. message is an LT index, and bound is appended after its text. For
// example, Data Type "Signed Int" expects LT(936) followed by "Real".
struct AccessCase {
    bool write; // the row of the write table is varied, else the read table's
    int col;
    const char* text;
    int message; // 0: passes
    const char* bound = "";
};

void PrintTo(const AccessCase& c, std::ostream* os) {
    *os << (c.write ? "write" : "read") << " col " << c.col << " [" << c.text << "]";
}

class AccessChecks : public AccessWindow, public ::testing::WithParamInterface<AccessCase> {};

// Both rows start valid and one cell is replaced. The expected text is LT(915) for the read table
// or LT(924) for the write table, then the row "1", the message and the bound. A failing row keeps
// the window open and writes no file. For the read Object Type, names are matched trimmed and
// case-free, and numbers pass only from 128 to 1023.
TEST_P(AccessChecks, OneCellDecides) {
    const AccessCase& c = GetParam();
    Pargen_Type("0");
    auto w = Open();
    Fill(read, 1, Read_Row);
    Fill(write, 1, Write_Row);
    (c.write ? write : read)->Set_Cell(c.col, 1, QString::fromUtf8(c.text));
    ScriptedDialogs dialogs;
    if (c.message)
        dialogs.Expect(TMsgKind::Error,
                       LT(c.write ? 924 : 915) + "1" + LT(c.message) + QString::fromUtf8(c.bound));
    Click(*w, "Btn_OK");
    EXPECT_TRUE(dialogs.Done());
    // The window is accepted exactly when no message is expected, and the request file exists
    // exactly then.
    EXPECT_EQ(w->result() == QDialog::Accepted, c.message == 0);
    EXPECT_EQ(QFile::exists(shell::App().File_BACnet_Access), c.message == 0);
}

// Read row: 1 key, 2 Object Type, 3 Instance, 4 Property, 5 NByte, 6 Poll, 7 Max Err.
INSTANTIATE_TEST_SUITE_P(
    Read, AccessChecks,
    ::testing::Values(AccessCase{false, 2, "Accumulator", 0},
                      AccessCase{false, 2, " analog OUTPUT ", 0}, AccessCase{false, 2, "128", 0},
                      AccessCase{false, 2, "1023", 0}, AccessCase{false, 2, "127", 918},
                      AccessCase{false, 2, "1024", 918}, AccessCase{false, 2, "Analog", 918},
                      AccessCase{false, 3, "65535", 0}, AccessCase{false, 3, "65536", 919},
                      AccessCase{false, 4, "512", 0}, AccessCase{false, 4, "4194303", 0},
                      AccessCase{false, 4, "511", 920}, AccessCase{false, 4, "4194304", 920},
                      AccessCase{false, 4, "units (117)", 0}, // Analog Input has units
                      AccessCase{false, 4, "Scale (187)", 920}, AccessCase{false, 5, "256", 921},
                      AccessCase{false, 6, "", 922}, AccessCase{false, 6, "100000001", 922},
                      AccessCase{false, 7, "65536", 923},
                      AccessCase{false, 1, "10.0.0.1 ", 0}, // the key is trimmed
                      AccessCase{false, 1, "10.0.0", 916}, AccessCase{false, 1, "10.0.0.256", 916},
                      AccessCase{false, 1, "1.2.3.4.5", 916}));

// Write row: 1 key, 2 Object Type, 3 Data Type, 4 Instance, 5 Property, 6 Priority, 7 NByte,
// 8 Change, 9 Timer, 10 Poll, 11 Max Err.
INSTANTIATE_TEST_SUITE_P(
    Write, AccessChecks,
    ::testing::Values(
        AccessCase{true, 2, "Analog Input", 927}, AccessCase{true, 2, "Accumulator", 927},
        AccessCase{true, 2, "Multi-State Input", 927}, AccessCase{true, 2, "Binary Input", 927},
        AccessCase{true, 2, "128", 0}, AccessCase{true, 2, "1024", 927},
        AccessCase{true, 3, "Signed Int", 936, "Real"}, AccessCase{true, 4, "65536", 928},
        AccessCase{true, 5, "Object Identifier (75)", 929}, AccessCase{true, 5, "512", 0},
        AccessCase{true, 5, "511", 929}, AccessCase{true, 6, "4", 931},
        AccessCase{true, 6, "", 931}, AccessCase{true, 7, "5", 932, "4"},
        AccessCase{true, 9, "Y", 933},
        AccessCase{true, 10, "abc", 0}, // Timer "N": Poll Time unchecked
        AccessCase{true, 11, "65536", 934}, AccessCase{true, 1, "", 0}));

// For proprietary object 128, the NByte limit follows the Data Type. Boolean allows 1, so 2 fails
// with bound "1", while Character String accepts 255.
TEST_F(AccessWindow, NByteIsBoundByTheDataTypeOfAProprietaryObject) {
    Pargen_Type("0");
    auto w = Open();
    Fill(write, 1, Write_Row);
    write->Set_Cell(2, 1, QStringLiteral("128"));
    write->Set_Cell(3, 1, QStringLiteral("Boolean"));
    write->Set_Cell(7, 1, QStringLiteral("2"));
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, LT(924) + "1" + LT(932) + "1");
    Click(*w, "Btn_OK");
    EXPECT_TRUE(dialogs.Done());
    write->Set_Cell(3, 1, QStringLiteral("Character String"));
    write->Set_Cell(7, 1, QStringLiteral("255"));
    Click(*w, "Btn_OK");
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// The NByte hint shows how many bytes the object and property read. For example, Binary Output's
// Present Value gives 1, Large Analog Value gives 8 and Accumulator's PreScale gives 5. An empty
// property or a numeric object type gives no hint.
TEST_F(AccessWindow, ReadNByteHintShowsTheBytesTheRequestReads) {
    Pargen_Type("0");
    auto w = Open();
    struct {
        const char* object;
        const char* property;
        const char* hint;
    } cases[] = {{"Binary Output", "Present Value (85)", "1"},
                 {"Large Analog Value", "Present Value (85)", "8"},
                 {"Analog Input", "Present Value (85)", "4"},
                 {"Accumulator", "PreScale (185)", "5"},
                 {"Analog Input", "", ""},
                 {"200", "Present Value (85)", ""}};
    for (const auto& c : cases) {
        read->Set_Cell(2, 1, QString::fromLatin1(c.object));
        read->Set_Cell(4, 1, QString::fromLatin1(c.property));
        // Model row 0 is grid row 1, and model column 5 is the NByte column.
        EXPECT_EQ(read->model()->data(read->model()->index(0, 5), Qt::ToolTipRole).toString(),
                  QString::fromLatin1(c.hint))
            << c.object;
        // Only NByte carries a hint. Property has none, and neither does the write table's NByte.
        EXPECT_EQ(read->Hint(4, 1), QString());
    }
    EXPECT_EQ(write->Hint(7, 1), QString());
}

// Each table goes to its own section, one row element per filled row, with attributes in column
// order and a trailing SW_VERSION comment. The Mnemonic keeps its spaces (" two "), and the empty
// write Poll Time is still written as "".
TEST_F(AccessWindow, SavesBothTablesAndReadsThemBackCellByCell) {
    Pargen_Type("0");
    auto w = Open();
    Fill(read, 1, Read_Row);
    Fill(read, 2, Read_Row);
    read->Set_Cell(10, 2, QStringLiteral(" two "));
    Fill(write, 1, Write_Row);
    write->Set_Cell(8, 1, QStringLiteral("Y"));
    Click(*w, "Btn_OK");
    ASSERT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(
        tmp.Read(QStringLiteral("BACnet_Access.xml")),
        QByteArray(
            "<BACnet_Master_Access>\n    <BACnet_Read>\n"
            "        <row IP_Address_Slave_ID=\"10.0.0.1\" Object_Type=\"Analog Input\" "
            "Instance=\"1\" "
            "Property=\"Present Value (85)\" NumByte=\"4\" PollTime=\"1000\" MaxError=\"3\" "
            "Position=\"0\" StartBit=\"0\" Mnemonic=\"m\"/>\n"
            "        <row IP_Address_Slave_ID=\"10.0.0.1\" Object_Type=\"Analog Input\" "
            "Instance=\"1\" "
            "Property=\"Present Value (85)\" NumByte=\"4\" PollTime=\"1000\" MaxError=\"3\" "
            "Position=\"0\" StartBit=\"0\" Mnemonic=\" two \"/>\n"
            "    </BACnet_Read>\n    <BACnet_Write>\n"
            "        <row IP_Address_Slave_ID=\"10.0.0.1\" Object_Type=\"Analog Output\" "
            "Data_Type=\"Real\" Instance=\"1\" Property=\"Present Value (85)\" Priority=\"3\" "
            "NumByte=\"4\" OnChange=\"Y\" OnTimer=\"N\" PollTime=\"\" MaxError=\"0\" "
            "Position=\"0\" "
            "StartBit=\"0\" Mnemonic=\"w\"/>\n"
            "    </BACnet_Write>\n</BACnet_Master_Access>\n<!--SW_VERSION = 1.000-->\n"));
    // "stale" sits in a row the file does not hold. After show reloads the file, that row is
    // empty, which shows that reading replaces the table rather than merging into it.
    read->Set_Cell(10, 3, QStringLiteral("stale"));
    w->show();
    // Reopening always starts on the read page.
    EXPECT_EQ(w->Active_Page(), 0);
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(read->Cell(c, 1), Read_Row[c - 1]) << c;
        EXPECT_EQ(read->Cell(c, 3), QString()) << c;
    }
    EXPECT_EQ(read->Cell(10, 2), QStringLiteral(" two "));
    for (int c = 1; c <= 14; ++c)
        EXPECT_EQ(write->Cell(c, 1), c == 8 ? QStringLiteral("Y") : Write_Row[c - 1]) << c;
}

// Sections are found by name, whatever the root and row element names are. A missing Change or
// Timer attribute reads as "N", and any other missing attribute reads as empty. A missing section
// leaves its table empty.
TEST_F(AccessWindow, MissingChangeAndTimerReadAsN) {
    Pargen_Type("0");
    tmp.Write(QStringLiteral("BACnet_Access.xml"),
              "<X><BACnet_Write><r IP_Address_Slave_ID=\"1.2.3.4\"/></BACnet_Write></X>");
    auto w = Open();
    EXPECT_EQ(write->Cell(1, 1), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(write->Cell(8, 1), QStringLiteral("N"));
    EXPECT_EQ(write->Cell(9, 1), QStringLiteral("N"));
    EXPECT_EQ(write->Cell(2, 1), QString());
    EXPECT_EQ(read->Cell(1, 1), QString()); // no BACnet_Read section: an empty table
}

// Client type 2 hides column 1 and makes Object Type (column 2) the key. Inserting at row 1 shifts
// whole rows, hidden column and Mnemonic included. Deleting asks LT(914) with the row number and,
// on Yes, pulls the rows back up.
TEST_F(AccessWindow, OtherClientTypesHideTheFirstColumnAndRowsStillMoveWhole) {
    Pargen_Type("2");
    auto w = Open();
    EXPECT_TRUE(read->Column_Hidden(1));
    EXPECT_TRUE(write->isColumnHidden(1));
    EXPECT_EQ(read->Desc().Key_Col, 2);
    Fill(write, 1, Write_Row);
    write->Set_Cell(1, 1, QStringLiteral("hidden one"));
    Fill(write, 2, Write_Row);
    write->Set_Cell(1, 2, QStringLiteral("hidden two"));
    write->Set_Cell(14, 2, QStringLiteral("two"));
    // Row moves act on the active page's table, so the write page is selected first.
    w->Set_Active_Page(1);
    write->Set_Current_Cell(2, 1);
    Click(*w, "Btn_InsRow");
    EXPECT_EQ(write->Cell(1, 1), QString());
    EXPECT_EQ(write->Cell(2, 1), QString());
    EXPECT_EQ(write->Cell(1, 2), QStringLiteral("hidden one"));
    EXPECT_EQ(write->Cell(1, 3), QStringLiteral("hidden two"));
    EXPECT_EQ(write->Cell(14, 3), QStringLiteral("two"));
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, LT(914) + "1", TMsgResult::Yes);
        Click(*w, "Btn_DelRow");
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(write->Cell(1, 1), QStringLiteral("hidden one"));
    EXPECT_EQ(write->Cell(1, 2), QStringLiteral("hidden two"));
    EXPECT_EQ(write->Cell(14, 2), QStringLiteral("two"));
    EXPECT_EQ(read->Cell(1, 1), QString()); // the read page is untouched
    // Object Type is the key: the rows pass without an address and are written with column 1.
    Click(*w, "Btn_OK");
    ASSERT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(tmp.Read(QStringLiteral("BACnet_Access.xml"))
                    .contains("IP_Address_Slave_ID=\"hidden two\""));
}

// Pins the rule helpers used by the checks above. -1 marks a data type or property rejected for
// the given pair of numbers, and text is matched trimmed and case-free (" double " gives 8).
TEST(BACnetAccessRules, DataTypesAndSizes) {
    EXPECT_EQ(tables::Check_Data_Type("Real", 5, 200), 1000);
    EXPECT_EQ(tables::Check_Data_Type(" double ", 9, 100), 8);
    EXPECT_EQ(tables::Check_Data_Type("Enumerated", 7, 100), 1);
    EXPECT_EQ(tables::Check_Data_Type("Unsigned Int", 10, 100), 4);
    EXPECT_EQ(tables::Check_Data_Type("Real", 8, 100), -1);
    // For the pair where Real is rejected, the expected type is Signed Int. With 200 there is no
    // expected type, and Real is accepted.
    EXPECT_EQ(tables::Aspected_Data_Type_Value(8, 100), QStringLiteral("Signed Int"));
    EXPECT_EQ(tables::Aspected_Data_Type_Value(8, 200), QString());
    EXPECT_EQ(tables::Check_Num_Byte_Max("Null"), 0);
    EXPECT_EQ(tables::Check_Num_Byte_Max("Double"), 8);
    EXPECT_EQ(tables::Check_Num_Byte_Max("Object ID"), 4);
    // Any name not listed gets the 255 limit, which the proprietary Character String case uses.
    EXPECT_EQ(tables::Check_Num_Byte_Max("anything"), 255);
    EXPECT_EQ(tables::Check_Property("Units (117)", 0, 6), -1);
    // The same property is rejected with 6 and accepted with 4, so the third argument decides
    // whether Units applies.
    EXPECT_EQ(tables::Check_Property("Units (117)", 0, 4), 4);
    EXPECT_EQ(tables::Check_Property("Polarity (84)", 0, 7), 1);
    EXPECT_EQ(tables::Check_Property("Number of States (74)", 0, 4), -1);
    EXPECT_EQ(tables::Check_Property("Present Value (85)", 1, 3), 100);
}

} // namespace
