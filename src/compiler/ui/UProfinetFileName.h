#pragma once
// "PROFINET XML File Name": the user completes the name of the GSDML file between the two fixed
// parts the writer computed. OK refuses a user part that holds a blank, a minus, a path
// separator, "..", a control character or a character file names cannot hold; the window then
// stays open.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace compiler {

class TFProfinetFileName : public QDialog {
    Q_OBJECT
  public:
    explicit TFProfinetFileName(QWidget* parent = nullptr);

    Q_INVOKABLE void Set_Lang();
    // Shows the fixed parts and clears the user part (before every showing).
    void Prepare(const QString& fix1, const QString& fix2);

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* L_XML_Fix1 = nullptr;
    QLineEdit* E_XML_User = nullptr;
    QLabel* L_XML_Fix2 = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  public slots:
    // OK: the check of the user part.
    void bitbtn1Click();

  private:
    // At least the design's 532 x 193, wider or taller when the texts need it.
    void Fit();
};

} // namespace compiler

// The window list's factory.
QDialog* Create_FProfinetFileName(QWidget* parent);
