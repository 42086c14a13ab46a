// pargen.xml has one reader (shell::Pargen_Load_Tree), within one guard (1 MiB) and one bound
// (1,024 elements under the root, nothing kept inside a value): floods of elements and
// attributes are refused at the bound or the guard with their messages, comments and long
// texts within the guard are read, an element beside a named one changes nothing; and every
// part of the program that reads the file stops with the same message.
#include "compiler/UGds.h"
#include "compiler/UProfinetXML.h"
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_Writer.h"
#include "profibus/UDefOffset_Store.h"
#include "shell/Comon.h"
#include "shell/Get_Type_BACnet.h"
#include "shell/ULanguage.h"
#include "shell/UPingExecute_Core.h"
#include "shell/Upargen_Store.h"
#include "support/TempDir.h"
#include "tables/UBACnet_Objects_Map.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testing_support::TempDir;

QString Guard_Message(const QString& path) {
    return QStringLiteral("Cannot read file \"%1\": the file is larger than 1048576 bytes, the "
                          "most the program reads of a file of its kind (a guard against damaged "
                          "files)")
        .arg(path);
}

QString Bound_Message(const QString& path, int line) {
    return shell::LT(1293).arg(path, QStringLiteral("Par_Gen"), QString::number(line),
                               shell::LT(1271), QStringLiteral("1024"));
}

QString Xml_Message(const QString& path, const QString& why) {
    return QStringLiteral("File \"%1\" is not valid XML: %2").arg(path, why);
}

QByteArray Attributes(int count) {
    QByteArray a;
    for (int k = 0; k < count; ++k)
        a += " a" + QByteArray::number(k) + "=\"v\"";
    return a;
}

QByteArray Pargen(const QByteArray& inside) {
    return "<Par_Gen>" + inside + "</Par_Gen>";
}

TEST(PargenReader, HostileShapesAreRefusedAtTheBoundOrTheGuard) {
    const QByteArray id = "<Profi_ID>9</Profi_ID>";
    const struct {
        const char* Name;
        QByteArray Contents;
        QString (*Error)(const QString& path); // nullptr: read
        QString Profi_ID{};                    // read: the text of "Profi_ID"
    } cases[] = {
        {"1,048,575 root children (4 MiB)", Pargen(QByteArray("<a/>").repeated(1048575)),
         Guard_Message},
        {"2,000 root children", Pargen(QByteArray("\n<a/>").repeated(2000)),
         [](const QString& p) { return Bound_Message(p, 1026); }},
        {"rows of 32 attributes up to 1 MiB",
         Pargen(("\n<r" + Attributes(32) + "/>").repeated(2000)),
         [](const QString& p) { return Bound_Message(p, 1026); }},
        {"rows of 32 attributes up to 32 MiB",
         Pargen(("\n<r" + Attributes(32) + "/>").repeated(64000)), Guard_Message},
        {"33 attributes", Pargen("\n<r" + Attributes(33) + "/>"),
         [](const QString& p) {
             return Xml_Message(p, QStringLiteral("The element \"r\" holds more than 32 "
                                                  "attributes (line 2)"));
         }},
        {"nesting 100,000 deep",
         QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000),
         [](const QString& p) {
             return Xml_Message(
                 p, QStringLiteral("Elements are nested deeper than 64 levels (line 1)"));
         }},
        {"28 MiB of comments", Pargen(QByteArray("<!---->").repeated(4 << 20) + id), Guard_Message},
        {"1,000,000 bytes of comments", Pargen("<!--" + QByteArray(1000000, 'c') + "-->" + id),
         nullptr, QStringLiteral("9")},
        {"one 32 MiB text", Pargen("<Profi_ID>" + QByteArray(32 << 20, '7') + "</Profi_ID>"),
         Guard_Message},
        {"one 1,000,000-byte text", Pargen("<Profi_ID>" + QByteArray(1000000, '7') + "</Profi_ID>"),
         nullptr, QString(1000000, QLatin1Char('7'))},
        {"100,000 elements inside a value are left out, and it holds no text",
         Pargen("<Profi_ID>9" + QByteArray("<a/>").repeated(100000) + "</Profi_ID>" + id), nullptr,
         QString()},
        {"1,023 elements beside the named one",
         Pargen(QByteArray("<Note/>").repeated(500) + id + QByteArray("<Note/>").repeated(523)),
         nullptr, QStringLiteral("9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const QString path = dir.Write(QStringLiteral("pargen.xml"), c.Contents);
        plat::Xml_Tree tree;
        QString error;
        const bool read = shell::Pargen_Load_Tree(path, tree, &error);
        if (c.Error) {
            EXPECT_FALSE(read);
            EXPECT_EQ(error, c.Error(path));
            continue;
        }
        ASSERT_TRUE(read) << error.toStdString();
        QString why;
        EXPECT_EQ(shell::Pargen_File_Key_Text(path, QStringLiteral("Profi_ID"), &why),
                  c.Profi_ID.isNull() ? std::nullopt : std::optional<QString>(c.Profi_ID));
        EXPECT_EQ(why, QString());
    }
}

// The one file every reader refuses: the readers of the windows, the main window, the ping,
// Define Offset, the compile, the description-file writers and the object map all stop with
// the reader's message, each in its own words around it.
TEST(PargenReader, EveryReaderStopsWithTheReadersMessage) {
    TempDir dir;
    const QString path = dir.Write(QStringLiteral("pargen.xml"),
                                   Pargen(QByteArray("\n<BACnet_Type/>").repeated(1025)));
    const QString message = Bound_Message(path, 1026);
    const QString compile = shell::LT(1243).arg(message);
    auto what = [](auto&& call) -> QString {
        try {
            call();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("<no error>");
    };
    QString error;

    shell::TPargen_Fields fields;
    EXPECT_EQ(shell::Pargen_Load(path, 7, fields, &error), shell::TPargen_Load::Malformed);
    EXPECT_EQ(error, message);

    EXPECT_EQ(shell::Pargen_File_Key_Text(path, QStringLiteral("BACnet_Type"), &error),
              std::nullopt);
    EXPECT_EQ(error, message);

    shell::Reset_App_State();
    shell::App().File_Pargen = path;
    EXPECT_EQ(what([] { shell::Get_Type_BACnet(); }), message);
    shell::Reset_App_State();

    error.clear();
    EXPECT_EQ(shell::Ping_Proposed_Address(dir.Path(), &error), std::nullopt);
    EXPECT_EQ(error, message);

    profibus::TDef_Offset_Sizes sizes;
    error.clear();
    EXPECT_FALSE(profibus::Read_Def_Offset_Sizes(path, 4, sizes, &error));
    EXPECT_EQ(error, message);

    EXPECT_EQ(what([&] { compiler::Load_Pargen(path); }), compile);

    error.clear();
    EXPECT_EQ(compiler::Read_GSD_Byte_Counts(dir.Path(), &error), std::nullopt);
    EXPECT_EQ(error, compile);

    error.clear();
    EXPECT_EQ(compiler::Read_GSDML_Network(dir.Path(), &error), std::nullopt);
    EXPECT_EQ(error, compile);

    EXPECT_EQ(what([&] { tables::BACnet_Name_Length(path); }), message);
}

// What the window would write beyond the guard is refused, the old file kept: the program
// never writes a pargen.xml it cannot read back.
TEST(PargenReader, SaveBeyondTheGuardIsRefusedAndKeepsTheOldFile) {
    TempDir dir;
    const QString path = dir.File(QStringLiteral("pargen.xml"));
    shell::TPargen_Fields fields = shell::Pargen_File_Defaults(15);
    fields.Set_Text(QStringLiteral("E_TLS_Client_Cert"), QStringLiteral("A"));
    QString error;
    ASSERT_TRUE(shell::Pargen_Save(path, 15, fields, &error)) << error.toStdString();
    const QByteArray old = dir.Read(QStringLiteral("pargen.xml"));
    // Filled to the guard exactly, the file is written and read back whole.
    const qsizetype room = 1024 * 1024 - old.size() + 1;
    fields.Set_Text(QStringLiteral("E_TLS_Client_Cert"), QString(room, QLatin1Char('A')));
    ASSERT_TRUE(shell::Pargen_Save(path, 15, fields, &error)) << error.toStdString();
    EXPECT_EQ(
        shell::Pargen_File_Key_Text(path, QStringLiteral("TLS_Client_Auth_Certificate"), &error),
        QString(room, QLatin1Char('A')));
    // One byte more is refused.
    fields.Set_Text(QStringLiteral("E_TLS_Client_Cert"), QString(room + 1, QLatin1Char('A')));
    const QByteArray full = dir.Read(QStringLiteral("pargen.xml"));
    EXPECT_FALSE(shell::Pargen_Save(path, 15, fields, &error));
    EXPECT_EQ(error,
              shell::LT(1273).arg(path, QStringLiteral("1048577"), QStringLiteral("1048576")));
    EXPECT_EQ(dir.Read(QStringLiteral("pargen.xml")), full);
}

} // namespace
