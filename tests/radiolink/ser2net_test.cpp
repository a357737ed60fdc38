// The network port against the real server: Debian's ser2net on loopback in front of the
// stand-in radio's pseudo-terminal, RFC 2217 and raw TCP, plain and 60 ms away each way.
#include "memories/channel_list.h"
#include "memories/radio_memories.h"
#include "radiolink/clock.h"
#include "radiolink/connection_keeper.h"
#include "radiolink/network_port.h"
#include "radiolink/port_opener.h"
#include "radiolink/radio_link.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/ser2net_server.h"
#include "tests/support/standin_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

using namespace ravtune;
using radiolink::ConnectionKeeper;
using radiolink::LinkState;
using testsupport::DelayProxy;
using testsupport::Ser2net;
using testsupport::StandinProcess;

namespace {

constexpr int kTs850s = 9;
// The proxy adds this on the way out and again on the way back, so a round trip through it takes
// at least 120 ms, the lower bound the round-trip test checks.
constexpr int kDelayMs = 60;  // each way

// One model row serves every setModel, read, load and close in these tests.
const radiolink::RadioModel& ts850s()
{
    return radiolink::radioModelFor(kTs850s);
}

// The macro is written as a bare statement and ends with the caller's semicolon. GTEST_SKIP
// returns from the test body, so nothing after it runs when ser2netProgram() gives an empty path.
#define SKIP_WITHOUT_SER2NET()                                                                 \
    if (testsupport::ser2netProgram().empty())                                                 \
    GTEST_SKIP() << "ser2net is not installed (scripts/install-deps installs it)"

// A few channels of both kinds of place: the first, the middle, the last.
memories::ChannelList someChannels()
{
    // The blank set is built and filtered, not written by hand, so the kept records carry whatever
    // blank fields that set gives them. The later read fills those fields in from the radio.
    memories::ChannelList all;
    memories::fillBlankMemorySet(all);
    memories::ChannelList out;
    for (const memories::ChannelRecord& r : all) {
        // The match is on the exact channel name, so at most four records are kept.
        if (r.channel == "00" || r.channel == "01" || r.channel == "50" || r.channel == "99")
            out.insert(r);
    }
    return out;
}

// The channels to load: each its own frequencies and modes.
memories::ChannelList channelsToLoad()
{
    // Each record starts from the same four channels and gets its own frequencies and modes, so a
    // read-back that mixed up channels would not match.
    memories::ChannelList list = someChannels();
    int i = 0;
    for (memories::ChannelRecord& r : list) {
        char f[16];
        // The pre-increment gives the first record i = 1: frequency "00007001250" and mode "2".
        // Its second frequency is "00014002500" with mode "3". The second record gets
        // "00007002500", "3", "00014005000" and "1". Sixteen bytes hold the eleven digits and the
        // NUL.
        std::snprintf(f, sizeof f, "%011d", 7000000 + 1250 * ++i);
        r.frequency = f;
        r.mode = std::to_string(1 + i % 3);
        std::snprintf(f, sizeof f, "%011d", 14000000 + 2500 * i);
        r.frequency2 = f;
        r.mode2 = std::to_string(1 + (i + 1) % 3);
    }
    return list;
}

// One line per record, in the list's own order. Two results are equal only when the same channels
// come in the same order with the same five fields.
std::string radioFields(const memories::ChannelList& list)
{
    std::string out;
    for (const memories::ChannelRecord& r : list)
        out += r.channel + " " + r.frequency + " " + r.mode + " " + r.frequency2 + " " + r.mode2 + "\n";
    return out;
}

// Appends each chunk the link reports, so the result is every write joined in order, NUL bytes
// included.
struct WriteRecorder : radiolink::LinkObserver {
    std::string written;
    void bytesWritten(std::string_view bytes) override { written += bytes; }
};

// What one run yields. Each network route's Session is compared field by field with the pty's.
struct Session {
    std::string id, status;
    std::string before, after;  // the channels read before and after the load
    // The sum over both memory reads, before and after the load.
    int unanswered = 0;
    std::string written;  // every byte the link wrote, NULs included
};

// Start-up's exchanges, a memory read, a load and a read-back, then the close.
Session runSession(std::unique_ptr<radiolink::SerialPort> port, bool fastLink)
{
    Session s;
    radiolink::SystemClock clock;
    // The real clock is used here because ser2net and the proxy run in real time.
    radiolink::RadioLink link(std::move(port), clock);
    link.setModel(ts850s());
    link.setFastLink(fastLink);
    WriteRecorder recorder;
    // The recorder is attached before the first exchange, so the start-up queries are part of what
    // is compared.
    link.addObserver(&recorder);
    s.id = link.transaction("ID;", 3, 165);
    s.status = link.transaction("IF;", 4, 165);
    // The reads fill a fresh blank list each time. What ends up in "after" comes from the radio,
    // not from the list that was loaded.
    memories::ChannelList before = someChannels();
    s.unanswered += memories::readAllMemories(link, before, ts850s()).unanswered;
    s.before = radioFields(before);
    memories::writeAllMemories(link, channelsToLoad(), ts850s());
    memories::ChannelList after = someChannels();
    s.unanswered += memories::readAllMemories(link, after, ts850s()).unanswered;
    s.after = radioFields(after);
    // The close writes the "ai0;" that wireLog waits for. The observer is removed only after the
    // close, so the close's bytes are recorded too.
    link.close(ts850s());
    // The recorder is declared after the link and is destroyed first, so it is detached before
    // either goes out of scope.
    link.removeObserver(&recorder);
    s.written = recorder.written;
    return s;
}

// The stand-in's log of what reached the radio, once the close's "ai0;" is in.
std::string wireLog(const std::string& path)
{
    // The file is polled up to 100 times, 20 ms apart, which is about two seconds. The whole file
    // is reread on each try. If "ai0;\n" never ends it, whatever text is there is returned and the
    // comparison shows the difference; a missing file gives "".
    std::string text;
    for (int i = 0; i < 100; ++i) {
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), {});
        if (text.ends_with("ai0;\n"))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return text;
}

enum class Route { Pty, Rfc2217, RawTcp, Rfc2217Far, RawTcpFar };

const char* routeName(Route r)
{
    switch (r) {
    case Route::Pty: return "the pty";
    case Route::Rfc2217: return "rfc2217://";
    case Route::RawTcp: return "tcp://";
    case Route::Rfc2217Far: return "rfc2217:// 60 ms away";
    case Route::RawTcpFar: return "tcp:// 60 ms away";
    }
    // Reached only for a value outside the five enumerators.
    return "";
}

struct Outcome {
    Session session;
    std::string wire;
};

std::optional<Outcome> runRoute(Route route, std::string* why)
{
    const testsupport::ScratchDir dir{"ravtune-ser2net"};
    StandinProcess radio;
    if (!radio.start(RADIOSIM_PROGRAM, "ts850s", {"--log", dir.file("wire.log")})) {
        *why = "the stand-in radio did not start";
        return std::nullopt;
    }
    // The server is constructed for every route but started only for the network routes. For Pty
    // the name stays the pseudo-terminal's device.
    Ser2net server(radio.device(), dir.path().string());
    std::optional<DelayProxy> proxy;
    std::string name = radio.device();
    if (route != Route::Pty) {
        // start() writes its own reason into *why.
        if (!server.start(why))
            return std::nullopt;
        const bool rfc2217 = route == Route::Rfc2217 || route == Route::Rfc2217Far;
        name = rfc2217 ? server.rfc2217Name() : server.rawName();
        if (route == Route::Rfc2217Far || route == Route::RawTcpFar) {
            // The proxy sits in front of the chosen ser2net port, and the name is rewritten to the
            // proxy's local port with the same scheme. The optional keeps the proxy alive until
            // this function returns.
            proxy.emplace(rfc2217 ? server.rfc2217Port() : server.rawPort(), kDelayMs);
            name = (rfc2217 ? "rfc2217://127.0.0.1:" : "tcp://127.0.0.1:") + std::to_string(proxy->port());
        }
    }
    radiolink::OpenError error;
    // The same call opens every route; only the name differs.
    auto port = radiolink::openPort(name, &error);
    if (!port) {
        *why = name + ": " + error.reason;
        return std::nullopt;
    }
    // The pty with the fast link (the same bytes, sooner); the network ports without it:
    // they end replies when complete by themselves.
    Outcome out{runSession(std::move(port), route == Route::Pty), {}};
    out.wire = wireLog(dir.file("wire.log"));
    return out;
}

}  // namespace

TEST(Ser2net, StartUpMemoryReadAndLoadAreTheSameAsOnThePty)
{
    SKIP_WITHOUT_SER2NET();
    std::string why;
    // The pty run is first checked on its own terms. Each network route must then match it
    // exactly.
    const std::optional<Outcome> pty = runRoute(Route::Pty, &why);
    ASSERT_TRUE(pty) << why;
    EXPECT_EQ(pty->session.id, "ID009;");
    // Thirty-three is the length the link cuts a status reply to.
    EXPECT_EQ(pty->session.status.size(), 33u) << pty->session.status;
    EXPECT_EQ(pty->session.unanswered, 0);
    EXPECT_EQ(pty->session.after, radioFields(channelsToLoad()));
    // Checks that the baseline's writes really hold the NUL after "IF;". Without it, the later
    // comparison of written bytes "NULs included" would prove nothing about NULs.
    ASSERT_NE(pty->session.written.find(std::string("IF;\0", 4)), std::string::npos);

    for (const Route route : {Route::Rfc2217, Route::RawTcp, Route::Rfc2217Far, Route::RawTcpFar}) {
        const std::optional<Outcome> net = runRoute(route, &why);
        ASSERT_TRUE(net) << routeName(route) << ": " << why;
        const Session& s = net->session;
        EXPECT_EQ(s.id, pty->session.id) << routeName(route);
        EXPECT_EQ(s.status, pty->session.status) << routeName(route);
        EXPECT_EQ(s.unanswered, 0) << routeName(route);
        EXPECT_EQ(s.before, pty->session.before) << routeName(route);
        EXPECT_EQ(s.after, pty->session.after) << routeName(route) << ": every channel loaded and read back";
        EXPECT_EQ(s.written, pty->session.written) << routeName(route) << ": the bytes written, NULs included";
        EXPECT_EQ(net->wire, pty->wire) << routeName(route) << ": what reached the radio";
    }
}

TEST(Ser2net, KilledMidPollThePortIsGoneAndComesBackWithTheServer)
{
    SKIP_WITHOUT_SER2NET();
    const testsupport::ScratchDir dir{"ravtune-ser2net"};
    StandinProcess radio;
    ASSERT_TRUE(radio.start(RADIOSIM_PROGRAM, "ts850s"));
    Ser2net server(radio.device(), dir.path().string());
    for (const bool rfc2217 : {true, false}) {
        std::string why;
        ASSERT_TRUE(server.start(&why)) << why;
        const std::string name = rfc2217 ? server.rfc2217Name() : server.rawName();
        radiolink::OpenError error;
        auto port = radiolink::openPort(name, &error);
        ASSERT_TRUE(port) << error.reason;

        radiolink::SystemClock clock;
        radiolink::RadioLink link(std::move(port), clock);
        link.setModel(ts850s());
        // The keeper reopens by name through this function. The function passes back the open
        // error's reason with the port, which may be null.
        ConnectionKeeper keeper(link, name, [](const std::string& device, std::string* reason) {
            radiolink::OpenError e;
            auto p = radiolink::openPort(device, &e);
            *reason = e.reason;
            return p;
        });
        int lostReports = 0;
        // Counts each loss report and passes it on to the keeper, which is what moves it out of
        // Answering.
        link.setLostHandler([&] {
            ++lostReports;
            keeper.portLost();
        });
        keeper.start(LinkState::Answering);
        EXPECT_FALSE(link.transaction("IF;", 4, 165).empty()) << name;

        server.kill();
        // Three failing exchanges still give exactly one loss report.
        for (int i = 0; i < 3; ++i)
            link.transaction("IF;", 4, 165);
        EXPECT_EQ(lostReports, 1) << name;
        keeper.tick();
        EXPECT_EQ(keeper.state(), LinkState::PortGone) << name;
        EXPECT_EQ(keeper.describe(), name + " is gone");

        // While the server is away each try is refused at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(*keeper.due()));
        const auto tryStart = std::chrono::steady_clock::now();
        EXPECT_FALSE(keeper.tick()) << name;
        // With no server listening, a try must end within a second, refused at once rather than
        // waiting on a timeout.
        EXPECT_LT(std::chrono::steady_clock::now() - tryStart, std::chrono::milliseconds(1000));
        EXPECT_EQ(keeper.state(), LinkState::PortGone) << name;

        ASSERT_TRUE(server.start(&why)) << why;
        std::this_thread::sleep_for(std::chrono::milliseconds(*keeper.due()));
        // On reconnect, tick() returns the model code the radio identified as.
        EXPECT_EQ(keeper.tick(), kTs850s) << name << ": reconnected, and the radio answers";
        EXPECT_EQ(keeper.state(), LinkState::Answering) << name;
        EXPECT_FALSE(link.transaction("IF;", 4, 165).empty()) << name;
        // The port is dropped and the server stopped so that the next pass can start the server
        // again on a free device.
        link.dropPort();
        server.stop();
    }
}

TEST(Ser2net, KickedForAnotherUserIsPortGone)
{
    SKIP_WITHOUT_SER2NET();
    const testsupport::ScratchDir dir{"ravtune-ser2net"};
    StandinProcess radio;
    ASSERT_TRUE(radio.start(RADIOSIM_PROGRAM, "ts850s"));
    Ser2net server(radio.device(), dir.path().string());
    std::string why;
    ASSERT_TRUE(server.start(&why)) << why;
    // Both passes use one running server. A new link pair is built for each name and destroyed at
    // the end of that pass.
    for (const std::string& name : {server.rfc2217Name(), server.rawName()}) {
        radiolink::SystemClock clock;
        radiolink::OpenError error;
        radiolink::RadioLink first(radiolink::openPort(name, &error), clock);
        ASSERT_TRUE(first.isOpen()) << error.reason;
        int lostReports = 0;
        first.setLostHandler([&] { ++lostReports; });
        // The first link works before the second user arrives.
        EXPECT_EQ(first.transaction("ID;", 3, 165), "ID009;") << name;

        // Another user of the same port: ser2net closes ours (kickolduser).
        radiolink::RadioLink second(radiolink::openPort(name, &error), clock);
        ASSERT_TRUE(second.isOpen()) << error.reason;
        EXPECT_EQ(second.transaction("ID;", 3, 165), "ID009;") << name;
        // Only this exchange on the first link finds out that ser2net closed it. That is when
        // lost() turns true and the handler runs, once.
        first.transaction("ID;", 3, 165);
        EXPECT_TRUE(first.port()->lost()) << name;
        EXPECT_EQ(lostReports, 1) << name;
        second.dropPort();
        // ser2net lets the device go shortly after its user has gone; the next accepter
        // would find it still in use.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
}

TEST(Ser2net, TheRoundTripIsMeasuredFromTheTrafficItself)
{
    SKIP_WITHOUT_SER2NET();
    const testsupport::ScratchDir dir{"ravtune-ser2net"};
    StandinProcess radio;
    ASSERT_TRUE(radio.start(RADIOSIM_PROGRAM, "ts850s"));
    Ser2net server(radio.device(), dir.path().string());
    std::string why;
    ASSERT_TRUE(server.start(&why)) << why;
    // Each case's round trip must satisfy atLeast <= roundTripMs < below.
    struct Case {
        bool rfc2217;
        int delayMs;  // each way; 0: no proxy
        int atLeast, below;
    };
    // Through the proxy the round trip is at least 120 ms; the stand-in's answer and the
    // bytes on its line add some; on loopback only they remain.
    const Case cases[] = {{true, 0, 0, 100}, {true, kDelayMs, 120, 400}, {false, 0, 0, 300}, {false, kDelayMs, 120, 400}};
    for (const Case& c : cases) {
        std::optional<DelayProxy> proxy;
        std::string name = c.rfc2217 ? server.rfc2217Name() : server.rawName();
        if (c.delayMs > 0) {
            proxy.emplace(c.rfc2217 ? server.rfc2217Port() : server.rawPort(), c.delayMs);
            name = (c.rfc2217 ? "rfc2217://127.0.0.1:" : "tcp://127.0.0.1:") + std::to_string(proxy->port());
        }
        radiolink::OpenError error;
        // The port is opened directly as a NetworkPort to keep a typed pointer. That pointer stays
        // valid after the link takes ownership, until dropPort; it is not used after that.
        auto port = radiolink::NetworkPort::open(name, &error);
        ASSERT_TRUE(port) << name << ": " << error.reason;
        radiolink::NetworkPort* network = port.get();
        if (c.rfc2217) {
            // The settings' confirmation is the first round trip.
            EXPECT_GE(network->roundTripMs(), c.atLeast) << name;
            EXPECT_LT(network->roundTripMs(), c.below) << name;
        } else {
            // Raw TCP has no opening exchange to time, so 300 is shown until the first reply. On
            // loopback, the later check of below 300 shows the measurement has replaced it.
            EXPECT_EQ(network->roundTripMs(), 300) << name << ": assumed until a reply is timed";
        }
        radiolink::SystemClock clock;
        radiolink::RadioLink link(std::move(port), clock);
        link.setModel(ts850s());
        // Ten ID exchanges give the port replies to time.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(link.transaction("ID;", 3, 165), "ID009;") << name;
        EXPECT_GE(network->roundTripMs(), c.atLeast) << name << ": measured on the exchanges";
        EXPECT_LT(network->roundTripMs(), c.below) << name << ": measured on the exchanges";
        link.dropPort();
        // The proxy is closed before the next case builds its own on a new port.
        proxy.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // ser2net lets the device go
    }
}
