/*
 * Implements the message and file-dialog sinks with Qt's modal QMessageBox and QFileDialog, and
 * registers them together with a URL opener that hands links to the desktop. Both dialogs take the
 * active modal widget as parent, or the active window when there is none, and block in exec until
 * answered. Install_Qt_Dialogs keeps one function-local static instance, so the addresses given to
 * the sinks stay valid for the rest of the program.
 */
#include "platform/ui/QtDialogs.h"

#include "platform/Browser.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace plat {
namespace {

// One object serves both sink interfaces; the two Show overloads are told apart by their
// parameters.
class TQt_Dialogs : public IMessageSink, public IFileDialogSink {
  public:
    TMsgResult Show(TMsgKind kind, const QString& text, const QString& caption) override {
        QMessageBox box(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                          : QApplication::activeWindow());
        // An empty caption falls back to the application's name.
        box.setWindowTitle(caption.isEmpty() ? QApplication::applicationName() : caption);
        box.setText(text);
        switch (kind) {
        case TMsgKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case TMsgKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case TMsgKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case TMsgKind::Plain:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case TMsgKind::YesNo:
        case TMsgKind::YesNoCancel:
            box.setIcon(QMessageBox::Question);
            break;
        }
        // Only the two question kinds get Yes and No buttons, with Yes as the default; every other
        // kind shows a single OK.
        if (kind == TMsgKind::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
        } else if (kind == TMsgKind::YesNoCancel) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        const int r = box.exec();
        switch (r) {
        case QMessageBox::Yes:
            return TMsgResult::Yes;
        case QMessageBox::No:
            return TMsgResult::No;
        case QMessageBox::Cancel:
            return TMsgResult::Cancel;
        default:
            // Closing a question box with its frame answers like Cancel (or No without Cancel).
            if (kind == TMsgKind::YesNo) return TMsgResult::No;
            if (kind == TMsgKind::YesNoCancel) return TMsgResult::Cancel;
            return TMsgResult::Ok;
        }
    }

    // Returns the chosen path, or nothing when the dialog is cancelled or comes back with no
    // selection.
    std::optional<QString> Show(const TFileDialogRequest& request) override {
        QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                            : QApplication::activeWindow();
        QFileDialog dialog(parent, request.title, request.dir, request.filter);
        // A given file name is preselected; an empty one leaves the selection as the dialog starts
        // it.
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
        switch (request.kind) {
        case TFileDialogRequest::Kind::Open:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
            break;
        case TFileDialogRequest::Kind::Save:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // When the request carries a default extension, a Save adds it to a name typed without
            // one.
            if (!request.defaultExt.isEmpty()) dialog.setDefaultSuffix(request.defaultExt);
            break;
        case TFileDialogRequest::Kind::Folder:
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly, true);
            break;
        }
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty()) return std::nullopt;
        // The modes set above allow only one selection, so the first entry is the chosen path.
        return files.first();
    }
};

} // namespace

void Install_Qt_Dialogs() {
    static TQt_Dialogs dialogs;
    Set_Message_Sink(&dialogs);
    Set_File_Dialog_Sink(&dialogs);
    Set_Url_Opener([](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
}

} // namespace plat
