// The body shared by the programs of every device type.
#include "Program_Main.h"

#include "compiler/Usavebincc_Services.h"
#include "compiler/ui/UDescription_Files.h"
#include "platform/Quoted_Text.h"
#include "platform/ui/QtDialogs.h"
#include "shell/Device_Type.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/USetting_Version.h"
#include "shell/ui/Window_List.h"
#include "tables/UBACnet_Objects_Map.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace program {

// Sets the device type before the QApplication exists, so it is in place before anything else in
// this function runs; the function's return value is the process exit code.
int Program_Main(int argc, char** argv, int deviceType) {
    shell::Set_Device_Type(deviceType);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Firmware Plendor"));

    // mid(1) drops the program's own path, leaving only the user's arguments.
    const QStringList args = QApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A --program-dir given as the last argument has no value, so it falls through to the
        // usage branch; a repeated --program-dir is checked and passed on each time.
        if (args[i] == QLatin1String("--program-dir") && i + 1 < args.size()) {
            // The program keeps its folders and settings file there: a folder that is not there
            // would leave it running without them, saving nothing.
            const QString dir = args[++i];
            if (!QFileInfo(dir).isDir()) {
                std::fprintf(stderr, "the program folder \"%s\" is not an existing folder\n",
                             qPrintable(plat::Quoted_Path(dir)));
                // Exit 2 happens before any service or window exists.
                return 2;
            }
            shell::Set_Program_Dir_Override(dir);
        } else {
            std::fprintf(stderr, "usage: %s [--program-dir DIR]\n", argv[0]);
            return 2;
        }
    }

    // The services are installed before Create_Windows, so they are in place when the windows are
    // built.
    plat::Install_Qt_Dialogs();
    compiler::Install_Compile_Services();
    shell::Install_Version_Check();
    compiler::Install_Description_File_Services();
    tables::Install_BACnet_Object_Map_Service();
    QDialog* main = shell::Create_Windows();
    // Ending the main dialog ends the event loop.
    QObject::connect(main, &QDialog::finished, &app, &QApplication::quit);
    main->show();
    const int rc = QApplication::exec();
    // The windows are torn down after the loop returns and while the QApplication still exists;
    // exec's result becomes the exit code.
    shell::Destroy_Windows();
    return rc;
}

} // namespace program
