/*
 * Routes messages and file dialogs to two global sink pointers set by the Set_ functions. Without
 * a sink, a message goes to stderr with a fixed answer, and a file dialog reports a cancel.
 */
#include "platform/Dialogs.h"

#include <cstdio>

namespace plat {
namespace {
IMessageSink* g_messages = nullptr;
IFileDialogSink* g_files = nullptr;
} // namespace

TMsgResult Show_Message(TMsgKind kind, const QString& text, const QString& caption) {
    if (g_messages) return g_messages->Show(kind, text, caption);
    // Every kind is printed, not only errors and warnings; YesNo answers No, YesNoCancel answers
    // Cancel, the rest Ok.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    switch (kind) {
    case TMsgKind::YesNo:
        return TMsgResult::No;
    case TMsgKind::YesNoCancel:
        return TMsgResult::Cancel;
    default:
        return TMsgResult::Ok;
    }
}

std::optional<QString> Show_File_Dialog(const TFileDialogRequest& request) {
    if (g_files) return g_files->Show(request);
    return std::nullopt;
}

IMessageSink* Set_Message_Sink(IMessageSink* sink) {
    IMessageSink* old = g_messages;
    g_messages = sink;
    return old;
}

IFileDialogSink* Set_File_Dialog_Sink(IFileDialogSink* sink) {
    IFileDialogSink* old = g_files;
    g_files = sink;
    return old;
}

} // namespace plat
