// The MQTT topic window: its two tables with hidden columns, the row checks through OK (QoS
// included), whole-row moves and per-page copy and paste, view mode over the rule file of two
// slaves; and the topic and template editor with its keyword legend.
#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "tables/UMQTT_Set_Topic_Table.h"
#include "tables/ui/UMQTT_Set_Topic.h"
#include "tables/ui/UTopicTemplate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tables;
using plat::TMsgKind;
using plat::TMsgResult;
using shell::LT;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

// Same setup as the variable window, with this window's product code.
class MQTTTopicWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        shell::App().Product_Code = QStringLiteral("QV31335");
        shell::App().Conf_Dir = conf.Path();
        shell::Set_Files();
    }
    void TearDown() override { shell::Reset_App_State(); }

    // Edit mode as the network window opens it: every row cleared.
    static void Edit(TFMQTT_Set_Topic& w) {
        w.Set_Only_View(false);
        // Both grids are cleared because edit mode does not clear them itself, as the view tests
        // show.
        w.ACG_Pub->Reset_Rows();
        w.ACG_Sub->Reset_Rows();
    }
    // A valid publish row, then the given cells.
    static void Pub(TTable_Grid* g, int row,
                    std::initializer_list<std::pair<int, const char*>> cells = {}) {
        // A row that passes every check. The caller's cells are applied after it and replace base
        // values, so each case states only what it changes.
        const std::pair<int, const char*> base[] = {
            {Pub_Topic, "plant/t1"},   {Pub_Retained, "N"},  {Pub_QoS, "1"},
            {Pub_Data_Type, "Int"},    {Pub_Dimension, "2"}, {Pub_Position, "0"},
            {Pub_Template, "$VALUE$"}, {Pub_OnChange, "Y"},  {Pub_OnCMD, "N"},
            {Pub_OnTimer, "N"},        {Pub_Mnemonic, "m"}};
        for (const auto& [c, t] : base)
            g->Set_Cell(c, row, QString::fromUtf8(t));
        for (const auto& [c, t] : cells)
            g->Set_Cell(c, row, QString::fromUtf8(t));
    }
    static void Sub(TTable_Grid* g, int row,
                    std::initializer_list<std::pair<int, const char*>> cells = {}) {
        // The subscribe base leaves the template empty, and an empty template passes the checks.
        const std::pair<int, const char*> base[] = {
            {Sub_Topic, "plant/set"}, {Sub_Retained, "N"},  {Sub_QoS, "0"},
            {Sub_Data_Type, "Float"}, {Sub_Dimension, "4"}, {Sub_Position, "10"},
            {Sub_Template, ""},       {Sub_Mnemonic, "s"}};
        for (const auto& [c, t] : base)
            g->Set_Cell(c, row, QString::fromUtf8(t));
        for (const auto& [c, t] : cells)
            g->Set_Cell(c, row, QString::fromUtf8(t));
    }
    TempDir conf;
};

TEST_F(MQTTTopicWindow, TwoTablesWithTheirHiddenColumns) {
    TFMQTT_Set_Topic w;
    EXPECT_EQ(w.objectName(), QStringLiteral("FMQTT_Set_Topic"));
    EXPECT_EQ(w.windowTitle(), LT(2100));
    EXPECT_EQ(w.L_SW_Desc->text(), LT(2101));
    EXPECT_EQ(w.L_SW_Code->text(), QStringLiteral("QV31335"));
    EXPECT_EQ(w.PageControl1->tabText(0), LT(2133));
    EXPECT_EQ(w.PageControl1->tabText(1), LT(2134));
    // 1025 rows are the title row 0 plus 1024 data rows.
    EXPECT_EQ(w.ACG_Pub->Row_Count(), 1025);
    EXPECT_EQ(w.ACG_Pub->Col_Count(), 19);
    EXPECT_EQ(w.ACG_Sub->Row_Count(), 1025);
    EXPECT_EQ(w.ACG_Sub->Col_Count(), 16);
    EXPECT_EQ(w.ACG_Pub->Cell(Pub_Time, 0), LT(2185));
    EXPECT_EQ(w.ACG_Pub->Cell(Pub_Mnemonic, 0), LT(2118));
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_Type, 0), LT(2168));
    EXPECT_EQ(w.ACG_Pub->Hint(Pub_Time, 0), LT(2188));
    EXPECT_EQ(w.ACG_Sub->Hint(Sub_Mnemonic, 0), LT(2132));
    EXPECT_EQ(w.ACG_Pub->Items(Pub_Channel).size(), 65);
    // 65 channel choices ending in "All".
    EXPECT_EQ(w.ACG_Pub->Items(Pub_Channel).last(), QStringLiteral("All"));
    EXPECT_EQ(w.Btn_PasteRow->text(), LT(2107));
    EXPECT_EQ(w.Btn_PasteRow->toolTip(), LT(2113));

    Edit(w);
    w.show();
    const int pub_hidden[] = {6, 8, 9, 15, 16, 17};
    const int sub_hidden[] = {2, 6, 8, 9, 10, 11, 13, 14};
    // Every data column is checked, so a column hidden or shown by mistake fails the test.
    for (int c = 1; c < 19; ++c)
        EXPECT_EQ(w.ACG_Pub->Column_Hidden(c),
                  std::find(std::begin(pub_hidden), std::end(pub_hidden), c) !=
                      std::end(pub_hidden))
            << c;
    for (int c = 1; c < 16; ++c)
        EXPECT_EQ(w.ACG_Sub->Column_Hidden(c),
                  std::find(std::begin(sub_hidden), std::end(sub_hidden), c) !=
                      std::end(sub_hidden))
            << c;
    // Position limits follow from these counts: 1439 is accepted and 1440 refused, as the OK cases
    // show.
    EXPECT_EQ(w.Byte_IN, 1440);
    EXPECT_EQ(w.Byte_OUT, 1440);
    EXPECT_EQ(w.Working_Mode, 1);
    EXPECT_EQ(w.Active_Page(), 0);
}

TEST_F(MQTTTopicWindow, EveryShowingOpensBothGridsOnTheirFirstColumn) {
    TFMQTT_Set_Topic w;
    Edit(w);
    w.show();
    // Narrower than both tables, so visiting the last column must scroll horizontally.
    w.resize(720, 337); // narrower than both tables
    for (int page = 0; page < 2; ++page) {
        TTable_Grid* g = w.Grid(page);
        w.Set_Active_Page(page);
        QCoreApplication::processEvents();
        // Visiting the last column scrolls the grid; the row numbers stay at its left edge.
        g->Set_Current_Cell(page == 0 ? Pub_Mnemonic : Sub_Mnemonic, 5);
        QCoreApplication::processEvents();
        ASSERT_GT(g->horizontalScrollBar()->value(), 0) << page;
        // The row-number view is found by the grid's name plus "_Numbers". It must stay on the
        // viewport's left edge while the grid scrolls.
        auto* numbers = w.findChild<QTableView*>(g->objectName() + QStringLiteral("_Numbers"));
        ASSERT_NE(numbers, nullptr) << page;
        EXPECT_TRUE(numbers->isVisible()) << page;
        EXPECT_EQ(numbers->geometry().left(), g->viewport()->geometry().left()) << page;
        // Model row 4 of the number view shows 5, one more than its index.
        EXPECT_EQ(numbers->model()->index(4, 0).data().toString(), QStringLiteral("5"));
    }
    w.hide();
    // A new showing must reset both grids to no horizontal scroll and to column 1, row 1.
    w.show();
    QCoreApplication::processEvents();
    for (int page = 0; page < 2; ++page) {
        w.Set_Active_Page(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Grid(page)->horizontalScrollBar()->value(), 0) << page;
        EXPECT_EQ(w.Grid(page)->Current_Col(), 1) << page;
        EXPECT_EQ(w.Grid(page)->Current_Row(), 1) << page;
    }
}

TEST_F(MQTTTopicWindow, OkRunsTheChecksOfBothPages) {
    struct TCase {
        const char* name;
        std::initializer_list<std::pair<int, const char*>> pub, sub;
        QString message; // empty: accepted
    };
    const QString row1 = LT(2151) + QStringLiteral("1");
    // Worked examples: an Int dimension of 3 or "two" is refused and 8 accepted. Position 1439
    // passes on both pages, while 1440 or -1 is refused naming 1439, with different texts for
    // publish and subscribe. A template with an odd count of "$" is refused. With OnTimer "Y" or
    // "y", Time must be from 1 to 999999999, and empty is refused. With OnTimer "N", Time is not
    // checked. QoS "" and "3" are each refused.
    const TCase cases[] = {
        {"Valid", {}, {}, {}},
        {"QoSEmpty", {{Pub_QoS, ""}}, {}, row1 + LT(1940)},
        {"QoS3", {}, {{Sub_QoS, "3"}}, row1 + LT(1941)},
        {"NoDataType", {{Pub_Data_Type, " "}}, {}, row1 + LT(2152)},
        {"Int3", {{Pub_Dimension, "3"}}, {}, row1 + LT(2153)},
        {"IntNotANumber", {{Pub_Dimension, "two"}}, {}, row1 + LT(2153)},
        {"Int8", {{Pub_Dimension, "8"}}, {}, {}},
        {"Float2", {{Pub_Data_Type, "Float"}, {Pub_Dimension, "2"}}, {}, row1 + LT(2154)},
        {"String0", {}, {{Sub_Data_Type, "String"}, {Sub_Dimension, "0"}}, row1 + LT(2160)},
        {"Base64_1", {}, {{Sub_Data_Type, "Base64"}, {Sub_Dimension, "1"}}, {}},
        {"Position1439", {{Pub_Position, "1439"}}, {{Sub_Position, "1439"}}, {}},
        {"PubPosition1440", {{Pub_Position, "1440"}}, {}, row1 + LT(2156) + "1439"},
        {"SubPosition1440", {}, {{Sub_Position, "1440"}}, row1 + LT(2161) + "1439"},
        {"PositionNegative", {{Pub_Position, "-1"}}, {}, row1 + LT(2156) + "1439"},
        {"TemplateOneDollar", {{Pub_Template, "$VALUE"}}, {}, row1 + LT(2178)},
        {"TemplateNoDollar", {{Pub_Template, "plain"}}, {{Sub_Template, "$A$ $B$"}}, {}},
        {"SubTemplateOdd", {}, {{Sub_Template, "$"}}, row1 + LT(2180)},
        {"Timer1", {{Pub_OnTimer, "Y"}, {Pub_Time, "1"}}, {}, {}},
        {"Timer999999999", {{Pub_OnTimer, "y"}, {Pub_Time, "999999999"}}, {}, {}},
        {"Timer0", {{Pub_OnTimer, "Y"}, {Pub_Time, "0"}}, {}, row1 + LT(2189)},
        {"Timer1e9", {{Pub_OnTimer, "Y"}, {Pub_Time, "1000000000"}}, {}, row1 + LT(2189)},
        {"TimerEmpty", {{Pub_OnTimer, "Y"}, {Pub_Time, ""}}, {}, row1 + LT(2189)},
        {"TimerOff", {{Pub_OnTimer, "N"}, {Pub_Time, ""}}, {}, {}},
    };
    for (const TCase& c : cases) {
        // A fresh window per case keeps one case's rows out of the next.
        TFMQTT_Set_Topic w;
        Edit(w);
        Pub(w.ACG_Pub, 1, c.pub);
        Sub(w.ACG_Sub, 1, c.sub);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty()) dialogs.Expect(TMsgKind::Error, c.message);
        w.show();
        w.Btn_OK->click();
        // A refused OK keeps the window open; an accepted one closes it.
        EXPECT_EQ(w.isVisible(), !c.message.isEmpty()) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_EQ(w.result(), QDialog::Accepted) << c.name;
        }
        EXPECT_TRUE(dialogs.Done()) << c.name;
    }
}

// A row below it is refused: see TableWindow.AFilledRowBelowAnEmptyKeyRowIsRefusedInEveryWindow.
TEST_F(MQTTTopicWindow, BlankTopicEndsTheTableUnchecked) {
    TFMQTT_Set_Topic w;
    Edit(w);
    Pub(w.ACG_Pub, 1);
    // A topic of only spaces counts as blank. Row 2 then ends the table, so its QoS of 9 is never
    // checked.
    Pub(w.ACG_Pub, 2, {{Pub_Topic, "   "}, {Pub_QoS, "9"}});
    w.show();
    // No dialog is expected: OK must accept without an error.
    ScriptedDialogs ok;
    w.Btn_OK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted) << "a blank-topic row is not checked";
    EXPECT_TRUE(ok.Done());
}

TEST_F(MQTTTopicWindow, RowButtonsMoveWholeRowsOfThePageShown) {
    TFMQTT_Set_Topic w;
    Edit(w);
    Pub(w.ACG_Pub, 1, {{Pub_Mnemonic, "pub1"}});
    // Besides the base cells, each subscribe row carries extra values such as port, swap word,
    // address and type, so the test can see that those values travel with their row too.
    Sub(w.ACG_Sub, 1, {{Sub_Mnemonic, "first"}, {Sub_Port, "1883"}, {Sub_Swap_Word, "Y"}});
    Sub(w.ACG_Sub, 2, {{Sub_Mnemonic, "second"}, {Sub_IP_Address, "10.0.0.2"}, {Sub_Type, "UDP"}});
    w.show();
    w.Set_Active_Page(1);
    w.ACG_Sub->Set_Current_Cell(1, 1);
    // An insert on the subscribe page leaves row 1 fully empty and pushes rows 1 and 2 down to 2
    // and 3.
    w.Btn_InsRow->click();
    for (int c = 1; c < Sub_Col_Count; ++c)
        EXPECT_TRUE(w.ACG_Sub->Cell(c, 1).isEmpty()) << c;
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_Port, 2), QStringLiteral("1883"));
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_Swap_Word, 2), QStringLiteral("Y"));
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_Type, 3), QStringLiteral("UDP"));
    EXPECT_EQ(w.ACG_Pub->Cell(Pub_Mnemonic, 1), QStringLiteral("pub1")) << "other page untouched";

    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::YesNo, LT(2123) + QStringLiteral("1"), TMsgResult::Yes);
    // Deletes the inserted row 1 after a Yes answer. The old rows come back up, and column 0
    // renumbers row 2 as "2".
    w.Btn_DelRow->click();
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_Mnemonic, 1), QStringLiteral("first"));
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_IP_Address, 2), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(w.ACG_Sub->Cell(0, 2), QStringLiteral("2"));
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(MQTTTopicWindow, CopyAndPasteStayOnTheirPage) {
    TFMQTT_Set_Topic w;
    Edit(w);
    Pub(w.ACG_Pub, 1, {{Pub_IP_Address, "10.1.1.1"}, {Pub_Channel, "All"}, {Pub_Swap, "Y"}});
    w.show();
    w.ACG_Pub->Set_Current_Cell(1, 1);
    w.Btn_CopyRow->click();
    // Copying marks only the page the row came from.
    EXPECT_TRUE(w.Do_Copy_Pub);
    EXPECT_FALSE(w.Do_Copy_Sub);

    w.Set_Active_Page(1);
    w.ACG_Sub->Set_Current_Cell(1, 3);
    ScriptedDialogs refused;
    // Pasting a publish row on the subscribe page is refused with an error, and row 3 stays empty.
    refused.Expect(TMsgKind::Error, LT(1013));
    w.Btn_PasteRow->click();
    EXPECT_TRUE(refused.Done());
    EXPECT_TRUE(w.ACG_Sub->Cell(Sub_Topic, 3).isEmpty());

    w.Set_Active_Page(0);
    w.ACG_Pub->Set_Current_Cell(1, 4);
    // Pasting on the page the copy came from shows no dialog.
    ScriptedDialogs quiet;
    w.Btn_PasteRow->click();
    EXPECT_TRUE(quiet.Done());
    // Every column from 1 on matches the source row, hidden Channel "All" included.
    for (int c = 1; c < Pub_Col_Count; ++c)
        EXPECT_EQ(w.ACG_Pub->Cell(c, 4), w.ACG_Pub->Cell(c, 1)) << c;
    EXPECT_EQ(w.ACG_Pub->Cell(Pub_Channel, 4), QStringLiteral("All"));

    // A new showing forgets the copy.
    w.hide();
    w.show();
    w.ACG_Pub->Set_Current_Cell(1, 5);
    ScriptedDialogs again;
    // After hide and show the copy flag is gone, so pasting is refused again.
    again.Expect(TMsgKind::Error, LT(1013));
    w.Btn_PasteRow->click();
    EXPECT_TRUE(again.Done());
}

TEST_F(MQTTTopicWindow, ViewModeListsTheTopicsOfEverySlave) {
    // Publish rows owned by IDs 3 and 5, and one subscribe row. The second publish row lacks most
    // attributes and has QoS 9. A comment follows the root element.
    conf.Write(
        QStringLiteral("MQTT_Set_Topic.xml"),
        "<MQTT_Set_Topic><MQTT_Publish>"
        "<row Topic=\"a/t\" Retained=\"Y\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" "
        "ID_PROFIBUS=\"3\" Position=\"0\" IPAddress=\"\" InputTemplate=\"\" Template=\"$VALUE$\" "
        "OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"500\" Mnemonic=\"a\"/>"
        "<row Topic=\"b/t\" Retained=\"N\" QoS=\"9\" ID_PROFIBUS=\"5\" Mnemonic=\"b\"/>"
        "</MQTT_Publish><MQTT_Subscribe>"
        "<row Topic=\"c/set\" Retained=\"N\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" "
        "ID_PROFIBUS=\"5\" Position=\"2\" Port=\"1883\" EthType=\"TCP\" Mnemonic=\"c\"/>"
        "</MQTT_Subscribe></MQTT_Set_Topic><!--SW_VERSION = 1.000-->");
    TFMQTT_Set_Topic w;
    Edit(w);
    // Leftover edit-mode value in row 7, which view mode must clear.
    w.ACG_Pub->Set_Cell(Pub_Topic, 7, QStringLiteral("left from edit mode"));
    w.Set_Only_View(true);
    w.show();
    TTable_Grid* p = w.ACG_Pub;
    EXPECT_EQ(p->Cell(Pub_ID_PROFIBUS, 1), QStringLiteral("3"));
    EXPECT_EQ(p->Cell(Pub_ID_PROFIBUS, 2), QStringLiteral("5"));
    EXPECT_EQ(p->Cell(Pub_Time, 1), QStringLiteral("500"));
    // Missing OnTimer, OnChange, Swap and Swap word attributes show as "N"; Channel shows empty.
    EXPECT_EQ(p->Cell(Pub_OnTimer, 2), QStringLiteral("N")) << "a row without OnTimer shows N";
    EXPECT_EQ(p->Cell(Pub_OnChange, 2), QStringLiteral("N"));
    EXPECT_TRUE(p->Cell(Pub_Channel, 1).isEmpty());
    EXPECT_EQ(p->Cell(Pub_Swap, 1), QStringLiteral("N"));
    EXPECT_EQ(p->Cell(Pub_Swap_Word, 2), QStringLiteral("N"));
    EXPECT_TRUE(p->Cell(Pub_Topic, 7).isEmpty()) << "view mode resets every row";
    // Row 3 lies past the file's rows and stays empty.
    EXPECT_TRUE(p->Cell(Pub_OnTimer, 3).isEmpty());
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_Port, 1), QStringLiteral("1883"));
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_ID_PROFIBUS, 1), QStringLiteral("5"));
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_Swap, 1), QStringLiteral("N"));
    // Both owner columns are shown in view mode, while Channel stays hidden.
    EXPECT_FALSE(p->Column_Hidden(Pub_ID_PROFIBUS));
    EXPECT_FALSE(w.ACG_Sub->Column_Hidden(Sub_ID_PROFIBUS));
    EXPECT_TRUE(p->Column_Hidden(Pub_Channel));
    EXPECT_TRUE(p->Read_Only());
    EXPECT_FALSE(w.Btn_Cancel->isVisible());
    for (QPushButton* b : {w.Btn_DelRow, w.Btn_InsRow, w.Btn_CopyRow, w.Btn_PasteRow})
        EXPECT_FALSE(b->isVisible());
    // Row 2 would fail the checks (QoS 9); view mode closes at once and writes nothing.
    const QByteArray before = conf.Read(QStringLiteral("MQTT_Set_Topic.xml"));
    // No dialog is expected from this OK click.
    ScriptedDialogs dialogs;
    w.Btn_OK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(conf.Read(QStringLiteral("MQTT_Set_Topic.xml")), before);
}

TEST_F(MQTTTopicWindow, ViewModeReportsRowsLeftOutAndMissingAttributes) {
    QByteArray rows;
    // 1026 publish rows; only 1024 fit, so the warning names 2.
    for (int i = 0; i < 1026; ++i)
        rows += "<row Topic=\"t\" Retained=\"N\" QoS=\"0\" ID_PROFIBUS=\"3\" Mnemonic=\"\"/>";
    conf.Write(QStringLiteral("MQTT_Set_Topic.xml"),
               "<R><MQTT_Publish>" + rows + "</MQTT_Publish><MQTT_Subscribe/></R>");
    TFMQTT_Set_Topic w;
    w.Set_Only_View(true);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Warning, LT(1814) + "2");
        w.show();
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(w.ACG_Pub->Cell(Pub_Topic, 1024), QStringLiteral("t"));
    }
    w.hide();
    // The first row carries Retained; the second lacks it, though both lack the owner ID and data
    // type that loaded silently above.
    conf.Write(QStringLiteral("MQTT_Set_Topic.xml"),
               "<R><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"0\" Mnemonic=\"x\"/>"
               "<row Topic=\"u\" QoS=\"0\" Mnemonic=\"y\"/></MQTT_Publish><MQTT_Subscribe/></R>");
    int errors = 0;
    // Installs itself as the message sink and restores the previous one when destroyed. It counts
    // Error messages whatever their text and answers Ok to each.
    class Sink : public plat::IMessageSink {
      public:
        explicit Sink(int& n) : n_(n), previous_(plat::Set_Message_Sink(this)) {}
        ~Sink() override { plat::Set_Message_Sink(previous_); }
        TMsgResult Show(TMsgKind kind, const QString&, const QString&) override {
            if (kind == TMsgKind::Error) ++n_;
            return TMsgResult::Ok;
        }
        int& n_;
        plat::IMessageSink* previous_;
    } sink(errors);
    w.show();
    // The missing attribute yields exactly one error.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(w.ACG_Pub->Cell(Pub_Mnemonic, 1), QStringLiteral("x"));
    // Row 1 is loaded and row 2 is not.
    EXPECT_TRUE(w.ACG_Pub->Cell(Pub_Mnemonic, 2).isEmpty()) << "the reading stops at row 2";
}

TEST_F(MQTTTopicWindow, ViewModeWithoutRuleFileIsEmpty) {
    TFMQTT_Set_Topic w;
    w.Set_Only_View(true);
    // No dialog is expected when the rule file does not exist.
    ScriptedDialogs dialogs;
    w.show();
    EXPECT_TRUE(w.ACG_Pub->Cell(1, 1).isEmpty());
    // Row numbers are still filled, up to 1024 in the last row.
    EXPECT_EQ(w.ACG_Sub->Cell(0, 1024), QStringLiteral("1024"));
    EXPECT_TRUE(dialogs.Done());
}

TEST(MQTTTemplate, OddDollarSignsAreAnError) {
    // The check counts "$" signs: 0, 2 and 4 are even and pass, while 1 and 3 are odd and fail.
    EXPECT_FALSE(Error_In_Topic_Template(QString()));
    EXPECT_FALSE(Error_In_Topic_Template(QStringLiteral("$VALUE$")));
    EXPECT_FALSE(Error_In_Topic_Template(QStringLiteral("$A$ $B$")));
    EXPECT_TRUE(Error_In_Topic_Template(QStringLiteral("$")));
    EXPECT_TRUE(Error_In_Topic_Template(QStringLiteral("$A$ $B")));
}

// Reuses the window fixture's setup and teardown.
class TopicEditor : public MQTTTopicWindow {};

TEST_F(TopicEditor, OpensOnTopicAndInputTemplateCellsAndReturnsTheText) {
    TFMQTT_Set_Topic w;
    TFTopicTemplate editor;
    // The window opens this local editor instead of one of its own.
    w.FTopicTemplate = &editor;
    Edit(w);
    Pub(w.ACG_Pub, 1, {{Pub_Input_Template, "in $VALUE$"}});
    Sub(w.ACG_Sub, 2);
    w.show();

    struct TSeen {
        QString title, desc, text;
        QStringList keywords, descriptions;
        int pub_sub = -1;
    } seen;
    // Captures what the editor shows while it is open: title, description, text, page flag and
    // both legend columns.
    auto look = [&] {
        seen.title = editor.windowTitle();
        seen.desc = editor.L_SW_Desc->text();
        seen.text = editor.RE_TopicTemplate->toPlainText();
        seen.pub_sub = editor.Pub_Sub;
        seen.keywords.clear();
        seen.descriptions.clear();
        for (int r = 0; r < editor.ASG_Keywords->rowCount(); ++r) {
            seen.keywords << editor.ASG_Keywords->item(r, 0)->text();
            seen.descriptions << editor.ASG_Keywords->item(r, 1)->text();
        }
    };
    // The Input Template cell: "Set Template" with the legend; OK returns several lines.
    QTimer::singleShot(0, &editor, [&] {
        look();
        editor.RE_TopicTemplate->setPlainText(QStringLiteral("line 1\nline $TIME$"));
        editor.Btn_OK->click();
    });
    w.Show_Form_Topic(w.ACG_Pub, 1, Pub_Input_Template);
    EXPECT_EQ(seen.title, LT(2201));
    EXPECT_EQ(seen.desc, LT(2203));
    EXPECT_EQ(seen.text, QStringLiteral("in $VALUE$"));
    EXPECT_EQ(seen.keywords, (QStringList{"$TIME$", "$VALUE$", "$DESC$"}));
    EXPECT_EQ(seen.descriptions, (QStringList{LT(2247), LT(2248), LT(2249)}));
    // 0 marks the publish page.
    EXPECT_EQ(seen.pub_sub, 0);
    EXPECT_EQ(w.ACG_Pub->Cell(Pub_Input_Template, 1), QStringLiteral("line 1\nline $TIME$"));

    // A subscribe Topic cell by double-click: "Set Topic", one empty legend row; Cancel keeps it.
    QTimer::singleShot(0, &editor, [&] {
        look();
        editor.RE_TopicTemplate->setPlainText(QStringLiteral("changed"));
        editor.Btn_Cancel->click();
    });
    emit w.ACG_Sub->Cell_Double_Clicked(Sub_Topic, 2);
    EXPECT_EQ(seen.title, LT(2200));
    EXPECT_EQ(seen.desc, LT(2202));
    // The box is reloaded from the cell, not left with the previous editing.
    EXPECT_EQ(seen.text, QStringLiteral("plant/set")) << "the earlier text is gone";
    EXPECT_EQ(seen.keywords, QStringList{QString()});
    EXPECT_EQ(seen.descriptions, QStringList{QString()});
    // 1 marks the subscribe page.
    EXPECT_EQ(seen.pub_sub, 1);
    EXPECT_EQ(w.ACG_Sub->Cell(Sub_Topic, 2), QStringLiteral("plant/set"));

    // OK with an emptied box empties the cell.
    QTimer::singleShot(0, &editor, [&] {
        editor.RE_TopicTemplate->clear();
        editor.Btn_OK->click();
    });
    w.Show_Form_Topic(w.ACG_Sub, 2, Sub_Topic);
    EXPECT_TRUE(w.ACG_Sub->Cell(Sub_Topic, 2).isEmpty());

    // Other cells, and view mode, open nothing (it would block the test).
    emit w.ACG_Pub->Cell_Double_Clicked(Pub_Mnemonic, 1);
    w.hide();
    w.Set_Only_View(true);
    w.show();
    emit w.ACG_Pub->Cell_Double_Clicked(Pub_Topic, 1);
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(TopicEditor, TheTemplateColumnOpensTheTemplateEditorWithItsLegend) {
    TFMQTT_Set_Topic w;
    TFTopicTemplate editor;
    w.FTopicTemplate = &editor;
    Edit(w);
    Pub(w.ACG_Pub, 1, {{Pub_Template, "$VALUE$"}});
    Sub(w.ACG_Sub, 1, {{Sub_Template, "$VALUE$ $TIME$"}});
    w.show();
    struct TPage {
        TTable_Grid* grid;
        int template_col;
        QString before;
    };
    const TPage pages[] = {{w.ACG_Pub, Pub_Template, QStringLiteral("$VALUE$")},
                           {w.ACG_Sub, Sub_Template, QStringLiteral("$VALUE$ $TIME$")}};
    for (int page = 0; page < 2; ++page) {
        const TPage& p = pages[page];
        w.Set_Active_Page(page);
        QCoreApplication::processEvents();
        // The template column must be visible for the real mouse double-click below to reach it.
        ASSERT_FALSE(p.grid->Column_Hidden(p.template_col));
        QString title, text;
        QStringList keywords;
        QTimer::singleShot(0, &editor, [&] {
            title = editor.windowTitle();
            text = editor.Text();
            for (int r = 0; r < editor.ASG_Keywords->rowCount(); ++r)
                keywords << editor.ASG_Keywords->item(r, 0)->text();
            editor.RE_TopicTemplate->setPlainText(QStringLiteral("$DESC$ = $VALUE$"));
            editor.Btn_OK->click();
        });
        // Model row 0 is grid row 1, as the later Cell check on row 1 shows.
        const QModelIndex cell = p.grid->model()->index(0, p.template_col);
        QTest::mouseDClick(p.grid->viewport(), Qt::LeftButton, {},
                           p.grid->visualRect(cell).center());
        EXPECT_EQ(title, LT(2201)) << page;
        EXPECT_EQ(text, p.before) << page;
        EXPECT_EQ(keywords, (QStringList{"$TIME$", "$VALUE$", "$DESC$"})) << page;
        // The double-click must not leave an inline cell editor behind the template editor.
        EXPECT_EQ(p.grid->indexWidget(cell), nullptr) << "no inline editor after the editor";
        p.grid->Set_Current_Cell(1, 2); // the focus moves on
        // The edited text reaches the cell once the focus has moved on.
        EXPECT_EQ(p.grid->Cell(p.template_col, 1), QStringLiteral("$DESC$ = $VALUE$")) << page;
    }
}

TEST_F(TopicEditor, LegendKeywordsAreEditableAndDescriptionsReadOnly) {
    TFTopicTemplate editor;
    EXPECT_EQ(editor.objectName(), QStringLiteral("FTopicTemplate"));
    EXPECT_EQ(editor.L_List_Keywords->text(), LT(2204));
    EXPECT_EQ(editor.ASG_Keywords->horizontalHeaderItem(0)->text(), LT(2205));
    EXPECT_EQ(editor.ASG_Keywords->horizontalHeaderItem(1)->text(), LT(2206));
    EXPECT_EQ(editor.Btn_OK->text(), LT(2207));
    // Page flag 1, as when the legend is built for a template column.
    editor.TopicTemplate = 1;
    editor.Laod_Keywords();
    // Three keyword rows load.
    ASSERT_EQ(editor.ASG_Keywords->rowCount(), 3);
    // Keywords can be edited, while their descriptions are read-only.
    EXPECT_TRUE(editor.ASG_Keywords->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(editor.ASG_Keywords->item(0, 1)->flags() & Qt::ItemIsEditable);
}

} // namespace
