#pragma once
// The table-window base: a modal window with a title panel (P_Title: L_SW_Code, L_SW_Desc), one
// grid or two grids on the pages of PageControl1, and a button panel (P_Button: Btn_OK,
// Btn_Cancel, then the row buttons Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow, 110 x 28
// each from x 16). A window declares, in its constructor:
//
//   TWindow_Texts  - caption, description, button captions and hints, delete question; a row
//                    button whose caption number is -1 is not built;
//   Add_Table(...) - each table: its TTable_Desc, the Lang_Texts number of its error prefix and
//                    its row checks (run in order by the validation walk);
//   Set_File(...)  - for a window with a file of its own: the file description and a function
//                    giving its path (read at every showing, written on OK);
//   View_File_Path - for a per-slave window: the rule file listed in view mode.
//
// Then the frame does the rest: every showing applies the mode (view mode shows the owner
// columns, makes the grids read-only and hides Cancel and the row buttons), resets the rows and
// reads the file (own file, or the rule file in view mode; a per-slave window in edit mode keeps
// what its opener preset), clears Do_Copy and opens the first page. A file that fails to load is
// shown with its error and OK stays disabled, so it is never replaced by a partial table; rows
// beyond the grid are counted and reported. The row buttons act on the grid of the active page
// and move whole rows. OK runs Controllo_dati (the walk with the gap rule and the window's
// checks; view mode closes at once), writes the own file atomically (a failed save is reported,
// the window stays open) and closes with OK. Openers preset cells through Grid(i)->Set_Cell or
// Table(), set Only_View / NByte_IN / NByte_OUT (also as properties), exec() and read cells back.
// Hooks: Before_Load (after the reset, before the file is read) and After_Show (last).
//
// What the user typed is kept until the user lets it go: when the tables differ from what the
// showing opened with, Cancel, Escape and the close box ask text 971 first; unchanged, they
// close at once. Escape in an open cell editor only ends that editor. Every showing opens each
// grid on its first column, row 1.
#include "tables/UTable_Frame.h"
#include "tables/ui/UTable_Grid.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace tables {

struct TWindow_Texts {
    int Caption = -1;
    int Desc = -1;
    int OK = -1;
    int Cancel = -1;
    int Del_Row = -1; // -1: the window has no such button
    int Ins_Row = -1;
    int Copy_Row = -1;
    int Paste_Row = -1;
    int OK_Hint = -1;
    int Cancel_Hint = -1;
    int Del_Row_Hint = -1;
    int Ins_Row_Hint = -1;
    int Copy_Row_Hint = -1;
    int Paste_Row_Hint = -1;
    int Delete_Question = -1; // followed by the row number
};

class TTable_Window : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool Only_View READ Only_View WRITE Set_Only_View)
    Q_PROPERTY(int NByte_IN MEMBER NByte_IN)
    Q_PROPERTY(int NByte_OUT MEMBER NByte_OUT)
  public:
    TTable_Window(const QString& instance_name, const TWindow_Texts& texts,
                  QWidget* parent = nullptr);
    ~TTable_Window() override;

    // Declaration (constructor of the window).
    TTable_Grid* Add_Table(const TTable_Desc& desc, int prefix_text,
                           QVector<TRow_Check> checks = {});
    // Replaces the checks of table i (a window whose checks depend on a setting read when shown).
    void Set_Checks(int i, QVector<TRow_Check> checks);
    void Set_File(const TTable_File& file, std::function<QString()> path);
    const TTable_File& File_Desc() const { return file_; }
    // The rule file a per-slave window lists in view mode; empty: none.
    virtual QString View_File_Path() const { return {}; }

    // Texts of the window, its grids and pages.
    Q_INVOKABLE virtual void Set_Lang();

    // Exchange with the opener.
    bool Only_View() const { return only_view_; }
    void Set_Only_View(bool on) { only_view_ = on; }
    int NByte_IN = 0;
    int NByte_OUT = 0;
    bool Do_Copy = false;

    int Grid_Count() const { return static_cast<int>(pages_.size()); }
    TTable_Grid* Grid(int i = 0) const;
    // The grid of the active page (the only grid of a one-table window).
    TTable_Grid* Active_Grid() const;
    int Active_Page() const;
    void Set_Active_Page(int i);
    // True after a showing whose file could not be read whole (OK is then disabled).
    bool Load_Failed() const { return load_failed_; }

    // Handlers.
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    virtual bool Controllo_dati();
    virtual void Btn_OKClick();
    // True when the tables differ from what this showing opened with.
    virtual bool Is_Changed() const;
    // Cancel, Escape and the close box: asks text 971 first when Is_Changed().
    void reject() override;

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;
    QTabWidget* PageControl1 = nullptr; // only with two or more tables

  protected:
    void showEvent(QShowEvent* e) override;
    // Each showing: mode, reset and reading, Do_Copy, first page.
    virtual void FormShow();
    virtual void Before_Load() {}
    virtual void After_Show() {}
    // Reads a file into every table; reports a failure or rows left out; sets Load_Failed.
    void Load_Tables(const QString& path);
    QVector<TFile_Table> File_Tables();
    const TWindow_Texts& Texts() const { return texts_; }
    // The layout between the title and the button panel (a dialog without a table puts its
    // controls here).
    QVBoxLayout* Body() const { return body_; }

  private:
    struct TPage {
        TTable_Grid* Grid = nullptr;
        QWidget* Page = nullptr;
        int Prefix_Text = -1;
        QVector<TRow_Check> Checks;
    };
    QPushButton* New_Button(const char* name, int caption);
    void Apply_Mode();

    TWindow_Texts texts_;
    TTable_File file_;
    std::function<QString()> file_path_;
    QVector<TPage> pages_;
    QVector<shell::TGrid_Table> opened_; // the tables as this showing opened with them
    QVBoxLayout* body_ = nullptr;
    bool only_view_ = false;
    bool load_failed_ = false;
};

} // namespace tables
