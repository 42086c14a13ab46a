/*
 * Implements the frame shared by the table windows. It builds a title strip, one grid or one tab
 * per grid, and a button row in which each row button exists only when its text number is 0 or
 * more. A window adds its grids with Add_Table and its file with Set_File, then calls Set_Lang. On
 * each show event FormShow applies view or edit mode, clears and loads the tables, calls
 * Before_Load and After_Show, and keeps a copy of each table so that Cancel can ask before
 * dropping changes. OK runs Controllo_dati, saves when a file path is set, and accepts.
 */
#include "tables/ui/UTable_Window.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "shell/ui/Screen_Fit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tables {

using shell::LT;

namespace {

constexpr int Button_Width = 110;
constexpr int Button_Height = 28;
constexpr int Text_Leave_Unsaved = 971; // "Do you want to exit without saving changes?"

void Set_Text(QWidget* w, int text) {
    // Acts only on push buttons. A text number below 0 leaves the caption unchanged.
    if (auto* b = qobject_cast<QPushButton*>(w); b && text >= 0) b->setText(LT(text));
}

void Set_Hint(QWidget* w, int text) {
    // A missing widget or a text number below 0 leaves the tooltip unchanged.
    if (w && text >= 0) w->setToolTip(LT(text));
}

} // namespace

TTable_Window::TTable_Window(const QString& instance_name, const TWindow_Texts& texts,
                             QWidget* parent)
    : QDialog(parent), texts_(texts) {
    // The instance name also serves as the dialog's object name.
    setObjectName(instance_name);
    setSizeGripEnabled(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    P_Title->setFixedHeight(69);
    auto* tl = new QVBoxLayout(P_Title);
    tl->setContentsMargins(16, 6, 16, 6);
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setStyleSheet(QStringLiteral("color: grey;"));
    // The product code comes from the application settings.
    L_SW_Code->setText(shell::App().Product_Code);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setStyleSheet(QStringLiteral("color: grey; font-weight: bold;"));
    tl->addWidget(L_SW_Code);
    tl->addWidget(L_SW_Desc);
    outer->addWidget(P_Title);

    // Add_Table places each grid, or the tab control, into this layout.
    body_ = new QVBoxLayout();
    body_->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(body_, 1);

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    P_Button->setFixedHeight(40);
    auto* bl = new QHBoxLayout(P_Button);
    bl->setContentsMargins(16, 6, 16, 6);
    bl->setSpacing(8);
    // OK and Cancel always exist. The row buttons stay null without a text, so every later use
    // checks for null.
    Btn_OK = New_Button("Btn_OK", texts.OK);
    Btn_Cancel = New_Button("Btn_Cancel", texts.Cancel);
    if (texts.Del_Row >= 0) Btn_DelRow = New_Button("Btn_DelRow", texts.Del_Row);
    if (texts.Ins_Row >= 0) Btn_InsRow = New_Button("Btn_InsRow", texts.Ins_Row);
    if (texts.Copy_Row >= 0) Btn_CopyRow = New_Button("Btn_CopyRow", texts.Copy_Row);
    if (texts.Paste_Row >= 0) Btn_PasteRow = New_Button("Btn_PasteRow", texts.Paste_Row);
    // The buttons appear in this order; null ones are skipped.
    for (QPushButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        if (b) bl->addWidget(b);
    bl->addStretch(1);
    outer->addWidget(P_Button);

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    // Cancel goes to reject(), which this class overrides to ask about unsaved changes.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (Btn_DelRow) connect(Btn_DelRow, &QPushButton::clicked, this, [this] { Btn_DelRowClick(); });
    if (Btn_InsRow) connect(Btn_InsRow, &QPushButton::clicked, this, [this] { Btn_InsRowClick(); });
    if (Btn_CopyRow)
        connect(Btn_CopyRow, &QPushButton::clicked, this, [this] { Btn_CopyRowClick(); });
    if (Btn_PasteRow)
        connect(Btn_PasteRow, &QPushButton::clicked, this, [this] { Btn_PasteRowClick(); });
}

TTable_Window::~TTable_Window() = default;

QPushButton* TTable_Window::New_Button(const char* name, int caption) {
    auto* b = new QPushButton(P_Button);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(Button_Width, Button_Height);
    // With autoDefault off, no button becomes the dialog's default by taking focus.
    b->setAutoDefault(false);
    Set_Text(b, caption);
    return b;
}

TTable_Grid* TTable_Window::Add_Table(const TTable_Desc& desc, int prefix_text,
                                      QVector<TRow_Check> checks) {
    TPage page;
    page.Prefix_Text = prefix_text;
    page.Checks = std::move(checks);
    // A table without a page name goes straight into the body. Named tables share one tab control,
    // made with the first of them.
    if (desc.Page_Name.isEmpty()) {
        page.Grid = new TTable_Grid(desc, this);
        body_->addWidget(page.Grid, 1);
    } else {
        if (!PageControl1) {
            PageControl1 = new QTabWidget(this);
            PageControl1->setObjectName(QStringLiteral("PageControl1"));
            body_->addWidget(PageControl1, 1);
        }
        page.Page = new QWidget(PageControl1);
        page.Page->setObjectName(desc.Page_Name);
        auto* l = new QVBoxLayout(page.Page);
        l->setContentsMargins(0, 0, 0, 0);
        page.Grid = new TTable_Grid(desc, page.Page);
        l->addWidget(page.Grid);
        // The tab's text comes from its language text, or from the page name when the text number
        // is below 0.
        PageControl1->addTab(page.Page, desc.Page_Text >= 0 ? LT(desc.Page_Text) : desc.Page_Name);
    }
    // Pages keep the order of the Add_Table calls; Grid(i), Set_Checks and Active_Page all use
    // this index.
    pages_.append(page);
    return page.Grid;
}

void TTable_Window::Set_Checks(int i, QVector<TRow_Check> checks) {
    // An index out of range is ignored.
    if (i >= 0 && i < pages_.size()) pages_[i].Checks = std::move(checks);
}

void TTable_Window::Set_File(const TTable_File& file, std::function<QString()> path) {
    file_ = file;
    // The path function is called at each load and each save, so a changed setting is seen. A
    // window without one neither loads nor saves a file of its own.
    file_path_ = std::move(path);
}

void TTable_Window::Set_Lang() {
    // A caption or description text below 0 leaves the title or description unchanged.
    if (texts_.Caption >= 0) setWindowTitle(LT(texts_.Caption));
    if (texts_.Desc >= 0) L_SW_Desc->setText(LT(texts_.Desc));
    Set_Text(Btn_OK, texts_.OK);
    Set_Text(Btn_Cancel, texts_.Cancel);
    Set_Text(Btn_DelRow, texts_.Del_Row);
    Set_Text(Btn_InsRow, texts_.Ins_Row);
    Set_Text(Btn_CopyRow, texts_.Copy_Row);
    Set_Text(Btn_PasteRow, texts_.Paste_Row);
    Set_Hint(Btn_OK, texts_.OK_Hint);
    Set_Hint(Btn_Cancel, texts_.Cancel_Hint);
    Set_Hint(Btn_DelRow, texts_.Del_Row_Hint);
    Set_Hint(Btn_InsRow, texts_.Ins_Row_Hint);
    Set_Hint(Btn_CopyRow, texts_.Copy_Row_Hint);
    Set_Hint(Btn_PasteRow, texts_.Paste_Row_Hint);
    for (int i = 0; i < pages_.size(); ++i) {
        // Refills each grid's headers and hints in the current language.
        pages_[i].Grid->Apply_Texts();
        const int text = pages_[i].Grid->Desc().Page_Text;
        // Only named pages have a tab to rename.
        if (PageControl1 && pages_[i].Page && text >= 0)
            PageControl1->setTabText(PageControl1->indexOf(pages_[i].Page), LT(text));
    }
}

TTable_Grid* TTable_Window::Grid(int i) const {
    // Out of range gives null, which the row buttons check for.
    return i >= 0 && i < pages_.size() ? pages_[i].Grid : nullptr;
}

int TTable_Window::Active_Page() const {
    // Without tabs the single grid is page 0.
    if (!PageControl1) return 0;
    const QWidget* current = PageControl1->currentWidget();
    for (int i = 0; i < pages_.size(); ++i)
        if (pages_[i].Page == current) return i;
    // A current tab not found among the pages also counts as page 0.
    return 0;
}

void TTable_Window::Set_Active_Page(int i) {
    if (PageControl1 && i >= 0 && i < pages_.size() && pages_[i].Page)
        PageControl1->setCurrentWidget(pages_[i].Page);
}

TTable_Grid* TTable_Window::Active_Grid() const {
    return Grid(Active_Page());
}

void TTable_Window::showEvent(QShowEvent* e) {
    // A table wider than a small screen scrolls sideways; the window and its buttons stay on it.
    if (!e->spontaneous()) shell::ui::Fit_On_Screen(this);
    QDialog::showEvent(e);
    // FormShow runs after the base handler on each show event.
    FormShow();
}

void TTable_Window::Apply_Mode() {
    // Each grid switches to read-only or editable along with the window.
    for (const TPage& p : pages_)
        p.Grid->Set_View_Mode(only_view_);
    // In view mode Cancel and the row buttons are hidden, so OK alone closes the window.
    Btn_Cancel->setVisible(!only_view_);
    for (QPushButton* b : {Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        if (b) b->setVisible(!only_view_);
}

QVector<TFile_Table> TTable_Window::File_Tables() {
    QVector<TFile_Table> out;
    for (const TPage& p : pages_)
        out.append(TFile_Table{&p.Grid->Desc(), &p.Grid->Table()});
    return out;
}

void TTable_Window::FormShow() {
    // Cleared on each showing, so only the current load can disable OK.
    load_failed_ = false;
    Apply_Mode();
    const bool own_file = static_cast<bool>(file_path_);
    // Rows are cleared only when something will be loaded. Without a file of its own, an edit-mode
    // window keeps whatever was set in its grids before it was shown.
    if (only_view_ || own_file) {
        for (const TPage& p : pages_)
            p.Grid->Reset_Rows();
    }
    Set_Active_Page(0);
    // Runs after the clear and before the load.
    Before_Load();
    // View mode reads the window's view file; edit mode reads its own file.
    if (only_view_)
        Load_Tables(View_File_Path());
    else if (own_file)
        Load_Tables(file_path_());
    // Re-enables OK after a good load. After a failed edit load it stays off, so nothing is saved
    // over a file that could not be read.
    Btn_OK->setEnabled(only_view_ || !load_failed_);
    // Cleared on each showing, so a row copied during an earlier showing cannot be pasted.
    Do_Copy = false;
    // Runs before the snapshot below, so its changes to the cells count as the state as opened and
    // not as user changes.
    After_Show();
    opened_.clear();
    for (const TPage& p : pages_) {
        p.Grid->Show_First_Column();
        // A copy of each table, compared with the live tables by Is_Changed.
        opened_.append(p.Grid->Table());
    }
}

bool TTable_Window::Is_Changed() const {
    for (int i = 0; i < pages_.size() && i < opened_.size(); ++i) {
        const shell::TGrid_Table& now = pages_[i].Grid->Table();
        const shell::TGrid_Table& then = opened_[i];
        // A different row or column count counts as a change.
        if (now.Row_Count() != then.Row_Count() || now.Col_Count() != then.Col_Count()) return true;
        // Compares from row 1 and column 1 onward, so the header row and the row numbers never
        // count as changes.
        for (int r = 1; r < now.Row_Count(); ++r)
            for (int c = 1; c < now.Col_Count(); ++c)
                if (now.Cell(c, r) != then.Cell(c, r)) return true;
    }
    return false;
}

void TTable_Window::reject() {
    // Asks only when something changed. Any answer but Yes keeps the dialog open.
    if (Is_Changed() &&
        plat::Show_Message(plat::TMsgKind::YesNo, LT(Text_Leave_Unsaved)) != plat::TMsgResult::Yes)
        return;
    QDialog::reject();
}

void TTable_Window::Load_Tables(const QString& path) {
    // A single call loads every page's table from the one file.
    const TLoad_Result r = Load_Table_File(path, File_Tables());
    for (const TPage& p : pages_)
        p.Grid->Refresh();
    if (!r.Ok) {
        load_failed_ = true;
        // After a failed load OK stays on only in view mode, where it only closes the window.
        Btn_OK->setEnabled(only_view_);
        // The loader's error, followed by a language text on a new line.
        plat::Show_Error(r.Error + QLatin1Char('\n') + LT(1811));
        return;
    }
    // A load that left rows out warns, showing their count.
    if (r.Rows_Left_Out > 0) plat::Show_Warning(LT(1814) + QString::number(r.Rows_Left_Out));
}

void TTable_Window::Btn_DelRowClick() {
    TTable_Grid* g = Active_Grid();
    if (!g) return;
    // The current row, or row 1 when none is current. Its number is appended to the delete
    // question.
    const int row = g->Current_Row();
    if (plat::Show_Message(plat::TMsgKind::YesNo,
                           LT(texts_.Delete_Question) + QString::number(row)) !=
        plat::TMsgResult::Yes)
        return;
    g->Delete_Row(row);
}

void TTable_Window::Btn_InsRowClick() {
    // Inserts at the current row of the page shown.
    if (TTable_Grid* g = Active_Grid()) g->Insert_Row(g->Current_Row());
}

void TTable_Window::Btn_CopyRowClick() {
    if (TTable_Grid* g = Active_Grid()) {
        g->Copy_Row(g->Current_Row());
        // The flag is set only when there is a grid to copy from.
        Do_Copy = true;
    }
}

void TTable_Window::Btn_PasteRowClick() {
    // The window-wide flag decides whether the frame pastes at all.
    if (TTable_Grid* g = Active_Grid()) g->Paste_Row(g->Current_Row(), Do_Copy);
}

bool TTable_Window::Controllo_dati() {
    for (const TPage& p : pages_) {
        // A page with no prefix text gives an empty prefix.
        const QString prefix = p.Prefix_Text >= 0 ? LT(p.Prefix_Text) : QString();
        if (const auto message =
                Validate_Table(p.Grid->Table(), p.Grid->Desc().Key_Col, prefix, p.Checks)) {
            plat::Show_Error(*message);
            return false;
        }
    }
    return true;
}

void TTable_Window::Btn_OKClick() {
    // View mode closes without checking or saving.
    if (only_view_) {
        accept();
        return;
    }
    // After a failed load OK does nothing (the button is also disabled).
    if (load_failed_) return;
    if (!Controllo_dati()) return;
    // Without a file path nothing is saved; accept leaves the tables in the grids.
    if (file_path_) {
        QString error;
        // A failed save shows its error and keeps the dialog open.
        if (!Save_Table_File(file_path_(), file_, File_Tables(), &error)) {
            plat::Show_Error(error);
            return;
        }
    }
    accept();
}

} // namespace tables
