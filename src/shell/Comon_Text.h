#pragma once
// Text helpers shared by the table windows, the compiler and the update windows: dotted IPv4
// addresses, decimal numbers and the serial ports of the machine.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace shell {

// Splits a dotted address at its first three dots into four trimmed parts (the fourth is the
// whole trimmed rest). True only when there are three dots and every part is an integer 0..255.
// On false the parts already split off may have been written.
bool Split_IP_Text(const QString& ip, QString& p1, QString& p2, QString& p3, QString& p4);

// Converts a dotted address into four bytes. NOTE the inverted result: true means INVALID
// (an empty text, or a part outside 0..255, whose byte is then 0); false means all four bytes
// are valid. An empty text leaves the bytes unchanged. The text is not trimmed.
bool IP_Text_To_Bytes(const QString& text, uint8_t& b1, uint8_t& b2, uint8_t& b3, uint8_t& b4);

// The decimal separator of the system's number format: ',' or '.'; ',' for any other.
QChar Decimal_Separator();
// The same rule over a given separator (the system's, normally).
QChar Decimal_Separator_Of(const QString& system_separator);

// Reads a decimal number, accepting both ',' and '.' as the separator. On failure stores 1.0
// and returns false.
bool Text_To_Float(const QString& text, QChar separator, float& value);

// Whether a table row is enabled by its "Enable" cell: every text but "N" (after trimming, in
// any case) is enabled, so a missing attribute (an empty text) is enabled too. Windows, the
// network store and the compile decide it alike.
bool Row_Enabled(const QString& enable);

// The serial ports of the machine as device paths (e.g. "/dev/ttyUSB0"), in ascending order.
// Every window that offers serial ports takes its list from here.
QStringList List_COM_Ports();
// Replaces the system's port list (tests: pseudo-terminals are not enumerated); an empty
// function restores it.
void Set_COM_Port_Lister(std::function<QStringList()> lister);

} // namespace shell
