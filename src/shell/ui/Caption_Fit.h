#pragma once
// Captions that must show whole in the desktop's font: helpers that widen a widget where its
// designed size is too small for its caption. Windows call them after setting their texts
// (in Set_Lang), so a language change fits again.
class QTableView;

namespace shell::ui {

// Widens every shown column of the table whose header caption needs more room than the column
// has; wider columns keep their width.
void Fit_Header_Captions(QTableView* table);

// Makes `column` take the room the table has left beside its other columns, and no less than
// `minimum` pixels (see Fit_Table_Width).
void Stretch_Column(QTableView* table, int column, int minimum);

// Makes the table ask for the width of all its shown columns (a stretching one at its least
// and at least its caption) and of its vertical scroll bar, unless that is always off: at that
// width no column is cut at the table's right edge, also when the rows come to need the bar.
void Fit_Table_Width(QTableView* table);

} // namespace shell::ui
