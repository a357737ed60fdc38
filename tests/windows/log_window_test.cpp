// The "Log" window: reading the log, new entries, Save, the close prompt and menu states.
#include "windows/ui/log_window.h"

#include "common/commands.h"
#include "windows/ui/find_replace_dialog.h"
#include "windows/ui/log_comment_dialog.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::windows;
namespace cmd = ravtune::ui::cmd;

namespace {

// Each test gets a fresh directory and log path, a message recorder whose queued answers reply to
// prompts in order, and menu states that the window switches.
struct LogWindowTest : ::testing::Test {
    wintest::TempDir dir;
    std::string path = dir.file("RAVTUNE.LOG");
    wintest::MessageRecorder messages;
    wintest::FakeMenuStates menus;

    LogWindow* open()
    {
        // open() returns null when the log cannot be read, so show() is skipped in that case.
        LogWindow* w = LogWindow::open(path, &menus, messages.fn());
        if (w)
            w->show();
        return w;
    }
    static QString text(LogWindow* w) { return w->editor()->toPlainText(); }
};

}  // namespace

TEST_F(LogWindowTest, ShowsTheLogWithItsReadLimits)
{
    // The middle line of 130 characters is longer than the window keeps.
    wintest::writeFile(path, "first\r\n" + std::string(130, 'x') + "\r\nlast\r\n");
    QPointer<LogWindow> w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Log"));
    // The window has a fixed size of 800 by 436 and shows its lines joined by LF; the trailing
    // CRLF gives no empty last line.
    EXPECT_EQ(w->size(), QSize(800, 436));
    EXPECT_EQ(text(w), QStringLiteral("first\n") + QString(120, QLatin1Char('x')) + QStringLiteral("\nlast"));
    EXPECT_EQ(w->editor()->textCursor().blockNumber(), 2);  // caret at the start of the last line
    EXPECT_EQ(w->editor()->textCursor().positionInBlock(), 0);
    EXPECT_FALSE(w->isModified());
    // Log Open is disabled while the log window exists, and it is enabled again when the window
    // closes or is never made.
    EXPECT_FALSE(menus.commandEnabled(cmd::LogOpen));
    // The user is told that a long line is shown cut.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("RAVTUNE.LOG")));
    delete w;
}

TEST_F(LogWindowTest, MissingLogOpensEmpty)
{
    QPointer<LogWindow> w = open();
    ASSERT_TRUE(w);
    // A missing file gives an empty editor and no message.
    EXPECT_EQ(text(w), QString());
    EXPECT_TRUE(messages.shown.empty());
    delete w;
}

TEST_F(LogWindowTest, UnreadableLogIsReportedAndNoWindowIsMade)
{
    // Reading fails because the path is a directory.
    std::filesystem::create_directory(path);  // a directory where the log should be
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("RAVTUNE.LOG")));
    EXPECT_TRUE(menus.commandEnabled(cmd::LogOpen));
}

TEST_F(LogWindowTest, NewEntryDoesNotMarkTheLogModifiedAndClosingAsksNothing)
{
    wintest::writeFile(path, "one\r\n");
    QPointer<LogWindow> w = open();
    QSignalSpy closed(w.data(), &LogWindow::logWindowClosed);
    // appendEntry adds the line on a new line after the existing text and does not touch the file.
    w->appendEntry("1993-01-01     02:15\tUSB\t14250.00\t\t\tnew");
    EXPECT_EQ(text(w), QStringLiteral("one\n1993-01-01     02:15\tUSB\t14250.00\t\t\tnew"));
    EXPECT_FALSE(w->isModified());
    // Because appended entries do not set the modified mark, close() succeeds without a prompt and
    // emits logWindowClosed once.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(menus.commandEnabled(cmd::LogOpen));
    EXPECT_EQ(wintest::readFile(path), "one\r\n");  // the window itself writes nothing
}

TEST_F(LogWindowTest, NewEntryKeepsAnEarlierModification)
{
    QPointer<LogWindow> w = open();
    // Typing sets the modified mark first, and the later appendEntry must keep it.
    QTest::keyClicks(w->editor(), QStringLiteral("typed"));
    w->appendEntry("entry");
    EXPECT_EQ(text(w), QStringLiteral("typed\nentry"));  // an empty log gets no blank first line
    EXPECT_TRUE(w->isModified());
    delete w;
}

TEST_F(LogWindowTest, ModifiedLogAsksOnCloseAndNoDiscards)
{
    wintest::writeFile(path, "one\r\n");
    QPointer<LogWindow> w = open();
    QSignalSpy closed(w.data(), &LogWindow::logWindowClosed);
    QTest::keyClicks(w->editor(), QStringLiteral("x"));
    // The recorder answers the save prompt with No, so the window closes and the file stays as it
    // was.
    messages.answers = {QMessageBox::No};
    EXPECT_TRUE(w->close());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Log has been modified. Save Changes?"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Closing"));
    EXPECT_EQ(messages.shown[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(wintest::readFile(path), "one\r\n");
}

TEST_F(LogWindowTest, YesSavesEveryLineCutTo140)
{
    QPointer<LogWindow> w = open();
    // The inserted text has 150 z's on one line and an empty line. Yes saves every line with CRLF,
    // and the long line is cut to 140.
    w->editor()->insertPlainText(QStringLiteral("a\n") + QString(150, QLatin1Char('z')) + QStringLiteral("\n\nb"));
    messages.answers = {QMessageBox::Yes};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(wintest::readFile(path), "a\r\n" + std::string(140, 'z') + "\r\n\r\nb\r\n");
}

TEST_F(LogWindowTest, SaveCommandWritesTheFileAndClearsTheMark)
{
    wintest::writeFile(path, "old\r\n");
    QPointer<LogWindow> w = open();
    w->editor()->setPlainText(QStringLiteral("new 1\nnew 2"));
    // Save writes the editor's lines with CRLF endings over the old content and leaves the log
    // unmodified.
    EXPECT_TRUE(w->handleCommand(cmd::Save));
    EXPECT_EQ(wintest::readFile(path), "new 1\r\nnew 2\r\n");
    EXPECT_FALSE(w->isModified());
    // Only the log file is left in the directory: the save went through a renamed temporary.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
    delete w;
}

// The log is text of the ANSI era, one byte a character (Latin-1), as the memory files'
// comments are. An older log's bytes and an entry whose band label is a memory channel's
// comment come back byte for byte after the window has shown, edited and saved them; what
// a person types is stored the same way.
TEST_F(LogWindowTest, EveryByteSurvivesShowingEditingAndSaving)
{
    // The old line ends in bytes above 0x7F, including 0x80 to 0x9F, which Latin-1 maps to U+0080
    // to U+009F.
    const std::string old = "1992-03-05     14:07\tUSB\t14250.00\t\t\tCaf\xE9 \xB0 \x80\x9F\xFF\r\n";
    const std::string entry = "1993-01-01     02:15\tLSB\t 7050.00\tNet \xE0 7\t";
    wintest::writeFile(path, old);
    QPointer<LogWindow> w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(text(w).endsWith(QStringLiteral("Caf\u00E9 \u00B0 \u0080\u009F\u00FF"))) << text(w).toStdString();
    w->appendEntry(entry);
    // Ctrl+End puts the caret after the appended entry, so the typed text continues that entry's
    // line, which ends in a tab.
    QTest::keyClick(w->editor(), Qt::Key_End, Qt::ControlModifier);
    // Each character is sent as a key event carrying its text, so non-ASCII characters such as ü
    // and ß reach the editor as typed.
    for (QChar ch : QStringLiteral("Gr\u00FC\u00DFe \u20AC"))
        QTest::sendKeyEvent(QTest::Click, w->editor(), static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                            Qt::NoModifier);
    ASSERT_TRUE(w->isModified());
    EXPECT_TRUE(w->handleCommand(cmd::Save));
    // A character Latin-1 cannot hold is stored as "?".
    EXPECT_EQ(wintest::readFile(path), old + entry + "Gr\xFC\xDF" "e ?\r\n");
    delete w;
}

TEST_F(LogWindowTest, FailedSaveIsReportedAndKeepsTheWindowOpen)
{
    // The missing directory makes every save fail.
    path = dir.file("gone/RAVTUNE.LOG");
    QPointer<LogWindow> w = open();
    QSignalSpy closed(w.data(), &LogWindow::logWindowClosed);
    QTest::keyClicks(w->editor(), QStringLiteral("precious"));
    // Yes answers the save prompt and Ok dismisses the error that follows. close() then returns
    // false, no close signal is sent, Log Open stays disabled and the typed text is kept.
    messages.answers = {QMessageBox::Yes, QMessageBox::Ok};
    EXPECT_FALSE(w->close());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.contains(QStringLiteral("RAVTUNE.LOG")));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(menus.commandEnabled(cmd::LogOpen));
    EXPECT_EQ(text(w), QStringLiteral("precious"));
    delete w;
}

TEST_F(LogWindowTest, ActivationSetsTheMenuStates)
{
    QPointer<LogWindow> w = open();
    // Activation enables Save and the Edit popup and disables Scan, Service and Autoscroll;
    // deactivation turns Save and Edit off again.
    w->activationChanged(true);
    EXPECT_TRUE(menus.commandEnabled(cmd::Save));
    EXPECT_TRUE(menus.popupEnabled(ui::popup::Edit));
    EXPECT_FALSE(menus.popupEnabled(ui::popup::Scan));
    EXPECT_FALSE(menus.popupEnabled(ui::popup::Service));
    EXPECT_FALSE(menus.popupEnabled(ui::popup::Autoscroll));
    w->activationChanged(false);
    EXPECT_FALSE(menus.commandEnabled(cmd::Save));
    EXPECT_FALSE(menus.popupEnabled(ui::popup::Edit));
    delete w;
}

TEST_F(LogWindowTest, EditCommands)
{
    wintest::writeFile(path, "alpha beta\r\n");
    QPointer<LogWindow> w = open();
    QPlainTextEdit* e = w->editor();
    e->moveCursor(QTextCursor::Start);
    EXPECT_TRUE(w->handleCommand(cmd::Delete));  // no selection: the next character
    EXPECT_EQ(text(w), QStringLiteral("lpha beta"));
    EXPECT_TRUE(w->handleCommand(cmd::ClearAll));
    EXPECT_EQ(text(w), QString());
    // ClearAll can be undone: one Undo brings back the text as it was before it.
    EXPECT_TRUE(w->handleCommand(cmd::Undo));
    EXPECT_EQ(text(w), QStringLiteral("lpha beta"));
    e->selectAll();
    // Cut empties the editor and keeps the text for the two pastes, each of which inserts it
    // again.
    EXPECT_TRUE(w->handleCommand(cmd::Cut));
    EXPECT_EQ(text(w), QString());
    EXPECT_TRUE(w->handleCommand(cmd::Paste));
    EXPECT_TRUE(w->handleCommand(cmd::Paste));
    EXPECT_EQ(text(w), QStringLiteral("lpha betalpha beta"));
    EXPECT_FALSE(w->handleCommand(cmd::SelectVfoA));  // not the log window's
    delete w;
}

TEST_F(LogWindowTest, FindAndReplace)
{
    wintest::writeFile(path, "USB one\r\nLSB two\r\nusb three\r\n");
    QPointer<LogWindow> w = open();
    FindReplaceDialog* f = w->findReplace();
    f->setFindText(QStringLiteral("usb"));
    f->setCaseSensitive(true);
    w->editor()->moveCursor(QTextCursor::Start);
    // With case sensitivity on, "usb" skips "USB" on the first line and is found on the third
    // line, block 2.
    ASSERT_TRUE(f->findNext());
    EXPECT_EQ(w->editor()->textCursor().blockNumber(), 2);
    f->setCaseSensitive(false);
    f->setReplaceText(QStringLiteral("AM"));
    // Without case sensitivity both "USB" and "usb" match but "LSB" does not, and the number of
    // replacements is returned.
    EXPECT_EQ(f->replaceAll(), 2);
    EXPECT_EQ(text(w), QStringLiteral("AM one\nLSB two\nAM three"));
    w->editor()->undo();  // one undo step for the whole replacement
    EXPECT_EQ(text(w), QStringLiteral("USB one\nLSB two\nusb three"));
    f->setFindText(QStringLiteral("FM"));
    // A search that finds nothing returns false and shows a message that quotes the searched text.
    EXPECT_FALSE(f->findNext());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.contains(QStringLiteral("FM")));
    delete w;
}

TEST_F(LogWindowTest, ClosingItsMdiSubWindowAsksAndReports)
{
    QMdiArea area;
    area.show();
    QPointer<LogWindow> w = open();
    QSignalSpy closed(w.data(), &LogWindow::logWindowClosed);
    QPointer<QMdiSubWindow> sub = area.addSubWindow(w);
    sub->show();
    QTest::keyClicks(w->editor(), QStringLiteral("x"));
    messages.answers = {QMessageBox::No};
    // Closing the MDI frame runs the same prompt as closing the window itself: one question, one
    // close signal, and Log Open enabled again.
    sub->close();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(menus.commandEnabled(cmd::LogOpen));
    // The subwindow is deleted later, so posted deferred deletes are run before checking that the
    // QPointer has become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
}

TEST(LogCommentDialog, CaptionPromptAndRoom)
{
    LogCommentDialog d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Log Entry"));
    bool prompt = false;
    for (QLabel* l : d.findChildren<QLabel*>())
        prompt = prompt || l->text() == QStringLiteral("Enter comments: ");
    EXPECT_TRUE(prompt);
    EXPECT_EQ(d.commentBox()->text(), QString());
    // Sixty typed characters leave fifty in the comment.
    QTest::keyClicks(d.commentBox(), QString(60, QLatin1Char('c')));
    EXPECT_EQ(d.comment(), std::string(50, 'c'));
    // The comment goes into the log as it stores text: one byte a character.
    d.commentBox()->clear();
    for (QChar ch : QString(60, QChar(0x00E9)))
        QTest::sendKeyEvent(QTest::Click, d.commentBox(), Qt::Key_Eacute, QString(ch), Qt::NoModifier);
    EXPECT_EQ(d.comment(), std::string(50, '\xE9'));
}
