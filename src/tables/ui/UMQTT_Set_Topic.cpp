/*
 * MQTT topic window with a publish page and a subscribe page, each row-checked against its own
 * byte limit. Copy and paste are rewired so each copy records which page it came from, and a paste
 * passes the flag of the page it lands on. Double-clicking a Topic or template cell in edit mode
 * with Working_Mode 1 opens the topic-template editor and writes its text back on OK. Before_Load
 * resets mode, limits and flags; After_Show fills cells a view-mode file left absent.
 */
#include "tables/ui/UMQTT_Set_Topic.h"

#include "shell/Comon.h"
#include "shell/ui/Window_List.h"
#include "tables/UMQTT_Set_Topic_Table.h"
#include "tables/ui/UTopicTemplate.h"

#include <QPushButton>
#include <QTabWidget>

namespace tables {

namespace {

TWindow_Texts Window_Texts() {
    TWindow_Texts t;
    t.Caption = 2100;
    t.Desc = 2101;
    t.OK = 2102;
    t.Cancel = 2103;
    t.Del_Row = 2104;
    t.Ins_Row = 2105;
    t.Copy_Row = 2106;
    t.Paste_Row = 2107;
    t.OK_Hint = 2108;
    t.Cancel_Hint = 2109;
    t.Del_Row_Hint = 2110;
    t.Ins_Row_Hint = 2111;
    t.Copy_Row_Hint = 2112;
    t.Paste_Row_Hint = 2113;
    t.Delete_Question = 2123;
    return t;
}

// One error prefix serves the checks of both pages.
constexpr int Error_Prefix = 2151;

// Cells of a row read from the rule file whose attribute was absent: the check boxes the file
// may leave out show "N"; Swap and Swap Word, never stored, always "N".
void Fill_View_Defaults(TTable_Grid* g, const QList<int>& unchecked, const QList<int>& swaps) {
    // Rows run up to the first empty key cell; check boxes are filled only when empty, while swap
    // cells are always overwritten.
    const int rows = Table_Length(g->Table(), g->Desc().Key_Col);
    for (int r = 1; r <= rows; ++r) {
        for (int c : unchecked)
            if (g->Cell(c, r).isEmpty()) g->Table().Set_Cell(c, r, QStringLiteral("N"));
        for (int c : swaps)
            g->Table().Set_Cell(c, r, QStringLiteral("N"));
    }
    g->Refresh();
}

} // namespace

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget* parent)
    : TTable_Window(QStringLiteral("FMQTT_Set_Topic"), Window_Texts(), parent) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Publish rows are checked with false and the Byte_IN limit, subscribe rows with true and
    // Byte_OUT; both limits are read at check time.
    ACG_Pub = Add_Table(MQTT_Topic_Table_Desc(false), Error_Prefix,
                        {[this](const shell::TGrid_Table& g, int row) {
                            return MQTT_Row_Check(g, row, false, Byte_IN);
                        }});
    ACG_Sub = Add_Table(MQTT_Topic_Table_Desc(true), Error_Prefix,
                        {[this](const shell::TGrid_Table& g, int row) {
                            return MQTT_Row_Check(g, row, true, Byte_OUT);
                        }});
    // Copy and paste keep a flag per page.
    for (QPushButton* b : {Btn_CopyRow, Btn_PasteRow})
        disconnect(b, &QPushButton::clicked, this, nullptr);
    // The base class's click handlers were removed above, so each click runs only these handlers.
    connect(Btn_CopyRow, &QPushButton::clicked, this, [this] { Btn_CopyRowClick(); });
    connect(Btn_PasteRow, &QPushButton::clicked, this, [this] { Btn_PasteRowClick(); });
    // Double-click passes (col, row) as (row, col) to Show_Form_Topic. The picker test is the same
    // Opens_Editor test, so the cells marked as pickers are those that open the editor.
    for (TTable_Grid* g : {ACG_Pub, ACG_Sub}) {
        connect(g, &TTable_Grid::Cell_Double_Clicked, this,
                [this, g](int col, int row) { Show_Form_Topic(g, row, col); });
        g->Set_Picker_Cells([this, g](int col, int row) { return Opens_Editor(g, row, col); });
    }
    resize(1100, 337);
    Set_Lang();
}

QString TFMQTT_Set_Topic::View_File_Path() const {
    return shell::App().File_MQTT_Set_Topic;
}

// Runs before each load: both limits start at MQTT_Position_Limit, and a paste before any copy
// passes false.
void TFMQTT_Set_Topic::Before_Load() {
    Working_Mode = 1;
    Byte_IN = MQTT_Position_Limit;
    Byte_OUT = MQTT_Position_Limit;
    Do_Copy_Pub = false;
    Do_Copy_Sub = false;
}

// Only view mode needs defaults, since there the rows come from the rule file.
void TFMQTT_Set_Topic::After_Show() {
    if (!Only_View()) return;
    Fill_View_Defaults(ACG_Pub, {Pub_OnChange, Pub_OnCMD, Pub_OnTimer}, {Pub_Swap, Pub_Swap_Word});
    Fill_View_Defaults(ACG_Sub, {}, {Sub_Swap, Sub_Swap_Word});
}

// Copying on the publish page sets Do_Copy_Pub and clears Do_Copy_Sub, so only the page last
// copied from has its flag set.
void TFMQTT_Set_Topic::Btn_CopyRowClick() {
    TTable_Grid* g = Active_Grid();
    g->Copy_Row(g->Current_Row());
    Do_Copy_Pub = g == ACG_Pub;
    Do_Copy_Sub = g == ACG_Sub;
}

// Example: a copy on the publish page pasted on the subscribe page passes Do_Copy_Sub, which is
// false.
void TFMQTT_Set_Topic::Btn_PasteRowClick() {
    TTable_Grid* g = Active_Grid();
    g->Paste_Row(g->Current_Row(), g == ACG_Pub ? Do_Copy_Pub : Do_Copy_Sub);
}

// Each page has two template columns; any other grid gives false.
bool TFMQTT_Set_Topic::Is_Template_Cell(TTable_Grid* sender, int col) const {
    if (sender == ACG_Pub) return col == Pub_Input_Template || col == Pub_Template;
    return sender == ACG_Sub && (col == Sub_Input_Template || col == Sub_Template);
}

// Row 0 is the header, so only rows from 1 qualify, and only outside view mode with Working_Mode
// 1.
bool TFMQTT_Set_Topic::Opens_Editor(TTable_Grid* sender, int row, int col) const {
    return !Only_View() && Working_Mode == 1 && row >= 1 &&
           (col == Pub_Topic || Is_Template_Cell(sender, col));
}

void TFMQTT_Set_Topic::Show_Form_Topic(TTable_Grid* sender, int row, int col) {
    // The editor opens on the Topic cells ("Set Topic") and on the Template and Input Template
    // cells ("Set Template", with the legend of its keywords), in edit mode.
    if (!Opens_Editor(sender, row, col)) return;
    const bool is_template = Is_Template_Cell(sender, col);
    // The editor is fetched once and kept in FTopicTemplate; if none is obtained, nothing opens.
    if (!FTopicTemplate) FTopicTemplate = shell::Window<TFTopicTemplate>();
    TFTopicTemplate* editor = FTopicTemplate;
    if (!editor) return;
    // TopicTemplate is 1 for template cells and 0 for Topic cells; Pub_Sub is 0 for the publish
    // grid and 1 otherwise.
    editor->TopicTemplate = is_template ? 1 : 0;
    editor->Working_Mode = Working_Mode;
    editor->Pub_Sub = sender == ACG_Pub ? 0 : 1;
    editor->Set_Text(sender->Cell(col, row));
    // Cancel leaves the cell as it was.
    if (editor->exec() == QDialog::Accepted) sender->Set_Cell(col, row, editor->Text());
}

} // namespace tables

// Returns a new topic window whose Qt parent is parent.
QDialog* Create_FMQTT_Set_Topic(QWidget* parent) {
    return new tables::TFMQTT_Set_Topic(parent);
}
