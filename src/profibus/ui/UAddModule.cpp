/*
 * Builds the dialog for entering a module by hand: a shared frame supplies the title labels and
 * the two buttons, and a name field and a hex grid are added below them. OK reads the grid's cells
 * through Read_Conf_Module. The identifier bytes, their length and the cleared Input and Output
 * are left in public fields for the caller to read after the dialog is accepted.
 */
#include "profibus/ui/UAddModule.h"

#include "platform/Dialogs.h"
#include "platform/Quoted_Text.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/ULanguage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace profibus {

TFAddModule::TFAddModule(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FAddModule"));
    const auto f = Build_Dialog_Frame(this);
    L_SW_Code = f.L_SW_Code;
    L_SW_Desc = f.L_SW_Desc;
    Btn_OK = f.Btn_OK;
    Btn_Cancel = f.Btn_Cancel;
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    E_Desc_Mod = new QLineEdit(QStringLiteral("E_Desc_Mod"), this);
    E_Desc_Mod->setObjectName(QStringLiteral("E_Desc_Mod"));
    // The network file holds a module name of at most this length (shell::Net_Profi_Bound).
    E_Desc_Mod->setMaxLength(static_cast<int>(plat::Name_Length_Limit));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ASG_Add_Mod = New_Hex_Grid(this, QStringLiteral("ASG_Add_Mod"), 2, true);
    f.body->addWidget(Label2);
    f.body->addWidget(E_Desc_Mod);
    f.body->addWidget(Label1);
    f.body->addWidget(ASG_Add_Mod, 1);
    connect(Btn_OK, &QPushButton::clicked, this, &TFAddModule::bitbtn1Click);
    setFixedSize(485, 286);
    Set_Lang();
}

void TFAddModule::Set_Lang() {
    setWindowTitle(shell::LT(359));
    L_SW_Desc->setText(shell::LT(360));
    Label2->setText(shell::LT(361));
    Label1->setText(shell::LT(362));
    Btn_OK->setText(shell::LT(363));
    Btn_Cancel->setText(shell::LT(364));
}

void TFAddModule::showEvent(QShowEvent* e) {
    // Sets the grid back to two rows each time the dialog is shown, before Qt shows it.
    Set_Hex_Rows(ASG_Add_Mod, 2);
    QDialog::showEvent(e);
}

void TFAddModule::bitbtn1Click() {
    QStringList cells;
    // Reads the first Add_Module_Cells cells by index, in order.
    for (int k = 0; k < Add_Module_Cells; ++k)
        cells << Hex_Cell_Text(ASG_Add_Mod, k);
    const auto entry = Read_Conf_Module(cells);
    Conf_Module = entry.Conf_Module;
    // Text 365 zeroes the length; on any other error, or none, the parsed length is kept. The
    // bytes are copied in every case.
    len_Conf_Mod = entry.error_text == 365 ? 0 : entry.len_Conf_Mod;
    // Both are cleared on every press, whether or not the check passes.
    Input = 0;
    Output = 0;
    // On an error the message is shown and the dialog stays open, so the cells can be corrected
    // and OK pressed again.
    if (entry.error_text != 0) {
        plat::Show_Error(shell::LT(entry.error_text));
        return;
    }
    accept();
}

} // namespace profibus

QDialog* Create_FAddModule(QWidget* parent) {
    return new profibus::TFAddModule(parent);
}
