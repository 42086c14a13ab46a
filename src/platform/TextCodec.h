#pragma once
// Decoding the text files of the program: a byte-order mark selects UTF-8, UTF-16LE or
// UTF-16BE; a file without a mark is Windows-1252, the code page of the files' origin.
#include <QByteArray>
#include <QString>
#include <optional>

namespace plat {

QString Decode_Windows_1252(const QByteArray& data);
// Encodes text as Windows-1252 (the inverse of Decode_Windows_1252). A character that the code
// page cannot hold gives nothing, and *bad (when given) receives its index in the text.
std::optional<QByteArray> Encode_Windows_1252(const QString& text, qsizetype* bad = nullptr);
// Decodes by the byte-order mark (which is not part of the result).
QString Decode_Text_File(const QByteArray& data);
// Splits text into lines at CR LF, LF or CR.
QStringList Split_Lines(const QString& text);

} // namespace plat
