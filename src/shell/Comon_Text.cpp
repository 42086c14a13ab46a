/*
 * Parses dotted IPv4 texts and decimal numbers, and lists serial ports. The two address readers
 * differ: Split_IP_Text trims and returns true when the address is valid, while IP_Text_To_Bytes
 * does not trim and returns true when it is invalid. The port list comes from a replaceable
 * function held in one function-local static, or otherwise from QSerialPortInfo.
 */
#include "shell/Comon_Text.h"

#include "shell/Comon.h"

#include <QCollator>
#include <QLocale>
#include <QSerialPortInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace shell {

bool Split_IP_Text(const QString& ip, QString& p1, QString& p2, QString& p3, QString& p4) {
    QString s = ip.trimmed();
    // Only three parts are cut at dots, so any further dots stay in the fourth part.
    QString* parts[3] = {&p1, &p2, &p3};
    for (QString* part : parts) {
        const qsizetype dot = s.indexOf(QLatin1Char('.'));
        if (dot < 0) return false;
        *part = s.left(dot).trimmed();
        s = s.mid(dot + 1).trimmed();
    }
    p4 = s;
    bool ok = true;
    for (const QString* part : {&p1, &p2, &p3, &p4}) {
        // A part that Str_To_Int cannot read maps to 1000 and so fails. The loop checks every part
        // instead of stopping at the first bad one.
        const int32_t v = Str_To_Int(*part).value_or(1000);
        if (v < 0 || v > 255) ok = false;
    }
    return ok;
}

bool IP_Text_To_Bytes(const QString& text, uint8_t& b1, uint8_t& b2, uint8_t& b3, uint8_t& b4) {
    if (text.isEmpty()) return true;
    QString rest = text;
    bool invalid = false;
    uint8_t* bytes[4] = {&b1, &b2, &b3, &b4};
    for (int i = 0; i < 4; ++i) {
        QString part;
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (i < 3) {
            // A missing dot among the first three parts gives an empty part, which reads as -1.
            // That byte becomes 0 and the text is invalid, and the rest is kept for the next part.
            part = dot < 0 ? QString() : rest.left(dot);
            if (dot >= 0) rest = rest.mid(dot + 1);
        } else {
            part = rest;
        }
        const int32_t v = Str_To_Int(part).value_or(-1);
        if (v >= 0 && v <= 255) {
            *bytes[i] = static_cast<uint8_t>(v);
        } else {
            *bytes[i] = 0;
            invalid = true;
        }
    }
    return invalid;
}

QChar Decimal_Separator_Of(const QString& system_separator) {
    if (!system_separator.isEmpty() &&
        (system_separator[0] == QLatin1Char(',') || system_separator[0] == QLatin1Char('.')))
        return system_separator[0];
    return QLatin1Char(',');
}

QChar Decimal_Separator() {
    return Decimal_Separator_Of(QLocale::system().decimalPoint());
}

bool Text_To_Float(const QString& text, QChar separator, float& value) {
    QString t = text;
    if (separator == QLatin1Char('.'))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    else
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    // Now the text holds only the chosen separator; read it as a number without digit
    // grouping whose decimal separator is that one.
    QString c_form = t;
    // Both separators end up as '.'. With ',' chosen, "2.5" becomes "2,5" and then "2.5" again,
    // while "1.000,5" becomes "1.000.5" and fails.
    c_form.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double d = c.toDouble(c_form.trimmed(), &ok);
    // NaN, infinities and values beyond float's range fail here, so the cast below never
    // overflows.
    if (!ok || !std::isfinite(d) ||
        std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        value = 1.0f;
        return false;
    }
    value = static_cast<float>(d);
    return true;
}

bool Row_Enabled(const QString& enable) {
    return enable.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) != 0;
}

namespace {
std::function<QStringList()>& Port_Lister() {
    static std::function<QStringList()> lister;
    return lister;
}
} // namespace

void Set_COM_Port_Lister(std::function<QStringList()> lister) {
    Port_Lister() = std::move(lister);
}

QStringList List_COM_Ports() {
    // An installed lister wins, and its list is returned as it comes.
    if (Port_Lister()) return Port_Lister()();
    QStringList list;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        list.append(info.systemLocation());
    QCollator collator;
    collator.setNumericMode(true);
    // Numeric collation orders "ttyS2" before "ttyS10". Duplicates are removed only after sorting.
    std::sort(list.begin(), list.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    list.removeDuplicates();
    return list;
}

} // namespace shell
