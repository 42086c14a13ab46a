/*
 * Runs the description-file commands on the active configuration and plugs them into the main
 * window's services. The GSDML step goes prepare, ask for the user part, ask for the folder, save,
 * confirm. A failing stage throws through Fail, while a cancel simply returns. The file's date
 * comes from one process-wide clock, which Set_GSDML_Clock replaces.
 */
#include "compiler/ui/UDescription_Files.h"

#include "compiler/UGds.h"
#include "compiler/ui/UProfinetFileName.h"
#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Neighbour_Services.h"
#include "shell/ui/Window_List.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <memory>
#include <stdexcept>

namespace compiler {

namespace {

// Function-local static: built on first use, shared by every GSDML run, replaced in place by
// Set_GSDML_Clock.
TClock& Clock() {
    static TClock clock;
    return clock;
}

[[noreturn]] void Fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// The user part typed into the file-name window, or nothing when it was cancelled.
std::optional<QString> Ask_User_Part(const TGSDML_Name_Parts& parts) {
    // The window list's instance is used when there is one; otherwise a window owned here lives
    // only for this one question.
    std::unique_ptr<TFProfinetFileName> own;
    auto* w = shell::Window<TFProfinetFileName>();
    if (!w) {
        own = std::make_unique<TFProfinetFileName>();
        w = own.get();
    }
    w->Prepare(parts.Fix1, parts.Fix2);
    // Any result other than Accepted gives nothing; the text is read only after OK passed the
    // window's own check.
    if (w->exec() != QDialog::Accepted) return std::nullopt;
    return w->E_XML_User->text();
}

} // namespace

void Write_GSDML_File() {
    const shell::TAppState& app = shell::App();
    QString error;
    // Reads the configuration with the device type and the clock; a refusal leaves its reason in
    // error, which is thrown.
    const auto prepared = Prepare_GSDML_File(app.Conf_Dir, shell::Device_Type(), Clock(), &error);
    if (!prepared) Fail(error);
    const auto userPart = Ask_User_Part(prepared->Parts);
    if (!userPart) return;
    const QString name = GSDML_File_Name(prepared->Parts, *userPart);

    plat::TFileDialogRequest req;
    req.kind = plat::TFileDialogRequest::Kind::Save;
    req.dir = app.Conf_Dir;
    req.fileName = name;
    req.filter = QStringLiteral("PROFINET XML (*.xml)");
    const auto chosen = plat::Show_File_Dialog(req);
    if (!chosen) return;
    // Only the folder of the chosen path counts; the file keeps its generated name.
    const QString folder = QFileInfo(*chosen).absolutePath();
    QString path;
    // A failed save throws the writer's reason; on success the confirmation names the folder with
    // the platform's separators.
    if (!Save_GSDML_File(*prepared, *userPart, folder, &path, &error)) Fail(error);
    plat::Show_Message(plat::TMsgKind::Information,
                       GSDML_Confirmation(name, QDir::toNativeSeparators(folder)));
}

void Write_GSD_File(const QString& path) {
    QString error;
    // Delegates to the three-argument writer with the configuration folder, turning its failure
    // into a throw.
    if (!compiler::Write_GSD_File(shell::App().Conf_Dir, path, &error)) Fail(error);
}

void Set_GSDML_Clock(TClock clock) {
    Clock() = std::move(clock);
}

// Each call overwrites both handlers; the lambdas forward to the functions above, so errors still
// arrive as exceptions.
void Install_Description_File_Services() {
    shell::TNeighbour_Services& sv = shell::Neighbour_Services();
    sv.Write_GSDML_File = [] { Write_GSDML_File(); };
    sv.Write_GSD_File = [](const QString& path) { Write_GSD_File(path); };
}

} // namespace compiler
