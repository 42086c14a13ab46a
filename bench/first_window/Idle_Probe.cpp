// Loaded into a measured program through LD_PRELOAD: when the program's first top-level window
// has been painted and the event loop has nothing more to do, it writes the monotonic clock and
// the processor time the process has used, in nanoseconds, to the file descriptor named by
// FIRST_WINDOW_PROBE_FD and ends the event loop (with
// FIRST_WINDOW_PROBE_EXIT set, the process at once). The program itself is not changed: the
// probe hooks in when the application object is created.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

long long Clock_Ns(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void Report_And_Quit() {
    const long long now = Clock_Ns(CLOCK_MONOTONIC);
    const long long cpu = Clock_Ns(CLOCK_PROCESS_CPUTIME_ID);
    const int fd = std::atoi(qgetenv("FIRST_WINDOW_PROBE_FD").constData());
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%lld %lld\n", now, cpu);
    if (fd > 0 && n > 0 && write(fd, line, static_cast<size_t>(n)) != n) std::perror("probe");
    // Counting instructions up to this moment: the process ends here.
    if (!qEnvironmentVariableIsEmpty("FIRST_WINDOW_PROBE_EXIT")) _exit(0);
    QCoreApplication::quit();
}

class TFirst_Paint : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow() && !w->parentWidget()) {
                seen_ = true;
                // Runs once the paint and everything queued behind it are done.
                QTimer::singleShot(0, &Report_And_Quit);
            }
        }
        return false;
    }

  private:
    bool seen_ = false;
};

void Install() {
    if (qEnvironmentVariableIsEmpty("FIRST_WINDOW_PROBE_FD")) return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new TFirst_Paint(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
