/*
 * Checks the Ethernet update step: parsing the device address, the hardware code of each device
 * type, the updater program with its arguments and quoted parameter line for the command-line
 * types, and the XML job document for the job-file types, through to saving it. The shown types
 * fall into two groups: command-line types get eight arguments and a null job, while job-file
 * types get Ethernet_Update.exe, no arguments and a document. Expect_Job reparses each job from
 * its serialized bytes and checks the element order, the fixed values and the varying fields of
 * every operation.
 */
#include "compiler/UBootTCP_Update.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using compiler::TUpdate_Options;

// Both folders hold a blank, so every path among the arguments needs quotes on the parameter line.
const QString Master = QStringLiteral("/tmp/my tool/MASTER");
const QString Conf = QStringLiteral("/tmp/my tool/PROJECTS/Plant 1");
const compiler::TIPv4 Addr{192, 168, 2, 205};

// The arguments follow the order of the flags FW, FR, PW, PR; as the job cases show, fw and pw
// choose the firmware and configuration operations, and rf and pr set their read-back.
TUpdate_Options Opts(bool fw, bool rf, bool pw, bool pr) {
    return {fw, rf, pw, pr};
}

// ---- Address ---------------------------------------------------------------------------------

TEST(BootTcpValidIp, SplitsAValidAddressIntoPlainParts) {
    // Seeded with x to show that success overwrites every part.
    QString a = "x", b = "x", c = "x", d = "x";
    // Blanks around and inside the dotted form are accepted and left out of the parts.
    EXPECT_TRUE(compiler::Valid_IP(QStringLiteral("  192. 168 .2.205 "), a, b, c, d));
    EXPECT_EQ(QStringList({a, b, c, d}), QStringList({"192", "168", "2", "205"}));
}

TEST(BootTcpValidIp, LeavesThePartsAloneForAnythingElse) {
    // Refused in turn: too few parts, too many parts, a part over 255, a letter, empty text, text
    // trailing a valid address, and a host name.
    for (const char* text : {"192.168.2", "192.168.2.205.7", "192.168.2.256", "192.168.b.205", "",
                             "1.2.3.4 -x", "host.example.com"}) {
        // The seeded parts must come through every refusal unchanged.
        QString a = "a", b = "b", c = "c", d = "d";
        EXPECT_FALSE(compiler::Valid_IP(QString::fromUtf8(text), a, b, c, d)) << text;
        EXPECT_EQ(QStringList({a, b, c, d}), QStringList({"a", "b", "c", "d"})) << text;
    }
}

TEST(BootTcpHardwareCode, FollowsTheModelTable) {
    const std::pair<int, const char*> cases[] = {
        {0, "QH31342"},  {1, "QH31338"},  {2, "QH31322"},    {3, "QH31327"},  {4, "QH31351"},
        {5, "QH31311"},  {6, "QH31356"},  {1006, "QH31356"}, {7, "QH31403"},  {8, "QH31316"},
        {9, "QH31418"},  {10, "QH31342"}, {11, "QH31333"},   {14, "QH31425"}, {15, "QH31508"},
        {16, "QH31237"}, {17, "QH31342"}};
    // Type 1006 shares the code of type 6, and types 0, 10 and 17 share one code.
    for (auto [type, code] : cases)
        EXPECT_EQ(compiler::Ethernet_Hardware_Code(type), code) << type;
}

// ---- Command lines ---------------------------------------------------------------------------

struct LineCase {
    int type;
    const char* program;
    const char* image;
    // True when the last argument is the bin folder itself rather than bin/bank.bin.
    bool folder;
};

// Prints only the type in gtest failure output.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

// Names each case after its type, so a type may appear only once in the list.
std::string Line_Case_Name(const ::testing::TestParamInfo<LineCase>& p) {
    return "Type" + std::to_string(p.param.type);
}

class BootTcpCommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(BootTcpCommandLine, ArgumentsAndLineOfTheModelUpdater) {
    const LineCase& c = GetParam();
    // Command-line types have no job writer.
    const auto u = compiler::Ethernet_Updater(c.type);
    EXPECT_EQ(u.Program, c.program);
    EXPECT_EQ(u.Job, compiler::TJob_Writer::None);
    // The image comes from the program folder and the last argument from the configuration's bin
    // folder.
    const QString image = Master + "/" + c.image;
    const QString last = c.folder ? Conf + "/bin" : Conf + "/bin/bank.bin";

    const QStringList all =
        compiler::Updater_Arguments(c.type, Addr, Opts(true, true, true, true), Master, Conf);
    // The order is the address, the fixed 2007, the four flags, then the image and the last path.
    EXPECT_EQ(all, QStringList({"192.168.2.205", "2007", "FW", "FR", "PW", "PR", image, last}));
    // Words without blanks stay bare, while the two paths, which carry the blanks of Master and
    // Conf, are quoted; single blanks join the arguments.
    EXPECT_EQ(compiler::Updater_Parameter_Line(all),
              "192.168.2.205 2007 FW FR PW PR \"" + image + "\" \"" + last + "\"");

    const QStringList none =
        compiler::Updater_Arguments(c.type, Addr, Opts(false, false, false, false), Master, Conf);
    // Each unset flag becomes NO in its own slot, so the list still holds eight entries.
    EXPECT_EQ(none, QStringList({"192.168.2.205", "2007", "NO", "NO", "NO", "NO", image, last}));

    const QStringList mixed =
        compiler::Updater_Arguments(c.type, Addr, Opts(true, false, false, true), Master, Conf);
    // The four flags sit at indices 2 to 5.
    EXPECT_EQ(mixed.mid(2, 4), QStringList({"FW", "NO", "NO", "PR"}));
}

// Types 0 and 9 share one updater and image, and types 5, 8 and 11 take the folder as their last
// argument.
INSTANTIATE_TEST_SUITE_P(
    Types, BootTcpCommandLine,
    ::testing::Values(LineCase{2, "TCP_31322_Update.exe", "sim31322.sim", false},
                      LineCase{3, "TCP_31327_Update.exe", "sim31327.sim", false},
                      LineCase{5, "TCP_31311_Update.exe", "sim31311.sim", true},
                      LineCase{8, "TCP_31316_Update.exe", "sim31316.sim", true},
                      LineCase{11, "TCP_31333_Update.exe", "sim31333.sim", true},
                      LineCase{0, "TCP_31342_Update.exe", "sim31342.sim", false},
                      LineCase{9, "TCP_31342_Update.exe", "sim31342.sim", false}),
    Line_Case_Name);

TEST(BootTcpCommandLine, JobFileTypesHaveNoArguments) {
    // Even with default options the job-file types give an empty list, and all of them share
    // Ethernet_Update.exe.
    for (int type : {1, 4, 6, 7, 14, 15, 16, 1006}) {
        EXPECT_EQ(compiler::Ethernet_Updater(type).Program, "Ethernet_Update.exe") << type;
        EXPECT_TRUE(compiler::Updater_Arguments(type, Addr, {}, Master, Conf).isEmpty()) << type;
    }
}

TEST(BootTcpCommandLine, QuotingKeepsEachArgumentWhole) {
    // Hand-written lines: blanks, quotes and backslashes inside an argument.
    EXPECT_EQ(compiler::Quote_Argument("FW"), "FW");
    // A backslash alone does not call for quotes.
    EXPECT_EQ(compiler::Quote_Argument("a\\b"), "a\\b");
    // An empty argument becomes a pair of quotes so that it still counts as one argument.
    EXPECT_EQ(compiler::Quote_Argument(""), "\"\"");
    EXPECT_EQ(compiler::Quote_Argument("a b"), "\"a b\"");
    // Each inner quote gets a backslash in front of it.
    EXPECT_EQ(compiler::Quote_Argument("say \"hi\""), "\"say \\\"hi\\\"\"");
    // For x, backslash, quote, y, the backslash before the quote is doubled and the quote is
    // escaped, so three backslashes precede the quote inside the outer quotes.
    EXPECT_EQ(compiler::Quote_Argument("x\\\"y"), "\"x\\\\\\\"y\"");
    // A trailing backslash before the closing quote is doubled, so it cannot escape that quote.
    EXPECT_EQ(compiler::Updater_Parameter_Line(
                  {"1.2.3.4", "2007", "FW", "FR", "PW", "PR", "/p/a\"b", "/c d\\"}),
              "1.2.3.4 2007 FW FR PW PR \"/p/a\\\"b\" \"/c d\\\\\"");
}

// ---- Job files -------------------------------------------------------------------------------

struct Op {
    // The nine fields of an operation that vary between jobs; Expect_Job checks the remaining ones
    // against fixed values.
    QString protection;
    QString file;
    QString start;
    QString bankType;
    QString readBack;
    QString writeCss;
    QString cssAddress;
    QString cssCommand;
    QString after;
    // The defaulted comparison lets a whole vector of operations be compared in one EXPECT_EQ.
    bool operator==(const Op&) const = default;
};

// Joins the fields with " | " so that a mismatch shows each operation on one line.
void PrintTo(const Op& o, std::ostream* os) {
    *os << QStringList({o.protection, o.file, o.start, o.bankType, o.readBack, o.writeCss,
                        o.cssAddress, o.cssCommand, o.after})
               .join(" | ")
               .toStdString();
}

// Tag names of the direct children in document order, used to check the element order exactly.
QStringList Child_Names(plat::Xml_Node n) {
    QStringList names;
    for (const plat::Xml_Node& e : plat::Xml_Children(n))
        names << e.tagName();
    return names;
}

QString Text(plat::Xml_Node n, const char* name) {
    return plat::Xml_Text(plat::Xml_Child(n, name));
}

// The element order of an operation for the older boot; Expect_Job inserts four more elements at
// index 15 for the new boot.
const QStringList Plain_Op_Elements{"Ope_Protection_Enabled",
                                    "Ope_GoToBoot_Before",
                                    "Ope_GoToApp_Before",
                                    "Ope_IP_Address",
                                    "Ope_Port",
                                    "Ope_Port_Sec",
                                    "Ope_Erase_Memory",
                                    "Ope_FileName",
                                    "Ope_Start_Address",
                                    "Ope_Memory_Type",
                                    "Ope_Bank_Type",
                                    "Ope_Read_Back",
                                    "Ope_Write_CSS",
                                    "Ope_Address_CSS",
                                    "Ope_Command_CSS",
                                    "Ope_GoToApp_After"};

// What a job must contain: sec adds Address_Protection_Sec, protections lists the Protection texts
// in order, and newBoot adds the four internal-data elements to each operation.
struct Job {
    QString title;
    QString protectionAddress;
    bool sec;
    QStringList protections;
    std::vector<Op> ops;
    bool newBoot;
};

// Checks the whole document as it is read back from its bytes: element order, fixed values and
// the operations.
void Expect_Job(const QDomDocument& doc, const Job& job) {
    // A null document means no job was built.
    ASSERT_FALSE(doc.isNull());
    plat::Xml_Tree tree;
    QString error;
    // Parsing the serialized bytes checks what would be saved, not the document held in memory.
    ASSERT_TRUE(plat::Xml_Parse(plat::Xml_Bytes(doc), tree, &error)) << error.toStdString();
    const plat::Xml_Node root = plat::Xml_Root(tree);
    ASSERT_EQ(root.tagName(), "Ethernet_Update");
    QStringList rootNames{"Version",   "Title",         "IP_Address_Dev",    "Application_Port",
                          "Boot_Port", "Boot_Port_Sec", "Address_Protection"};
    // Address_Protection_Sec sits between Address_Protection and Protections only when sec is set.
    if (job.sec) rootNames << "Address_Protection_Sec";
    rootNames << "Protections"
              << "Operations";
    EXPECT_EQ(Child_Names(root), rootNames);
    EXPECT_EQ(Text(root, "Version"), "1000");
    EXPECT_EQ(Text(root, "Title"), job.title);
    EXPECT_EQ(Text(root, "IP_Address_Dev"), "192.168.2.205");
    EXPECT_EQ(Text(root, "Application_Port"), "10000");
    EXPECT_EQ(Text(root, "Boot_Port"), "2008");
    EXPECT_EQ(Text(root, "Boot_Port_Sec"), "2007");
    EXPECT_EQ(Text(root, "Address_Protection"), job.protectionAddress);
    if (job.sec) {
        EXPECT_EQ(Text(root, "Address_Protection_Sec"), "0x07800");
    }
    QStringList protections;
    for (const plat::Xml_Node& p : plat::Xml_Children(plat::Xml_Child(root, "Protections"))) {
        EXPECT_EQ(p.tagName(), "Protection");
        protections << plat::Xml_Text(p);
    }
    EXPECT_EQ(protections, job.protections);

    QStringList opNames = Plain_Op_Elements;
    if (job.newBoot) {
        // Inserting each element at index 15 in reverse order leaves Ope_Write_Internal_Data,
        // Ope_WID_Address, Ope_WID_Command and Ope_WID_Data at 15 to 18, ahead of
        // Ope_GoToApp_After, which moves to 19.
        opNames.insert(15, "Ope_WID_Data");
        opNames.insert(15, "Ope_WID_Command");
        opNames.insert(15, "Ope_WID_Address");
        opNames.insert(15, "Ope_Write_Internal_Data");
    }
    std::vector<Op> ops;
    for (const plat::Xml_Node& e : plat::Xml_Children(plat::Xml_Child(root, "Operations"))) {
        EXPECT_EQ(e.tagName(), "Operation");
        EXPECT_EQ(Child_Names(e), opNames);
        // These values are the same in every operation of every job.
        EXPECT_EQ(Text(e, "Ope_GoToBoot_Before"), "0");
        EXPECT_EQ(Text(e, "Ope_GoToApp_Before"), "0");
        EXPECT_EQ(Text(e, "Ope_IP_Address"), "");
        EXPECT_EQ(Text(e, "Ope_Port"), "2008");
        EXPECT_EQ(Text(e, "Ope_Port_Sec"), "2007");
        EXPECT_EQ(Text(e, "Ope_Erase_Memory"), "0");
        EXPECT_EQ(Text(e, "Ope_Memory_Type"), "0");
        if (job.newBoot) {
            EXPECT_EQ(Text(e, "Ope_Write_Internal_Data"), "0");
            EXPECT_EQ(Text(e, "Ope_WID_Address"), "0x07810");
            EXPECT_EQ(Text(e, "Ope_WID_Command"), "0x02");
            EXPECT_EQ(Text(e, "Ope_WID_Data"), "0x00, 0x00, 0x00, 0x01");
        }
        // Collected in the field order of Op, so the whole list compares with job.ops at once.
        ops.push_back(Op{Text(e, "Ope_Protection_Enabled"), Text(e, "Ope_FileName"),
                         Text(e, "Ope_Start_Address"), Text(e, "Ope_Bank_Type"),
                         Text(e, "Ope_Read_Back"), Text(e, "Ope_Write_CSS"),
                         Text(e, "Ope_Address_CSS"), Text(e, "Ope_Command_CSS"),
                         Text(e, "Ope_GoToApp_After")});
    }
    EXPECT_EQ(ops, job.ops);
}

// Full path of a file in the program folder, which F uses for images.
QString M(const char* n) {
    return Master + "/" + n;
}
// Full path of a file in the configuration's bin folder, which C uses for banks.
QString B(const char* n) {
    return Conf + "/bin/" + n;
}

// An operation writing a firmware image; its start, bank type and write-CSS values are the same
// for every firmware operation in these jobs.
Op F(const char* prot, const char* image, const char* rb, const char* css, const char* cmd,
     const char* after) {
    return Op{prot, M(image), "0x8000", "1", rb, "1", css, cmd, after};
}
// An operation writing a configuration bank, whose start address varies by model and bank.
Op C(const char* prot, const char* bank, const char* start, const char* rb, const char* css,
     const char* cmd, const char* after) {
    return Op{prot, B(bank), start, "2", rb, "0", css, cmd, after};
}

// bacnet defaults to 0, and only the type 7 cases change it.
QDomDocument Build(int type, TUpdate_Options o, int bacnet = 0) {
    return compiler::Build_Ethernet_Job(type, Addr, o, bacnet, Master, Conf);
}

// Each model's job for each choice of the window: one case per job.
TEST(BootTcpJob, EachModelAndChoiceBuildsItsJob) {
    // Wraps a build in a function so that it runs inside its case's SCOPED_TRACE.
    auto build = [](int type, TUpdate_Options o, int bacnet = 0) {
        return [=] { return Build(type, o, bacnet); };
    };
    // In the cases, mode 0 writes both the firmware and the bank, mode 1 only the firmware and
    // mode 2 only the bank.
    auto combined = [](int type, int mode, bool read_back) {
        return [=] {
            return compiler::Build_Ethernet_Job_Combined(type, Addr, mode, read_back, Master, Conf);
        };
    };
    // Shared by the three type 7 cases, which differ only in protection: bacnet 1 gives 0x111,
    // while 0 and 5 give 0xDB.
    const std::vector<Op> type7_ops{F("", "Sim31403.sim", "1", "0x78100", "0x0B", "0"),
                                    C("", "bank.bin", "0x68000", "0", "0x50100", "0x0B", "0"),
                                    C("", "bank2.bin", "0x4F700", "0", "0x50100", "0x0B", "1")};
    // Each protection gets one firmware operation, and the banks follow grouped the same way: one
    // bank under the first protection and two under the second.
    const std::vector<Op> type6_ops{
        F("0x66", "Sim31356.sim", "1", "0x78100", "0x0B", "0"),
        F("0x4A3", "Sim31356_K64.sim", "1", "0x07A00", "0x02", "0"),
        C("0x66", "bank.bin", "0x68000", "1", "0x50100", "0x0B", "1"),
        C("0x4A3", "bank1_MK64.bin", "0x07000", "1", "0x50100", "0x0B", "0"),
        C("0x4A3", "bank2_MK64.bin", "0x80000", "1", "0x50100", "0x0B", "1")};
    // ReadBackWithoutItsWriteLeavesNoTrace and Type14NothingToWrite show that rf or pr set without
    // fw or pw adds no operation.
    const struct {
        const char* name;
        std::function<QDomDocument()> build;
        Job job;
    } cases[] = {
        {"Type1FirmwareOnly",
         build(1, Opts(true, true, false, true)),
         {"Korvex - QV31338 Ethernet Update",
          "0x78000",
          false,
          {"0x63"},
          {F("", "Sim31338.sim", "1", "0x78100", "0x0B", "1")},
          false}},
        {"Type1FirmwareAndConfiguration",
         build(1, Opts(true, false, true, true)),
         {"Korvex - QV31338 Ethernet Update",
          "0x78000",
          false,
          {"0x63"},
          {F("", "Sim31338.sim", "0", "0x78100", "0x0B", "0"),
           C("", "bank.bin", "0x68000", "1", "0x50100", "0x0B", "1")},
          false}},
        // Type 7: the protection follows the BACnet type.
        {"Type7BacnetType1",
         build(7, Opts(true, true, true, false), 1),
         {"Korvex - QV31403 Ethernet Update", "0x78000", false, {"0x111"}, type7_ops, false}},
        {"Type7BacnetType0",
         build(7, Opts(true, true, true, false), 0),
         {"Korvex - QV31403 Ethernet Update", "0x78000", false, {"0xDB"}, type7_ops, false}},
        {"Type7BacnetType5",
         build(7, Opts(true, true, true, false), 5),
         {"Korvex - QV31403 Ethernet Update", "0x78000", false, {"0xDB"}, type7_ops, false}},
        {"Type4WithBank2",
         build(4, Opts(true, true, true, true)),
         {"Korvex - QV31351 Ethernet Update",
          "0x78000",
          true,
          {"0x6C"},
          {F("", "Sim31351.sim", "1", "0x78100", "0x0B", "0"),
           C("", "bank.bin", "0x68000", "1", "0x50100", "0x0B", "0"),
           C("", "bank2.bin", "0x50000", "1", "0x50100", "0x0B", "1")},
          false}},
        // Types 6 and 1006 serve both hardware variants.
        {"Type6",
         build(6, Opts(true, true, true, true)),
         {"Korvex - QV31356 Ethernet Update",
          "0x78000",
          true,
          {"0x66", "0x4A3"},
          type6_ops,
          false}},
        {"Type1006",
         build(1006, Opts(true, true, true, true)),
         {"Korvex - QV31356 Ethernet Update",
          "0x78000",
          true,
          {"0x66", "0x4A3"},
          type6_ops,
          false}},
        {"Type6FirmwareOnly",
         build(6, Opts(true, false, false, false)),
         {"Korvex - QV31356 Ethernet Update",
          "0x78000",
          true,
          {"0x66", "0x4A3"},
          {F("0x66", "Sim31356.sim", "0", "0x78100", "0x0B", "1"),
           F("0x4A3", "Sim31356_K64.sim", "0", "0x07A00", "0x02", "1")},
          false}},
        {"Type16",
         build(16, Opts(true, true, true, true)),
         {"Korvex - QV31237 Ethernet Update",
          "0x78000",
          true,
          {"0x4AA"},
          {F("", "Sim31237.sim", "1", "0x78100", "0x0B", "0"),
           C("", "bank.bin", "0x68000", "1", "0x50100", "0x0B", "1")},
          false}},
        // The models of the new boot.
        {"Type14",
         build(14, Opts(true, true, true, false)),
         {"Korvex - QV31425 Ethernet Update",
          "0x07800",
          false,
          {"0x21F"},
          {F("", "Sim31425.sim", "1", "0x07A00", "0x02", "0"),
           C("", "bank.bin", "0x07000", "0", "0x07A00", "0x02", "0"),
           C("", "bank1.bin", "0x80000", "0", "0x07A00", "0x02", "0"),
           C("", "bank2.bin", "0x88000", "0", "0x07A00", "0x02", "1")},
          true}},
        {"Type15FirmwareOnly",
         build(15, Opts(true, false, false, true)),
         {"Korvex - QV31508 Ethernet Update",
          "0x07800",
          false,
          {"0x28C"},
          {F("", "Sim31508.sim", "0", "0x07A00", "0x02", "1")},
          true}},
        {"Type14NothingToWrite",
         build(14, Opts(false, true, false, true)),
         {"Korvex - QV31425 Ethernet Update", "0x07800", false, {"0x21F"}, {}, true}},
        {"ReadBackWithoutItsWriteLeavesNoTrace",
         build(1, Opts(false, true, true, false)),
         {"Korvex - QV31338 Ethernet Update",
          "0x78000",
          false,
          {"0x63"},
          {C("", "bank.bin", "0x68000", "0", "0x50100", "0x0B", "1")},
          false}},
        // The combined window's jobs.
        {"CombinedBoth",
         combined(10, 0, true),
         {"Korvex - QV31102 Ethernet Update",
          "0x78000",
          false,
          {"0x179"},
          {F("", "Sim31102.sim", "1", "0x78100", "0x0B", "0"),
           C("", "bank.bin", "0x60000", "1", "0x50100", "0x0B", "1")},
          false}},
        {"CombinedFirmwareOnlyType12",
         combined(12, 1, false),
         {"Korvex - Ethernet Update",
          "0x78000",
          false,
          {"0x179"},
          {F("", "Sim31102.sim", "0", "0x78100", "0x0B", "1")},
          false}},
        {"CombinedConfigurationOnly",
         combined(10, 2, false),
         {"Korvex - QV31102 Ethernet Update",
          "0x78000",
          false,
          {"0x179"},
          {C("", "bank.bin", "0x60000", "0", "0x50100", "0x0B", "1")},
          false}},
    };
    // SCOPED_TRACE puts the case name on every failure raised while that case is checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Expect_Job(c.build(), c.job);
    }
}

// Command-line types build a null document.
TEST(BootTcpJob, CommandLineTypesHaveNoJob) {
    for (int type : {0, 2, 3, 5, 8, 9, 11})
        EXPECT_TRUE(Build(type, {}).isNull()) << type;
}

// The folder path holds a blank, and a longer stale job is written to the target first, so
// leftover bytes would show if the file were only partly overwritten.
TEST(BootTcpJob, SavedIntoTheProgramFolderReplacingTheLastJob) {
    testing_support::TempDir dir;
    const QString programDir = dir.File("Program Files/Conf Tool");
    dir.Write("Program Files/Conf Tool/Ethernet_Update.xml",
              "<old>stale job, much longer than needed</old>");
    QString error;
    // With all four options false, type 14 has no operation, hence the empty Operations element
    // checked below.
    ASSERT_TRUE(compiler::Save_Ethernet_Job(Build(14, Opts(false, false, false, false)), programDir,
                                            &error))
        << error.toStdString();
    const QByteArray bytes = dir.Read("Program Files/Conf Tool/Ethernet_Update.xml");
    EXPECT_FALSE(bytes.contains("stale"));
    plat::Xml_Tree doc;
    ASSERT_TRUE(plat::Xml_Parse(bytes, doc, &error));
    EXPECT_EQ(Text(plat::Xml_Root(doc), "Title"), "Korvex - QV31425 Ethernet Update");
    EXPECT_TRUE(bytes.contains("<Operations/>"));
}

TEST(BootTcpJob, UnwritableProgramFolderIsReported) {
    QString error;
    // A folder under /proc cannot be created, so the save fails.
    EXPECT_FALSE(compiler::Save_Ethernet_Job(Build(1, {}), "/proc/no such folder", &error));
    // A failed save must fill in the error text.
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
