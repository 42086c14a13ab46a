#pragma once
// The parts the CAN and Ethernet update windows share, at the places both windows give them:
// the title panel with the product code, the four update-option boxes (checked), and the button
// panel with Cancel, Next and Update (Next and Update take the same place, one page each).
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace compiler {

struct TUpdate_Title {
    QWidget* Panel;
    QLabel* Code;
    QLabel* Desc;
};
TUpdate_Title Make_Update_Title(QWidget* window);

struct TUpdate_Option_Boxes {
    QLabel* Label;
    QCheckBox* Firmware;
    QCheckBox* Read_Firm;
    QCheckBox* Conf;
    QCheckBox* Read_Conf;
};
TUpdate_Option_Boxes Make_Update_Option_Boxes(QWidget* window, int boxWidth);

struct TUpdate_Buttons {
    QWidget* Panel;
    QPushButton* Cancel;
    QPushButton* Next;
    QPushButton* Update;
};
TUpdate_Buttons Make_Update_Buttons(QWidget* window);

} // namespace compiler
