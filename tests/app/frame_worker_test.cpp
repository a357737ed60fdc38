// The frame with its radio's operations on their own thread, as the program runs them, and
// inline as most tests run them: the same steps give the same wire and the same windows.
// What a person does comes in between the radio's exchanges and the windows' updates.
#include "tests/support/frame_fixture.h"

#include "app/frame_menu.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/scan_controller.h"
#include "radiosim/radio.h"
#include "session/radio_sharing.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace ravtune;
using ravtune::testsupport::FrameFixture;

namespace {

const std::string kProfile = "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\n"
                             "country=USA\r\nrtty_freq=MARK\r\n";

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

std::string executionName(const testing::TestParamInfo<session::Execution>& info)
{
    return info.param == session::Execution::Worker ? "Worker" : "Inline";
}

// A core kept busy for as long as it lives: the loaded machine the program also runs on.
class BusyThread {
public:
    BusyThread()
        : thread_([this] {
              volatile unsigned long spin = 0;
              while (!stop_.load(std::memory_order_relaxed))
                  spin = spin + 1;
          })
    {
    }
    ~BusyThread()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class FrameWorker : public testing::TestWithParam<session::Execution> {
protected:
    std::unique_ptr<FrameFixture> makeFrame(int modelCode, const std::string& extraProfile = {})
    {
        auto f = std::make_unique<FrameFixture>(radiosim::Options{.modelCode = modelCode}, kProfile + extraProfile,
                                                app::FrameOptions{}, false, GetParam());
        f->writeBlankMemoryFile();
        return f;
    }
    // Started as the program starts: shown, then the setup, then everything it queued.
    std::unique_ptr<FrameFixture> started(int modelCode, const std::string& extraProfile = {})
    {
        auto f = makeFrame(modelCode, extraProfile);
        f->frame->show();
        f->frame->setup();
        EXPECT_TRUE(f->settle());
        return f;
    }
};

QMdiSubWindow* subOf(app::MainFrame& frame, QWidget* child)
{
    for (QMdiSubWindow* s : frame.mdiArea()->subWindowList())
        if (s->widget() == child)
            return s;
    return nullptr;
}

}  // namespace

// The start-up's full poll reads each source of a TS-850S (fn1; fn2; fn0; around its
// status reads), with following and sharing on, however the window system's events and the
// radio's thread fall on a loaded machine.
TEST_P(FrameWorker, TheStartUpAlwaysMakesItsFullPoll)
{
    BusyThread load;
    const int runs = GetParam() == session::Execution::Worker ? 15 : 2;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        auto f = started(9, "follow radio=1\r\nrigctld port=" + std::to_string(freePort()) + "\r\n");
        auto* tuning = f->frame->tuningWindow();
        ASSERT_NE(tuning, nullptr);
        const std::vector<std::string> w = f->writes();
        const auto at = [&w](const std::string& s) { return std::find(w.begin(), w.end(), s); };
        ASSERT_NE(at("fn1;"), w.end()) << "no full poll";
        EXPECT_NE(at("fn2;"), w.end());
        EXPECT_NE(at("fn0;"), w.end());
        EXPECT_LT(at("fn1;"), at("fn2;"));
        EXPECT_LT(at("fn2;"), at("fn0;"));
        // The window shows the inactive sources it read.
        EXPECT_EQ(ui::findControl<QLabel>(tuning, 128)->text(), QStringLiteral("vfo B"));
        EXPECT_TRUE(ui::findControl<QLabel>(tuning, 131)->text().startsWith(QStringLiteral("memory")));
    }
}

// Fault: a start-up whose full poll got no status in its wait (the reply came late, as from
// a stand-in or a radio starved on a loaded machine) never made it: the window read the
// radio's status once a second from then on, and never the inactive sources. The poll is
// owed until it has read them: the next status read (following's turn) makes it.
TEST_P(FrameWorker, AFullPollWhoseStatusCameLateIsMadeAtTheNextRead)
{
    const std::string profile = "follow radio=1\r\nrigctld port=" + std::to_string(freePort()) + "\r\n";
    // Which status read is the full poll's, in this mode: the one just before "fn1;".
    std::size_t pollRead = 0;
    {
        auto f = started(9, profile);
        const std::vector<std::string> w = f->writes();
        const auto fn1 = std::find(w.begin(), w.end(), "fn1;");
        ASSERT_NE(fn1, w.end());
        pollRead = static_cast<std::size_t>(std::count(w.begin(), fn1, std::string("IF;\0", 4)));
        ASSERT_GT(pollRead, 0u);
    }
    auto f = makeFrame(9, profile);
    f->onPortOpened = [pollRead](radiosim::SimSerialPort& port) {
        port.onWrite([&port, pollRead, reads = std::size_t{0}](std::string_view bytes) mutable {
            if (bytes == std::string_view("IF;\0", 4) && ++reads == pollRead)
                port.radio().spoilNext(radiosim::Fault::Slow);
        });
    };
    f->frame->show();
    f->frame->setup();
    ASSERT_TRUE(f->settle());
    auto* tuning = f->frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    // The next status read (the window's activation, else following's turn) makes it.
    f->clock.advance(1100);
    f->frame->followTick();
    ASSERT_TRUE(f->settle());
    const std::vector<std::string> w = f->writes();
    const auto fn1 = std::find(w.begin(), w.end(), "fn1;");
    ASSERT_NE(fn1, w.end()) << "the full poll was never made";
    EXPECT_GT(static_cast<std::size_t>(std::count(w.begin(), fn1, std::string("IF;\0", 4))), pollRead)
        << "the poll whose status came late went on without it";
    EXPECT_NE(std::find(fn1, w.end(), "fn0;"), w.end());
    EXPECT_EQ(ui::findControl<QLabel>(tuning, 128)->text(), QStringLiteral("vfo B"));
}

// Fault: the channel list's activation read was queued before the person's click on a
// channel, and its result (the channel the radio was on) came back after the click and
// moved the highlight back; a memory window opened then opened on the old channel.
TEST_P(FrameWorker, AClickedChannelStaysChosenWhenAnOlderReadComesBack)
{
    auto f = started(9);
    radiosim::RadioState& radio = f->sim->radio().radio().state();
    radio.function = 2;
    radio.channel = 4;
    auto* list = f->frame->memoryCommands()->channelListWindow();
    ASSERT_NE(list, nullptr);
    auto* box = list->findChild<QListWidget*>();
    ASSERT_NE(box, nullptr);
    // The wire is the radio's thread's from here on: nothing on this thread touches it
    // until the settle.
    f->sim->clearWrites();
    f->frame->mdiArea()->setActiveSubWindow(subOf(*f->frame, list));
    // The click before the activation read's result is in (inline, it is in already).
    QListWidgetItem* item = box->item(10);
    ASSERT_NE(item, nullptr);
    box->setFocus();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(item).center());
    ASSERT_TRUE(f->settle());
    EXPECT_EQ(radio.channel, 10);
    EXPECT_EQ(list->selectedPosition(), 10) << "the older read's channel came back over the click";
}

// Fault: the scan's timer started with its first step's exchanges instead of after them, so
// the second step came one step's exchanges early. Worker mode: the timer waits for the end
// of the first step; inline, the step has ended when the start returns.
TEST_P(FrameWorker, TheScansFirstIntervalCountsFromTheEndOfItsFirstStep)
{
    auto f = started(3);
    memories::ScanController& scan = f->frame->memoryCommands()->scan();
    f->frame->memoryCommands()->takeScanParameters({3, 7}, 2);
    f->sim->clearWrites();
    f->frame->routeCommand(ui::cmd::ScanStart);
    EXPECT_TRUE(scan.running());
    if (GetParam() == session::Execution::Worker) {
        EXPECT_FALSE(scan.timer().isActive()) << "the interval began with the first step's exchanges";
    }
    ASSERT_TRUE(f->settle());
    EXPECT_FALSE(f->writes().empty()) << "the first step went to the radio";
    EXPECT_TRUE(scan.timer().isActive());
    EXPECT_EQ(scan.timer().interval(), 2048);
    scan.stop();
    EXPECT_FALSE(scan.running());
}

// The same for autoscroll, started from the tuning window on a memory source.
TEST_P(FrameWorker, AutoscrollsFirstIntervalCountsFromTheEndOfItsFirstStep)
{
    auto f = started(3);
    auto* tuning = f->frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    tuning->setAutoscrollInterval(2);
    f->frame->mdiArea()->setActiveSubWindow(subOf(*f->frame, tuning));
    ASSERT_TRUE(f->settle());
    f->sim->clearWrites();
    const QTimer* timer = &tuning->autoscrollTimer();
    tuning->handleCommand(ui::cmd::AutoscrollStart);
    EXPECT_TRUE(tuning->autoscrollRunning());
    if (GetParam() == session::Execution::Worker) {
        EXPECT_FALSE(timer->isActive()) << "the interval began with the first step's exchanges";
    }
    ASSERT_TRUE(f->settle());
    EXPECT_FALSE(f->writes().empty()) << "the first step went to the radio";
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2048);
}

// A client's change, following, a minimise and restore and the exit, with the frame's menus
// set from the radio's results on the GUI thread only (a debug build stops the program on a
// widget call from the radio's thread).
// A later radio's Copy to VFO on the radio's thread: each command a checked set, the next
// no sooner than the row's pause after the last write (a TS-690S: 100 ms), the mode only
// once the radio is seen on the VFO; the window shows the copy.
TEST_P(FrameWorker, ALaterRadiosCopyToVfoIsPacedAndChecked)
{
    auto f = started(11);
    auto* tuning = f->frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    f->sim->radio().radio().state().vfoAHz = 7'050'000;
    tuning->handleCommand(ui::cmd::Reset);
    ASSERT_TRUE(f->settle());
    const std::size_t mark = f->writeCount();
    QTest::mouseClick(ui::findControl<QAbstractButton>(tuning, 205), Qt::LeftButton);
    ASSERT_TRUE(f->settle());
    const std::vector<std::string> w = f->writesFrom(mark);
    ASSERT_EQ(w.size(), 9u);
    EXPECT_EQ(w[0], "FB00007050000;");
    const std::vector<std::string> rest(w.begin() + 1, w.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"ID;", "FR1;", "ID;", "IF;", "MD2;", "ID;", "FR0;", "ID;"}));
    for (std::size_t i = mark + 1; i < f->sim->writes().size(); ++i) {
        const auto& now = f->sim->writes()[i];
        const auto& before = f->sim->writes()[i - 1];
        if (now.bytes == "ID;")
            EXPECT_EQ(now.atMs - before.atMs, 100) << before.bytes;
        else
            EXPECT_GE(now.atMs - before.atMs, 100) << now.bytes;
    }
    EXPECT_EQ(f->sim->radio().radio().state().vfoBHz, 7'050'000);
    EXPECT_EQ(f->sim->radio().radio().state().function, 0);
}

TEST_P(FrameWorker, SharingFollowingMinimiseAndExitTouchWidgetsOnTheGuiThreadOnly)
{
    const int port = freePort();
    auto f = started(9, "follow radio=1\r\nrigctld port=" + std::to_string(port) + "\r\n");
    auto* tuning = f->frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    ASSERT_TRUE(f->frame->radioSharing() && f->frame->radioSharing()->running());

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("F 7074000\n");
    QByteArray got;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        got += client.readAll();
        return got.endsWith('\n');
    }));
    EXPECT_EQ(got, "RPRT 0\n");
    ASSERT_TRUE(f->settle());
    EXPECT_EQ(tuning->activeSource().frequency, "00007074000");

    // The radio's knob, then a follow turn (a second after the client's read).
    f->sim->radio().radio().state().vfoAHz = 7'100'000;
    f->clock.advance(1100);
    f->frame->followTick();
    ASSERT_TRUE(f->settle());
    EXPECT_EQ(tuning->activeSource().frequency, "00007100000");

    // Memory source from the window: the Scan popup on, Service off, set on the GUI thread.
    tuning->handleCommand(ui::cmd::SelectMemory);
    ASSERT_TRUE(f->settle());
    EXPECT_TRUE(f->frame->menu().popupEnabled(ui::popup::Scan));
    EXPECT_FALSE(f->frame->menu().popupEnabled(ui::popup::Service));
    tuning->handleCommand(ui::cmd::SelectVfoA);
    ASSERT_TRUE(f->settle());
    EXPECT_FALSE(f->frame->menu().popupEnabled(ui::popup::Scan));
    EXPECT_TRUE(f->frame->menu().popupEnabled(ui::popup::Service));

    // Minimised the radio reports by itself; restored, its reports go off first. While
    // minimised the program listens to the radio whenever it is idle, so the session is
    // never idle for long: the test waits for the minimised title (the GUI thread's), and
    // looks at the wire only once the restore has stopped that.
    const std::size_t beforeMinimise = f->writeCount();
    const QString normalTitle = f->frame->windowTitle();
    f->frame->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->frame->windowTitle() != normalTitle; }, 20000));
    f->frame->iconicPoll();
    f->frame->showNormal();
    ASSERT_TRUE(f->settle());
    const std::vector<std::string> since = f->writesFrom(beforeMinimise);
    const auto reportsOn = std::find(since.begin(), since.end(), std::string("AI1;\0", 5));
    ASSERT_NE(reportsOn, since.end());
    const auto reportsOff = std::find(reportsOn, since.end(), std::string("AI0;\0\0", 6));
    ASSERT_NE(reportsOff, since.end());
    // Between them only the listening of the minimised program, which writes nothing.
    for (auto it = reportsOn + 1; it != reportsOff; ++it)
        EXPECT_EQ(*it, "") << "written before the reports went off";

    // The exit with operations still queued: the session joins its thread before the
    // objects those operations use go.
    f->frame->followTick();
    tuning->handleCommand(ui::cmd::Reset);
    f->frame->close();
    f->frame.reset();
}

// The signal meter read on the radio's thread and shown on the GUI thread; a client's
// reading from the network server is shared with following's next turn.
TEST_P(FrameWorker, TheSignalMeterIsReadOnTheRadiosThreadAndShownOnTheGuiThread)
{
    const int port = freePort();
    auto f = started(21, "follow radio=1\r\nrigctld port=" + std::to_string(port) + "\r\n");  // TS-590S
    auto* tuning = f->frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    auto* label = ui::findControl<QLabel>(tuning, 151);
    ASSERT_NE(label, nullptr);
    f->sim->radio().radio().state().signal = 20;
    f->clock.advance(1100);
    std::size_t mark = f->writeCount();
    f->frame->followTick();
    ASSERT_TRUE(f->settle());
    EXPECT_EQ(label->text(), QStringLiteral("S9+20 dB"));
    std::vector<std::string> w = f->writesFrom(mark);
    EXPECT_EQ(std::count(w.begin(), w.end(), "SM0;"), 1);

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    f->sim->radio().radio().state().signal = 30;
    f->clock.advance(1100);
    client.write("l STRENGTH\n");
    QByteArray got;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        got += client.readAll();
        return got.endsWith('\n');
    }));
    EXPECT_EQ(got, "60\n");
    ASSERT_TRUE(f->settle());
    mark = f->writeCount();
    f->frame->followTick();
    ASSERT_TRUE(f->settle());
    w = f->writesFrom(mark);
    EXPECT_EQ(std::count(w.begin(), w.end(), "SM0;"), 0) << "the client's reading a moment ago stands";
    EXPECT_EQ(label->text(), QStringLiteral("S9+60 dB"));
    f->frame->close();
    f->frame.reset();
}

// While a memory pass runs, following skips its turn: neither the status nor the meter is
// read in between the pass's channels. (Inline, a pass runs to its end before a turn.)
TEST_P(FrameWorker, NoSignalMeterReadWhileAPassRuns)
{
    if (GetParam() == session::Execution::Inline)
        GTEST_SKIP() << "inline, the pass has ended before the turn comes";
    auto f = started(18, "follow radio=1\r\n");  // TS-570S: "SM;", 24-byte memories
    const std::size_t mark = f->writeCount();
    ASSERT_TRUE(f->frame->memoryCommands()->handleCommand(ui::cmd::ReadRadio));
    f->frame->followTick();  // queued behind the pass: skipped
    ASSERT_TRUE(f->settle());
    std::vector<std::string> w = f->writesFrom(mark);
    EXPECT_GT(std::count_if(w.begin(), w.end(), [](const std::string& s) { return s.starts_with("MR"); }), 100);
    EXPECT_EQ(std::count(w.begin(), w.end(), "SM;"), 0);
    // The pass over, the next turn reads it.
    f->clock.advance(1100);
    const std::size_t after = f->writeCount();
    f->frame->followTick();
    ASSERT_TRUE(f->settle());
    w = f->writesFrom(after);
    EXPECT_EQ(std::count(w.begin(), w.end(), "SM;"), 1);
    f->frame->close();
    f->frame.reset();
}

INSTANTIATE_TEST_SUITE_P(Execution, FrameWorker,
                         testing::Values(session::Execution::Inline, session::Execution::Worker), executionName);
