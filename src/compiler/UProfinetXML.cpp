/*
 * Reads the PROFIBUS slaves and the diagnostic flags of a configuration folder, checks them
 * against the limits of the PROFINET access point, and drives the two-step writing of the GSDML
 * file. Read_GSDML_Network runs Read_Flags, Read_Slaves and Check_Totals in that order on one
 * TGSDML_Network, stopping at the first refusal with its message already in *error.
 * Prepare_GSDML_File then sorts the slaves by address and has the document built. Save_GSDML_File
 * must come after it, and it checks the user's part of the name before anything is written.
 */
#include "compiler/UProfinetXML.h"

#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "platform/XmlTree.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"
#include "shell/UPROFI_Network_Types.h"
#include "shell/Upargen_Store.h"

#include <QFileInfo>
#include <algorithm>

namespace compiler {

namespace {

// Every literal passed here is ASCII, so the Latin-1 conversion keeps it unchanged.
QString S(const char* text) {
    return QString::fromLatin1(text);
}

// Numbers of the interface texts that shell::LT looks up for the refusals raised in this file.
enum : int {
    Txt_Value_Range = 1982, // "%1" is %2; it must lie between %3 and %4.
    Txt_Too_Many_Slaves = 1983,
    Txt_Input_Total = 1984,
    Txt_Output_Total = 1985,
};

bool Read_Flags(const QString& confDir, TGSDML_Network& net, QString* error) {
    const QString path = plat::Join_Path(confDir, QStringLiteral("pargen.xml"));
    // A missing pargen.xml is no error: both diagnostic flags keep their default false, so no
    // diagnostic module is written.
    if (!QFileInfo(path).isFile()) return true;
    plat::Xml_Tree tree;
    QString loadError;
    if (!shell::Pargen_Load_Tree(path, tree, &loadError)) {
        *error = Compiler_Text(Txt_Cannot_Read).arg(loadError);
        return false;
    }
    const TPargen pargen(plat::Xml_Root(tree));
    // The extended flag matters only when this one is set; GSDML_Diagnostic_Bytes returns 0 before
    // looking at it otherwise.
    net.PROFINET_Diagnostic = pargen.Flag("PROFINET_ENABLE_DIAGNOSTIC");
    net.PROFINET_Extended_Diagnostic = pargen.Flag("PROFINET_ENABLE_EXTENDED_DIAGNOSTIC");
    return true;
}

// One value of a slave element, checked against its range.
std::optional<uint8_t> Slave_Value(plat::Xml_Node device, const char* key, int max, int k,
                                   QString* error) {
    const QString name = S(key);
    // k is the 1-based position of the element among the root's element children, so the message
    // names the slave as it stands in the file; the third element gives "no. 3".
    const QString slave = QStringLiteral("no. %1").arg(k);
    const std::optional<int32_t> value = Child_Int(device, name);
    if (!value) {
        *error = Slave_Msg(slave, Compiler_Text(Txt_Slave_Element).arg(name));
        return std::nullopt;
    }
    // The range is 0..max inclusive, and every max passed is at most 244, so the value fits the
    // uint8_t returned.
    if (*value < 0 || *value > max) {
        *error = Slave_Msg(slave, shell::LT(Txt_Value_Range).arg(name).arg(*value).arg(0).arg(max));
        return std::nullopt;
    }
    return uint8_t(*value);
}

bool Read_Slaves(const QString& confDir, TGSDML_Network& net, QString* error) {
    const QString path = plat::Join_Path(confDir, QStringLiteral("Net_Profi.xml"));
    // Without Net_Profi.xml the network has no slaves, and that is accepted.
    if (!QFileInfo(path).isFile()) return true;
    // Read as the network store and the compile read the file: within their guard and bound,
    // the slaves past the bound counted.
    plat::Xml_Tree tree;
    QString loadError;
    plat::Xml_Bound_Passed passed;
    // When the load stopped at the bound, passed.Line is positive and the message describes the
    // bound; otherwise the loader's own message is shown.
    if (!plat::Xml_Load_File(path, tree, &loadError, shell::File_Read_Limit(path),
                             shell::Net_Profi_Bound(), &passed)) {
        *error = Compiler_Text(Txt_Cannot_Read)
                     .arg(passed.Line > 0 ? shell::Bound_Message(QFileInfo(path).fileName(), passed)
                                          : loadError);
        return false;
    }
    const plat::Xml_Node root = plat::Xml_Root(tree);
    const int slaves = shell::Slave_Count(root);
    const int limit = profibus::Max_Slaves;
    // The count is checked against the PROFIBUS maximum before any element is read, so an
    // oversized file is refused as a whole.
    if (slaves > limit) {
        *error = shell::LT(Txt_Too_Many_Slaves).arg(slaves).arg(limit);
        return false;
    }
    int k = 0;
    // Every element child of the root is taken as a slave, in file order. The first bad value
    // stops the read, and Read_GSDML_Network then drops the partly filled network.
    for (plat::Xml_Node device = root.firstChildElement(); !device.isNull();
         device = device.nextSiblingElement()) {
        ++k;
        const auto id = Slave_Value(device, "ID", GSDML_Max_Slave_Address, k, error);
        if (!id) return false;
        const auto in = Slave_Value(device, "Num_Inp", GSDML_Max_Slave_Bytes, k, error);
        if (!in) return false;
        const auto out = Slave_Value(device, "Num_Out", GSDML_Max_Slave_Bytes, k, error);
        if (!out) return false;
        net.GSDML_Slaves.push_back({*id, *in, *out});
    }
    return true;
}

bool Check_Totals(const TGSDML_Network& net, QString* error) {
    // One flag per address 0..126; the vector has 127 entries, so every ID that passed Slave_Value
    // indexes it.
    std::vector<bool> used(GSDML_Max_Slave_Address + 1, false);
    // The diagnostic module's bytes count as input. With 3 slaves of 480 input bytes each and the
    // extended option on, the total is 3 + 1440 = 1443, which is refused.
    int inputs = GSDML_Diagnostic_Bytes(net);
    int outputs = 0;
    for (const GSDML_Slave& s : net.GSDML_Slaves) {
        // Duplicates are found in file order, before sorting, so the message gives the address at
        // its second occurrence.
        if (used[s.ID]) {
            *error = Compiler_Text(Txt_Duplicate_Address).arg(s.ID);
            return false;
        }
        used[s.ID] = true;
        inputs += s.Num_Inp;
        outputs += s.Num_Out;
    }
    // The limit applies to each direction on its own, not to the sum of inputs and outputs.
    if (inputs > GSDML_Max_IO_Length) {
        *error = shell::LT(Txt_Input_Total).arg(inputs).arg(GSDML_Max_IO_Length);
        return false;
    }
    if (outputs > GSDML_Max_IO_Length) {
        *error = shell::LT(Txt_Output_Total).arg(outputs).arg(GSDML_Max_IO_Length);
        return false;
    }
    return true;
}

} // namespace

TGSDML_Texts Init_GSDML_Texts(int deviceType) {
    // Types 6 and 16 get their own texts. Any other value gets the default family and order number
    // with an empty model part, so Fix1 then ends in the dash.
    switch (deviceType) {
    case 6:
        return {S("QH31356"), S("QH31356-A1"), S("QH31356")};
    case 16:
        return {S("QH31237"), S("QH31237"), S("QH31237")};
    default:
        return {S("Korvex Converters"), S("QH31347-A1"), QString()};
    }
}

std::optional<TGSDML_Network> Read_GSDML_Network(const QString& confDir, QString* error) {
    TGSDML_Network net;
    // The order of the calls matters: Check_Totals needs the flags (for the diagnostic bytes) as
    // well as the slaves.
    if (!Read_Flags(confDir, net, error) || !Read_Slaves(confDir, net, error) ||
        !Check_Totals(net, error))
        return std::nullopt;
    return net;
}

void Sort_GSDML_Slaves(std::vector<GSDML_Slave>& slaves) {
    std::stable_sort(slaves.begin(), slaves.end(),
                     [](const GSDML_Slave& a, const GSDML_Slave& b) { return a.ID < b.ID; });
}

int GSDML_Diagnostic_Bytes(const TGSDML_Network& network) {
    if (!network.PROFINET_Diagnostic) return 0;
    const int n = int(network.GSDML_Slaves.size());
    // With n slaves, the extended option gives n bytes; otherwise each slave gets one bit, rounded
    // up to whole bytes. 10 slaves give (10 + 7) / 8 = 2 bytes, and 8 slaves give 1.
    return network.PROFINET_Extended_Diagnostic ? n : (n + 7) / 8;
}

TGSDML_Name_Parts GSDML_Name_Parts(const TGSDML_Texts& texts, const QDate& date) {
    // Only the day enters the name, as yyyyMMdd, so a second save on the same day with the same
    // model and part gives the same name and replaces the earlier file.
    return {QStringLiteral("GSDML-V2.31-Korvex-") + texts.Model_Part,
            QStringLiteral("-") + date.toString(QStringLiteral("yyyyMMdd")) +
                QStringLiteral(".xml")};
}

QString GSDML_File_Name(const TGSDML_Name_Parts& parts, const QString& userPart) {
    // With the user part "A" the name is Fix1 + "_A" + Fix2. With "_A" it is the same name, so the
    // underscore is never doubled.
    if (userPart.trimmed().isEmpty()) return parts.Fix1 + parts.Fix2;
    if (userPart.startsWith(QLatin1Char('_'))) return parts.Fix1 + userPart + parts.Fix2;
    return parts.Fix1 + QLatin1Char('_') + userPart + parts.Fix2;
}

int Check_GSDML_User_Part(const QString& userPart) {
    // The checks run in this order, so a part with both a blank and a minus, such as "a b-c", is
    // refused for the blank (116).
    if (userPart.contains(QLatin1Char(' '))) return Txt_GSDML_Part_Blank;
    if (userPart.contains(QLatin1Char('-'))) return Txt_GSDML_Part_Minus;
    if (userPart.contains(QLatin1String(".."))) return Txt_GSDML_Part_Name;
    for (const QChar c : userPart)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control ||
            QStringLiteral("\\/:*?\"<>|").contains(c))
            return Txt_GSDML_Part_Name;
    return 0;
}

std::optional<TGSDML_Prepared> Prepare_GSDML_File(const QString& confDir, int deviceType,
                                                  const TClock& clock, QString* error) {
    const TGSDML_Texts texts = Init_GSDML_Texts(deviceType);
    std::optional<TGSDML_Network> net = Read_GSDML_Network(confDir, error);
    if (!net) return std::nullopt;
    // Sorting must come before the build, because module ident numbers follow the slave order.
    Sort_GSDML_Slaves(net->GSDML_Slaves);
    // An empty clock falls back to the current local time. Only the date part reaches the file
    // name, so passing a clock fixes the name's date.
    const QDate date = (clock ? clock() : QDateTime::currentDateTime()).date();
    return TGSDML_Prepared{GSDML_Name_Parts(texts, date), Build_GSDML_Document(texts, *net)};
}

bool Save_GSDML_File(const TGSDML_Prepared& prepared, const QString& userPart,
                     const QString& folder, QString* path, QString* error) {
    // The part is checked again here because this function can be called without the window.
    if (const int refusal = Check_GSDML_User_Part(userPart)) {
        *error = shell::LT(refusal);
        return false;
    }
    const QString name = GSDML_File_Name(prepared.Parts, userPart);
    if (!plat::Is_Plain_Name(name)) { // the check above leaves nothing that could get here
        *error = shell::LT(Txt_GSDML_Part_Name);
        return false;
    }
    const QString full = plat::Join_Path(folder, name);
    // *path is set only after the atomic write has succeeded, and a null path is allowed.
    if (!plat::Write_File_Atomic(full, prepared.Document, error)) return false;
    if (path) *path = full;
    return true;
}

QString GSDML_Confirmation(const QString& fileName, const QString& folder) {
    return QStringLiteral("The file \"") + plat::Quoted_Path(fileName) +
           QStringLiteral("\" is created in folder\n\r") + plat::Quoted_Path(folder);
}

} // namespace compiler
