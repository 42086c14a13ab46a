// The slave editor window: the User Parameters and Module Parameters pages.
#include "platform/Dialogs.h"
#include "profibus/ui/UAddUsrPrm.h"
#include "profibus/ui/UProfi_Dev.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace profibus {

namespace {

// clearContents drops the items but keeps the row count, so rows are rebuilt after it. At least
// one row stays, so an empty list still shows a blank line. A row without a definition shows only
// its byte offset.
void Fill_Prm_Grid(QTableWidget* grid, const QVector<TPrm_Row>& rows) {
    grid->clearContents();
    grid->setRowCount(std::max<int>(1, rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const auto& p = rows[r];
        Set_Cell(grid, r, 0, QString::number(p.byte));
        if (!p.has_definition) continue;
        Set_Cell(grid, r, 1, p.type);
        Set_Cell(grid, r, 2, p.name);
        Set_Cell(grid, r, 3, p.value);
        Set_Cell(grid, r, 4, p.text);
    }
}

void Fill_Value_List(QTableWidget* grid, const QVector<TValue_Row>& rows) {
    grid->clearContents();
    grid->setRowCount(std::max<int>(1, rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        Set_Cell(grid, r, 0, QString::number(rows[r].value));
        Set_Cell(grid, r, 1, rows[r].text);
    }
}

// Reads the byte offset from column 0 of the parameter grid's current row and selects that byte in
// the raw grid. For example, offset 20 selects row 1, column 5. The selection is skipped when the
// text does not parse, is negative, or points past the grid's rows.
void Mark_Byte(QTableWidget* raw, const QTableWidget* prm) {
    const int row = prm->currentRow();
    if (row < 0) return;
    const auto b = shell::Str_To_Int(Cell_Text(prm, row, 0));
    if (!b || *b < 0 || *b / 16 >= raw->rowCount()) return;
    raw->setCurrentCell(*b / 16, *b % 16 + 1);
}

void Select_First_Or(QTableWidget* grid, int row) {
    // A kept row that is now out of range, for example after the list has shrunk, falls back to
    // the first row.
    if (row < 0 || row >= grid->rowCount()) row = 0;
    grid->setCurrentCell(row, 0);
    grid->selectRow(row);
}

} // namespace

int TFProfi_Dev::Selected_Slot_Prm() const {
    const int s = ACG_Sel_Prm->currentRow();
    // Any row outside the model's slots yields a negative value, and every caller on this page
    // treats a negative value as "no slot", showing empty grids or doing nothing.
    return s >= 0 && s < M.Slot_Count() ? s : -2;
}

// ---- User Parameters page -------------------------------------------------------------------

void TFProfi_Dev::Show_User_Prm() {
    const int keep = ACG_User_Prm->currentRow();
    // The User Parameters page passes slot -1 to the model for each of its calls; the Module
    // Parameters page passes the selected slot.
    Fill_Prm_Grid(ACG_User_Prm, M.Prm_Rows(-1));
    Select_First_Or(ACG_User_Prm, keep);
}

void TFProfi_Dev::Show_User_Prm_RAW() {
    Show_Hex_Bytes(ACG_User_RAW, M.Raw_Bytes(-1));
    Mark_Byte(ACG_User_RAW, ACG_User_Prm);
}

void TFProfi_Dev::Show_User_Prm_Value() {
    Fill_Value_List(ACG_User_Prm_Values, M.Value_List(-1, ACG_User_Prm->currentRow()));
}

void TFProfi_Dev::Show_User_Prm_Min_Max_Def() {
    const int row = ACG_User_Prm->currentRow();
    const auto* d = M.Prm_Definition(-1, row);
    // Without a definition, the labels and the edit field keep whatever they last showed.
    if (!d) return;
    L_User_Prm_Min_Val->setText(QString::number(d->Min_Value));
    L_User_Prm_Max_Val->setText(QString::number(d->Max_Value));
    L_User_Prm_Def_Val->setText(QString::number(d->Default_Value));
    // A parameter with no current value shows 0.
    E_New_User_Prm_Val->setText(QString::number(M.Current_Value(-1, row).value_or(0)));
}

void TFProfi_Dev::LbButton4Click(bool is_default) {
    const int row = ACG_User_Prm->currentRow();
    QString refusal;
    const bool written = is_default ? M.Apply_Default(-1, row, &refusal)
                                    : M.Apply(-1, row, E_New_User_Prm_Val->text(), &refusal);
    if (!written) {
        // An empty refusal means the write failed without a message, so nothing is shown.
        if (!refusal.isEmpty()) plat::Show_Error(refusal);
        return;
    }
    // The parameter grid is refreshed first because it re-selects the current row, and the raw
    // marking, the value list and the limits that follow all read that row.
    Show_User_Prm();
    Show_User_Prm_RAW();
    Show_User_Prm_Value();
    Show_User_Prm_Min_Max_Def();
}

void TFProfi_Dev::CB_Use_PRM_ManClick() {
    M.Use_Manual_Prm(CB_Use_PRM_Man->isChecked());
    // Only the raw bytes are re-shown, read from the model after the switch.
    Show_User_Prm_RAW();
}

void TFProfi_Dev::LbButton6Click() {
    const int n = std::clamp<int>(M.GSDFile->Len_Usr_PRM_Manually, 0, Max_Manual_User_Prm);
    // The add dialog is preloaded with the current manual length and bytes, so the user edits the
    // existing list rather than starting from an empty one.
    FAddUsrPrm->E_Num_Usr_Prm->setText(QString::number(M.GSDFile->Len_Usr_PRM_Manually));
    const int rows = Hex_Grid_Rows(n);
    Set_Hex_Rows(FAddUsrPrm->ASG_Add_Usr_Prm, rows);
    for (int k = 0; k < rows * 16; ++k)
        Set_Hex_Cell_Text(FAddUsrPrm->ASG_Add_Usr_Prm, k,
                          k < n ? Hex_Byte(M.GSDFile->Data_Usr_PRM_Manually[k]) : QString());
    // The model and labels change only when the dialog is accepted; a cancel leaves the manual
    // bytes unchanged.
    if (Exec_Dialog(FAddUsrPrm) != QDialog::Accepted) return;
    M.Set_Manual_Prm(FAddUsrPrm->User_PRM.data(), FAddUsrPrm->len_User_PRM);
    Show_Manual_Labels();
    // The raw grid shows the manual bytes only while the checkbox is on, so it is refreshed only
    // in that case.
    if (CB_Use_PRM_Man->isChecked()) Show_User_Prm_RAW();
}

// ---- Module Parameters page -----------------------------------------------------------------

void TFProfi_Dev::Show_Prm_Module() {
    const int keep = ACG_Prm_Module->currentRow();
    const int slot = Selected_Slot_Prm();
    // With no slot selected, the grid is filled from an empty list, which leaves one blank row.
    Fill_Prm_Grid(ACG_Prm_Module, slot >= 0 ? M.Prm_Rows(slot) : QVector<TPrm_Row>{});
    Select_First_Or(ACG_Prm_Module, keep);
}

void TFProfi_Dev::Show_Prm_RAW() {
    const int slot = Selected_Slot_Prm();
    Show_Hex_Bytes(ACG_RAW, slot >= 0 ? M.Raw_Bytes(slot) : QVector<uint8_t>{});
    // Without a slot there are no parameter rows, so no byte is marked.
    if (slot >= 0) Mark_Byte(ACG_RAW, ACG_Prm_Module);
}

void TFProfi_Dev::Show_Prm_Value() {
    const int slot = Selected_Slot_Prm();
    Fill_Value_List(ACG_Prm_Values, slot >= 0 ? M.Value_List(slot, ACG_Prm_Module->currentRow())
                                              : QVector<TValue_Row>{});
}

void TFProfi_Dev::Show_Prm_Min_Max_Default() {
    const int slot = Selected_Slot_Prm();
    const int row = ACG_Prm_Module->currentRow();
    const auto* d = slot >= 0 ? M.Prm_Definition(slot, row) : nullptr;
    if (!d) return;
    L_PRM_Min_Value->setText(QString::number(d->Min_Value));
    L_PRM_Max_Value->setText(QString::number(d->Max_Value));
    L_PRM_Def_Value->setText(QString::number(d->Default_Value));
    E_New_Prm_Value->setText(QString::number(M.Current_Value(slot, row).value_or(0)));
}

void TFProfi_Dev::LbButton2Click(bool is_default) {
    const int slot = Selected_Slot_Prm();
    // Without a selected slot there is nothing to write, and no message is shown.
    if (slot < 0) return;
    const int row = ACG_Prm_Module->currentRow();
    QString refusal;
    const bool written = is_default ? M.Apply_Default(slot, row, &refusal)
                                    : M.Apply(slot, row, E_New_Prm_Value->text(), &refusal);
    if (!written) {
        if (!refusal.isEmpty()) plat::Show_Error(refusal);
        return;
    }
    Show_Prm_Module();
    Show_Prm_RAW();
    Show_Prm_Value();
    Show_Prm_Min_Max_Default();
    Show_Main_Object_GSD(); // the "Prm Data" label lists the module bytes
}

void TFProfi_Dev::Value_List_Click(QTableWidget* list, QLineEdit* field, int row) {
    const QString t = Cell_Text(list, row, 0);
    // Only text that parses as a 64-bit integer is copied, so clicking a blank row leaves the
    // field as it was.
    if (shell::Str_To_Int64(t)) field->setText(t);
}

} // namespace profibus
