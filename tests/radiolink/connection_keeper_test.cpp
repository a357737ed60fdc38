/*
 * Tests how a ConnectionKeeper watches a RadioLink on a simulated serial port in virtual time. It
 * counts unanswered exchanges, probes with ID; every two seconds, closes a vanished port and
 * reopens it by name. The Fixture's opener logs each attempt and succeeds only while devicePresent
 * is set, and the link's loss report is forwarded to the keeper. Exchanges go through the link
 * directly, while runFor drives the keeper's timer by moving the clock to each due tick, so every
 * probe and open time is exact.
 */
#include "radiolink/connection_keeper.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/control.h"

#include <gtest/gtest.h>

using namespace ravtune::radiolink;
using ravtune::radiosim::SimSerialPort;

namespace {

struct Fixture {
    VirtualClock clock;
    // Points at the port made last, so after a reopen it names the new port; the link owns it.
    SimSerialPort* port = nullptr;
    RadioLink link{clock};
    std::vector<std::pair<std::int64_t, std::string>> opens;  // when, which device
    bool devicePresent = true;
    std::unique_ptr<ConnectionKeeper> keeper;
    int stateChanges = 0;

    explicit Fixture(std::string device = "/dev/serial/by-id/usb-FTDI_radio-if00-port0")
    {
        link.replacePort(newPort());
        // Each attempt is logged at the current virtual time; with devicePresent false the reason
        // is filled in and no port comes back.
        keeper = std::make_unique<ConnectionKeeper>(link, device, [this](const std::string& d, std::string* why) {
            opens.emplace_back(clock.nowMs(), d);
            if (!devicePresent) {
                *why = "No such device: " + d + ".";
                return std::unique_ptr<SerialPort>();
            }
            return std::unique_ptr<SerialPort>(newPort());
        });
        keeper->setStateHandler([this] { ++stateChanges; });
        // This is set after keeper exists because the handler dereferences it. A loss found inside
        // an exchange reaches the keeper only through this call.
        link.setLostHandler([this] { keeper->portLost(); });
    }
    std::unique_ptr<SimSerialPort> newPort()
    {
        // Tests expect a tick that reaches the radio to return this model code, 9.
        auto p = std::make_unique<SimSerialPort>(ravtune::radiosim::Options{.modelCode = 9}, clock);
        port = p.get();
        return p;
    }
    void control(const char* line) { ravtune::radiosim::runControl(port->radio(), line, static_cast<double>(clock.nowMs())); }
    // Runs the owner's timer for ms of virtual time: a tick whenever one is due.
    std::optional<int> runFor(std::int64_t ms)
    {
        const std::int64_t end = clock.nowMs() + ms;
        while (true) {
            // due() is a delay from now, not an absolute time; nullopt means no timer, and the
            // loop returns without moving the clock.
            const auto due = keeper->due();
            if (!due)
                return std::nullopt;
            // When the next tick lies beyond the window, the clock goes to the window's end and no
            // tick runs. For example, in runFor(6999) the probes run at 2000, 4000 and 6000 ms;
            // then 2000 > 999 left, so the clock moves 999 ms and stops.
            if (*due > end - clock.nowMs()) {
                clock.advance(std::max<std::int64_t>(0, end - clock.nowMs()));
                return std::nullopt;
            }
            clock.advance(*due);
            const auto sleepsBefore = clock.sleeps().size();
            // A tick that yields a model ends the run where the tick left the clock.
            if (auto model = keeper->tick())
                return model;
            // One exchange at most per tick: the window is never held longer.
            EXPECT_LE(clock.sleeps().size() - sleepsBefore, 1u);
        }
    }
    std::vector<std::int64_t> probeTimes() const
    {
        std::vector<std::int64_t> out;
        // Only exact ID; writes on the current port count as probes.
        for (const auto& w : port->writes())
            if (w.bytes == "ID;")
                out.push_back(w.atMs);
        return out;
    }
};

}  // namespace

TEST(ConnectionKeeper, ThreeUnansweredExchangesThenIdEveryTwoSecondsUntilTheRadioAnswers)
{
    Fixture f;
    // Answered while the radio is on. After "off", each IF; goes unanswered, and the third one
    // changes the state.
    f.link.transaction("IF;", 4, 165);
    f.control("off");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(f.keeper->state(), LinkState::Answering) << "after " << i - 1 << " unanswered";
        f.link.transaction("IF;", 4, 165);
    }
    EXPECT_EQ(f.keeper->state(), LinkState::NotAnswering);
    EXPECT_EQ(f.keeper->describe(), "no radio on /dev/serial/by-id/usb-FTDI_radio-if00-port0");
    EXPECT_EQ(f.stateChanges, 1);
    // Writes without a reply ("ai0;") and answered exchanges do not count as unanswered.
    f.port->clearWrites();
    // Probe times count from here, the end of the third unanswered exchange.
    const std::int64_t silentFrom = f.clock.nowMs();
    EXPECT_EQ(f.runFor(6999), std::nullopt);
    EXPECT_EQ(f.probeTimes(), (std::vector<std::int64_t>{silentFrom + 2000, silentFrom + 4000, silentFrom + 6000}));
    EXPECT_EQ(f.port->wire(), "ID;ID;ID;") << "nothing but the probe while the radio is silent";
    f.control("on");
    EXPECT_EQ(f.runFor(2000), 9);
    EXPECT_EQ(f.keeper->state(), LinkState::Answering);
    EXPECT_EQ(f.keeper->describe(), "");
    EXPECT_EQ(f.keeper->due(), std::nullopt) << "no timer while the radio answers";
    EXPECT_EQ(f.stateChanges, 2);
}

TEST(ConnectionKeeper, AnAnsweredExchangeStartsTheCountAgain)
{
    Fixture f;
    f.control("off");
    f.link.transaction("IF;", 4, 165);
    f.link.transaction("FA;", 3, 165);
    f.link.transaction("ai0;", 4, 165);  // has no reply: does not count
    f.control("on");
    // An answered exchange resets the count, so the two that follow stay below three.
    f.link.transaction("IF;", 4, 165);
    f.control("off");
    f.link.transaction("IF;", 4, 165);
    f.link.transaction("IF;", 4, 165);
    EXPECT_EQ(f.keeper->state(), LinkState::Answering);
}

TEST(ConnectionKeeper, PortGoneIsClosedOnceAndReopenedByTheSameNameEveryTwoSeconds)
{
    Fixture f;
    f.port->vanish();
    f.link.transaction("IF;", 4, 165);
    f.link.transaction("IF;", 4, 165);
    EXPECT_TRUE(f.link.isOpen()) << "not closed inside the exchange that found it gone";
    // A tick is wanted at once, yet the port stays open until that tick closes it.
    EXPECT_EQ(f.keeper->due(), 0);
    const std::int64_t goneAt = f.clock.nowMs();
    f.devicePresent = false;
    EXPECT_EQ(f.runFor(4500), std::nullopt);
    EXPECT_FALSE(f.link.isOpen());
    EXPECT_EQ(f.keeper->state(), LinkState::PortGone);
    EXPECT_EQ(f.keeper->describe(), "/dev/serial/by-id/usb-FTDI_radio-if00-port0 is gone");
    // Exchanges meanwhile cost their wait and find nothing; no reopening inside them.
    EXPECT_EQ(f.link.transaction("IF;", 4, 165), "");
    f.devicePresent = true;
    // The clock is near goneAt+4665 after the 165 ms exchange, so the open at +6000 falls in this
    // run and succeeds.
    EXPECT_EQ(f.runFor(2000), 9);
    const std::string device = "/dev/serial/by-id/usb-FTDI_radio-if00-port0";
    EXPECT_EQ(f.opens, (std::vector<std::pair<std::int64_t, std::string>>{
                           {goneAt + 2000, device}, {goneAt + 4000, device}, {goneAt + 6000, device}}));
    EXPECT_EQ(f.port->wire(), "ID;") << "the new port: identified at once";
    EXPECT_EQ(f.keeper->state(), LinkState::Answering);
    // Lost again later: reported again.
    f.port->vanish();
    f.link.transaction("IF;", 4, 165);
    EXPECT_EQ(f.keeper->due(), 0);
}

TEST(ConnectionKeeper, StartsInTheStateTheStartUpFoundAndANamelessPortIsNotRetried)
{
    {
        Fixture f;
        f.link.dropPort();
        // Start-up found no port, so one reopen within 2 s suffices.
        f.keeper->start(LinkState::PortGone);
        EXPECT_EQ(f.runFor(2000), 9);
        EXPECT_EQ(f.opens.size(), 1u);
    }
    {
        Fixture f;
        f.control("off");
        f.keeper->start(LinkState::NotAnswering);
        EXPECT_EQ(f.runFor(1999), std::nullopt);
        EXPECT_EQ(f.port->wire(), "") << "the first probe 2 s after the start-up's own";
        f.control("on");
        EXPECT_EQ(f.runFor(1), 9);
    }
    {
        // With an empty device name there is nothing to reopen, so no timer is set.
        Fixture f("");
        f.link.dropPort();
        f.keeper->start(LinkState::PortGone);
        EXPECT_EQ(f.keeper->due(), std::nullopt);
        EXPECT_EQ(f.keeper->describe(), "the port is gone");
    }
}

// A noisy line spoils replies, but a radio that sends bytes back is there: only silence
// counts towards "no radio", else clients get "no radio" spells on a merely noisy line.
TEST(ConnectionKeeper, GarbledRepliesAreNotSilence)
{
    // Each fault spoils replies differently, but bytes still come back, so four bad replies change
    // neither the state nor the count.
    for (const char* fault : {"fault cutshort", "fault overlong", "fault garbage"}) {
        Fixture f;
        f.control(fault);
        for (int i = 0; i < 4; ++i)
            f.link.ask("IF;", 3, 165);
        EXPECT_EQ(f.keeper->state(), LinkState::Answering) << fault;
        EXPECT_EQ(f.stateChanges, 0) << fault;
    }
}
