#pragma once
// Serial (RS232) update window: lists the manual steps, checks that the chosen port can be
// opened, then offers the update options and starts the serial updater. Its texts are fixed.
#include "platform/Serial_Line.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

class TFBootSer : public QDialog {
    Q_OBJECT
  public:
    explicit TFBootSer(QWidget* parent = nullptr);
    ~TFBootSer() override;

    // "Connect", "Next" and "Execute update firmware".
    void LbButton1Click();
    void LbButton2Click();
    void LbButton4Click();
    // Fills the port list from the machine's serial ports (each time the window is shown).
    void Fill_Ports();

    // The chosen port was opened by "Connect".
    bool Com_select = false;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* CB_Com = nullptr;
    QPushButton* LbButton1 = nullptr;
    QPushButton* LbButton2 = nullptr;
    QPushButton* LbButton3 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label7 = nullptr;
    QCheckBox* CB_Firm = nullptr;
    QCheckBox* CB_RFirm = nullptr;
    QCheckBox* CB_Proj = nullptr;
    QCheckBox* CB_RProj = nullptr;
    QPushButton* LbButton4 = nullptr;
    // The port under test.
    std::unique_ptr<plat::ISerial_Line> Comm1;

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool busy_ = false;
};

QDialog* Create_FBootSer(QWidget* parent);
