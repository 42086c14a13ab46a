// The slave editor window and its dialogs, offscreen.
#include "Editor_Script.h"
#include "profibus/ui/UAddModule.h"
#include "profibus/ui/UAddUsrPrm.h"
#include "profibus/ui/UMoveModule.h"
#include "profibus/ui/UProfi_Dev.h"
#include "profibus/ui/UProfi_Dev_Frame.h"
#include "shell/Device_Type.h"
#include "shell/ULanguage.h"
#include "support/ScriptedDialogs.h"
#include "tools/Window_Walk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace profibus;
using plat::TMsgKind;
using testing_support::Dialog_Script;
using testing_support::ScriptedDialogs;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(PLENDOR_FIXTURES_DIR "/slave_editor/") + QString::fromLatin1(name);
}

QStringList Column(const QTableWidget* g, int col) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << Cell_Text(g, r, col);
    return out;
}

// Sets the model's file and the new-device flag before show(), since the checks that follow read
// fields and grids right after showing; a later test sets New_Dev to 0 with a preset slot list
// instead. Calling it again on a window already shown reopens the same fixture.
void Open(TFProfi_Dev& w, const char* name) {
    w.M.File_GSD = Fixture(name);
    w.M.New_Dev = 1;
    w.show();
}

} // namespace

// The device type is set before the window is built; the device type test further down shows that
// different types hide different fields.
TEST(Slave_Editor_Window, Show_Fills_Identity_And_Grids) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    Open(w, "slot_limits.gsd");
    EXPECT_EQ(w.E_ID->text(), QStringLiteral("1"));
    EXPECT_EQ(w.L_Max_Input->text(), QStringLiteral("10"));
    EXPECT_EQ(w.L_Max_Module->text(), QStringLiteral("4"));
    EXPECT_EQ(w.L_Input->text(), QStringLiteral("0"));
    // slot_limits.gsd offers seven modules; column 0 holds the name and column 1 the byte count.
    EXPECT_EQ(w.ASG_Ava->rowCount(), 7);
    EXPECT_EQ(Cell_Text(w.ASG_Ava, 0, 0), QStringLiteral("In 8"));
    EXPECT_EQ(Cell_Text(w.ASG_Ava, 0, 1), QStringLiteral("8"));
    EXPECT_EQ(w.ASG_Sel->rowCount(), 1); // an empty list keeps one empty row
    EXPECT_EQ(Cell_Text(w.ASG_Sel, 0, 0), QString());
    EXPECT_TRUE(w.CB_En_Sync->isEnabled());
    EXPECT_FALSE(w.CB_En_Freeze->isEnabled()); // the file has no freeze mode
    // With no manual parameter bytes, the length label is text 263 followed by 0 and the data
    // label is text 264 followed by nothing. The parameter test shows both after three bytes are
    // added.
    EXPECT_EQ(w.L_Len_PRM_Man1->text(), shell::LT(263) + QStringLiteral("0"));
    EXPECT_EQ(w.L_PRM_Man1->text(), shell::LT(264));
    EXPECT_TRUE(w.E_ID_Modbus->isVisibleTo(&w));

    w.ASG_AvaClick(4); // "Out 4": 0x23
    // The clicked module's identifier byte appears as two hex digits in column 1 of the
    // configuration grid's first row. Column 2 stays empty because this module has a single byte.
    EXPECT_EQ(Cell_Text(w.ASG_Conf, 0, 1), QStringLiteral("23"));
    EXPECT_EQ(Cell_Text(w.ASG_Conf, 0, 2), QString());

    // The status shapes sit on the third page, and their colours are read through the fillColor
    // property.
    w.AdvPageControl1->setCurrentWidget(w.AdvTabSheet3);
    EXPECT_EQ(w.S_Sync->property("fillColor").value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(w.S_Freeze->property("fillColor").value<QColor>(), QColor(255, 0, 0));
    // Closes the window before it goes out of scope.
    w.reject();
}

TEST(Slave_Editor_Window, Insert_Messages_And_Read_From_Device_Lock) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    Open(w, "slot_limits.gsd");
    w.ASG_Ava->setCurrentCell(6, 0); // "Prm In 4" after "In 8": two messages
    {
        // For the scope of this block, ScriptedDialogs answers the window's messages against the
        // listed expectations. Here only error 1146 is expected.
        ScriptedDialogs d;
        d.Expect(TMsgKind::Error, shell::LT(1146));
        w.SpeedButton3Click();
    }
    w.ASG_Ava->setCurrentCell(0, 0);
    // Row 0 ("In 8") goes in without a message, so the first slot and the input count become 8.
    w.SpeedButton3Click();
    EXPECT_EQ(Column(w.ASG_Sel, 1), QStringList{QStringLiteral("In 8")});
    EXPECT_EQ(w.L_Input->text(), QStringLiteral("8"));
    w.ASG_Ava->setCurrentCell(6, 0);
    {
        ScriptedDialogs d;
        // With In 8 already placed, the same two-message module now raises two errors in order,
        // 328 and then 1146, and nothing is inserted.
        d.Expect(TMsgKind::Error, shell::LT(328)).Expect(TMsgKind::Error, shell::LT(1146));
        w.SpeedButton3Click();
    }
    EXPECT_EQ(w.ASG_Sel->rowCount(), 1);

    // Ticking the read option disables the insert and delete buttons; unticking it below enables
    // insert again.
    w.CB_Read_Mod_Conf->click();
    EXPECT_FALSE(w.SpeedButton3->isEnabled());
    EXPECT_FALSE(w.SpeedButton4->isEnabled());
    // The double click in the module list still inserts.
    w.ASG_Ava->setCurrentCell(1, 0);
    // The signal is emitted directly, so the slot runs without any need for widget geometry or a
    // real mouse.
    emit w.ASG_Ava->cellDoubleClicked(1, 0);
    EXPECT_EQ(Column(w.ASG_Sel, 1), (QStringList{"In 8", "In 2"}));
    w.CB_Read_Mod_Conf->click();
    EXPECT_TRUE(w.SpeedButton3->isEnabled());

    {
        ScriptedDialogs d;
        d.Expect(TMsgKind::Error, shell::LT(328));
        w.SpeedButton1Click(); // In 8, In 2, then In 3 refused
    }
    // Once insert-all has run, two slots remain, numbered from 1 in column 0.
    EXPECT_EQ(Column(w.ASG_Sel, 0), (QStringList{"1", "2"}));
    w.reject();
}

// Answers every message and notes how many slots the slot list showed at that moment.
class Slot_Count_Sink : public plat::IMessageSink {
  public:
    // Installs itself as the message sink and keeps the sink it replaces. The destructor puts that
    // one back, so sinks nest by scope and must be destroyed in reverse order.
    explicit Slot_Count_Sink(const QTableWidget* list)
        : list_(list), previous_(plat::Set_Message_Sink(this)) {}
    ~Slot_Count_Sink() override { plat::Set_Message_Sink(previous_); }
    plat::TMsgResult Show(TMsgKind, const QString& text, const QString&) override {
        // Records each message as "text: count", using the watched list's row count at the moment
        // the message is shown.
        seen << QStringLiteral("%1: %2").arg(text).arg(list_->rowCount());
        // Every message is answered Ok, so no message blocks the window.
        return plat::TMsgResult::Ok;
    }
    QStringList seen;

  private:
    const QTableWidget* list_;
    plat::IMessageSink* previous_;
};

TEST(Slave_Editor_Window, Insert_All_Shows_The_Inserted_Slots_Before_Its_Refusal) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    Open(w, "slot_limits.gsd");
    // The sink is built after Open, so it watches the slot list of the filled window.
    Slot_Count_Sink sink(w.ASG_Sel);
    // The real button is found by object name and clicked, so the connected slot runs just as it
    // would from the UI.
    w.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
    // Exactly one message, 328, is seen, and the list already held two rows at that moment. The
    // inserted slots are therefore shown before the refusal is raised.
    EXPECT_EQ(sink.seen, QStringList{shell::LT(328) + QStringLiteral(": 2")});
    EXPECT_EQ(Column(w.ASG_Sel, 1), (QStringList{"In 8", "In 2"}));
}

// The lists stay under the mouse however long the identity texts grow, and what they show
// can be read: module names, the whole configuration row, the move buttons' faces.
TEST(Slave_Editor_Window, Layout_Stays_Put_And_Shows_Its_Lists_Whole) {
    shell::Set_Device_Type(2);
    TFProfi_Dev w;
    Open(w, "slot_limits.gsd");
    // Lets pending layout run before any geometry is read.
    QApplication::processEvents();
    // Maps a list's origin into window coordinates, so a move inside any parent widget changes the
    // rectangle.
    auto place = [&w](const QWidget* list) {
        return QRect(list->mapTo(&w, QPoint(0, 0)), list->size());
    };
    const QRect sel = place(w.ASG_Sel);
    const QRect ava = place(w.ASG_Ava);
    EXPECT_GE(sel.height(), 150);
    EXPECT_GE(ava.height(), 150);

    // Builds 200 byte texts, each "0x" plus two lowercase hex digits; i % 256 never wraps below
    // 200. Joined, they make a very long parameter label that stresses the layout.
    QStringList bytes;
    for (int i = 0; i < 200; ++i)
        bytes << QStringLiteral("0x%1").arg(i % 256, 2, 16, QLatin1Char('0'));
    w.ASG_Ava->setCurrentCell(0, 0);
    // One module is inserted so that row 0 of the slot list has an item, which the tooltip check
    // below reads.
    w.SpeedButton3Click();
    w.L_Prm_Data1->setText(shell::LT(217) + bytes.join(QStringLiteral(", ")));
    // A file name of 120 characters plus ".gsd" stretches the identity text as well.
    w.L_GSD_File_Name1->setText(shell::LT(978) + QString(120, QLatin1Char('g')) + ".gsd");
    QApplication::processEvents();
    // Both lists must keep their exact position and size after the long texts.
    EXPECT_EQ(place(w.ASG_Sel), sel);
    EXPECT_EQ(place(w.ASG_Ava), ava);

    // Both lists stand side by side in the window's width: a short module name fits its Name
    // column, and the cell carries the whole name as a tooltip.
    const QString name = QStringLiteral("16 Bytes Input");
    // The Name column must be wide enough for the text's pixel advance plus 8 pixels of slack.
    const int needed = w.ASG_Sel->fontMetrics().horizontalAdvance(name) + 8;
    EXPECT_GE(w.ASG_Sel->columnWidth(1), needed);
    EXPECT_GE(w.ASG_Ava->columnWidth(0), needed);
    EXPECT_EQ(w.ASG_Sel->item(0, 1)->toolTip(), w.ASG_Sel->item(0, 1)->text());

    // The configuration grid shows its one row whole, above its scroll bar.
    const QTableWidget* conf = w.ASG_Conf;
    // The bottom edge of row 0 must lie within the viewport's height, so no part of the row hides
    // under the horizontal scroll bar.
    EXPECT_LE(conf->rowViewportPosition(0) + conf->rowHeight(0), conf->viewport()->height());

    QApplication::processEvents();
    // Each move button passes if it shows an arrow (an arrow type is set and the style is not
    // text-only) or has a non-empty text. Its object name labels any failure.
    for (const QToolButton* b : {w.SB_Move_Over, w.SB_Move_Below}) {
        const bool arrow =
            b->arrowType() != Qt::NoArrow && b->toolButtonStyle() != Qt::ToolButtonTextOnly;
        EXPECT_TRUE(arrow || !b->text().isEmpty()) << b->objectName().toStdString();
    }
}

// Filled with modules named as long as real devices name them, more than the lists show at
// once: on every page every column of every list shows whole (also beside the scroll bar the
// rows bring), and on the Module Parameters page a module or parameter name that its column
// cannot show whole is whole in the cell's tooltip.
TEST(Slave_Editor_Window, Filled_Lists_Show_Every_Column_And_Every_Name) {
    // The application font is saved because Use_Desktop_Font replaces it. It is restored only
    // after the inner block has destroyed the window.
    const QFont font = QApplication::font();
    window_walk::Use_Desktop_Font();
    shell::Set_Device_Type(2);
    {
        TFProfi_Dev w;
        Open(w, "long_names.gsd");
        {
            // The scope expects no message, so insert-all must place all twelve modules silently.
            ScriptedDialogs none;
            w.SpeedButton1Click(); // all twelve modules
        }
        // ASSERT stops the test here, because the steps below index rows that only exist with
        // twelve slots.
        ASSERT_EQ(w.ASG_Sel->rowCount(), 12);
        // Slot row 1 is selected on the Module Parameters page so its parameter grids fill, then
        // the first page is shown again for the walk.
        w.AdvPageControl1->setCurrentWidget(w.AdvTabSheet2);
        w.ACG_Sel_Prm->setCurrentCell(1, 0);
        emit w.ACG_Sel_Prm->cellClicked(1, 0); // the module with a parameter
        w.AdvPageControl1->setCurrentWidget(w.AdvTabSheet1);
        QApplication::processEvents();
        // Twelve rows exceed the visible area, so the vertical scroll bar shows. The walk
        // therefore also covers columns next to it.
        EXPECT_TRUE(w.ASG_Sel->verticalScrollBar()->isVisible());
        // Every clipped caption the walk finds becomes a separate failure, tagged with the name
        // the walk passes for the current view.
        window_walk::For_Each_View(&w, [&](const QString& page) {
            for (const QString& c : window_walk::Clipped_Captions(&w))
                ADD_FAILURE() << page.toStdString() << ": " << c.toStdString();
        });

        // Returns to the Module Parameters page and reselects slot row 1 before its grids are
        // read.
        w.AdvPageControl1->setCurrentWidget(w.AdvTabSheet2);
        w.ACG_Sel_Prm->setCurrentCell(1, 0);
        emit w.ACG_Sel_Prm->cellClicked(1, 0);
        QApplication::processEvents();
        // Allows one focus-frame margin plus one pixel on each side; with a metric of 1 the margin
        // is 4. A cell whose text plus margin fits its column is skipped. Any other cell must
        // carry the full text as its tooltip.
        auto readable = [](const QTableWidget* g, int col) {
            const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            for (int r = 0; r < g->rowCount(); ++r) {
                const QString t = Cell_Text(g, r, col);
                if (g->fontMetrics().horizontalAdvance(t) + margin <= g->columnWidth(col)) continue;
                EXPECT_EQ(g->item(r, col)->toolTip(), t)
                    << g->objectName().toStdString() << " row " << r << ": " << t.toStdString();
            }
        };
        // The long parameter name must reach column 2 unchanged.
        EXPECT_EQ(Cell_Text(w.ACG_Prm_Module, 0, 2),
                  QStringLiteral("Diagnosis of the channel wire break"));
        readable(w.ACG_Sel_Prm, 1);
        readable(w.ACG_Prm_Module, 2);
        readable(w.ACG_Prm_Values, 1);
        w.reject();
    }
    QApplication::setFont(font);
}

// Cancel and Escape drop the edits of the showing only after text 971 was answered Yes.
TEST(Slave_Editor_Window, Cancel_And_Escape_Ask_Only_After_A_Change) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    Open(w, "slot_limits.gsd");
    {
        ScriptedDialogs d; // nothing asked
        // Escape on an untouched window closes it without asking.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(d.Done());
    }
    EXPECT_FALSE(w.isVisible());

    // Each case is one kind of edit, reached through the widget's object name the way a user would
    // reach it.
    struct Change {
        const char* what;
        std::function<void(TFProfi_Dev&)> apply;
    };
    const Change changes[] = {
        {"ID typed",
         [](TFProfi_Dev& e) { QTest::keyClicks(e.findChild<QLineEdit*>("E_ID"), "2"); }},
        {"option ticked", [](TFProfi_Dev& e) { e.findChild<QCheckBox*>("CB_En_Sync")->click(); }},
        {"module inserted",
         [](TFProfi_Dev& e) {
             e.ASG_Ava->setCurrentCell(0, 0);
             e.findChild<QToolButton*>("SpeedButton3")->click();
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Each case reopens the fixture on the same window before applying its change.
        Open(w, "slot_limits.gsd");
        c.apply(w);
        {
            ScriptedDialogs d;
            // Answering No to 971 keeps the window open with the edit still in place.
            d.Expect(TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::No);
            QTest::keyClick(&w, Qt::Key_Escape);
            EXPECT_TRUE(d.Done());
        }
        EXPECT_TRUE(w.isVisible());
        {
            ScriptedDialogs d;
            // Answering Yes, this time through the Cancel button, closes the window with the
            // Rejected result.
            d.Expect(TMsgKind::YesNo, shell::LT(971), plat::TMsgResult::Yes);
            w.findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click();
            EXPECT_TRUE(d.Done());
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
}

TEST(Slave_Editor_Window, Manual_Module_And_Moves_Through_Dialogs) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    Open(w, "five_modules.gsd");
    // Slot 1 is the GSD module "Out A", so both GSD and manual slots are present.
    w.ASG_Ava->setCurrentCell(0, 0);
    w.SpeedButton3Click();

    QStringList captions;
    QStringList names_offered;
    QList<int> results_after_refusal; // the add dialog's result after each refused OK
    QList<int> positions_offered;     // the move dialog's count of positions and current one
    // The callback handles the window's modal dialogs, and its return value serves as the dialog's
    // result; the Rejected fallback covers any other dialog.
    Dialog_Script script(4, [&](QDialog* d) { // two new manual modules, one move, one edit
        if (auto* a = qobject_cast<TFAddModule*>(d)) {
            captions << a->windowTitle();
            names_offered << a->E_Desc_Mod->text();
            // Each module typed here is named "Hand N", where N counts the add dialogs seen so
            // far: 1 and 2 for the new ones, 3 for the edit.
            a->E_Desc_Mod->setText(QStringLiteral("Hand %1").arg(captions.size()));
            // 17 identifier bytes are too many for one identifier: refused with 366, then
            // corrected to one byte.
            for (int k = 0; k < 17; ++k)
                Set_Hex_Cell_Text(a->ASG_Add_Mod, k, QStringLiteral("10"));
            {
                ScriptedDialogs msg;
                msg.Expect(TMsgKind::Error, shell::LT(366));
                // A refused OK keeps the add dialog open, and its result at that moment is
                // recorded.
                a->bitbtn1Click();
            }
            results_after_refusal << a->result();
            // Cells 1 to 16 are cleared so only byte 0 remains. The padded lowercase " 2f " still
            // reads as 0x2F, as the 16 bytes in the slot list show.
            for (int k = 1; k < 17; ++k)
                Set_Hex_Cell_Text(a->ASG_Add_Mod, k, QString());
            Set_Hex_Cell_Text(a->ASG_Add_Mod, 0, QStringLiteral(" 2f "));
            a->bitbtn1Click();
            return a->result();
        }
        if (auto* m = qobject_cast<TFMoveModule*>(d)) {
            // For the third of three slots, the move dialog offers 3 positions with index 2
            // current. Index 0 moves the slot to the top.
            positions_offered << m->CB_Pos->count() << m->CB_Pos->currentIndex();
            m->CB_Pos->setCurrentIndex(0);
            return int(QDialog::Accepted);
        }
        ADD_FAILURE() << "unexpected dialog";
        return int(QDialog::Rejected);
    });
    w.SpeedButton5Click();
    w.SpeedButton5Click();
    EXPECT_EQ(captions, (QStringList{shell::LT(344), shell::LT(344)}));
    // The first add dialog offers text 345 as the name; the second offers "Hand 1", the name typed
    // last.
    EXPECT_EQ(names_offered, (QStringList{shell::LT(345), QStringLiteral("Hand 1")}));
    EXPECT_EQ(Column(w.ASG_Sel, 1), (QStringList{"Out A", "Hand 1", "Hand 2"}));
    EXPECT_EQ(Cell_Text(w.ASG_Sel, 1, 3), QStringLiteral("16")); // 0x2F: 16 output bytes

    w.ASG_Sel->setCurrentCell(2, 0);
    w.MovesModuleinPosition1Click();
    EXPECT_EQ(positions_offered, (QList<int>{3, 2}));
    // Hand 2 moved to the top, and the selection followed it to row 0.
    EXPECT_EQ(Column(w.ASG_Sel, 1), (QStringList{"Hand 2", "Out A", "Hand 1"}));
    EXPECT_EQ(w.ASG_Sel->currentRow(), 0);
    w.MovesModuleOver1Click(); // slot 1 up: nothing
    // Moving down swaps the slot with the next one, and the selection follows to row 1.
    w.MovesModuleBelow1Click();
    EXPECT_EQ(Column(w.ASG_Sel, 1), (QStringList{"Out A", "Hand 2", "Hand 1"}));
    EXPECT_EQ(w.ASG_Sel->currentRow(), 1);
    w.ASG_Sel->setCurrentCell(2, 0);
    w.MovesModuleBelow1Click(); // last slot down: nothing
    EXPECT_EQ(Column(w.ASG_Sel, 1), (QStringList{"Out A", "Hand 2", "Hand 1"}));

    // Editing: a GSD slot opens nothing; a manual slot opens the dialog with its bytes.
    w.ASG_SelDblClickCell(0, 1);
    // A double click on a GSD slot opens no dialog, so the caption count stays at two.
    EXPECT_EQ(captions.size(), 2);
    w.ASG_SelDblClickCell(1, 1);
    // Editing uses caption 346 instead of 344.
    EXPECT_EQ(captions.last(), shell::LT(346));
    // All three add dialogs, the edit among them, were refused once before they accepted.
    EXPECT_EQ(results_after_refusal, QList<int>(3, QDialog::Rejected));
    // The edited slot is renamed to Hand 3 in place.
    EXPECT_EQ(Column(w.ASG_Sel, 1), (QStringList{"Out A", "Hand 3", "Hand 1"}));

    w.ASG_Sel->setCurrentCell(0, 0);
    // SpeedButton4 deletes the current slot.
    w.SpeedButton4Click();
    EXPECT_EQ(Column(w.ASG_Sel, 1), (QStringList{"Hand 3", "Hand 1"}));
    // SpeedButton2 removes all slots, leaving the one empty row.
    w.SpeedButton2Click();
    EXPECT_EQ(w.ASG_Sel->rowCount(), 1);
    EXPECT_EQ(Cell_Text(w.ASG_Sel, 0, 1), QString());
    w.reject();
}

TEST(Slave_Editor_Window, Editing_A_Long_Manual_Slot_Fills_Both_Rows) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    // A manual slot with 17 configuration bytes, 0xA0 to 0xB0, is preset in the model. With
    // New_Dev set to 0, the window shows this slot, as the check after show() confirms.
    TModulo hand{Manual_Module_Ref, QStringLiteral("Long"), 17, {}};
    for (int k = 0; k < 17; ++k)
        hand.Data_Conf_Mod[k] = static_cast<uint8_t>(0xA0 + k);
    w.M.List_Mod_Sel = {hand};
    // The one slot gets an empty parameter record alongside it.
    w.M.Lista_Prm_Data_Mod = {TModulo_Prm_Data{}};
    w.M.File_GSD = Fixture("five_modules.gsd");
    w.M.New_Dev = 0;
    w.show();
    ASSERT_EQ(Cell_Text(w.ASG_Sel, 0, 1), QStringLiteral("Long"));
    // The name, the last byte of the first row and the first two cells of the second row.
    QStringList shown;
    {
        Dialog_Script script([&](QDialog* d) {
            auto* a = qobject_cast<TFAddModule*>(d);
            if (!a) return int(QDialog::Rejected);
            shown = QStringList{a->E_Desc_Mod->text(), Cell_Text(a->ASG_Add_Mod, 0, 16),
                                Cell_Text(a->ASG_Add_Mod, 1, 1), Cell_Text(a->ASG_Add_Mod, 1, 2)};
            return int(QDialog::Rejected);
        });
        w.ASG_SelDblClickCell(0, 0);
    }
    // Byte k sits in row k / 16, column k % 16 + 1. Byte 15 (0xAF) goes to row 0, column 16; byte
    // 16 (0xB0) goes to row 1, column 1; column 2 is left empty.
    EXPECT_EQ(shown, (QStringList{"Long", "AF", "B0", ""}));
    // The rejected dialog leaves the slot's length at 17.
    EXPECT_EQ(w.M.Slot(0).Len_Config, 17); // cancelled: unchanged
    w.reject();
}

// A module name typed or pasted into the dialog takes at most 4,096 characters, the most a
// name of the network file may hold: the slot gets the first 4,096 of a longer one.
TEST(Slave_Editor_Window, A_Manual_Module_Name_Takes_At_Most_4096_Characters) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    Open(w, "five_modules.gsd");
    // The pasted text is 4090 'p' characters plus ten digits, 4100 characters in all. A limit of
    // 4096 keeps the 'p's and "012345".
    const QString pasted = QString(4090, QLatin1Char('p')) + QStringLiteral("0123456789");
    int max_length = 0;
    {
        Dialog_Script script([&](QDialog* d) {
            auto* a = qobject_cast<TFAddModule*>(d);
            if (!a) return int(QDialog::Rejected);
            max_length = a->E_Desc_Mod->maxLength();
            a->E_Desc_Mod->selectAll();
            // insert() honours maxLength just as a paste does.
            a->E_Desc_Mod->insert(pasted); // as a paste puts it
            Set_Hex_Cell_Text(a->ASG_Add_Mod, 0, QStringLiteral("13"));
            a->bitbtn1Click();
            return a->result();
        });
        w.SpeedButton5Click();
    }
    EXPECT_EQ(max_length, 4096);
    ASSERT_EQ(w.M.Slot_Count(), 1);
    EXPECT_EQ(w.M.Slot(0).Mod_Name.size(), 4096);
    EXPECT_TRUE(w.M.Slot(0).Mod_Name == QString(4090, QLatin1Char('p')) + QStringLiteral("012345"));
    // The slot list cell shows exactly the stored name.
    EXPECT_TRUE(Cell_Text(w.ASG_Sel, 0, 1) == w.M.Slot(0).Mod_Name);
    w.reject();
}

TEST(Slave_Editor_Window, OK_Check) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    Open(w, "slot_limits.gsd");
    w.E_ID->setText(QStringLiteral("127"));
    {
        ScriptedDialogs d;
        // Station ID 127 is refused with error 333, and the window stays open.
        d.Expect(TMsgKind::Error, shell::LT(333));
        w.bitbtn1Click();
    }
    EXPECT_TRUE(w.isVisible());
    // The hex form 0x7E passes and is stored as typed.
    w.E_ID->setText(QStringLiteral("0x7E"));
    w.E_ID_Modbus->setText(QStringLiteral("abc"));
    {
        ScriptedDialogs d;
        d.Expect(TMsgKind::Error, shell::LT(Text_Modbus_ID_Not_Number));
        w.bitbtn1Click();
    }
    EXPECT_TRUE(w.isVisible());
    w.E_ID_Modbus->setText(QStringLiteral("3"));
    w.CB_En_Modbus_TO->setChecked(true);
    // A timeout of 99 raises warnings 331 and 332, and the window stays open. 8000000 raises only
    // 331 and closes, so 331 alone does not block OK.
    w.E_TO_Modbus->setText(QStringLiteral("99"));
    {
        ScriptedDialogs d;
        d.Expect(TMsgKind::Warning, shell::LT(331)).Expect(TMsgKind::Warning, shell::LT(332));
        w.bitbtn1Click();
    }
    EXPECT_TRUE(w.isVisible());
    w.E_TO_Modbus->setText(QStringLiteral("8000000"));
    {
        ScriptedDialogs d;
        d.Expect(TMsgKind::Warning, shell::LT(331));
        w.bitbtn1Click();
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The accepted values are stored in M.C as the text that was typed.
    EXPECT_EQ(w.M.C.E_ID, QStringLiteral("0x7E"));
    EXPECT_EQ(w.M.C.E_TO_Modbus, QStringLiteral("8000000"));
}

TEST(Slave_Editor_Window, Device_Type_Layout) {
    // Type 7 hides the Modbus ID and the broadcast option and relabels the timeout option with
    // text 943.
    shell::Set_Device_Type(7);
    {
        TFProfi_Dev w;
        Open(w, "slot_limits.gsd");
        EXPECT_FALSE(w.E_ID_Modbus->isVisibleTo(&w));
        EXPECT_FALSE(w.CB_SendBroadcast->isVisibleTo(&w));
        EXPECT_EQ(w.CB_En_Modbus_TO->text(), shell::LT(943));
        w.reject();
    }
    shell::Set_Device_Type(3);
    {
        TFProfi_Dev w;
        Open(w, "slot_limits.gsd");
        EXPECT_FALSE(w.CB_En_PROFI_TO->isVisibleTo(&w));
        // With the PROFIBUS timeout hidden, the Modbus timeout option sits at y 56.
        EXPECT_EQ(w.CB_En_Modbus_TO->y(), 56);
        // At 385 as designed, or further right where the caption needs more room to show whole.
        EXPECT_GE(w.E_TO_Modbus->x(), 385);
        EXPECT_GT(w.E_TO_Modbus->x(), w.CB_En_Modbus_TO->geometry().right());
        EXPECT_GE(w.CB_En_Modbus_TO->width(), w.CB_En_Modbus_TO->sizeHint().width());
        // The unit label stays 88 pixels to the right of the field, wherever the field lands.
        EXPECT_EQ(w.Label54->x() - w.E_TO_Modbus->x(), 88);
        w.reject();
    }
    shell::Set_Device_Type(11);
    {
        TFProfi_Dev w;
        Open(w, "slot_limits.gsd");
        EXPECT_FALSE(w.CB_En_Modbus_TO->isVisibleTo(&w));
        EXPECT_FALSE(w.E_TO_Modbus->isVisibleTo(&w));
        w.reject();
    }
    // Resets the shared device type to the value the other tests use.
    shell::Set_Device_Type(0);
}

TEST(Slave_Editor_Window, Parameter_Pages) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    Open(w, "params.gsd");
    w.AdvPageControl1->setCurrentWidget(w.AdvTabSheet4);
    // params.gsd has eight user parameters, and the first one is selected on showing.
    EXPECT_EQ(w.ACG_User_Prm->rowCount(), 8);
    EXPECT_EQ(w.ACG_User_Prm->currentRow(), 0);
    EXPECT_EQ(Column(w.ACG_User_Prm_Values, 1), (QStringList{"Off", "On", "Auto"}));
    EXPECT_EQ(w.E_New_User_Prm_Val->text(), QStringLiteral("0"));
    EXPECT_EQ(w.L_User_Prm_Max_Val->text(), QStringLiteral("255"));

    // Word at byte 4: Apply 4660 writes 12 34 and marks byte 4.
    w.ACG_User_Prm->setCurrentCell(4, 0);
    emit w.ACG_User_Prm->cellClicked(4, 0);
    w.E_New_User_Prm_Val->setText(QStringLiteral("4660"));
    w.LbButton4->click();
    // Raw column n + 1 holds byte n. 4660 is 0x1234, so byte 4 (column 5) gets 12 and byte 5
    // (column 6) gets 34, high byte first, and the selection moves to column 5.
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 5), QStringLiteral("12"));
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 6), QStringLiteral("34"));
    EXPECT_EQ(w.ACG_User_RAW->currentRow(), 0);
    EXPECT_EQ(w.ACG_User_RAW->currentColumn(), 5);
    EXPECT_EQ(Cell_Text(w.ACG_User_Prm, 4, 3), QStringLiteral("4660"));
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 0), QStringLiteral("00"));
    // Byte 15 (column 16) holds 05 before any manual bytes are in use.
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 16), QStringLiteral("05"));

    // A click in the value list only fills the field.
    w.ACG_User_Prm->setCurrentCell(0, 0);
    emit w.ACG_User_Prm->cellClicked(0, 0);
    // The value list's row 2 fills the field with 2, but the raw byte only changes on Apply
    // (LbButton4).
    emit w.ACG_User_Prm_Values->cellClicked(2, 0);
    EXPECT_EQ(w.E_New_User_Prm_Val->text(), QStringLiteral("2"));
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 1), QStringLiteral("00"));
    w.LbButton4->click();
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 1), QStringLiteral("02"));
    w.LbButton5->click(); // Default
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 1), QStringLiteral("00"));

    // Manual user parameters through the dialog.
    Dialog_Script script([&](QDialog* d) {
        auto* u = qobject_cast<TFAddUsrPrm*>(d);
        // Any other dialog fails the test and is rejected, so the callback never dereferences
        // null.
        EXPECT_NE(u, nullptr);
        if (!u) return int(QDialog::Rejected);
        u->E_Num_Usr_Prm->setText(QStringLiteral("3"));
        Set_Hex_Cell_Text(u->ASG_Add_Usr_Prm, 0, QStringLiteral("01"));
        Set_Hex_Cell_Text(u->ASG_Add_Usr_Prm, 1, QStringLiteral("02"));
        Set_Hex_Cell_Text(u->ASG_Add_Usr_Prm, 2, QStringLiteral("03"));
        u->bitbtn1Click();
        return u->result();
    });
    w.LbButton6->click();
    EXPECT_EQ(w.L_Len_PRM_Man1->text(), shell::LT(263) + QStringLiteral("3"));
    // Manual bytes are listed as 0x-prefixed hex joined with ", ".
    EXPECT_EQ(w.L_PRM_Man1->text(), shell::LT(264) + QStringLiteral("0x01, 0x02, 0x03"));
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 16), QStringLiteral("05")); // not in use yet
    w.CB_Use_PRM_Man->click();
    // Once manual parameters are in use, the raw data becomes the three manual bytes: byte 2 reads
    // 03 and byte 3 is empty.
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 3), QStringLiteral("03"));
    EXPECT_EQ(Cell_Text(w.ACG_User_RAW, 0, 4), QString());

    // Module page: insert the module with parameters, open the page: slot 1 selected.
    w.AdvPageControl1->setCurrentWidget(w.AdvTabSheet1);
    // Row 1 ("Plain In 2", with no parameters) becomes slot 1, and row 0, the module with
    // parameters, becomes slot 2.
    w.ASG_Ava->setCurrentCell(1, 0);
    w.SpeedButton3Click();
    w.ASG_Ava->setCurrentCell(0, 0);
    w.SpeedButton3Click();
    // The preset row 1 does not survive opening the page: slot row 0 comes back selected.
    w.ACG_Sel_Prm->setCurrentCell(1, 0);
    w.AdvPageControl1->setCurrentWidget(w.AdvTabSheet2);
    EXPECT_EQ(w.ACG_Sel_Prm->currentRow(), 0);
    EXPECT_EQ(w.ACG_Prm_Module->rowCount(), 1); // "Plain In 2" has none
    EXPECT_EQ(Cell_Text(w.ACG_Prm_Module, 0, 0), QString());
    EXPECT_EQ(Cell_Text(w.ACG_RAW, 0, 1), QString());
    w.ACG_Sel_Prm->setCurrentCell(1, 0);
    emit w.ACG_Sel_Prm->cellClicked(1, 0);
    EXPECT_EQ(Column(w.ACG_Prm_Module, 0), (QStringList{"0", "1"}));
    // Slot 2's raw data starts with 01 in byte 0.
    EXPECT_EQ(Cell_Text(w.ACG_RAW, 0, 1), QStringLiteral("01"));
    w.ACG_Prm_Module->setCurrentCell(1, 0);
    emit w.ACG_Prm_Module->cellClicked(1, 0);
    w.E_New_Prm_Value->setText(QStringLiteral("70000")); // above 65535: refused with a message
    {
        ScriptedDialogs msg;
        msg.Expect(TMsgKind::Error,
                   QStringLiteral("\"Word\" keeps its value: 70000 lies outside the allowed "
                                  "range 0 to 65535."));
        w.LbButton2->click();
    }
    EXPECT_EQ(Cell_Text(w.ACG_RAW, 0, 2), QStringLiteral("00"));
    w.E_New_Prm_Value->setText(QStringLiteral("258"));
    w.LbButton2->click();
    // 258 is 0x0102, so the word writes 01 to byte 1 and 02 to byte 2, giving three bytes in the
    // label.
    EXPECT_EQ(Cell_Text(w.ACG_RAW, 0, 2), QStringLiteral("01"));
    EXPECT_EQ(Cell_Text(w.ACG_RAW, 0, 3), QStringLiteral("02"));
    EXPECT_EQ(w.L_Prm_Data1->text(), shell::LT(217) + QStringLiteral("0x01, 0x01, 0x02"));
    w.reject();
}

// Apply with a value the parameter does not allow keeps the value and says why, naming the
// allowed range or values; the field keeps what was typed so it can be corrected.
TEST(Slave_Editor_Window, Apply_Refused_Says_Why_On_Both_Pages) {
    shell::Set_Device_Type(0);
    TFProfi_Dev w;
    Open(w, "params.gsd");
    auto* pages = w.findChild<QTabWidget*>(QStringLiteral("AdvPageControl1"));
    // Widgets are looked up by object name, so the test goes through the names the UI exposes.
    auto grid = [&w](const char* name) {
        return w.findChild<QTableWidget*>(QString::fromLatin1(name));
    };
    auto field = [&w](const char* name) {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    auto button = [&w](const char* name) {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    };
    ASSERT_NE(pages, nullptr);

    pages->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("AdvTabSheet4")));
    QTableWidget* user = grid("ACG_User_Prm");
    QTableWidget* userRaw = grid("ACG_User_RAW");
    // Each case gives the row to select, the text to type and the exact message expected.
    struct Case {
        int row;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {0, "300", "\"Mode\" keeps its value: 300 lies outside the allowed range 0 to 255."},
        {1, "3", "\"Choice\" keeps its value: 3 is not one of the allowed values 1, 2, 4."},
        {0, "ten",
         "\"Mode\" keeps its value: \"ten\" is not a whole number. The allowed range is 0 to "
         "255."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        user->setCurrentCell(c.row, 0);
        emit user->cellClicked(c.row, 0);
        // Before the click, the test reads the raw cell at column row + 1 and the value column, so
        // both can be checked unchanged afterwards.
        const QString before = Cell_Text(userRaw, 0, c.row + 1);
        const QString value = Cell_Text(user, c.row, 3);
        field("E_New_User_Prm_Val")->setText(QString::fromLatin1(c.typed));
        // A new ScriptedDialogs for each case, destroyed at the end of the loop body.
        ScriptedDialogs msg;
        msg.Expect(TMsgKind::Error, QString::fromLatin1(c.message));
        button("LbButton4")->click();
        EXPECT_TRUE(msg.Done());
        EXPECT_EQ(Cell_Text(userRaw, 0, c.row + 1), before);
        EXPECT_EQ(Cell_Text(user, c.row, 3), value);
        EXPECT_EQ(field("E_New_User_Prm_Val")->text(), QString::fromLatin1(c.typed));
    }
    // A GSD default outside its own range: Default says so too and writes nothing.
    user->setCurrentCell(5, 0);
    emit user->cellClicked(5, 0);
    {
        ScriptedDialogs msg;
        msg.Expect(TMsgKind::Error,
                   QStringLiteral("\"Offset\" keeps its value: -2 lies outside the allowed "
                                  "range 0 to 32767."));
        // Default on row 5 is refused, so raw column 7 keeps FF.
        button("LbButton5")->click();
        EXPECT_TRUE(msg.Done());
    }
    EXPECT_EQ(Cell_Text(userRaw, 0, 7), QStringLiteral("FF"));
    // An allowed value goes through without a message.
    {
        // No message is expected while the allowed value goes through.
        ScriptedDialogs none;
        user->setCurrentCell(0, 0);
        emit user->cellClicked(0, 0);
        field("E_New_User_Prm_Val")->setText(QStringLiteral("255"));
        button("LbButton4")->click();
    }
    // 255 writes FF to byte 0.
    EXPECT_EQ(Cell_Text(userRaw, 0, 1), QStringLiteral("FF"));

    // Module page: the slot with module parameters, its word at byte 1.
    pages->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("AdvTabSheet1")));
    // Row 0 is the module with parameters, so its word is at byte 1.
    w.ASG_Ava->setCurrentCell(0, 0);
    w.SpeedButton3Click();
    pages->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("AdvTabSheet2")));
    QTableWidget* prm = grid("ACG_Prm_Module");
    prm->setCurrentCell(1, 0);
    emit prm->cellClicked(1, 0);
    field("E_New_Prm_Value")->setText(QStringLiteral("-5"));
    {
        ScriptedDialogs msg;
        msg.Expect(TMsgKind::Error, QStringLiteral("\"Word\" keeps its value: -5 lies outside "
                                                   "the allowed range 0 to 65535."));
        button("LbButton2")->click();
        EXPECT_TRUE(msg.Done());
    }
    // Both bytes of the word stay 00 after the refusal.
    EXPECT_EQ(Cell_Text(grid("ACG_RAW"), 0, 2), QStringLiteral("00"));
    EXPECT_EQ(Cell_Text(grid("ACG_RAW"), 0, 3), QStringLiteral("00"));
    w.reject();
}

TEST(Slave_Editor_Dialogs_Window, Add_Module_Refusals) {
    TFAddModule d;
    d.show();
    // The second row's label reads 10, the hex offset of its first byte at 16 bytes per row.
    EXPECT_EQ(d.ASG_Add_Mod->rowCount(), 2);
    EXPECT_EQ(Cell_Text(d.ASG_Add_Mod, 1, 0), QStringLiteral("10"));
    {
        ScriptedDialogs msg;
        msg.Expect(TMsgKind::Error, shell::LT(365));
        d.bitbtn1Click(); // all cells empty
    }
    // Three bytes, C0 03 05, are accepted: the length is 3 and byte 2 is 0x05.
    Set_Hex_Cell_Text(d.ASG_Add_Mod, 0, QStringLiteral("C0"));
    Set_Hex_Cell_Text(d.ASG_Add_Mod, 1, QStringLiteral("03"));
    Set_Hex_Cell_Text(d.ASG_Add_Mod, 2, QStringLiteral("05"));
    d.bitbtn1Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.len_Conf_Mod, 3);
    EXPECT_EQ(d.Conf_Module[2], 0x05);
}

TEST(Slave_Editor_Dialogs_Window, User_Parameter_Count_And_Check) {
    TFAddUsrPrm d;
    d.show();
    // 300 is lowered to 237 as soon as it is set. 237 bytes at 16 per row need 15 rows, and row 14
    // starts at offset 224, hex E0.
    d.E_Num_Usr_Prm->setText(QStringLiteral("300"));
    EXPECT_EQ(d.E_Num_Usr_Prm->text(), QStringLiteral("237"));
    EXPECT_EQ(d.ASG_Add_Usr_Prm->rowCount(), 15);
    EXPECT_EQ(Cell_Text(d.ASG_Add_Usr_Prm, 14, 0), QStringLiteral("E0"));
    // 17 bytes need two rows.
    d.E_Num_Usr_Prm->setText(QStringLiteral("17"));
    EXPECT_EQ(d.ASG_Add_Usr_Prm->rowCount(), 2);
    d.E_Num_Usr_Prm->setText(QStringLiteral("3"));
    Set_Hex_Cell_Text(d.ASG_Add_Usr_Prm, 0, QStringLiteral("01"));
    Set_Hex_Cell_Text(d.ASG_Add_Usr_Prm, 1, QStringLiteral("02"));
    // Leaving the third of three bytes empty is refused with 358.
    Set_Hex_Cell_Text(d.ASG_Add_Usr_Prm, 2, QString());
    {
        ScriptedDialogs msg;
        msg.Expect(TMsgKind::Error, shell::LT(358));
        d.bitbtn1Click();
    }
    Set_Hex_Cell_Text(d.ASG_Add_Usr_Prm, 2, QStringLiteral("03"));
    d.bitbtn1Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.len_User_PRM, 3);
}
