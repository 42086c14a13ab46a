#pragma once
// "Define Offset": gives every input and output byte of every PROFIBUS slave a position in
// the input or output array of the second network (EtherNet/IP or DeviceNet), or "None",
// with a mnemonic. Each showing reads Net_Profi.xml, the array sizes of pargen.xml and
// DefOffset.xml; OK checks the offsets and writes DefOffset.xml. A file that cannot be read
// is reported and leaves OK disabled, so the stored offsets are never overwritten.
#include "profibus/UDefOffset_Store.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

class TFDefOffset : public QDialog {
    Q_OBJECT
  public:
    explicit TFDefOffset(QWidget* parent = nullptr);

    Q_INVOKABLE void Set_Lang();
    void FormShow();
    void Load_Slave_DN();
    void Load_Offset_Slave_DN();
    void Select_First();
    // The slave grid's current row changed: keeps the shown slave's bytes, shows the new one's.
    void ACG_DN_SlavesClick();
    void Update_Slave_DN();
    bool Save_Data_ByteIN_ByteOUT();
    bool Check_Data();
    bool Save_Offset_Slave_DN();
    // OK.
    void bitbtn1Click();

    bool Load_Failed() const { return Load_Failed_; }

    std::vector<profibus::TSlave_DN> List_Slaves_DN;
    int Slave_Before_Select = -1;
    int MAX_BYTE_IN = profibus::Def_Offset_Table_Size;
    int MAX_BYTE_OUT = profibus::Def_Offset_Table_Size;

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QTableWidget* ACG_DN_Slaves = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QTableWidget* ACG_ByteIN = nullptr;
    QTableWidget* ACG_ByteOUT = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Fail_Load(const QString& error);
    void Fill_Offset_Items();

    bool Load_Failed_ = false;
    bool Filling_ = false;
};

QDialog* Create_FDefOffset(QWidget* parent);
