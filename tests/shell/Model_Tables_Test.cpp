/*
 * Pins the tables that describe each device type. Model_Row gives the texts of a type, and a type
 * with no row falls back to the row of type 0. The version-check code, home page and download URLs
 * derive from a row's codes. The parameterised layout test checks Main_Layout for each type: which
 * step buttons are visible and where, which step labels show, and how the web label top and client
 * height grow with the number of steps. Expected button places are built from a shared prefix by
 * With().
 */
#include "shell/Model_Tables.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(ModelTables, RowsHoldTheModelTexts) {
    // Texts are compared byte for byte, so the double blanks in some titles and descriptions must
    // stay exactly as written.
    const auto& r2 = shell::Model_Row(2);
    EXPECT_STREQ(r2.title, "Korvex - Configurator QV31322 -  PROFIBUS Master /  Ethernet");
    EXPECT_STREQ(r2.code, "QV31322");
    EXPECT_STREQ(r2.desc, "PROFIBUS Master / Ethernet - Converter");
    EXPECT_STREQ(r2.version, "1.517");
    EXPECT_STREQ(shell::Model_Row(10).desc, "PROFIBUS Master /  DeviceNet Slave - Converter");
    EXPECT_STREQ(shell::Model_Row(8).about_desc, "CANopen  / PROFIBUS Master - Converter");
    EXPECT_STREQ(shell::Model_Row(4).about_desc, "PROFIBUS Master / EtherNet/IP - Converter");
    EXPECT_STREQ(shell::Model_Row(14).desc, "IEC61850 Server /  PROFIBUS Master - Converter");
    EXPECT_STREQ(shell::Model_Row(14).about_desc, "IEC61850 Server  / PROFIBUS Master - Converter");
    EXPECT_STREQ(shell::Model_Row(15).about_desc, "PROFIBUS Master  / MQTT - Converter");
    EXPECT_STREQ(shell::Model_Row(11).version, "2.002");
}

TEST(ModelTables, EveryRowSharesItsFiveDigitsAndFollowsTheTitleForm) {
    // Type 1006 is listed as known alongside types 0 to 16.
    for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1006}) {
        ASSERT_TRUE(shell::Is_Known_Device_Type(t));
        const auto& r = shell::Model_Row(t);
        EXPECT_EQ(r.type, t);
        const std::string code(r.code);
        // The five characters after the two-letter prefix are shared, e.g. QV31322 gives 31322.
        // The same digits must follow QH in hw_code and QM in doc_code.
        const std::string digits = code.substr(2, 5);
        EXPECT_EQ(std::string(r.hw_code), "QH" + digits) << t;
        EXPECT_EQ(std::string(r.doc_code), "QM" + digits) << t;
        const std::string title(r.title);
        // rfind starting at position 0 can only return 0 when the title begins with the given
        // text, so this is a prefix test.
        EXPECT_EQ(title.rfind("Korvex - Configurator QV" + digits + " -  ", 0), 0u) << t;
        EXPECT_NE(title.find(" /  "), std::string::npos) << t;
        EXPECT_NE(std::string(r.desc).find(" - Converter"), std::string::npos) << t;
        // Every version is five characters long, like 1.517.
        EXPECT_EQ(std::string(r.version).size(), 5u) << t;
    }
}

TEST(ModelTables, LiteVariantUsesTheCodesOfType6WhereTheSuffixIsDropped) {
    // The Lite row's code carries a " - Lite" suffix. The version check and the home page use the
    // bare code, and the download link uses the matching QH code.
    EXPECT_STREQ(shell::Model_Row(1006).code, "QV31356 - Lite");
    EXPECT_STREQ(shell::Model_Row(1006).title,
                 "Korvex - Configurator QV31356 -  PROFINET /  PROFIBUS Master - Lite");
    EXPECT_EQ(shell::Version_Check_Code(1006), QStringLiteral("QV31356"));
    EXPECT_EQ(shell::Model_Version(1006), QStringLiteral("1.113"));
    EXPECT_TRUE(
        shell::Home_Page_Url(1006).endsWith(QStringLiteral("/HOME/default.asp?frompg=QV31356")));
    EXPECT_TRUE(
        shell::Download_Url(1006).endsWith(QStringLiteral("/Home/download/download.asp#QH31356")));
}

TEST(ModelTables, TypeWithoutRowTakesTheRowOfType0) {
    // Type 17 and type -1 have no row of their own, so every lookup answers with the data of type
    // 0.
    EXPECT_FALSE(shell::Is_Known_Device_Type(17));
    EXPECT_STREQ(shell::Model_Row(17).code, "QV31342");
    EXPECT_STREQ(shell::Model_Row(-1).title, shell::Model_Row(0).title);
    EXPECT_EQ(shell::Version_Check_Code(17), QStringLiteral("QV31342"));
    EXPECT_TRUE(shell::Home_Page_Url(17).endsWith(QStringLiteral("frompg=QV31342")));
}

TEST(ModelTables, UpdateLinkIsAnAnchorToTheDownloadPage) {
    // The caption is HTML-escaped, with '<' becoming &lt; and '>' becoming &gt;, and is wrapped in
    // an anchor to Download_Url of the type.
    EXPECT_EQ(shell::Update_Link_Caption(2, QStringLiteral("New <Version>")),
              QStringLiteral("<a href=\"") + shell::Download_Url(2) +
                  QStringLiteral("\">New &lt;Version&gt;</a>"));
}

// Layout: the visible buttons with their places, the visible step labels, the web label top and
// the client height of each device type.
struct LayoutCase {
    int type;
    std::vector<std::tuple<const char*, int, int>> buttons;
    std::vector<const char*> labels;
    int webTop;
    int height;
};

// Parameters are named by device type alone in gtest output.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

class MainLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Every button the layout must know. Any of them not named in a case's buttons must exist and be
// hidden.
const char* const k_all_buttons[] = {"New",
                                     "open",
                                     "btn_Prm_Gen",
                                     "Btn_Ping",
                                     "btn_Network",
                                     "LbButton2",
                                     "btn_Def_Offset",
                                     "Btn_PROFINET_XML",
                                     "Btn_BACnet_Access",
                                     "Btn_BACnet_Object_Map",
                                     "Btn_BACnet_BDT_Access",
                                     "Btn_Set_BACnet_Access",
                                     "Btn_IEC61850_Access",
                                     "Btn_TLS_List_Certificates",
                                     "Btn_MQTT_Set_Topic",
                                     "Btn_Update_Device_USB"};
// The eight step labels, listed in the order of their tops from 84 to 392.
const char* const k_all_labels[] = {"Label7", "Label2", "Label3", "Label4",
                                    "Label5", "Label6", "Label8", "Label9"};

TEST_P(MainLayoutTest, PlacesTheStepsOfTheType) {
    const LayoutCase& c = GetParam();
    const shell::TMain_Layout l = shell::Main_Layout(c.type);
    std::set<std::string> shown;
    // Each named button must be visible at exactly the given left and top.
    for (const auto& [name, left, top] : c.buttons) {
        const auto* p = l.Find(QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(p->visible) << c.type << " " << name;
        EXPECT_EQ(p->left, left) << c.type << " " << name;
        EXPECT_EQ(p->top, top) << c.type << " " << name;
        shown.insert(name);
    }
    // This loop makes a layout that shows an extra step fail, since every unnamed button must be
    // hidden.
    for (const char* name : k_all_buttons) {
        const auto* p = l.Find(QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        if (!shown.count(name)) {
            EXPECT_FALSE(p->visible) << c.type << " " << name;
        }
    }
    std::set<std::string> labels(c.labels.begin(), c.labels.end());
    // The labels keep fixed places 44 px apart whether or not they are shown. Only their
    // visibility depends on the type.
    static const std::map<std::string, int> labelTop = {
        {"Label7", 84},  {"Label2", 128}, {"Label3", 172}, {"Label4", 216},
        {"Label5", 260}, {"Label6", 304}, {"Label8", 348}, {"Label9", 392}};
    for (const char* name : k_all_labels) {
        const auto* p = l.Find(QString::fromLatin1(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->visible, labels.count(name) == 1) << c.type << " " << name;
        EXPECT_EQ(p->left, 16);
        EXPECT_EQ(p->top, labelTop.at(name)) << name;
    }
    EXPECT_EQ(l.webLabelLeft, 565);
    EXPECT_EQ(l.webLabelTop, c.webTop) << c.type;
    EXPECT_EQ(l.clientHeight, c.height) << c.type;
    EXPECT_EQ(l.clientWidth, 694);
    // The shape sits 101 px above the client bottom, e.g. a height of 402 gives 301.
    EXPECT_EQ(l.shape1Top, c.height - 101);
    EXPECT_EQ(l.panelHeight, 100);
}

using B = std::tuple<const char*, int, int>;
// The buttons that every type except 1006 shows: New and open on row 112, btn_Prm_Gen at 156, and
// btn_Network at 200 in the left column.
const std::vector<B> k_first3 = {B{"New", 80, 112}, B{"open", 258, 112}, B{"btn_Prm_Gen", 80, 156},
                                 B{"btn_Network", 80, 200}};
// Appends Btn_Ping at (258, 156) unless ping is false, then the type's extra buttons in the order
// given.
std::vector<B> With(std::vector<B> extra, bool ping = true) {
    std::vector<B> all = k_first3;
    if (ping) all.push_back(B{"Btn_Ping", 258, 156});
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}
// Five shown labels (k_l4) for the shortest full layouts; six (k_l5) when one extra step button
// comes before LbButton2.
const std::vector<const char*> k_l4 = {"Label7", "Label2", "Label3", "Label4", "Label5"};
const std::vector<const char*> k_l5 = {"Label7", "Label2", "Label3", "Label4", "Label5", "Label6"};

// Each extra step moves LbButton2 down 44 px and adds 44 to the height: 402, 446, 490, 534. webTop
// equals the top of the last shown label (304, 348, 392, or 216 for 1006), except in the
// five-label layouts, which use 255. Type 1006 drops New, Ping and Network, and open moves to the
// left column at row 112.
INSTANTIATE_TEST_SUITE_P(
    Types, MainLayoutTest,
    ::testing::Values(
        LayoutCase{2, With({B{"LbButton2", 80, 244}}), k_l4, 255, 402},
        LayoutCase{0, With({B{"LbButton2", 80, 244}}), k_l4, 255, 402},
        LayoutCase{17, With({B{"LbButton2", 80, 244}}), k_l4, 255, 402},
        LayoutCase{11, With({B{"LbButton2", 80, 244}}, false), k_l4, 255, 402},
        LayoutCase{13, With({B{"LbButton2", 80, 244}}, false), k_l4, 255, 402},
        LayoutCase{12, With({B{"LbButton2", 80, 244}, B{"Btn_Update_Device_USB", 258, 244}}, false),
                   k_l4, 255, 402},
        LayoutCase{4, With({B{"btn_Def_Offset", 80, 244}, B{"LbButton2", 80, 288}}), k_l5, 304,
                   446},
        LayoutCase{10, With({B{"btn_Def_Offset", 80, 244}, B{"LbButton2", 80, 288}}, false), k_l5,
                   304, 446},
        LayoutCase{6, With({B{"Btn_PROFINET_XML", 80, 244}, B{"LbButton2", 80, 288}}), k_l5, 304,
                   446},
        LayoutCase{16, With({B{"Btn_PROFINET_XML", 80, 244}, B{"LbButton2", 80, 288}}), k_l5, 304,
                   446},
        LayoutCase{9, With({B{"Btn_Set_BACnet_Access", 80, 244}, B{"LbButton2", 80, 288}}), k_l5,
                   304, 446},
        LayoutCase{15, With({B{"Btn_MQTT_Set_Topic", 80, 244}, B{"LbButton2", 80, 288}}, false),
                   k_l5, 304, 446},
        LayoutCase{14,
                   With({B{"Btn_IEC61850_Access", 80, 244}, B{"Btn_TLS_List_Certificates", 80, 288},
                         B{"LbButton2", 80, 332}},
                        false),
                   {"Label7", "Label2", "Label3", "Label4", "Label5", "Label6", "Label8"},
                   348,
                   490},
        LayoutCase{7,
                   With({B{"Btn_BACnet_Access", 80, 244}, B{"Btn_BACnet_Object_Map", 80, 288},
                         B{"Btn_BACnet_BDT_Access", 80, 332}, B{"LbButton2", 80, 376}}),
                   {"Label7", "Label2", "Label3", "Label4", "Label5", "Label6", "Label8", "Label9"},
                   392,
                   534},
        LayoutCase{1006,
                   {B{"open", 80, 112}, B{"btn_Prm_Gen", 80, 156}, B{"LbButton2", 80, 200}},
                   {"Label7", "Label2", "Label3", "Label4"},
                   216,
                   358}));

} // namespace
