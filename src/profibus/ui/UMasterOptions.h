#pragma once
// "PROFIBUS Master Options": the two watchdog factors of the PROFIBUS master and the watchdog
// time they give (factor 1 x factor 2 x 10 ms). The network window fills the two edits before
// showing the window and takes their texts back, unchanged, after OK.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFMasterOptions : public QDialog {
    Q_OBJECT
  public:
    explicit TFMasterOptions(QWidget* parent = nullptr);

    Q_INVOKABLE void Set_Lang();
    // Recomputes the time (change handler of both edits).
    void E_Fact1Change();
    // OK: closes with the result OK only while the factors give a valid time.
    void bitbtn1Click();
    // Whether the factors as they stand give a valid watchdog time.
    bool Time_Valid() const { return Time_Valid_; }

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLineEdit* E_Fact1 = nullptr;
    QLineEdit* E_Fact2 = nullptr;
    QLabel* Label1 = nullptr;  // factor heading
    QLabel* Label2 = nullptr;  // "Fact1"
    QLabel* Label5 = nullptr;  // "Fact2"
    QLabel* Label10 = nullptr; // "=  WatchDog Time"
    QLabel* Label3 = nullptr;  // multiplication signs
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label7 = nullptr; // fixed "10" and "="
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr; // the time or "Invalid"
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  private:
    bool Time_Valid_ = false;
};

QDialog* Create_FMasterOptions(QWidget* parent);
