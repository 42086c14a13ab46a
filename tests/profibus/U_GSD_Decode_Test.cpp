// The GSD reader's rules on small texts: device keywords, modules, parameter texts and
// definitions, default parameter bytes and the operations on a decoded file.
#include "Gsd_Test_Support.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace profibus;
using gsd_test::Bytes;
using gsd_test::Count_Notes;
using gsd_test::Decode_Text;

namespace {

// ---------------------------------------------------------------------------------------------
// A fresh object

TEST(GsdFile, FreshObjectHoldsTheDefaults) {
    // A fresh object is the baseline that a missing or empty file leaves behind. Max_Module starts
    // at 1, while the three maximum lengths start at -1 and Max_User_Prm_Data_Len starts at 0.
    const TGSD_File g;
    EXPECT_EQ(g.Max_Module, 1);
    EXPECT_EQ(g.Max_Input_Len, -1);
    EXPECT_EQ(g.Max_Output_Len, -1);
    EXPECT_EQ(g.Max_Data_Len, -1);
    EXPECT_EQ(g.Max_User_Prm_Data_Len, 0);
    EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 0);
    EXPECT_FALSE(g.supp___12M);
    EXPECT_EQ(g.MaxTsdr___12M, 0);
    EXPECT_FALSE(g.Sync_Mode_supp);
    EXPECT_FALSE(g.Use_Usr_PRM_Manually);
    EXPECT_TRUE(g.Modules_List.empty());
    EXPECT_TRUE(g.Selected_Modules.empty());
    const TModule m;
    EXPECT_EQ(m.Module_Reference, -1);
    EXPECT_EQ(m.Len_Config, 0);
    EXPECT_EQ(m.Byte_In(), 0);
}

// A path that does not exist gives Missing, keeps the path that was set and changes none of the
// defaults.
TEST(GsdFile, MissingFileLeavesTheFreshStateAndSaysSo) {
    testing_support::TempDir dir;
    TGSD_File g;
    g.NameFile_GSD = dir.File("absent.gsd");
    EXPECT_EQ(g.Decode_File(), TGSD_Decode_Status::Missing);
    EXPECT_EQ(g.Max_Module, 1);
    EXPECT_EQ(g.NameFile_GSD, dir.File("absent.gsd"));
    EXPECT_TRUE(g.Modules_List.empty());
}

// A folder whose name ends in .gsd is found but cannot be read as a file, so the status is
// Unreadable and Decode_Error holds a message.
TEST(GsdFile, FolderInsteadOfFileIsUnreadable) {
    testing_support::TempDir dir;
    QDir(dir.Path()).mkdir("folder.gsd");
    TGSD_File g;
    g.NameFile_GSD = dir.File("folder.gsd");
    EXPECT_EQ(g.Decode_File(), TGSD_Decode_Status::Unreadable);
    EXPECT_FALSE(g.Decode_Error.isEmpty());
}

// A FIFO and a link to /dev/zero must both be refused before any read. Opening a FIFO with no
// writer blocks, and /dev/zero never ends, so the error names the path and says "not a regular
// file".
TEST(GsdFile, FifoOrDeviceIsUnreadableAtOnce) {
    testing_support::TempDir dir;
    const QString fifo = dir.File("fifo.gsd");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.File("zero.gsd");
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString& path : {fifo, device}) {
        TGSD_File g;
        g.NameFile_GSD = path;
        EXPECT_EQ(g.Decode_File(), TGSD_Decode_Status::Unreadable);
        EXPECT_TRUE(g.Decode_Error.contains(path) && g.Decode_Error.contains("not a regular file"))
            << g.Decode_Error.toStdString();
    }
}

// A note per dropped byte without limit let a file of junk bytes grow memory without end: the
// notes kept are capped and the rest only counted.
TEST(GsdFile, NotesAreCappedAndTheRestCounted) {
    // Every ",x" item is one dropped byte, so 200000 notes would be due. Only GSD_Max_Notes of
    // them are kept, followed by one Notes_Left_Out note whose Detail is the count of the rest:
    // junk minus GSD_Max_Notes.
    const int junk = 200000;
    const TGSD_File g = Decode_Text("User_Prm_Data = 1" + QByteArray(",x").repeated(junk) + "\n");
    ASSERT_EQ(g.Decode_Notes.size(), GSD_Max_Notes + 1);
    EXPECT_EQ(g.Decode_Notes[GSD_Max_Notes - 1].Kind, TGSD_Note_Kind::Byte_Dropped);
    const TGSD_Note& rest = g.Decode_Notes.back();
    EXPECT_EQ(rest.Kind, TGSD_Note_Kind::Notes_Left_Out);
    EXPECT_EQ(rest.Detail, QString::number(junk - int(GSD_Max_Notes)));
    EXPECT_EQ(GSD_Note_Text(rest),
              QStringLiteral("%1 further notes about the GSD file were left out")
                  .arg(junk - int(GSD_Max_Notes)));
    EXPECT_STREQ(GSD_Note_Kind_Name(rest.Kind), "notes_left_out");
}

// A note names the line it stands on, counted by its line ends whatever they are: CR LF ends
// one line, as LF and CR do. The note's line (4) follows a continued line, a blank line and a
// comment, and a note on a continued line names its first line.
TEST(GsdFile, NotesNameTheirLineWhateverEndsTheLines) {
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (const char* end : ends) {
        const QByteArray text = QByteArray("Vendor_Name = \\") + end + "  \"V\"" + end + end +
                                "User_Prm_Data = 1, x" + end + "; comment" + end +
                                "Ext_User_Prm_Data_Const(0) = 1, \\" + end + "y" + end;
        const TGSD_File g = Decode_Text(text);
        ASSERT_EQ(g.Decode_Notes.size(), 2u) << QByteArray(end).toHex().toStdString();
        EXPECT_EQ(g.Decode_Notes[0].Kind, TGSD_Note_Kind::Byte_Dropped);
        EXPECT_EQ(g.Decode_Notes[0].Line, 4) << QByteArray(end).toHex().toStdString();
        EXPECT_EQ(g.Decode_Notes[1].Line, 6) << QByteArray(end).toHex().toStdString();
        EXPECT_EQ(g.Vendor_Name, "\"V\"");
    }
}

// A second Decode_File on the same object must clear the lists first. It leaves one module and one
// parameter text, and module references start again at 1.
TEST(GsdFile, DecodingTwiceDoesNotDoubleTheLists) {
    testing_support::TempDir dir;
    TGSD_File g;
    g.NameFile_GSD =
        dir.Write("a.gsd", "Module = \"M\" 0x10\nEndModule\nPrmText = 1\nEndPrmText\n");
    ASSERT_EQ(g.Decode_File(), TGSD_Decode_Status::Decoded);
    ASSERT_EQ(g.Decode_File(), TGSD_Decode_Status::Decoded);
    EXPECT_EQ(g.Modules_List.size(), 1u);
    EXPECT_EQ(g.PrmList_List.size(), 1u);
    EXPECT_EQ(g.Modules_List[0].Module_Reference, 1);
}

// ---------------------------------------------------------------------------------------------
// Device keywords

struct Keyword_Case {
    // Name is the test name, Text the whole GSD text that Decode_Text decodes, and Check the row's
    // expectations.
    const char* Name;
    QByteArray Text;
    std::function<void(const TGSD_File&)> Check;
};

void PrintTo(const Keyword_Case& c, std::ostream* os) {
    *os << c.Name;
}

class DeviceKeywords : public testing::TestWithParam<Keyword_Case> {};

// Every keyword row must decode; only the fields each row names are then checked.
TEST_P(DeviceKeywords, Decode) {
    const TGSD_File g = Decode_Text(GetParam().Text);
    ASSERT_EQ(g.Decode_Status, TGSD_Decode_Status::Decoded);
    GetParam().Check(g);
}

// 0x80E0 equals 32992 in decimal (8*4096 + 14*16), so the hex, dollar, X and decimal forms all
// give the same number. The keyword matches in any letter case and needs no blanks around "=".
const Keyword_Case Keyword_Cases[] = {
    {"IdentHex", "Ident_Number = 0x80E0\n", [](auto& g) { EXPECT_EQ(g.Ident_Number, 0x80E0); }},
    {"IdentDollar", "Ident_Number = $80e0\n", [](auto& g) { EXPECT_EQ(g.Ident_Number, 0x80E0); }},
    {"IdentX", "Ident_Number = X80E0\n", [](auto& g) { EXPECT_EQ(g.Ident_Number, 0x80E0); }},
    {"IdentDecimal", "IDENT_NUMBER=32992\n", [](auto& g) { EXPECT_EQ(g.Ident_Number, 0x80E0); }},
    {"IdentNotANumber", "Ident_Number = 12a\n", [](auto& g) { EXPECT_EQ(g.Ident_Number, 0); }},
    {"IdentEmpty", "Ident_Number =\n", [](auto& g) { EXPECT_EQ(g.Ident_Number, 0); }},
    {"IdentTooWideKeepsLowBits", "Ident_Number = 0x1ABCD\n",
     [](auto& g) {
         // 0x1ABCD needs 17 bits. The reader keeps the low 16 bits, 0xABCD, and adds one
         // Value_Out_Of_Range note.
         EXPECT_EQ(g.Ident_Number, 0xABCD);
         EXPECT_EQ(Count_Notes(g, TGSD_Note_Kind::Value_Out_Of_Range), 1);
     }},
    {"LowerCaseKeywords", "vendor_name = \"v\"\nhardware_Release = \"A\"\n",
     [](auto& g) {
         EXPECT_EQ(g.Vendor_Name, "\"v\"");
         EXPECT_EQ(g.Hardware_Release, "\"A\"");
     }},
    {"RevisionNumberIsNotRevision", "Revision = \"V2\"\nRevision_Number = 3\n",
     [](auto& g) {
         EXPECT_EQ(g.Revision, "\"V2\"");
         EXPECT_EQ(g.Revision_Number, 3);
     }},
    {"MaxUserPrmLen300KeepsLowBits", "Max_User_Prm_Data_Len = 300\n",
     [](auto& g) {
         // 300 is 0x12C; only its low 8 bits, 0x2C, are kept, which is 44.
         EXPECT_EQ(g.Max_User_Prm_Data_Len, 44);
         EXPECT_EQ(Count_Notes(g, TGSD_Note_Kind::Value_Out_Of_Range), 1);
     }},
    {"VendorWithoutEqualsTakesTheLine", "Vendor_Name \"X\"\n",
     [](auto& g) { EXPECT_EQ(g.Vendor_Name, "Vendor_Name \"X\""); }},
    {"ValueCutAtComment", "Model_Name = \"M\"   ; the model\n",
     [](auto& g) { EXPECT_EQ(g.Model_Name, "\"M\""); }},
    {"RateFlags", "9.6_supp = 2\n19.2_supp = yes\n31.25_supp = 0x1\n12M_supp = 1\n",
     [](auto& g) {
         // In these rows only the value 1, as 1 or 0x1, sets a rate flag; 2 and "yes" leave it
         // false, and a rate the text never names stays false.
         EXPECT_FALSE(g.supp__9600);
         EXPECT_FALSE(g.supp_19200);
         EXPECT_TRUE(g.supp_31K25);
         EXPECT_TRUE(g.supp___12M);
         EXPECT_FALSE(g.supp____6M);
     }},
    {"MaxTsdr", "MaxTsdr_1.5M = 150\nMaxTsdr_12M = 800\nMaxTsdr_12M = 70000\nMaxTsdr_3M = x\n",
     [](auto& g) {
         // Unlike the ident number, a MaxTsdr value that does not fit is not cut to low bits:
         // 70000 is noted and the earlier 800 stays. "x" is noted and leaves the 3M value at 0.
         // These make the two notes.
         EXPECT_EQ(g.MaxTsdr___1M5, 150);
         EXPECT_EQ(g.MaxTsdr___12M, 800);
         EXPECT_EQ(g.MaxTsdr____3M, 0);
         EXPECT_EQ(Count_Notes(g, TGSD_Note_Kind::Value_Out_Of_Range), 2);
     }},
    {"CapabilityFlags",
     "Freeze_Mode_supp = 1\nSync_Mode_supp = 1\nAuto_Baud_supp = 0\nSet_Slave_Add_supp = 1\n"
     "Fail_Safe = 1\n",
     [](auto& g) {
         EXPECT_TRUE(g.Freeze_Mode_supp);
         EXPECT_TRUE(g.Sync_Mode_supp);
         EXPECT_FALSE(g.Auto_Baud_supp);
         EXPECT_TRUE(g.Set_Slave_Add_supp);
         EXPECT_TRUE(g.Fail_Safe);
     }},
    {"Limits",
     "Max_Module = 24\nMax_Input_Len = 48\nMax_Output_Len = 0x30\nMax_Data_Len = 96\n"
     "Min_Slave_Intervall = 3\nGSD_Revision = 2\nStation_Type = 0\nFMS_supp = 0\n",
     [](auto& g) {
         // Max_Output_Len is written as 0x30, which is 48.
         EXPECT_EQ(g.Max_Module, 24);
         EXPECT_EQ(g.Max_Input_Len, 48);
         EXPECT_EQ(g.Max_Output_Len, 48);
         EXPECT_EQ(g.Max_Data_Len, 96);
         EXPECT_EQ(g.Min_Slave_Intervall, 3);
         EXPECT_EQ(g.GSD_Revision, 2);
     }},
    {"LaterLineOverwrites", "Model_Name = \"A\"\nModel_Name = \"B\"\n",
     [](auto& g) { EXPECT_EQ(g.Model_Name, "\"B\""); }},
    {"UserPrmDataLenChangesNothing", "User_Prm_Data_Len = 5\n",
     [](auto& g) { EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 0); }},
    {"UserPrmDataDropsBadBytes", "User_Prm_Data = 0x01, 0x02, 0x300, 4\n",
     [](auto& g) {
         // 0x300 does not fit a byte and is dropped. The 4 that follows takes its place, so three
         // bytes are kept and byte 3 stays 0.
         EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 0, 4), (std::vector<int>{1, 2, 4, 0}));
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 3);
         EXPECT_EQ(Count_Notes(g, TGSD_Note_Kind::Byte_Dropped), 1);
     }},
    {"ByteListItemForms",
     "User_Prm_Data = 0x0, 0xF, 0Xa5, 0xff, 7, 42, 255, 000, 007, $1F, x10, +3, 0x0FF, 0x,"
     " 0xG1, 256, 0x100, -1, 1a, 0x1 2\n",
     [](auto& g) {
         // Kept: 0, 15, 165, 255, 7, 42, 255, 0, 7, 31, 16, 3, 255. Dropped: "0x", "0xG1",
         // "256", "0x100", "-1", "1a", "0x1 2".
         EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 0, 14),
                   (std::vector<int>{0, 15, 165, 255, 7, 42, 255, 0, 7, 31, 16, 3, 255, 0}));
         // 0x0FF counts as 255 despite its leading zero, while 256 and 0x100 are dropped for being
         // wider than a byte.
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 13);
         EXPECT_EQ(Count_Notes(g, TGSD_Note_Kind::Byte_Dropped), 7);
     }},
    {"ConstantsOverwrite", "Ext_User_Prm_Data_Const(0) = 1,2,3\nExt_User_Prm_Data_Const(2) = 5,6\n",
     [](auto& g) {
         // The second line starts at byte 2 and overwrites the 3 there with 5. The length becomes
         // the furthest end reached, 4; Start_Ext_Prm_Data_Const holds the start of the last line,
         // 2; the modify array mirrors the constants.
         EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 0, 4), (std::vector<int>{1, 2, 5, 6}));
         EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Modify, 0, 4), (std::vector<int>{1, 2, 5, 6}));
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 4);
         EXPECT_EQ(g.Start_Ext_Prm_Data_Const, 2);
     }},
    {"ConstantsInsideModuleAreNotDeviceBytes",
     "Module = \"M\" 0x10\nExt_User_Prm_Data_Const(0) = 9\nExt_User_Prm_Data_Ref(0) = 1\n"
     "EndModule\n",
     [](auto& g) {
         // Constants and references inside a Module block belong to that module only, so the
         // device array, its length and its reference list stay untouched.
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 0);
         EXPECT_EQ(g.Arr_Ext_Prm_Data_Const[0], 0);
         EXPECT_TRUE(g.List_TExt_User_Prm_Data_Ref.empty());
         EXPECT_EQ(g.Modules_List[0].Ext_User_Prm_Data_Const[0], 9);
     }},
    {"MaxUserPrmLenCutsTheLength",
     "Max_User_Prm_Data_Len = 2\nExt_User_Prm_Data_Const(0) = 1,2,3,4,5\n",
     [](auto& g) {
         // Max_User_Prm_Data_Len = 2 caps the length, so bytes from index 2 onward never reach the
         // modify array.
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 2);
         EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Modify, 0, 3), (std::vector<int>{1, 2, 0}));
     }},
    {"ContinuationTakesTheNextLineAsValue", "Vendor_Name = \\\n   \"Next\"  \nModel_Name = \"M\"\n",
     [](auto& g) {
         // The value of a line ending in a backslash is the next line, trimmed of its leading and
         // trailing blanks.
         EXPECT_EQ(g.Vendor_Name, "\"Next\"");
         EXPECT_EQ(g.Model_Name, "\"M\"");
     }},
    {"ContinuedLineIsNotTestedByItself", "Vendor_Name = \\\nModel_Name = \"M\"\n",
     [](auto& g) {
         // A continuation line is taken as value text even when it looks like a keyword line, so
         // Model_Name is never set.
         EXPECT_EQ(g.Vendor_Name, "Model_Name = \"M\"");
         EXPECT_TRUE(g.Model_Name.isEmpty());
     }},
    {"ContinuedByteList", "User_Prm_Data = 1,2,\\\n 3,\\\n\t4\n",
     [](auto& g) {
         // A byte list may run over several continued lines. The leading blank and tab of the
         // continuation lines do not disturb the items.
         EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 0, 4), (std::vector<int>{1, 2, 3, 4}));
         EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 4);
     }},
    {"LineBreaksCrLfAndCr", "Vendor_Name = \"A\"\r\nModel_Name = \"B\"\rRevision = \"C\"",
     [](auto& g) {
         // CR LF, a lone CR and a last line without any end all separate or close lines.
         EXPECT_EQ(g.Vendor_Name, "\"A\"");
         EXPECT_EQ(g.Model_Name, "\"B\"");
         EXPECT_EQ(g.Revision, "\"C\"");
     }},
};

INSTANTIATE_TEST_SUITE_P(Gsd, DeviceKeywords, testing::ValuesIn(Keyword_Cases),
                         [](const auto& p) { return std::string(p.param.Name); });

// ---------------------------------------------------------------------------------------------
// Identifier bytes

struct IO_Case {
    // Config holds identifier bytes in file order; In and Out are the byte counts that Byte_In and
    // Byte_Out must give for them.
    const char* Name;
    std::vector<uint8_t> Config;
    int In;
    int Out;
};

void PrintTo(const IO_Case& c, std::ostream* os) {
    *os << c.Name;
}

class IdentifierBytes : public testing::TestWithParam<IO_Case> {};

// Compact byte rules traced by the rows: bits 4-5 give the direction (0x1_ input, 0x2_ output,
// 0x3_ both), the low nibble plus one gives the length, bit 6 doubles it to words (0x53 gives 8),
// and bit 7 changes no count.
TEST_P(IdentifierBytes, CountInputsAndOutputs) {
    TModule m;
    m.Len_Config = int32_t(GetParam().Config.size());
    std::copy(GetParam().Config.begin(), GetParam().Config.end(), m.Config.begin());
    EXPECT_EQ(m.Byte_In(), GetParam().In);
    EXPECT_EQ(m.Byte_Out(), GetParam().Out);
}

// Special form: 0xC1 names output and input length bytes plus one manufacturer byte; output length
// 0x01 gives 2 bytes, input 0x43 gives 4 words (8 bytes), and 0x55 is skipped. 0x04 has no data
// but four manufacturer bytes, so all four 0x10 are skipped. 0xF3 plus 0xF1 give 8+4 each way. A
// length byte missing after 0x40 adds nothing, and a manufacturer byte missing after 0x82 0x01
// still leaves 2 output bytes.
const IO_Case IO_Cases[] = {
    {"CompactInput", {0x13}, 4, 0},
    {"CompactOutput", {0x23}, 0, 4},
    {"CompactInputOutput", {0x33}, 4, 4},
    {"CompactWords", {0x53}, 8, 0},
    {"ConsistencyBitCountsNothing", {0x93}, 4, 0},
    {"SpecialInput", {0x40, 0x83}, 4, 0},
    {"SpecialOutputAndInput", {0xC1, 0x01, 0x43, 0x55}, 8, 2},
    {"SpecialNoData", {0x04, 0x10, 0x10, 0x10, 0x10}, 0, 0},
    {"SpecialNoDataThenCompact", {0x00, 0x10}, 1, 0},
    {"SeveralIdentifiers", {0xF3, 0xF1}, 12, 12},
    {"LengthByteMissing", {0x10, 0x40}, 1, 0},
    {"ManufacturerBytesMissing", {0x82, 0x01, 0x07}, 0, 2},
    {"Empty", {}, 0, 0},
};

// Each row's Name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Gsd, IdentifierBytes, testing::ValuesIn(IO_Cases),
                         [](const auto& p) { return std::string(p.param.Name); });

// ---------------------------------------------------------------------------------------------
// Modules

const QByteArray Three_Modules = "Module = \"  First\" 0x10 ; one byte in\n"
                                 "7\n"
                                 "EndModule\n"
                                 "Module = \"Second\" 0x20,0x21\n"
                                 "12\n"
                                 "Ext_Module_Prm_Data_Len = 2\n"
                                 "Ext_User_Prm_Data_Const(0) = 0x05,0xF0\n"
                                 "Ext_User_Prm_Data_Ref(0) = 1\n"
                                 "Ext_User_Prm_Data_Ref(1) = 2\n"
                                 "EndModule\n"
                                 "Module = \"Third\" 0xC1, 0x01, 0x43, 0x55\n"
                                 "99\n"
                                 "EndModule\n"
                                 "ExtUserPrmData = 1 \"High half\"\n"
                                 "BitArea(4-7) 10 0-15\n"
                                 "EndExtUserPrmData\n"
                                 "ExtUserPrmData = 2 \"Bit 0\"\n"
                                 "Bit(0) 1 0-1\n"
                                 "EndExtUserPrmData\n";

// The file writes 7, 12 and 99 after the Module lines, but the references run 1, 2 and 3.
// Get_Index_from_RefNum maps reference 3 to list index 2 and returns -1 for 99 and 0, which no
// module holds.
TEST(GsdModules, RunningReferencesWhateverTheFileWrites) {
    const TGSD_File g = Decode_Text(Three_Modules);
    ASSERT_EQ(g.Modules_List.size(), 3u);
    EXPECT_EQ(g.Modules_List[0].Module_Reference, 1);
    EXPECT_EQ(g.Modules_List[1].Module_Reference, 2);
    EXPECT_EQ(g.Modules_List[2].Module_Reference, 3);
    EXPECT_EQ(g.Get_Index_from_RefNum(3), 2);
    EXPECT_EQ(g.Get_Index_from_RefNum(99), -1);
    EXPECT_EQ(g.Get_Index_from_RefNum(0), -1);
}

TEST(GsdModules, NamesAndIdentifierBytes) {
    const TGSD_File g = Decode_Text(Three_Modules);
    ASSERT_EQ(g.Modules_List.size(), 3u);
    // The blanks inside the quotes are kept, while the comment after ";" is cut from the line.
    EXPECT_EQ(g.Modules_List[0].Mod_Name, "  First");
    EXPECT_EQ(g.Modules_List[0].Len_Config, 1);
    EXPECT_EQ(g.Modules_List[0].Config[0], 0x10);
    EXPECT_EQ(g.Modules_List[1].Mod_Name, "Second");
    EXPECT_EQ(Bytes(g.Modules_List[2].Config, 0, 4), (std::vector<int>{0xC1, 0x01, 0x43, 0x55}));
    EXPECT_EQ(g.Modules_List[2].Byte_In(), 8);
    EXPECT_EQ(g.Modules_List[2].Byte_Out(), 2);
}

TEST(GsdModules, ModuleDefaultsUseTheFieldRule) {
    const TGSD_File g = Decode_Text(Three_Modules);
    // Second module: Ref(0) = 1 puts definition 1 (BitArea 4-7, default 10) at byte 0, and Ref(1)
    // = 2 puts definition 2 (Bit 0, default 1) at byte 1. The definitions come after the module in
    // the text and still apply. Byte 2 lies past the module length 2 and stays 0.
    const TModule& m = g.Modules_List[1];
    EXPECT_EQ(m.Ext_Module_Prm_Data_Len, 2);
    // Byte 0: 0x05 with bits 4..7 := 10 gives 0xA5; byte 1: 0xF0 with bit 0 := 1 gives 0xF1.
    EXPECT_EQ(Bytes(m.Ext_User_Prm_Data_Const, 0, 3), (std::vector<int>{0xA5, 0xF1, 0}));
    EXPECT_EQ(Bytes(m.Ext_User_Prm_Data_Modify, 0, 3), (std::vector<int>{0xA5, 0xF1, 0}));
    ASSERT_EQ(m.List_TExt_User_Prm_Data_Ref.size(), 2u);
    EXPECT_EQ(m.List_TExt_User_Prm_Data_Ref[1], (TExt_User_Prm_Data_Ref{1, 2}));
}

TEST(GsdModules, ModifyCopiesOnlyTheModuleLength) {
    // Ext_Module_Prm_Data_Len is 1, so only byte 0 is copied to the modify array, although the
    // constants wrote two bytes.
    const TGSD_File g = Decode_Text("Module = \"M\" 0x10\nExt_Module_Prm_Data_Len = 1\n"
                                    "Ext_User_Prm_Data_Const(0) = 7,8\nEndModule\n");
    EXPECT_EQ(Bytes(g.Modules_List[0].Ext_User_Prm_Data_Const, 0, 2), (std::vector<int>{7, 8}));
    EXPECT_EQ(Bytes(g.Modules_List[0].Ext_User_Prm_Data_Modify, 0, 2), (std::vector<int>{7, 0}));
}

TEST(GsdModules, CopyModuleCopiesEverything) {
    TGSD_File g = Decode_Text(Three_Modules);
    // -1 and 3, one past the last of three modules, give no copy.
    EXPECT_FALSE(g.Copy_Module(-1).has_value());
    EXPECT_FALSE(g.Copy_Module(3).has_value());
    const auto copy = g.Copy_Module(1);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->Mod_Name, "Second");
    EXPECT_EQ(copy->Module_Reference, 2);
    EXPECT_EQ(copy->Len_Config, 2);
    EXPECT_EQ(copy->Ext_Module_Prm_Data_Len, 2);
    EXPECT_EQ(copy->Ext_User_Prm_Data_Modify[0], 0xA5);
    EXPECT_EQ(copy->List_TExt_User_Prm_Data_Ref, g.Modules_List[1].List_TExt_User_Prm_Data_Ref);

    g.Selected_Modules.push_back(*copy);
    g.Selected_Modules.push_back(*g.Copy_Module(2));
    // The Second module's 0x20 and 0x21 count 1 and 2 output bytes; the Third counts 8 inputs and
    // 2 outputs. The sums are therefore 8 inputs and 5 outputs, and only the Second module brings
    // parameter bytes (2).
    EXPECT_EQ(g.Byte_In_Used(), 8);
    EXPECT_EQ(g.Byte_Out_Used(), 1 + 2 + 2);
    EXPECT_EQ(g.GetNumBytesModulePrmUsed(), 2);
}

// With no module selected, the three sums are 0, even though the file defines modules.
TEST(GsdModules, EmptySelectionCountsNothing) {
    const TGSD_File g = Decode_Text(Three_Modules);
    EXPECT_EQ(g.Byte_In_Used(), 0);
    EXPECT_EQ(g.Byte_Out_Used(), 0);
    EXPECT_EQ(g.GetNumBytesModulePrmUsed(), 0);
}

// From and To are positions in Selected_Modules; Result is the order of names afterwards and Moved
// the expected return value.
struct Move_Case {
    int From;
    int To;
    const char* Result;
    bool Moved;
};

void PrintTo(const Move_Case& c, std::ostream* os) {
    *os << "from " << c.From << " to " << c.To;
}

class MoveModule : public testing::TestWithParam<Move_Case> {};

// Four modules A to D are selected, one move is made, and the names are read back in list order as
// one string.
TEST_P(MoveModule, Reorders) {
    TGSD_File g;
    for (const char* name : {"A", "B", "C", "D"}) {
        TModule m;
        m.Mod_Name = QString::fromLatin1(name);
        g.Selected_Modules.push_back(m);
    }
    EXPECT_EQ(g.Move_Module(GetParam().From, GetParam().To), GetParam().Moved);
    QString order;
    for (const TModule& m : g.Selected_Modules)
        order += m.Mod_Name;
    EXPECT_EQ(order, QString::fromLatin1(GetParam().Result));
}

// Moving index 3 to 1 takes D out and puts it before B (ADBC); 1 to 3 takes B out and puts it last
// (ACDB). 0 to 0 changes nothing yet returns true, and an index of 4 or -1 returns false with the
// order untouched.
INSTANTIATE_TEST_SUITE_P(
    Gsd, MoveModule,
    testing::Values(Move_Case{3, 1, "ADBC", true}, Move_Case{1, 3, "ACDB", true},
                    Move_Case{0, 0, "ABCD", true}, Move_Case{0, 3, "BCDA", true},
                    Move_Case{4, 0, "ABCD", false}, Move_Case{0, -1, "ABCD", false}));

// ---------------------------------------------------------------------------------------------
// Parameter texts

TEST(GsdPrmText, BlocksEntriesAndLookup) {
    // Blanks inside "Text( 1 )" are allowed, and the text of an entry is trimmed ("  on  " becomes
    // "on"). A second Text(1) is kept as a third entry, and lookup by value returns "later on". A
    // missing value or a missing text number gives an empty string.
    const TGSD_File g = Decode_Text("PrmText = 3 ; states\n"
                                    "Text(0) = \"off\"\n"
                                    "Text( 1 ) = \"  on  \"\n"
                                    "Text(1) = \"later on\"\n"
                                    "EndPrmText\n"
                                    "PrmText = 4\n"
                                    "Text(0) = \"zero\"\n"
                                    "EndPrmText\n");
    ASSERT_EQ(g.PrmList_List.size(), 2u);
    EXPECT_EQ(g.PrmList_List[0].Reference_Number, 3);
    ASSERT_EQ(g.PrmList_List[0].ListPrmTextValue.size(), 3u);
    EXPECT_EQ(g.PrmList_List[0].ListPrmTextValue[1].Prm_Data_Text, "on");
    EXPECT_EQ(g.Get_PrmText(3, 0), "off");
    EXPECT_EQ(g.Get_PrmText(3, 1), "later on");
    EXPECT_EQ(g.Get_PrmText(4, 0), "zero");
    EXPECT_EQ(g.Get_PrmText(4, 1), "");
    EXPECT_EQ(g.Get_PrmText(5, 0), "");
}

// ---------------------------------------------------------------------------------------------
// Definitions and device defaults

TEST(GsdDefinitions, FieldsOfADefinition) {
    // Two definitions share number 7 and both are listed, but lookup returns the first. The second
    // has no type line, so its type is GSD_Type_None and Changeable stays false. Changeable = 1
    // and Visible = 0 set the flags.
    const TGSD_File g = Decode_Text("ExtUserPrmData = 7 \"Delay\" ; ms\n"
                                    "Unsigned16 100 10-1000\n"
                                    "Prm_Text_Ref = 2\n"
                                    "Changeable = 1\n"
                                    "Visible = 0\n"
                                    "EndExtUserPrmData\n"
                                    "ExtUserPrmData = 7 \"Second seven\"\n"
                                    "EndExtUserPrmData\n");
    ASSERT_EQ(g.ExtUserPrmData_List.size(), 2u);
    const TExtUserPrmData* d = g.Get_ExtUserPrmData(7);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Ext_User_Prm_Data_Name, "Delay");
    EXPECT_EQ(d->Data_Type_Value, GSD_Type_Unsigned16);
    EXPECT_EQ(d->Default_Value, 100);
    EXPECT_EQ(d->Min_Value, 10);
    EXPECT_EQ(d->Max_Value, 1000);
    EXPECT_EQ(d->Len_Allowed_Values, 0);
    EXPECT_EQ(d->Prm_Text_Ref, 2);
    EXPECT_TRUE(d->Changeable);
    EXPECT_FALSE(d->Visible);
    EXPECT_EQ(g.ExtUserPrmData_List[1].Data_Type_Value, GSD_Type_None);
    EXPECT_FALSE(g.ExtUserPrmData_List[1].Changeable);
    EXPECT_EQ(g.Get_ExtUserPrmData(8), nullptr);
}

// 300 does not fit an Unsigned8 and is left out of the allowed list, leaving 1 and 2. As with any
// list, Min_Value and Max_Value stay -1.
TEST(GsdDefinitions, AllowedValuesOfAByte) {
    const TGSD_File g =
        Decode_Text("ExtUserPrmData = 1 \"P\"\nUnsigned8 1 1, 2, 300\nEndExtUserPrmData\n");
    const TExtUserPrmData& d = g.ExtUserPrmData_List.at(0);
    EXPECT_EQ(d.Min_Value, -1);
    EXPECT_EQ(d.Max_Value, -1);
    EXPECT_EQ(d.Len_Allowed_Values, 2);
    EXPECT_EQ(d.Allowed_Values, (std::vector<int64_t>{1, 2}));
}

TEST(GsdDefaults, BitAreaSetsItsBitsOnly) {
    // OR rule first (0xF5 | 0xA0), then the field rule replaces bits 4..7 by 1010.
    const TGSD_File g = Decode_Text("Ext_User_Prm_Data_Const(0) = 0xF5\n"
                                    "Ext_User_Prm_Data_Ref(0) = 1\n"
                                    "ExtUserPrmData = 1 \"Area\"\nBitArea(4-7) 10 0-15\n"
                                    "EndExtUserPrmData\n");
    // Only byte 0 was written, so the length stays 1.
    EXPECT_EQ(g.Arr_Ext_Prm_Data_Const[0], 0xA5);
    EXPECT_EQ(g.Arr_Ext_Prm_Data_Modify[0], 0xA5);
    EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 1);
}

// An Unsigned16 placed at byte 2 is written high byte first: 0x12 at 2 and 0x34 at 3. The length
// becomes 2 + 2 = 4, and the reading goes back through the same reference and definition.
TEST(GsdDefaults, Unsigned16AtByteTwo) {
    const QByteArray text = "Ext_User_Prm_Data_Ref(2) = 1\n"
                            "ExtUserPrmData = 1 \"Word\"\nUnsigned16 0x1234 0-65535\n"
                            "EndExtUserPrmData\n";
    const TGSD_File g = Decode_Text(text);
    EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 0, 5), (std::vector<int>{0, 0, 0x12, 0x34, 0}));
    EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 4);
    EXPECT_EQ(
        g.Get_Value_User_Prm_Modify(g.List_TExt_User_Prm_Data_Ref[0], g.ExtUserPrmData_List[0]),
        0x1234);

    // With Max_User_Prm_Data_Len = 3 the length is cut to 3. The modify array receives only 0x12
    // at byte 2, and byte 3 stays 0.
    const TGSD_File cut = Decode_Text("Max_User_Prm_Data_Len = 3\n" + text);
    EXPECT_EQ(cut.Len_Ext_Prm_Data_Const, 3);
    EXPECT_EQ(Bytes(cut.Arr_Ext_Prm_Data_Modify, 2, 2), (std::vector<int>{0x12, 0}));
}

// -2 as 16 bits is 0xFFFE, written high byte first. The read puts the two bytes together unsigned,
// so it gives 65534, not -2.
TEST(GsdDefaults, Signed16ReadsBackUnsigned) {
    const TGSD_File g = Decode_Text("Ext_User_Prm_Data_Ref(0) = 1\n"
                                    "ExtUserPrmData = 1 \"S\"\nSigned16 -2 -10-10\n"
                                    "EndExtUserPrmData\n");
    EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 0, 2), (std::vector<int>{0xFF, 0xFE}));
    EXPECT_EQ(
        g.Get_Value_User_Prm_Modify(g.List_TExt_User_Prm_Data_Ref[0], g.ExtUserPrmData_List[0]),
        65534);
}

// Four bytes at offset 3 end at 7, which becomes the length. The maximum 0xFFFFFFFF keeps its full
// value 4294967295 in a 64-bit field.
TEST(GsdDefaults, Unsigned32AndLength) {
    const TGSD_File g = Decode_Text("Ext_User_Prm_Data_Ref(3) = 1\n"
                                    "ExtUserPrmData = 1 \"L\"\nUnsigned32 0x01020304 0-0xFFFFFFFF\n"
                                    "EndExtUserPrmData\n");
    EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Const, 3, 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(g.Len_Ext_Prm_Data_Const, 7);
    EXPECT_EQ(g.ExtUserPrmData_List[0].Max_Value, 4294967295LL);
}

// Definitions are found by their reference number whatever it is: negative, zero, past 16
// bits, the ends of the 32-bit range, and numbers whose searches start at the same place of
// the lookup table, at its last place among them, so that a search goes on at its start (in
// the present table of 128 places: 144, 288, 5168, 10336 and the undefined 5456 start at the
// last place, 0, 4880, 5024, 10048 and the undefined 10192 at the first). Of two definitions
// with one number (288 and -1 are defined again) the first is used; a number without
// definition is noted for the device and for the module. Each row defines its number as an
// Unsigned8 with the default given (none when -1) and references it at the byte of its row,
// on the device and in module "M"; that byte then holds the Expected value.
TEST(GsdDefaults, DefinitionsFoundByAnyReferenceNumber) {
    struct Row {
        int32_t Ref;
        int Default;
        int Expected; // -1: no definition, the byte stays 0 and the reference is noted
    };
    const Row rows[] = {
        {0, 10, 10},           {-1, 11, 11},
        {1, 12, 12},           {65535, 13, 13},
        {65536, 14, 14},       {65537, 15, 15},
        {2147483647, 16, 16},  {-2147483647 - 1, 17, 17},
        {-2, 18, 18},          {255, 19, 19},
        {256, 20, 20},         {16, 21, 21},
        {32, 22, 22},          {48, 23, 23},
        {64, 24, 24},          {80, 25, 25},
        {96, 26, 26},          {112, 27, 27},
        {128, 28, 28},         {144, 29, 29},
        {288, 30, 30},         {5168, 31, 31},
        {4880, 32, 32},        {5024, 33, 33},
        {4096, 34, 34},        {1048576, 35, 35},
        {16777216, 36, 36},    {33554432, 37, 37},
        {-33554432, 38, 38},   {1073741824, 39, 39},
        {-65536, 40, 40},      {2147483632, 41, 41},
        {-2147483632, 42, 42}, {10336, 43, 43},
        {10048, 44, 44},       {3, -1, -1},
        {5456, -1, -1},        {10192, -1, -1},
        {288, 99, 30},         {-1, 98, 11},
        {2, 45, 45},
    };
    // refs holds one Ext_User_Prm_Data_Ref line per row, placing row i at byte i; defs holds a
    // definition only for rows with a default. The repeated 288 and -1 therefore add second
    // definitions after the first ones.
    QByteArray refs, defs;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        refs += "Ext_User_Prm_Data_Ref(" + QByteArray::number(qulonglong(i)) +
                ") = " + QByteArray::number(r.Ref) + "\n";
        if (r.Default >= 0)
            defs += "ExtUserPrmData = " + QByteArray::number(r.Ref) + " \"P\"\nUnsigned8 " +
                    QByteArray::number(r.Default) + " 0-255\nEndExtUserPrmData\n";
    }
    // The same references are given to the device and, a second time, inside module M. All
    // definitions come after both, so the reader must resolve references only once the whole text
    // is read.
    const TGSD_File g = Decode_Text(refs + "Module = \"M\" 0x10\n" + refs + "EndModule\n" + defs);
    ASSERT_EQ(g.Modules_List.size(), 1u);
    const TModule& m = g.Modules_List[0];
    QStringList notes;
    for (const TGSD_Note& n : g.Decode_Notes)
        if (n.Kind == TGSD_Note_Kind::Missing_Definition) notes += n.Detail;
    int missing = 0;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(testing::Message() << "reference " << r.Ref << " at byte " << i);
        // A row without a definition expects 0 in every array; a duplicate row expects the first
        // definition's default (30 for 288, 11 for -1).
        const int byte = r.Expected < 0 ? 0 : r.Expected;
        EXPECT_EQ(int(g.Arr_Ext_Prm_Data_Const[i]), byte);
        EXPECT_EQ(int(g.Arr_Ext_Prm_Data_Modify[i]), byte);
        EXPECT_EQ(int(m.Ext_User_Prm_Data_Const[i]), byte);
        if (r.Expected >= 0) continue;
        ++missing;
        // Missing numbers are noted with details such as "3 (device)" and "3 (module M)", once
        // each.
        EXPECT_EQ(notes.count(QStringLiteral("%1 (device)").arg(r.Ref)), 1);
        EXPECT_EQ(notes.count(QStringLiteral("%1 (module M)").arg(r.Ref)), 1);
    }
    // Three numbers have no definition (3, 5456 and 10192), so there must be exactly six notes.
    EXPECT_EQ(notes.size(), 2 * missing);
    // Of the 41 rows, the 3 without a definition are left out, leaving 38 references. The repeated
    // numbers stay because they have a definition.
    EXPECT_EQ(g.List_TExt_User_Prm_Data_Ref.size(), std::size(rows) - size_t(missing));
    // The last reference is at byte 40 and an Unsigned8 takes one byte, so the length is 41.
    EXPECT_EQ(g.Len_Ext_Prm_Data_Const, int32_t(std::size(rows)));
}

// ---------------------------------------------------------------------------------------------
// Reading and writing one value

TEST(GsdValues, SetAndGetOnModuleAndDevice) {
    TGSD_File g;
    TModule m;
    TExtUserPrmData area;
    area.Data_Type_Value = GSD_Type_BitArea;
    area.StartBit = 2;
    area.StopBit = 4;
    // Byte 1 starts with all bits set, so the writes below show which bits the area touches.
    m.Ext_User_Prm_Data_Modify[1] = 0xFF;
    const TExt_User_Prm_Data_Ref at1{1, 0};
    EXPECT_TRUE(g.Set_Value_Prm_Modify(0x02, m, at1, area));
    EXPECT_EQ(m.Ext_User_Prm_Data_Modify[1], 0xEB); // 111 0 1011: bits 2..4 := 010
    EXPECT_EQ(g.Get_Value_Prm_Modify(m, at1, area), 2);
    EXPECT_TRUE(g.Set_Value_Prm_Modify(0xFF, m, at1, area)); // only the area's bits change
    EXPECT_EQ(m.Ext_User_Prm_Data_Modify[1], 0xFF);

    // For a single bit at position 7, the read shifts the bit down, giving 1 for 0x80. A write
    // uses only the low bit of the value.
    TExtUserPrmData bit;
    bit.Data_Type_Value = GSD_Type_Bit;
    bit.StartBit = bit.StopBit = 7;
    EXPECT_TRUE(g.Set_Value_User_Prm_Modify(0, {0, 0}, bit));
    g.Arr_Ext_Prm_Data_Modify[0] = 0x80;
    EXPECT_EQ(g.Get_Value_User_Prm_Modify({0, 0}, bit), 1);
    EXPECT_TRUE(g.Set_Value_User_Prm_Modify(2, {0, 0}, bit)); // bit 0 of 2 is 0
    EXPECT_EQ(g.Arr_Ext_Prm_Data_Modify[0], 0x00);

    TExtUserPrmData dword;
    dword.Data_Type_Value = GSD_Type_Unsigned32;
    // The value is wider than 32 bits; only its low 32 bits are written, high byte first, at bytes
    // 10 to 13, and the read gives them back.
    EXPECT_TRUE(g.Set_Value_User_Prm_Modify(0x1AABBCCDDLL, {10, 0}, dword));
    EXPECT_EQ(Bytes(g.Arr_Ext_Prm_Data_Modify, 10, 4), (std::vector<int>{0xAA, 0xBB, 0xCC, 0xDD}));
    EXPECT_EQ(g.Get_Value_User_Prm_Modify({10, 0}, dword), 0xAABBCCDDLL);
}

// Byte 244 is the last place in the array, so a 16-bit value there, and offsets of -1 or 1000000,
// are refused with false. The byte keeps 0x77, and a read outside the array gives 0.
TEST(GsdValues, OutsideTheArrayNothingHappens) {
    TGSD_File g;
    TExtUserPrmData word;
    word.Data_Type_Value = GSD_Type_Unsigned16;
    g.Arr_Ext_Prm_Data_Modify[244] = 0x77;
    EXPECT_FALSE(g.Set_Value_User_Prm_Modify(0x1234, {244, 0}, word));
    EXPECT_FALSE(g.Set_Value_User_Prm_Modify(0x1234, {-1, 0}, word));
    EXPECT_FALSE(g.Set_Value_User_Prm_Modify(0x1234, {1000000, 0}, word));
    EXPECT_EQ(g.Arr_Ext_Prm_Data_Modify[244], 0x77);
    EXPECT_EQ(g.Get_Value_User_Prm_Modify({244, 0}, word), 0);
    TExtUserPrmData none; // no data type: writes nothing, reads 0
    EXPECT_FALSE(g.Set_Value_User_Prm_Modify(1, {0, 0}, none));
    EXPECT_EQ(g.Get_Value_User_Prm_Modify({244, 0}, none), 0);
}

// Blanks and tabs around the line are trimmed, and the line is cut at the first ";" outside double
// quotes. A line that is all comment gives an empty string.
TEST(GsdText, GetStringGsd) {
    EXPECT_EQ(TGSD_File::Get_String_GSD("  Module = \"M\" 0x10 ; c  "), "Module = \"M\" 0x10");
    EXPECT_EQ(TGSD_File::Get_String_GSD("; all comment"), "");
    EXPECT_EQ(TGSD_File::Get_String_GSD("\tName = \"a;b\" ;c"), "Name = \"a;b\"");
}

// Windows-1252 texts of every length, with characters of the code page's own range (0x80 to
// 0x9F) and Latin-1 ones before, inside and after runs of sixteen plain characters; tabs in
// parameter texts become blanks, elsewhere they stay. Device texts keep their double quotes.
TEST(GsdText, Windows1252TextsOfEveryLength) {
    // Traced through Windows-1252: 0x80 becomes U+20AC, 0x9F becomes U+0178, 0xE9 stays U+00E9,
    // and 0x81 is kept as U+0081. The characters sit at lengths 1, 37 and 34 to cover short texts,
    // long ones and places between runs of sixteen.
    const QByteArray file = "Vendor_Name = \"\x80\"\n"
                            "Model_Name = \"abcdefghijklmnopqrstuvwxyz0123456789\x9F\"\n"
                            "Revision = \"0123456789abcdef\xE9"
                            "0123456789abcdef\x81\"\n"
                            "Hardware_Release = \"a\tb\"\n"
                            "PrmText = 1\n"
                            "Text(0) = \"one\ttwo\tthree\tfour\tfive\tsix\"\n"
                            "Text(1) = \"\"\n"
                            "EndPrmText\n";
    const TGSD_File g = Decode_Text(file);
    EXPECT_EQ(g.Vendor_Name, QLatin1Char('"') + QChar(0x20AC) + QLatin1Char('"'));
    EXPECT_EQ(g.Model_Name, QStringLiteral("\"abcdefghijklmnopqrstuvwxyz0123456789") +
                                QChar(0x0178) + QLatin1Char('"'));
    EXPECT_EQ(g.Revision, QStringLiteral("\"0123456789abcdef") + QChar(0xE9) +
                              QStringLiteral("0123456789abcdef") + QChar(0x81) + QLatin1Char('"'));
    EXPECT_EQ(g.Hardware_Release, QStringLiteral("\"a\tb\""));
    ASSERT_EQ(g.PrmList_List.size(), 1u);
    ASSERT_EQ(g.PrmList_List[0].ListPrmTextValue.size(), 2u);
    EXPECT_EQ(g.PrmList_List[0].ListPrmTextValue[0].Prm_Data_Text,
              QStringLiteral("one two three four five six"));
    // An empty quoted text must give an empty string that is still not null.
    EXPECT_TRUE(g.PrmList_List[0].ListPrmTextValue[1].Prm_Data_Text.isEmpty());
    EXPECT_FALSE(g.PrmList_List[0].ListPrmTextValue[1].Prm_Data_Text.isNull());
}

// The texts of one file are kept together; each is still a string of its own that outlives
// the file, ends where it ends, and changes alone.
TEST(GsdText, TextsOfAFileChangeAlone) {
    // 300 module names plus the device texts are more than one block of storage holds. All texts
    // are copied out of a file object that is destroyed at the end of the inner scope.
    QByteArray file = "Vendor_Name = \"Vendor\"\nModel_Name = \"Model\"\n";
    for (int i = 0; i < 300; ++i) // more texts than one block of storage holds
        file += "Module = \"Module number " + QByteArray::number(i) + "\" 0x10\nEndModule\n";
    std::vector<QString> names;
    QString vendor, model;
    {
        const TGSD_File g = Decode_Text(file);
        ASSERT_EQ(g.Modules_List.size(), 300u);
        for (const TModule& m : g.Modules_List)
            names.push_back(m.Mod_Name);
        vendor = g.Vendor_Name;
        model = g.Model_Name;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const QString want = QStringLiteral("Module number %1").arg(i);
        ASSERT_EQ(names[i], want);
        // Building a u16string from the raw pointer reads up to the first zero, so each name must
        // end with its own terminator rather than running into the next text.
        ASSERT_EQ(std::u16string(reinterpret_cast<const char16_t*>(names[i].utf16())),
                  want.toStdU16String())
            << "each text ends with its own terminating zero";
    }
    // Growing, prepending, replacing in and shrinking single strings must leave their neighbours
    // (names 4 and 7) unchanged.
    vendor += QStringLiteral(" and more text than the vendor's name had");
    model.prepend(QStringLiteral(">"));
    names[5].replace(QStringLiteral("number"), QStringLiteral("#"));
    names[6].resize(3);
    EXPECT_EQ(vendor, QStringLiteral("\"Vendor\" and more text than the vendor's name had"));
    EXPECT_EQ(model, QStringLiteral(">\"Model\""));
    EXPECT_EQ(names[5], QStringLiteral("Module # 5"));
    EXPECT_EQ(names[6], QStringLiteral("Mod"));
    EXPECT_EQ(names[4], QStringLiteral("Module number 4"));
    EXPECT_EQ(names[7], QStringLiteral("Module number 7"));
    // The last text left of its block, grown where it is.
    QString last = names.back();
    names.clear();
    last += QString(2000, QLatin1Char('x'));
    EXPECT_EQ(last, QStringLiteral("Module number 299") + QString(2000, QLatin1Char('x')));
}

// Every text kept holds at most GSD_Max_Text (4,096) characters as stored: a device text with
// its double quotes, a module name, a parameter name, a parameter text. One at the bound is kept
// whole; one a character longer is cut to the bound with a note naming the line and the keyword
// as the file writes it. A character of two UTF-16 units is not split; in a UTF-8 file the
// bound counts characters, not bytes.
TEST(GsdText, TextsAreCutAtTheBoundOfANameWithANote) {
    // Every case has its bound traced: 4094 m plus the two quotes makes 4096, while 4095 m keeps
    // the opening quote and loses the closing one. Hardware_Release has no quotes, so 4097 h
    // becomes 4096. "a" followed by 2048 two-unit characters is 4097 units; cutting at 4096 would
    // split the last pair, so only 2047 are kept (4095 units). 0x8A is U+0160 in Windows-1252.
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray eAcute = "\xC3\xA9";           // U+00E9 in UTF-8
    const QByteArray grinning = "\xF0\x9F\x98\x80"; // U+1F600: two UTF-16 units
    const QString grin = QString::fromUtf8(grinning);
    using TGet = std::function<QString(const TGSD_File&)>;
    const TGet model = [](const TGSD_File& g) { return g.Model_Name; };
    const TGet hardware = [](const TGSD_File& g) { return g.Hardware_Release; };
    const TGet module = [](const TGSD_File& g) {
        return g.Modules_List.empty() ? QStringLiteral("(none)") : g.Modules_List[0].Mod_Name;
    };
    const TGet parameter = [](const TGSD_File& g) {
        return g.ExtUserPrmData_List.empty() ? QStringLiteral("(none)")
                                             : g.ExtUserPrmData_List[0].Ext_User_Prm_Data_Name;
    };
    const TGet text = [](const TGSD_File& g) { return g.Get_PrmText(1, 0); };
    // line is the line the note must name; it is 0 and unused when keyword is null and no note is
    // expected.
    struct TCase {
        const char* label;
        QByteArray file;
        TGet get;
        QString kept;
        const char* keyword; // the note's detail; nullptr: no note
        int line;
    };
    const QByteArray m4094(4094, 'm');
    const TCase cases[] = {
        {"model name at the bound with its quotes",
         "GSD_Revision = 1\nModel_Name = \"" + m4094 + "\"\n", model,
         "\"" + QString(4094, u'm') + "\"", nullptr, 0},
        {"model name a character past it", "GSD_Revision = 1\nModel_Name = \"" + m4094 + "m\"\n",
         model, "\"" + QString(4095, u'm'), "Model_Name", 2},
        {"model name of a megabyte", "\n\nMODEL_NAME=\"" + QByteArray(1 << 20, 'm') + "\"\n", model,
         "\"" + QString(4095, u'm'), "MODEL_NAME", 3},
        {"hardware release past it", "Hardware_Release = " + QByteArray(4097, 'h') + "\n", hardware,
         QString(4096, u'h'), "Hardware_Release", 1},
        {"module name at the bound", "Module = \"" + QByteArray(4096, 'n') + "\" 0x13\nEndModule\n",
         module, QString(4096, u'n'), nullptr, 0},
        {"module name past it", "Module = \"" + QByteArray(4097, 'n') + "\" 0x13\nEndModule\n",
         module, QString(4096, u'n'), "Module", 1},
        {"parameter name at the bound",
         "ExtUserPrmData = 1 \"" + QByteArray(4096, 'p') +
             "\"\nUnsigned8 0 0-3\nEndExtUserPrmData\n",
         parameter, QString(4096, u'p'), nullptr, 0},
        {"parameter name past it",
         "ExtUserPrmData = 1 \"" + QByteArray(4097, 'p') +
             "\"\nUnsigned8 0 0-3\nEndExtUserPrmData\n",
         parameter, QString(4096, u'p'), "ExtUserPrmData", 1},
        {"parameter text at the bound",
         "PrmText = 1\nText(0) = \"" + QByteArray(4096, 't') + "\"\nEndPrmText\n", text,
         QString(4096, u't'), nullptr, 0},
        {"parameter text past it",
         "PrmText = 1\nText(0) = \"" + QByteArray(4097, 't') + "\"\nEndPrmText\n", text,
         QString(4096, u't'), "Text", 2},
        {"UTF-8 characters of two bytes at the bound",
         bom + "Module = \"" + eAcute.repeated(4096) + "\" 0x13\nEndModule\n", module,
         QString(4096, QChar(0xE9)), nullptr, 0},
        {"UTF-8 characters of two bytes past it",
         bom + "Module = \"" + eAcute.repeated(4097) + "\" 0x13\nEndModule\n", module,
         QString(4096, QChar(0xE9)), "Module", 1},
        {"a character of two units at the cut",
         bom + "Module = \"a" + grinning.repeated(2048) + "\" 0x13\nEndModule\n", module,
         QStringLiteral("a") + grin.repeated(2047), "Module", 1},
        {"windows-1252 characters past it",
         "Module = \"" + QByteArray(4097, '\x8A') + "\" 0x13\nEndModule\n", module,
         QString(4096, QChar(0x160)), "Module", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        const TGSD_File g = Decode_Text(c.file);
        EXPECT_EQ(g.Decode_Status, TGSD_Decode_Status::Decoded);
        const QString kept = c.get(g);
        // The sizes are compared first, and equality is then tested as a bool, so a failure does
        // not print strings thousands of characters long.
        EXPECT_EQ(kept.size(), c.kept.size());
        EXPECT_TRUE(kept == c.kept);
        if (!c.keyword) {
            EXPECT_TRUE(g.Decode_Notes.empty());
            continue;
        }
        // A cut text brings exactly one note, of kind Text_Cut, whose Detail is the keyword
        // exactly as the file spells it (MODEL_NAME stays in capitals).
        ASSERT_EQ(g.Decode_Notes.size(), 1u);
        const TGSD_Note& note = g.Decode_Notes[0];
        EXPECT_EQ(note.Kind, TGSD_Note_Kind::Text_Cut);
        EXPECT_EQ(note.Line, c.line);
        EXPECT_EQ(note.Detail.toStdString(), c.keyword);
        EXPECT_EQ(GSD_Note_Text(note).toStdString(),
                  "GSD line " + std::to_string(c.line) + ": the text of \"" + c.keyword +
                      "\" is longer than 4096 characters and was cut to that length");
    }
    EXPECT_STREQ(GSD_Note_Kind_Name(TGSD_Note_Kind::Text_Cut), "text_cut");
}

// A note's text must carry its line number and its detail. The status text names the file for
// Empty and is empty for Decoded.
TEST(GsdText, NoteTextsNameLineAndDetail) {
    const TGSD_Note note{TGSD_Note_Kind::Byte_Dropped, 12, "0x300"};
    const QString text = GSD_Note_Text(note);
    EXPECT_TRUE(text.contains("12")) << text.toStdString();
    EXPECT_TRUE(text.contains("0x300")) << text.toStdString();
    EXPECT_STREQ(GSD_Note_Kind_Name(TGSD_Note_Kind::Continuation_At_End), "continuation_at_end");
    EXPECT_TRUE(GSD_Status_Text(TGSD_Decode_Status::Empty, "/x/a.gsd").contains("/x/a.gsd"));
    EXPECT_TRUE(GSD_Status_Text(TGSD_Decode_Status::Decoded, "/x/a.gsd").isEmpty());
}

} // namespace
