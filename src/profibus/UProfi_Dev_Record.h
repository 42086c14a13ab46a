#pragma once
// Adding and modifying a slave: the GSD copy kept in the configuration's GSD_File folder, what
// the network window hands to the slave editor, and the rules that turn the editor's state
// after OK into the slave's Device record.
#include "profibus/UPROFI_Network_Store.h"
#include "profibus/UProfi_Dev_Model.h"
#include "shell/UPROFI_Network_Types.h"

#include <QString>

namespace profibus {

// Texts of the messages of these steps.
constexpr int Text_GSD_Folder_Failed = 1194;
constexpr int Text_GSD_Copy_Failed = 1195;
constexpr int Text_Modbus_ID_Not_Stored = 1196;

// True when the two paths name the same file of the file system (same device and file
// number), whatever their spelling. False when either does not exist.
bool Same_File(const QString& a, const QString& b);

struct TGSD_Copy {
    bool proceed = false; // false: the Add ends here (cancelled or failed, already told)
    QString target;       // the copy the editor opens
};

// Makes sure the GSD_File folder exists and copies the picked file into it: no copy when the
// picked file is the copy itself; question 185 before an existing copy is overwritten. A
// folder that cannot be created or a copy that fails is reported and stops the Add.
TGSD_Copy Copy_GSD_Into_Configuration(const QString& picked, const QString& conf_dir);

// Editor presets of the network window.
void Preset_New_Slave(TProfi_Dev_Model& m, const QString& target);
void Preset_Stored_Slave(TProfi_Dev_Model& m, const Device& d, const QString& conf_dir,
                         int device_type);

// The record rules: fills `d` from the editor after OK. `add` selects the Add-only rules.
// Returns false, with `d` untouched and the reason in *error, when the Modbus ID text is no
// number (the editor refuses that where it shows the field).
bool Fill_Device_From_Editor(const TProfi_Dev_Model& m, Device& d, bool add, int device_type,
                             QString* error);

} // namespace profibus
