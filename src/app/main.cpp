// The program of one device type: the type is fixed when the program is built.
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    shell::Set_Device_Type(PLENDOR_DEVICE_TYPE);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Firmware Plendor"));
    shell::Load_Default_Texts();
    QLabel placeholder(QStringLiteral("Starting"));
    placeholder.show();
    return QApplication::exec();
}
