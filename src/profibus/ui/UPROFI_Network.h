#pragma once
// "PROFIBUS Network": the PROFIBUS network of the active configuration as a tree (the master,
// its slaves, nine facts per slave), with the commands on the slaves, the master options and,
// on the models that have them, the protocol group of the second network. Each showing reloads
// the network from the configuration's files; OK checks it and writes it back, Cancel drops
// the changes.
#include "shell/UPROFI_Network_Types.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TFMasterOptions;
namespace tables {
class TTable_Window;
}

class TFPROFI_Network : public QDialog {
    Q_OBJECT
  public:
    explicit TFPROFI_Network(QWidget* parent = nullptr);

    Q_INVOKABLE void Set_Lang();

    // Rebuilds the slaves, the factors and the tree from the configuration's files.
    void Form_Show();
    // Appends one slave node with its nine leaves per record, under NODE_ORIG.
    void Print_Tree();
    // Index of the slave whose node or one of whose leaves is selected; -1 otherwise.
    int32_t Trova_ID_Slave() const;
    // The network check of OK; shows the first failure in an error box.
    bool check_IDs();

    void LbButton1Click(); // Add Slave PROFIBUS
    void LbButton2Click(); // Modify Slave PROFIBUS
    void LbButton3Click(); // Remove Slave PROFIBUS
    void LbButton5Click(); // Master PROFIBUS Options
    void bitbtn1Click();   // OK
    // The CANopen table windows (own files; they consult Devices) and the EDS file.
    void CANopen_Click(QPushButton* sender);
    void Btn_EDS_CANopenClick();
    // Set BACnet Access (device type 7): the selected slave's objects.
    void Btn_Set_BACnet_AccessClick();
    // Set MQTT Access (device type 15): the selected slave's topics.
    void Btn_Set_MQTT_AccessClick();
    // Set IEC61850 Access (device type 14): the selected slave's variables.
    void Btn_Set_IEC61850_AccessClick();

    // True after an edit of this showing that OK has not written yet; Cancel and Escape ask
    // before dropping it.
    bool Is_Change = false;

    // The CAN launchers (device types 11 and 12): the selected slave's receive and send frames
    // and their byte maps.
    void Btn_CAN_ReceiveClick();
    void Btn_CAN_SendClick();
    void Btn_CAN_Receive_InfoClick();
    void Btn_CAN_Send_InfoClick();

    // True when the last showing could not load the network: OK then writes nothing.
    bool Load_Failed() const { return Load_Failed_; }

    // The store.
    QString WD_Fact1 = QStringLiteral("0x1E");
    QString WD_Fact2 = QStringLiteral("0x0A");
    QVector<profibus::Device> Devices;

    // Tree state.
    QTreeWidgetItem* NODE_ORIG = nullptr;
    QTreeWidgetItem* SELECT_NODE = nullptr;
    int32_t IND_NODO = -1;

    // The master-options window: the program's FMasterOptions, or one of this window's own
    // when the program has none.
    TFMasterOptions* FMasterOptions = nullptr;
    // The BACnet object window: the program's FBACnetSetAccess unless set.
    tables::TTable_Window* FBACnetSetAccess = nullptr;
    // The MQTT topic window: the program's FMQTT_Set_Topic unless set.
    tables::TTable_Window* FMQTT_Set_Topic = nullptr;
    // The IEC 61850 variable window: the program's FIEC61850_Variables unless set.
    tables::TTable_Window* FIEC61850_Variables = nullptr;

    // Controls.
    QWidget* Panel4 = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Label3 = nullptr;
    QTreeWidget* TW = nullptr;
    QWidget* Panel1 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* LbButton5 = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* LbButton1 = nullptr;
    QPushButton* LbButton2 = nullptr;
    QPushButton* LbButton3 = nullptr;
    QFrame* Shape_BACnet = nullptr;
    QLabel* L_BACnet_Access = nullptr;
    QPushButton* Btn_Set_BACnet_Access = nullptr;
    QFrame* S_CANopen = nullptr;
    QLabel* L_CANopen = nullptr;
    QPushButton* Btn_SDO_Server = nullptr;
    QPushButton* Btn_SDO_Client = nullptr;
    QPushButton* Btn_PDO = nullptr;
    QPushButton* Btn_EDS_CANopen = nullptr;
    QFrame* S_CAN = nullptr;
    QLabel* L_CAN = nullptr;
    QPushButton* Btn_CAN_Receive = nullptr;
    QPushButton* Btn_CAN_Receive_Info = nullptr;
    QPushButton* Btn_CAN_Send = nullptr;
    QPushButton* Btn_CAN_Send_Info = nullptr;
    QFrame* Shape_MQTT = nullptr;
    QLabel* L_MQTT_Access = nullptr;
    QPushButton* Btn_Set_MQTT_Access = nullptr;
    QFrame* Shape_IEC61850 = nullptr;
    QLabel* L_IEC61850_Access = nullptr;
    QPushButton* Btn_Set_IEC61850_Access = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Slave-node lookup: sets SELECT_NODE and IND_NODO when a slave node itself is selected.
    bool Find_Selected_Slave_Node();
    void Rebuild_Tree();
    void Layout_Protocol_Group();
    void CAN_Frames(bool send);
    void CAN_Info(bool send);

    bool Load_Failed_ = false;
};

QDialog* Create_FPROFI_Network(QWidget* parent);
