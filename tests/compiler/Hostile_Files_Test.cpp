// Every kind of XML file the program reads, through its own reader (the compile, the network
// store, the start-up's settings reading), in hostile shapes and three encodings (UTF-8, UTF-16
// with its byte-order mark, windows-1252 declared): each is refused with its message or read.
// The shapes stand first inside the root, from line 2: a flood of empty root children just past
// the root's bound, rows of 64 attributes, a run of comments and one long text (just under and
// just over the guard where it is 1 MiB, a megabyte where it is larger), one row of 100,000
// attributes, and an element name of 5,000 letters S with caron (byte 0x8A in windows-1252).
// A slave of the network file holds 240 notes more, on line 2, past the 256 elements its slave
// may hold.
#include "Compile_Fixture.h"
#include "compiler/UProfinetXML.h"
#include "compiler/Usavebincc.h"
#include "platform/XmlDoc.h"
#include "profibus/UDefOffset_Store.h"
#include "profibus/UPROFI_Network_Store.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "support/Code_Units.h"
#include "support/Harness_Run.h"
#include "support/ScriptedDialogs.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::Unit_Bytes;

using namespace compiler_test;
using testing_support::ScriptedDialogs;

constexpr qint64 Hostile_MiB = 1024 * 1024;

// How a kind's file is read.
enum class THostile_Reader { Compile, Network, Settings };

// A kind of file: its name, the reader and device type that read it, its base (a file that
// reads), the element holding the flood of root children and its bound.
struct THostile_Kind {
    const char* Label;
    const char* File;
    THostile_Reader Reader;
    int Device_Type;
    qint64 Guard;
    int Root_Bound; // the root's children at most
    shell::TFile_Item Root_Items;
};

const THostile_Kind Hostile_Kinds[] = {
    {"pargen.xml, compile", "pargen.xml", THostile_Reader::Compile, 2, Hostile_MiB, 1024,
     shell::TFile_Item::Elements},
    {"Profi_Opt.xml, compile", "Profi_Opt.xml", THostile_Reader::Compile, 2, Hostile_MiB, 64,
     shell::TFile_Item::Elements},
    {"Profi_Opt.xml, network", "Profi_Opt.xml", THostile_Reader::Network, 2, Hostile_MiB, 64,
     shell::TFile_Item::Elements},
    {"Net_Profi.xml, network", "Net_Profi.xml", THostile_Reader::Network, 2, 112 * Hostile_MiB, 127,
     shell::TFile_Item::Slaves},
    {"MQTT_Set_Topic.xml, network", "MQTT_Set_Topic.xml", THostile_Reader::Network, 15,
     96 * Hostile_MiB, 64, shell::TFile_Item::Sections},
    {"IEC61850_Variables.xml, network", "IEC61850_Variables.xml", THostile_Reader::Network, 14,
     32 * Hostile_MiB, 127 * 512, shell::TFile_Item::Rows},
    {"BACnet_BDT.xml, compile", "BACnet_BDT.xml", THostile_Reader::Compile, 7, 16 * Hostile_MiB, 10,
     shell::TFile_Item::Rows},
    {"settings file, start-up", "Plendor_ZERADe2Zez.xml", THostile_Reader::Settings, 2, Hostile_MiB,
     64, shell::TFile_Item::Elements},
};

enum class TShape {
    Root_Children,
    Attribute_Rows,
    Comments_Under,
    Comments_Over,
    Text_Under,
    Text_Over,
    Attributes,
    Long_Name,
    Slave_Notes
};

const char* const Hostile_Encodings[] = {"UTF-8", "UTF-16", "windows-1252"};

// The configuration of a kind, its file in the base form (UTF-8, no declaration).
void Hostile_Base(const THostile_Kind& k, const TConf& conf) {
    TKeys keys = Full_Pargen();
    if (k.Device_Type == 7)
        keys.emplace_back(QStringLiteral("BACnet_EN_BBMD"), QStringLiteral("1"));
    conf.Pargen(keys);
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave s;
    s.id = 3;
    s.numOut = 2;
    s.slots_ = {Gsd_Slot(1)};
    conf.Net({s});
    conf.Opt(QStringLiteral("30"), QStringLiteral("10"));
    const QByteArray file(k.File);
    if (file == "MQTT_Set_Topic.xml" || file == "IEC61850_Variables.xml")
        conf.Write(QString::fromLatin1(k.File), profibus::Build_Rule_File({}, k.Device_Type));
    else if (file == "BACnet_BDT.xml")
        conf.Write(QStringLiteral("BACnet_BDT.xml"),
                   "<BACnet_BDT><row Enable=\"Y\" IP_Address=\"10.0.0.1\" "
                   "SubNet_Mask=\"255.0.0.0\" Port=\"47808\"/></BACnet_BDT>");
    else if (k.Reader == THostile_Reader::Settings)
        conf.Write(QString::fromLatin1(k.File),
                   "<Conf_Settings><Settings><IP_ADDRESS>1.1.1.1</IP_ADDRESS></Settings>"
                   "</Conf_Settings>");
}

// The text in an encoding, the declaration (when one is written) on the document's first line.
QByteArray Hostile_Encoded(int encoding, const QString& text) {
    if (encoding == 0) return text.toUtf8();
    const QString declaration =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(Hostile_Encodings[encoding]);
    if (encoding == 1) {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return encoder(declaration + text);
    }
    QStringEncoder encoder(Hostile_Encodings[encoding]);
    const QByteArray body = encoder(text);
    EXPECT_FALSE(encoder.hasError());
    return declaration.toLatin1() + body;
}

// The file with `inside` put first inside the root, on a line of its own (line 2 when the root
// starts the file).
QString Hostile_Inside(QString base, const QString& inside) {
    if (base.startsWith(QLatin1String("<?xml"))) base.remove(0, base.indexOf(u'>') + 1);
    while (!base.isEmpty() && base[0].isSpace())
        base.remove(0, 1);
    const qsizetype end = base.indexOf(u'>');
    if (base[end - 1] == u'/') { // an empty root: opened and closed
        const QString name = base.mid(1, end - 1).section(u' ', 0, 0).remove(u'/');
        base = base.left(end - 1) + QStringLiteral("></") + name + u'>' + base.mid(end + 1);
        return base.insert(base.indexOf(u'>') + 1, QLatin1Char('\n') + inside);
    }
    return base.insert(end + 1, QLatin1Char('\n') + inside);
}

QString Hostile_Attribute_Names(int count, int width) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += QStringLiteral(" a%1=\"\"").arg(i, width, 36, QLatin1Char('0'));
    return out;
}

// The file of a shape in an encoding, of about `target` bytes for a run of comments or a text.
QByteArray Hostile_File(const QString& base, TShape shape, int encoding, qint64 target) {
    const int unit = encoding == 1 ? 2 : 1;
    switch (shape) {
    case TShape::Root_Children:
    case TShape::Attribute_Rows:
    case TShape::Attributes:
    case TShape::Long_Name:
        break;
    case TShape::Comments_Under:
    case TShape::Comments_Over: {
        const QString comment =
            QStringLiteral("<!--") + QString(56, u'c') + QStringLiteral("-->\n");
        const qint64 room =
            (target - Hostile_Encoded(encoding, Hostile_Inside(base, {})).size()) / unit;
        const qint64 n =
            shape == TShape::Comments_Under ? room / comment.size() : room / comment.size() + 1;
        return Hostile_Encoded(encoding, Hostile_Inside(base, comment.repeated(n)));
    }
    case TShape::Text_Under:
    case TShape::Text_Over: {
        const qint64 room =
            (target - Hostile_Encoded(encoding, Hostile_Inside(base, {})).size()) / unit;
        return Hostile_Encoded(encoding, Hostile_Inside(base, QString(room, u't')));
    }
    case TShape::Slave_Notes: { // last in the slave, on line 2
        QString file = base;
        const QString notes = QLatin1Char('\n') + QStringLiteral("<Note/>").repeated(240);
        return Hostile_Encoded(encoding, file.insert(file.indexOf(u"</Device>"), notes));
    }
    }
    return {};
}

struct THostile_Outcome {
    bool Read = false;
    QString Error;
};

// The kind's reader on the configuration; for the settings file the start-up, whose warning
// is expected when `refusal` is set (the settings taken are then the defaults).
THostile_Outcome Hostile_Read(const THostile_Kind& k, const TConf& conf, const QString& refusal) {
    THostile_Outcome out;
    shell::Set_Device_Type(k.Device_Type);
    if (k.Reader == THostile_Reader::Compile) {
        std::vector<compiler::TBank_File> files;
        const compiler::TCompile_Result r =
            compiler::Compile_Images(conf.Dir(), k.Device_Type, files);
        out.Read = r.ok;
        out.Error = r.error;
    } else if (k.Reader == THostile_Reader::Network) {
        profibus::TNetwork_Store store;
        out.Read = profibus::Carica_XML(store, profibus::TNetwork_Files::In_Folder(conf.Dir()),
                                        k.Device_Type, &out.Error);
    } else {
        shell::Reset_App_State();
        {
            ScriptedDialogs dialogs;
            if (!refusal.isEmpty())
                dialogs.Expect(plat::TMsgKind::Warning, shell::LT(1148) + u'\n' + refusal);
            shell::Start_Up_State(conf.Dir());
        }
        out.Read = shell::App().Device_IP_Address == QLatin1String("1.1.1.1");
        out.Error = out.Read ? QString() : refusal;
    }
    return out;
}

// The file's contents in a shape.
QString Hostile_Inside_Of(const THostile_Kind& k, TShape shape) {
    switch (shape) {
    case TShape::Root_Children:
        return QStringLiteral("<x/>").repeated(k.Root_Bound + 1);
    case TShape::Attribute_Rows:
        return ("<row" + Hostile_Attribute_Names(64, 2) + "/>\n").repeated(3);
    case TShape::Attributes:
        return "<row" + Hostile_Attribute_Names(100000, 4) + "/>";
    case TShape::Long_Name:
        return QLatin1Char('<') + QString(5000, QChar(0x160)) + QStringLiteral("/>");
    default:
        return {};
    }
}

// The message of the kind's reader for a file that is no valid XML, `why` as the parser says.
QString Hostile_Invalid(const THostile_Kind& k, const QString& path, const QString& why) {
    const QString parse = QStringLiteral("File \"%1\" is not valid XML: %2");
    const QString store = QStringLiteral("Error!! Not a valid XML file: \"%1\": %2");
    const QString compile = QStringLiteral("Error in a configuration file: ");
    const QByteArray file(k.File);
    if (k.Reader == THostile_Reader::Network) return store.arg(path, why);
    if (k.Reader == THostile_Reader::Settings) return parse.arg(path, why);
    return compile + (file == "Profi_Opt.xml" ? store : parse).arg(path, why);
}

// The message for a file past its guard, and for a root holding too many children.
QString Hostile_Guard(const THostile_Kind& k, const QString& path) {
    const QString guard =
        QStringLiteral("Cannot read file \"%1\": the file is larger than %2 bytes, the most the "
                       "program reads of a file of its kind (a guard against damaged files)")
            .arg(path)
            .arg(k.Guard);
    return k.Reader == THostile_Reader::Compile ? "Error in a configuration file: " + guard : guard;
}

QString Hostile_Bound(const THostile_Kind& k, const QString& path, const QString& root) {
    if (QByteArray(k.File) == "Net_Profi.xml") // the slaves are counted, one in the base
        return QStringLiteral(
                   "Error!! The network holds %1 slaves; at most 127 are allowed in file \"%2\"")
            .arg(k.Root_Bound + 2)
            .arg(path);
    // The compile names the table file by its name, the files it shares with the store by path.
    const bool name = QByteArray(k.File) == "BACnet_BDT.xml";
    const QString bound =
        QStringLiteral("%1, element \"%2\", line 2: more %3 than the file may hold (at most %4).")
            .arg(name ? QString::fromLatin1(k.File) : path, root, shell::Item_Text(k.Root_Items))
            .arg(k.Root_Bound);
    return k.Reader == THostile_Reader::Compile ? "Error in a configuration file: " + bound : bound;
}

// What the reader does with a shape in an encoding, decided by hand: empty when the file is read.
QString Hostile_Expected(const THostile_Kind& k, TShape shape, int encoding, const QString& path,
                         const QString& root) {
    const bool smallGuard = k.Guard == Hostile_MiB;
    switch (shape) {
    case TShape::Root_Children:
        return Hostile_Bound(k, path, root);
    case TShape::Attribute_Rows:
        return Hostile_Invalid(
            k, path, QStringLiteral("The element \"row\" holds more than 32 attributes (line 2)"));
    case TShape::Comments_Under: // read: just under a guard of 1 MiB, or a megabyte
    case TShape::Text_Under:
        return {};
    case TShape::Comments_Over: // past a guard of 1 MiB; a megabyte under a larger one is read
    case TShape::Text_Over:
        return smallGuard ? Hostile_Guard(k, path) : QString();
    case TShape::Attributes:
        // 100,000 attributes of nine characters: 900 KB, twice as much in UTF-16, past a guard
        // of 1 MiB.
        if (smallGuard && encoding == 1) return Hostile_Guard(k, path);
        return Hostile_Invalid(
            k, path, QStringLiteral("The element \"row\" holds more than 32 attributes (line 2)"));
    case TShape::Long_Name:
        return Hostile_Invalid(k, path,
                               QStringLiteral("A name is longer than 4096 characters (line 2)"));
    case TShape::Slave_Notes: // refused at the 257th child, not counted as the slaves are
        return path + QStringLiteral(", element \"Device\", line 2: more elements than the file "
                                     "may hold (at most 256).");
    }
    return {};
}

const char* const Hostile_Shape_Names[] = {
    "root children just past the bound", "rows of 64 attributes",
    "comments just under the guard",     "comments just over the guard",
    "a text just under the guard",       "a text just over the guard",
    "one row of 100,000 attributes",     "an element name of 5,000 letters S with caron",
    "a slave of 240 notes more"};

class HostileFiles : public ::testing::Test {
  protected:
    void TearDown() override {
        shell::Set_Device_Type(2);
        shell::Reset_App_State();
        shell::Load_Default_Texts();
    }
};

TEST_F(HostileFiles, EveryKindRefusesOrReadsEveryShapeInEveryEncoding) {
    for (const THostile_Kind& k : Hostile_Kinds) {
        for (int shape = 0; shape <= static_cast<int>(TShape::Slave_Notes); ++shape) {
            if (shape == static_cast<int>(TShape::Slave_Notes) &&
                k.Root_Items != shell::TFile_Item::Slaves)
                continue; // a slave is the network file's alone
            for (int encoding = 0; encoding < 3; ++encoding) {
                const std::string at = std::string(k.Label) + ", " + Hostile_Shape_Names[shape] +
                                       ", " + Hostile_Encodings[encoding];
                SCOPED_TRACE(at);
                TConf conf;
                Hostile_Base(k, conf);
                const QString name = QString::fromLatin1(k.File);
                const QString path = conf.Dir() + u'/' + name;
                const QString base = QString::fromUtf8(conf.Read(name));
                const auto s = static_cast<TShape>(shape);
                const QString inside = Hostile_Inside_Of(k, s);
                // A megabyte under a guard above 1 MiB; just under or over one of 1 MiB.
                const qint64 target = k.Guard > Hostile_MiB ? Hostile_MiB
                                      : (s == TShape::Comments_Under || s == TShape::Text_Under)
                                          ? k.Guard - 256
                                          : k.Guard + 256;
                const QByteArray bytes =
                    inside.isEmpty() ? Hostile_File(base, s, encoding, target)
                                     : Hostile_Encoded(encoding, Hostile_Inside(base, inside));
                const bool under = s == TShape::Comments_Under || s == TShape::Text_Under;
                const bool over = s == TShape::Comments_Over || s == TShape::Text_Over;
                if (under) {
                    ASSERT_LE(bytes.size(), k.Guard);
                }
                if (over && k.Guard == Hostile_MiB) {
                    ASSERT_GT(bytes.size(), k.Guard);
                }
                conf.Write(name, bytes);
                const QString root =
                    base.mid(base.indexOf(u'<', base.indexOf(u"?>") + 1) + 1)
                        .section(QRegularExpression(QStringLiteral("[ />]")), 0, 0);
                const QString expected = Hostile_Expected(k, s, encoding, path, root);
                const THostile_Outcome o = Hostile_Read(k, conf, expected);
                EXPECT_EQ(o.Read, expected.isEmpty()) << o.Error.toStdString();
                EXPECT_EQ(o.Error.toStdString(), expected.toStdString());
            }
        }
    }
}

// The compile of a Profi_Opt.xml in UTF-16 or UTF-32 whose WD_Fact1, on line 3, holds a unit
// that is no text exits non-zero, naming the file and the line, and writes nothing; with a
// character past U+FFFF in its place the file is read.
TEST_F(HostileFiles, TheCompileRefusesADamagedUtf16OrUtf32FileAtItsLine) {
    const std::u16string head16 = u"<PROFIBUS_OPTIONS>\n<WD_Time>\n<WD_Fact1>3";
    const std::u32string head32 = U"<PROFIBUS_OPTIONS>\n<WD_Time>\n<WD_Fact1>3";
    const std::u16string tail16 =
        u"0</WD_Fact1><WD_Fact2>10</WD_Fact2></WD_Time>\n</PROFIBUS_OPTIONS>";
    const std::u32string tail32 =
        U"0</WD_Fact1><WD_Fact2>10</WD_Fact2></WD_Time>\n</PROFIBUS_OPTIONS>";
    const struct {
        const char* Label;
        QByteArray Data;
        const char* Encoding; // nullptr: read
    } cases[] = {
        {"a lone surrogate, UTF-16LE with its mark",
         Unit_Bytes(u"\uFEFF" + head16 + u"\xD800" + tail16, false), "UTF-16LE"},
        {"0x110000, UTF-32LE with its mark",
         Unit_Bytes(U"\uFEFF" + head32 + U"\x110000" + tail32, false), "UTF-32LE"},
        {"0x110000, UTF-32BE", Unit_Bytes(head32 + U"\x110000" + tail32, true), "UTF-32BE"},
        {"a comment of a surrogate pair, UTF-16BE",
         Unit_Bytes(head16 + u"<!--\xD83D\xDE00-->" + tail16, true), nullptr},
    };
    for (const auto& c : cases) {
        TConf conf;
        One_Slave_Conf(conf);
        conf.Write(QStringLiteral("Profi_Opt.xml"), c.Data);
        const auto r = testing_support::Run_Harness({QStringLiteral("compile"),
                                                     QStringLiteral("--device-type"),
                                                     QStringLiteral("2"), conf.Dir()});
        if (!c.Encoding) {
            EXPECT_EQ(r.Code, 0) << c.Label << ": " << r.Err.toStdString();
            // The watchdog factors of the slave at address 3, in its Set_Prm: 30 and 10.
            constexpr int watchdog = 2048 + 2560 + 2;
            EXPECT_EQ(conf.Read(QStringLiteral("bin/bank.bin")).mid(watchdog, 2), Bytes({30, 10}))
                << c.Label;
            continue;
        }
        EXPECT_NE(r.Code, 0) << c.Label;
        EXPECT_EQ(r.Err.toStdString(),
                  QStringLiteral("Error in a configuration file: Error!! Not a valid XML file: "
                                 "\"%1/Profi_Opt.xml\": The document holds bytes that are no "
                                 "valid \"%2\" text (line 3)\n")
                      .arg(conf.Dir(), QLatin1String(c.Encoding))
                      .toStdString())
            << c.Label;
        EXPECT_TRUE(r.Out.isEmpty()) << c.Label << ": " << r.Out.toStdString();
        EXPECT_FALSE(conf.Exists(QStringLiteral("bin"))) << c.Label;
    }
}

// --- The names of Net_Profi.xml --------------------------------------------------------------

// Every reader of Net_Profi.xml.
enum class TNet_Reader { Store, Compile, Def_Offset, Gsdml };
const char* const Net_Reader_Names[] = {"network store", "compile", "Define Offset",
                                        "GSDML writer"};
// The elements holding a name, on lines 2 to 5 of the file.
const char* const Net_Names[] = {"Name_GSD", "Model_N", "Vendor_N", "Desc_Mod"};

// A network of one slave whose name `element` (an index of Net_Names) is `length` characters
// long, each of its names on a line of its own.
QString Net_With_Name(int element, int length) {
    const QString name(length, QLatin1Char('n'));
    TSlave s;
    s.id = 3;
    s.numOut = 2;
    if (element == 0) s.gsd = name;
    s.slots_ = {Manual_Slot(element == 3 ? name : QStringLiteral("D"), {0x21})};
    QString file = "<NETWORK_PROFIBUS>" + s.Xml() + "</NETWORK_PROFIBUS>";
    if (element == 1) file.replace("<Model_N>Model<", "<Model_N>" + name + '<');
    if (element == 2) file.replace("<Vendor_N>Vendor<", "<Vendor_N>" + name + '<');
    for (const char* e : Net_Names)
        file.replace(QStringLiteral("<%1>").arg(e), QStringLiteral("\n<%1>").arg(e));
    return file;
}

THostile_Outcome Net_Read(TNet_Reader reader, const TConf& conf) {
    THostile_Outcome out;
    shell::Set_Device_Type(2);
    switch (reader) {
    case TNet_Reader::Store: {
        profibus::TNetwork_Store store;
        out.Read = profibus::Carica_XML(store, profibus::TNetwork_Files::In_Folder(conf.Dir()), 2,
                                        &out.Error);
        break;
    }
    case TNet_Reader::Compile: {
        std::vector<compiler::TBank_File> files;
        const compiler::TCompile_Result r = compiler::Compile_Images(conf.Dir(), 2, files);
        out.Read = r.ok;
        out.Error = r.error;
        break;
    }
    case TNet_Reader::Def_Offset: {
        std::vector<profibus::TSlave_DN> slaves;
        out.Read = profibus::Load_Slave_DN(conf.Dir() + QStringLiteral("/Net_Profi.xml"), slaves,
                                           &out.Error);
        break;
    }
    case TNet_Reader::Gsdml:
        out.Read = compiler::Read_GSDML_Network(conf.Dir(), &out.Error).has_value();
        break;
    }
    return out;
}

// What a reader does with a name of `length` characters, decided by hand: empty when it reads
// the file. The compile and the GSDML writer name the file by its name, the others by its path.
QString Net_Expected(TNet_Reader reader, int element, int length, const QString& path) {
    const bool byName = reader == TNet_Reader::Compile || reader == TNet_Reader::Gsdml;
    if (length > 4096)
        return QStringLiteral("%1%2, element \"%3\", line %4: more characters than the file may "
                              "hold (at most 4096).")
            .arg(QLatin1String(byName ? "Error in a configuration file: " : ""),
                 byName ? QStringLiteral("Net_Profi.xml") : path,
                 QString::fromLatin1(Net_Names[element]), QString::number(element + 2));
    if (element == 0 && reader == TNet_Reader::Compile) // no GSD file has a name of 4,096
        return "PROFIBUS slave 3: the GSD file \"" + QString(80, QLatin1Char('n')) + QChar(0x2026) +
               "\" is missing from the GSD_File folder of the configuration.";
    return {};
}

// The names of Net_Profi.xml hold at most 4,096 characters: every reader of the file reads a
// name of 4,096 and refuses one of 4,097, naming the file, the element, the line of its end and
// the bound, in each encoding.
TEST_F(HostileFiles, NetworkNamesPastTheirBoundAreRefusedByEveryReader) {
    for (int element = 0; element < 4; ++element) {
        for (const int length : {4096, 4097}) {
            for (int encoding = 0; encoding < 3; ++encoding) {
                TConf conf;
                conf.Pargen(Full_Pargen());
                conf.Gsd(QStringLiteral("sync_freeze.gsd"));
                conf.Opt(QStringLiteral("30"), QStringLiteral("10"));
                conf.Net_Raw(Hostile_Encoded(encoding, Net_With_Name(element, length)));
                const QString path = conf.Dir() + QStringLiteral("/Net_Profi.xml");
                for (int r = 0; r < 4; ++r) {
                    SCOPED_TRACE(std::string(Net_Names[element]) + " of " + std::to_string(length) +
                                 ", " + Hostile_Encodings[encoding] + ", " + Net_Reader_Names[r]);
                    const auto reader = static_cast<TNet_Reader>(r);
                    const QString expected = Net_Expected(reader, element, length, path);
                    const THostile_Outcome o = Net_Read(reader, conf);
                    EXPECT_EQ(o.Read, expected.isEmpty());
                    EXPECT_EQ(o.Error.toStdString(), expected.toStdString());
                }
            }
        }
    }
}

} // namespace
