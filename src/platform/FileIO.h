#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace plat {

// Writes the whole file through a temporary file that replaces the target only when every
// byte was written, so a failed save never leaves a half-written file. On failure returns
// false and puts a readable reason (naming the file) into *error.
bool Write_File_Atomic(const QString& path, const QByteArray& data, QString* error,
                       QFileDevice::Permissions permissions = {});

// Reads a whole file; false with a reason when it cannot be read.
bool Read_File(const QString& path, QByteArray& data, QString* error);

// Joins a folder and a name with the platform's separator.
QString Join_Path(const QString& dir, const QString& name);

// True when the text can be used as one plain file or folder name: not empty, not "." or
// "..", no path separator, no control character.
bool Is_Plain_Name(const QString& name);

// The path of the regular file `name` (one plain name) in dir: the file of exactly that name
// when there is one, else the first, by name, whose name differs only in case (so names typed
// or stored in another case find their file where names are case-sensitive). Empty when none.
QString Find_File_Ignoring_Case(const QString& dir, const QString& name);

} // namespace plat
