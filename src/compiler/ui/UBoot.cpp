/*
 * Dialog that starts a device update, built in code with fixed pixel geometry. Form_Type selects
 * the layout: 0 or 2 show a serial port and the update options, while 1 shows an IPv4 address, a
 * disabled device search and the options. Each program-initiated show resets the options,
 * reapplies the texts and stacks the panels. Btn_UpdateClick disables the dialog and sets busy_,
 * which blocks re-entry and closing while the port mode starts the updater program, or while the
 * Ethernet mode checks the device with ICMP echo, saves a job and starts Ethernet_Update.exe.
 */
#include "compiler/ui/UBoot.h"

#include "compiler/UBootTCP_Update.h"
#include "compiler/UBoot_Update.h"
#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "shell/Device_Type.h"
#include "shell/Start_Program.h"
#include "shell/ULanguage.h"
#include "shell/UPingExecute_Core.h"
#include "shell/ui/Octet_Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>

#include <initializer_list>

namespace {

// Every panel and the dialog share this width; Stack_Panels makes the dialog height the sum of the
// shown panels.
constexpr int k_width = 449;
// Panel heights as designed.
constexpr int k_title = 69;
// The stacked heights are 69 + 51 + 72 + 40 = 232 for modes 0 and 2, and 69 + 49 + 184 + 72 + 40 =
// 414 for mode 1.
constexpr int k_address = 49;
constexpr int k_search = 184;
constexpr int k_serial = 51;
constexpr int k_options = 72;
constexpr int k_buttons = 40;
// Echo check of mode 1.
constexpr int k_echo_timeout_ms = 400;
// Each echo request waits up to 400 ms; no new request starts once 5000 ms have passed.
constexpr int k_echo_total_ms = 5000;

// The widget is created with a parent, so Qt's parent ownership deletes it with the dialog.
template <class W> W* Make(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Only the size is set here; Stack_Panels sets each panel's position.
QWidget* Panel(QWidget* parent, const char* name, int height) {
    auto* p = Make<QWidget>(parent, name);
    p->resize(k_width, height);
    return p;
}

} // namespace

// Builds every panel up front. The optional panels are then hidden and only the title and buttons
// are stacked, until showEvent picks the layout for Form_Type.
TFBoot::TFBoot(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FBoot"));

    P_Title = Panel(this, "P_Title", k_title);
    L_SW_Code = Make<QLabel>(P_Title, "L_SW_Code");
    L_SW_Code->setGeometry(16, 6, 420, 32);
    QFont big = L_SW_Code->font();
    big.setPointSize(16);
    L_SW_Code->setFont(big);
    L_SW_Code->setStyleSheet(QStringLiteral("color: grey"));
    L_SW_Desc = Make<QLabel>(P_Title, "L_SW_Desc");
    L_SW_Desc->setGeometry(16, 42, 420, 20);

    P_IP_Address = Panel(this, "P_IP_Address", k_address);
    L_IP_Address = Make<QLabel>(P_IP_Address, "L_IP_Address");
    L_IP_Address->setGeometry(16, 2, 420, 18);
    E_IP1 = Make<QLineEdit>(P_IP_Address, "E_IP1");
    E_IP2 = Make<QLineEdit>(P_IP_Address, "E_IP2");
    E_IP3 = Make<QLineEdit>(P_IP_Address, "E_IP3");
    E_IP4 = Make<QLineEdit>(P_IP_Address, "E_IP4");
    // The edits sit 56 px apart, and each dot label falls in the gap after an edit; for example 83
    // = 35 + 45 + 3.
    const int left[] = {35, 91, 147, 203};
    QLineEdit* edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i) {
        edits[i]->setGeometry(left[i], 22, 45, 24);
        edits[i]->setText(QStringLiteral("0"));
    }
    (new shell::ui::TOctet_Key_Filter(this))->Chain({E_IP1, E_IP2, E_IP3, E_IP4});
    Label2 = Make<QLabel>(P_IP_Address, "Label2");
    Label3 = Make<QLabel>(P_IP_Address, "Label3");
    Label4 = Make<QLabel>(P_IP_Address, "Label4");
    const int dots[] = {83, 139, 195};
    QLabel* dotLabels[] = {Label2, Label3, Label4};
    for (int i = 0; i < 3; ++i) {
        dotLabels[i]->setText(QStringLiteral("."));
        dotLabels[i]->setGeometry(dots[i], 28, 8, 16);
    }

    P_Eth_Search = Panel(this, "P_Eth_Search", k_search);
    L_List_Device = Make<QLabel>(P_Eth_Search, "L_List_Device");
    L_List_Device->setGeometry(16, 6, 300, 18);
    Btn_Search = Make<QPushButton>(P_Eth_Search, "Btn_Search");
    Btn_Search->setGeometry(333, 2, 100, 26);
    ACG_List_Devices = Make<QTableWidget>(P_Eth_Search, "ACG_List_Devices");
    ACG_List_Devices->setGeometry(16, 32, 417, 120);
    ACG_List_Devices->setColumnCount(2);
    ACG_List_Devices->setColumnWidth(0, 200);
    ACG_List_Devices->horizontalHeader()->setStretchLastSection(true);
    ACG_List_Devices->verticalHeader()->hide();
    ACG_List_Devices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CB_Find_All_KVR = Make<QCheckBox>(P_Eth_Search, "CB_Find_All_KVR");
    CB_Find_All_KVR->setGeometry(16, 158, 417, 22);
    CB_Find_All_KVR->setChecked(true);
    // The device search has no behaviour: it is shown, but offered disabled.
    Btn_Search->setEnabled(false);
    CB_Find_All_KVR->setEnabled(false);

    P_Serial = Panel(this, "P_Serial", k_serial);
    L_COM_Port = Make<QLabel>(P_Serial, "L_COM_Port");
    L_COM_Port->setGeometry(16, 2, 420, 18);
    CB_COM_Port = Make<QComboBox>(P_Serial, "CB_COM_Port");
    CB_COM_Port->setGeometry(16, 22, 330, 24);
    Btn_COM_List = Make<QPushButton>(P_Serial, "Btn_COM_List");
    Btn_COM_List->setGeometry(352, 21, 30, 26);
    Btn_COM_List->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    P_Options = Panel(this, "P_Options", k_options);
    L_Update_Option = Make<QLabel>(P_Options, "L_Update_Option");
    L_Update_Option->setGeometry(16, 2, 420, 18);
    CB_Update_Options = Make<QComboBox>(P_Options, "CB_Update_Options");
    CB_Update_Options->setGeometry(16, 22, 250, 24);
    CB_Update_Option_Read_Back = Make<QCheckBox>(P_Options, "CB_Update_Option_Read_Back");
    CB_Update_Option_Read_Back->setGeometry(16, 48, 417, 22);
    CB_Update_Option_Read_Back->setChecked(true);

    P_Button = Panel(this, "P_Button", k_buttons);
    Btn_Update = Make<QPushButton>(P_Button, "Btn_Update");
    Btn_Update->setGeometry(130, 6, 206, 28);
    Btn_Cancel = Make<QPushButton>(P_Button, "Btn_Cancel");
    Btn_Cancel->setGeometry(344, 6, 95, 28);

    // Cancel goes through the TFBoot::reject override, so the busy_ guard also applies to it.
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
    connect(Btn_COM_List, &QPushButton::clicked, this, &TFBoot::update_ComPort);

    for (QWidget* p : {P_IP_Address, P_Eth_Search, P_Serial, P_Options})
        p->hide();
    Stack_Panels({});
    Set_Lang();
    L_SW_Code->setText(shell::App().Product_Code);
}

// Picks the caption by Form_Type (1 → 1202, 2 → 1204, otherwise 1200), and the description uses
// the next number. Refilling the option combo resets it to index 0, so any selection is lost when
// this runs.
void TFBoot::Set_Lang() {
    const int caption = Form_Type == 1 ? 1202 : Form_Type == 2 ? 1204 : 1200;
    setWindowTitle(shell::LT(caption));
    L_SW_Desc->setText(shell::LT(caption + 1));
    L_IP_Address->setText(shell::LT(1206));
    L_List_Device->setText(shell::LT(1209));
    Btn_Search->setText(shell::LT(1210));
    ACG_List_Devices->setHorizontalHeaderLabels({shell::LT(1211), shell::LT(1212)});
    CB_Find_All_KVR->setText(shell::LT(1213));
    L_Update_Option->setText(shell::LT(1214));
    CB_Update_Options->clear();
    CB_Update_Options->addItems({shell::LT(1215), shell::LT(1216), shell::LT(1217)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(shell::LT(1218));
    Btn_Cancel->setText(shell::LT(1219));
    Btn_Update->setText(shell::LT(1220));
    E_IP1->setToolTip(shell::LT(1221));
    E_IP2->setToolTip(shell::LT(1222));
    E_IP3->setToolTip(shell::LT(1223));
    E_IP4->setToolTip(shell::LT(1224));
    L_COM_Port->setText(shell::LT(1226));
    Btn_COM_List->setToolTip(shell::LT(1228));
    Btn_Search->setToolTip(shell::LT(1229));
    ACG_List_Devices->setToolTip(shell::LT(1230));
    CB_Find_All_KVR->setToolTip(shell::LT(1231));
    CB_Update_Options->setToolTip(shell::LT(1232));
    CB_Update_Option_Read_Back->setToolTip(shell::LT(1233));
    Btn_Cancel->setToolTip(shell::LT(1234));
    Btn_Update->setToolTip(shell::LT(1235));
}

// Places the title first, then the listed panels in order, then the buttons. Panels not listed are
// neither moved nor hidden, so callers must hide them first.
void TFBoot::Stack_Panels(std::initializer_list<QWidget*> panels) {
    int top = 0;
    P_Title->move(0, top);
    top += P_Title->height();
    for (QWidget* p : panels) {
        p->move(0, top);
        p->show();
        top += p->height();
    }
    P_Button->move(0, top);
    top += P_Button->height();
    setFixedSize(k_width, top);
}

// Spontaneous shows, such as a restore from the window system, keep the current state. Any other
// show resets the options to index 0 with read-back on, so choices from a previous run are not
// kept.
void TFBoot::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    Update_Option = 0;
    UpOpt_ReadBack = true;
    Set_Lang();
    L_SW_Code->setText(shell::App().Product_Code);
    for (QWidget* p : {P_IP_Address, P_Eth_Search, P_Options, P_Serial})
        p->hide();
    if (Form_Type == 0 || Form_Type == 2) {
        Stack_Panels({P_Serial, P_Options});
        setTabOrder(CB_COM_Port, Btn_COM_List);
        setTabOrder(Btn_COM_List, CB_Update_Options);
        setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
        setTabOrder(CB_Update_Option_Read_Back, Btn_Update);
        setTabOrder(Btn_Update, Btn_Cancel);
        CB_Update_Options->setCurrentIndex(Update_Option);
        CB_Update_Option_Read_Back->setChecked(UpOpt_ReadBack);
        // The port list is rebuilt on each show; focus goes to the combo only if it is enabled.
        update_ComPort();
        if (CB_COM_Port->isEnabled()) CB_COM_Port->setFocus(Qt::OtherFocusReason);
    } else if (Form_Type == 1) {
        Stack_Panels({P_IP_Address, P_Eth_Search, P_Options});
        setTabOrder(E_IP1, E_IP2);
        setTabOrder(E_IP2, E_IP3);
        setTabOrder(E_IP3, E_IP4);
        setTabOrder(E_IP4, CB_Update_Options);
        setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
        setTabOrder(CB_Update_Option_Read_Back, Btn_Update);
        setTabOrder(Btn_Update, Btn_Cancel);
        QString p1, p2, p3, p4;
        const QString& stored = shell::App().Device_IP_Address;
        // The stored address is copied in only when it splits into four parts; otherwise the edits
        // keep their previous text, which starts as "0".
        if (!stored.isEmpty() && shell::Split_IP_Text(stored, p1, p2, p3, p4)) {
            E_IP1->setText(p1);
            E_IP2->setText(p2);
            E_IP3->setText(p3);
            E_IP4->setText(p4);
        }
        CB_Update_Options->setCurrentIndex(Update_Option);
        CB_Update_Option_Read_Back->setChecked(UpOpt_ReadBack);
        E_IP1->setFocus(Qt::OtherFocusReason);
    } else {
        Stack_Panels({});
    }
}

// The item data holds the device name and the shown text comes from Port_Display_Name;
// Execute_Port_Mode reads the data. An empty list leaves the index at -1.
void TFBoot::update_ComPort() {
    CB_COM_Port->clear();
    for (const QString& device : shell::List_COM_Ports())
        CB_COM_Port->addItem(compiler::Port_Display_Name(device), device);
    if (CB_COM_Port->count() > 0) CB_COM_Port->setCurrentIndex(0);
}

// Adds each token followed by a space, so s_opt "x " with tokens {"a", "b"} gives "x a b ",
// including the trailing space.
QString TFBoot::Update_Options(const QString& s_opt) const {
    QString line = s_opt;
    for (const QString& token : compiler::Boot_Option_Tokens(
             CB_Update_Options->currentIndex(), CB_Update_Option_Read_Back->isChecked()))
        line += token + QLatin1Char(' ');
    return line;
}

// Joins the raw edit texts; Parse_IPv4 decides later whether they form a valid address.
QString TFBoot::Address_Text() const {
    return E_IP1->text() + QLatin1Char('.') + E_IP2->text() + QLatin1Char('.') + E_IP3->text() +
           QLatin1Char('.') + E_IP4->text();
}

// ping_res is 0 when no answer was judged, 1 when the last attempt got a reply with data, and 2
// when it did not. The loop stops after two replies or 5000 ms, and the result is the state of the
// last attempt. An Error status returns false at once, keeping whatever ping_res the earlier
// attempts left.
bool TFBoot::Send_Ping() {
    ping_res = 0;
    const auto octets = plat::Parse_IPv4(Address_Text());
    if (!octets) return false;
    plat::TEchoRequest request = shell::Device_Echo_Request(plat::IPv4_Text(*octets), Echo_Method);
    request.timeoutMs = k_echo_timeout_ms;
    QElapsedTimer clock;
    clock.start();
    int successes = 0;
    while (successes < 2 && clock.elapsed() <= k_echo_total_ms) {
        const plat::TEchoResult r = plat::Icmp_Echo_Wait(request);
        if (r.status == plat::TEchoStatus::Error) return false;
        ping_res = r.status == plat::TEchoStatus::Reply && r.bytesReceived > 0 ? 1 : 2;
        if (ping_res == 1) ++successes;
    }
    return ping_res == 1;
}

// busy_ blocks a second click and reject while the synchronous mode handler runs; Form_Type values
// other than 0, 1 and 2 do nothing.
void TFBoot::Btn_UpdateClick() {
    if (busy_) return;
    busy_ = true;
    setEnabled(false);
    if (Form_Type == 0 || Form_Type == 2)
        Execute_Port_Mode();
    else if (Form_Type == 1)
        Execute_Ethernet_Mode();
    setEnabled(true);
    busy_ = false;
}

// The chosen options are saved into Update_Option and UpOpt_ReadBack before the run is built. An
// empty result from Boot_Port_Run returns here without a message.
void TFBoot::Execute_Port_Mode() {
    Update_Option = CB_Update_Options->currentIndex();
    UpOpt_ReadBack = CB_Update_Option_Read_Back->isChecked();
    const QString port = CB_COM_Port->currentData().toString();
    if (CB_COM_Port->currentIndex() < 0 || port.isEmpty()) {
        // Text 2000: no port to hand to the updater; nothing is started.
        plat::Show_Error(shell::LT(2000));
        return;
    }
    const shell::TAppState& app = shell::App();
    const auto run =
        compiler::Boot_Port_Run(shell::Device_Type(), Form_Type, port, Update_Option,
                                UpOpt_ReadBack, app.Program_Dir, app.Master_Dir, app.Conf_Dir);
    if (!run) return;
    shell::Start_Program(run->Program, compiler::Updater_Parameter_Line(run->Arguments), 0);
}

void TFBoot::Execute_Ethernet_Mode() {
    // A ping_res of 2 means the device was reached but gave no reply data (warning 1236). A
    // ping_res of 0, from an invalid address or an Error status, leads to error 1237.
    if (!Send_Ping()) {
        if (ping_res == 2)
            plat::Show_Warning(shell::LT(1236));
        else
            plat::Show_Error(shell::LT(1237));
        return;
    }
    // Parsed again because Send_Ping does not return the octets; the address was already accepted
    // there.
    const auto octets = plat::Parse_IPv4(Address_Text());
    if (!octets) return;
    const shell::TAppState& app = shell::App();
    const QDomDocument job = compiler::Build_Ethernet_Job_Combined(
        shell::Device_Type(), *octets, CB_Update_Options->currentIndex(),
        CB_Update_Option_Read_Back->isChecked(), app.Master_Dir, app.Conf_Dir);
    QString error;
    if (!compiler::Save_Ethernet_Job(job, app.Program_Dir, &error)) {
        plat::Show_Error(error);
        return;
    }
    // Ethernet_Update.exe gets an empty parameter line, so the saved job is its only source for
    // the address and options.
    shell::Start_Program(plat::Join_Path(app.Program_Dir, QStringLiteral("Ethernet_Update.exe")),
                         QString(), 0);
}

// Both Cancel and the QDialog's own close paths reach this override.
void TFBoot::reject() {
    // No closing while the echo check or the updater run still owns this window.
    if (busy_) return;
    QDialog::reject();
}

// The dialog is created with the given parent, which owns it under Qt's parent rules.
QDialog* Create_FBoot(QWidget* parent) {
    return new TFBoot(parent);
}
