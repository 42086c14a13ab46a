/*
 * Builds the module position window on the frame from Build_Dialog_Frame (title labels, OK, Cancel
 * and a body layout) and adds a centred label and a non-editable choice list to the body. CB_Pos
 * starts empty. Only OK is connected here.
 */
#include "profibus/ui/UMoveModule.h"

#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/ULanguage.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace profibus {

TFMoveModule::TFMoveModule(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FMoveModule"));
    const auto f = Build_Dialog_Frame(this);
    L_SW_Code = f.L_SW_Code;
    L_SW_Desc = f.L_SW_Desc;
    Btn_OK = f.Btn_OK;
    Btn_Cancel = f.Btn_Cancel;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    CB_Pos = new QComboBox(this);
    CB_Pos->setObjectName(QStringLiteral("CB_Pos"));
    CB_Pos->setEditable(false);
    f.body->addWidget(Label1);
    f.body->addWidget(CB_Pos);
    // OK only accepts; the chosen entry of CB_Pos stays there for whoever ran the window to read.
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(305, 167);
    Set_Lang();
}

void TFMoveModule::Set_Lang() {
    setWindowTitle(shell::LT(347));
    L_SW_Desc->setText(shell::LT(348));
    Label1->setText(shell::LT(349));
    Btn_OK->setText(shell::LT(350));
    Btn_Cancel->setText(shell::LT(351));
}

} // namespace profibus

QDialog* Create_FMoveModule(QWidget* parent) {
    return new profibus::TFMoveModule(parent);
}
