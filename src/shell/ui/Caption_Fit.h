#pragma once
// Captions that must show whole in the desktop's font: helpers that widen a widget where its
// designed size is too small for its caption. Windows call them after setting their texts
// (in Set_Lang), so a language change fits again.
class QTableView;

namespace shell::ui {

// Widens every shown column of the table whose header caption needs more room than the column
// has; wider columns keep their width.
void Fit_Header_Captions(QTableView* table);

} // namespace shell::ui
