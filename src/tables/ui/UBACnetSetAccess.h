#pragma once
// "BACnet Set Access": the BACnet objects of one slave (edit mode, filled by the network window)
// or of every slave read from BACnet_SetAccess.xml (view mode, from the main window). Two tables
// on pages: objects read from the slave's inputs and objects written to its outputs. A
// double-click on an Eng. Unit cell opens the engineering-unit picker; picking a Data Type in the
// write table presets its Length.
#include "tables/UBACnetSetAccess_Table.h"
#include "tables/ui/UTable_Window.h"

namespace tables {

class TFBACnet_Eng_Unit;

class TFBACnetSetAccess : public TTable_Window {
    Q_OBJECT
  public:
    explicit TFBACnetSetAccess(QWidget* parent = nullptr);

    TTable_Grid* ACG_BACnet_in_Read = nullptr;
    TTable_Grid* ACG_BACnet_in_Write = nullptr;
    // The engineering-unit picker: the program's FBACnet_Eng_Unit unless set.
    TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;
    // The slaves of the active configuration, filled only by Load_PROFIBUS_Slave.
    QList<TPROFI_Dev> PROFI_Slave_List;

    QString View_File_Path() const override;

    // Opens the picker for an Eng. Unit cell (edit mode only).
    void Pick_Eng_Unit(TTable_Grid* grid, int col, int row);
    // The Length preset of the write table.
    void ACG_BACnet_in_WriteComboChange(int col, int row, const QString& text);
    // Empties PROFI_Slave_List and fills it from the active configuration's Net_Profi.xml when
    // the file exists; a file that cannot be read is shown in an error box and leaves the list
    // empty. No command of the program calls it.
    void Load_PROFIBUS_Slave();

  protected:
    void Before_Load() override;
};

} // namespace tables
