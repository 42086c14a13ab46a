#pragma once
// "Add/Modify User Parameters Manually": up to 237 raw user-parameter bytes.
#include "profibus/UProfi_Dev_Checks.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace profibus {

class TFAddUsrPrm : public QDialog {
    Q_OBJECT
  public:
    explicit TFAddUsrPrm(QWidget* parent = nullptr);
    Q_INVOKABLE void Set_Lang();

    std::array<uint8_t, Max_Manual_User_Prm> User_PRM{};
    int32_t len_User_PRM = 0;

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* E_Num_Usr_Prm;
    QTableWidget* ASG_Add_Usr_Prm;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

    // Sizes the grid to the count in E_Num_Usr_Prm (at most 237).
    void E_Num_Usr_PrmChange();
    // The OK check: text 358 for the first bad or missing byte, else OK.
    void bitbtn1Click();

  protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace profibus

// The window list's factory.
QDialog* Create_FAddUsrPrm(QWidget* parent);
