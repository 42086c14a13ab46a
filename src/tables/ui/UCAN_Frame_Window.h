#pragma once
// The frame table of one slave's CAN frames, in two twins: TFCAN_Rec_Frames (frames the
// converter receives) and TFCAN_Send_Frame (frames it sends). A per-slave table window in edit
// mode only: the network window presets the rows, shows it and takes the rows back after OK.
// Each row carries its frame's byte map in hidden columns, so inserting, deleting, copying or
// pasting a row moves the byte map with its frame.
#include "tables/ui/UTable_Window.h"

#include <QVector>

namespace tables {

class TCAN_Frame_Window : public TTable_Window {
    Q_OBJECT
  public:
    TCAN_Frame_Window(bool send, const QString& instance_name, QWidget* parent);

    bool Send() const { return send_; }
    // The grid sga.
    TTable_Grid* sga = nullptr;

    // What the opener does before showing: every row reset, the frames' rows (cells of
    // columns 1 to the last) from row 1, the caption.
    void Preset_Frames(const QVector<QStringList>& rows, const QString& caption);
    // The rows of the table after OK: rows 1 up to the first empty CobID, columns 1 to the last.
    QVector<QStringList> Frame_Rows() const;

    void Set_Lang() override;

  private:
    bool send_;
};

} // namespace tables
