#include "shell/File_Bounds.h"

#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "shell/ULanguage.h"
#include "shell/UPROFI_Network_Types.h"

#include <algorithm>

namespace shell {

namespace {
constexpr int Txt_Bound_Passed = 1293;
constexpr int Txt_First_Item = 1295; // rows, sections, slaves, frames, bytes
} // namespace

QString Item_Text(TFile_Item item) {
    return LT(Txt_First_Item + static_cast<int>(item));
}

plat::Xml_Bound Table_Bound(int sections, int rows) {
    if (sections == 0) return {{rows}, false, {Item_Text(TFile_Item::Rows)}};
    return {{std::max(sections, Fixed_Level_Children), rows},
            false,
            {Item_Text(TFile_Item::Sections), Item_Text(TFile_Item::Rows)}};
}

qint64 Rule_File_Read_Limit(int deviceType) {
    return deviceType == 7 ? plat::Default_Read_Limit : plat::Network_File_Read_Limit;
}

QString Bound_Message(const QString& file, const plat::Xml_Bound_Passed& passed) {
    return LT(Txt_Bound_Passed)
        .arg(plat::Quoted_Path(file), plat::Quoted_Text(passed.Parent),
             QString::number(passed.Line), passed.Item, QString::number(passed.Bound));
}

plat::Xml_Bound Net_Profi_Bound() {
    // Below the root no element of the program's files has more than 256 children: a slave's
    // record has 28 elements, a list at most a byte's count of items (the slots of a GSD's
    // Max_Module, parameter bytes, 50 frames), a slot or frame at most 14 elements.
    return {{profibus::Max_Slaves, 256, 256, 256, 256}, true};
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
constexpr int Txt_Elements = 1361;
constexpr int Txt_Oversize_Save = 1362;
constexpr int Pargen_Max_Values = 1024;
constexpr int Settings_Max_Children = 64;
} // namespace

QString Elements_Text() {
    return LT(Txt_Elements);
}

plat::Xml_Bound Pargen_Bound() {
    return {{Pargen_Max_Values}, false, {LT(Txt_Elements)}};
}

plat::Xml_Bound Settings_Bound() {
    const QString elements = LT(Txt_Elements);
    return {{Settings_Max_Children, Settings_Max_Children, Settings_Max_Children},
            false,
            {elements, elements, elements}};
}

QString Oversize_Save_Message(const QString& file, qint64 size, qint64 guard) {
    return LT(Txt_Oversize_Save)
        .arg(plat::Quoted_Path(file), QString::number(size), QString::number(guard));
}

} // namespace shell
