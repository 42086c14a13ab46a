/*
 * Adds and modifies PROFIBUS slave records through the shared slave editor. Add_Slave makes sure
 * the GSD folder exists, lets the user pick a GSD file and copies it into the configuration. It
 * then presets the editor on that copy, runs it modally, builds a new record from it, gives the
 * record its rule lists and appends it. Modify_Slave presets the editor from a stored record and
 * writes the result back into that same record. Both return the tree texts of the slave through
 * Edited_Slave_Texts, and only when the editor closed with OK and its data filled the record.
 */
#include "profibus/ui/UPROFI_Network_Slave.h"

#include "platform/Dialogs.h"
#include "platform/Quoted_Text.h"
#include "profibus/UPROFI_Network_Check.h"
#include "profibus/UProfi_Dev_Record.h"
#include "profibus/ui/UProfi_Dev.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/ui/Window_List.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>

namespace profibus {

TFProfi_Dev* Single_FProfi_Dev() {
    // The instance of the program's window list; without one (a window used on its own), one
    // made on first use that lives until the program ends.
    if (auto* w = shell::Window<TFProfi_Dev>()) return w;
    // The QPointer goes back to null if the window is ever destroyed, so the next call builds a
    // fresh one instead of handing out a dangling pointer.
    static QPointer<TFProfi_Dev> own;
    if (!own) own = new TFProfi_Dev(nullptr);
    return own;
}

// The node text is the model name through Tree_Name, then LT(174) and the editor's ID text; only
// device types 0 and 1 also get LT(175) and the Modbus ID text. The leaves are built from the
// record, not from the editor.
TSlave_Tree_Texts Edited_Slave_Texts(const TFProfi_Dev& editor, const Device& d, int device_type) {
    TSlave_Tree_Texts t;
    t.node = Tree_Name(editor.M.GSDFile->Model_Name) + shell::LT(174) + editor.M.C.E_ID;
    if (device_type == 0 || device_type == 1) t.node += shell::LT(175) + editor.M.C.E_ID_Modbus;
    t.leaves = Slave_Leaf_Texts(d);
    return t;
}

bool Add_Slave(QVector<Device>& devices, TFProfi_Dev& editor, TSlave_Tree_Texts* texts) {
    const int type = shell::Device_Type();
    const QString conf_dir = shell::App().Conf_Dir;
    const QString folder = GSD_Folder(conf_dir);
    // mkpath also succeeds when the folder already exists; a failure stops here, before any dialog
    // is shown.
    if (!QDir().mkpath(folder)) {
        plat::Show_Error(Text_With(Text_GSD_Folder_Failed, plat::Quoted_Path(folder)));
        return false;
    }
    plat::TFileDialogRequest request;
    request.kind = plat::TFileDialogRequest::Kind::Open;
    request.dir = folder;
    request.filter = QStringLiteral("GSD file (*.gsd);;Any file (*)");
    const auto picked = plat::Show_File_Dialog(request);
    // A cancelled dialog or an empty path returns false and leaves `devices` untouched.
    if (!picked || picked->isEmpty()) return false;
    const auto copy = Copy_GSD_Into_Configuration(*picked, conf_dir);
    if (!copy.proceed) return false;

    // The editor is preset on copy.target, the file inside the configuration, not on the path the
    // user picked.
    Preset_New_Slave(editor.M, copy.target);
    if (Exec_Dialog(&editor) != QDialog::Accepted) return false;

    // The record is built locally and appended only after the fill succeeds, so a cancel or an
    // error never leaves a half-made slave in `devices`.
    Device d;
    QString error;
    if (!Fill_Device_From_Editor(editor.M, d, true, type, &error)) {
        plat::Show_Error(error);
        return false;
    }
    Give_Rule_Lists(d, type);
    devices.push_back(d);
    if (texts) *texts = Edited_Slave_Texts(editor, d, type);
    return true;
}

bool Modify_Slave(QVector<Device>& devices, int index, TFProfi_Dev& editor,
                  TSlave_Tree_Texts* texts) {
    // An index out of range returns false before the editor is touched.
    if (index < 0 || index >= devices.size()) return false;
    const int type = shell::Device_Type();
    Device& d = devices[index];
    if (d.GSD_Name_Broken) {
        // Such a name could point outside the GSD_File folder: the copy is never opened.
        plat::Show_Error(shell::LT(1185) + plat::Quoted_Path(d.Nome_GDS));
        return false;
    }
    Preset_Stored_Slave(editor.M, d, shell::App().Conf_Dir, type);
    if (Exec_Dialog(&editor) != QDialog::Accepted) return false;
    QString error;
    // Passing false here (true in Add_Slave) tells the fill that it is working on an existing
    // record.
    if (!Fill_Device_From_Editor(editor.M, d, false, type, &error)) {
        plat::Show_Error(error);
        return false;
    }
    if (texts) *texts = Edited_Slave_Texts(editor, d, type);
    return true;
}

} // namespace profibus
