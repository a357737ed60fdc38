// The frame shares its radio: a client of the network server changes the radio, and the
// tuning window shows the change as it would show the user's own.
#include "tests/support/frame_fixture.h"

#include "session/link_keeping.h"
#include "session/radio_sharing.h"
#include "memories/radio_memories.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/memory_window.h"
#include "memories/ui/scan_controller.h"
#include "radiolink/radio_link.h"
#include "radiosim/radio.h"
#include "common/commands.h"
#include "common/ui/control_id.h"
#include "tuning/ui/bitmap_button.h"
#include "tuning/ui/tuning_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProcess>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace ravtune;
using namespace ravtune::app;

namespace {
// A port nothing listens on now.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QByteArray ask(QTcpSocket& socket, const char* line)
{
    socket.write(line);
    QByteArray got;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        got += socket.readAll();
        return got.endsWith('\n');
    })) << line;
    return got;
}

// Hamlib's own client (the code WSJT-X and fldigi link) against the frame's port: the
// requests, one rigctl run; the frame answers them meanwhile.
QString rigctl(int port, const char* requestText)
{
    const QStringList requests = QString::fromLatin1(requestText).split(QLatin1Char(' '));
    QProcess p;
    p.start(QStringLiteral("rigctl"),
            QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                        QStringLiteral("127.0.0.1:%1").arg(port)} + requests);
    EXPECT_TRUE(p.waitForStarted(5000)) << "rigctl (libhamlib-utils) is needed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 30000)) << requests.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromLatin1(p.readAllStandardOutput());
}

// What the tuning window shows, as text: a row (name, mode, frequency) or a control's caption.
std::string shown(const tuning::ui::TuningWindow& w, int id)
{
    if (auto* l = ui::findControl<QLabel>(&w, id))
        return l->text().toStdString();
    if (auto* b = ui::findControl<QAbstractButton>(&w, id))
        return b->text().toStdString();
    return "(missing)";
}

std::string row(const tuning::ui::TuningWindow& w, int index)
{
    static constexpr int kIds[3][3] = {{124, 123, 122}, {128, 127, 126}, {131, 130, 129}};
    const auto& ids = kIds[index];
    return shown(w, ids[0]) + " | " + shown(w, ids[1]) + " | " + shown(w, ids[2]);
}

// A TS-850S profile that shares the radio on the given port.
std::string sharingProfile(int port)
{
    return "[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\n"
           "country=USA\r\nrtty_freq=MARK\r\nrigctld port=" + std::to_string(port) + "\r\n";
}
}  // namespace

TEST(FrameSharing, AClientsChangeShowsInTheTuningWindow)
{
    const int port = freePort();
    testsupport::FrameFixture f({.modelCode = 9}, sharingProfile(port));
    f.frame->show();
    f.frame->setup();
    ASSERT_NE(f.frame->radioSharing(), nullptr);
    ASSERT_TRUE(f.frame->radioSharing()->running());
    auto* tuning = f.frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->activeSource().frequency, "00014200000");

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    f.sim->clearWrites();
    EXPECT_EQ(ask(client, "F 7074000\n"), "RPRT 0\n");
    EXPECT_EQ(f.sim->radio().radio().state().vfoAHz, 7'074'000);
    EXPECT_EQ(tuning->activeSource().frequency, "00007074000");
    // The main scroll bar stands at the new frequency, as after tuning by hand.
    EXPECT_EQ(tuning->controller().panel().main.pos, 7074);
    EXPECT_EQ(ask(client, "M CW 0\n"), "RPRT 0\n");
    EXPECT_EQ(tuning->activeSource().mode, '3');
    // Each set follows the status read that told which VFO is selected; after it the
    // read-back both the window and the next client read take.
    const std::string status("IF;\0", 4);
    const std::vector<std::string> expected{status, "fa00007074000;", status, std::string("md3;\0", 5), status};
    EXPECT_EQ(f.writes(), expected);
}

TEST(FrameSharing, OffUnlessAsked)
{
    testsupport::FrameFixture f({.modelCode = 9});
    f.frame->show();
    f.frame->setup();
    EXPECT_EQ(f.frame->radioSharing(), nullptr);
}

TEST(FrameSharing, DuringAScanChangesAreBusyAndReadsAnswered)
{
    const int port = freePort();
    testsupport::FrameFixture f({.modelCode = 9}, sharingProfile(port));
    f.frame->show();
    f.frame->setup();
    memories::MemoryCommands* memories = f.frame->memoryCommands();
    ASSERT_NE(memories, nullptr);
    memories->takeScanParameters({0, 1, 2}, 5);
    memories->startScan();
    ASSERT_TRUE(memories->scan().running());

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    const auto before = f.writes().size();
    EXPECT_EQ(ask(client, "F 7074000\n"), "RPRT -14\n");
    EXPECT_EQ(ask(client, "T 1\n"), "RPRT -14\n");
    // The program's own status reads go on (window activation); the refused changes send nothing.
    const auto writes = f.writes();
    for (std::size_t i = before; i < writes.size(); ++i) {
        EXPECT_FALSE(writes[i].starts_with("fa")) << writes[i];
        EXPECT_FALSE(writes[i].starts_with("tx")) << writes[i];
    }
    const QByteArray vfo = ask(client, "v\n");
    EXPECT_TRUE(vfo == "VFOA\n" || vfo == "VFOB\n" || vfo == "MEM\n") << vfo.toStdString();

    memories->scan().stop();
    EXPECT_EQ(ask(client, "F 7074000\n"), "RPRT 0\n");
}

// With the radio switched off (known silent), a client's get or set is answered at once
// with the timeout code and nothing of it reaches the wire; what needs no radio is answered.
TEST(FrameSharing, ARadioKnownSilentAnswersRequestsAtOnceWithoutTheWire)
{
    const int port = freePort();
    testsupport::FrameFixture f({.modelCode = 9}, sharingProfile(port));
    f.frame->show();
    f.frame->setup();
    f.sim->radio().setFault(radiosim::Fault::Silent);
    for (int i = 0; i < 3; ++i)
        f.frame->link()->transaction("IF;", 4, 165);
    ASSERT_FALSE(f.frame->connection()->answering());

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    f.sim->clearWrites();
    const std::int64_t before = f.clock.nowMs();
    EXPECT_EQ(ask(client, "f\n"), "RPRT -5\n");
    EXPECT_EQ(ask(client, "M CW 0\n"), "RPRT -5\n");
    EXPECT_EQ(ask(client, "\\chk_vfo\n"), "0\n");
    EXPECT_TRUE(f.writes().empty());
    EXPECT_EQ(f.clock.nowMs(), before) << "no wait on the radio";
}

// WSJT-X's split, as Hamlib's client sends it: split on with VFO B transmitting, then the
// transmit frequency. The window shows split as after its own S button, with the
// transmit row at the client's frequency; split off brings the rows back.
TEST(FrameSharing, AClientsSplitShowsInTheRows)
{
    const int port = freePort();
    testsupport::FrameFixture f({.modelCode = 9}, sharingProfile(port));
    f.frame->show();
    f.frame->setup();
    auto* tuning = f.frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    ASSERT_EQ(row(*tuning, 0), "VFO A | USB |    14.20000");

    rigctl(port, "S 1 VFOB I 7074000");
    ASSERT_TRUE(f.sim->radio().radio().state().split);
    EXPECT_EQ(shown(*tuning, 608), "Rx");
    EXPECT_EQ(shown(*tuning, 609), "Tx");
    EXPECT_EQ(shown(*tuning, 140), "Active Sources");
    EXPECT_EQ(row(*tuning, 1), "vfo A | usb |    14.20000") << "receiving";
    EXPECT_EQ(row(*tuning, 2), "vfo B | usb |     7.07400") << "transmitting at the client's frequency";
    EXPECT_FALSE(ui::findControl<QWidget>(tuning, 108)->isEnabled()) << "source buttons off during split";

    // WSJT-X's transmit mode: the transmit row shows the mode VFO B now has.
    rigctl(port, "X LSB 0");
    EXPECT_EQ(row(*tuning, 2), "vfo B | lsb |     7.07400") << "the transmit row shows the client's mode";

    rigctl(port, "S 0 VFOA");
    ASSERT_FALSE(f.sim->radio().radio().state().split);
    EXPECT_EQ(shown(*tuning, 608), "");
    // The stand-in radio keeps one mode for both VFOs.
    EXPECT_EQ(row(*tuning, 0), "VFO A | LSB |    14.20000");
    EXPECT_TRUE(ui::findControl<QWidget>(tuning, 108)->isEnabled());
}

// Every other change a client makes shows as a person sees it: rows, mode button, the
// transmit button's picture.
TEST(FrameSharing, EachChangeAClientMakesShowsInTheWindow)
{
    const int port = freePort();
    testsupport::FrameFixture f({.modelCode = 9}, sharingProfile(port));
    f.frame->show();
    f.frame->setup();
    auto* tuning = f.frame->tuningWindow();
    ASSERT_NE(tuning, nullptr);
    struct Case {
        const char* requests;
        int id;  // a row's name control, or a button
        std::string expected;
    };
    const Case cases[] = {
        {"F 7060000", 0, "VFO A | USB |     7.06000"},
        {"M CW 0", 0, "VFO A | CW |     7.06000"},
        // The stand-in radio keeps one mode for both VFOs.
        {"V VFOB", 0, "VFO B | CW |     7.05000"},
        {"V VFOA", 0, "VFO A | CW |     7.06000"},
        {"T 1", 118, "RXBN"},
        {"T 0", 118, "TXBN"},
    };
    for (const Case& c : cases) {
        rigctl(port, c.requests);
        const std::string what = c.requests;
        if (c.id == 118)
            EXPECT_EQ(ui::findControl<tuning::ui::BitmapButton>(tuning, 118)->bitmapName().toStdString(), c.expected)
                << what;
        else
            EXPECT_EQ(row(*tuning, c.id), c.expected) << what;
    }
    EXPECT_TRUE(ui::findControl<QAbstractButton>(tuning, 606)->isChecked()) << "CW, as the radio";
}

namespace {
std::size_t statusReads(const std::vector<std::string>& writes)
{
    return static_cast<std::size_t>(std::count(writes.begin(), writes.end(), std::string("IF;\0", 4)));
}
}  // namespace

// Following plus a client polling each second: one status read a second serves both,
// and what the client's read saw (the knob turned) reaches the window.
TEST(FrameSharing, FollowingAndAPollingClientShareOneStatusReadASecond)
{
    const int port = freePort();
    testsupport::FrameFixture f({.modelCode = 9}, sharingProfile(port) + "follow radio=1\r\n");
    f.frame->show();
    f.frame->setup();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    f.sim->clearWrites();
    const std::int64_t start = f.clock.nowMs();
    for (int second = 0; second < 10; ++second) {
        const std::int64_t at = start + 1000 * second;
        f.clock.advance(at + 300 - f.clock.nowMs());
        if (second == 5)
            f.sim->radio().radio().state().vfoAHz = 7'030'000;  // the knob, on the radio
        ask(client, "f\n");
        f.clock.advance(at + 1000 - f.clock.nowMs());
        f.frame->followTick();
    }
    EXPECT_EQ(statusReads(f.writes()), 10u) << "one a second, not one for each";
    EXPECT_EQ(f.frame->tuningWindow()->activeSource().frequency, "00007030000");
}

// A get soon after a follow read is answered from it: nothing more goes to the radio.
TEST(FrameSharing, AGetAfterAFollowReadIsAnsweredFromIt)
{
    const int port = freePort();
    testsupport::FrameFixture f({.modelCode = 9}, sharingProfile(port) + "follow radio=1\r\n");
    f.frame->show();
    f.frame->setup();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    f.clock.advance(2000);
    f.sim->clearWrites();
    f.frame->followTick();
    ASSERT_EQ(statusReads(f.writes()), 1u);
    f.clock.advance(50);
    EXPECT_EQ(ask(client, "f\n"), "14200000\n");
    EXPECT_EQ(ask(client, "m\n"), "USB\n2400\n");
    EXPECT_EQ(statusReads(f.writes()), 1u) << "answered from the follow read";
    // The window's own change makes that read old news.
    f.frame->tuningWindow()->handleCommand(ui::cmd::SelectVfoB);
    EXPECT_EQ(ask(client, "f\n"), "7050000\n");
}

namespace {
bool memoryExchange(const std::string& write)
{
    return write.starts_with("mr") || write.starts_with("mw");
}

// The memory exchanges among the writes, in order.
std::vector<std::string> memoryWrites(const std::vector<std::string>& writes)
{
    std::vector<std::string> out;
    std::copy_if(writes.begin(), writes.end(), std::back_inserter(out), memoryExchange);
    return out;
}

// The stand-in TS-850S, a session running as asked and the server sharing it.
struct SharedRadio {
    radiolink::VirtualClock clock;
    radiosim::SimSerialPort* sim = nullptr;
    std::unique_ptr<session::RadioSession> session;
    std::unique_ptr<session::RadioSharing> sharing;

    SharedRadio(session::Execution execution, int port)
    {
        auto sp = std::make_unique<radiosim::SimSerialPort>(radiosim::Options{.modelCode = 9}, clock);
        sim = sp.get();
        session = std::make_unique<session::RadioSession>(std::make_unique<radiolink::RadioLink>(std::move(sp), clock),
                                                          execution);
        sharing = std::make_unique<session::RadioSharing>(*session, radiolink::radioModelFor(9), nullptr, nullptr);
        EXPECT_TRUE(sharing->start("127.0.0.1", port));
    }
    std::vector<std::string> writes() const
    {
        std::vector<std::string> out;
        for (const auto& w : sim->writes())
            out.push_back(w.bytes);
        return out;
    }
};

// Reads until the reply has `lines` lines.
QByteArray linesFrom(QTcpSocket& socket, int lines)
{
    QByteArray got;
    (void)QTest::qWaitFor([&] {
        got += socket.readAll();
        return got.count('\n') >= lines;
    });
    return got;
}
}  // namespace

class PassAndClient : public ::testing::TestWithParam<session::Execution> {};

// A client's get waits for one channel of a Read Radio pass, not for the whole pass; the
// pass's own exchanges stay those of a pass read alone, every channel read in order.
TEST_P(PassAndClient, AClientsGetIsAnsweredBetweenTwoChannelsOfAReadPass)
{
    const bool worker = GetParam() == session::Execution::Worker;
    const radiolink::RadioModel& model = radiolink::radioModelFor(9);
    std::vector<std::string> alone;
    {
        radiolink::VirtualClock clock;
        auto port = std::make_unique<radiosim::SimSerialPort>(radiosim::Options{.modelCode = 9}, clock);
        radiosim::SimSerialPort* sim = port.get();
        radiolink::RadioLink link(std::move(port), clock);
        memories::ChannelList list;
        memories::fillBlankMemorySet(list);
        memories::readAllMemories(link, list, model);
        for (const auto& w : sim->writes())
            alone.push_back(w.bytes);
    }

    const int port = freePort();
    SharedRadio radio(GetParam(), port);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    const auto sendRequest = [&client] {
        client.write("f\n");
        return client.waitForBytesWritten(5000);
    };
    // Inline, the request is there before the pass starts; the server reads it between
    // two steps, the event loop being held.
    if (!worker) {
        ASSERT_TRUE(sendRequest());
    }

    memories::ChannelList list;
    memories::fillBlankMemorySet(list);
    // On the worker, the pass stops at channel 03 until the request has reached the session.
    std::atomic<bool> held{false};
    std::atomic<bool> release{!worker};
    auto pass = std::make_shared<memories::MemoryReadPass>(
        list, model, [&held, &release](int done, int, const memories::ChannelRecord&) {
            while (done == 3 && !release) {
                held = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        });
    bool ended = false;
    radio.session->runSteps([pass](radiolink::RadioLink& link) { return pass->step(link); }, [&] { ended = true; });
    if (worker) {
        while (!held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(sendRequest());
        QTest::qWait(300);
        // A new connection's first requests need no radio: answered while the pass holds it.
        QTcpSocket second;
        second.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        ASSERT_TRUE(second.waitForConnected(5000));
        second.write("\\chk_vfo\n\\get_powerstat\n");
        EXPECT_EQ(linesFrom(second, 2), "0\n1\n");
        EXPECT_FALSE(ended);
        release = true;
    }
    EXPECT_EQ(linesFrom(client, 1), "14200000\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }));

    const std::vector<std::string> writes = radio.writes();
    EXPECT_EQ(memoryWrites(writes), alone) << "the pass as it goes alone";
    const auto firstOther = std::find_if_not(writes.begin(), writes.end(), memoryExchange);
    ASSERT_NE(firstOther, writes.end()) << "the client's read reached the radio";
    // Inline the server reads its client after the first channel; the worker takes it
    // after the channel it was held at.
    const auto before = std::count_if(writes.begin(), firstOther, memoryExchange);
    const auto channelsBefore = std::count_if(writes.begin(), firstOther,
                                              [](const std::string& w) { return w.starts_with("mr0"); });
    EXPECT_EQ(channelsBefore, worker ? 4 : 1) << before << " memory reads before it: " << *firstOther;
    EXPECT_GT(std::count_if(firstOther, writes.end(), memoryExchange), 100) << "while most of the pass was to come";
}

INSTANTIATE_TEST_SUITE_P(Execution, PassAndClient,
                         ::testing::Values(session::Execution::Inline, session::Execution::Worker),
                         [](const ::testing::TestParamInfo<session::Execution>& p) {
                             return p.param == session::Execution::Inline ? "Inline" : "Worker";
                         });

// A PTT request during a Load Radio is carried out within a second, between two
// channels, not when the pass has ended; the load's own exchanges are those of a load alone.
TEST(FrameSharing, ATransmitRequestDuringALoadIsCarriedOutWithinASecond)
{
    std::vector<std::string> alone;
    for (const bool withClient : {false, true}) {
        SCOPED_TRACE(withClient);
        const int port = freePort();
        testsupport::FrameFixture f({.modelCode = 9}, sharingProfile(port));
        f.writeBlankMemoryFile();
        f.frame->show();
        f.frame->setup();
        memories::MemoryWindow* w = f.frame->memoryCommands()->newList();
        ASSERT_NE(w, nullptr);
        f.answer = QMessageBox::Yes;
        QTcpSocket client;
        if (withClient) {
            client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
            ASSERT_TRUE(client.waitForConnected(5000));
            client.write("T 1\n");
            ASSERT_TRUE(client.waitForBytesWritten(5000));
        }
        const std::size_t from = f.writeCount();
        ASSERT_TRUE(w->handleCommand(ui::cmd::LoadRadio));
        const std::vector<std::string> writes = f.writesFrom(from);
        if (!withClient) {
            alone = memoryWrites(writes);
            ASSERT_GT(alone.size(), 200u);
            continue;
        }
        EXPECT_EQ(memoryWrites(writes), alone);
        EXPECT_EQ(linesFrom(client, 1), "RPRT 0\n");
        EXPECT_TRUE(f.sim->radio().radio().state().transmit);
        const auto& timed = f.sim->writes();
        const auto tx = std::find_if(timed.begin() + static_cast<std::ptrdiff_t>(from), timed.end(),
                                     [](const auto& wr) { return wr.bytes.starts_with("tx;"); });
        ASSERT_NE(tx, timed.end());
        EXPECT_LE(tx->atMs - timed[from].atMs, 1000) << "keyed within a second of the load's start";
    }
}

// A request to stop transmitting is carried out during a scan, where changes are refused.
TEST(FrameSharing, EndingTransmissionIsCarriedOutDuringAScan)
{
    const int port = freePort();
    testsupport::FrameFixture f({.modelCode = 9}, sharingProfile(port));
    f.frame->show();
    f.frame->setup();
    memories::MemoryCommands* memories = f.frame->memoryCommands();
    memories->takeScanParameters({0, 1, 2}, 5);
    memories->startScan();
    ASSERT_TRUE(memories->scan().running());
    f.sim->radio().radio().state().transmit = true;

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(client.waitForConnected(5000));
    const std::size_t from = f.writeCount();
    EXPECT_EQ(ask(client, "T 0\n"), "RPRT 0\n");
    EXPECT_FALSE(f.sim->radio().radio().state().transmit);
    const auto writes = f.writesFrom(from);
    EXPECT_NE(std::find_if(writes.begin(), writes.end(), [](const std::string& w) { return w.starts_with("rx;"); }),
              writes.end());
    EXPECT_EQ(ask(client, "T 1\n"), "RPRT -14\n") << "keying stays refused";
}
