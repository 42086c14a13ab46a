/*
 * Replaces the message and file-dialog sinks on construction and puts the previous ones back on
 * destruction. It answers prompts from two first-in-first-out queues filled by Expect and
 * Expect_File. Each Show call takes the front entry of its queue and checks it against the prompt.
 * An empty queue adds a test failure and gives a default answer, and entries still queued at
 * destruction each add a failure.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace testing_support {

// These names appear in failure messages and in the kind comparison. A value outside the listed
// cases gives "?".
const char* Kind_Name(plat::TMsgKind kind)
{
    switch (kind) {
    case plat::TMsgKind::Error: return "Error";
    case plat::TMsgKind::Warning: return "Warning";
    case plat::TMsgKind::Information: return "Information";
    case plat::TMsgKind::Plain: return "Plain";
    case plat::TMsgKind::YesNo: return "YesNo";
    case plat::TMsgKind::YesNoCancel: return "YesNoCancel";
    }
    return "?";
}

ScriptedDialogs::ScriptedDialogs()
    : previousMessages_(plat::Set_Message_Sink(this)), previousFiles_(plat::Set_File_Dialog_Sink(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    // The earlier sinks go back before the leftovers are reported, so later prompts no longer
    // reach this object.
    plat::Set_Message_Sink(previousMessages_);
    plat::Set_File_Dialog_Sink(previousFiles_);
    for (const Msg& m : messages_)
        ADD_FAILURE() << "Expected " << Kind_Name(m.kind) << " message never shown: \""
                      << m.text.toStdString() << "\"";
    for (const File& f : files_)
        ADD_FAILURE() << "Expected file dialog never shown (answer \"" << f.path.toStdString() << "\")";
}

ScriptedDialogs& ScriptedDialogs::Expect(plat::TMsgKind kind, const QString& text, plat::TMsgResult answer)
{
    messages_.push_back({kind, text, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Expect_File(plat::TFileDialogRequest::Kind kind, const QString& path)
{
    files_.push_back({kind, path});
    return *this;
}

plat::TMsgResult ScriptedDialogs::Show(plat::TMsgKind kind, const QString& text, const QString&)
{
    // Every text is recorded, unexpected ones included, so Shown() lists all messages in order.
    shown_.append(text);
    if (messages_.empty()) {
        ADD_FAILURE() << "Unexpected " << Kind_Name(kind) << " message: \"" << text.toStdString() << "\"";
        // An unexpected question is answered Cancel, and any other kind is answered Ok.
        return kind == plat::TMsgKind::YesNo || kind == plat::TMsgKind::YesNoCancel
                   ? plat::TMsgResult::Cancel
                   : plat::TMsgResult::Ok;
    }
    const Msg m = messages_.front();
    messages_.pop_front();
    // The kinds are compared by name, so a mismatch prints readable kinds.
    EXPECT_EQ(Kind_Name(m.kind), std::string(Kind_Name(kind))) << "for message \"" << text.toStdString() << "\"";
    EXPECT_EQ(m.text.toStdString(), text.toStdString());
    // The scripted answer is returned even when the kind or text did not match.
    return m.answer;
}

std::optional<QString> ScriptedDialogs::Show(const plat::TFileDialogRequest& request)
{
    if (files_.empty()) {
        ADD_FAILURE() << "Unexpected file dialog \"" << request.title.toStdString() << "\"";
        return std::nullopt;
    }
    const File f = files_.front();
    files_.pop_front();
    // The kinds are compared as int, so a mismatch prints plain numbers.
    EXPECT_EQ(static_cast<int>(f.kind), static_cast<int>(request.kind));
    // An empty scripted path plays a cancelled dialog.
    if (f.path.isEmpty()) return std::nullopt;
    return f.path;
}

} // namespace testing_support
