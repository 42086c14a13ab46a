// The GSD file of the PROFIBUS slave gateway: the bytes of the worked examples (decoded by hand),
// the refusals of pargen.xml values, and round trips through the GSD reader.
#include "compiler/UGds.h"
#include "profibus/U_GSD_Decode.h"
#include "shell/ULanguage.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

// Everything before the slave's module counts.
const char* const k_head = R"gsd(;
;*********************** Gateway PROFIBUS Slave to Ethernet *************************
;* ================================================================================ *
;*                                                                                  *
;* Vendor:   Korvex S.r.l.                                                          *
;*           Via dell'Industria 12                                                  *
;*           20100 Milano (MI)                                                      *
;*           Italy                                                                  *
;*           Tel. : +39 02 0000000                                                  *
;*           FAX. : +39 02 0000001                                                  *
;*           eMail: support@korvex.example                                          *
;*                                                                                  *
;* ================================================================================ *
;*                                                                                  *
;* Function:       Gateway PROFIBUS Slave to Ethernet                               *
;*                                                                                  *
;*                                                                                  *
;* Order Number : QH31302                                                           *
;*                                                                                  *
;*                                                                                  *
;************************************************************************************


#Profibus_DP


;====================================================================================
;==== Prm-Text-Def-List =============================================================
;====================================================================================

PrmText=1
Text(0)="disable"
Text(1)="enable"
EndPrmText

PrmText  = 2
Text(0)  = "clock up"
Text(1)  = "clock down"
EndPrmText

PrmText  = 3
Text(1)  = "10"
Text(2)  = "20"
Text(3)  = "30"
Text(4)  = "40"
Text(5)  = "50"
EndPrmText


;=====================================================================================
;==== Ext-User-Prm-Data-Def-List =====================================================
;=====================================================================================

ExtUserPrmData=1 "[SlotNumber]"
Unsigned8 0 0-32
EndExtUserPrmData

ExtUserPrmData=2 "Diagnostic Alarm"
Bit(0) 0 0-1
Prm_Text_Ref=1
EndExtUserPrmData

ExtUserPrmData=3 "Process Alarm"
Bit(1) 0 0-1
Prm_Text_Ref=1
EndExtUserPrmData

ExtUserPrmData=4 "Counter mode"
Unsigned8 0 0-1
Prm_Text_Ref=2
EndExtUserPrmData

ExtUserPrmData=5 "Counter timebase (ms)"
Unsigned8 1 1-5
Prm_Text_Ref=3
EndExtUserPrmData

ExtUserPrmData=6 "Counter high-limit"
Unsigned16 65535 0-65535
EndExtUserPrmData

ExtUserPrmData=7 "Counter low-limit"
Unsigned16 0 0-65535
EndExtUserPrmData


;=====================================================================================
;==== General DP Keywords ============================================================
;=====================================================================================

GSD_Revision = 5
Vendor_Name = "Korvex"
Model_Name = "QH31302"
Revision = "1.00"
Ident_Number = 0x3E5D
Protocol_Ident = 0
Station_Type = 0
FMS_supp = 0
Hardware_Release = "V1.00"
Software_Release = "V1.00"
Redundancy = 0
Repeater_Ctrl_Sig = 2
24V_Pins = 0


;==============================================================================
;==== Supported baudrates =====================================================
;==============================================================================

9.6_supp = 1
19.2_supp = 1
45.45_supp = 1
93.75_supp = 1
187.5_supp = 1
500_supp = 1
1.5M_supp = 1
3M_supp = 1
6M_supp = 1
12M_supp = 1

MaxTsdr_9.6=15
MaxTsdr_19.2=15
MaxTsdr_45.45=15
MaxTsdr_93.75=15
MaxTsdr_187.5=15
MaxTsdr_500=15
MaxTsdr_1.5M=20
MaxTsdr_3M=35
MaxTsdr_6M=50
MaxTsdr_12M=95


;==============================================================================
;==== Slave specific values ===================================================
;==============================================================================

OrderNumber="QH31302"
Slave_Family = 9@Korvex@QH31302
Implementation_Type = "VPC3+"
Info_Text="Korvex: Gateway PROFIBUS Slave to Ethernet"
Bitmap_Device = "DPV0_1N"
Bitmap_SF="DPV0_1S"

Freeze_Mode_supp=1
Sync_Mode_supp=1
Fail_Safe=1
Auto_Baud_supp=1
Set_Slave_Add_supp=0

Min_Slave_Intervall=6

Modular_Station=1
)gsd";

// Between the counts and the modules.
const char* const k_middle = R"gsd(Max_Diag_Data_Len=18

WD_Base_1ms_supp = 1
Publisher_supp = 1

;==============================================================================
;==== User-Prm-Data ===========================================================
;==============================================================================

Max_User_Prm_Data_Len = 12
Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00

;==============================================================================
;==== Modulstatus =============================================================
;==============================================================================

Unit_Diag_Area = 24 - 25
Value(1)= "Slot 1: Module error"
Value(2)= "Slot 1: Wrong module"
Value(3)= "Slot 1: No module"
Unit_Diag_Area_End
Unit_Diag_Area = 26 - 27
Value(1)= "Slot 2: Module error"
Value(2)= "Slot 2: Wrong module"
Value(3)= "Slot 2: No module"
Unit_Diag_Area_End


;==============================================================================
;==== Module-Definition-List ==================================================
;==============================================================================

)gsd";

// One worked example: the pargen.xml counts and the three text pieces of the expected file that
// depend on them. Expected splices these between k_head and k_middle.
struct Gsd_Case {
    // Written as Profi_NB_IN, and read back as Max_Input_Len by the round-trip test.
    int in;
    // Written as Profi_NB_OUT, and read back as Max_Output_Len by the round-trip test.
    int out;
    const char* counts;    // Max_Module to Max_Data_Len
    const char* modules;   // the module list
    const char* slotLines; // the slot lines
};

// Each case lists what the writer must produce for one input/output pair. Inputs and then outputs
// are split into modules of at most 64 bytes, numbered on from 1, with one slot line per module.
// For 100/64 that is 64 + 36 input bytes (length bytes 0x3F and 0x23, the count minus one, as the
// round-trip test checks) and one 64-byte output module, with Max_Data_Len = 164. The 0/0 case has
// no module and no slot line.
const Gsd_Case k_cases[] = {
    {100, 64,
     "Max_Module=3\nModul_Offset=1\nMax_Input_Len=100\nMax_Output_Len=64\nMax_Data_Len=164\n",
     "Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01\n1\nEndModule\n"
     "Module=\"DI  (PORT2)    \" 0x42,0x23,0x00,0x02\n2\nEndModule\n"
     "Module=\"DO  (PORT3)    \" 0x82,0x3F,0x00,0x03\n3\nEndModule\n",
     "Slot(1) = \"Slot 1\" 1 1\nSlot(2) = \"Slot 2\" 2 2\nSlot(3) = \"Slot 3\" 3 3\n"},
    {64, 0, "Max_Module=1\nModul_Offset=1\nMax_Input_Len=64\nMax_Output_Len=0\nMax_Data_Len=64\n",
     "Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01\n1\nEndModule\n",
     "Slot(1) = \"Slot 1\" 1 1\n"},
    {0, 10, "Max_Module=1\nModul_Offset=1\nMax_Input_Len=0\nMax_Output_Len=10\nMax_Data_Len=10\n",
     "Module=\"DO  (PORT1)    \" 0x82,0x09,0x00,0x01\n1\nEndModule\n",
     "Slot(1) = \"Slot 1\" 1 1\n"},
    {0, 0, "Max_Module=0\nModul_Offset=1\nMax_Input_Len=0\nMax_Output_Len=0\nMax_Data_Len=0\n", "",
     ""},
    {244, 244,
     "Max_Module=8\nModul_Offset=1\nMax_Input_Len=244\nMax_Output_Len=244\nMax_Data_Len=488\n",
     "Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01\n1\nEndModule\n"
     "Module=\"DI  (PORT2)    \" 0x42,0x3F,0x00,0x02\n2\nEndModule\n"
     "Module=\"DI  (PORT3)    \" 0x42,0x3F,0x00,0x03\n3\nEndModule\n"
     "Module=\"DI  (PORT4)    \" 0x42,0x33,0x00,0x04\n4\nEndModule\n"
     "Module=\"DO  (PORT5)    \" 0x82,0x3F,0x00,0x05\n5\nEndModule\n"
     "Module=\"DO  (PORT6)    \" 0x82,0x3F,0x00,0x06\n6\nEndModule\n"
     "Module=\"DO  (PORT7)    \" 0x82,0x3F,0x00,0x07\n7\nEndModule\n"
     "Module=\"DO  (PORT8)    \" 0x82,0x33,0x00,0x08\n8\nEndModule\n",
     "Slot(1) = \"Slot 1\" 1 1\nSlot(2) = \"Slot 2\" 2 2\nSlot(3) = \"Slot 3\" 3 3\n"
     "Slot(4) = \"Slot 4\" 4 4\nSlot(5) = \"Slot 5\" 5 5\nSlot(6) = \"Slot 6\" 6 6\n"
     "Slot(7) = \"Slot 7\" 7 7\nSlot(8) = \"Slot 8\" 8 8\n"},
};

// The text is taken by value, so every \n in the copy becomes CR LF. The expected files can then
// be written with plain \n and still match the writer's CR LF output.
QByteArray Crlf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// Builds the whole expected file: head, counts, middle, modules, then the SlotDefinition block.
// The exact numbers of blank lines before and after that block are part of the byte-for-byte
// comparison.
QByteArray Expected(const Gsd_Case& c) {
    QByteArray text = k_head;
    text += c.counts;
    text += k_middle;
    text += c.modules;
    text += "\n\n\nSlotDefinition\n";
    text += c.slotLines;
    text += "EndSlotDefinition\n\n\n\n\n";
    return Crlf(text);
}

// Writes a minimal pargen.xml. The counts go in as strings, so hexadecimal and malformed values
// can be given as well as decimal ones.
void Write_Pargen(const TempDir& dir, const QString& in, const QString& out) {
    dir.Write(QStringLiteral("conf/pargen.xml"),
              QStringLiteral("<Par_Gen><Profi_ID>3</Profi_ID><Profi_NB_IN>%1</Profi_NB_IN>"
                             "<Profi_NB_OUT>%2</Profi_NB_OUT></Par_Gen>")
                  .arg(in, out)
                  .toUtf8());
}

class GsdWriter : public ::testing::Test {
  protected:
    // Loads the default texts before each test; the refusal tests compare their messages word for
    // word.
    void SetUp() override { shell::Load_Default_Texts(); }
    TempDir dir;
    QString Conf() const { return dir.File(QStringLiteral("conf")); }
    QString Out() const { return dir.File(QStringLiteral("out.gsd")); }
};

// Element 0 of the split is the lone ";". Elements 1 to 20 form the comment box, and each must be
// exactly 85 characters. Element 20 closes the box with ";" and 84 asterisks.
TEST_F(GsdWriter, HeaderLinesAreFramedTo85Characters) {
    const QList<QByteArray> lines = QByteArray(k_head).split('\n');
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(lines[i].size(), 85) << i;
    EXPECT_EQ(lines[20], ";" + QByteArray(84, '*'));
}

// Every case writes to the same out.gsd. Content left over from an earlier, longer case would
// therefore show up as a mismatch here.
TEST_F(GsdWriter, WorkedExamplesByteForByte) {
    for (const Gsd_Case& c : k_cases) {
        SCOPED_TRACE(testing::Message() << c.in << "/" << c.out);
        Write_Pargen(dir, QString::number(c.in), QString::number(c.out));
        QString error;
        ASSERT_TRUE(compiler::Write_GSD_File(Conf(), Out(), &error)) << error.toStdString();
        const QByteArray written = dir.Read(QStringLiteral("out.gsd"));
        EXPECT_EQ(written, Expected(c));
        // The written file must not begin with a UTF-8 byte order mark.
        EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    }
}

// Read_GSD_Byte_Counts accepts the 0x and $ prefixes: 0x40 is 64 and $0A is 10. Each count fits in
// one module of at most 64 bytes, hence one input module and one output module.
TEST_F(GsdWriter, HexadecimalCountsAreRead) {
    Write_Pargen(dir, QStringLiteral("0x40"), QStringLiteral("$0A"));
    QString error;
    const auto counts = compiler::Read_GSD_Byte_Counts(Conf(), &error);
    ASSERT_TRUE(counts) << error.toStdString();
    EXPECT_EQ(counts->GSD_Input_Bytes, 64);
    EXPECT_EQ(counts->GSD_Output_Bytes, 10);
    EXPECT_EQ(counts->GSD_Input_Modules, 1);
    EXPECT_EQ(counts->GSD_Output_Modules, 1);
}

// Each refusal names the problem, creates nothing and replaces nothing; no value of an earlier
// call is reused.
TEST_F(GsdWriter, RefusesWhatPargenCannotGive) {
    // A null pargen means the file is absent. A null message means only the generic
    // configuration-file prefix is checked.
    struct Refusal {
        const char* pargen; // nullptr: no pargen.xml
        const char* message;
    };
    // The missing-file message carries the configuration folder's path, so it is built at run
    // time.
    const QString missingFile =
        QStringLiteral("pargen.xml is missing from the configuration folder \"%1\".").arg(Conf());
    // Covers missing tags, non-numbers (the trailing space in "8 " included), values outside
    // 0..244, a truncated document and no file at all.
    const Refusal refusals[] = {
        {"<Par_Gen><Profi_NB_OUT>1</Profi_NB_OUT></Par_Gen>",
         "pargen.xml: the value of \"Profi_NB_IN\" is missing or not a number."},
        {"<Par_Gen><Profi_NB_IN>1</Profi_NB_IN></Par_Gen>",
         "pargen.xml: the value of \"Profi_NB_OUT\" is missing or not a number."},
        {"<Par_Gen><Profi_NB_IN>ten</Profi_NB_IN><Profi_NB_OUT>1</Profi_NB_OUT></Par_Gen>",
         "pargen.xml: the value of \"Profi_NB_IN\" is missing or not a number."},
        {"<Par_Gen><Profi_NB_IN>1</Profi_NB_IN><Profi_NB_OUT>8 </Profi_NB_OUT></Par_Gen>",
         "pargen.xml: the value of \"Profi_NB_OUT\" is missing or not a number."},
        {"<Par_Gen><Profi_NB_IN>245</Profi_NB_IN><Profi_NB_OUT>0</Profi_NB_OUT></Par_Gen>",
         "pargen.xml: \"Profi_NB_IN\" is 245; it must lie between 0 and 244."},
        {"<Par_Gen><Profi_NB_IN>0</Profi_NB_IN><Profi_NB_OUT>-1</Profi_NB_OUT></Par_Gen>",
         "pargen.xml: \"Profi_NB_OUT\" is -1; it must lie between 0 and 244."},
        {"<Par_Gen><Profi_NB_IN>1</Profi_NB_IN>", nullptr},
        {nullptr, nullptr},
    };
    // Each pass starts with a good 100/64 call, so out.gsd holds known bytes. That good call also
    // proves the later failures do not reuse its counts.
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.pargen ? r.pargen : "no pargen.xml");
        // A good call first: its counts must not carry over.
        Write_Pargen(dir, QStringLiteral("100"), QStringLiteral("64"));
        QString error;
        ASSERT_TRUE(compiler::Write_GSD_File(Conf(), Out(), &error));
        const QByteArray before = dir.Read(QStringLiteral("out.gsd"));
        // The good pargen.xml is removed before anything else is written. The case with a null
        // pargen therefore really has no file.
        QFile::remove(dir.File(QStringLiteral("conf/pargen.xml")));
        if (r.pargen) dir.Write(QStringLiteral("conf/pargen.xml"), r.pargen);
        const QString fresh = dir.File(QStringLiteral("fresh.gsd"));
        // The first call targets a new path, which must not be created. The second targets the
        // existing out.gsd, which must keep the bytes written in this pass.
        EXPECT_FALSE(compiler::Write_GSD_File(Conf(), fresh, &error));
        EXPECT_FALSE(compiler::Write_GSD_File(Conf(), Out(), &error));
        // The message checked is the one from the second call, since both calls share error.
        if (r.message)
            EXPECT_EQ(error, QString::fromLatin1(r.message));
        else if (!r.pargen)
            EXPECT_EQ(error, missingFile);
        else
            EXPECT_TRUE(error.startsWith(QStringLiteral("Error in a configuration file: ")))
                << error.toStdString();
        // A refusal must not leave even an empty or partial file behind.
        EXPECT_FALSE(QFileInfo::exists(fresh));
        EXPECT_EQ(dir.Read(QStringLiteral("out.gsd")), before);
    }
}

// A target inside folders that do not exist must make the call fail with a non-empty message.
TEST_F(GsdWriter, TargetThatCannotBeCreatedIsReported) {
    Write_Pargen(dir, QStringLiteral("1"), QStringLiteral("1"));
    QString error;
    EXPECT_FALSE(
        compiler::Write_GSD_File(Conf(), dir.File(QStringLiteral("no/such/dir/a.gsd")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Every written file decodes with our GSD reader without notes, giving the ident number and the
// modules with the identifier bytes written.
TEST_F(GsdWriter, WrittenFilesDecodeWithTheGsdReader) {
    // Each written file is decoded again by profibus::TGSD_File. Any decode note fails the test
    // and is reported with its kind, line and detail.
    for (const Gsd_Case& c : k_cases) {
        SCOPED_TRACE(testing::Message() << c.in << "/" << c.out);
        Write_Pargen(dir, QString::number(c.in), QString::number(c.out));
        QString error;
        ASSERT_TRUE(compiler::Write_GSD_File(Conf(), Out(), &error));
        profibus::TGSD_File gsd;
        // Decode_File reads the path stored in NameFile_GSD.
        gsd.NameFile_GSD = Out();
        ASSERT_EQ(gsd.Decode_File(), profibus::TGSD_Decode_Status::Decoded);
        for (const auto& note : gsd.Decode_Notes)
            ADD_FAILURE() << profibus::GSD_Note_Kind_Name(note.Kind) << " line " << note.Line
                          << ": " << note.Detail.toStdString();
        // The ident number and revision come from the fixed head, so they are the same in every
        // case.
        EXPECT_EQ(gsd.Ident_Number, 0x3E5D);
        EXPECT_EQ(gsd.GSD_Revision, 5);
        EXPECT_EQ(gsd.Max_Input_Len, c.in);
        EXPECT_EQ(gsd.Max_Output_Len, c.out);
        EXPECT_TRUE(gsd.Sync_Mode_supp);
        EXPECT_TRUE(gsd.Freeze_Mode_supp);
        // The modules: 64-byte modules and one for the rest, inputs first.
        std::vector<std::pair<int, int>> expected; // (identifier, bytes)
        for (int left = c.in; left > 0; left -= 64)
            expected.push_back({0x42, std::min(left, 64)});
        for (int left = c.out; left > 0; left -= 64)
            expected.push_back({0x82, std::min(left, 64)});
        ASSERT_EQ(gsd.Modules_List.size(), expected.size());
        int in = 0, out = 0;
        for (size_t m = 0; m < expected.size(); ++m) {
            const profibus::TModule& mod = gsd.Modules_List[m];
            // Each module has four config bytes: the identifier, the byte count minus one, a zero,
            // and the module's 1-based position.
            ASSERT_EQ(mod.Len_Config, 4);
            EXPECT_EQ(mod.Config[0], expected[m].first);
            EXPECT_EQ(mod.Config[1], expected[m].second - 1);
            EXPECT_EQ(mod.Config[2], 0);
            // Numbering runs on from the input modules into the output modules, matching the
            // module names in k_cases.
            EXPECT_EQ(mod.Config[3], int(m) + 1);
            in += mod.Byte_In();
            out += mod.Byte_Out();
        }
        EXPECT_EQ(in, c.in);
        EXPECT_EQ(out, c.out);
    }
}

} // namespace
