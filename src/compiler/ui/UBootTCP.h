#pragma once
// Ethernet update window: page 1 asks for the converter's address and checks with one ICMP
// echo that it answers; page 2 offers what to write and read back and starts the model's
// Ethernet updater (with a command line, or with the job file of the shared updater).
#include "compiler/UBootTCP_Update.h"
#include "platform/Icmp_Echo.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFBootTCP : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int BACnetType MEMBER BACnetType)
  public:
    explicit TFBootTCP(QWidget* parent = nullptr);

    Q_INVOKABLE void Set_Lang();

    // Splits a dotted address into its four parts (four decimal numbers 0..255).
    static bool Valid_IP(const QString& IP, QString& ip1, QString& ip2, QString& ip3,
                         QString& ip4) {
        return compiler::Valid_IP(IP, ip1, ip2, ip3, ip4);
    }

    // Handlers of Btn_Ping, Btn_Next and Btn_Update.
    void LbButton1Click();
    void LbButton2Click();
    void LbButton4Click();

    bool Busy() const { return busy_; }
    // The address text of the four edits joined with ".".
    QString Address_Text() const;

    // State of the last echo: 0 none yet, 1 a reply with data, 2 no reply with data.
    int ping_ = 0;
    // A ping of the address now in the edits succeeded; "Next" requires it.
    bool Esegui_Ping = false;
    // Set by the opener for device type 7: 0 BACnet/IP, 1 BACnet MS/TP.
    int BACnetType = 0;
    // How the echo is sent (tests pick the ping program with a stand-in).
    plat::TEchoMethod Echo_Method = plat::TEchoMethod::Auto;

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* L_IP_Address = nullptr;
    QLineEdit* E_IP1 = nullptr;
    QLineEdit* E_IP2 = nullptr;
    QLineEdit* E_IP3 = nullptr;
    QLineEdit* E_IP4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* L_Ping = nullptr;
    QPushButton* Btn_Ping = nullptr;
    QLabel* LPing = nullptr;
    QLabel* L_Options = nullptr;
    QCheckBox* CB_Firmware = nullptr;
    QCheckBox* CB_Read_Firm = nullptr;
    QCheckBox* CB_Conf = nullptr;
    QCheckBox* CB_Read_Conf = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Next = nullptr;
    QPushButton* Btn_Update = nullptr;

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Address_Edited();
    void Set_Ping_Label(int text, bool found);

    bool busy_ = false;
    // The address the successful ping reached; cleared when an edit changes.
    std::optional<compiler::TIPv4> pinged_;
};

QDialog* Create_FBootTCP(QWidget* parent);
