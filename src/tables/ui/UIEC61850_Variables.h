#pragma once
// "Set Variables Access for IEC61850" (device type 14): the IEC 61850 server variables of one
// slave (edit mode, filled and read back by the network window) or of every slave read from
// IEC61850_Variables.xml (view mode, from the main window). The window writes no file.
#include "tables/ui/UTable_Window.h"

namespace tables {

class TFIEC61850_Variables : public TTable_Window {
    Q_OBJECT
  public:
    explicit TFIEC61850_Variables(QWidget* parent = nullptr);

    TTable_Grid* ACG = nullptr;

    QString View_File_Path() const override;
};

} // namespace tables

// The window list's factory.
QDialog* Create_FIEC61850_Variables(QWidget* parent);
