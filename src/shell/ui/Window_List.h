#pragma once
// The program's windows: the main window is created at start, every other window when it is
// first asked for by name, and each is kept until the program ends. A window whose unit is not
// part of the program yet is an empty placeholder dialog carrying the instance name.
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

// The 36 windows, the main window first.
const QVector<TWindow_Entry>& Window_Table();

// Creates the main window (without parent) and returns it; the others are created on first use
// by Window(), with the main window as parent. Tests may replace factories by instance name.
QDialog* Create_Windows(const QHash<QString, Window_Factory>& overrides = {});
// Deletes the windows (tests and benchmarks; the program ends with them).
void Destroy_Windows();

// The window of that instance name, created now when it was not yet; nullptr for a name not in
// the table, before Create_Windows, and once the main window is gone.
QDialog* Window(const QString& instanceName);
// The window of that instance name if it has been created, else nullptr (creates nothing).
QDialog* Created_Window(const QString& instanceName);
// True for a window created as an empty placeholder.
bool Is_Placeholder(const QDialog* window);

// Windows whose texts follow a language change at once, in the order Change_Language runs
// their Set_Lang (the main window first). A window created later takes the texts of the moment
// in its constructor.
const QStringList& Language_Refresh_Order();

} // namespace shell
