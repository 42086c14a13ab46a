#include "shell/Start_Program.h"

#include "platform/Dialogs.h"
#include "platform/Program_Runner.h"
#include "platform/Quoted_Text.h"
#include "shell/ULanguage.h"

#include <QCoreApplication>

namespace shell {

namespace {
int g_timeout_override = 0;
}

void Set_Start_Program_Timeout_For_Test(int ms) {
    g_timeout_override = ms > 0 ? ms : 0;
}

void Start_Program(const QString& NomeSW, const QString& Parameter, uint8_t tipo) {
    const QStringList args = plat::Split_Command_Line(Parameter);
    const int timeout = g_timeout_override > 0 ? g_timeout_override : Start_Program_Timeout_Ms;
    // Keep painting and serving timers; user input stays queued until the wait ends.
    auto pump = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const plat::TRunResult r = plat::Run_Program_And_Wait(NomeSW, args, timeout, tipo != 0, pump);
    if (!r.started) {
        // Text 1147: "The program could not be started:" followed by the program and the reason.
        plat::Show_Message(plat::TMsgKind::Error, LT(1147) + QLatin1Char('\n') +
                                                      plat::Quoted_Path(NomeSW) +
                                                      QLatin1Char('\n') + r.error);
    }
}

} // namespace shell
