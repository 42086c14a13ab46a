/*
 * Checks a PROFIBUS device list and builds the texts its tree view shows. check_IDs runs its tests
 * in a fixed order and returns the message of the first fault. The text builders share Tree_Name,
 * which shortens long names, and Hex, which formats numbers.
 */
#include "profibus/UPROFI_Network_Check.h"

#include "platform/Quoted_Text.h"
#include "shell/ULanguage.h"

namespace profibus {

using shell::LT;

namespace {
// Hexadecimal with at least `digits` upper-case digits; negative values show their 32-bit
// two's-complement form.
QString Hex(int32_t value, int digits) {
    // Hex(10, 2) gives "0A"; digits is only a minimum, so Hex(300, 2) gives "12C".
    return QString::number(static_cast<uint32_t>(value), 16).toUpper().rightJustified(digits, u'0');
}

template <class Key>
std::optional<QString> Duplicate(const QVector<Device>& devices, Key key, int first, int second) {
    // Every ordered pair is compared, so the first hit is at the lowest i that has any match, and
    // that device is named first in the message.
    for (int i = 0; i < devices.size(); ++i)
        for (int j = 0; j < devices.size(); ++j)
            if (i != j && key(devices[i]) == key(devices[j]))
                return LT(first) +
                       QStringLiteral("\"%1\"").arg(plat::Name_Text(devices[i].Model_N)) +
                       LT(second) +
                       QStringLiteral("\"%1\"").arg(plat::Name_Text(devices[j].Model_N));
    return std::nullopt;
}
} // namespace

std::optional<QString> check_IDs(const QVector<Device>& devices, int deviceType) {
    if (auto m = Duplicate(
            devices, [](const Device& d) { return d.ID; }, 188, 189))
        return m;
    if (deviceType == 0 || deviceType == 1) {
        if (auto m = Duplicate(
                devices, [](const Device& d) { return d.ID_Modbus; }, 190, 191))
            return m;
    }
    // More than one device sending in broadcast is a fault.
    int broadcast = 0;
    for (const Device& d : devices)
        if (d.Send_in_Broadcast) ++broadcast;
    if (broadcast > 1) return LT(877);
    // On device type 14 the IEC 61850 server list sizes are summed across all devices, and a total
    // above 1024 is a fault.
    if (deviceType == 14) {
        qsizetype rules = 0;
        for (const Device& d : devices)
            if (d.IEC61850_Server_List) rules += d.IEC61850_Server_List->size();
        if (rules > 1024) return LT(1132);
    }
    return std::nullopt;
}

QString Hardware_Code(int deviceType) {
    switch (deviceType) {
    case 1:
        return QStringLiteral("QH31338");
    case 2:
        return QStringLiteral("QH31322");
    case 3:
        return QStringLiteral("QH31327");
    case 4:
        return QStringLiteral("QH31351");
    case 5:
        return QStringLiteral("QH31311");
    // Types 6 and 1006 share one code; any type not listed, 0 included, takes the default.
    case 6:
    case 1006:
        return QStringLiteral("QH31356");
    case 7:
        return QStringLiteral("QH31403");
    case 8:
        return QStringLiteral("QH31316");
    case 9:
        return QStringLiteral("QH31418");
    case 10:
        return QStringLiteral("QH31231");
    case 11:
        return QStringLiteral("QH31333");
    case 12:
        return QStringLiteral("QH31208");
    case 13:
        return QStringLiteral("QH31219");
    case 14:
        return QStringLiteral("QH31425");
    case 15:
        return QStringLiteral("QH31508");
    case 16:
        return QStringLiteral("QH31237");
    default:
        return QStringLiteral("QH31342");
    }
}

QString Root_Text(int deviceType) {
    // Type 3 takes text 187 after the code; every other type takes 186.
    return Hardware_Code(deviceType) + QLatin1Char(' ') + LT(deviceType == 3 ? 187 : 186);
}

QString Tree_Name(const QString& name) {
    if (name.size() <= Tree_Name_Limit) return name;
    // When the last kept character starts a surrogate pair, one fewer is kept so the pair is not
    // split before the ellipsis.
    const qsizetype keep =
        name[Tree_Name_Limit - 1].isHighSurrogate() ? Tree_Name_Limit - 1 : Tree_Name_Limit;
    return name.left(keep) + QChar(0x2026); // …
}

QString Slave_Node_Text(const Device& device, int deviceType) {
    QString text = Tree_Name(device.Model_N) + LT(174) + QString::number(device.ID);
    // Device types 0 and 1 also show the Modbus ID.
    if (deviceType == 0 || deviceType == 1) text += LT(175) + QString::number(device.ID_Modbus);
    return text;
}

QStringList Slave_Leaf_Texts(const Device& device) {
    QStringList prm;
    // Each parameter byte shows as 0x followed by two or more hex digits, so {1, 255} joins to
    // "0x01,0xFF".
    for (int32_t v : device.Prm_Data)
        prm << QStringLiteral("0x") + Hex(v, 2);
    return {LT(176) + Tree_Name(device.Model_N),
            LT(177) + Tree_Name(device.Vendor_N),
            LT(178) + Hex(device.Index_N, 4),
            LT(179) + QString::number(device.Prm_Data.size()),
            LT(180) + prm.join(u','),
            LT(181) + QString::number(device.Num_Inp),
            LT(182) + QString::number(device.Num_Out),
            LT(device.Mod_Conf_readed_from_Slave ? 183 : 184),
            LT(977) + Tree_Name(device.Nome_GDS)};
}

// Nine entries parallel to Slave_Leaf_Texts. Only the three whose texts pass through Tree_Name get
// their full name; the rest stay empty.
QStringList Slave_Leaf_Names(const Device& device) {
    QStringList names(9);
    names[0] = device.Model_N;
    names[1] = device.Vendor_N;
    names[8] = device.Nome_GDS;
    return names;
}

} // namespace profibus
