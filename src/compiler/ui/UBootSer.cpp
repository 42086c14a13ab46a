/*
 * Builds the serial update window, whose texts are fixed, and runs its two steps. The steps page
 * holds six instruction labels, a port box and Connect; the option page is Panel1, a filled panel
 * raised over them while Next and Cancel stay below it. Connect opens the chosen port in Comm1 and
 * sets Com_select only on success. Next requires that flag, switches to Panel1 and closes the
 * port. Execute passes the port text and the check boxes to BootSer_Run and starts the program it
 * returns.
 */
#include "compiler/ui/UBootSer.h"

#include "compiler/UBootTCP_Update.h"
#include "compiler/UBoot_Update.h"
#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "shell/Start_Program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int k_width = 358;
constexpr int k_height = 210;

// The if constexpr keeps setText out of the instantiation for QComboBox and QWidget, which lack
// it; for other types a null text leaves the widget's text unset.
template <class W> W* Make(QWidget* parent, const char* name, const char* text = nullptr) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (!std::is_same_v<W, QComboBox> && !std::is_same_v<W, QWidget>)
        if (text) w->setText(QString::fromUtf8(text));
    return w;
}

// Closes the line but keeps the object, so Comm1 stays non-null until LbButton1Click replaces it.
void Close_Quietly(std::unique_ptr<plat::ISerial_Line>& line) {
    if (line) line->Close();
}

} // namespace

TFBootSer::TFBootSer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FBootSer"));
    setWindowTitle(QStringLiteral("Update Firmware from Serial (RS232)"));

    Label1 = Make<QLabel>(this, "Label1", "Follow this step to update the QH31305 from RS232:");
    Label2 = Make<QLabel>(this, "Label2", "1 - Turn OFF the Device");
    Label3 = Make<QLabel>(this, "Label3", "2 - Insert the Boot Jumper (see the manual)");
    Label4 = Make<QLabel>(this, "Label4", "3 - Select the  COM port and press the connect button");
    Label5 = Make<QLabel>(this, "Label5", "4 - Turn ON the Device");
    Label6 = Make<QLabel>(this, "Label6", "5 - Check the BOOT led. It must blink quickly");
    int widest = 0;
    int top = 10;
    // Label1 sits at x 10 with a 24 px step and the rest at x 24 with a 19 px step, so the tops
    // run 10, 34, 53, 72, 91, 110; each label's right edge plus a 10 px margin feeds widest.
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6}) {
        l->move(l == Label1 ? 10 : 24, top);
        l->adjustSize();
        widest = std::max(widest, l->x() + l->width() + 10);
        top += l == Label1 ? 24 : 19;
    }
    // The steps show whole whatever the font: the window widens when they need it.
    const int width = std::max(k_width, widest);

    CB_Com = Make<QComboBox>(this, "CB_Com");
    CB_Com->setGeometry(24, 136, 170, 24);
    LbButton1 = Make<QPushButton>(this, "LbButton1", "Connect");
    LbButton1->setGeometry(202, 134, 96, 28);

    Panel1 = Make<QWidget>(this, "Panel1");
    // Panel1 reaches down to y 168, past CB_Com (136 to 160) and LbButton1 (134 to 162), and fills
    // its background, so when raised it covers page 1 while the buttons at y 172 stay visible.
    Panel1->setGeometry(0, 0, width, 168);
    Panel1->setAutoFillBackground(true);
    Label7 = Make<QLabel>(Panel1, "Label7", "Update Device Options");
    Label7->setGeometry(10, 10, width - 20, 20);
    CB_Firm = Make<QCheckBox>(Panel1, "CB_Firm", "Firmware");
    CB_Firm->setGeometry(28, 34, width - 40, 22);
    CB_RFirm = Make<QCheckBox>(Panel1, "CB_RFirm", "Read Firmware when finish");
    CB_RFirm->setGeometry(48, 58, width - 60, 22);
    CB_Proj = Make<QCheckBox>(Panel1, "CB_Proj", "Project");
    CB_Proj->setGeometry(28, 82, width - 40, 22);
    CB_RProj = Make<QCheckBox>(Panel1, "CB_RProj", "Read Project when finish");
    CB_RProj->setGeometry(48, 106, width - 60, 22);
    for (QCheckBox* c : {CB_Firm, CB_RFirm, CB_Proj, CB_RProj})
        c->setChecked(true);
    LbButton4 = Make<QPushButton>(Panel1, "LbButton4", "Execute update firmware");
    LbButton4->setGeometry(10, 134, 200, 28);
    Panel1->hide();

    LbButton2 = Make<QPushButton>(this, "LbButton2", "Next");
    // Right-aligned: with width 358, Cancel starts at 250 and leaves 12 px on the right, and Next
    // starts at 146, 8 px to its left.
    LbButton2->setGeometry(width - 212, k_height - 38, 96, 28);
    LbButton3 = Make<QPushButton>(this, "LbButton3", "Cancel");
    LbButton3->setGeometry(width - 108, k_height - 38, 96, 28);
    setFixedSize(width, k_height);

    connect(LbButton1, &QPushButton::clicked, this, &TFBootSer::LbButton1Click);
    connect(LbButton2, &QPushButton::clicked, this, &TFBootSer::LbButton2Click);
    connect(LbButton3, &QPushButton::clicked, this, &TFBootSer::reject);
    connect(LbButton4, &QPushButton::clicked, this, &TFBootSer::LbButton4Click);
    // The ports are listed when the window is shown.
}

TFBootSer::~TFBootSer() {
    Close_Quietly(Comm1);
}

void TFBootSer::Fill_Ports() {
    const QString before = CB_Com->currentText();
    CB_Com->clear();
    for (const QString& device : shell::List_COM_Ports())
        CB_Com->addItem(compiler::Port_Display_Name(device));
    // The previous choice is kept when its display text is still listed; otherwise the first port
    // is chosen, or none when the list is empty.
    const int again = CB_Com->findText(before);
    CB_Com->setCurrentIndex(again >= 0 ? again : (CB_Com->count() > 0 ? 0 : -1));
}

void TFBootSer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing by the program goes back to the steps and clears Com_select, so Connect must
    // succeed again before Next.
    if (event->spontaneous()) return;
    Panel1->hide();
    Com_select = false;
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6})
        l->show();
    Fill_Ports();
}

void TFBootSer::LbButton1Click() {
    // Cleared before the attempt so that a failed open leaves Next refusing.
    Com_select = false;
    Close_Quietly(Comm1);
    Comm1 = plat::New_Serial_Line();
    QString error;
    if (!Comm1->Open_With_DTR(CB_Com->currentText(), &error)) {
        plat::Show_Error(QStringLiteral("Error!! Com Port cannot be open."));
        return;
    }
    Com_select = true;
}

void TFBootSer::LbButton2Click() {
    if (!Com_select) {
        plat::Show_Error(QStringLiteral("Select one port."));
        return;
    }
    Panel1->move(0, 0);
    Panel1->raise();
    Panel1->show();
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6})
        l->hide();
    // The tested line is closed here so that this window no longer holds the port when the updater
    // is started on it.
    Close_Quietly(Comm1);
}

void TFBootSer::LbButton4Click() {
    // While busy_ is set, repeat clicks return at once and done ignores close requests.
    if (busy_) return;
    busy_ = true;
    const shell::TAppState& app = shell::App();
    const compiler::TUpdate_Options options{CB_Firm->isChecked(), CB_RFirm->isChecked(),
                                            CB_Proj->isChecked(), CB_RProj->isChecked()};
    const compiler::TBoot_Run run = compiler::BootSer_Run(
        CB_Com->currentText(), options, app.Program_Dir, app.Master_Dir, app.Conf_Dir);
    shell::Start_Program(run.Program, compiler::Updater_Parameter_Line(run.Arguments), 0);
    busy_ = false;
}

void TFBootSer::done(int result) {
    if (busy_) return;
    // reject and accept both end here, so every close releases the port.
    Close_Quietly(Comm1);
    QDialog::done(result);
}

QDialog* Create_FBootSer(QWidget* parent) {
    return new TFBootSer(parent);
}
