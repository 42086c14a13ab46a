/*
 * Runs the program's main window, which is a fixed dialog of step buttons that open the other
 * windows. The constructor copies the model's title, code and description into App state, then
 * builds every control and registers it in controls_ under its object name.
 * Arrange_For_Device_Type later finds each control by that name to place and show it. Click
 * handlers read the sender's object name to pick a window, shown modally through Show_Window, or a
 * neighbour service; exceptions from these become error boxes. A timer checks for a newer version,
 * and the window closes only through close(), which saves the settings.
 */
#include "shell/ui/UPlendoreFirmWare.h"

#include "platform/Browser.h"
#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Get_Type_BACnet.h"
#include "shell/Model_Tables.h"
#include "shell/Neighbour_Services.h"
#include "shell/Start_Program.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/Window_List.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <exception>

namespace shell {

namespace {
// One minute before the first version check, then two hours between checks (values in
// milliseconds).
constexpr int k_first_check_ms = 60000;
constexpr int k_check_interval_ms = 7200000;
} // namespace

TFPlendoreFirmWare::TFPlendoreFirmWare(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPlendoreFirmWare"));
    // Fixed frame, no close box: the program ends through the Close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(694, 327);

    const int dt = Device_Type();
    const TModel_Row& model = Model_Row(dt);
    TAppState& s = App();
    // The product strings go into App state before any label is built; other windows, such as Test
    // Ping, read Product_Code from there.
    s.Product_Title = QString::fromUtf8(model.title);
    s.Product_Code = QString::fromUtf8(model.code);
    s.Product_Desc = QString::fromUtf8(model.desc);
    setWindowTitle(s.Product_Title);

    QLabel* code = Add_Label("L_SW_Code");
    QFont big = code->font();
    big.setPixelSize(32);
    code->setFont(big);
    code->setStyleSheet(QStringLiteral("color: grey"));
    code->setText(s.Product_Code);
    code->setGeometry(16, 8, 400, 36);
    QLabel* desc = Add_Label("L_SW_Desc");
    desc->setText(s.Product_Desc);
    desc->setGeometry(16, 42, 480, 20);

    auto* shape2 = new QFrame(this);
    shape2->setObjectName(QStringLiteral("Shape2"));
    shape2->setFrameShape(QFrame::Box);
    shape2->setGeometry(80, 70, 348, 36);
    // A control left out of controls_ would not be found by Control(), and so would be neither
    // placed by the layout nor given texts.
    controls_.insert(shape2->objectName(), shape2);
    Add_Label("L_Name_Conf")->setGeometry(87, 75, 336, 14);
    Add_Label("L_Name_Conf_L2")->setGeometry(87, 88, 336, 14);

    // Only the size is set here; position and visibility come from Arrange_For_Device_Type.
    for (const char* name :
         {"Label7", "Label2", "Label3", "Label4", "Label5", "Label6", "Label8", "Label9"})
        Add_Label(name)->resize(60, 16);
    // Label8 and Label9 keep these fixed texts, because Set_Lang sets only Label7 and Label2 to
    // Label6.
    static_cast<QLabel*>(Control(QStringLiteral("Label8")))->setText(QStringLiteral("Step 6"));
    static_cast<QLabel*>(Control(QStringLiteral("Label9")))->setText(QStringLiteral("Step 7"));

    for (const char* name :
         {"New", "open", "btn_Prm_Gen", "Btn_Ping", "btn_Network", "LbButton2", "btn_Def_Offset",
          "Btn_PROFINET_XML", "Btn_BACnet_Access", "Btn_BACnet_Object_Map", "Btn_BACnet_BDT_Access",
          "Btn_Set_BACnet_Access", "Btn_IEC61850_Access", "Btn_TLS_List_Certificates",
          "Btn_MQTT_Set_Topic", "Btn_Update_Device_USB"})
        Add_Button(name, Step_Button_Width, Step_Button_Height);
    // These three captions are fixed English, because Set_Lang gives no text to these buttons.
    qobject_cast<QPushButton*>(Control(QStringLiteral("Btn_BACnet_Access")))
        ->setText(QStringLiteral("BACnet Access"));
    qobject_cast<QPushButton*>(Control(QStringLiteral("Btn_Set_BACnet_Access")))
        ->setText(QStringLiteral("Set BACnet Access"));
    qobject_cast<QPushButton*>(Control(QStringLiteral("Btn_MQTT_Set_Topic")))
        ->setText(QStringLiteral("MQTT Set Topic"));

    const QStyle* st = style();
    struct Small {
        const char* name;
        QStyle::StandardPixmap icon;
        int left;
    };
    // Three 50x50 icon buttons along the top, 58 pixels apart: 516, 574 and 632.
    for (const Small& b : {Small{"Btn_Info", QStyle::SP_MessageBoxInformation, 516},
                           Small{"Btn_Opz", QStyle::SP_FileDialogDetailedView, 574},
                           Small{"btn_Exit", QStyle::SP_DialogCloseButton, 632}}) {
        QPushButton* p = Add_Button(b.name, 50, 50);
        p->setIcon(st->standardIcon(b.icon));
        p->setIconSize(QSize(32, 32));
        p->move(b.left, 8);
    }

    // Step buttons share one handler, the update buttons another, the small buttons a third.
    for (const char* name : {"btn_Network", "Btn_Ping", "btn_Prm_Gen", "btn_Def_Offset",
                             "Btn_Set_BACnet_Access", "Btn_BACnet_Object_Map", "Btn_BACnet_Access",
                             "Btn_BACnet_BDT_Access", "Btn_IEC61850_Access",
                             "Btn_TLS_List_Certificates", "Btn_MQTT_Set_Topic", "Btn_PROFINET_XML"})
        connect(qobject_cast<QPushButton*>(Control(QString::fromLatin1(name))),
                &QPushButton::clicked, this, &TFPlendoreFirmWare::btn_str_lng1aClick);
    connect(qobject_cast<QPushButton*>(Control(QStringLiteral("New"))), &QPushButton::clicked, this,
            &TFPlendoreFirmWare::NewaClick);
    connect(qobject_cast<QPushButton*>(Control(QStringLiteral("open"))), &QPushButton::clicked,
            this, &TFPlendoreFirmWare::OpenaClick);
    for (const char* name : {"LbButton2", "Btn_Update_Device_USB"})
        connect(qobject_cast<QPushButton*>(Control(QString::fromLatin1(name))),
                &QPushButton::clicked, this, &TFPlendoreFirmWare::CreateBinaClick);
    for (const char* name : {"Btn_Info", "Btn_Opz", "btn_Exit"})
        connect(qobject_cast<QPushButton*>(Control(QString::fromLatin1(name))),
                &QPushButton::clicked, this, &TFPlendoreFirmWare::LbButton1Click);

    QLabel* web = Add_Label("Label1");
    // With external links off, a click goes to Label1Click, which opens the same home page URL
    // itself.
    web->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(Home_Page_Url(dt), Web_Host()));
    web->setTextFormat(Qt::RichText);
    web->setOpenExternalLinks(false);
    web->setCursor(Qt::PointingHandCursor);
    web->resize(125, 16);
    connect(web, &QLabel::linkActivated, this, &TFPlendoreFirmWare::Label1Click);

    // LL_Update stays hidden until Timer_UpdateTimer learns of a newer version.
    LL_Update = Add_Label("LL_Update");
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setOpenExternalLinks(false);
    LL_Update->setGeometry(192, 19, 320, 16);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, &TFPlendoreFirmWare::LL_UpdateLinkClick);

    // Shape1 and Panel1 take their geometry from the device-type layout, so here they only get a
    // shape and a name.
    Shape1_ = new QFrame(this);
    Shape1_->setObjectName(QStringLiteral("Shape1"));
    Shape1_->setFrameShape(QFrame::HLine);
    controls_.insert(Shape1_->objectName(), Shape1_);
    Panel1_ = new QFrame(this);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    Panel1_->setFrameShape(QFrame::StyledPanel);
    Panel1_->setAutoFillBackground(true);
    controls_.insert(Panel1_->objectName(), Panel1_);

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    // The first timeout uses the short interval; Timer_UpdateTimer switches to the long one from
    // then on.
    Timer_Update->setInterval(k_first_check_ms);
    connect(Timer_Update, &QTimer::timeout, this, &TFPlendoreFirmWare::Timer_UpdateTimer);

    // Start-up: layout of the device type, then the program's state.
    Arrange_For_Device_Type();
    // The update flags are read after Start_Up_State, and the timer runs only when both
    // Enable_Internet and Enable_Update are set.
    Start_Up_State(Start_Up_Program_Dir());
    if (s.Enable_Internet && s.Enable_Update)
        Timer_Update->start();
    else
        Timer_Update->stop();
    LL_Update->setText(Update_Link_Caption(dt, LT(388)));
    // Set_Lang comes last, once every control it names exists and the configuration state is
    // loaded.
    Set_Lang();
}

// autoDefault is off, so Enter does not press whichever step button has focus.
QPushButton* TFPlendoreFirmWare::Add_Button(const char* name, int width, int height) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(width, height);
    b->setAutoDefault(false);
    controls_.insert(b->objectName(), b);
    return b;
}

QLabel* TFPlendoreFirmWare::Add_Label(const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    controls_.insert(l->objectName(), l);
    return l;
}

// Names in the layout that match no control are skipped. The layout's client size replaces the
// 694x327 from the constructor, and Panel1 sits at the bottom; for example, a height of 327 with a
// panel of 60 puts it at 267. Lowering Panel1 keeps the controls placed over it visible.
void TFPlendoreFirmWare::Arrange_For_Device_Type() {
    const TMain_Layout layout = Main_Layout(Device_Type());
    for (const TPlaced_Control& c : layout.controls) {
        QWidget* w = Control(c.name);
        if (!w) continue;
        w->move(c.left, c.top);
        w->setVisible(c.visible);
    }
    Control(QStringLiteral("Label1"))->move(layout.webLabelLeft, layout.webLabelTop);
    setFixedSize(layout.clientWidth, layout.clientHeight);
    Shape1_->setGeometry(0, layout.shape1Top, layout.clientWidth, 1);
    Panel1_->setGeometry(0, layout.clientHeight - layout.panelHeight, layout.clientWidth,
                         layout.panelHeight);
    Panel1_->lower();
}

// Each helper casts Control(name) without a check, so every name listed must exist with that type.
// Change_Language also reaches this method by name.
void TFPlendoreFirmWare::Set_Lang() {
    auto label = [&](const char* name, int n) {
        static_cast<QLabel*>(Control(QString::fromLatin1(name)))->setText(LT(n));
    };
    auto button = [&](const char* name, int n) {
        static_cast<QPushButton*>(Control(QString::fromLatin1(name)))->setText(LT(n));
    };
    auto hint = [&](const char* name, int n) {
        Control(QString::fromLatin1(name))->setToolTip(LT(n));
    };
    label("Label7", 2);
    label("Label2", 3);
    label("Label3", 4);
    label("Label4", 5);
    label("Label5", 6);
    label("Label6", 7);
    button("New", 11);
    button("open", 12);
    button("btn_Prm_Gen", 13);
    button("Btn_Ping", 14);
    button("btn_Network", 15);
    button("Btn_PROFINET_XML", 16);
    button("LbButton2", 17);
    button("Btn_BACnet_Object_Map", 711);
    button("btn_Def_Offset", 874);
    button("Btn_BACnet_BDT_Access", 1103);
    button("Btn_IEC61850_Access", 1104);
    button("Btn_TLS_List_Certificates", 1105);
    button("Btn_Update_Device_USB", 1145);
    hint("Btn_Info", 18);
    hint("Btn_Opz", 19);
    hint("btn_Exit", 20);
    Show_Conf_Labels();
}

void TFPlendoreFirmWare::Show_Conf_Labels() {
    const TConf_Labels l = Conf_Labels();
    static_cast<QLabel*>(Control(QStringLiteral("L_Name_Conf")))->setText(l.line1);
    static_cast<QLabel*>(Control(QStringLiteral("L_Name_Conf_L2")))->setText(l.line2);
}

// Visits the windows in the order that Language_Refresh_Order gives, using this window itself for
// its own id. It calls Set_Lang through the meta-object, so only classes that expose it as
// invokable take part. The direct connection runs each call to the end before the next window.
void TFPlendoreFirmWare::Change_Language() {
    for (const Window_Id id : Language_Refresh_Order()) {
        // A window not created yet takes the new texts when it is created.
        QDialog* w = id == Window_Id::FPlendoreFirmWare ? this : Created_Window(id);
        if (!w) continue;
        // Only windows that have a Set_Lang take part (placeholders have none).
        if (w->metaObject()->indexOfMethod("Set_Lang()") < 0) continue;
        QMetaObject::invokeMethod(w, "Set_Lang", Qt::DirectConnection);
    }
}

void TFPlendoreFirmWare::set_files() {
    Set_Files();
}

// Passes false, whereas closeEvent passes true to the same call.
void TFPlendoreFirmWare::Save_Setting() {
    Save_Setting_Reported(false);
}

void TFPlendoreFirmWare::Start_Program(const QString& NomeSW, const QString& Parameter,
                                       uint8_t tipo) {
    shell::Start_Program(NomeSW, Parameter, tipo);
}

// Null and placeholder windows are skipped silently; any other window runs modally and this call
// waits for it to close.
void TFPlendoreFirmWare::Show_Window(Window_Id id) {
    QDialog* w = Window(id);
    if (!w || Is_Placeholder(w)) return;
    w->exec();
}

// Every step here needs a configuration directory, so an empty Conf_Dir shows message 21 and
// nothing opens. For the three view buttons, Only_View is set on the window before it is shown.
// Device type 15 opens FParGen2 rather than Fpargen.
void TFPlendoreFirmWare::btn_str_lng1aClick() {
    if (App().Conf_Dir.isEmpty()) {
        plat::Show_Message(plat::TMsgKind::Plain, LT(21));
        return;
    }
    const QString b = sender() ? sender()->objectName() : QString();
    auto view = [&](Window_Id id) {
        if (QDialog* w = Window(id)) w->setProperty("Only_View", true);
        Show_Window(id);
    };
    try {
        if (b == QLatin1String("btn_Network"))
            Show_Window(Window_Id::FPROFI_Network);
        else if (b == QLatin1String("Btn_Ping"))
            Show_Window(Window_Id::FPingExecute);
        else if (b == QLatin1String("btn_Prm_Gen"))
            Show_Window(Device_Type() == 15 ? Window_Id::FParGen2 : Window_Id::Fpargen);
        else if (b == QLatin1String("btn_Def_Offset"))
            Show_Window(Window_Id::FDefOffset);
        else if (b == QLatin1String("Btn_Set_BACnet_Access"))
            Show_Window(Window_Id::FBACnetAccess);
        else if (b == QLatin1String("Btn_BACnet_Object_Map"))
            BACnet_Objects_Map();
        else if (b == QLatin1String("Btn_BACnet_Access"))
            view(Window_Id::FBACnetSetAccess);
        else if (b == QLatin1String("Btn_BACnet_BDT_Access"))
            Show_Window(Window_Id::FBACnet_BDT);
        else if (b == QLatin1String("Btn_IEC61850_Access"))
            view(Window_Id::FIEC61850_Variables);
        else if (b == QLatin1String("Btn_TLS_List_Certificates"))
            Show_Window(Window_Id::FTLS_Server_Known_Cert);
        else if (b == QLatin1String("Btn_MQTT_Set_Topic"))
            view(Window_Id::FMQTT_Set_Topic);
        else if (b == QLatin1String("Btn_PROFINET_XML"))
            Call_Service(Neighbour_Services().Write_GSDML_File);
    } catch (const std::exception& e) {
        plat::Show_Error(QString::fromUtf8(e.what()));
    }
}

// Compiles the banks (the CAN variant for types 11 and 12) and writes the bank files; device type
// 7 also hands its BACnet type to FBootTCP. Any exception stops before a boot window opens. Type
// 10 uses FBootCAN, and type 13 always uses FBoot. For type 12 the USB button gives FBoot, while
// LbButton2 gives FBootCAN. Every other type uses FBootTCP, and Form_Type 2 is set only when FBoot
// is chosen.
void TFPlendoreFirmWare::CreateBinaClick() {
    const int dt = Device_Type();
    const bool usb = sender() && sender()->objectName() == QLatin1String("Btn_Update_Device_USB");
    const TNeighbour_Services& sv = Neighbour_Services();
    try {
        if (dt == 11 || dt == 12)
            Call_Service(sv.Compile_Banks_CAN);
        else
            Call_Service(sv.Compile_Banks);
        Call_Service(sv.Compile_Banks_MK64);
        Call_Service(sv.Write_Bank_Files);
        Call_Service(sv.Write_Bank_Files_MK64);
        if (dt == 7) {
            const int32_t type = Get_Type_BACnet();
            if (QDialog* w = Window(Window_Id::FBootTCP)) w->setProperty("BACnetType", type);
        }
    } catch (const std::exception& e) {
        plat::Show_Error(QString::fromUtf8(e.what()));
        return;
    }
    Window_Id window = Window_Id::FBootTCP;
    bool usbForm = false;
    if (dt == 10)
        window = Window_Id::FBootCAN;
    else if (dt == 12) {
        usbForm = usb;
        window = usb ? Window_Id::FBoot : Window_Id::FBootCAN;
    } else if (dt == 13) {
        usbForm = true;
        window = Window_Id::FBoot;
    }
    if (usbForm)
        if (QDialog* w = Window(window)) w->setProperty("Form_Type", 2);
    Show_Window(window);
}

// On device type 4, Btn_Opz shows message 712 and opens no settings. Otherwise the settings are
// saved only after the modal Settings window returns.
void TFPlendoreFirmWare::LbButton1Click() {
    const QString b = sender() ? sender()->objectName() : QString();
    if (b == QLatin1String("Btn_Info")) {
        Show_Window(Window_Id::FAbout);
    } else if (b == QLatin1String("Btn_Opz")) {
        if (Device_Type() == 4) {
            plat::Show_Message(plat::TMsgKind::Information, LT(712));
            return;
        }
        Show_Window(Window_Id::FSetting);
        Save_Setting();
    } else if (b == QLatin1String("btn_Exit")) {
        close();
    }
}

void TFPlendoreFirmWare::Label1Click() {
    plat::Open_Url(Home_Page_Url(Device_Type()));
}

void TFPlendoreFirmWare::LL_UpdateLinkClick(const QString& link) {
    plat::Open_Url(link);
}

// The timer is stopped during the check and then restarted, so each two-hour wait counts from the
// end of a check. With no Check_Version installed the result is false, and the link is hidden.
void TFPlendoreFirmWare::Timer_UpdateTimer() {
    Timer_Update->stop();
    // The check itself belongs to the Software Options window; until it is installed nothing
    // is checked and the link stays hidden.
    const auto& check = Neighbour_Services().Check_Version;
    const bool newer = check ? check() : false;
    if (newer) {
        LL_Update->setText(Update_Link_Caption(Device_Type(), LT(388)));
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    Timer_Update->setInterval(k_check_interval_ms);
    Timer_Update->start();
}

void TFPlendoreFirmWare::BACnet_Objects_Map() {
    plat::TFileDialogRequest req;
    req.kind = plat::TFileDialogRequest::Kind::Save;
    req.dir = App().Conf_Dir;
    req.filter = QStringLiteral("CSV (MS-DOS) (*.csv)");
    const auto chosen = plat::Show_File_Dialog(req);
    if (!chosen) return;
    QString name = *chosen;
    // The case-insensitive test keeps a name such as "map.CSV" as it is rather than adding a
    // second extension.
    if (!name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) name += QStringLiteral(".csv");
    // Writing over an existing file goes ahead only on Yes; No and Cancel both return.
    if (QFileInfo::exists(name) &&
        plat::Show_Message(plat::TMsgKind::YesNoCancel, LT(940)) != plat::TMsgResult::Yes)
        return;
    try {
        Call_Service(Neighbour_Services().Export_BACnet_Object_Map, name);
    } catch (const std::exception& e) {
        plat::Show_Error(QString::fromUtf8(e.what()));
    }
}

// The dialog's default extension adds ".eds" to the name, and a failing service shows its message.
void TFPlendoreFirmWare::Crea_EDS() {
    plat::TFileDialogRequest req;
    req.kind = plat::TFileDialogRequest::Kind::Save;
    req.dir = App().Conf_Dir;
    req.filter = QStringLiteral("Electronic Data Sheet (*.eds)");
    req.defaultExt = QStringLiteral("eds");
    const auto chosen = plat::Show_File_Dialog(req);
    if (!chosen) return;
    try {
        Call_Service(Neighbour_Services().Write_EDS_File, *chosen);
    } catch (const std::exception& e) {
        plat::Show_Error(QString::fromUtf8(e.what()));
    }
}

// Works like Crea_EDS, with ".gsd" and the GSD writer.
void TFPlendoreFirmWare::Crea_Gds() {
    plat::TFileDialogRequest req;
    req.kind = plat::TFileDialogRequest::Kind::Save;
    req.dir = App().Conf_Dir;
    req.filter = QStringLiteral("Generic Station Description (*.gsd)");
    req.defaultExt = QStringLiteral("gsd");
    const auto chosen = plat::Show_File_Dialog(req);
    if (!chosen) return;
    try {
        Call_Service(Neighbour_Services().Write_GSD_File, *chosen);
    } catch (const std::exception& e) {
        plat::Show_Error(QString::fromUtf8(e.what()));
    }
}

// closing_ stays true while QDialog::closeEvent runs, because that call goes through reject(),
// which here hides the window only when closing_ is set. The guard also keeps a nested close from
// saving twice.
void TFPlendoreFirmWare::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        // The program ends even when the settings cannot be written.
        Save_Setting_Reported(true);
    }
    QDialog::closeEvent(event);
    closing_ = false;
}

// Passed on, Escape would reach reject(), which does nothing here outside a close anyway.
void TFPlendoreFirmWare::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the main window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Outside closeEvent every reject is ignored, so only close() and the Exit button end the window.
void TFPlendoreFirmWare::reject() {
    if (closing_) QDialog::reject();
}

} // namespace shell

QDialog* Create_FPlendoreFirmWare(QWidget* parent) {
    return new shell::TFPlendoreFirmWare(parent);
}
