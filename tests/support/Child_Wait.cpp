/*
 * Turns the build-time test timeout in seconds into the milliseconds QProcess waits take, and uses
 * it to wait for a child to start or to end.
 */
#include "support/Child_Wait.h"

#include <QProcess>

namespace testing_support {

int Child_Wait_Ms() {
    // The upper bound keeps seconds times 1000 within an int: 1999999 × 1000 is below 2^31.
    static_assert(PLENDOR_TEST_TIMEOUT_SECONDS > 0 && PLENDOR_TEST_TIMEOUT_SECONDS < 2000000,
                  "the wait is counted in milliseconds of an int");
    return PLENDOR_TEST_TIMEOUT_SECONDS * 1000;
}

bool Wait_For_Child_Start(QProcess& child) {
    return child.waitForStarted(Child_Wait_Ms());
}

bool Wait_For_Child(QProcess& child) {
    return child.waitForFinished(Child_Wait_Ms());
}

} // namespace testing_support
