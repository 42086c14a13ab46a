// libFuzzer target: any bytes as one of the table files that a window reads and the compile
// reads (broadcast distribution table, known certificates, the CANopen PDO and SDO tables, the
// BACnet client requests). The window's reader loads it into its grids; what loads is saved and
// loaded again and must give the same grids; then the images are compiled from it.
// Input: byte 0 picks the file kind, the rest is the file.
// Run: table_fuzz -max_len=65536 -max_total_time=60 NEW_INPUTS_DIR fuzz/table_seeds
#include "Fuzz_Messages.h"
#include "compiler/Usavebincc.h"
#include "platform/FileIO.h"
#include "platform/XmlDoc.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/Upargen_Store.h"
#include "tables/UBACnetAccess_Table.h"
#include "tables/UBACnet_BDT_Table.h"
#include "tables/USet_CANopen_Tables.h"
#include "tables/UTLS_Server_Known_Cert_Table.h"
#include "tables/UTable_Frame.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void Broken(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "table_fuzz: %s %s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}

struct Place {
    QTemporaryDir Root;
    QString Conf;
    Place() {
        Conf = Root.filePath(QStringLiteral("conf"));
        QDir().mkpath(Conf);
        fuzz_support::Silence_Messages();
        shell::Load_Default_Texts();
    }
};

Place& The_Place() {
    static Place place;
    return place;
}

// A file kind: its name, the device type that compiles it, and its window's tables.
struct TKind {
    const char* File;
    int Device_Type;
    tables::TTable_File Table_File;
    std::vector<tables::TTable_Desc> Descs;
};

std::vector<TKind> Kinds() {
    using namespace tables;
    auto canopen = [](TCANopen_Table t, const char* file) {
        const TCANopen_Desc d = CANopen_Desc(t, [] { return QVector<profibus::Device>(); });
        return TKind{file, 8, d.File, {d.Pages[0].Desc, d.Pages[1].Desc}};
    };
    return {
        {"BACnet_BDT.xml", 7, BDT_File(7), {BDT_Desc()}},
        {"TLS_Known_Cert.xml", 14, Known_Cert_File(), {Known_Cert_Desc()}},
        canopen(TCANopen_Table::PDO, "PDO_Access.xml"),
        canopen(TCANopen_Table::SDO_Client, "SDO_Client_Access.xml"),
        canopen(TCANopen_Table::SDO_Server, "SDO_Server_Access.xml"),
        {"BACnet_Access.xml", 7, BACnet_Access_File(), {BACnet_Read_Desc(), BACnet_Write_Desc()}},
    };
}

std::vector<shell::TGrid_Table> Grids(const TKind& kind) {
    std::vector<shell::TGrid_Table> grids;
    for (const tables::TTable_Desc& d : kind.Descs)
        grids.push_back(tables::Make_Grid(d));
    return grids;
}

QVector<tables::TFile_Table> File_Tables(const TKind& kind,
                                         std::vector<shell::TGrid_Table>& grids) {
    QVector<tables::TFile_Table> list;
    for (size_t i = 0; i < kind.Descs.size(); ++i)
        list.append({&kind.Descs[i], &grids[i]});
    return list;
}

// The window's reading; what it read whole is saved and read again, to the same grids.
void Window(const TKind& kind, const QString& path, const QString& copy) {
    std::vector<shell::TGrid_Table> first = Grids(kind);
    const tables::TLoad_Result r = tables::Load_Table_File(path, File_Tables(kind, first));
    if (!r.Found) Broken("the table file is not found");
    if (!r.Ok) {
        if (r.Error.isEmpty()) Broken("a failed reading without a message");
        return;
    }
    QString error;
    if (!tables::Save_Table_File(copy, kind.Table_File, File_Tables(kind, first), &error))
        Broken("save failed", error);
    std::vector<shell::TGrid_Table> second = Grids(kind);
    const tables::TLoad_Result again = tables::Load_Table_File(copy, File_Tables(kind, second));
    if (!again.Ok || again.Rows_Left_Out != 0) Broken("a saved table does not load", again.Error);
    for (size_t i = 0; i < first.size(); ++i) {
        const int key = kind.Descs[i].Key_Col;
        const int n = tables::Table_Length(first[i], key);
        if (tables::Table_Length(second[i], key) != n) Broken("the table length changes");
        for (int row = 1; row <= n; ++row)
            for (int c = 1; c < first[i].Col_Count(); ++c)
                if (!kind.Descs[i].Columns[c].Attribute.isEmpty() &&
                    plat::Xml_Safe(first[i].Cell(c, row)) != second[i].Cell(c, row))
                    Broken("a cell changes when saved and loaded");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const std::vector<TKind> kinds = Kinds();
    const TKind& kind = kinds[data[0] % kinds.size()];
    const QByteArray contents(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    Place& place = The_Place();
    shell::Set_Device_Type(kind.Device_Type);
    for (const QString& name : QDir(place.Conf).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(plat::Join_Path(place.Conf, name));
    const QString path = plat::Join_Path(place.Conf, QString::fromLatin1(kind.File));
    QString error;
    if (!plat::Write_File_Atomic(path, contents, &error)) Broken("cannot place input", error);
    if (!shell::Pargen_Save(plat::Join_Path(place.Conf, QStringLiteral("pargen.xml")),
                            kind.Device_Type, shell::Pargen_File_Defaults(kind.Device_Type),
                            &error))
        Broken("cannot place pargen.xml", error);

    std::vector<compiler::TBank_File> files;
    (void)compiler::Compile_Images(place.Conf, kind.Device_Type, files);
    Window(kind, path, plat::Join_Path(place.Conf, QStringLiteral("copy.xml")));
    return 0;
}
