/*
 * Builds the GSDML document as a list of tab-indented lines. TXml_Lines collects each line at the
 * current nesting depth, and the helpers write, in this order, the profile header, the access
 * point, one module per slave, the optional diagnostic module, the value and category lists and
 * the text list. Almost every value is fixed text; only the slaves' addresses and byte counts, the
 * diagnostic flags and the device type's family and order number vary. Text identifiers written by
 * the module helpers need a matching Text entry from External_Texts, so both sides derive them
 * from the slave address in the same way.
 */
#include "compiler/UDescription_Lines.h"
#include "compiler/UProfinetXML.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace compiler {

namespace {

// Used both as the default namespace and as the first half of xsi:schemaLocation.
const char* const k_namespace = "http://www.profibus.com/GSDML/2003/11/DeviceProfile";
const char* const k_xsi = "http://www.w3.org/2001/XMLSchema-instance";

using TAttrs = std::initializer_list<std::pair<const char*, QString>>;

QString S(const char* text) {
    return QString::fromLatin1(text);
}

// One tag a line, indented with tabs by nesting depth.
class TXml_Lines {
  public:
    // The indentation comes from depth_ at the moment the line is written, so Open and Close must
    // pair up for depth_ to return to 0 at the end.
    void Line(const QString& text) { lines_ << QString(depth_, QLatin1Char('\t')) + text; }
    // The opening line is written at the parent's depth, and depth_ rises only afterwards, so
    // children are indented one tab further.
    void Open(const char* name, TAttrs attrs = {}) {
        Line(QStringLiteral("<") + Tag(name, attrs) + QStringLiteral(">"));
        ++depth_;
    }
    void Close(const char* name) {
        // depth_ drops before the line is written, so the closing tag lines up with its opening
        // tag.
        --depth_;
        Line(QStringLiteral("</") + S(name) + QStringLiteral(">"));
    }
    void Empty(const char* name, TAttrs attrs) { Line(Empty_Tag(name, attrs)); }
    void Text(const char* name, const char* text) {
        // The text goes in unescaped, so callers pass only strings without <, > or &.
        Line(QStringLiteral("<%1>%2</%1>").arg(S(name), S(text)));
    }
    void Comment(const char* text) {
        Line(QStringLiteral("<!-- ") + S(text) + QStringLiteral(" -->"));
    }
    // It is public and static so that Data_Item_Line can place a self-closing tag inside one line
    // without adding it to any list.
    static QString Empty_Tag(const char* name, TAttrs attrs) {
        return QStringLiteral("<") + Tag(name, attrs) + QStringLiteral("/>");
    }
    // Lines_Crlf turns the collected lines into the document's bytes.
    QByteArray Bytes() const { return Lines_Crlf(lines_); }

  private:
    // Attributes keep the order given, each written as name="value" with the value as is: Tag("A",
    // {{"x", "1"}}) gives A x="1".
    static QString Tag(const char* name, TAttrs attrs) {
        QString tag = S(name);
        for (const auto& [attr, value] : attrs)
            tag += QStringLiteral(" %1=\"%2\"").arg(S(attr), value);
        return tag;
    }
    QStringList lines_;
    int depth_ = 0;
};

// Eight hex digits, zero-padded and upper-cased after the prefix: Hex8(3) gives 0x00000003 and
// Hex8(255) gives 0x000000FF.
QString Hex8(int value) {
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// A self-closing reference to a text identifier, such as <Name TextId="IDT_NAME_DAP1"/>.
void Text_Ref(TXml_Lines& x, const char* name, const QString& id) {
    x.Empty(name, {{"TextId", id}});
}

void Profile_Header(TXml_Lines& x) {
    x.Open("ProfileHeader");
    x.Text("ProfileIdentification", "PROFINET Device Profile");
    x.Text("ProfileRevision", "1.00");
    x.Text("ProfileName", "Device Profile for PROFINET Devices");
    x.Text("ProfileSource", "PROFIBUS Nutzerorganisation e. V. (PNO)");
    x.Text("ProfileClassID", "Device");
    x.Open("ISO15745Reference");
    x.Text("ISO15745Part", "4");
    x.Text("ISO15745Edition", "1");
    x.Text("ProfileTechnology", "GSDML");
    x.Close("ISO15745Reference");
    x.Close("ProfileHeader");
}

// Writes the single access point. Its subslot list, useable modules and ports must agree with the
// identifiers used in the module list and the text list.
void Access_Point(TXml_Lines& x, const TGSDML_Texts& texts, const TGSDML_Network& net) {
    x.Open("DeviceAccessPointList");
    x.Open("DeviceAccessPointItem", {{"PNIO_Version", S("V2.3")},
                                     {"RequiredSchemaVersion", S("V2.25")},
                                     {"ID", S("IDD_1")},
                                     {"PhysicalSlots", S("0..127")},
                                     {"ModuleIdentNumber", S("0x00000001")},
                                     {"MinDeviceInterval", S("64")},
                                     {"ImplementationType", S("SERIAL")},
                                     {"DNS_CompatibleName", S("SERIAL")},
                                     {"FixedInSlots", S("0")},
                                     {"ObjectUUID_LocalIndex", S("1")},
                                     {"MultipleWriteSupported", S("true")},
                                     {"MaxSupportedRecordSize", S("8192")},
                                     {"ParameterizationSpeedupSupported", S("true")},
                                     {"PowerOnToCommReady", S("350")},
                                     {"DeviceAccessSupported", S("true")},
                                     {"CheckDeviceID_Allowed", S("false")},
                                     {"NameOfStationNotTransferable", S("true")}});
    x.Open("ModuleInfo");
    Text_Ref(x, "Name", S("IDT_NAME_DAP1"));
    Text_Ref(x, "InfoText", S("IDT_INFO_DAP1"));
    x.Empty("VendorName", {{"Value", S("Korvex")}});
    x.Empty("OrderNumber", {{"Value", texts.Order_Number}});
    x.Close("ModuleInfo");
    x.Open("SubslotList");
    // These subslot numbers are the same as those of the interface submodule (32768) and the port
    // submodules (32769, 32770) written below.
    for (const auto& [number, id] :
         {std::pair{"1", "IDT_SUBSLOT_1"}, std::pair{"32768", "IDT_SUBSLOT_Interface"},
          std::pair{"32769", "IDT_SUBSLOT_Port1"}, std::pair{"32770", "IDT_SUBSLOT_Port2"}})
        x.Empty("SubslotItem", {{"SubslotNumber", S(number)}, {"TextId", S(id)}});
    x.Close("SubslotList");
    // The limits are fixed text; they equal GSDML_Max_IO_Length and twice it, which Check_Totals
    // enforces, so a change must be made in both places.
    x.Empty("IOConfigData", {{"MaxInputLength", S("1440")},
                             {"MaxOutputLength", S("1440")},
                             {"MaxDataLength", S("2880")}});
    x.Open("UseableModules");
    // Each slave's module may sit only in the slot equal to its address: a slave with ID 5 gives
    // target IDM_5 fixed in slot 5. The diagnostic module takes slot 127, above every allowed
    // address.
    for (const GSDML_Slave& s : net.GSDML_Slaves)
        x.Empty("ModuleItemRef", {{"ModuleItemTarget", QStringLiteral("IDM_%1").arg(s.ID)},
                                  {"FixedInSlots", QString::number(s.ID)}});
    if (net.PROFINET_Diagnostic)
        x.Empty("ModuleItemRef", {{"ModuleItemTarget", S("IDM_D")}, {"FixedInSlots", S("127")}});
    x.Close("UseableModules");
    x.Open("VirtualSubmoduleList");
    x.Open("VirtualSubmoduleItem",
           {{"ID", S("IDS_V1")}, {"SubmoduleIdentNumber", S("0x00000000")}});
    x.Empty("IOData", {{"IOPS_Length", S("1")}, {"IOCS_Length", S("1")}});
    x.Open("ModuleInfo");
    Text_Ref(x, "Name", S("IDT_NAME_VS1"));
    Text_Ref(x, "InfoText", S("IDT_INFO_VS1"));
    x.Close("ModuleInfo");
    x.Close("VirtualSubmoduleItem");
    x.Close("VirtualSubmoduleList");
    x.Open("SystemDefinedSubmoduleList");
    x.Open("InterfaceSubmoduleItem", {{"ID", S("IDS_I")},
                                      {"SubmoduleIdentNumber", S("0x00000001")},
                                      {"SubslotNumber", S("32768")},
                                      {"TextId", S("IDT_NAME_IS")},
                                      {"SupportedRT_Classes", S("RT_CLASS_1")},
                                      {"SupportedProtocols", S("SNMP;LLDP")},
                                      {"SupportedMibs", S("MIB2")}});
    x.Open("ApplicationRelations");
    x.Empty("TimingProperties",
            {{"SendClock", S("32")}, {"ReductionRatio", S("1 2 4 8 16 32 64 128 256 512")}});
    x.Close("ApplicationRelations");
    x.Close("InterfaceSubmoduleItem");
    // For port "2" this gives ID IDS_P2, subslot 32768 + 2 = 32770 and text IDT_NAME_PS2, each
    // matching an entry written elsewhere.
    for (const char* port : {"1", "2"})
        x.Empty("PortSubmoduleItem", {{"ID", S("IDS_P") + S(port)},
                                      {"SubmoduleIdentNumber", S("0x00000002")},
                                      {"SubslotNumber", QString::number(32768 + S(port).toInt())},
                                      {"TextId", S("IDT_NAME_PS") + S(port)},
                                      {"MaxPortRxDelay", S("350")},
                                      {"MaxPortTxDelay", S("160")}});
    x.Close("SystemDefinedSubmoduleList");
    x.Comment("This element tells the engineering tool that the DAP supports fieldbus "
              "integration (slot clusters).");
    // Written inside an XML comment, not as an element, so XML readers skip it.
    x.Line(QStringLiteral("<!-- FieldbusIntegrationSlots MaxSupported=\"127\" "
                          "Range=\"100..9999\"/-->"));
    x.Close("DeviceAccessPointItem");
    x.Close("DeviceAccessPointList");
}

// Builds one line such as <Input> <DataItem DataType="OctetString" Length="4"
// TextId="IDT_Input_1"/> </Input>. gap goes on both sides of the DataItem; callers pass " " for
// inputs and "" for outputs.
QString Data_Item_Line(const char* direction, int length, const char* textId, const char* gap) {
    return QStringLiteral("<%1>%2%3%2</%1>")
        .arg(S(direction), S(gap),
             TXml_Lines::Empty_Tag("DataItem", {{"DataType", S("OctetString")},
                                                {"Length", QString::number(length)},
                                                {"TextId", S(textId)}}));
}

// k is the 1-based position in the sorted list and becomes both ident numbers, so slaves at
// addresses 3, 5 and 9 get 0x00000001, 0x00000002 and 0x00000003. Every other identifier comes
// from the address: ID 5 gives IDM_5, IDT_NAME_M5 and IDT_NAME_M5_IDT_REF_channel.
void Slave_Module(TXml_Lines& x, const GSDML_Slave& s, int k) {
    const QString id = QString::number(s.ID);
    const QString module = QStringLiteral("IDM_") + id;
    const QString name = QStringLiteral("IDT_NAME_M") + id;
    const QString info = QStringLiteral("IDT_INFO_M") + id;
    const QString channel = name + QStringLiteral("_IDT_REF_channel");
    const QString base = name + QStringLiteral("_Base_Parameters");
    x.Open("ModuleItem", {{"ID", module}, {"ModuleIdentNumber", Hex8(k)}});
    x.Open("ModuleInfo");
    Text_Ref(x, "Name", name);
    Text_Ref(x, "InfoText", info);
    x.Empty("OrderNumber", {{"Value", S("12345-0040-M")}});
    x.Close("ModuleInfo");
    x.Open("VirtualSubmoduleList");
    x.Open("VirtualSubmoduleItem", {{"ID", module}, {"SubmoduleIdentNumber", Hex8(k)}});
    x.Open("IOData", {{"IOPS_Length", S("1")}, {"IOCS_Length", S("1")}});
    // A direction with 0 bytes gets no element, so a slave with 0 inputs and 0 outputs keeps an
    // IOData with neither an Input nor an Output child.
    if (s.Num_Inp > 0) x.Line(Data_Item_Line("Input", s.Num_Inp, "IDT_Input_1", " "));
    if (s.Num_Out > 0) x.Line(Data_Item_Line("Output", s.Num_Out, "IDT_Output_1", ""));
    x.Close("IOData");
    x.Open("RecordDataList");
    // Record 128 holds 2 bytes that start as 0x00,0x00. Its Ref uses bits 0..1 of byte 0 with
    // default 2 and allowed values 0..2, which are the contents of the three Assign entries of
    // IDV_reaction_to_cpu_stop.
    x.Open("ParameterRecordDataItem", {{"Index", S("128")}, {"Length", S("2")}});
    Text_Ref(x, "Name", channel);
    x.Empty("Const", {{"ByteOffset", S("0")}, {"Data", S("0x00,0x00")}});
    x.Empty("Ref", {{"TextId", S("IDT_REF_reaction_to_cpu_stop")},
                    {"Visible", S("true")},
                    {"DataType", S("BitArea")},
                    {"ByteOffset", S("0")},
                    {"BitOffset", S("0")},
                    {"BitLength", S("2")},
                    {"DefaultValue", S("2")},
                    {"AllowedValues", S("0..2")},
                    {"ValueItemTarget", S("IDV_reaction_to_cpu_stop")},
                    {"ID", S("IDT_REF_reaction_to_cpu_stop")}});
    // The menu chains the channel item to the base item and that to the parameter, using the
    // per-slave identifiers above, whose texts External_Texts writes for every slave.
    x.Open("MenuList");
    x.Open("MenuItem", {{"ID", channel}});
    Text_Ref(x, "Name", channel);
    x.Empty("MenuRef", {{"MenuTarget", base}});
    x.Close("MenuItem");
    x.Open("MenuItem", {{"ID", base}});
    Text_Ref(x, "Name", base);
    x.Empty("ParameterRef", {{"ParameterTarget", S("IDT_REF_reaction_to_cpu_stop")}});
    x.Close("MenuItem");
    x.Close("MenuList");
    x.Close("ParameterRecordDataItem");
    x.Close("RecordDataList");
    x.Open("ModuleInfo");
    Text_Ref(x, "Name", name);
    Text_Ref(x, "InfoText", info);
    x.Close("ModuleInfo");
    x.Close("VirtualSubmoduleItem");
    x.Close("VirtualSubmoduleList");
    x.Close("ModuleItem");
}

void Diagnostic_Module(TXml_Lines& x, const TGSDML_Network& net) {
    const int n = int(net.GSDML_Slaves.size());
    // Its ident number n + 1 follows the slaves' 1..n, so it never equals a slave module's number.
    x.Open("ModuleItem", {{"ID", S("IDM_D")}, {"ModuleIdentNumber", Hex8(n + 1)}});
    x.Open("ModuleInfo");
    Text_Ref(x, "Name", S("IDT_NAME_MD"));
    Text_Ref(x, "InfoText", S("IDT_INFO_MD"));
    x.Empty("OrderNumber", {{"Value", S("12345-0040-M")}});
    x.Close("ModuleInfo");
    x.Open("VirtualSubmoduleList");
    x.Open("VirtualSubmoduleItem", {{"ID", S("IDM_D")}, {"SubmoduleIdentNumber", S("0x0000007F")}});
    x.Open("IOData", {{"IOPS_Length", S("1")}, {"IOCS_Length", S("1")}});
    // The length is GSDML_Diagnostic_Bytes, so with no slave at all it is 0.
    x.Line(Data_Item_Line("Input", GSDML_Diagnostic_Bytes(net), "IDT_Input_1", " "));
    x.Close("IOData");
    x.Open("ModuleInfo");
    Text_Ref(x, "Name", S("IDT_NAME_MD"));
    Text_Ref(x, "InfoText", S("IDT_INFO_MD"));
    x.Close("ModuleInfo");
    x.Close("VirtualSubmoduleItem");
    x.Close("VirtualSubmoduleList");
    x.Close("ModuleItem");
}

void Value_And_Category_Lists(TXml_Lines& x) {
    x.Open("ValueList");
    x.Open("ValueItem", {{"ID", S("IDV_reaction_to_cpu_stop")}});
    x.Open("Assignments");
    // Contents 0, 1 and 2 match AllowedValues 0..2 and DefaultValue 2 of the slave modules' Ref.
    for (const auto& [id, content] : {std::pair{"IDT_ASSIGN_do_set_substitude_values", "0"},
                                      std::pair{"IDT_ASSIGN_do_values_will_hold", "1"},
                                      std::pair{"IDT_ASSIGN_do_continue_counting", "2"}})
        x.Empty("Assign", {{"TextId", S(id)}, {"Content", S(content)}});
    x.Close("Assignments");
    x.Close("ValueItem");
    x.Close("ValueList");
    x.Open("CategoryList");
    // Writes IDC_DI and IDC_DO with their category and info text identifiers, all of which are
    // listed in k_texts_d.
    for (const char* kind : {"DI", "DO"}) {
        x.Open("CategoryItem",
               {{"ID", S("IDC_") + S(kind)}, {"TextId", S("IDT_CATEGORY_") + S(kind)}});
        Text_Ref(x, "InfoText", S("IDT_INFO_") + S(kind));
        x.Close("CategoryItem");
    }
    x.Close("CategoryList");
}

// Fixed texts written ahead of the per-slave texts; together with k_texts_d and the assignment
// texts they supply the fixed TextIds the elements refer to.
const std::pair<const char*, const char*> k_texts_a[] = {
    {"IDT_INFO_Device", "Korvex Gateways"},
    {"IDT_NAME_DAP1", "PROFIBUSMaster"},
    {"IDT_INFO_DAP1", "PROFIBUS Adapter"},
    {"IDT_SUBSLOT_1", "Subslot 1"},
    {"IDT_SUBSLOT_Interface", "Interface"},
    {"IDT_SUBSLOT_Port1", "Port 1"},
    {"IDT_SUBSLOT_Port2", "Port 2"},
    {"IDT_RECORD_NAME_Head", "Parameters of head module"},
    {"IDT_REF_Power", "Percent power"},
    {"IDT_NAME_VS1", "Submodule V1"},
    {"IDT_INFO_VS1", "Description of submodule V1"},
    {"IDT_NAME_IS", "I"},
    {"IDT_NAME_PS1", "P1"},
    {"IDT_NAME_PS2", "P2"},
};

// Written after the per-slave and diagnostic texts, so the list runs: k_texts_a, slaves,
// diagnostic, k_texts_d, assignments.
const std::pair<const char*, const char*> k_texts_d[] = {
    {"IDT_NAME_FAP", "FAP for PROFIBUSMaster"},
    {"IDT_INFO_FAP", "Description of FAP for PROFIBUSMaster"},
    {"IDT_RECORD_NAME_SlotCluster", "Parameters of the FAP"},
    {"IDT_REF_SlotClusterBegin", "Beginning of slot cluster"},
    {"IDT_NAME_M_PB1", "PROFIBUSMaster"},
    {"IDT_INFO_M_PB1", "Description of PROFIBUSMaster"},
    {"IDT_NAME_S_PB1", "Module of a PROFIBUSMaster"},
    {"IDT_INFO_S_PB1", "Description of module of a PROFIBUSMaster"},
    {"IDT_PB_Input", "Digital input PROFIBUSMaster"},
    {"IDT_PB_InputBit0", "Digital input bit PROFIBUSMaster"},
    {"IDT_Input_1", "Input byte"},
    {"IDT_Output_1", "Output byte"},
    {"IDT_CATEGORY_DI", "Digital Input"},
    {"IDT_INFO_DI", "Description of digital input"},
    {"IDT_CATEGORY_DO", "Digital output"},
    {"IDT_INFO_DO", "Description of digital output"},
    {"IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP"},
};

void External_Texts(TXml_Lines& x, const TGSDML_Network& net) {
    auto text = [&](const QString& id, const QString& value) {
        x.Empty("Text", {{"TextId", id}, {"Value", value}});
    };
    x.Open("ExternalTextList");
    x.Open("PrimaryLanguage");
    for (const auto& [id, value] : k_texts_a)
        text(S(id), S(value));
    // For every slave this writes the four texts its module and menu refer to: ID 5 gives
    // IDT_NAME_M5 = Module_5 and IDT_INFO_M5 = device PROFIBUSSlave5.
    for (const GSDML_Slave& s : net.GSDML_Slaves) {
        const QString id = QString::number(s.ID);
        text(QStringLiteral("IDT_NAME_M") + id, QStringLiteral("Module_") + id);
        text(QStringLiteral("IDT_INFO_M") + id, QStringLiteral("device PROFIBUSSlave") + id);
        text(QStringLiteral("IDT_NAME_M") + id + QStringLiteral("_IDT_REF_channel"),
             QStringLiteral("Canale x"));
        text(QStringLiteral("IDT_NAME_M") + id + QStringLiteral("_Base_Parameters"),
             QStringLiteral("Base Parameters"));
    }
    // Written under the same flag that decides whether the diagnostic module is written.
    if (net.PROFINET_Diagnostic) {
        text(S("IDT_NAME_MD"), S("Module_Diagnostic"));
        text(S("IDT_INFO_MD"), S("Diagnostic"));
    }
    for (const auto& [id, value] : k_texts_d)
        text(S(id), S(value));
    // These pairs put the value first and write it before TextId, unlike the other Text lines;
    // attribute order does not change the meaning in XML.
    for (const auto& [value, id] :
         {std::pair{"Output substitute value", "IDT_ASSIGN_do_set_substitude_values"},
          std::pair{"Keep last value", "IDT_ASSIGN_do_values_will_hold"},
          std::pair{"Continue operation", "IDT_ASSIGN_do_continue_counting"}})
        x.Empty("Text", {{"Value", S(value)}, {"TextId", S(id)}});
    x.Close("PrimaryLanguage");
    x.Close("ExternalTextList");
}

} // namespace

QByteArray Build_GSDML_Document(const TGSDML_Texts& texts, const TGSDML_Network& net) {
    TXml_Lines x;
    // The declaration names iso-8859-1, and every text written is ASCII, so the bytes read the
    // same under that encoding.
    x.Line(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
    x.Comment("A fieldbus integration example.");
    x.Open("ISO15745Profile",
           {{"xmlns", S(k_namespace)},
            {"xmlns:xsi", S(k_xsi)},
            {"xsi:schemaLocation",
             S(k_namespace) + QStringLiteral(" ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd")}});
    Profile_Header(x);
    x.Open("ProfileBody");
    x.Open("DeviceIdentity", {{"VendorID", S("0x6C2B")}, {"DeviceID", S("0x0042")}});
    Text_Ref(x, "InfoText", S("IDT_INFO_Device"));
    x.Empty("VendorName", {{"Value", S("Korvex")}});
    x.Close("DeviceIdentity");
    x.Open("DeviceFunction");
    // ProductFamily is the only device-type value in this part; the order number follows in
    // Access_Point.
    x.Empty("Family", {{"MainFamily", S("Gateway")}, {"ProductFamily", texts.Product_Family}});
    x.Close("DeviceFunction");
    x.Open("ApplicationProcess");
    Access_Point(x, texts, net);
    x.Open("ModuleList");
    x.Comment("The \"normal\" module carrying the FAP.");
    // Module ident numbers count from 1 in the order the slaves come, which is why
    // Prepare_GSDML_File sorts them first.
    int k = 0;
    for (const GSDML_Slave& s : net.GSDML_Slaves)
        Slave_Module(x, s, ++k);
    // The diagnostic module comes after every slave module, matching its ModuleItemRef in
    // Access_Point.
    if (net.PROFINET_Diagnostic) Diagnostic_Module(x, net);
    x.Close("ModuleList");
    Value_And_Category_Lists(x);
    External_Texts(x, net);
    x.Close("ApplicationProcess");
    x.Close("ProfileBody");
    // Every Open has its Close, so depth_ is back to 0 before the bytes are taken.
    x.Close("ISO15745Profile");
    return x.Bytes();
}

} // namespace compiler
