// Net_Profi.xml is read once per compile: every step after the first reads the copy the first
// one loaded, and a file that cannot be parsed is reported by the first step that reads it,
// with the message of every configuration file.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"
#include "compiler/Usavebincc_CANopen.h"
#include "compiler/Usavebincc_State.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/FileIO.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace compiler;
using namespace compiler_test;

namespace {

const QByteArray Malformed = "<NETWORK_PROFIBUS><Device><ID>3</ID></NETWORK_PROFIBUS>";

// The message a compile gives for Net_Profi.xml holding `data`: the parser's own message as
// the XML reader of every configuration file reports it.
QString Unreadable_Net_Message(const TConf& conf, const QByteArray& data) {
    plat::Xml_Tree doc;
    QString why;
    EXPECT_FALSE(plat::Xml_Parse(data, doc, &why));
    const QString path = plat::Join_Path(conf.Dir(), QStringLiteral("Net_Profi.xml"));
    return Compiler_Text(Txt_Cannot_Read)
        .arg(QStringLiteral("File \"%1\" is not valid XML: %2").arg(path, why));
}

// The station table of One_Slave_Conf at 0x69200 with master 1, decoded by hand: the master's
// record, slave 3's record (kind 4, minimum slave interval 1, its three blocks), then Set_Prm
// (status 0x88, watchdog 30 and 10, 11, ident 0x1234, 0), Chk_Cfg of module 1 (0x11, 0x11) and
// two output bytes.
QByteArray One_Slave_Table() {
    QByteArray want(2560, '\0');
    want[1 * 20] = 1;
    const QByteArray record =
        Bytes({4,    0,    0,    0,    0, 0, 1, 0, // kind .. min slave interval
               0x00, 0x92, 0x06, 0x00,             // Set_Prm at 0x69200
               0x08, 0x92, 0x06, 0x00,             // Chk_Cfg at 0x69208
               0x0B, 0x92, 0x06, 0x00});           // outputs at 0x6920B
    want.replace(3 * 20, 20, record);
    want += Bytes({7, 0x88, 30, 10, 11, 0x12, 0x34, 0, 2, 0x11, 0x11, 2, 0, 0});
    return want;
}

QByteArray Station_Table(TCompile_State& s) {
    TByte_Writer dest(QStringLiteral("bank.bin"), 100000 - 2048);
    Compile_Profi_Network(s, 1, 0x69200, dest);
    return dest.Data();
}

// A step that reads the network file before the station table does, and the device type it
// runs for.
struct TFirst_Reader {
    const char* name;
    int dt;
    std::function<void(TCompile_State&)> step;
};

TEST(NetworkReadOnce, LaterStepsUseTheCopyTheFirstStepLoaded) {
    const TFirst_Reader cases[] = {
        {"Modbus address map of the header", 1, [](TCompile_State& s) { Read_Pargen_Banks(s); }},
        {"CANopen slave list", 8, [](TCompile_State& s) { Read_Profi_Dev_List(s); }},
        {"station table of bank.bin before bank2_MK64.bin", 1006,
         [](TCompile_State& s) { Compile_Banks(s); }},
    };
    for (const TFirst_Reader& c : cases) {
        TConf conf;
        One_Slave_Conf(conf);
        TCompile_State s(conf.Dir(), c.dt);
        c.step(s);
        // The file changes on disk after the first step has read it: the compile goes on with
        // what it read.
        conf.Net_Raw(Malformed);
        EXPECT_EQ(Station_Table(s), One_Slave_Table()) << c.name;

        TCompile_State fresh(conf.Dir(), c.dt);
        try {
            Station_Table(fresh);
            ADD_FAILURE() << c.name << ": a new compile reads the changed file";
        } catch (const TCompile_Error& e) {
            EXPECT_EQ(e.Text(), Unreadable_Net_Message(conf, Malformed)) << c.name;
        }
    }
}

// The same network written in other forms that XML allows gives the same station table: the
// slave's address through character references or split by a comment, and the file with a
// declaration, a byte-order mark, line breaks and indentation.
TEST(NetworkReadOnce, WrittenFormsOfOneFileGiveOneTable) {
    struct TForm {
        const char* name;
        QByteArray from, to; // replaced once in the file One_Slave_Conf writes
    };
    const TForm forms[] = {
        {"decimal reference", "<ID>3</ID>", "<ID>&#51;</ID>"},
        {"hexadecimal reference", "<ID>3</ID>", "<ID>&#x33;</ID>"},
        {"comment inside the text", "<ID>3</ID>", "<ID><!-- address -->3</ID>"},
        {"declaration, mark and layout", "<NETWORK_PROFIBUS><Device>",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<NETWORK_PROFIBUS>\r\n"
         "  <Device>\r\n    "},
        {"blanks inside tags", "<Mod_Conf_readed_from_Dev>0</Mod_Conf_readed_from_Dev>",
         "<Mod_Conf_readed_from_Dev >0</Mod_Conf_readed_from_Dev\t>"},
    };
    for (const TForm& f : forms) {
        TConf conf;
        One_Slave_Conf(conf);
        QByteArray net = conf.Read(QStringLiteral("Net_Profi.xml"));
        ASSERT_EQ(net.count(f.from), 1) << f.name;
        conf.Net_Raw(net.replace(f.from, f.to));
        TCompile_State s(conf.Dir(), 2);
        try {
            EXPECT_EQ(Station_Table(s), One_Slave_Table()) << f.name;
        } catch (const TCompile_Error& e) {
            ADD_FAILURE() << f.name << ": " << e.Text().toStdString();
        }
    }
}

// An unreadable Net_Profi.xml ends the compile with its message from whichever step reads it
// first; a step that fails earlier on another file keeps its own message.
TEST(NetworkReadOnce, AnUnreadableFileIsReportedByTheFirstStepThatReadsIt) {
    struct TCase {
        int dt;
        bool pargen;
        bool netMessage; // else the message of the missing pargen.xml
    };
    const TCase cases[] = {
        {0, true, true},   {1, true, true},
        {2, true, true},   {6, true, true},
        {8, true, true},   {11, true, true},
        {13, true, true},  {1006, true, true},
        {1, false, false}, {2, false, false},
        {6, false, false}, {8, false, true}, // the CANopen slave list is read before pargen.xml
        {11, false, true},                   // so are the CAN frames
        {13, false, true},
    };
    // An unclosed element, a document type declaration (refused before parsing), a closing tag
    // that does not match, an undefined entity, a second root and a character XML cannot hold.
    const QByteArray files[] = {
        Malformed,
        "<!DOCTYPE n [<!ENTITY e \"3\">]><NETWORK_PROFIBUS/>",
        "<NETWORK_PROFIBUS><Device><ID>3</Id></Device></NETWORK_PROFIBUS>",
        "<NETWORK_PROFIBUS><Device><ID>&three;</ID></Device></NETWORK_PROFIBUS>",
        "<NETWORK_PROFIBUS/><NETWORK_PROFIBUS/>",
        "<NETWORK_PROFIBUS><Device><ID>3\x01</ID></Device></NETWORK_PROFIBUS>",
    };
    for (const QByteArray& file : files) {
        for (const TCase& c : cases) {
            TConf conf;
            One_Slave_Conf(conf);
            conf.Net_Raw(file);
            if (!c.pargen) QFile::remove(plat::Join_Path(conf.Dir(), QStringLiteral("pargen.xml")));
            std::vector<TBank_File> out;
            const TCompile_Result r = Compile_Images(conf.Dir(), c.dt, out);
            EXPECT_FALSE(r.ok) << c.dt;
            const QString want =
                c.netMessage ? Unreadable_Net_Message(conf, file) : Compiler_Text(Txt_No_Pargen);
            EXPECT_EQ(r.error, want) << file.constData() << ", device type " << c.dt
                                     << (c.pargen ? "" : " without pargen");
        }
    }
}

} // namespace
