/*
 * Holds the edit state of one slave behind the slave editor. A TGSD_File owned through GSDFile
 * carries the device's module catalog (Modules_List), the chosen slots (Selected_Modules) and the
 * device- and slot-level parameter bytes. Show decodes the GSD file named by File_GSD, rebuilds
 * the stored slots and parameter bytes from the record fields, and reports what could not be
 * restored. The slot methods then check and change Selected_Modules. The parameter methods address
 * a row by slot and row, where a negative slot means the device's own parameters, and read and
 * write values through the GSD object's definitions.
 */
#include "profibus/UProfi_Dev_Model.h"

#include "platform/Quoted_Text.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"

#include <QFileInfo>
#include <algorithm>

namespace profibus {

// An empty GSD object exists from construction, so the accessors have an object before Show
// replaces it.
TProfi_Dev_Model::TProfi_Dev_Model() : GSDFile(std::make_unique<TGSD_File>()) {}
TProfi_Dev_Model::~TProfi_Dev_Model() = default;

// ---- Show -----------------------------------------------------------------------------------

QVector<TNotice> TProfi_Dev_Model::Show(int device_type) {
    (void)device_type;
    QVector<TNotice> notices;
    // The flags of the previous Show are cleared so its notices do not carry over.
    gsd_unavailable_ = false;
    dropped_.clear();

    // When New_Dev is 1, the stored modules are cleared and the ID field is set to "1".
    if (New_Dev == 1) {
        List_Mod_Sel.clear();
        C.E_ID = QStringLiteral("1");
    }

    auto gsd = std::make_unique<TGSD_File>();
    gsd->NameFile_GSD = File_GSD;
    const auto status = gsd->Decode_File();
    QString failure;
    // Any status but Decoded marks the file unavailable and keeps the reader's message for the
    // warning below.
    if (status != TGSD_Decode_Status::Decoded) {
        gsd_unavailable_ = true;
        failure = gsd->Decode_Error;
        // For Missing the decoded object is kept as it is; for any other failure it is replaced by
        // an empty one with the same file name.
        if (status != TGSD_Decode_Status::Missing) {
            // Whatever an unreadable or empty file left behind is not used.
            gsd = std::make_unique<TGSD_File>();
            gsd->NameFile_GSD = File_GSD;
        }
    }
    GSDFile = std::move(gsd);

    // The Sync and Freeze options are unticked and disabled when the GSD object does not claim
    // support.
    if (!GSDFile->Sync_Mode_supp) {
        C.CB_En_Sync = false;
        C.CB_En_Sync_Enabled = false;
    }
    if (!GSDFile->Freeze_Mode_supp) {
        C.CB_En_Freeze = false;
        C.CB_En_Freeze_Enabled = false;
    }

    // Slots are restored only for a stored slave, after the new GSD object is in place, since
    // non-manual slots are copied from its catalog.
    if (New_Dev == 0) Restore_Stored_Slots();

    // The manual user-parameter settings come from the App_ fields after the slots, whether or not
    // the GSD file decoded.
    GSDFile->Use_Usr_PRM_Manually = App_Use_Usr_PRM_Manually;
    GSDFile->Len_Usr_PRM_Manually = App_Len_Usr_PRM_Manually;
    for (size_t i = 0; i < App_Data_Usr_PRM_Manually.size(); ++i)
        GSDFile->Data_Usr_PRM_Manually[i] = App_Data_Usr_PRM_Manually[i];

    // A stored slave must not lose its identity, modules or parameters without the user
    // knowing: the editor says so when its GSD copy is gone or no longer has a stored module.
    if (New_Dev == 0 && gsd_unavailable_) {
        // The reader's reason names the file itself.
        notices.push_back(
            {TMessage::Warning,
             Text_With(1192, failure.isEmpty() ? plat::Quoted_Path(File_GSD) : failure)});
    }
    // Dropped slots are listed one per line as position: reference.
    if (!dropped_.isEmpty())
        notices.push_back({TMessage::Warning, Text_With(1193, dropped_.join(QLatin1Char('\n')))});
    return notices;
}

void TProfi_Dev_Model::Restore_Stored_Slots() {
    for (int i = 0; i < List_Mod_Sel.size(); ++i) {
        const TModulo& s = List_Mod_Sel[i];
        // Manual modules do not come from the GSD file: they are rebuilt from the stored
        // description and identifier bytes.
        if (Is_Manual_Module(s.Riferimanto)) {
            TModule m;
            m.Module_Reference = s.Riferimanto;
            m.Mod_Name = s.Desc_Mod;
            // The record keeps 21 identifier bytes; a longer stored count is cut to them.
            m.Len_Config = std::clamp(s.Len_Conf_Mod, 0, Max_Conf_Bytes);
            for (int k = 0; k < Max_Conf_Bytes; ++k)
                m.Config[k] = s.Data_Conf_Mod[k];
            Append_Slot(std::move(m));
            continue;
        }
        // Other slots are looked up by reference number; when Copy_Module yields nothing, the slot
        // is left out and noted with its 1-based position and reference, e.g. "3: 12".
        const int index = GSDFile->Get_Index_from_RefNum(s.Riferimanto);
        auto copy = GSDFile->Copy_Module(index);
        if (!copy) {
            dropped_ << QStringLiteral("%1: %2").arg(i + 1).arg(s.Riferimanto);
            continue;
        }
        // A shorter parameter list than slot list: the slot keeps the defaults of the file.
        if (i < Lista_Prm_Data_Mod.size()) {
            const TModulo_Prm_Data& p = Lista_Prm_Data_Mod[i];
            // Stored bytes replace the defaults only when their length matches the module's
            // parameter length; parameter records pair with slots by position, manual slots
            // included.
            if (p.Len_User_Prm_Data == copy->Ext_Module_Prm_Data_Len) {
                const int n = std::clamp(p.Len_User_Prm_Data, 0, Max_Module_Prm_Bytes);
                for (int j = 0; j < n; ++j)
                    copy->Ext_User_Prm_Data_Modify[j] = p.User_Prm_Data[j];
            }
        }
        Append_Slot(std::move(*copy));
    }
    // The stored device bytes; a stored list longer than the array keeps only what fits.
    const int n = std::min<int>(Array_Prm_Data_Modify.size(), Usr_PRM_Array_Size);
    for (int k = 0; k < n; ++k)
        GSDFile->Arr_Ext_Prm_Data_Modify[k] = Array_Prm_Data_Modify[k];
}

// ---- Slots ----------------------------------------------------------------------------------

int TProfi_Dev_Model::Module_Count() const {
    return static_cast<int>(GSDFile->Modules_List.size());
}
int TProfi_Dev_Model::Slot_Count() const {
    return static_cast<int>(GSDFile->Selected_Modules.size());
}
TModule& TProfi_Dev_Model::Slot(int index) const {
    return GSDFile->Selected_Modules[index];
}
const TModule& TProfi_Dev_Model::Module(int index) const {
    return GSDFile->Modules_List[index];
}

void TProfi_Dev_Model::Append_Slot(TModule m) {
    GSDFile->Selected_Modules.push_back(std::move(m));
}

TModule_Row TProfi_Dev_Model::Module_Row(const TModule& m) const {
    TModule_Row r;
    r.name = m.Mod_Name;
    r.input = m.Byte_In();
    r.output = m.Byte_Out();
    // The parameter column shows text 335 with the byte count, or text 334 for a module without
    // parameters.
    r.prm = m.Ext_Module_Prm_Data_Len != 0
                ? shell::LT(335) + QStringLiteral("(%1)").arg(m.Ext_Module_Prm_Data_Len)
                : shell::LT(334);
    return r;
}

QVector<TMessage> TProfi_Dev_Model::Check_Insert(const TModule& m) const {
    QVector<TMessage> out;
    const TGSD_File& g = *GSDFile;
    // A full slot list gives only 327; the byte limits are not checked then.
    if (Slot_Count() >= static_cast<int>(g.Max_Module)) {
        out.push_back({TMessage::Error, 327});
        return out;
    }
    // Sums in 64 bits: the limits and counts are 32-bit numbers.
    const int64_t in = int64_t(m.Byte_In()) + g.Byte_In_Used();
    const int64_t outb = int64_t(m.Byte_Out()) + g.Byte_Out_Used();
    // A negative limit means no limit. At most one of 328, 329 and 330 is given, in that order:
    // e.g. with Max_Input_Len 32 and 30 input bytes used, a 4-byte input module gives 34 > 32 and
    // so 328.
    if (g.Max_Input_Len >= 0 && in > g.Max_Input_Len) {
        out.push_back({TMessage::Error, 328});
    } else if (g.Max_Output_Len >= 0 && outb > g.Max_Output_Len) {
        out.push_back({TMessage::Error, 329});
    } else if (g.Max_Data_Len >= 0 && in + outb > g.Max_Data_Len) {
        out.push_back({TMessage::Error, 330});
    }
    // The parameter-byte check runs beside the data checks, so 1146 can follow one of them.
    if (m.Ext_Module_Prm_Data_Len > 0 &&
        int64_t(m.Ext_Module_Prm_Data_Len) + g.GetNumBytesModulePrmUsed() >
            int64_t(g.Max_User_Prm_Data_Len)) {
        out.push_back({TMessage::Error, 1146});
    }
    return out;
}

QVector<TMessage> TProfi_Dev_Model::Insert_Module(int index) {
    // An index outside the catalog returns no messages and inserts nothing; so does a module that
    // Copy_Module cannot copy.
    if (index < 0 || index >= Module_Count()) return {};
    auto refusal = Check_Insert(Module(index));
    if (!refusal.isEmpty()) return refusal;
    if (auto copy = GSDFile->Copy_Module(index)) Append_Slot(std::move(*copy));
    return {};
}

QVector<TMessage> TProfi_Dev_Model::Insert_All() {
    // The slot list is emptied first, then the catalog is inserted in order; the first refusal
    // stops it and the modules inserted before it stay.
    Remove_All();
    for (int i = 0; i < Module_Count(); ++i) {
        auto refusal = Insert_Module(i);
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

bool TProfi_Dev_Model::Remove_Slot(int index) {
    if (index < 0 || index >= Slot_Count()) return false;
    GSDFile->Selected_Modules.erase(GSDFile->Selected_Modules.begin() + index);
    return true;
}

void TProfi_Dev_Model::Remove_All() {
    while (Slot_Count() > 0)
        Remove_Slot(Slot_Count() - 1);
}

namespace {
void Fill_Manual(TModule& m, const QString& name, const uint8_t* bytes, int count) {
    // Bytes past the count are zeroed and the parameter length and references are cleared, so a
    // manual module carries no parameters.
    count = std::clamp(count, 0, Max_Conf_Bytes);
    m.Mod_Name = name;
    m.Len_Config = count;
    for (size_t k = 0; k < m.Config.size(); ++k)
        m.Config[k] = static_cast<int>(k) < count ? bytes[k] : 0;
    m.Ext_Module_Prm_Data_Len = 0;
    m.List_TExt_User_Prm_Data_Ref.clear();
}
} // namespace

void TProfi_Dev_Model::Add_Manual(const QString& name, const uint8_t* bytes, int count) {
    TModule m;
    m.Module_Reference = Manual_Module_Ref;
    Fill_Manual(m, name, bytes, count);
    Append_Slot(std::move(m));
}

bool TProfi_Dev_Model::Edit_Manual(int index, const QString& name, const uint8_t* bytes,
                                   int count) {
    // Only a manual slot can be edited; its reference stays as it was.
    if (index < 0 || index >= Slot_Count() || !Is_Manual(Slot(index))) return false;
    Fill_Manual(Slot(index), name, bytes, count);
    return true;
}

bool TProfi_Dev_Model::Move_Slot(int from, int to) {
    // Equal or out-of-range indices are refused before Move_Module is called.
    if (from == to || from < 0 || to < 0 || from >= Slot_Count() || to >= Slot_Count())
        return false;
    return GSDFile->Move_Module(from, to);
}

// ---- Labels ---------------------------------------------------------------------------------

QString TProfi_Dev_Model::Model_Name_Label() const {
    return shell::LT(213) + GSDFile->Model_Name;
}
QString TProfi_Dev_Model::Vendor_Name_Label() const {
    return shell::LT(214) + GSDFile->Vendor_Name;
}
QString TProfi_Dev_Model::Ident_Number_Label() const {
    // The ident number follows "0x" as at least four upper-case hexadecimal digits, e.g. 0x00C1.
    return shell::LT(215) + QStringLiteral("0x") +
           QStringLiteral("%1").arg(GSDFile->Ident_Number, 4, 16, QLatin1Char('0')).toUpper();
}
QString TProfi_Dev_Model::GSD_File_Name_Label() const {
    return shell::LT(978) + QFileInfo(GSDFile->NameFile_GSD).fileName();
}
QString TProfi_Dev_Model::Prm_Data_Len_Label() const {
    return shell::LT(216) + QString::number(GSDFile->Max_User_Prm_Data_Len);
}
QString TProfi_Dev_Model::Prm_Data_Label() const {
    QStringList parts;
    // The parameter bytes of every slot are joined in slot order, each slot's count cut to
    // Max_Module_Prm_Bytes.
    for (int s = 0; s < Slot_Count(); ++s) {
        const TModule& m = Slot(s);
        const int n = std::clamp<int>(m.Ext_Module_Prm_Data_Len, 0, Max_Module_Prm_Bytes);
        for (int j = 0; j < n; ++j)
            parts << QStringLiteral("0x") + Hex_Byte(m.Ext_User_Prm_Data_Modify[j]);
    }
    return shell::LT(217) + parts.join(QStringLiteral(", "));
}
QString TProfi_Dev_Model::Len_PRM_Man_Label() const {
    return shell::LT(263) + QString::number(GSDFile->Len_Usr_PRM_Manually);
}
QString TProfi_Dev_Model::PRM_Man_Label() const {
    const int n = std::clamp<int>(GSDFile->Len_Usr_PRM_Manually, 0, Usr_PRM_Array_Size);
    return shell::LT(264) + Hex_Byte_List(GSDFile->Data_Usr_PRM_Manually.data(), n);
}

// ---- Parameters -----------------------------------------------------------------------------

namespace {
template <typename List> const TExt_User_Prm_Data_Ref* Ref_At(const List& list, int row) {
    if (row < 0 || row >= static_cast<int>(list.size())) return nullptr;
    return &list[row];
}
} // namespace

int TProfi_Dev_Model::Prm_Count(int slot) const {
    // A negative slot selects the device-level parameter list; a slot past the end has no rows.
    if (slot < 0) return static_cast<int>(GSDFile->List_TExt_User_Prm_Data_Ref.size());
    if (slot >= Slot_Count()) return 0;
    return static_cast<int>(Slot(slot).List_TExt_User_Prm_Data_Ref.size());
}

const TExt_User_Prm_Data_Ref* TProfi_Dev_Model::Prm_Ref(int slot, int row) const {
    if (slot < 0) return Ref_At(GSDFile->List_TExt_User_Prm_Data_Ref, row);
    if (slot >= Slot_Count()) return nullptr;
    return Ref_At(Slot(slot).List_TExt_User_Prm_Data_Ref, row);
}

const TExtUserPrmData* TProfi_Dev_Model::Prm_Definition(int slot, int row) const {
    const auto* ref = Prm_Ref(slot, row);
    return ref ? GSDFile->Get_ExtUserPrmData(ref->Ref_Prm_Data) : nullptr;
}

std::optional<int64_t> TProfi_Dev_Model::Current_Value(int slot, int row) const {
    const auto* ref = Prm_Ref(slot, row);
    const auto* def = Prm_Definition(slot, row);
    if (!ref || !def) return std::nullopt;
    // Device-level and slot-level values are read by different GSD methods; the slot method is
    // given the slot itself.
    if (slot < 0) return GSDFile->Get_Value_User_Prm_Modify(*ref, *def);
    return GSDFile->Get_Value_Prm_Modify(Slot(slot), *ref, *def);
}

QString TProfi_Dev_Model::Type_Text(const TExtUserPrmData& d) {
    // Types 1 and 2 add their bit position or bit range to the text; unknown types give an empty
    // text.
    switch (d.Data_Type_Value) {
    case 1:
        return shell::LT(336) + QStringLiteral("(%1)").arg(d.StartBit);
    case 2:
        return shell::LT(337) + QStringLiteral("(%1-%2)").arg(d.StartBit).arg(d.StopBit);
    case 3:
        return shell::LT(338);
    case 4:
        return shell::LT(339);
    case 5:
        return shell::LT(340);
    case 6:
        return shell::LT(341);
    case 7:
        return shell::LT(342);
    case 8:
        return shell::LT(343);
    default:
        return {};
    }
}

QVector<TPrm_Row> TProfi_Dev_Model::Prm_Rows(int slot) const {
    QVector<TPrm_Row> rows;
    const int n = Prm_Count(slot);
    for (int r = 0; r < n; ++r) {
        TPrm_Row row;
        // A row whose reference names no definition keeps only its byte and has has_definition
        // false.
        row.byte = Prm_Ref(slot, r)->Byte_Start;
        if (const auto* d = Prm_Definition(slot, r)) {
            row.has_definition = true;
            row.type = Type_Text(*d);
            row.name = d->Ext_User_Prm_Data_Name;
            // A missing value shows as 0, and the value text is looked up only when the definition
            // has a text reference.
            const int64_t v = Current_Value(slot, r).value_or(0);
            row.value = QString::number(v);
            if (d->Prm_Text_Ref != 0)
                row.text = GSDFile->Get_PrmText(d->Prm_Text_Ref, static_cast<int32_t>(v));
        }
        rows.push_back(row);
    }
    return rows;
}

QVector<uint8_t> TProfi_Dev_Model::Raw_Bytes(int slot) const {
    QVector<uint8_t> bytes;
    const uint8_t* src = nullptr;
    int n = 0;
    if (slot < 0) {
        // For the device, the manual bytes are shown while manual entry is on, else the edited GSD
        // bytes up to Len_Ext_Prm_Data_Const; a slot past the end gives no bytes.
        if (GSDFile->Use_Usr_PRM_Manually) {
            src = GSDFile->Data_Usr_PRM_Manually.data();
            n = GSDFile->Len_Usr_PRM_Manually;
        } else {
            src = GSDFile->Arr_Ext_Prm_Data_Modify.data();
            n = GSDFile->Len_Ext_Prm_Data_Const;
        }
    } else if (slot < Slot_Count()) {
        src = Slot(slot).Ext_User_Prm_Data_Modify.data();
        n = Slot(slot).Ext_Module_Prm_Data_Len;
    }
    n = std::clamp(n, 0, Usr_PRM_Array_Size);
    for (int k = 0; k < n; ++k)
        bytes.push_back(src[k]);
    return bytes;
}

QVector<TValue_Row> TProfi_Dev_Model::Value_List_Of(const TExtUserPrmData& d) const {
    QVector<TValue_Row> rows;
    // With an allowed-value list every value gets a row, even one without a text.
    if (d.Len_Allowed_Values > 0) {
        for (const int64_t allowed : d.Allowed_Values) {
            const auto v = static_cast<int32_t>(allowed);
            rows.push_back({v, GSDFile->Get_PrmText(d.Prm_Text_Ref, v)});
        }
        return rows;
    }
    // Min and Max are taken as their low 32 bits read as signed; e.g. a Max_Value of 4294967295
    // becomes -1, and with a minimum of 0 the list is then empty.
    const auto lo = static_cast<int32_t>(static_cast<uint32_t>(d.Min_Value));
    const auto hi = static_cast<int32_t>(static_cast<uint32_t>(d.Max_Value));
    if (hi < lo) return rows;
    // Only the entries of the text blocks can give a row: collect their values in the range
    // instead of walking a range that may span 2^32 values.
    QVector<int32_t> candidates;
    for (const auto& block : GSDFile->PrmList_List) {
        if (block.Reference_Number != d.Prm_Text_Ref) continue;
        for (const auto& entry : block.ListPrmTextValue) {
            const int32_t v = entry.Prm_Data_Value;
            if (v >= lo && v <= hi) candidates.push_back(v);
        }
    }
    // Sorting and dropping repeats gives one row per value in ascending order; values whose text
    // is empty are left out.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (int32_t v : candidates) {
        const QString t = GSDFile->Get_PrmText(d.Prm_Text_Ref, v);
        if (!t.isEmpty()) rows.push_back({v, t});
    }
    return rows;
}

QVector<TValue_Row> TProfi_Dev_Model::Value_List(int slot, int row) const {
    const auto* d = Prm_Definition(slot, row);
    if (!d) return {};
    return Value_List_Of(*d);
}

namespace {

// At most this many allowed values are named in a message; more end in an ellipsis.
constexpr int Named_Values = 16;

QString Allowed_Values_Text(const TExtUserPrmData& d) {
    QStringList values;
    for (const int64_t a : d.Allowed_Values) {
        // A list longer than 16 values shows the first 16 and an ellipsis.
        if (values.size() == Named_Values) {
            values << QStringLiteral("\u2026");
            break;
        }
        values << QString::number(static_cast<int32_t>(a));
    }
    return values.join(QStringLiteral(", "));
}

bool Is_Allowed(const TExtUserPrmData& d, int64_t v) {
    // Allowed values are compared after cutting them to signed 32 bits, as Value_List_Of shows
    // them; without a list the range check is inclusive.
    if (d.Len_Allowed_Values > 0) {
        for (const int64_t a : d.Allowed_Values)
            if (v == static_cast<int64_t>(static_cast<int32_t>(a))) return true;
        return false;
    }
    return v >= d.Min_Value && v <= d.Max_Value;
}

// Why `typed` (the value typed, or the default) was not written to the parameter `d`.
QString Refusal_Text(const TExtUserPrmData& d, const QString& typed, bool number) {
    const QString name = plat::Quoted_Text(d.Ext_User_Prm_Data_Name);
    const QString shown = plat::Quoted_Text(typed);
    // Texts 1645 and 1646 refuse a number out of range or not allowed, 1647 and 1648 a text that
    // is no number; each takes the quoted name and typed text, then the range or the allowed
    // values.
    if (d.Len_Allowed_Values > 0)
        return shell::LT(number ? 1646 : 1648).arg(name, shown, Allowed_Values_Text(d));
    return shell::LT(number ? 1645 : 1647)
        .arg(name, shown, QString::number(d.Min_Value), QString::number(d.Max_Value));
}

} // namespace

bool TProfi_Dev_Model::Write_Value(int slot, int row, int64_t v, QString* refusal) {
    const auto* ref = Prm_Ref(slot, row);
    const auto* d = Prm_Definition(slot, row);
    // No row or no definition refuses without a message.
    if (!ref || !d) return false;
    if (!Is_Allowed(*d, v)) {
        if (refusal) *refusal = Refusal_Text(*d, QString::number(v), true);
        return false;
    }
    // The value goes into the device-level bytes or into the slot's own bytes, as the GSD object's
    // write methods lay it out.
    if (slot < 0)
        GSDFile->Set_Value_User_Prm_Modify(v, *ref, *d);
    else
        GSDFile->Set_Value_Prm_Modify(v, Slot(slot), *ref, *d);
    return true;
}

bool TProfi_Dev_Model::Apply(int slot, int row, const QString& text, QString* refusal) {
    // Text that is no 64-bit number is refused with the not-a-number wording, but only when the
    // row exists.
    const auto v = shell::Str_To_Int64(text);
    if (v) return Write_Value(slot, row, *v, refusal);
    const auto* d = Prm_Ref(slot, row) ? Prm_Definition(slot, row) : nullptr;
    if (d && refusal) *refusal = Refusal_Text(*d, text.trimmed(), false);
    return false;
}

bool TProfi_Dev_Model::Apply_Default(int slot, int row, QString* refusal) {
    const auto* d = Prm_Definition(slot, row);
    if (!d) return false;
    // The default passes the same check, so a default outside the definition's range or list is
    // refused like a typed number.
    return Write_Value(slot, row, d->Default_Value, refusal);
}

void TProfi_Dev_Model::Use_Manual_Prm(bool use) {
    GSDFile->Use_Usr_PRM_Manually = use;
}

void TProfi_Dev_Model::Set_Manual_Prm(const uint8_t* bytes, int count) {
    // The count is held to 0..Max_Usr_PRM_Manually; bytes beyond it keep their old values, and the
    // manual flag stays as Use_Manual_Prm set it.
    count = std::clamp(count, 0, Max_Usr_PRM_Manually);
    GSDFile->Len_Usr_PRM_Manually = count;
    for (int j = 0; j < count; ++j)
        GSDFile->Data_Usr_PRM_Manually[j] = bytes[j];
}

} // namespace profibus
