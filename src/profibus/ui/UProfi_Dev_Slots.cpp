// The slave editor window: show, OK check, module and slot grids and the slot commands.
#include "platform/Dialogs.h"
#include "profibus/ui/UAddModule.h"
#include "profibus/ui/UAddUsrPrm.h"
#include "profibus/ui/UMoveModule.h"
#include "profibus/ui/UProfi_Dev.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/ui/Screen_Fit.h"
#include "shell/ui/Window_List.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace profibus {

// Only a show the program asks for rebuilds and recentres the window; a spontaneous show sent by
// the window system, such as on restoring, leaves the edits and grids as they are.
void TFProfi_Dev::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) {
        FormShow();
        shell::ui::Centre_On_Screen(this);
    }
}

// Both accept and a reject that goes through end here, so M.C holds the controls' last values
// whichever result the dialog ends with.
void TFProfi_Dev::done(int r) {
    Controls_To_Model();
    QDialog::done(r);
}

// The enabled state of the sync and freeze boxes is stored with their checked state, so
// Model_To_Controls can restore both.
void TFProfi_Dev::Controls_To_Model() {
    M.C.E_ID = E_ID->text();
    M.C.E_ID_Modbus = E_ID_Modbus->text();
    M.C.E_TO_Modbus = E_TO_Modbus->text();
    M.C.CB_En_Sync = CB_En_Sync->isChecked();
    M.C.CB_En_Freeze = CB_En_Freeze->isChecked();
    M.C.CB_En_Sync_Enabled = CB_En_Sync->isEnabled();
    M.C.CB_En_Freeze_Enabled = CB_En_Freeze->isEnabled();
    M.C.CB_En_PROFI_TO = CB_En_PROFI_TO->isChecked();
    M.C.CB_En_Modbus_TO = CB_En_Modbus_TO->isChecked();
    M.C.CB_Read_Mod_Conf = CB_Read_Mod_Conf->isChecked();
    M.C.CB_SendBroadcast = CB_SendBroadcast->isChecked();
}

void TFProfi_Dev::Model_To_Controls() {
    E_ID->setText(M.C.E_ID);
    E_ID_Modbus->setText(M.C.E_ID_Modbus);
    E_TO_Modbus->setText(M.C.E_TO_Modbus);
    CB_En_Sync->setChecked(M.C.CB_En_Sync);
    CB_En_Freeze->setChecked(M.C.CB_En_Freeze);
    CB_En_Sync->setEnabled(M.C.CB_En_Sync_Enabled);
    CB_En_Freeze->setEnabled(M.C.CB_En_Freeze_Enabled);
    CB_En_PROFI_TO->setChecked(M.C.CB_En_PROFI_TO);
    CB_En_Modbus_TO->setChecked(M.C.CB_En_Modbus_TO);
    CB_Read_Mod_Conf->setChecked(M.C.CB_Read_Mod_Conf);
    CB_SendBroadcast->setChecked(M.C.CB_SendBroadcast);
}

// showing_ stays true while the controls are filled, so the tab switch below does not let
// AdvPageControl1Change repaint a tab from half-loaded data. shown_state_ is cleared first and
// taken again only at the end, so the snapshot reflects the filled window.
void TFProfi_Dev::FormShow() {
    // The program's single dialogs when the window list made them.
    if (auto* d = shell::Window<TFAddModule>()) FAddModule = d;
    if (auto* d = shell::Window<TFAddUsrPrm>()) FAddUsrPrm = d;
    if (auto* d = shell::Window<TFMoveModule>()) FMoveModule = d;
    showing_ = true;
    shown_state_.clear();
    ASG_Conf->clearContents();
    Set_Hex_Rows(ASG_Conf, 1);
    AdvPageControl1->setCurrentWidget(AdvTabSheet1);
    // The model's notices are kept until the layout is done and showing_ is false, and only then
    // shown over the finished window.
    const auto notices = M.Show(shell::Device_Type());
    Model_To_Controls();
    Refresh_All();
    {
        // The blocker stops CB_Use_PRM_Man from emitting any signal while the stored value is
        // loaded into it.
        const QSignalBlocker block(CB_Use_PRM_Man);
        CB_Use_PRM_Man->setChecked(M.GSDFile->Use_Usr_PRM_Manually);
    }
    Show_Manual_Labels();
    // Called directly so the single insert and remove buttons match the loaded Read_Mod_Conf box.
    CB_Read_Mod_ConfClick();

    // Per device type this picks the caption text for CB_En_Modbus_TO, its designed width and the
    // left positions of E_TO_Modbus and Label54. Types not listed keep the Modbus ID edit shown.
    // The listed types hide it, and types 8, 11, 12 and 13 also hide the timeout row.
    const int dt = shell::Device_Type();
    int caption = 320;
    int width = 329, edit_left = 344, label_left = 432;
    bool modbus_id = false;
    bool modbus_to = true;
    switch (dt) {
    case 2:
        caption = 321;
        width = 368;
        edit_left = 385;
        label_left = 473;
        break;
    case 3:
        caption = 322;
        width = 368;
        edit_left = 385;
        label_left = 473;
        break;
    case 4:
        caption = 323;
        width = 388;
        edit_left = 405;
        label_left = 493;
        break;
    case 5:
        caption = 324;
        width = 388;
        edit_left = 405;
        label_left = 493;
        break;
    case 7:
        caption = 943;
        width = 368;
        edit_left = 385;
        label_left = 473;
        break;
    case 6:
    case 14:
    case 15:
    case 16:
        caption = 325;
        width = 368;
        edit_left = 385;
        label_left = 473;
        break;
    case 8:
    case 11:
    case 12:
    case 13:
        caption = 325;
        width = 368;
        edit_left = 385;
        label_left = 473;
        modbus_to = false;
        break;
    default:
        modbus_id = true;
        break;
    }
    Label56->setVisible(modbus_id);
    E_ID_Modbus->setVisible(modbus_id);
    CB_En_Modbus_TO->setText(shell::LT(caption));
    // Only a type that hides the ID edit changes the timeout controls' visibility; the default
    // case leaves them as they are.
    if (!modbus_id) {
        CB_En_Modbus_TO->setVisible(modbus_to);
        E_TO_Modbus->setVisible(modbus_to);
        Label54->setVisible(modbus_to);
    }
    // The caption shows whole in the desktop's font: the check box grows past its designed
    // width where it must, and the edit and its unit label move along.
    const int needed = CB_En_Modbus_TO->sizeHint().width();
    // For example, a caption needing 400 pixels against a designed width of 368 moves the edit
    // from 385 to 417 and the label from 473 to 505, and widens the box to 400.
    if (needed > width) {
        edit_left += needed - width;
        label_left += needed - width;
        width = needed;
    }
    CB_En_Modbus_TO->resize(width, CB_En_Modbus_TO->height());
    E_TO_Modbus->move(edit_left, E_TO_Modbus->y());
    Label54->move(label_left, Label54->y());
    // The unit label grows to fit its text but never shrinks below its current width.
    Label54->resize(std::max(Label54->width(), Label54->sizeHint().width()), Label54->height());
    showing_ = false;
    Show_Notices(notices);
    shown_state_ = Edit_State();
}

// Serialises every value a user can change into one byte array, so two results compare equal only
// when nothing changed. It calls Controls_To_Model first, so it also writes the controls into M.C.
// The enabled states are not included. Without a GSD file only the control values are written.
QByteArray TFProfi_Dev::Edit_State() {
    Controls_To_Model();
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    const TProfi_Dev_Controls& c = M.C;
    out << c.E_ID << c.E_ID_Modbus << c.E_TO_Modbus << c.CB_En_Sync << c.CB_En_Freeze
        << c.CB_En_PROFI_TO << c.CB_En_Modbus_TO << c.CB_Read_Mod_Conf << c.CB_SendBroadcast;
    const TGSD_File* g = M.GSDFile.get();
    if (!g) return state;
    // Writes at most n bytes, cut to the container's size: n of 20 on a 16-element array writes
    // 16. Each chunk goes out as a QByteArray with its own length prefix, so neighbouring fields
    // cannot run together.
    auto bytes = [&out](const auto& a, size_t n) {
        out << QByteArray(reinterpret_cast<const char*>(a.data()),
                          static_cast<qsizetype>(std::min(n, a.size())));
    };
    bytes(g->Arr_Ext_Prm_Data_Modify, g->Arr_Ext_Prm_Data_Modify.size());
    out << g->Use_Usr_PRM_Manually << g->Len_Usr_PRM_Manually;
    bytes(g->Data_Usr_PRM_Manually, g->Data_Usr_PRM_Manually.size());
    for (const TModule& m : g->Selected_Modules) {
        out << m.Mod_Name << m.Module_Reference << m.Len_Config;
        // A negative Len_Config counts as zero bytes.
        bytes(m.Config, size_t(std::max(0, m.Len_Config)));
        bytes(m.Ext_User_Prm_Data_Modify, m.Ext_User_Prm_Data_Modify.size());
    }
    return state;
}

// With no completed showing, shown_state_ is empty and the dialog closes without asking. Any
// answer other than Yes keeps the dialog open with its edits.
void TFProfi_Dev::reject() {
    // Cancel and Escape drop the edits of this showing: ask first when there are any.
    if (!shown_state_.isEmpty() && Edit_State() != shown_state_ &&
        plat::Show_Message(plat::TMsgKind::YesNo, shell::LT(971)) != plat::TMsgResult::Yes)
        return;
    QDialog::reject();
}

// Only TMessage::Error gives an error box; every other kind is shown as a warning.
void TFProfi_Dev::Show_Notices(const QVector<TNotice>& notices) {
    for (const auto& n : notices)
        plat::Show_Message(
            n.kind == TMessage::Error ? plat::TMsgKind::Error : plat::TMsgKind::Warning, n.text);
}

void TFProfi_Dev::Refresh_All() {
    Show_Main_Object_GSD();
    Show_GSD_Modules();
    Show_Selected_Modules();
    Show_Prm_Module();
    Show_Prm_RAW();
    Show_Prm_Value();
    Show_Prm_Min_Max_Default();
    Show_User_Prm();
    Show_User_Prm_RAW();
    Show_User_Prm_Value();
    Show_User_Prm_Min_Max_Def();
}

void TFProfi_Dev::Refresh_Slots() {
    Show_Main_Object_GSD();
    Show_Selected_Modules();
}

void TFProfi_Dev::Show_Manual_Labels() {
    L_Len_PRM_Man1->setText(M.Len_PRM_Man_Label());
    L_PRM_Man1->setText(M.PRM_Man_Label());
}

// OK handler: the fields are gathered into TOK_Input and every message from Check_OK is shown in
// order. The dialog closes only when r.passed; otherwise it stays open with the user's edits.
void TFProfi_Dev::bitbtn1Click() {
    Controls_To_Model();
    TOK_Input in;
    in.E_ID = M.C.E_ID;
    in.E_ID_Modbus = M.C.E_ID_Modbus;
    in.ID_Modbus_Shown = Shows_ID_Modbus(shell::Device_Type());
    in.slot_count = M.Slot_Count();
    in.CB_En_Modbus_TO = M.C.CB_En_Modbus_TO;
    in.E_TO_Modbus = M.C.E_TO_Modbus;
    in.CB_SendBroadcast = M.C.CB_SendBroadcast;
    in.input_bytes = M.GSDFile->Byte_In_Used();
    const auto r = Check_OK(in);
    for (const auto& msg : r.messages)
        plat::Show_Message(msg.kind == TMessage::Error ? plat::TMsgKind::Error
                                                       : plat::TMsgKind::Warning,
                           shell::LT(msg.text));
    if (r.passed) accept();
}

// QTableWidget::currentRow gives -1 when no cell is current, and callers test for that.
int TFProfi_Dev::Selected_Row(const QTableWidget* grid) const {
    return grid->currentRow();
}

// Out-of-range rows are ignored; otherwise the row becomes current at column 0 and is selected
// whole.
void TFProfi_Dev::Select_Row(QTableWidget* grid, int row) {
    if (row < 0 || row >= grid->rowCount()) return;
    grid->setCurrentCell(row, 0);
    grid->selectRow(row);
}

// *M.GSDFile is dereferenced, so a GSD file must be loaded before this runs; the used byte counts
// come from the selected slots.
void TFProfi_Dev::Show_Main_Object_GSD() {
    L_Model_Name1->setText(M.Model_Name_Label());
    L_Vendor_Name1->setText(M.Vendor_Name_Label());
    L_Ident_Number1->setText(M.Ident_Number_Label());
    L_GSD_File_Name1->setText(M.GSD_File_Name_Label());
    L_Prm_Data_Len1->setText(M.Prm_Data_Len_Label());
    L_Prm_Data1->setText(M.Prm_Data_Label());
    const TGSD_File& g = *M.GSDFile;
    L_Max_Input->setText(QString::number(g.Max_Input_Len));
    L_Max_Output->setText(QString::number(g.Max_Output_Len));
    L_Max_Data->setText(QString::number(g.Max_Data_Len));
    L_Max_Module->setText(QString::number(g.Max_Module));
    L_Input->setText(QString::number(g.Byte_In_Used()));
    L_Output->setText(QString::number(g.Byte_Out_Used()));
}

// The grid always keeps at least one row, so an empty module list shows one blank row; row i of
// ASG_Ava is M.Module(i), which ASG_AvaClick and SpeedButton3Click rely on.
void TFProfi_Dev::Show_GSD_Modules() {
    const int n = M.Module_Count();
    ASG_Ava->clearContents();
    ASG_Ava->setRowCount(std::max(1, n));
    for (int i = 0; i < n; ++i) {
        const auto r = M.Module_Row(M.Module(i));
        Set_Cell(ASG_Ava, i, 0, r.name);
        Set_Cell(ASG_Ava, i, 1, QString::number(r.input));
        Set_Cell(ASG_Ava, i, 2, QString::number(r.output));
        Set_Cell(ASG_Ava, i, 3, r.prm);
    }
    Select_Row(ASG_Ava, 0);
}

// ASG_Sel and ACG_Sel_Prm get the same five columns: the 1-based slot number, name, input, output
// and prm; columns 5 and 6 of ASG_Sel are emptied. Each grid's current row is restored when still
// in range, else row 0: with row 3 current and only 3 slots left, row 0 is selected.
void TFProfi_Dev::Show_Selected_Modules() {
    const int n = M.Slot_Count();
    const int keep_sel = Selected_Row(ASG_Sel);
    const int keep_prm = Selected_Row(ACG_Sel_Prm);
    for (QTableWidget* g : {ASG_Sel, ACG_Sel_Prm}) {
        g->clearContents();
        g->setRowCount(std::max(1, n));
    }
    for (int i = 0; i < n; ++i) {
        const auto r = M.Module_Row(M.Slot(i));
        const QString cells[] = {QString::number(i + 1), r.name, QString::number(r.input),
                                 QString::number(r.output), r.prm};
        for (int c = 0; c < 5; ++c) {
            Set_Cell(ASG_Sel, i, c, cells[c]);
            Set_Cell(ACG_Sel_Prm, i, c, cells[c]);
        }
        Set_Cell(ASG_Sel, i, 5, QString());
        Set_Cell(ASG_Sel, i, 6, QString());
    }
    Select_Row(ASG_Sel, keep_sel >= 0 && keep_sel < ASG_Sel->rowCount() ? keep_sel : 0);
    Select_Row(ACG_Sel_Prm, keep_prm >= 0 && keep_prm < ACG_Sel_Prm->rowCount() ? keep_prm : 0);
}

// Shows the clicked module's first 16 configuration bytes in hex. Cells past Len_Config are
// blanked so a shorter module leaves no bytes of the one shown before; bytes past the sixteenth
// are not shown.
void TFProfi_Dev::ASG_AvaClick(int row) {
    if (row < 0 || row >= M.Module_Count()) return;
    const TModule& m = M.Module(row);
    for (int k = 0; k < 16; ++k)
        Set_Hex_Cell_Text(ASG_Conf, k, k < m.Len_Config ? Hex_Byte(m.Config[k]) : QString());
}

// An empty refusal list means the module was inserted, and only then are the slot views refreshed.
void TFProfi_Dev::SpeedButton3Click() {
    const int row = Selected_Row(ASG_Ava);
    if (row < 0 || row >= M.Module_Count()) return;
    const auto refusal = M.Insert_Module(row);
    for (const auto& msg : refusal)
        plat::Show_Error(shell::LT(msg.text));
    if (refusal.isEmpty()) Refresh_Slots();
}

void TFProfi_Dev::SpeedButton1Click() {
    const auto refusal = M.Insert_All();
    // The lists show what was inserted before a refusal is read.
    Refresh_Slots();
    for (const auto& msg : refusal)
        plat::Show_Error(shell::LT(msg.text));
}

// With no current row, -1 goes to Remove_Slot; the views refresh only when the model reports a
// removal.
void TFProfi_Dev::SpeedButton4Click() {
    if (M.Remove_Slot(Selected_Row(ASG_Sel))) Refresh_Slots();
}

void TFProfi_Dev::SpeedButton2Click() {
    M.Remove_All();
    Refresh_Slots();
}

namespace {
// All Add_Module_Cells hex cells are blanked, so no bytes from the dialog's previous use remain.
void Fill_Module_Dialog(TFAddModule* d, const QString& caption, const QString& name) {
    d->setWindowTitle(caption);
    d->E_Desc_Mod->setText(name);
    Set_Hex_Rows(d->ASG_Add_Mod, 2);
    for (int k = 0; k < Add_Module_Cells; ++k)
        Set_Hex_Cell_Text(d->ASG_Add_Mod, k, QString());
}
} // namespace

// While the name edit still holds the literal text "E_Desc_Mod", the default name is offered;
// otherwise the name typed last time stays. On acceptance the dialog's Conf_Module bytes and
// len_Conf_Mod are added as a manual module.
void TFProfi_Dev::SpeedButton5Click() {
    const QString name = FAddModule->E_Desc_Mod->text() == QLatin1String("E_Desc_Mod")
                             ? shell::LT(345)
                             : FAddModule->E_Desc_Mod->text();
    Fill_Module_Dialog(FAddModule, shell::LT(344), name);
    if (Exec_Dialog(FAddModule) != QDialog::Accepted) return;
    M.Add_Manual(FAddModule->E_Desc_Mod->text(), FAddModule->Conf_Module.data(),
                 FAddModule->len_Conf_Mod);
    Refresh_Slots();
}

// Only manual slots open the editor; a double click on any other slot, or on any column, of such a
// row changes nothing. At most Add_Module_Cells configuration bytes are loaded into the dialog.
void TFProfi_Dev::ASG_SelDblClickCell(int row, int) {
    if (row < 0 || row >= M.Slot_Count() || !TProfi_Dev_Model::Is_Manual(M.Slot(row))) return;
    const TModule& s = M.Slot(row);
    Fill_Module_Dialog(FAddModule, shell::LT(346), s.Mod_Name);
    const int n = std::min<int>(s.Len_Config, Add_Module_Cells);
    for (int k = 0; k < n; ++k)
        Set_Hex_Cell_Text(FAddModule->ASG_Add_Mod, k, Hex_Byte(s.Config[k]));
    if (Exec_Dialog(FAddModule) != QDialog::Accepted) return;
    M.Edit_Manual(row, FAddModule->E_Desc_Mod->text(), FAddModule->Conf_Module.data(),
                  FAddModule->len_Conf_Mod);
    Refresh_Slots();
}

// Nothing happens for the first row or when no row is current. The selection is set after the
// refresh so it follows the module to s - 1 rather than staying at s.
void TFProfi_Dev::MovesModuleOver1Click() {
    const int s = Selected_Row(ASG_Sel);
    if (s <= 0) return;
    if (!M.Move_Slot(s, s - 1)) return;
    Refresh_Slots();
    Select_Row(ASG_Sel, s - 1);
}

// The last grid row cannot move down. An empty slot list still shows one grid row, so whether a
// move happens is left to Move_Slot.
void TFProfi_Dev::MovesModuleBelow1Click() {
    const int s = Selected_Row(ASG_Sel);
    if (s < 0 || s == ASG_Sel->rowCount() - 1) return;
    if (!M.Move_Slot(s, s + 1)) return;
    Refresh_Slots();
    Select_Row(ASG_Sel, s + 1);
}

// Positions are offered as 1 to the row count, so list index equals row: with 5 rows and the
// module in row 1, choosing "5" gives p = 4.
void TFProfi_Dev::MovesModuleinPosition1Click() {
    const int s = Selected_Row(ASG_Sel);
    if (s < 0) return;
    FMoveModule->CB_Pos->clear();
    for (int i = 1; i <= ASG_Sel->rowCount(); ++i)
        FMoveModule->CB_Pos->addItem(QString::number(i));
    FMoveModule->CB_Pos->setCurrentIndex(s);
    if (Exec_Dialog(FMoveModule) != QDialog::Accepted) return;
    const int p = FMoveModule->CB_Pos->currentIndex();
    if (p == s || !M.Move_Slot(s, p)) return;
    Refresh_Slots();
    Select_Row(ASG_Sel, p);
}

// A checked Read_Mod_Conf disables only the single insert and single remove buttons; insert all,
// remove all and the manual module button are not touched here.
void TFProfi_Dev::CB_Read_Mod_ConfClick() {
    const bool locked = CB_Read_Mod_Conf->isChecked();
    SpeedButton3->setEnabled(!locked);
    SpeedButton4->setEnabled(!locked);
}

// Ignored during FormShow, whose setCurrentWidget can trigger it. The parameter tabs reset their
// selection to the first row before refreshing; the capabilities tab is repainted each time it is
// entered.
void TFProfi_Dev::AdvPageControl1Change() {
    if (showing_) return;
    QWidget* page = AdvPageControl1->currentWidget();
    if (page == AdvTabSheet3) {
        Show_Capabilities();
    } else if (page == AdvTabSheet2) {
        Select_Row(ACG_Sel_Prm, 0);
        Show_Prm_Module();
        Show_Prm_RAW();
        Show_Prm_Value();
        Show_Prm_Min_Max_Default();
    } else if (page == AdvTabSheet4) {
        Select_Row(ACG_User_Prm, 0);
        Show_User_Prm();
        Show_User_Prm_RAW();
        Show_User_Prm_Value();
        Show_User_Prm_Min_Max_Def();
    }
}

// Each indicator is green when the GSD file declares the feature and red otherwise. The colour is
// set both as a "fillColor" property and as a style sheet background.
void TFProfi_Dev::Show_Capabilities() {
    const TGSD_File& g = *M.GSDFile;
    auto paint = [](QFrame* f, bool supported) {
        const QColor c = supported ? QColor(0, 255, 0) : QColor(255, 0, 0);
        f->setProperty("fillColor", c);
        f->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);")
                             .arg(c.red())
                             .arg(c.green())
                             .arg(c.blue()));
    };
    paint(S_Freeze, g.Freeze_Mode_supp);
    paint(S_Sync, g.Sync_Mode_supp);
    paint(S_Auto_Baud, g.Auto_Baud_supp);
    paint(S_Slave_Add, g.Set_Slave_Add_supp);
    paint(S_Fail, g.Fail_Safe);
    paint(S_Baud_9K6, g.supp__9600);
    paint(S_Baud_19K2, g.supp_19200);
    paint(S_Baud_31K25, g.supp_31K25);
    paint(S_Baud_45K45, g.supp_45K45);
    paint(S_Baud_93K75, g.supp_93K75);
    paint(S_Baud_187K5, g.supp_187K5);
    paint(S_Baud_500K, g.supp__500K);
    paint(S_Baud_1M5, g.supp___1M5);
    paint(S_Baud_3M, g.supp____3M);
    paint(S_Baud_6M, g.supp____6M);
    paint(S_Baud_12M, g.supp___12M);
}

} // namespace profibus
