#pragma once
// "Open Configuration": lists the configuration folders; the opener makes the chosen one
// (Name_Conf) active after OK (shell::Open_Configuration).
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace shell {

class TFOpenConf : public QDialog {
    Q_OBJECT
  public:
    explicit TFOpenConf(QWidget* parent = nullptr);
    Q_INVOKABLE void Set_Lang();
    // Fills SL with the configuration folders.
    void Load_Existing_Configuration();
    int Search_Open_Conf(const QString& snc) const;
    void ListBox1Click();

    QStringList SL;    // the folder names found when the window was last shown
    QString Name_Conf; // the folder chosen in the list

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Ok_Click();

    QLabel* desc_ = nullptr;
    QLabel* label1_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace shell

QDialog* Create_FOpenConf(QWidget* parent);
