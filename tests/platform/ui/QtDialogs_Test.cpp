/*
 * Checks that, once Install_Qt_Dialogs has run, Show_Message opens a real QMessageBox whose icon,
 * buttons, text and caption match the message kind, and that the button pressed comes back as the
 * matching result. Each parameter case queues a zero-delay timer before calling Show_Message. The
 * timer fires inside the box's modal loop, records what the box shows, then clicks the case's
 * button, which closes the box and lets the call return. The fixture keeps the message and
 * file-dialog sinks that were set before and puts them back afterwards, and it resets the URL
 * opener to an empty one.
 */
#include "platform/Browser.h"
#include "platform/Dialogs.h"
#include "platform/ui/QtDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct BoxCase {
    plat::TMsgKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    plat::TMsgResult expected;
};

// Lets gtest print a case as its kind and expected answer. The names are indexed by the enum's
// value, so their order has to follow TMsgResult: Ok, Yes, No, Cancel.
void PrintTo(const BoxCase& c, std::ostream* os) {
    const char* const answers[] = {"Ok", "Yes", "No", "Cancel"};
    *os << testing_support::Kind_Name(c.kind) << ", answered " << answers[int(c.expected)];
}

class QtDialogsTest : public ::testing::TestWithParam<BoxCase> {
  protected:
    void SetUp() override {
        // Each setter hands back the sink it replaces, and that sink is kept here so TearDown can
        // restore it.
        oldMessages = plat::Set_Message_Sink(nullptr);
        oldFiles = plat::Set_File_Dialog_Sink(nullptr);
        plat::Install_Qt_Dialogs();
    }
    void TearDown() override {
        plat::Set_Message_Sink(oldMessages);
        plat::Set_File_Dialog_Sink(oldFiles);
        plat::Set_Url_Opener({});
    }
    plat::IMessageSink* oldMessages = nullptr;
    plat::IFileDialogSink* oldFiles = nullptr;
};

TEST_P(QtDialogsTest, ShowsTheBoxOfTheKindAndReturnsTheAnswer) {
    const BoxCase& c = GetParam();
    bool seen = false;
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // A zero-delay timer only fires once an event loop runs, here the modal loop inside
    // Show_Message, so the box is up by then. If no modal box is active, seen stays false and the
    // ASSERT below fails.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = true;
        text = box->text();
        caption = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        // The click closes the box and ends its loop, so Show_Message can return the answer mapped
        // from this button.
        box->button(c.press)->click();
    });
    EXPECT_EQ(
        plat::Show_Message(c.kind, QStringLiteral("Text of the box"), QStringLiteral("Caption")),
        c.expected);
    ASSERT_TRUE(seen);
    EXPECT_EQ(text, QStringLiteral("Text of the box"));
    EXPECT_EQ(caption, QStringLiteral("Caption"));
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(buttons, c.buttons);
}

// The two YesNo rows press different buttons, so both answers are checked. The four one-button
// kinds differ only in their icon.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QtDialogsTest,
    ::testing::Values(BoxCase{plat::TMsgKind::Error, QMessageBox::Critical, QMessageBox::Ok,
                              QMessageBox::Ok, plat::TMsgResult::Ok},
                      BoxCase{plat::TMsgKind::Warning, QMessageBox::Warning, QMessageBox::Ok,
                              QMessageBox::Ok, plat::TMsgResult::Ok},
                      BoxCase{plat::TMsgKind::Information, QMessageBox::Information,
                              QMessageBox::Ok, QMessageBox::Ok, plat::TMsgResult::Ok},
                      BoxCase{plat::TMsgKind::Plain, QMessageBox::NoIcon, QMessageBox::Ok,
                              QMessageBox::Ok, plat::TMsgResult::Ok},
                      BoxCase{plat::TMsgKind::YesNo, QMessageBox::Question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                              plat::TMsgResult::No},
                      BoxCase{plat::TMsgKind::YesNo, QMessageBox::Question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                              plat::TMsgResult::Yes},
                      BoxCase{plat::TMsgKind::YesNoCancel, QMessageBox::Question,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                              QMessageBox::Cancel, plat::TMsgResult::Cancel}));

} // namespace
