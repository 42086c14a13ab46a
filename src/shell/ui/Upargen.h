#pragma once
// "SET COMMUNICATION": the communication parameters of every device type but 15. The PROFIBUS
// group on top, the groups of the build's device type stacked below it; shown, it fills them
// from pargen.xml; OK checks them and writes the file; Cancel asks first when something changed.
#include "shell/Upargen_Store.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace shell {

namespace ui {
class TOctet_Key_Filter;
}

class TFpargen : public QDialog {
    Q_OBJECT
  public:
    explicit TFpargen(QWidget* parent = nullptr);

    Q_INVOKABLE void Set_Lang();
    // Fills the fields from pargen.xml (or the defaults) and clears Is_Change; run when shown.
    void FormShow();
    // The checks of the device type; shows the first failure and returns false.
    bool Controllo_Dati();
    // Follows the BACnet type (device types 7 and 9) and "Enable TLS" (device type 14).
    void Move_GroupBoxs();
    void bitbtn1_Click();
    void Btn_Cancel_Click();

    // The current field values in written form.
    TPargen_Fields Fields() const;

    bool Is_Change = false;

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

    // Layout marks of the groups' rows: a caption of the left column, designed `width` pixels
    // wide, and a field of the right column. The captions' column grows where the desktop's
    // font needs more room, the fields move right with it, and so do the groups and the window.
    static void Mark_Caption(QWidget* caption, int width = 0);
    static void Mark_Field(QWidget* field);

  private:
    friend class TPargen_Group_Builder;
    // Widens the captions' column to what the shown captions need (Mark_Caption).
    void Fit_Captions();
    // Sizes the window to its content and the button row below it; on a screen too low for
    // both, the content scrolls above the button row.
    void Apply_Size();
    int Group_Width() const;
    int caption_extra_ = 0;  // pixels the captions' column is wider than designed
    int content_height_ = 0; // bottom of the last group
    void Build_Groups();
    void Build_Key_Chains();
    void Layout_Create();
    void RePosition_Objects_403();
    void RePosition_Objects_418();
    void RePosition_Objects_31425();
    void Place_Below(QGroupBox* group, const QWidget* above);
    void Finish_Layout(const QGroupBox* last);
    void Connect_Changes();
    QGroupBox* Group(const char* name) const;
    QWidget* Field(const char* name) const;
    void Show_Rows(const QStringList& names, bool visible);

    struct TText_Ref {
        QWidget* widget;
        int text;
    };
    QVector<TText_Ref> texts_;
    QScrollArea* scroll_ = nullptr; // title panel and groups
    QWidget* content_ = nullptr;
    ui::TOctet_Key_Filter* filter_ = nullptr;
    QLabel* desc_ = nullptr;
    QPushButton* btn_ok_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
    bool cancel_done_ = false;
};

} // namespace shell

QDialog* Create_Fpargen(QWidget* parent);
