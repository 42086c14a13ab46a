#pragma once
// Helpers shared by the readers and writers of the network files.
#include "platform/FileIO.h"
#include "platform/XmlTree.h"

#include <QByteArray>
#include <QString>

namespace profibus::store_detail {

QString Quoted(const QString& text);
// The text without the characters XML cannot carry (control characters other than tab, line
// feed and carriage return, U+FFFE, U+FFFF): written as they are they would make the file
// unreadable.
QString Xml_Safe(const QString& text);
// "<text n>"element"[ of device k] in file "path"" (deviceIndex < 0: no device part).
QString Element_Error(int textNo, const QString& element, int deviceIndex, const QString& file);
// Reads and parses a file within a bound of rows (Xml_Bound); false with a message naming it. A
// file with more rows than the bound allows is refused at the first row too many, with a message
// naming the file, the element and the line. A file larger than the guard of its kind
// (shell::File_Read_Limit) is refused before it is read.
bool Parse_File(const QString& path, plat::Xml_Tree& tree, QString* error,
                const plat::Xml_Bound& bound);

// Writes a file atomically; false with a message naming it and the reason. A file larger than
// the guard of its kind is not written (shell::Within_Size_Guard): the old one stays.
bool Save(const QByteArray& bytes, const QString& path, QString* error);

} // namespace profibus::store_detail
