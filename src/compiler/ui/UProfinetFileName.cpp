/*
 * Builds and runs the file-name window. The shared dialog frame supplies the title, body and
 * button panels, and a grid in the body shows the two fixed parts around the user edit. OK accepts
 * only a user part that passes the check. Prepare must come before each showing, since it fills
 * the fixed labels and clears the edit. Set_Lang and Prepare both end in Fit, so the size follows
 * the new texts.
 */
#include "compiler/ui/UProfinetFileName.h"

#include "compiler/UProfinetXML.h"
#include "platform/Dialogs.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/ULanguage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace compiler {

namespace {

// The window's smallest size in pixels, which Fit only grows; the edit is never narrower than
// k_edit_width.
constexpr int k_width = 532;
constexpr int k_height = 193;
constexpr int k_edit_width = 267;

QLabel* New_Label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TFProfinetFileName::TFProfinetFileName(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FProfinetFileName"));
    const profibus::TDialog_Frame f = profibus::Build_Dialog_Frame(this);
    L_SW_Code = f.L_SW_Code;
    L_SW_Desc = f.L_SW_Desc;
    // The title and button panels are taken as the parents of the frame's labels and buttons.
    P_Title = L_SW_Code->parentWidget();
    Btn_OK = f.Btn_OK;
    Btn_Cancel = f.Btn_Cancel;
    P_Button = Btn_OK->parentWidget();
    P_Button->setObjectName(QStringLiteral("P_Button"));

    Label1 = New_Label(this, "Label1");
    Label2 = New_Label(this, "Label2");
    Label4 = New_Label(this, "Label4");
    Label5 = New_Label(this, "Label5");
    L_XML_Fix1 = New_Label(this, "L_XML_Fix1");
    L_XML_Fix2 = New_Label(this, "L_XML_Fix2");
    E_XML_User = new QLineEdit(this);
    E_XML_User->setObjectName(QStringLiteral("E_XML_User"));
    E_XML_User->setMinimumWidth(k_edit_width);

    // The first fixed part, the user part and the second fixed part side by side, each under
    // its heading; the columns take the width their texts need.
    auto* grid = new QGridLayout();
    // Row 0 has Label1 across all three columns, row 1 the three headings, row 2 fixed part, edit,
    // fixed part. Only column 1 stretches, so any extra width goes to the edit.
    grid->setHorizontalSpacing(2);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Label4, 1, 1);
    grid->addWidget(Label5, 1, 2);
    grid->addWidget(L_XML_Fix1, 2, 0);
    grid->addWidget(E_XML_User, 2, 1);
    grid->addWidget(L_XML_Fix2, 2, 2);
    grid->setColumnStretch(1, 1);
    f.body->addLayout(grid);
    // The stretch keeps the grid at the top when the window is taller than its contents need.
    f.body->addStretch(1);

    // OK runs the check instead of closing at once; as the default button it is also pressed by
    // Enter in the edit.
    connect(Btn_OK, &QPushButton::clicked, this, &TFProfinetFileName::bitbtn1Click);
    Btn_OK->setDefault(true);
    Set_Lang();
}

void TFProfinetFileName::Set_Lang() {
    setWindowTitle(shell::LT(108));
    L_SW_Desc->setText(shell::LT(109));
    Label1->setText(shell::LT(110));
    Label2->setText(shell::LT(111));
    Label4->setText(shell::LT(112));
    Label5->setText(shell::LT(113));
    Btn_OK->setText(shell::LT(114));
    Btn_Cancel->setText(shell::LT(115));
    Fit();
}

void TFProfinetFileName::Prepare(const QString& fix1, const QString& fix2) {
    L_XML_Fix1->setText(fix1);
    E_XML_User->clear();
    L_XML_Fix2->setText(fix2);
    Fit();
}

void TFProfinetFileName::bitbtn1Click() {
    // The check returns a text number, 0 for an accepted part; any other number is shown as that
    // language text, and the window stays open for another try.
    if (const int refusal = Check_GSDML_User_Part(E_XML_User->text())) {
        plat::Show_Error(shell::LT(refusal));
        return;
    }
    accept();
}

void TFProfinetFileName::Fit() {
    // Activated first so the hint reflects the texts just set; a hint of 600 x 150 gives a fixed
    // size of 600 x 193.
    layout()->activate();
    const QSize hint = layout()->totalSizeHint();
    setFixedSize(std::max(k_width, hint.width()), std::max(k_height, hint.height()));
    // Lay every panel out now, so that the controls have their sizes before the first showing.
    QList<QLayout*> layouts{layout()};
    // findChildren searches all levels, so layouts of nested panels are laid out too.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->layout()) layouts << w->layout();
    for (QLayout* l : layouts) {
        l->invalidate();
        l->activate();
    }
}

} // namespace compiler

// The new window has parent as its only owner.
QDialog* Create_FProfinetFileName(QWidget* parent) {
    return new compiler::TFProfinetFileName(parent);
}
