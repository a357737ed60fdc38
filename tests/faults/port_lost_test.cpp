// The serial device going away in the middle of a session: the user is told once,
// every later exchange gets an empty reply after its usual wait, nothing hangs.

#include "tests/support/frame_fixture.h"

#include "common/commands.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/scan_controller.h"
#include "radiolink/clock.h"
#include "radiolink/qt_serial_port.h"
#include "radiolink/radio_link.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ravtune::faults {
namespace {

namespace cmd = ::ravtune::ui::cmd;
using testsupport::FrameFixture;

const std::string kPortGone =
    "Unable to access comm port!\nThe serial device has gone away (unplugged or closed). Ravtune opens it again as "
    "soon as it is back.";
const std::string kLogNoReply = "The radio did not answer; nothing was logged.";
const std::string kReadLost =
    "The connection to the radio was lost while its memory channels were read. The channel list is unchanged.";

// The frame set up with a good radio, its memory file loaded and log comments answered.
void setUp(FrameFixture& f)
{
    f.writeBlankMemoryFile();
    f.answerComment = [] { return std::string("port test"); };
    f.frame->setup();
}

// A session's worth of radio work after the setup.
void session(FrameFixture& f)
{
    f.frame->routeCommand(cmd::Reset);
    f.frame->routeCommand(cmd::LogEnter);
    f.frame->routeCommand(cmd::ReadRadio);
    f.frame->memoryCommands()->takeScanParameters({1, 2}, 1);
    f.frame->routeCommand(cmd::ScanStart);
    f.frame->memoryCommands()->scan().step();
    f.frame->memoryCommands()->scan().stop();
    f.frame->iconicPoll();
    f.frame->routeCommand(cmd::Reset);
}

TEST(PortVanishes, ReportedOnceAndEveryCommandStillEnds)
{
    // When the device goes: before the session, or in the middle of its memory pass
    // (the pass starts after the Reset and the log entry, about 2 s in).
    const struct {
        const char* name;
        std::int64_t afterMs;  // -1: before the session
        std::vector<std::string> messages;
    } cases[] = {
        {"before the session", -1, {kLogNoReply, kReadLost, kPortGone}},
        {"during the memory pass", 8000, {kReadLost, kPortGone}},
    };

    FrameFixture good(radiosim::Options{.modelCode = 9});
    setUp(good);
    const std::int64_t goodStart = good.clock.nowMs();
    session(good);
    const std::int64_t goodMs = good.clock.nowMs() - goodStart;
    ASSERT_TRUE(good.messages.empty());
    ASSERT_GT(goodMs, 8000) << "the session outlasts the moment the device goes";

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture f(radiosim::Options{.modelCode = 9});
        setUp(f);
        ASSERT_TRUE(f.messages.empty());
        const memories::ChannelList list = f.frame->radioChannels();
        const std::int64_t start = f.clock.nowMs();
        if (c.afterMs < 0)
            f.sim->vanish();
        else
            f.clock.at(start + c.afterMs, [&f] { f.sim->vanish(); });
        session(f);
        // The loss is told once the work that found it is over.
        QTest::qWait(20);

        EXPECT_EQ(f.messageTexts(), c.messages);
        EXPECT_EQ(f.frame->radioChannels(), list) << "nothing read from a gone device replaces the list";
        // The waits are fixed, so a session without a device takes no longer than one with it.
        EXPECT_LE(f.clock.nowMs() - start, goodMs);
        // Later commands add nothing: the loss was told once.
        const std::size_t shown = f.messages.size();
        f.frame->routeCommand(cmd::Reset);
        f.frame->iconicPoll();
        QTest::qWait(20);
        EXPECT_EQ(f.messages.size(), shown);
    }
}

// ---------------------------------------------------------------------------------
// A real pseudo-terminal: the stand-in radio program is killed under an open port.

struct RadiosimProcess {
    pid_t pid = -1;
    int out = -1;
    std::string device;

    ~RadiosimProcess()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out >= 0)
            ::close(out);
    }

    bool start()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::execl(RADIOSIM_PROGRAM, RADIOSIM_PROGRAM, "--model", "ts850s", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out = fds[0];
        // The first line is the device path (a generous guard against a stuck child).
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string text;
        while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd p{out, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(out, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        if (text.find('\n') == std::string::npos)
            return false;
        device = text.substr(0, text.find('\n'));
        return true;
    }

    void killNow()
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

TEST(PortVanishes, RealPtyClosedUnderTheLinkIsReportedOnce)
{
    RadiosimProcess radio;
    ASSERT_TRUE(radio.start());
    radiolink::OpenError error;
    std::unique_ptr<radiolink::QtSerialPort> port = radiolink::QtSerialPort::open(radio.device, &error);
    ASSERT_TRUE(port) << error.reason;

    radiolink::SystemClock clock;
    radiolink::RadioLink link(std::move(port), clock);
    int lostReports = 0;
    link.setLostHandler([&] { ++lostReports; });
    EXPECT_EQ(link.transaction("ID;", 3, 165), "ID009;");
    EXPECT_EQ(lostReports, 0);

    radio.killNow();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(link.transaction("IF;", 4, 165), "") << "exchange " << i;
    link.drainRead();
    link.close(radiolink::radioModelFor(9));
    EXPECT_EQ(lostReports, 1);
}

}  // namespace
}  // namespace ravtune::faults
