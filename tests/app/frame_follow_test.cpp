// Following the radio's front panel, and the Radio Traffic window.
#include "tests/support/frame_fixture.h"

#include "app/frame_menu.h"
#include "app/traffic_window.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/scan_controller.h"
#include "radiosim/control.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::app;
using ravtune::testsupport::FrameFixture;

namespace {

// The fixture's default profile; tests append a follow radio line to it to switch following on or
// off.
const std::string kProfile =
    "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\ncountry=USA\r\nrtty_freq=MARK\r\n";

void panel(FrameFixture& f, const char* line)
{
    // Runs one front-panel control line on the simulated radio at the current virtual time, as if
    // the operator used the radio itself; any reply but "ok" stops the test.
    const auto reply = radiosim::runControl(f.sim->radio(), line, static_cast<double>(f.clock.nowMs()));
    ASSERT_EQ(reply.text, "ok") << line;
}

}  // namespace

TEST(FollowRadio, TheKnobTurnedOnTheRadioReachesTheDisplayAndCopyToVfoB)
{
    FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile + "follow radio=1\r\n");
    f.frame->show();
    f.frame->setup();
    ASSERT_NE(f.frame->tuningWindow(), nullptr);
    // Writes made during setup are cleared, so the check sees only what this one tick sends.
    f.sim->clearWrites();
    f.frame->followTick();
    // Building the string with length 4 keeps the trailing NUL byte that the written command
    // carries.
    EXPECT_EQ(f.writes(), std::vector<std::string>{std::string("IF;\0", 4)}) << "one status read, nothing else";

    panel(f, "knob A 7050000");
    panel(f, "mode 3");
    f.frame->followTick();
    EXPECT_EQ(f.frame->tuningWindow()->activeSource().frequency, "00007050000");
    EXPECT_EQ(f.frame->tuningWindow()->activeSource().mode, '3');
    f.sim->clearWrites();
    // Copy to VFO B must then send the frequency the tick just read, showing that the followed
    // value reached the frame's state and not only its labels.
    auto* copyB = ui::findControl<QAbstractButton>(f.frame->tuningWindow(), 205);
    ASSERT_NE(copyB, nullptr);
    QTest::mouseClick(copyB, Qt::LeftButton);
    const auto w = f.writes();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w[0], "fb00007050000;");
}

TEST(FollowRadio, ReadsOnlyWhenOnShownAnsweringAndNotScanning)
{
    struct Case {
        const char* why;
        std::string follow;  // the profile line
        std::function<void(FrameFixture&)> arrange;
        bool reads;
    };
    // The first case is the control: with following on and nothing else changed the tick does
    // read, so each other case can fail only for the reason it names.
    const Case cases[] = {
        {"on", "follow radio=1\r\n", [](FrameFixture&) {}, true},
        {"missing key: off, as before", "", [](FrameFixture&) {}, false},
        {"off", "follow radio=0\r\n", [](FrameFixture&) {}, false},
        {"minimised: the radio's own reports instead",
         "follow radio=1\r\n",
         [](FrameFixture& f) {
             f.frame->showMinimized();
             QCoreApplication::processEvents();
         },
         false},
        {"scanning",
         "follow radio=1\r\n",
         [](FrameFixture& f) {
             f.frame->memoryCommands()->takeScanParameters({1, 2}, 1);
             f.frame->routeCommand(ui::cmd::ScanStart);
             ASSERT_TRUE(f.frame->memoryCommands()->scan().running());
         },
         false},
        {"radio not answering",
         "follow radio=1\r\n",
         [](FrameFixture& f) {
             // With the radio switched off, three unanswered transactions come before the tick, so
             // the frame already has a radio that does not answer.
             panel(f, "off");
             for (int i = 0; i < 3; ++i)
                 f.frame->link()->transaction("IF;", 4, 165);
         },
         false},
    };
    for (const Case& c : cases) {
        // Each case gets a new fixture, so a minimised window or a running scan cannot carry over
        // into the next case.
        FrameFixture f(radiosim::Options{.modelCode = 9}, kProfile + c.follow);
        f.frame->show();
        f.frame->setup();
        c.arrange(f);
        f.sim->clearWrites();
        f.frame->followTick();
        // Only whether anything was written is compared, not what was written.
        EXPECT_EQ(!f.writes().empty(), c.reads) << c.why;
    }
}

TEST(TrafficWindow, OpensFromTheOptionsMenuShowsTheTrafficAndPausesAndCopies)
{
    FrameFixture f(radiosim::Options{.modelCode = 9});
    f.frame->show();
    f.frame->setup();
    QAction* item = f.frame->menu().action(ui::cmd::OptTraffic);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Radio &Traffic"));
    item->trigger();
    TrafficWindow* w = f.frame->trafficWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Radio Traffic"));

    // Each direction shows as its own line ending in TX or RX and the bytes; the start of the line
    // is not fixed by the test.
    f.frame->link()->transaction("ID;", 3, 165);
    const QStringList lines = w->shownText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" TX ID;"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" RX ID009;"))) << lines[1].toStdString();

    auto* pause = ui::findControl<QAbstractButton>(w, TrafficWindow::kPauseId);
    QTest::mouseClick(pause, Qt::LeftButton);
    f.frame->link()->transaction("IF;", 4, 165);
    // While paused, new traffic is held back and the shown text keeps its two earlier lines.
    EXPECT_EQ(w->shownText().split(QLatin1Char('\n')).size(), 2) << "held while paused";
    QTest::mouseClick(ui::findControl<QAbstractButton>(w, TrafficWindow::kCopyId), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), w->shownText());
    QTest::mouseClick(pause, Qt::LeftButton);
    const QStringList after = w->shownText().split(QLatin1Char('\n'));
    // Unpausing shows the held exchange, so pausing delays lines rather than dropping them; the IF
    // command's NUL byte is shown escaped as \x00.
    ASSERT_EQ(after.size(), 4) << "nothing lost while paused";
    EXPECT_TRUE(after[2].endsWith(QStringLiteral(" TX IF;\\x00")));
    EXPECT_TRUE(after[3].contains(QStringLiteral(" RX IF")));
    w->close();
    QCoreApplication::processEvents();
    // Once events have run, closing the window clears the frame's pointer; the last transaction
    // checks that the link no longer feeds the closed window.
    EXPECT_EQ(f.frame->trafficWindow(), nullptr);
    f.frame->link()->transaction("ID;", 3, 165);  // the closed window's feed must not reach it
}
