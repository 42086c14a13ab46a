#pragma once
// "Add Module Manually": the name and the PROFIBUS DP identifier bytes of a module typed in by
// hand, checked before the dialog closes with OK.
#include "profibus/UProfi_Dev_Checks.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace profibus {

class TFAddModule : public QDialog {
    Q_OBJECT
  public:
    explicit TFAddModule(QWidget* parent = nullptr);
    Q_INVOKABLE void Set_Lang();

    // Read by the editor after OK.
    std::array<uint8_t, Manual_Module_Bytes> Conf_Module{};
    int32_t len_Conf_Mod = 0;
    int32_t Input = 0;
    int32_t Output = 0;

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* E_Desc_Mod;
    QTableWidget* ASG_Add_Mod;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

    // The OK check: reads the cells, refuses with texts 365 / 366 or closes with OK.
    void bitbtn1Click();

  protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace profibus

// The window list's factory.
QDialog* Create_FAddModule(QWidget* parent);
