#include "tables/UTable_Frame.h"

#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"

#include <QFile>
#include <QXmlStreamWriter>
#include <algorithm>

namespace tables {

TTable_Column Make_Column(const char* name, int header, int hint, int width, TCell_Kind kind,
                          const char* attribute, bool required) {
    TTable_Column c;
    c.Name = QString::fromLatin1(name);
    c.Header_Text = header;
    c.Hint_Text = hint;
    c.Width = width;
    c.Kind = kind;
    c.Attribute = QString::fromLatin1(attribute);
    c.Required = required;
    return c;
}

using shell::LT;
using shell::TGrid_Table;

namespace {

QString Default_Of(const TTable_Desc& desc, int col) {
    return col < desc.Columns.size() ? desc.Columns[col].Default : QString();
}

void Reset_Row(TGrid_Table& g, const TTable_Desc& desc, int row) {
    for (int c = 1; c < g.Col_Count(); ++c)
        g.Set_Cell(c, row, Default_Of(desc, c));
}

} // namespace

TGrid_Table Make_Grid_Shape(const TTable_Desc& desc) {
    TGrid_Table g(desc.Data_Rows + 1, static_cast<int>(desc.Columns.size()));
    for (int c = 0; c < g.Col_Count(); ++c) {
        const TTable_Column& col = desc.Columns[c];
        g.Set_Check_Box(c, col.Kind == TCell_Kind::Check);
        g.Set_Hidden(c, col.Hidden || col.Owner);
        g.Set_Default(c, col.Default);
    }
    Set_Headers(g, desc);
    return g;
}

TGrid_Table Make_Grid(const TTable_Desc& desc) {
    TGrid_Table g = Make_Grid_Shape(desc);
    Reset_Rows(g, desc);
    return g;
}

void Reset_Rows(TGrid_Table& grid, const TTable_Desc& desc) {
    for (int r = 1; r < grid.Row_Count(); ++r) {
        grid.Set_Cell(0, r, QString::number(r));
        Reset_Row(grid, desc, r);
    }
}

void Set_Headers(TGrid_Table& grid, const TTable_Desc& desc) {
    for (int c = 0; c < grid.Col_Count() && c < desc.Columns.size(); ++c) {
        const int n = desc.Columns[c].Header_Text;
        grid.Set_Cell(c, 0, n >= 0 ? LT(n) : desc.Columns[c].Name);
    }
}

bool Key_Empty(const TGrid_Table& grid, int row, int key_col) {
    return grid.Cell(key_col, row).trimmed().isEmpty();
}

int Table_Length(const TGrid_Table& grid, int key_col) {
    int n = 0;
    while (n + 1 < grid.Row_Count() && !Key_Empty(grid, n + 1, key_col))
        ++n;
    return n;
}

std::optional<TGap> Find_Gap(const TGrid_Table& grid, int key_col) {
    int empty = 0;
    for (int r = 1; r < grid.Row_Count(); ++r) {
        if (Key_Empty(grid, r, key_col)) {
            if (empty == 0) empty = r;
        } else if (empty != 0) {
            return TGap{empty, r};
        }
    }
    return std::nullopt;
}

QString Gap_Message(int empty_row) {
    return LT(1806) + QString::number(empty_row) + LT(1807);
}

std::optional<QString> Validate_Table(const TGrid_Table& grid, int key_col, const QString& prefix,
                                      const QVector<TRow_Check>& checks) {
    // The rows are checked in order up to the first filled row below an empty one; that row
    // fails with the gap message when no earlier row fails.
    const std::optional<TGap> gap = Find_Gap(grid, key_col);
    const int last = gap ? gap->Filled_Row - 1 : grid.Row_Count() - 1;
    for (int r = 1; r <= last; ++r) {
        if (Key_Empty(grid, r, key_col)) continue;
        for (const TRow_Check& check : checks)
            if (std::optional<QString> message = check(grid, r))
                return prefix + QString::number(r) + *message;
    }
    if (gap) return prefix + QString::number(gap->Filled_Row) + Gap_Message(gap->Empty_Row);
    return std::nullopt;
}

namespace {

// The check-box helpers' "set first": column 1 is a check box whose blank value is checked.
bool First_Box_Checked(const TTable_Desc& desc) {
    return desc.Columns.size() > 1 && desc.Columns[1].Kind == TCell_Kind::Check &&
           desc.Columns[1].Default == QLatin1String("Y");
}

} // namespace

void Delete_Row(TGrid_Table& grid, const TTable_Desc& desc, int row) {
    if (desc.Check_Box_Grid)
        shell::Grid_Delete_Row_Checks(row, grid, First_Box_Checked(desc));
    else
        shell::Grid_Delete_Row(row, grid, shell::TRow_Columns::All);
}

void Insert_Row(TGrid_Table& grid, const TTable_Desc& desc, int row) {
    if (desc.Check_Box_Grid)
        shell::Grid_Insert_Row_Checks(row, grid, First_Box_Checked(desc));
    else
        shell::Grid_Insert_Row(row, grid, shell::TRow_Columns::All);
}

void Copy_Row(const TGrid_Table& grid, const TTable_Desc& desc, int row) {
    if (desc.Check_Box_Grid)
        shell::Grid_Copy_Row_Checks(grid, row);
    else
        shell::Grid_Copy_Row(grid, row, shell::TRow_Columns::All);
}

bool Paste_Row(TGrid_Table& grid, const TTable_Desc& desc, int row, bool copied) {
    if (desc.Check_Box_Grid) return shell::Grid_Paste_Row_Checks(grid, row, copied);
    return shell::Grid_Paste_Row(grid, row, copied, shell::TRow_Columns::All);
}

namespace {

constexpr int Text_Section_Missing = 1885;
constexpr int Text_Too_Many_Sections = 1345; // file, root element, what, bound

// Reads the rows of one table from `parent`; false (with *error) at a missing required
// attribute. Rows beyond the grid count as left out, with those the reading did not keep.
bool Read_Rows(plat::Xml_Node parent, const TFile_Table& t, const QString& path,
               TLoad_Result& result) {
    const int room = t.Grid->Row_Count() - 1;
    int i = 0;
    for (plat::Xml_Node e = parent.firstChildElement(); !e.isNull();
         e = e.nextSiblingElement(), ++i) {
        if (i >= room) {
            ++result.Rows_Left_Out;
            continue;
        }
        for (int c = 1; c < t.Desc->Columns.size(); ++c) {
            const TTable_Column& col = t.Desc->Columns[c];
            if (col.Attribute.isEmpty()) continue;
            if (e.hasAttribute(col.Attribute)) {
                t.Grid->Set_Cell(c, i + 1, e.attribute(col.Attribute));
            } else if (col.Required) {
                result.Ok = false;
                result.Error = LT(1808) + QStringLiteral("\"%1\"").arg(col.Attribute) + LT(1809) +
                               QString::number(i + 1) + LT(1810) +
                               QStringLiteral("\"%1\"").arg(plat::Quoted_Path(path));
                return false;
            }
        }
    }
    result.Rows_Left_Out += parent.Left_Out();
    return true;
}

// Rows are kept up to the largest grid of the file (under the root, or under the sections, which
// are found by name among the first shell::Fixed_Level_Children children of the root); further
// rows and children of the root are only counted, so a file of any length costs no more than
// one reading.
constexpr int Sections_Kept = shell::Fixed_Level_Children; // a table file has at most two

plat::Xml_Bound Rows_Bound(const QVector<TFile_Table>& tables) {
    bool sections = false;
    int rows = 1;
    for (const TFile_Table& t : tables) {
        if (!t.Desc || !t.Grid) continue;
        sections = sections || !t.Desc->Section.isEmpty();
        rows = std::max(rows, t.Grid->Row_Count() - 1);
    }
    plat::Xml_Bound bound = shell::Table_Bound(sections ? Sections_Kept : 0, rows);
    bound.Count_Beyond = true;
    return bound;
}

} // namespace

TLoad_Result Load_Table_File(const QString& path, const QVector<TFile_Table>& tables) {
    TLoad_Result result;
    if (path.isEmpty() || !QFile::exists(path)) return result;
    result.Found = true;
    plat::Xml_Tree tree;
    QString why;
    if (!plat::Xml_Load_File(path, tree, &why, shell::File_Read_Limit(path), Rows_Bound(tables),
                             nullptr)) {
        result.Ok = false;
        result.Error = why;
        return result;
    }
    // The root is the document's first element, whatever its name.
    const plat::Xml_Node root = plat::Xml_Root(tree);
    for (const TFile_Table& t : tables) {
        if (!t.Desc || !t.Grid) continue;
        const plat::Xml_Node parent =
            t.Desc->Section.isEmpty() ? root : plat::Xml_Child(root, t.Desc->Section);
        // The root's children past its bound are read over like rows past the grid; a section
        // not found before them may stand among them, so the file is refused rather than read
        // without it.
        if (parent.isNull() && root.Left_Out() > 0) {
            result.Ok = false;
            result.Error = LT(Text_Too_Many_Sections)
                               .arg(plat::Quoted_Path(path), plat::Quoted_Text(root.tagName()),
                                    shell::Item_Text(shell::TFile_Item::Sections))
                               .arg(Sections_Kept);
            return result;
        }
        if (parent.isNull()) {
            if (!t.Desc->Section_Required) continue;
            result.Ok = false;
            result.Error = LT(Text_Section_Missing).arg(t.Desc->Section, plat::Quoted_Path(path));
            return result;
        }
        if (!Read_Rows(parent, t, path, result)) return result;
    }
    return result;
}

QByteArray Build_Table_File(const TTable_File& file, const QVector<TFile_Table>& tables) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartElement(file.Root);
    for (const TFile_Table& t : tables) {
        if (!t.Desc || !t.Grid) continue;
        if (!t.Desc->Section.isEmpty()) w.writeStartElement(t.Desc->Section);
        const int n = Table_Length(*t.Grid, t.Desc->Key_Col);
        for (int r = 1; r <= n; ++r) {
            w.writeEmptyElement(QStringLiteral("row"));
            for (int c = 1; c < t.Desc->Columns.size(); ++c) {
                const QString& attr = t.Desc->Columns[c].Attribute;
                if (!attr.isEmpty()) w.writeAttribute(attr, plat::Xml_Safe(t.Grid->Cell(c, r)));
            }
        }
        if (!t.Desc->Section.isEmpty()) w.writeEndElement();
    }
    w.writeEndElement();
    if (!file.Version_Comment.isEmpty()) w.writeComment(file.Version_Comment);
    // The auto-formatting writer puts a line break before a root written without a declaration;
    // the file starts with its root element.
    if (out.startsWith('\n')) out.remove(0, 1);
    if (!out.endsWith('\n')) out.append('\n');
    return out;
}

bool Save_Table_File(const QString& path, const TTable_File& file,
                     const QVector<TFile_Table>& tables, QString* error) {
    const QByteArray bytes = Build_Table_File(file, tables);
    // A file its readers would refuse is not written: the old one stays.
    if (!shell::Within_Size_Guard(path, bytes.size(), error)) return false;
    return plat::Write_File_Atomic(path, bytes, error);
}

} // namespace tables
