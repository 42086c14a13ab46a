/*
 * Builds the small ping result box and fills it per use. The constructor places three hidden
 * pictures on the same spot, a word-wrapped message label beside them and a default OK button that
 * accepts the dialog. Prepare then shows at most one picture and sets the message and the window
 * title. Create_FPing returns a new box for the program's window list.
 */
#include "shell/ui/UPing.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// Each picture gets the same 41x41 square at 12,16 and starts hidden, so the three overlap and
// Prepare decides which, if any, is seen.
QLabel* Picture(QWidget* parent, const char* name, QStyle::StandardPixmap which) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(12, 16, 41, 41);
    l->setPixmap(parent->style()->standardIcon(which).pixmap(41, 41));
    l->hide();
    return l;
}
} // namespace

TFPing::TFPing(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPing"));
    // Fixed frame with a title but no title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(250, 98);
    I_P_F = Picture(this, "I_P_F", QStyle::SP_DialogApplyButton);
    I_P_NF = Picture(this, "I_P_NF", QStyle::SP_MessageBoxWarning);
    I_P_E = Picture(this, "I_P_E", QStyle::SP_MessageBoxCritical);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(60, 16, 185, 41);
    Label1->setWordWrap(true);
    LbButton1 = new QPushButton(QStringLiteral("OK"), this);
    LbButton1->setObjectName(QStringLiteral("LbButton1"));
    LbButton1->setGeometry(85, 62, 80, 28);
    LbButton1->setDefault(true);
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);
}

void TFPing::Prepare(int Tipo, const QString& Titolo, const QString& Messaggio) {
    // Each picture tests its own value, so a Tipo such as 3 or -1 hides all three and leaves only
    // the message.
    I_P_F->setVisible(Tipo == 0);
    I_P_NF->setVisible(Tipo == 1);
    I_P_E->setVisible(Tipo == 2);
    Label1->setText(Messaggio);
    setWindowTitle(Titolo);
}

QDialog* Create_FPing(QWidget* parent) {
    return new TFPing(parent);
}
