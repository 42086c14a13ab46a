#pragma once
// CAN update window: page 1 asks for the serial port of the USB-to-CAN adapter and the CAN bit
// rate (or a search by the updater); page 2 offers what to write and read back and starts the
// model's CAN updater with its argument list.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

class TFBootCAN : public QDialog {
    Q_OBJECT
  public:
    explicit TFBootCAN(QWidget* parent = nullptr);

    // The window's texts; run once, at creation.
    void Set_Lang();
    // The serial ports of the machine, in order.
    static QStringList EnumPorts();
    // Refills CB_Com from EnumPorts and selects the first port (none when there is none).
    void update_ComPort();

    // Handlers of Btn_COM_List, Btn_Next and Btn_Update.
    void Btn_COM_ListClick();
    void Btn_NextClick();
    void Btn_UpdateClick();

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* L_COM_List = nullptr;
    QComboBox* CB_Com = nullptr;
    QPushButton* Btn_COM_List = nullptr;
    QLabel* L_Baud = nullptr;
    QComboBox* CB_CAN_Search = nullptr;
    QLabel* L_Options = nullptr;
    QCheckBox* CB_Firmware = nullptr;
    QCheckBox* CB_Read_Firm = nullptr;
    QCheckBox* CB_Conf = nullptr;
    QCheckBox* CB_Read_Conf = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Next = nullptr;
    QPushButton* Btn_Update = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Show_Page(bool options);
};

QDialog* Create_FBootCAN(QWidget* parent);
