#include "platform/Browser.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Model_Tables.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/USetting_Version.h"
#include "shell/ui/UPlendoreFirmWare.h"
#include "shell/ui/USetting.h"
#include "shell/ui/Window_List.h"
#include "support/Caption_Fit.h"
#include "support/Loopback_Http.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using plat::TMsgKind;
using plat::TMsgResult;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

class SettingWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Set_Device_Type(2);
        shell::Reset_App_State();
        shell::Load_Default_Texts();
        shell::App().Language_Dir = dir.Path();
        shell::App().Language_Name = QStringLiteral("English");
        shell::App().Product_Code = QStringLiteral("QV31322");
        previousOpener = plat::Set_Url_Opener([this](const QString& url) { opened << url; });
    }
    void TearDown() override {
        shell::Destroy_Windows();
        shell::Set_Program_Dir_Override(QString());
        plat::Set_Url_Opener(previousOpener);
        shell::Reset_App_State();
        shell::Load_Default_Texts();
        shell::Set_Device_Type(2);
    }
    void Languages(int count) {
        for (int i = 0; i < count; ++i)
            dir.Write(QStringLiteral("Lang%1.lng").arg(i, 2, 10, QLatin1Char('0')), "STR1 = x\n");
    }
    static QStringList Shown_Names(const TFSetting& w) {
        QStringList names;
        for (int k = 0; k < 6; ++k)
            if (w.L_L[k]->isVisibleTo(&w)) names << w.L_L[k]->text();
        return names;
    }

    TempDir dir;
    QStringList opened;
    plat::Url_Opener previousOpener;
};

TEST_F(SettingWindow, CreationAndStartPage) {
    TFSetting w;
    EXPECT_EQ(w.size(), QSize(500, 354));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Software Options"));
    EXPECT_EQ(w.L_SW_Code->text(), QStringLiteral("QV31322"));
    w.show();
    EXPECT_TRUE(w.P_Main->isVisibleTo(&w));
    EXPECT_FALSE(w.P_Lang->isVisibleTo(&w));
    EXPECT_FALSE(w.P_Con_Opz->isVisibleTo(&w));
    EXPECT_FALSE(w.Btn_Home->isVisibleTo(&w));
    EXPECT_EQ(w.L_SW_Desc->text(), shell::LT(368));
    EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
        << testing_support::Clipped_Captions(&w).join('\n').toStdString();
    w.Btn_Conn_Opz->click();
    EXPECT_TRUE(w.P_Con_Opz->isVisibleTo(&w));
    EXPECT_TRUE(w.Btn_Home->isVisibleTo(&w));
    EXPECT_EQ(w.L_SW_Desc->text(), shell::LT(391));
    EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
        << testing_support::Clipped_Captions(&w).join('\n').toStdString();
    w.Btn_Home->click();
    EXPECT_TRUE(w.P_Main->isVisibleTo(&w));
    w.Btn_Language->click();
    w.hide();
    // Every showing begins on the start page.
    w.show();
    EXPECT_TRUE(w.P_Main->isVisibleTo(&w));
    EXPECT_FALSE(w.P_Lang->isVisibleTo(&w));
}

// Twelve files and the built-in English: thirteen languages on three pages.
TEST_F(SettingWindow, ThirteenLanguagesGiveThreePages) {
    Languages(12);
    TFSetting w;
    w.show();
    w.Btn_Language->click();
    EXPECT_EQ(w.L_SW_Desc->text(), shell::LT(390));
    EXPECT_EQ(w.SL_Languages.size(), 13);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("Page1 / 3"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Selected Language : English"));
    EXPECT_FALSE(w.Btn_Prev->isVisibleTo(&w));
    EXPECT_TRUE(w.Btn_Next->isVisibleTo(&w));
    EXPECT_EQ(Shown_Names(w),
              QStringList({"English", "Lang00", "Lang01", "Lang02", "Lang03", "Lang04"}));
    EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
        << testing_support::Clipped_Captions(&w).join('\n').toStdString();
    w.Btn_Next->click();
    EXPECT_EQ(w.Label7->text(), QStringLiteral("Page2 / 3"));
    EXPECT_TRUE(w.Btn_Prev->isVisibleTo(&w));
    w.Btn_Next->click();
    EXPECT_EQ(w.Label7->text(), QStringLiteral("Page3 / 3"));
    EXPECT_EQ(Shown_Names(w), QStringList({"Lang11"}));
    EXPECT_FALSE(w.I_L[1]->isVisibleTo(&w));
    EXPECT_FALSE(w.Btn_Next->isVisibleTo(&w));
    EXPECT_TRUE(w.Btn_Prev->isVisibleTo(&w));
    w.Btn_Prev->click();
    EXPECT_EQ(w.Show_Page, 2);
    // Reopening the page starts at page 1 again.
    w.Btn_Home->click();
    w.Btn_Language->click();
    EXPECT_EQ(w.Show_Page, 1);
}

// Five files and the built-in English.
TEST_F(SettingWindow, SixLanguagesGiveOnePageWithoutTurners) {
    Languages(5);
    dir.Write(QStringLiteral("DefaultFlag.bmp"), "not a picture");
    TFSetting w;
    w.show();
    w.Btn_Language->click();
    EXPECT_EQ(w.Label7->text(), QStringLiteral("Page1 / 1"));
    EXPECT_FALSE(w.Btn_Prev->isVisibleTo(&w));
    EXPECT_FALSE(w.Btn_Next->isVisibleTo(&w));
    EXPECT_EQ(Shown_Names(w).size(), 6);
    // A flag that cannot be read shows the name alone.
    EXPECT_FALSE(w.I_L[0]->isVisibleTo(&w));
}

TEST_F(SettingWindow, FlagPicturesOwnOrDefault) {
    Languages(2);
    QImage flag(16, 16, QImage::Format_RGB32);
    flag.fill(Qt::red);
    ASSERT_TRUE(flag.save(dir.File(QStringLiteral("lang00.BMP")), "BMP"));
    TFSetting w;
    w.show();
    w.Btn_Language->click();
    ASSERT_EQ(Shown_Names(w), QStringList({"English", "Lang00", "Lang01"}));
    EXPECT_TRUE(w.I_L[1]->isVisibleTo(&w));
    EXPECT_FALSE(w.I_L[1]->pixmap().isNull());
    // Neither its own flag nor DefaultFlag.bmp: the name only.
    EXPECT_FALSE(w.I_L[2]->isVisibleTo(&w));
    EXPECT_TRUE(w.L_L[2]->isVisibleTo(&w));
    // The built-in English takes English.bmp like any language.
    EXPECT_FALSE(w.I_L[0]->isVisibleTo(&w));
    ASSERT_TRUE(flag.save(dir.File(QStringLiteral("English.bmp")), "BMP"));
    w.Btn_Home->click();
    w.Btn_Language->click();
    EXPECT_TRUE(w.I_L[0]->isVisibleTo(&w));
}

// A fresh install without language files: the page offers the built-in English alone, and
// choosing it keeps the built-in texts.
TEST_F(SettingWindow, NoLanguageFileOffersEnglishAlone) {
    TFSetting w;
    w.show();
    w.Btn_Language->click();
    EXPECT_EQ(w.SL_Languages, QStringList{QStringLiteral("English.lng")});
    EXPECT_EQ(Shown_Names(w), QStringList{QStringLiteral("English")});
    EXPECT_EQ(w.Label7->text(), QStringLiteral("Page1 / 1"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Selected Language : English"));
    EXPECT_FALSE(w.Btn_Prev->isVisibleTo(&w));
    EXPECT_FALSE(w.Btn_Next->isVisibleTo(&w));
    EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
        << testing_support::Clipped_Captions(&w).join('\n').toStdString();
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(
            TMsgKind::YesNo,
            QStringLiteral("Do you want to change the Language from English to English?"),
            TMsgResult::Yes);
        QTest::mouseClick(w.L_L[0], Qt::LeftButton);
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("English"));
    EXPECT_EQ(shell::Lang_Texts().size(), 2400);
    for (int n = 0; n < 2400; ++n)
        ASSERT_EQ(shell::LT(n), shell::Default_Text(n)) << n;
    // Turning pages has nowhere to go.
    ScriptedDialogs none;
    w.Btn_NextClick(w.Btn_Next);
    w.I_L1Click(2);
    EXPECT_EQ(w.Show_Page, 1);
}

TEST_F(SettingWindow, TheLanguageQuestionShowsNamesWholeAndInvisibleCharactersByTheirCode) {
    struct Case {
        QString current;
        QString file;
        QString question;
    };
    const Case cases[] = {
        {QStringLiteral("English"), QStringLiteral("Deu\u200Btsch.lng"),
         QStringLiteral("Do you want to change the Language from English to Deu<U+200B>tsch?")},
        {QStringLiteral("Eng\u00ADlish\x01"), QStringLiteral("\u2060Fran\u00E7ais.lng"),
         QStringLiteral("Do you want to change the Language from Eng<U+00AD>lish<U+0001> to "
                        "<U+2060>Fran\u00E7ais?")},
        // Names are shown whole, however long.
        {QString(100, u'c'), QString(99, u'n') + QStringLiteral("\u200B.lng"),
         QStringLiteral("Do you want to change the Language from %1 to %2<U+200B>?")
             .arg(QString(100, u'c'), QString(99, u'n'))},
    };
    for (const Case& c : cases) {
        dir.Write(c.file, "STR1 = x\n");
        shell::App().Language_Name = c.current;
        TFSetting w;
        w.show();
        w.Btn_Language->click();
        const qsizetype k = w.SL_Languages.indexOf(c.file);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 6);
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, c.question, TMsgResult::No);
        QTest::mouseClick(w.L_L[k], Qt::LeftButton);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(shell::App().Language_Name, c.current);
        QFile::remove(dir.File(c.file));
    }
}

// Where a label of the language page shows its text whole or cut: the text shown fits the
// label, and a cut one is the start of the whole text, never ending within a character of two
// UTF-16 units, followed by the ellipsis.
void Expect_Shown_In(const QLabel* label, const QString& whole) {
    const QString shown = label->text();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << label->objectName().toStdString();
    const QString kept = shown.chopped(1);
    EXPECT_TRUE(whole.startsWith(kept)) << label->objectName().toStdString();
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_FALSE(kept.back().isHighSurrogate()) << label->objectName().toStdString();
}

// Language names wider than their labels, in the list and as the selected language: cut at the
// label's width with an ellipsis, the whole name in the tooltip. A file name holds at most 255
// bytes, so the longest names are those of the selected language (from the settings file).
TEST_F(SettingWindow, LongLanguageNamesAreCutWithAnEllipsisAndWholeInTheirTooltips) {
    const QString clef = QString::fromUcs4(U"\U0001D11E"); // one character, two UTF-16 units
    const struct {
        const char* Name;
        QString Language;
        bool File; // also a language file of the list
    } cases[] = {
        {"100 letters", QString(100, u'w'), true},
        {"4,096 letters", QString(4096, u'n'), false},
        {"62 characters of two units", clef.repeated(62), true},
        {"a letter, then 61 characters of two units", u'a' + clef.repeated(61), true},
        {"4,096 characters of two units", clef.repeated(4096), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = c.Language + QStringLiteral(".lng");
        if (c.File) dir.Write(file, "STR1 = x\n");
        shell::App().Language_Name = c.Language;
        TFSetting w;
        w.show();
        w.Btn_Language->click();
        Expect_Shown_In(w.Label1, shell::LT(371) + c.Language);
        EXPECT_EQ(w.Label1->toolTip(), c.Language);
        if (c.File) {
            const qsizetype k = w.SL_Languages.indexOf(file);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, 6);
            Expect_Shown_In(w.L_L[k], c.Language);
            EXPECT_EQ(w.L_L[k]->toolTip(), c.Language);
            QFile::remove(dir.File(file));
        }
        EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
            << testing_support::Clipped_Captions(&w).join('\n').toStdString();
    }
}

// A whole program: the main window refreshes the windows after a language change and owns the
// update timer that OK switches.
class SettingInProgram : public SettingWindow {
  protected:
    // Starts the main window and Software Options, the other windows as placeholders; with
    // `allWindows` every window of the program.
    void Start(const QByteArray& settings = {}, bool allWindows = false) {
        if (!settings.isEmpty()) program.Write(QStringLiteral("Plendor_ZERADe2Zez.xml"), settings);
        shell::Set_Program_Dir_Override(program.Path());
        QHash<QString, shell::Window_Factory> overrides;
        for (const auto& e : shell::Window_Table()) {
            const QString name = QString::fromLatin1(e.instanceName);
            if (!allWindows && name != QLatin1String("FPlendoreFirmWare") &&
                name != QLatin1String("FSetting"))
                overrides.insert(name, nullptr);
        }
        main = qobject_cast<shell::TFPlendoreFirmWare*>(shell::Create_Windows(overrides));
        ASSERT_NE(main, nullptr);
        w = shell::Window<TFSetting>();
        ASSERT_NE(w, nullptr);
    }
    TempDir program;
    shell::TFPlendoreFirmWare* main = nullptr;
    TFSetting* w = nullptr;
};

TEST_F(SettingInProgram, ChoosingALanguageAsksAndAppliesAtOnce) {
    program.Write(QStringLiteral("LANGUAGE/English.lng"), "STR1 = x\n");
    program.Write(QStringLiteral("LANGUAGE/Italiano.LNG"),
                  "STR367 = Opzioni Software\nSTR11 = Nuova\nSTR371 = Lingua : \xB6\n");
    Start();
    w->show();
    w->Btn_Language->click();
    ASSERT_EQ(w->SL_Languages, QStringList({"English.lng", "Italiano.LNG"}));
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(
            TMsgKind::YesNo,
            QStringLiteral("Do you want to change the Language from English to Italiano?"),
            TMsgResult::No);
        QTest::mouseClick(w->L_L[1], Qt::LeftButton);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(shell::App().Language_Name, QStringLiteral("English"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Software Options"));
    }
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(
            TMsgKind::YesNo,
            QStringLiteral("Do you want to change the Language from English to Italiano?"),
            TMsgResult::Yes);
        QTest::mouseClick(w->I_L[1], Qt::LeftButton);
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("Italiano"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Opzioni Software"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Lingua : Italiano"));
    EXPECT_EQ(qobject_cast<QPushButton*>(main->Control(QStringLiteral("New")))->text(),
              QStringLiteral("Nuova"));
    // Cancel keeps the new language; the settings written afterwards store it.
    w->Btn_Cancel->click();
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("Italiano"));
    ASSERT_TRUE(shell::Save_Setting(nullptr));
    EXPECT_TRUE(program.Read(QStringLiteral("Plendor_ZERADe2Zez.xml"))
                    .contains("<LANGUAGE>Italiano</LANGUAGE>"));
    // Choosing the language in force asks again and reloads it.
    w->show();
    w->Btn_Language->click();
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::YesNo,
                   QStringLiteral("Do you want to change the Language from Italiano to Italiano?"),
                   TMsgResult::Yes);
    w->I_L1Click(2);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_EQ(shell::App().Language_Name, QStringLiteral("Italiano"));
}

// Every caption, hint, tab, column header, list item and menu text of the windows that follow
// a language change at once, one line per text, by window (each window's own widgets: not
// those of the windows it is the parent of).
QMap<QString, QStringList> Refreshed_Captions() {
    QMap<QString, QStringList> out;
    for (const shell::Window_Id id : shell::Language_Refresh_Order()) {
        QDialog* w = shell::Window(id);
        if (!w || shell::Is_Placeholder(w)) continue;
        QStringList& lines = out[QString::fromLatin1(shell::Window_Entry(id).instanceName)];
        lines << QStringLiteral("title: ") + w->windowTitle();
        for (const QWidget* c : w->findChildren<QWidget*>()) {
            if (c->window() != w) continue;
            const QString at = c->objectName() + QStringLiteral(": ");
            if (const auto* l = qobject_cast<const QLabel*>(c))
                lines << at + l->text();
            else if (const auto* b = qobject_cast<const QAbstractButton*>(c))
                lines << at + b->text() << at + b->toolTip();
            else if (const auto* g = qobject_cast<const QGroupBox*>(c))
                lines << at + g->title();
            else if (const auto* t = qobject_cast<const QTabWidget*>(c))
                for (int i = 0; i < t->count(); ++i)
                    lines << at + t->tabText(i);
            else if (const auto* box = qobject_cast<const QComboBox*>(c))
                for (int i = 0; i < box->count(); ++i)
                    lines << at + box->itemText(i);
            else if (const auto* v = qobject_cast<const QAbstractItemView*>(c); v && v->model())
                for (int i = 0; i < v->model()->columnCount(); ++i)
                    lines << at + v->model()->headerData(i, Qt::Horizontal).toString();
        }
        for (const QAction* a : w->findChildren<QAction*>()) {
            const auto* holder = qobject_cast<const QWidget*>(a->parent());
            if (holder && holder->window() != w) continue;
            lines << a->objectName() + QStringLiteral(": ") + a->text();
        }
    }
    return out;
}

// A language file that sets every entry it may set: any caption that follows the language
// shows it.
QByteArray Every_Entry_Translated() {
    QByteArray file = "\xEF\xBB\xBF";
    for (int n = 0; n < 2300; ++n)
        file += "STR" + QByteArray::number(n) + " = IT" + QByteArray::number(n) + "\r\n";
    return file;
}

// Italiano chosen and then the built-in English: every window that follows a language change
// shows the built-in texts again at once, exactly as at the start.
TEST_F(SettingInProgram, ChoosingTheBuiltInEnglishReturnsEveryWindowToTheBuiltInTexts) {
    program.Write(QStringLiteral("LANGUAGE/Italiano.lng"), Every_Entry_Translated());
    Start({}, true);
    ASSERT_EQ(shell::App().Language_Name, QStringLiteral("English"));
    // The language page as it reads in English (its name labels list the languages).
    w->show();
    w->Btn_Language->click();
    w->Btn_Cancel->click();
    const auto english = Refreshed_Captions();
    ASSERT_EQ(english.size(), shell::Language_Refresh_Order().size());

    auto choose = [&](const QString& from, const QString& to, int slot) {
        w->show();
        w->Btn_Language->click();
        ASSERT_EQ(w->SL_Languages, QStringList({"English.lng", "Italiano.lng"}));
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo,
                       shell::LT(384) + from + shell::LT(385) + to + shell::LT(386),
                       TMsgResult::Yes);
        QTest::mouseClick(w->L_L[slot], Qt::LeftButton);
        EXPECT_TRUE(dialogs.Done());
        EXPECT_EQ(shell::App().Language_Name, to);
        EXPECT_EQ(w->Label1->text(), shell::LT(371) + to);
        w->Btn_Cancel->click();
    };
    choose(QStringLiteral("English"), QStringLiteral("Italiano"), 1);
    const auto italian = Refreshed_Captions();
    for (auto it = english.begin(); it != english.end(); ++it)
        EXPECT_NE(italian.value(it.key()), it.value()) << it.key().toStdString();

    choose(QStringLiteral("Italiano"), QStringLiteral("English"), 0);
    for (int n = 0; n < 2400; ++n)
        ASSERT_EQ(shell::LT(n), shell::Default_Text(n)) << n;
    const auto back = Refreshed_Captions();
    for (auto it = english.begin(); it != english.end(); ++it) {
        const QStringList& now = back.value(it.key());
        ASSERT_EQ(now.size(), it.value().size()) << it.key().toStdString();
        for (int i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i].toStdString(), it.value()[i].toStdString()) << it.key().toStdString();
    }
    // The settings written at exit keep the choice.
    ASSERT_TRUE(shell::Save_Setting(nullptr));
    EXPECT_TRUE(program.Read(QStringLiteral("Plendor_ZERADe2Zez.xml"))
                    .contains("<LANGUAGE>English</LANGUAGE>"));
}

TEST_F(SettingInProgram, OkAndCancelOfTheConnectionOptions) {
    Start("<Conf_Settings><Settings><INTERNET><ENABLE_INTERNET>1</ENABLE_INTERNET>"
          "<ENABLE_UPDATE>1</ENABLE_UPDATE></INTERNET></Settings></Conf_Settings>");
    ASSERT_TRUE(main->Timer_Update->isActive());
    // Unchanged OK keeps both.
    w->show();
    EXPECT_TRUE(w->CB_En_Con->isChecked());
    EXPECT_TRUE(w->CB_Update->isChecked());
    w->Btn_OK->click();
    EXPECT_TRUE(shell::App().Enable_Internet);
    EXPECT_TRUE(shell::App().Enable_Update);
    EXPECT_TRUE(main->Timer_Update->isActive());

    // Unticking internet access disables (but keeps) the update box and the check button.
    w->show();
    w->Btn_Conn_Opz->click();
    EXPECT_TRUE(w->Btn_Check_Update->isEnabled());
    w->CB_En_Con->click();
    EXPECT_FALSE(w->CB_Update->isEnabled());
    EXPECT_TRUE(w->CB_Update->isChecked());
    EXPECT_FALSE(w->Btn_Check_Update->isEnabled());
    // Cancel leaves the options as they were.
    w->Btn_Cancel->click();
    EXPECT_TRUE(shell::App().Enable_Internet);
    EXPECT_TRUE(main->Timer_Update->isActive());
    // Showing again mirrors the options; the same change with OK stores it.
    w->show();
    EXPECT_TRUE(w->CB_En_Con->isChecked());
    w->Btn_Conn_Opz->click();
    w->CB_En_Con->click();
    w->Btn_OK->click();
    EXPECT_FALSE(shell::App().Enable_Internet);
    EXPECT_TRUE(shell::App().Enable_Update);
    EXPECT_FALSE(main->Timer_Update->isActive());

    // Both on again: the timer runs.
    w->show();
    w->Btn_Conn_Opz->click();
    w->CB_En_Con->click();
    EXPECT_TRUE(w->Btn_Check_Update->isEnabled());
    w->Btn_OK->click();
    EXPECT_TRUE(main->Timer_Update->isActive());
}

class SettingCheck : public SettingWindow {
  protected:
    void SetUp() override {
        SettingWindow::SetUp();
        shell::App().Enable_Internet = true;
        shell::App().Enable_Update = true;
        shell::App().Version_Service = server.Url();
    }
    void TearDown() override {
        shell::Set_Version_Check_Deadline_For_Test(0);
        SettingWindow::TearDown();
    }
    testing_support::TLoopback_Http server;
};

TEST_F(SettingCheck, NewerVersionShowsTheFixedDownloadLink) {
    ScriptedDialogs dialogs;
    server.Answer("HTTP/1.0 200 OK\r\n\r\nVER. 1.600");
    TFSetting w;
    w.show();
    w.Btn_Conn_Opz->click();
    EXPECT_FALSE(w.LL_Check_Update->isVisibleTo(&w));
    w.Btn_Check_Update->click();
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_TRUE(w.LL_Check_Update->isVisibleTo(&w));
    EXPECT_EQ(w.LL_Check_Update->text(), shell::Update_Link_Caption(2, shell::LT(388)));
    EXPECT_TRUE(
        shell::Download_Url(2).endsWith(QStringLiteral("/Home/download/download.asp#QH31322")));
    w.LL_Check_UpdateLinkClick();
    EXPECT_EQ(opened, QStringList{shell::Download_Url(2)});
    EXPECT_TRUE(testing_support::Clipped_Captions(&w).isEmpty())
        << testing_support::Clipped_Captions(&w).join('\n').toStdString();
}

TEST_F(SettingCheck, NoUpdateAndNoNetworkShowTheTextWithoutABox) {
    ScriptedDialogs dialogs; // any message box fails the test
    server.Answer("HTTP/1.0 200 OK\r\n\r\nVER. 1.517");
    TFSetting w;
    w.show();
    w.Btn_Conn_Opz->click();
    w.Btn_Check_Update->click();
    EXPECT_EQ(w.LL_Check_Update->text(), shell::LT(389));
    EXPECT_TRUE(w.LL_Check_Update->isVisibleTo(&w));

    // Nothing listens at the address.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    shell::App().Version_Service = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    w.LL_Check_Update->clear();
    w.Btn_Check_Update->click();
    EXPECT_EQ(w.LL_Check_Update->text(), shell::LT(389));

    // A server that never answers: the deadline ends the wait, the window was never frozen.
    server.Stay_Silent();
    shell::App().Version_Service = server.Url();
    shell::Set_Version_Check_Deadline_For_Test(600);
    bool ticked = false;
    QTimer::singleShot(100, &w, [&] { ticked = true; });
    w.LL_Check_Update->clear();
    w.Btn_Check_Update->click();
    EXPECT_TRUE(ticked);
    EXPECT_EQ(w.LL_Check_Update->text(), shell::LT(389));
    EXPECT_FALSE(w.Busy());
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
