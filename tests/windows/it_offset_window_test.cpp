// "Set IT Offset" against the stand-in radio, in virtual time.
#include "windows/ui/it_offset_window.h"
#include "session/radio_session.h"

#include "common/commands.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::windows;
using ui::findControl;

namespace {

// Each test opens a fresh window on a SimRadio built from model number 9, through a RadioSession
// over that radio's link. The radio's writes and sleeps are recorded, so tests can count commands
// and their spacing.
struct ItOffsetWindowTest : ::testing::Test {
    wintest::SimRadio radio{9};
    ravtune::session::RadioSession session{*radio.link};

    // The radio's offsetHz is set before the window is built, so the window and the radio start at
    // the same value. The returned QPointer lets a test see whether the window was deleted after
    // closing.
    QPointer<ItOffsetWindow> open(int start)
    {
        radio.state().offsetHz = start;
        QPointer<ItOffsetWindow> w = new ItOffsetWindow(session, start);
        w->show();
        return w;
    }
    // Controls are found by their numeric IDs: 502 is the scroll bar and 201 the line edit that
    // shows the value followed by hz.
    static QScrollBar* slider(QWidget* w) { return findControl<QScrollBar>(w, 502); }
    static QString shown(QWidget* w) { return findControl<QLineEdit>(w, 201)->text(); }
    static void click(QWidget* w, int id) { QTest::mouseClick(findControl<QPushButton>(w, id), Qt::LeftButton); }
};

}  // namespace

// The slider counts in 10 Hz units from -120 to 120, covering ±1200 Hz. A start of -350 Hz
// therefore sits at position -35, while the text field shows the exact value.
TEST_F(ItOffsetWindowTest, ControlsAndStartPosition)
{
    QPointer<ItOffsetWindow> w = open(-350);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Set IT Offset"));
    EXPECT_EQ(w->size(), QSize(380, 180));
    EXPECT_EQ(slider(w)->minimum(), -120);
    EXPECT_EQ(slider(w)->maximum(), 120);
    EXPECT_EQ(slider(w)->singleStep(), 1);
    EXPECT_EQ(slider(w)->pageStep(), 10);
    EXPECT_EQ(slider(w)->value(), -35);
    EXPECT_EQ(shown(w), QStringLiteral("-350 hz"));
    EXPECT_EQ(findControl<QLineEdit>(w, 201)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(findControl<QLabel>(w, 205)->text(), QStringLiteral("-1200 Hz"));
    EXPECT_EQ(findControl<QLabel>(w, 135)->text(), QStringLiteral("         0"));
    EXPECT_EQ(findControl<QLabel>(w, 136)->text(), QStringLiteral("+1200 Hz"));
    EXPECT_EQ(findControl<QPushButton>(w, 204)->text(), QStringLiteral("Zero"));
    EXPECT_EQ(findControl<QPushButton>(w, 205)->text(), QStringLiteral("OK"));
    EXPECT_EQ(findControl<QPushButton>(w, 106)->text(), QStringLiteral("Cancel"));
    delete w;
}

// OK sends one ru; or rd; per unit moved, 65 ms apart. A start of 125 Hz counts as position 12, so
// moving to 20 sends 8 ru; and the radio ends at 125 + 80 = 205 Hz. Likewise 120 to -5 sends 17
// rd; and ends at -50 Hz.
TEST_F(ItOffsetWindowTest, OkStepsTheRadioAndReportsTheOffset)
{
    const struct {
        int start, position;
        const char* command;
        int count, radioAfter;
    } cases[] = {
        {120, 30, "ru;", 18, 300}, {120, -5, "rd;", 17, -50}, {125, 20, "ru;", 8, 205}, {0, -120, "rd;", 120, -1200},
    };
    for (const auto& c : cases) {
        QPointer<ItOffsetWindow> w = open(c.start);
        QSignalSpy chosen(w.data(), &ItOffsetWindow::itOffsetChosen);
        radio.sim->clearWrites();
        slider(w)->setValue(c.position);
        EXPECT_EQ(shown(w), QString::number(c.position * 10) + QStringLiteral(" hz"));
        click(w, 205);
        const auto& writes = radio.sim->writes();
        ASSERT_EQ(writes.size(), static_cast<std::size_t>(c.count)) << c.start;
        for (std::size_t i = 0; i < writes.size(); ++i) {
            EXPECT_EQ(writes[i].bytes, c.command);
            if (i > 0) {
                EXPECT_EQ(writes[i].atMs - writes[i - 1].atMs, 65);
            }
        }
        // The link waits 100 ms, so the last step has reached the radio before its offset is
        // compared.
        radio.link->busyWait(100);
        EXPECT_EQ(radio.state().offsetHz, c.radioAfter) << c.start;
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.at(0).at(0).toInt(), c.position * 10);
        // Closing may hide or delete the window; a deleted window nulls the QPointer, so either
        // outcome passes.
        EXPECT_FALSE(w && w->isVisible());
    }
}

// Zero puts the slider at 0, and OK then sends a single RC; instead of 35 rd; steps. No sleeps are
// recorded on the clock, because there is no spacing to keep.
TEST_F(ItOffsetWindowTest, ZeroSendsOneClear)
{
    QPointer<ItOffsetWindow> w = open(-350);
    QSignalSpy chosen(w.data(), &ItOffsetWindow::itOffsetChosen);
    radio.sim->clearWrites();
    radio.clock.clearSleeps();
    click(w, 204);
    EXPECT_EQ(slider(w)->value(), 0);
    EXPECT_EQ(shown(w), QStringLiteral("0 hz"));
    click(w, 205);
    EXPECT_EQ(radio.writes(), std::vector<std::string>{"RC;"});
    EXPECT_TRUE(radio.clock.sleeps().empty());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 0);
}

// 125 Hz lies between two 10 Hz units. With the slider untouched, OK sends nothing and reports the
// exact 125, not the 120 of position 12.
TEST_F(ItOffsetWindowTest, StartBetweenUnitsIsKeptUntilTheSliderMoves)
{
    QPointer<ItOffsetWindow> w = open(125);
    QSignalSpy chosen(w.data(), &ItOffsetWindow::itOffsetChosen);
    radio.sim->clearWrites();
    EXPECT_EQ(shown(w), QStringLiteral("125 hz"));
    QTest::keyClick(slider(w), Qt::Key_Return);  // Enter with the focus on the slider: OK
    EXPECT_TRUE(radio.writes().empty());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 125);
}

// Each of the three ways to cancel sends nothing, yet still emits itOffsetChosen once with the
// slider's value times ten. Right then PageUp makes position 11, so 110 Hz is reported.
TEST_F(ItOffsetWindowTest, CancelSendsNothingButReportsTheMovedValue)
{
    for (int how = 0; how < 3; ++how) {
        QPointer<ItOffsetWindow> w = open(0);
        QSignalSpy chosen(w.data(), &ItOffsetWindow::itOffsetChosen);
        radio.sim->clearWrites();
        QTest::keyClick(slider(w), Qt::Key_Right);
        QTest::keyClick(slider(w), Qt::Key_PageUp);  // page step: 10 units
        const int expected = slider(w)->value() * 10;
        EXPECT_NE(expected, 0);
        if (how == 0)
            click(w, 106);
        else if (how == 1)
            QTest::keyClick(slider(w), Qt::Key_Escape);
        else
            EXPECT_TRUE(w->handleCommand(ui::cmd::Cancel));
        EXPECT_TRUE(radio.writes().empty()) << how;
        ASSERT_EQ(chosen.count(), 1) << how;
        EXPECT_EQ(chosen.at(0).at(0).toInt(), expected);
    }
}

// The keys move the slider the way its arrows do: Right and PageUp up the scale, Left
// and PageDown down; OK then steps the radio's offset that way.
TEST_F(ItOffsetWindowTest, KeysMoveTheSliderAsItsArrowsDo)
{
    struct Case {
        Qt::Key key;
        int position;
        const char* sent;
        int count;
    };
    const Case cases[] = {{Qt::Key_Right, 1, "ru;", 1},
                          {Qt::Key_Left, -1, "rd;", 1},
                          {Qt::Key_PageUp, 10, "ru;", 10},
                          {Qt::Key_PageDown, -10, "rd;", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        QPointer<ItOffsetWindow> w = open(0);
        radio.sim->clearWrites();
        QTest::keyClick(slider(w), c.key);
        EXPECT_EQ(slider(w)->value(), c.position);
        EXPECT_EQ(shown(w), QString::number(c.position * 10) + QStringLiteral(" hz"));
        click(w, 205);
        EXPECT_EQ(radio.writes(), std::vector<std::string>(static_cast<std::size_t>(c.count), c.sent));
    }
    // The right arrow with the mouse, for comparison.
    QPointer<ItOffsetWindow> w = open(0);
    QScrollBar* bar = slider(w);
    // A click 4 pixels inside the right end of the bar moves it by one single step, the same as
    // Key_Right above.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    EXPECT_EQ(bar->value(), 1);
    delete w;
}

// handleCommand with ui::cmd::Ok returns true and acts as the OK button: position -2 from a start
// of 0 sends two rd;.
TEST_F(ItOffsetWindowTest, AcceleratorEnterActsAsOk)
{
    QPointer<ItOffsetWindow> w = open(0);
    radio.sim->clearWrites();
    slider(w)->setValue(-2);
    EXPECT_TRUE(w->handleCommand(ui::cmd::Ok));
    EXPECT_EQ(radio.writes(), (std::vector<std::string>{"rd;", "rd;"}));
}
