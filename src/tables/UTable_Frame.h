#pragma once
// The table-window frame, core half (no widgets). A table window is described, not programmed:
//
//   - TTable_Column: one grid column: header and hint text numbers, width, kind (text, check box
//     "Y"/"N", drop-down, editable drop-down, read-only), drop-down items, the XML attribute in
//     the table file (empty: not stored), the reset value ("Y" for a leading Enable column) and
//     whether the attribute is required when a file is read (otherwise a missing attribute leaves
//     the reset value).
//   - TTable_Desc: one table: grid name, page (for windows with two tables), the columns
//     (column 0 is the row number), the number of data rows, the key column and the file section
//     (empty: rows sit directly under the root).
//   - TTable_File: the table file: root name and the optional version comment after the root.
//   - TRow_Check: one check of a row, run in declaration order; it returns the message (with
//     its bound appended where the window has one) or nothing.
//
// Everything that is the same in every table window lives here and in ui/UTable_Window:
// resetting rows, whole-row insert / delete / copy / paste (hidden columns included), the key
// rule (a key cell is empty when blank after trimming), the gap rule (a filled row below an
// empty key row is refused, so what is written and read back is always the whole table), the
// validation walk with its "prefix + row + message" text, reading a table file (root and row
// elements of any name, required and guarded attributes, rows beyond the grid counted, never
// written), and the atomic writer (attributes in column order, characters XML cannot carry
// left out). A window adds only its columns, its checks, its file and its own behaviour.
#include "shell/Comon_Grid.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace tables {

enum class TCell_Kind {
    Text,           // free text
    Check,          // check box; the cell holds "Y" or "N"
    Drop_Down,      // fixed list; the cell still holds text
    Drop_Down_Edit, // list that also takes typed text
    Read_Only       // shown, never edited (column 0 is always read-only)
};

struct TTable_Column {
    QString Name;         // short name of the column (diagnostics, tests)
    int Header_Text = -1; // Lang_Texts number of the header; -1: no text
    int Hint_Text = -1;   // Lang_Texts number of the header hint; -1: none
    int Width = 64;       // pixels, edit mode
    int View_Width = -1;  // pixels in view mode; -1: as Width
    TCell_Kind Kind = TCell_Kind::Text;
    QStringList Items;       // drop-down entries
    int Max_Length = 0;      // characters that may be typed; 0: no limit
    QString Attribute;       // attribute in the table file; empty: not stored
    bool Required = false;   // a missing attribute fails the reading (else the reset value stays)
    QString Default;         // value of the cell after a reset, an insert or a delete
    bool Owner = false;      // shown in view mode only (the PROFIBUS ID of the owning slave)
    bool Hidden = false;     // hidden in every mode (a window may change it at run time)
    bool Multi_Line = false; // edited in a multi-line editor; Enter starts a new line
};

// A column from its usual fields (the others keep their defaults).
TTable_Column Make_Column(const char* name, int header, int hint, int width, TCell_Kind kind,
                          const char* attribute, bool required = false);

struct TTable_Desc {
    QString Grid_Name;              // object name of the grid, e.g. "ACG"
    QString Page_Name;              // object name of its page when the window has two tables
    int Page_Text = -1;             // Lang_Texts number of the page caption
    QVector<TTable_Column> Columns; // column 0 first
    int Data_Rows = 0;              // rows 1 .. Data_Rows
    int Key_Col = 1;                // the column whose empty cell ends the table
    QString Section;                // element of this table under the root; empty: the root itself
    bool Section_Required = false;  // a file without the section fails the reading
    int Row_Height = 22;            // pixels of every data row
    // A plain string grid with real check boxes (not a column grid): its rows move with the
    // check-box row helpers, and a blanked row checks column 1's box when its Default is "Y".
    bool Check_Box_Grid = false;
};

struct TTable_File {
    QString Root; // name of the root element written
    QString
        Version_Comment; // text of the comment after the root ("SW_VERSION = 1.201"); empty: none
};

using TRow_Check = std::function<std::optional<QString>(const shell::TGrid_Table&, int row)>;

// A grid shaped by the description: Data_Rows + 1 rows, every column, check-box and hidden flags
// and defaults set, header row from the texts, rows reset.
shell::TGrid_Table Make_Grid(const TTable_Desc& desc);
// The same but for the rows, left empty (null cells) for a later Reset_Rows.
shell::TGrid_Table Make_Grid_Shape(const TTable_Desc& desc);
// Column 0 := the row number, every other column := its Default, for rows 1 .. Row_Count()-1.
void Reset_Rows(shell::TGrid_Table& grid, const TTable_Desc& desc);
// Row 0 := the header texts of the current language.
void Set_Headers(shell::TGrid_Table& grid, const TTable_Desc& desc);

// The one key rule: a key cell is empty when blank after trimming.
bool Key_Empty(const shell::TGrid_Table& grid, int row, int key_col);
// Number of rows of the table: rows 1, 2, ... up to the row before the first empty key.
int Table_Length(const shell::TGrid_Table& grid, int key_col);
// The first filled row (key not empty) that follows an empty key row, with that empty row.
struct TGap {
    int Empty_Row = 0;
    int Filled_Row = 0;
};
std::optional<TGap> Find_Gap(const shell::TGrid_Table& grid, int key_col);

// The validation walk. Rows are walked from 1; a row with an empty key is not checked; a filled
// row after an empty key row fails with the gap message; every other row runs the checks in
// order. The first failure gives prefix + row number + message; nothing when all rows pass.
std::optional<QString> Validate_Table(const shell::TGrid_Table& grid, int key_col,
                                      const QString& prefix, const QVector<TRow_Check>& checks);
// The gap message after the prefix and the filled row's number (texts 1806, 1807).
QString Gap_Message(int empty_row);

// Whole-row operations: the grid-row helpers of the shell over every data column, hidden ones
// included (column 0 keeps its numbers; an emptied row takes the columns' Default values), or,
// in a check-box grid, their check-box variants (pastes then answer with texts 1600 to 1602).
void Delete_Row(shell::TGrid_Table& grid, const TTable_Desc& desc, int row);
void Insert_Row(shell::TGrid_Table& grid, const TTable_Desc& desc, int row);
// Puts every data cell of the row into the shared row clipboard.
void Copy_Row(const shell::TGrid_Table& grid, const TTable_Desc& desc, int row);
// Pastes the clipboard into the row: refused when `copied` is false or the clipboard is not as
// wide as the grid; asks before overwriting a row that holds text outside its check-box
// columns. True when the row was written.
bool Paste_Row(shell::TGrid_Table& grid, const TTable_Desc& desc, int row, bool copied);

// One table of a file, for reading and writing.
struct TFile_Table {
    const TTable_Desc* Desc = nullptr;
    shell::TGrid_Table* Grid = nullptr;
};

struct TLoad_Result {
    bool Found = false; // the file exists
    bool Ok = true;     // false: the file could not be read whole (Error says why)
    QString Error;
    int Rows_Left_Out = 0; // file rows beyond the grids' last data rows
};

// Reads a table file into the grids (which the caller has reset). No file: Found false, Ok.
// Root and row elements of any name; a table's section is found by name under the root (a
// missing section leaves its table empty). Each column with an attribute is read from each row:
// missing and not Required leaves the cell as it is; missing and Required ends the reading with
// an error (rows read so far stay in the grid).
TLoad_Result Load_Table_File(const QString& path, const QVector<TFile_Table>& tables);

// The file's bytes: root, the version comment after it, then per table (under its section
// element when it has one) one `row` per row up to the first empty key, with one attribute per
// stored column in column order, cell texts unchanged except for characters XML cannot carry.
QByteArray Build_Table_File(const TTable_File& file, const QVector<TFile_Table>& tables);
// Writes Build_Table_File atomically; false with a message naming the file on failure.
bool Save_Table_File(const QString& path, const TTable_File& file,
                     const QVector<TFile_Table>& tables, QString* error);

} // namespace tables
