// Rule files of the slaves: BACnet_SetAccess.xml (device type 7), IEC61850_Variables.xml
// (14) and MQTT_Set_Topic.xml (15). One `row` per rule, every field an attribute, each row
// naming its slave by ID_PROFIBUS; a comment with the file's version follows the root.
#include "platform/Quoted_Text.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "profibus/UPROFI_Network_Store.h"
#include "profibus/UPROFI_Network_Store_Internal.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

namespace profibus {

using namespace store_detail;

namespace {

// One attribute of a row. A null member marks the position of ID_PROFIBUS.
template <class Rule> struct TAttr {
    // The attribute name as it appears in the file; Attr_Index compares it with the row's
    // attribute names.
    const char* name;
    // The rule field the attribute fills and is written from; null only for ID_PROFIBUS, whose
    // value comes from the owning slave's ID.
    QString Rule::*member;
    // A row that lacks a required attribute makes Read_Section fail; a missing optional one leaves
    // the rule's default in place.
    bool required;
};

// The order of a table is the order in which Write_Section writes a row's attributes; reading does
// not depend on it.
template <class Rule> using TAttrs = std::vector<TAttr<Rule>>;

// BACnet rows: the read and write sections share this one table.
const TAttrs<TBACnet_Rule>& BACnet_Attrs() {
    using R = TBACnet_Rule;
    static const TAttrs<R> a = {
        {"Data_Type", &R::DataType, true}, {"Eng_Unit", &R::EngUnit, true},
        {"ID_PROFIBUS", nullptr, false},   {"Position", &R::Position, true},
        {"Bit", &R::StartBit, true},       {"Length", &R::Length, true},
        {"Swap", &R::Swap, false},         {"Mnemonic", &R::Mnemonic, true}};
    return a;
}

// No IEC 61850 attribute is required, so any row that names a known slave gives a rule, even one
// with no other attributes.
const TAttrs<TIEC61850_Server>& IEC_Attrs() {
    using R = TIEC61850_Server;
    static const TAttrs<R> a = {{"Enable", &R::Enable, false},
                                {"Name", &R::Name, false},
                                {"Type", &R::DataType, false},
                                {"Length", &R::Length, false},
                                {"ReadOnly", &R::ReadOnly, false},
                                {"ID_PROFIBUS", nullptr, false},
                                {"Position", &R::Position, false},
                                {"StartBit", &R::StartBit, false},
                                {"Conversion", &R::Conversion, false},
                                {"MultiplicationFactor", &R::MoltFactor, false},
                                {"Swap", &R::Swap, false},
                                {"SwapWord", &R::SwapWord, false},
                                {"Mnemonic", &R::Mnemonic, false}};
    return a;
}

// Topic, Retained, QoS and Mnemonic are required in every publish row.
const TAttrs<TMQTT_Publish>& Publish_Attrs() {
    using R = TMQTT_Publish;
    static const TAttrs<R> a = {{"Topic", &R::Topic, true},
                                {"Retained", &R::Retained, true},
                                {"QoS", &R::QoS, true},
                                {"DataType", &R::DataType, false},
                                {"Dimension", &R::Dimension, false},
                                {"ID_PROFIBUS", nullptr, false},
                                {"Position", &R::Position, false},
                                {"IPAddress", &R::IP_Address, false},
                                {"InputTemplate", &R::Input_Template, false},
                                {"Template", &R::Template, false},
                                {"OnChange", &R::OnChange, false},
                                {"OnCMD", &R::OnCMD, false},
                                {"OnTimer", &R::OnTimer, false},
                                {"Time", &R::Time, false},
                                {"Mnemonic", &R::Mnemonic, true}};
    return a;
}

// The subscribe table adds Port and EthType and drops the publish triggers (OnChange, OnCMD,
// OnTimer, Time).
const TAttrs<TMQTT_Subscribe>& Subscribe_Attrs() {
    using R = TMQTT_Subscribe;
    static const TAttrs<R> a = {{"Topic", &R::Topic, true},
                                {"Retained", &R::Retained, true},
                                {"QoS", &R::QoS, true},
                                {"DataType", &R::DataType, false},
                                {"Dimension", &R::Dimension, false},
                                {"ID_PROFIBUS", nullptr, false},
                                {"Position", &R::Position, false},
                                {"IPAddress", &R::IP_Address, false},
                                {"Port", &R::Port, false},
                                {"EthType", &R::Type_, false},
                                {"InputTemplate", &R::Input_Template, false},
                                {"Template", &R::Template, false},
                                {"Mnemonic", &R::Mnemonic, true}};
    return a;
}

// The position in `attrs` of the attribute of that name, or -1.
template <class Rule> int Attr_Index(const TAttrs<Rule>& attrs, QStringView name) {
    // This is a linear search, at most fifteen compares per attribute for the longest table.
    for (size_t i = 0; i < attrs.size(); ++i)
        if (name == QLatin1StringView(attrs[i].name)) return static_cast<int>(i);
    return -1;
}

// The slave that a row names by ID_PROFIBUS, or -1: rows of other slaves are skipped.
int Row_Slave(plat::Xml_Node row, const QVector<Device>& devices) {
    // A row without ID_PROFIBUS belongs to no slave.
    if (!row.hasAttribute(u"ID_PROFIBUS")) return -1;
    // Text that is not an integer becomes -1, so such a row is skipped as well.
    const int32_t id = shell::Str_To_Int_Def(row.attribute(u"ID_PROFIBUS"), -1);
    // Negative IDs are refused here, before the slave search.
    return id < 0 ? -1 : Find_PROFIBUS_Slave(devices, id);
}

// Reads the rows of one section into the lists that `list` picks from the owning slave. Each
// row's attributes are walked once (a rule file may hold a row for every slave's every rule).
// A file at its read limit holds some 200,000 rows: each list is sized once, before it is
// filled, and a value equal to the one above it in its column shares that one's text, so the
// rules take about a third of the memory they would otherwise.
template <class Rule, class Pick>
bool Read_Section(plat::Xml_Node section, const TAttrs<Rule>& attrs, Pick list,
                  QVector<Device>& devices, const QString& file, QString* error) {
    // The first pass only counts each slave's rows. Row_Slave gives the same answer in both
    // passes, so every slave that gets a row in the second pass had its list made here.
    std::vector<qsizetype> counts(static_cast<size_t>(devices.size()));
    for (plat::Xml_Node row = section.firstChildElement(); !row.isNull();
         row = row.nextSiblingElement())
        if (const int slave = Row_Slave(row, devices); slave >= 0)
            ++counts[static_cast<size_t>(slave)];
    for (int i = 0; i < devices.size(); ++i) {
        if (counts[static_cast<size_t>(i)] == 0) continue;
        auto& target = list(devices[i]);
        // A list that was never made is made here, and only for slaves that have rows; a slave
        // without rows keeps an empty optional, which Write_Section skips.
        if (!target) target.emplace();
        // Space is added to what the list already holds, so rows of a second read append without a
        // regrowth.
        target->reserve(target->size() + counts[static_cast<size_t>(i)]);
    }
    // seen holds, per attribute of the table, whether the current row has already given it; above
    // holds the last text taken in that column, the one a later equal value shares.
    std::vector<bool> seen(attrs.size());
    std::vector<QString> above(attrs.size());
    // r counts every element of the section, including skipped rows, so the row number in an error
    // is the element's position in the section and not its position among one slave's rules.
    int r = 0;
    for (plat::Xml_Node row = section.firstChildElement(); !row.isNull();
         row = row.nextSiblingElement(), ++r) {
        const int slave = Row_Slave(row, devices);
        if (slave < 0) continue;
        Rule rule;
        // seen is cleared for each row, so the required check below judges only this row.
        std::fill(seen.begin(), seen.end(), false);
        for (int i = 0; i < row.Attribute_Count(); ++i) {
            const int a = Attr_Index(attrs, row.Attribute_Name(i));
            // The first of two attributes of one name counts, as a lookup by name gives it.
            if (a < 0 || seen[static_cast<size_t>(a)]) continue;
            const size_t k = static_cast<size_t>(a);
            seen[k] = true;
            // ID_PROFIBUS is marked as seen but stores nothing, since the slave was already chosen
            // by Row_Slave.
            if (!attrs[k].member) continue;
            // The isNull test makes the column's first value always come from the row: an empty
            // value compares equal to the null text that above starts with and would otherwise
            // leave the field null. For example, with values "INT", "INT", "REAL", the first two
            // rules share one text.
            if (const QStringView value = row.Attribute_Value(i);
                value != above[k] || above[k].isNull())
                above[k] = row.Attribute_String(i);
            rule.*(attrs[k].member) = above[k];
        }
        // Only attributes that have a field and are required are checked. The message names the
        // first such attribute in table order, and the 1-based row.
        for (size_t k = 0; k < attrs.size(); ++k) {
            if (seen[k] || !attrs[k].member || !attrs[k].required) continue;
            if (error)
                *error = shell::LT(1182) + Quoted(QString::fromLatin1(attrs[k].name)) +
                         shell::LT(1183) + QString::number(r + 1) + shell::LT(1180) +
                         Quoted(plat::Quoted_Path(file));
            return false;
        }
        // The list is engaged here because the counting pass counted this row for this slave.
        list(devices[slave])->append(std::move(rule));
    }
    return true;
}

// Rows are written with a stream writer: a DOM element keeps its attributes in no fixed order,
// while the file lists them in the order of the tables above.
template <class Rule, class Pick>
void Write_Section(QXmlStreamWriter& w, const TAttrs<Rule>& attrs, Pick list,
                   const QVector<Device>& devices) {
    // Rows are grouped by slave in the order of devices, and each slave's rules keep their list
    // order.
    for (const Device& d : devices) {
        const auto& rules = list(d);
        // A slave whose list was never made writes no row.
        if (!rules) continue;
        for (const Rule& rule : *rules) {
            w.writeEmptyElement(QStringLiteral("row"));
            for (const auto& a : attrs)
                w.writeAttribute(QString::fromLatin1(a.name),
                                 a.member ? Xml_Safe(rule.*(a.member)) : QString::number(d.ID));
        }
    }
}

// The named child of root; when it is missing, the returned node is null and the message names the
// section and the file, so callers only test isNull.
plat::Xml_Node Section(plat::Xml_Node root, const char* name, const QString& file, QString* error) {
    const plat::Xml_Node s = plat::Xml_Child(root, QLatin1String(name));
    if (s.isNull() && error)
        *error = shell::LT(1181) + Quoted(QString::fromLatin1(name)) + shell::LT(1180) +
                 Quoted(plat::Quoted_Path(file));
    return s;
}

} // namespace

// Device types without a rule file get an empty path, and both Carica_XML and Salva_XML skip the
// rule file on an empty path.
QString Rule_File_Path(const TNetwork_Files& files, int deviceType) {
    switch (deviceType) {
    case 7:
        return files.BACnet_SetAccess;
    case 14:
        return files.IEC61850_Variables;
    case 15:
        return files.MQTT_Set_Topic;
    default:
        return {};
    }
}

// The devices must already hold their slaves, because rows find their slave by PROFIBUS ID and
// rows of unknown IDs are dropped.
bool Read_Rule_File(const plat::Xml_Tree& tree, const QString& fileName, int deviceType,
                    QVector<Device>& devices, QString* error) {
    const plat::Xml_Node root = plat::Xml_Root(tree);
    switch (deviceType) {
    case 7: {
        // Both sections are looked up before any row is read, so a file missing its write section
        // adds no read rules either.
        const plat::Xml_Node read = Section(root, "BACnet_in_Read", fileName, error);
        if (read.isNull()) return false;
        const plat::Xml_Node write = Section(root, "BACnet_in_Write", fileName, error);
        if (write.isNull()) return false;
        // The && stops at a failed read section, so the write section is then not read and the
        // first message stands.
        return Read_Section(
                   read, BACnet_Attrs(),
                   [](Device & d) -> auto& { return d.BACnet_Object_Read_List; }, devices, fileName,
                   error) &&
               Read_Section(
                   write, BACnet_Attrs(),
                   [](Device & d) -> auto& { return d.BACnet_Object_Write_List; }, devices,
                   fileName, error);
    }
    case 14:
        // IEC 61850 rows sit directly under the root, with no section element.
        return Read_Section(
            root, IEC_Attrs(), [](Device & d) -> auto& { return d.IEC61850_Server_List; }, devices,
            fileName, error);
    case 15: {
        const plat::Xml_Node pub = Section(root, "MQTT_Publish", fileName, error);
        if (pub.isNull()) return false;
        const plat::Xml_Node sub = Section(root, "MQTT_Subscribe", fileName, error);
        if (sub.isNull()) return false;
        // Channel, Swap and SwapWord are not kept in the file: the defaults stand.
        return Read_Section(
                   pub, Publish_Attrs(), [](Device & d) -> auto& { return d.MQTT_Publish_List; },
                   devices, fileName, error) &&
               Read_Section(
                   sub, Subscribe_Attrs(),
                   [](Device & d) -> auto& { return d.MQTT_Subscribe_List; }, devices, fileName,
                   error);
    }
    default:
        // Any other device type has no rule file, and having nothing to read counts as success.
        return true;
    }
}

QByteArray Build_Rule_File(const QVector<Device>& devices, int deviceType) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Wraps the rows that body writes in a start and an end element of the given name.
    auto section = [&](const char* name, auto&& body) {
        w.writeStartElement(QString::fromLatin1(name));
        body();
        w.writeEndElement();
    };
    switch (deviceType) {
    case 7:
        w.writeStartElement(QStringLiteral("BACnet_to_Modbus"));
        section("BACnet_in_Read", [&] {
            Write_Section(
                w, BACnet_Attrs(),
                [](const Device& d) -> const auto& { return d.BACnet_Object_Read_List; }, devices);
        });
        section("BACnet_in_Write", [&] {
            Write_Section(
                w, BACnet_Attrs(),
                [](const Device& d) -> const auto& { return d.BACnet_Object_Write_List; }, devices);
        });
        // The root is closed before the comment, so the version comment follows the root element
        // as the file layout requires.
        w.writeEndElement();
        w.writeComment(QStringLiteral("SW_VERSION = 1.201"));
        break;
    case 14:
        w.writeStartElement(QStringLiteral("IEC61850_Variables"));
        Write_Section(
            w, IEC_Attrs(), [](const Device& d) -> const auto& { return d.IEC61850_Server_List; },
            devices);
        w.writeEndElement();
        w.writeComment(QStringLiteral("SW_VERSION = 1.102"));
        break;
    case 15:
        w.writeStartElement(QStringLiteral("MQTT_Set_Topic"));
        section("MQTT_Publish", [&] {
            Write_Section(
                w, Publish_Attrs(),
                [](const Device& d) -> const auto& { return d.MQTT_Publish_List; }, devices);
        });
        section("MQTT_Subscribe", [&] {
            Write_Section(
                w, Subscribe_Attrs(),
                [](const Device& d) -> const auto& { return d.MQTT_Subscribe_List; }, devices);
        });
        w.writeEndElement();
        w.writeComment(QStringLiteral("SW_VERSION = 1.001"));
        break;
    default:
        // An empty result for device types without a rule file. Salva_XML never asks for one,
        // because Rule_File_Path gives those types no path.
        return {};
    }
    // writeEndDocument closes any element still open and ends the document.
    w.writeEndDocument();
    return out;
}

} // namespace profibus
