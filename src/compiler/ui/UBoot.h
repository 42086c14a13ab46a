#pragma once
// Combined update window: one page of stacked panels whose mode the opener sets in Form_Type
// before showing it: 0 a serial updater, 1 the shared Ethernet updater with its job file, 2 a
// USB updater reached as a serial port. It starts the model's updater and waits for it.
#include "platform/Icmp_Echo.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

class TFBoot : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Form_Type MEMBER Form_Type)
  public:
    explicit TFBoot(QWidget* parent = nullptr);

    // Texts of the window for its mode; run at every showing.
    void Set_Lang();
    // Fills the port list from the machine's serial ports.
    void update_ComPort();
    // s_opt followed by the four operation tokens of the current choice, each with a blank.
    QString Update_Options(const QString& s_opt) const;
    // Echo check of mode 1: true after two answered echoes within about five seconds.
    bool Send_Ping();
    // Execute.
    void Btn_UpdateClick();
    bool Busy() const { return busy_; }

    // Mode: 0 serial, 1 Ethernet, 2 USB.
    int Form_Type = 0;
    // State of the last echo: 0 none, 1 a reply with data, 2 a reply without data.
    int ping_res = 0;
    // Choices recorded by Execute in modes 0 and 2 (reset at every showing).
    int Update_Option = 0;
    bool UpOpt_ReadBack = true;
    // How the echo is sent (tests pick the ping program with a stand-in).
    plat::TEchoMethod Echo_Method = plat::TEchoMethod::Auto;

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QWidget* P_IP_Address = nullptr;
    QLabel* L_IP_Address = nullptr;
    QLineEdit* E_IP1 = nullptr;
    QLineEdit* E_IP2 = nullptr;
    QLineEdit* E_IP3 = nullptr;
    QLineEdit* E_IP4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QWidget* P_Eth_Search = nullptr;
    QLabel* L_List_Device = nullptr;
    QPushButton* Btn_Search = nullptr;
    QTableWidget* ACG_List_Devices = nullptr;
    QCheckBox* CB_Find_All_KVR = nullptr;
    QWidget* P_Serial = nullptr;
    QLabel* L_COM_Port = nullptr;
    QComboBox* CB_COM_Port = nullptr;
    QPushButton* Btn_COM_List = nullptr;
    QWidget* P_Options = nullptr;
    QLabel* L_Update_Option = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Stack_Panels(std::initializer_list<QWidget*> panels);
    void Execute_Port_Mode();
    void Execute_Ethernet_Mode();
    QString Address_Text() const;

    bool busy_ = false;
};

QDialog* Create_FBoot(QWidget* parent);
