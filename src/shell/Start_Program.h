#pragma once
// Running the maker's external programs (the updaters) from the update windows.
#include <QString>
#include <cstdint>

namespace shell {

// How long Start_Program waits for the program to end.
constexpr int Start_Program_Timeout_Ms = 150000;

// Runs the program NomeSW (full path) with the parameter line Parameter, split into arguments
// as a Windows command line is (no shell is involved), shown when tipo is 0 and hidden for any
// other value, and waits until it ends or the time-out passes; the program keeps running after
// the time-out. The windows keep painting while it waits; user input to the tool waits until
// it returns. A program that cannot be started is reported in an error box; nothing else is
// reported (neither the exit code nor the time-out).
void Start_Program(const QString& NomeSW, const QString& Parameter, uint8_t tipo);

// Tests only: shortens the wait (0 restores the normal time-out).
void Set_Start_Program_Timeout_For_Test(int ms);

} // namespace shell
