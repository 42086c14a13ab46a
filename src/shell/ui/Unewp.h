#pragma once
// "New Configuration": creates a configuration folder and makes it the active configuration.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class TFsaveproj : public QDialog {
    Q_OBJECT
  public:
    explicit TFsaveproj(QWidget* parent = nullptr);
    Q_INVOKABLE void Set_Lang();
    // OK: creates the folder and closes with OK, or reports why not and stays open.
    void BitBtn1Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* desc_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace shell

QDialog* Create_Fsaveproj(QWidget* parent);
