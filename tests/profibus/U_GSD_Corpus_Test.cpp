// The GSD reader over the corpus of real vendor files (../shared/gsd-corpus, or the folder in
// $PLENDOR_GSD_CORPUS_DIR; skipped when absent). Every file decodes; the facts below were read
// from the files by hand: ident number, number of module blocks and the identifier bytes of one
// module (index = its place among the file's module blocks, from 0).
#include "Gsd_Test_Support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace profibus;

namespace {

struct Corpus_Fact {
    const char* File;
    int Ident;
    int Modules;
    int Index;
    const char* Name; // the module's name
    std::vector<int> Config;
};

void PrintTo(const Corpus_Fact& c, std::ostream* os) {
    *os << c.File;
}

const Corpus_Fact Facts[] = {
    {"AVR_C0DE.GSD", 0xC0DE, 10, 2, "4 Bytes Input", {0x13}},
    {"CP24V1.gsd", 0x4711, 131, 64, "Read 50 Words(InpRegs)", {0xDF, 0xDF, 0xDF, 0xD1}},
    {"EASY4711.gsd", 0x4711, 1, 0, "DIO16", {0x31}},
    {"SI028158.gsd",
     0x8158,
     7,
     4,
     "SIEMENS telegram 353",
     {0xF3, 0xC3, 0xC1, 0xC1, 0xFD, 0x01, 0x61}},
    {"STM32F1002A.gsd", 0x002A, 1, 0, "Servo,A0,DO,DI1,DI2", {0x22, 0x20, 0x20, 0x10, 0x10}},
    {"STM32F411_Profibus.gsd", 0xC0DE, 10, 1, "2 Bytes Input", {0x11}},
    {"TR09AAAB.GSE", 0xAAAB, 6, 5, "TR-Mode Position+Rpm.", {0xF1, 0xD0}},
    {"abb_acs880_pb_slave.gsd",
     0x0959,
     22,
     8,
     "PPO-02, 4 PKW + (2+2+2) PZD",
     {0xF3, 0xF1, 0xF1, 0xF1}},
    {"abb_acs_pb_slave.gsd", 0x0812, 5, 1, "PPO Type 2", {0xF3, 0xF5}},
    {"dummy_compact.gsd", 0x4224, 3, 1, "dummy input module", {0x10}},
    {"dummy_modular.gsd", 0x4224, 3, 0, "fixed module", {0x00}},
    {"eurotherm_tc3001_pbslave.gsd", 0x0536, 1, 0, "TC", {0x55, 0x63}},
    {"janitza_umg96s.gsd", 0x0781, 1, 0, "STD: 62 Word In, 2 Byte Out", {0xC0, 0x01, 0x7D}},
    {"kfc750.gsd", 0x7050, 1, 0, "Fararo PPO5", {0xFF}},
    {"lego0005.gsd", 0x0005, 4, 1, "8 bit Output Module", {0x20}},
    {"mega0004.gsd", 0x0004, 4, 1, "8 bit Output Module", {0x20}},
    {"mock.gsd", 0x1337, 2, 1, "FROBNICATOR PRM Module", {0x30, 0xFF}},
    {"sew_movidrive_pb_slave.gsd", 0x6003, 12, 1, "2 PD   (2 words)         ", {0xF1}},
    {"si0180e0.gsd", 0x80E0, 3, 1, "4DI DC24V", {0x10}},
    {"si02806a.gse", 0x806A, 253, 239, "2 Valves 3/2, 5/2 monost. 2DO", {0x20}},
    {"si0380a7.gsd", 0x80A7, 2, 1, "TSYNC-Diag-Module", {0xC0, 0x00, 0x82}},
    {"siemens_et200m_im153.gsd",
     0x801D,
     111,
     3,
     "6ES7 321-7RD00-0AB0        4DI",
     {0x43, 0x00, 0x00, 0x1F, 0xC1}},
    {"siemens_et200s_im151.gsd", 0x806A, 79, 0, "6ES7 138-4CA00-0AA0 PM-E DC24V", {0x00}},
};

class GsdCorpus : public testing::TestWithParam<Corpus_Fact> {};

TEST_P(GsdCorpus, FactsReadByHand) {
    const Corpus_Fact& fact = GetParam();
    const QString path = gsd_test::Corpus_Dir() + QLatin1Char('/') + QLatin1String(fact.File);
    if (!QFileInfo::exists(path)) GTEST_SKIP() << "GSD corpus not found: " << path.toStdString();
    TGSD_File g;
    g.NameFile_GSD = path;
    ASSERT_EQ(g.Decode_File(), TGSD_Decode_Status::Decoded);
    EXPECT_EQ(g.Ident_Number, fact.Ident);
    ASSERT_EQ(int(g.Modules_List.size()), fact.Modules);
    const TModule& m = g.Modules_List[size_t(fact.Index)];
    EXPECT_EQ(m.Mod_Name, QString::fromLatin1(fact.Name));
    EXPECT_EQ(m.Module_Reference, fact.Index + 1);
    EXPECT_EQ(gsd_test::Bytes(m.Config, 0, m.Len_Config), fact.Config);
    for (const TGSD_Note& n : g.Decode_Notes)
        ADD_FAILURE() << fact.File << ": " << GSD_Note_Text(n).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Gsd, GsdCorpus, testing::ValuesIn(Facts), [](const auto& p) {
    std::string name = p.param.File;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Every GSD file of the folder decodes (files added later included) and is listed above.
TEST(GsdCorpusFolder, EveryFileDecodes) {
    const QDir dir(gsd_test::Corpus_Dir());
    if (!dir.exists()) GTEST_SKIP() << "GSD corpus not found";
    const QStringList files =
        dir.entryList({"*.gsd", "*.gse", "*.GSD", "*.GSE", "*.gsg", "*.gsi"}, QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        TGSD_File g;
        g.NameFile_GSD = dir.filePath(file);
        EXPECT_EQ(g.Decode_File(), TGSD_Decode_Status::Decoded) << file.toStdString();
        EXPECT_FALSE(g.Modules_List.empty()) << file.toStdString();
        const bool listed = std::any_of(std::begin(Facts), std::end(Facts), [&](const auto& f) {
            return file == QLatin1String(f.File);
        });
        EXPECT_TRUE(listed) << file.toStdString() << " has no facts in the table";
    }
}

// A few parameter facts of the largest file, decoded by hand.
TEST(GsdCorpusFolder, LargestFileParameters) {
    const QString path = gsd_test::Corpus_Dir() + QStringLiteral("/si02806a.gse");
    if (!QFileInfo::exists(path)) GTEST_SKIP() << "GSD corpus not found";
    TGSD_File g;
    g.NameFile_GSD = path;
    ASSERT_EQ(g.Decode_File(), TGSD_Decode_Status::Decoded);
    EXPECT_EQ(g.Max_User_Prm_Data_Len, 237);
    EXPECT_EQ(g.PrmList_List.size(), 128u);
    EXPECT_EQ(g.ExtUserPrmData_List.size(), 373u);
    // Module 1: constants 0x34,0x01,0x00; definition 1 (BitArea 2-3, default 2) at byte 1
    // makes 0x01 into 0x09; definition 2 (Bit 0, default 0) at byte 2 leaves 0x00.
    const TModule& m = g.Modules_List.at(0);
    EXPECT_EQ(m.Mod_Name, "6ES7 131-4BB00-0AB0  2DI DC24V");
    EXPECT_EQ(m.Ext_Module_Prm_Data_Len, 3);
    EXPECT_EQ(gsd_test::Bytes(m.Ext_User_Prm_Data_Modify, 0, 3),
              (std::vector<int>{0x34, 0x09, 0x00}));
    EXPECT_EQ(g.Get_PrmText(2, 3), "15 ms");
}

} // namespace
