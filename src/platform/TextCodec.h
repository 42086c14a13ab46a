#pragma once
// Decoding the text files of the program: a byte-order mark selects UTF-8, UTF-16LE or
// UTF-16BE; a file without a mark is Windows-1252, the code page of the files' origin.
#include <QByteArray>
#include <QString>
#include <optional>

namespace plat {

// Windows-1252: the code points of the bytes 0x80 to 0x9F, where it differs from Latin-1; the
// five it leaves undefined keep their C1 control code. Every other byte is its own code point.
inline constexpr char16_t Windows_1252_80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString Decode_Windows_1252(const QByteArray& data);
// Encodes text as Windows-1252 (the inverse of Decode_Windows_1252). A character that the code
// page cannot hold gives nothing, and *bad (when given) receives its index in the text.
std::optional<QByteArray> Encode_Windows_1252(const QString& text, qsizetype* bad = nullptr);
// Decodes by the byte-order mark (which is not part of the result).
QString Decode_Text_File(const QByteArray& data);
// Splits text into lines at CR LF, LF or CR.
QStringList Split_Lines(const QString& text);

} // namespace plat
