// The TLS private keys of the IEC 61850 model (device type 14) and the MQTT model (15): they
// keep typed and pasted line breaks, show their content only while "show" is ticked (hidden at
// each showing), and, like the certificates, show what pargen.xml holds when the window opens.
#include "shell/ULanguage.h"
#include "shell/Upargen_Store.h"
#include "shell/ui/Secret_Text.h"
#include "shell/ui/UParGen2.h"
#include "shell/ui/Upargen.h"
#include "support/Device_Conf_Scope.h"
#include "support/Screen_Area_Scope.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using shell::ui::TSecret_Text;

namespace {

struct SecretCase {
    int dt;
    const char* key_field;             // the private key
    const char* toggle;                // its "show" box
    const char* key;                   // its element in pargen.xml
    std::vector<const char*> tls;      // boxes that bring the key's row into view
    std::vector<const char*> certs;    // the certificate fields beside it
    std::vector<const char*> elements; // their elements, and the one enabling TLS
};

void PrintTo(const SecretCase& c, std::ostream* os) {
    *os << "device type " << c.dt;
}

const char* const Key = "-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBg\n-----END PRIVATE KEY-----";
const char* const Cert = "-----BEGIN CERTIFICATE-----\nMIIDdzCCAl+gAwIBAgIEAgAAuTANBgkqhkiG9w0BAQ"
                         "UFADBaMQswCQYDVQQGEwJJRTESMBAGA1UE\n-----END CERTIFICATE-----";

class SecretFields : public ::testing::TestWithParam<SecretCase> {
  protected:
    std::unique_ptr<QDialog> Open() {
        std::unique_ptr<QDialog> w;
        if (GetParam().dt == 15)
            w = std::make_unique<shell::TFParGen2>();
        else
            w = std::make_unique<shell::TFpargen>();
        w->show();
        w->activateWindow();
        for (const char* box : GetParam().tls)
            Get<QCheckBox>(*w, box)->setChecked(true);
        return w;
    }
    template <class T> T* Get(QDialog& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    TSecret_Text* Key_Field(QDialog& w) { return Get<TSecret_Text>(w, GetParam().key_field); }
    QCheckBox* Toggle(QDialog& w) { return Get<QCheckBox>(w, GetParam().toggle); }
    bool Changed(QDialog& w) {
        if (auto* p = qobject_cast<shell::TFpargen*>(&w)) return p->Is_Change;
        return static_cast<shell::TFParGen2&>(w).Is_Change;
    }
    QString File_Key(const char* key) {
        return shell::Pargen_File_Key_Text(conf.Dir().File("pargen.xml"), key, nullptr)
            .value_or("<none>");
    }

    testing_support::Screen_Area_Scope screen{testing_support::Large_Screen_Area()};
    testing_support::Device_Conf_Scope conf{GetParam().dt};
};

TEST_P(SecretFields, KeepTypedAndPastedLineBreaks) {
    auto w = Open();
    TSecret_Text* key = Key_Field(*w);
    ASSERT_TRUE(key->isVisible());
    key->setFocus();
    QTest::keyClicks(key, "line1");
    QTest::keyClick(key, Qt::Key_Return);
    QTest::keyClicks(key, "line2");
    EXPECT_EQ(key->toPlainText(), "line1\nline2");
    // Enter went into the field: the window is still open.
    EXPECT_TRUE(w->isVisible());

    // A key copied from a file of another system: one line break per line.
    QTest::keyClick(key, Qt::Key_Return);
    QApplication::clipboard()->setText("-----BEGIN KEY-----\r\nxyz\rw\r\n-----END KEY-----");
    QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
    const QString typed = "line1\nline2\n-----BEGIN KEY-----\nxyz\nw\n-----END KEY-----";
    EXPECT_EQ(key->toPlainText(), typed);

    Get<QPushButton>(*w, "Btn_OK")->click();
    ASSERT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(File_Key(GetParam().key), typed);

    // Opened again, the key is read back whole, and hidden.
    w->show();
    EXPECT_EQ(Key_Field(*w)->toPlainText(), typed);
    EXPECT_FALSE(Key_Field(*w)->Secret_Shown());
}

TEST_P(SecretFields, HiddenUnlessShownAndHiddenAgainAtEachShowing) {
    auto w = Open();
    TSecret_Text* key = Key_Field(*w);
    QCheckBox* toggle = Toggle(*w);
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(key->Secret_Shown());
    EXPECT_EQ(toggle->text(), shell::LT(1631));
    EXPECT_EQ(toggle->toolTip(), shell::LT(1632));
    EXPECT_GE(toggle->width(), toggle->sizeHint().width()) << "the caption shows whole";

    // Hidden, the field shows that it holds something, but not what: two keys of the same
    // shape look alike, and unlike an empty field.
    key->setPlainText("");
    const QImage empty = key->grab().toImage();
    key->setPlainText("abc\ndef");
    const QImage abc = key->grab().toImage();
    key->setPlainText("xyz\nuvw");
    const QImage xyz = key->grab().toImage();
    EXPECT_EQ(abc, xyz);
    EXPECT_NE(abc, empty);

    // Nothing leaves a hidden key by the clipboard; cut keeps it whole.
    QApplication::clipboard()->setText("before");
    key->setFocus();
    key->selectAll();
    QTest::keyClick(key, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(key, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_EQ(key->toPlainText(), "xyz\nuvw");

    const bool changed = Changed(*w);
    toggle->click();
    EXPECT_TRUE(key->Secret_Shown());
    EXPECT_NE(key->grab().toImage(), xyz);
    EXPECT_EQ(Changed(*w), changed) << "showing a key changes no value";
    key->selectAll();
    QTest::keyClick(key, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "xyz\nuvw");

    // The next showing starts hidden again.
    w->hide();
    w->show();
    EXPECT_FALSE(Toggle(*w)->isChecked());
    EXPECT_FALSE(Key_Field(*w)->Secret_Shown());
}

TEST_P(SecretFields, StoredKeyAndCertificatesShowWhenTheWindowOpens) {
    const SecretCase& c = GetParam();
    QString xml = "<Par_Gen>";
    for (const char* e : c.elements)
        xml += QString("<%1>1</%1>").arg(e);
    xml += QString("<%1>%2</%1>").arg(c.key, Key);
    xml += "</Par_Gen>";
    // Every certificate element holds a certificate with its long lines.
    for (const char* e : {"TLS_Server_Server_Certificate", "TLS_Server_Root_Certificate",
                          "TLS_Server_Auth_Certificate", "TLS_Client_Auth_Certificate"})
        xml.replace("</Par_Gen>", QString("<%1>%2</%1></Par_Gen>").arg(e, Cert));
    conf.Dir().Write("pargen.xml", xml.toUtf8());
    std::unique_ptr<QDialog> w = c.dt == 15 ? std::unique_ptr<QDialog>(new shell::TFParGen2)
                                            : std::unique_ptr<QDialog>(new shell::TFpargen);
    w->show();
    // The fields lay out their scroll bars when the events of the showing have run.
    QApplication::processEvents();

    std::vector<const char*> fields = c.certs;
    fields.push_back(c.key_field);
    for (const char* name : fields) {
        auto* memo = Get<QPlainTextEdit>(*w, name);
        EXPECT_TRUE(memo->isVisible()) << name;
        EXPECT_EQ(memo->toPlainText(), name == c.key_field ? QString(Key) : QString(Cert)) << name;
        // A line of text fits the field: no scroll bar takes its room.
        EXPECT_FALSE(memo->horizontalScrollBar()->isVisible()) << name;
        EXPECT_GE(memo->viewport()->height(), memo->fontMetrics().height()) << name;
        // And the field shows it: it looks other than when empty.
        const QImage shown = memo->grab().toImage();
        const QString text = memo->toPlainText();
        memo->setPlainText("");
        EXPECT_NE(shown, memo->grab().toImage()) << name << " shows blank";
        memo->setPlainText(text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TlsModels, SecretFields,
    ::testing::Values(SecretCase{14,
                                 "E_TLS_Server_Key",
                                 "CB_TLS_Server_Key_Show",
                                 "TLS_Server_Key",
                                 {"CB_TLS_Server_Enable"},
                                 {"E_TLS_Server_Server_Cert", "E_TLS_Server_Root_Cert"},
                                 {"TLS_Server_Enable"}},
                      SecretCase{15,
                                 "E_TLS_Client_Cert_Key",
                                 "CB_TLS_Client_Cert_Key_Show",
                                 "TLS_Client_Auth_Key",
                                 {"CB_TLS_Enable", "CB_TLS_En_Client_Auth"},
                                 {"E_TLS_Server_Cert", "E_TLS_Client_Cert"},
                                 {"TLS_Enable", "TLS_En_Server_Auth", "TLS_En_Client_Auth"}}),
    [](const ::testing::TestParamInfo<SecretCase>& p) {
        return "DeviceType" + std::to_string(p.param.dt);
    });

} // namespace
