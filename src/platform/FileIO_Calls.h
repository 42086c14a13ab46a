#pragma once
// The system calls of the atomic save, replaceable so that tests can make a write come up
// short, a flush or a sync fail, as a full or failing disk does.
#include <QByteArray>
#include <QFileDevice>
#include <QtGlobal>
#include <cstddef>
#include <sys/types.h>

namespace plat {

struct TSave_Calls {
    ssize_t (*Write)(int fd, const void* data, size_t count);
    int (*Sync)(int fd);
    int (*Close)(int fd);
};

// The calls in use (the system's own unless a test replaced them).
const TSave_Calls& Save_Calls();
// Replaces them; Reset_Save_Calls() restores the system's own.
void Set_Save_Calls(const TSave_Calls& calls);
void Reset_Save_Calls();

// The mode bits of the permissions.
mode_t Mode_Of(QFileDevice::Permissions permissions);
// The mode a saved file gets: the one asked for, else that of the regular file it replaces,
// else the usual mode of a new file (0666 less the process's umask). Empty permissions thus
// mean the usual ones in every writer.
mode_t Target_Mode(const QByteArray& target, QFileDevice::Permissions permissions);

// Writes all bytes through Save_Calls().Write (a short write goes on with the rest); false with
// errno set when a write fails or makes no progress.
bool Save_Write_All(int fd, const char* data, qsizetype count);
// Syncs a folder through Save_Calls().Sync, so that the renames in it last; a folder the file
// system cannot sync counts as synced.
bool Save_Sync_Folder(const char* dir);

} // namespace plat
