// The file-name window of the PROFINET XML file and the main window's "PROFINET XML" step and
// GSD command: the file is written under the generated name into the folder the user
// confirmed; cancelling either window writes nothing; refusals show their message.
#include "compiler/ui/UDescription_Files.h"
#include "compiler/ui/UProfinetFileName.h"
#include "platform/FileIO.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Neighbour_Services.h"
#include "shell/ULanguage.h"
#include "shell/UPlendoreFirmWare_Settings.h"
#include "shell/ui/UPlendoreFirmWare.h"
#include "shell/ui/Window_List.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using plat::TMsgKind;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;
using Kind = plat::TFileDialogRequest::Kind;

// The name the step must produce for the user part Line2: the first fixed part, an underscore, the
// user part, then the second fixed part. The date inside it comes from the clock fixed in SetUp,
// so it is the same on every run.
const QString k_name = QStringLiteral("GSDML-V2.31-Korvex-QH31356_Line2-20240226.xml");

// Every test starts from a fresh temporary folder, a new main window and the file-name window
// taken from the window list. The fields below the helpers are filled by the callback that
// Answer_Window posts, so they can be read only after the click that opened the window has
// returned.
class ProfinetXmlStep : public ::testing::Test {
  protected:
    // The order matters here. The device type and the app state are reset, and the program folder
    // is pointed into the temporary folder, before Create_Windows builds the windows that read
    // them.
    void SetUp() override {
        shell::Set_Device_Type(6);
        shell::Reset_App_State();
        shell::Set_Program_Dir_Override(dir.Path());
        main = qobject_cast<shell::TFPlendoreFirmWare*>(shell::Create_Windows());
        ASSERT_NE(main, nullptr);
        compiler::Install_Description_File_Services();
        // The fixed clock makes the date part of the generated name predictable. TearDown installs
        // an empty function so that no later test sees this clock.
        compiler::Set_GSDML_Clock([] { return QDateTime(QDate(2024, 2, 26), QTime(9, 0)); });
        // Conf_Name and Conf_Dir are set before Set_Files is called. Conf_Dir is PROJECTS/Plant1
        // inside the temporary folder, the folder where the tests put Net_Profi.xml and
        // pargen.xml.
        shell::App().Conf_Name = QStringLiteral("\\Plant1");
        shell::App().Conf_Dir = dir.File(QStringLiteral("PROJECTS/Plant1"));
        shell::Set_Files();
        // A single device with ID 12 is enough for the step to produce a document. That ID comes
        // back as IDM_12 in the written XML.
        dir.Write(QStringLiteral("PROJECTS/Plant1/Net_Profi.xml"),
                  "<NETWORK_PROFIBUS><Device><ID>12</ID><Num_Inp>4</Num_Inp><Num_Out>2</Num_Out>"
                  "</Device></NETWORK_PROFIBUS>");
        // This is the instance the step button opens, taken from the shared window list. Its
        // labels and buttons are therefore the ones the test reads and clicks.
        window = shell::Window<compiler::TFProfinetFileName>();
        ASSERT_NE(window, nullptr);
    }
    // TearDown undoes SetUp. The default-constructed Neighbour_Services drops the services SetUp
    // installed, and device type 2 is the value the other fixture also restores, so tests do not
    // depend on their order.
    void TearDown() override {
        compiler::Set_GSDML_Clock({});
        shell::Destroy_Windows();
        shell::Set_Program_Dir_Override(QString());
        shell::Neighbour_Services() = shell::TNeighbour_Services();
        shell::Reset_App_State();
        shell::Set_Device_Type(2);
    }
    // The button is found by object name through Control. If the name stopped matching a
    // QPushButton, qobject_cast would return null and the click would crash instead of failing
    // cleanly.
    void Click_Step() {
        qobject_cast<QPushButton*>(main->Control(QStringLiteral("Btn_PROFINET_XML")))->click();
    }
    // Answers the file-name window with the user part (or Cancel) once it is shown.
    void Answer_Window(const QString& part, bool ok = true) {
        // A zero-delay timer runs only when an event loop turns. That happens inside the modal
        // loop of the window the click opens, so the answer arrives while the window is up.
        // Answering directly would act before the window exists on screen.
        QTimer::singleShot(0, window, [this, part, ok] {
            seen = window->isVisible();
            fix1 = window->L_XML_Fix1->text();
            fix2 = window->L_XML_Fix2->text();
            // This captures whether the step emptied the field before showing the window, before
            // the field is overwritten on the next line.
            wasCleared = window->E_XML_User->text().isEmpty();
            window->E_XML_User->setText(part);
            (ok ? window->Btn_OK : window->Btn_Cancel)->click();
        });
    }
    // Only plain files are listed, so a created subfolder never counts as a written file.
    QStringList Files_In(const QString& folder) const {
        return QDir(dir.File(folder)).entryList(QDir::Files);
    }

    TempDir dir;
    shell::TFPlendoreFirmWare* main = nullptr;
    compiler::TFProfinetFileName* window = nullptr;
    // Stays false when the callback never ran or ran while the window was hidden. The refusal test
    // relies on this.
    bool seen = false;
    bool wasCleared = false;
    QString fix1, fix2;
};

TEST_F(ProfinetXmlStep, WindowTextsAndCaptionsShowWhole) {
    EXPECT_EQ(window->windowTitle(), shell::LT(108));
    EXPECT_EQ(window->L_SW_Desc->text(), "PROFINET XML FILE");
    EXPECT_EQ(window->Label1->text(), "Select the PROFINET XML File Name");
    EXPECT_EQ(window->Label2->text(), "Fixed Part");
    EXPECT_EQ(window->Label4->text(), "User Part");
    EXPECT_EQ(window->Label5->text(), "Fixed Part");
    EXPECT_EQ(window->Btn_OK->text(), "OK");
    EXPECT_EQ(window->Btn_Cancel->text(), "Cancel");
    // The fixed parts are filled in first, so the size and clipping checks below measure the
    // window with its long fixed texts in place.
    window->Prepare(QStringLiteral("GSDML-V2.31-Korvex-QH31356"), QStringLiteral("-20240226.xml"));
    // Laid out already before it is shown, and again once shown.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        if (shown) {
            window->show();
            // Lets the show and resize events be handled before any geometry is read. Without it,
            // the shown pass would measure the same layout as the hidden one.
            QApplication::processEvents();
        }
        // A label passes when its text's pixel width fits inside its contents rectangle, which
        // means no caption is cut. The buttons are checked the same way against their full width.
        EXPECT_GE(window->width(), 532);
        EXPECT_GE(window->height(), 193);
        for (QLabel* l : window->findChildren<QLabel*>())
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                << l->objectName().toStdString();
        for (QPushButton* b : {window->Btn_OK, window->Btn_Cancel})
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width());
        // Side by side, in order.
        EXPECT_LT(window->L_XML_Fix1->geometry().right(), window->E_XML_User->geometry().left());
        // Each edge must lie strictly before the next, which gives the order first fixed part,
        // user field, second fixed part, with no overlap.
        EXPECT_LT(window->E_XML_User->geometry().right(), window->L_XML_Fix2->geometry().left());
        EXPECT_GE(window->E_XML_User->width(), 267);
    }
    window->hide();
}

TEST_F(ProfinetXmlStep, OkRefusesWhatAFileNameCannotHold) {
    const std::pair<const char*, int> refused[] = {
        {"Line 2", 116},  {"Line-2", 117}, {"a b-c", 116},
        {"..\\up", 1980}, {"x/y", 1980},   {"a\x01", 1980},
    };
    window->show();
    // The window stays shown across refusals, so the same open window is typed into again on each
    // pass. A new ScriptedDialogs per pass expects exactly that pass's error.
    for (const auto& [part, text] : refused) {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::Error, shell::LT(text));
        window->E_XML_User->setText(QString::fromLatin1(part));
        window->Btn_OK->click();
        EXPECT_TRUE(dialogs.Done()) << part;
        EXPECT_TRUE(window->isVisible()) << part;
    }
    // An underscore and an empty user part are both accepted. OK closes the window, so it is shown
    // again before each try.
    for (const char* part : {"Line_2", ""}) {
        window->show();
        window->E_XML_User->setText(QString::fromLatin1(part));
        window->Btn_OK->click();
        EXPECT_FALSE(window->isVisible()) << part;
        EXPECT_EQ(window->result(), QDialog::Accepted) << part;
    }
}

TEST_F(ProfinetXmlStep, WritesTheGeneratedNameIntoTheChosenFolder) {
    // The folder must exist, because only the folder of the path picked in the save dialog is
    // used. The name typed there, typed.xml, is replaced by the generated name.
    QDir().mkpath(dir.File(QStringLiteral("elsewhere")));
    // The leftover text contains a space and would be refused. wasCleared proves the step empties
    // the field before showing the window.
    window->E_XML_User->setText(QStringLiteral("left over"));
    ScriptedDialogs dialogs;
    dialogs.Expect_File(Kind::Save, dir.File(QStringLiteral("elsewhere/typed.xml")));
    // The confirmation quotes the generated name and shows the folder with native separators,
    // after a newline and a carriage return.
    dialogs.Expect(TMsgKind::Information,
                   QStringLiteral("The file \"") + k_name +
                       QStringLiteral("\" is created in folder\n\r") +
                       QDir::toNativeSeparators(dir.File(QStringLiteral("elsewhere"))));
    // The answer is posted before the click because the click returns only after the window and
    // all dialogs have finished.
    Answer_Window(QStringLiteral("Line2"));
    Click_Step();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(wasCleared);
    EXPECT_EQ(fix1, "GSDML-V2.31-Korvex-QH31356");
    EXPECT_EQ(fix2, "-20240226.xml");
    EXPECT_EQ(Files_In(QStringLiteral("elsewhere")), QStringList{k_name});
    const QByteArray doc = dir.Read(QStringLiteral("elsewhere/") + k_name);
    // The device ID 12 from Net_Profi.xml appears as the module's ID, which shows the network file
    // was read into the output.
    EXPECT_TRUE(doc.contains("<ModuleItem ID=\"IDM_12\" ModuleIdentNumber=\"0x00000001\">"));
}

TEST_F(ProfinetXmlStep, TheConfirmationShowsInvisibleCharactersByTheirCode) {
    struct Case {
        QString part;
        QString folder;
        QString shownPart;
        QString shownFolder;
    };
    // Zero-width and soft-hyphen characters, a byte-order mark and DEL are each shown in the
    // confirmation as <U+XXXX> with four hex digits. The visible characters around them are left
    // as they are.
    const Case cases[] = {
        {QStringLiteral("Li\u200Bne2"), QStringLiteral("else\u2060where"),
         QStringLiteral("Li<U+200B>ne2"), QStringLiteral("else<U+2060>where")},
        {QStringLiteral("\u00ADLine\uFEFF"), QStringLiteral("out\x7F"),
         QStringLiteral("<U+00AD>Line<U+FEFF>"), QStringLiteral("out<U+007F>")},
    };
    // Both cases run on the same window and main window. Each one gets its own folder, so the file
    // count below sees only its own write.
    for (const Case& c : cases) {
        QDir().mkpath(dir.File(c.folder));
        ScriptedDialogs dialogs;
        dialogs.Expect_File(Kind::Save, dir.File(c.folder + QStringLiteral("/typed.xml")));
        dialogs.Expect(TMsgKind::Information,
                       QStringLiteral("The file \"GSDML-V2.31-Korvex-QH31356_%1-20240226.xml\" is "
                                      "created in folder\n\r%2/%3")
                           .arg(c.shownPart, QDir::toNativeSeparators(dir.Path()), c.shownFolder));
        Answer_Window(c.part);
        Click_Step();
        EXPECT_TRUE(dialogs.Done());
        // Exactly one file is written per case. Replacing the invisible characters with codes
        // applies to the message only, while the write still lands in the folder whose name
        // contains them.
        EXPECT_EQ(Files_In(c.folder).size(), 1);
    }
}

// Two ways to cancel are checked. Cancelling the name window must lead to no save dialog at all,
// and cancelling the save dialog must lead to no write and no confirmation. Afterwards the
// configuration folder must still hold only its input file.
TEST_F(ProfinetXmlStep, CancelInEitherWindowWritesNothing) {
    {
        // No expectations are set, so any dialog shown at all would be unexpected.
        ScriptedDialogs dialogs; // no prompt expected
        Answer_Window(QStringLiteral("Line2"), false);
        Click_Step();
        EXPECT_TRUE(seen);
        EXPECT_TRUE(dialogs.Done());
    }
    {
        ScriptedDialogs dialogs;
        // An empty path returned from the save dialog is how a cancelled save dialog is scripted
        // here.
        dialogs.Expect_File(Kind::Save, QString());
        Answer_Window(QStringLiteral("Line2"));
        Click_Step();
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(Files_In(QStringLiteral("PROJECTS/Plant1")), QStringList{"Net_Profi.xml"});
}

TEST_F(ProfinetXmlStep, RefusedConfigurationShowsTheMessageBeforeTheWindow) {
    // The ID 130 is outside the range 0 to 126 that the expected message states. The step must
    // stop with that message before the name window opens.
    dir.Write(QStringLiteral("PROJECTS/Plant1/Net_Profi.xml"),
              "<NETWORK_PROFIBUS><Device><ID>130</ID><Num_Inp>4</Num_Inp><Num_Out>2</Num_Out>"
              "</Device></NETWORK_PROFIBUS>");
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error,
                   "PROFIBUS slave no. 1: \"ID\" is 130; it must lie between 0 and 126.");
    // Should the window open after all, it is cancelled so that the test ends.
    Answer_Window(QString(), false);
    Click_Step();
    // seen stays false. The window never opened, or it was hidden when the posted callback ran.
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(seen);
    // Runs the still-pending answer callback while the fixture's window exists, so it does not
    // fire in a later event loop.
    QApplication::processEvents();
}

// The save dialog points into a folder that does not exist. The step must show the platform's
// error, skip the confirmation and create no folder.
TEST_F(ProfinetXmlStep, FailedSaveIsReportedWithoutConfirmation) {
    // The message is the platform's own report of the failed save.
    const QString target = dir.File(QStringLiteral("missing/folder/") + k_name);
    QString expected;
    // Calls the same writer on the same target first and takes its message as the expected text,
    // so the test follows the platform's wording instead of copying it.
    ASSERT_FALSE(plat::Write_File_Atomic(target, "x", &expected));
    ScriptedDialogs dialogs;
    dialogs.Expect_File(Kind::Save, dir.File(QStringLiteral("missing/folder/x.xml")));
    dialogs.Expect(TMsgKind::Error, expected);
    Answer_Window(QStringLiteral("Line2"));
    Click_Step();
    EXPECT_TRUE(dialogs.Done());
    EXPECT_FALSE(dir.Exists(QStringLiteral("missing")));
}

// Crea_Gds asks for a save path and writes the GSD text there. The first run checks one module
// line exactly, including padding and CRLF endings. The second run, without pargen.xml, must name
// the configuration folder in its error and write nothing.
TEST_F(ProfinetXmlStep, GsdCommandWritesTheChosenFile) {
    dir.Write(QStringLiteral("PROJECTS/Plant1/pargen.xml"),
              "<Par_Gen><Profi_NB_IN>0</Profi_NB_IN><Profi_NB_OUT>10</Profi_NB_OUT></Par_Gen>");
    {
        ScriptedDialogs dialogs;
        dialogs.Expect_File(Kind::Save, dir.File(QStringLiteral("gw.gsd")));
        main->Crea_Gds();
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_TRUE(dir.Read(QStringLiteral("gw.gsd"))
                    .contains("\r\nModule=\"DO  (PORT1)    \" 0x82,0x09,0x00,0x01\r\n"));
    // Removing pargen.xml is the only change between the two runs, so the refusal comes from its
    // absence.
    QFile::remove(dir.File(QStringLiteral("PROJECTS/Plant1/pargen.xml")));
    {
        ScriptedDialogs dialogs;
        dialogs.Expect_File(Kind::Save, dir.File(QStringLiteral("gw2.gsd")));
        dialogs.Expect(TMsgKind::Error,
                       QStringLiteral("pargen.xml is missing from the configuration folder \"%1\".")
                           .arg(dir.File(QStringLiteral("PROJECTS/Plant1"))));
        main->Crea_Gds();
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_FALSE(dir.Exists(QStringLiteral("gw2.gsd")));
}

TEST_F(ProfinetXmlStep, LanguageChangeReachesTheWindow) {
    // Text 112 is the one Label4 shows. Changing it in the table and calling Change_Language
    // checks that the change is pushed to a window other than the main one. Load_Default_Texts
    // then restores the table for later tests.
    shell::Lang_Texts()[112] = QStringLiteral("Parte utente");
    main->Change_Language();
    EXPECT_EQ(window->Label4->text(), "Parte utente");
    shell::Load_Default_Texts();
}

} // namespace
