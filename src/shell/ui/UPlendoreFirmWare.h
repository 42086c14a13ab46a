#pragma once
// The main window: the model's title panel, the step buttons of the device type, the update
// command, the web links, the version-check timer and the language change.
#include <QDialog>
#include <QHash>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace shell {

enum class Window_Id;

class TFPlendoreFirmWare : public QDialog {
    Q_OBJECT
  public:
    explicit TFPlendoreFirmWare(QWidget* parent = nullptr);

    // Captions, hints and the configuration labels from the interface texts.
    Q_INVOKABLE void Set_Lang();
    // Runs Set_Lang of every window that follows a language change at once.
    void Change_Language();
    // Rebuilds the per-configuration file paths (after New or Open Configuration).
    Q_INVOKABLE void set_files();
    // Shows the configuration labels for the current Conf_Name.
    Q_INVOKABLE void Show_Conf_Labels();
    // Writes the settings file; a failure is shown in an error box.
    Q_INVOKABLE void Save_Setting();
    // Runs an external program and waits for it (see shell::Start_Program).
    void Start_Program(const QString& NomeSW, const QString& Parameter, uint8_t tipo);

    // Control by its name (the names of the design), or nullptr.
    QWidget* Control(const QString& name) const { return controls_.value(name); }

    QTimer* Timer_Update = nullptr;
    QLabel* LL_Update = nullptr;

  public slots:
    // Step 1: "New Configuration" and "Open Configuration".
    void NewaClick();
    void OpenaClick();
    void btn_str_lng1aClick();
    void CreateBinaClick();
    void LbButton1Click();
    void Label1Click();
    void LL_UpdateLinkClick(const QString& link);
    void Timer_UpdateTimer();
    void BACnet_Objects_Map();
    void Crea_EDS();
    void Crea_Gds();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    QPushButton* Add_Button(const char* name, int width, int height);
    QLabel* Add_Label(const char* name);
    void Arrange_For_Device_Type();
    // Shows a window modally; placeholders of windows not yet part of the program are skipped.
    void Show_Window(Window_Id id);

    QHash<QString, QWidget*> controls_;
    QFrame* Shape1_ = nullptr;
    QFrame* Panel1_ = nullptr;
    bool closing_ = false;
};

} // namespace shell

// Factory of the window list.
QDialog* Create_FPlendoreFirmWare(QWidget* parent);
