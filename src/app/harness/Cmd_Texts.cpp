// configurator-harness texts [--program-dir DIR] [--language NAME] [--device-type N]
// Prints the 2400 loaded interface texts, one per line as number<TAB>text (escaped).
#include "harness/Harness.h"
#include "platform/Quoted_Text.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"

#include <QDir>
#include <cstdio>

namespace {

// Each option is removed from args as it is taken, and a malformed option returns 2. Any argument
// left over is reported with the first one quoted, and also returns 2.
int Run_Texts(const QStringList& argsIn) {
    QStringList args = argsIn;
    std::optional<QString> programDir;
    std::optional<QString> language;
    std::optional<int> type;
    if (!harness::Take_Option(args, QStringLiteral("--program-dir"), programDir) ||
        !harness::Take_Option(args, QStringLiteral("--language"), language) ||
        !harness::Take_Device_Type(args, type))
        return 2;
    if (!args.isEmpty()) {
        harness::Print_Error(QStringLiteral("texts: unexpected argument ") +
                             plat::Quoted_Text(args.first()));
        return 2;
    }
    // Without --device-type, the current device type is kept.
    if (type) shell::Set_Device_Type(*type);
    shell::Reset_App_State();
    // Without --program-dir, an empty override is passed, which replaces any earlier one.
    shell::Set_Program_Dir_Override(programDir.value_or(QString()));
    // Read the folders and the settings file without creating anything.
    shell::Init_Program_Dirs(shell::Start_Up_Program_Dir(), false);
    shell::Read_Settings();
    // A non-empty --language is set after Read_Settings, so the settings file cannot overwrite it,
    // and before Load_Language, which then reads that language.
    if (language && !language->isEmpty()) shell::App().Language_Name = *language;
    shell::Load_Language();
    // All lines go into one UTF-8 buffer that is written with a single fwrite. Numbers are the
    // zero-based indexes into Lang_Texts.
    QByteArray out;
    const QStringList& texts = shell::Lang_Texts();
    for (int i = 0; i < texts.size(); ++i) {
        out += QByteArray::number(i) + '\t' + shell::Escape_Text(texts[i]).toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return 0;
}

harness::Harness_Command cmd("texts", "[--program-dir DIR] [--language NAME] [--device-type N]",
                             Run_Texts);

} // namespace
