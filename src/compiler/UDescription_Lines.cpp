/*
 * Converts each line to Latin-1 bytes and appends CR LF, so an empty list gives empty bytes.
 */
#include "compiler/UDescription_Lines.h"

namespace compiler {

QByteArray Lines_Crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += line.toLatin1();
        out += "\r\n";
    }
    return out;
}

} // namespace compiler
