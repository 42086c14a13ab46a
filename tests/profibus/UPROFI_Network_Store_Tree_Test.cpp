// The store reads its files through the compact element tree, which either of two builders
// builds: the scanner for the plain files the program writes, the stream reader for any other
// form. These tests hold both to the same records and messages.
#include "Network_Test_Util.h"

#include "platform/XmlTree.h"
#include "profibus/UPROFI_Network_Store.h"

using namespace profibus;
using namespace network_test;

namespace {

// Holds the outcome of one read. When Parsed is false, Xml_Parse rejected the bytes, and only
// Error carries information. Ok is the value Read_Net_Profi returned.
struct Read {
    bool Parsed = false;
    bool Ok = false;
    QString Error;
    QVector<Device> Devices;
};

// The file in a form the scanner leaves to the stream reader: a processing instruction after
// the root whose target is no ASCII name, which changes neither a line nor a column of anything
// before it.
QByteArray Stream_Form(const QByteArray& data) {
    // The instruction goes after the root, so every element the store reads keeps its position and
    // any line or column in an error message matches between the two forms. The literal is split
    // so that the hex escape does not also take in the hex digit d that follows it.
    return data + "<?\xC3\xA9"
                  "ditor x?>";
}

// Parses the bytes and reports through scanned which builder made the tree, then runs the network
// reader for the given device type. The flag is written only when parsing succeeds, so callers
// seed it with the opposite of the value they expect, and an unwritten flag then fails its check.
Read Through_Tree(const QByteArray& data, int deviceType, bool* scanned) {
    Read r;
    plat::Xml_Tree tree;
    if (!plat::Xml_Parse(data, tree, &r.Error)) return r;
    r.Parsed = true;
    *scanned = tree.Scanned();
    // This file name is what error messages carry, so both forms must produce it identically.
    r.Ok = Read_Net_Profi(tree, QStringLiteral("Net_Profi.xml"), deviceType, r.Devices, &r.Error);
    return r;
}

// Builds a one-device network with every header field filled. The text in inner goes just before
// the closing Device tag, and the cases below remove or alter single fields with replace.
QByteArray Slave(const char* inner) {
    return QByteArray("<NETWORK_PROFIBUS><Device><ID>4</ID><Name_GSD>a.gsd</Name_GSD>"
                      "<Model_N>M</Model_N><Vendor_N>V</Vendor_N><Index_N>0x1234</Index_N>"
                      "<Num_Inp>1</Num_Inp><Num_Out>2</Num_Out>") +
           inner + "</Device></NETWORK_PROFIBUS>";
}

TEST(NetProfiTree, EveryFileReadsTheSameByEitherBuilder) {
    // Besides the saved fixtures and a malformed one, the cases cover several edge inputs. These
    // are comments and surrounding whitespace in numbers, character references, an element where
    // text is expected, and blank or non-numeric parameter data. They also include a missing
    // output count, a non-numeric index and an ID nested in itself.
    const QByteArray files[] = {
        Fixture(QStringLiteral("Net_Profi_saved.xml")),
        Fixture(QStringLiteral("Net_Profi_old_slots.xml")),
        Fixture(QStringLiteral("Net_Profi_two_slaves.xml")),
        Fixture(QStringLiteral("Net_Profi_can.xml")),
        Fixture(QStringLiteral("Net_Profi_malformed.xml")),
        Slave("<Mod_Sel><Module> 0x41 <!--old form--></Module><Module><Refer>2</Refer>"
              "<Data_Conf_Mod><Byte_Conf>&#x31;7</Byte_Conf><Byte_Conf><x/></Byte_Conf>"
              "</Data_Conf_Mod></Module></Mod_Sel><Mod_Sel_Prm><Module><Len_Data_Prm>3"
              "</Len_Data_Prm><Data_Prm><Data>\r\n 9</Data><Data>  </Data></Data_Prm></Module>"
              "</Mod_Sel_Prm><Use_Usr_PRM_Manually> 1</Use_Usr_PRM_Manually>"),
        Slave("<Mod_Sel/><Prm_Data><Prm>1</Prm><Prm>x</Prm></Prm_Data>"
              "<Prm_Data_Modify><Prm>$ff</Prm></Prm_Data_Modify>"),
        Slave("").replace("<Num_Out>2</Num_Out>", ""),
        Slave("<Mod_Sel/>").replace("<Index_N>0x1234</Index_N>", "<Index_N>12a</Index_N>"),
        Slave("<Mod_Sel/>").replace("<ID>4</ID>", "<ID><ID/></ID>"),
    };
    for (const QByteArray& data : files) {
        // Each file is read under four device types, so the reader's type-dependent branches are
        // compared as well.
        for (const int deviceType : {2, 7, 12, 15}) {
            bool scanned = false;
            const Read tree = Through_Tree(data, deviceType, &scanned);
            // Labels each failure with the first 120 bytes of the file and the device type.
            const std::string at =
                data.left(120).toStdString() + " type " + std::to_string(deviceType);
            // A file that is no XML is read by the stream reader alone.
            if (!tree.Parsed) {
                EXPECT_FALSE(tree.Error.isEmpty()) << at;
                continue;
            }
            bool streamScanned = true;
            // The same content in stream form must give the same success flag, message and
            // devices.
            const Read stream = Through_Tree(Stream_Form(data), deviceType, &streamScanned);
            EXPECT_TRUE(stream.Parsed) << at;
            EXPECT_EQ(tree.Ok, stream.Ok) << at;
            EXPECT_EQ(tree.Error.toStdString(), stream.Error.toStdString()) << at;
            EXPECT_TRUE(tree.Devices == stream.Devices) << at;
            EXPECT_TRUE(scanned) << at << ": plain files are scanned";
            EXPECT_FALSE(streamScanned) << at;
        }
    }
}

// Rule files (attributes in every row) and Profi_Opt.xml read the same by either builder, also
// when a row or element is missing.
TEST(NetProfiTree, RuleAndOptionFilesReadTheSameByEitherBuilder) {
    const struct {
        int Type;
        QByteArray Data;
    } rules[] = {
        {7, Fixture(QStringLiteral("BACnet_SetAccess_mixed.xml"))},
        {7, Fixture(QStringLiteral("BACnet_SetAccess_saved.xml"))},
        {14, Fixture(QStringLiteral("IEC61850_Variables_in.xml"))},
        {14, Fixture(QStringLiteral("IEC61850_Variables_saved.xml"))},
        {15, Fixture(QStringLiteral("MQTT_Set_Topic_in.xml"))},
        {15, Fixture(QStringLiteral("MQTT_Set_Topic_saved.xml"))},
        {15, Fixture(QStringLiteral("MQTT_Set_Topic_saved.xml")).replace("MQTT_Subscribe", "X")},
        {7, "<B><BACnet_in_Read><row ID_PROFIBUS=' 3' Mnemonic='a&#10;b'/></BACnet_in_Read>"
            "<BACnet_in_Write/></B>"},
    };
    // Every rule file is applied to the same two-slave network, so its rows have devices to refer
    // to.
    const QByteArray network = Fixture(QStringLiteral("Net_Profi_two_slaves.xml"));
    for (const auto& c : rules) {
        const std::string at = c.Data.left(160).toStdString();
        QVector<Device> viaScanner = Load_Devices(network, c.Type);
        // Both readers start from equal copies because Read_Rule_File is given the device vector
        // to change.
        QVector<Device> viaStream = viaScanner;
        const plat::Xml_Tree scanned = Parse(c.Data);
        const plat::Xml_Tree streamed = Parse(Stream_Form(c.Data));
        EXPECT_TRUE(scanned.Scanned()) << at;
        EXPECT_FALSE(streamed.Scanned()) << at;
        QString scannerError;
        const bool scannerOk =
            Read_Rule_File(scanned, QStringLiteral("r.xml"), c.Type, viaScanner, &scannerError);
        QString streamError;
        const bool streamOk =
            Read_Rule_File(streamed, QStringLiteral("r.xml"), c.Type, viaStream, &streamError);
        EXPECT_EQ(scannerOk, streamOk) << at;
        EXPECT_EQ(scannerError.toStdString(), streamError.toStdString()) << at;
        EXPECT_TRUE(viaScanner == viaStream) << at;
    }
    // The second Profi_Opt fixture's name indicates it lacks an element. For both fixtures, the
    // return value, message and both output strings must agree.
    for (const QByteArray& data : {Fixture(QStringLiteral("Profi_Opt.xml")),
                                   Fixture(QStringLiteral("Profi_Opt_no_fact2.xml"))}) {
        QString t1, t2, s1, s2, scannerError, streamError;
        EXPECT_EQ(
            Read_Profi_Opt(Parse(data), QStringLiteral("p"), t1, t2, &scannerError),
            Read_Profi_Opt(Parse(Stream_Form(data)), QStringLiteral("p"), s1, s2, &streamError));
        EXPECT_EQ(scannerError, streamError);
        EXPECT_EQ(t1, s1);
        EXPECT_EQ(t2, s2);
    }
}

// A file in forms other than the plain one (CDATA, a processing instruction,
// another encoding) loads as its plain equivalent.
TEST(NetProfiTree, FilesReadByTheStreamReaderInTheStoreGiveTheSameSlaves) {
    // The plain form has an entity-escaped model name and a vendor name ending in a two-byte UTF-8
    // sequence.
    const QByteArray plain =
        Slave("<Mod_Sel><Module>3</Module></Mod_Sel>")
            .replace("<Model_N>M</Model_N>", "<Model_N>M&lt;1&gt;</Model_N>")
            .replace("<Vendor_N>V</Vendor_N>", "<Vendor_N>V\xC3\xA9</Vendor_N>");
    // This form holds the same content behind an encoding declaration and a processing
    // instruction, with empty CDATA sections splitting text. It writes the vendor's last character
    // as one ISO-8859-1 byte, which the store must decode to the same string.
    const QByteArray other =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><?editor x?>" +
        Slave("<Mod_Sel><Module>3<![CDATA[]]></Module></Mod_Sel>")
            .replace("<Model_N>M</Model_N>", "<Model_N>M&lt;<![CDATA[]]>1&gt;</Model_N>")
            .replace("<Vendor_N>V</Vendor_N>", "<Vendor_N>V\xE9</Vendor_N>");
    QVector<Device> loaded[2];
    int k = 0;
    for (const QByteArray& data : {plain, other}) {
        // Each form gets its own temporary folder, so the store finds only that Net_Profi.xml.
        testing_support::TempDir dir;
        dir.Write(QStringLiteral("Net_Profi.xml"), data);
        TNetwork_Store store;
        QString error;
        // Loading goes through the store and its file set rather than calling the reader directly,
        // so the builder choice inside the store is exercised.
        ASSERT_TRUE(Carica_XML(store, TNetwork_Files::In_Folder(dir.Path()), 2, &error))
            << error.toStdString();
        ASSERT_EQ(store.Devices.size(), 1);
        EXPECT_EQ(store.Devices[0].Model_N, QStringLiteral("M<1>"));
        EXPECT_EQ(store.Devices[0].Vendor_N, QStringLiteral("V\u00E9"));
        ASSERT_EQ(store.Devices[0].Mod_Sel.size(), 1);
        EXPECT_EQ(store.Devices[0].Mod_Sel[0].Riferimanto, 3);
        loaded[k++] = store.Devices;
    }
    // Beyond the fields checked above, the whole device lists from both forms must be equal.
    EXPECT_TRUE(loaded[0] == loaded[1]);
}

} // namespace
