#include "shell/ui/Secret_Text.h"

#include "shell/ui/Upargen_Widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextLayout>

namespace shell::ui {

namespace {

constexpr Qt::InputMethodHints Always_Hints =
    Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;

// "\r\n" and a lone "\r" as "\n": a key copied from a file of another system keeps one line
// break per line.
QString Plain_Lines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TSecret_Text::TSecret_Text(QWidget* parent) : QPlainTextEdit(parent) {
    Make_Compact_Memo(this);
    // A key reads best, and its dots meet the cursor, in a font of one pitch.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (font().pointSizeF() > 0) fixed.setPointSizeF(font().pointSizeF());
    setFont(fixed);
    // Tab leaves the field, as in the window's other fields; a key holds no tabs.
    setTabChangesFocus(true);
    normal_ = palette();
    Set_Secret_Shown(false);
}

void TSecret_Text::Set_Secret_Shown(bool shown) {
    shown_ = shown;
    // Hidden, the glyphs are drawn in no colour and dots are painted over their places, so the
    // cursor and a selection still stand where the characters are.
    QPalette p = normal_;
    if (!shown)
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Text, Qt::transparent);
            p.setColor(group, QPalette::HighlightedText, Qt::transparent);
        }
    setPalette(p);
    setInputMethodHints(shown ? Always_Hints : Always_Hints | Qt::ImhHiddenText);
    if (toggle_) {
        const QSignalBlocker block(toggle_);
        toggle_->setChecked(shown);
    }
    viewport()->update();
}

void TSecret_Text::Hide_Secret() {
    Set_Secret_Shown(false);
}

void TSecret_Text::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (!shown_) Paint_Dots();
}

void TSecret_Text::Paint_Dots() {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        normal_.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // One dot per character at one pitch, whatever the characters: their shapes and widths
    // are part of the secret. In the field's fixed-pitch font the dots meet the cursor.
    const qreal pitch =
        QFontMetricsF(document()->defaultFont()).horizontalAdvance(QLatin1Char('x'));
    const qreal bottom = viewport()->rect().bottom();
    // The blocks are walked as the field paints them: each from the running offset.
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF r = blockBoundingRect(block).translated(offset);
        if (r.top() > bottom) break;
        const QTextLayout* layout = block.layout();
        const QPointF origin = offset + layout->position();
        for (int l = 0; block.isVisible() && l < layout->lineCount(); ++l) {
            const QTextLine line = layout->lineAt(l);
            const qreal y = origin.y() + line.y() + line.height() / 2;
            const qreal radius = std::min(pitch * 0.3, line.height() * 0.18);
            for (int i = 0; i < line.textLength(); ++i)
                painter.drawEllipse(QPointF(origin.x() + line.x() + pitch * (i + 0.5), y), radius,
                                    radius);
        }
        offset.ry() += r.height();
    }
}

void TSecret_Text::keyPressEvent(QKeyEvent* event) {
    if (!shown_ && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut))) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TSecret_Text::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (!shown_)
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("edit-copy") ||
                a->objectName() == QLatin1String("edit-cut"))
                a->setEnabled(false);
    menu->exec(event->globalPos());
    delete menu;
}

QMimeData* TSecret_Text::createMimeDataFromSelection() const {
    // Nothing of a hidden secret leaves the field, by the clipboard or by dragging.
    if (!shown_) return new QMimeData;
    return QPlainTextEdit::createMimeDataFromSelection();
}

void TSecret_Text::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) {
        insertPlainText(Plain_Lines(source->text()));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

QCheckBox* Make_Show_Toggle(TSecret_Text* field, QWidget* parent, const char* name) {
    auto* toggle = new QCheckBox(parent);
    toggle->setObjectName(QString::fromLatin1(name));
    field->toggle_ = toggle;
    QObject::connect(toggle, &QCheckBox::toggled, field, &TSecret_Text::Set_Secret_Shown);
    field->Set_Secret_Shown(false);
    return toggle;
}

} // namespace shell::ui
