#include "support/Harness_Run.h"

#include <QProcess>

namespace testing_support {

THarness_Run Run_Harness(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PLENDOR_HARNESS), args);
    THarness_Run r;
    if (!p.waitForFinished(30000)) return r;
    r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace testing_support
