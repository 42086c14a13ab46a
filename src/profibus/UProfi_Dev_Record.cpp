/*
 * Moves a slave between its stored Device record and the slave editor's model. For an Add, the
 * network window first copies the picked GSD file into the configuration's GSD folder, asking
 * before it overwrites a copy, and then presets the model for a new slave. For a Modify, it
 * presets the model from the stored record. After OK, Fill_Device_From_Editor merges the editor's
 * controls, the decoded GSD copy and the slots back into the Device. The model must have a decoded
 * GSDFile by then, because it is dereferenced without a check.
 */
#include "profibus/UProfi_Dev_Record.h"

#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>

namespace profibus {

bool Same_File(const QString& a, const QString& b) {
    std::error_code ec;
    // With an error_code nothing is thrown; a path that cannot be examined sets ec, and the result
    // is then false whatever `same` holds.
    const bool same = std::filesystem::equivalent(std::filesystem::path(a.toStdString()),
                                                  std::filesystem::path(b.toStdString()), ec);
    return !ec && same;
}

TGSD_Copy Copy_GSD_Into_Configuration(const QString& picked, const QString& conf_dir) {
    TGSD_Copy r;
    const QString folder = GSD_Folder(conf_dir);
    // mkpath also succeeds when the folder is already there, so only a real failure ends the Add.
    if (!QDir().mkpath(folder)) {
        plat::Show_Error(Text_With(Text_GSD_Folder_Failed, plat::Quoted_Path(folder)));
        return r;
    }
    // The copy keeps the picked file's name: picking /x/ABC.gsd gives <GSD folder>/ABC.gsd.
    r.target = plat::Join_Path(folder, QFileInfo(picked).fileName());
    if (Same_File(picked, r.target)) {
        r.proceed = true; // the user picked the copy itself
        return r;
    }
    // The question is asked only when a copy of that name exists; any answer but Yes returns with
    // proceed still false and the old copy untouched.
    if (QFileInfo::exists(r.target) &&
        plat::Show_Message(plat::TMsgKind::YesNo, shell::LT(185)) != plat::TMsgResult::Yes) {
        return r;
    }
    QByteArray data;
    QString error;
    // The write is tried only after a successful read; `error` then holds the text of whichever
    // step failed.
    if (!plat::Read_File(picked, data, &error) ||
        !plat::Write_File_Atomic(r.target, data, &error)) {
        plat::Show_Error(Text_With(Text_GSD_Copy_Failed, error));
        return r;
    }
    r.proceed = true;
    return r;
}

// Only these fields are reset; the IDs, the read-configuration flag and the slot lists keep what
// the model held. The Modbus timeout preset here is 1000, not the 500 of the control defaults.
void Preset_New_Slave(TProfi_Dev_Model& m, const QString& target) {
    m.File_GSD = target;
    m.New_Dev = 1;
    m.C.CB_En_Sync_Enabled = true;
    m.C.CB_En_Freeze_Enabled = true;
    m.C.CB_En_Sync = false;
    m.C.CB_En_Freeze = false;
    m.C.CB_En_PROFI_TO = false;
    m.C.CB_En_Modbus_TO = false;
    m.C.E_TO_Modbus = QStringLiteral("1000");
    m.App_Use_Usr_PRM_Manually = false;
    m.App_Len_Usr_PRM_Manually = 0;
    m.App_Data_Usr_PRM_Manually.fill(0);
    m.C.CB_SendBroadcast = false;
}

void Preset_Stored_Slave(TProfi_Dev_Model& m, const Device& d, const QString& conf_dir,
                         int device_type) {
    m.List_Mod_Sel = d.Mod_Sel;
    m.Lista_Prm_Data_Mod.clear();
    for (int i = 0; i < d.Mod_Sel.size(); ++i) {
        // The parameter list is made exactly as long as the slot list, so slot i always has entry
        // i.
        TModulo_Prm_Data p; // cleared; a record with fewer entries leaves it so
        if (i < d.Prm_Data_Module.size()) p = d.Prm_Data_Module[i];
        m.Lista_Prm_Data_Mod.push_back(p);
    }
    m.Array_Prm_Data.clear();
    // Stored values are cut to their low 8 bits, e.g. 300 becomes 44.
    for (int32_t v : d.Prm_Data)
        m.Array_Prm_Data.push_back(static_cast<uint8_t>(v));
    m.Array_Prm_Data_Modify.clear();
    for (int32_t v : d.Prm_Data_Modify)
        m.Array_Prm_Data_Modify.push_back(static_cast<uint8_t>(v));
    m.C.E_ID = QString::number(d.ID);
    m.C.E_ID_Modbus = QString::number(d.ID_Modbus);
    m.C.CB_Read_Mod_Conf = d.Mod_Conf_readed_from_Slave;
    m.C.CB_SendBroadcast = d.Send_in_Broadcast;
    // A configuration brought from a system whose file names ignore case may hold the copy
    // under another spelling; the exact name is used when no single file matches.
    const QString found = Find_GSD_Copy(GSD_Folder(conf_dir), d.Nome_GDS);
    // Find_GSD_Copy returns empty when no single file matches; the stored name is then joined to
    // the folder as written.
    m.File_GSD = found.isEmpty() ? plat::Join_Path(GSD_Folder(conf_dir), d.Nome_GDS) : found;
    m.New_Dev = 0;
    m.C.CB_En_Sync_Enabled = true;
    m.C.CB_En_Freeze_Enabled = true;
    m.C.CB_En_Sync = d.Ena_Sync == 1;
    m.C.CB_En_Freeze = d.Ena_Freeze == 1;
    // Device types 2 and 3 never show the PROFIBUS timeout as ticked, the same rule
    // Fill_Device_From_Editor applies when storing.
    m.C.CB_En_PROFI_TO = d.Reset_Data_PROFI == 1 && device_type != 2 && device_type != 3;
    m.C.CB_En_Modbus_TO = d.Reset_Data_Modbus == 1;
    m.C.E_TO_Modbus = QString::number(d.TO_Modbus);
    m.App_Use_Usr_PRM_Manually = d.Use_Usr_PRM_Manually;
    m.App_Len_Usr_PRM_Manually = d.Len_Usr_PRM_Manually;
    m.App_Data_Usr_PRM_Manually = d.Data_Usr_PRM_Manually;
}

bool Fill_Device_From_Editor(const TProfi_Dev_Model& m, Device& out, bool add, int device_type,
                             QString* error) {
    // The Modbus ID is checked before anything else, so a refusal leaves `out` exactly as it was.
    const auto id_modbus = shell::Str_To_Int(m.C.E_ID_Modbus);
    if (!id_modbus) {
        if (error)
            *error = Text_With(Text_Modbus_ID_Not_Stored, plat::Quoted_Text(m.C.E_ID_Modbus));
        return false;
    }
    const TGSD_File& g = *m.GSDFile;
    // The record is built in a copy of `out`; fields not set below keep their stored values, and
    // `out` changes only at the final move.
    Device d = out;
    // The station ID falls back to 0 and the Modbus timeout to 1000 when their texts are not
    // numbers.
    d.ID = shell::Str_To_Int_Def(m.C.E_ID, 0);
    d.ID_Modbus = *id_modbus;
    d.Ena_Sync = m.C.CB_En_Sync ? 1 : 0;
    d.Ena_Freeze = m.C.CB_En_Freeze ? 1 : 0;
    d.Reset_Data_PROFI = (m.C.CB_En_PROFI_TO && device_type != 2 && device_type != 3) ? 1 : 0;
    // An Add of device type 3 always stores 0 here; a Modify stores the checkbox.
    d.Reset_Data_Modbus = (m.C.CB_En_Modbus_TO && !(add && device_type == 3)) ? 1 : 0;
    d.TO_Modbus = shell::Str_To_Int_Def(m.C.E_TO_Modbus, 1000);
    if (add) d.Nome_GDS = QFileInfo(m.File_GSD).fileName(); // Modify keeps the stored name
    d.Model_N = g.Model_Name;
    d.Vendor_N = g.Vendor_Name;
    d.Index_N = g.Ident_Number;
    d.Prm_Data_Len = g.Max_User_Prm_Data_Len;
    d.Prm_Data.clear();
    d.Prm_Data_Modify.clear();
    // The constant length is clamped, so a negative length stores no bytes and one above the array
    // size stores only the array. Both byte lists get the same count.
    const int n = std::clamp<int>(g.Len_Ext_Prm_Data_Const, 0, Usr_PRM_Array_Size);
    for (int k = 0; k < n; ++k) {
        d.Prm_Data.push_back(g.Arr_Ext_Prm_Data_Const[k]);
        d.Prm_Data_Modify.push_back(g.Arr_Ext_Prm_Data_Modify[k]);
    }
    d.Num_Inp = g.Byte_In_Used();
    d.Num_Out = g.Byte_Out_Used();
    d.Mod_Sel.clear();
    d.Prm_Data_Module.clear();
    // Slots are stored in their list order. Every slot keeps its module reference, but only a
    // manual slot also keeps its name and configuration bytes.
    for (int s = 0; s < m.Slot_Count(); ++s) {
        const TModule& mod = m.Slot(s);
        TModulo slot;
        slot.Riferimanto = mod.Module_Reference;
        if (Is_Manual_Module(mod.Module_Reference)) {
            slot.Desc_Mod = mod.Mod_Name;
            slot.Len_Conf_Mod = mod.Len_Config;
            // Bytes past Len_Config are stored as zero; a Len_Config above Max_Conf_Bytes stores
            // only the first Max_Conf_Bytes.
            for (int k = 0; k < Max_Conf_Bytes; ++k)
                slot.Data_Conf_Mod[k] = k < mod.Len_Config ? mod.Config[k] : 0;
        }
        d.Mod_Sel.push_back(slot);
        // A declared length above the 245 bytes of the record keeps what the record holds.
        TModulo_Prm_Data p;
        p.Len_User_Prm_Data = std::clamp<int>(mod.Ext_Module_Prm_Data_Len, 0, Max_Module_Prm_Bytes);
        for (int j = 0; j < p.Len_User_Prm_Data; ++j)
            p.User_Prm_Data[j] = mod.Ext_User_Prm_Data_Modify[j];
        d.Prm_Data_Module.push_back(p);
    }
    // The manual user parameters are taken from the GSD copy, not from the model's App_ fields
    // that the presets filled.
    d.Use_Usr_PRM_Manually = g.Use_Usr_PRM_Manually;
    d.Len_Usr_PRM_Manually = g.Len_Usr_PRM_Manually;
    for (int k = 0; k < Usr_PRM_Array_Size; ++k)
        d.Data_Usr_PRM_Manually[k] = g.Data_Usr_PRM_Manually[k];
    d.Min_Slave_Intervall = g.Min_Slave_Intervall;
    d.Mod_Conf_readed_from_Slave = m.C.CB_Read_Mod_Conf;
    d.Send_in_Broadcast = m.C.CB_SendBroadcast;
    out = std::move(d);
    return true;
}

} // namespace profibus
