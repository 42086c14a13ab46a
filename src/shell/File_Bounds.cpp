#include "shell/File_Bounds.h"

#include "platform/Quoted_Text.h"
#include "shell/ULanguage.h"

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
    return {
        {sections, rows}, false, {Item_Text(TFile_Item::Sections), Item_Text(TFile_Item::Rows)}};
}

QString Bound_Message(const QString& file, const plat::Xml_Bound_Passed& passed) {
    return LT(Txt_Bound_Passed)
        .arg(file, plat::Quoted_Text(passed.Parent))
        .arg(passed.Line)
        .arg(passed.Item)
        .arg(passed.Bound);
}

} // namespace shell
