#pragma once
// Software Options window: the language of the user interface, chosen among the language files
// of the LANGUAGE folder, and the two connection options (internet access, update check) with
// an on-demand version check.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

class TFSetting : public QDialog {
    Q_OBJECT
  public:
    explicit TFSetting(QWidget* parent = nullptr);

    Q_INVOKABLE void Set_Lang();
    // True when the version service reports a newer version (see shell::Check_Version).
    bool Check_Version();

    // The window's own steps.
    void Update_CheckBox();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);

    // Handlers: the page buttons, the page turners, a click on language slot 1..6, the check
    // button, the result link and OK.
    void Btn_LanguageClick(QWidget* button);
    void Btn_NextClick(QWidget* button);
    void I_L1Click(int slot);
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick();
    void LbButton2Click();

    bool Busy() const { return busy_; }

    // The language page shown, counted from 1.
    int Show_Page = 1;
    // The languages offered (names with ".lng"), sorted: the language files found, and
    // "English.lng" for the built-in English when no such file is there.
    QStringList SL_Languages;

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QPushButton* Btn_Home = nullptr;
    QWidget* P_Main = nullptr;
    QPushButton* Btn_Language = nullptr;
    QPushButton* Btn_Conn_Opz = nullptr;
    QWidget* P_Lang = nullptr;
    QLabel* I_L[6] = {};
    QLabel* L_L[6] = {};
    QLabel* Label1 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Btn_Prev = nullptr;
    QPushButton* Btn_Next = nullptr;
    QWidget* P_Con_Opz = nullptr;
    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class TPage { Main, Lang, Con_Opz };
    void Show_Page_Of(TPage page);
    // The selected language in Label1, cut at its width, the whole name as its tooltip.
    void Show_Language_Name();
    void Mirror_Options();
    QString Page_Text(int page, int pages) const;

    TPage page_ = TPage::Main;
    bool busy_ = false;
};

QDialog* Create_FSetting(QWidget* parent);
