/*
 * Builds the BACnet object map file of device type 7 in three steps. BACnet_Name_Length reads the
 * name limit from pargen.xml. Load_BACnet_Objects turns the rows of both rule-file sections into
 * text records, and BACnet_Object_Map_CSV encodes them. Make_BACnet_Object_Map runs the steps in
 * that order and writes only after all of them succeed; each failure is a std::runtime_error
 * carrying an interface text or a reader's message. Export_BACnet_Object_Map binds the steps to
 * the active configuration, and the install function places it in the neighbour services table.
 */
#include "tables/UBACnet_Objects_Map.h"

#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "platform/TextCodec.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/File_Bounds.h"
#include "shell/Neighbour_Services.h"
#include "shell/ULanguage.h"
#include "shell/UPROFI_Network_Types.h"
#include "shell/Upargen_Store.h"
#include "tables/UBACnetSetAccess_Checks.h"
#include "tables/UBACnet_Eng_Unit_Table.h"
#include "tables/UBACnet_Object_Types.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace tables {

// Rule files hold a full table of every slave.
static_assert(profibus::Rule_Rows_Bound(7) == profibus::Max_Slaves * BACnet_Data_Rows);

namespace {

constexpr int Txt_Map_Section_Missing = 1864;
constexpr int Txt_Map_Attribute = 1865;
constexpr int Txt_Map_Character = 1866;

[[noreturn]] void Throw(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

struct TSection_Row {
    QString File;
    QString Section;
    int Number;
};

// Throws, naming the file, the section, the 1-based row number and the attribute, when the row
// lacks the attribute; an attribute that is present but empty comes back as empty text.
QString Required(plat::Xml_Node row, const QString& name, const TSection_Row& where) {
    if (!row.hasAttribute(name))
        Throw(shell::LT(Txt_Map_Attribute)
                  .arg(where.File, where.Section, QString::number(where.Number), name));
    return row.attribute(name);
}

QString Unit_Name(int32_t unit) {
    QString name = Desc_Unit(unit);
    // A number without a name of its own keeps the number, whatever the language calls it.
    if (Unit_Text_Number(unit) == Unknown_Unit_Text) name += QStringLiteral(" (%1)").arg(unit);
    return name;
}

QString Field(const QString& text) {
    // A line end inside a field would split its line as surely as a semicolon shifts it.
    static const QString special = QStringLiteral(";\"\r\n");
    // Text without a semicolon, a quote, a CR or an LF is returned as it is. Otherwise it is
    // quoted with inner quotes doubled: a"b;c becomes "a""b;c".
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

int BACnet_Name_Length(const QString& pargenFile) {
    QString error;
    const auto flag =
        shell::Pargen_File_Key_Text(pargenFile, QStringLiteral("BACnet_Desc_Chars_Limit"), &error);
    if (!error.isEmpty()) Throw(error);
    // Only the exact text 1 selects 32; a missing key or any other value, such as "true", gives
    // 16.
    return flag && *flag == QLatin1String("1") ? 32 : 16;
}

QList<TBACnet_Obj_403> Load_BACnet_Objects(const QString& ruleFile, int nameLength) {
    QList<TBACnet_Obj_403> objects;
    // A missing rule file is no error: the map then holds only its header line.
    if (!QFileInfo(ruleFile).isFile()) return objects;
    plat::Xml_Tree tree;
    QString error;
    plat::Xml_Bound_Passed passed;
    if (!plat::Xml_Load_File(ruleFile, tree, &error, shell::Rule_File_Read_Limit(7),
                             shell::Table_Bound(2, profibus::Rule_Rows_Bound(7)), &passed)) {
        // passed.Line is set when a read bound stopped the load; the bound message then takes the
        // place of the parser's error.
        if (passed.Line > 0) Throw(shell::Bound_Message(ruleFile, passed));
        Throw(error);
    }
    const plat::Xml_Node root = plat::Xml_Root(tree);
    const QString file = plat::Quoted_Path(QFileInfo(ruleFile).fileName());
    // Counters are kept per type and shared by both sections, so instances run on from Read into
    // Write. For example, two ANALOG INPUT rows in Read get 0 and 1, and one in Write gets 2.
    std::array<int, BACnet_Object_Type_Count> counters{};
    const std::pair<const char*, const char*> sections[2] = {{"BACnet_in_Read", "Read"},
                                                             {"BACnet_in_Write", "Write"}};
    // Read is processed before Write, which fixes both the instance numbering and the order of the
    // rows in the map.
    for (const auto& [sectionName, direction] : sections) {
        const QString name = QString::fromLatin1(sectionName);
        const plat::Xml_Node section = plat::Xml_Child(root, name);
        if (section.isNull()) Throw(shell::LT(Txt_Map_Section_Missing).arg(file, name));
        int number = 0;
        for (plat::Xml_Node row = section.firstChildElement(); !row.isNull();
             row = row.nextSiblingElement()) {
            // number counts the element children of the section from 1 and is used only for
            // messages.
            const TSection_Row where{file, name, ++number};
            TBACnet_Obj_403 o;
            o.Type_Var = Required(row, QStringLiteral("Data_Type"), where);
            const int k = BACnet_Object_Type_Index(o.Type_Var);
            // An unknown type gets no instance and advances no counter.
            if (k >= 0) o.Instance = QString::number(counters[static_cast<size_t>(k)]++);
            const auto unit = shell::Str_To_Int(Required(row, QStringLiteral("Eng_Unit"), where));
            // A unit that is present but no integer throws the same attribute message as a missing
            // one.
            if (!unit)
                Throw(shell::LT(Txt_Map_Attribute)
                          .arg(file, name, QString::number(number), QStringLiteral("Eng_Unit")));
            o.Unit_Var = Unit_Name(*unit);
            o.Read_Write = QString::fromLatin1(direction);
            // For example, a 20-character mnemonic with nameLength 16 keeps its first 16
            // characters.
            o.Name_Var_BACnet = Required(row, QStringLiteral("Mnemonic"), where).left(nameLength);
            objects.append(o);
        }
    }
    return objects;
}

QByteArray BACnet_Object_Map_CSV(const QList<TBACnet_Obj_403>& objects) {
    QString text = QStringLiteral("Var Description; Istance; BACnet Data Type; BACnet Eng. Unit; "
                                  "Read/Write\r\n");
    for (const TBACnet_Obj_403& o : objects) {
        text += Field(o.Name_Var_BACnet) + QStringLiteral("; ") + Field(o.Instance) +
                QStringLiteral("; ") + Field(o.Type_Var) + QStringLiteral("; ") +
                Field(o.Unit_Var) + QLatin1Char(';') + Field(o.Read_Write) +
                QStringLiteral(";\r\n");
    }
    qsizetype bad = 0;
    // On failure, bad receives the index of the first character that Windows-1252 cannot hold.
    const auto bytes = plat::Encode_Windows_1252(text, &bad);
    if (!bytes) {
        // Name the line that holds the character.
        const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), bad) + 1;
        const qsizetype end = text.indexOf(QLatin1Char('\r'), bad);
        // A character outside the basic plane takes two UTF-16 units, so both units are quoted
        // together.
        const qsizetype width = text[bad].isHighSurrogate() ? 2 : 1;
        Throw(shell::LT(Txt_Map_Character)
                  .arg(plat::Quoted_Text(text.mid(bad, width)),
                       plat::Quoted_Text(text.mid(start, end - start))));
    }
    return *bytes;
}

void Make_BACnet_Object_Map(const QString& ruleFile, const QString& pargenFile,
                            const QString& fileName) {
    // Loading and encoding both finish before any write, so a throw in either leaves fileName
    // untouched.
    const QByteArray bytes =
        BACnet_Object_Map_CSV(Load_BACnet_Objects(ruleFile, BACnet_Name_Length(pargenFile)));
    QString error;
    if (!plat::Write_File_Atomic(fileName, bytes, &error)) Throw(error);
}

void Export_BACnet_Object_Map(const QString& fileName) {
    // Any other device type returns at once and writes nothing.
    if (shell::Device_Type() != 7) return;
    const shell::TAppState& app = shell::App();
    Make_BACnet_Object_Map(app.File_BACnet_SetAccess, app.File_Pargen, fileName);
}

void Install_BACnet_Object_Map_Service() {
    shell::Neighbour_Services().Export_BACnet_Object_Map = &Export_BACnet_Object_Map;
}

} // namespace tables
