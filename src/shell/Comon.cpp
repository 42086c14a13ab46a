/*
 * Keeps the one program-wide TAppState in a file-local object that App() hands out and
 * Reset_App_State replaces, and rebuilds the per-configuration file paths from Conf_Dir.
 * Str_To_Int and Str_To_Int64 share one parser. It builds an unsigned bit pattern for a field of
 * the requested width and sign-extends it at the end, so a hexadecimal text may fill the whole
 * field while a decimal text must fit the signed range. Set_Files reads Device_Type(), so call it
 * after Conf_Dir is set.
 */
#include "shell/Comon.h"

#include "platform/FileIO.h"
#include "shell/Device_Type.h"


namespace shell {

namespace {
TAppState g_state;
}

TAppState& App() {
    return g_state;
}

// Assigning a default-constructed state empties every path, every directory and the row clipboard
// at once.
void Reset_App_State() {
    g_state = TAppState();
}

// Every path is Conf_Dir joined with a fixed file name, so a later change of Conf_Dir needs
// another call here.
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
    s.File_BACnet_Access = path("BACnet_Access.xml");
    // The three PDO and SDO paths are assigned only for device types 8 and 13; for any other type
    // they keep whatever value they had before.
    const int dt = Device_Type();
    if (dt == 8 || dt == 13) {
        s.File_PDO_Access = path("PDO_Access.xml");
        s.File_SDO_Client_Access = path("SDO_Client_Access.xml");
        s.File_SDO_Server_Access = path("SDO_Server_Access.xml");
    }
}

namespace {
// The integer-text rule for a signed field of `bits` bits (32 or 64). Hexadecimal texts name
// the field's bit pattern: $FFFFFFFF is -1 in 32 bits.
std::optional<int64_t> Parse_Int_Text(QStringView text, int bits)
{
    // For 32 bits all_ones is 4294967295 and max_positive is 2147483647; for 64 bits the shift
    // would overflow, so UINT64_MAX is taken directly.
    const uint64_t all_ones = bits == 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1;
    const uint64_t max_positive = all_ones >> 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    // Only plain spaces are skipped before the sign; a tab or other control character makes the
    // text fail at the digit loop.
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    unsigned base = 10;
    // A one-character prefix of "$", "x" or "X" is tested before the two-character "0x" form, so
    // "0" alone still parses as decimal zero.
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') ||
                  text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // A text with nothing left after blanks, sign and prefix gives no number, for example "-" or
    // "$".
    if (i >= n) return std::nullopt;
    // Decimal texts must fit the signed range, which is one larger on the negative side:
    // 2147483648 is allowed only after "-". Hexadecimal texts may use the full bit pattern, so
    // "$FFFFFFFF" passes here.
    const uint64_t limit = base == 16 ? all_ones : (negative ? max_positive + 1 : max_positive);
    uint64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        unsigned d = 99;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d >= base) return std::nullopt;
        // This tests value * base + d <= limit without overflowing. With "2147483648" in decimal,
        // value is 214748364 and d is 8, and (2147483647 - 8) / 10 is 214748363, so the text is
        // refused.
        if (value > (limit - d) / base) return std::nullopt;
        value = value * base + d;
    }
    // Negation wraps modulo 2^64. For "-1", value becomes all ones in 64 bits, the mask leaves
    // 4294967295, and the set top bit turns that back into -1.
    if (negative) value = 0 - value;
    // Sign-extend the field's bit pattern.
    value &= all_ones;
    // The top bit of the field decides the sign: "$80000000" in 32 bits becomes -2147483648.
    if (bits < 64 && (value >> (bits - 1)) != 0) value |= ~all_ones;
    return static_cast<int64_t>(value);
}
} // namespace

std::optional<int32_t> Str_To_Int(const QString& text)
{
    return Str_To_Int(QStringView(text));
}

std::optional<int32_t> Str_To_Int(QStringView text)
{
    const auto v = Parse_Int_Text(text, 32);
    if (!v) return std::nullopt;
    // After the sign extension the value already lies in the 32-bit range, so the cast drops only
    // copies of the sign bit.
    return static_cast<int32_t>(*v);
}

std::optional<int64_t> Str_To_Int64(const QString& text) { return Parse_Int_Text(text, 64); }

int32_t Str_To_Int_Def(const QString& text, int32_t fallback) {
    const auto v = Str_To_Int(text);
    return v ? *v : fallback;
}

// A text made only of blanks and control characters gives an empty string, because b meets e in
// the first loop.
QString Trim_Controls(const QString& text) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

} // namespace shell
