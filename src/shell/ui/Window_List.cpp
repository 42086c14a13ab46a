#include "shell/ui/Window_List.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <utility>

// Factories of the window units. A unit that lands puts its factory into its line of the
// table below in place of nullptr.
QDialog* Create_FPlendoreFirmWare(QWidget* parent);
QDialog* Create_Fsaveproj(QWidget* parent);
QDialog* Create_FAbout(QWidget* parent);
QDialog* Create_Fpargen(QWidget* parent);
QDialog* Create_FBootSer(QWidget* parent);
QDialog* Create_FBootTCP(QWidget* parent);
QDialog* Create_FPROFI_Network(QWidget* parent);
QDialog* Create_FProfi_Dev(QWidget* parent);
QDialog* Create_FPing(QWidget* parent);
QDialog* Create_FMasterOptions(QWidget* parent);
QDialog* Create_FAddModule(QWidget* parent);
QDialog* Create_FAddUsrPrm(QWidget* parent);
QDialog* Create_FMoveModule(QWidget* parent);
QDialog* Create_FDefOffset(QWidget* parent);
QDialog* Create_FProfinetFileName(QWidget* parent);
QDialog* Create_FOpenConf(QWidget* parent);
QDialog* Create_FPingExecute(QWidget* parent);
QDialog* Create_FSetting(QWidget* parent);
QDialog* Create_FBACnetSetAccess(QWidget* parent);
QDialog* Create_FBACnet_Eng_Unit(QWidget* parent);
QDialog* Create_FSet_PDO_Access(QWidget* parent);
QDialog* Create_FSet_SDO_Client_Access(QWidget* parent);
QDialog* Create_FSet_SDO_Server_Access(QWidget* parent);
QDialog* Create_FBACnetAccess(QWidget* parent);
QDialog* Create_FBootCAN(QWidget* parent);
QDialog* Create_FCAN_Rec_Frames(QWidget* parent);
QDialog* Create_FRec_Info(QWidget* parent);
QDialog* Create_FCAN_Send_Frame(QWidget* parent);
QDialog* Create_F_Sen_Info(QWidget* parent);
QDialog* Create_FBoot(QWidget* parent);
QDialog* Create_FBACnet_BDT(QWidget* parent);
QDialog* Create_FIEC61850_Variables(QWidget* parent);
QDialog* Create_FTLS_Server_Known_Cert(QWidget* parent);
QDialog* Create_FParGen2(QWidget* parent);
QDialog* Create_FMQTT_Set_Topic(QWidget* parent);
QDialog* Create_FTopicTemplate(QWidget* parent);

namespace shell {

namespace {

const QVector<TWindow_Entry> k_windows = {
    {"TFPlendoreFirmWare", "FPlendoreFirmWare", Create_FPlendoreFirmWare},
    {"TFsaveproj", "Fsaveproj", Create_Fsaveproj},
    {"TFAbout", "FAbout", Create_FAbout},
    {"TFpargen", "Fpargen", Create_Fpargen},
    {"TFBootSer", "FBootSer", Create_FBootSer},
    {"TFBootTCP", "FBootTCP", Create_FBootTCP},
    {"TFPROFI_Network", "FPROFI_Network", Create_FPROFI_Network},
    {"TFProfi_Dev", "FProfi_Dev", Create_FProfi_Dev},
    {"TFPing", "FPing", Create_FPing},
    {"TFMasterOptions", "FMasterOptions", Create_FMasterOptions},
    {"TFAddModule", "FAddModule", Create_FAddModule},
    {"TFAddUsrPrm", "FAddUsrPrm", Create_FAddUsrPrm},
    {"TFMoveModule", "FMoveModule", Create_FMoveModule},
    {"TFDefOffset", "FDefOffset", Create_FDefOffset},
    {"TFProfinetFileName", "FProfinetFileName", Create_FProfinetFileName},
    {"TFOpenConf", "FOpenConf", Create_FOpenConf},
    {"TFPingExecute", "FPingExecute", Create_FPingExecute},
    {"TFSetting", "FSetting", Create_FSetting},
    {"TFBACnetSetAccess", "FBACnetSetAccess", Create_FBACnetSetAccess},
    {"TFBACnet_Eng_Unit", "FBACnet_Eng_Unit", Create_FBACnet_Eng_Unit},
    {"TFSet_PDO_Access", "FSet_PDO_Access", Create_FSet_PDO_Access},
    {"TFSet_SDO_Client_Access", "FSet_SDO_Client_Access", Create_FSet_SDO_Client_Access},
    {"TFSet_SDO_Server_Access", "FSet_SDO_Server_Access", Create_FSet_SDO_Server_Access},
    {"TFBACnetAccess", "FBACnetAccess", Create_FBACnetAccess},
    {"TFBootCAN", "FBootCAN", Create_FBootCAN},
    {"TFCAN_Rec_Frames", "FCAN_Rec_Frames", Create_FCAN_Rec_Frames},
    {"TFRec_Info", "FRec_Info", Create_FRec_Info},
    {"TFCAN_Send_Frame", "FCAN_Send_Frame", Create_FCAN_Send_Frame},
    {"TF_Sen_Info", "F_Sen_Info", Create_F_Sen_Info},
    {"TFBoot", "FBoot", Create_FBoot},
    {"TFBACnet_BDT", "FBACnet_BDT", Create_FBACnet_BDT},
    {"TFIEC61850_Variables", "FIEC61850_Variables", Create_FIEC61850_Variables},
    {"TFTLS_Server_Known_Cert", "FTLS_Server_Known_Cert", Create_FTLS_Server_Known_Cert},
    {"TFParGen2", "FParGen2", Create_FParGen2},
    {"TFMQTT_Set_Topic", "FMQTT_Set_Topic", Create_FMQTT_Set_Topic},
    {"TFTopicTemplate", "FTopicTemplate", Create_FTopicTemplate},
};

// The windows of the running program: those created so far, and the factories for the rest.
struct TWindows {
    bool active = false; // from Create_Windows to Destroy_Windows
    QHash<QString, Window_Factory> overrides;
    QHash<QString, QPointer<QDialog>> created;
    QPointer<QDialog> main;
    QStringList creating; // windows whose factories run (none can ask for itself)
};

TWindows& Windows() {
    static TWindows windows;
    return windows;
}

const char* const k_placeholder = "plendor_placeholder";

QDialog* Create_Placeholder(const TWindow_Entry& entry, QWidget* parent) {
    auto* d = new QDialog(parent);
    d->setWindowTitle(QString::fromLatin1(entry.instanceName));
    d->setProperty(k_placeholder, true);
    return d;
}

const TWindow_Entry* Entry(const QString& instanceName) {
    for (const TWindow_Entry& entry : k_windows)
        if (instanceName == QLatin1String(entry.instanceName)) return &entry;
    return nullptr;
}

QDialog* Create(const TWindow_Entry& entry, QWidget* parent) {
    TWindows& ws = Windows();
    const QString name = QString::fromLatin1(entry.instanceName);
    const Window_Factory factory = ws.overrides.value(name, entry.factory);
    ws.creating << name;
    QDialog* w = factory ? factory(parent) : Create_Placeholder(entry, parent);
    ws.creating.removeLast();
    w->setObjectName(name);
    ws.created.insert(name, w);
    return w;
}

} // namespace

const QVector<TWindow_Entry>& Window_Table() {
    return k_windows;
}

QDialog* Create_Windows(const QHash<QString, Window_Factory>& overrides) {
    Destroy_Windows();
    TWindows& ws = Windows();
    ws.overrides = overrides;
    ws.active = true;
    QDialog* main = Create(k_windows.first(), nullptr);
    ws.main = main;
    return main;
}

void Destroy_Windows() {
    // Nothing is created any more while the windows go.
    const TWindows old = std::exchange(Windows(), TWindows());
    // The other windows are children of the main window and go with it.
    delete old.main.data();
    for (const QPointer<QDialog>& w : old.created)
        if (w) delete w.data();
}

QDialog* Window(const QString& instanceName) {
    TWindows& ws = Windows();
    const auto found = ws.created.constFind(instanceName);
    if (found != ws.created.cend()) return found->data();
    if (!ws.active || !ws.main || ws.creating.contains(instanceName)) return nullptr;
    const TWindow_Entry* entry = Entry(instanceName);
    return entry ? Create(*entry, ws.main) : nullptr;
}

QDialog* Created_Window(const QString& instanceName) {
    return Windows().created.value(instanceName).data();
}

bool Is_Placeholder(const QDialog* window) {
    return window && window->property(k_placeholder).toBool();
}

const QStringList& Language_Refresh_Order() {
    static const QStringList order = {
        QStringLiteral("FPlendoreFirmWare"),
        QStringLiteral("Fsaveproj"),
        QStringLiteral("Fpargen"),
        QStringLiteral("FParGen2"),
        QStringLiteral("FBootTCP"),
        QStringLiteral("FPROFI_Network"),
        QStringLiteral("FProfi_Dev"),
        QStringLiteral("FMasterOptions"),
        QStringLiteral("FAddModule"),
        QStringLiteral("FAddUsrPrm"),
        QStringLiteral("FMoveModule"),
        QStringLiteral("FDefOffset"),
        QStringLiteral("FProfinetFileName"),
        QStringLiteral("FOpenConf"),
        QStringLiteral("FPingExecute"),
        QStringLiteral("FSetting"),
        QStringLiteral("FTLS_Server_Known_Cert"),
        QStringLiteral("FIEC61850_Variables"),
        QStringLiteral("FMQTT_Set_Topic"),
        QStringLiteral("FTopicTemplate"),
    };
    return order;
}

} // namespace shell
