/*
 * Installs one key filter on the address fields and keeps a map from each field to its successor.
 * The filter swallows each typed "." and uses the map to move the focus.
 */
#include "shell/ui/Octet_Fields.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace shell::ui {

void TOctet_Key_Filter::Chain(const QList<QLineEdit*>& fields, bool last_types_dot) {
    for (int i = 0; i < fields.size(); ++i) {
        const bool last = i + 1 == fields.size();
        // With last_types_dot the last field gets no filter, so its dot is typed as usual.
        if (last && last_types_dot) break;
        fields[i]->installEventFilter(this);
        if (!last) next_.insert(fields[i], fields[i + 1]);
    }
}

void TOctet_Key_Filter::Alone(QLineEdit* field) {
    field->installEventFilter(this);
}

bool TOctet_Key_Filter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() != QLatin1String(".")) return false;
    QLineEdit* next = next_.value(watched);
    // A disabled or hidden successor leaves the focus where it is, but the dot is still swallowed.
    if (next && next->isEnabled() && next->isVisibleTo(next->window())) {
        next->setFocus(Qt::TabFocusReason);
        // Selected as after Tab, so the next keys replace the old octet instead of adding to it.
        next->selectAll();
    }
    return true;
}

} // namespace shell::ui
