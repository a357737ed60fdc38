/*
 * Drives the memory-set window through a fixture frame built for a chosen radio model. The frame's
 * commands open or create a set, and the tests check how the window shows records in its channel
 * list and five text columns, how typed columns are read back into the held ChannelList, and how a
 * double-click tunes the radio. Edits reach the list when a column loses focus or just before a
 * save. The window's modified flag drives the Closing question and the Save and Save As flows,
 * whose answers come from the frame's scripted dialogs. Mode names and frequency spellings depend
 * on the radio model, and menu states follow the window's activation.
 */
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "memories/memory_file.h"
#include "memories/ui/memory_window.h"
#include "radiolink/radio_model.h"
#include "window_fixture.h"

#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::memories;
namespace model = radiolink::model;

namespace {

// Control ids of the five text columns, passed to column() and findControl; the channel list box
// is 250.
constexpr int kMode = 262, kFrequency = 263, kComment = 264, kMode2 = 265, kFrequency2 = 266;

// Returns the text of line n of a column; each record is one block of the column's document.
QString line(QTextEdit* edit, int n)
{
    return edit->document()->findBlockByNumber(n).text();
}

// Types over line n of a column, as a user would, then moves the focus away.
void typeOverLine(MemoryWindow* w, int column, int n, const QString& text)
{
    // Selects from the start of block n to its end so insertText replaces the whole line. The
    // FocusOut event then makes the window read the column back, which is why the tests can check
    // memorySet right after.
    QTextEdit* edit = w->column(column);
    QTextCursor c(edit->document()->findBlockByNumber(n));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

// Key clicks for text beyond ASCII: each character as its key (Latin-1 letters have key
// codes of their own) carrying that character as its text.
void typeKeys(QWidget* w, const QString& text)
{
    // The key code is the upper-case code point, which for ASCII and Latin-1 letters matches Qt's
    // key value; the event's text keeps the original case.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

void doubleClick(MemoryWindow* w, int position)
{
    QListWidget* list = w->listBox();
    // Emits the list's double-click signal for that item directly, as a user's double-click would,
    // without any mouse events.
    Q_EMIT list->itemDoubleClicked(list->item(position));
}

}  // namespace

TEST(MemoryWindow, NewListShows100BlankRows)
{
    // Each test builds its own frame for one radio model; newList opens an untitled set of 100
    // blank channels.
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("untitled"));
    // The sub-window holding the memory window gets the default 660x436 size.
    EXPECT_EQ(w->parentWidget()->size(), QSize(660, 436));
    ASSERT_EQ(w->listBox()->count(), 100);
    EXPECT_EQ(w->listBox()->item(0)->text(), QStringLiteral("00"));
    EXPECT_EQ(w->listBox()->item(99)->text(), QStringLiteral("99"));
    // Blank modes and frequencies show "-" and blank comments show "..."; row 42 is simply a row
    // in the middle.
    for (int id : {kMode, kMode2, kFrequency, kFrequency2})
        EXPECT_EQ(line(w->column(id), 42), QStringLiteral("-")) << id;
    EXPECT_EQ(line(w->column(kComment), 42), QStringLiteral("..."));
    // Controls can also be found by their numeric ids.
    EXPECT_EQ(ui::findControl<QListWidget>(w, 250), w->listBox());
    EXPECT_EQ(ui::findControl<QTextEdit>(w, 264), w->column(kComment));
    // A fresh list starts unmodified, so closing it asks nothing.
    EXPECT_FALSE(w->isModified());
}

// The channel table fills the window and follows it; at the default size every column,
// the second mode and frequency included, shows without scrolling sideways, each under
// its heading.
TEST(MemoryWindow, TheTableFillsAndFollowsTheWindowUnderColumnHeadings)
{
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    ASSERT_TRUE(w);
    QWidget* sub = w->parentWidget();
    // Lets layouts settle before any geometry is measured.
    QCoreApplication::processEvents();
    const struct {
        int id;
        const char* heading;
    } kHeadings[] = {{250, "Ch"},     {kMode, "Mode"},    {kFrequency, "Frequency"},
                     {kComment, "Comment"}, {kMode2, "Mode 2"}, {kFrequency2, "Frequency 2"}};
    // Checked at the default size and at a larger one, to show the table follows a resize.
    for (QSize size : {MemoryWindow::defaultSize(), QSize(960, 640)}) {
        sub->resize(size);
        QCoreApplication::processEvents();
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        const QRect table = w->scrollArea()->geometry();
        EXPECT_EQ(table.left(), 0) << at;
        EXPECT_EQ(table.width(), w->width()) << at;
        EXPECT_EQ(table.bottom(), w->rect().bottom()) << at;
        // At most 40 pixels above the table, which is the room the headings take.
        EXPECT_GE(table.height(), w->height() - 40) << at << ": only the headings above the table";
        QWidget* viewport = w->scrollArea()->viewport();
        EXPECT_EQ(w->scrollArea()->horizontalScrollBar()->maximum(), 0) << at << ": nothing to scroll sideways to";
        const QRect lastColumn(w->column(kFrequency2)->mapTo(viewport, QPoint(0, 0)), w->column(kFrequency2)->size());
        EXPECT_LE(lastColumn.right(), viewport->width() - 1) << at;
        // The last column ends within 40 pixels of the viewport's right edge, so the columns widen
        // with the window instead of leaving a gap.
        EXPECT_GE(lastColumn.right(), viewport->width() - 40) << at << ": the columns use the width";
        for (const auto& h : kHeadings) {
            QLabel* heading = nullptr;
            // Keeps the last visible label that has the heading's text.
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->isVisible() && l->text() == QLatin1String(h.heading))
                    heading = l;
            ASSERT_NE(heading, nullptr) << at << ": no heading " << h.heading;
            const QWidget* columnWidget = ui::findControl<QWidget>(w, h.id);
            const int left = columnWidget->mapTo(w, QPoint(0, 0)).x();
            const QRect shown(heading->mapTo(w, QPoint(0, 0)), heading->size());
            // The heading's centre must lie within its column's horizontal span, and its bottom
            // above the table's viewport.
            EXPECT_GE(shown.center().x(), left) << at << ": " << h.heading;
            EXPECT_LE(shown.center().x(), left + columnWidget->width()) << at << ": " << h.heading;
            EXPECT_LE(shown.bottom(), viewport->mapTo(w, QPoint(0, 0)).y()) << at << ": " << h.heading;
        }
    }
}

TEST(MemoryWindow, ColumnsShowTheRecordsSpellings)
{
    MemoryFrame frame(model::TS850S);
    ChannelList set;
    fillBlankMemorySet(set);
    // Mode digit 2 shows as usb and 6 as fsk. Frequencies are 11-digit strings shown with three
    // decimals, so 00014250000 reads 14250.000 and 00000007000 reads " 7.000" with a leading
    // space.
    set.at(3) = makeChannelRecord("03", "00014250000", "2", "00000007000", "6", "0", "0", "20m net");
    // A frequency that is not digits shows as " 0.000", and mode 9, which has no name on this
    // model, shows as "-".
    set.at(4) = makeChannelRecord("04", "garbage", "9", "00000000000", "0", "0", "0", "");
    std::string error;
    ASSERT_TRUE(saveMemorySet(set, frame.path("SHOW.RVS").toStdString(), &error));
    MemoryWindow* w = frame.commands->openFile(frame.path("SHOW.RVS"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("SHOW.RVS"));  // short name in the current directory
    EXPECT_EQ(line(w->column(kMode), 3), QStringLiteral("usb"));
    EXPECT_EQ(line(w->column(kFrequency), 3), QStringLiteral("14250.000"));
    EXPECT_EQ(line(w->column(kComment), 3), QStringLiteral("20m net"));
    EXPECT_EQ(line(w->column(kMode2), 3), QStringLiteral("fsk"));
    EXPECT_EQ(line(w->column(kFrequency2), 3), QStringLiteral(" 7.000"));
    EXPECT_EQ(line(w->column(kMode), 4), QStringLiteral("-"));
    EXPECT_EQ(line(w->column(kFrequency), 4), QStringLiteral(" 0.000"));
}

// The later radios call 7 reversed CW and 9 reversed FSK: their memory windows name them
// and read them back as themselves; the first radios' windows keep their "-".
TEST(MemoryWindow, LaterRadiosNameReversedModesAndReadThemBack)
{
    struct Case {
        int model;
        const char* cw;
        const char* fsk;
    };
    // The first three models name modes 7 and 9; the last two show "-" for both.
    const Case cases[] = {{model::TS2000, "cw-r", "fsk-r"}, {model::TS570D, "cw-r", "fsk-r"},
                          {model::TS590S, "cw-r", "fsk-r"}, {model::TS850S, "-", "-"}, {model::TS140S, "-", "-"}};
    for (const Case& c : cases) {
        MemoryFrame frame(c.model);
        ChannelList set;
        fillBlankMemorySet(set);
        // Row 3 uses 7 and 9, row 4 uses 9, and row 5 stays blank.
        set.at(3) = makeChannelRecord("03", "00014025000", "7", "00014030000", "9", "0", "0", "cw rev");
        set.at(4) = makeChannelRecord("04", "00014085000", "9", "00000000000", "0", "0", "0", "fsk rev");
        std::string error;
        ASSERT_TRUE(saveMemorySet(set, frame.path("REV.RVS").toStdString(), &error));
        ASSERT_TRUE(frame.commands->openFile(frame.path("REV.RVS")));
        // Found by object name, since openFile's result is only checked for success here.
        auto* w = frame.mdi.findChild<MemoryWindow*>(QStringLiteral("memwindow"));
        ASSERT_TRUE(w) << c.model;
        EXPECT_EQ(line(w->column(kMode), 3), QLatin1String(c.cw)) << c.model;
        EXPECT_EQ(line(w->column(kMode2), 3), QLatin1String(c.fsk)) << c.model;
        EXPECT_EQ(line(w->column(kMode), 4), QLatin1String(c.fsk)) << c.model;
        EXPECT_EQ(line(w->column(kMode), 5), QStringLiteral("-")) << c.model;
        // Models without the reversed names skip the width and read-back checks.
        if (c.cw[0] == '-')
            continue;
        // The longer names fit their narrow columns: nothing of them is cut off.
        for (int id : {kMode, kMode2}) {
            QTextEdit* column = w->column(id);
            // The usable width is the viewport minus the document margin on both sides; fsk-r is
            // the longer of the two names.
            const qreal room = column->viewport()->width() - 2 * column->document()->documentMargin();
            EXPECT_LE(QFontMetricsF(column->font()).horizontalAdvance(QLatin1String(c.fsk)), room) << c.model << " " << id;
        }
        // An edit of the column reads every line back: the reversed modes stay themselves,
        // and typed names become their digits.
        typeOverLine(w, kMode, 5, QStringLiteral("fsk-r"));
        typeOverLine(w, kMode2, 6, QStringLiteral("cw-r"));
        // Each typeOverLine ends with a focus change, so both edits are read back. Rows 3 and 4
        // must keep 7 and 9, and row 7, untouched, keeps 0.
        const ChannelList& held = w->memorySet();
        EXPECT_EQ(held.at(3).mode, "7") << c.model;
        EXPECT_EQ(held.at(3).mode2, "9") << c.model;
        EXPECT_EQ(held.at(4).mode, "9") << c.model;
        EXPECT_EQ(held.at(5).mode, "9") << c.model;
        EXPECT_EQ(held.at(6).mode2, "7") << c.model;
        EXPECT_EQ(held.at(7).mode, "0") << c.model;
    }
}

// A window opened before the radio was identified names the modes as the radio does once it is.
TEST(MemoryWindow, ReversedNamesFollowTheRadioIdentifiedLater)
{
    MemoryFrame frame(model::TS850S);
    ChannelList set;
    fillBlankMemorySet(set);
    set.at(2) = makeChannelRecord("02", "00007025000", "7", "00000000000", "0", "0", "0", "cw rev");
    std::string error;
    ASSERT_TRUE(saveMemorySet(set, frame.path("LATER.RVS").toStdString(), &error));
    MemoryWindow* w = frame.commands->openFile(frame.path("LATER.RVS"));
    ASSERT_TRUE(w);
    // On TS850S mode 7 has no name and shows "-".
    EXPECT_EQ(line(w->column(kMode), 2), QStringLiteral("-"));
    // Switching the model re-renders the open window with the new names, while the stored digit
    // and the modified flag stay unchanged.
    frame.commands->setModel(radiolink::radioModelFor(model::TS2000));
    EXPECT_EQ(line(w->column(kMode), 2), QStringLiteral("cw-r"));
    EXPECT_EQ(w->memorySet().at(2).mode, "7");
    EXPECT_FALSE(w->isModified());
}

TEST(MemoryWindow, ColumnReadBackExamples)
{
    struct Case {
        int column;
        const char* typed;
        std::string ChannelRecord::*field;
        const char* stored;
    };
    // Each case types into row 5 of a fresh new list. An upper-case FM is not recognised and
    // stores 0. Both "-" and " 0.000" store an all-zero frequency, and 7050.000 becomes
    // 00007050000, the reverse of the display rule.
    const Case cases[] = {
        {kMode, "usb", &ChannelRecord::mode, "2"},
        {kMode, "fm", &ChannelRecord::mode, "4"},
        {kMode, "am", &ChannelRecord::mode, "5"},
        {kMode, "fsk", &ChannelRecord::mode, "6"},
        {kMode, "FM", &ChannelRecord::mode, "0"},
        {kMode2, "cw", &ChannelRecord::mode2, "3"},
        {kFrequency, "7050.000", &ChannelRecord::frequency, "00007050000"},
        {kFrequency, "-", &ChannelRecord::frequency, "00000000000"},
        {kFrequency, " 0.000", &ChannelRecord::frequency, "00000000000"},
        {kFrequency2, "14250.000", &ChannelRecord::frequency2, "00014250000"},
        {kComment, "Coast station", &ChannelRecord::comment, "Coast station"},
    };
    for (const Case& c : cases) {
        MemoryFrame frame(model::TS850S);
        MemoryWindow* w = frame.commands->newList();
        typeOverLine(w, c.column, 5, QString::fromLatin1(c.typed));
        // The pointer to member picks the ChannelRecord field the case checks.
        EXPECT_EQ(w->memorySet().at(5).*c.field, c.stored) << c.typed;
        EXPECT_TRUE(w->isModified()) << c.typed;
        // After read-back the window is marked modified, while the column document's own modified
        // flag is cleared.
        EXPECT_FALSE(w->column(c.column)->document()->isModified());
        // Other channels keep their values.
        EXPECT_EQ(w->memorySet().at(6).comment, "...");
        EXPECT_EQ(w->memorySet().at(6).mode, "0");
    }
}

TEST(MemoryWindow, AnEditedColumnIsReReadForEveryRecord)
{
    MemoryFrame frame(model::TS850S);
    ChannelList set;
    fillBlankMemorySet(set);
    // A frequency that is not digits, so it is shown as " 0.000".
    set.at(8).frequency = "nonsense";
    std::string error;
    ASSERT_TRUE(saveMemorySet(set, frame.path("ODD.RVS").toStdString(), &error));
    MemoryWindow* w = frame.commands->openFile(frame.path("ODD.RVS"));
    ASSERT_TRUE(w);
    // Editing row 2 rereads the whole column, so row 8 is reparsed from its displayed text as
    // well.
    typeOverLine(w, kFrequency, 2, QStringLiteral("3550.000"));
    EXPECT_EQ(w->memorySet().at(2).frequency, "00003550000");
    // Shown as " 0.000", so read back as an empty channel.
    EXPECT_EQ(w->memorySet().at(8).frequency, "00000000000");
}

TEST(MemoryWindow, CloseWhileModifiedAsksAndNoDiscards)
{
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    // The QPointer becomes null once the sub-window is deleted.
    QPointer<QWidget> sub = w->parentWidget();
    typeOverLine(w, kMode, 5, QStringLiteral("usb"));
    // Answering No to Save Changes discards the edits.
    frame.dialogs.answerYes = false;
    sub->close();
    const auto questions = frame.dialogs.of("question");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, QStringLiteral("Closing"));
    EXPECT_EQ(questions[0].text, QStringLiteral("Memory set untitled has been modified. Save Changes?"));
    // Runs the deferred deletion the close scheduled, so sub can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(frame.dialogs.saveAnswers.empty());
}

TEST(MemoryWindow, CloseUnmodifiedAsksNothing)
{
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    w->parentWidget()->close();
    EXPECT_TRUE(frame.dialogs.of("question").empty());
}

TEST(MemoryWindow, SaveWritesTheFileAndClearsModified)
{
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    typeOverLine(w, kComment, 7, QStringLiteral("seven"));
    // New List has no file: Save asks for one.
    frame.dialogs.saveAnswers.push_back(frame.path("NEW.RVS"));
    // handleCommand returns true when the window handles the command.
    EXPECT_TRUE(w->handleCommand(ui::cmd::Save));
    // The save dialog was offered the *.RVS mask.
    EXPECT_EQ(frame.dialogs.masks.back(), QStringLiteral("*.RVS"));
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("NEW.RVS"));
    auto loaded = loadMemorySet(frame.path("NEW.RVS").toStdString());
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value->at(7).comment, "seven");
    // The same 8809 bytes the format tests expect for a full set.
    EXPECT_EQ(QFile(frame.path("NEW.RVS")).size(), 8809);

    // A second Save goes to the same file without asking; typed text not yet read back
    // is read back first.
    QTextEdit* edit = w->column(kComment);
    // Inserted without a focus change, so only the Save's own read-back can bring it into the set.
    QTextCursor c(edit->document()->findBlockByNumber(9));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(QStringLiteral("nine"));
    EXPECT_TRUE(w->handleCommand(ui::cmd::Save));
    EXPECT_TRUE(frame.dialogs.saveAnswers.empty());
    EXPECT_EQ(loadMemorySet(frame.path("NEW.RVS").toStdString()).value->at(9).comment, "nine");
}

TEST(MemoryWindow, SaveAsCancelledChangesNothingAndSaveAsClearsModified)
{
    MemoryFrame frame(model::TS850S);
    std::string error;
    ChannelList set;
    fillBlankMemorySet(set);
    ASSERT_TRUE(saveMemorySet(set, frame.path("A.RVS").toStdString(), &error));
    MemoryWindow* w = frame.commands->openFile(frame.path("A.RVS"));
    ASSERT_TRUE(w);
    typeOverLine(w, kMode, 1, QStringLiteral("lsb"));

    // No answer is queued, so the save dialog is cancelled. The command still counts as handled,
    // but the title, the path and the file stay as they were.
    EXPECT_TRUE(w->handleCommand(ui::cmd::SaveAs));  // cancelled
    EXPECT_EQ(w->windowTitle(), QStringLiteral("A.RVS"));
    EXPECT_EQ(w->filePath(), frame.path("A.RVS"));
    // A.RVS still holds the blank mode 0, not the typed lsb.
    EXPECT_EQ(loadMemorySet(frame.path("A.RVS").toStdString()).value->at(1).mode, "0");

    frame.dialogs.saveAnswers.push_back(frame.path("B.RVS"));
    EXPECT_TRUE(w->handleCommand(ui::cmd::SaveAs));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("B.RVS"));
    // The typed lsb was read back and stored as 1.
    EXPECT_EQ(loadMemorySet(frame.path("B.RVS").toStdString()).value->at(1).mode, "1");
    // The file holds every edit: closing asks nothing.
    EXPECT_FALSE(w->isModified());
    w->parentWidget()->close();
    EXPECT_TRUE(frame.dialogs.of("question").empty());
}

// A name typed without an extension gets ".RVS", so the Open dialog's mask lists the file;
// a name with one keeps it. Save of a new list and Save As alike.
TEST(MemoryWindow, ANameWithoutAnExtensionIsSavedAsRvs)
{
    struct Case {
        int command;
        const char* typed;
        const char* written;
    };
    const Case cases[] = {{ui::cmd::SaveAs, "mytest", "mytest.RVS"},
                          {ui::cmd::Save, "mytest", "mytest.RVS"},
                          {ui::cmd::SaveAs, "keep.rvs", "keep.rvs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MemoryFrame frame(model::TS850S);
        MemoryWindow* w = frame.commands->newList();
        // The dialog's answer is the typed name inside the frame's directory.
        frame.dialogs.saveAnswers.push_back(frame.path(c.typed));
        EXPECT_TRUE(w->handleCommand(c.command));
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.written));
        EXPECT_EQ(w->filePath(), frame.path(c.written));
        // What the Open dialog's mask (*.RVS, any case) lists.
        EXPECT_EQ(QDir(frame.dir.path()).entryList(QStringList{QStringLiteral("*.RVS")}, QDir::Files),
                  QStringList{QString::fromLatin1(c.written)});
        // The set loads under the name it was written with.
        EXPECT_TRUE(loadMemorySet(frame.path(c.written).toStdString()));
    }
}

// Record texts are bytes of the ANSI era. Editing one comment keeps every other comment
// byte for byte; what is typed is stored one byte a character (Latin-1), and a comment
// typed past its room of 50 is cut between characters.
TEST(MemoryWindow, CommentsStayByteExactAndTypedTextIsLatin1)
{
    MemoryFrame frame(model::TS850S);
    ChannelList set;
    fillBlankMemorySet(set);
    const std::string ansi = "Caf\xE9 \xB0 \x80\x9F\xFF";  // not UTF-8
    // Fills the comment's 50 bytes of room exactly.
    const std::string full(50, '\xE9');
    set.at(3) = makeChannelRecord("03", "00014250000", "2", "00000000000", "0", "0", "0", ansi);
    set.at(4) = makeChannelRecord("04", "00007050000", "1", "00000000000", "0", "0", "0", full);
    std::string error;
    ASSERT_TRUE(saveMemorySet(set, frame.path("ANSI.RVS").toStdString(), &error));
    MemoryWindow* w = frame.commands->openFile(frame.path("ANSI.RVS"));
    ASSERT_TRUE(w);
    // Each byte shows as the character with the same code point (Latin-1), 0x80 to 0x9F included.
    EXPECT_EQ(line(w->column(kComment), 3), QStringLiteral("Caf\u00E9 \u00B0 \u0080\u009F\u00FF"));

    // A person clicks into line 5 of the comments and types.
    QTextEdit* comments = w->column(kComment);
    comments->setFocus();
    QTextCursor c(comments->document()->findBlockByNumber(5));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    comments->setTextCursor(c);
    typeKeys(comments, QStringLiteral("Gr\u00FC\u00DFe"));
    QTextCursor seven(comments->document()->findBlockByNumber(7));
    seven.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    comments->setTextCursor(seven);
    // 55 characters, 5 more than the room, of which the stored comment keeps 50.
    typeKeys(comments, QString(55, QChar(0x00F1)));
    // Save reads the typed lines back before writing, with no focus change needed.
    ASSERT_TRUE(w->handleCommand(ui::cmd::Save));

    Parsed<ChannelList> back = loadMemorySet(frame.path("ANSI.RVS").toStdString());
    ASSERT_TRUE(back);
    // Rows 3 and 4 were never edited and survive byte for byte through display and read-back.
    EXPECT_EQ(back.value->at(3).comment, ansi);
    EXPECT_EQ(back.value->at(4).comment, full);
    EXPECT_EQ(back.value->at(5).comment, "Gr\xFC\xDF" "e");
    EXPECT_EQ(back.value->at(7).comment, std::string(50, '\xF1'));
    EXPECT_EQ(back.value->at(6).comment, "...");
}

TEST(MemoryWindow, AFailedSaveIsReportedAndTheWindowStays)
{
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    QPointer<QWidget> sub = w->parentWidget();
    typeOverLine(w, kMode, 1, QStringLiteral("lsb"));
    // Yes to Save Changes, then a save path whose directories do not exist.
    frame.dialogs.answerYes = true;
    frame.dialogs.saveAnswers.push_back(frame.path("no/such/dir/X.RVS"));
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame.dialogs.of("error").size(), 1u);
    EXPECT_TRUE(frame.dialogs.of("error")[0].text.contains(QStringLiteral("X.RVS")));
    // The failed save keeps the window open and its edits marked modified.
    EXPECT_FALSE(sub.isNull());
    EXPECT_TRUE(w->isModified());
}

TEST(MemoryWindow, DoubleClickTunesWithinTheModelsLimits)
{
    struct Case {
        int model;
        int position;
        std::vector<std::string> wire;
    };
    // Wire strings are 7 bytes ending in a NUL, built with an explicit length because a string
    // literal would stop at the NUL. An empty list means the position is outside that model's
    // range and nothing is sent: TS940S takes 25 but not 45, TS140S takes 19 but not 25.
    const Case cases[] = {
        {model::TS940S, 25, {std::string("mc205;\0", 7)}},
        {model::TS940S, 45, {}},
        {model::TS140S, 25, {}},
        {model::TS140S, 19, {std::string("mc 19;\0", 7)}},
        {model::R5000, 25, {std::string("mc 25;\0", 7)}},
        {model::R5000, 5, {std::string("mc 05;\0", 7)}},
    };
    for (const Case& c : cases) {
        MemoryFrame frame(c.model);
        MemoryWindow* w = frame.commands->newList();
        // Clears what opening the list wrote, so only the double-click's writes are compared.
        frame.radio.sim->clearWrites();
        doubleClick(w, c.position);
        EXPECT_EQ(frame.radio.writes(), c.wire) << c.model << " " << c.position;
        // The program's own selection sends nothing.
        frame.radio.sim->clearWrites();
        // A selection made by the program must not tune; only the double-click sends.
        w->selectPosition(30);
        EXPECT_TRUE(frame.radio.writes().empty());
    }
}

TEST(MemoryWindow, SelectionHighlightsTheRowInEveryColumn)
{
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    // Setting the list's current row selects that whole line in every column.
    w->listBox()->setCurrentRow(12);
    for (int id : {kMode, kFrequency, kComment, kMode2, kFrequency2}) {
        const QTextCursor c = w->column(id)->textCursor();
        EXPECT_EQ(c.block().blockNumber(), 12) << id;
        EXPECT_EQ(c.selectedText(), line(w->column(id), 12)) << id;
    }
}

TEST(MemoryWindow, MenuStatesFollowActivation)
{
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    // Save is enabled beforehand so the test can see the window restore the earlier state.
    frame.menus.commands[ui::cmd::Save] = true;
    // Activation enables Save, SaveAs, LoadRadio and the Edit popup and leaves the Scan, Service
    // and Autoscroll popups off; deactivation puts Save back to its earlier state.
    w->activationChanged(true);
    EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::Save));  // File > Save saves this set
    EXPECT_TRUE(frame.menus.popupEnabled(ui::popup::Edit));
    EXPECT_FALSE(frame.menus.popups.at(ui::popup::Scan));
    EXPECT_FALSE(frame.menus.popups.at(ui::popup::Service));
    EXPECT_FALSE(frame.menus.popups.at(ui::popup::Autoscroll));
    EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::SaveAs));
    EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::LoadRadio));
    w->activationChanged(false);
    EXPECT_FALSE(frame.menus.popupEnabled(ui::popup::Edit));
    EXPECT_FALSE(frame.menus.commandEnabled(ui::cmd::SaveAs));
    EXPECT_FALSE(frame.menus.commandEnabled(ui::cmd::LoadRadio));
    EXPECT_FALSE(frame.menus.popups.at(ui::popup::Scan));  // left as it was
    EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::Save));  // as it was before
    // Greyed by the window behind (the tuning window off a memory channel): enabled while
    // this set is in front, greyed again after.
    frame.menus.commands[ui::cmd::Save] = false;
    w->activationChanged(true);
    EXPECT_TRUE(frame.menus.commandEnabled(ui::cmd::Save));
    w->activationChanged(false);
    EXPECT_FALSE(frame.menus.commandEnabled(ui::cmd::Save));
}

TEST(MemoryWindow, EditCommandsWorkOnTheFocusedColumn)
{
    MemoryFrame frame(model::TS850S);
    MemoryWindow* w = frame.commands->newList();
    QTextEdit* comments = w->column(kComment);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // FocusIn makes the comments column the one the edit commands act on.
    QCoreApplication::sendEvent(comments, &in);
    w->listBox()->setCurrentRow(4);  // selects line 4 in each column
    // Delete removes the selected line's text in the focused column only.
    EXPECT_TRUE(w->handleCommand(ui::cmd::Delete));
    EXPECT_EQ(line(comments, 4), QString());
    EXPECT_EQ(line(w->column(kMode), 4), QStringLiteral("-"));
    EXPECT_TRUE(w->handleCommand(ui::cmd::Undo));
    EXPECT_EQ(line(comments, 4), QStringLiteral("..."));
    // ClearAll empties the whole focused column.
    EXPECT_TRUE(w->handleCommand(ui::cmd::ClearAll));
    EXPECT_TRUE(comments->toPlainText().isEmpty());
    // ReadRadio is not handled by this window, so handleCommand returns false.
    EXPECT_FALSE(w->handleCommand(ui::cmd::ReadRadio));
}
