#pragma once
// "Select the BACnet Engineering Unit": the user picks a unit by type and name (or types its
// number); the opener presets the number field and takes its text after OK.
#include "tables/ui/UTable_Window.h"

class QComboBox;
class QFrame;
class QLineEdit;

namespace tables {

class TFBACnet_Eng_Unit : public TTable_Window {
    Q_OBJECT
  public:
    explicit TFBACnet_Eng_Unit(QWidget* parent = nullptr);

    // The name of a unit number in the loaded texts; "unknown" outside 0..236.
    static QString Desc_Unit(int Num_Unit);

    void Set_Lang() override;
    // Opener: the number field := text, the name label := "-> " and the name of that number (-1,
    // "unknown", when the text is no number).
    void Preset(const QString& text);
    QString Selected_Text() const;

    void CB_Select_TypeSelect();
    void Btn_Select_Eng_UnitClick();

    QLabel* Label1 = nullptr;
    QLineEdit* E_Selected_EU = nullptr;
    QLabel* Label5 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* CB_Select_Type = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* CB_Select_Unit = nullptr;
    QPushButton* Btn_Select_Eng_Unit = nullptr;
    QFrame* Shape2 = nullptr;

  protected:
    void After_Show() override;
};

} // namespace tables
