/*
 * These helpers serve the communication window: they build the title panel, copy field values
 * between named widgets and a TPargen_Fields, and set up behaviour for individual fields.
 * Read_Widgets and Write_Widgets walk a key list, find each widget under the root by the key's
 * field name, and choose how to read or write it from the widget's type.
 */
#include "shell/ui/Upargen_Widgets.h"

#include "shell/Comon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace shell::ui {

QWidget* Make_Title_Panel(QWidget* parent, int width, QLabel** desc) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("P_Title"));
    panel->setGeometry(0, 0, width, 64);
    auto* code = new QLabel(App().Product_Code, panel);
    code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont big = code->font();
    big.setPointSize(16);
    big.setBold(true);
    code->setFont(big);
    code->setStyleSheet(QStringLiteral("color: grey;"));
    code->setGeometry(16, 8, width - 32, 30);
    auto* sub = new QLabel(panel);
    sub->setObjectName(QStringLiteral("L_SW_Desc"));
    sub->setGeometry(16, 42, width - 32, 18);
    // The description label is handed out only when the caller asks for it; a null pointer skips
    // it.
    if (desc) *desc = sub;
    return panel;
}

TPargen_Fields Read_Widgets(QWidget* root, const QVector<TPargen_Key>& keys) {
    TPargen_Fields f;
    for (const TPargen_Key& k : keys) {
        // findChild searches all descendants and returns the first match, so field names must be
        // unique under root. A name with no widget, or with a widget of an unhandled type, adds
        // nothing to f.
        QWidget* w = root->findChild<QWidget*>(k.field);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            f.Set_Text(k.field, e->text());
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            f.Set_Text(k.field, m->toPlainText());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            f.Set_Index(k.field, c->currentIndex());
        else if (auto* b = qobject_cast<QCheckBox*>(w))
            f.Set_Checked(k.field, b->isChecked());
    }
    return f;
}

void Write_Widgets(QWidget* root, const QVector<TPargen_Key>& keys, const TPargen_Fields& fields) {
    for (const TPargen_Key& k : keys) {
        // Keys missing from fields leave their widgets unchanged.
        if (!fields.Has(k.field)) continue;
        QWidget* w = root->findChild<QWidget*>(k.field);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(fields.Text(k.field));
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            m->setPlainText(fields.Text(k.field));
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            const int i = fields.Index(k.field);
            // An index outside the list clears the selection. For example, an index of 5 on a
            // combo of 3 items sets -1.
            c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            b->setChecked(fields.Checked(k.field));
        }
    }
}

void Make_Compact_Memo(QPlainTextEdit* memo) {
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no wrapping, no scroll bars and a margin of 1, the content stays within the small
    // heights the group rows give a memo.
    memo->document()->setDocumentMargin(1);
}

void Make_Lower_Case(QLineEdit* edit, int max_length) {
    // textEdited fires only on user edits, not on setText, so rewriting the text inside the
    // handler does not run the handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, max_length](const QString& text) {
        QString t = text.toLower();
        if (max_length > 0 && t.size() > max_length) t.truncate(max_length);
        if (t != text) {
            // The cursor is clamped to the new length. For example, 20 characters with a limit of
            // 15 leave the cursor at 15 or less.
            const int pos = std::min(edit->cursorPosition(), static_cast<int>(t.size()));
            edit->setText(t);
            edit->setCursorPosition(pos);
        }
    });
}

} // namespace shell::ui
