// libFuzzer target: any bytes as one of the XML files of a configuration or the settings file,
// loaded by the program's own reader, saved, loaded again and compiled.
// Input: byte 0 picks the file kind, byte 1 the device type, the rest is the file.
// Run: xml_fuzz -max_len=65536 -max_total_time=60 NEW_INPUTS_DIR fuzz/xml_seeds
// A saved file that does not load again, or that loads as something else than what was saved,
// stops the run (abort), as does any memory error.
#include "Fuzz_Messages.h"
#include "compiler/Usavebincc.h"
#include "platform/FileIO.h"
#include "profibus/UPROFI_Network_Store.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/Upargen_Store.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Broken(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "xml_fuzz: %s %s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}

void Put(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!plat::Write_File_Atomic(path, bytes, &error)) Broken("cannot place input", error);
}

struct Place {
    QTemporaryDir Root;
    QString Conf;
    QString Program;
    Place() {
        Conf = Root.filePath(QStringLiteral("conf"));
        Program = Root.filePath(QStringLiteral("program"));
        QDir().mkpath(Conf + QStringLiteral("/GSD_File"));
        QDir().mkpath(Program);
        // One GSD copy, so that slaves naming "a.gsd" compile all the way.
        QByteArray gsd;
        QString error;
        if (!plat::Read_File(QStringLiteral(PLENDOR_FUZZ_GSD), gsd, &error))
            Broken("no GSD file", error);
        Put(Conf + QStringLiteral("/GSD_File/a.gsd"), gsd);
        fuzz_support::Silence_Messages();
        shell::Load_Default_Texts();
    }
};

Place& The_Place() {
    static Place place;
    return place;
}

void Clear_Folder(const QString& dir) {
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(plat::Join_Path(dir, name));
}

// The network files: load, save, load again; the second load must give what was saved.
void Network(const QString& conf, int dt) {
    const auto files = profibus::TNetwork_Files::In_Folder(conf);
    profibus::TNetwork_Store first;
    QString error;
    if (!profibus::Carica_XML(first, files, dt, &error)) return;
    if (!profibus::Salva_XML(first, files, dt, &error)) Broken("network save failed", error);
    profibus::TNetwork_Store second;
    if (!profibus::Carica_XML(second, files, dt, &error))
        Broken("saved network does not load", error);
    if (!profibus::Salva_XML(second, files, dt, &error)) Broken("second save failed", error);
    profibus::TNetwork_Store third;
    if (!profibus::Carica_XML(third, files, dt, &error))
        Broken("saved network does not load twice", error);
    if (!(third.Devices == second.Devices) || third.WD_Fact1 != second.WD_Fact1 ||
        third.WD_Fact2 != second.WD_Fact2)
        Broken("network changes from one save to the next");
}

void Pargen(const QString& conf, int dt) {
    const QString path = plat::Join_Path(conf, QStringLiteral("pargen.xml"));
    shell::TPargen_Fields first;
    QString error;
    if (shell::Pargen_Load(path, dt, first, &error) != shell::TPargen_Load::Loaded) return;
    if (!shell::Pargen_Save(path, dt, first, &error)) Broken("pargen save failed", error);
    shell::TPargen_Fields second;
    if (shell::Pargen_Load(path, dt, second, &error) != shell::TPargen_Load::Loaded)
        Broken("saved pargen does not load", error);
    if (!(first == second)) Broken("pargen changes when saved and loaded");
}

void Settings(const QString& program) {
    shell::Init_Program_Dirs(program, false);
    shell::Read_Settings();
    const shell::TAppState before = shell::App();
    QString error;
    if (!shell::Save_Setting(&error)) Broken("settings save failed", error);
    shell::Read_Settings();
    const shell::TAppState& after = shell::App();
    if (after.Conf_Name != before.Conf_Name || after.Language_Name != before.Language_Name ||
        after.Device_IP_Address != before.Device_IP_Address ||
        after.Enable_Internet != before.Enable_Internet ||
        after.Enable_Update != before.Enable_Update)
        Broken("settings change when saved and read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static const int types[] = {0, 2, 4, 6, 7, 8, 14, 15};
    static const char* const kinds[] = {"Net_Profi.xml",
                                        "Profi_Opt.xml",
                                        "BACnet_SetAccess.xml",
                                        "IEC61850_Variables.xml",
                                        "MQTT_Set_Topic.xml",
                                        "pargen.xml",
                                        "",
                                        "DefOffset.xml"};
    const int kind = data[0] % 8;
    const int dt = types[data[1] % 8];
    const QByteArray contents(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    Place& place = The_Place();
    shell::Set_Device_Type(dt);
    Clear_Folder(place.Conf);
    Clear_Folder(place.Program);
    const bool settings = kind == 6;
    const QString name = settings ? shell::Settings_File_Name() : QString::fromLatin1(kinds[kind]);
    Put(plat::Join_Path(settings ? place.Program : place.Conf, name), contents);
    if (kind != 5) {
        // Valid communication parameters, so that the compile reaches the network.
        QString error;
        if (!shell::Pargen_Save(plat::Join_Path(place.Conf, QStringLiteral("pargen.xml")), dt,
                                shell::Pargen_File_Defaults(dt), &error))
            Broken("cannot place pargen.xml", error);
    }

    if (settings) {
        Settings(place.Program);
        return 0;
    }
    if (kind == 5)
        Pargen(place.Conf, dt);
    else
        Network(place.Conf, dt);

    std::vector<compiler::TBank_File> files;
    (void)compiler::Compile_Images(place.Conf, dt, files);
    return 0;
}
