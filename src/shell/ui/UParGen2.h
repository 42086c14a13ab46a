#pragma once
// "Set Communication" of the MQTT model (device type 15): PROFIBUS master, MQTT client,
// Ethernet, TLS and NTP settings on five numbered category panels that scroll and collapse.
#include "shell/Upargen_Store.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace shell {

namespace ui {
class TOctet_Key_Filter;
}

// One category panel: a header button that folds the panel and a body with the controls.
class TCategory_Panel : public QWidget {
    Q_OBJECT
  public:
    TCategory_Panel(const QString& name, QWidget* parent);
    static constexpr int Header_Height = 24;
    QWidget* Body() const { return body_; }
    void Set_Caption(const QString& caption);
    QString Caption() const;
    bool Collapsed() const { return collapsed_; }
    void Set_Collapsed(bool collapsed);
    // Height of the open panel: the bottom of the body's last visible control + header + 12.
    void Fit_To(const QWidget* last);

  signals:
    void Height_Changed();

  private:
    QToolButton* header_;
    QWidget* body_;
    int open_height_ = Header_Height;
    bool collapsed_ = false;
};

class TFParGen2 : public QDialog {
    Q_OBJECT
  public:
    explicit TFParGen2(QWidget* parent = nullptr);

    Q_INVOKABLE void Set_Lang();
    void FormShow();
    bool Controllo_Dati();
    void Btn_OKClick();
    void Btn_CancelClick();
    void Order_TAB_Panels();
    void Move_GroupBoxs();

    TPargen_Fields Fields() const;
    TCategory_Panel* Panel(const char* name) const;

    bool Is_Change = false;

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Build();
    void Stack_Panels();
    void RePosition_Objects_31508();
    void RePosition_Object_PROFIBUS_Master();
    void RePosition_Object_MQTT();
    void RePosition_Object_Ethernet();
    void RePosition_Object_TLS();
    void RePosition_Object_NTP();
    QWidget* W(const char* name) const;
    // Places a label at `top` and its input 3 pixels higher.
    void Row(const char* label, const char* input, int top, bool visible = true);

    QScrollArea* cpg_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* desc_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    ui::TOctet_Key_Filter* filter_ = nullptr;
    bool cancel_done_ = false;
};

} // namespace shell

QDialog* Create_FParGen2(QWidget* parent);
