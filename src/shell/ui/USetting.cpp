/*
 * Builds the Software Options dialog as three pages that share one area between a title panel and
 * an OK/Cancel row. Show_Page_Of makes one page visible and sets the matching description. The
 * language page lists the offered languages six to a page, in two columns of three, with Prev/Next
 * turners; a click on a flag or a name asks for confirmation, loads that language and relabels the
 * windows. The connection page mirrors the two stored options, and OK writes them back and starts
 * or stops the main window's update timer. busy_ is set while the version check runs and turns
 * away page changes, OK and closing.
 */
#include "shell/ui/USetting.h"

#include "platform/Browser.h"
#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Model_Tables.h"
#include "shell/ULanguage.h"
#include "shell/USetting_Version.h"
#include "shell/ui/UPlendoreFirmWare.h"
#include "shell/ui/Window_List.h"

#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int k_width = 500;
constexpr int k_height = 354;
constexpr int k_title_height = 65;
constexpr int k_button_height = 40;
// Language slots per page; the paging arithmetic below also writes this 6 as a literal, so the two
// must change together.
constexpr int k_slots = 6;
// Width of the page turners at the page's left and right edges.
constexpr int k_turner_width = 84;

// Creates a W owned by parent, so Qt deletes it with the parent, and gives it the object name the
// window's lookups use.
template <class W> W* Make(QWidget* parent, const QString& name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// Drops the last four characters, the ".lng" of the offered names: "Italiano.lng" gives
// "Italiano".
QString Language_Of(const QString& fileName) {
    return fileName.left(fileName.size() - 4);
}

// Shows the text in the label, cut with an ellipsis where it is wider than the label (never
// within a character), and the whole language name as the label's tooltip.
void Show_Name(QLabel* label, const QString& text, const QString& name) {
    // contentsRect leaves out the margins, so the text is cut to the width really available;
    // elidedText returns the text unchanged when it fits.
    const int width = label->contentsRect().width();
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, width));
    label->setToolTip(name);
}

} // namespace

// Lays out every page with fixed geometry and wires the controls. It shows the Main page before
// calling Set_Lang, because Set_Lang picks the description from page_.
TFSetting::TFSetting(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FSetting"));
    setFixedSize(k_width, k_height);
    // The pages fill what the title panel and the button row leave: 354 - 65 - 40 = 249 pixels.
    const int pageHeight = k_height - k_title_height - k_button_height;

    P_Title = Make<QWidget>(this, QStringLiteral("P_Title"));
    P_Title->setGeometry(0, 0, k_width, k_title_height);
    L_SW_Code = Make<QLabel>(P_Title, QStringLiteral("L_SW_Code"));
    L_SW_Code->setGeometry(16, 4, 400, 30);
    QFont big = L_SW_Code->font();
    big.setPointSize(16);
    L_SW_Code->setFont(big);
    L_SW_Code->setStyleSheet(QStringLiteral("color: grey"));
    L_SW_Desc = Make<QLabel>(P_Title, QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setGeometry(16, 38, 400, 20);
    Btn_Home = Make<QPushButton>(P_Title, QStringLiteral("Btn_Home"));
    Btn_Home->setGeometry(444, 14, 40, 36);
    Btn_Home->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));

    P_Main = Make<QWidget>(this, QStringLiteral("P_Main"));
    P_Main->setGeometry(0, k_title_height, k_width, pageHeight);
    Btn_Language = Make<QPushButton>(P_Main, QStringLiteral("Btn_Language"));
    Btn_Language->setGeometry(130, 60, 240, 40);
    Btn_Conn_Opz = Make<QPushButton>(P_Main, QStringLiteral("Btn_Conn_Opz"));
    Btn_Conn_Opz->setGeometry(130, 130, 240, 40);

    P_Lang = Make<QWidget>(this, QStringLiteral("P_Lang"));
    P_Lang->setGeometry(0, k_title_height, k_width, pageHeight);
    Btn_Prev = Make<QPushButton>(P_Lang, QStringLiteral("Btn_Prev"));
    Btn_Prev->setGeometry(0, 0, k_turner_width, pageHeight);
    Btn_Next = Make<QPushButton>(P_Lang, QStringLiteral("Btn_Next"));
    Btn_Next->setGeometry(k_width - k_turner_width, 0, k_turner_width, pageHeight);
    Label1 = Make<QLabel>(P_Lang, QStringLiteral("Label1"));
    // Label1 sits between the turners: 500 - 2 * 84 - 12 = 320 pixels wide.
    Label1->setGeometry(k_turner_width + 6, 8, k_width - 2 * k_turner_width - 12, 20);
    Label1->setTextFormat(Qt::PlainText);
    for (int k = 0; k < k_slots; ++k) {
        // Slots 0-2 form the left column at x 90 and slots 3-5 the right column at x 256; their
        // rows are at y 36, 94 and 152 (36 + (k % 3) * 58).
        const int left = k < 3 ? k_turner_width + 6 : k_width / 2 + 6;
        const int top = 36 + (k % 3) * 58;
        I_L[k] = Make<QLabel>(P_Lang, QStringLiteral("I_L%1").arg(k + 1));
        I_L[k]->setGeometry(left, top, 48, 48);
        I_L[k]->setScaledContents(true);
        L_L[k] = Make<QLabel>(P_Lang, QStringLiteral("L_L%1").arg(k + 1));
        // Each name is 250 - 84 - 66 = 100 wide, so the right column ends at 410, before the right
        // turner at 416.
        L_L[k]->setGeometry(left + 54, top + 14, k_width / 2 - k_turner_width - 66, 20);
        L_L[k]->setTextFormat(Qt::PlainText);
        // Both the flag and the name of a slot take clicks: eventFilter maps a left-button release
        // on either one to the slot's number.
        for (QLabel* l : {I_L[k], L_L[k]}) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
    }
    Label7 = Make<QLabel>(P_Lang, QStringLiteral("Label7"));
    Label7->setGeometry(k_turner_width + 6, pageHeight - 28, k_width - 2 * k_turner_width - 12, 20);
    Label7->setAlignment(Qt::AlignCenter);

    P_Con_Opz = Make<QWidget>(this, QStringLiteral("P_Con_Opz"));
    P_Con_Opz->setGeometry(0, k_title_height, k_width, pageHeight);
    CB_En_Con = Make<QCheckBox>(P_Con_Opz, QStringLiteral("CB_En_Con"));
    CB_En_Con->setGeometry(40, 30, 420, 22);
    CB_Update = Make<QCheckBox>(P_Con_Opz, QStringLiteral("CB_Update"));
    CB_Update->setGeometry(64, 60, 396, 22);
    Btn_Check_Update = Make<QPushButton>(P_Con_Opz, QStringLiteral("Btn_Check_Update"));
    Btn_Check_Update->setGeometry(40, 100, 240, 30);
    LL_Check_Update = Make<QLabel>(P_Con_Opz, QStringLiteral("LL_Check_Update"));
    LL_Check_Update->setGeometry(40, 144, 420, 20);
    LL_Check_Update->setTextFormat(Qt::RichText);
    // The label opens no link itself; linkActivated goes to LL_Check_UpdateLinkClick, which
    // ignores the link text and opens the download address of the device type.
    LL_Check_Update->setOpenExternalLinks(false);

    P_Button = Make<QWidget>(this, QStringLiteral("P_Button"));
    P_Button->setGeometry(0, k_height - k_button_height, k_width, k_button_height);
    Btn_OK = Make<QPushButton>(P_Button, QStringLiteral("Btn_OK"));
    Btn_OK->setGeometry(290, 6, 96, 28);
    Btn_Cancel = Make<QPushButton>(P_Button, QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setGeometry(394, 6, 96, 28);

    // The three page buttons share one handler and the two turners share another; each lambda
    // passes the button that was clicked, so the handler can tell which one it was.
    for (QPushButton* b : {Btn_Language, Btn_Conn_Opz, Btn_Home})
        connect(b, &QPushButton::clicked, this, [this, b] { Btn_LanguageClick(b); });
    for (QPushButton* b : {Btn_Prev, Btn_Next})
        connect(b, &QPushButton::clicked, this, [this, b] { Btn_NextClick(b); });
    // clicked fires only on a user click and not on setChecked, so Mirror_Options calls
    // Update_CheckBox itself.
    for (QCheckBox* c : {CB_En_Con, CB_Update})
        connect(c, &QCheckBox::clicked, this, &TFSetting::Update_CheckBox);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSetting::Btn_Check_UpdateClick);
    connect(LL_Check_Update, &QLabel::linkActivated, this, &TFSetting::LL_Check_UpdateLinkClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFSetting::LbButton2Click);
    // Cancel goes through the overridden reject, so it is refused while busy_ is set.
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFSetting::reject);

    Show_Page_Of(TPage::Main);
    L_SW_Code->setText(shell::App().Product_Code);
    Set_Lang();
}

void TFSetting::Set_Lang() {
    setWindowTitle(shell::LT(367));
    // The description follows the page shown: 390 for languages, 391 for connection options, 368
    // for the main page.
    L_SW_Desc->setText(shell::LT(page_ == TPage::Lang ? 390 : page_ == TPage::Con_Opz ? 391 : 368));
    Btn_Language->setText(shell::LT(369));
    Btn_Conn_Opz->setText(shell::LT(370));
    Show_Language_Name();
    // Ceiling division by six: 7 languages give (7 + 5) / 6 = 2 pages, 6 give 1. SL_Languages
    // stays empty until the language page has been opened, and then the counter is left blank.
    const int pages = (int(SL_Languages.size()) + 5) / 6;
    Label7->setText(pages > 0 ? Page_Text(Show_Page, pages) : QString());
    Btn_Prev->setText(shell::LT(374));
    Btn_Prev->setToolTip(shell::LT(375));
    Btn_Next->setText(shell::LT(376));
    Btn_Next->setToolTip(shell::LT(377));
    CB_En_Con->setText(shell::LT(378));
    CB_Update->setText(shell::LT(379));
    Btn_Check_Update->setText(shell::LT(380));
    Btn_Home->setToolTip(shell::LT(381));
    Btn_OK->setText(shell::LT(382));
    Btn_Cancel->setText(shell::LT(383));
}

// Joins texts 372 and 373 around the two numbers: page 2 of 3 gives LT(372) + "2" + LT(373) + "3".
QString TFSetting::Page_Text(int page, int pages) const {
    return shell::LT(372) + QString::number(page) + shell::LT(373) + QString::number(pages);
}

void TFSetting::Show_Page_Of(TPage page) {
    page_ = page;
    P_Main->setVisible(page == TPage::Main);
    P_Lang->setVisible(page == TPage::Lang);
    P_Con_Opz->setVisible(page == TPage::Con_Opz);
    // Home leads only to the Main page, so it is hidden there.
    Btn_Home->setVisible(page != TPage::Main);
    L_SW_Desc->setText(shell::LT(page == TPage::Lang ? 390 : page == TPage::Con_Opz ? 391 : 368));
}

// Copies the stored options into the boxes, which discards ticks left by an earlier Cancel, and
// then refreshes which boxes are enabled.
void TFSetting::Mirror_Options() {
    CB_En_Con->setChecked(shell::App().Enable_Internet);
    CB_Update->setChecked(shell::App().Enable_Update);
    Update_CheckBox();
}

void TFSetting::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show that comes from the window system, such as a restore, keeps the page and the ticks;
    // only a show by the program resets them.
    if (event->spontaneous()) return;
    Show_Page_Of(TPage::Main);
    Mirror_Options();
}

void TFSetting::Btn_LanguageClick(QWidget* button) {
    if (busy_) return;
    if (button == Btn_Language) {
        Show_Page_Of(TPage::Lang);
        Create_Lang_List();
    } else if (button == Btn_Conn_Opz) {
        Show_Page_Of(TPage::Con_Opz);
        // The result link of an earlier check is hidden on each visit to the page.
        LL_Check_Update->hide();
        Mirror_Options();
    } else if (button == Btn_Home) {
        Show_Page_Of(TPage::Main);
    }
}

// The update option needs internet access, and the check button needs the update option: unticking
// CB_En_Con disables both, even while CB_Update stays ticked.
void TFSetting::Update_CheckBox() {
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSetting::Create_Lang_List() {
    // The built-in English is always among the languages: a way back from any language file,
    // and the one language of an install without language files.
    SL_Languages = shell::Language_Offer_List(shell::App().Language_Dir);
    // Each opening of the language page rebuilds the list and starts again at page 1.
    Show_Page = 1;
    Update_Lang_Page(1);
}

void TFSetting::Update_Lang_Page(int Num_Page) {
    const int count = int(SL_Languages.size());
    const int pages = (count + 5) / 6;
    Show_Language_Name();
    Label7->setText(Page_Text(Num_Page, pages));
    // Prev is hidden on page 1 and Next on the last page; with a single page both are hidden.
    Btn_Prev->setVisible(Num_Page != 1);
    Btn_Next->setVisible(Num_Page != pages);
    // Slots used on this page: with 14 languages, page 3 gives min(6, 14 - 12) = 2, so slots 3-6
    // are hidden.
    const int n = std::min(6, count - (Num_Page - 1) * 6);
    const QString dir = shell::App().Language_Dir;
    for (int k = 0; k < k_slots; ++k) {
        const bool used = k < n;
        L_L[k]->setVisible(used);
        I_L[k]->setVisible(used);
        if (!used) continue;
        const QString name = Language_Of(SL_Languages[(Num_Page - 1) * 6 + k]);
        Show_Name(L_L[k], name, name);
        QPixmap flag;
        // Looks for the language's own bitmap without regard to case, then for DefaultFlag.bmp; a
        // missing file or one that fails to load leaves the pixmap null.
        const QString own = plat::Find_File_Ignoring_Case(dir, name + QStringLiteral(".bmp"));
        if (!own.isEmpty()) flag.load(own);
        if (flag.isNull()) {
            const QString fallback =
                plat::Find_File_Ignoring_Case(dir, QStringLiteral("DefaultFlag.bmp"));
            if (!fallback.isEmpty()) flag.load(fallback);
        }
        I_L[k]->setPixmap(flag);
        // With no flag at all, the image slot stays hidden and only the name shows.
        I_L[k]->setVisible(!flag.isNull());
    }
}

// Keeps Show_Page within 1..pages; a click past either end only redraws the same page.
void TFSetting::Btn_NextClick(QWidget* button) {
    if (SL_Languages.isEmpty()) return;
    const int pages = (int(SL_Languages.size()) + 5) / 6;
    if (button == Btn_Next && Show_Page + 1 <= pages) ++Show_Page;
    if (button == Btn_Prev && Show_Page >= 2) --Show_Page;
    Update_Lang_Page(Show_Page);
}

bool TFSetting::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on one of the twelve slot labels counts as a click and is
    // consumed; every other event goes on to the base class. Array index k is reported as slot k +
    // 1.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < k_slots; ++k) {
            if (watched == I_L[k] || watched == L_L[k]) {
                I_L1Click(k + 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFSetting::I_L1Click(int slot) {
    // Slot 2 on page 3 is entry (3 - 1) * 6 + 2 - 1 = 13. A slot past the end of the list, as on a
    // part-filled last page, does nothing.
    const qsizetype index = qsizetype(Show_Page - 1) * 6 + slot - 1;
    if (slot < 1 || slot > k_slots || index < 0 || index >= SL_Languages.size()) return;
    const QString name = Language_Of(SL_Languages[index]);
    shell::TAppState& app = shell::App();
    // The question names the current and the new language; any answer but Yes keeps the current
    // one.
    const QString question = shell::LT(384) + plat::Name_Text(app.Language_Name) + shell::LT(385) +
                             plat::Name_Text(name) + shell::LT(386);
    if (plat::Show_Message(plat::TMsgKind::YesNo, question) != plat::TMsgResult::Yes) return;
    // Load_Language takes no argument, so the new name is stored before it is called.
    app.Language_Name = name;
    shell::Load_Language();
    // With a main window, its Change_Language relabels the windows that follow language changes;
    // without one, only this window is relabelled.
    if (auto* main = shell::Window<shell::TFPlendoreFirmWare>())
        main->Change_Language();
    else
        Set_Lang();
    // Refreshed in both branches, so Label1 shows the new name whichever way the relabelling went.
    Show_Language_Name();
}

void TFSetting::Show_Language_Name() {
    const QString& name = shell::App().Language_Name;
    Show_Name(Label1, shell::LT(371) + name, name);
}

bool TFSetting::Check_Version() {
    return shell::Check_Version();
}

void TFSetting::Btn_Check_UpdateClick() {
    // While Check_Version runs, busy_ and the disabled buttons turn away OK, Cancel, Home, the
    // page buttons and a second check.
    if (busy_) return;
    busy_ = true;
    for (QWidget* w : {static_cast<QWidget*>(Btn_Check_Update), static_cast<QWidget*>(Btn_OK),
                       static_cast<QWidget*>(Btn_Cancel), static_cast<QWidget*>(Btn_Home)})
        w->setEnabled(false);
    const bool newer = Check_Version();
    for (QWidget* w : {static_cast<QWidget*>(Btn_OK), static_cast<QWidget*>(Btn_Cancel),
                       static_cast<QWidget*>(Btn_Home)})
        w->setEnabled(true);
    busy_ = false;
    // Btn_Check_Update is not enabled again directly: Update_CheckBox restores it only if the
    // options still allow a check.
    Update_CheckBox();
    // The link is always the fixed download page; nothing of the reply is shown or followed.
    const int type = shell::Device_Type();
    // A newer version gives a link captioned with text 388 for the device type; otherwise text 389
    // is shown, escaped because the label displays rich text.
    LL_Check_Update->setText(newer ? shell::Update_Link_Caption(type, shell::LT(388))
                                   : shell::LT(389).toHtmlEscaped());
    LL_Check_Update->show();
}

void TFSetting::LL_Check_UpdateLinkClick() {
    plat::Open_Url(shell::Download_Url(shell::Device_Type()));
}

// Stores both options and applies them to the main window's update timer at once. The timer is
// started only when both options are on and it is not already running, because start would restart
// its interval; otherwise it is stopped. Without a main window, only the options are stored.
void TFSetting::LbButton2Click() {
    if (busy_) return;
    shell::TAppState& app = shell::App();
    app.Enable_Internet = CB_En_Con->isChecked();
    app.Enable_Update = CB_Update->isChecked();
    if (auto* main = shell::Window<shell::TFPlendoreFirmWare>()) {
        QTimer* timer = main->Timer_Update;
        if (app.Enable_Internet && app.Enable_Update) {
            if (!timer->isActive()) timer->start();
        } else {
            timer->stop();
        }
    }
    accept();
}

void TFSetting::reject() {
    // No closing while the version check waits: the wait still owns this window.
    if (busy_) return;
    QDialog::reject();
}

QDialog* Create_FSetting(QWidget* parent) {
    return new TFSetting(parent);
}
