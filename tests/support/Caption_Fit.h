#pragma once
// Captions that a window cuts: labels, buttons and check boxes whose wanted width (their size
// hint for the caption they show) is larger than their width.
#include <QStringList>

class QWidget;

namespace testing_support {

// Object names (with their captions) of the controls under window whose caption does not fit,
// counting only controls shown in the window as it stands.
QStringList Clipped_Captions(const QWidget* window);

} // namespace testing_support
