/*
 * Builds a parameter dialog whose controls are created from the Controls table into five
 * collapsible TCategory_Panels, which are stacked in a scroll area between a title panel and a
 * fixed button row. Widgets are found again by object name through W and Panel, so the names in
 * the tables, in the RePosition functions and in Pargen_Keys must agree. Each input's change
 * signal sets Is_Change. A show reads the parameter file into the widgets; OK checks the fields
 * and saves them; Cancel, Escape and the close box all pass through Btn_CancelClick, which asks
 * before dropping changes. The RePosition functions place each row, hide the rows of unticked
 * options and refit each panel, whose Height_Changed then restacks all panels.
 */
#include "shell/ui/UParGen2.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/Upargen_Checks.h"
#include "shell/ui/Screen_Fit.h"
#include "shell/ui/Secret_Text.h"
#include "shell/ui/Upargen_Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {
// Design client size; at show time the height is lowered when the screen is smaller, down to
// Minimum_Height or the screen limit.
constexpr int Client_Width = 460;
constexpr int Client_Height = 700;
constexpr int Minimum_Height = 240;
// Labels and check boxes start at x 8 and inputs at x 170, so a 160-wide label ends 2 pixels
// before its input.
constexpr int Label_Left = 8;
constexpr int Input_Left = 170;
constexpr int Input_Width = 250;
// A secret field leaves room for its "show" box on its right.
constexpr int Secret_Width = 180;
// Message texts put before the error string of a failed save or read.
constexpr int Text_Save_Failed = 1162;
constexpr int Text_Read_Failed = 1163;

// The bottom edge in the parent's coordinates; Fit_To measures a panel's body height with it.
int Bottom(const QWidget* w) {
    return w->y() + w->height();
}

// Panels in display and tab order; Panel_Texts holds each panel's caption text at the same index,
// so both arrays must keep the same length and order.
const char* const Panels[] = {"CP_PROFIBUS_Master", "CP_MQTT", "CP_Ethernet", "CP_TLS", "CP_NTP"};
const int Panel_Texts[] = {1706, 1711, 1738, 1765, 1780};

// Secret is a line edit with password echo; Secret_Memo is a TSecret_Text that gets its own show
// box.
enum class TKind { Label, Edit, Secret, Memo, Secret_Memo, Combo, Check };

// One table row per widget; caption and hint are texts passed to LT, and 0 means none, which
// Set_Lang skips.
struct TControl {
    const char* panel;
    const char* name;
    TKind kind;
    int caption; // label or check-box text
    int hint;    // hint of the control (inputs)
};

// Every control of the panels; labels carry captions, inputs hints.
const TControl Controls[] = {
    {"CP_PROFIBUS_Master", "L_PROFIBUS_Master_ID_Device", TKind::Label, 1707, 0},
    {"CP_PROFIBUS_Master", "E_PROFIBUS_Master_ID_Device", TKind::Edit, 0, 1708},
    {"CP_PROFIBUS_Master", "L_PROFIBUS_Master_Baudrate", TKind::Label, 1709, 0},
    {"CP_PROFIBUS_Master", "CB_PROFIBUS_Master_Baudrate", TKind::Combo, 0, 1710},
    {"CP_MQTT", "L_MQTT_Server", TKind::Label, 1712, 0},
    {"CP_MQTT", "E_MQTT_Server", TKind::Edit, 0, 1713},
    {"CP_MQTT", "L_MQTT_Server_Port", TKind::Label, 1714, 0},
    {"CP_MQTT", "E_MQTT_Server_Port", TKind::Edit, 0, 1715},
    {"CP_MQTT", "L_MQTT_Client_ID", TKind::Label, 1716, 0},
    {"CP_MQTT", "E_MQTT_Client_ID", TKind::Edit, 0, 1717},
    {"CP_MQTT", "L_MQTT_Keep_Alive", TKind::Label, 1718, 0},
    {"CP_MQTT", "E_MQTT_Keep_Alive", TKind::Edit, 0, 1719},
    {"CP_MQTT", "CB_MQTT_Clean_Session", TKind::Check, 1720, 1721},
    {"CP_MQTT", "CB_MQTT_WillFlag", TKind::Check, 1722, 1723},
    {"CP_MQTT", "L_MQTT_Will_TopicName", TKind::Label, 1724, 0},
    {"CP_MQTT", "E_MQTT_Will_TopicName", TKind::Edit, 0, 1725},
    {"CP_MQTT", "L_MQTT_Will_Message", TKind::Label, 1726, 0},
    {"CP_MQTT", "E_MQTT_Will_Message", TKind::Edit, 0, 1727},
    {"CP_MQTT", "CB_MQTT_Will_Retained", TKind::Check, 1728, 1729},
    {"CP_MQTT", "L_MQTT_Will_QoS", TKind::Label, 1730, 0},
    {"CP_MQTT", "CB_MQTT_Will_QoS", TKind::Combo, 0, 1731},
    {"CP_MQTT", "L_MQTT_Username", TKind::Label, 1732, 0},
    {"CP_MQTT", "E_MQTT_Username", TKind::Edit, 0, 1733},
    {"CP_MQTT", "L_MQTT_Password", TKind::Label, 1734, 0},
    {"CP_MQTT", "E_MQTT_Password", TKind::Secret, 0, 1735},
    {"CP_MQTT", "L_MQTT_ASync_Send_Time", TKind::Label, 1736, 0},
    {"CP_MQTT", "E_MQTT_ASync_Send_Time", TKind::Edit, 0, 1737},
    {"CP_Ethernet", "L_Ethernet_IP", TKind::Label, 1739, 0},
    {"CP_Ethernet", "L_Ethernet_SM", TKind::Label, 1744, 0},
    {"CP_Ethernet", "CB_Ethernet_En_GAT", TKind::Check, 1749, 1750},
    {"CP_Ethernet", "CB_Ethernet_DNS", TKind::Check, 1755, 1756},
    {"CP_Ethernet", "L_Ethernet_TCP_Port", TKind::Label, 1761, 0},
    {"CP_Ethernet", "E_Ethernet_TCP_Port", TKind::Edit, 0, 1762},
    {"CP_Ethernet", "L_Ethernet_UDP_Port", TKind::Label, 1763, 0},
    {"CP_Ethernet", "E_Ethernet_UDP_Port", TKind::Edit, 0, 1764},
    {"CP_TLS", "CB_TLS_Enable", TKind::Check, 1766, 1767},
    {"CP_TLS", "CB_TLS_En_Server_Auth", TKind::Check, 1768, 1769},
    {"CP_TLS", "L_TLS_Server_Cert", TKind::Label, 1770, 0},
    {"CP_TLS", "E_TLS_Server_Cert", TKind::Memo, 0, 1771},
    {"CP_TLS", "CB_TLS_En_Client_Auth", TKind::Check, 1772, 1773},
    {"CP_TLS", "L_TLS_Client_Cert", TKind::Label, 1774, 0},
    {"CP_TLS", "E_TLS_Client_Cert", TKind::Memo, 0, 1775},
    {"CP_TLS", "L_TLS_Client_Cert_Key", TKind::Label, 1776, 0},
    {"CP_TLS", "E_TLS_Client_Cert_Key", TKind::Secret_Memo, 0, 1777},
    {"CP_TLS", "L_TLS_Client_Cert_Key_Pass", TKind::Label, 1778, 0},
    {"CP_TLS", "E_TLS_Client_Cert_Key_Pass", TKind::Secret, 0, 1779},
    {"CP_NTP", "L_NTP_Server_URL", TKind::Label, 1781, 0},
    {"CP_NTP", "E_NTP_Server_URL", TKind::Edit, 0, 1782},
    {"CP_NTP", "L_NTP_Poll_Time", TKind::Label, 1783, 0},
    {"CP_NTP", "E_NTP_Poll_Time", TKind::Edit, 0, 1784},
};

// The four octet rows: field prefix, first hint text.
const struct {
    // Octet fields are named prefix plus 1 to 4, so E_Ethernet_IP1 to E_Ethernet_IP4.
    const char* prefix;
    // The first octet's hint; octet i gets hint + i, so E_Ethernet_SM3 gets 1747.
    int hint;
} Octet_Rows[] = {{"E_Ethernet_IP", 1740},
                  {"E_Ethernet_SM", 1745},
                  {"E_Ethernet_GAT", 1751},
                  {"E_Ethernet_DNS", 1757}};

} // namespace

// The header is a checkable tool button whose checked state means collapsed; the body starts at
// zero height until Fit_To gives it the height of its placed rows.
TCategory_Panel::TCategory_Panel(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    header_ = new QToolButton(this);
    header_->setObjectName(name + QStringLiteral("_Header"));
    header_->setCheckable(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setArrowType(Qt::DownArrow);
    header_->setGeometry(0, 0, 440, Header_Height);
    body_ = new QWidget(this);
    body_->setGeometry(0, Header_Height, 440, 0);
    connect(header_, &QToolButton::toggled, this, &TCategory_Panel::Set_Collapsed);
}

void TCategory_Panel::Set_Caption(const QString& caption) {
    header_->setText(caption);
}

QString TCategory_Panel::Caption() const {
    return header_->text();
}

// Runs both from the header's toggled signal and by direct call; setChecked with the state the
// button already has emits nothing, so the call does not recurse. Height_Changed lets the dialog
// restack the panels.
void TCategory_Panel::Set_Collapsed(bool collapsed) {
    collapsed_ = collapsed;
    header_->setChecked(collapsed);
    header_->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    body_->setVisible(!collapsed);
    resize(440, collapsed ? Header_Height : open_height_);
    emit Height_Changed();
}

void TCategory_Panel::Fit_To(const QWidget* last) {
    // The body ends 12 pixels below its last widget: a last row at y 36 and 21 high gives a body
    // of 69 and an open height of Header_Height + 69.
    open_height_ = Bottom(last) + Header_Height + 12;
    body_->resize(440, open_height_ - Header_Height);
    // A collapsed panel stays header-high, but the new open height is kept for the next expand.
    resize(440, collapsed_ ? Header_Height : open_height_);
    emit Height_Changed();
}

TFParGen2::TFParGen2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FParGen2"));
    setModal(true);
    Build();
    setFixedWidth(Client_Width);
    setMinimumHeight(Minimum_Height);
    resize(Client_Width, Client_Height);
    // Design values, shown until a file is read.
    const struct {
        const char* field;
        const char* value;
    } design[] = {{"E_PROFIBUS_Master_ID_Device", "1"}, {"E_MQTT_Server_Port", "1883"}};
    // Only these two edits get design values here; the octets and the combo indices follow.
    for (const auto& d : design)
        static_cast<QLineEdit*>(W(d.field))->setText(QString::fromLatin1(d.value));
    for (const auto& row : Octet_Rows) {
        const char* v[] = {"192", "168", "0", "5"};
        for (int i = 0; i < 4; ++i)
            static_cast<QLineEdit*>(
                W((QByteArray(row.prefix) + QByteArray::number(i + 1)).constData()))
                ->setText(QString::fromLatin1(v[i]));
    }
    // The indices refer to the item lists Pargen_Items gave the combos in Build.
    static_cast<QComboBox*>(W("CB_PROFIBUS_Master_Baudrate"))->setCurrentIndex(9);
    static_cast<QComboBox*>(W("CB_MQTT_Will_QoS"))->setCurrentIndex(0);

    // All panels start hidden; Order_TAB_Panels shows them only for device type 15, so for any
    // other type the scroll area stays empty.
    for (const char* p : Panels)
        Panel(p)->hide();
    // Order matters: panels are shown and captioned before Move_GroupBoxs places and fits them,
    // Set_Lang sets the texts, and Is_Change is cleared last because the setText calls above have
    // fired the change lambda.
    Order_TAB_Panels();
    Move_GroupBoxs();
    Set_Lang();
    Is_Change = false;
}

// Finds any descendant by object name and gives null when there is none; the callers cast and use
// the result at once, so every name passed must exist among the built widgets.
QWidget* TFParGen2::W(const char* name) const {
    return findChild<QWidget*>(QString::fromLatin1(name));
}

TCategory_Panel* TFParGen2::Panel(const char* name) const {
    return findChild<TCategory_Panel*>(QString::fromLatin1(name));
}

// The layout gives the scroll area all spare height (stretch 1), while the 64-pixel title and
// 48-pixel button row keep theirs, so the buttons stay in view when the dialog is shortened.
void TFParGen2::Build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* title = ui::Make_Title_Panel(this, Client_Width, &desc_);
    title->setFixedHeight(64);
    layout->addWidget(title);

    cpg_ = new QScrollArea(this);
    cpg_->setObjectName(QStringLiteral("CPG"));
    cpg_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cpg_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    content_ = new QWidget;
    content_->setFixedWidth(440);
    cpg_->setWidget(content_);
    // With widgetResizable off, content_ keeps the size Stack_Panels gives it, and the scroll area
    // scrolls over it.
    cpg_->setWidgetResizable(false);
    layout->addWidget(cpg_, 1);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("P_Button"));
    buttons->setFixedHeight(48);
    auto* bl = new QHBoxLayout(buttons);
    bl->addStretch(1);
    ok_ = new QPushButton(buttons);
    ok_->setObjectName(QStringLiteral("Btn_OK"));
    // Neither button is auto-default, and none is set as default, so Enter in a field presses
    // neither.
    ok_->setAutoDefault(false);
    cancel_ = new QPushButton(buttons);
    cancel_->setObjectName(QStringLiteral("Btn_Cancel"));
    cancel_->setAutoDefault(false);
    bl->addWidget(ok_);
    bl->addWidget(cancel_);
    layout->addWidget(buttons);
    connect(ok_, &QPushButton::clicked, this, &TFParGen2::Btn_OKClick);
    connect(cancel_, &QPushButton::clicked, this, &TFParGen2::Btn_CancelClick);

    // Each panel's Height_Changed restacks all panels, so collapsing one moves the panels below it
    // up.
    for (const char* p : Panels) {
        auto* panel = new TCategory_Panel(QString::fromLatin1(p), content_);
        connect(panel, &TCategory_Panel::Height_Changed, this, &TFParGen2::Stack_Panels);
    }
    // One lambda serves every input's change signal; changes the program makes set it too, which
    // is why the constructor and FormShow clear Is_Change afterwards.
    auto changed = [this] { Is_Change = true; };
    for (const TControl& c : Controls) {
        // The panel named in the table must exist; controls are parented to its body, so
        // collapsing the panel hides them.
        QWidget* parent = Panel(c.panel)->Body();
        QWidget* w = nullptr;
        switch (c.kind) {
        case TKind::Label:
            w = new QLabel(parent);
            break;
        case TKind::Edit:
        case TKind::Secret: {
            auto* e = new QLineEdit(parent);
            if (c.kind == TKind::Secret) e->setEchoMode(QLineEdit::Password);
            connect(e, &QLineEdit::textChanged, this, changed);
            w = e;
            break;
        }
        case TKind::Memo: {
            auto* m = new QPlainTextEdit(parent);
            ui::Make_Compact_Memo(m);
            connect(m, &QPlainTextEdit::textChanged, this, changed);
            w = m;
            break;
        }
        case TKind::Secret_Memo: {
            auto* m = new ui::TSecret_Text(parent);
            connect(m, &QPlainTextEdit::textChanged, this, changed);
            // The "show" box stands right of the field; showing changes no value.
            // "E_<name>" shows by "CB_<name>_Show".
            const QByteArray toggle = "CB_" + QByteArray(c.name).mid(2) + "_Show";
            // E_TLS_Client_Cert_Key gives CB_TLS_Client_Cert_Key_Show, the name
            // RePosition_Object_TLS looks up to move and hide the box.
            QCheckBox* show = ui::Make_Show_Toggle(m, parent, toggle.constData());
            // The box starts at x 170 + 180 + 6 = 356 and is 250 - 180 - 6 = 64 wide, so it ends
            // at x 420 like the other inputs.
            show->setGeometry(Input_Left + Secret_Width + 6, 0, Input_Width - Secret_Width - 6, 21);
            w = m;
            break;
        }
        case TKind::Combo: {
            auto* b = new QComboBox(parent);
            // The combo's items come from Pargen_Items by the control's own name.
            b->addItems(Pargen_Items(QString::fromLatin1(c.name)));
            connect(b, &QComboBox::currentIndexChanged, this, changed);
            w = b;
            break;
        }
        case TKind::Check: {
            auto* b = new QCheckBox(parent);
            connect(b, &QCheckBox::toggled, this, changed);
            w = b;
            break;
        }
        }
        // The geometry is set once with y 0: inputs are then moved from Label_Left to Input_Left,
        // memos are 24 high and everything else 21; the RePosition functions set each y later.
        w->setObjectName(QString::fromLatin1(c.name));
        const bool memo = c.kind == TKind::Memo || c.kind == TKind::Secret_Memo;
        int width = c.kind == TKind::Label || c.kind == TKind::Check ? 160 : Input_Width;
        if (c.kind == TKind::Secret_Memo) width = Secret_Width;
        w->setGeometry(Label_Left, 0, width, memo ? 24 : 21);
        if (c.kind != TKind::Label && c.kind != TKind::Check) w->move(Input_Left, 0);
    }
    // Sixteen octet edits, four per row, named by prefix plus 1 to 4 and handed to the key filter
    // after their creation.
    filter_ = new ui::TOctet_Key_Filter(this);
    QList<QLineEdit*> octets;
    for (const auto& row : Octet_Rows)
        for (int i = 0; i < 4; ++i) {
            auto* e = new QLineEdit(Panel("CP_Ethernet")->Body());
            e->setObjectName(QString::fromLatin1(row.prefix) + QString::number(i + 1));
            e->resize(56, 21);
            connect(e, &QLineEdit::textChanged, this, changed);
            octets << e;
        }
    // The dot moves along the sixteen octets only in the MQTT model's build.
    if (Device_Type() == 15)
        filter_->Chain(octets);
    else
        for (QLineEdit* e : octets)
            filter_->Alone(e);

    // Ticking one of these boxes reruns the positioning, so the rows that depend on it appear or
    // hide and the panels refit.
    for (const char* box :
         {"CB_MQTT_WillFlag", "CB_TLS_Enable", "CB_TLS_En_Server_Auth", "CB_TLS_En_Client_Auth"})
        connect(static_cast<QCheckBox*>(W(box)), &QCheckBox::toggled, this,
                &TFParGen2::Move_GroupBoxs);
}

// Only device type 15 shows and numbers the panels: the second, for example, is captioned "2. "
// plus text 1711, and the tab order follows the Panels order.
void TFParGen2::Order_TAB_Panels() {
    if (Device_Type() != 15) return;
    QWidget* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        TCategory_Panel* p = Panel(Panels[i]);
        p->show();
        p->Set_Caption(QString::number(i + 1) + QStringLiteral(". ") + LT(Panel_Texts[i]));
        if (previous) setTabOrder(previous, p);
        previous = p;
    }
    Stack_Panels();
}

// Lays the shown panels top to bottom in Panels order; content_ is at least 1 high, so with no
// panel shown it is 440 by 1.
void TFParGen2::Stack_Panels() {
    int top = 0;
    for (const char* name : Panels) {
        TCategory_Panel* p = Panel(name);
        if (p->isHidden()) continue;
        p->move(0, top);
        top += p->height();
    }
    content_->resize(440, std::max(top, 1));
}

// Puts a label at y top and its input 3 pixels higher, keeping their x, and shows or hides both;
// input is null for check-box rows.
void TFParGen2::Row(const char* label, const char* input, int top, bool visible) {
    QWidget* l = W(label);
    l->move(l->x(), top);
    l->setVisible(visible);
    if (input) {
        QWidget* e = W(input);
        e->move(e->x(), top - 3);
        e->setVisible(visible);
    }
}

void TFParGen2::Move_GroupBoxs() {
    // For any other device type the rows keep the y of 0 that Build gave them.
    if (Device_Type() == 15) RePosition_Objects_31508();
}

void TFParGen2::RePosition_Objects_31508() {
    RePosition_Object_PROFIBUS_Master();
    RePosition_Object_MQTT();
    RePosition_Object_Ethernet();
    RePosition_Object_TLS();
    RePosition_Object_NTP();
}

void TFParGen2::RePosition_Object_PROFIBUS_Master() {
    Row("L_PROFIBUS_Master_ID_Device", "E_PROFIBUS_Master_ID_Device", 11);
    Row("L_PROFIBUS_Master_Baudrate", "CB_PROFIBUS_Master_Baudrate", 39);
    Panel("CP_PROFIBUS_Master")->Fit_To(W("CB_PROFIBUS_Master_Baudrate"));
}

void TFParGen2::RePosition_Object_MQTT() {
    Row("L_MQTT_Server", "E_MQTT_Server", 11);
    Row("L_MQTT_Server_Port", "E_MQTT_Server_Port", 39);
    Row("L_MQTT_Client_ID", "E_MQTT_Client_ID", 67);
    Row("L_MQTT_Keep_Alive", "E_MQTT_Keep_Alive", 95);
    // A check box takes a row by itself, with no input beside it.
    Row("CB_MQTT_Clean_Session", nullptr, 123);
    Row("CB_MQTT_WillFlag", nullptr, 151);
    const bool will = static_cast<QCheckBox*>(W("CB_MQTT_WillFlag"))->isChecked();
    Row("L_MQTT_Will_TopicName", "E_MQTT_Will_TopicName", 179, will);
    Row("L_MQTT_Will_Message", "E_MQTT_Will_Message", 207, will);
    Row("CB_MQTT_Will_Retained", nullptr, 235, will);
    Row("L_MQTT_Will_QoS", "CB_MQTT_Will_QoS", 263, will);
    // Without the will flag the user rows move up into the first will row's place at 179, so the
    // hidden will rows take no space; with it they go 28 below the QoS row, at 291.
    const int user = will ? W("L_MQTT_Will_QoS")->y() + 28 : W("L_MQTT_Will_TopicName")->y();
    Row("L_MQTT_Username", "E_MQTT_Username", user);
    Row("L_MQTT_Password", "E_MQTT_Password", user + 28);
    // The send time row is placed but kept hidden, and the panel is fitted to the password field,
    // so the row takes no room.
    Row("L_MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time", user + 56, false);
    Panel("CP_MQTT")->Fit_To(W("E_MQTT_Password"));
}

void TFParGen2::RePosition_Object_Ethernet() {
    const char* captions[] = {"L_Ethernet_IP", "L_Ethernet_SM", "CB_Ethernet_En_GAT",
                              "CB_Ethernet_DNS"};
    for (int r = 0; r < 4; ++r) {
        // Rows at y 11, 39, 67 and 95; the octets stand at x 170, 232, 294 and 356, each 56 wide
        // with 6 pixels between them.
        const int top = 11 + 28 * r;
        Row(captions[r], nullptr, top);
        for (int i = 0; i < 4; ++i)
            W((QByteArray(Octet_Rows[r].prefix) + QByteArray::number(i + 1)).constData())
                ->move(Input_Left + 62 * i, top - 3);
    }
    // The two port rows are hidden, and the panel is fitted to the last DNS octet, so they take no
    // room.
    Row("L_Ethernet_TCP_Port", "E_Ethernet_TCP_Port", 123, false);
    Row("L_Ethernet_UDP_Port", "E_Ethernet_UDP_Port", 151, false);
    Panel("CP_Ethernet")->Fit_To(W("E_Ethernet_DNS4"));
}

void TFParGen2::RePosition_Object_TLS() {
    auto checked = [this](const char* name) {
        return static_cast<QCheckBox*>(W(name))->isChecked();
    };
    const bool tls = checked("CB_TLS_Enable");
    Row("CB_TLS_Enable", nullptr, 8);
    // With TLS off every dependent control is hidden, the show box included, and the panel ends at
    // the enable box.
    if (!tls) {
        for (const char* n :
             {"CB_TLS_En_Server_Auth", "L_TLS_Server_Cert", "E_TLS_Server_Cert",
              "CB_TLS_En_Client_Auth", "L_TLS_Client_Cert", "E_TLS_Client_Cert",
              "L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key", "CB_TLS_Client_Cert_Key_Show",
              "L_TLS_Client_Cert_Key_Pass", "E_TLS_Client_Cert_Key_Pass"})
            W(n)->hide();
        Panel("CP_TLS")->Fit_To(W("CB_TLS_Enable"));
        return;
    }
    Row("CB_TLS_En_Server_Auth", nullptr, 36);
    const bool server = checked("CB_TLS_En_Server_Auth");
    Row("L_TLS_Server_Cert", "E_TLS_Server_Cert", 67, server);
    // The client rows follow the server memo or the server box: 28 below the memo at y 64 gives
    // 92, or 28 below the box at 36 gives 64.
    const int client_top =
        server ? W("E_TLS_Server_Cert")->y() + 28 : W("CB_TLS_En_Server_Auth")->y() + 28;
    Row("CB_TLS_En_Client_Auth", nullptr, client_top);
    const bool client = checked("CB_TLS_En_Client_Auth");
    Row("L_TLS_Client_Cert", "E_TLS_Client_Cert", client_top + 28, client);
    Row("L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key", client_top + 56, client);
    QWidget* show_key = W("CB_TLS_Client_Cert_Key_Show");
    // Row does not handle the show box, so it is kept here 1 pixel below the key memo's top and
    // shares the memo's visibility.
    show_key->move(show_key->x(), W("E_TLS_Client_Cert_Key")->y() + 1);
    show_key->setVisible(client);
    Row("L_TLS_Client_Cert_Key_Pass", "E_TLS_Client_Cert_Key_Pass", client_top + 84, client);
    Panel("CP_TLS")->Fit_To(W(client ? "E_TLS_Client_Cert_Key_Pass" : "CB_TLS_En_Client_Auth"));
}

void TFParGen2::RePosition_Object_NTP() {
    Row("L_NTP_Server_URL", "E_NTP_Server_URL", 11);
    Row("L_NTP_Poll_Time", "E_NTP_Poll_Time", 39);
    Panel("CP_NTP")->Fit_To(W("E_NTP_Poll_Time"));
}

void TFParGen2::Set_Lang() {
    setWindowTitle(LT(1700));
    desc_->setText(LT(1701));
    ok_->setText(LT(1702));
    ok_->setToolTip(LT(1704));
    cancel_->setText(LT(1703));
    cancel_->setToolTip(LT(1705));
    for (const TControl& c : Controls) {
        QWidget* w = W(c.name);
        // The caption goes to whichever of label or check box the widget is; a hint of 0 leaves
        // the tooltip as it was.
        if (c.caption) {
            if (auto* l = qobject_cast<QLabel*>(w)) l->setText(LT(c.caption));
            if (auto* b = qobject_cast<QCheckBox*>(w)) b->setText(LT(c.caption));
        }
        if (c.hint) w->setToolTip(LT(c.hint));
    }
    for (const auto& row : Octet_Rows)
        for (int i = 0; i < 4; ++i)
            W((QByteArray(row.prefix) + QByteArray::number(i + 1)).constData())
                ->setToolTip(LT(row.hint + i));
    // In Build every TSecret_Text gets its toggle from Make_Show_Toggle, so Toggle() is set for
    // each one found here.
    for (const ui::TSecret_Text* secret : findChildren<ui::TSecret_Text*>()) {
        secret->Toggle()->setText(LT(ui::Text_Show_Secret));
        secret->Toggle()->setToolTip(LT(ui::Text_Show_Secret_Hint));
    }
    // The panel captions follow the language too.
    if (Device_Type() == 15)
        for (int i = 0; i < 5; ++i)
            Panel(Panels[i])->Set_Caption(QString::number(i + 1) + QStringLiteral(". ") +
                                          LT(Panel_Texts[i]));
}

TPargen_Fields TFParGen2::Fields() const {
    // Reads all widgets named by the keys of device type 15 into one field set; the cast removes
    // const for Read_Widgets.
    return ui::Read_Widgets(const_cast<TFParGen2*>(this), Pargen_Keys(15));
}

void TFParGen2::FormShow() {
    // A secret is shown only when asked, at each showing anew.
    for (ui::TSecret_Text* secret : findChildren<ui::TSecret_Text*>())
        secret->Hide_Secret();
    // Loading starts from the values the widgets hold now.
    TPargen_Fields f = Fields();
    QString error;
    // Only a malformed file stops the filling with an error; any other result writes f back into
    // the widgets.
    if (Pargen_Load(App().File_Pargen, 15, f, &error) == TPargen_Load::Malformed) {
        plat::Show_Error(LT(Text_Read_Failed) + QLatin1Char('\n') + error);
        return;
    }
    ui::Write_Widgets(this, Pargen_Keys(15), f);
    // Cleared after the write, because writing fires each field's change signal.
    Is_Change = false;
    // Runs after the values are written, since the check boxes just written decide which rows
    // show.
    Move_GroupBoxs();
}

bool TFParGen2::Controllo_Dati() {
    // ParGen2_Check gives 0 when the fields pass, otherwise the text of the message to show.
    const int text = ParGen2_Check(Fields());
    if (text == 0) return true;
    plat::Show_Error(LT(text));
    return false;
}

void TFParGen2::Btn_OKClick() {
    if (!Controllo_Dati()) return;
    QString error;
    // The fields are read again after the check; a failed save shows the error and keeps the
    // dialog open.
    if (!Pargen_Save(App().File_Pargen, 15, Fields(), &error)) {
        plat::Show_Error(LT(Text_Save_Failed) + QLatin1Char('\n') + error);
        return;
    }
    accept();
}

void TFParGen2::Btn_CancelClick() {
    // With changes, only a Yes answer closes the dialog; without changes Cancel closes it at once.
    if (Is_Change && plat::Show_Message(plat::TMsgKind::YesNo, LT(1805)) != plat::TMsgResult::Yes)
        return;
    // The flag is set while QDialog::reject runs, so the overridden reject does not ask again if
    // it is reached meanwhile; it is cleared right after.
    cancel_done_ = true;
    QDialog::reject();
    cancel_done_ = false;
}

// Escape and the close box call reject(); routing them through Btn_CancelClick asks them the same
// question as Cancel.
void TFParGen2::reject() {
    // The close box and Escape take the way of Cancel: changes are never dropped unasked.
    if (!cancel_done_) Btn_CancelClick();
}

void TFParGen2::showEvent(QShowEvent* event) {
    // Only shows that the program starts read the file and fit the size, so a restore from the
    // window system keeps the values being edited.
    if (!event->spontaneous()) {
        FormShow();
        // No taller than the screen leaves it: the panels scroll above the button panel.
        const int limit = ui::Client_Height_Limit(this);
        setMinimumHeight(std::min(Minimum_Height, limit));
        if (height() > limit) resize(width(), std::max(limit, minimumHeight()));
        // Centred after the resize, so the frame's final size decides its place.
        ui::Centre_On_Screen(this);
    }
    QDialog::showEvent(event);
}

} // namespace shell

QDialog* Create_FParGen2(QWidget* parent) {
    return new shell::TFParGen2(parent);
}
