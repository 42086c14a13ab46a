/*
 * Asks for the name of a new configuration and passes it to New_Configuration. The dialog closes
 * with Accepted only when that call returns 0; otherwise it shows the returned interface text as
 * an error and stays open for another try. Each show by the program clears the name field and
 * gives it the focus.
 */
#include "shell/ui/Unewp.h"

#include "platform/Dialogs.h"
#include "shell/ULanguage.h"
#include "shell/Unewp_Store.h"
#include "shell/ui/Upargen_Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace shell {

TFsaveproj::TFsaveproj(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Fsaveproj"));
    setModal(true);
    ui::Make_Title_Panel(this, 360, &desc_);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(16, 70, 328, 16);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("E_New_Proj"));
    name_->setGeometry(16, 90, 328, 22);
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("Btn_OK"));
    ok_->setGeometry(120, 124, 108, 28);
    // OK is the default button, so Enter in the name field presses it.
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("Btn_Cancel"));
    cancel_->setGeometry(236, 124, 108, 28);
    connect(ok_, &QPushButton::clicked, this, &TFsaveproj::BitBtn1Click);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(360, 160);
    Set_Lang();
}

void TFsaveproj::Set_Lang() {
    setWindowTitle(LT(22));
    desc_->setText(LT(23));
    label1_->setText(LT(24));
    ok_->setText(LT(25));
    cancel_->setText(LT(26));
}

void TFsaveproj::BitBtn1Click() {
    // A non-zero result is the number of the interface text that explains the failure.
    const int text = New_Configuration(name_->text());
    if (text != 0) {
        plat::Show_Error(LT(text));
        return;
    }
    accept();
}

void TFsaveproj::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        name_->clear();
        name_->setFocus();
    }
    QDialog::showEvent(event);
}

} // namespace shell

QDialog* Create_Fsaveproj(QWidget* parent) {
    return new shell::TFsaveproj(parent);
}
