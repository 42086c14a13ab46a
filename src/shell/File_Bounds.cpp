#include "shell/File_Bounds.h"

#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "shell/ULanguage.h"
#include "shell/UPROFI_Network_Types.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace shell {

namespace {
constexpr int Txt_Bound_Passed = 1293;
constexpr int Txt_First_Item = 1295; // rows, sections, slaves, frames, bytes
constexpr int Txt_Elements = 1271;
constexpr int Txt_Items = 1272;
constexpr int Txt_Characters = 1270;
constexpr int Txt_Size_Guard_Save = 1273;

constexpr qint64 MiB = 1024 * 1024;

// The guards, each at or above the largest file of its kind that the windows write with
// ordinary texts (32-character names, mnemonics, topics and templates) and every count at the
// most that the windows allow; the counts are those of a network of 127 slaves.
//
// Net_Profi.xml, largest for the CAN models: per slave 237 manual user-parameter bytes
// (22 bytes each as written) and two lists of 237 stored parameter bytes (16 each), about
// 13,000 bytes; Max_Slots manual slots of a 32-character name and 21 identifier bytes, 702 bytes
// each, with their empty module-parameter entries of 58 bytes, 778,000 bytes; 100 CAN frames of
// 396 bytes, 40,000 bytes: 832,000 bytes a slave, 101 MiB for 127 (31,847 elements a slave,
// 4.04 million in all). Slots of a GSD module whose parameter bytes a newer GSD copy brought
// write more: 255 slots of 245 parameter bytes each (3,590 bytes a slot with single-digit
// bytes) make 116 MB for 127 slaves, 8.2 million elements.
constexpr qint64 Net_Profi_Guard = 112 * MiB;
// The elements of a network file up to the guard: every file the save writes (none past the
// guard) is read whole. The save writes no element shorter than 14 bytes (`<Data>0</Data>`, an
// item of a slot's module parameters, the shortest of the lists that fill a file) but a few of
// each slave's own: its ID (10 bytes), an empty text (10 or 11), the `Prm` items of its two
// stored parameter lists (12 bytes, at most 2 x Max_Slots) and, for the CAN models, the fields
// of 100 empty frames (9 to 12 bytes). These fall short of 14 bytes an element by at most
// 5,213 bytes a slave (what its other elements hold over 14 deducted), 662,051 for 127 slaves,
// and take at most 45 KB a slave, 5.6 MB. A file within 662,051 bytes of the guard thus holds
// 111 MB of slots, and every module-parameter entry of a slot holds 26 to 28 bytes over 14 an
// element (16 when empty) in at most 3,500 bytes (245 single-digit parameter bytes): 889,000
// bytes over in all, more than the slaves fall short. So no file of the save up to the guard
// holds more than Net_Profi_Guard / 14 = 8,388,608 elements.
constexpr int Net_Profi_Elements = static_cast<int>(Net_Profi_Guard / 14);
// Profi_Opt.xml: the two watchdog factors, some 100 bytes.
constexpr qint64 Profi_Opt_Guard = 1 * MiB;
// BACnet_SetAccess.xml: 2,000 read and 2,000 write objects a slave, 163 bytes a row
// ("Positive Integer Value", a three-digit unit, position and length, a 32-character
// mnemonic): 127 x 4,000 x 163 bytes = 79 MiB.
constexpr qint64 BACnet_SetAccess_Guard = 96 * MiB;
// IEC61850_Variables.xml: 512 variables a slave, 274 bytes a row (a 32-character name and
// mnemonic, "Digital (Bit)", "Int to Float", a ten-digit factor): 127 x 512 x 274 bytes = 17 MiB.
constexpr qint64 IEC61850_Variables_Guard = 32 * MiB;
// MQTT_Set_Topic.xml: 1,024 publish and 1,024 subscribe topics a slave, 351 and 334 bytes a row
// (32-character topic, templates and mnemonic, a full address): 127 x 1,024 x 685 bytes = 85 MiB.
constexpr qint64 MQTT_Set_Topic_Guard = 96 * MiB;
// DefOffset.xml: a row per input and per output byte of every slave, 244 each as DP allows,
// 63 bytes a row (offset "499", a 32-character mnemonic): 127 x 488 x 63 bytes = 3.7 MiB.
constexpr qint64 Def_Offset_Guard = 32 * MiB;
// The table windows' files: the largest, SDO_Server_Access.xml, holds 2 x 512 rows of some
// 200 bytes (200 KB); TLS_Known_Cert.xml 10 certificates of a few kilobytes.
constexpr qint64 Table_Guard = 16 * MiB;
} // namespace

QString Item_Text(TFile_Item item) {
    switch (item) {
    case TFile_Item::Elements:
        return LT(Txt_Elements);
    case TFile_Item::Items:
        return LT(Txt_Items);
    case TFile_Item::Characters:
        return LT(Txt_Characters);
    default:
        return LT(Txt_First_Item + static_cast<int>(item));
    }
}

plat::Xml_Bound Table_Bound(int sections, int rows) {
    if (sections == 0) return {{rows}, false, {Item_Text(TFile_Item::Rows)}};
    return {{std::max(sections, Fixed_Level_Children), rows},
            false,
            {Item_Text(TFile_Item::Sections), Item_Text(TFile_Item::Rows)}};
}

TFile_Kind File_Kind_Of(const QString& path) {
    static const std::pair<const char*, TFile_Kind> kinds[] = {
        {"Net_Profi.xml", TFile_Kind::Net_Profi},
        {"Profi_Opt.xml", TFile_Kind::Profi_Opt},
        {"BACnet_SetAccess.xml", TFile_Kind::BACnet_SetAccess},
        {"IEC61850_Variables.xml", TFile_Kind::IEC61850_Variables},
        {"MQTT_Set_Topic.xml", TFile_Kind::MQTT_Set_Topic},
        {"DefOffset.xml", TFile_Kind::Def_Offset},
        {"pargen.xml", TFile_Kind::Pargen},
        {"PDO_Access.xml", TFile_Kind::Table},
        {"SDO_Client_Access.xml", TFile_Kind::Table},
        {"SDO_Server_Access.xml", TFile_Kind::Table},
        {"BACnet_BDT.xml", TFile_Kind::Table},
        {"TLS_Known_Cert.xml", TFile_Kind::Table},
        {"BACnet_Access.xml", TFile_Kind::Table},
    };
    const QString name = QFileInfo(path).fileName();
    for (const auto& [file, kind] : kinds)
        if (name.compare(QLatin1String(file), Qt::CaseInsensitive) == 0) return kind;
    return TFile_Kind::Other;
}

qint64 Size_Guard(TFile_Kind kind) {
    switch (kind) {
    case TFile_Kind::Net_Profi:
        return Net_Profi_Guard;
    case TFile_Kind::Profi_Opt:
        return Profi_Opt_Guard;
    case TFile_Kind::BACnet_SetAccess:
        return BACnet_SetAccess_Guard;
    case TFile_Kind::IEC61850_Variables:
        return IEC61850_Variables_Guard;
    case TFile_Kind::MQTT_Set_Topic:
        return MQTT_Set_Topic_Guard;
    case TFile_Kind::Def_Offset:
        return Def_Offset_Guard;
    case TFile_Kind::Pargen:
        return Pargen_Read_Limit;
    case TFile_Kind::Table:
        return Table_Guard;
    case TFile_Kind::Other:
        break;
    }
    return plat::Default_Read_Limit;
}

qint64 File_Read_Limit(const QString& path) {
    return Size_Guard(File_Kind_Of(path));
}

bool Within_Size_Guard(const QString& path, qint64 bytes, QString* error) {
    return Within_Size_Guard(path, bytes, File_Read_Limit(path), error);
}

bool Within_Size_Guard(const QString& path, qint64 bytes, qint64 guard, QString* error) {
    if (bytes <= guard) return true;
    if (error)
        *error = LT(Txt_Size_Guard_Save)
                     .arg(plat::Quoted_Path(path), QString::number(bytes), QString::number(guard));
    return false;
}

qint64 Rule_File_Read_Limit(int deviceType) {
    return Size_Guard(deviceType == 7    ? TFile_Kind::BACnet_SetAccess
                      : deviceType == 14 ? TFile_Kind::IEC61850_Variables
                      : deviceType == 15 ? TFile_Kind::MQTT_Set_Topic
                                         : TFile_Kind::Other);
}

QString Bound_Message(const QString& file, const plat::Xml_Bound_Passed& passed) {
    return LT(Txt_Bound_Passed)
        .arg(plat::Quoted_Path(file), plat::Quoted_Text(passed.Parent),
             QString::number(passed.Line), passed.Item, QString::number(passed.Bound));
}

plat::Xml_Bound Net_Profi_Bound() {
    // A slave's record has 28 elements; a list at most Max_Slots slots, 245 bytes or 50 frames;
    // a slot, module-parameter entry or frame at most 14 elements; their lists at most 245
    // bytes. 256 leaves room beside the elements of fixed shape.
    using profibus::Max_Slaves;
    using profibus::Max_Slots;
    plat::Xml_Bound bound{{Max_Slaves, 256, Max_Slots, 256, 256},
                          true,
                          {Item_Text(TFile_Item::Slaves), Item_Text(TFile_Item::Elements),
                           Item_Text(TFile_Item::Items), Item_Text(TFile_Item::Elements),
                           Item_Text(TFile_Item::Bytes)}};
    bound.Refuse_From_Depth = 1;
    bound.Max_Elements = Net_Profi_Elements;
    for (const char* name : Net_Profi_Names)
        bound.Texts.Names.push_back(QString::fromLatin1(name));
    bound.Texts.Max_Length = static_cast<int>(plat::Name_Length_Limit);
    bound.Texts.Item = Item_Text(TFile_Item::Characters);
    return bound;
}

int Slave_Count(plat::Xml_Node root) {
    return plat::Xml_Child_Count(root) + root.Left_Out();
}

bool Slaves_Within_Bound(int count, const QString& file, QString* error) {
    if (count <= profibus::Max_Slaves) return true;
    if (error)
        *error = LT(1830).arg(count).arg(profibus::Max_Slaves) + LT(1180) + QLatin1Char('"') +
                 plat::Quoted_Path(file) + QLatin1Char('"');
    return false;
}

// --- pargen.xml and the settings file -----------------------------------------------------------

namespace {
constexpr int Pargen_Max_Values = 1024;
constexpr int Settings_Max_Children = 64;
} // namespace

plat::Xml_Bound Pargen_Bound() {
    return {{Pargen_Max_Values}, false, {Item_Text(TFile_Item::Elements)}};
}

plat::Xml_Bound Settings_Bound() {
    const QString elements = Item_Text(TFile_Item::Elements);
    return {{Settings_Max_Children, Settings_Max_Children, Settings_Max_Children},
            false,
            {elements, elements, elements}};
}

} // namespace shell
