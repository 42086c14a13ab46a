/*
 * Builds the parameter dialog of the current device type: the PROFIBUS master group is at the top,
 * and the groups the type uses are stacked below it inside a scroll area, with the OK/Cancel row
 * fixed underneath. Layout_Create and the RePosition_Objects variants place the groups, record the
 * content height and call Fit_Captions, which widens captions for the current language and moves
 * the field column along; Apply_Size then fits the window to the screen. Each show by the program
 * loads the settings file into the fields. OK checks and saves the values, and Cancel or Escape
 * asks before dropping changes flagged by Is_Change.
 */
#include "shell/ui/Upargen.h"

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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QShowEvent>
#include <QStyle>

namespace shell {

namespace {
// Design width of the client area; like Group_Design_Width, it grows by caption_extra_.
constexpr int Client_Width = 312;
// Texts of this window's own failures.
constexpr int Text_Save_Failed = 1162;
constexpr int Text_Read_Failed = 1163;

constexpr int Group_Design_Width = 296;
// Below the last group: 13 pixels, the buttons (28 high) and 13 pixels.
constexpr int Button_Row = 54;
// Dynamic property names: the width a caption was designed with, and the mark of a field that
// moves right when captions widen.
const char* const Caption_Width = "plendor_caption_width";
const char* const Field_Column = "plendor_field_column";

int Bottom(const QWidget* w) {
    return w->y() + w->height();
}
} // namespace

// A positive width resizes the caption first. The stored width is the baseline that Fit_Captions
// compares the text's size hint against.
void TFpargen::Mark_Caption(QWidget* caption, int width) {
    if (width > 0) caption->resize(width, caption->height());
    caption->setProperty(Caption_Width, caption->width());
}

void TFpargen::Mark_Field(QWidget* field) {
    field->setProperty(Field_Column, true);
}

int TFpargen::Group_Width() const {
    return Group_Design_Width + caption_extra_;
}

void TFpargen::Fit_Captions() {
    // Finds the largest overflow of any visible marked caption: a caption designed 80 wide whose
    // text needs 110 gives 30. Hidden captions are ignored, so the amount depends on the rows
    // shown, and it is never below 0.
    int extra = 0;
    for (const QWidget* w : findChildren<QWidget*>()) {
        const int designed = w->property(Caption_Width).toInt();
        if (designed > 0 && w->isVisibleTo(this))
            extra = std::max(extra, w->sizeHint().width() - designed);
    }
    // Only the difference from the last applied amount is used, so repeated calls do not add up:
    // going from 30 to 10 shifts by -20, narrowing captions and groups and moving fields back
    // left.
    const int shift = extra - caption_extra_;
    if (shift != 0) {
        caption_extra_ = extra;
        for (QWidget* w : findChildren<QWidget*>()) {
            if (w->property(Caption_Width).toInt() > 0 || qobject_cast<QGroupBox*>(w))
                w->resize(w->width() + shift, w->height());
            else if (w->property(Field_Column).toBool())
                w->move(w->x() + shift, w->y());
        }
        // The title panel and its labels widen by the same amount, keeping them as wide as the
        // groups.
        if (auto* title = findChild<QWidget*>(QStringLiteral("P_Title"))) {
            title->resize(title->width() + shift, title->height());
            for (QWidget* l : title->findChildren<QLabel*>())
                l->resize(l->width() + shift, l->height());
        }
    }
    // Runs even when nothing shifted, because content_height_ may have changed with the layout.
    Apply_Size();
}

void TFpargen::Apply_Size() {
    // The window is as tall as the content plus the button row, up to the screen's limit. When the
    // content is cut, the scroll area gains the width of a vertical scroll bar so the bar does not
    // cover it: content 600 gives 654 wanted, and a limit of 500 gives 500, a scroll bar and a
    // 446-high area.
    const int width = Client_Width + caption_extra_;
    const int wanted = content_height_ + Button_Row;
    // However low the screen, the title panel and the button row stay.
    const int height = std::min(wanted, std::max(ui::Client_Height_Limit(this), 64 + Button_Row));
    const int bar =
        height < wanted ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_) : 0;
    content_->resize(width, content_height_);
    scroll_->setGeometry(0, 0, width + bar, height - Button_Row);
    // Buttons are right-aligned: Cancel ends 8 pixels from the right edge, OK ends 6 pixels before
    // Cancel, and both end 13 pixels above the bottom.
    btn_ok_->setGeometry(width + bar - 238, height - 41, 112, 28);
    btn_cancel_->setGeometry(width + bar - 120, height - 41, 112, 28);
    setFixedSize(width + bar, height);
    ui::Keep_On_Screen(this);
}

// The order matters: Build_Groups must create the widgets before Build_Key_Chains looks them up by
// name; the defaults are written before Connect_Changes, so they are not counted as edits; and
// Is_Change is still reset at the end, because Set_Lang refills the parity box after the
// connections exist.
TFpargen::TFpargen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Fpargen"));
    // A tool window with a title bar but none of the system buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The title panel and the groups scroll together when the screen is too low for them; the
    // buttons stay below.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("SB_Content"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content keeps the size Apply_Size gives it instead of following the viewport.
    scroll_->setWidgetResizable(false);
    // The fields take the focus, not the area around them.
    scroll_->setFocusPolicy(Qt::NoFocus);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("P_Content"));
    scroll_->setWidget(content_);
    ui::Make_Title_Panel(content_, Client_Width, &desc_);

    btn_ok_ = new QPushButton(QStringLiteral("OK"), this);
    btn_ok_->setObjectName(QStringLiteral("Btn_OK"));
    // With no default button, Enter in a field presses neither OK nor Cancel.
    btn_ok_->setAutoDefault(false);
    btn_cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btn_cancel_->setObjectName(QStringLiteral("Btn_Cancel"));
    btn_cancel_->setAutoDefault(false);
    connect(btn_ok_, &QPushButton::clicked, this, &TFpargen::bitbtn1_Click);
    connect(btn_cancel_, &QPushButton::clicked, this, &TFpargen::Btn_Cancel_Click);

    Build_Groups();
    Build_Key_Chains();

    // Design values: the defaults of a missing file.
    const int dt = Device_Type();
    ui::Write_Widgets(this, Pargen_Keys(dt), Pargen_File_Defaults(dt));
    // Replaces whatever the defaults gave this field with 44818.
    findChild<QLineEdit*>(QStringLiteral("E_EthNetIP_Port"))->setText(QStringLiteral("44818"));

    Connect_Changes();
    Layout_Create();
    Set_Lang();
    Is_Change = false;
}

QGroupBox* TFpargen::Group(const char* name) const {
    return findChild<QGroupBox*>(QString::fromLatin1(name));
}

QWidget* TFpargen::Field(const char* name) const {
    return findChild<QWidget*>(QString::fromLatin1(name));
}

void TFpargen::Build_Key_Chains() {
    filter_ = new ui::TOctet_Key_Filter(this);
    // Each chain joins the four octet fields of each prefix in order: E_Prog_IP1..4 and then
    // E_Prog_SM1..4 make one chain of eight fields for the octet filter.
    auto row = [this](const char* prefix, QList<QLineEdit*>& list) {
        for (int i = 1; i <= 4; ++i)
            list << findChild<QLineEdit*>(QString::fromLatin1(prefix) + QString::number(i));
    };
    auto chain = [&](std::initializer_list<const char*> prefixes) {
        QList<QLineEdit*> list;
        for (const char* p : prefixes)
            row(p, list);
        filter_->Chain(list);
    };
    chain({"E_Prog_IP", "E_Prog_SM"});
    chain({"E_ModTCPSlave_IP", "E_ModTCPSlave_SM", "E_ModTCPSlave_GAT"});
    chain({"E_Eth_IP", "E_Eth_SM", "E_Eth_GAT", "E_Eth_Comp_IP"});
    chain({"E_PROFINET_IP", "E_PROFINET_SM", "E_PROFINET_GAT"});
    chain({"E_EthNetIP_IP", "E_EthNetIP_SM", "E_EthNetIP_GAT"});
    chain({"E_BACnet_IP", "E_BACnet_SM", "E_BACnet_GAT"});
    chain({"E_IEC61850_Server_IP", "E_IEC61850_Server_SM", "E_IEC61850_Server_GAT",
           "E_IEC61850_Server_DNS"});
    // The BACnet master group's octets have no successor: the "." is only discarded.
    QList<QLineEdit*> alone;
    for (const char* p : {"E_IP", "E_SM", "E_GAT"})
        row(p, alone);
    for (QLineEdit* e : alone)
        filter_->Alone(e);
}

void TFpargen::Connect_Changes() {
    // Any edit of a line, text, combo or check box sets Is_Change; the show toggles are gathered
    // first so they can be left out.
    auto changed = [this] { Is_Change = true; };
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, changed);
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>())
        connect(m, &QPlainTextEdit::textChanged, this, changed);
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    QSet<QCheckBox*> show_toggles;
    for (const ui::TSecret_Text* secret : findChildren<ui::TSecret_Text*>())
        show_toggles.insert(secret->Toggle());
    // Showing a secret changes no value.
    for (QCheckBox* c : findChildren<QCheckBox*>())
        if (!show_toggles.contains(c)) connect(c, &QCheckBox::toggled, this, changed);
    const int dt = Device_Type();
    // Only device types 7 and 9 relayout when the BACnet type changes. The TLS enable box is
    // always connected, but Move_GroupBoxs acts only for types 7, 9 and 14.
    if (dt == 7 || dt == 9)
        connect(findChild<QComboBox*>(QStringLiteral("CB_BACnet_Type")),
                &QComboBox::currentIndexChanged, this, &TFpargen::Move_GroupBoxs);
    connect(findChild<QCheckBox*>(QStringLiteral("CB_TLS_Server_Enable")), &QCheckBox::toggled,
            this, &TFpargen::Move_GroupBoxs);
}

void TFpargen::Place_Below(QGroupBox* group, const QWidget* above) {
    // Groups sit at x 8 of the content, 6 pixels below the widget above them.
    group->move(8, Bottom(above) + 6);
    group->show();
}

void TFpargen::Finish_Layout(const QGroupBox* last) {
    // The bottom of the last group is the content height that Fit_Captions and Apply_Size work
    // from.
    content_height_ = Bottom(last);
    Fit_Captions();
}

void TFpargen::Show_Rows(const QStringList& names, bool visible) {
    for (const QString& n : names)
        if (QWidget* w = findChild<QWidget*>(n)) w->setVisible(visible);
}

void TFpargen::Layout_Create() {
    // Hides every group, then shows PROFIBUS at y 70, below the title panel. Type 3 hides the Sync
    // and Freeze rows and gets a 92-high group instead of 158. The switch lists the groups stacked
    // below, in order; types 7, 9 and 14 are laid out by Move_GroupBoxs instead.
    for (QGroupBox* g : findChildren<QGroupBox*>())
        g->hide();
    QGroupBox* profibus = Group("GB_PROFIBUS_MASTER");
    profibus->move(8, 70);
    profibus->show();
    const int dt = Device_Type();
    Show_Rows({"CB_Pro_Sync", "CB_Pro_Freeze"}, dt != 3);
    profibus->resize(Group_Width(), dt == 3 ? 92 : 158);

    QList<const char*> stack;
    switch (dt) {
    case 0:
        stack = {"GB_Modbus_Slave", "GB_Ethernet_Prog"};
        break;
    case 1:
        stack = {"GB_Modbus_TCP_Slave"};
        break;
    case 2:
    case 3:
        stack = {"GB_Ethernet"};
        break;
    case 4:
        stack = {"GB_EtherNetIP"};
        break;
    case 5:
        stack = {"GB_DeviceNet_Slave", "GB_Ethernet_Prog"};
        break;
    case 6:
    case 16:
    case 1006:
        stack = {"GB_PROFINET"};
        break;
    case 7:
    case 9:
    case 14:
        Move_GroupBoxs();
        return;
    case 8:
        stack = {"GB_CANopen", "GB_Ethernet_Prog"};
        break;
    case 10:
        stack = {"GB_DeviceNet_Slave"};
        break;
    case 11:
        stack = {"GB_CAN", "GB_Ethernet_Prog"};
        break;
    case 12:
        stack = {"GB_CAN"};
        break;
    case 13:
        stack = {"GB_CANopen"};
        break;
    default:
        // No groups: the window keeps its design size.
        Finish_Layout(profibus);
        return;
    }
    QGroupBox* above = profibus;
    for (const char* name : stack) {
        QGroupBox* g = Group(name);
        Place_Below(g, above);
        above = g;
    }
    Finish_Layout(above);
}

void TFpargen::Move_GroupBoxs() {
    // Other device types keep the layout Layout_Create gave them.
    switch (Device_Type()) {
    case 9:
        RePosition_Objects_418();
        break;
    case 7:
        RePosition_Objects_403();
        break;
    case 14:
        RePosition_Objects_31425();
        break;
    default:
        break;
    }
}

// BACnet type index 0 shows the IP rows in GB_BACnet with title 398, ends the group 15 pixels
// below the FDR check box and hides the serial group. Any other index places the serial group
// between the two, titles GB_BACnet with text 48, and ends it after the last gateway octet.
void TFpargen::RePosition_Objects_403() {
    QGroupBox* type = Group("GB_BACnet_Type");
    QGroupBox* bacnet = Group("GB_BACnet");
    QGroupBox* serial = Group("GB_BACnet_Slave_Serial");
    Place_Below(type, Group("GB_PROFIBUS_MASTER"));
    const QStringList ip_rows{"Label110", "E_BACnet_Port",     "Label111", "E_BACnet_Name_Station",
                              "Label112", "E_BACnet_Dev_Ident"};
    if (findChild<QComboBox*>(QStringLiteral("CB_BACnet_Type"))->currentIndex() == 0) {
        Place_Below(bacnet, type);
        bacnet->setTitle(LT(398));
        Show_Rows(ip_rows, true);
        bacnet->resize(Group_Width(), Bottom(Field("CB_BACnet_IP_EN_FDR")) + 15);
        serial->hide();
    } else {
        Place_Below(serial, type);
        Place_Below(bacnet, serial);
        bacnet->setTitle(LT(48));
        Show_Rows(ip_rows, false);
        bacnet->resize(Group_Width(), Bottom(Field("E_BACnet_GAT4")) + 15);
    }
    Finish_Layout(bacnet);
}

// The same choice for type 9, but the master group has the fixed heights 312 (IP) and 190
// (serial), and the serial group's height follows its last field.
void TFpargen::RePosition_Objects_418() {
    QGroupBox* type = Group("GB_BACnet_Type");
    QGroupBox* master = Group("GB_BACnet_M");
    QGroupBox* serial = Group("GB_BACnet_Serial");
    Place_Below(type, Group("GB_PROFIBUS_MASTER"));
    const QStringList ip_rows{"L_BACnet_Port", "E_PORT",           "L_BACnet_Dev_Name",
                              "Edit1",         "L_BACnet_DevInst", "E_BACnet_Dev_Ide"};
    if (findChild<QComboBox*>(QStringLiteral("CB_BACnet_Type"))->currentIndex() == 0) {
        serial->hide();
        Place_Below(master, type);
        master->setTitle(QStringLiteral(" BACnet "));
        Show_Rows(ip_rows, true);
        master->resize(Group_Width(), 312);
    } else {
        serial->resize(Group_Width(), Bottom(Field("E_BACnet_Ser_MaxInfoFrames")) + 15);
        Place_Below(serial, type);
        Place_Below(master, serial);
        master->setTitle(QStringLiteral(" Ethernet Update "));
        Show_Rows(ip_rows, false);
        master->resize(Group_Width(), 190);
    }
    Finish_Layout(master);
}

// The TLS group's height follows its enable box: only the box when it is off, every key and
// certificate row when it is on. NTP always follows the TLS group.
void TFpargen::RePosition_Objects_31425() {
    QGroupBox* server = Group("GB_IEC61850_Server");
    QGroupBox* tls = Group("GB_TLS_Server");
    QGroupBox* ntp = Group("GB_NTP");
    Place_Below(server, Group("GB_PROFIBUS_MASTER"));
    Place_Below(tls, server);
    const bool on = findChild<QCheckBox*>(QStringLiteral("CB_TLS_Server_Enable"))->isChecked();
    Show_Rows({"L_TLS_Server_Key", "E_TLS_Server_Key", "CB_TLS_Server_Key_Show",
               "L_TLS_Server_Key_Pass", "E_TLS_Server_Key_Pass", "L_TLS_Server_Server_Cert",
               "E_TLS_Server_Server_Cert", "L_TLS_Server_Root_Cert", "E_TLS_Server_Root_Cert",
               "CB_TLS_Server_En_Known_Cert"},
              on);
    tls->resize(Group_Width(),
                Bottom(Field(on ? "CB_TLS_Server_En_Known_Cert" : "CB_TLS_Server_Enable")) + 15);
    Place_Below(ntp, tls);
    Finish_Layout(ntp);
}

void TFpargen::Set_Lang() {
    setWindowTitle(LT(35));
    desc_->setText(LT(36));
    // Each widget takes the interface text whose number texts_ stores for it, as label text, check
    // box text or group title.
    for (const TText_Ref& t : texts_) {
        if (auto* l = qobject_cast<QLabel*>(t.widget))
            l->setText(LT(t.text));
        else if (auto* c = qobject_cast<QCheckBox*>(t.widget))
            c->setText(LT(t.text));
        else if (auto* g = qobject_cast<QGroupBox*>(t.widget))
            g->setTitle(LT(t.text));
    }
    for (const ui::TSecret_Text* secret : findChildren<ui::TSecret_Text*>())
        secret->Toggle()->setToolTip(LT(ui::Text_Show_Secret_Hint));
    auto* parity = findChild<QComboBox*>(QStringLiteral("CB_Mod_Par"));
    parity->clear();
    // The parity box is refilled with texts 43-45 and left with no selection.
    parity->addItems({LT(43), LT(44), LT(45)});
    parity->setCurrentIndex(-1);
    // The translated texts may be wider or narrower, so the captions are fitted again.
    Fit_Captions();
}

TPargen_Fields TFpargen::Fields() const {
    return ui::Read_Widgets(const_cast<TFpargen*>(this), Pargen_Keys(Device_Type()));
}

void TFpargen::FormShow() {
    // A secret is shown only when asked, at each showing anew.
    for (ui::TSecret_Text* secret : findChildren<ui::TSecret_Text*>())
        secret->Hide_Secret();
    const int dt = Device_Type();
    // The file is read into a copy of the current field values, and only a Malformed result stops
    // the fields from being rewritten.
    TPargen_Fields f = Fields();
    QString error;
    if (Pargen_Load(App().File_Pargen, dt, f, &error) == TPargen_Load::Malformed) {
        // Nothing is read: the fields keep what they showed, and so do the layout and Is_Change.
        plat::Show_Error(LT(Text_Read_Failed) + QLatin1Char('\n') + error);
        return;
    }
    ui::Write_Widgets(this, Pargen_Keys(dt), f);
    // Types 7 and 9 relayout for the BACnet type just loaded.
    if (dt == 7 || dt == 9) Move_GroupBoxs();
    // Reset after the writes, because they fire the change signals.
    Is_Change = false;
}

bool TFpargen::Controllo_Dati() {
    // Pargen_Check returns 0 for valid values, or the number of the text that explains the first
    // problem.
    const int text = Pargen_Check(Device_Type(), Fields());
    if (text == 0) return true;
    plat::Show_Error(LT(text));
    return false;
}

void TFpargen::bitbtn1_Click() {
    if (!Controllo_Dati()) return;
    QString error;
    // Nothing is saved unless the check passes; a failed save shows text 1162 with the error and
    // keeps the window open.
    if (!Pargen_Save(App().File_Pargen, Device_Type(), Fields(), &error)) {
        plat::Show_Error(LT(Text_Save_Failed) + QLatin1Char('\n') + error);
        return;
    }
    accept();
}

void TFpargen::Btn_Cancel_Click() {
    if (Is_Change && plat::Show_Message(plat::TMsgKind::YesNo, LT(971)) != plat::TMsgResult::Yes)
        return;
    // While the base reject runs, cancel_done_ lets a reject called again meanwhile through
    // without asking a second time.
    cancel_done_ = true;
    QDialog::reject();
    cancel_done_ = false;
}

void TFpargen::reject() {
    // Escape takes the way of the Cancel button, so changes are never dropped without asking.
    if (!cancel_done_) Btn_Cancel_Click();
}

void TFpargen::showEvent(QShowEvent* event) {
    // A show from the window system reloads nothing and keeps the size and position.
    if (!event->spontaneous()) {
        FormShow();
        // The screen may have changed since the window was laid out; placed in its middle.
        Apply_Size();
        ui::Centre_On_Screen(this);
    }
    QDialog::showEvent(event);
}

} // namespace shell

QDialog* Create_Fpargen(QWidget* parent) {
    return new shell::TFpargen(parent);
}
