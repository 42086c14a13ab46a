// The store reads Net_Profi.xml through the compact element tree; these tests hold it to the
// records and messages of a read through the DOM.
#include "Network_Test_Util.h"

#include "platform/XmlTree.h"
#include "profibus/UPROFI_Network_Store.h"

using namespace profibus;
using namespace network_test;

namespace {

struct Read {
    bool Ok = false;
    QString Error;
    QVector<Device> Devices;
};

Read Through_Tree(const QByteArray& data, int deviceType, bool* scanned) {
    Read r;
    plat::Xml_Tree tree;
    if (!plat::Xml_Parse(data, tree, &r.Error)) return r;
    *scanned = tree.Scanned();
    r.Ok = Read_Net_Profi(tree, QStringLiteral("Net_Profi.xml"), deviceType, r.Devices, &r.Error);
    return r;
}

Read Through_Dom(const QByteArray& data, int deviceType) {
    Read r;
    QDomDocument doc;
    if (!plat::Xml_Parse(data, doc, &r.Error)) return r;
    r.Ok = Read_Net_Profi(doc, QStringLiteral("Net_Profi.xml"), deviceType, r.Devices, &r.Error);
    return r;
}

QByteArray Slave(const char* inner) {
    return QByteArray("<NETWORK_PROFIBUS><Device><ID>4</ID><Name_GSD>a.gsd</Name_GSD>"
                      "<Model_N>M</Model_N><Vendor_N>V</Vendor_N><Index_N>0x1234</Index_N>"
                      "<Num_Inp>1</Num_Inp><Num_Out>2</Num_Out>") +
           inner + "</Device></NETWORK_PROFIBUS>";
}

TEST(NetProfiTree, EveryFileReadsAsThroughTheDom) {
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
        for (const int deviceType : {2, 7, 12, 15}) {
            bool scanned = false;
            const Read tree = Through_Tree(data, deviceType, &scanned);
            const Read dom = Through_Dom(data, deviceType);
            const std::string at =
                data.left(120).toStdString() + " type " + std::to_string(deviceType);
            EXPECT_EQ(tree.Ok, dom.Ok) << at;
            EXPECT_EQ(tree.Error.toStdString(), dom.Error.toStdString()) << at;
            EXPECT_TRUE(tree.Devices == dom.Devices) << at;
            EXPECT_TRUE(scanned || !tree.Error.isEmpty()) << at << ": plain files are scanned";
        }
    }
}

// Rule files (attributes in every row) and Profi_Opt.xml read as through the DOM, also when a
// row or element is missing.
TEST(NetProfiTree, RuleAndOptionFilesReadAsThroughTheDom) {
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
    const QByteArray network = Fixture(QStringLiteral("Net_Profi_two_slaves.xml"));
    for (const auto& c : rules) {
        const std::string at = c.Data.left(160).toStdString();
        QVector<Device> viaTree = Load_Devices(network, c.Type);
        QVector<Device> viaDom = viaTree;
        plat::Xml_Tree tree;
        QString treeError;
        ASSERT_TRUE(plat::Xml_Parse(c.Data, tree, &treeError)) << at;
        EXPECT_TRUE(tree.Scanned()) << at;
        const bool treeOk =
            Read_Rule_File(tree, QStringLiteral("r.xml"), c.Type, viaTree, &treeError);
        QString domError;
        const bool domOk =
            Read_Rule_File(Parse(c.Data), QStringLiteral("r.xml"), c.Type, viaDom, &domError);
        EXPECT_EQ(treeOk, domOk) << at;
        EXPECT_EQ(treeError.toStdString(), domError.toStdString()) << at;
        EXPECT_TRUE(viaTree == viaDom) << at;
    }
    for (const QByteArray& data : {Fixture(QStringLiteral("Profi_Opt.xml")),
                                   Fixture(QStringLiteral("Profi_Opt_no_fact2.xml"))}) {
        QString t1, t2, d1, d2, treeError, domError;
        plat::Xml_Tree tree;
        ASSERT_TRUE(plat::Xml_Parse(data, tree, &treeError));
        EXPECT_EQ(Read_Profi_Opt(tree, QStringLiteral("p"), t1, t2, &treeError),
                  Read_Profi_Opt(Parse(data), QStringLiteral("p"), d1, d2, &domError));
        EXPECT_EQ(treeError, domError);
        EXPECT_EQ(t1, d1);
        EXPECT_EQ(t2, d2);
    }
}

// A file with forms the scanner leaves to the DOM (CDATA, a processing instruction, another
// encoding) loads as its plain equivalent.
TEST(NetProfiTree, FilesReadThroughTheDomInTheStoreGiveTheSameSlaves) {
    const QByteArray plain =
        Slave("<Mod_Sel><Module>3</Module></Mod_Sel>")
            .replace("<Model_N>M</Model_N>", "<Model_N>M&lt;1&gt;</Model_N>")
            .replace("<Vendor_N>V</Vendor_N>", "<Vendor_N>V\xC3\xA9</Vendor_N>");
    const QByteArray other =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><?editor x?>" +
        Slave("<Mod_Sel><Module>3<![CDATA[]]></Module></Mod_Sel>")
            .replace("<Model_N>M</Model_N>", "<Model_N>M&lt;<![CDATA[]]>1&gt;</Model_N>")
            .replace("<Vendor_N>V</Vendor_N>", "<Vendor_N>V\xE9</Vendor_N>");
    QVector<Device> loaded[2];
    int k = 0;
    for (const QByteArray& data : {plain, other}) {
        testing_support::TempDir dir;
        dir.Write(QStringLiteral("Net_Profi.xml"), data);
        TNetwork_Store store;
        QString error;
        ASSERT_TRUE(Carica_XML(store, TNetwork_Files::In_Folder(dir.Path()), 2, &error))
            << error.toStdString();
        ASSERT_EQ(store.Devices.size(), 1);
        EXPECT_EQ(store.Devices[0].Model_N, QStringLiteral("M<1>"));
        EXPECT_EQ(store.Devices[0].Vendor_N, QStringLiteral("V\u00E9"));
        ASSERT_EQ(store.Devices[0].Mod_Sel.size(), 1);
        EXPECT_EQ(store.Devices[0].Mod_Sel[0].Riferimanto, 3);
        loaded[k++] = store.Devices;
    }
    EXPECT_TRUE(loaded[0] == loaded[1]);
}

} // namespace
