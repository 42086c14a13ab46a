/*
 * Widens table columns and tables so that header captions show whole. Stretch_Column stores the
 * least width of a stretching column as a property on the table, and Fit_Table_Width reads it
 * back. Stretch_Column must therefore run before Fit_Table_Width; without it the property reads 0
 * and the caption hint alone decides.
 */
#include "shell/ui/Caption_Fit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace shell::ui {

namespace {
// The least width of a stretching column, kept on the table.
constexpr char Stretch_Minimum[] = "stretchColumnMinimum";
} // namespace

void Fit_Header_Captions(QTableView* table) {
    QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int needed = header->sectionSizeHint(c);
        // Only widens: a column wider than its hint keeps its width.
        if (needed > header->sectionSize(c)) header->resizeSection(c, needed);
    }
}

void Stretch_Column(QTableView* table, int column, int minimum) {
    table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    table->setProperty(Stretch_Minimum, minimum);
}

void Fit_Table_Width(QTableView* table) {
    const QHeaderView* header = table->horizontalHeader();
    int width = 2 * table->frameWidth();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        if (header->sectionResizeMode(c) == QHeaderView::Stretch)
            width += std::max(table->property(Stretch_Minimum).toInt(), header->sectionSizeHint(c));
        else
            width += header->sectionSize(c);
    }
    if (!table->verticalHeader()->isHidden()) width += table->verticalHeader()->sizeHint().width();
    if (table->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                             table->verticalScrollBar());
    table->setMinimumWidth(width);
}

} // namespace shell::ui
