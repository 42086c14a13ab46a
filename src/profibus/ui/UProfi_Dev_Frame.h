#pragma once
// Pieces shared by the slave editor and its dialogs: the title panel with the software code,
// the button panel, and the hexadecimal byte grids (a fixed first column with the row offset
// and sixteen byte columns headed "00" to "0F").
#include <QDialog>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace profibus {

struct TDialog_Frame {
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QVBoxLayout* body = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

// Builds the title panel (69 pixels), a body and the button panel (40 pixels) on `d`.
TDialog_Frame Build_Dialog_Frame(QDialog* d);

// A byte grid with `rows` data rows; `editable` makes the byte cells editable.
QTableWidget* New_Hex_Grid(QWidget* parent, const QString& name, int rows, bool editable);
// Sets the number of data rows and their fixed cells; byte cells keep their contents.
void Set_Hex_Rows(QTableWidget* grid, int rows);
// The text of the cell of byte k ("" when the cell has no item).
QString Hex_Cell_Text(const QTableWidget* grid, int k);
void Set_Hex_Cell_Text(QTableWidget* grid, int k, const QString& text);
// Shows the bytes (rows as needed, at least one; cells after the last byte emptied).
void Show_Hex_Bytes(QTableWidget* grid, const QVector<uint8_t>& bytes);

// A table cell's text, or "" when the cell holds no item.
QString Cell_Text(const QTableWidget* grid, int row, int col);
void Set_Cell(QTableWidget* grid, int row, int col, const QString& text);
// A read-only grid with whole-row selection.
QTableWidget* New_Row_Grid(QWidget* parent, const QString& name, int cols);

// How the editor runs its modal dialogs; tests put a script in its place.
using TExec_Dialog = std::function<int(QDialog*)>;
int Exec_Dialog(QDialog* d);
void Set_Exec_Dialog(TExec_Dialog exec); // an empty function restores QDialog::exec

} // namespace profibus
