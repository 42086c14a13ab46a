#pragma once
// "Set MQTT Topics": the MQTT rules of one slave (edit mode, filled by the network window) or of
// every slave read from MQTT_Set_Topic.xml (view mode, from the main window). Two tables on
// pages: the topics the converter publishes and those it subscribes to. Both grids hide the
// columns this model does not use; they keep their cells and move with their rows. Each page
// has its own copy flag: a row copied on one page is not pasted on the other.
#include "tables/ui/UTable_Window.h"

namespace tables {

class TFTopicTemplate;

class TFMQTT_Set_Topic : public TTable_Window {
    Q_OBJECT
    Q_PROPERTY(int Byte_IN MEMBER Byte_IN)
    Q_PROPERTY(int Byte_OUT MEMBER Byte_OUT)
  public:
    explicit TFMQTT_Set_Topic(QWidget* parent = nullptr);

    TTable_Grid* ACG_Pub = nullptr;
    TTable_Grid* ACG_Sub = nullptr;
    bool Do_Copy_Pub = false;
    bool Do_Copy_Sub = false;
    // Position limits of the publish and subscribe rows; every showing sets both to 1440.
    int Byte_IN = 0;
    int Byte_OUT = 0;
    // Handed to the topic and template editor; every showing sets it to 1.
    int Working_Mode = 0;
    // The editor: the program's FTopicTemplate unless set.
    TFTopicTemplate* FTopicTemplate = nullptr;

    QString View_File_Path() const override;

    // Row buttons with the copy flag of the page shown.
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

    // Opens the topic and template editor on a cell (column in the full column list): a Topic
    // cell as the topic editor, a Template or Input Template cell as the template editor with
    // its keyword legend. Other cells, and view mode, open nothing.
    void Show_Form_Topic(TTable_Grid* sender, int row, int col);
    bool Opens_Editor(TTable_Grid* sender, int row, int col) const;

  protected:
    void Before_Load() override;
    void After_Show() override;

  private:
    bool Is_Template_Cell(TTable_Grid* sender, int col) const;
};

} // namespace tables
