// Start-up of the program up to the main window shown (folders, settings file, language file,
// the main window), the cost of creating every window of the window list as the program once
// did at start, the first opening of the largest table windows (created, shown, hidden), and
// the opening of the network window on a full network of ordinary or long names.
// The whole process against an empty dialog: first_window_bench.
#include "platform/Dialogs.h"
#include "platform/XmlDoc.h"
#include "profibus/UPROFI_Network_Store.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/Window_List.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void Write(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
}

// Messages of the windows (a table file that is missing) are answered and not printed.
struct TQuiet_Messages : plat::IMessageSink {
    plat::TMsgResult Show(plat::TMsgKind, const QString&, const QString&) override {
        return plat::TMsgResult::No;
    }
};

// The program folder: a language file of 2300 texts selected, a last configuration to restore.
class TProgram_Dir {
  public:
    explicit TProgram_Dir(int deviceType) : dir_(QStringLiteral("/tmp/plendor-bench-XXXXXX")) {
        const QString root = dir_.path();
        QDir().mkpath(root + QStringLiteral("/LANGUAGE"));
        QDir().mkpath(root + QStringLiteral("/PROJECTS/Plant1"));
        QByteArray lng("\xEF\xBB\xBF");
        for (int n = 0; n < 2300; ++n)
            lng +=
                "STR" + QByteArray::number(n) + " = Text number " + QByteArray::number(n) + "\r\n";
        Write(root + QStringLiteral("/LANGUAGE/Italiano.lng"), lng);
        Write(root + QStringLiteral("/Plendor_ZERADe2Zez.xml"),
              "<Conf_Settings><lastproj><projectname>\\Plant1</projectname></lastproj><Settings>"
              "<IP_ADDRESS>192.168.2.205</IP_ADDRESS><LANGUAGE>Italiano</LANGUAGE><INTERNET>"
              "<ENABLE_INTERNET>0</ENABLE_INTERNET><ENABLE_UPDATE>0</ENABLE_UPDATE></INTERNET>"
              "</Settings></Conf_Settings>");
        shell::Set_Device_Type(deviceType);
        shell::Set_Program_Dir_Override(root);
        previous_ = plat::Set_Message_Sink(&quiet_);
    }
    QString Conf_Dir() const { return dir_.path() + QStringLiteral("/PROJECTS/Plant1"); }
    ~TProgram_Dir() {
        plat::Set_Message_Sink(previous_);
        shell::Set_Program_Dir_Override(QString());
    }

  private:
    QTemporaryDir dir_;
    TQuiet_Messages quiet_;
    plat::IMessageSink* previous_ = nullptr;
};

QDialog* Start() {
    shell::Reset_App_State();
    return shell::Create_Windows();
}

void Stop() {
    shell::Destroy_Windows();
    QApplication::processEvents();
}

void BM_Startup_To_Main_Window(benchmark::State& state) {
    TProgram_Dir dir(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QDialog* main = Start();
        main->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(main);
        state.PauseTiming();
        Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup_To_Main_Window)->Arg(2)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_Create_Every_Window(benchmark::State& state) {
    TProgram_Dir dir(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Start();
        state.ResumeTiming();
        for (const shell::TWindow_Entry& e : shell::Window_Table())
            benchmark::DoNotOptimize(shell::Window(e.id));
        state.PauseTiming();
        Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Create_Every_Window)->Arg(2)->Arg(7)->Unit(benchmark::kMillisecond);

// One opening of a window in a freshly started program (its start and stop not timed): created,
// shown with everything laid out, hidden; in view mode when `onlyView`.
void Open_Once(benchmark::State& state, shell::Window_Id window, bool onlyView) {
    state.PauseTiming();
    Start();
    state.ResumeTiming();
    QDialog* w = shell::Window(window);
    if (onlyView) w->setProperty("Only_View", true);
    w->show();
    QApplication::processEvents();
    w->hide();
    state.PauseTiming();
    Stop();
    state.ResumeTiming();
}

struct TOpen_Case {
    int deviceType;
    shell::Window_Id window;
};

// The table windows with the most rows: BACnet objects, MQTT topics, IEC 61850 variables, each
// opened as its button of the main window opens it (in view mode).
const TOpen_Case k_open_cases[] = {
    {7, shell::Window_Id::FBACnetSetAccess},
    {15, shell::Window_Id::FMQTT_Set_Topic},
    {14, shell::Window_Id::FIEC61850_Variables},
};

void BM_First_Open(benchmark::State& state) {
    const TOpen_Case& c = k_open_cases[state.range(0)];
    state.SetLabel(shell::Window_Entry(c.window).instanceName);
    TProgram_Dir dir(c.deviceType);
    for (auto _ : state)
        Open_Once(state, c.window, true);
}
BENCHMARK(BM_First_Open)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A network of `slaves` slaves whose model and vendor names and the name of their one manual
// slot are `length` characters long.
QByteArray Network_Of_Names(int slaves, int length) {
    QVector<profibus::Device> devices(slaves);
    for (int i = 0; i < slaves; ++i) {
        profibus::Device& d = devices[i];
        d.ID = i;
        d.ID_Modbus = i;
        d.Nome_GDS = QStringLiteral("slave%1.gsd").arg(i);
        d.Model_N = QString(length, QLatin1Char('M'));
        d.Vendor_N = QString(length, QLatin1Char('V'));
        d.Index_N = 0x0815 + i;
        d.Num_Inp = 4;
        profibus::TModulo slot;
        slot.Riferimanto = profibus::Manual_Module_Ref;
        slot.Desc_Mod = QString(length, QLatin1Char('D'));
        slot.Len_Conf_Mod = 1;
        slot.Data_Conf_Mod[0] = 0x13;
        d.Mod_Sel.append(slot);
        d.Prm_Data_Module.append(profibus::Modulo_Prm_Data());
    }
    return profibus::Build_Net_Profi(devices, 2);
}

// The network window opened (created, shown with its tree laid out, hidden) on a network of
// range(0) slaves whose names are range(1) characters long: ordinary 32-character names, names
// at the bound of a name (4,096), and one slave of names of a million characters, past it (a
// network file that the window refuses, with a message).
void BM_Open_Network_Window(benchmark::State& state) {
    TProgram_Dir dir(2);
    const int slaves = static_cast<int>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    Write(dir.Conf_Dir() + QStringLiteral("/Net_Profi.xml"), Network_Of_Names(slaves, length));
    for (auto _ : state)
        Open_Once(state, shell::Window_Id::FPROFI_Network, false);
}
BENCHMARK(BM_Open_Network_Window)
    ->Args({127, 32})
    ->Args({127, 4096})
    ->Args({1, 1024 * 1024})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
