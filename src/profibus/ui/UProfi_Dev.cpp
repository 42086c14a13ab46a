// The slave editor window: construction, layout by device type and texts.
#include "profibus/ui/UProfi_Dev.h"

#include "profibus/ui/UAddModule.h"
#include "profibus/ui/UAddUsrPrm.h"
#include "profibus/ui/UMoveModule.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/ui/Caption_Fit.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace profibus {

namespace {

// Sets the object name from a Latin-1 literal and returns the same pointer with its type kept, so
// a widget can be created, named and stored in one statement.
template <typename W> W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* Label(QWidget* parent, const char* name) {
    return Named(new QLabel(parent), name);
}

// A tool button that shows only its text; the move buttons switch to icon-only arrows after they
// are created.
QToolButton* Speed_Button(QWidget* parent, const char* name) {
    auto* b = Named(new QToolButton(parent), name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The slot and module lists show at least this many pixels of rows.
constexpr int List_Min_Height = 150;

// The column widths of a list, and the column that takes the room left, no narrower than its
// width given here. Every cell shows its whole text as a tooltip besides.
void Set_Columns(QTableWidget* grid, const QVector<int>& widths, int stretch) {
    // Widths are given from column 0 in order. The stretch column then gets its width as a
    // minimum. For ASG_Sel, column 1 is first set to the module name width and that width becomes
    // the least it may shrink to.
    int c = 0;
    for (const int w : widths)
        grid->setColumnWidth(c++, w);
    shell::ui::Stretch_Column(grid, stretch, grid->columnWidth(stretch));
}

// The least width of a module name column: both lists stand side by side in the window's
// width, so a long name (a GSD file allows 32 characters) shows whole in its tooltip.
int Module_Name_Width(const QWidget* grid) {
    // The width of a sample module name plus 12 pixels of margin. The same value is used for the
    // name columns of both module lists and of ACG_Sel_Prm.
    return grid->fontMetrics().horizontalAdvance(QStringLiteral("16 Bytes Input")) + 12;
}

// Byte, Type ("BitArea(12-15)"), Name, Value (ten digits) and the value's text.
QVector<int> Parameter_Columns() {
    // Five widths for the five columns that New_Row_Grid creates for ACG_User_Prm and
    // ACG_Prm_Module; column 2, the name, stretches.
    return {45, 100, 150, 85, 110};
}

// Value and its description.
QVector<int> Value_Columns() {
    return {85, 120};
}

// A fixed 22 by 16 panel used as an indicator on the capabilities page. Here only the two legend
// panels get a colour; the others keep the style's look.
QFrame* Shape(QWidget* parent, const char* name) {
    auto* f = Named(new QFrame(parent), name);
    f->setFixedSize(22, 16);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace

// The order of construction matters. The helper dialogs, header, tabs and pages come first.
// Layout_By_Device_Type and Set_Lang run last because they reach widgets that every page builder
// has created, and Set_Lang sizes the grids and the window from the captions it sets.
TFProfi_Dev::TFProfi_Dev(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FProfi_Dev"));
    // The three helper dialogs are children of the editor but are windows of their own, which is
    // why Fit_Grids_And_Window skips their grids.
    FAddModule = new TFAddModule(this);
    FAddUsrPrm = new TFAddUsrPrm(this);
    FMoveModule = new TFMoveModule(this);

    auto* outer = new QVBoxLayout(this);
    auto* header = new QHBoxLayout();
    Label1 = Label(this, "Label1");
    // Both ID edits start with the text 1 until a slave is preset.
    E_ID = Named(new QLineEdit(QStringLiteral("1"), this), "E_ID");
    E_ID->setFixedWidth(60);
    Label56 = Label(this, "Label56");
    E_ID_Modbus = Named(new QLineEdit(QStringLiteral("1"), this), "E_ID_Modbus");
    E_ID_Modbus->setFixedWidth(60);
    header->addWidget(Label1);
    header->addWidget(E_ID);
    header->addSpacing(20);
    header->addWidget(Label56);
    header->addWidget(E_ID_Modbus);
    header->addStretch(1);
    outer->addLayout(header);

    // The tab captions are empty here and are filled by index in Set_Lang.
    AdvPageControl1 = Named(new QTabWidget(this), "AdvPageControl1");
    AdvTabSheet1 = Named(new QWidget(), "AdvTabSheet1");
    AdvTabSheet4 = Named(new QWidget(), "AdvTabSheet4");
    AdvTabSheet2 = Named(new QWidget(), "AdvTabSheet2");
    AdvTabSheet3 = Named(new QWidget(), "AdvTabSheet3");
    AdvTabSheet5 = Named(new QWidget(), "AdvTabSheet5");
    // Tab indices follow this insertion order, not the digits in the sheet names. Index 1 is
    // AdvTabSheet4, the user parameter page, and index 2 is AdvTabSheet2, the module parameter
    // page; Set_Lang's LT(206 + i) follows the same order.
    for (QWidget* p : {AdvTabSheet1, AdvTabSheet4, AdvTabSheet2, AdvTabSheet3, AdvTabSheet5})
        AdvPageControl1->addTab(p, QString());
    outer->addWidget(AdvPageControl1, 1);
    // Each builder lays out its own sheet, so the sheets must exist before these calls.
    Build_Module_Page();
    Build_User_Page();
    Build_Module_Prm_Page();
    Build_Capabilities_Page();
    Build_Options_Page();

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    Btn_OK = Named(new QPushButton(this), "Btn_OK");
    Btn_Cancel = Named(new QPushButton(this), "Btn_Cancel");
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    outer->addLayout(buttons);
    // OK goes through bitbtn1Click rather than straight to accept, while Cancel rejects at once.
    connect(Btn_OK, &QPushButton::clicked, this, &TFProfi_Dev::bitbtn1Click);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The new tab index is dropped; AdvPageControl1Change gets no argument.
    connect(AdvPageControl1, &QTabWidget::currentChanged, this,
            [this](int) { AdvPageControl1Change(); });

    // Visibility and the position of the timeout row depend on the device type read at this
    // moment; this constructor is the only caller shown.
    Layout_By_Device_Type();
    Set_Lang();
}

TFProfi_Dev::~TFProfi_Dev() = default;

void TFProfi_Dev::Build_Module_Page() {
    auto* g = new QGridLayout(AdvTabSheet1);
    // The identity stands in a box of fixed size that scrolls: however long the parameter
    // bytes grow, the lists below keep their place under the mouse.
    auto* identityArea = Named(new QScrollArea(AdvTabSheet1), "SB_Identity");
    // No frame, and the box fills the area's width. The size policy lets the box be as narrow as
    // the layout wants, while its height stays at the value set below.
    identityArea->setFrameShape(QFrame::NoFrame);
    identityArea->setWidgetResizable(true);
    identityArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    identityArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* identityBox = Named(new QWidget(identityArea), "P_Identity");
    auto* identity = new QVBoxLayout(identityBox);
    identity->setContentsMargins(0, 0, 0, 0);
    L_Model_Name1 = Label(identityBox, "L_Model_Name1");
    L_Vendor_Name1 = Label(identityBox, "L_Vendor_Name1");
    L_Ident_Number1 = Label(identityBox, "L_Ident_Number1");
    L_GSD_File_Name1 = Label(identityBox, "L_GSD_File_Name1");
    L_Prm_Data_Len1 = Label(identityBox, "L_Prm_Data_Len1");
    L_Prm_Data1 = Label(identityBox, "L_Prm_Data1");
    // Only the parameter data label wraps; the other identity lines stay on one line and scroll
    // sideways when too long.
    L_Prm_Data1->setWordWrap(true);
    for (QLabel* l : {L_Model_Name1, L_Vendor_Name1, L_Ident_Number1, L_GSD_File_Name1,
                      L_Prm_Data_Len1, L_Prm_Data1}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        identity->addWidget(l);
    }
    identity->addStretch(1);
    identityArea->setWidget(identityBox);
    identityArea->viewport()->setAutoFillBackground(false);
    identityBox->setAutoFillBackground(false);
    // Six lines high, as the identity reads with a short parameter text.
    const int line = identityArea->fontMetrics().lineSpacing();
    // Six text lines, the five gaps between them and 4 pixels. With a line spacing of 16 and a
    // layout spacing of 6, that gives 96 + 30 + 4 = 130 pixels.
    identityArea->setFixedHeight(6 * line + 5 * identity->spacing() + 4);
    g->addWidget(identityArea, 0, 0);

    auto* limits = new QGridLayout();
    Label3 = Label(AdvTabSheet1, "Label3");
    Label6 = Label(AdvTabSheet1, "Label6");
    Label7 = Label(AdvTabSheet1, "Label7");
    Label8 = Label(AdvTabSheet1, "Label8");
    Label9 = Label(AdvTabSheet1, "Label9");
    Label14 = Label(AdvTabSheet1, "Label14");
    Label15 = Label(AdvTabSheet1, "Label15");
    Label16 = Label(AdvTabSheet1, "Label16");
    L_Max_Input = Label(AdvTabSheet1, "L_Max_Input");
    L_Max_Output = Label(AdvTabSheet1, "L_Max_Output");
    L_Max_Data = Label(AdvTabSheet1, "L_Max_Data");
    L_Max_Module = Label(AdvTabSheet1, "L_Max_Module");
    L_Input = Label(AdvTabSheet1, "L_Input");
    L_Output = Label(AdvTabSheet1, "L_Output");
    // Two label and value column pairs: Label3 heads the maximum limits and Label14 heads the
    // current input and output counts, each heading spanning its pair.
    limits->addWidget(Label3, 0, 0, 1, 2);
    limits->addWidget(Label6, 1, 0);
    limits->addWidget(L_Max_Input, 1, 1);
    limits->addWidget(Label7, 2, 0);
    limits->addWidget(L_Max_Output, 2, 1);
    limits->addWidget(Label8, 3, 0);
    limits->addWidget(L_Max_Data, 3, 1);
    limits->addWidget(Label9, 4, 0);
    limits->addWidget(L_Max_Module, 4, 1);
    limits->addWidget(Label14, 0, 2, 1, 2);
    limits->addWidget(Label15, 1, 2);
    limits->addWidget(L_Input, 1, 3);
    limits->addWidget(Label16, 2, 2);
    limits->addWidget(L_Output, 2, 3);
    g->addLayout(limits, 0, 1);

    Label4 = Label(AdvTabSheet1, "Label4");
    // The slot list has seven columns; its custom context menu policy lets the popup handler below
    // show Popup_Module.
    ASG_Sel = New_Row_Grid(AdvTabSheet1, QStringLiteral("ASG_Sel"), 7);
    ASG_Sel->setContextMenuPolicy(Qt::CustomContextMenu);
    Label5 = Label(AdvTabSheet1, "Label5");
    ASG_Ava = New_Row_Grid(AdvTabSheet1, QStringLiteral("ASG_Ava"), 4);
    Label2 = Label(AdvTabSheet1, "Label2");
    ASG_Conf = New_Hex_Grid(AdvTabSheet1, QStringLiteral("ASG_Conf"), 1, false);
    // Column 0 of the hex grid is hidden, so only the byte columns show.
    ASG_Conf->setColumnHidden(0, true);
    // Its one row and sixteen columns show whole: it never scrolls.
    ASG_Conf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ASG_Conf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ASG_Sel->setMinimumHeight(List_Min_Height);
    ASG_Ava->setMinimumHeight(List_Min_Height);
    // The name width is measured with ASG_Sel's font and reused for ASG_Ava.
    const int name = Module_Name_Width(ASG_Sel);
    // Seven widths for the seven slot columns with the name column stretching, and four widths for
    // the available list where the name is column 0.
    Set_Columns(ASG_Sel, {40, name, 50, 55, 85, 45, 45}, 1);
    Set_Columns(ASG_Ava, {name, 50, 55, 85}, 0);

    // The slots and their commands.
    auto* sel = new QVBoxLayout();
    sel->addWidget(Label4);
    sel->addWidget(ASG_Sel, 1);
    auto* moves = new QHBoxLayout();
    SB_Move_Over = Speed_Button(AdvTabSheet1, "SB_Move_Over");
    // The move over and move below buttons show only an arrow; SB_Move_Position keeps its # text.
    SB_Move_Over->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SB_Move_Over->setArrowType(Qt::UpArrow);
    SB_Move_Below = Speed_Button(AdvTabSheet1, "SB_Move_Below");
    SB_Move_Below->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SB_Move_Below->setArrowType(Qt::DownArrow);
    SB_Move_Position = Speed_Button(AdvTabSheet1, "SB_Move_Position");
    SB_Move_Position->setText(QStringLiteral("#"));
    SpeedButton5 = Speed_Button(AdvTabSheet1, "SpeedButton5");
    moves->addWidget(SB_Move_Over);
    moves->addWidget(SB_Move_Below);
    moves->addWidget(SB_Move_Position);
    moves->addStretch(1);
    moves->addWidget(SpeedButton5);
    sel->addLayout(moves);

    // The modules of the file and the commands that take them into the slots or back.
    auto* ava = new QVBoxLayout();
    ava->addWidget(Label5);
    ava->addWidget(ASG_Ava, 1);
    auto* takes = new QHBoxLayout();
    SpeedButton3 = Speed_Button(AdvTabSheet1, "SpeedButton3");
    SpeedButton3->setText(QStringLiteral("<"));
    SpeedButton1 = Speed_Button(AdvTabSheet1, "SpeedButton1");
    SpeedButton4 = Speed_Button(AdvTabSheet1, "SpeedButton4");
    SpeedButton4->setText(QStringLiteral(">"));
    SpeedButton2 = Speed_Button(AdvTabSheet1, "SpeedButton2");
    for (QToolButton* b : {SpeedButton3, SpeedButton1, SpeedButton4, SpeedButton2})
        takes->addWidget(b);
    takes->addStretch(1);
    ava->addLayout(takes);

    auto* lists = new QHBoxLayout();
    lists->addLayout(sel, 1);
    lists->addLayout(ava, 1);
    // The two lists share row 1 across both columns in equal halves; setRowStretch(1, 1) below
    // gives this row the spare height.
    g->addLayout(lists, 1, 0, 1, 2);

    // The options of the slots beside the identifier bytes of the module clicked.
    CB_Read_Mod_Conf = Named(new QCheckBox(AdvTabSheet1), "CB_Read_Mod_Conf");
    CB_SendBroadcast = Named(new QCheckBox(AdvTabSheet1), "CB_SendBroadcast");
    auto* options = new QVBoxLayout();
    options->addWidget(CB_Read_Mod_Conf);
    options->addWidget(CB_SendBroadcast);
    options->addStretch(1);
    auto* conf = new QVBoxLayout();
    conf->addWidget(Label2);
    conf->addWidget(ASG_Conf, 0, Qt::AlignLeft);
    auto* bottom = new QHBoxLayout();
    bottom->addLayout(options, 1);
    bottom->addLayout(conf);
    g->addLayout(bottom, 2, 0, 1, 2);
    g->setRowStretch(1, 1);
    g->setColumnStretch(0, 1);

    // The three actions start empty; Set_Lang gives them text.
    Popup_Module = Named(new QMenu(this), "Popup_Module");
    MovesModuleOver1 = Named(Popup_Module->addAction(QString()), "MovesModuleOver1");
    MovesModuleBelow1 = Named(Popup_Module->addAction(QString()), "MovesModuleBelow1");
    MovesModuleinPosition1 = Named(Popup_Module->addAction(QString()), "MovesModuleinPosition1");

    connect(SpeedButton3, &QToolButton::clicked, this, &TFProfi_Dev::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFProfi_Dev::SpeedButton4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFProfi_Dev::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFProfi_Dev::SpeedButton2Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TFProfi_Dev::SpeedButton5Click);
    // The arrow buttons and the popup actions call the same slots, so both routes do the same
    // move.
    connect(SB_Move_Over, &QToolButton::clicked, this, &TFProfi_Dev::MovesModuleOver1Click);
    connect(SB_Move_Below, &QToolButton::clicked, this, &TFProfi_Dev::MovesModuleBelow1Click);
    connect(SB_Move_Position, &QToolButton::clicked, this,
            &TFProfi_Dev::MovesModuleinPosition1Click);
    connect(MovesModuleOver1, &QAction::triggered, this, &TFProfi_Dev::MovesModuleOver1Click);
    connect(MovesModuleBelow1, &QAction::triggered, this, &TFProfi_Dev::MovesModuleBelow1Click);
    connect(MovesModuleinPosition1, &QAction::triggered, this,
            &TFProfi_Dev::MovesModuleinPosition1Click);
    // The request position is in viewport coordinates, so it is mapped from the viewport and not
    // from the table itself.
    connect(ASG_Sel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Popup_Module->popup(ASG_Sel->viewport()->mapToGlobal(p)); });
    // A single click on an available module only reports its row; a double click acts like the <
    // button.
    connect(ASG_Ava, &QTableWidget::cellClicked, this, [this](int row, int) { ASG_AvaClick(row); });
    connect(ASG_Ava, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { SpeedButton3Click(); });
    // A double click in the slot list goes to ASG_SelDblClickCell with the row and column of the
    // cell.
    connect(ASG_Sel, &QTableWidget::cellDoubleClicked, this, &TFProfi_Dev::ASG_SelDblClickCell);
    connect(CB_Read_Mod_Conf, &QCheckBox::clicked, this, &TFProfi_Dev::CB_Read_Mod_ConfClick);
}

// The height is the header, row 0 and the frame on both sides. With a 24-pixel header, a 30-pixel
// row and a 1-pixel frame, that gives 24 + 30 + 2 = 56 pixels.
void TFProfi_Dev::Fit_Conf_Grid() {
    // The header and the one data row, whole.
    ASG_Conf->setFixedHeight(ASG_Conf->horizontalHeader()->sizeHint().height() +
                             ASG_Conf->rowHeight(0) + 2 * ASG_Conf->frameWidth());
}

void TFProfi_Dev::Fit_Grids_And_Window() {
    Fit_Conf_Grid();
    // findChildren also returns the grids inside the helper dialogs; the check on window() keeps
    // only this window's own grids.
    for (QTableWidget* grid : findChildren<QTableWidget*>()) {
        if (grid->window() != this) continue; // the dialogs' grids
        shell::ui::Fit_Header_Captions(grid);
        shell::ui::Fit_Table_Width(grid);
    }
    // The configuration row is as wide as its sixteen bytes, no wider.
    ASG_Conf->setMaximumWidth(ASG_Conf->minimumWidth());
    // The window size is fixed after the fitting, so the user cannot resize the window.
    setFixedSize(881, 566);
}

void TFProfi_Dev::Build_User_Page() {
    auto* g = new QGridLayout(AdvTabSheet4);
    Label46 = Label(AdvTabSheet4, "Label46");
    ACG_User_Prm = New_Row_Grid(AdvTabSheet4, QStringLiteral("ACG_User_Prm"), 5);
    Set_Columns(ACG_User_Prm, Parameter_Columns(), 2);
    Label47 = Label(AdvTabSheet4, "Label47");
    // This hex grid shows the raw user parameter bytes below the parameter list.
    ACG_User_RAW = New_Hex_Grid(AdvTabSheet4, QStringLiteral("ACG_User_RAW"), 1, false);
    CB_Use_PRM_Man = Named(new QCheckBox(AdvTabSheet4), "CB_Use_PRM_Man");
    L_Len_PRM_Man1 = Label(AdvTabSheet4, "L_Len_PRM_Man1");
    // The manual bytes scroll in a box of fixed height, so the grids above keep their size.
    auto* manArea = Named(new QScrollArea(AdvTabSheet4), "SB_PRM_Man");
    manArea->setFrameShape(QFrame::NoFrame);
    manArea->setWidgetResizable(true);
    manArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    L_PRM_Man1 = Label(manArea, "L_PRM_Man1");
    L_PRM_Man1->setWordWrap(true);
    L_PRM_Man1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L_PRM_Man1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    manArea->setWidget(L_PRM_Man1);
    manArea->viewport()->setAutoFillBackground(false);
    L_PRM_Man1->setAutoFillBackground(false);
    // Two text lines plus 4 pixels; a longer manual parameter text scrolls inside this area.
    manArea->setFixedHeight(2 * manArea->fontMetrics().lineSpacing() + 4);
    LbButton6 = Named(new QPushButton(AdvTabSheet4), "LbButton6");
    Label48 = Label(AdvTabSheet4, "Label48");
    Label49 = Label(AdvTabSheet4, "Label49");
    Label52 = Label(AdvTabSheet4, "Label52");
    Label53 = Label(AdvTabSheet4, "Label53");
    Label55 = Label(AdvTabSheet4, "Label55");
    L_User_Prm_Min_Val = Label(AdvTabSheet4, "L_User_Prm_Min_Val");
    L_User_Prm_Max_Val = Label(AdvTabSheet4, "L_User_Prm_Max_Val");
    L_User_Prm_Def_Val = Label(AdvTabSheet4, "L_User_Prm_Def_Val");
    E_New_User_Prm_Val = Named(new QLineEdit(AdvTabSheet4), "E_New_User_Prm_Val");
    LbButton4 = Named(new QPushButton(AdvTabSheet4), "LbButton4");
    LbButton5 = Named(new QPushButton(AdvTabSheet4), "LbButton5");
    // Two columns, the value and its description, with the description stretching.
    ACG_User_Prm_Values = New_Row_Grid(AdvTabSheet4, QStringLiteral("ACG_User_Prm_Values"), 2);
    Set_Columns(ACG_User_Prm_Values, Value_Columns(), 1);

    auto* left = new QVBoxLayout();
    left->addWidget(Label46);
    left->addWidget(ACG_User_Prm, 2);
    left->addWidget(Label47);
    left->addWidget(ACG_User_RAW, 1);
    left->addWidget(CB_Use_PRM_Man);
    left->addWidget(L_Len_PRM_Man1);
    left->addWidget(manArea);
    left->addWidget(LbButton6);
    g->addLayout(left, 0, 0);
    auto* right = new QGridLayout();
    right->addWidget(Label48, 0, 0, 1, 2);
    right->addWidget(Label49, 1, 0);
    right->addWidget(L_User_Prm_Min_Val, 1, 1);
    right->addWidget(Label52, 2, 0);
    right->addWidget(L_User_Prm_Max_Val, 2, 1);
    right->addWidget(Label53, 3, 0);
    right->addWidget(L_User_Prm_Def_Val, 3, 1);
    right->addWidget(Label55, 4, 0);
    right->addWidget(E_New_User_Prm_Val, 4, 1);
    right->addWidget(LbButton4, 5, 0);
    right->addWidget(LbButton5, 5, 1);
    right->addWidget(ACG_User_Prm_Values, 6, 0, 1, 2);
    right->setRowStretch(6, 1);
    g->addLayout(right, 0, 1);
    // The parameter side takes three parts of the width and the value side two.
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);

    // A click on a user parameter refreshes the raw bytes, the value and the limits, in that
    // order.
    connect(ACG_User_Prm, &QTableWidget::cellClicked, this, [this](int, int) {
        Show_User_Prm_RAW();
        Show_User_Prm_Value();
        Show_User_Prm_Min_Max_Def();
    });
    // A click on a listed value goes to the shared handler together with the grid and the edit it
    // belongs to.
    connect(ACG_User_Prm_Values, &QTableWidget::cellClicked, this, [this](int row, int) {
        Value_List_Click(ACG_User_Prm_Values, E_New_User_Prm_Val, row);
    });
    // Both buttons share one slot and are told apart by the flag: false for LbButton4 and true for
    // LbButton5.
    connect(LbButton4, &QPushButton::clicked, this, [this] { LbButton4Click(false); });
    connect(LbButton5, &QPushButton::clicked, this, [this] { LbButton4Click(true); });
    connect(LbButton6, &QPushButton::clicked, this, &TFProfi_Dev::LbButton6Click);
    connect(CB_Use_PRM_Man, &QCheckBox::toggled, this, &TFProfi_Dev::CB_Use_PRM_ManClick);
}

void TFProfi_Dev::Build_Module_Prm_Page() {
    auto* g = new QGridLayout(AdvTabSheet2);
    Label13 = Label(AdvTabSheet2, "Label13");
    ACG_Sel_Prm = New_Row_Grid(AdvTabSheet2, QStringLiteral("ACG_Sel_Prm"), 5);
    // The same four columns as the available list, with a 40-pixel first column ahead of them and
    // the name in column 1.
    Set_Columns(ACG_Sel_Prm, {40, Module_Name_Width(ACG_Sel_Prm), 50, 55, 85}, 1);
    Label17 = Label(AdvTabSheet2, "Label17");
    ACG_Prm_Module = New_Row_Grid(AdvTabSheet2, QStringLiteral("ACG_Prm_Module"), 5);
    Set_Columns(ACG_Prm_Module, Parameter_Columns(), 2);
    Label12 = Label(AdvTabSheet2, "Label12");
    ACG_RAW = New_Hex_Grid(AdvTabSheet2, QStringLiteral("ACG_RAW"), 1, false);
    Label25 = Label(AdvTabSheet2, "Label25");
    Label18 = Label(AdvTabSheet2, "Label18");
    Label20 = Label(AdvTabSheet2, "Label20");
    Label22 = Label(AdvTabSheet2, "Label22");
    Label24 = Label(AdvTabSheet2, "Label24");
    L_PRM_Min_Value = Label(AdvTabSheet2, "L_PRM_Min_Value");
    L_PRM_Max_Value = Label(AdvTabSheet2, "L_PRM_Max_Value");
    L_PRM_Def_Value = Label(AdvTabSheet2, "L_PRM_Def_Value");
    E_New_Prm_Value = Named(new QLineEdit(AdvTabSheet2), "E_New_Prm_Value");
    LbButton2 = Named(new QPushButton(AdvTabSheet2), "LbButton2");
    LbButton3 = Named(new QPushButton(AdvTabSheet2), "LbButton3");
    ACG_Prm_Values = New_Row_Grid(AdvTabSheet2, QStringLiteral("ACG_Prm_Values"), 2);
    Set_Columns(ACG_Prm_Values, Value_Columns(), 1);

    auto* left = new QVBoxLayout();
    left->addWidget(Label13);
    left->addWidget(ACG_Sel_Prm, 1);
    left->addWidget(Label17);
    left->addWidget(ACG_Prm_Module, 1);
    left->addWidget(Label12);
    left->addWidget(ACG_RAW, 1);
    g->addLayout(left, 0, 0);
    auto* right = new QGridLayout();
    right->addWidget(Label25, 0, 0, 1, 2);
    right->addWidget(Label18, 1, 0);
    right->addWidget(L_PRM_Min_Value, 1, 1);
    right->addWidget(Label20, 2, 0);
    right->addWidget(L_PRM_Max_Value, 2, 1);
    right->addWidget(Label22, 3, 0);
    right->addWidget(L_PRM_Def_Value, 3, 1);
    right->addWidget(Label24, 4, 0);
    right->addWidget(E_New_Prm_Value, 4, 1);
    right->addWidget(LbButton2, 5, 0);
    right->addWidget(LbButton3, 5, 1);
    right->addWidget(ACG_Prm_Values, 6, 0, 1, 2);
    right->setRowStretch(6, 1);
    g->addLayout(right, 0, 1);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);

    // A click on a selected module first refreshes the module's parameter list, which the other
    // three refreshes follow.
    connect(ACG_Sel_Prm, &QTableWidget::cellClicked, this, [this](int, int) {
        Show_Prm_Module();
        Show_Prm_RAW();
        Show_Prm_Value();
        Show_Prm_Min_Max_Default();
    });
    // A click on a module parameter refreshes everything except the module's parameter list.
    connect(ACG_Prm_Module, &QTableWidget::cellClicked, this, [this](int, int) {
        Show_Prm_RAW();
        Show_Prm_Value();
        Show_Prm_Min_Max_Default();
    });
    connect(ACG_Prm_Values, &QTableWidget::cellClicked, this,
            [this](int row, int) { Value_List_Click(ACG_Prm_Values, E_New_Prm_Value, row); });
    // One slot for both buttons; the flag tells LbButton3 from LbButton2.
    connect(LbButton2, &QPushButton::clicked, this, [this] { LbButton2Click(false); });
    connect(LbButton3, &QPushButton::clicked, this, [this] { LbButton2Click(true); });
}

void TFProfi_Dev::Build_Capabilities_Page() {
    auto* g = new QGridLayout(AdvTabSheet3);
    // Twenty labels named Label26 to Label45, each tied to its place by its index in Cap_Labels.
    for (int i = 0; i < 20; ++i) {
        Cap_Labels[i] = new QLabel(AdvTabSheet3);
        Cap_Labels[i]->setObjectName(QStringLiteral("Label%1").arg(26 + i));
    }
    S_Freeze = Shape(AdvTabSheet3, "S_Freeze");
    S_Sync = Shape(AdvTabSheet3, "S_Sync");
    S_Auto_Baud = Shape(AdvTabSheet3, "S_Auto_Baud");
    S_Slave_Add = Shape(AdvTabSheet3, "S_Slave_Add");
    S_Fail = Shape(AdvTabSheet3, "S_Fail");
    S_Baud_9K6 = Shape(AdvTabSheet3, "S_Baud_9K6");
    S_Baud_19K2 = Shape(AdvTabSheet3, "S_Baud_19K2");
    S_Baud_31K25 = Shape(AdvTabSheet3, "S_Baud_31K25");
    S_Baud_45K45 = Shape(AdvTabSheet3, "S_Baud_45K45");
    S_Baud_93K75 = Shape(AdvTabSheet3, "S_Baud_93K75");
    S_Baud_187K5 = Shape(AdvTabSheet3, "S_Baud_187K5");
    S_Baud_500K = Shape(AdvTabSheet3, "S_Baud_500K");
    S_Baud_1M5 = Shape(AdvTabSheet3, "S_Baud_1M5");
    S_Baud_3M = Shape(AdvTabSheet3, "S_Baud_3M");
    S_Baud_6M = Shape(AdvTabSheet3, "S_Baud_6M");
    S_Baud_12M = Shape(AdvTabSheet3, "S_Baud_12M");
    // Label26 "Features", Label27-31 the capabilities, Label32 "Supported Baudrate",
    // Label33-43 the rates, Label44 / Label45 the legend.
    g->addWidget(Cap_Labels[0], 0, 0, 1, 2);
    // The five features take rows 1 to 5, each with its indicator in column 0 and its label in
    // column 1.
    QFrame* feats[] = {S_Freeze, S_Sync, S_Auto_Baud, S_Slave_Add, S_Fail};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(feats[i], 1 + i, 0);
        g->addWidget(Cap_Labels[1 + i], 1 + i, 1);
    }
    g->addWidget(Cap_Labels[6], 0, 2, 1, 2);
    QFrame* rates[] = {S_Baud_9K6,   S_Baud_19K2,  S_Baud_31K25, S_Baud_45K45,
                       S_Baud_93K75, S_Baud_187K5, S_Baud_500K,  S_Baud_1M5,
                       S_Baud_3M,    S_Baud_6M,    S_Baud_12M};
    // The eleven rates take rows 1 to 11 of columns 2 and 3, with labels 7 to 17.
    for (int i = 0; i < 11; ++i) {
        g->addWidget(rates[i], 1 + i, 2);
        g->addWidget(Cap_Labels[7 + i], 1 + i, 3);
    }
    // The legend takes rows 13 and 14 and leaves row 12 empty. The stretch on row 15 and column 4
    // keeps everything in the top left corner.
    auto* green = Shape(AdvTabSheet3, "S_Legend_Supported");
    green->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0);"));
    auto* red = Shape(AdvTabSheet3, "S_Legend_Not_Supported");
    red->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
    g->addWidget(green, 13, 0);
    g->addWidget(Cap_Labels[18], 13, 1);
    g->addWidget(red, 14, 0);
    g->addWidget(Cap_Labels[19], 14, 1);
    g->setRowStretch(15, 1);
    g->setColumnStretch(4, 1);
}

void TFProfi_Dev::Build_Options_Page() {
    // This page has no layout; its widgets are placed by absolute geometry so that
    // Layout_By_Device_Type can move the Modbus row up or down.
    CB_En_Sync = Named(new QCheckBox(AdvTabSheet5), "CB_En_Sync");
    CB_En_Sync->setGeometry(8, 8, 500, 20);
    CB_En_Freeze = Named(new QCheckBox(AdvTabSheet5), "CB_En_Freeze");
    CB_En_Freeze->setGeometry(8, 32, 500, 20);
    CB_En_PROFI_TO = Named(new QCheckBox(AdvTabSheet5), "CB_En_PROFI_TO");
    CB_En_PROFI_TO->setGeometry(8, 56, 600, 20);
    CB_En_Modbus_TO = Named(new QCheckBox(AdvTabSheet5), "CB_En_Modbus_TO");
    // At y 80 the edit sits 2 pixels higher and the label 1 pixel lower than the check box;
    // Layout_By_Device_Type keeps these same offsets when it moves the row.
    CB_En_Modbus_TO->setGeometry(8, 80, 329, 20);
    E_TO_Modbus = Named(new QLineEdit(QStringLiteral("500"), AdvTabSheet5), "E_TO_Modbus");
    E_TO_Modbus->setGeometry(344, 78, 81, 22);
    Label54 = Label(AdvTabSheet5, "Label54");
    Label54->setGeometry(431, 81, 120, 18);
}

void TFProfi_Dev::Layout_By_Device_Type() {
    const int dt = shell::Device_Type();
    const bool t23 = dt == 2 || dt == 3;
    // Device type 7 hides the two slot options and the Modbus ID label and edit; every other type
    // shows them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{CB_SendBroadcast, CB_Read_Mod_Conf, Label56, E_ID_Modbus})
        w->setVisible(dt != 7);
    // Types 2 and 3 hide the PROFIBUS timeout option and move the Modbus row up into its place.
    // The check box then sits at y 56, the label at 57 and the edit at 54; other types keep 80, 81
    // and 78.
    CB_En_PROFI_TO->setVisible(!t23);
    const int top = t23 ? 56 : 80;
    CB_En_Modbus_TO->move(CB_En_Modbus_TO->x(), top);
    Label54->move(Label54->x(), top + 1);
    E_TO_Modbus->move(E_TO_Modbus->x(), top - 2);
    // The Modbus row is shown for every type.
    CB_En_Modbus_TO->setVisible(true);
    Label54->setVisible(true);
    E_TO_Modbus->setVisible(true);
}

void TFProfi_Dev::Set_Lang() {
    using shell::LT;
    setWindowTitle(LT(203));
    Label1->setText(LT(204));
    Label56->setText(LT(205));
    // Texts 206 to 210 go to tabs 0 to 4 in the order the sheets were inserted.
    for (int i = 0; i < 5; ++i)
        AdvPageControl1->setTabText(i, LT(206 + i));
    Btn_OK->setText(LT(211));
    Btn_Cancel->setText(LT(212));
    CB_Read_Mod_Conf->setText(LT(218));
    Label4->setText(LT(219));
    QStringList sel;
    // Texts 220 to 226 give exactly seven headers, one for each slot column.
    for (int i = 220; i <= 226; ++i)
        sel << LT(i);
    ASG_Sel->setHorizontalHeaderLabels(sel);
    Label5->setText(LT(227));
    QStringList ava;
    for (int i = 228; i <= 231; ++i)
        ava << LT(i);
    ASG_Ava->setHorizontalHeaderLabels(ava);
    // Texts 232 to 239 go to the eight limit labels in this array's order.
    QLabel* lim[] = {Label3, Label6, Label7, Label8, Label9, Label14, Label15, Label16};
    for (int i = 0; i < 8; ++i)
        lim[i]->setText(LT(232 + i));
    SpeedButton5->setText(LT(240));
    SpeedButton1->setText(LT(241));
    SpeedButton2->setText(LT(242));
    Label2->setText(LT(243));
    SB_Move_Over->setToolTip(LT(244));
    SB_Move_Below->setToolTip(LT(245));
    SB_Move_Position->setToolTip(LT(246));
    SpeedButton3->setToolTip(LT(247));
    SpeedButton4->setToolTip(LT(248));
    SpeedButton1->setToolTip(LT(249));
    SpeedButton2->setToolTip(LT(250));
    SpeedButton5->setToolTip(LT(251));
    MovesModuleOver1->setText(LT(252));
    MovesModuleBelow1->setText(LT(253));
    MovesModuleinPosition1->setText(LT(254));

    Label46->setText(LT(255));
    QStringList up;
    for (int i = 256; i <= 260; ++i)
        up << LT(i);
    ACG_User_Prm->setHorizontalHeaderLabels(up);
    Label47->setText(LT(261));
    CB_Use_PRM_Man->setText(LT(262));
    LbButton6->setText(LT(265));
    Label48->setText(LT(266));
    Label49->setText(LT(267));
    Label52->setText(LT(268));
    Label53->setText(LT(269));
    Label55->setText(LT(270));
    LbButton4->setText(LT(271));
    LbButton5->setText(LT(272));
    ACG_User_Prm_Values->setHorizontalHeaderLabels({LT(273), LT(274)});
    Label13->setText(LT(275));
    QStringList sp;
    for (int i = 276; i <= 280; ++i)
        sp << LT(i);
    ACG_Sel_Prm->setHorizontalHeaderLabels(sp);
    Label17->setText(LT(281));
    QStringList pm;
    for (int i = 282; i <= 286; ++i)
        pm << LT(i);
    ACG_Prm_Module->setHorizontalHeaderLabels(pm);
    Label12->setText(LT(287));
    Label25->setText(LT(288));
    Label18->setText(LT(289));
    Label20->setText(LT(290));
    Label22->setText(LT(291));
    Label24->setText(LT(292));
    LbButton2->setText(LT(293));
    LbButton3->setText(LT(294));
    ACG_Prm_Values->setHorizontalHeaderLabels({LT(295), LT(296)});
    // Texts 297 to 316 go to the capability labels in index order; the option texts carry on from
    // 317.
    for (int i = 0; i < 20; ++i)
        Cap_Labels[i]->setText(LT(297 + i));
    CB_En_Sync->setText(LT(317));
    CB_En_Freeze->setText(LT(318));
    CB_En_PROFI_TO->setText(LT(319));
    CB_En_Modbus_TO->setText(LT(320));
    Label54->setText(LT(326));
    CB_SendBroadcast->setText(LT(875));
    // The grids and the window are fitted only after the captions are set, since the fitting works
    // from the captions.
    Fit_Grids_And_Window();
    // The identity labels take their bare captions until the next show fills them.
    if (!isVisible()) {
        L_Model_Name1->setText(LT(213));
        L_Vendor_Name1->setText(LT(214));
        L_Ident_Number1->setText(LT(215));
        L_Prm_Data_Len1->setText(LT(216));
        L_Prm_Data1->setText(LT(217));
        L_GSD_File_Name1->setText(LT(978));
        L_Len_PRM_Man1->setText(LT(263));
        L_PRM_Man1->setText(LT(264));
    }
}

} // namespace profibus

// Gives back a new editor as a plain QDialog; when `parent` is not null, Qt deletes it together
// with its parent.
QDialog* Create_FProfi_Dev(QWidget* parent) {
    return new profibus::TFProfi_Dev(parent);
}
