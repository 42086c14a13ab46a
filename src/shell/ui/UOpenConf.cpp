/*
 * A modal dialog lists the configuration folder names found under the projects directory and
 * records the chosen one in Name_Conf. Each show that the program starts reloads SL, refills the
 * list and preselects the active configuration folder, or the first folder when the active one is
 * not listed. A click sets the choice and a double click confirms it. OK accepts only when SL is
 * not empty and the choice is one of its names; otherwise it shows an error and the dialog stays
 * open.
 */
#include "shell/ui/UOpenConf.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/Unewp_Store.h"
#include "shell/ui/Upargen_Widgets.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace shell {

namespace {
// Told when PROJECTS holds no configuration folder to open.
constexpr int Text_No_Configuration = 1161;
// The same for the Lite model, which has no New Configuration step and works on the PROJECTS
// folder itself when no configuration is open.
constexpr int Text_No_Configuration_Lite = 1630;
} // namespace

TFOpenConf::TFOpenConf(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FOpenConf"));
    setModal(true);
    ui::Make_Title_Panel(this, 360, &desc_);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(16, 70, 328, 16);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    // Sorting stays off so the list rows keep SL's order; showEvent selects a row by its index in
    // SL.
    list_->setSortingEnabled(false);
    list_->setGeometry(16, 90, 328, 284);
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("Btn_OK"));
    ok_->setGeometry(120, 386, 108, 28);
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("Btn_Cancel"));
    cancel_->setGeometry(236, 386, 108, 28);
    connect(ok_, &QPushButton::clicked, this, &TFOpenConf::Ok_Click);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemClicked, this, &TFOpenConf::ListBox1Click);
    // A double click goes straight to Ok_Click; the click emitted on the first release has already
    // set Name_Conf.
    connect(list_, &QListWidget::itemDoubleClicked, this, &TFOpenConf::Ok_Click);
    setFixedSize(360, 424);
    Set_Lang();
}

void TFOpenConf::Set_Lang() {
    setWindowTitle(LT(30));
    desc_->setText(LT(31));
    label1_->setText(LT(32));
    ok_->setText(LT(33));
    cancel_->setText(LT(34));
}

void TFOpenConf::Load_Existing_Configuration() {
    SL = shell::Load_Existing_Configuration(App().Projects_Dir);
}

int TFOpenConf::Search_Open_Conf(const QString& snc) const {
    return shell::Search_Open_Conf(SL, snc);
}

void TFOpenConf::ListBox1Click() {
    // Only a mouse click updates Name_Conf; moving the current row with the keyboard leaves the
    // choice as it was.
    if (QListWidgetItem* item = list_->currentItem()) Name_Conf = item->text();
}

void TFOpenConf::Ok_Click() {
    // Without a listed folder there is nothing to open: no folder may become active.
    if (SL.isEmpty() || Search_Open_Conf(Name_Conf) < 0) {
        // The Lite message is used only when no folder exists at all on device type 1006; a name
        // missing from a non-empty list always gets the general message.
        const bool lite = SL.isEmpty() && Device_Type() == 1006;
        plat::Show_Error(LT(lite ? Text_No_Configuration_Lite : Text_No_Configuration));
        return;
    }
    accept();
}

void TFOpenConf::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, such as a restore; reloading only on shows
    // the program starts keeps the user's current choice on those.
    if (!event->spontaneous()) {
        Load_Existing_Configuration();
        list_->clear();
        list_->addItems(SL);
        Name_Conf.clear();
        if (!SL.isEmpty()) {
            // A negative result means the active folder is not listed, and the first folder is
            // taken instead.
            int i = Search_Open_Conf(Active_Configuration_Folder());
            if (i < 0) i = 0;
            list_->setCurrentRow(i);
            Name_Conf = SL[i];
        }
    }
    QDialog::showEvent(event);
}

} // namespace shell

QDialog* Create_FOpenConf(QWidget* parent) {
    return new shell::TFOpenConf(parent);
}
