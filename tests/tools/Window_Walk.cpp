/*
 * Builds the program's windows for one device type, shows them and their tab pages, and reports
 * captions and framed widgets that do not fit. TProgram_Windows installs message and file-dialog
 * sinks before it creates the windows, so dialogs raised meanwhile return at once, and it restores
 * the sinks and state when destroyed. Show and Hide process pending events so geometry is current
 * before a window is grabbed or measured. Clipped_Captions visits every visible widget of a
 * window, and the per-type helpers either report at once or add a TCaption. Each TCaption is then
 * checked against its own room and against the parents that hold it.
 */
#include "Window_Walk.h"

#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/Window_List.h"
#include "tables/ui/UTable_Grid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>

namespace window_walk {

const QVector<int>& All_Device_Types() {
    // A function-local static, built once on the first call; callers test membership against it.
    static const QVector<int> types = {0, 1,  2,  3,  4,  5,  6,  7,  8,
                                       9, 10, 11, 12, 13, 14, 15, 16, 1006};
    return types;
}

void Use_Desktop_Font() {
    // Starts from the system's general font so its other attributes are kept, then overrides only
    // family and size.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamily(QStringLiteral("sans-serif"));
    font.setPointSize(10);
    QApplication::setFont(font);
}

// Installs itself as both sinks on construction and keeps the sinks it replaced, restoring them on
// destruction, so nested instances unwind like a stack.
struct TProgram_Windows::Sinks : plat::IMessageSink, plat::IFileDialogSink {
    Sinks()
        : previousMessages(plat::Set_Message_Sink(this)),
          previousFiles(plat::Set_File_Dialog_Sink(this)) {}
    ~Sinks() override {
        plat::Set_Message_Sink(previousMessages);
        plat::Set_File_Dialog_Sink(previousFiles);
    }
    plat::TMsgResult Show(plat::TMsgKind kind, const QString& text, const QString&) override {
        messages << text;
        // A question is answered so that nothing is changed or left behind.
        return kind == plat::TMsgKind::YesNo || kind == plat::TMsgKind::YesNoCancel
                   ? plat::TMsgResult::No
                   : plat::TMsgResult::Ok;
    }
    // Never returns a path, as if every file dialog were cancelled.
    std::optional<QString> Show(const plat::TFileDialogRequest&) override { return std::nullopt; }

    QStringList messages;
    plat::IMessageSink* previousMessages;
    plat::IFileDialogSink* previousFiles;
};

TProgram_Windows::TProgram_Windows(int deviceType, const QString& programDir)
    : sinks_(std::make_unique<Sinks>()) {
    shell::Set_Device_Type(deviceType);
    shell::Reset_App_State();
    shell::Set_Program_Dir_Override(programDir);
    shell::Load_Default_Texts();
    main_ = shell::Create_Windows();
}

TProgram_Windows::~TProgram_Windows() {
    // Windows are destroyed before the state is reset. sinks_ is released only after this body, so
    // messages raised during destruction are still caught and the old sinks come back last.
    shell::Destroy_Windows();
    shell::Set_Program_Dir_Override(QString());
    shell::Reset_App_State();
    shell::Load_Default_Texts();
    shell::Set_Device_Type(2);
}

QVector<QDialog*> TProgram_Windows::Windows() const {
    QVector<QDialog*> out;
    // Follows the order of the window table and skips entries that have no window.
    for (const shell::TWindow_Entry& e : shell::Window_Table())
        if (QDialog* w = shell::Window(e.id)) out << w;
    return out;
}

QStringList TProgram_Windows::Messages() const {
    return sinks_->messages;
}

void Show(QDialog* window) {
    window->show();
    // Lets the show and layout events run now, so sizes and visibility are final for later grabs
    // and checks.
    QApplication::processEvents();
}

void Hide(QDialog* window) {
    window->hide();
    QApplication::processEvents();
}

// Example: a tab widget with pages 0, 1 and 2, showing page 1, gives view(""), then pages 0 and 2,
// then page 1 is made current again.
void For_Each_View(QDialog* window, const std::function<void(const QString&)>& view) {
    view(QString());
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        // Checked when the loop reaches this widget: an enclosing tab widget has already been put
        // back on its own page by then, so a nested tab widget is walked only if it lies on the
        // page that was shown.
        if (!tabs->isVisibleTo(window)) continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* page = tabs->widget(i);
            // The page's object name is used; if it is empty, the tab's text is used instead.
            view(page->objectName().isEmpty() ? tabs->tabText(i) : page->objectName());
        }
        tabs->setCurrentIndex(shown);
        QApplication::processEvents();
    }
}

namespace {

QString Name_Of(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty()) {
        // A widget without a name is told by its place: the nearest named parent.
        const QWidget* p = w->parentWidget();
        while (p && p->objectName().isEmpty())
            p = p->parentWidget();
        // Example: an unnamed label inside "grpMain" gives "(unnamed in grpMain)"; with no named
        // ancestor it gives "(unnamed in ?)".
        name = QStringLiteral("(unnamed in %1)").arg(p ? p->objectName() : QStringLiteral("?"));
    }
    return name;
}

QString Shown_Text(const QString& caption) {
    // A single "&" marks the shortcut letter and takes no room; "&&" shows one "&".
    QString t;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Trace of "Save && &Close": the first & is skipped and the second is kept, then the &
        // before C is skipped, giving "Save & Close". A lone trailing & is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        t += caption[i];
    }
    return t;
}

int Plain_Width(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    // Each line is measured on its own and the widest wins; empty text gives 0.
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// One caption to check: the room it needs, the room the widget gives it, and where that room
// lies in the widget (so that parents cutting the widget count too).
struct TCaption {
    const QWidget* widget;
    QString text;
    // Width in pixels that the caption takes up.
    int needed;
    // In the widget's own coordinates.
    QRect room;
    Qt::Alignment align;
};

// The part of `room` the caption covers, by its alignment.
QRect Covered(const TCaption& c) {
    QRect r = c.room;
    // Example: a room from x 0 to 99 with 40 needed covers 60..99 when aligned right and 30..69
    // when centred. A caption wider than its room covers the whole room.
    const int w = std::min(c.needed, r.width());
    if (c.align & Qt::AlignRight)
        r.setLeft(r.right() - w + 1);
    else if (c.align & Qt::AlignHCenter)
        r.setLeft(r.left() + (r.width() - w) / 2);
    r.setWidth(w);
    return r;
}

// How much of the covered part a parent cuts off (0: none). Scroll areas end the walk: their
// content may be larger than what they show at a time.
int Cut_By_Parents(const TCaption& c) {
    // Moves the covered rectangle outwards one parent at a time by adding each widget's position.
    // Only horizontal cuts count. Example: a covered width of 40 at x 70 in a 100 px parent keeps
    // 30 and returns 10. If nothing overlaps, the whole width is returned.
    QRect r = Covered(c);
    const QWidget* w = c.widget;
    while (const QWidget* p = w->parentWidget()) {
        // A window's position belongs to another coordinate space, so the walk ends there.
        if (w->isWindow()) break;
        r.translate(w->pos());
        const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (area && area->viewport() == p) break;
        const QRect inside = r.intersected(p->rect());
        if (inside.width() < r.width()) return r.width() - std::max(0, inside.width());
        w = p;
    }
    return 0;
}

void Label_Captions(const QLabel* l, QVector<TCaption>& out, QStringList& clipped) {
    if (l->text().isEmpty()) return;
    // The margin is removed only on the left and right, since only width is checked for unwrapped
    // text.
    const QRect room = l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0);
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (l->wordWrap()) {
        // A wrapped caption needs height instead of width.
        const int height = l->heightForWidth(l->width());
        if (height > l->height())
            clipped << QStringLiteral("%1 (QLabel) \"%2\": needs %3 px high, has %4 px")
                           .arg(Name_Of(l), l->text())
                           .arg(height)
                           .arg(l->height());
        return;
    }
    int needed = 0;
    if (rich) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(l->font());
        doc.setHtml(l->text());
        // The ideal width with no document margin, rounded up so a fractional width is never
        // short.
        needed = static_cast<int>(std::ceil(doc.idealWidth()));
    } else {
        needed = Plain_Width(l->fontMetrics(), l->text());
    }
    out.push_back({l, l->text(), needed, room, l->alignment()});
}

void Button_Captions(const QAbstractButton* b, QVector<TCaption>& out) {
    if (b->text().isEmpty()) return;
    const QString text = Shown_Text(b->text());
    int needed = b->fontMetrics().horizontalAdvance(text);
    // The icon's width plus a 4 px gap is added to the text.
    if (!b->icon().isNull()) needed += b->iconSize().width() + 4;
    if (const auto* t = qobject_cast<const QToolButton*>(b)) {
        // Icon-only and arrow tool buttons show no caption and are skipped.
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly || t->arrowType() != Qt::NoArrow) return;
        // A tool button has no minimum width: its size hint is what its caption needs.
        out.push_back({b, b->text(), t->sizeHint().width(), t->rect(), Qt::AlignHCenter});
        return;
    }
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    // initFrom copies the button's rect, so the style returns the content area inside the button's
    // own coordinates.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    Qt::Alignment align = Qt::AlignHCenter;
    if (qobject_cast<const QCheckBox*>(b)) {
        element = QStyle::SE_CheckBoxContents;
        align = Qt::AlignLeft;
    } else if (qobject_cast<const QRadioButton*>(b)) {
        element = QStyle::SE_RadioButtonContents;
        align = Qt::AlignLeft;
    } else if (!qobject_cast<const QPushButton*>(b)) {
        return;
    }
    const QRect room = b->style()->subElementRect(element, &opt, b);
    out.push_back({b, b->text(), needed, room, align});
}

void Group_Captions(const QGroupBox* g, QVector<TCaption>& out) {
    if (g->title().isEmpty()) return;
    const int needed = g->fontMetrics().horizontalAdvance(Shown_Text(g->title()));
    // The title stands inside the frame, indented by the style.
    out.push_back({g, g->title(), needed + 16, g->rect(), Qt::AlignLeft});
}

// A table window's grid is a sheet of many columns that the user scrolls sideways: the column
// at its right edge shows in part until then. Every other table shows each column it begins to
// show whole.
bool Scrolls_Sideways(const QWidget* table) {
    // True only for tables::TTable_Grid; the header check then skips the cut at the right edge.
    return qobject_cast<const tables::TTable_Grid*>(table) != nullptr;
}

void Header_Captions(const QHeaderView* h, const QWidget* table, const QString& owner,
                     QStringList& clipped) {
    // Only horizontal headers with a model are checked.
    if (h->orientation() != Qt::Horizontal || !h->model()) return;
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int room = h->viewport()->width();
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i)) continue;
        const int size = h->sectionSize(i);
        const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
        // A stretched last section takes whatever width is left, so its text width is not
        // compared.
        const bool stretched = h->stretchLastSection() && h->visualIndex(i) == h->count() - 1;
        if (!text.isEmpty() && !stretched) {
            const int needed = Plain_Width(h->fontMetrics(), text) + 2 * margin;
            // A column whose title is too wide is reported once, and the edge check is skipped for
            // it.
            if (needed > size) {
                clipped << QStringLiteral("%1 column %2 (header) \"%3\": needs %4 px, has %5 px")
                               .arg(owner)
                               .arg(i)
                               .arg(text)
                               .arg(needed)
                               .arg(size);
                continue;
            }
        }
        if (table && Scrolls_Sideways(table)) continue;
        // The table's visible width cuts a column it begins to show.
        const int left = h->sectionViewportPosition(i);
        // Example: a viewport 300 px wide and a 100 px column starting at 250 report "shows 50 of
        // its 100 px". A column starting at 300 or beyond is not shown at all and is not reported.
        if (left < room && left + size > room)
            clipped << QStringLiteral("%1 column %2 (header) \"%3\": the table shows %4 of "
                                      "its %5 px")
                           .arg(owner)
                           .arg(i)
                           .arg(text)
                           .arg(room - std::max(0, left))
                           .arg(size);
    }
}

// A group frame: a group box, or a plain frame drawn as a box that other widgets stand on.
bool Is_Group_Frame(const QWidget* w) {
    if (qobject_cast<const QGroupBox*>(w)) return true;
    const auto* f = qobject_cast<const QFrame*>(w);
    // Only widgets whose class is exactly QFrame count, with a visible frame and a box-like shape.
    // QFrame subclasses such as QLabel are left out.
    if (!f || f->metaObject() != &QFrame::staticMetaObject || f->frameWidth() <= 0) return false;
    const QFrame::Shape shape = f->frameShape();
    return shape == QFrame::Box || shape == QFrame::Panel || shape == QFrame::WinPanel ||
           shape == QFrame::StyledPanel;
}

// The widgets that stand inside a group frame stay inside it: a group box's children inside the
// area below its title and within its frame; the widgets laid over a plain frame (drawn after
// it, meeting it without holding it whole) inside its border.
void Group_Members(const QWidget* frame, QStringList& clipped) {
    const QWidget* parent = frame->parentWidget();
    if (!parent) return;
    auto check = [&](const QWidget* w, const QRect& area) {
        const QRect g = w->geometry();
        if (area.contains(g)) return;
        clipped << QStringLiteral("%1 (%2) overhangs the frame of %3: %4,%5 %6x%7 outside "
                                  "%8,%9 %10x%11")
                       .arg(Name_Of(w), QLatin1String(w->metaObject()->className()), Name_Of(frame))
                       .arg(g.x())
                       .arg(g.y())
                       .arg(g.width())
                       .arg(g.height())
                       .arg(area.x())
                       .arg(area.y())
                       .arg(area.width())
                       .arg(area.height());
    };
    if (qobject_cast<const QGroupBox*>(frame)) {
        for (const QObject* o : frame->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            // Only direct children are checked, in the group box's coordinates, against its
            // contents rect.
            if (w && !w->isWindow() && w->isVisibleTo(frame)) check(w, frame->contentsRect());
        }
        return;
    }
    const int fw = static_cast<const QFrame*>(frame)->frameWidth();
    const QRect place = frame->geometry();
    const QRect border = place.adjusted(fw, fw, -fw, -fw);
    bool above = false;
    // Children later in the parent's list are stacked above the frame, so only those count as laid
    // over it.
    for (const QObject* o : parent->children()) {
        if (o == frame) {
            above = true;
            continue;
        }
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!above || !w || w->isWindow() || !w->isVisibleTo(parent)) continue;
        const QRect g = w->geometry();
        // A sibling that holds the whole frame is a container, not a member, and is not checked.
        if (g.intersects(place) && !g.contains(place)) check(w, border);
    }
}

} // namespace

QStringList Clipped_Captions(QWidget* window) {
    QVector<TCaption> captions;
    QStringList clipped;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisible needs the window to be shown. Widgets of other top-level windows are left out.
        if (!w->isVisible() || w->window() != window) continue;
        // The caption branches exclude each other in this order. The group frame check below runs
        // as well, so a group box gives both its title and its members.
        if (auto* l = qobject_cast<QLabel*>(w))
            Label_Captions(l, captions, clipped);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            Button_Captions(b, captions);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            Group_Captions(g, captions);
        else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            const QWidget* owner = h->parentWidget();
            // Without a parent, the header's own name is used in its lines.
            Header_Captions(h, owner, owner ? Name_Of(owner) : Name_Of(h), clipped);
        }
        if (Is_Group_Frame(w)) Group_Members(w, clipped);
    }
    for (const TCaption& c : captions) {
        const char* cls = c.widget->metaObject()->className();
        // A caption too wide for its own room is reported once, and its parents are then not
        // checked.
        if (c.needed > c.room.width()) {
            clipped << QStringLiteral("%1 (%2) \"%3\": needs %4 px, has %5 px")
                           .arg(Name_Of(c.widget), QLatin1String(cls), c.text)
                           .arg(c.needed)
                           .arg(c.room.width());
            continue;
        }
        if (const int cut = Cut_By_Parents(c))
            clipped << QStringLiteral("%1 (%2) \"%3\": its parents cut off %4 px")
                           .arg(Name_Of(c.widget), QLatin1String(cls), c.text)
                           .arg(cut);
    }
    return clipped;
}

} // namespace window_walk
