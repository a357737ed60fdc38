// "Set R-5000 Clocks" against the stand-in R-5000, in virtual time.
#include "windows/ui/clocks_window.h"
#include "session/radio_session.h"

#include "common/commands.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::windows;
using ui::findControl;

namespace {

// Fields are built in declaration order, so the simulated radio and its link already exist when
// the session is built over that link.
struct ClocksWindowTest : ::testing::Test {
    wintest::SimRadio radio{5};
    ravtune::session::RadioSession session{*radio.link};
    wintest::MessageRecorder messages;

    // Both clocks and the computer's local time are seeded before construction because the window
    // reads them as it opens. Clearing writes and sleeps afterwards leaves each test with only the
    // traffic its own clicks cause. The QPointer goes null if closing deletes the window, which is
    // why tests check `w && w->isVisible()`.
    QPointer<ClocksWindow> open(UtcOffset utcOffset = -5, int zoneMinutes = 0)
    {
        radio.state().clocks[0] = {14, 30, 12};
        radio.state().clocks[1] = {9, 0, 0};
        radio.clock.setLocal({1992, 2, 28, 21, 10, 0, zoneMinutes});
        QPointer<ClocksWindow> w = new ClocksWindow(session, utcOffset);
        w->setMessageBox(messages.fn());
        w->show();
        radio.sim->clearWrites();
        radio.clock.clearSleeps();
        return w;
    }
    QLineEdit* box(QWidget* w, int id) { return findControl<QLineEdit>(w, id); }
    QPushButton* button(QWidget* w, int id) { return findControl<QPushButton>(w, id); }
    // Selecting everything first makes the keystrokes replace the box's text instead of being
    // added to it.
    static void type(QLineEdit* box, const char* text)
    {
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(text));
    }
};

}  // namespace

// The window is built directly rather than through open(), so the reads made by the constructor
// stay recorded. Clock 1 is read first, then clock 2, with one sleep after each. The seconds of
// clock 1 (14:30:12) are dropped, and box 262 shows the computer's local time.
TEST_F(ClocksWindowTest, OpeningReadsBothClocks)
{
    radio.state().clocks[0] = {14, 30, 12};
    radio.state().clocks[1] = {7, 5, 0};
    radio.clock.setLocal({1992, 2, 28, 8, 4, 0});
    QPointer<ClocksWindow> w = new ClocksWindow(session, -5);
    EXPECT_EQ(radio.writes(), (std::vector<std::string>{std::string("CK1;", 4), std::string("CK2;", 4)}));
    EXPECT_EQ(radio.clock.sleeps(), (std::vector<int>{165, 165}));
    EXPECT_EQ(box(w, 201)->text(), QStringLiteral("14:30"));
    EXPECT_EQ(box(w, 206)->text(), QStringLiteral("07:05"));
    EXPECT_EQ(box(w, 262)->text(), QStringLiteral("08:04"));
    delete w;
}

TEST_F(ClocksWindowTest, ControlsAndCaption)
{
    QPointer<ClocksWindow> w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Set R-5000 Clocks"));
    EXPECT_EQ(w->size(), QSize(460, 180));
    const struct {
        int id;
        const char* text;
        QRect rect;
    } buttons[] = {{203, "<Local", {110, 36, 60, 30}},
                   {204, "UTC>", {278, 36, 60, 30}},
                   {205, "OK", {62, 86, 60, 40}},
                   {106, "Cancel", {306, 86, 60, 40}}};
    for (const auto& b : buttons) {
        ASSERT_NE(button(w, b.id), nullptr) << b.id;
        EXPECT_EQ(button(w, b.id)->text(), QLatin1String(b.text));
        EXPECT_EQ(button(w, b.id)->geometry(), b.rect) << b.id;
    }
    EXPECT_EQ(findControl<QLabel>(w, 205)->text(), QStringLiteral("Clock 1:"));  // shares its id with OK
    EXPECT_EQ(findControl<QLabel>(w, 135)->text(), QStringLiteral("System Time"));
    EXPECT_EQ(findControl<QLabel>(w, 136)->text(), QStringLiteral("Clock 2:"));
    EXPECT_EQ(box(w, 201)->geometry(), QRect(24, 36, 80, 30));
    EXPECT_EQ(box(w, 206)->geometry(), QRect(344, 36, 80, 30));
    EXPECT_EQ(box(w, 262)->geometry(), QRect(184, 10, 80, 30));
    delete w;
}

// Box 201 still holds what was read but was never edited, so OK sends only clock 2. The command is
// "ck", the clock digit, hhmm and two spaces, followed by ';'.
TEST_F(ClocksWindowTest, OkSendsOnlyTheTypedClock)
{
    QPointer<ClocksWindow> w = open();
    type(box(w, 206), "07:05");
    QTest::mouseClick(button(w, 205), Qt::LeftButton);
    EXPECT_EQ(radio.writes(), std::vector<std::string>{"ck20705  ;"});
    EXPECT_EQ(radio.clock.sleeps(), std::vector<int>{165});
    EXPECT_EQ(radio.state().clocks[1].hh, 7);
    EXPECT_EQ(radio.state().clocks[1].mm, 5);
    EXPECT_EQ(radio.state().clocks[0].hh, 14);  // clock 1 untouched
    EXPECT_FALSE(w && w->isVisible());
}

// With offset -5, the local time 21:10 becomes UTC 21:10 + 5 h = 26:10, which wraps to 02:10. Text
// filled in by either button counts as entered, so OK sends clock 1 first and then clock 2.
TEST_F(ClocksWindowTest, LocalAndUtcButtonsFillTheBoxesAndAreSent)
{
    QPointer<ClocksWindow> w = open(-5);
    QTest::mouseClick(button(w, 203), Qt::LeftButton);
    QTest::mouseClick(button(w, 204), Qt::LeftButton);
    EXPECT_EQ(box(w, 201)->text(), QStringLiteral("21:10"));
    EXPECT_EQ(box(w, 262)->text(), QStringLiteral("21:10"));
    EXPECT_EQ(box(w, 206)->text(), QStringLiteral("02:10"));  // the next day in UTC
    QTest::mouseClick(button(w, 205), Qt::LeftButton);
    EXPECT_EQ(radio.writes(), (std::vector<std::string>{"ck12110  ;", "ck20210  ;"}));
}

// With the automatic offset, the zone of +330 minutes is subtracted from local time: 21:10 − 5:30
// = 15:40.
TEST_F(ClocksWindowTest, UtcButtonWithAutoUsesTheComputersZone)
{
    QPointer<ClocksWindow> w = open(UtcOffset::automatic(), 330);  // India, half an hour off the hour
    QTest::mouseClick(button(w, 204), Qt::LeftButton);
    EXPECT_EQ(box(w, 206)->text(), QStringLiteral("15:40"));
}

// The single-digit hour "9:30" is accepted and sent zero-padded as 0930. The second open() clears
// the writes, so the empty check covers only what Escape did.
TEST_F(ClocksWindowTest, EnterActsAsOkAndEscAsCancel)
{
    QPointer<ClocksWindow> w = open();
    type(box(w, 201), "9:30");
    QTest::keyClick(box(w, 201), Qt::Key_Return);
    EXPECT_EQ(radio.writes(), std::vector<std::string>{"ck10930  ;"});
    EXPECT_FALSE(w && w->isVisible());

    QPointer<ClocksWindow> second = open();
    type(box(second, 206), "11:11");
    QTest::keyClick(box(second, 206), Qt::Key_Escape);
    EXPECT_TRUE(radio.writes().empty());
    EXPECT_FALSE(second && second->isVisible());
}

// handleCommand returns false for a command the window does not handle, and that command sends
// nothing. It returns true for Ok and Cancel.
TEST_F(ClocksWindowTest, AcceleratorCommandsActAsOkAndCancel)
{
    QPointer<ClocksWindow> w = open();
    type(box(w, 206), "06:00");
    EXPECT_TRUE(w->handleCommand(ui::cmd::Ok));
    EXPECT_EQ(radio.writes(), std::vector<std::string>{"ck20600  ;"});

    QPointer<ClocksWindow> second = open();
    type(box(second, 206), "06:00");
    EXPECT_FALSE(second->handleCommand(ui::cmd::SelectVfoA));
    EXPECT_TRUE(second->handleCommand(ui::cmd::Cancel));
    EXPECT_TRUE(radio.writes().empty());
    EXPECT_FALSE(second && second->isVisible());
}

// A valid clock 1 is not sent either, so all the input is checked before anything is written. The
// refused window stays open, which is why it is deleted here.
TEST_F(ClocksWindowTest, MalformedTimeIsRefusedAndNothingIsSent)
{
    QPointer<ClocksWindow> w = open();
    type(box(w, 201), "07:05");
    type(box(w, 206), "25:00");
    QTest::mouseClick(button(w, 205), Qt::LeftButton);
    EXPECT_TRUE(radio.writes().empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Input error"));
    EXPECT_TRUE(w->isVisible());
    delete w;
}

// When reads get no reply, each box keeps only its separator. The writes from construction are
// cleared so that only what OK sends is checked.
TEST_F(ClocksWindowTest, SilentRadioShowsEmptyClocks)
{
    radio.sim->radio().setFault(radiosim::Fault::Silent);
    QPointer<ClocksWindow> w = new ClocksWindow(session, 0);
    EXPECT_EQ(box(w, 201)->text(), QStringLiteral(":"));
    EXPECT_EQ(box(w, 206)->text(), QStringLiteral(":"));
    radio.sim->clearWrites();
    QTest::mouseClick(button(w, 205), Qt::LeftButton);  // nothing typed: nothing sent
    EXPECT_TRUE(radio.writes().empty());
}
