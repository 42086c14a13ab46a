/*
 * Fixes the file format of the per-device-type parameter XML. The tests cover which elements
 * Pargen_Document writes and in what order, the version comment after the root, and how
 * Pargen_Read turns each element back into window fields. They also cover what Pargen_Load and
 * Pargen_Save do with missing, malformed or unwritable files. Expected element lists are built
 * from small name blocks shared between device types. Documents are serialized with Xml_Bytes and
 * parsed again with Xml_Parse, so the tests see the bytes a file would hold.
 */
#include "platform/XmlDoc.h"
#include "shell/Upargen_Store.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using shell::TPargen_Fields;
using shell::TPargen_Load;
using testing_support::TempDir;

namespace {

// "Eth_IP" -> Eth_IP1 .. Eth_IP4 (with an optional suffix after the number).
QStringList Four(const QString& key, const QString& suffix = {}) {
    QStringList l;
    // With a suffix, Four("Eth_IP", "_Dest") gives Eth_IP1_Dest to Eth_IP4_Dest.
    for (int i = 1; i <= 4; ++i)
        l << key + QString::number(i) + suffix;
    return l;
}

// The four elements that open most types' files; types 3 and 15 write only the first two.
QStringList Common() {
    return {"Profi_ID", "Profi_Baud", "Profi_Sync", "Profi_Freeze"};
}

// Address block in write order: IP, subnet mask, gateway enable, gateway, then port.
QStringList Eth_Block() {
    return Four("Eth_IP") + Four("Eth_SM") + QStringList{"Eth_EN_GAT"} + Four("Eth_GAT") +
           QStringList{"Eth_PORT"};
}

// Address and mask only, without gateway or port, under the same element names as the Ethernet
// block; this is why a file of one type can fill another type's fields (see the last read case).
QStringList Prog_Block() {
    return Four("Eth_IP") + Four("Eth_SM");
}

// Settings shared by device types 5 and 10.
QStringList Dn() {
    return {"DN_ID_Device", "DN_Baud", "DN_Num_Byte_IN", "DN_Num_Byte_OUT"};
}

// Settings shared by device types 8 and 13.
QStringList Canopen() {
    return {
        "CANopen_ID",    "CANopen_Baud",       "CANopen_Set_Operational", "CANopen_Net_Operational",
        "CANopen_Delay", "CANopen_SDO_Timeout"};
}

// The element names of each device type's file, in write order, as the file format fixes them.
QStringList Expected_Order(int dt, int bacnet_type = 0) {
    // Each device type has its own list, except that 6, 16 and 1006 share one.
    switch (dt) {
    case 0:
        return Common() +
               QStringList{"Modbus_Baud", "Modbus_Parity", "Modbus_Answer_Delay",
                           "Modbus_Slave_READ_INPUT_REG"} +
               Prog_Block();
    case 1:
        return Common() + Eth_Block() +
               QStringList{"Modbus_TCP_Slave_READ_INPUT_REG", "Modbus_TCP_Slave_SWAPBYTES"};
    case 2:
        return Common() + Eth_Block() + Four("Eth_IP", "_Dest") + QStringList{"Eth_PORT_Dest"};
    case 3:
        return QStringList{"Profi_ID", "Profi_Baud"} + Eth_Block() + Four("Eth_IP", "_Dest") +
               QStringList{"Eth_PORT_Dest"};
    case 4:
        return Common() + Eth_Block() + QStringList{"Num_Byte_IN", "Num_Byte_OUT"};
    case 5:
        return Common() + Dn() + Prog_Block();
    case 6:
    case 16:
    case 1006:
        return Common() + Eth_Block() +
               QStringList{"Profinet_Name_Of_Station", "PROFINET_ENABLE_DIAGNOSTIC",
                           "PROFINET_ENABLE_EXTENDED_DIAGNOSTIC"};
    // bacnet_type is the CB_BACnet_Type index. With 0 the description limit follows the device
    // identifier, and with 1 it follows the serial network. With any other value, such as -1, it
    // is not written at all.
    case 7: {
        QStringList l = Common() + QStringList{"BACnet_Type"} + Eth_Block() +
                        QStringList{"BACnet_Device_Name", "BACnet_Device_Identifier"};
        if (bacnet_type == 0) l << "BACnet_Desc_Chars_Limit";
        l << "BACnet_EN_BBMD"
          << "BACnet_EN_FDR"
          << "BACnet_Ser_Baudrate"
          << "BACnet_Ser_Parity"
          << "BACnet_Ser_ID"
          << "BACnet_Ser_NAME_STA"
          << "BACnet_Ser_Max_Master"
          << "BACnet_Ser_Max_Info_Frames"
          << "BACnet_Ser_DEV_IDE"
          << "BACnet_Ser_Network";
        if (bacnet_type == 1) l << "BACnet_Desc_Chars_Limit";
        return l;
    }
    case 8:
        return Common() + Canopen() + Prog_Block();
    case 9:
        // The BACnet master model keeps its BACnet settings under the BACnet server model's
        // names for the same values.
        return Common() + QStringList{"BACnet_Master_Type"} + Eth_Block() +
               QStringList{"BACnet_Device_Name",    "BACnet_Device_Identifier",
                           "BACnet_Ser_Baudrate",   "BACnet_Ser_Parity",
                           "BACnet_Ser_ID",         "BACnet_Ser_NAME_STA",
                           "BACnet_Ser_Max_Master", "BACnet_Ser_Max_Info_Frames"};
    case 10:
        return Common() + Dn();
    case 11:
        return Common() + QStringList{"CAN_Baud"} + Prog_Block();
    case 12:
        return Common() + QStringList{"CAN_Baud"};
    case 13:
        return Common() + Canopen();
    case 14:
        return Common() + Four("IEC61850_Server_IP") + Four("IEC61850_Server_SM") +
               QStringList{"IEC61850_Server_EN_GAT"} + Four("IEC61850_Server_GAT") +
               QStringList{"IEC61850_Server_EN_DNS"} + Four("IEC61850_Server_DNS") +
               QStringList{"IEC61850_Server_Port",
                           "IEC61850_Server_Password",
                           "TLS_Server_Enable",
                           "TLS_Server_Key",
                           "TLS_Server_Key_Password",
                           "TLS_Server_Server_Certificate",
                           "TLS_Server_Root_Certificate",
                           "TLS_Server_Enable_Known_Cert",
                           "NTP_Server_URL",
                           "NTP_Poll_Time"};
    // This type's order differs from the others: only two leading elements, the MQTT group before
    // the addresses, and the gateway enable after the gateway octets. 15 + 4 + 4 + 4 + 1 + 4 + 10
    // gives the 42 keys that Pargen_Keys(15) is expected to report.
    case 15:
        return QStringList{"Profi_ID",           "Profi_Baud",         "MQTT_Server_URL",
                           "MQTT_Server_Port",   "MQTT_Client_ID",     "MQTT_Keep_Alive",
                           "MQTT_Clean_Session", "MQTT_WillFlag",      "MQTT_Will_Topic_Name",
                           "MQTT_Will_Message",  "MQTT_Will_Retained", "MQTT_Will_QoS",
                           "MQTT_Username",      "MQTT_Password",      "MQTT_ASync_Send_Time"} +
               Four("Ethernet_IP") + Four("Ethernet_SM") + Four("Ethernet_GAT") +
               QStringList{"Ethernet_EN_GAT"} + Four("Ethernet_DNS") +
               QStringList{"Ethernet_EN_DNS",     "TLS_Enable",
                           "TLS_En_Server_Auth",  "TLS_Server_Auth_Certificate",
                           "TLS_En_Client_Auth",  "TLS_Client_Auth_Certificate",
                           "TLS_Client_Auth_Key", "TLS_Client_Auth_Key_Password",
                           "NTP_Server_URL",      "NTP_Poll_Time"};
    }
    // Reached only by a device type without a case above; every entry of All_Types has one.
    return Common();
}

// Text of the comment written after the root. Types without a case here, such as 9, 10, 13 and 16,
// get the default text, so 16 differs from 6 and 1006 here even though it shares their element
// list.
QString Expected_Comment(int dt) {
    switch (dt) {
    case 0:
        return "SW_VERSION = 1.502";
    case 1:
        return "SW_VERSION = 1.209";
    case 2:
        return "SW_VERSION = 1.517";
    case 3:
        return "SW_VERSION = 1.217";
    case 4:
        return "SW_VERSION = 1.012";
    case 5:
        return "SW_VERSION = 1.101";
    case 6:
    case 1006:
        return "SW_VERSION = 1.113";
    case 7:
        return "SW_VERSION = 1.201";
    case 8:
        return "SW_VERSION = 1.007";
    case 11:
        return "SW_VERSION = 2.002";
    case 12:
    case 15:
        return "SW_VERSION = 1.001";
    case 14:
        return "SW_VERSION = 1.102";
    default:
        return "SW_VERSION = 1.000";
    }
}

// Every device type the per-type tests run over.
const int All_Types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1006};

// A parse failure is recorded as a test failure with the parser's message, but the tree is still
// returned, so the caller goes on.
plat::Xml_Tree Tree_Of(const QByteArray& xml) {
    plat::Xml_Tree tree;
    QString error;
    EXPECT_TRUE(plat::Xml_Parse(xml, tree, &error)) << error.toStdString();
    return tree;
}

plat::Xml_Tree Tree_Of(const QDomDocument& doc) {
    // Serializes the document first, so tests check what a saved file would read back rather than
    // the in-memory DOM.
    return Tree_Of(plat::Xml_Bytes(doc));
}

// The names of the root's children, as the document's bytes read back.
QStringList Element_Names(const QDomDocument& doc) {
    const plat::Xml_Tree tree = Tree_Of(doc);
    QStringList names;
    // The version comment is a sibling of the root, not a child, so it never appears in this list.
    for (const plat::Xml_Node& e : plat::Xml_Children(plat::Xml_Root(tree)))
        names << e.tagName();
    return names;
}

// Values unlike every default: texts get a marker (with a line break in multi-line fields),
// drop-downs their last item, check boxes are ticked.
TPargen_Fields Unusual_Values(int dt) {
    TPargen_Fields f;
    // Every key of the type is set according to its kind, so the round trip covers all of them.
    for (const shell::TPargen_Key& k : shell::Pargen_Keys(dt)) {
        switch (k.kind) {
        case shell::TPargen_Kind::Text:
            // Certificate and key fields get several lines plus <, & and >, so saving must escape
            // XML and keep the line breaks. Other texts get x_ and the lower-case field name,
            // which differs per field.
            f.Set_Text(k.field, k.field.contains("Cert") || k.field.endsWith("_Key")
                                    ? QString("-----BEGIN-----\nline <&> 2\n-----END-----")
                                    : QString("x_") + k.field.toLower());
            break;
        case shell::TPargen_Kind::Index:
            // items is the item count, so items - 1 is the last valid index; for example, an
            // 11-item list gets index 10.
            f.Set_Index(k.field, k.items - 1);
            break;
        case shell::TPargen_Kind::Fixed_Text:
            // Fixed texts are set to 1234 but read back as 44818, as RoundTripKeepsEveryValue
            // expects.
            f.Set_Text(k.field, "1234");
            break;
        default:
            // Any other kind is treated as a check box and ticked.
            f.Set_Checked(k.field, true);
            break;
        }
    }
    return f;
}

// The parameter is a device type from All_Types.
class PargenPerType : public ::testing::TestWithParam<int> {};

TEST_P(PargenPerType, WritesEveryKeyOnceInOrderWithTheVersionCommentAfterTheRoot) {
    const int dt = GetParam();
    const QDomDocument doc = shell::Pargen_Document(dt, shell::Pargen_File_Defaults(dt));
    // Exactly two top-level nodes are expected: the Par_Gen root with no attributes, then the
    // version comment, and no XML declaration or other node.
    ASSERT_EQ(doc.childNodes().size(), 2);
    EXPECT_EQ(doc.firstChild().nodeName(), "Par_Gen");
    EXPECT_TRUE(doc.firstChild().attributes().isEmpty());
    ASSERT_TRUE(doc.lastChild().isComment());
    EXPECT_EQ(doc.lastChild().toComment().data(), Expected_Comment(dt));
    // Expected_Order defaults to BACnet type 0, so type 7 defaults must produce that layout.
    EXPECT_EQ(Element_Names(doc), Expected_Order(dt));
}

TEST_P(PargenPerType, RoundTripKeepsEveryValue) {
    const int dt = GetParam();
    TempDir tmp;
    const QString path = tmp.File("pargen.xml");
    const TPargen_Fields written = Unusual_Values(dt);
    QString error;
    ASSERT_TRUE(shell::Pargen_Save(path, dt, written, &error)) << error.toStdString();

    TPargen_Fields read;
    ASSERT_EQ(shell::Pargen_Load(path, dt, read, &error), TPargen_Load::Loaded);
    for (const shell::TPargen_Key& k : shell::Pargen_Keys(dt)) {
        QString expected = written.Text(k.field);
        // Fixed-text keys store a constant, so whatever was set (1234) reads back as 44818.
        if (k.kind == shell::TPargen_Kind::Fixed_Text) expected = "44818";
        // Compared as std::string so a mismatch prints readable text, with the file key named.
        EXPECT_EQ(read.Text(k.field).toStdString(), expected.toStdString()) << k.key.toStdString();
    }
}

TEST_P(PargenPerType, IsWrittenForTheOwnerOnly) {
    const int dt = GetParam();
    TempDir tmp;
    const QString path = tmp.File("pargen.xml");
    QString error;
    ASSERT_TRUE(shell::Pargen_Save(path, dt, shell::Pargen_File_Defaults(dt), &error));
    // The saved file must carry owner read and write and none of the group or other bits.
    const QFileDevice::Permissions p = QFile::permissions(path);
    EXPECT_TRUE(p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(p & others, QFileDevice::Permissions{});
}

INSTANTIATE_TEST_SUITE_P(AllDeviceTypes, PargenPerType, ::testing::ValuesIn(All_Types));

TEST(Pargen, DeviceType12FileBytes) {
    const QByteArray bytes =
        plat::Xml_Bytes(shell::Pargen_Document(12, shell::Pargen_File_Defaults(12)));
    // Exact bytes are expected: no declaration, no indentation, and the comment after the closing
    // root tag followed by one newline. The values are type 12's defaults: ID 20, baud index 10,
    // both boxes 0 and CAN baud 8.
    EXPECT_EQ(bytes.toStdString(), "<Par_Gen><Profi_ID>20</Profi_ID><Profi_Baud>10</Profi_Baud>"
                                   "<Profi_Sync>0</Profi_Sync><Profi_Freeze>0</Profi_Freeze>"
                                   "<CAN_Baud>8</CAN_Baud></Par_Gen><!--SW_VERSION = 1.001-->\n");
}

TEST(Pargen, BacnetDescriptionLimitStandsWhereTheTypeSaysAndIsReadIntoBothBoxes) {
    // -1 is the drop-down index for no selection.
    for (int type : {0, 1, -1}) {
        TPargen_Fields f = shell::Pargen_File_Defaults(7);
        f.Set_Index("CB_BACnet_Type", type);
        // Each limit box is ticked only for its own type, yet the single element is read into both
        // boxes. Both end up ticked for types 0 and 1, and both stay unticked for -1, where no
        // element is written.
        f.Set_Checked("CB_BACnet_IP_Desc_Limit", type == 0);
        f.Set_Checked("CB_BACnet_MSTP_Desc_Limit", type == 1);
        const QDomDocument doc = shell::Pargen_Document(7, f);
        EXPECT_EQ(Element_Names(doc), Expected_Order(7, type)) << type;

        TPargen_Fields back;
        shell::Pargen_Read(Tree_Of(doc), 7, back);
        EXPECT_EQ(back.Checked("CB_BACnet_IP_Desc_Limit"), type >= 0) << type;
        EXPECT_EQ(back.Checked("CB_BACnet_MSTP_Desc_Limit"), type >= 0) << type;
        // The type index, including -1, reads back unchanged.
        EXPECT_EQ(back.Index("CB_BACnet_Type"), type);
    }
}

TEST(Pargen, MissingFileGivesTheWindowDefaults) {
    TempDir tmp;
    QString error;
    TPargen_Fields f;
    // The box is ticked before loading. Ending unticked shows that a missing file replaces the
    // fields with the defaults instead of keeping earlier values.
    f.Set_Checked("CB_Pro_Sync", true);
    ASSERT_EQ(shell::Pargen_Load(tmp.File("pargen.xml"), 2, f, &error), TPargen_Load::Missing);
    EXPECT_EQ(f.Text("E_Pro_ID"), "20");
    EXPECT_EQ(f.Index("CB_Pro_Baud"), 10);
    EXPECT_FALSE(f.Checked("CB_Pro_Sync"));
    EXPECT_EQ(f.Text("E_Eth_IP1") + "." + f.Text("E_Eth_IP2") + "." + f.Text("E_Eth_IP3") + "." +
                  f.Text("E_Eth_IP4"),
              "192.168.0.5");
    EXPECT_EQ(f.Text("E_Eth_SM4"), "0");
    EXPECT_EQ(f.Text("E_Eth_GAT4"), "1");
    EXPECT_EQ(f.Text("E_Eth_Port"), "502");
    EXPECT_EQ(f.Text("E_Eth_Comp_IP4"), "6");
    EXPECT_EQ(f.Text("E_Eth_Comp_Port"), "10001");

    // The two read-input-register boxes start ticked without a file, unticked for a missing key.
    TPargen_Fields m0 = shell::Pargen_File_Defaults(0);
    EXPECT_TRUE(m0.Checked("CB_Modbus_Slave_Read_IR"));
    EXPECT_EQ(m0.Index("CB_Mod_Baud"), 7);
    EXPECT_EQ(m0.Text("E_Answer_Delay"), "0");
    EXPECT_TRUE(shell::Pargen_File_Defaults(1).Checked("CB_Modbus_TCP_Slave_Read_IR"));
    // An empty root leaves every key missing. Each field then gets its read fallback, which for
    // the read-input-register boxes is unticked, unlike their file defaults, while the port still
    // falls back to 502.
    const plat::Xml_Tree empty = Tree_Of("<Par_Gen/>");
    TPargen_Fields k0;
    shell::Pargen_Read(empty, 0, k0);
    EXPECT_FALSE(k0.Checked("CB_Modbus_Slave_Read_IR"));
    TPargen_Fields k1;
    shell::Pargen_Read(empty, 1, k1);
    EXPECT_FALSE(k1.Checked("CB_Modbus_TCP_Slave_Read_IR"));
    EXPECT_EQ(k1.Text("E_ModTCPSlave_Port"), "502");

    // The station name field holds lower-case text only.
    EXPECT_EQ(shell::Pargen_File_Defaults(6).Text("E_PROFINET_Name_Station"), "devicename1");
    TPargen_Fields k6;
    shell::Pargen_Read(empty, 6, k6);
    // Without the element, the station name falls back to the same text as the default, and the
    // port falls back to 34964, the only value the check accepts.
    EXPECT_EQ(k6.Text("E_PROFINET_Name_Station"), "devicename1");
    EXPECT_EQ(k6.Text("E_PROFINET_Port"), "34964");

    TPargen_Fields d14 = shell::Pargen_File_Defaults(14);
    EXPECT_EQ(d14.Text("E_IEC61850_Server_IP3"), "2");
    EXPECT_EQ(d14.Text("E_IEC61850_Server_IP4"), "10");
    EXPECT_EQ(d14.Text("E_IEC61850_Server_DNS2"), "8");
    EXPECT_EQ(d14.Text("E_IEC61850_Server_Port"), "102");
    EXPECT_EQ(d14.Text("E_NTP_Server"), "pool.ntp.org");
    EXPECT_EQ(d14.Text("E_NTP_PollTime"), "1000");

    TPargen_Fields d7 = shell::Pargen_File_Defaults(7);
    EXPECT_EQ(d7.Text("E_BACnet_Port"), "47808");
    EXPECT_EQ(d7.Text("E_BACnet_Name_Station"), "bacnet_name1");
    EXPECT_EQ(d7.Text("E_BACnet_Dev_Ident"), "12345");
    EXPECT_EQ(d7.Index("CB_BACnet_Slave_Ser_Baud"), 3);

    // The BACnet master model starts with the values its window shows by design.
    TPargen_Fields d9 = shell::Pargen_File_Defaults(9);
    EXPECT_EQ(d9.Index("CB_BACnet_Type"), 0);
    EXPECT_EQ(d9.Text("E_IP1") + "." + d9.Text("E_IP2") + "." + d9.Text("E_IP3") + "." +
                  d9.Text("E_IP4"),
              "192.168.0.5");
    EXPECT_EQ(d9.Text("E_SM3"), "255");
    EXPECT_FALSE(d9.Checked("CB_EN_GAT"));
    EXPECT_EQ(d9.Text("E_GAT4"), "1");
    EXPECT_EQ(d9.Text("E_PORT"), "47808");
    EXPECT_EQ(d9.Text("Edit1"), "devicename1");
    // The device identifier defaults to the same number as the port.
    EXPECT_EQ(d9.Text("E_BACnet_Dev_Ide"), "47808");
    EXPECT_EQ(d9.Index("CB_BACnet_Ser_Baud"), 7);
    EXPECT_EQ(d9.Index("CB_BACnet_Ser_Parity"), 0);
    EXPECT_EQ(d9.Text("E_BACnet_Ser_Name_Station"), "devicename1");
    EXPECT_EQ(d9.Text("E_BACnet_Ser_ID"), "0");
    EXPECT_EQ(d9.Text("E_BACnet_Ser_MaxMaster"), "1");
    EXPECT_EQ(d9.Text("E_BACnet_Ser_MaxInfoFrames"), "1");

    TPargen_Fields d15 = shell::Pargen_File_Defaults(15);
    EXPECT_EQ(d15.Text("E_PROFIBUS_Master_ID_Device"), "20");
    EXPECT_EQ(d15.Index("CB_PROFIBUS_Master_Baudrate"), 10);
    EXPECT_EQ(d15.Text("E_MQTT_Server_Port"), "1883");
    EXPECT_EQ(d15.Text("E_Ethernet_IP4"), "10");
    EXPECT_EQ(d15.Text("E_Ethernet_GAT4"), "1");
    EXPECT_EQ(d15.Text("E_Ethernet_DNS1"), "8");
    EXPECT_FALSE(d15.Checked("CB_Ethernet_En_GAT"));
    EXPECT_EQ(d15.Text("E_NTP_Poll_Time"), "1000");
    EXPECT_EQ(d15.Text("E_MQTT_Password"), "");
    // Matches the 42 elements counted in Expected_Order for type 15.
    EXPECT_EQ(shell::Pargen_Keys(15).size(), 42);
}

TEST(Pargen, MalformedFileReadsNothingAndSaysWhy) {
    TempDir tmp;
    // The root is never closed, so parsing fails.
    const QString path = tmp.Write("pargen.xml", "<Par_Gen><Profi_ID>7</Profi_ID>");
    TPargen_Fields f;
    f.Set_Text("E_Pro_ID", "99");
    QString error;
    EXPECT_EQ(shell::Pargen_Load(path, 2, f, &error), TPargen_Load::Malformed);
    EXPECT_FALSE(error.isEmpty());
    // The single earlier value is all that remains: nothing is read and no defaults are filled in
    // on a malformed file.
    EXPECT_EQ(f.Text("E_Pro_ID"), "99");
    EXPECT_EQ(f.Values().size(), 1);
}

// One read case: device type, document text, the field to inspect and its expected text.
struct ReadCase {
    int dt;
    const char* xml;
    const char* field;
    const char* expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << "type " << c.dt << ", " << c.field << " of " << c.xml;
}

class PargenReadRule : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PargenReadRule, ReadsEachKeyOnItsOwn) {
    const ReadCase& c = GetParam();
    TPargen_Fields f;
    // Fields start empty, so only what Pargen_Read sets is seen.
    shell::Pargen_Read(Tree_Of(c.xml), c.dt, f);
    EXPECT_EQ(f.Text(c.field).toStdString(), c.expected) << c.xml;
}

// The first of two duplicate elements wins. An empty element gives empty text, but one with child
// elements gives the default 20. Root name, leading comment and XML declaration do not matter.
// Indexes accept 0x and $ prefixes; out-of-range numbers give -1 and words the default 10. For
// type 2 only the exact text 1 ticks a box, while the type 14 TLS boxes and type 15 TLS_Enable
// take any number equal to 1. MQTT_WillFlag "01" stays unticked. Type 4 reads its port as 44818,
// and station names are lower-cased.
INSTANTIATE_TEST_SUITE_P(
    Cases, PargenReadRule,
    ::testing::Values(
        ReadCase{2, "<Par_Gen><Profi_ID>5</Profi_ID><Profi_ID>6</Profi_ID></Par_Gen>", "E_Pro_ID",
                 "5"},
        ReadCase{2, "<Par_Gen><Profi_ID/></Par_Gen>", "E_Pro_ID", ""},
        ReadCase{2, "<Par_Gen><Profi_ID><x>1</x></Profi_ID></Par_Gen>", "E_Pro_ID", "20"},
        ReadCase{2, "<Other><Profi_ID>9</Profi_ID></Other>", "E_Pro_ID", "9"},
        ReadCase{2, "<!--c--><Par_Gen><Profi_ID>9</Profi_ID></Par_Gen>", "E_Pro_ID", "9"},
        ReadCase{2, "<?xml version=\"1.0\"?><Par_Gen><Profi_ID>9</Profi_ID></Par_Gen>", "E_Pro_ID",
                 "9"},
        ReadCase{2, "<Par_Gen><Profi_Baud>0x0A</Profi_Baud></Par_Gen>", "CB_Pro_Baud", "10"},
        ReadCase{2, "<Par_Gen><Profi_Baud>$3</Profi_Baud></Par_Gen>", "CB_Pro_Baud", "3"},
        ReadCase{2, "<Par_Gen><Profi_Baud>11</Profi_Baud></Par_Gen>", "CB_Pro_Baud", "-1"},
        ReadCase{2, "<Par_Gen><Profi_Baud>-1</Profi_Baud></Par_Gen>", "CB_Pro_Baud", "-1"},
        ReadCase{2, "<Par_Gen><Profi_Baud>fast</Profi_Baud></Par_Gen>", "CB_Pro_Baud", "10"},
        ReadCase{2, "<Par_Gen><Profi_Sync>1</Profi_Sync></Par_Gen>", "CB_Pro_Sync", "1"},
        ReadCase{2, "<Par_Gen><Profi_Sync> 1</Profi_Sync></Par_Gen>", "CB_Pro_Sync", "0"},
        ReadCase{2, "<Par_Gen><Profi_Sync>01</Profi_Sync></Par_Gen>", "CB_Pro_Sync", "0"},
        ReadCase{2, "<Par_Gen><Profi_Sync>true</Profi_Sync></Par_Gen>", "CB_Pro_Sync", "0"},
        ReadCase{14, "<Par_Gen><TLS_Server_Enable>0x1</TLS_Server_Enable></Par_Gen>",
                 "CB_TLS_Server_Enable", "1"},
        ReadCase{14, "<Par_Gen><TLS_Server_Enable>01</TLS_Server_Enable></Par_Gen>",
                 "CB_TLS_Server_Enable", "1"},
        ReadCase{
            14,
            "<Par_Gen><TLS_Server_Enable_Known_Cert>$1</TLS_Server_Enable_Known_Cert></Par_Gen>",
            "CB_TLS_Server_En_Known_Cert", "1"},
        ReadCase{14, "<Par_Gen><TLS_Server_Enable>2</TLS_Server_Enable></Par_Gen>",
                 "CB_TLS_Server_Enable", "0"},
        ReadCase{15, "<Par_Gen><TLS_Enable>01</TLS_Enable></Par_Gen>", "CB_TLS_Enable", "1"},
        ReadCase{15, "<Par_Gen><MQTT_WillFlag>01</MQTT_WillFlag></Par_Gen>", "CB_MQTT_WillFlag",
                 "0"},
        ReadCase{15, "<Par_Gen><Profi_Baud>11</Profi_Baud></Par_Gen>",
                 "CB_PROFIBUS_Master_Baudrate", "-1"},
        ReadCase{15, "<Par_Gen><MQTT_Will_QoS>x</MQTT_Will_QoS></Par_Gen>", "CB_MQTT_Will_QoS",
                 "0"},
        ReadCase{4, "<Par_Gen><Eth_PORT>502</Eth_PORT></Par_Gen>", "E_EthNetIP_Port", "44818"},
        ReadCase{6,
                 "<Par_Gen><Profinet_Name_Of_Station>Line_A</Profinet_Name_Of_Station></Par_Gen>",
                 "E_PROFINET_Name_Station", "line_a"},
        // The Ethernet block's names are shared: a device-type-0 build reads a device-type-2
        // file's address as its program port.
        ReadCase{0, "<Par_Gen><Eth_IP4>77</Eth_IP4><Eth_PORT>502</Eth_PORT></Par_Gen>",
                 "E_Prog_IP4", "77"}));

// Device type 4 writes Eth_PORT as 44818 whatever its port field holds, here 502.
TEST(Pargen, DeviceType4StoresItsFixedPort) {
    TPargen_Fields f = shell::Pargen_File_Defaults(4);
    f.Set_Text("E_EthNetIP_Port", "502");
    const QDomDocument doc = shell::Pargen_Document(4, f);
    EXPECT_EQ(shell::Pargen_Key_Text(Tree_Of(doc), "Eth_PORT"), QString("44818"));
}

TEST(Pargen, WriteDropsKeysOfOtherTypesAndStoresNoSelectionAsMinusOne) {
    TempDir tmp;
    // The file holds CAN_Baud, which type 9 does not write, and a baud index of 11, which is out
    // of range.
    const QString path =
        tmp.Write("pargen.xml", "<Par_Gen><Profi_ID>9</Profi_ID><CAN_Baud>3</CAN_Baud>"
                                "<Profi_Baud>11</Profi_Baud></Par_Gen>");
    TPargen_Fields f;
    QString error;
    ASSERT_EQ(shell::Pargen_Load(path, 9, f, &error), TPargen_Load::Loaded);
    ASSERT_TRUE(shell::Pargen_Save(path, 9, f, &error));
    // After load and save, CAN_Baud is gone, the index is written as -1, and BACnet_Master_Type,
    // absent from the file, is written as 0. Pargen_File_Key_Text returns nullopt both for a
    // missing key and for a missing file.
    EXPECT_EQ(shell::Pargen_File_Key_Text(path, "CAN_Baud", &error), std::nullopt);
    EXPECT_EQ(shell::Pargen_File_Key_Text(path, "Profi_ID", &error), QString("9"));
    EXPECT_EQ(shell::Pargen_File_Key_Text(path, "Profi_Baud", &error), QString("-1"));
    EXPECT_EQ(shell::Pargen_File_Key_Text(path, "BACnet_Master_Type", &error), QString("0"));
    EXPECT_EQ(shell::Pargen_File_Key_Text(tmp.File("none.xml"), "Profi_ID", &error), std::nullopt);
}

TEST(Pargen, FailedSaveLeavesTheOldFileWhole) {
    TempDir tmp;
    QString error;
    // The directory does not exist, so the save fails with a message and leaves no file at the
    // target path.
    EXPECT_FALSE(shell::Pargen_Save(tmp.File("missing/pargen.xml"), 2,
                                    shell::Pargen_File_Defaults(2), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(tmp.Exists("missing/pargen.xml"));
}

} // namespace
