#pragma once
// Mouse gestures on a grid cell as a person makes them.
#include <QModelIndex>

class QAbstractItemView;

namespace testing_support {

// A double-click on a cell that was selected before: a click selects it; after a pause, press
// and release (a click on a selected cell, which may start an inline editor once the
// double-click time is over), then the second press, which the system reports as a
// double-click. Returns when the double-click's handlers return (a picker they open included).
void Double_Click_Selected_Cell(QAbstractItemView* view, const QModelIndex& index);

} // namespace testing_support
