#pragma once
// Runs configurator-harness with arguments and collects its exit code and output.
#include <QString>
#include <QStringList>

namespace testing_support {

struct THarness_Run {
    int Code = -1; // -1 when the harness did not end normally within the wait (Child_Wait.h)
    QString Out;
    QString Err;
};

THarness_Run Run_Harness(const QStringList& args);

} // namespace testing_support
