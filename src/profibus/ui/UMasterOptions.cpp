/*
 * Builds the fixed-size master options window and keeps its time label and Time_Valid_ in step
 * with the two factor edits. A text change in either edit, and each Set_Lang, runs E_Fact1Change,
 * which asks Watchdog_Time_ms whether the factors give a time and Watchdog_Time_Text for the
 * label's text. OK accepts only while that check holds, so the window closes with Accepted only on
 * factors that give a time. The edits start at "0x1E" and "0x0A".
 */
#include "profibus/ui/UMasterOptions.h"

#include "profibus/UMasterOptions_Calc.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "shell/ui/Upargen_Widgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using shell::LT;

using shell::ui::Make;

TFMasterOptions::TFMasterOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FMasterOptions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(336, 189);

    P_Title = Make<QFrame>(this, "P_Title", 0, 0, 336, 45);
    L_SW_Code = Make<QLabel>(P_Title, "L_SW_Code", 8, 4);
    L_SW_Code->setStyleSheet(QStringLiteral("color: grey;"));
    L_SW_Desc = Make<QLabel>(P_Title, "L_SW_Desc", 8, 22);
    QFont bold = L_SW_Desc->font();
    bold.setBold(true);
    L_SW_Desc->setFont(bold);

    Label1 = Make<QLabel>(this, "Label1", 8, 52);
    Label2 = Make<QLabel>(this, "Label2", 16, 74);
    Label5 = Make<QLabel>(this, "Label5", 96, 74);
    E_Fact1 = Make<QLineEdit>(this, "E_Fact1", 8, 92, 64, 22);
    Label3 = Make<QLabel>(this, "Label3", 78, 95);
    E_Fact2 = Make<QLineEdit>(this, "E_Fact2", 90, 92, 64, 22);
    Label4 = Make<QLabel>(this, "Label4", 160, 95);
    Label7 = Make<QLabel>(this, "Label7", 172, 95);
    Label10 = Make<QLabel>(this, "Label10", 196, 95);
    Label6 = Make<QLabel>(this, "Label6", 78, 122);
    Label8 = Make<QLabel>(this, "Label8", 160, 122);
    Label9 = Make<QLabel>(this, "Label9", 172, 122);
    Label11 = Make<QLabel>(this, "Label11", 196, 122);
    Label12 = Make<QLabel>(this, "Label12", 212, 122, 120, 18);
    Label7->setText(QStringLiteral("10"));
    Label9->setText(QStringLiteral("10"));
    Label11->setText(QStringLiteral("="));
    E_Fact1->setText(QStringLiteral("0x1E"));
    E_Fact2->setText(QStringLiteral("0x0A"));

    P_Button = Make<QFrame>(this, "P_Button", 0, 149, 336, 40);
    Btn_OK = Make<QPushButton>(P_Button, "Btn_OK", 160, 6, 80, 28);
    Btn_Cancel = Make<QPushButton>(P_Button, "Btn_Cancel", 248, 6, 80, 28);
    // With neither button auto-default, Enter in a factor edit presses neither OK nor Cancel.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);

    // Both edits share one handler, because the time depends on the pair.
    connect(E_Fact1, &QLineEdit::textChanged, this, [this] { E_Fact1Change(); });
    connect(E_Fact2, &QLineEdit::textChanged, this, [this] { E_Fact1Change(); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { bitbtn1Click(); });
    // Cancel closes at once without checking the factors.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    L_SW_Code->setText(shell::App().Product_Code);
    Set_Lang();
}

void TFMasterOptions::Set_Lang() {
    setWindowTitle(LT(192));
    L_SW_Desc->setText(LT(193));
    Label1->setText(LT(194));
    Label2->setText(LT(195));
    Label5->setText(LT(196));
    Label10->setText(LT(197));
    for (QLabel* x : {Label3, Label4, Label6, Label8})
        x->setText(LT(198));
    Btn_OK->setText(LT(199));
    Btn_Cancel->setText(LT(200));
    // Label12 keeps the fixed 120 x 18 size set in the constructor, so a longer or shorter time
    // text never resizes it.
    for (QLabel* l : findChildren<QLabel*>())
        if (l != Label12) l->adjustSize();
    // Recomputed last, so the label and Time_Valid_ match the edits whenever Set_Lang runs, the
    // constructor's own call included.
    E_Fact1Change();
}

void TFMasterOptions::E_Fact1Change() {
    // The factors are valid exactly when Watchdog_Time_ms gives a value; its number itself is not
    // kept here.
    Time_Valid_ = profibus::Watchdog_Time_ms(E_Fact1->text(), E_Fact2->text()).has_value();
    Label12->setText(profibus::Watchdog_Time_Text(E_Fact1->text(), E_Fact2->text()));
}

void TFMasterOptions::bitbtn1Click() {
    // With invalid factors OK does nothing: the window stays open and Label12 shows the result of
    // the current factors.
    if (Time_Valid_) accept();
}

QDialog* Create_FMasterOptions(QWidget* parent) {
    return new TFMasterOptions(parent);
}
