#pragma once
// The "." key of the address-octet fields, shared by every window that takes an address as
// four octet edits. A "." moves the focus to the field's successor and selects its text, as
// Tab does, so typing "10.0.0.6" over an old address replaces each octet whole; the dot itself
// is never typed. Other keys pass unchanged.
//
//   auto* filter = new shell::ui::TOctet_Key_Filter(window);
//   filter->Chain({E_IP1, E_IP2, E_IP3, E_IP4});
#include <QHash>
#include <QList>
#include <QObject>

class QLineEdit;

namespace shell::ui {

class TOctet_Key_Filter : public QObject {
  public:
    explicit TOctet_Key_Filter(QObject* parent) : QObject(parent) {}
    // Each field but the last gets the next one as its successor. The last field discards the
    // dot too, unless last_types_dot leaves it unfiltered (a window whose last field takes
    // a "." as typed).
    void Chain(const QList<QLineEdit*>& fields, bool last_types_dot = false);
    // Installs the filter on a field without successor (the dot is only discarded).
    void Alone(QLineEdit* field);
    int Move_Count() const { return static_cast<int>(next_.size()); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QHash<QObject*, QLineEdit*> next_;
};

} // namespace shell::ui
