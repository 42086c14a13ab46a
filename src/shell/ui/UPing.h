#pragma once
// The small ping result box: a picture (found, not found, error), a message and "OK". Every
// use sets its caption and message through Prepare.
#include <QDialog>

class QLabel;
class QPushButton;

class TFPing : public QDialog {
    Q_OBJECT
  public:
    explicit TFPing(QWidget* parent = nullptr);

    // Tipo 0 found, 1 not found, 2 error (no picture for any other value).
    void Prepare(int Tipo, const QString& Titolo, const QString& Messaggio);

    QLabel* I_P_F = nullptr;
    QLabel* I_P_NF = nullptr;
    QLabel* I_P_E = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* LbButton1 = nullptr;
};

QDialog* Create_FPing(QWidget* parent);
