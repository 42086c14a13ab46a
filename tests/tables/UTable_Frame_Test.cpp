// The table-window frame on a small table made for the test: whole-row moves with a hidden
// column, the key and gap rules of the validation walk, reading (guarded and required
// attributes, any root and row names, sections, rows beyond the grid, failures) and writing.
#include "platform/Quoted_Text.h"
#include "shell/Comon.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "tables/UTable_Frame.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using plat::TMsgKind;
using plat::TMsgResult;
using shell::LT;
using shell::TGrid_Table;
using tables::TCell_Kind;
using tables::TFile_Table;
using tables::TTable_Column;
using tables::TTable_Desc;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Columns: 0 N, 1 On (check box, "Y" after a reset), 2 Name (key), 3 Owner (hidden), 4 Note.
TTable_Desc Test_Desc(int rows = 4, const QString& section = {}) {
    // Column 0 has no attribute, so it is neither written nor read; it holds only the row number.
    // Name is the key column (2) and is required on reading. On is a check box whose reset value
    // is "Y". Owner is hidden but still written and read.
    TTable_Desc d;
    d.Grid_Name = QStringLiteral("ACG");
    d.Data_Rows = rows;
    d.Key_Col = 2;
    d.Section = section;
    TTable_Column n;
    n.Name = QStringLiteral("N");
    TTable_Column on;
    on.Name = QStringLiteral("On");
    on.Kind = TCell_Kind::Check;
    on.Attribute = QStringLiteral("On");
    on.Default = QStringLiteral("Y");
    TTable_Column name;
    name.Name = QStringLiteral("Name");
    name.Attribute = QStringLiteral("Name");
    name.Required = true;
    TTable_Column owner;
    owner.Name = QStringLiteral("Owner");
    owner.Attribute = QStringLiteral("Owner");
    owner.Hidden = true;
    TTable_Column note;
    note.Name = QStringLiteral("Note");
    note.Attribute = QStringLiteral("Note");
    d.Columns = {n, on, name, owner, note};
    return d;
}

// Cells start at column 1, so the row number in column 0 is never overwritten; cells[0] goes to
// On.
void Fill(TGrid_Table& g, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c)
        g.Set_Cell(c + 1, row, cells[c]);
}

// Reads every column, the number column included, so comparisons also check the numbering.
QStringList Row(const TGrid_Table& g, int row) {
    QStringList out;
    for (int c = 0; c < g.Col_Count(); ++c)
        out << g.Cell(c, row);
    return out;
}

QStringList L(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Each test starts from a reset application state, which also empties the row clipboard. desc is
// declared before grid so it is built first, and Make_Grid sees the finished description.
class TableFrame : public ::testing::Test {
  protected:
    void SetUp() override { shell::Reset_App_State(); }
    TTable_Desc desc = Test_Desc();
    TGrid_Table grid = tables::Make_Grid(desc);
};

TEST_F(TableFrame, MakeGridResetsRowsToTheColumnDefaults) {
    // Row 0 is the header, so 4 data rows give 5 grid rows.
    ASSERT_EQ(grid.Row_Count(), 5);
    ASSERT_EQ(grid.Col_Count(), 5);
    EXPECT_TRUE(grid.Check_Box(1));
    EXPECT_TRUE(grid.Hidden(3));
    EXPECT_EQ(grid.Cell(2, 0), QStringLiteral("Name"));
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(Row(grid, r), QStringList({QString::number(r), "Y", "", "", ""}));
}

// Inserting at 2 pushes rows 2 and 3 down and drops row 4's content, and the new row gets the
// column defaults. Deleting pulls the rows up and resets the last one. Column 0 keeps counting
// positions, not content.
TEST_F(TableFrame, InsertAndDeleteMoveWholeRowsHiddenColumnIncluded) {
    Fill(grid, 1, L({"N", "a", "11", "x"}));
    Fill(grid, 2, L({"Y", "b", "12", "y"}));
    Fill(grid, 4, L({"N", "d", "14", "last"}));
    tables::Insert_Row(grid, desc, 2);
    EXPECT_EQ(Row(grid, 1), L({"1", "N", "a", "11", "x"}));
    EXPECT_EQ(Row(grid, 2), L({"2", "Y", "", "", ""})); // the new row is enabled
    EXPECT_EQ(Row(grid, 3), L({"3", "Y", "b", "12", "y"}));
    EXPECT_EQ(Row(grid, 4), L({"4", "Y", "", "", ""})); // row 4's content is lost
    tables::Delete_Row(grid, desc, 1);
    EXPECT_EQ(Row(grid, 1), L({"1", "Y", "", "", ""}));
    EXPECT_EQ(Row(grid, 2), L({"2", "Y", "b", "12", "y"}));
    EXPECT_EQ(Row(grid, 4), L({"4", "Y", "", "", ""}));
    // The last row: delete and insert only reset it.
    Fill(grid, 4, L({"N", "z", "9", "q"}));
    tables::Delete_Row(grid, desc, 4);
    EXPECT_EQ(Row(grid, 4), L({"4", "Y", "", "", ""}));
    Fill(grid, 4, L({"N", "z", "9", "q"}));
    tables::Insert_Row(grid, desc, 4);
    EXPECT_EQ(Row(grid, 4), L({"4", "Y", "", "", ""}));
    EXPECT_EQ(Row(grid, 2), L({"2", "Y", "b", "12", "y"}));
}

// Copy stores columns 1 to 4 only, so the hidden Owner travels while the row number does not. Row
// 3 has only blanks in its text columns and a cleared check box, so it counts as unused and the
// paste asks nothing.
TEST_F(TableFrame, CopyAndPasteCarryTheHiddenColumn) {
    Fill(grid, 1, L({"N", "a", "11", "x"}));
    Fill(grid, 3, L({"N", "  ", "", ""})); // blanks only: not used
    tables::Copy_Row(grid, desc, 1);
    EXPECT_EQ(shell::App().Row_Clipboard, L({"N", "a", "11", "x"}));
    {
        ScriptedDialogs dialogs;
        EXPECT_TRUE(tables::Paste_Row(grid, desc, 3, true));
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(Row(grid, 3), L({"3", "N", "a", "11", "x"}));
    // A used row asks first; No changes nothing.
    Fill(grid, 2, L({"Y", "", "77", ""}));
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, LT(1011), TMsgResult::No);
        EXPECT_FALSE(tables::Paste_Row(grid, desc, 2, true));
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(Row(grid, 2), L({"2", "Y", "", "77", ""}));
    // Nothing copied in this showing; a clipboard of another width.
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, LT(1013));
        // The last argument false means nothing was copied in this showing, so the paste fails
        // with LT(1013) even though the clipboard holds a row. A clipboard of 3 cells against 4
        // columns fails with LT(1012).
        EXPECT_FALSE(tables::Paste_Row(grid, desc, 4, false));
        shell::App().Row_Clipboard = L({"a", "b", "c"});
        dialogs.Expect(TMsgKind::Error, LT(1012));
        EXPECT_FALSE(tables::Paste_Row(grid, desc, 4, true));
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(Row(grid, 4), L({"4", "Y", "", "", ""}));
}

// A key of spaces and a tab counts as empty. The table length is the count of rows before the
// first empty key, here 1.
TEST_F(TableFrame, KeyIsEmptyWhenBlankAfterTrimming) {
    Fill(grid, 1, L({"Y", "a"}));
    Fill(grid, 2, L({"Y", " \t "}));
    EXPECT_TRUE(tables::Key_Empty(grid, 2, 2));
    EXPECT_FALSE(tables::Key_Empty(grid, 1, 2));
    EXPECT_EQ(tables::Table_Length(grid, 2), 1);
    // Empty rows at the end are no gap. Filling row 4 makes one, reported as the first empty row
    // above it (2) and the filled row (4).
    EXPECT_FALSE(tables::Find_Gap(grid, 2).has_value());
    Fill(grid, 4, L({"N", "d"}));
    const auto gap = tables::Find_Gap(grid, 2);
    ASSERT_TRUE(gap.has_value());
    EXPECT_EQ(gap->Empty_Row, 2);
    EXPECT_EQ(gap->Filled_Row, 4);
}

// Validate_Table walks the rows and returns the prefix, the row number and the message of the
// first failing check, in the order of the checks vector.
TEST_F(TableFrame, ValidationWalkNamesRowAndMessage) {
    // The check refuses notes starting with "bad" on enabled rows only.
    const QVector<tables::TRow_Check> checks = {
        [](const TGrid_Table& g, int r) -> std::optional<QString> {
            if (g.Cell(1, r) != QLatin1String("Y")) return std::nullopt;
            if (g.Cell(4, r).startsWith(QLatin1String("bad"))) return QStringLiteral("!! bad note");
            return std::nullopt;
        },
        [](const TGrid_Table& g, int r) -> std::optional<QString> {
            if (g.Cell(3, r) == QLatin1String("0")) return QStringLiteral("!! Owner up to ") + "9";
            return std::nullopt;
        }};
    const QString prefix = QStringLiteral("Error row ");
    EXPECT_FALSE(tables::Validate_Table(grid, 2, prefix, checks).has_value());
    // Row 1 is disabled, so its bad note passes. Row 2 fails the Owner check ("Error row 2!! Owner
    // up to 9") until its Owner is 1, when its note fails instead.
    Fill(grid, 1, L({"N", "a", "", "bad but disabled"}));
    Fill(grid, 2, L({"Y", "b", "0", "fine"}));
    EXPECT_EQ(tables::Validate_Table(grid, 2, prefix, checks),
              QStringLiteral("Error row 2!! Owner up to 9"));
    Fill(grid, 2, L({"Y", "b", "1", "bad"}));
    EXPECT_EQ(tables::Validate_Table(grid, 2, prefix, checks),
              QStringLiteral("Error row 2!! bad note"));
    // Pins the built-in English texts that the gap message is built from.
    EXPECT_EQ(LT(1806) + "2" + LT(1807),
              QStringLiteral("!! The row is filled, but row 2 above it is empty: fill in or "
                             "delete the empty row"));
}

TEST_F(TableFrame, GapIsRefusedAtTheFilledRowNamingTheFirstEmptyRowAbove) {
    // The check refuses a Name "bad"; keys are the Name cells of rows 1 to 4.
    const QVector<tables::TRow_Check> checks = {
        [](const TGrid_Table& g, int r) -> std::optional<QString> {
            if (g.Cell(2, r) == QLatin1String("bad")) return QStringLiteral("!! bad");
            return std::nullopt;
        }};
    // Builds the gap message from the filled row and the first empty row above it.
    const auto gap = [](int filled, int empty) {
        return QStringLiteral("Error row ") + QString::number(filled) + LT(1806) +
               QString::number(empty) + LT(1807);
    };
    struct TGap_Case {
        const char* name;
        QStringList keys;
        std::optional<QString> message;
    };
    // With two empty rows the message names the filled row 4 and the first empty row 2. A failing
    // row above the gap is reported first. A row below the gap is not checked, so its "bad" name
    // never shows.
    const TGap_Case cases[] = {
        {"NoGap", L({"a", "b", "", ""}), std::nullopt},
        {"EmptyTable", L({"", "", "", ""}), std::nullopt},
        {"OneEmptyRow", L({"a", "", "c", ""}), gap(3, 2)},
        {"TwoEmptyRows", L({"a", "", " ", "d"}), gap(4, 2)},
        {"EmptyFirstRow", L({" ", "b", "c", ""}), gap(2, 1)},
        {"FailingRowAboveTheGapFirst", L({"bad", "", "", "d"}), "Error row 1!! bad"},
        {"RowBelowTheGapNotChecked", L({"a", "", "", "bad"}), gap(4, 2)},
    };
    for (const TGap_Case& c : cases) {
        // Resetting between cases keeps the previous keys from leaking into the next one.
        tables::Reset_Rows(grid, desc);
        for (int r = 1; r <= 4; ++r)
            grid.Set_Cell(2, r, c.keys[r - 1]);
        EXPECT_EQ(tables::Validate_Table(grid, 2, QStringLiteral("Error row "), checks), c.message)
            << c.name;
    }
}

class TableFile : public TableFrame {
  protected:
    // Holds pointers to the fixture's desc and grid, so a section set on desc later is seen by
    // every later Table().
    TFile_Table Table() { return TFile_Table{&desc, &grid}; }
    TempDir tmp;
};

// Rows are written in column order using attribute names only. Writing stops at the first empty
// key, so row 4 after the empty row 3 is left out. Spaces are kept, &, " and < are escaped, and
// the control character is dropped. The second header field becomes a comment after the root.
TEST_F(TableFile, WritesRowsInColumnOrderUpToTheFirstEmptyKey) {
    Fill(grid, 1, L({"N", " a&b ", "7", "x\x01y\"<"}));
    Fill(grid, 2, L({"Y", "b", "", ""}));
    Fill(grid, 4, L({"Y", "not written", "", ""}));
    const QByteArray bytes = tables::Build_Table_File(
        {QStringLiteral("Test_Root"), QStringLiteral("SW_VERSION = 1.201")}, {Table()});
    EXPECT_EQ(
        bytes,
        QByteArray("<Test_Root>\n"
                   "    <row On=\"N\" Name=\" a&amp;b \" Owner=\"7\" Note=\"xy&quot;&lt;\"/>\n"
                   "    <row On=\"Y\" Name=\"b\" Owner=\"\" Note=\"\"/>\n"
                   "</Test_Root>\n"
                   "<!--SW_VERSION = 1.201-->\n"));
}

// Each level indents by four spaces. An empty section is written as a self-closing element, and an
// empty comment writes no comment line.
TEST_F(TableFile, SectionsAndNoComment) {
    TTable_Desc second = Test_Desc(2, QStringLiteral("Second"));
    desc.Section = QStringLiteral("First");
    TGrid_Table g2 = tables::Make_Grid(second);
    Fill(grid, 1, L({"Y", "a", "", ""}));
    const QByteArray bytes =
        tables::Build_Table_File({QStringLiteral("R"), {}}, {Table(), TFile_Table{&second, &g2}});
    EXPECT_EQ(bytes, QByteArray("<R>\n    <First>\n        <row On=\"Y\" Name=\"a\" Owner=\"\" "
                                "Note=\"\"/>\n    </First>\n    <Second/>\n</R>\n"));
}

TEST_F(TableFile, SaveAndReadBackCellByCell) {
    Fill(grid, 1, L({"N", " spaced ", "7", "first"}));
    Fill(grid, 2, L({"Y", "b", "", "sec\u00f6nd"}));
    Fill(grid, 3, L({"Y", "c", "9", ""}));
    const QString path = tmp.File(QStringLiteral("t.xml"));
    QString error;
    // The round trip must give every cell back, spaces and the non-ASCII ö included.
    ASSERT_TRUE(tables::Save_Table_File(
        path, {QStringLiteral("X"), QStringLiteral("SW_VERSION = 1.0")}, {Table()}, &error))
        << error.toStdString();
    TGrid_Table back = tables::Make_Grid(desc);
    const tables::TLoad_Result r = tables::Load_Table_File(path, {TFile_Table{&desc, &back}});
    EXPECT_TRUE(r.Found);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.Rows_Left_Out, 0);
    for (int row = 1; row < grid.Row_Count(); ++row)
        EXPECT_EQ(Row(back, row), Row(grid, row)) << row;
}

// Save does not create the missing folders; it fails, and its message names the file.
TEST_F(TableFile, SaveIntoAMissingFolderFailsAndSaysWhy) {
    QString error;
    EXPECT_FALSE(tables::Save_Table_File(tmp.File(QStringLiteral("no/such/t.xml")),
                                         {QStringLiteral("X"), {}}, {Table()}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("t.xml"))) << error.toStdString();
}

// A table file larger than the guard of its kind, which its readers refuse, is not written:
// the old file stays and the message names the file and the guard. One byte less is written.
TEST_F(TableFile, ASaveLargerThanTheGuardOfItsKindKeepsTheOldFile) {
    const QString path = tmp.Write(QStringLiteral("BACnet_BDT.xml"), "<X/>\n");
    const qint64 guard = shell::Size_Guard(shell::TFile_Kind::Table);
    // "<X>\n", the row <row On="Y" Name="..." Owner="" Note=""/> indented by 4, "\n</X>\n"
    const qint64 around = 4 + 4 + 38 + 6;
    for (const qint64 size : {guard, guard + 1}) {
        Fill(grid, 1, {QStringLiteral("Y"), QString(size - around, QLatin1Char('n')), {}, {}});
        QString error;
        const bool saved =
            tables::Save_Table_File(path, {QStringLiteral("X"), {}}, {Table()}, &error);
        // A file of exactly the guard is saved. One byte more fails with LT(1273), naming the
        // quoted path, the size and the guard, and the old content stays.
        EXPECT_EQ(saved, size == guard) << size;
        if (saved) {
            EXPECT_EQ(QFileInfo(path).size(), size);
        } else {
            EXPECT_EQ(error, LT(1273).arg(plat::Quoted_Path(path)).arg(size).arg(guard));
            EXPECT_EQ(tmp.Read(QStringLiteral("BACnet_BDT.xml")), QByteArray("<X/>\n"));
        }
        // Restores the original file so the next size starts from it.
        tmp.Write(QStringLiteral("BACnet_BDT.xml"), "<X/>\n");
    }
}

// A file of sections finds each by name among other elements of the root; a section that stands
// past the elements the root may hold refuses the file rather than being read as missing.
TEST_F(TableFile, SectionsAreFoundAmongOtherElementsAndARootFloodIsRefused) {
    TTable_Desc second = Test_Desc(2, QStringLiteral("Second"));
    desc.Section = QStringLiteral("First");
    // The second section is optional, which shows the flood is refused even though a missing
    // section would otherwise be accepted.
    second.Section_Required = false;
    const struct {
        int Notes; // elements of the root before the two sections
        bool Ok;
    } cases[] = {{0, true}, {1, true}, {62, true}, {63, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Notes);
        tables::Reset_Rows(grid, desc);
        TGrid_Table g2 = tables::Make_Grid(second);
        const QString path =
            tmp.Write(QStringLiteral("s.xml"), "<R>" + QByteArray("<Note/>").repeated(c.Notes) +
                                                   "<First><row Name=\"a\"/></First>"
                                                   "<Second><row Name=\"b\"/></Second></R>");
        const auto r = tables::Load_Table_File(path, {Table(), TFile_Table{&second, &g2}});
        EXPECT_EQ(r.Ok, c.Ok);
        if (c.Ok) {
            EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("a"));
            EXPECT_EQ(g2.Cell(2, 1), QStringLiteral("b"));
        } else {
            EXPECT_EQ(r.Error, QStringLiteral("%1, element \"R\": more sections than the file may "
                                              "hold (at most 64).")
                                   .arg(path));
        }
    }
}

// Any root and row element names are read, and the comment is skipped. Attributes absent from a
// row keep the reset values: On stays "Y" and Owner stays empty.
TEST_F(TableFile, ReadsAnyRootAndRowNamesKeepingResetValuesOfGuardedAttributes) {
    const QString path = tmp.Write(QStringLiteral("t.xml"),
                                   "<Anything><!--SW_VERSION = 9--><r Name=\"a\" Note=\"n\"/>"
                                   "<item On=\"N\" Name=\"b\" Owner=\"5\"/></Anything>");
    const auto r = tables::Load_Table_File(path, {Table()});
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(Row(grid, 1), L({"1", "Y", "a", "", "n"}));
    EXPECT_EQ(Row(grid, 2), L({"2", "N", "b", "5", ""}));
    EXPECT_EQ(Row(grid, 3), L({"3", "Y", "", "", ""}));
}

TEST_F(TableFile, ReportsFailuresAndRowsBeyondTheGrid) {
    // No file: nothing found, nothing wrong.
    auto r = tables::Load_Table_File(tmp.File(QStringLiteral("none.xml")), {Table()});
    EXPECT_FALSE(r.Found);
    EXPECT_TRUE(r.Ok);
    // Not well-formed.
    r = tables::Load_Table_File(tmp.Write(QStringLiteral("bad.xml"), "<R><row Name=\"a\"></R>"),
                                {Table()});
    EXPECT_TRUE(r.Found);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("bad.xml"))) << r.Error.toStdString();
    // A required attribute missing in the second row: row 1 stays read, the error names it.
    const QString missing =
        tmp.Write(QStringLiteral("missing.xml"), "<R><row Name=\"a\"/><row Note=\"b\"/></R>");
    r = tables::Load_Table_File(missing, {Table()});
    EXPECT_FALSE(r.Ok);
    // The message is built from texts 1808 to 1810, the quoted attribute, the row number and the
    // quoted path.
    EXPECT_EQ(r.Error, LT(1808) + "\"Name\"" + LT(1809) + "2" + LT(1810) + "\"" + missing + "\"");
    EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("a"));
    // Six rows into four: four read, two counted.
    tables::Reset_Rows(grid, desc);
    r = tables::Load_Table_File(
        tmp.Write(QStringLiteral("long.xml"),
                  "<R><row Name=\"1\"/><row Name=\"2\"/><row Name=\"3\"/>"
                  "<row Name=\"4\"/><row Name=\"5\"/><row Name=\"6\"/></R>"),
        {Table()});
    EXPECT_TRUE(r.Ok);
    // Six rows into four: rows 1 to 4 are read and the other two are only counted.
    EXPECT_EQ(r.Rows_Left_Out, 2);
    EXPECT_EQ(grid.Cell(2, 4), QStringLiteral("4"));
}

// A file of any length fills the grid and counts the rest, under the root or in a section,
// whatever form the document takes; a fault after the rows the grid holds still refuses it.
TEST_F(TableFile, CountsRowsBeyondTheGridOfALongFileInEveryForm) {
    struct TRead_Case {
        const char* name;
        QString section; // empty: rows under the root
        QByteArray head; // before the root
        int rows;
        const char* tail; // after the rows, inside the parent
        bool ok;
        int left_out;
    };
    // 100000 rows leave 99996 out after the grid's four. A row with children counts once, so 7
    // rows plus the tail row leave 4 out. The undefined entity &bad; past the rows the grid holds
    // still makes the file fail.
    const TRead_Case cases[] = {
        {"UnderTheRoot", {}, {}, 100000, "", true, 99996},
        {"InASection", QStringLiteral("S"), {}, 5000, "", true, 4996},
        {"StreamForm", {}, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 5000, "", true, 4996},
        {"RowsWithChildren", {}, {}, 7, "<row Name=\"x\"><a><b/></a></row>", true, 4},
        {"ExactlyFull", {}, {}, 4, "", true, 0},
        {"FaultBeyondTheGrid", {}, {}, 50, "<row Name=\"&bad;\"/>", false, 0},
        {"StreamFaultBeyondTheGrid",
         {},
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
         50,
         "<row Name=\"&bad;\"/>",
         false,
         0},
    };
    for (const TRead_Case& c : cases) {
        desc.Section = c.section;
        tables::Reset_Rows(grid, desc);
        QByteArray rows;
        for (int i = 1; i <= c.rows; ++i)
            rows += "<row Name=\"n" + QByteArray::number(i) + "\"/>\n";
        rows += c.tail;
        // With a section, the rows sit inside an S element under the root.
        const QByteArray body = c.section.isEmpty() ? rows : "<S>" + rows + "</S>";
        const QString path =
            tmp.Write(QStringLiteral("long.xml"), c.head + "<R>\n" + body + "</R>\n");
        const auto r = tables::Load_Table_File(path, {Table()});
        EXPECT_EQ(r.Ok, c.ok) << c.name << ": " << r.Error.toStdString();
        if (!c.ok) continue;
        EXPECT_EQ(r.Rows_Left_Out, c.left_out) << c.name;
        EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("n1")) << c.name;
        EXPECT_EQ(grid.Cell(2, 4), QStringLiteral("n4")) << c.name;
    }
}

// A section is found among the first children of the root; any number of further children
// is only read over, in either form of the document.
TEST_F(TableFile, ChildrenOfTheRootPastTheSectionsAreReadOver) {
    desc.Section = QStringLiteral("S");
    // 200000 elements after the section, each with a row. These rows are neither read nor counted.
    const QByteArray tail = QByteArray("<x><row Name=\"no\"/></x>").repeated(200000) + "</R>";
    for (const QByteArray& head :
         {QByteArray(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")}) {
        tables::Reset_Rows(grid, desc);
        const QString path =
            tmp.Write(QStringLiteral("wide.xml"), head + "<R><S><row Name=\"y\"/></S>" + tail);
        const auto r = tables::Load_Table_File(path, {Table()});
        EXPECT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_EQ(r.Rows_Left_Out, 0);
        EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("y"));
    }
}

TEST_F(TableFile, FailuresShowInvisibleCharactersOfThePathByTheirCode) {
    struct Case {
        QString name;
        QString shown;
        const char* section; // required; nullptr: rows under the root
        QByteArray body;
        QString error; // %1: the path as shown
    };
    // Invisible characters and DEL in the file name are shown by their codes. In the second case
    // the required section Two is missing, and LT(1885) gets a literal "%1" so that the path can
    // be filled in afterwards.
    const Case cases[] = {
        {QStringLiteral("mi\u200Bssing.xml"), QStringLiteral("mi<U+200B>ssing.xml"), nullptr,
         "<R><row Note=\"b\"/></R>", LT(1808) + "\"Name\"" + LT(1809) + "1" + LT(1810) + "\"%1\""},
        {QStringLiteral("s\u2060\x7F.xml"), QStringLiteral("s<U+2060><U+007F>.xml"), "Two",
         "<R><One/></R>", LT(1885).arg(QStringLiteral("Two"), QStringLiteral("%1"))},
    };
    for (const Case& c : cases) {
        desc.Section = c.section ? QString::fromLatin1(c.section) : QString();
        desc.Section_Required = c.section != nullptr;
        const auto r = tables::Load_Table_File(tmp.Write(c.name, c.body), {Table()});
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Error, c.error.arg(tmp.Path() + QLatin1Char('/') + c.shown));
    }
}

// A section is found by name even when it is not first. A section absent from the file still reads
// Ok and leaves the grid at its reset values.
TEST_F(TableFile, FindsSectionsByNameAndLeavesAMissingSectionEmpty) {
    desc.Section = QStringLiteral("Two");
    const QString path = tmp.Write(
        QStringLiteral("s.xml"), "<R><One><row Name=\"x\"/></One><Two><row Name=\"y\"/></Two></R>");
    EXPECT_TRUE(tables::Load_Table_File(path, {Table()}).Ok);
    EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("y"));
    desc.Section = QStringLiteral("Three");
    tables::Reset_Rows(grid, desc);
    EXPECT_TRUE(tables::Load_Table_File(path, {Table()}).Ok);
    EXPECT_EQ(grid.Cell(2, 1), QString());
}

} // namespace
