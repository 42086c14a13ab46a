// Start-up of the program up to the main window shown with all windows created: folders,
// settings file, language file, the 36 windows.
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

void BM_Startup_To_Main_Window(benchmark::State& state) {
    QTemporaryDir dir(QStringLiteral("/tmp/plendor-bench-XXXXXX"));
    const QString root = dir.path();
    QDir().mkpath(root + QStringLiteral("/LANGUAGE"));
    QDir().mkpath(root + QStringLiteral("/PROJECTS/Plant1"));
    QByteArray lng("\xEF\xBB\xBF");
    for (int n = 0; n < 2300; ++n)
        lng += "STR" + QByteArray::number(n) + " = Text number " + QByteArray::number(n) + "\r\n";
    Write(root + QStringLiteral("/LANGUAGE/Italiano.lng"), lng);
    Write(root + QStringLiteral("/Plendor_ZERADe2Zez.xml"),
          "<Conf_Settings><lastproj><projectname>\\Plant1</projectname></lastproj><Settings>"
          "<IP_ADDRESS>192.168.2.205</IP_ADDRESS><LANGUAGE>Italiano</LANGUAGE><INTERNET>"
          "<ENABLE_INTERNET>0</ENABLE_INTERNET><ENABLE_UPDATE>0</ENABLE_UPDATE></INTERNET>"
          "</Settings></Conf_Settings>");
    shell::Set_Device_Type(static_cast<int>(state.range(0)));
    shell::Set_Program_Dir_Override(root);
    for (auto _ : state) {
        shell::Reset_App_State();
        QDialog* main = shell::Create_Windows();
        main->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(main);
        state.PauseTiming();
        shell::Destroy_Windows();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup_To_Main_Window)->Arg(2)->Arg(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
