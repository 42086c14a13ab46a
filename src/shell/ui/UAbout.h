#pragma once
// About window: the model the build serves, its software code, the built-in version and the
// code of its manual, with links to the maker's home page. Its texts are fixed (no language).
#include <QDialog>

class QLabel;
class QPushButton;

class TFAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TFAbout(QWidget* parent = nullptr);

    // Puts the device type's row into the four value labels.
    void FormPaint();
    // The home page (web label and picture) and a new mail to the maker.
    void Label4Click();
    void Label5Click();

    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* LbButton1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The maker's addresses shown by the window.
QString About_Web_Address();
QString About_Mail_Address();

QDialog* Create_FAbout(QWidget* parent);
