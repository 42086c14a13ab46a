/*
 * Opens serial ports by device name and raises DTR. New_Serial_Line builds a line from the
 * installed factory, or falls back to a QSerialPort-backed line when none is installed.
 * Open_With_DTR closes any port already open, opens the device read-write and switches DTR on,
 * closing the port again if DTR fails. The factory lives in one function-local static that
 * Set_Serial_Line_Factory swaps.
 */
#include "platform/Serial_Line.h"

#include <QSerialPort>

namespace plat {

namespace {

class TSystem_Serial_Line : public ISerial_Line {
  public:
    bool Open_With_DTR(const QString& device, QString* error) override {
        Close();
        if (device.isEmpty()) {
            if (error) *error = QStringLiteral("no port named");
            return false;
        }
        port_.setPortName(device);
        if (!port_.open(QIODevice::ReadWrite)) {
            if (error) *error = port_.errorString();
            return false;
        }
        if (!port_.setDataTerminalReady(true)) {
            if (error) *error = port_.errorString();
            Close();
            return false;
        }
        return true;
    }
    void Close() override {
        if (port_.isOpen()) port_.close();
    }
    bool Is_Open() const override { return port_.isOpen(); }

  private:
    QSerialPort port_;
};

// Created on first use, so Set_Serial_Line_Factory and New_Serial_Line always see the same object.
Serial_Line_Factory& Factory() {
    static Serial_Line_Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<ISerial_Line> New_Serial_Line() {
    // An empty std::function tests false, so that case selects the system line.
    if (Factory()) return Factory()();
    return std::make_unique<TSystem_Serial_Line>();
}

Serial_Line_Factory Set_Serial_Line_Factory(Serial_Line_Factory factory) {
    Serial_Line_Factory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

} // namespace plat
