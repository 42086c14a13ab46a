#include "shell/ui/Caption_Fit.h"

#include <QHeaderView>
#include <QTableView>

namespace shell::ui {

void Fit_Header_Captions(QTableView* table) {
    QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int needed = header->sectionSizeHint(c);
        if (needed > header->sectionSize(c)) header->resizeSection(c, needed);
    }
}

} // namespace shell::ui
