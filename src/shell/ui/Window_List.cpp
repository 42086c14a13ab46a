/*
 * Creates and tracks the program's dialogs from one table, k_windows, that gives each window its
 * id, instance name, factory and language-refresh rule. Compile-time checks keep that table in
 * Window_Id order with complete refresh orders, so an id indexes it directly. One shared TWindows
 * state holds the test overrides, the windows created so far and the main window. Create_Windows
 * must run first: it builds the main window, and each Window() call then creates the window it
 * asks for on first use, with the main window as parent. Destroy_Windows resets that state before
 * it deletes anything.
 */
#include "shell/ui/Window_List.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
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

using enum Lang_Refresh;

// One line per window: its id, instance name, factory and what a language change does to it.
// The windows of the configuration, communication-parameter, network, slave-editor, ping and
// options steps and the certificate, IEC 61850 and MQTT windows refresh at once; the BACnet,
// CANopen and CAN windows and the CAN update window show the new texts from the next start; the
// USB update window takes its texts whenever it is shown; the About, ping-result and serial
// update windows have no Set_Lang.
constexpr TWindow_Entry k_windows[] = {
    {Window_Id::FPlendoreFirmWare, "FPlendoreFirmWare", Create_FPlendoreFirmWare, At_Once, 1},
    {Window_Id::Fsaveproj, "Fsaveproj", Create_Fsaveproj, At_Once, 2},
    {Window_Id::FAbout, "FAbout", Create_FAbout, Fixed},
    {Window_Id::Fpargen, "Fpargen", Create_Fpargen, At_Once, 3},
    {Window_Id::FBootSer, "FBootSer", Create_FBootSer, Fixed},
    {Window_Id::FBootTCP, "FBootTCP", Create_FBootTCP, At_Once, 5},
    {Window_Id::FPROFI_Network, "FPROFI_Network", Create_FPROFI_Network, At_Once, 6},
    {Window_Id::FProfi_Dev, "FProfi_Dev", Create_FProfi_Dev, At_Once, 7},
    {Window_Id::FPing, "FPing", Create_FPing, Fixed},
    {Window_Id::FMasterOptions, "FMasterOptions", Create_FMasterOptions, At_Once, 8},
    {Window_Id::FAddModule, "FAddModule", Create_FAddModule, At_Once, 9},
    {Window_Id::FAddUsrPrm, "FAddUsrPrm", Create_FAddUsrPrm, At_Once, 10},
    {Window_Id::FMoveModule, "FMoveModule", Create_FMoveModule, At_Once, 11},
    {Window_Id::FDefOffset, "FDefOffset", Create_FDefOffset, At_Once, 12},
    {Window_Id::FProfinetFileName, "FProfinetFileName", Create_FProfinetFileName, At_Once, 13},
    {Window_Id::FOpenConf, "FOpenConf", Create_FOpenConf, At_Once, 14},
    {Window_Id::FPingExecute, "FPingExecute", Create_FPingExecute, At_Once, 15},
    {Window_Id::FSetting, "FSetting", Create_FSetting, At_Once, 16},
    {Window_Id::FBACnetSetAccess, "FBACnetSetAccess", Create_FBACnetSetAccess, Next_Start},
    {Window_Id::FBACnet_Eng_Unit, "FBACnet_Eng_Unit", Create_FBACnet_Eng_Unit, Next_Start},
    {Window_Id::FSet_PDO_Access, "FSet_PDO_Access", Create_FSet_PDO_Access, Next_Start},
    {Window_Id::FSet_SDO_Client_Access, "FSet_SDO_Client_Access", Create_FSet_SDO_Client_Access,
     Next_Start},
    {Window_Id::FSet_SDO_Server_Access, "FSet_SDO_Server_Access", Create_FSet_SDO_Server_Access,
     Next_Start},
    {Window_Id::FBACnetAccess, "FBACnetAccess", Create_FBACnetAccess, Next_Start},
    {Window_Id::FBootCAN, "FBootCAN", Create_FBootCAN, Next_Start},
    {Window_Id::FCAN_Rec_Frames, "FCAN_Rec_Frames", Create_FCAN_Rec_Frames, Next_Start},
    {Window_Id::FRec_Info, "FRec_Info", Create_FRec_Info, Next_Start},
    {Window_Id::FCAN_Send_Frame, "FCAN_Send_Frame", Create_FCAN_Send_Frame, Next_Start},
    {Window_Id::F_Sen_Info, "F_Sen_Info", Create_F_Sen_Info, Next_Start},
    {Window_Id::FBoot, "FBoot", Create_FBoot, On_Show},
    {Window_Id::FBACnet_BDT, "FBACnet_BDT", Create_FBACnet_BDT, Next_Start},
    {Window_Id::FIEC61850_Variables, "FIEC61850_Variables", Create_FIEC61850_Variables, At_Once,
     18},
    {Window_Id::FTLS_Server_Known_Cert, "FTLS_Server_Known_Cert", Create_FTLS_Server_Known_Cert,
     At_Once, 17},
    {Window_Id::FParGen2, "FParGen2", Create_FParGen2, At_Once, 4},
    {Window_Id::FMQTT_Set_Topic, "FMQTT_Set_Topic", Create_FMQTT_Set_Topic, At_Once, 19},
    {Window_Id::FTopicTemplate, "FTopicTemplate", Create_FTopicTemplate, At_Once, 20},
};

// Checks that entry i carries id i, so Index(id) can read k_windows directly without a search.
constexpr bool In_Id_Order() {
    for (size_t i = 0; i < std::size(k_windows); ++i)
        if (k_windows[i].id != Window_Id(i)) return false;
    // The count must equal the last enumerator plus one (36), so a Window_Id added to the enum
    // without a line here fails the static_assert.
    return std::size(k_windows) == size_t(Window_Id::FTopicTemplate) + 1;
}
static_assert(In_Id_Order(), "one line per window, in Window_Id order");

// The windows refreshed at once carry the orders 1, 2, ... each once, the main window 1; the
// others none.
constexpr bool Refresh_Orders_Complete() {
    int count = 0;
    for (const TWindow_Entry& e : k_windows) {
        // At_Once and a positive refreshOrder must go together. With the 20 At_Once lines, count
        // is 20 and the loop below needs each of the orders 1..20 exactly once.
        if ((e.lang == At_Once) != (e.refreshOrder > 0)) return false;
        count += e.lang == At_Once;
    }
    // Each order from 1 to count must occur once. A gap or a duplicate (two windows with 4, none
    // with 5) fails the build.
    for (int order = 1; order <= count; ++order)
        if (std::count_if(std::begin(k_windows), std::end(k_windows),
                          [&](const auto& e) { return e.refreshOrder == order; }) != 1)
            return false;
    // The main window, entry 0, must be refreshed first.
    return k_windows[0].refreshOrder == 1;
}
static_assert(Refresh_Orders_Complete(), "refresh orders 1 to n, the main window first");

constexpr size_t k_count = std::size(k_windows);

// Valid only because In_Id_Order holds: the enumerator's value is the table row and the slot in
// TWindows' arrays.
size_t Index(Window_Id id) {
    return static_cast<size_t>(id);
}

// The windows of the running program: those created so far, and the factories for the rest.
struct TWindows {
    bool active = false; // from Create_Windows to Destroy_Windows
    // Factories by instance name. They replace the table's factory in Create. Create_Windows has
    // already checked that every key names a window.
    QHash<QString, Window_Factory> overrides;
    // QPointer slots that turn null by themselves when a window is deleted, for example together
    // with its parent, so a deleted window reads as not created.
    std::array<QPointer<QDialog>, k_count> created;
    // Set only while a window's factory runs. If that factory asks Window() for its own id, it
    // gets nullptr instead of recursing.
    std::array<bool, k_count> creating{}; // windows whose factories run (none can ask for itself)
    // Becomes null once the main window is deleted. Window() then refuses to create anything,
    // because a new window would have no parent.
    QPointer<QDialog> main;
};

// Function-local static, so the state is built on first use and shared by every function here.
TWindows& Windows() {
    static TWindows windows;
    return windows;
}

// Dynamic-property name that marks a dialog made by Create_Placeholder; Is_Placeholder reads it
// back.
const char* const k_placeholder = "plendor_placeholder";

// An empty dialog titled with the instance name, used when no factory exists for the window.
QDialog* Create_Placeholder(const TWindow_Entry& entry, QWidget* parent) {
    auto* d = new QDialog(parent);
    d->setWindowTitle(QString::fromLatin1(entry.instanceName));
    d->setProperty(k_placeholder, true);
    return d;
}

// Builds one window and records it in created. The override wins when present; with no factory at
// all the window is a placeholder.
QDialog* Create(const TWindow_Entry& entry, QWidget* parent) {
    TWindows& ws = Windows();
    const QString name = QString::fromLatin1(entry.instanceName);
    // QHash::value returns the table's factory as the default when no override has this name.
    const Window_Factory factory = ws.overrides.value(name, entry.factory);
    // The flag stays true across the factory call, so nested Window() calls for this same id
    // return nullptr.
    bool& creating = ws.creating[Index(entry.id)];
    creating = true;
    QDialog* w = factory ? factory(parent) : Create_Placeholder(entry, parent);
    creating = false;
    // The object name is set after the factory returns, so it is the instance name whatever the
    // factory gave the dialog.
    w->setObjectName(name);
    ws.created[Index(entry.id)] = w;
    return w;
}

// The class name without its namespace.
QLatin1StringView Class_Name(const QMetaObject& type) {
    // Keeps what follows the last ':'. For example, "shell::TFPing" becomes "TFPing"; a name
    // without a namespace is returned whole.
    const QLatin1StringView full(type.className());
    const qsizetype colon = full.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? full : full.sliced(colon + 1);
}

} // namespace

std::span<const TWindow_Entry> Window_Table() {
    return k_windows;
}

const TWindow_Entry& Window_Entry(Window_Id id) {
    return k_windows[Index(id)];
}

// Every override key is checked before anything is destroyed, so an unknown name throws and leaves
// the running windows as they were.
QDialog* Create_Windows(const QHash<QString, Window_Factory>& overrides) {
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        if (std::none_of(std::begin(k_windows), std::end(k_windows), [&](const auto& e) {
                return it.key() == QLatin1StringView(e.instanceName);
            }))
            throw std::invalid_argument("no window named " + it.key().toStdString());
    // Starting over removes every window of an earlier call, so the windows never come from two
    // runs.
    Destroy_Windows();
    TWindows& ws = Windows();
    ws.overrides = overrides;
    ws.active = true;
    // The main window has no parent. Create also stores it in created[0], so
    // Window(FPlendoreFirmWare) returns it.
    QDialog* main = Create(k_windows[0], nullptr);
    ws.main = main;
    return main;
}

// The exchange resets the shared state first. Any Window() call made by a destructor then finds it
// inactive and returns nullptr.
void Destroy_Windows() {
    // Nothing is created any more while the windows go.
    const TWindows old = std::exchange(Windows(), TWindows());
    // The other windows are children of the main window and go with it.
    delete old.main.data();
    // Windows deleted with the main window have null QPointers by now and are skipped. Only
    // windows still alive, such as one with another parent, are deleted here.
    for (const QPointer<QDialog>& w : old.created)
        if (w) delete w.data();
}

// Returns an existing window first. It creates the window only while the windows are active, the
// main window is alive and the window's own factory is not running.
QDialog* Window(Window_Id id) {
    TWindows& ws = Windows();
    if (QDialog* w = ws.created[Index(id)]) return w;
    if (!ws.active || !ws.main || ws.creating[Index(id)]) return nullptr;
    return Create(Window_Entry(id), ws.main);
}

// Finds the table line whose instance name equals the class name without its leading 'T'. For
// example, TFProfi_Dev matches "FProfi_Dev". A class without 'T' or without a match gives nullptr.
QDialog* Window(const QMetaObject& windowClass) {
    const QLatin1StringView name = Class_Name(windowClass);
    for (const TWindow_Entry& e : k_windows)
        if (name.startsWith(QLatin1Char('T')) &&
            name.sliced(1) == QLatin1StringView(e.instanceName)) {
            QDialog* w = Window(e.id);
            // QMetaObject::cast returns nullptr when w is null or of another class (a placeholder
            // or a test replacement), so the caller never gets a window of the wrong type.
            return windowClass.cast(w) ? w : nullptr;
        }
    return nullptr;
}

// Reads the slot only and never calls Create, so it is nullptr both for a window not yet created
// and for one already deleted.
QDialog* Created_Window(Window_Id id) {
    return Windows().created[Index(id)].data();
}

// A dialog without the property gives an invalid QVariant, whose toBool is false.
bool Is_Placeholder(const QDialog* window) {
    return window && window->property(k_placeholder).toBool();
}

const QVector<Window_Id>& Language_Refresh_Order() {
    // Built once on first call. The table is constant, so the list never changes afterwards.
    static const QVector<Window_Id> order = [] {
        QVector<const TWindow_Entry*> at_once;
        for (const TWindow_Entry& e : k_windows)
            if (e.lang == At_Once) at_once << &e;
        // std::sort is not stable, but the static_assert guarantees distinct orders, so the result
        // is fixed. For example, FParGen2 (order 4) comes before FBootTCP (order 5) even though it
        // stands later in the table.
        std::sort(at_once.begin(), at_once.end(),
                  [](const auto* a, const auto* b) { return a->refreshOrder < b->refreshOrder; });
        QVector<Window_Id> ids;
        for (const TWindow_Entry* e : at_once)
            ids << e->id;
        return ids;
    }();
    return order;
}

} // namespace shell
