#pragma once
// A multi-line field for a secret such as a TLS private key: it keeps typed and pasted line
// breaks like any multi-line field, but shows its content only when asked. Hidden, every
// character is drawn as a dot (so the user still sees that the field is set and how long its
// lines are), and nothing can be copied, cut or dragged out of it. A "show" check box beside it
// switches between the two; Hide_Secret() puts it back to hidden, as each showing of the window
// does.
//
//   auto* key = new shell::ui::TSecret_Text(group);
//   key->setObjectName("E_TLS_Server_Key");
//   QCheckBox* show = shell::ui::Make_Show_Toggle(key, group, "CB_TLS_Server_Key_Show");
#include <QPlainTextEdit>

class QCheckBox;

namespace shell::ui {

class TSecret_Text : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TSecret_Text(QWidget* parent = nullptr);

    bool Secret_Shown() const { return shown_; }
    void Set_Secret_Shown(bool shown);
    // Hidden again, and the toggle unticked.
    void Hide_Secret();

    // The check box that shows the content (null until Make_Show_Toggle made one).
    QCheckBox* Toggle() const { return toggle_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    // Pasted text keeps its lines; "\r\n" and a lone "\r" count as one line break.
    void insertFromMimeData(const QMimeData* source) override;

  private:
    friend QCheckBox* Make_Show_Toggle(TSecret_Text*, QWidget*, const char*);
    void Paint_Dots();

    bool shown_ = false;
    QPalette normal_; // the field's palette with its text shown
    QCheckBox* toggle_ = nullptr;
};

// The "show" check box of a secret field (caption and hint set by the window's Set_Lang).
QCheckBox* Make_Show_Toggle(TSecret_Text* field, QWidget* parent, const char* name);

// Texts of the toggle: caption "Show" and its hint.
constexpr int Text_Show_Secret = 1631;
constexpr int Text_Show_Secret_Hint = 1632;

} // namespace shell::ui
