#pragma once
// The program's windows: the main window is created at start, every other window when it is
// first asked for, and each is kept until the program ends. A window whose unit is not part of
// the program yet is an empty placeholder dialog carrying the instance name.
//
// A caller that knows a window's class asks for it by type (`Window<TFProfi_Dev>()`); the main
// window, which opens windows of the floors above without knowing their classes, asks by
// `Window_Id`. Either way a misspelt window is a compile error.
#include <QDialog>
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QVector>

#include <span>
#include <type_traits>

namespace shell {

using Window_Factory = QDialog* (*)(QWidget* parent);

// The windows in the order the program creates them, the main window first. A window's class
// is "T" followed by the name: `FProfi_Dev` is the one window of class `TFProfi_Dev`.
enum class Window_Id {
    FPlendoreFirmWare,
    Fsaveproj,
    FAbout,
    Fpargen,
    FBootSer,
    FBootTCP,
    FPROFI_Network,
    FProfi_Dev,
    FPing,
    FMasterOptions,
    FAddModule,
    FAddUsrPrm,
    FMoveModule,
    FDefOffset,
    FProfinetFileName,
    FOpenConf,
    FPingExecute,
    FSetting,
    FBACnetSetAccess,
    FBACnet_Eng_Unit,
    FSet_PDO_Access,
    FSet_SDO_Client_Access,
    FSet_SDO_Server_Access,
    FBACnetAccess,
    FBootCAN,
    FCAN_Rec_Frames,
    FRec_Info,
    FCAN_Send_Frame,
    F_Sen_Info,
    FBoot,
    FBACnet_BDT,
    FIEC61850_Variables,
    FTLS_Server_Known_Cert,
    FParGen2,
    FMQTT_Set_Topic,
    FTopicTemplate,
};

// What a language change does to a window's captions (its messages read their texts when shown
// and follow at once in any case).
enum class Lang_Refresh {
    At_Once,    // Change_Language runs its Set_Lang again, at the window's refreshOrder
    Next_Start, // keeps the texts it took when it was created until the program starts again
    On_Show,    // needs no refresh: it takes its texts anew each time it is shown
    Fixed,      // needs no refresh: it has no Set_Lang, its texts are fixed or set at each use
};

struct TWindow_Entry {
    Window_Id id;
    const char* instanceName; // "Fsaveproj": the window's objectName
    Window_Factory factory;   // nullptr: placeholder
    Lang_Refresh lang;
    int refreshOrder = 0; // At_Once: 1 for the first window Change_Language refreshes, 2, ...
};

// The 36 windows in Window_Id order.
std::span<const TWindow_Entry> Window_Table();
const TWindow_Entry& Window_Entry(Window_Id id);

// Creates the main window (without parent) and returns it; the others are created on first use
// by Window(), with the main window as parent. Tests may replace factories by instance name
// (a name of no window throws std::invalid_argument).
QDialog* Create_Windows(const QHash<QString, Window_Factory>& overrides = {});
// Deletes the windows (tests and benchmarks; the program ends with them).
void Destroy_Windows();

// The window, created now when it was not yet; nullptr before Create_Windows and once the main
// window is gone.
QDialog* Window(Window_Id id);
// The window of that class, as Window(Window_Id); also nullptr for a class that is no window of
// the table (a base class) and for a window that a test replaced by one of another class.
QDialog* Window(const QMetaObject& windowClass);
template <class T> T* Window() {
    static_assert(std::is_base_of_v<QDialog, T>, "windows are dialogs");
    return qobject_cast<T*>(Window(T::staticMetaObject));
}
// The window if it has been created, else nullptr (creates nothing).
QDialog* Created_Window(Window_Id id);
// True for a window created as an empty placeholder.
bool Is_Placeholder(const QDialog* window);

// The windows of Lang_Refresh::At_Once by refreshOrder: the order in which Change_Language runs
// their Set_Lang (the main window first). A window created later takes the texts of the moment
// in its constructor.
const QVector<Window_Id>& Language_Refresh_Order();

} // namespace shell
