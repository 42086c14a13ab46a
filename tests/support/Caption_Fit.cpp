/*
 * Walks every widget under the window that would show with it. It keeps single-line labels with
 * text and no pixmap, and buttons with text. Each one whose size hint is wider than its width is
 * reported as name, caption and both widths, for example Btn_OK "OK" (120 > 112).
 */
#include "support/Caption_Fit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace testing_support {

QStringList Clipped_Captions(const QWidget* window) {
    QStringList clipped;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo still counts widgets hidden only because the window itself is hidden.
        if (!w->isVisibleTo(window)) continue;
        QString text;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
            text = l->text();
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            text = b->text();
        } else {
            continue;
        }
        if (w->sizeHint().width() > w->width())
            clipped << QStringLiteral("%1 \"%2\" (%3 > %4)")
                           .arg(w->objectName(), text)
                           .arg(w->sizeHint().width())
                           .arg(w->width());
    }
    return clipped;
}

} // namespace testing_support
