/*
 * Builds the topic and template editor on the table-window frame without adding a table: a
 * vertical splitter in the body holds a plain-text box above a two-column keyword legend. The
 * constructor lays out the widgets, sets the texts and fills the legend once. Every showing runs
 * the frame's FormShow, picks the title and description by TopicTemplate, rebuilds the legend and
 * puts the focus on the text box. Openers exchange the text through Set_Text and Text.
 */
#include "tables/ui/UTopicTemplate.h"

#include "shell/ULanguage.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tables {

using shell::LT;

namespace {

// Only the caption, description, OK and Cancel get texts; the four row buttons keep -1, so the
// frame builds none of them.
TWindow_Texts Window_Texts() {
    TWindow_Texts t;
    t.Caption = 2200;
    t.Desc = 2202;
    t.OK = 2207;
    t.Cancel = 2208;
    return t;
}

struct TKeyword {
    const char* Keyword;
    int Description;
};

// The keywords of a template and their descriptions.
constexpr TKeyword Template_Keywords[] = {{"$TIME$", 2247}, {"$VALUE$", 2248}, {"$DESC$", 2249}};

// Each cell gets a new item that is enabled and selectable. Only editable cells can be typed into,
// so the description column stays read-only.
void Set_Item(QTableWidget* t, int row, int col, const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) f |= Qt::ItemIsEditable;
    item->setFlags(f);
    t->setItem(row, col, item);
}

} // namespace

TFTopicTemplate::TFTopicTemplate(QWidget* parent)
    : TTable_Window(QStringLiteral("FTopicTemplate"), Window_Texts(), parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QVBoxLayout(Panel1);
    pl->setContentsMargins(8, 4, 8, 4);
    RE_TopicTemplate = new QPlainTextEdit(Panel1);
    RE_TopicTemplate->setObjectName(QStringLiteral("RE_TopicTemplate"));
    pl->addWidget(RE_TopicTemplate);
    P_Legend = new QWidget(Splitter1);
    P_Legend->setObjectName(QStringLiteral("P_Legend"));
    auto* ll = new QVBoxLayout(P_Legend);
    ll->setContentsMargins(8, 4, 8, 4);
    L_List_Keywords = new QLabel(P_Legend);
    L_List_Keywords->setObjectName(QStringLiteral("L_List_Keywords"));
    ASG_Keywords = new QTableWidget(2, 2, P_Legend);
    ASG_Keywords->setObjectName(QStringLiteral("ASG_Keywords"));
    ASG_Keywords->verticalHeader()->hide();
    ASG_Keywords->setColumnWidth(0, 160);
    ASG_Keywords->horizontalHeader()->setStretchLastSection(true);
    ll->addWidget(L_List_Keywords);
    ll->addWidget(ASG_Keywords, 1);
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(P_Legend);
    Body()->addWidget(Splitter1, 1);
    resize(635, 396);
    Set_Lang();
    // TopicTemplate is still 0 here, so the legend starts as one empty row; FormShow refills it
    // after the opener has set the value.
    Laod_Keywords();
}

void TFTopicTemplate::Set_Lang() {
    TTable_Window::Set_Lang();
    L_List_Keywords->setText(LT(2204));
    ASG_Keywords->setHorizontalHeaderLabels({LT(2205), LT(2206)});
}

void TFTopicTemplate::Set_Text(const QString& text) {
    RE_TopicTemplate->clear();
    RE_TopicTemplate->setPlainText(text);
}

QString TFTopicTemplate::Text() const {
    return RE_TopicTemplate->toPlainText();
}

// Only TopicTemplate 1 lists the three keywords. Any other value leaves a single empty row: with
// 0, rows = max(1, 0) = 1. clearContents runs before setRowCount so the old items are dropped.
void TFTopicTemplate::Laod_Keywords() {
    QStringList keywords, descriptions;
    if (TopicTemplate == 1)
        for (const TKeyword& k : Template_Keywords) {
            keywords << QString::fromLatin1(k.Keyword);
            descriptions << LT(k.Description);
        }
    // With no keyword the legend keeps one empty row.
    const int rows = std::max<int>(1, static_cast<int>(keywords.size()));
    ASG_Keywords->clearContents();
    ASG_Keywords->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        Set_Item(ASG_Keywords, r, 0, r < keywords.size() ? keywords[r] : QString(), true);
        Set_Item(ASG_Keywords, r, 1, r < descriptions.size() ? descriptions[r] : QString(), false);
    }
}

void TFTopicTemplate::FormShow() {
    TTable_Window::FormShow();
    // Any nonzero TopicTemplate selects texts 2201 and 2203, but Laod_Keywords fills the legend
    // only when the value is exactly 1.
    const bool tmpl = TopicTemplate != 0;
    setWindowTitle(LT(tmpl ? 2201 : 2200));
    L_SW_Desc->setText(LT(tmpl ? 2203 : 2202));
    Laod_Keywords();
    RE_TopicTemplate->setFocus();
}

} // namespace tables

QDialog* Create_FTopicTemplate(QWidget* parent) {
    return new tables::TFTopicTemplate(parent);
}
