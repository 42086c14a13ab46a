/*
 * Builds a PROFIBUS GSD text whose module layout depends on two byte counts. Read_GSD_Byte_Counts
 * reads the input and output byte counts from pargen.xml, checks that each lies within 0 to
 * GSD_Max_Bytes and derives a module count from each. Build_GSD_File then appends fixed blocks
 * through one TGSD_Lines, followed by the slave values and the module list, which take those
 * counts. Write_GSD_File chains the two, stops at the first failure with the message in error, and
 * otherwise writes the CR LF bytes atomically.
 */
#include "compiler/UGds.h"

#include "compiler/UDescription_Lines.h"
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "platform/XmlTree.h"
#include "shell/ULanguage.h"
#include "shell/Upargen_Store.h"

#include <QFileInfo>
#include <QStringList>

namespace compiler {

namespace {

enum : int {
    Txt_Pargen_Absent = 1981, // pargen.xml is missing from the configuration folder "%1".
    Txt_Value_Range = 1982,   // "%1" is %2; it must lie between %3 and %4.
};

// The maker's details in the comment header.
const char* const k_vendor = "Korvex S.r.l.";
const char* const k_address[3] = {"Via dell'Industria 12", "20100 Milano (MI)", "Italy"};
const char* const k_tel = "+39 02 0000000";
const char* const k_fax = "+39 02 0000001";
const char* const k_mail = "support@korvex.example";

const char* const k_title = "Gateway PROFIBUS Slave to Ethernet";

// The module number is written "0x0" followed by the number in decimal, which is a correct
// byte only up to 9 modules. With at most 244 bytes per direction there are at most eight.
static_assert(2 * ((GSD_Max_Bytes + GSD_Module_Bytes - 1) / GSD_Module_Bytes) <= 9,
              "more modules need the module number written as a hexadecimal byte");

// Collects the GSD lines. The const char* overload takes literals through Latin-1, and Bytes()
// ends every line in CR LF.
class TGSD_Lines {
  public:
    void Add(const QString& line) { lines_ << line; }
    void Add(const char* line) { lines_ << QString::fromLatin1(line); }
    void Blank(int count = 1) {
        for (int i = 0; i < count; ++i)
            lines_ << QString();
    }
    // ";*" + text padded with blanks to 82 characters + "*".
    void Box(const QString& text) {
        // leftJustified pads but does not truncate, so text longer than 82 characters yields a
        // longer line. Otherwise every box line is 85 characters.
        Add(QStringLiteral(";*") + text.leftJustified(82, QLatin1Char(' ')) + QStringLiteral("*"));
    }
    // Rule, title line and rule of `width` characters, then an empty line.
    void Banner(const char* title, int width) {
        // The rule and the padded title line are both width characters long. For example,
        // Banner("Modulstatus", 79) makes an 18-character head followed by 61 '=' characters.
        const QString rule = QStringLiteral(";") + QString(width - 1, QLatin1Char('='));
        const QString head =
            QStringLiteral(";==== ") + QString::fromLatin1(title) + QStringLiteral(" ");
        Add(rule);
        Add(head.leftJustified(width, QLatin1Char('=')));
        Add(rule);
        Blank();
    }
    QByteArray Bytes() const { return Lines_Crlf(lines_); }

  private:
    QStringList lines_;
};

void Header(TGSD_Lines& g) {
    // Built to 85 characters, like the box lines and the closing star line.
    const QString separator =
        QStringLiteral(";* ") + QString(80, QLatin1Char('=')) + QStringLiteral(" *");
    const QString indent(11, QLatin1Char(' '));
    g.Add(";");
    // With the 34-character title, 1 + 23 + 1 + 34 + 1 + 25 also makes 85 characters.
    g.Add(QStringLiteral(";") + QString(23, QLatin1Char('*')) + QStringLiteral(" ") +
          QString::fromLatin1(k_title) + QStringLiteral(" ") + QString(25, QLatin1Char('*')));
    g.Add(separator);
    g.Box({});
    g.Box(QStringLiteral(" Vendor:   ") + QString::fromLatin1(k_vendor));
    for (const char* line : k_address)
        g.Box(indent + QString::fromLatin1(line));
    g.Box(indent + QStringLiteral("Tel. : ") + QString::fromLatin1(k_tel));
    g.Box(indent + QStringLiteral("FAX. : ") + QString::fromLatin1(k_fax));
    g.Box(indent + QStringLiteral("eMail: ") + QString::fromLatin1(k_mail));
    g.Box({});
    g.Add(separator);
    g.Box({});
    g.Box(QStringLiteral(" Function:       ") + QString::fromLatin1(k_title));
    g.Box({});
    g.Box({});
    g.Box(QStringLiteral(" Order Number : QH31302"));
    g.Box({});
    g.Box({});
    g.Add(QStringLiteral(";") + QString(84, QLatin1Char('*')));
}

// Writes text lists 1 to 3, which Ext_User_Prm_Data refers to through Prm_Text_Ref. List 3 names
// values 1 to 5 as "10" to "50", matching the timebase range 1-5.
void Prm_Texts(TGSD_Lines& g) {
    g.Banner("Prm-Text-Def-List", 85);
    for (const char* line :
         {"PrmText=1", "Text(0)=\"disable\"", "Text(1)=\"enable\"", "EndPrmText", ""})
        g.Add(line);
    for (const char* line :
         {"PrmText  = 2", "Text(0)  = \"clock up\"", "Text(1)  = \"clock down\"", "EndPrmText", ""})
        g.Add(line);
    g.Add("PrmText  = 3");
    for (int v = 1; v <= 5; ++v)
        g.Add(QStringLiteral("Text(%1)  = \"%2\"").arg(v).arg(v * 10));
    g.Add("EndPrmText");
    g.Blank(2);
}

void Ext_User_Prm_Data(TGSD_Lines& g) {
    struct Def {
        const char* definition;
        const char* value;
        const char* reference;
    };
    static const Def defs[] = {
        {"ExtUserPrmData=1 \"[SlotNumber]\"", "Unsigned8 0 0-32", nullptr},
        {"ExtUserPrmData=2 \"Diagnostic Alarm\"", "Bit(0) 0 0-1", "Prm_Text_Ref=1"},
        {"ExtUserPrmData=3 \"Process Alarm\"", "Bit(1) 0 0-1", "Prm_Text_Ref=1"},
        {"ExtUserPrmData=4 \"Counter mode\"", "Unsigned8 0 0-1", "Prm_Text_Ref=2"},
        {"ExtUserPrmData=5 \"Counter timebase (ms)\"", "Unsigned8 1 1-5", "Prm_Text_Ref=3"},
        {"ExtUserPrmData=6 \"Counter high-limit\"", "Unsigned16 65535 0-65535", nullptr},
        {"ExtUserPrmData=7 \"Counter low-limit\"", "Unsigned16 0 0-65535", nullptr},
    };
    g.Banner("Ext-User-Prm-Data-Def-List", 86);
    // Each definition gives its definition line, its value line, an optional reference line, an
    // end marker and a blank line.
    for (const Def& d : defs) {
        g.Add(d.definition);
        g.Add(d.value);
        if (d.reference) g.Add(d.reference);
        g.Add("EndExtUserPrmData");
        g.Blank();
    }
    g.Blank();
}

void Keywords(TGSD_Lines& g) {
    g.Banner("General DP Keywords", 86);
    // The empty strings in these lists produce blank lines.
    for (const char* line :
         {"GSD_Revision = 5", "Vendor_Name = \"Korvex\"", "Model_Name = \"QH31302\"",
          "Revision = \"1.00\"", "Ident_Number = 0x3E5D", "Protocol_Ident = 0", "Station_Type = 0",
          "FMS_supp = 0", "Hardware_Release = \"V1.00\"", "Software_Release = \"V1.00\"",
          "Redundancy = 0", "Repeater_Ctrl_Sig = 2", "24V_Pins = 0", "", ""})
        g.Add(line);
    g.Banner("Supported baudrates", 79);
    for (const char* line : {"9.6_supp = 1",
                             "19.2_supp = 1",
                             "45.45_supp = 1",
                             "93.75_supp = 1",
                             "187.5_supp = 1",
                             "500_supp = 1",
                             "1.5M_supp = 1",
                             "3M_supp = 1",
                             "6M_supp = 1",
                             "12M_supp = 1",
                             "",
                             "MaxTsdr_9.6=15",
                             "MaxTsdr_19.2=15",
                             "MaxTsdr_45.45=15",
                             "MaxTsdr_93.75=15",
                             "MaxTsdr_187.5=15",
                             "MaxTsdr_500=15",
                             "MaxTsdr_1.5M=20",
                             "MaxTsdr_3M=35",
                             "MaxTsdr_6M=50",
                             "MaxTsdr_12M=95",
                             "",
                             ""})
        g.Add(line);
}

void Slave_Values(TGSD_Lines& g, const TGSD_Counts& c) {
    g.Banner("Slave specific values", 79);
    for (const char* line :
         {"OrderNumber=\"QH31302\"", "Slave_Family = 9@Korvex@QH31302",
          "Implementation_Type = \"VPC3+\"",
          "Info_Text=\"Korvex: Gateway PROFIBUS Slave to Ethernet\"", "Bitmap_Device = \"DPV0_1N\"",
          "Bitmap_SF=\"DPV0_1S\"", "", "Freeze_Mode_supp=1", "Sync_Mode_supp=1", "Fail_Safe=1",
          "Auto_Baud_supp=1", "Set_Slave_Add_supp=0", "", "Min_Slave_Intervall=6", "",
          "Modular_Station=1"})
        g.Add(line);
    // Max_Module is the total number of modules in both directions. Max_Data_Len below is the sum
    // of the two byte counts.
    g.Add(QStringLiteral("Max_Module=%1").arg(c.GSD_Input_Modules + c.GSD_Output_Modules));
    g.Add("Modul_Offset=1");
    g.Add(QStringLiteral("Max_Input_Len=%1").arg(c.GSD_Input_Bytes));
    g.Add(QStringLiteral("Max_Output_Len=%1").arg(c.GSD_Output_Bytes));
    g.Add(QStringLiteral("Max_Data_Len=%1").arg(c.GSD_Input_Bytes + c.GSD_Output_Bytes));
    for (const char* line :
         {"Max_Diag_Data_Len=18", "", "WD_Base_1ms_supp = 1", "Publisher_supp = 1", ""})
        g.Add(line);
    g.Banner("User-Prm-Data", 79);
    for (const char* line :
         {"Max_User_Prm_Data_Len = 12", "Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00", ""})
        g.Add(line);
    g.Banner("Modulstatus", 79);
    for (int slot = 1; slot <= 2; ++slot) {
        // Slot 1 covers diagnostic bytes 24 - 25 and slot 2 covers 26 - 27.
        g.Add(QStringLiteral("Unit_Diag_Area = %1 - %2").arg(22 + 2 * slot).arg(23 + 2 * slot));
        const char* const values[] = {"Module error", "Wrong module", "No module"};
        for (int v = 1; v <= 3; ++v)
            g.Add(QStringLiteral("Value(%1)= \"Slot %2: %3\"")
                      .arg(v)
                      .arg(slot)
                      .arg(QString::fromLatin1(values[v - 1])));
        g.Add("Unit_Diag_Area_End");
    }
    g.Blank(2);
}

// The modules of one direction; m is the running module number.
void Direction(TGSD_Lines& g, const char* kind, const char* identifier, int32_t bytes,
               int32_t modules, int& m) {
    for (int32_t i = 0; i < modules; ++i, ++m) {
        const int32_t size =
            i + 1 < modules ? GSD_Module_Bytes : bytes - GSD_Module_Bytes * (modules - 1);
        // The length field is the size minus one, as two upper-case hex digits.
        const QString length =
            QStringLiteral("%1").arg(size - 1, 2, 16, QLatin1Char('0')).toUpper();
        // After kind fills %1, the next arg fills both %2 occurrences with m, the port number and
        // the trailing byte. The last call fills %3 and %4.
        g.Add(QStringLiteral("Module=\"%1  (PORT%2)    \" %3,0x%4,0x00,0x0%2")
                  .arg(QString::fromLatin1(kind))
                  .arg(m)
                  .arg(QString::fromLatin1(identifier), length));
        g.Add(QString::number(m));
        g.Add("EndModule");
    }
}

void Modules(TGSD_Lines& g, const TGSD_Counts& c) {
    g.Banner("Module-Definition-List", 79);
    // Numbering starts at 1 and runs across both directions, matching Modul_Offset=1.
    int m = 1;
    Direction(g, "DI", "0x42", c.GSD_Input_Bytes, c.GSD_Input_Modules, m);
    Direction(g, "DO", "0x82", c.GSD_Output_Bytes, c.GSD_Output_Modules, m);
    g.Blank(3);
    g.Add("SlotDefinition");
    for (int f = 1; f <= c.GSD_Input_Modules + c.GSD_Output_Modules; ++f)
        g.Add(QStringLiteral("Slot(%1) = \"Slot %1\" %1 %1").arg(f));
    g.Add("EndSlotDefinition");
    g.Blank(4);
}

// error must point to a string. It receives the message when Child_Int gives no value or the value
// lies outside 0 to GSD_Max_Bytes.
std::optional<int32_t> Read_Count(plat::Xml_Node root, const char* key, QString* error) {
    const QString name = QString::fromLatin1(key);
    const std::optional<int32_t> value = Child_Int(root, name);
    if (!value) {
        *error = Compiler_Text(Txt_Pargen_Number).arg(name);
        return std::nullopt;
    }
    if (*value < 0 || *value > GSD_Max_Bytes) {
        *error = QStringLiteral("pargen.xml: ") +
                 shell::LT(Txt_Value_Range).arg(name).arg(*value).arg(0).arg(GSD_Max_Bytes);
        return std::nullopt;
    }
    return value;
}

} // namespace

int32_t GSD_Module_Count(int32_t bytes) {
    // Rounds up: a remainder adds one module, and 0 bytes gives 0 modules.
    return bytes / GSD_Module_Bytes + (bytes % GSD_Module_Bytes != 0 ? 1 : 0);
}

std::optional<TGSD_Counts> Read_GSD_Byte_Counts(const QString& confDir, QString* error) {
    const QString path = plat::Join_Path(confDir, QStringLiteral("pargen.xml"));
    // isFile also treats a folder named pargen.xml as absent.
    if (!QFileInfo(path).isFile()) {
        *error = shell::LT(Txt_Pargen_Absent).arg(plat::Quoted_Path(confDir));
        return std::nullopt;
    }
    plat::Xml_Tree tree;
    QString loadError;
    if (!shell::Pargen_Load_Tree(path, tree, &loadError)) {
        *error = Compiler_Text(Txt_Cannot_Read).arg(loadError);
        return std::nullopt;
    }
    const plat::Xml_Node root = plat::Xml_Root(tree);
    // The input count is read first, and its failure stops before the output count is read.
    const auto in = Read_Count(root, "Profi_NB_IN", error);
    if (!in) return std::nullopt;
    const auto out = Read_Count(root, "Profi_NB_OUT", error);
    if (!out) return std::nullopt;
    TGSD_Counts c;
    c.GSD_Input_Bytes = *in;
    c.GSD_Output_Bytes = *out;
    c.GSD_Input_Modules = GSD_Module_Count(*in);
    c.GSD_Output_Modules = GSD_Module_Count(*out);
    return c;
}

// The counts are used as given: the byte and module numbers are not checked against each other
// here.
QByteArray Build_GSD_File(const TGSD_Counts& counts) {
    TGSD_Lines g;
    Header(g);
    g.Blank(2);
    g.Add("#Profibus_DP");
    g.Blank(2);
    Prm_Texts(g);
    Ext_User_Prm_Data(g);
    Keywords(g);
    Slave_Values(g, counts);
    Modules(g, counts);
    return g.Bytes();
}

bool Write_GSD_File(const QString& confDir, const QString& path, QString* error) {
    // On failure, error already holds the message from reading the counts or from the file write.
    const auto counts = Read_GSD_Byte_Counts(confDir, error);
    if (!counts) return false;
    return plat::Write_File_Atomic(path, Build_GSD_File(*counts), error);
}

} // namespace compiler
