/*
 * Turns two factor texts into a watchdog time and its label text. A text that is no number parses
 * as 1000, which the range check refuses.
 */
#include "profibus/UMasterOptions_Calc.h"

#include "shell/Comon.h"
#include "shell/ULanguage.h"

namespace profibus {

int32_t Watchdog_Factor(const QString& text) {
    return shell::Str_To_Int_Def(text, 1000);
}

std::optional<int32_t> Watchdog_Time_ms(const QString& fact1, const QString& fact2) {
    const int32_t f1 = Watchdog_Factor(fact1);
    const int32_t f2 = Watchdog_Factor(fact2);
    if (f1 < 1 || f1 > 255 || f2 < 1 || f2 > 255) return std::nullopt;
    const int32_t t = f1 * f2 * 10;
    // Two factors of 1 give 10 ms, which is refused; 255 and 255 give 650250.
    if (t < 20) return std::nullopt;
    return t;
}

QString Watchdog_Time_Text(const QString& fact1, const QString& fact2) {
    const auto t = Watchdog_Time_ms(fact1, fact2);
    return t ? QString::number(*t) + shell::LT(201) : shell::LT(202);
}

} // namespace profibus
