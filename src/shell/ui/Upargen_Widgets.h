#pragma once
// Pieces shared by the communication windows and the configuration windows: the title panel,
// the "." key filter of the address-octet fields and the transfer of field values between the
// widgets (found by their object names) and the plain parameter data.
#include "shell/Upargen_Store.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace shell::ui {

// Title panel at the top of a window: L_SW_Code (the product code) at (16, 8) and L_SW_Desc
// at (16, 42). Returns the panel; *desc receives the subtitle label.
QWidget* Make_Title_Panel(QWidget* parent, int width, QLabel** desc);

// A child widget of type W with the object name `name` at (x, y), sized w x h when both are
// given.
template <class W>
W* Make(QWidget* parent, const char* name, int x, int y, int w = -1, int h = -1) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->move(x, y);
    if (w > 0 && h > 0) widget->resize(w, h);
    return widget;
}

// The "." key of an address-octet field moves the focus to the field's successor when that one
// can take the focus; the dot itself is never typed. Other keys pass unchanged.
class TOctet_Key_Filter : public QObject {
  public:
    explicit TOctet_Key_Filter(QObject* parent) : QObject(parent) {}
    // Installs the filter on every field of the chain; each field but the last gets the next
    // one as its successor.
    void Chain(const QList<QLineEdit*>& fields);
    // Installs the filter on a field without successor (the dot is only discarded).
    void Alone(QLineEdit* field);
    int Move_Count() const { return static_cast<int>(next_.size()); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QHash<QObject*, QLineEdit*> next_;
};

// The values of the fields named by the key set, in written form.
TPargen_Fields Read_Widgets(QWidget* root, const QVector<TPargen_Key>& keys);
// Puts the values into the fields named by the key set.
void Write_Widgets(QWidget* root, const QVector<TPargen_Key>& keys, const TPargen_Fields& fields);

// A field that holds lower-case text only, at most max_length characters typed (0: no limit).
// Text set by the program is not cut.
void Make_Lower_Case(QLineEdit* edit, int max_length = 0);

} // namespace shell::ui
