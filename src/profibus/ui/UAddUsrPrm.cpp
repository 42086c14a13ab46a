/*
 * Builds the user-parameter dialog, in which a count field sizes a one-column hex grid and OK
 * gathers that many cells for Read_Usr_Prm. The count is worked out again by Usr_Prm_Count each
 * time it is needed, so both the grid size and what OK reads follow the field's current text. On
 * success User_PRM and len_User_PRM hold the bytes for the caller. On failure the error text is
 * shown and the dialog stays open.
 */
#include "profibus/ui/UAddUsrPrm.h"

#include "platform/Dialogs.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/ULanguage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace profibus {

TFAddUsrPrm::TFAddUsrPrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FAddUsrPrm"));
    const auto f = Build_Dialog_Frame(this);
    L_SW_Code = f.L_SW_Code;
    L_SW_Desc = f.L_SW_Desc;
    Btn_OK = f.Btn_OK;
    Btn_Cancel = f.Btn_Cancel;
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    E_Num_Usr_Prm = new QLineEdit(QStringLiteral("0"), this);
    E_Num_Usr_Prm->setObjectName(QStringLiteral("E_Num_Usr_Prm"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ASG_Add_Usr_Prm = New_Hex_Grid(this, QStringLiteral("ASG_Add_Usr_Prm"), 1, true);
    f.body->addWidget(Label2);
    f.body->addWidget(E_Num_Usr_Prm);
    f.body->addWidget(Label1);
    f.body->addWidget(ASG_Add_Usr_Prm, 1);
    // Every change to the count, whether typed or set by code, resizes the grid.
    connect(E_Num_Usr_Prm, &QLineEdit::textChanged, this, &TFAddUsrPrm::E_Num_Usr_PrmChange);
    connect(Btn_OK, &QPushButton::clicked, this, &TFAddUsrPrm::bitbtn1Click);
    setFixedSize(516, 320);
    Set_Lang();
}

void TFAddUsrPrm::Set_Lang() {
    setWindowTitle(shell::LT(352));
    L_SW_Desc->setText(shell::LT(353));
    Label2->setText(shell::LT(354));
    Label1->setText(shell::LT(355));
    Btn_OK->setText(shell::LT(356));
    Btn_Cancel->setText(shell::LT(357));
}

void TFAddUsrPrm::showEvent(QShowEvent* e) {
    // Sizes the grid before the first show, because the constructor sets the initial text before
    // textChanged is connected, so no change signal has run for it.
    E_Num_Usr_PrmChange();
    QDialog::showEvent(e);
}

void TFAddUsrPrm::E_Num_Usr_PrmChange() {
    const auto c = Usr_Prm_Count(E_Num_Usr_Prm->text());
    // The outer call goes on to use c, which was worked out from the text as it was before the
    // clamp.
    if (c.clamp_text) E_Num_Usr_Prm->setText(QString::number(Max_Manual_User_Prm)); // re-enters
    Set_Hex_Rows(ASG_Add_Usr_Prm, c.rows);
}

void TFAddUsrPrm::bitbtn1Click() {
    QStringList cells;
    // The number of cells to read is worked out again from the field here rather than kept from
    // the last change.
    const int n = Usr_Prm_Count(E_Num_Usr_Prm->text()).count;
    for (int j = 0; j < n; ++j)
        cells << Hex_Cell_Text(ASG_Add_Usr_Prm, j);
    const auto entry = Read_Usr_Prm(E_Num_Usr_Prm->text(), cells);
    // The bytes are copied even when the check fails. len_User_PRM changes only on success, so
    // after a refusal the caller still sees the old length.
    User_PRM = entry.User_PRM;
    if (entry.error_text != 0) {
        plat::Show_Error(shell::LT(entry.error_text));
        return;
    }
    len_User_PRM = entry.len_User_PRM;
    accept();
}

} // namespace profibus

QDialog* Create_FAddUsrPrm(QWidget* parent) {
    return new profibus::TFAddUsrPrm(parent);
}
