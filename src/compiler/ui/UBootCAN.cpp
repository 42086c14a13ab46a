/*
 * Builds the two-page CAN update window on one fixed client area and drives it. The constructor
 * makes every widget a child of the dialog, takes the title, option boxes and buttons from the
 * shared panel helpers, and sets the texts once. Each showing by the program refills the port list
 * and returns to page 1. Next checks that a port is chosen, lays out page 2 and swaps the visible
 * set. Update turns the port, the bit-rate index and the four check boxes into the model's CAN
 * updater command line.
 */
#include "compiler/ui/UBootCAN.h"
#include "compiler/ui/UBoot_Panels.h"

#include "compiler/UBootCAN_Update.h"
#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "shell/Device_Type.h"
#include "shell/Start_Program.h"
#include "shell/ULanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include <initializer_list>

namespace {
// Creates a widget with parent as its Qt parent, so the dialog deletes it, and gives it an object
// name for lookup by objectName.
template <class W> W* Make(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

TFBootCAN::TFBootCAN(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FBootCAN"));
    // One client area for both pages.
    setFixedSize(350, 233);

    const compiler::TUpdate_Title title = compiler::Make_Update_Title(this);
    P_Title = title.Panel;
    L_SW_Code = title.Code;
    L_SW_Desc = title.Desc;

    L_COM_List = Make<QLabel>(this, "L_COM_List");
    L_COM_List->resize(320, 18);
    CB_Com = Make<QComboBox>(this, "CB_Com");
    CB_Com->resize(150, 24);
    Btn_COM_List = Make<QPushButton>(this, "Btn_COM_List");
    Btn_COM_List->resize(30, 30);
    Btn_COM_List->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    L_Baud = Make<QLabel>(this, "L_Baud");
    L_Baud->resize(320, 18);
    CB_CAN_Search = Make<QComboBox>(this, "CB_CAN_Search");
    CB_CAN_Search->resize(185, 24);

    const compiler::TUpdate_Option_Boxes options = compiler::Make_Update_Option_Boxes(this, 280);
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

    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBootCAN::reject);
    connect(Btn_COM_List, &QPushButton::clicked, this, &TFBootCAN::Btn_COM_ListClick);
    connect(Btn_Next, &QPushButton::clicked, this, &TFBootCAN::Btn_NextClick);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBootCAN::Btn_UpdateClick);

    L_SW_Code->setText(shell::App().Product_Code);
    Set_Lang();
}

void TFBootCAN::Set_Lang() {
    using shell::LT;
    setWindowTitle(LT(944));
    L_SW_Desc->setText(LT(945));
    Btn_COM_List->setToolTip(LT(946));
    L_COM_List->setText(LT(947));
    L_Baud->setText(LT(948));
    // Cleared first so that a second run of Set_Lang does not append a second copy of the bit-rate
    // list; item i is CAN_Bit_Rate_Texts[i], and that index is what Btn_UpdateClick passes on.
    CB_CAN_Search->clear();
    for (int text : compiler::CAN_Bit_Rate_Texts)
        CB_CAN_Search->addItem(LT(text));
    CB_CAN_Search->setCurrentIndex(0);
    L_Options->setText(LT(961));
    CB_Firmware->setText(LT(962));
    CB_Read_Firm->setText(LT(963));
    CB_Conf->setText(LT(964));
    CB_Read_Conf->setText(LT(965));
    Btn_Cancel->setText(LT(966));
    Btn_Next->setText(LT(967));
    Btn_Update->setText(LT(968));
}

QStringList TFBootCAN::EnumPorts() {
    return shell::List_COM_Ports();
}

void TFBootCAN::update_ComPort() {
    CB_Com->clear();
    CB_Com->addItems(EnumPorts());
    CB_Com->setCurrentIndex(CB_Com->count() > 0 ? 0 : -1);
}

// The two lists are disjoint, so each call shows one page and hides the other; the title and
// button panel are in neither list and stay as they are. Both pages use the area from y 75 down,
// which is why they never show together.
void TFBootCAN::Show_Page(bool options) {
    for (QWidget* w : std::initializer_list<QWidget*>{L_COM_List, CB_Com, Btn_COM_List, L_Baud,
                                                      CB_CAN_Search, Btn_Cancel, Btn_Next})
        w->setVisible(!options);
    for (QWidget* w : std::initializer_list<QWidget*>{L_Options, CB_Firmware, CB_Read_Firm, CB_Conf,
                                                      CB_Read_Conf, Btn_Update})
        w->setVisible(options);
}

void TFBootCAN::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only showings asked for by the program reset the window; a spontaneous show from the window
    // system, such as restoring a minimised window, keeps the current page and port.
    if (event->spontaneous()) return;
    update_ComPort();
    L_COM_List->move(16, 75);
    CB_Com->move(36, 97);
    Btn_COM_List->move(191, 94);
    L_Baud->move(16, 136);
    CB_CAN_Search->move(36, 158);
    Show_Page(false);
}

void TFBootCAN::Btn_COM_ListClick() {
    update_ComPort();
}

void TFBootCAN::Btn_NextClick() {
    // An empty port list leaves currentText empty, so page 2 is never reached without a port.
    if (CB_Com->currentText().isEmpty()) {
        plat::Show_Message(plat::TMsgKind::Error, shell::LT(969));
        return;
    }
    L_Options->move(16, 75);
    CB_Firmware->move(36, 96);
    CB_Read_Firm->move(56, 119);
    CB_Conf->move(36, 142);
    CB_Read_Conf->move(56, 165);
    Btn_Update->move(16, Btn_Update->y());
    Show_Page(true);
}

void TFBootCAN::Btn_UpdateClick() {
    const int type = shell::Device_Type();
    const auto updater = compiler::CAN_Updater(type);
    const QString port = CB_Com->currentText();
    // With no updater for this model, or no port, the click does nothing and shows no message.
    if (!updater || port.isEmpty()) return;
    const shell::TAppState& app = shell::App();
    const compiler::TUpdate_Options options{CB_Firmware->isChecked(), CB_Read_Firm->isChecked(),
                                            CB_Conf->isChecked(), CB_Read_Conf->isChecked()};
    // The bit rate goes as the combo's index, not its text, so the list order in
    // CAN_Bit_Rate_Texts is what the updater arguments rely on.
    const QStringList args = compiler::CAN_Updater_Arguments(
        type, port, CB_CAN_Search->currentIndex(), options, app.Master_Dir, app.Conf_Dir);
    shell::Start_Program(plat::Join_Path(app.Program_Dir, updater->Program),
                         compiler::Updater_Parameter_Line(args), 0);
}

QDialog* Create_FBootCAN(QWidget* parent) {
    return new TFBootCAN(parent);
}
