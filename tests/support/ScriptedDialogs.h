#pragma once
// Installs itself as the message-box and file-dialog seam for the lifetime of a test and
// answers from a script. A prompt that the script does not expect fails the test; prompts
// left unanswered at the end fail it too.
#include "platform/Dialogs.h"

#include <QStringList>
#include <deque>

namespace testing_support {

class ScriptedDialogs : public plat::IMessageSink, public plat::IFileDialogSink {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Expects a message of this kind whose text equals `text` exactly and answers `answer`.
    ScriptedDialogs& Expect(plat::TMsgKind kind, const QString& text,
                            plat::TMsgResult answer = plat::TMsgResult::Ok);
    // Expects a file dialog of this kind and answers with the path (empty: cancelled).
    ScriptedDialogs& Expect_File(plat::TFileDialogRequest::Kind kind, const QString& path);

    // Every message shown so far, in order (texts only).
    const QStringList& Shown() const { return shown_; }
    bool Done() const { return messages_.empty() && files_.empty(); }

    plat::TMsgResult Show(plat::TMsgKind kind, const QString& text, const QString& caption) override;
    std::optional<QString> Show(const plat::TFileDialogRequest& request) override;

private:
    struct Msg {
        plat::TMsgKind kind;
        QString text;
        plat::TMsgResult answer;
    };
    struct File {
        plat::TFileDialogRequest::Kind kind;
        QString path;
    };
    std::deque<Msg> messages_;
    std::deque<File> files_;
    QStringList shown_;
    plat::IMessageSink* previousMessages_;
    plat::IFileDialogSink* previousFiles_;
};

const char* Kind_Name(plat::TMsgKind kind);

} // namespace testing_support
