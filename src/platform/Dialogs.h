#pragma once
// Every message box and file dialog of the program goes through this seam. The window
// library installs the real boxes; tests install a script of expected prompts and answers.
#include <QString>
#include <optional>

namespace plat {

enum class TMsgKind { Error, Warning, Information, Plain, YesNo, YesNoCancel };
enum class TMsgResult { Ok, Yes, No, Cancel };

class IMessageSink {
  public:
    virtual ~IMessageSink() = default;
    virtual TMsgResult Show(TMsgKind kind, const QString& text, const QString& caption) = 0;
};

struct TFileDialogRequest {
    enum class Kind { Open, Save, Folder } kind = Kind::Open;
    QString title;
    QString dir;        // initial folder
    QString fileName;   // proposed file name
    QString filter;     // "Description (*.ext)" entries separated by ";;"
    QString defaultExt; // without dot, appended by the save dialog when the name has none
};

class IFileDialogSink {
  public:
    virtual ~IFileDialogSink() = default;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> Show(const TFileDialogRequest& request) = 0;
};

// Shows a message through the installed sink. Without a sink (a plain core run) errors and
// warnings are written to stderr and questions answer No / Cancel.
TMsgResult Show_Message(TMsgKind kind, const QString& text, const QString& caption = {});
std::optional<QString> Show_File_Dialog(const TFileDialogRequest& request);

// Returns the previous sink. The sink is not owned.
IMessageSink* Set_Message_Sink(IMessageSink* sink);
IFileDialogSink* Set_File_Dialog_Sink(IFileDialogSink* sink);

inline void Show_Error(const QString& text) {
    Show_Message(TMsgKind::Error, text);
}
inline void Show_Warning(const QString& text) {
    Show_Message(TMsgKind::Warning, text);
}

} // namespace plat
