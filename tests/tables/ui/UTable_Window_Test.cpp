// The table-window base on a small window made for the test: two pages, a hidden owner column,
// a file of its own. Driven by object name through the dialog seam.
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/Grid_Mouse.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "tables/UMQTT_Set_Topic_Table.h"
#include "tables/UTLS_Server_Known_Cert_Table.h"
#include "tables/UTable_Frame.h"
#include "tables/ui/UBACnet_BDT.h"
#include "tables/ui/UCAN_Rec_Frames.h"
#include "tables/ui/UMQTT_Set_Topic.h"
#include "tables/ui/UTLS_Server_Known_Cert.h"
#include "tables/ui/UTable_Window.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using plat::TMsgKind;
using plat::TMsgResult;
using shell::LT;
using tables::TCell_Kind;
using tables::TTable_Column;
using tables::TTable_Desc;
using tables::TTable_Grid;
using tables::TTable_Window;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Builds a column whose file attribute is the same as its display name, with the given cell kind
// and default value; every other TTable_Column field keeps its default.
TTable_Column Col(const char* name, TCell_Kind kind = TCell_Kind::Text, const char* def = "") {
    TTable_Column c;
    c.Name = QString::fromLatin1(name);
    c.Attribute = c.Name;
    c.Kind = kind;
    c.Default = QString::fromLatin1(def);
    return c;
}

// Page "One": 0 N, 1 On (check), 2 Key, 3 Owner (shown in view mode only), 4 Note; 3 rows.
// Page "Two": 0 N, 1 Key, 2 Hidden, 3 Note; 3 rows. The check refuses a Note "bad".
class TTest_Window : public TTable_Window {
  public:
    // path_ is set in the initialiser list before the body runs, and the file callback reads it
    // through this, so each test instance writes to the path it was given. Both tables are added
    // before Set_File and Set_Lang are called.
    explicit TTest_Window(QString path)
        : TTable_Window(QStringLiteral("FTest"), Texts()), path_(std::move(path)) {
        TTable_Desc one;
        one.Grid_Name = QStringLiteral("ACG_One");
        one.Page_Name = QStringLiteral("TS_One");
        one.Data_Rows = 3;
        // Column 2 ("Key") is page one's key column; the gap test below leaves it blank in row 2
        // and fills it in row 3.
        one.Key_Col = 2;
        one.Section = QStringLiteral("One");
        // The owner column has width 0 in edit mode and View_Width 90 in view mode; the view-mode
        // test reads that 90 back from columnWidth(3).
        TTable_Column owner = Col("Owner");
        owner.Owner = true;
        owner.View_Width = 90;
        owner.Width = 0;
        one.Columns = {Col("N"), Col("On", TCell_Kind::Check, "Y"), Col("Key"), owner, Col("Note")};
        TTable_Desc two;
        two.Grid_Name = QStringLiteral("ACG_Two");
        two.Page_Name = QStringLiteral("TS_Two");
        two.Data_Rows = 3;
        two.Section = QStringLiteral("Two");
        TTable_Column hidden = Col("Hidden");
        hidden.Hidden = true;
        two.Columns = {Col("N"), Col("Key"), hidden, Col("Note")};
        // One check serves both pages: it reads the row's last column, which is Note on each page,
        // and returns an error text only for "bad", nullopt otherwise.
        const tables::TRow_Check note = [](const shell::TGrid_Table& g,
                                           int r) -> std::optional<QString> {
            if (g.Cell(g.Col_Count() - 1, r) == QLatin1String("bad"))
                return QStringLiteral("!! bad");
            return std::nullopt;
        };
        // The number passed with each table is the prefix of that page's row errors: the OK test
        // expects LT(915) + "1!! bad" for page two, and the gap test expects LT(1325) for page
        // one.
        Add_Table(one, 1325, {note});
        Add_Table(two, 915, {note});
        // Root element and trailing comment, matching the expected file "<Test>...</Test>"
        // followed by "<!--SW_VERSION = 1.0-->".
        Set_File({QStringLiteral("Test"), QStringLiteral("SW_VERSION = 1.0")},
                 [this] { return path_; });
        Set_Lang();
    }
    // Text ids for the caption, description, buttons and delete question; the tests compare
    // widgets and dialogs with LT of these same ids.
    static tables::TWindow_Texts Texts() {
        tables::TWindow_Texts t;
        t.Caption = 1300;
        t.Desc = 1301;
        t.OK = 1302;
        t.Cancel = 1303;
        t.Del_Row = 1304;
        t.Ins_Row = 1305;
        t.Copy_Row = 1306;
        t.Paste_Row = 1307;
        t.Delete_Question = 1329;
        return t;
    }
    QString path_;
};

class TableWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        // A known product code, which the header label is checked against.
        shell::App().Product_Code = QStringLiteral("QV12345");
    }
    // Looks up a child by object name; when it is missing, the failure names the widget and
    // nullptr is returned.
    template <class T> T* Get(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void Click(QWidget& w, const char* name) { Get<QPushButton>(w, name)->click(); }
    // The file lives in this test's temporary folder and does not exist until a test or the window
    // writes it.
    QString Path() const { return tmp.File(QStringLiteral("t.xml")); }
    TempDir tmp;
};

TEST_F(TableWindow, BuildsPanelsButtonsAndPagesByName) {
    TTest_Window w(Path());
    EXPECT_EQ(Get<QLabel>(w, "L_SW_Code")->text(), QStringLiteral("QV12345"));
    EXPECT_EQ(Get<QLabel>(w, "L_SW_Desc")->text(), LT(1301));
    EXPECT_EQ(w.windowTitle(), LT(1300));
    EXPECT_EQ(Get<QPushButton>(w, "Btn_PasteRow")->text(), LT(1307));
    EXPECT_EQ(Get<QTabWidget>(w, "PageControl1")->count(), 2);
    EXPECT_NE(Get<TTable_Grid>(w, "ACG_Two"), nullptr);
    // Geometry is checked only after a fixed resize and show(): six 110x28 buttons at y 6, each
    // starting 118 pixels after the last (16 + 110 + 8 = 134).
    w.resize(824, 337);
    w.show();
    const int xs[] = {16, 134, 252, 370, 488, 606};
    const char* names[] = {"Btn_OK",     "Btn_Cancel",  "Btn_DelRow",
                           "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
    for (int i = 0; i < 6; ++i) {
        const QPushButton* b = Get<QPushButton>(w, names[i]);
        EXPECT_EQ(b->geometry(), QRect(xs[i], 6, 110, 28)) << names[i];
    }
}

TEST_F(TableWindow, RowsOfAGridNotYetShownReadAsFilledAndKeepWhatIsPreset) {
    // A grid fills its rows when they are first used; every way of reading them sees them filled.
    TTest_Window w(Path());
    const TTable_Grid* one = w.Grid(0);
    // Cell(0, 2) is N in row 2 and reads "2"; Cell(1, 3) is the check column, filled with its
    // default "Y"; Cell(0, 0) is the header, holding the column name.
    EXPECT_EQ(one->Cell(0, 2), QStringLiteral("2"));
    EXPECT_EQ(one->Cell(1, 3), QStringLiteral("Y"));
    EXPECT_EQ(one->Table().Cell(0, 3), QStringLiteral("3"));
    EXPECT_EQ(one->Cell(0, 0), QStringLiteral("N"));
    TTable_Grid* two = w.Grid(1);
    // Model index (0, 0) is grid row 1, so its N reads "1"; the row-number view's model row 2 is
    // grid row 3.
    EXPECT_EQ(two->model()->index(0, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(two->Row_Numbers()->model()->index(2, 0).data().toString(), QStringLiteral("3"));
    // A cell preset before the first use stays; the rest are filled around it.
    TTest_Window preset(Path());
    // Only row 2's Key is preset; that row's N is still filled with "2", and row 1's Key stays
    // empty.
    preset.Grid(1)->Set_Cell(1, 2, QStringLiteral("k2"));
    EXPECT_EQ(preset.Grid(1)->Cell(1, 2), QStringLiteral("k2"));
    EXPECT_EQ(preset.Grid(1)->Cell(0, 2), QStringLiteral("2"));
    EXPECT_EQ(preset.Grid(1)->Cell(1, 1), QString());
}

TEST_F(TableWindow, RowButtonsActOnTheActivePageAndMoveHiddenCells) {
    TTest_Window w(Path());
    w.show();
    TTable_Grid* one = Get<TTable_Grid>(w, "ACG_One");
    TTable_Grid* two = Get<TTable_Grid>(w, "ACG_Two");
    // Column_Hidden is the grid's own flag and isColumnHidden the view's state; both must agree.
    EXPECT_TRUE(two->Column_Hidden(2));
    EXPECT_TRUE(two->isColumnHidden(2));
    one->Set_Cell(2, 1, QStringLiteral("k1"));
    two->Set_Cell(1, 1, QStringLiteral("a"));
    two->Set_Cell(2, 1, QStringLiteral("hidden a"));
    two->Set_Cell(1, 2, QStringLiteral("b"));
    two->Set_Cell(2, 2, QStringLiteral("hidden b"));
    w.Set_Active_Page(1);
    two->Set_Current_Cell(1, 1);
    // Insert at row 1 moves rows 1 and 2 down to rows 2 and 3, hidden cells included, and leaves
    // row 1 empty.
    Click(w, "Btn_InsRow");
    EXPECT_EQ(two->Cell(1, 1), QString());
    EXPECT_EQ(two->Cell(2, 2), QStringLiteral("hidden a"));
    EXPECT_EQ(two->Cell(2, 3), QStringLiteral("hidden b"));
    EXPECT_EQ(one->Cell(2, 1), QStringLiteral("k1")); // the other page is untouched
    // Copy row 2 (with its hidden cell), paste into row 1.
    two->Set_Current_Cell(1, 2);
    Click(w, "Btn_CopyRow");
    // The paste goes to the current row, row 1, even though the current column is 3.
    two->Set_Current_Cell(3, 1);
    Click(w, "Btn_PasteRow");
    // Row 1 now holds row 2's content, which is the old row 1 ("a", "hidden a") moved down by the
    // insert.
    EXPECT_EQ(two->Cell(2, 1), QStringLiteral("hidden a"));
    EXPECT_EQ(two->Cell(1, 1), QStringLiteral("a"));
    {
        ScriptedDialogs dialogs;
        // No leaves the rows alone. Yes deletes row 1 and moves the rest up, so row 1 still reads
        // "a" (its copy), row 2 gets "hidden b", and the new last row 3 is numbered "3".
        dialogs.Expect(TMsgKind::YesNo, LT(1329) + "1", TMsgResult::No);
        Click(w, "Btn_DelRow");
        EXPECT_EQ(two->Cell(1, 1), QStringLiteral("a"));
        dialogs.Expect(TMsgKind::YesNo, LT(1329) + "1", TMsgResult::Yes);
        Click(w, "Btn_DelRow");
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(two->Cell(1, 1), QStringLiteral("a"));
    EXPECT_EQ(two->Cell(2, 1), QStringLiteral("hidden a"));
    EXPECT_EQ(two->Cell(2, 2), QStringLiteral("hidden b"));
    EXPECT_EQ(two->Cell(0, 3), QStringLiteral("3"));
    // Insert on page one gives the new row the check box's checked value.
    w.Set_Active_Page(0);
    // Row 1's box is unchecked first, so the new row's "Y" must come from the column default "Y",
    // not from the neighbouring row; the old row 1 (N, k1) moves to row 2.
    one->Set_Cell(1, 1, QStringLiteral("N"));
    one->Set_Current_Cell(2, 1);
    Click(w, "Btn_InsRow");
    EXPECT_EQ(one->Cell(1, 1), QStringLiteral("Y"));
    EXPECT_EQ(one->Cell(1, 2), QStringLiteral("N"));
    EXPECT_EQ(one->Cell(2, 2), QStringLiteral("k1"));
}

TEST_F(TableWindow, PasteNeedsACopyInThisShowing) {
    TTest_Window w(Path());
    w.show();
    Get<TTable_Grid>(w, "ACG_One")->Set_Current_Cell(2, 1);
    Click(w, "Btn_CopyRow");
    w.hide();
    // The paste then shows the error LT(1013) and asks nothing.
    w.show(); // a new showing clears the copy flag
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, LT(1013));
    Click(w, "Btn_PasteRow");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TableWindow, OkValidatesWritesAndClosesAndTheFileReadsBack) {
    TTest_Window w(Path());
    w.show();
    TTable_Grid* one = Get<TTable_Grid>(w, "ACG_One");
    TTable_Grid* two = Get<TTable_Grid>(w, "ACG_Two");
    one->Set_Cell(1, 1, QStringLiteral("N"));
    one->Set_Cell(2, 1, QStringLiteral("k"));
    one->Set_Cell(4, 1, QStringLiteral("note"));
    two->Set_Cell(1, 1, QStringLiteral("a"));
    two->Set_Cell(2, 1, QStringLiteral("h"));
    // Page two's Note is "bad", so the row check refuses row 1 of that page.
    two->Set_Cell(3, 1, QStringLiteral("bad"));
    {
        ScriptedDialogs dialogs;
        // The error is the page's prefix LT(915), then the row number, then the check's own text.
        dialogs.Expect(TMsgKind::Error, LT(915) + "1!! bad");
        Click(w, "Btn_OK");
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_TRUE(w.isVisible());
    // A refused OK writes nothing at all, not even page one, which passed.
    EXPECT_FALSE(QFile::exists(Path()));
    two->Set_Cell(3, 1, QStringLiteral("good"));
    Click(w, "Btn_OK");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(QFile::exists(Path()));
    // Only row 1 of each page is written, because rows 2 and 3 are empty. N is not written, while
    // the owner column (empty) and the hidden column ("h") are.
    EXPECT_EQ(
        tmp.Read(QStringLiteral("t.xml")),
        QByteArray("<Test>\n    <One>\n        <row On=\"N\" Key=\"k\" Owner=\"\" Note=\"note\"/>\n"
                   "    </One>\n    <Two>\n        <row Key=\"a\" Hidden=\"h\" Note=\"good\"/>\n"
                   "    </Two>\n</Test>\n<!--SW_VERSION = 1.0-->\n"));
    // The next showing resets and reads the file back cell by cell.
    one->Set_Cell(4, 3, QStringLiteral("stale"));
    // This showing resets the cells and reads the file again: row 1's values come from the file,
    // and the unsaved "stale" in row 3 is gone.
    w.show();
    EXPECT_EQ(one->Cell(1, 1), QStringLiteral("N"));
    EXPECT_EQ(one->Cell(4, 1), QStringLiteral("note"));
    EXPECT_EQ(one->Cell(4, 3), QString());
    EXPECT_EQ(two->Cell(2, 1), QStringLiteral("h"));
    EXPECT_EQ(two->Cell(3, 1), QStringLiteral("good"));
}

// Every table window refuses a filled row below an empty key row (blanks only count as empty):
// OK names the filled row and the first empty one, the window stays open and its file is left
// as it was.
TEST_F(TableWindow, AFilledRowBelowAnEmptyKeyRowIsRefusedInEveryWindow) {
    using Window = std::unique_ptr<TTable_Window>;
    // Returns the named grid, or records a failure naming it and returns nullptr.
    auto grid = [](QWidget& w, const char* name) {
        auto* g = w.findChild<TTable_Grid*>(QString::fromLatin1(name));
        EXPECT_NE(g, nullptr) << name;
        return g;
    };
    // For each window: a trace name, the device type to set, the file name and its content
    // beforehand, a factory that opens and fills the window, then the expected message parts (text
    // prefix, refused row, first empty row).
    const struct {
        const char* name;
        int device_type;
        const char* file;        // the window's file in the configuration folder, if any
        const char* file_before; // its content before; nullptr: absent
        std::function<Window(const QString& conf)> open; // shown, with its rows filled
        int prefix;                                      // text before the row number
        int row;
        int gap;
    } cases[] = {
        {"FrameWindow", 2, "t.xml", nullptr,
         [&](const QString& conf) -> Window {
             // Row 2's Key is only spaces and counts as empty, so row 3's "c" is refused with gap
             // 2.
             auto w = std::make_unique<TTest_Window>(conf + QStringLiteral("/t.xml"));
             w->show();
             TTable_Grid* one = grid(*w, "ACG_One");
             one->Set_Cell(2, 1, QStringLiteral("a"));
             one->Set_Cell(2, 2, QStringLiteral("   "));
             one->Set_Cell(2, 3, QStringLiteral("c"));
             return w;
         },
         1325, 3, 2},
        // A blank-topic row is not checked (its QoS 9 would be refused); the row below it is.
        {"MQTTTopics", 2, nullptr, nullptr,
         [](const QString&) -> Window {
             auto w = std::make_unique<tables::TFMQTT_Set_Topic>();
             w->Set_Only_View(false);
             // Both grids are reset and filled before show(), with edit mode set first.
             w->ACG_Pub->Reset_Rows();
             w->ACG_Sub->Reset_Rows();
             for (int row : {1, 2, 3}) {
                 // Every row fills the same eleven publish columns; only row 2 differs, by its
                 // blank topic and its QoS.
                 const std::pair<int, const char*> cells[] = {
                     {tables::Pub_Topic, row == 2 ? "   " : "plant/t1"},
                     {tables::Pub_Retained, "N"},
                     {tables::Pub_QoS, row == 2 ? "9" : "1"},
                     {tables::Pub_Data_Type, "Int"},
                     {tables::Pub_Dimension, "2"},
                     {tables::Pub_Position, "0"},
                     {tables::Pub_Template, "$VALUE$"},
                     {tables::Pub_OnChange, "Y"},
                     {tables::Pub_OnCMD, "N"},
                     {tables::Pub_OnTimer, "N"},
                     {tables::Pub_Mnemonic, "m"}};
                 for (const auto& [c, t] : cells)
                     w->ACG_Pub->Set_Cell(c, row, QString::fromUtf8(t));
             }
             w->show();
             return w;
         },
         2151, 3, 2},
        // Two empty rows above the certificate: the first is named.
        {"KnownCertificates", 2, "TLS_Known_Cert.xml", "<TLS_Server_Known_Cert/>",
         [](const QString&) -> Window {
             auto w = std::make_unique<tables::TFTLS_Server_Known_Cert>();
             w->show();
             // Row 1 is only spaces and row 2 is untouched; the expected gap is 1, and the file
             // written beforehand must still read "<TLS_Server_Known_Cert/>".
             w->ASG->Set_Cell(tables::Cert_Col_Certificate, 1, QStringLiteral("   "));
             w->ASG->Set_Cell(tables::Cert_Col_Certificate, 3, QStringLiteral("only in row 3"));
             return w;
         },
         tables::Txt_Known_Cert_Error_Row, 3, 1},
        {"CANReceiveFrames", 2, nullptr, nullptr,
         [](const QString&) -> Window {
             const QString a = QStringLiteral("2.0A (11 bits)");
             // One frame as 13 strings: 5 leading fields, seven "0" and a final "7". The middle
             // frame's identifier is two spaces, so it is the empty key row.
             auto rec = [&](const char* cob) {
                 // type, size 1, timeout 0, mnemonic, a byte map of seven 0 then 7
                 return QStringList{QString::fromLatin1(cob), a, "1", "0", "m"} +
                        QStringList(7, QStringLiteral("0")) + QStringList{"7"};
             };
             auto w = std::make_unique<tables::TFCAN_Rec_Frames>();
             w->Preset_Frames({rec("0x10"), rec("  "), rec("0x11")}, "caption");
             w->show();
             return w;
         },
         1004, 3, 2},
        {"BACnetBroadcastTable", 7, "BACnet_BDT.xml", nullptr,
         [&](const QString&) -> Window {
             auto w = std::make_unique<tables::TFBACnet_BDT>();
             w->show();
             // This window is used with device type 7; row 2's address is only spaces, and row 3
             // is refused.
             TTable_Grid* g = grid(*w, "ACG");
             const char* rows[][4] = {{"Y", "10.0.0.1", "255.0.0.0", "1"},
                                      {"Y", "   ", "255.0.0.0", "1"},
                                      {"N", "10.0.0.3", "", ""}};
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 4; ++c)
                     g->Set_Cell(c + 1, r + 1, QString::fromUtf8(rows[r][c]));
             return w;
         },
         1325, 3, 2},
    };
    // Each case starts clean: a new temporary folder, reset state, default texts and the device
    // type, then Conf_Dir before Set_Files, as in the fixtures. Any earlier content of the file is
    // written before the window opens, so the window reads it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir conf;
        shell::Reset_App_State();
        shell::Load_Default_Texts();
        shell::Set_Device_Type(c.device_type);
        shell::App().Conf_Dir = conf.Path();
        shell::Set_Files();
        if (c.file_before) conf.Write(QString::fromLatin1(c.file), c.file_before);
        Window w = c.open(conf.Path());
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error,
                       LT(c.prefix) + QString::number(c.row) + tables::Gap_Message(c.gap));
        Click(*w, "Btn_OK");
        EXPECT_TRUE(dialogs.Done());
        EXPECT_TRUE(w->isVisible());
        // Windows with no file only check the message and that they stay open.
        if (!c.file) continue;
        if (c.file_before) {
            EXPECT_EQ(conf.Read(QString::fromLatin1(c.file)), QByteArray(c.file_before));
        } else {
            EXPECT_FALSE(conf.Exists(QString::fromLatin1(c.file)));
        }
    }
    // Device type 2 is restored for later tests, because the loop left it at the last case's
    // value, 7.
    shell::Set_Device_Type(2);
}

TEST_F(TableWindow, AFileThatFailsToLoadIsShownAndNeverReplaced) {
    const QByteArray broken = "<Test><One><row Key=\"a\"/>";
    tmp.Write(QStringLiteral("t.xml"), broken);
    TTest_Window w(Path());
    {
        // The parser's own message, then the note that the file stays as it is.
        plat::Xml_Tree doc;
        QString why;
        // The same parser call on the same file gives the expected reason, so the test does not
        // spell out the parser's wording.
        ASSERT_FALSE(plat::Xml_Load_File(Path(), doc, &why));
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, why + "\n" + LT(1811));
        w.show();
        EXPECT_TRUE(dialogs.Done());
    }
    // After a failed load, OK is disabled.
    EXPECT_TRUE(w.Load_Failed());
    EXPECT_FALSE(Get<QPushButton>(w, "Btn_OK")->isEnabled());
    // Calling the slot directly writes nothing either, and the broken bytes stay as they were.
    w.Btn_OKClick(); // even called directly it writes nothing
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(tmp.Read(QStringLiteral("t.xml")), broken);
}

TEST_F(TableWindow, RowsBeyondTheGridAreCountedAndNotWritten) {
    tmp.Write(QStringLiteral("t.xml"), "<Test><Two><row Key=\"1\"/><row Key=\"2\"/><row Key=\"3\"/>"
                                       "<row Key=\"4\"/><row Key=\"5\"/></Two></Test>");
    TTest_Window w(Path());
    ScriptedDialogs dialogs;
    // Page two has 3 data rows but the file holds 5, so the warning ends in 5 - 3 = 2. The first
    // three rows load, OK stays enabled, and the saved file no longer holds rows 4 and 5.
    dialogs.Expect(TMsgKind::Warning, LT(1814) + "2");
    w.show();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(Get<TTable_Grid>(w, "ACG_Two")->Cell(1, 3), QStringLiteral("3"));
    EXPECT_TRUE(Get<QPushButton>(w, "Btn_OK")->isEnabled());
    Click(w, "Btn_OK");
    EXPECT_FALSE(tmp.Read(QStringLiteral("t.xml")).contains("Key=\"4\""));
}

TEST_F(TableWindow, OneRowLeftOutReadsRight) {
    tmp.Write(QStringLiteral("t.xml"), "<Test><Two><row Key=\"1\"/><row Key=\"2\"/><row Key=\"3\"/>"
                                       "<row Key=\"4\"/></Two></Test>");
    TTest_Window w(Path());
    ScriptedDialogs dialogs;
    // With exactly one extra row the English text is checked word for word, ending in the count 1.
    dialogs.Expect(TMsgKind::Warning,
                   QStringLiteral("The file holds more rows than the table. Rows left out: 1"));
    w.show();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(TableWindow, ViewModeShowsTheOwnerColumnReadOnlyWithoutCancelAndRowButtons) {
    TTest_Window w(Path());
    TTable_Grid* one = Get<TTable_Grid>(w, "ACG_One");
    EXPECT_TRUE(one->Column_Hidden(3));
    // View mode is set here through the "Only_View" property and read back through Only_View();
    // show() then applies it.
    w.setProperty("Only_View", true);
    EXPECT_TRUE(w.Only_View());
    w.show();
    // The owner column appears at its View_Width of 90, the grid turns read-only, and its cells
    // lose both the editable and the checkable flags.
    EXPECT_FALSE(one->Column_Hidden(3));
    EXPECT_EQ(one->columnWidth(3), 90);
    EXPECT_TRUE(one->Read_Only());
    EXPECT_FALSE(one->model()->flags(one->model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(one->model()->flags(one->model()->index(0, 1)) & Qt::ItemIsUserCheckable);
    for (const char* b : {"Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"})
        EXPECT_FALSE(Get<QPushButton>(w, b)->isVisible()) << b;
    // OK closes at once: no validation, nothing written.
    one->Set_Cell(2, 2, QStringLiteral("gap after empty row 1"));
    // In view mode OK accepts at once even though row 2 sits below an empty key row, and no file
    // is created.
    Click(w, "Btn_OK");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(Path()));
    // Back in edit mode.
    w.Set_Only_View(false);
    // Leaving view mode takes effect at this showing: the owner column is hidden again, cells are
    // editable and Cancel is back.
    w.show();
    EXPECT_TRUE(one->Column_Hidden(3));
    EXPECT_TRUE(one->model()->flags(one->model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(Get<QPushButton>(w, "Btn_Cancel")->isVisible());
}

TEST_F(TableWindow, CheckBoxCellsHoldYAndN) {
    TTest_Window w(Path());
    w.show();
    TTable_Grid* one = Get<TTable_Grid>(w, "ACG_One");
    QAbstractItemModel* m = one->model();
    // A stored "Y" reads as Checked; setting Unchecked through the model stores "N".
    EXPECT_EQ(m->data(m->index(0, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    m->setData(m->index(0, 1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(one->Cell(1, 1), QStringLiteral("N"));
    // The header of column 2 is the column's name.
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Key"));
}

// Types text into the cell's editor and ends it with `key` (Return commits, Escape reverts).
void Type_Into(TTable_Grid* g, int col, int row, const QString& text, Qt::Key key) {
    // row is the grid row, so the model row is row - 1; the open editor must be a QLineEdit, whose
    // text is set directly before the ending key is sent.
    const QModelIndex i = g->model()->index(row - 1, col);
    g->setCurrentIndex(i);
    g->edit(i);
    auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(i));
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents(); // the delegate ends the editor through the event loop
    EXPECT_EQ(g->indexWidget(i), nullptr) << "the editor ended";
}

TEST_F(TableWindow, CancelEscapeAndTheCloseBoxAskOnlyAfterAChange) {
    TTest_Window w(Path());
    TTable_Grid* one = Get<TTable_Grid>(w, "ACG_One");
    w.show();
    {
        ScriptedDialogs dialogs; // nothing changed: nothing asked
        QTest::keyClick(&w, Qt::Key_Escape);
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);

    w.show();
    {
        // Escape in an open cell editor ends only the editor; the table stays as it was.
        ScriptedDialogs dialogs;
        // Escape reverts the typed text and ends only the editor: the window stays open and the
        // cell stays empty, so the next Escape closes with no question.
        Type_Into(one, 4, 1, QStringLiteral("typed"), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(one->Cell(4, 1), QString());
        QTest::keyClick(&w, Qt::Key_Escape);
    }
    EXPECT_FALSE(w.isVisible());

    w.show();
    // Return commits "typed", so from here on the window counts as changed.
    Type_Into(one, 4, 1, QStringLiteral("typed"), Qt::Key_Return);
    EXPECT_EQ(one->Cell(4, 1), QStringLiteral("typed"));
    {
        ScriptedDialogs dialogs;
        // Each of Escape, Cancel and the close box asks LT(971); each No keeps the window open
        // with its edits.
        dialogs.Expect(TMsgKind::YesNo, LT(971), TMsgResult::No);
        QTest::keyClick(&w, Qt::Key_Escape);
        dialogs.Expect(TMsgKind::YesNo, LT(971), TMsgResult::No);
        Click(w, "Btn_Cancel");
        dialogs.Expect(TMsgKind::YesNo, LT(971), TMsgResult::No);
        w.close();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(one->Cell(4, 1), QStringLiteral("typed")) << "No keeps what the user typed";
        dialogs.Expect(TMsgKind::YesNo, LT(971), TMsgResult::Yes);
        w.close(); // the close box
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(Path()));

    // A change on the other page counts too; a new showing starts unchanged.
    w.show();
    // A change to a hidden cell on the other page is enough to make Cancel ask.
    Get<TTable_Grid>(w, "ACG_Two")->Set_Cell(2, 3, QStringLiteral("hidden cell"));
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, LT(971), TMsgResult::Yes);
        Click(w, "Btn_Cancel");
        EXPECT_TRUE(dialogs.Done());
    }
    w.show();
    {
        ScriptedDialogs dialogs;
        // The new showing starts unchanged, so Cancel closes without a question.
        Click(w, "Btn_Cancel");
    }
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TableWindow, RowNumbersStayInViewAndAClickOnOneSelectsItsRow) {
    TTest_Window w(Path());
    w.show();
    TTable_Grid* one = Get<TTable_Grid>(w, "ACG_One");
    one->setColumnWidth(2, 3000); // wider than any window: the grid scrolls sideways
    QCoreApplication::processEvents();
    auto* numbers = Get<QTableView>(w, "ACG_One_Numbers");
    ASSERT_NE(numbers, nullptr);
    // Scrolled to the last column, the numbers still stand at the grid's left edge.
    one->Set_Current_Cell(4, 2);
    QCoreApplication::processEvents();
    // Making column 4 current makes the 3000-pixel column 2 scroll out, so the horizontal scroll
    // value is above 0.
    EXPECT_GT(one->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(numbers->isVisible());
    // The numbers view sits at the grid viewport's left edge and is as wide as column 0. It shows
    // only its first column, and row 1's number stays in view.
    EXPECT_EQ(numbers->geometry().left(), one->viewport()->geometry().left());
    EXPECT_EQ(numbers->width(), one->columnWidth(0));
    for (int c = 1; c < numbers->model()->columnCount(); ++c)
        EXPECT_TRUE(numbers->isColumnHidden(c)) << c;
    const QModelIndex first = numbers->model()->index(0, 0);
    EXPECT_TRUE(numbers->viewport()->rect().contains(numbers->visualRect(first)));
    EXPECT_EQ(first.data().toString(), QStringLiteral("1"));
    // The current cell is not left under the numbers.
    EXPECT_GE(one->visualRect(one->model()->index(1, 4)).left(), one->columnWidth(0));

    // A click on a row number makes its row current and selects it whole.
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                      numbers->visualRect(numbers->model()->index(2, 0)).center());
    // The click lands on the numbers' model row 2, which is grid row 3: Current_Row is 3 and model
    // row 2 is selected whole.
    EXPECT_EQ(one->Current_Row(), 3);
    EXPECT_TRUE(one->selectionModel()->isRowSelected(2, {}));
    {
        ScriptedDialogs dialogs;
        // Delete asks about row 3, the row picked on the numbers; No keeps it.
        dialogs.Expect(TMsgKind::YesNo, LT(1329) + "3", TMsgResult::No);
        Click(w, "Btn_DelRow");
        EXPECT_TRUE(dialogs.Done());
    }

    // The next showing opens on the first column, row 1.
    w.hide();
    // A new showing scrolls back to the left and makes column 1, row 1 current.
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(one->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(one->Current_Row(), 1);
    EXPECT_EQ(one->Current_Col(), 1);
}

TEST_F(TableWindow, ADoubleClickOnAPickerCellOpensThePickerAlone) {
    TTest_Window w(Path());
    TTable_Grid* one = Get<TTable_Grid>(w, "ACG_One");
    const int note = 4;
    // Only the Note column (4) is a picker cell.
    one->Set_Picker_Cells([&](int col, int) { return col == note; });
    // The picker stays open longer than a double-click, as a person would keep it.
    int opened = 0;
    // The handler counts its calls and opens a modal dialog that accepts itself after the
    // double-click interval plus 200 ms, then writes "picked" into the cell.
    QObject::connect(one, &TTable_Grid::Cell_Double_Clicked, &w, [&](int col, int row) {
        ++opened;
        QDialog picker(&w);
        QTimer::singleShot(QApplication::doubleClickInterval() + 200, &picker, &QDialog::accept);
        picker.exec();
        one->Set_Cell(col, row, QStringLiteral("picked"));
    });
    w.show();
    one->Set_Cell(note, 1, QStringLiteral("old"));
    testing_support::Double_Click_Selected_Cell(one, one->model()->index(0, note));
    // Waiting past the double-click interval lets any late reaction to the clicks run before the
    // count and the editor are checked.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    // The picker opened once, and no inline editor was left on the cell.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(one->indexWidget(one->model()->index(0, note)), nullptr) << "no inline editor";
    // The focus moves on: the picked value stays.
    QTest::mouseClick(one->viewport(), Qt::LeftButton, {},
                      one->visualRect(one->model()->index(1, 2)).center());
    // Moving to another cell keeps "picked", so no editor wrote the old value back.
    EXPECT_EQ(one->Cell(note, 1), QStringLiteral("picked"));
    // Typing still edits the cell.
    Type_Into(one, note, 1, QStringLiteral("typed"), Qt::Key_Return);
    // Typing through the cell editor still works on a picker cell.
    EXPECT_EQ(one->Cell(note, 1), QStringLiteral("typed"));
}

} // namespace
