// libFuzzer target: any bytes as a GSD file, then every operation a caller runs on the result.
// Run: gsd_fuzz -max_total_time=60 NEW_INPUTS_DIR tests/fixtures/gsd ../shared/gsd-corpus
#include "profibus/U_GSD_Decode.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace profibus;
    const QByteArray contents =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TGSD_File g;
    g.Decode_Buffer(contents);
    for (const TGSD_Note& n : g.Decode_Notes)
        (void)GSD_Note_Text(n);

    // Slots as the slave editor and the compiler build them.
    for (size_t i = 0; i < g.Modules_List.size() && i < 64; ++i) {
        const int index = g.Get_Index_from_RefNum(g.Modules_List[i].Module_Reference);
        if (auto m = g.Copy_Module(index)) g.Selected_Modules.push_back(*m);
    }
    (void)g.Copy_Module(-1);
    (void)g.Copy_Module(int(g.Modules_List.size()));
    if (g.Selected_Modules.size() >= 2) g.Move_Module(int(g.Selected_Modules.size()) - 1, 0);
    (void)g.Byte_In_Used();
    (void)g.Byte_Out_Used();
    (void)g.GetNumBytesModulePrmUsed();

    // Every parameter value read and written back, on the device and on the slots.
    for (const TExt_User_Prm_Data_Ref& r : g.List_TExt_User_Prm_Data_Ref) {
        if (const TExtUserPrmData* d = g.Get_ExtUserPrmData(r.Ref_Prm_Data)) {
            const int64_t v = g.Get_Value_User_Prm_Modify(r, *d);
            g.Set_Value_User_Prm_Modify(v + 1, r, *d);
            (void)g.Get_PrmText(d->Prm_Text_Ref, int32_t(v));
        }
    }
    for (TModule& m : g.Selected_Modules) {
        for (const TExt_User_Prm_Data_Ref& r : m.List_TExt_User_Prm_Data_Ref) {
            if (const TExtUserPrmData* d = g.Get_ExtUserPrmData(r.Ref_Prm_Data)) {
                const int64_t v = g.Get_Value_Prm_Modify(m, r, *d);
                g.Set_Value_Prm_Modify(v ^ 0x5A5A5A5A, m, r, *d);
            }
        }
    }
    return 0;
}
