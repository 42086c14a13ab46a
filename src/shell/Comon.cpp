#include "shell/Comon.h"

#include "platform/FileIO.h"
#include "shell/Device_Type.h"

#include <cctype>

namespace shell {

namespace {
TAppState g_state;
}

TAppState& App() {
    return g_state;
}

void Reset_App_State() {
    g_state = TAppState();
}

void Set_Files() {
    TAppState& s = g_state;
    auto path = [&](const char* name) {
        return plat::Join_Path(s.Conf_Dir, QString::fromLatin1(name));
    };
    s.File_Pargen = path("pargen.xml");
    s.File_Net_Profi = path("Net_Profi.xml");
    s.File_Profi_Opt = path("Profi_Opt.xml");
    s.File_DefOffset = path("DefOffset.xml");
    s.File_BACnet_SetAccess = path("BACnet_SetAccess.xml");
    s.File_BACnet_BDT = path("BACnet_BDT.xml");
    s.File_IEC61850_Variables = path("IEC61850_Variables.xml");
    s.File_TLS_Known_Cert = path("TLS_Known_Cert.xml");
    s.File_MQTT_Set_Topic = path("MQTT_Set_Topic.xml");
    const int dt = Device_Type();
    if (dt == 8 || dt == 13) {
        s.File_PDO_Access = path("PDO_Access.xml");
        s.File_SDO_Client_Access = path("SDO_Client_Access.xml");
        s.File_SDO_Server_Access = path("SDO_Server_Access.xml");
    }
}

std::optional<int32_t> Str_To_Int(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n) return std::nullopt;
    uint64_t value = 0;
    for (; i < n; ++i) {
        const int d =
            QChar(text[i]).isDigit() && text[i].unicode() < 128
                ? text[i].unicode() - '0'
                : (base == 16 && text[i].unicode() < 128 && std::isxdigit(text[i].unicode())
                       ? std::tolower(text[i].unicode()) - 'a' + 10
                       : -1);
        if (d < 0) return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal texts name the 32-bit pattern: $FFFFFFFF is -1.
        const auto pattern = static_cast<uint32_t>(value);
        const auto v = static_cast<int32_t>(pattern);
        return negative ? static_cast<int32_t>(0u - pattern) : v;
    }
    if (negative) {
        if (value > 0x80000000ull) return std::nullopt;
        return static_cast<int32_t>(-static_cast<int64_t>(value));
    }
    if (value > 0x7FFFFFFFull) return std::nullopt;
    return static_cast<int32_t>(value);
}

int32_t Str_To_Int_Def(const QString& text, int32_t fallback) {
    const auto v = Str_To_Int(text);
    return v ? *v : fallback;
}

} // namespace shell
