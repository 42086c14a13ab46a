/*
 * Shared body of the receive and send frame windows: the send flag picks the text numbers, table
 * description, checks and width. The opener fills the grid with Preset_Frames, shows the window
 * and reads the rows back with Frame_Rows after OK. Frame_Rows stops at the first row whose key
 * column is empty, so rows after a gap are not returned.
 */
#include "tables/ui/UCAN_Frame_Window.h"

#include "tables/UCAN_Frames_Table.h"

#include <QLabel>

namespace tables {

namespace {

// Both twins keep the same offsets from their base: OK at base+2 through Paste Row at base+7, with
// base+1 unused here. Example: the receive window's OK text is 992, the send window's 1039.
TWindow_Texts Frame_Texts(bool send) {
    TWindow_Texts t;
    const int base = send ? 1037 : 990; // caption; the buttons follow after the opener's caption
    t.Caption = base;
    t.OK = base + 2;
    t.Cancel = base + 3;
    t.Del_Row = base + 4;
    t.Ins_Row = base + 5;
    t.Copy_Row = base + 6;
    t.Paste_Row = base + 7;
    t.Delete_Question = send ? 1058 : 1010;
    return t;
}

} // namespace

TCAN_Frame_Window::TCAN_Frame_Window(bool send, const QString& instance_name, QWidget* parent)
    : TTable_Window(instance_name, Frame_Texts(send), parent), send_(send) {
    // The send flag also selects the description, the prefix text number and the checks of the one
    // table.
    sga = Add_Table(CAN_Frame_Desc(send), CAN_Frame_Prefix_Text(send), CAN_Frame_Checks(send));
    resize(send ? 757 : 792, 337);
    Set_Lang();
}

void TCAN_Frame_Window::Set_Lang() {
    TTable_Window::Set_Lang();
    // The description keeps the window's own wording.
    L_SW_Desc->setText(send_ ? QStringLiteral("Send CAN Frames")
                             : QStringLiteral("Receive CAN Frames"));
}

// Row 0 is the header, so frame r goes to grid row r+1 and column c takes list item c-1; column 0
// is never written. Frames beyond the grid's last row are dropped, and a short list leaves its
// missing cells empty because QStringList::value returns an empty string past the end.
void TCAN_Frame_Window::Preset_Frames(const QVector<QStringList>& rows, const QString& caption) {
    sga->Reset_Rows();
    for (int r = 0; r < rows.size() && r + 1 < sga->Row_Count(); ++r)
        for (int c = 1; c < sga->Col_Count(); ++c)
            sga->Table().Set_Cell(c, r + 1, rows[r].value(c - 1));
    sga->Refresh();
    setWindowTitle(caption);
}

QVector<QStringList> TCAN_Frame_Window::Frame_Rows() const {
    QVector<QStringList> rows;
    const int length = Table_Length(sga->Table(), sga->Desc().Key_Col);
    for (int r = 1; r <= length; ++r) {
        QStringList cells;
        for (int c = 1; c < sga->Col_Count(); ++c)
            cells << sga->Cell(c, r);
        rows << cells;
    }
    return rows;
}

} // namespace tables
