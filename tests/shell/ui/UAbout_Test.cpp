#include "platform/Browser.h"
#include "shell/Device_Type.h"
#include "shell/Model_Tables.h"
#include "shell/ULanguage.h"
#include "shell/ui/UAbout.h"
#include "support/Caption_Fit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AboutWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = plat::Set_Url_Opener([this](const QString& url) { opened << url; });
    }
    void TearDown() override {
        plat::Set_Url_Opener(previous);
        shell::Set_Device_Type(2);
        shell::Load_Default_Texts();
    }
    static QStringList Values(const TFAbout& w) {
        return {w.Label2->text(), w.Label9->text(), w.Label10->text(), w.Label12->text()};
    }
    QStringList opened;
    plat::Url_Opener previous;
};

TEST_F(AboutWindow, ShowsTheRowOfTheDeviceType) {
    struct TCase {
        int type;
        QStringList values;
    };
    const TCase cases[] = {
        {2, {"PROFIBUS Master / Ethernet - Converter", "QV31322", "1.517", "QM31322"}},
        {1006, {"PROFINET / PROFIBUS Master - Converter", "QV31356", "1.113", "QM31356"}},
        {99, {"PROFIBUS Master / Modbus Slave - Converter", "QV31342", "1.502", "QM31342"}},
    };
    for (const TCase& c : cases) {
        shell::Set_Device_Type(c.type);
        TFAbout w;
        w.show();
        EXPECT_EQ(Values(w), c.values) << c.type;
        EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
            << testing_support::Clipped_Captions(&w).join('\n').toStdString();
    }
}

TEST_F(AboutWindow, FixedTextsAndSizeFollowNoLanguage) {
    TFAbout w;
    EXPECT_EQ(w.size(), QSize(438, 152));
    // A longer description widens the window so that it shows whole.
    shell::Set_Device_Type(1);
    TFAbout wide;
    wide.show();
    EXPECT_GE(wide.width(), 438);
    EXPECT_LE(wide.Label2->geometry().right(), wide.width());
    EXPECT_EQ(wide.height(), 152);
    EXPECT_TRUE(testing_support::Clipped_Captions(&wide).isEmpty());
    shell::Set_Device_Type(2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("About..."));
    for (int n = 0; n < shell::Lang_Text_Count; ++n)
        shell::Lang_Texts()[n] = QStringLiteral("xx");
    w.show();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Software Plendor "));
    EXPECT_TRUE(w.Label1->font().bold());
    EXPECT_EQ(w.Label6->text(), QStringLiteral("Software Code : "));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("Version :"));
    EXPECT_EQ(w.Label8->text(), QStringLiteral("Document Code :"));
    EXPECT_EQ(w.LbButton1->text(), QStringLiteral("OK"));
    EXPECT_EQ(w.Label9->text(), QStringLiteral("QV31322"));
    EXPECT_FALSE(w.Label5->isVisibleTo(&w));
    EXPECT_TRUE(w.Label4->isVisibleTo(&w));
    EXPECT_LE(w.Label4->geometry().right(), w.width());
    EXPECT_LE(w.Label4->geometry().bottom(), w.height());
}

TEST_F(AboutWindow, LinksOpenTheHomePageAndAMail) {
    shell::Set_Device_Type(1006);
    TFAbout w;
    w.show();
    QTest::mouseClick(w.Label4, Qt::LeftButton);
    QTest::mouseClick(w.Image2, Qt::LeftButton);
    w.Label5Click();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], shell::Home_Page_Url(6));
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/HOME/default.asp?frompg=QV31356")));
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(opened[2], QStringLiteral("mailto:") + About_Mail_Address());
    w.LbButton1->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

} // namespace
