// Named children are looked up by name among their parent's children: an element that a user
// put beside them in a hand-edited file (a note) changes nothing. Each file is read by every
// reader of it (the network store, the image compile, the Define Offset load) with and without
// the extra element, and each reader reads both the same.
#include "Compile_Fixture.h"
#include "compiler/Usavebincc.h"
#include "platform/XmlDoc.h"
#include "profibus/UDefOffset_Store.h"
#include "profibus/UPROFI_Network_Store.h"
#include "shell/ULanguage.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

using namespace compiler_test;

namespace {

enum class TExtra_Reader { Store, Compile, Def_Offset };

// What a reader made of a configuration: everything it read, or its message.
struct TExtra_Reading {
    bool Ok = false;
    QString Error;
    QByteArray Data;
};

TExtra_Reading Read_Store(const TConf& conf, int deviceType) {
    profibus::TNetwork_Store store;
    TExtra_Reading r;
    r.Ok = profibus::Carica_XML(store, profibus::TNetwork_Files::In_Folder(conf.Dir()), deviceType,
                                &r.Error);
    r.Data = profibus::Build_Net_Profi(store.Devices, deviceType) +
             profibus::Build_Rule_File(store.Devices, deviceType) + '|' + store.WD_Fact1.toUtf8() +
             '|' + store.WD_Fact2.toUtf8();
    return r;
}

TExtra_Reading Read_Compile(const TConf& conf, int deviceType) {
    std::vector<compiler::TBank_File> files;
    const compiler::TCompile_Result result =
        compiler::Compile_Images(conf.Dir(), deviceType, files);
    TExtra_Reading r{result.ok, result.error, {}};
    for (const compiler::TBank_File& f : files)
        r.Data += f.Name.toUtf8() + '|' + f.Data + '|';
    return r;
}

TExtra_Reading Read_Def_Offset(const TConf& conf) {
    std::vector<profibus::TSlave_DN> slaves;
    TExtra_Reading r;
    r.Ok =
        profibus::Load_Slave_DN(conf.Dir() + QStringLiteral("/Net_Profi.xml"), slaves, &r.Error) &&
        profibus::Load_Offset_Slave_DN(conf.Dir() + QStringLiteral("/DefOffset.xml"), slaves,
                                       &r.Error);
    r.Data = profibus::Build_Def_Offset(slaves);
    return r;
}

TExtra_Reading Read(TExtra_Reader reader, const TConf& conf, int deviceType) {
    switch (reader) {
    case TExtra_Reader::Store:
        return Read_Store(conf, deviceType);
    case TExtra_Reader::Compile:
        return Read_Compile(conf, deviceType);
    case TExtra_Reader::Def_Offset:
        return Read_Def_Offset(conf);
    }
    return {};
}

// One slave at address 3 with two input and two output bytes, and its options: factors that
// are not the compile's defaults (30 and 10), so a factor read as missing shows.
void Extra_Configuration(const TConf& conf) {
    conf.Pargen(Full_Pargen());
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave s;
    s.id = 3;
    s.numInp = 2;
    s.numOut = 2;
    s.slots_ = {Gsd_Slot(1)};
    conf.Net({s});
    conf.Opt(QStringLiteral("0x1F"), QStringLiteral("0x0B"));
}

const char* const Object_Rows =
    "<BACnet_in_Read><row Data_Type=\"Analog Value\" Eng_Unit=\"62\" ID_PROFIBUS=\"3\" "
    "Position=\"0\" Bit=\"0\" Length=\"2\" Swap=\"N\" Mnemonic=\"Temp\"/></BACnet_in_Read>"
    "<BACnet_in_Write><row Data_Type=\"Binary Value\" Eng_Unit=\"95\" ID_PROFIBUS=\"3\" "
    "Position=\"1\" Bit=\"3\" Length=\"1\" Swap=\"N\" Mnemonic=\"Pump\"/></BACnet_in_Write>";

const char* const Offset_Sides =
    "<ByteIN><row Offset=\"7\" Mnemonic=\"a\"/><row Offset=\"None\" Mnemonic=\"\"/></ByteIN>"
    "<ByteOUT><row Offset=\"2\" Mnemonic=\"\"/><row Offset=\"9\" Mnemonic=\"b\"/></ByteOUT>";

struct TExtra_Case {
    const char* Name;
    int Device_Type;
    const char* File;
    QByteArray Plain; // as the program writes it
    QByteArray Extra; // the same with an element beside the named ones
    std::vector<TExtra_Reader> Readers;
};

const TExtra_Case Extra_Cases[] = {
    {"a note between the watchdog factors",
     2,
     "Profi_Opt.xml",
     "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>0x1F</WD_Fact1><WD_Fact2>0x0B</WD_Fact2></WD_Time>"
     "</PROFIBUS_OPTIONS>",
     "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>0x1F</WD_Fact1><Note/><WD_Fact2>0x0B</WD_Fact2>"
     "</WD_Time></PROFIBUS_OPTIONS>",
     {TExtra_Reader::Store, TExtra_Reader::Compile}},
    {"an element before WD_Time",
     2,
     "Profi_Opt.xml",
     "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>0x1F</WD_Fact1><WD_Fact2>0x0B</WD_Fact2></WD_Time>"
     "</PROFIBUS_OPTIONS>",
     "<PROFIBUS_OPTIONS><Note>set by hand</Note><WD_Time><WD_Fact1>0x1F</WD_Fact1>"
     "<WD_Fact2>0x0B</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>",
     {TExtra_Reader::Store, TExtra_Reader::Compile}},
    {"a note before the object sections",
     7,
     "BACnet_SetAccess.xml",
     QByteArray("<BACnet_to_Modbus>") + Object_Rows +
         "</BACnet_to_Modbus><!--SW_VERSION = 1.201-->\n",
     QByteArray("<BACnet_to_Modbus><Note/>") + Object_Rows +
         "</BACnet_to_Modbus><!--SW_VERSION = 1.201-->\n",
     {TExtra_Reader::Store, TExtra_Reader::Compile}},
    {"a note in a slave's offsets",
     4,
     "DefOffset.xml",
     QByteArray("<Define_Offset><Nodo_DNET ID=\"3\">") + Offset_Sides +
         "</Nodo_DNET></Define_Offset>",
     QByteArray("<Define_Offset><Nodo_DNET ID=\"3\"><Note/>") + Offset_Sides +
         "</Nodo_DNET></Define_Offset>",
     {TExtra_Reader::Compile, TExtra_Reader::Def_Offset}},
};

class ExtraElements : public testing::TestWithParam<TExtra_Case> {};

TEST_P(ExtraElements, AreReadAsTheFileWithoutThem) {
    const TExtra_Case& c = GetParam();
    shell::Load_Default_Texts();
    TConf plain;
    TConf extra;
    Extra_Configuration(plain);
    Extra_Configuration(extra);
    plain.Write(QString::fromLatin1(c.File), c.Plain);
    extra.Write(QString::fromLatin1(c.File), c.Extra);
    for (const TExtra_Reader reader : c.Readers) {
        SCOPED_TRACE(static_cast<int>(reader));
        const TExtra_Reading expected = Read(reader, plain, c.Device_Type);
        ASSERT_TRUE(expected.Ok) << expected.Error.toStdString();
        const TExtra_Reading got = Read(reader, extra, c.Device_Type);
        EXPECT_TRUE(got.Ok) << got.Error.toStdString();
        EXPECT_EQ(got.Data, expected.Data);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ExtraElements, testing::ValuesIn(Extra_Cases),
                         [](const testing::TestParamInfo<TExtra_Case>& param) {
                             std::string name;
                             for (const char* p = param.param.Name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The files are read as written: the compile takes the factors 0x1F and 0x0B into the slave's
// parameter telegram, the store keeps their texts, and the offsets land in bank2.bin.
TEST(ExtraElementsPlain, TheFilesAreReadAsWritten) {
    shell::Load_Default_Texts();
    TConf conf;
    Extra_Configuration(conf);
    const TExtra_Reading store = Read_Store(conf, 2);
    ASSERT_TRUE(store.Ok) << store.Error.toStdString();
    EXPECT_TRUE(store.Data.endsWith("|0x1F|0x0B"));
    std::vector<compiler::TBank_File> files;
    ASSERT_TRUE(compiler::Compile_Images(conf.Dir(), 2, files).ok);
    EXPECT_EQ(files.at(0).Data.mid(2048 + 2560 + 2, 2), Bytes({0x1F, 0x0B}));

    conf.Write(QStringLiteral("DefOffset.xml"), Extra_Cases[3].Plain);
    files.clear();
    ASSERT_TRUE(compiler::Compile_Images(conf.Dir(), 4, files).ok);
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(files[1].Name, QStringLiteral("bank2.bin"));
    const QByteArray map = files[1].Data;
    EXPECT_EQ(map.mid(2 * 7, 2), Bytes({3, 0}));
    EXPECT_EQ(map.mid(1024 + 2 * 2, 2), Bytes({3, 0}));
    EXPECT_EQ(map.mid(1024 + 2 * 9, 2), Bytes({3, 1}));
}

} // namespace
