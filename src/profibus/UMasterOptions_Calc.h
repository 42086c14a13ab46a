#pragma once
// The master's watchdog: factor 1 x factor 2 x 10 ms. Each factor is an integer text
// (decimal, or hexadecimal after "0x", "x" or "$"); a text that is no number counts as 1000.
#include <QString>
#include <optional>

namespace profibus {

// The value a factor text stands for.
int32_t Watchdog_Factor(const QString& text);
// The watchdog time in milliseconds, or nothing when a factor lies outside 1..255 or the time
// is below 20 ms.
std::optional<int32_t> Watchdog_Time_ms(const QString& fact1, const QString& fact2);
// The caption of the time label: the time followed by " msec", or "Invalid".
QString Watchdog_Time_Text(const QString& fact1, const QString& fact2);

} // namespace profibus
