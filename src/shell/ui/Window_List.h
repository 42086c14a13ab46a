#pragma once
// The program's windows: created once at start, in a fixed order, the main window first, and
// kept until the program ends. A window whose unit is not part of the program yet is an empty
// placeholder dialog carrying the instance name.
#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace shell {

using Window_Factory = QDialog* (*)(QWidget* parent);

struct TWindow_Entry {
    const char* className;    // "TFsaveproj"
    const char* instanceName; // "Fsaveproj": the window's objectName
    Window_Factory factory;   // nullptr: placeholder
};

// The 36 windows in creation order.
const QVector<TWindow_Entry>& Window_Table();

// Creates every window in order: the main window without parent, the others with the main
// window as parent. Returns the main window. Tests may replace factories by instance name.
QDialog* Create_Windows(const QHash<QString, Window_Factory>& overrides = {});
// Deletes the windows (tests and benchmarks; the program ends with them).
void Destroy_Windows();

// The created window of that instance name, or nullptr.
QDialog* Window(const QString& instanceName);
// True for a window created as an empty placeholder.
bool Is_Placeholder(const QDialog* window);

// Windows whose texts follow a language change at once, in the order Change_Language runs
// their Set_Lang (the main window first).
const QStringList& Language_Refresh_Order();

} // namespace shell
