/*
 * Builds a fixed-size About dialog of absolutely placed labels. It fills four value labels from
 * the table row of the current device type. A left-button release on the picture or on one of the
 * two link labels opens the web or mail address. FormPaint runs from the constructor, from each
 * show and from each paint, so the values and the width follow the device type. It rewrites a
 * label only when its text differs, and it widens the window past its design width of 438 when a
 * label ends beyond it, keeping the web label at the bottom right. Clicks reach the handlers
 * through the dialog's own event filter, which is installed on the picture and both links.
 */
#include "shell/ui/UAbout.h"

#include "platform/Browser.h"
#include "shell/Device_Type.h"
#include "shell/Model_Tables.h"

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

// Places a label by its top left corner and sizes it to its text; a caller that later changes the
// font or text must call adjustSize again, as the link loop and Set_If_Changed do.
QLabel* Add_Label(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(left, top);
    l->adjustSize();
    return l;
}

// FormPaint runs on every paint, so a label is set and resized only when its text really changes;
// repeated calls leave unchanged labels untouched.
void Set_If_Changed(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    label->adjustSize();
}

// The product picture: the maker's initial on a plain badge.
QPixmap Product_Picture() {
    // Same 81 by 81 size as the Image2 label that shows it, one fill colour with a bold 48-pixel
    // letter centred on it.
    QPixmap p(81, 81);
    p.fill(QColor(0x1F, 0x4E, 0x79));
    QPainter painter(&p);
    painter.setPen(Qt::white);
    QFont f = painter.font();
    f.setPixelSize(48);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return p;
}

} // namespace

QString About_Web_Address() {
    return shell::Web_Host();
}

QString About_Mail_Address() {
    return QStringLiteral("info@") + shell::Web_Host().section(QLatin1Char('.'), -2);
}

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FAbout"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About..."));
    // The height stays 152 throughout; only FormPaint may change the width, and only when a value
    // label needs more room.
    setFixedSize(438, 152);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(32, 24, 81, 81);
    Image2->setScaledContents(true);
    Image2->setPixmap(Product_Picture());

    Label1 = Add_Label(this, "Label1", QStringLiteral("Software Plendor "), 128, 24);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    // The new bold 13-pixel font changes the text's size, so adjustSize is repeated for it.
    Label1->setFont(bold);
    Label1->adjustSize();
    Label2 = Add_Label(this, "Label2", QString(), 128, 39);
    Label6 = Add_Label(this, "Label6", QStringLiteral("Software Code : "), 128, 62);
    Label9 = Add_Label(this, "Label9", QString(), 240, 62);
    Label3 = Add_Label(this, "Label3", QStringLiteral("Version :"), 128, 77);
    Label10 = Add_Label(this, "Label10", QString(), 240, 77);
    Label8 = Add_Label(this, "Label8", QStringLiteral("Document Code :"), 128, 93);
    Label12 = Add_Label(this, "Label12", QString(), 240, 93);
    Label4 = Add_Label(this, "Label4", About_Web_Address(), 332, 134);
    Label5 = Add_Label(this, "Label5", About_Mail_Address(), 272, 59);
    Label5->hide();
    // Both links are underlined, blue and show a pointing-hand cursor; adjustSize follows because
    // the underlined font may change the label's size.
    for (QLabel* link : {Label4, Label5}) {
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
        link->setStyleSheet(QStringLiteral("color: blue"));
        link->setCursor(Qt::PointingHandCursor);
        link->adjustSize();
    }
    // The dialog filters these three labels itself; eventFilter turns their left-button releases
    // into the two click handlers.
    for (QLabel* l : {Image2, Label4, Label5})
        l->installEventFilter(this);

    LbButton1 = new QPushButton(QStringLiteral("OK"), this);
    LbButton1->setObjectName(QStringLiteral("LbButton1"));
    LbButton1->setGeometry(32, 115, 81, 22);
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);
    // A first fill, so the values and the width are right before the first show.
    FormPaint();
}

void TFAbout::FormPaint() {
    // The row is looked up anew on each call, so the labels follow whatever device type is
    // current; the description is read as UTF-8, the codes as Latin-1.
    const shell::TModel_Row& row = shell::Model_Plain_Row(shell::Device_Type());
    Set_If_Changed(Label2, QString::fromUtf8(row.about_desc));
    Set_If_Changed(Label9, QString::fromLatin1(row.code));
    Set_If_Changed(Label10, QString::fromLatin1(row.version));
    Set_If_Changed(Label12, QString::fromLatin1(row.doc_code));
    // The window widens when a model's description needs more room than the design gives it;
    // the web label stays at its right edge.
    int need = 438;
    // need starts at the design width and grows to each value label's right edge plus an 8-pixel
    // margin: Label2 at x 128 and 350 wide needs 486, so the window becomes 486 wide.
    for (const QLabel* l : {Label1, Label2, Label9, Label10, Label12})
        need = std::max(need, l->x() + l->width() + 8);
    if (need != width()) setFixedSize(need, 152);
    // The web label keeps its design offset from the right edge (x 332 in a 438-wide window),
    // moving left only if it would end closer than 4 pixels to the edge, and sits 2 pixels above
    // the bottom; at width 486 with a 100-wide label, min(380, 382) puts it at x 380.
    const QPoint web(std::min(332 + width() - 438, width() - Label4->width() - 4),
                     height() - Label4->height() - 2);
    if (Label4->pos() != web) Label4->move(web);
}

// Refreshed before the base class shows the window, so the first frame already has the values and
// width.
void TFAbout::showEvent(QShowEvent* event) {
    FormPaint();
    QDialog::showEvent(event);
}

void TFAbout::paintEvent(QPaintEvent* event) {
    FormPaint();
    QDialog::paintEvent(event);
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release counts as a click; presses and other buttons go on to the base
    // filter.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The picture and the web label both open the home page; returning true keeps the release
        // from the label.
        if (watched == Image2 || watched == Label4) {
            Label4Click();
            return true;
        }
        if (watched == Label5) {
            Label5Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFAbout::Label4Click() {
    // The page comes from the device type, not from the text of the web label.
    plat::Open_Url(shell::Home_Page_Url(shell::Device_Type()));
}

void TFAbout::Label5Click() {
    plat::Open_Url(QStringLiteral("mailto:") + About_Mail_Address());
}

QDialog* Create_FAbout(QWidget* parent) {
    return new TFAbout(parent);
}
