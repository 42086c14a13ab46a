#pragma once
// Test Ping window: proposes the converter's address from the configuration, sends one ICMP
// echo to the address or host name in its field and shows the outcome in the result box.
#include "platform/Icmp_Echo.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TFPing;

class TFPingExecute : public QDialog {
    Q_OBJECT
  public:
    explicit TFPingExecute(QWidget* parent = nullptr);

    Q_INVOKABLE void Set_Lang();
    // Sends the echo to the address or host name in Edit1 and shows the result box.
    void Esegui_Ping();
    bool Busy() const { return busy_; }

    // 0 no answer yet, 1 an answer with data, 2 the echo ended without data.
    int Ping = 0;
    // How the echo is sent (tests pick the ping program with a stand-in).
    plat::TEchoMethod Echo_Method = plat::TEchoMethod::Auto;
    // The result box: the program's FPing, or one of this window's own when there is none.
    QPointer<TFPing> FPing;

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Btn_Ping = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Show_Result(int Tipo, int title, int message);
    bool busy_ = false;
};

QDialog* Create_FPingExecute(QWidget* parent);
