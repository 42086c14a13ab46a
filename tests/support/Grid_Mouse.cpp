/*
 * Plays a double-click on an already selected grid cell the way a person makes one. It sends two
 * real clicks at the cell's centre in viewport coordinates, then a directly sent double-click
 * event.
 */
#include "support/Grid_Mouse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace testing_support {

void Double_Click_Selected_Cell(QAbstractItemView* view, const QModelIndex& index) {
    QWidget* port = view->viewport();
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(port, Qt::LeftButton, {}, at);
    // Waiting longer than the double-click interval keeps the two clicks from pairing, so the
    // second one lands as a plain click on a selected cell.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(port, Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, port->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent is synchronous, so this returns only after the view's double-click handlers have
    // returned.
    QApplication::sendEvent(port, &twice);
}

} // namespace testing_support
