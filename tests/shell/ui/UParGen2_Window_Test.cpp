#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "shell/Upargen_Store.h"
#include "shell/ui/UParGen2.h"
#include "support/Screen_Area_Scope.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using plat::TMsgKind;
using plat::TMsgResult;
using shell::TFParGen2;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

class ParGen2Window : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        shell::Set_Device_Type(15);
        shell::App().Conf_Dir = tmp.Path();
        shell::Set_Files();
    }
    void TearDown() override { shell::Set_Device_Type(2); }

    // The designed size holds on a screen that has room for it.
    testing_support::Screen_Area_Scope screen{testing_support::Large_Screen_Area()};

    std::unique_ptr<TFParGen2> Open() {
        auto w = std::make_unique<TFParGen2>();
        w->show();
        return w;
    }
    template <class T> T* Get(TFParGen2& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString Text(TFParGen2& w, const char* name) { return Get<QLineEdit>(w, name)->text(); }

    TempDir tmp;
};

TEST_F(ParGen2Window, OpensAt460By700WithFiveNumberedPanels) {
    auto w = Open();
    EXPECT_EQ(w->width(), 460);
    EXPECT_EQ(w->height(), 700);
    const char* panels[] = {"CP_PROFIBUS_Master", "CP_MQTT", "CP_Ethernet", "CP_TLS", "CP_NTP"};
    const int texts[] = {1706, 1711, 1738, 1765, 1780};
    int top = 0;
    for (int i = 0; i < 5; ++i) {
        shell::TCategory_Panel* p = w->Panel(panels[i]);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->y(), top) << panels[i];
        EXPECT_EQ(p->Caption(), QString::number(i + 1) + ". " + shell::LT(texts[i]));
        top += p->height();
    }
    // Panel height: bottom of the last visible control + header + 12.
    const QWidget* baud = Get<QWidget>(*w, "CB_PROFIBUS_Master_Baudrate");
    EXPECT_EQ(w->Panel("CP_PROFIBUS_Master")->height(),
              baud->y() + baud->height() + shell::TCategory_Panel::Header_Height + 12);
    EXPECT_EQ(Get<QLabel>(*w, "L_PROFIBUS_Master_Baudrate")->y(), baud->y() + 3);
    // The width snaps back; the height follows the user.
    w->resize(600, 500);
    EXPECT_EQ(w->width(), 460);
    EXPECT_EQ(w->height(), 500);
}

TEST_F(ParGen2Window, MissingFileGivesTheDefaultsAndOkWritesAll42Elements) {
    auto w = Open();
    EXPECT_EQ(Text(*w, "E_PROFIBUS_Master_ID_Device"), "20");
    EXPECT_EQ(Get<QComboBox>(*w, "CB_PROFIBUS_Master_Baudrate")->currentText(), "115.2K");
    EXPECT_EQ(Text(*w, "E_MQTT_Server_Port"), "1883");
    EXPECT_EQ(Text(*w, "E_Ethernet_IP1") + "." + Text(*w, "E_Ethernet_IP2") + "." +
                  Text(*w, "E_Ethernet_IP3") + "." + Text(*w, "E_Ethernet_IP4"),
              "192.168.0.10");
    EXPECT_EQ(Text(*w, "E_Ethernet_SM3") + "." + Text(*w, "E_Ethernet_SM4"), "255.0");
    EXPECT_EQ(Text(*w, "E_Ethernet_GAT4"), "1");
    EXPECT_EQ(Text(*w, "E_Ethernet_DNS1") + Text(*w, "E_Ethernet_DNS4"), "88");
    EXPECT_FALSE(Get<QCheckBox>(*w, "CB_Ethernet_En_GAT")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>(*w, "CB_Ethernet_DNS")->isChecked());
    EXPECT_EQ(Text(*w, "E_NTP_Poll_Time"), "1000");
    EXPECT_FALSE(Text(*w, "E_NTP_Server_URL").isEmpty());
    EXPECT_EQ(Text(*w, "E_MQTT_Client_ID"), "");
    EXPECT_FALSE(w->Is_Change);

    Get<QPushButton>(*w, "Btn_OK")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    plat::Xml_Tree doc;
    QString error;
    ASSERT_TRUE(plat::Xml_Load_File(tmp.File("pargen.xml"), doc, &error));
    EXPECT_EQ(plat::Xml_Children(plat::Xml_Root(doc)).size(), 42);
    EXPECT_TRUE(tmp.Read("pargen.xml").endsWith("</Par_Gen><!--SW_VERSION = 1.001-->\n"));
    EXPECT_TRUE(plat::Xml_Child(plat::Xml_Root(doc), "Profi_Sync").isNull());
}

TEST_F(ParGen2Window, BaudOutsideTheListWritesMinusOneAndTlsReadsAsInteger) {
    tmp.Write("pargen.xml",
              "<Par_Gen><Profi_Baud>11</Profi_Baud><TLS_Enable>01</TLS_Enable>"
              "<MQTT_WillFlag>01</MQTT_WillFlag><MQTT_Password>s3cret</MQTT_Password></Par_Gen>");
    auto w = Open();
    EXPECT_EQ(Get<QComboBox>(*w, "CB_PROFIBUS_Master_Baudrate")->currentIndex(), -1);
    EXPECT_TRUE(Get<QCheckBox>(*w, "CB_TLS_Enable")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>(*w, "CB_MQTT_WillFlag")->isChecked());
    EXPECT_EQ(Text(*w, "E_MQTT_Password"), "s3cret");
    Get<QPushButton>(*w, "Btn_OK")->click();
    EXPECT_EQ(shell::Pargen_File_Key_Text(tmp.File("pargen.xml"), "Profi_Baud", nullptr),
              QString("-1"));
    EXPECT_EQ(shell::Pargen_File_Key_Text(tmp.File("pargen.xml"), "MQTT_Password", nullptr),
              QString("s3cret"));
}

TEST_F(ParGen2Window, PasswordsAreMasked) {
    auto w = Open();
    for (const char* name : {"E_MQTT_Password", "E_TLS_Client_Cert_Key_Pass"})
        EXPECT_EQ(Get<QLineEdit>(*w, name)->echoMode(), QLineEdit::Password) << name;
}

TEST_F(ParGen2Window, WillRowsFollowTheWillFlagButAreAlwaysSaved) {
    tmp.Write("pargen.xml", "<Par_Gen><MQTT_Will_Message>bye</MQTT_Will_Message></Par_Gen>");
    auto w = Open();
    QWidget* topic_label = Get<QWidget>(*w, "L_MQTT_Will_TopicName");
    EXPECT_FALSE(Get<QWidget>(*w, "E_MQTT_Will_Message")->isVisible());
    EXPECT_EQ(Get<QWidget>(*w, "L_MQTT_Username")->y(), topic_label->y());
    Get<QCheckBox>(*w, "CB_MQTT_WillFlag")->setChecked(true);
    EXPECT_TRUE(Get<QWidget>(*w, "E_MQTT_Will_Message")->isVisible());
    EXPECT_EQ(Get<QWidget>(*w, "L_MQTT_Username")->y(),
              Get<QWidget>(*w, "L_MQTT_Will_QoS")->y() + 28);
    EXPECT_EQ(Get<QWidget>(*w, "L_MQTT_Password")->y(),
              Get<QWidget>(*w, "L_MQTT_Username")->y() + 28);
    Get<QCheckBox>(*w, "CB_MQTT_WillFlag")->setChecked(false);
    Get<QPushButton>(*w, "Btn_OK")->click();
    EXPECT_EQ(shell::Pargen_File_Key_Text(tmp.File("pargen.xml"), "MQTT_Will_Message", nullptr),
              QString("bye"));
}

TEST_F(ParGen2Window, ClientAuthenticationRowsFollowTheClientBox) {
    auto w = Open();
    const int closed = w->Panel("CP_TLS")->height();
    Get<QCheckBox>(*w, "CB_TLS_Enable")->setChecked(true);
    Get<QCheckBox>(*w, "CB_TLS_En_Client_Auth")->setChecked(true);
    const int client = Get<QWidget>(*w, "CB_TLS_En_Client_Auth")->y();
    EXPECT_EQ(client, Get<QWidget>(*w, "CB_TLS_En_Server_Auth")->y() + 28);
    EXPECT_EQ(Get<QWidget>(*w, "L_TLS_Client_Cert")->y(), client + 28);
    EXPECT_EQ(Get<QWidget>(*w, "L_TLS_Client_Cert_Key")->y(), client + 56);
    EXPECT_EQ(Get<QWidget>(*w, "L_TLS_Client_Cert_Key_Pass")->y(), client + 84);
    const QWidget* pass = Get<QWidget>(*w, "E_TLS_Client_Cert_Key_Pass");
    EXPECT_EQ(w->Panel("CP_TLS")->height(),
              pass->y() + pass->height() + shell::TCategory_Panel::Header_Height + 12);
    EXPECT_GT(w->Panel("CP_TLS")->height(), closed);
    // The NTP panel moves down with it.
    EXPECT_EQ(w->Panel("CP_NTP")->y(), w->Panel("CP_TLS")->y() + w->Panel("CP_TLS")->height());
    Get<QCheckBox>(*w, "CB_TLS_En_Server_Auth")->setChecked(true);
    EXPECT_EQ(Get<QWidget>(*w, "CB_TLS_En_Client_Auth")->y(),
              Get<QWidget>(*w, "E_TLS_Server_Cert")->y() + 28);
    Get<QCheckBox>(*w, "CB_TLS_Enable")->setChecked(false);
    EXPECT_FALSE(Get<QWidget>(*w, "E_TLS_Client_Cert")->isVisible());
    EXPECT_EQ(w->Panel("CP_TLS")->height(), closed);
}

TEST_F(ParGen2Window, ChecksRefuseAndCancelAsksAfterAnEdit) {
    auto w = Open();
    Get<QPushButton>(*w, "Btn_Cancel")->click();
    EXPECT_FALSE(w->isVisible());
    w->show();
    Get<QLineEdit>(*w, "E_Ethernet_SM2")->setText("256");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(1791));
        Get<QPushButton>(*w, "Btn_OK")->click();
    }
    EXPECT_FALSE(tmp.Exists("pargen.xml"));
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, shell::LT(1805), TMsgResult::No);
        Get<QPushButton>(*w, "Btn_Cancel")->click();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Text(*w, "E_Ethernet_SM2"), "256");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, shell::LT(1805), TMsgResult::Yes);
        w->close();
    }
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(tmp.Exists("pargen.xml"));
}

TEST_F(ParGen2Window, DotWalksTheSixteenOctets) {
    auto w = Open();
    QLineEdit* ip4 = Get<QLineEdit>(*w, "E_Ethernet_IP4");
    ip4->setFocus();
    QTest::keyClick(ip4, '.');
    EXPECT_EQ(w->focusWidget(), Get<QLineEdit>(*w, "E_Ethernet_SM1"));
    QLineEdit* dns4 = Get<QLineEdit>(*w, "E_Ethernet_DNS4");
    dns4->setFocus();
    QTest::keyClick(dns4, '.');
    EXPECT_EQ(w->focusWidget(), dns4);
    EXPECT_EQ(dns4->text(), "8");
}

} // namespace
