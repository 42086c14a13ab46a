#pragma once
// The slave editor "PROFIBUS Device": a slave's GSD copy with its identity, limits,
// capabilities and modules, the slot list, the parameter pages and the per-slave options.
// The state lives in the model `M`; the opener presets M (and M.C for the header and option
// controls), shows the window and, after OK, builds the slave's record from M.
#include "profibus/UProfi_Dev_Model.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace profibus {

class TFAddModule;
class TFAddUsrPrm;
class TFMoveModule;

class TFProfi_Dev : public QDialog {
    Q_OBJECT
  public:
    explicit TFProfi_Dev(QWidget* parent = nullptr);
    ~TFProfi_Dev() override;
    Q_INVOKABLE void Set_Lang();

    TProfi_Dev_Model M;

    // The dialogs the editor opens (created with it, kept between shows).
    TFAddModule* FAddModule;
    TFAddUsrPrm* FAddUsrPrm;
    TFMoveModule* FMoveModule;

    // Header.
    QLabel* Label1;
    QLineEdit* E_ID;
    QLabel* Label56;
    QLineEdit* E_ID_Modbus;
    QTabWidget* AdvPageControl1;
    QWidget* AdvTabSheet1;
    QWidget* AdvTabSheet4;
    QWidget* AdvTabSheet2;
    QWidget* AdvTabSheet3;
    QWidget* AdvTabSheet5;

    // Module Selection page.
    QTableWidget* ASG_Sel;
    QTableWidget* ASG_Ava;
    QTableWidget* ASG_Conf;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SB_Move_Over;
    QToolButton* SB_Move_Below;
    QToolButton* SB_Move_Position;
    QMenu* Popup_Module;
    QAction* MovesModuleOver1;
    QAction* MovesModuleBelow1;
    QAction* MovesModuleinPosition1;
    QLabel *L_Model_Name1, *L_Vendor_Name1, *L_Ident_Number1, *L_Prm_Data_Len1, *L_Prm_Data1,
        *L_GSD_File_Name1;
    QLabel *L_Max_Input, *L_Max_Output, *L_Max_Data, *L_Max_Module, *L_Input, *L_Output;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label14,
        *Label15, *Label16;
    QCheckBox* CB_Read_Mod_Conf;
    QCheckBox* CB_SendBroadcast;

    // User Parameters page.
    QLabel *Label46, *Label47, *Label48, *Label49, *Label52, *Label53, *Label55;
    QTableWidget* ACG_User_Prm;
    QTableWidget* ACG_User_RAW;
    QTableWidget* ACG_User_Prm_Values;
    QLabel *L_User_Prm_Min_Val, *L_User_Prm_Max_Val, *L_User_Prm_Def_Val;
    QLineEdit* E_New_User_Prm_Val;
    QPushButton* LbButton4;
    QPushButton* LbButton5;
    QCheckBox* CB_Use_PRM_Man;
    QLabel* L_Len_PRM_Man1;
    QLabel* L_PRM_Man1;
    QPushButton* LbButton6;

    // Module Parameters page.
    QLabel *Label12, *Label13, *Label17, *Label18, *Label20, *Label22, *Label24, *Label25;
    QTableWidget* ACG_Sel_Prm;
    QTableWidget* ACG_Prm_Module;
    QTableWidget* ACG_RAW;
    QTableWidget* ACG_Prm_Values;
    QLabel *L_PRM_Min_Value, *L_PRM_Max_Value, *L_PRM_Def_Value;
    QLineEdit* E_New_Prm_Value;
    QPushButton* LbButton2;
    QPushButton* LbButton3;

    // Capabilities page: one shape per capability and baud rate, and the legend.
    QFrame *S_Freeze, *S_Sync, *S_Auto_Baud, *S_Slave_Add, *S_Fail;
    QFrame *S_Baud_9K6, *S_Baud_19K2, *S_Baud_31K25, *S_Baud_45K45, *S_Baud_93K75, *S_Baud_187K5,
        *S_Baud_500K, *S_Baud_1M5, *S_Baud_3M, *S_Baud_6M, *S_Baud_12M;
    QLabel* Cap_Labels[20]; // Label26 .. Label45

    // Options page.
    QCheckBox* CB_En_Sync;
    QCheckBox* CB_En_Freeze;
    QCheckBox* CB_En_PROFI_TO;
    QCheckBox* CB_En_Modbus_TO;
    QLineEdit* E_TO_Modbus;
    QLabel* Label54;

    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

    // Commands (also reachable from tests).
    void FormShow();
    void bitbtn1Click();
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void SpeedButton2Click();
    void SpeedButton5Click();
    void ASG_SelDblClickCell(int row, int col);
    void ASG_AvaClick(int row);
    void MovesModuleOver1Click();
    void MovesModuleBelow1Click();
    void MovesModuleinPosition1Click();
    void CB_Read_Mod_ConfClick();
    void AdvPageControl1Change();
    void Show_Capabilities();

    // Parameter pages.
    void Show_User_Prm();
    void Show_User_Prm_RAW();
    void Show_User_Prm_Value();
    void Show_User_Prm_Min_Max_Def();
    void Show_Prm_Module();
    void Show_Prm_RAW();
    void Show_Prm_Value();
    void Show_Prm_Min_Max_Default();
    void LbButton4Click(bool is_default);
    void LbButton2Click(bool is_default);
    void LbButton6Click();
    void CB_Use_PRM_ManClick();
    void Value_List_Click(QTableWidget* list, QLineEdit* field, int row);

    void Show_Main_Object_GSD();
    void Show_GSD_Modules();
    void Show_Selected_Modules();

  public slots:
    // Asks text 971 first when the showing's edits would be lost.
    void reject() override;

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

  private:
    void Build_Module_Page();
    void Build_User_Page();
    void Build_Module_Prm_Page();
    void Build_Capabilities_Page();
    void Build_Options_Page();
    void Layout_By_Device_Type();
    void Fit_Conf_Grid();
    // Every list and byte grid as wide as its columns, and the window as large as they need.
    void Fit_Grids_And_Window();
    void Controls_To_Model();
    void Model_To_Controls();
    void Refresh_All();
    void Refresh_Slots();
    void Show_Manual_Labels();
    void Show_Notices(const QVector<TNotice>& notices);
    int Selected_Row(const QTableWidget* grid) const;
    void Select_Row(QTableWidget* grid, int row);
    int Selected_Slot_Prm() const; // slot index of ACG_Sel_Prm, or -1 when none
    // What OK would take, in one comparable value; Cancel compares it with the showing's.
    QByteArray Edit_State();
    bool showing_ = false;
    QByteArray shown_state_;
};

} // namespace profibus

// The window list's factory.
QDialog* Create_FProfi_Dev(QWidget* parent);
