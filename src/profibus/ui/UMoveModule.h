#pragma once
// "Change Module Position": the slot positions to choose from.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace profibus {

class TFMoveModule : public QDialog {
    Q_OBJECT
  public:
    explicit TFMoveModule(QWidget* parent = nullptr);
    Q_INVOKABLE void Set_Lang();

    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QLabel* Label1;
    QComboBox* CB_Pos;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

} // namespace profibus

// The window list's factory.
QDialog* Create_FMoveModule(QWidget* parent);
