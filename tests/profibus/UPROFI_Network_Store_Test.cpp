/*
 * Tests the PROFIBUS network store: reading and writing Net_Profi.xml (slaves, slots, parameters,
 * CAN frames) and Profi_Opt.xml (watchdog factors), and the folder-level Carica_XML and Salva_XML
 * that also handle the device type's rule file. Parser tests feed fixtures, or the one-slave
 * network of Min_Device with one substring replaced, and check fields, defaults, clamped lengths
 * and exact messages naming the element and the file. The StoreFolder tests work in a temporary
 * directory. They show that a load stops at the first bad file and that a save writes
 * Net_Profi.xml, then Profi_Opt.xml, then the rule file, stopping at the first failure while later
 * files keep their content. Further tests cover size and element-count bounds, files that are not
 * regular, control characters, overlong names and the lookup of GSD copies.
 */
#include "Network_Test_Util.h"

#include "profibus/UPROFI_Network_Store.h"
#include "shell/Comon.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"
#include "tables/UBACnet_Objects_Map.h"

#include "platform/FileIO.h"
#include "platform/FileIO_Calls.h"
#include "platform/Quoted_Text.h"
#include "support/Small_Disk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace profibus;
using namespace network_test;
using testing_support::TempDir;

namespace {

// Builds a network of one slave with ID 4 holding exactly the elements the required-element cases
// remove. A non-empty replace swaps that substring, and each one used occurs once. This lets a
// case drop or spoil one element, or add elements after <Mod_Sel/>.
QByteArray Min_Device(const QString& replace = {}, const QString& with = {}) {
    QString xml = QStringLiteral(
        "<NETWORK_PROFIBUS><Device><ID>4</ID><Name_GSD>a.gsd</Name_GSD><Model_N>M</Model_N>"
        "<Vendor_N>V</Vendor_N><Index_N>0x1234</Index_N><Num_Inp>1</Num_Inp><Num_Out>2</Num_Out>"
        "<Mod_Sel/></Device></NETWORK_PROFIBUS>");
    if (!replace.isEmpty()) xml.replace(replace, with);
    return xml.toUtf8();
}

// For device type 2, saving the loaded slaves reproduces the fixture byte for byte.
TEST(NetProfiFile, SaveAfterLoadReproducesTheFile) {
    const QByteArray file = Fixture(QStringLiteral("Net_Profi_saved.xml"));
    const auto devices = Load_Devices(file, 2);
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(Save_Devices(devices, 2), file);
}

// The first slave has three manual user parameter bytes, and index 3 past that length reads 0. Its
// second slot is a manual one (Manual_Module_Ref) that keeps its own description and config bytes,
// and each of its two slots has a parameter entry.
TEST(NetProfiFile, ReadsEveryFieldOfASlave) {
    const auto devices = Load_Devices(Fixture(QStringLiteral("Net_Profi_saved.xml")), 2);
    ASSERT_EQ(devices.size(), 2);
    const Device& d = devices[0];
    EXPECT_EQ(d.ID, 3);
    EXPECT_EQ(d.ID_Modbus, 3);
    EXPECT_EQ(d.Ena_Sync, 1);
    EXPECT_EQ(d.Ena_Freeze, 0);
    EXPECT_EQ(d.Reset_Data_PROFI, 1);
    EXPECT_EQ(d.TO_Modbus, 1000);
    EXPECT_TRUE(d.Use_Usr_PRM_Manually);
    EXPECT_EQ(d.Len_Usr_PRM_Manually, 3);
    EXPECT_EQ(d.Data_Usr_PRM_Manually[0], 0);
    EXPECT_EQ(d.Data_Usr_PRM_Manually[1], 255);
    EXPECT_EQ(d.Data_Usr_PRM_Manually[2], 16);
    EXPECT_EQ(d.Data_Usr_PRM_Manually[3], 0);
    EXPECT_EQ(d.Nome_GDS, QStringLiteral("ABC_0815.gsd"));
    EXPECT_FALSE(d.GSD_Name_Broken);
    EXPECT_EQ(d.Model_N, QStringLiteral("IO Block 16DI"));
    EXPECT_EQ(d.Vendor_N, QStringLiteral("Acme & Co"));
    EXPECT_EQ(d.Index_N, 0x0815);
    EXPECT_EQ(d.Prm_Data_Len, 4);
    EXPECT_EQ(d.Prm_Data, (QVector<int32_t>{0, 10, 255}));
    EXPECT_EQ(d.Prm_Data_Modify, (QVector<int32_t>{0, 11, 254}));
    EXPECT_EQ(d.Num_Inp, 2);
    EXPECT_EQ(d.Num_Out, 1);
    ASSERT_EQ(d.Mod_Sel.size(), 2);
    EXPECT_EQ(d.Mod_Sel[0].Riferimanto, 3);
    EXPECT_EQ(d.Mod_Sel[1].Riferimanto, Manual_Module_Ref);
    EXPECT_EQ(d.Mod_Sel[1].Desc_Mod, QStringLiteral("Manual 2 bytes"));
    EXPECT_EQ(d.Mod_Sel[1].Len_Conf_Mod, 2);
    EXPECT_EQ(d.Mod_Sel[1].Data_Conf_Mod[0], 0x10);
    EXPECT_EQ(d.Mod_Sel[1].Data_Conf_Mod[1], 0x20);
    ASSERT_EQ(d.Prm_Data_Module.size(), 2);
    EXPECT_EQ(d.Prm_Data_Module[0].Len_User_Prm_Data, 2);
    EXPECT_EQ(d.Prm_Data_Module[0].User_Prm_Data[1], 2);
    EXPECT_EQ(d.Min_Slave_Intervall, 6);
    EXPECT_FALSE(d.Mod_Conf_readed_from_Slave);
    EXPECT_FALSE(d.Send_in_Broadcast);
    EXPECT_FALSE(d.BACnet_Object_Read_List.has_value()); // device type 2 keeps no rules

    const Device& e = devices[1];
    // Negative ID_Modbus, a TO_Modbus in the millions and Index_N 0xFFFF are kept as written, with
    // no clamping.
    EXPECT_EQ(e.ID_Modbus, -7);
    EXPECT_EQ(e.TO_Modbus, 8000000);
    EXPECT_EQ(e.Index_N, 0xFFFF);
    EXPECT_TRUE(e.Mod_Conf_readed_from_Slave);
    EXPECT_TRUE(e.Send_in_Broadcast);
    EXPECT_TRUE(e.Mod_Sel.isEmpty());
}

// A hand-edited file whose values do not parse still loads, each field taking its own default.
// ID_Modbus falls back to the ID, TO_Modbus to 1000, flags are true only for an exact "1", and one
// bad Prm_Data child empties the whole list.
TEST(NetProfiFile, HandEditedFileTakesDefaultsAndTheOldSlotForm) {
    const auto devices = Load_Devices(Fixture(QStringLiteral("Net_Profi_old_slots.xml")), 2);
    ASSERT_EQ(devices.size(), 1);
    const Device& d = devices[0];
    EXPECT_EQ(d.ID, 9);
    EXPECT_EQ(d.ID_Modbus, 9);            // missing: the slave's ID
    EXPECT_EQ(d.TO_Modbus, 1000);         // "abc"
    EXPECT_FALSE(d.Use_Usr_PRM_Manually); // "true" is not "1"
    EXPECT_FALSE(d.Send_in_Broadcast);    // "1 " is not "1"
    EXPECT_EQ(d.Index_N, 0x815);          // "$0815"
    EXPECT_TRUE(d.Prm_Data.isEmpty());    // one child is "x"
    EXPECT_EQ(d.Prm_Data_Modify, QVector<int32_t>{16});
    ASSERT_EQ(d.Mod_Sel.size(), 3);
    // TModulo is compared as {reference, description, length, bytes}.
    EXPECT_EQ(d.Mod_Sel[0], (TModulo{5, {}, 0, {}})); // older form "5"
    EXPECT_EQ(d.Mod_Sel[1], (TModulo{2, {}, 0, {}})); // GSD slot: stray name and bytes dropped
    EXPECT_EQ(d.Mod_Sel[2].Desc_Mod, QStringLiteral("hand"));
    EXPECT_EQ(d.Mod_Sel[2].Len_Conf_Mod, 3);
    EXPECT_EQ(d.Mod_Sel[2].Data_Conf_Mod[0], 0x13);
    EXPECT_EQ(d.Mod_Sel[2].Data_Conf_Mod[1], 0);  // "x"
    EXPECT_EQ(d.Mod_Sel[2].Data_Conf_Mod[2], 44); // 300 keeps its low 8 bits
    ASSERT_EQ(d.Prm_Data_Module.size(), 3);       // no Mod_Sel_Prm: one empty entry per slot
    for (const auto& p : d.Prm_Data_Module)
        EXPECT_EQ(p.Len_User_Prm_Data, 0);

    // The old forms are written back in the current form, as the saved fixture holds it.
    EXPECT_EQ(Save_Devices(devices, 2), Fixture(QStringLiteral("Net_Profi_old_slots_saved.xml")));
}

// Builds 300 Byte_PRM children holding k % 200, except index 5, which holds 300. Only the first
// 237 are read and stored as bytes, so 300 becomes 44 (300 − 256) and index 236 holds 36. Indices
// from 237 on stay 0.
TEST(NetProfiFile, ManualUserParametersKeepAtMost237Bytes) {
    QString bytes;
    for (int k = 0; k < 300; ++k)
        bytes += QStringLiteral("<Byte_PRM>%1</Byte_PRM>").arg(k == 5 ? 300 : k % 200);
    const auto devices = Load_Devices(
        Min_Device(QStringLiteral("<Mod_Sel/>"),
                   QStringLiteral("<Mod_Sel/><Len_Usr_PRM_Manually>2</Len_Usr_PRM_Manually>"
                                  "<Data_Usr_PRM_Manually>%1</Data_Usr_PRM_Manually>")
                       .arg(bytes)),
        2);
    ASSERT_EQ(devices.size(), 1);
    const auto& a = devices[0].Data_Usr_PRM_Manually;
    EXPECT_EQ(devices[0].Len_Usr_PRM_Manually, 2); // its own element, whatever the children
    EXPECT_EQ(a[5], 44);
    EXPECT_EQ(a[236], 236 % 200);
    for (int k = 237; k < 245; ++k)
        EXPECT_EQ(a[k], 0) << k;
}

// The first parameter entry holds one data byte and the second has no Data_Prm. Neither stops the
// load: both slots get an empty Modulo_Prm_Data.
TEST(NetProfiFile, ModuleParametersFallBackWhenAnEntryIsIncomplete) {
    const auto devices = Load_Devices(
        Min_Device(QStringLiteral("<Mod_Sel/>"),
                   QStringLiteral("<Mod_Sel><Module>1</Module><Module>2</Module></Mod_Sel>"
                                  "<Mod_Sel_Prm><Module><Len_Data_Prm>1</Len_Data_Prm>"
                                  "<Data_Prm><Data>7</Data></Data_Prm></Module>"
                                  "<Module><Len_Data_Prm>1</Len_Data_Prm></Module></Mod_Sel_Prm>")),
        2);
    ASSERT_EQ(devices.size(), 1);
    ASSERT_EQ(devices[0].Prm_Data_Module.size(), 2);
    EXPECT_EQ(devices[0].Prm_Data_Module[0], Modulo_Prm_Data{});
    EXPECT_EQ(devices[0].Prm_Data_Module[1], Modulo_Prm_Data{});
}

// Twenty-five config bytes numbered 1 to 25 with Len_Conf_Mod 25 are cut to 21. The last byte
// kept, index 20, holds 21. Len_Usr_PRM_Manually 300 is cut to 237, the same bound the byte array
// keeps.
TEST(NetProfiFile, OutOfRangeLengthsAreCutToTheRecordSizes) {
    QString conf;
    for (int k = 0; k < 25; ++k)
        conf += QStringLiteral("<Byte_Conf>%1</Byte_Conf>").arg(k + 1);
    const auto devices = Load_Devices(
        Min_Device(QStringLiteral("<Mod_Sel/>"),
                   QStringLiteral("<Mod_Sel><Module><Refer>268435456</Refer><Len_Conf_Mod>25"
                                  "</Len_Conf_Mod><Data_Conf_Mod>%1</Data_Conf_Mod></Module>"
                                  "</Mod_Sel><Len_Usr_PRM_Manually>300</Len_Usr_PRM_Manually>")
                       .arg(conf)),
        2);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0].Mod_Sel[0].Len_Conf_Mod, 21);
    EXPECT_EQ(devices[0].Mod_Sel[0].Data_Conf_Mod[20], 21);
    EXPECT_EQ(devices[0].Len_Usr_PRM_Manually, 237);
}

// One required-element case: the substring of Min_Device to replace, its replacement, and the
// element name the error must quote.
struct RequiredCase {
    const char* replace;
    const char* with;
    const char* element;
};

// Lets gtest name a failing case by element and replacement text.
void PrintTo(const RequiredCase& c, std::ostream* os) {
    *os << c.element << " <- \"" << c.with << "\"";
}

class NetProfiRequired : public ::testing::TestWithParam<RequiredCase> {};

// Removing or spoiling any required element must fail the load, with the element and
// "/conf/Net_Profi.xml" both in quotes.
TEST_P(NetProfiRequired, StopsTheLoadNamingElementAndFile) {
    const RequiredCase& c = GetParam();
    QVector<Device> devices;
    QString error;
    EXPECT_FALSE(Read_Net_Profi(
        Parse(Min_Device(QString::fromLatin1(c.replace), QString::fromLatin1(c.with))),
        QStringLiteral("/conf/Net_Profi.xml"), 2, devices, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.element))))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("\"/conf/Net_Profi.xml\""))) << error.toStdString();
}

// Besides missing elements, a non-number ID, a non-hex "0x12G4" Index_N and an empty Num_Out text
// are refused like a missing element.
INSTANTIATE_TEST_SUITE_P(
    Elements, NetProfiRequired,
    ::testing::Values(RequiredCase{"<ID>4</ID>", "", "ID"},
                      RequiredCase{"<ID>4</ID>", "<ID>four</ID>", "ID"},
                      RequiredCase{"<Name_GSD>a.gsd</Name_GSD>", "", "Name_GSD"},
                      RequiredCase{"<Model_N>M</Model_N>", "", "Model_N"},
                      RequiredCase{"<Vendor_N>V</Vendor_N>", "", "Vendor_N"},
                      RequiredCase{"<Index_N>0x1234</Index_N>", "", "Index_N"},
                      RequiredCase{"<Index_N>0x1234</Index_N>", "<Index_N>0x12G4</Index_N>",
                                   "Index_N"},
                      RequiredCase{"<Num_Inp>1</Num_Inp>", "", "Num_Inp"},
                      RequiredCase{"<Num_Out>2</Num_Out>", "<Num_Out></Num_Out>", "Num_Out"},
                      RequiredCase{"<Mod_Sel/>", "", "Mod_Sel"}));

// The first slave is complete, the second stops the load, and the third is never reached. The
// vector still holds three records. The first keeps its fields and the type-7 rule lists, the
// second keeps the ID read before the stop, and the third equals a default Device.
TEST(NetProfiFile, AFailedLoadLeavesLaterRecordsFresh) {
    const QByteArray data =
        "<NETWORK_PROFIBUS>"
        "<Device><ID>1</ID><Name_GSD>a.gsd</Name_GSD><Model_N>A</Model_N><Vendor_N>V</Vendor_N>"
        "<Index_N>1</Index_N><Num_Inp>1</Num_Inp><Num_Out>1</Num_Out><Mod_Sel/></Device>"
        "<Device><ID>2</ID><Name_GSD>b.gsd</Name_GSD></Device>"
        "<Device><ID>3</ID></Device></NETWORK_PROFIBUS>";
    QVector<Device> devices;
    QString error;
    EXPECT_FALSE(Read_Net_Profi(Parse(data), QStringLiteral("n.xml"), 7, devices, &error));
    ASSERT_EQ(devices.size(), 3);
    EXPECT_EQ(devices[0].Model_N, QStringLiteral("A"));
    EXPECT_TRUE(devices[0].BACnet_Object_Read_List.has_value());
    EXPECT_EQ(devices[1].ID, 2);
    EXPECT_EQ(devices[2], Device{});
}

// Types 11 and 12 read the receive and send frame definitions and write them back, byte for byte,
// as the fixture holds them.
TEST(NetProfiFile, CanFramesOfDeviceTypes11And12) {
    const QByteArray file = Fixture(QStringLiteral("Net_Profi_can.xml"));
    for (int type : {11, 12}) {
        const auto devices = Load_Devices(file, type);
        ASSERT_EQ(devices.size(), 1);
        const Device& d = devices[0];
        EXPECT_EQ(d.Num_Rec_Frames_CAN, 2);
        EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Cob_ID, QStringLiteral("0x181"));
        EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Type_Cob, QStringLiteral("2.0A (11 bits)"));
        EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Menmonic, QStringLiteral("speed"));
        EXPECT_EQ(d.Def_Rec_Frame_CAN[0].Def_Byte[1], QStringLiteral("2"));
        EXPECT_EQ(d.Def_Rec_Frame_CAN[1].Def_Byte[0], QStringLiteral("8"));
        EXPECT_EQ(d.Num_Send_Frames_CAN, 1);
        EXPECT_EQ(d.Def_Send_Frame_CAN[0].TypeSend, QStringLiteral("On Timer"));
        EXPECT_EQ(d.Def_Send_Frame_CAN[0].SendFrame, QStringLiteral("100"));
        EXPECT_EQ(d.Def_Send_Frame_CAN[0].Def_Byte[7], QStringLiteral("8"));
        EXPECT_EQ(Save_Devices(devices, type), file);
    }
}

// Type 2 skips the CAN elements when reading, leaving counts 0 and frames empty, and its save
// writes none of them.
TEST(NetProfiFile, OtherDeviceTypesNeitherReadNorWriteCanFrames) {
    const auto devices = Load_Devices(Fixture(QStringLiteral("Net_Profi_can.xml")), 2);
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0].Num_Rec_Frames_CAN, 0);
    EXPECT_TRUE(devices[0].Def_Rec_Frame_CAN[0].Cob_ID.isEmpty());
    const QByteArray saved = Save_Devices(devices, 2);
    EXPECT_FALSE(saved.contains("Num_Rec_Frames_CAN"));
    EXPECT_FALSE(saved.contains("Def_Send_Frames_CAN"));
}

// The frame counts come from their own elements, not from how many frames follow. Removing the
// Cob_ID of the third receive frame leaves it empty, and a fourth frame beyond the count 3 is not
// read. Only one of the two counted send frames exists. It takes TypeSend "On Data Change" when
// that is missing, and the second stays all empty.
TEST(NetProfiFile, MissingFramesAreEmptyAndTheCountStays) {
    const QByteArray data =
        Min_Device(
            QStringLiteral("<Mod_Sel/>"),
            QStringLiteral(
                "<Mod_Sel/><Num_Rec_Frames_CAN>3</Num_Rec_Frames_CAN><Def_Rec_Frames_CAN>"
                "<Def_Rec_Frame_CAN><Cob_ID>1</Cob_ID></Def_Rec_Frame_CAN>"
                "<Def_Rec_Frame_CAN><Cob_ID>2</Cob_ID></Def_Rec_Frame_CAN>"
                "<Def_Rec_Frame_CAN><Cob_ID>99</Cob_ID></Def_Rec_Frame_CAN>"
                "<Def_Rec_Frame_CAN><Cob_ID>beyond the count</Cob_ID></Def_Rec_Frame_CAN>"
                "</Def_Rec_Frames_CAN><Num_Send_Frames_CAN>2</Num_Send_Frames_CAN>"
                "<Def_Send_Frames_CAN><Frame><Cob_ID>5</Cob_ID></Frame></Def_Send_Frames_CAN>"))
            .replace("<Cob_ID>99</Cob_ID>", "");
    const auto devices = Load_Devices(data, 12);
    ASSERT_EQ(devices.size(), 1);
    const Device& d = devices[0];
    EXPECT_EQ(d.Num_Rec_Frames_CAN, 3);
    EXPECT_EQ(d.Def_Rec_Frame_CAN[1].Cob_ID, QStringLiteral("2"));
    EXPECT_EQ(d.Def_Rec_Frame_CAN[2], TCAN_Rec_Frame{}); // present but without fields
    EXPECT_EQ(d.Def_Rec_Frame_CAN[3], TCAN_Rec_Frame{}); // beyond the count
    EXPECT_EQ(d.Num_Send_Frames_CAN, 2);
    EXPECT_EQ(d.Def_Send_Frame_CAN[0].Cob_ID, QStringLiteral("5"));
    EXPECT_EQ(d.Def_Send_Frame_CAN[0].TypeSend, QStringLiteral("On Data Change"));
    EXPECT_EQ(d.Def_Send_Frame_CAN[1], TCAN_Send_Frame{}); // no second frame: all empty
}

// Names that climb out of the GSD folder, hold a path separator or are empty mark the slave with
// GSD_Name_Broken but do not stop the load. For the empty name, the written form is not checked.
TEST(NetProfiFile, UnsafeGsdNamesMarkTheSlaveBroken) {
    for (const char* name : {"../x.gsd", "sub/x.gsd", "a\\b.gsd", "..", ""}) {
        const auto devices = Load_Devices(
            Min_Device(QStringLiteral("<Name_GSD>a.gsd</Name_GSD>"),
                       QStringLiteral("<Name_GSD>%1</Name_GSD>").arg(QString::fromLatin1(name))),
            2);
        ASSERT_EQ(devices.size(), 1);
        EXPECT_TRUE(devices[0].GSD_Name_Broken) << name;
        // kept unchanged so the next save does not lose it
        EXPECT_TRUE(Save_Devices(devices, 2)
                        .contains(QStringLiteral("<Name_GSD>%1</Name_GSD>")
                                      .arg(QString::fromLatin1(name))
                                      .toUtf8()) ||
                    QByteArray(name).isEmpty());
    }
}

// The factors are kept as the typed text, including a "$" prefix and a leading space. They are
// written back byte for byte.
TEST(ProfiOptFile, ReadsTheFactorsAsTyped) {
    QString f1, f2, error;
    ASSERT_TRUE(Read_Profi_Opt(Parse(Fixture(QStringLiteral("Profi_Opt.xml"))), QStringLiteral("p"),
                               f1, f2, &error));
    EXPECT_EQ(f1, QStringLiteral("$1E"));
    EXPECT_EQ(f2, QStringLiteral(" 10"));
    EXPECT_EQ(plat::Xml_Bytes(Build_Profi_Opt(f1, f2)), Fixture(QStringLiteral("Profi_Opt.xml")));
}

// f1 and f2 are preset. A file without WD_Fact2 fails naming it, and a root without WD_Time fails
// naming WD_Time.
TEST(ProfiOptFile, EachElementIsRequired) {
    QString f1 = QStringLiteral("0x1E"), f2 = QStringLiteral("0x0A"), error;
    EXPECT_FALSE(Read_Profi_Opt(Parse(Fixture(QStringLiteral("Profi_Opt_no_fact2.xml"))),
                                QStringLiteral("/c/Profi_Opt.xml"), f1, f2, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"WD_Fact2\""))) << error.toStdString();
    EXPECT_FALSE(Read_Profi_Opt(Parse("<PROFIBUS_OPTIONS/>"), QStringLiteral("p"), f1, f2, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"WD_Time\""))) << error.toStdString();
}

// Each test gets a fresh temporary folder and the store's file paths in it. Copy puts a fixture
// there under a given file name.
class StoreFolder : public ::testing::Test {
  protected:
    TempDir dir;
    TNetwork_Files files = TNetwork_Files::In_Folder(dir.Path());
    void Copy(const char* fixture, const char* as) {
        dir.Write(QString::fromLatin1(as), Fixture(QString::fromLatin1(fixture)));
    }
};

// Missing files are no error: the network is empty and the factors take "0x1E" and "0x0A". A
// type-2 save then writes Net_Profi.xml and Profi_Opt.xml in those forms and no rule file.
TEST_F(StoreFolder, NoFilesGiveAnEmptyNetworkWithDefaultFactors) {
    TNetwork_Store store;
    QString error;
    EXPECT_TRUE(Carica_XML(store, files, 7, &error)) << error.toStdString();
    EXPECT_TRUE(store.Devices.isEmpty());
    EXPECT_EQ(store.WD_Fact1, QStringLiteral("0x1E"));
    EXPECT_EQ(store.WD_Fact2, QStringLiteral("0x0A"));

    EXPECT_TRUE(Salva_XML(store, files, 2, &error)) << error.toStdString();
    EXPECT_EQ(dir.Read(QStringLiteral("Net_Profi.xml")), QByteArray("<NETWORK_PROFIBUS/>"));
    EXPECT_EQ(dir.Read(QStringLiteral("Profi_Opt.xml")),
              QByteArray("<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>0x1E</WD_Fact1>"
                         "<WD_Fact2>0x0A</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>"));
    for (const char* f : {"BACnet_SetAccess.xml", "IEC61850_Variables.xml", "MQTT_Set_Topic.xml"})
        EXPECT_FALSE(dir.Exists(QString::fromLatin1(f))) << f; // device type 2 has no rule file
}

// The load stops at the malformed network file before reading Profi_Opt.xml.
TEST_F(StoreFolder, MalformedNetworkFileStopsTheLoadNamingTheFile) {
    Copy("Net_Profi_malformed.xml", "Net_Profi.xml");
    Copy("Profi_Opt.xml", "Profi_Opt.xml");
    TNetwork_Store store;
    QString error;
    EXPECT_FALSE(Carica_XML(store, files, 2, &error));
    EXPECT_TRUE(error.contains(files.Net_Profi)) << error.toStdString();
    EXPECT_EQ(store.WD_Fact1, QStringLiteral("0x1E")); // Profi_Opt.xml left unread
}

// Both files are deleted before the save, so their content must come from the store and not from
// the files left in place.
TEST_F(StoreFolder, LoadThenSaveReproducesEveryFile) {
    Copy("Net_Profi_saved.xml", "Net_Profi.xml");
    Copy("Profi_Opt.xml", "Profi_Opt.xml");
    TNetwork_Store store;
    QString error;
    ASSERT_TRUE(Carica_XML(store, files, 2, &error)) << error.toStdString();
    EXPECT_EQ(store.Devices.size(), 2);
    EXPECT_EQ(store.WD_Fact1, QStringLiteral("$1E"));
    QFile::remove(files.Net_Profi);
    QFile::remove(files.Profi_Opt);
    ASSERT_TRUE(Salva_XML(store, files, 2, &error)) << error.toStdString();
    EXPECT_EQ(dir.Read(QStringLiteral("Net_Profi.xml")),
              Fixture(QStringLiteral("Net_Profi_saved.xml")));
    EXPECT_EQ(dir.Read(QStringLiteral("Profi_Opt.xml")), Fixture(QStringLiteral("Profi_Opt.xml")));
}

// A directory named Profi_Opt.xml makes that write fail. Net_Profi.xml, written before it, exists;
// BACnet_SetAccess.xml, which comes after, is never created.
TEST_F(StoreFolder, AFailedWriteNamesTheFileAndStopsTheSave) {
    TNetwork_Store store;
    QDir(dir.Path()).mkdir(QStringLiteral("Profi_Opt.xml")); // a folder in the file's place
    QString error;
    EXPECT_FALSE(Salva_XML(store, files, 7, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(files.Profi_Opt)))
        << error.toStdString();
    EXPECT_TRUE(dir.Exists(QStringLiteral("Net_Profi.xml")));         // written before
    EXPECT_FALSE(dir.Exists(QStringLiteral("BACnet_SetAccess.xml"))); // not reached
}

// GSD_Folder appends "/GSD_File". Find_GSD_Copy prefers an exact name even when another file
// differs only in case, and otherwise takes a case-insensitive match only if it is the only one.
// Two candidates, no match, a name climbing out with "..", or ".." itself give an empty string.
TEST(GsdCopy, ExactNameFirstThenAUniqueCaseInsensitiveMatch) {
    TempDir dir;
    dir.Write(QStringLiteral("GSD_File/Slave.GSD"), "a");
    dir.Write(QStringLiteral("GSD_File/other.gsd"), "b");
    dir.Write(QStringLiteral("GSD_File/OTHER.GSD"), "c");
    dir.Write(QStringLiteral("GSD_File/exact.gsd"), "d");
    dir.Write(QStringLiteral("GSD_File/EXACT.gsd"), "e");
    dir.Write(QStringLiteral("secret.gsd"), "f");
    const QString gsd = GSD_Folder(dir.Path());
    EXPECT_EQ(gsd, dir.Path() + QStringLiteral("/GSD_File"));
    EXPECT_EQ(Find_GSD_Copy(gsd, QStringLiteral("slave.gsd")), gsd + QStringLiteral("/Slave.GSD"));
    EXPECT_EQ(Find_GSD_Copy(gsd, QStringLiteral("exact.gsd")), gsd + QStringLiteral("/exact.gsd"));
    EXPECT_EQ(Find_GSD_Copy(gsd, QStringLiteral("Other.gsd")), QString()); // two candidates
    EXPECT_EQ(Find_GSD_Copy(gsd, QStringLiteral("missing.gsd")), QString());
    EXPECT_EQ(Find_GSD_Copy(gsd, QStringLiteral("../secret.gsd")), QString());
    EXPECT_EQ(Find_GSD_Copy(gsd, QStringLiteral("..")), QString());
}

} // namespace

// Texts that reach the store from GSD files or from typed cells may hold control characters
// that XML cannot carry. The saved files must still load: such characters are left out, the
// rest of each text stays as it is.
TEST(NetProfiFile, ControlCharactersInTextsAreLeftOutSoTheFilesLoadAgain) {
    // A type-12 slave with control characters in its model, vendor, manual slot name and CAN
    // mnemonic is saved. The output must parse and load again. The tab is kept, while 0x01, 0x1F,
    // 0x0B and 0x02 are dropped.
    Device d;
    d.ID = 5;
    d.Nome_GDS = QStringLiteral("a.gsd");
    d.Model_N = QStringLiteral("Mod") + QChar(0x01) + QStringLiteral("el\tX");
    d.Vendor_N = QStringLiteral("Ven") + QChar(0x1F) + QStringLiteral("dor");
    TModulo manual;
    manual.Riferimanto = Manual_Module_Ref;
    manual.Desc_Mod = QStringLiteral("hand") + QChar(0x0B);
    d.Mod_Sel = {manual};
    d.Prm_Data_Module = QVector<Modulo_Prm_Data>(1);
    d.Num_Rec_Frames_CAN = 1;
    d.Def_Rec_Frame_CAN[0].Menmonic = QStringLiteral("m") + QChar(0x02);
    d.Def_Rec_Frame_CAN[0].Cob_ID = QStringLiteral("0x100");

    plat::Xml_Tree doc;
    QString why;
    ASSERT_TRUE(plat::Xml_Parse(Save_Devices({d}, 12), doc, &why)) << why.toStdString();
    QVector<Device> back;
    QString error;
    ASSERT_TRUE(Read_Net_Profi(doc, QStringLiteral("Net_Profi.xml"), 12, back, &error));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].Model_N, QStringLiteral("Model\tX"));
    EXPECT_EQ(back[0].Vendor_N, QStringLiteral("Vendor"));
    EXPECT_EQ(back[0].Mod_Sel[0].Desc_Mod, QStringLiteral("hand"));
    EXPECT_EQ(back[0].Def_Rec_Frame_CAN[0].Menmonic, QStringLiteral("m"));
    EXPECT_EQ(back[0].Def_Rec_Frame_CAN[0].Cob_ID, QStringLiteral("0x100"));

    // Profi_Opt.xml follows the same rule: the 0x07 after "0x1E" is dropped.
    const QByteArray opt = plat::Xml_Bytes(
        Build_Profi_Opt(QStringLiteral("0x1E") + QChar(0x07), QStringLiteral("10")));
    ASSERT_TRUE(plat::Xml_Parse(opt, doc, &why)) << why.toStdString();
    QString f1, f2;
    ASSERT_TRUE(Read_Profi_Opt(doc, QStringLiteral("Profi_Opt.xml"), f1, f2, &error));
    EXPECT_EQ(f1, QStringLiteral("0x1E"));
    EXPECT_EQ(f2, QStringLiteral("10"));
}

namespace {

// A file of empty children made the store allocate a large record (kilobytes) for each before
// reading any: 4 MB of them aborted the program. Every file of the store is read within a bound
// at every depth: a network of more slaves than 127 is refused with their count, a rule file
// or Profi_Opt.xml with a flood of elements beside its sections or factors, or a row too many,
// where it starts; what the store does not read is left out.
TEST_F(StoreFolder, EveryFileIsReadWithinItsBound) {
    // Min_Device without its root element: mid(18) drops "<NETWORK_PROFIBUS>" (18 characters) and
    // chopped(19) drops "</NETWORK_PROFIBUS>" (19), leaving one Device element to repeat.
    const QByteArray device = Min_Device().mid(18).chopped(19);
    const QByteArray bacnet = "<B><BACnet_in_Read/><BACnet_in_Write/>";
    const QByteArray opt = "<P><WD_Time><WD_Fact1>7</WD_Fact1><WD_Fact2>8</WD_Fact2></WD_Time>";
    const auto network = [](const QByteArray& inner) {
        return "<NETWORK_PROFIBUS>" + inner + "</NETWORK_PROFIBUS>";
    };
    // Data is written under File for a load of type Type. If Error starts with "Error!!" it is the
    // whole message before the quoted path; otherwise it follows the path. Slaves is how many
    // slaves the store must hold afterwards.
    struct TCase {
        const char* Label;
        const char* File;
        QByteArray Data;
        int Type;
        QString Error; // after the file's path; empty: read
        int Slaves;
    };
    const QString slaves = QStringLiteral("Error!! The network holds %1 slaves; at most 127 are "
                                          "allowed in file \"");
    const TCase cases[] = {
        {"a full network", "Net_Profi.xml", network(device.repeated(127)), 2, {}, 127},
        {"one slave too many", "Net_Profi.xml", network(device.repeated(128)), 2, slaves.arg(128),
         0},
        {"200,000 empty children", "Net_Profi.xml", network(QByteArray("<a/>").repeated(200000)),
         11, slaves.arg(200000), 0},
        {"elements beside the sections",
         "BACnet_SetAccess.xml",
         bacnet + QByteArray("\n<X/>").repeated(62) + "</B>",
         7,
         {},
         0},
        {"a flood beside the sections", "BACnet_SetAccess.xml",
         bacnet + QByteArray("\n<X/>").repeated(63) + "</B>", 7,
         QStringLiteral(", element \"B\", line 64: more sections than the file may hold (at "
                        "most 64)."),
         0},
        {"200,000 children of the root", "MQTT_Set_Topic.xml",
         "<M>\r<MQTT_Publish/>\r<MQTT_Subscribe/>\r" + QByteArray("<a/>").repeated(200000) + "</M>",
         15,
         QStringLiteral(", element \"M\", line 4: more sections than the file may hold (at "
                        "most 64)."),
         0},
        {"one variable too many", "IEC61850_Variables.xml",
         "<I>" + QByteArray("<row/>\n").repeated(Rule_Rows_Bound(14) + 1) + "</I>", 14,
         QStringLiteral(", element \"I\", line %1: more rows than the file may hold (at most "
                        "%2).")
             .arg(Rule_Rows_Bound(14) + 1)
             .arg(Rule_Rows_Bound(14)),
         0},
        {"elements a row does not hold",
         "BACnet_SetAccess.xml",
         "<B><BACnet_in_Read><row><x/></row></BACnet_in_Read><BACnet_in_Write/></B>",
         7,
         {},
         0},
        {"elements beside the watchdog factors",
         "Profi_Opt.xml",
         opt + QByteArray("<a/>").repeated(63) + "</P>",
         2,
         {},
         0},
        {"a flood beside the watchdog factors", "Profi_Opt.xml",
         opt + QByteArray("\n<a/>").repeated(200000) + "</P>", 2,
         QStringLiteral(", element \"P\", line 65: more elements than the file may hold (at "
                        "most 64)."),
         0},
    };
    // All five files are removed first, so only the file of this case is read and the others fall
    // to their defaults.
    for (const TCase& c : cases) {
        for (const char* name : {"Net_Profi.xml", "Profi_Opt.xml", "BACnet_SetAccess.xml",
                                 "MQTT_Set_Topic.xml", "IEC61850_Variables.xml"})
            QFile::remove(dir.File(QString::fromLatin1(name)));
        const QString path = dir.Write(QString::fromLatin1(c.File), c.Data);
        TNetwork_Store store;
        QString error;
        EXPECT_EQ(Carica_XML(store, files, c.Type, &error), c.Error.isEmpty())
            << c.Label << ": " << error.toStdString();
        // The two error layouts: a message that quotes the path at its end, or the path followed
        // by the parser's bound message.
        if (c.Error.startsWith(QLatin1String("Error!!"))) {
            EXPECT_EQ(error, c.Error + path + QLatin1Char('"')) << c.Label;
        } else if (!c.Error.isEmpty()) {
            EXPECT_EQ(error, path + c.Error) << c.Label;
        }
        EXPECT_EQ(store.Devices.size(), c.Slaves) << c.Label;
    }
}

// The network window and the object map read the BACnet object file up to one size, the guard
// of its kind: a file of that size is read (its blanks are no rows), one byte more is refused by
// both, with a message that says the size is a guard, not what the device holds.
TEST_F(StoreFolder, TheBACnetObjectFileIsReadUpToOneSizeByEveryReader) {
    // The file is the head, then spaces, then "</B>" (4 bytes), padded to exactly `size` bytes. At
    // the guard, both Carica_XML and tables::Load_BACnet_Objects accept it. One byte more, both
    // refuse it with a message giving the guard size and calling it a guard against damaged files.
    const QByteArray head = "<B><BACnet_in_Read/><BACnet_in_Write/>";
    const qint64 guard = shell::Size_Guard(shell::TFile_Kind::BACnet_SetAccess);
    for (const qint64 size : {guard, guard + 1}) {
        const bool fits = size == guard;
        const QString path = dir.Write(QStringLiteral("BACnet_SetAccess.xml"),
                                       head + QByteArray(size - head.size() - 4, ' ') + "</B>");
        // Confirms that the padding arithmetic really gives a file of the intended size.
        ASSERT_EQ(QFileInfo(path).size(), size);
        TNetwork_Store store;
        QString error;
        EXPECT_EQ(Carica_XML(store, files, 7, &error), fits) << size << error.toStdString();
        QString mapError;
        try {
            // The object map reports failure by throwing std::runtime_error, so its message is
            // caught to be checked like the store's.
            tables::Load_BACnet_Objects(path, 16);
        } catch (const std::runtime_error& e) {
            mapError = QString::fromUtf8(e.what());
        }
        for (const QString& e : {error, mapError}) {
            if (fits) {
                EXPECT_TRUE(e.isEmpty()) << e.toStdString();
            } else {
                EXPECT_TRUE(e.contains(QStringLiteral("larger than %1 bytes").arg(guard)) &&
                            e.contains(QLatin1String("a guard against damaged files")))
                    << e.toStdString();
            }
        }
    }
}

// The path of a file is shown with its invisible characters by their code, and a "%1" in it is
// kept as it stands, in every message of the store that names a file.
TEST(StoreMessages, ShowThePathOfTheFileAsItStands) {
    TempDir dir;
    // The folder name holds "%1" and U+200B. In every message, "%1" stays literal and U+200B shows
    // as <U+200B>.
    const QString folder = QStringLiteral("c%1\u200Bf");
    const QString shown = dir.Path() + QStringLiteral("/c%1<U+200B>f/");
    const TNetwork_Files files = TNetwork_Files::In_Folder(dir.Path() + QLatin1Char('/') + folder);
    struct TCase {
        const char* Label;
        const char* File;
        QByteArray Data;
        int Type;
        // Error is a template whose %1 takes the shown path. The path is inserted as an argument,
        // so the "%1" inside it is not filled again.
        QString Error; // %1: the file's path as shown; ending in ": ", the parser's words follow
    };
    const TCase cases[] = {
        {"not XML", "Net_Profi.xml", "<NETWORK_PROFIBUS>", 2,
         QStringLiteral("Error!! Not a valid XML file: \"%1\": ")},
        {"an element missing", "Net_Profi.xml", Min_Device(QStringLiteral("<ID>4</ID>")), 2,
         QStringLiteral("Error!! Missing element \"ID\" of device 1 in file \"%1\"")},
        {"too many slaves", "Net_Profi.xml",
         "<NETWORK_PROFIBUS>" + QByteArray("<Device/>").repeated(128) + "</NETWORK_PROFIBUS>", 2,
         QStringLiteral("Error!! The network holds 128 slaves; at most 127 are allowed in file "
                        "\"%1\"")},
        {"a flood beside the sections", "BACnet_SetAccess.xml",
         "<B><BACnet_in_Read/><BACnet_in_Write/>" + QByteArray("<X/>").repeated(63) + "</B>", 7,
         QStringLiteral("%1, element \"B\", line 1: more sections than the file may hold (at "
                        "most 64).")},
    };
    for (const TCase& c : cases) {
        // The folder is cleared before each case so only that case's file is present.
        QDir(dir.File(folder)).removeRecursively();
        const QString name = QString::fromLatin1(c.File);
        dir.Write(folder + QLatin1Char('/') + name, c.Data);
        TNetwork_Store store;
        QString error;
        EXPECT_FALSE(Carica_XML(store, files, c.Type, &error)) << c.Label;
        const QString expected = c.Error.arg(shown + name);
        // Messages ending in ": " continue with the parser's own words, so only their start is
        // compared.
        if (expected.endsWith(QLatin1String(": ")))
            EXPECT_TRUE(error.startsWith(expected)) << c.Label << ": " << error.toStdString();
        else
            EXPECT_EQ(error, expected) << c.Label;
    }
    QDir(dir.File(folder)).removeRecursively();
    // A directory in place of Net_Profi.xml makes the save fail. The message quotes the shown
    // path, and the system's reason follows in parentheses.
    QDir(dir.Path()).mkpath(folder + QStringLiteral("/Net_Profi.xml")); // a folder in its place
    QString error;
    EXPECT_FALSE(Salva_XML(TNetwork_Store(), files, 2, &error));
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Error!! Cannot write file \"%1Net_Profi.xml\" (").arg(shown)))
        << error.toStdString();
}

// What the bound leaves out still counts as an element: a byte holding one is no plain text.
TEST(NetProfiFile, ElementsPastTheBoundStillMakeAByteNoText) {
    // The second Byte_Conf holds the text "7" and a child <x/>. Parsed with Net_Profi_Bound, the
    // child still makes that byte not plain text. The whole Data_Conf_Mod then reads as zeros
    // while the length 2 is kept.
    const QByteArray data =
        Min_Device(QStringLiteral("<Mod_Sel/>"),
                   QStringLiteral("<Mod_Sel><Module><Refer>268435455</Refer><Len_Conf_Mod>2"
                                  "</Len_Conf_Mod><Data_Conf_Mod><Byte_Conf>7</Byte_Conf>"
                                  "<Byte_Conf>7<x/></Byte_Conf></Data_Conf_Mod></Module>"
                                  "</Mod_Sel>"));
    plat::Xml_Tree tree;
    QString error;
    ASSERT_TRUE(plat::Xml_Parse(data, tree, &error, shell::Net_Profi_Bound(), nullptr))
        << error.toStdString();
    QVector<Device> devices;
    ASSERT_TRUE(Read_Net_Profi(tree, QStringLiteral("n.xml"), 2, devices, &error))
        << error.toStdString();
    ASSERT_EQ(devices.size(), 1);
    ASSERT_EQ(devices[0].Mod_Sel.size(), 1);
    EXPECT_EQ(devices[0].Mod_Sel[0].Len_Conf_Mod, 2);
    EXPECT_EQ(devices[0].Mod_Sel[0].Data_Conf_Mod[0], 0); // all bytes 0
}

// An XML declaration before the network root and a comment before the options root are both
// skipped.
TEST_F(StoreFolder, DeclarationOrCommentBeforeTheRootIsSkipped) {
    dir.Write(QStringLiteral("Net_Profi.xml"), "<?xml version=\"1.0\"?>\n" + Min_Device());
    dir.Write(QStringLiteral("Profi_Opt.xml"),
              "<!-- by hand --><PROFIBUS_OPTIONS><WD_Time><WD_Fact1>7</WD_Fact1>"
              "<WD_Fact2>8</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>");
    TNetwork_Store store;
    QString error;
    ASSERT_TRUE(Carica_XML(store, files, 2, &error)) << error.toStdString();
    ASSERT_EQ(store.Devices.size(), 1);
    EXPECT_EQ(store.Devices[0].ID, 4);
    EXPECT_EQ(store.WD_Fact1, QStringLiteral("7"));
}

// A link to /dev/zero and a FIFO are refused as "not a regular file" before being read.
TEST_F(StoreFolder, DeviceOrFifoInPlaceOfAFileIsRefusedAtOnce) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), files.Net_Profi));
    ASSERT_EQ(::mkfifo(QFile::encodeName(files.Profi_Opt).constData(), 0600), 0);
    TNetwork_Store store;
    QString error;
    EXPECT_FALSE(Carica_XML(store, files, 2, &error));
    EXPECT_TRUE(error.contains(files.Net_Profi) && error.contains("not a regular file"))
        << error.toStdString();
    // With the link gone, Net_Profi.xml is missing and counts as an empty network. The load goes
    // on to Profi_Opt.xml and stops at the FIFO.
    QFile::remove(files.Net_Profi);
    EXPECT_FALSE(Carica_XML(store, files, 2, &error));
    EXPECT_TRUE(error.contains(files.Profi_Opt) && error.contains("not a regular file"))
        << error.toStdString();
}

// A save over a saved network whose Net_Profi.xml cannot be written (after `break_disk`) reports
// the failure naming the file and the system's reason, stops there and leaves the old files.
void Expect_Failed_Save_Keeps_The_Files(const QString& folder,
                                        const std::function<void()>& break_disk) {
    // The first save writes an empty network and the default factors. After break_disk, a save of
    // slave 5 with WD_Fact1 "9" must fail on Net_Profi.xml with the ENOSPC text. Reloading then
    // shows the old empty network and the old "0x1E": the save stopped before Profi_Opt.xml.
    const TNetwork_Files files = TNetwork_Files::In_Folder(folder);
    TNetwork_Store store;
    QString error;
    ASSERT_TRUE(Salva_XML(store, files, 2, &error)) << error.toStdString();
    break_disk();
    Device d;
    d.ID = 5;
    store.Devices = {d};
    store.WD_Fact1 = QStringLiteral("9");
    EXPECT_FALSE(Salva_XML(store, files, 2, &error));
    // The save calls are reset before the reload, so reading, and any later test, go through the
    // real calls.
    plat::Reset_Save_Calls();
    EXPECT_TRUE(error.contains(files.Net_Profi) && error.contains(plat::System_Error_Text(ENOSPC)))
        << error.toStdString();
    TNetwork_Store back;
    ASSERT_TRUE(Carica_XML(back, files, 2, &error)) << error.toStdString();
    EXPECT_TRUE(back.Devices.isEmpty()) << "the old file is whole";
    EXPECT_EQ(back.WD_Fact1, QStringLiteral("0x1E")) << "the save stopped at the failed file";
}

TEST(StoreSave, FullDiskReportsTheFailureAndKeepsTheFiles) {
    testing_support::Small_Disk disk(128);
    // When the small disk cannot be mounted, the test is skipped with the reason instead of
    // failing.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
    Expect_Failed_Save_Keeps_The_Files(disk.Path(), [&] { disk.Fill(); });
}

// The same through the save seam, for any user: the first write finds the disk full.
TEST(StoreSave, FailedWriteReportsTheFailureAndKeepsTheFiles) {
    // The lambda captures nothing, so the counter lives in a static that is zeroed for each run.
    // The first write fails with ENOSPC, and every later one goes to ::write.
    static int writes;
    writes = 0;
    TempDir dir;
    Expect_Failed_Save_Keeps_The_Files(dir.Path(), [] {
        plat::Set_Save_Calls({[](int fd, const void* data, size_t count) -> ssize_t {
                                  if (writes++ > 0) return ::write(fd, data, count);
                                  errno = ENOSPC;
                                  return -1;
                              },
                              [](int fd) { return ::fsync(fd); },
                              [](int fd) { return ::close(fd); }});
    });
    // Reset again after the helper, so no later test keeps the failing write.
    plat::Reset_Save_Calls();
}

} // namespace

namespace {

// A save that would write a file larger than its kind's guard, which every reader refuses,
// stops there as a failed write of that file does: the files before it are replaced, that file
// and those after it keep their old content, and the message names the file and its guard.
// Profi_Opt.xml, whose guard is the smallest, stands for every kind: its watchdog texts have
// no length limit. A slave of more slots than a network file may hold stops the save before its
// first file.
TEST_F(StoreFolder, ASaveThatItsReadersWouldRefuseKeepsTheOldFiles) {
    // Profi_Opt.xml is written as head + WD_Fact1 + tail. A WD_Fact1 of atGuard characters
    // therefore gives a file of exactly the guard, and one more character goes one byte past it.
    const QByteArray head = "<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>";
    const QByteArray tail = "</WD_Fact1><WD_Fact2>0x0A</WD_Fact2></WD_Time></PROFIBUS_OPTIONS>";
    const qint64 guard = shell::Size_Guard(shell::TFile_Kind::Profi_Opt);
    const qint64 atGuard = guard - head.size() - tail.size(); // a file of exactly the guard
    struct TCase {
        const char* Label;
        qint64 Fact1_Length;
        int Slots;
        // Saved_Files counts how many of the three files, in save order, the save replaced.
        int Saved_Files; // Net_Profi.xml, Profi_Opt.xml, BACnet_SetAccess.xml
        QString Error;
    };
    const QString optPath = plat::Quoted_Path(files.Profi_Opt);
    const QString netPath = plat::Quoted_Path(files.Net_Profi);
    // Cases: at the guard, all three files are written. One byte past it, only Net_Profi.xml is,
    // and the message gives the path, the size and the guard. Max_Slots slots save. One more slot
    // writes nothing, and the message gives the path, slave 5, the slot count and Max_Slots.
    const TCase cases[] = {
        {"Profi_Opt.xml of its guard", atGuard, 1, 3, {}},
        {"Profi_Opt.xml one byte past its guard", atGuard + 1, 1, 1,
         shell::LT(1273).arg(optPath).arg(guard + 1).arg(guard)},
        {"a slave of the most slots", 2, Max_Slots, 3, {}},
        {"a slave of a slot too many", 2, Max_Slots + 1, 0,
         shell::LT(1274).arg(netPath).arg(5).arg(Max_Slots + 1).arg(Max_Slots)},
    };
    const QByteArray oldNet = "<NETWORK_PROFIBUS/>";
    const QByteArray oldOpt = head + "7" + tail;
    const QByteArray oldRules = "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/>"
                                "</BACnet_to_Modbus>";
    for (const TCase& c : cases) {
        dir.Write(QStringLiteral("Net_Profi.xml"), oldNet);
        dir.Write(QStringLiteral("Profi_Opt.xml"), oldOpt);
        dir.Write(QStringLiteral("BACnet_SetAccess.xml"), oldRules);
        TNetwork_Store store;
        Device d;
        d.ID = 5;
        // Each slot is a manual one named "M" with no config bytes, with one parameter entry per
        // slot.
        d.Mod_Sel = QVector<TModulo>(c.Slots, TModulo{Manual_Module_Ref, QStringLiteral("M"), 0});
        d.Prm_Data_Module = QVector<Modulo_Prm_Data>(c.Slots);
        // Gives the slave the type-7 rule lists so that the save writes BACnet_SetAccess.xml.
        Give_Rule_Lists(d, 7);
        store.Devices = {d};
        store.WD_Fact1 = QString(c.Fact1_Length, QLatin1Char('1'));
        QString error;
        EXPECT_EQ(Salva_XML(store, files, 7, &error), c.Error.isEmpty()) << c.Label;
        EXPECT_EQ(error, c.Error) << c.Label;
        const QByteArray newOpt = head + store.WD_Fact1.toLatin1() + tail;
        // Net_Profi.xml and the rule file are only checked to differ from the old content, while
        // Profi_Opt.xml must equal the old or the new bytes exactly.
        EXPECT_EQ(dir.Read(QStringLiteral("Net_Profi.xml")) != oldNet, c.Saved_Files >= 1)
            << c.Label;
        EXPECT_TRUE(dir.Read(QStringLiteral("Profi_Opt.xml")) ==
                    (c.Saved_Files >= 2 ? newOpt : oldOpt))
            << c.Label;
        EXPECT_EQ(dir.Read(QStringLiteral("BACnet_SetAccess.xml")) != oldRules, c.Saved_Files >= 3)
            << c.Label;
        // Only a save that wrote all three files is loaded back.
        if (c.Saved_Files < 3) continue;
        TNetwork_Store back; // what the save wrote reads back whole
        ASSERT_TRUE(Carica_XML(back, files, 7, &error)) << c.Label << error.toStdString();
        EXPECT_EQ(back.WD_Fact1, store.WD_Fact1) << c.Label;
        ASSERT_EQ(back.Devices.size(), 1) << c.Label;
        EXPECT_EQ(back.Devices[0].Mod_Sel, d.Mod_Sel) << c.Label;
    }
}

} // namespace

namespace {

// A name that the network file may not hold (more than 4,096 characters as written) stops the
// save before its first file: the message names the file, the slave, the element, the length
// and the bound. A name of 4,096 is written and reads back whole, and so is a longer one that
// sheds the characters XML cannot carry down to 4,096; a GSD slot's name is not written at all.
TEST_F(StoreFolder, ANameLongerThanTheFileMayHoldIsNotSaved) {
    struct TCase {
        const char* Label;
        // GSD_Desc_Mod puts the long name on the GSD slot (reference 1) instead of the manual one.
        const char* Element; // Name_GSD, Model_N, Vendor_N, Desc_Mod; GSD_Desc_Mod: a GSD slot's
        QString Name;
        bool Saved;
    };
    const QString n4096(4096, QLatin1Char('n'));
    const QString n4097(4097, QLatin1Char('n'));
    const QString netPath = plat::Quoted_Path(files.Net_Profi);
    // The bound is 4,096 characters as written. A name of 4,096 plus a control character saves,
    // because the control character is dropped before the count. A GSD slot's name is never
    // written, so its length does not matter.
    const TCase cases[] = {
        {"GSD name at the bound", "Name_GSD", n4096, true},
        {"GSD name past it", "Name_GSD", n4097, false},
        {"model at the bound", "Model_N", n4096, true},
        {"model past it", "Model_N", n4097, false},
        {"vendor past it", "Vendor_N", n4097, false},
        {"manual slot's name at the bound", "Desc_Mod", n4096, true},
        {"manual slot's name past it", "Desc_Mod", n4097, false},
        {"model past it by a control character", "Model_N", n4096 + QChar(1), true},
        {"a GSD slot's name past it", "GSD_Desc_Mod", n4097, true},
    };
    const QByteArray oldNet = "<NETWORK_PROFIBUS/>";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        dir.Write(QStringLiteral("Net_Profi.xml"), oldNet);
        // Profi_Opt.xml is removed so that a refused save can be seen to create no file at all.
        QFile::remove(files.Profi_Opt);
        const QByteArray element(c.Element);
        TNetwork_Store store;
        Device d;
        d.ID = 5;
        // Only the element under test gets the long name; every other text keeps a short value.
        d.Nome_GDS = element == "Name_GSD" ? c.Name : QStringLiteral("a.gsd");
        d.Model_N = element == "Model_N" ? c.Name : QStringLiteral("M");
        d.Vendor_N = element == "Vendor_N" ? c.Name : QStringLiteral("V");
        d.Mod_Sel = {TModulo{Manual_Module_Ref, element == "Desc_Mod" ? c.Name : QString(), 0},
                     TModulo{1, element == "GSD_Desc_Mod" ? c.Name : QString(), 0}};
        d.Prm_Data_Module = QVector<Modulo_Prm_Data>(2);
        store.Devices = {d};
        QString error;
        EXPECT_EQ(Salva_XML(store, files, 2, &error), c.Saved);
        if (!c.Saved) {
            // The whole message is compared: the quoted path, slave 5, the length 4097, the
            // element and the bound 4096.
            EXPECT_EQ(error.toStdString(),
                      ("The file \"" + netPath + "\" was not saved: the slave 5 holds a text of " +
                       "4097 characters in \"" + c.Element +
                       "\", more than the 4096 the file may hold. The file keeps its old content.")
                          .toStdString());
            EXPECT_TRUE(dir.Read(QStringLiteral("Net_Profi.xml")) == oldNet);
            EXPECT_FALSE(dir.Exists(QStringLiteral("Profi_Opt.xml")));
            continue;
        }
        TNetwork_Store back;
        ASSERT_TRUE(Carica_XML(back, files, 2, &error)) << error.toStdString();
        ASSERT_EQ(back.Devices.size(), 1);
        const Device& b = back.Devices[0];
        // left(4096) gives the name as it must read back, without its control character. In the
        // GSD slot case, the chain ends on expected itself, and the next check carries that case:
        // the slot's name reads back empty.
        const QString expected = c.Name.left(4096);
        EXPECT_TRUE((element == "Name_GSD"   ? b.Nome_GDS
                     : element == "Model_N"  ? b.Model_N
                     : element == "Vendor_N" ? b.Vendor_N
                     : element == "Desc_Mod" ? b.Mod_Sel[0].Desc_Mod
                                             : expected) == expected);
        EXPECT_TRUE(b.Mod_Sel[1].Desc_Mod.isEmpty());
    }
}

} // namespace
