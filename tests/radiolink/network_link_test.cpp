// The link over a network port, in virtual time: the stand-in radio's replies start
// 120 ms later than on a local line (60 ms each way), as through ser2net far away.
#include "radiolink/port_latency.h"
#include "radiolink/radio_link.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"

#include <gtest/gtest.h>

using namespace ravtune::radiolink;
using ravtune::radiosim::SimSerialPort;
namespace radiosim = ravtune::radiosim;

namespace {

constexpr int kTs850s = 9;
constexpr double kRadioLatencyMs = 20.0;  // the stand-in's own answer time
constexpr int kNetworkMs = 120;           // 60 ms each way

// The stand-in radio a network away. As a PortLatency it reports the round trip the
// network port would have measured; without, it is a local port on a slow line.
class FarPort : public SerialPort {
public:
    FarPort(Clock& clock, double extraMs)
        : sim(radiosim::Options{.modelCode = kTs850s, .latencyMs = kRadioLatencyMs + extraMs}, clock)
    {
    }
    bool write(std::string_view bytes) override { return sim.write(bytes); }
    std::string readAvailable() override { return sim.readAvailable(); }
    void clearErrors() override { sim.clearErrors(); }
    void close() override { sim.close(); }
    bool isOpen() const override { return sim.isOpen(); }
    bool lost() const override { return sim.lost(); }
    void waitForBytes(Clock& clock, int timeoutMs) override { sim.waitForBytes(clock, timeoutMs); }
    SimSerialPort sim;
};

class NetworkFarPort final : public FarPort, public PortLatency {
public:
    NetworkFarPort(Clock& clock, double extraMs, int roundTrip) : FarPort(clock, extraMs), roundTrip_(roundTrip) {}
    int roundTripMs() const override { return roundTrip_; }

private:
    int roundTrip_;
};

enum class Kind { Local, SlowLocal, Network };

struct Far {
    VirtualClock clock;
    FarPort* port = nullptr;
    std::unique_ptr<RadioLink> link;
    explicit Far(Kind kind, int roundTrip = kNetworkMs + 10)
    {
        std::unique_ptr<FarPort> p;
        if (kind == Kind::Network)
            p = std::make_unique<NetworkFarPort>(clock, kNetworkMs, roundTrip);
        else
            p = std::make_unique<FarPort>(clock, kind == Kind::SlowLocal ? kNetworkMs : 0.0);
        port = p.get();
        link = std::make_unique<RadioLink>(std::move(p), clock);
        link->setModel(radioModelFor(kTs850s));
    }
};

}  // namespace

TEST(NetworkLink, RepliesAreTheLocalOnesAndEndWhenComplete)
{
    struct Case {
        const char* command;
        int count;
        int waitMs;
    };
    const Case cases[] = {
        {"ID;", 3, 165}, {"IF;", 4, 165}, {"FA;", 4, 165}, {"mr0 25;", 7, 225}, {";", 1, 165},
    };
    for (const Case& c : cases) {
        Far local(Kind::Local);
        Far slow(Kind::SlowLocal);
        Far net(Kind::Network);
        const std::int64_t start = net.clock.nowMs();
        const std::string expected = local.link->transaction(c.command, c.count, c.waitMs);
        ASSERT_FALSE(expected.empty()) << c.command;
        // The fixed wait alone pairs a reply 120 ms late with the wrong exchange (or none)...
        const std::string cut = slow.link->transaction(c.command, c.count, c.waitMs);
        const bool lateReplyLost = cut != expected;
        // ...over the network port it is waited for, and the wait ends once it is in.
        EXPECT_EQ(net.link->transaction(c.command, c.count, c.waitMs), expected) << c.command;
        EXPECT_LT(net.clock.nowMs() - start, c.waitMs + kNetworkMs + 10) << c.command << ": ended when complete";
        EXPECT_GE(net.clock.nowMs() - start, kNetworkMs) << c.command;
        if (std::string_view(c.command) == "IF;") {
            EXPECT_TRUE(lateReplyLost) << c.command << ": the longest reply does not fit the fixed wait 120 ms late";
        }
        // The wire is the same byte for byte.
        EXPECT_EQ(net.port->sim.wire(), local.port->sim.wire()) << c.command;
    }
}

TEST(NetworkLink, UnansweredExchangesWaitTheRoundTripMoreAndWritesTheirFixedWait)
{
    struct Case {
        const char* command;
        int count;
        int waitMs;
        int networkWaitMs;
        const char* why;
    };
    const Case cases[] = {
        {"IF;", 4, 165, 165 + 300, "a reply expected: fixed wait plus the round trip"},
        {"fa00007050000;", 14, 165, 165, "a set command: no reply, the fixed wait"},
        {"ai0;", 4, 225, 225, "auto-information off: no reply"},
        {"", 0, 195, 195, "listening only"},
    };
    for (const Case& c : cases) {
        Far local(Kind::Local);
        Far net(Kind::Network, 300);
        local.port->sim.radio().setFault(radiosim::Fault::Silent);
        net.port->sim.radio().setFault(radiosim::Fault::Silent);
        const std::int64_t start = net.clock.nowMs();
        local.link->transaction(c.command, c.count, c.waitMs);
        net.link->transaction(c.command, c.count, c.waitMs);
        EXPECT_EQ(local.clock.nowMs() - start, c.waitMs) << c.why;
        EXPECT_EQ(net.clock.nowMs() - start, c.networkWaitMs) << c.why;
        EXPECT_EQ(net.port->sim.wire(), local.port->sim.wire()) << c.why;
    }
}
