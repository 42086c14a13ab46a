#pragma once
// Entries that are not regular files (a FIFO, a folder, a socket), made where a writer's output
// should go, and what stands at a path afterwards. Never a device node.
#include <QString>

namespace testing_support {

enum class TSpecial { Fifo, Folder, Socket };

// Makes the entry at path (its folder must exist); false when the system refuses.
bool Make_Special(const QString& path, TSpecial kind);
// What stands at path, links not followed: "fifo", "folder", "socket", "file", "link", "none"
// or "other".
QString Kind_At(const QString& path);
// The name of a kind as Kind_At gives it.
QString Kind_Name(TSpecial kind);

} // namespace testing_support
