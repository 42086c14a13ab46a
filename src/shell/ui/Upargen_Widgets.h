#pragma once
// Pieces shared by the communication windows and the configuration windows: the title panel
// and the transfer of field values between the widgets (found by their object names) and the
// plain parameter data. The octet fields' "." key is in Octet_Fields.h.
#include "shell/Upargen_Store.h"
#include "shell/ui/Octet_Fields.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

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

// The values of the fields named by the key set, in written form.
TPargen_Fields Read_Widgets(QWidget* root, const QVector<TPargen_Key>& keys);
// Puts the values into the fields named by the key set.
void Write_Widgets(QWidget* root, const QVector<TPargen_Key>& keys, const TPargen_Fields& fields);

// A multi-line field laid out a line or two high (a certificate, a key): no line wrapping and
// no scroll bars, which would leave no room for the text in so low a field (a certificate's
// long first line called up a horizontal bar that hid it); the field scrolls with its cursor.
void Make_Compact_Memo(QPlainTextEdit* memo);

// A field that holds lower-case text only, at most max_length characters typed (0: no limit).
// Text set by the program is not cut.
void Make_Lower_Case(QLineEdit* edit, int max_length = 0);

} // namespace shell::ui
