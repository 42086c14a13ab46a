#pragma once
// Opening a serial port by its device name and raising its DTR line, as the serial update
// window does to check that the port can be used. Tests replace the system's ports with a
// factory of their own (pseudo-terminals cannot raise DTR).
#include <QString>
#include <functional>
#include <memory>

namespace plat {

class ISerial_Line {
  public:
    virtual ~ISerial_Line() = default;
    // Opens the port for reading and writing, held by this process alone, and switches DTR
    // on. False with the reason when either fails (the port is then closed).
    virtual bool Open_With_DTR(const QString& device, QString* error) = 0;
    // Closes the port when it is open; never fails.
    virtual void Close() = 0;
    virtual bool Is_Open() const = 0;
};

using Serial_Line_Factory = std::function<std::unique_ptr<ISerial_Line>()>;

// A new, closed line of the installed factory (the system's serial ports by default).
std::unique_ptr<ISerial_Line> New_Serial_Line();
// Installs a factory and returns the previous one; an empty function restores the system's.
Serial_Line_Factory Set_Serial_Line_Factory(Serial_Line_Factory factory);

} // namespace plat
