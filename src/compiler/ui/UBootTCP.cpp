/*
 * Builds the two-page Ethernet update window and keeps the ping state that gates it. Page 1 takes
 * an IPv4 address in four fields and sends an echo. Only a found reply sets Esegui_Ping and stores
 * the parsed octets in pinged_, and any edit of the fields clears both. Next requires both, swaps
 * to the option page and saves the pinged address in the app state, which the next showing reads
 * back into the fields. Update starts the model's Ethernet updater either through a saved job file
 * or through an argument list built from pinged_.
 */
#include "compiler/ui/UBootTCP.h"
#include "compiler/ui/UBoot_Panels.h"

#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Start_Program.h"
#include "shell/ULanguage.h"
#include "shell/UPingExecute_Core.h"
#include "shell/ui/Octet_Fields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <initializer_list>

namespace {
// Creates a widget with parent as its Qt parent, so the dialog deletes it, and gives it an object
// name.
template <class W> W* Make(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

TFBootTCP::TFBootTCP(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FBootTCP"));
    // One client area for both pages.
    setFixedSize(350, 233);

    const compiler::TUpdate_Title title = compiler::Make_Update_Title(this);
    P_Title = title.Panel;
    L_SW_Code = title.Code;
    L_SW_Desc = title.Desc;

    L_IP_Address = Make<QLabel>(this, "L_IP_Address");
    L_IP_Address->resize(320, 20);
    E_IP1 = Make<QLineEdit>(this, "E_IP1");
    E_IP2 = Make<QLineEdit>(this, "E_IP2");
    E_IP3 = Make<QLineEdit>(this, "E_IP3");
    E_IP4 = Make<QLineEdit>(this, "E_IP4");
    for (QLineEdit* e : {E_IP1, E_IP2, E_IP3, E_IP4}) {
        e->resize(45, 24);
        e->setText(QStringLiteral("0"));
        // Every edit, including the setText calls in showEvent, goes through Address_Edited and
        // voids the last ping.
        connect(e, &QLineEdit::textChanged, this, &TFBootTCP::Address_Edited);
    }
    // The fourth part takes a "." as typed.
    (new shell::ui::TOctet_Key_Filter(this))->Chain({E_IP1, E_IP2, E_IP3, E_IP4}, true);
    Label2 = Make<QLabel>(this, "Label2");
    Label3 = Make<QLabel>(this, "Label3");
    Label4 = Make<QLabel>(this, "Label4");
    for (QLabel* l : {Label2, Label3, Label4}) {
        l->setText(QStringLiteral("."));
        l->resize(8, 16);
    }
    L_Ping = Make<QLabel>(this, "L_Ping");
    L_Ping->resize(320, 18);
    Btn_Ping = Make<QPushButton>(this, "Btn_Ping");
    Btn_Ping->resize(100, 28);
    LPing = Make<QLabel>(this, "LPing");
    LPing->resize(190, 18);

    const compiler::TUpdate_Option_Boxes options = compiler::Make_Update_Option_Boxes(this, 260);
    L_Options = options.Label;
    CB_Firmware = options.Firmware;
    CB_Read_Firm = options.Read_Firm;
    CB_Conf = options.Conf;
    CB_Read_Conf = options.Read_Conf;

    const compiler::TUpdate_Buttons buttons = compiler::Make_Update_Buttons(this);
    P_Button = buttons.Panel;
    Btn_Cancel = buttons.Cancel;
    Btn_Next = buttons.Next;
    Btn_Update = buttons.Update;

    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBootTCP::reject);
    connect(Btn_Ping, &QPushButton::clicked, this, &TFBootTCP::LbButton1Click);
    connect(Btn_Next, &QPushButton::clicked, this, &TFBootTCP::LbButton2Click);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBootTCP::LbButton4Click);

    L_SW_Code->setText(shell::App().Product_Code);
    Set_Lang();
}

void TFBootTCP::Set_Lang() {
    setWindowTitle(shell::LT(147));
    L_SW_Desc->setText(shell::LT(147));
    L_Ping->setText(shell::LT(149));
    Btn_Ping->setText(shell::LT(150));
    Btn_Cancel->setText(shell::LT(151));
    Btn_Next->setText(shell::LT(152));
    L_Options->setText(shell::LT(153));
    CB_Firmware->setText(shell::LT(154));
    CB_Read_Firm->setText(shell::LT(155));
    CB_Conf->setText(shell::LT(156));
    CB_Read_Conf->setText(shell::LT(157));
    Btn_Update->setText(shell::LT(158));
}

void TFBootTCP::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only showings asked for by the program reset the window to page 1; a spontaneous show from
    // the window system keeps the current page.
    if (event->spontaneous()) return;
    // Page 1: address and ping.
    L_IP_Address->move(16, 75);
    // The fields are 45 px wide at a 56 px pitch, and each dot sits 48 px after its field's left
    // edge; for example 35 + 48 = 83, so the 8 px dot fills the gap up to the next field at 91.
    const int left[] = {35, 91, 147, 203};
    QLineEdit* edits[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    for (int i = 0; i < 4; ++i) {
        edits[i]->move(left[i], 97);
        edits[i]->show();
    }
    Label2->move(83, 105);
    Label3->move(139, 105);
    Label4->move(195, 105);
    L_Ping->move(16, 136);
    Btn_Ping->move(35, 155);
    LPing->move(151, 163);
    LPing->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{L_IP_Address, Label2, Label3, Label4, L_Ping,
                                                      Btn_Ping, LPing, Btn_Cancel, Btn_Next})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{L_Options, CB_Firmware, CB_Read_Firm, CB_Conf,
                                                      CB_Read_Conf, Btn_Update})
        w->hide();

    QString ip1, ip2, ip3, ip4;
    const QString& stored = shell::App().Device_IP_Address;
    // The fields are overwritten only when the stored address splits into four parts; otherwise
    // they keep their current text.
    if (!stored.isEmpty() && Valid_IP(stored, ip1, ip2, ip3, ip4)) {
        E_IP1->setText(ip1);
        E_IP2->setText(ip2);
        E_IP3->setText(ip3);
        E_IP4->setText(ip4);
    }
    L_IP_Address->setText(shell::LT(148) + compiler::Ethernet_Hardware_Code(shell::Device_Type()));
    // Reset after the fields are filled, so page 1 starts with no valid ping even for an address
    // that was pinged before.
    Esegui_Ping = false;
    pinged_.reset();
}

QString TFBootTCP::Address_Text() const {
    return E_IP1->text() + QLatin1Char('.') + E_IP2->text() + QLatin1Char('.') + E_IP3->text() +
           QLatin1Char('.') + E_IP4->text();
}

void TFBootTCP::Address_Edited() {
    // Edits made while the echo runs leave the ping state alone.
    if (busy_) return;
    // The ping vouches only for the address it reached: a changed address needs a new ping.
    if (Esegui_Ping) LPing->clear();
    Esegui_Ping = false;
    pinged_.reset();
}

void TFBootTCP::Set_Ping_Label(int text, bool found) {
    LPing->setText(shell::LT(text));
    // Green for a found device, red for every failure.
    LPing->setStyleSheet(found ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
}

void TFBootTCP::reject() {
    // No closing while the echo runs: the wait in LbButton1Click still owns this window.
    if (busy_) return;
    QDialog::reject();
}

void TFBootTCP::LbButton1Click() {
    if (busy_) return;
    // The state is cleared before anything else, so an address that does not parse or an echo that
    // fails leaves Next refused.
    Esegui_Ping = false;
    pinged_.reset();
    ping_ = 0;
    const auto octets = plat::Parse_IPv4(Address_Text());
    if (!octets) {
        Set_Ping_Label(161, false);
        return;
    }
    // The echo wait is synchronous; busy_ and the disabled controls keep the address, Next and
    // Cancel from acting until it returns, and reject checks busy_ as well.
    busy_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Ping, Btn_Next, Btn_Cancel, E_IP1, E_IP2,
                                                      E_IP3, E_IP4})
        w->setEnabled(false);
    const plat::TEchoResult result =
        plat::Icmp_Echo_Wait(shell::Device_Echo_Request(plat::IPv4_Text(*octets), Echo_Method));
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Ping, Btn_Next, Btn_Cancel, E_IP1, E_IP2,
                                                      E_IP3, E_IP4})
        w->setEnabled(true);
    busy_ = false;

    // Only Found makes the address usable; ping_ records 1 for found and 2 for no reply, and stays
    // 0 on an error.
    switch (shell::Ping_Outcome(result)) {
    case shell::TPing_Outcome::Found:
        ping_ = 1;
        Esegui_Ping = true;
        pinged_ = *octets;
        Set_Ping_Label(159, true);
        break;
    case shell::TPing_Outcome::Not_Found:
        ping_ = 2;
        Set_Ping_Label(160, false);
        break;
    case shell::TPing_Outcome::Error:
        Set_Ping_Label(161, false);
        break;
    }
}

void TFBootTCP::LbButton2Click() {
    // Both are needed: Esegui_Ping says the last echo succeeded, and pinged_ holds the octets it
    // reached.
    if (!Esegui_Ping || !pinged_) {
        plat::Show_Message(plat::TMsgKind::Error, shell::LT(162));
        return;
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{L_IP_Address, E_IP1, E_IP2, E_IP3, E_IP4, Label2, Label3,
                                         Label4, L_Ping, Btn_Ping, LPing, Btn_Cancel, Btn_Next})
        w->hide();
    L_Options->move(16, 75);
    CB_Firmware->move(36, 96);
    CB_Read_Firm->move(56, 119);
    CB_Conf->move(36, 142);
    CB_Read_Conf->move(56, 165);
    Btn_Update->move(16, Btn_Update->y());
    for (QWidget* w : std::initializer_list<QWidget*>{L_Options, CB_Firmware, CB_Read_Firm, CB_Conf,
                                                      CB_Read_Conf, Btn_Update})
        w->show();
    // Taken from pinged_, not from the fields, so the saved address is the one the echo answered.
    shell::App().Device_IP_Address = plat::IPv4_Text(*pinged_);
}

void TFBootTCP::LbButton4Click() {
    if (!pinged_) return; // page 2 is only reached after a successful ping
    const int type = shell::Device_Type();
    const shell::TAppState& app = shell::App();
    const compiler::TEthernet_Updater updater = compiler::Ethernet_Updater(type);
    const compiler::TUpdate_Options options{CB_Firmware->isChecked(), CB_Read_Firm->isChecked(),
                                            CB_Conf->isChecked(), CB_Read_Conf->isChecked()};
    const QString program = plat::Join_Path(app.Program_Dir, updater.Program);
    // A model whose updater takes a job file gets the file written under Program_Dir and is
    // started with no parameters; if the save fails, nothing starts.
    if (updater.Job != compiler::TJob_Writer::None) {
        const QDomDocument job = compiler::Build_Ethernet_Job(type, *pinged_, options, BACnetType,
                                                              app.Master_Dir, app.Conf_Dir);
        QString error;
        if (!compiler::Save_Ethernet_Job(job, app.Program_Dir, &error)) {
            // The standard error box with the reason (it names the file); no updater starts.
            plat::Show_Message(plat::TMsgKind::Error, error);
            return;
        }
        shell::Start_Program(program, QString(), 0);
        return;
    }
    // Otherwise the pinged octets and the options become the updater's command line.
    const QStringList args =
        compiler::Updater_Arguments(type, *pinged_, options, app.Master_Dir, app.Conf_Dir);
    shell::Start_Program(program, compiler::Updater_Parameter_Line(args), 0);
}

QDialog* Create_FBootTCP(QWidget* parent) {
    return new TFBootTCP(parent);
}
