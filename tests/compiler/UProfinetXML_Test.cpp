// The GSDML file of the PROFINET models: the bytes of the worked examples (decoded by hand, one
// line per tag with its nesting depth), the file name and its user part, the refusals of
// configurations the file cannot describe, and round trips through our XML layer and xmllint.
#include "compiler/UProfinetXML.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/ULanguage.h"
#include "support/Child_Wait.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

// "depth|text" lines: depth tabs in front of the text, CR LF after every line.
QByteArray Lines(const QString& text) {
    // Turns "depth|text" lines into bytes: the number before the bar is the count of leading tabs,
    // and the rest is Latin-1 text followed by CR LF. For example, "2|<X/>" becomes
    // "\t\t<X/>\r\n". SkipEmptyParts drops the empty first line of the raw string.
    QByteArray out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        out += QByteArray(line.left(bar).toInt(), '\t') + line.mid(bar + 1).toLatin1() + "\r\n";
    }
    return out;
}

// Device type 6; slaves 12 (4 in, 2 out), 3 (10 out only) and 7 (8 in) in that file order;
// diagnostic on, extended diagnostic off.
const char* const k_document = R"xml(
0|<?xml version="1.0" encoding="iso-8859-1"?>
0|<!-- A fieldbus integration example. -->
0|<ISO15745Profile xmlns="http://www.profibus.com/GSDML/2003/11/DeviceProfile" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://www.profibus.com/GSDML/2003/11/DeviceProfile ..\xsd\GSDML-DeviceProfile-v2.31.xsd">
1|<ProfileHeader>
2|<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>
2|<ProfileRevision>1.00</ProfileRevision>
2|<ProfileName>Device Profile for PROFINET Devices</ProfileName>
2|<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>
2|<ProfileClassID>Device</ProfileClassID>
2|<ISO15745Reference>
3|<ISO15745Part>4</ISO15745Part>
3|<ISO15745Edition>1</ISO15745Edition>
3|<ProfileTechnology>GSDML</ProfileTechnology>
2|</ISO15745Reference>
1|</ProfileHeader>
1|<ProfileBody>
2|<DeviceIdentity VendorID="0x6C2B" DeviceID="0x0042">
3|<InfoText TextId="IDT_INFO_Device"/>
3|<VendorName Value="Korvex"/>
2|</DeviceIdentity>
2|<DeviceFunction>
3|<Family MainFamily="Gateway" ProductFamily="QH31356"/>
2|</DeviceFunction>
2|<ApplicationProcess>
3|<DeviceAccessPointList>
4|<DeviceAccessPointItem PNIO_Version="V2.3" RequiredSchemaVersion="V2.25" ID="IDD_1" PhysicalSlots="0..127" ModuleIdentNumber="0x00000001" MinDeviceInterval="64" ImplementationType="SERIAL" DNS_CompatibleName="SERIAL" FixedInSlots="0" ObjectUUID_LocalIndex="1" MultipleWriteSupported="true" MaxSupportedRecordSize="8192" ParameterizationSpeedupSupported="true" PowerOnToCommReady="350" DeviceAccessSupported="true" CheckDeviceID_Allowed="false" NameOfStationNotTransferable="true">
5|<ModuleInfo>
6|<Name TextId="IDT_NAME_DAP1"/>
6|<InfoText TextId="IDT_INFO_DAP1"/>
6|<VendorName Value="Korvex"/>
6|<OrderNumber Value="QH31356-A1"/>
5|</ModuleInfo>
5|<SubslotList>
6|<SubslotItem SubslotNumber="1" TextId="IDT_SUBSLOT_1"/>
6|<SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>
6|<SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>
6|<SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>
5|</SubslotList>
5|<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>
5|<UseableModules>
6|<ModuleItemRef ModuleItemTarget="IDM_3" FixedInSlots="3"/>
6|<ModuleItemRef ModuleItemTarget="IDM_7" FixedInSlots="7"/>
6|<ModuleItemRef ModuleItemTarget="IDM_12" FixedInSlots="12"/>
6|<ModuleItemRef ModuleItemTarget="IDM_D" FixedInSlots="127"/>
5|</UseableModules>
5|<VirtualSubmoduleList>
6|<VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000">
7|<IOData IOPS_Length="1" IOCS_Length="1"/>
7|<ModuleInfo>
8|<Name TextId="IDT_NAME_VS1"/>
8|<InfoText TextId="IDT_INFO_VS1"/>
7|</ModuleInfo>
6|</VirtualSubmoduleItem>
5|</VirtualSubmoduleList>
5|<SystemDefinedSubmoduleList>
6|<InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">
7|<ApplicationRelations>
8|<TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>
7|</ApplicationRelations>
6|</InterfaceSubmoduleItem>
6|<PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
6|<PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
5|</SystemDefinedSubmoduleList>
5|<!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters). -->
5|<!-- FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/-->
4|</DeviceAccessPointItem>
3|</DeviceAccessPointList>
3|<ModuleList>
4|<!-- The "normal" module carrying the FAP. -->
4|<ModuleItem ID="IDM_3" ModuleIdentNumber="0x00000001">
5|<ModuleInfo>
6|<Name TextId="IDT_NAME_M3"/>
6|<InfoText TextId="IDT_INFO_M3"/>
6|<OrderNumber Value="12345-0040-M"/>
5|</ModuleInfo>
5|<VirtualSubmoduleList>
6|<VirtualSubmoduleItem ID="IDM_3" SubmoduleIdentNumber="0x00000001">
7|<IOData IOPS_Length="1" IOCS_Length="1">
8|<Output><DataItem DataType="OctetString" Length="10" TextId="IDT_Output_1"/></Output>
7|</IOData>
7|<RecordDataList>
8|<ParameterRecordDataItem Index="128" Length="2">
9|<Name TextId="IDT_NAME_M3_IDT_REF_channel"/>
9|<Const ByteOffset="0" Data="0x00,0x00"/>
9|<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop"/>
9|<MenuList>
10|<MenuItem ID="IDT_NAME_M3_IDT_REF_channel">
11|<Name TextId="IDT_NAME_M3_IDT_REF_channel"/>
11|<MenuRef MenuTarget="IDT_NAME_M3_Base_Parameters"/>
10|</MenuItem>
10|<MenuItem ID="IDT_NAME_M3_Base_Parameters">
11|<Name TextId="IDT_NAME_M3_Base_Parameters"/>
11|<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>
10|</MenuItem>
9|</MenuList>
8|</ParameterRecordDataItem>
7|</RecordDataList>
7|<ModuleInfo>
8|<Name TextId="IDT_NAME_M3"/>
8|<InfoText TextId="IDT_INFO_M3"/>
7|</ModuleInfo>
6|</VirtualSubmoduleItem>
5|</VirtualSubmoduleList>
4|</ModuleItem>
4|<ModuleItem ID="IDM_7" ModuleIdentNumber="0x00000002">
5|<ModuleInfo>
6|<Name TextId="IDT_NAME_M7"/>
6|<InfoText TextId="IDT_INFO_M7"/>
6|<OrderNumber Value="12345-0040-M"/>
5|</ModuleInfo>
5|<VirtualSubmoduleList>
6|<VirtualSubmoduleItem ID="IDM_7" SubmoduleIdentNumber="0x00000002">
7|<IOData IOPS_Length="1" IOCS_Length="1">
8|<Input> <DataItem DataType="OctetString" Length="8" TextId="IDT_Input_1"/> </Input>
7|</IOData>
7|<RecordDataList>
8|<ParameterRecordDataItem Index="128" Length="2">
9|<Name TextId="IDT_NAME_M7_IDT_REF_channel"/>
9|<Const ByteOffset="0" Data="0x00,0x00"/>
9|<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop"/>
9|<MenuList>
10|<MenuItem ID="IDT_NAME_M7_IDT_REF_channel">
11|<Name TextId="IDT_NAME_M7_IDT_REF_channel"/>
11|<MenuRef MenuTarget="IDT_NAME_M7_Base_Parameters"/>
10|</MenuItem>
10|<MenuItem ID="IDT_NAME_M7_Base_Parameters">
11|<Name TextId="IDT_NAME_M7_Base_Parameters"/>
11|<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>
10|</MenuItem>
9|</MenuList>
8|</ParameterRecordDataItem>
7|</RecordDataList>
7|<ModuleInfo>
8|<Name TextId="IDT_NAME_M7"/>
8|<InfoText TextId="IDT_INFO_M7"/>
7|</ModuleInfo>
6|</VirtualSubmoduleItem>
5|</VirtualSubmoduleList>
4|</ModuleItem>
4|<ModuleItem ID="IDM_12" ModuleIdentNumber="0x00000003">
5|<ModuleInfo>
6|<Name TextId="IDT_NAME_M12"/>
6|<InfoText TextId="IDT_INFO_M12"/>
6|<OrderNumber Value="12345-0040-M"/>
5|</ModuleInfo>
5|<VirtualSubmoduleList>
6|<VirtualSubmoduleItem ID="IDM_12" SubmoduleIdentNumber="0x00000003">
7|<IOData IOPS_Length="1" IOCS_Length="1">
8|<Input> <DataItem DataType="OctetString" Length="4" TextId="IDT_Input_1"/> </Input>
8|<Output><DataItem DataType="OctetString" Length="2" TextId="IDT_Output_1"/></Output>
7|</IOData>
7|<RecordDataList>
8|<ParameterRecordDataItem Index="128" Length="2">
9|<Name TextId="IDT_NAME_M12_IDT_REF_channel"/>
9|<Const ByteOffset="0" Data="0x00,0x00"/>
9|<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop"/>
9|<MenuList>
10|<MenuItem ID="IDT_NAME_M12_IDT_REF_channel">
11|<Name TextId="IDT_NAME_M12_IDT_REF_channel"/>
11|<MenuRef MenuTarget="IDT_NAME_M12_Base_Parameters"/>
10|</MenuItem>
10|<MenuItem ID="IDT_NAME_M12_Base_Parameters">
11|<Name TextId="IDT_NAME_M12_Base_Parameters"/>
11|<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>
10|</MenuItem>
9|</MenuList>
8|</ParameterRecordDataItem>
7|</RecordDataList>
7|<ModuleInfo>
8|<Name TextId="IDT_NAME_M12"/>
8|<InfoText TextId="IDT_INFO_M12"/>
7|</ModuleInfo>
6|</VirtualSubmoduleItem>
5|</VirtualSubmoduleList>
4|</ModuleItem>
4|<ModuleItem ID="IDM_D" ModuleIdentNumber="0x00000004">
5|<ModuleInfo>
6|<Name TextId="IDT_NAME_MD"/>
6|<InfoText TextId="IDT_INFO_MD"/>
6|<OrderNumber Value="12345-0040-M"/>
5|</ModuleInfo>
5|<VirtualSubmoduleList>
6|<VirtualSubmoduleItem ID="IDM_D" SubmoduleIdentNumber="0x0000007F">
7|<IOData IOPS_Length="1" IOCS_Length="1">
8|<Input> <DataItem DataType="OctetString" Length="1" TextId="IDT_Input_1"/> </Input>
7|</IOData>
7|<ModuleInfo>
8|<Name TextId="IDT_NAME_MD"/>
8|<InfoText TextId="IDT_INFO_MD"/>
7|</ModuleInfo>
6|</VirtualSubmoduleItem>
5|</VirtualSubmoduleList>
4|</ModuleItem>
3|</ModuleList>
3|<ValueList>
4|<ValueItem ID="IDV_reaction_to_cpu_stop">
5|<Assignments>
6|<Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>
6|<Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>
6|<Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>
5|</Assignments>
4|</ValueItem>
3|</ValueList>
3|<CategoryList>
4|<CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">
5|<InfoText TextId="IDT_INFO_DI"/>
4|</CategoryItem>
4|<CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">
5|<InfoText TextId="IDT_INFO_DO"/>
4|</CategoryItem>
3|</CategoryList>
3|<ExternalTextList>
4|<PrimaryLanguage>
5|<Text TextId="IDT_INFO_Device" Value="Korvex Gateways"/>
5|<Text TextId="IDT_NAME_DAP1" Value="PROFIBUSMaster"/>
5|<Text TextId="IDT_INFO_DAP1" Value="PROFIBUS Adapter"/>
5|<Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>
5|<Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>
5|<Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>
5|<Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>
5|<Text TextId="IDT_RECORD_NAME_Head" Value="Parameters of head module"/>
5|<Text TextId="IDT_REF_Power" Value="Percent power"/>
5|<Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>
5|<Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>
5|<Text TextId="IDT_NAME_IS" Value="I"/>
5|<Text TextId="IDT_NAME_PS1" Value="P1"/>
5|<Text TextId="IDT_NAME_PS2" Value="P2"/>
5|<Text TextId="IDT_NAME_M3" Value="Module_3"/>
5|<Text TextId="IDT_INFO_M3" Value="device PROFIBUSSlave3"/>
5|<Text TextId="IDT_NAME_M3_IDT_REF_channel" Value="Canale x"/>
5|<Text TextId="IDT_NAME_M3_Base_Parameters" Value="Base Parameters"/>
5|<Text TextId="IDT_NAME_M7" Value="Module_7"/>
5|<Text TextId="IDT_INFO_M7" Value="device PROFIBUSSlave7"/>
5|<Text TextId="IDT_NAME_M7_IDT_REF_channel" Value="Canale x"/>
5|<Text TextId="IDT_NAME_M7_Base_Parameters" Value="Base Parameters"/>
5|<Text TextId="IDT_NAME_M12" Value="Module_12"/>
5|<Text TextId="IDT_INFO_M12" Value="device PROFIBUSSlave12"/>
5|<Text TextId="IDT_NAME_M12_IDT_REF_channel" Value="Canale x"/>
5|<Text TextId="IDT_NAME_M12_Base_Parameters" Value="Base Parameters"/>
5|<Text TextId="IDT_NAME_MD" Value="Module_Diagnostic"/>
5|<Text TextId="IDT_INFO_MD" Value="Diagnostic"/>
5|<Text TextId="IDT_NAME_FAP" Value="FAP for PROFIBUSMaster"/>
5|<Text TextId="IDT_INFO_FAP" Value="Description of FAP for PROFIBUSMaster"/>
5|<Text TextId="IDT_RECORD_NAME_SlotCluster" Value="Parameters of the FAP"/>
5|<Text TextId="IDT_REF_SlotClusterBegin" Value="Beginning of slot cluster"/>
5|<Text TextId="IDT_NAME_M_PB1" Value="PROFIBUSMaster"/>
5|<Text TextId="IDT_INFO_M_PB1" Value="Description of PROFIBUSMaster"/>
5|<Text TextId="IDT_NAME_S_PB1" Value="Module of a PROFIBUSMaster"/>
5|<Text TextId="IDT_INFO_S_PB1" Value="Description of module of a PROFIBUSMaster"/>
5|<Text TextId="IDT_PB_Input" Value="Digital input PROFIBUSMaster"/>
5|<Text TextId="IDT_PB_InputBit0" Value="Digital input bit PROFIBUSMaster"/>
5|<Text TextId="IDT_Input_1" Value="Input byte"/>
5|<Text TextId="IDT_Output_1" Value="Output byte"/>
5|<Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>
5|<Text TextId="IDT_INFO_DI" Value="Description of digital input"/>
5|<Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>
5|<Text TextId="IDT_INFO_DO" Value="Description of digital output"/>
5|<Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>
5|<Text Value="Output substitute value" TextId="IDT_ASSIGN_do_set_substitude_values"/>
5|<Text Value="Keep last value" TextId="IDT_ASSIGN_do_values_will_hold"/>
5|<Text Value="Continue operation" TextId="IDT_ASSIGN_do_continue_counting"/>
4|</PrimaryLanguage>
3|</ExternalTextList>
2|</ApplicationProcess>
1|</ProfileBody>
0|</ISO15745Profile>
)xml";

// A Device element as the network store writes it (the writer reads ID, Num_Inp, Num_Out).
QString Device(int id, int in, int out) {
    // Only ID, Num_Inp and Num_Out vary; Name_GSD is always the same.
    return QStringLiteral("<Device><ID>%1</ID><Name_GSD>a.gsd</Name_GSD><Num_Inp>%2</Num_Inp>"
                          "<Num_Out>%3</Num_Out></Device>")
        .arg(id)
        .arg(in)
        .arg(out);
}

// Each test writes pargen.xml and Net_Profi.xml into conf/ of its own temporary folder, then
// prepares or saves the GSDML file.
class GsdmlWriter : public ::testing::Test {
  protected:
    void SetUp() override { shell::Load_Default_Texts(); }
    QString Conf() const { return dir.File(QStringLiteral("conf")); }
    QString Out() const { return dir.File(QStringLiteral("out")); }
    // The two diagnostic options are written as 0 or 1.
    void Pargen(bool diagnostic, bool extended) const {
        dir.Write(QStringLiteral("conf/pargen.xml"),
                  QStringLiteral("<Par_Gen><Profi_ID>1</Profi_ID><PROFINET_ENABLE_DIAGNOSTIC>%1"
                                 "</PROFINET_ENABLE_DIAGNOSTIC><PROFINET_ENABLE_EXTENDED_"
                                 "DIAGNOSTIC>%2</PROFINET_ENABLE_EXTENDED_DIAGNOSTIC></Par_Gen>")
                      .arg(diagnostic ? 1 : 0)
                      .arg(extended ? 1 : 0)
                      .toUtf8());
    }
    // Wraps the given Device elements in the NETWORK_PROFIBUS root, so that root's children are
    // what the writer sees as slaves.
    void Net(const QString& devices) const {
        dir.Write(
            QStringLiteral("conf/Net_Profi.xml"),
            (QStringLiteral("<NETWORK_PROFIBUS>") + devices + QStringLiteral("</NETWORK_PROFIBUS>"))
                .toUtf8());
    }
    // Prepares with a fixed date; fails the test on a refusal.
    compiler::TGSDML_Prepared Prepare(int deviceType, QDate date = QDate(2024, 2, 26)) const {
        QString error;
        // The clock is passed as a callable that returns the fixed date, so the date in the name
        // parts does not depend on when the test runs.
        const auto p = compiler::Prepare_GSDML_File(
            Conf(), deviceType, [date] { return QDateTime(date, QTime(23, 59)); }, &error);
        EXPECT_TRUE(p) << error.toStdString();
        // On a refusal the EXPECT above has already failed. The empty default result lets the test
        // go on, and its empty Document then fails the comparisons too.
        return p ? *p : compiler::TGSDML_Prepared{};
    }
    // The refusal's message; nothing may be written.
    QString Refusal() const {
        QString error;
        // Uses device type 6 and an empty clock callable. RefusesWhatTheFileCannotDescribe passes
        // an empty clock for accepted configurations as well.
        EXPECT_FALSE(compiler::Prepare_GSDML_File(Conf(), 6, {}, &error));
        return error;
    }
    TempDir dir;
};

// Slaves given in the order 12, 3, 7 come out sorted by address as IDM_3, IDM_7 and IDM_12, with
// module ident numbers 1, 2 and 3. The diagnostic module follows with number 4, fixed in slot 127.
// Three slaves at one bit each fit its one input byte. IOData lists only the directions a slave
// uses: 3 has only Output and 7 only Input.
TEST_F(GsdmlWriter, WorkedExampleByteForByte) {
    Pargen(true, false);
    Net(Device(12, 4, 2) + Device(3, 0, 10) + Device(7, 8, 0));
    const compiler::TGSDML_Prepared p = Prepare(6);
    EXPECT_EQ(p.Document, Lines(QString::fromLatin1(k_document)));
    // Fix1 is the part of the file name before the user part.
    EXPECT_EQ(p.Parts.Fix1, "GSDML-V2.31-Korvex-QH31356");
    // Fix2 follows the user part and carries the date and the extension.
    EXPECT_EQ(p.Parts.Fix2, "-20240226.xml");
}

// The diagnostic module: a bit per slave, a byte per slave with the extended option, none when
// the option is off.
TEST_F(GsdmlWriter, DiagnosticModuleLength) {
    // Nine slaves give a diagnostic length that differs between the bit and byte rules: 9 bits
    // need 2 bytes, while one byte each needs 9.
    QString nine;
    for (int id = 1; id <= 9; ++id)
        nine += Device(id, 1, 1);
    Net(nine);
    const QByteArray ref = "\t\t\t\t\t\t<ModuleItemRef ModuleItemTarget=\"IDM_D\" "
                           "FixedInSlots=\"127\"/>\r\n";
    // The diagnostic module's ident number follows the nine slaves' numbers 1 to 9.
    const QByteArray item =
        "\t\t\t\t<ModuleItem ID=\"IDM_D\" ModuleIdentNumber=\"0x0000000A\">\r\n";
    const QByteArray texts =
        "\t\t\t\t\t<Text TextId=\"IDT_NAME_MD\" Value=\"Module_Diagnostic\"/>"
        "\r\n\t\t\t\t\t<Text TextId=\"IDT_INFO_MD\" Value=\"Diagnostic\"/>\r\n";
    // Includes the lines that follow the Input, ending at the IDT_NAME_MD name. A Length match
    // therefore cannot come from a slave module's Input line.
    auto input = [](int length) {
        return QByteArray("\t\t\t\t\t\t\t\t<Input> <DataItem DataType=\"OctetString\" Length=\"") +
               QByteArray::number(length) + "\" TextId=\"IDT_Input_1\"/> </Input>\r\n" +
               "\t\t\t\t\t\t\t</IOData>\r\n\t\t\t\t\t\t\t<ModuleInfo>\r\n"
               "\t\t\t\t\t\t\t\t<Name TextId=\"IDT_NAME_MD\"/>\r\n";
    };
    Pargen(true, false);
    QByteArray doc = Prepare(6).Document;
    EXPECT_TRUE(doc.contains(ref));
    EXPECT_TRUE(doc.contains(item));
    EXPECT_TRUE(doc.contains(texts));
    EXPECT_TRUE(doc.contains(input(2)));
    // With the extended option, the input length becomes one byte per slave while the ident number
    // stays the same.
    Pargen(true, true);
    doc = Prepare(6).Document;
    EXPECT_TRUE(doc.contains(item));
    EXPECT_TRUE(doc.contains(input(9)));
    // With diagnostic off, the extended option alone adds neither the module nor its texts.
    Pargen(false, true);
    doc = Prepare(6).Document;
    EXPECT_FALSE(doc.contains("IDM_D"));
    EXPECT_FALSE(doc.contains("IDT_NAME_MD"));
}

// Only an unrelated file is written, so conf/ exists but holds neither pargen.xml nor
// Net_Profi.xml. Preparation still succeeds, with empty UseableModules and a ModuleList that holds
// only its comment.
TEST_F(GsdmlWriter, WithoutConfigurationFilesOnlyTheAccessPoint) {
    dir.Write(QStringLiteral("conf/other.txt"), "x");
    const QByteArray doc = Prepare(6).Document;
    EXPECT_TRUE(doc.contains("\t\t\t\t\t<UseableModules>\r\n\t\t\t\t\t</UseableModules>\r\n"));
    EXPECT_TRUE(doc.contains("\t\t\t<ModuleList>\r\n\t\t\t\t<!-- The \"normal\" module carrying "
                             "the FAP. -->\r\n\t\t\t</ModuleList>\r\n"));
    EXPECT_FALSE(doc.contains("<ModuleItem "));
}

// The device type selects the product family, the order number and the name part. For type 2 the
// name part is empty, which leaves two dashes between the vendor and the date.
TEST_F(GsdmlWriter, DeviceTypeValues) {
    struct Case {
        int type;
        const char* family;
        const char* order;
        const char* name;
    };
    const Case cases[] = {
        {6, "QH31356", "QH31356-A1", "GSDML-V2.31-Korvex-QH31356-20240226.xml"},
        {16, "QH31237", "QH31237", "GSDML-V2.31-Korvex-QH31237-20240226.xml"},
        {2, "Korvex Converters", "QH31347-A1", "GSDML-V2.31-Korvex--20240226.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const compiler::TGSDML_Prepared p = Prepare(c.type);
        EXPECT_TRUE(p.Document.contains(
            QByteArray("<Family MainFamily=\"Gateway\" ProductFamily=\"") + c.family + "\"/>\r\n"));
        EXPECT_TRUE(p.Document.contains(QByteArray("<OrderNumber Value=\"") + c.order + "\"/>"));
        // An empty user part adds nothing between Fix1 and Fix2.
        EXPECT_EQ(compiler::GSDML_File_Name(p.Parts, QString()), QString::fromLatin1(c.name));
    }
}

TEST_F(GsdmlWriter, FileNameAroundTheUserPart) {
    // Parts built without any configuration: Init_GSDML_Texts gives the texts of a device type,
    // and GSDML_Name_Parts adds the date passed.
    const compiler::TGSDML_Name_Parts parts =
        compiler::GSDML_Name_Parts(compiler::Init_GSDML_Texts(6), QDate(2024, 2, 26));
    EXPECT_EQ(compiler::GSDML_File_Name(parts, ""), "GSDML-V2.31-Korvex-QH31356-20240226.xml");
    EXPECT_EQ(compiler::GSDML_File_Name(parts, "Line2"),
              "GSDML-V2.31-Korvex-QH31356_Line2-20240226.xml");
    // A user part that already starts with an underscore is not given a second one.
    EXPECT_EQ(compiler::GSDML_File_Name(parts, "_Line2"),
              "GSDML-V2.31-Korvex-QH31356_Line2-20240226.xml");
    // Fix2 follows the date passed in, written as year, month and day without separators.
    EXPECT_EQ(compiler::GSDML_Name_Parts(compiler::Init_GSDML_Texts(6), QDate(2024, 3, 5)).Fix2,
              "-20240305.xml");
}

TEST_F(GsdmlWriter, UserPartChecks) {
    // Check_GSDML_User_Part returns 0 when the part is accepted, otherwise the number of a message
    // text. It gives 116 for a space, 117 for a dash, and 1980 for slashes, backslashes, "..",
    // control characters, DEL and the characters : * ? " < > |. A single dot is allowed.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"Line_2", 0},
        {"Line.2", 0},
        {"Line 2", 116},
        {"Line-2", 117},
        {"a b-c", 116},
        {"a-b/c", 117},
        {"../x", 1980},
        {"a/b", 1980},
        {"a\\b", 1980},
        {"..", 1980},
        {"a..b", 1980},
        {"a\tb", 1980},
        {"a\nb", 1980},
        {"a:b", 1980},
        {"a*b", 1980},
        {"a?b", 1980},
        {"a\"b", 1980},
        {"a<b", 1980},
        {"a>b", 1980},
        {"a|b", 1980},
        {"a\x7f"
         "b",
         1980},
    };
    // In the mixed cases, "a b-c" gives 116 and "a-b/c" gives 117.
    for (const auto& [part, text] : cases)
        EXPECT_EQ(compiler::Check_GSDML_User_Part(QString::fromLatin1(part)), text) << part;
}

// Device type 16 is prepared without pargen.xml. Save joins the parts around the user part, writes
// Document unchanged into the folder and reports the full path.
TEST_F(GsdmlWriter, SavesIntoTheFolderUnderTheGeneratedName) {
    Net(Device(5, 1, 1));
    const compiler::TGSDML_Prepared p = Prepare(16);
    QDir().mkpath(Out());
    QString path, error;
    ASSERT_TRUE(compiler::Save_GSDML_File(p, QStringLiteral("Hall_A"), Out(), &path, &error))
        << error.toStdString();
    EXPECT_EQ(path, Out() + QStringLiteral("/GSDML-V2.31-Korvex-QH31237_Hall_A-20240226.xml"));
    EXPECT_EQ(dir.Read(QStringLiteral("out/GSDML-V2.31-Korvex-QH31237_Hall_A-20240226.xml")),
              p.Document);
    // A refused part writes nothing.
    for (const char* part : {"../../escape", "a b", "sub/dir"}) {
        EXPECT_FALSE(compiler::Save_GSDML_File(p, QString::fromLatin1(part), Out(), &path, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files).size(), 0);
}

// A comment, text and a processing instruction between the Device elements are not counted as
// slaves. Only the two Device elements get module ident numbers, 1 and 2 in address order.
TEST_F(GsdmlWriter, OnlyElementChildrenAreSlaves) {
    Net(QStringLiteral("<!-- note -->") + Device(4, 2, 2) + QStringLiteral("text<?pi x?>") +
        Device(9, 1, 0));
    const QByteArray doc = Prepare(6).Document;
    EXPECT_TRUE(doc.contains("<ModuleItem ID=\"IDM_4\" ModuleIdentNumber=\"0x00000001\">"));
    EXPECT_TRUE(doc.contains("<ModuleItem ID=\"IDM_9\" ModuleIdentNumber=\"0x00000002\">"));
    // Without pargen.xml no diagnostic module is added, so exactly two ModuleItems appear.
    EXPECT_EQ(doc.count("<ModuleItem "), 2);
}

TEST_F(GsdmlWriter, RefusesWhatTheFileCannotDescribe) {
    QString many;
    // 128 devices with addresses 0..126 and then 0 again. The expected message is the count
    // refusal, not the duplicate address.
    for (int id = 0; id < 128; ++id)
        many += Device(id % 127, 0, 0);
    QString heavyIn, heavyOut;
    // 6 × 241 = 1446 bytes in each direction, 6 over the limit.
    for (int id = 1; id <= 6; ++id) {
        heavyIn += Device(id, 241, 0);
        heavyOut += Device(id, 0, 241);
    }
    // 6 × 240 = 1440 input bytes, exactly the limit, is accepted. With diagnostic on, six slaves
    // add one byte (6 bits), which gives the 1441 refused below.
    QString exactlyFull; // 6 x 240 = 1440 input bytes: accepted
    for (int id = 1; id <= 6; ++id)
        exactlyFull += Device(id, 240, 240);
    struct Case {
        QString devices;
        bool diagnostic;
        const char* message; // nullptr: accepted
    };
    // Slaves are numbered from 1 in file order in these messages, so the bad second Device is "no.
    // 2". A missing element and an unreadable one give the same message.
    const Case cases[] = {
        {QStringLiteral("<Device><Num_Inp>1</Num_Inp><Num_Out>1</Num_Out></Device>"), false,
         "PROFIBUS slave no. 1: the element \"ID\" of Net_Profi.xml is missing or holds no "
         "valid value."},
        {Device(3, 1, 1) + QStringLiteral("<Device><ID>4</ID><Num_Inp>x</Num_Inp><Num_Out>1"
                                          "</Num_Out></Device>"),
         false,
         "PROFIBUS slave no. 2: the element \"Num_Inp\" of Net_Profi.xml is missing or holds no "
         "valid value."},
        {QStringLiteral("<Device><ID>4</ID><Num_Inp>1</Num_Inp></Device>"), false,
         "PROFIBUS slave no. 1: the element \"Num_Out\" of Net_Profi.xml is missing or holds no "
         "valid value."},
        {Device(127, 1, 1), false,
         "PROFIBUS slave no. 1: \"ID\" is 127; it must lie between 0 and 126."},
        {Device(259, 1, 1), false,
         "PROFIBUS slave no. 1: \"ID\" is 259; it must lie between 0 and 126."},
        {Device(5, 245, 1), false,
         "PROFIBUS slave no. 1: \"Num_Inp\" is 245; it must lie between 0 and 244."},
        {Device(5, 1, -1), false,
         "PROFIBUS slave no. 1: \"Num_Out\" is -1; it must lie between 0 and 244."},
        {Device(5, 1, 1) + Device(5, 2, 2), false, "Two PROFIBUS slaves use the address 5."},
        {many, false,
         "Net_Profi.xml holds 128 PROFIBUS slaves; the PROFINET XML file can describe at most "
         "127."},
        {heavyIn, false,
         "The PROFIBUS slaves and the diagnostic module have 1446 input bytes in total; the "
         "PROFINET access point allows at most 1440."},
        {exactlyFull, false, nullptr},
        {exactlyFull, true,
         "The PROFIBUS slaves and the diagnostic module have 1441 input bytes in total; the "
         "PROFINET access point allows at most 1440."},
        {heavyOut, false,
         "The PROFIBUS slaves have 1446 output bytes in total; the PROFINET access point "
         "allows at most 1440."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        Pargen(c.diagnostic, false);
        Net(c.devices);
        QString error;
        // An empty clock callable is passed, and the accepted case still succeeds with it.
        const auto p = compiler::Prepare_GSDML_File(Conf(), 6, {}, &error);
        if (c.message) {
            EXPECT_FALSE(p);
            EXPECT_EQ(error, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(p) << error.toStdString();
        }
    }
}

// Net_Profi.xml is read here as the network store and the compile read it: within the same
// guard (112 MiB) and bound, so floods of slaves are counted, not kept, and refused by their
// count, and a file the compile reads is read here too.
TEST_F(GsdmlWriter, NetworkFileReadWithinTheGuardAndBoundOfTheCompile) {
    // With no diagnostic module, the accepted case yields just the slave's own module.
    Pargen(false, false);
    QByteArray attributes;
    for (int k = 0; k < plat::Xml_Max_Attributes; ++k)
        attributes += " a" + QByteArray::number(k) + "=\"v\"";
    // A row carries as many attributes as plat::Xml_Max_Attributes allows.
    const QByteArray row = "<r" + attributes + "/>\n";
    // As many rows as fit in 32 MiB minus 64 bytes, which leaves room for the root tags around
    // them.
    const qsizetype rows = (32 * 1024 * 1024 - 64) / row.size();
    // 20 MiB of filler, placed inside a Note element of an otherwise normal slave.
    const QByteArray big = QByteArray(20 * 1024 * 1024, 'g');
    const struct {
        const char* Name;
        QByteArray Devices;
        QString Message; // empty: read
    } cases[] = {
        {"1,048,575 root children (4 MiB)", QByteArray("<a/>").repeated(1048575),
         QStringLiteral("Net_Profi.xml holds 1048575 PROFIBUS slaves; the PROFINET XML file can "
                        "describe at most 127.")},
        {"rows of the most attributes up to 32 MiB", row.repeated(rows),
         QStringLiteral("Net_Profi.xml holds %1 PROFIBUS slaves; the PROFINET XML file can "
                        "describe at most 127.")
             .arg(rows)},
        // (in a note beside its elements: a name holds at most 4,096 characters)
        {"a 20 MiB slave",
         Device(3, 1, 1).toUtf8().replace("<Name_GSD>", "<Note>" + big + "</Note><Name_GSD>"),
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        dir.Write(QStringLiteral("conf/Net_Profi.xml"),
                  "<NETWORK_PROFIBUS>" + c.Devices + "</NETWORK_PROFIBUS>");
        // An empty message means the file must be accepted, and slave 3 must appear as IDM_3
        // despite its 20 MiB note.
        if (c.Message.isEmpty())
            EXPECT_TRUE(Prepare(6).Document.contains("<ModuleItem ID=\"IDM_3\""));
        else
            EXPECT_EQ(Refusal(), c.Message);
    }
}

// First a truncated pargen.xml, then a good pargen.xml with a truncated Net_Profi.xml. Both give
// the generic configuration-file prefix.
TEST_F(GsdmlWriter, FilesThatAreNotWellFormedAreRefused) {
    Net(Device(3, 1, 1));
    dir.Write(QStringLiteral("conf/pargen.xml"), "<Par_Gen><PROFINET_ENABLE_DIAGNOSTIC>1");
    EXPECT_TRUE(Refusal().startsWith(QStringLiteral("Error in a configuration file: ")));
    Pargen(false, false);
    dir.Write(QStringLiteral("conf/Net_Profi.xml"), "<NETWORK_PROFIBUS><Device>");
    EXPECT_TRUE(Refusal().startsWith(QStringLiteral("Error in a configuration file: ")));
}

// Written files load with our XML layer and with xmllint; the mark and the declaration agree.
TEST_F(GsdmlWriter, WrittenFilesAreWellFormedForEveryReader) {
    // xmllint is looked up on the PATH; if it is absent, only the lint step is skipped.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // Three option pairs. k alternates device types 6 and 16, and the user parts n0, n1 and n2
    // keep the three files apart.
    const std::pair<bool, bool> options[] = {{false, false}, {true, false}, {true, true}};
    QDir().mkpath(Out());
    int k = 0;
    for (const auto& [diagnostic, extended] : options) {
        Pargen(diagnostic, extended);
        // Addresses 0 and 126 are the ends of the range, and 244/244 are the largest counts; the
        // totals stay below 1440.
        Net(Device(12, 4, 2) + Device(0, 0, 10) + Device(126, 244, 244));
        const compiler::TGSDML_Prepared p = Prepare(k % 2 ? 16 : 6);
        QString path, error;
        ASSERT_TRUE(
            compiler::Save_GSDML_File(p, QStringLiteral("n%1").arg(k++), Out(), &path, &error));
        plat::Xml_Tree doc;
        ASSERT_TRUE(plat::Xml_Load_File(path, doc, &error)) << error.toStdString();
        EXPECT_EQ(plat::Xml_Root(doc).tagName(), "ISO15745Profile");
        // Reads the file back by its path relative to the temporary root.
        const QByteArray bytes = dir.Read(QFileInfo(path).filePath().mid(dir.Path().size() + 1));
        // The declaration names iso-8859-1 and every byte is below 0x80, so the declared encoding
        // and the bytes agree.
        EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"));
        for (const char c : bytes)
            ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "non-ASCII byte";
        // Without xmllint, only the lint step is skipped here. The skip itself comes after the
        // loop, so the XML-layer checks still run for all three files.
        if (xmllint.isEmpty()) continue;
        QProcess lint;
        // --noout only parses the file. A clean file means exit code 0 and nothing on stderr.
        lint.start(xmllint, {QStringLiteral("--noout"), path});
        ASSERT_TRUE(testing_support::Wait_For_Child(lint));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
        // The message of the previous check is built only when that check fails, so on success
        // stderr has not been read yet and can still be checked here.
        EXPECT_TRUE(lint.readAllStandardError().isEmpty());
    }
    if (xmllint.isEmpty()) GTEST_SKIP() << "xmllint is not installed (package libxml2-utils)";
}

} // namespace
