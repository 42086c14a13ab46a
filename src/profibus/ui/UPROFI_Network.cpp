/*
 * Builds the PROFIBUS network window: the network tree on the left, the command column (master
 * options, slave commands, one protocol group per device type) on the right and OK and Cancel
 * below. Each show that the program makes runs Form_Show, which reloads Devices and the watchdog
 * factors through Carica_XML and rebuilds the tree. The slave commands edit Devices and patch the
 * tree, setting Is_Change. The i-th child of NODE_ORIG stands for Devices[i], since nodes are
 * appended in Devices order and removal rebuilds the whole tree. OK runs check_IDs and then
 * Salva_XML.
 */
#include "profibus/ui/UPROFI_Network.h"

#include "platform/Dialogs.h"
#include "platform/Quoted_Text.h"
#include "profibus/UPROFI_Network_Check.h"
#include "profibus/UPROFI_Network_Store.h"
#include "profibus/ui/UMasterOptions.h"
#include "profibus/ui/UPROFI_Network_Slave.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/ui/Window_List.h"

#include <QBrush>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace profibus;
using shell::LT;

namespace {

// A group: its frame (a 2-pixel sunken line) from left 8, the label 3 pixels below the frame's
// top and the buttons 2 pixels inside its border, so that nothing overhangs the frame.
constexpr int Frame_Left = 8;
// Worked numbers: Button_Left is 8 + 2 + 2 = 12 and Button_Width is 186 - 2 x 4 = 178, so a button
// spans x 12 to 190, inside the frame's x 8 to 194 and inside the 199-pixel column.
constexpr int Frame_Width = 186;
constexpr int Frame_Line = 2;
constexpr int Button_Left = Frame_Left + Frame_Line + 2;
constexpr int Button_Width = Frame_Width - 2 * (Frame_Line + 2);
constexpr int Button_Height = 28;
constexpr int Button_Pitch = 32;
constexpr int Label_Below_Top = Frame_Line + 1;
constexpr int First_Button_Below_Top = 21;
// Protocol group top: below the slave group, whose frame ends at y 198 (see Place_Group).
constexpr int Protocol_Top = 222;

QFrame* Make_Frame(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QLabel* Make_Label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton* Make_Button(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->resize(Button_Width, Button_Height);
    return b;
}

// Places a group from `top`: its frame, its label at the frame's top and its buttons one below
// the other, all inside the frame.
void Place_Group(QFrame* frame, QLabel* label, const QList<QPushButton*>& buttons, int top) {
    // Worked numbers: the slave group (top 80, three buttons) has its first button at 101 and its
    // bottom at 101 + 2 x 32 + 28 + 6 = 199, so the frame is 119 high; the master group (top 8,
    // one button) is 29 + 28 + 6 - 8 = 55 high.
    const int firstButton = top + First_Button_Below_Top;
    const int bottom = firstButton + (buttons.size() - 1) * Button_Pitch + Button_Height + 6;
    frame->setGeometry(Frame_Left, top, Frame_Width, bottom - top);
    label->move(16, top + Label_Below_Top);
    int y = firstButton;
    for (QPushButton* b : buttons) {
        b->move(Button_Left, y);
        // Raised so each button is drawn above the frame, whatever the order of creation.
        b->raise();
        y += Button_Pitch;
    }
    // The label lies 3 pixels below the frame's top, over the frame's area; raising it keeps it
    // drawn above the frame's line.
    label->raise();
}

// The tree's item delegate, which lays each text out once for its size. The tree sizes its
// column to its contents, and showing a network asks the size of every row several times over
// (some 3,000 times for the 1,271 rows of 127 slaves): a text laid out at each asking cost half
// of the showing. Sizes are kept by text, for the font they were measured in.
class TMeasured_Delegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Sizes measured in another font are wrong for the new one, so a font change drops them
        // all.
        if (!(option.font == font_)) {
            sizes_.clear();
            font_ = option.font;
        }
        // The key is the display text alone: rows with the same text share one size, whatever
        // their other data.
        const QString text = index.data(Qt::DisplayRole).toString();
        const auto found = sizes_.constFind(text);
        if (found != sizes_.constEnd()) return *found;
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        // When the cache reaches Max_Sizes it is emptied whole rather than trimmed, which keeps
        // its memory bounded.
        if (sizes_.size() >= Max_Sizes) sizes_.clear();
        sizes_.insert(text, size);
        return size;
    }

  private:
    static constexpr qsizetype Max_Sizes = 4096; // more than the texts of 127 slaves
    mutable QHash<QString, QSize> sizes_;
    mutable QFont font_;
};

// The tooltips of a slave's node and leaves: each name the tree shows cut (Tree_Name), whole. A
// node whose GSD file name is no plain file name tells so instead (text 1185).
void Set_Name_Tips(QTreeWidgetItem* node, const Device& d) {
    // Names up to Tree_Name_Limit characters get an empty tooltip, which shows none.
    auto tip = [](const QString& name) { return name.size() > Tree_Name_Limit ? name : QString(); };
    node->setToolTip(0,
                     d.GSD_Name_Broken ? LT(1185) + plat::Quoted_Path(d.Nome_GDS) : tip(d.Model_N));
    const QStringList names = Slave_Leaf_Names(d);
    // Bounded by both counts, so a node with fewer leaves than names, or the other way round, is
    // never indexed out of range.
    for (int i = 0; i < node->childCount() && i < names.size(); ++i)
        node->child(i)->setToolTip(0, tip(names[i]));
}

} // namespace

TFPROFI_Network::TFPROFI_Network(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPROFI_Network"));
    resize(685, 500);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(63);
    L_SW_Code = Make_Label(Panel4, "L_SW_Code");
    L_SW_Code->move(12, 8);
    L_SW_Code->setStyleSheet(QStringLiteral("color: grey;"));
    L_SW_Desc = Make_Label(Panel4, "L_SW_Desc");
    L_SW_Desc->move(12, 32);
    QFont bold = L_SW_Desc->font();
    bold.setBold(true);
    L_SW_Desc->setFont(bold);
    outer->addWidget(Panel4);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* treeBox = new QVBoxLayout(Panel3);
    Label3 = Make_Label(Panel3, "Label3");
    TW = new QTreeWidget(Panel3);
    TW->setObjectName(QStringLiteral("TW"));
    TW->setHeaderHidden(true);
    TW->setRootIsDecorated(false);
    TW->setIndentation(19);
    TW->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click opens Modify and leaves the node as it is.
    TW->setExpandsOnDoubleClick(false);
    // Every row is one line of the tree's font.
    TW->setUniformRowHeights(true);
    // Parented to TW, so the delegate and its cache go with the tree.
    TW->setItemDelegate(new TMeasured_Delegate(TW));
    // Long lines get a horizontal scroll bar instead of being cut (only a name longer than any
    // real one is shown cut, Tree_Name).
    TW->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TW->header()->setStretchLastSection(false);
    TW->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont treeFont = TW->font();
    treeFont.setPointSize(13);
    TW->setFont(treeFont);
    treeBox->addWidget(Label3);
    treeBox->addWidget(TW, 1);
    middle->addWidget(Panel3, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(199);
    Shape1 = Make_Frame(Panel1, "Shape1");
    Label1 = Make_Label(Panel1, "Label1");
    LbButton5 = Make_Button(Panel1, "LbButton5");
    // The master group has one button from y 8; the slave group has three from y 80.
    Place_Group(Shape1, Label1, {LbButton5}, 8);
    Shape2 = Make_Frame(Panel1, "Shape2");
    Label2 = Make_Label(Panel1, "Label2");
    LbButton1 = Make_Button(Panel1, "LbButton1");
    LbButton2 = Make_Button(Panel1, "LbButton2");
    LbButton3 = Make_Button(Panel1, "LbButton3");
    Place_Group(Shape2, Label2, {LbButton1, LbButton2, LbButton3}, 80);

    // Every protocol group is created for every device type; Layout_Protocol_Group hides them all
    // and shows at most one.
    Shape_BACnet = Make_Frame(Panel1, "Shape_BACnet");
    L_BACnet_Access = Make_Label(Panel1, "L_BACnet_Access");
    Btn_Set_BACnet_Access = Make_Button(Panel1, "Btn_Set_BACnet_Access");
    S_CANopen = Make_Frame(Panel1, "S_CANopen");
    L_CANopen = Make_Label(Panel1, "L_CANopen");
    Btn_SDO_Server = Make_Button(Panel1, "Btn_SDO_Server");
    Btn_SDO_Client = Make_Button(Panel1, "Btn_SDO_Client");
    Btn_PDO = Make_Button(Panel1, "Btn_PDO");
    Btn_EDS_CANopen = Make_Button(Panel1, "Btn_EDS_CANopen");
    S_CAN = Make_Frame(Panel1, "S_CAN");
    L_CAN = Make_Label(Panel1, "L_CAN");
    Btn_CAN_Receive = Make_Button(Panel1, "Btn_CAN_Receive");
    Btn_CAN_Receive_Info = Make_Button(Panel1, "Btn_CAN_Receive_Info");
    Btn_CAN_Send = Make_Button(Panel1, "Btn_CAN_Send");
    Btn_CAN_Send_Info = Make_Button(Panel1, "Btn_CAN_Send_Info");
    Shape_MQTT = Make_Frame(Panel1, "Shape_MQTT");
    L_MQTT_Access = Make_Label(Panel1, "L_MQTT_Access");
    Btn_Set_MQTT_Access = Make_Button(Panel1, "Btn_Set_MQTT_Access");
    Shape_IEC61850 = Make_Frame(Panel1, "Shape_IEC61850");
    L_IEC61850_Access = Make_Label(Panel1, "L_IEC61850_Access");
    Btn_Set_IEC61850_Access = Make_Button(Panel1, "Btn_Set_IEC61850_Access");
    middle->addWidget(Panel1);
    outer->addLayout(middle, 1);

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setFixedHeight(40);
    auto* buttons = new QHBoxLayout(P_Button);
    Btn_OK = new QPushButton(P_Button);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setAutoDefault(false);
    Btn_Cancel = new QPushButton(P_Button);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    outer->addWidget(P_Button);

    // Fixed captions that follow no language.
    L_BACnet_Access->setText(QStringLiteral("BACnet Access :"));
    Btn_EDS_CANopen->setText(QStringLiteral("EDS File"));
    L_MQTT_Access->setText(QStringLiteral("MQTT Access :"));
    Btn_Set_MQTT_Access->setText(QStringLiteral("Set MQTT Access"));
    L_IEC61850_Access->setText(QStringLiteral("IEC61850 Access :"));
    Btn_Set_IEC61850_Access->setText(QStringLiteral("Set IEC61850 Access"));

    // Each button is captured, so one handler knows which CANopen table to open.
    for (QPushButton* b : {Btn_SDO_Server, Btn_SDO_Client, Btn_PDO})
        connect(b, &QPushButton::clicked, this, [this, b] { CANopen_Click(b); });
    connect(Btn_EDS_CANopen, &QPushButton::clicked, this, [this] { Btn_EDS_CANopenClick(); });
    connect(Btn_CAN_Receive, &QPushButton::clicked, this, [this] { Btn_CAN_ReceiveClick(); });
    connect(Btn_CAN_Send, &QPushButton::clicked, this, [this] { Btn_CAN_SendClick(); });
    connect(Btn_CAN_Receive_Info, &QPushButton::clicked, this,
            [this] { Btn_CAN_Receive_InfoClick(); });
    connect(Btn_CAN_Send_Info, &QPushButton::clicked, this, [this] { Btn_CAN_Send_InfoClick(); });

    connect(LbButton1, &QPushButton::clicked, this, [this] { LbButton1Click(); });
    connect(LbButton2, &QPushButton::clicked, this, [this] { LbButton2Click(); });
    // A double click acts as Modify, but only on a slave node itself: a selected leaf makes
    // Find_Selected_Slave_Node fail and nothing happens.
    connect(TW, &QTreeWidget::itemDoubleClicked, this, [this] { LbButton2Click(); });
    connect(LbButton3, &QPushButton::clicked, this, [this] { LbButton3Click(); });
    connect(LbButton5, &QPushButton::clicked, this, [this] { LbButton5Click(); });
    connect(Btn_Set_BACnet_Access, &QPushButton::clicked, this,
            [this] { Btn_Set_BACnet_AccessClick(); });
    connect(Btn_Set_MQTT_Access, &QPushButton::clicked, this,
            [this] { Btn_Set_MQTT_AccessClick(); });
    connect(Btn_Set_IEC61850_Access, &QPushButton::clicked, this,
            [this] { Btn_Set_IEC61850_AccessClick(); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { bitbtn1Click(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    L_SW_Code->setText(shell::App().Product_Code);
    // Placement comes before Set_Lang, which then sizes the labels of Panel1 to their texts.
    Layout_Protocol_Group();
    Set_Lang();
}

void TFPROFI_Network::Layout_Protocol_Group() {
    const QList<QWidget*> all = {Shape_BACnet,
                                 L_BACnet_Access,
                                 Btn_Set_BACnet_Access,
                                 S_CANopen,
                                 L_CANopen,
                                 Btn_SDO_Server,
                                 Btn_SDO_Client,
                                 Btn_PDO,
                                 Btn_EDS_CANopen,
                                 S_CAN,
                                 L_CAN,
                                 Btn_CAN_Receive,
                                 Btn_CAN_Receive_Info,
                                 Btn_CAN_Send,
                                 Btn_CAN_Send_Info,
                                 Shape_MQTT,
                                 L_MQTT_Access,
                                 Btn_Set_MQTT_Access,
                                 Shape_IEC61850,
                                 L_IEC61850_Access,
                                 Btn_Set_IEC61850_Access};
    // All are hidden first, so a device type without a group, or a group not chosen, shows nothing
    // of the others.
    for (QWidget* w : all)
        w->hide();
    // The command column never gets shorter than its buttons: at the window's smallest size
    // every command stays reachable.
    Panel1->setMinimumHeight(Shape2->geometry().bottom() + 8);

    QFrame* frame = nullptr;
    QLabel* label = nullptr;
    QList<QPushButton*> buttons;
    // Groups by device type: 7 BACnet, 8 and 13 CANopen, 11 and 12 CAN, 14 IEC 61850, 15 MQTT; any
    // other type returns with none shown.
    switch (shell::Device_Type()) {
    case 7:
        frame = Shape_BACnet;
        label = L_BACnet_Access;
        buttons = {Btn_Set_BACnet_Access};
        break;
    case 8:
    case 13:
        frame = S_CANopen;
        label = L_CANopen;
        buttons = {Btn_SDO_Server, Btn_SDO_Client, Btn_PDO, Btn_EDS_CANopen};
        break;
    case 11:
    case 12:
        frame = S_CAN;
        label = L_CAN;
        buttons = {Btn_CAN_Receive, Btn_CAN_Receive_Info, Btn_CAN_Send, Btn_CAN_Send_Info};
        break;
    case 14:
        frame = Shape_IEC61850;
        label = L_IEC61850_Access;
        buttons = {Btn_Set_IEC61850_Access};
        break;
    case 15:
        frame = Shape_MQTT;
        label = L_MQTT_Access;
        buttons = {Btn_Set_MQTT_Access};
        break;
    default:
        return;
    }
    Place_Group(frame, label, buttons, Protocol_Top);
    // Worked number: the four-button CANopen or CAN group from 222 ends at 243 + 3 x 32 + 28 + 6 =
    // 373, so the column needs 381 pixels (frame bottom 372 plus 8).
    Panel1->setMinimumHeight(frame->geometry().bottom() + 8);
    frame->show();
    label->show();
    for (QPushButton* b : buttons)
        b->show();
}

void TFPROFI_Network::Set_Lang() {
    setWindowTitle(LT(163));
    L_SW_Desc->setText(LT(164));
    Label3->setText(LT(165));
    Label1->setText(LT(166));
    LbButton5->setText(LT(167));
    Label2->setText(LT(168));
    LbButton1->setText(LT(169));
    LbButton2->setText(LT(170));
    LbButton3->setText(LT(171));
    Btn_OK->setText(LT(172));
    Btn_Cancel->setText(LT(173));
    Btn_Set_BACnet_Access->setText(LT(392));
    L_CANopen->setText(LT(981));
    Btn_SDO_Server->setText(LT(982));
    Btn_SDO_Client->setText(LT(983));
    Btn_PDO->setText(LT(984));
    L_CAN->setText(LT(985));
    Btn_CAN_Receive->setText(LT(986));
    Btn_CAN_Receive_Info->setText(LT(987));
    Btn_CAN_Send->setText(LT(988));
    Btn_CAN_Send_Info->setText(LT(989));
    // Only the labels of Panel1 and the two title labels are fitted here; Label3 sits in a layout,
    // which sizes it.
    for (QLabel* l : Panel1->findChildren<QLabel*>())
        l->adjustSize();
    L_SW_Desc->adjustSize();
    L_SW_Code->adjustSize();
    // Only a master-options window that this window created and owns is re-labelled here; one got
    // from shell::Window is left alone.
    if (FMasterOptions && FMasterOptions->parent() == this) FMasterOptions->Set_Lang();
}

void TFPROFI_Network::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system (such as restoring a minimised window) and
    // leave the loaded network and its edits alone; only a show made by the program reloads.
    if (!event->spontaneous()) Form_Show();
}

void TFPROFI_Network::Form_Show() {
    const int type = shell::Device_Type();
    // Everything is reset before the load, so a failed load leaves only the root node and the
    // default factors, and no earlier showing's slaves.
    TW->clear();
    NODE_ORIG = new QTreeWidgetItem(TW, QStringList{Root_Text(type)});
    SELECT_NODE = nullptr;
    IND_NODO = -1;
    Devices.clear();
    Is_Change = false;
    WD_Fact1 = QStringLiteral("0x1E");
    WD_Fact2 = QStringLiteral("0x0A");

    TNetwork_Store store;
    QString error;
    // On failure Panel1 and OK are disabled, so no command can change or write the partial
    // network.
    Load_Failed_ = !Carica_XML(store, TNetwork_Files::From_App(), type, &error);
    Panel1->setEnabled(!Load_Failed_);
    Btn_OK->setEnabled(!Load_Failed_);
    if (Load_Failed_) {
        // A partly loaded network is neither shown nor kept, so nothing can overwrite the
        // files with it.
        TW->expandAll();
        plat::Show_Message(plat::TMsgKind::Error, error + QLatin1Char('\n') + LT(1176));
        return;
    }
    // Devices and the factors are taken from the store only after a full load.
    Devices = store.Devices;
    WD_Fact1 = store.WD_Fact1;
    WD_Fact2 = store.WD_Fact2;
    Print_Tree();
    TW->expandAll();

    // GSD names that are no plain file name are gathered into one error box, shown after the tree
    // so the red nodes are already visible.
    QStringList broken;
    for (const Device& d : Devices)
        if (d.GSD_Name_Broken)
            broken << LT(1185) +
                          QStringLiteral("\"%1\" (\"%2\")")
                              .arg(plat::Name_Text(d.Model_N), plat::Quoted_Path(d.Nome_GDS));
    if (!broken.isEmpty()) plat::Show_Message(plat::TMsgKind::Error, broken.join(u'\n'));
}

// Nodes are appended in Devices order; Find_Selected_Slave_Node and Trova_ID_Slave rely on that to
// turn a child index into a Devices index.
void TFPROFI_Network::Print_Tree() {
    const int type = shell::Device_Type();
    for (const Device& d : Devices) {
        auto* node = new QTreeWidgetItem(NODE_ORIG, QStringList{Slave_Node_Text(d, type)});
        for (const QString& leaf : Slave_Leaf_Texts(d))
            new QTreeWidgetItem(node, QStringList{leaf});
        if (d.GSD_Name_Broken) node->setForeground(0, QBrush(Qt::red));
        Set_Name_Tips(node, d);
    }
}

void TFPROFI_Network::Rebuild_Tree() {
    // clear deletes every item, NODE_ORIG and any SELECT_NODE among them, so both must be set
    // again or cleared before use.
    TW->clear();
    NODE_ORIG = new QTreeWidgetItem(TW, QStringList{Root_Text(shell::Device_Type())});
    Print_Tree();
    TW->expandAll();
}

// Looks only at the direct children of NODE_ORIG: a selected leaf does not count here, unlike in
// Trova_ID_Slave. Single selection means at most one child matches.
bool TFPROFI_Network::Find_Selected_Slave_Node() {
    if (!NODE_ORIG) return false;
    for (int i = 0; i < NODE_ORIG->childCount(); ++i) {
        QTreeWidgetItem* child = NODE_ORIG->child(i);
        if (child->isSelected()) {
            SELECT_NODE = child;
            IND_NODO = i;
            return true;
        }
    }
    return false;
}

int32_t TFPROFI_Network::Trova_ID_Slave() const {
    if (!NODE_ORIG) return -1;
    for (int i = 0; i < NODE_ORIG->childCount(); ++i) {
        const QTreeWidgetItem* child = NODE_ORIG->child(i);
        if (child->isSelected()) return i;
        // A selected leaf maps to its slave's index; deeper levels are not searched.
        for (int k = 0; k < child->childCount(); ++k)
            if (child->child(k)->isSelected()) return i;
    }
    return -1;
}

bool TFPROFI_Network::check_IDs() {
    // profibus::check_IDs returns the first failure's message, or nothing when the network passes.
    const auto failure = profibus::check_IDs(Devices, shell::Device_Type());
    if (!failure) return true;
    plat::Show_Message(plat::TMsgKind::Error, *failure);
    return false;
}

void TFPROFI_Network::LbButton1Click() {
    if (Load_Failed_ || !NODE_ORIG) return;
    profibus::TSlave_Tree_Texts texts;
    // Nothing changes when Add_Slave returns false. On success the new record is taken as
    // Devices.back(), matching the node appended last under NODE_ORIG.
    if (!profibus::Add_Slave(Devices, *profibus::Single_FProfi_Dev(), &texts)) return;
    auto* node = new QTreeWidgetItem(NODE_ORIG, QStringList{texts.node});
    for (const QString& leaf : texts.leaves)
        new QTreeWidgetItem(node, QStringList{leaf});
    Set_Name_Tips(node, Devices.back());
    TW->expandAll();
    Is_Change = true;
}

void TFPROFI_Network::LbButton2Click() {
    if (Load_Failed_ || !Find_Selected_Slave_Node()) return;
    // Guards against a tree with more slave nodes than Devices has records.
    if (IND_NODO >= Devices.size()) return;
    profibus::TSlave_Tree_Texts texts;
    if (!profibus::Modify_Slave(Devices, IND_NODO, *profibus::Single_FProfi_Dev(), &texts)) return;
    SELECT_NODE->setText(0, texts.node);
    // Texts are replaced in place, so the node keeps its position and its selection; the count is
    // bounded by both the leaves and the texts.
    for (int i = 0; i < SELECT_NODE->childCount() && i < texts.leaves.size(); ++i)
        SELECT_NODE->child(i)->setText(0, texts.leaves[i]);
    Set_Name_Tips(SELECT_NODE, Devices[IND_NODO]);
    TW->expandAll();
    Is_Change = true;
}

void TFPROFI_Network::LbButton3Click() {
    if (Load_Failed_ || !Find_Selected_Slave_Node()) return;
    if (IND_NODO >= Devices.size()) return;
    // Removing the record and rebuilding the whole tree keeps child i and Devices[i] paired;
    // SELECT_NODE is cleared because the rebuild deletes its item.
    Devices.remove(IND_NODO);
    SELECT_NODE = nullptr;
    Rebuild_Tree();
    Is_Change = true;
}

void TFPROFI_Network::LbButton5Click() {
    if (Load_Failed_) return;
    // The program's window comes first; only when it has none is one created with this window as
    // parent, which Set_Lang then keeps in the current language.
    if (!FMasterOptions) FMasterOptions = shell::Window<TFMasterOptions>();
    if (!FMasterOptions) FMasterOptions = new TFMasterOptions(this);
    FMasterOptions->E_Fact1->setText(WD_Fact1);
    FMasterOptions->E_Fact2->setText(WD_Fact2);
    // On Cancel the stored factors stay as they were. On OK the texts are compared, not their
    // values: changing "0x1E" to "0x1e" counts as an edit.
    if (FMasterOptions->exec() == QDialog::Accepted) {
        if (FMasterOptions->E_Fact1->text() != WD_Fact1 ||
            FMasterOptions->E_Fact2->text() != WD_Fact2)
            Is_Change = true;
        WD_Fact1 = FMasterOptions->E_Fact1->text();
        WD_Fact2 = FMasterOptions->E_Fact2->text();
    }
}

void TFPROFI_Network::reject() {
    // Cancel and Escape drop the network's edits of this showing: ask first when there are any.
    if (Is_Change && plat::Show_Message(plat::TMsgKind::YesNo, LT(971)) != plat::TMsgResult::Yes)
        return;
    QDialog::reject();
}

void TFPROFI_Network::bitbtn1Click() {
    // Btn_OK is disabled after a failed load; this also covers calls that do not come through the
    // button.
    if (Load_Failed_) {
        plat::Show_Message(plat::TMsgKind::Error, LT(1176));
        return;
    }
    if (!check_IDs()) return;
    TNetwork_Store store;
    store.WD_Fact1 = WD_Fact1;
    store.WD_Fact2 = WD_Fact2;
    store.Devices = Devices;
    QString error;
    // On a failed write the window stays open and Is_Change stays set, so a later Cancel still
    // asks before the edits are dropped.
    if (!Salva_XML(store, TNetwork_Files::From_App(), shell::Device_Type(), &error)) {
        plat::Show_Message(plat::TMsgKind::Error, error);
        return;
    }
    // Cleared before accept, so nothing stays marked as unwritten after a successful write.
    Is_Change = false;
    accept();
}

QDialog* Create_FPROFI_Network(QWidget* parent) {
    return new TFPROFI_Network(parent);
}
