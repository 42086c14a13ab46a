/*
 * Starts the harness program at its build-time path and waits for it. Then fills a THarness_Run
 * with the exit code and the UTF-8 decoded output.
 */
#include "support/Harness_Run.h"

#include "support/Child_Wait.h"

#include <QProcess>

namespace testing_support {

THarness_Run Run_Harness(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS), args);
    THarness_Run r;
    // A child that did not finish within the wait leaves the default record, so its code is -1.
    if (!Wait_For_Child(p)) return r;
    // A crash also gives -1, the same as a timeout.
    r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace testing_support
