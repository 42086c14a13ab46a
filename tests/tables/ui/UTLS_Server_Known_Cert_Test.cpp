// The known-certificate window: ten rows, its file written and read back (line breaks of a
// certificate kept), the Enable box read as the compile reads it, a certificate below an empty
// row refused, Cancel saving nothing.
#include "platform/Dialogs.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "tables/UTLS_Server_Known_Cert_Table.h"
#include "tables/ui/UTLS_Server_Known_Cert.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tables;
using plat::TMsgKind;
using shell::LT;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;

namespace {

class KnownCertWindow : public ::testing::Test {
  protected:
    // Order matters: app state is reset first, then Conf_Dir points at the fresh temporary folder,
    // and only then is Set_Files called, so the file paths it sets up start from that folder;
    // TearDown resets again so no later test inherits this folder.
    void SetUp() override {
        shell::Reset_App_State();
        shell::App().Conf_Dir = conf.Path();
        shell::Set_Files();
    }
    void TearDown() override { shell::Reset_App_State(); }
    // Raw bytes of the window's file in the temporary folder; the tests compare them byte for
    // byte, so spacing, attribute order and the trailing comment all count.
    QByteArray File() const { return conf.Read(QStringLiteral("TLS_Known_Cert.xml")); }
    TempDir conf;
};

TEST_F(KnownCertWindow, NoFileTenEnabledRowsAndAnEmptyList) {
    TFTLS_Server_Known_Cert w;
    EXPECT_EQ(w.windowTitle(), LT(1500));
    EXPECT_EQ(w.ASG->objectName(), QStringLiteral("ASG"));
    // Row 0 is the header row (it holds the column titles checked next), so ten data rows give a
    // count of 11.
    EXPECT_EQ(w.ASG->Row_Count(), 11);
    EXPECT_EQ(w.ASG->Cell(Cert_Col_Certificate, 0), LT(1516));
    EXPECT_EQ(w.ASG->Hint(Cert_Col_Mnemonic, 0), LT(1520));
    w.show();
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(w.ASG->Cell(Cert_Col_N, r), QString::number(r));
        EXPECT_EQ(w.ASG->Cell(Cert_Col_Enable, r), QStringLiteral("Y"));
        EXPECT_TRUE(w.ASG->Cell(Cert_Col_Certificate, r).isEmpty());
    }
    w.Btn_OK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // All ten rows hold the default Enable "Y" and nothing else, yet no row element is written:
    // rows with no certificate and no mnemonic are left out of the file.
    EXPECT_EQ(File(), QByteArray("<TLS_Server_Known_Cert/>\n<!--SW_VERSION = 1.102-->\n"));
}

TEST_F(KnownCertWindow, WritesTheFileAndReadsItBack) {
    TFTLS_Server_Known_Cert w;
    w.show();
    const QString pem =
        QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\r\nAbC=\n-----END CERTIFICATE-----\n");
    // The certificate mixes plain LF with one CR LF; the expected file shows them as &#10; and
    // &#13;&#10; character references, and the reload below compares the cell with pem exactly, so
    // both kinds of break must survive the round trip.
    w.ASG->Set_Cell(Cert_Col_Certificate, 1, pem);
    // The angle brackets must come out escaped as &lt; and &gt; inside the Mnemonic attribute.
    w.ASG->Set_Cell(Cert_Col_Mnemonic, 1, QStringLiteral("client <1>"));
    w.ASG->Set_Cell(Cert_Col_Enable, 2, QStringLiteral("N"));
    // Leading and trailing spaces are kept as typed: the written attribute is " second ", not a
    // trimmed value.
    w.ASG->Set_Cell(Cert_Col_Certificate, 2, QStringLiteral(" second "));
    w.Btn_OK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Streaming File() after the check prints the actual bytes when they differ, which is easier
    // to read than the escaped expectation.
    EXPECT_EQ(File(),
              QByteArray("<TLS_Server_Known_Cert>\n"
                         "    <row Enable=\"Y\" Certificate=\"-----BEGIN CERTIFICATE-----&#10;"
                         "MIIB&#13;&#10;AbC=&#10;-----END CERTIFICATE-----&#10;\" "
                         "Mnemonic=\"client &lt;1&gt;\"/>\n"
                         "    <row Enable=\"N\" Certificate=\" second \" Mnemonic=\"\"/>\n"
                         "</TLS_Server_Known_Cert>\n<!--SW_VERSION = 1.102-->\n"))
        << File().toStdString();
    // Edits then Cancel (confirmed): nothing saved; the next showing reads the file again.
    w.show();
    // This change comes after the save, so Cancel has something to discard and must ask before
    // closing.
    w.ASG->Set_Cell(Cert_Col_Mnemonic, 2, QStringLiteral("edited"));
    {
        ScriptedDialogs dialogs;
        // Answering Yes to LT(971) lets Cancel close the window without writing; the dialog scope
        // checks that exactly this one question was asked.
        dialogs.Expect(TMsgKind::YesNo, LT(971), plat::TMsgResult::Yes);
        w.Btn_Cancel->click();
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_FALSE(w.isVisible());
    // Showing again reloads from the file: row 2's mnemonic is empty again because "edited" was
    // never saved, and row 1 still holds pem with its CR LF.
    w.show();
    EXPECT_EQ(w.ASG->Cell(Cert_Col_Certificate, 1), pem);
    EXPECT_EQ(w.ASG->Cell(Cert_Col_Enable, 1), QStringLiteral("Y"));
    EXPECT_EQ(w.ASG->Cell(Cert_Col_Enable, 2), QStringLiteral("N"));
    EXPECT_TRUE(w.ASG->Cell(Cert_Col_Mnemonic, 2).isEmpty());
}

TEST_F(KnownCertWindow, ACertificateIsEditedOverSeveralLines) {
    TFTLS_Server_Known_Cert w;
    w.show();
    w.activateWindow();
    // The view's row 0 is grid row 1 (model rows are grid rows minus one), and it is 60 pixels
    // high to leave room for several certificate lines.
    EXPECT_EQ(w.ASG->rowHeight(0), 60);
    // Row 2 gets CR LF text set directly; opening its editor and leaving it without typing must
    // not rewrite the breaks as LF.
    const QString crlf = QStringLiteral("-----BEGIN-----\r\nAbC=\r\n-----END-----");
    w.ASG->Set_Cell(Cert_Col_Certificate, 2, crlf);
    struct Case {
        int row;
        const char* typed; // "|" stands for the Enter key
        QString expected;
    };
    // Case 1 types three lines with Enter between them; the expected value joins them with LF
    // alone, so Enter inside the editor inserts a line break rather than ending the edit.
    const Case cases[] = {
        {1, "-----BEGIN-----|AbC=|-----END-----",
         QStringLiteral("-----BEGIN-----\nAbC=\n-----END-----")},
        {2, "", crlf}, // opened and left untouched: CR LF kept
    };
    for (const Case& c : cases) {
        // Model rows start at 0 while the first data row is grid row 1, hence c.row - 1.
        const QModelIndex index = w.ASG->model()->index(c.row - 1, Cert_Col_Certificate);
        w.ASG->setCurrentIndex(index);
        w.ASG->edit(index);
        // ASSERT ends the test here if editing did not open a multi-line QPlainTextEdit, since the
        // key clicks below need it.
        auto* editor = w.ASG->findChild<QPlainTextEdit*>();
        ASSERT_NE(editor, nullptr) << c.row;
        for (const char* p = c.typed; *p; ++p) {
            if (*p == '|')
                QTest::keyClick(editor, Qt::Key_Return);
            else
                QTest::keyClick(editor, *p);
        }
        // While the editor is still open the cell keeps its old value: empty for row 1, the preset
        // CR LF text for row 2.
        EXPECT_EQ(w.ASG->Cell(Cert_Col_Certificate, c.row), c.row == 2 ? crlf : QString())
            << "committed before leaving the editor, row " << c.row;
        // Tab leaves the editor, and only then is its text committed to the cell.
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(w.ASG->Cell(Cert_Col_Certificate, c.row), c.expected) << c.row;
    }
}

// From these five cases: "y" and "yes" read as Y, a missing Enable reads as Y, and both "N" and "
// n " (padded, lower case) read as N.
TEST_F(KnownCertWindow, EnableReadsAsTheCompileReadsIt) {
    conf.Write(QStringLiteral("TLS_Known_Cert.xml"),
               "<TLS_Server_Known_Cert>"
               "<row Enable=\"y\" Certificate=\"a\"/><row Certificate=\"b\"/>"
               "<row Enable=\"N\" Certificate=\"c\"/><row Enable=\" n \" Certificate=\"d\"/>"
               "<row Enable=\"yes\" Certificate=\"e\" Mnemonic=\"m\"/>"
               "</TLS_Server_Known_Cert>");
    TFTLS_Server_Known_Cert w;
    w.show();
    const char* expected[] = {"Y", "Y", "N", "N", "Y"};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(w.ASG->Cell(Cert_Col_Enable, r), QString::fromLatin1(expected[r - 1])) << r;
    // Mnemonic is taken when present (row 5) and left empty when the attribute is absent (row 1).
    EXPECT_EQ(w.ASG->Cell(Cert_Col_Mnemonic, 5), QStringLiteral("m"));
    EXPECT_TRUE(w.ASG->Cell(Cert_Col_Mnemonic, 1).isEmpty());
}

// The row buttons use the check-box row helpers: their paste texts are 1600 to 1602, told apart
// here from the plain ones (1011 to 1013), whose English wording is the same.
class KnownCertRows : public KnownCertWindow {
  protected:
    // The base SetUp runs first so the tags are added to the freshly loaded texts; LT(n) in the
    // expectations then resolves to the tagged text, and TearDown reloads the default texts so the
    // tag does not leak into later tests.
    void SetUp() override {
        KnownCertWindow::SetUp();
        for (int n : {1600, 1601, 1602})
            shell::Lang_Texts()[n] = QStringLiteral("[check-box grid] ") + LT(n);
    }
    void TearDown() override {
        shell::Load_Default_Texts();
        KnownCertWindow::TearDown();
    }
    // Sets the three editable cells of one row; column N keeps the number the grid gave it.
    void Row(TFTLS_Server_Known_Cert& w, int row, const char* enable, const char* cert,
             const char* name) {
        w.ASG->Set_Cell(Cert_Col_Enable, row, QString::fromLatin1(enable));
        w.ASG->Set_Cell(Cert_Col_Certificate, row, QString::fromLatin1(cert));
        w.ASG->Set_Cell(Cert_Col_Mnemonic, row, QString::fromLatin1(name));
    }
    // Columns 0 to 3 in order, which the expected lists read as N, Enable, Certificate, Mnemonic.
    QStringList Cells(TFTLS_Server_Known_Cert& w, int row) {
        QStringList out;
        for (int c = 0; c < 4; ++c)
            out << w.ASG->Cell(c, row);
        return out;
    }
};

// Nothing has been copied since the window was shown, so Paste shows the error LT(1602) instead of
// asking anything.
TEST_F(KnownCertRows, PasteBeforeAnyCopyIsRefused) {
    TFTLS_Server_Known_Cert w;
    w.show();
    ScriptedDialogs dialogs;
    dialogs.Expect(TMsgKind::Error, LT(1602));
    // Arguments are column then row, as in Set_Cell: column 2, row 1.
    w.ASG->Set_Current_Cell(2, 1);
    w.Btn_PasteRow->click();
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(KnownCertRows, RowsMoveWithTheCheckBoxHelpers) {
    TFTLS_Server_Known_Cert w;
    w.show();
    Row(w, 1, "N", "first", "a");
    Row(w, 2, "Y", "second", "b");
    // Copy row 1, paste over the used row 2: the check-box question.
    w.ASG->Set_Current_Cell(Cert_Col_Certificate, 1);
    w.Btn_CopyRow->click();
    w.ASG->Set_Current_Cell(Cert_Col_Certificate, 2);
    {
        ScriptedDialogs dialogs;
        // Pasting over a row that already holds data asks LT(1600); Yes lets the paste go ahead.
        dialogs.Expect(TMsgKind::YesNo, LT(1600), plat::TMsgResult::Yes);
        w.Btn_PasteRow->click();
        EXPECT_TRUE(dialogs.Done());
    }
    // Row 2 now carries row 1's Enable, certificate and mnemonic but keeps its own number 2.
    EXPECT_EQ(Cells(w, 2), (QStringList{"2", "N", "first", "a"}));
    // A row of blanks counts as used in a check-box grid.
    w.ASG->Set_Cell(Cert_Col_Mnemonic, 4, QStringLiteral(" "));
    w.ASG->Set_Current_Cell(Cert_Col_Certificate, 4);
    {
        ScriptedDialogs dialogs;
        dialogs.Expect(TMsgKind::YesNo, LT(1600), plat::TMsgResult::No);
        w.Btn_PasteRow->click();
        EXPECT_TRUE(dialogs.Done());
    }
    EXPECT_EQ(Cells(w, 4), (QStringList{"4", "Y", "", " "}));
    // Insert gives the new row a checked box; Delete moves the rows up and the blank last row
    // is checked too.
    w.ASG->Set_Current_Cell(Cert_Col_Certificate, 1);
    // Insert at row 1 pushes every row down one: the new row 1 is blank with Enable "Y", and the
    // old row 1 (N, first, a) becomes row 2.
    w.Btn_InsRow->click();
    EXPECT_EQ(Cells(w, 1), (QStringList{"1", "Y", "", ""}));
    EXPECT_EQ(Cells(w, 2), (QStringList{"2", "N", "first", "a"}));
    // Row 10 is unchecked before Delete, so the check below shows that the new blank last row gets
    // "Y" rather than keeping this "N".
    w.ASG->Set_Cell(Cert_Col_Enable, 10, QStringLiteral("N"));
    {
        ScriptedDialogs dialogs;
        // The delete question is LT(1521) followed by the row number, here "1".
        dialogs.Expect(TMsgKind::YesNo, LT(1521) + "1", plat::TMsgResult::Yes);
        w.Btn_DelRow->click();
        EXPECT_TRUE(dialogs.Done());
    }
    // Deleting the inserted row moves the old row 1 back up to row 1.
    EXPECT_EQ(Cells(w, 1), (QStringList{"1", "N", "first", "a"}));
    EXPECT_EQ(Cells(w, 10), (QStringList{"10", "Y", "", ""}));
}

} // namespace
