#pragma once
// Walks the program's windows offscreen as the program would show them: every window of the
// window list for a device type, each page of its tab widgets, and the captions that do not
// fit the widgets showing them. Used by the caption test and by the window-shots tool.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace window_walk {

// Every device type the program can be built for.
const QVector<int>& All_Device_Types();

// The font of a standard Linux desktop: the system's sans-serif family at 10 points.
void Use_Desktop_Font();

// The program's windows of one device type, started on an empty program folder `programDir`
// as the program starts them; messages shown meanwhile are answered and kept, file dialogs
// cancelled. The destructor deletes the windows and restores the state.
class TProgram_Windows {
  public:
    TProgram_Windows(int deviceType, const QString& programDir);
    ~TProgram_Windows();
    TProgram_Windows(const TProgram_Windows&) = delete;
    TProgram_Windows& operator=(const TProgram_Windows&) = delete;

    QDialog* Main() const { return main_; }
    // The windows in creation order; placeholders included.
    QVector<QDialog*> Windows() const;
    // Messages shown so far.
    QStringList Messages() const;

  private:
    struct Sinks;
    std::unique_ptr<Sinks> sinks_;
    QDialog* main_ = nullptr;
};

// Shows the window without blocking, as at the start of its modal showing, and lets pending
// events run.
void Show(QDialog* window);
void Hide(QDialog* window);

// Calls view(name) once for the window as shown (name empty), then once per further page of
// each tab widget, that page made current (name: the page's object name).
void For_Each_View(QDialog* window, const std::function<void(const QString& view)>& view);

// The captions of the visible labels, buttons, check boxes, group boxes and table headers of
// the window that are wider than the widget (or the part of its parents) showing them, one
// line per caption: "<widget> (<class>) \"<caption>\": needs N px, has M px"; the columns
// that a table (other than a table window's sheet) cuts at its right edge; and the widgets
// that overhang the group box or box frame they stand in.
QStringList Clipped_Captions(QWidget* window);

} // namespace window_walk
