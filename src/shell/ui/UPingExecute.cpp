#include "shell/ui/UPingExecute.h"

#include "platform/Dialogs.h"
#include "platform/Host_Lookup.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "shell/UPingExecute_Core.h"
#include "shell/ui/UPing.h"
#include "shell/ui/Window_List.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

TFPingExecute::TFPingExecute(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPingExecute"));
    setFixedSize(350, 160);

    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setGeometry(0, 0, 350, 56);
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setGeometry(16, 4, 320, 28);
    QFont big = L_SW_Code->font();
    big.setPointSize(16);
    L_SW_Code->setFont(big);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setGeometry(16, 32, 320, 20);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 64, 320, 20);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(16, 88, 140, 24);
    Edit1->setMaxLength(15);

    Btn_Ping = new QPushButton(this);
    Btn_Ping->setObjectName(QStringLiteral("Btn_Ping"));
    Btn_Ping->setGeometry(16, 122, 100, 30);
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setGeometry(234, 122, 100, 30);
    connect(Btn_Ping, &QPushButton::clicked, this, &TFPingExecute::Esegui_Ping);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFPingExecute::reject);

    L_SW_Code->setText(shell::App().Product_Code);
    Set_Lang();
}

void TFPingExecute::Set_Lang() {
    setWindowTitle(shell::LT(97));
    L_SW_Desc->setText(shell::LT(98));
    Label1->setText(shell::LT(99));
    Btn_Ping->setText(shell::LT(100));
    Btn_Cancel->setText(shell::LT(101));
}

void TFPingExecute::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    QString error;
    const auto address = shell::Ping_Proposed_Address(shell::App().Conf_Dir, &error);
    if (address) {
        // The limit of 15 characters is for typing: a longer proposal stands whole rather than
        // being cut into what may read as another address.
        Edit1->setMaxLength(std::max(15, int(address->size())));
        Edit1->setText(*address);
    } else
        plat::Show_Error(error);
}

void TFPingExecute::reject() {
    // No closing while the echo runs: the wait below still owns this window.
    if (busy_) return;
    QDialog::reject();
}

void TFPingExecute::Esegui_Ping() {
    if (busy_) return;
    Ping = 0;
    const QString typed = Edit1->text();
    if (!plat::Parse_IPv4(typed) && !plat::Is_Host_Name(typed.trimmed())) {
        // Neither four decimal numbers 0..255 nor a host name (a mistyped address such as
        // "1.2.3" among them): the error result, nothing is sent or looked up.
        Show_Result(int(shell::TPing_Outcome::Error), 106, 107);
        return;
    }
    busy_ = true;
    Btn_Ping->setEnabled(false);
    Btn_Cancel->setEnabled(false);
    Edit1->setEnabled(false);
    const plat::TEchoResult result = shell::Ping_Host(typed, Echo_Method);
    Edit1->setEnabled(true);
    Btn_Ping->setEnabled(true);
    Btn_Cancel->setEnabled(true);
    busy_ = false;

    const shell::TPing_Outcome outcome = shell::Ping_Outcome(result);
    switch (outcome) {
    case shell::TPing_Outcome::Found:
        Ping = 1;
        Show_Result(0, 102, 103);
        break;
    case shell::TPing_Outcome::Not_Found:
        Ping = 2;
        Show_Result(1, 104, 105);
        break;
    case shell::TPing_Outcome::Error:
        Show_Result(2, 106, 107);
        break;
    }
}

void TFPingExecute::Show_Result(int Tipo, int title, int message) {
    // The program's result box when the window list made one, else a box of this window's own.
    TFPing* box = FPing.data();
    if (!box) box = shell::Window<TFPing>();
    if (!box) box = new TFPing(this);
    FPing = box;
    box->Prepare(Tipo, shell::LT(title), shell::LT(message));
    box->exec();
}

QDialog* Create_FPingExecute(QWidget* parent) {
    return new TFPingExecute(parent);
}
