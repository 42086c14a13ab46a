#pragma once
// The tests' one wait for a child process (the harness, the built program, xmllint). It is as
// long as CTest lets a test program run (PLENDOR_TEST_TIMEOUT_SECONDS, from tests/CMakeLists.txt),
// so a slow build or machine, such as the sanitizer build, never fails a test by its wait: a
// child that hangs is ended by CTest's own limit. Speed is measured by the benchmarks.
class QProcess;

namespace testing_support {

// The wait, in milliseconds.
int Child_Wait_Ms();
// Waits for the started child to start; false when it could not be started.
bool Wait_For_Child_Start(QProcess& child);
// Waits for the started child to end; false when it could not be started or has not ended
// within the wait.
bool Wait_For_Child(QProcess& child);

} // namespace testing_support
