// Start-up of the program up to the main window shown (folders, settings file, language file,
// the main window), the cost of creating every window of the window list as the program once
// did at start, and the first opening of the largest table windows (created, shown, hidden).
// The whole process against an empty dialog: first_window_bench.
#include "platform/Dialogs.h"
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
    for (auto _ : state) {
        state.PauseTiming();
        Start();
        state.ResumeTiming();
        QDialog* w = shell::Window(c.window);
        w->setProperty("Only_View", true);
        w->show();
        QApplication::processEvents();
        w->hide();
        state.PauseTiming();
        Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_First_Open)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
