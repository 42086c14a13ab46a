// window-shots --device-type N OUT_DIR
// Shows every window of the device type offscreen as the program would and writes one PNG per
// window, named after the window (FProfi_Dev.png); a window with tab pages gets one more PNG
// per further page (FProfi_Dev.AdvTabSheet4.png). Placeholders of windows not built yet are
// skipped. Captions that do not fit are listed on stderr. For layout reviews; not part of the
// program.
#include "Window_Walk.h"

#include "shell/ui/Window_List.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: window-shots --device-type N OUT_DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 3 || args[0] != QLatin1String("--device-type")) return Usage();
    bool ok = false;
    const int type = args[1].toInt(&ok);
    if (!ok || !window_walk::All_Device_Types().contains(type)) {
        std::fprintf(stderr, "window-shots: unknown device type %s\n", qPrintable(args[1]));
        return 2;
    }
    const QString out = args[2];
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "window-shots: cannot create %s\n", qPrintable(out));
        return 1;
    }
    window_walk::Use_Desktop_Font();
    QTemporaryDir programDir;
    if (!programDir.isValid()) {
        std::fprintf(stderr, "window-shots: no temporary folder\n");
        return 1;
    }
    int written = 0;
    int failed = 0;
    window_walk::TProgram_Windows windows(type, programDir.path());
    for (QDialog* w : windows.Windows()) {
        if (shell::Is_Placeholder(w)) continue;
        window_walk::Show(w);
        window_walk::For_Each_View(w, [&](const QString& view) {
            const QString name = view.isEmpty() ? w->objectName() : w->objectName() + '.' + view;
            const QString file = QDir(out).filePath(name + QStringLiteral(".png"));
            if (w->grab().save(file)) {
                ++written;
                std::printf("%s\n", qPrintable(file));
            } else {
                ++failed;
                std::fprintf(stderr, "window-shots: cannot write %s\n", qPrintable(file));
            }
            for (const QString& c : window_walk::Clipped_Captions(w))
                std::fprintf(stderr, "clipped: %s: %s\n", qPrintable(name), qPrintable(c));
        });
        window_walk::Hide(w);
    }
    std::printf("%d windows written to %s\n", written, qPrintable(out));
    return failed ? 1 : 0;
}
