#pragma once
// The description files (GSD, GSDML) are built as lines of ASCII text and stored with CR LF
// after every line, the last one included.
#include <QByteArray>
#include <QStringList>

namespace compiler {

// The lines as single-byte text, each followed by CR LF.
QByteArray Lines_Crlf(const QStringList& lines);

} // namespace compiler
