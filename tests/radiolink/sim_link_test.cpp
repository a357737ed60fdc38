// The link against the in-process stand-in radio, in virtual time.
#include "radiolink/radio_link.h"
#include "radiolink/identify.h"
#include "radiolink/radio_model.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/status_reply.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::radiolink;
using ravtune::radiosim::SimSerialPort;

namespace {
// The clock is declared first, so it outlives the port and link that use it. sim points into the
// port the link owns and stays valid as long as link does.
struct SimLink {
    VirtualClock clock;
    SimSerialPort* sim = nullptr;
    std::unique_ptr<RadioLink> link;
    explicit SimLink(radiosim::Options options)
    {
        auto port = std::make_unique<SimSerialPort>(options, clock);
        sim = port.get();
        link = std::make_unique<RadioLink>(std::move(port), clock);
    }
};
}  // namespace

TEST(SimLink, IdentifiesEveryModel)
{
    for (int model : {3, 4, 5, 6, 9}) {
        SimLink s(radiosim::Options{.modelCode = model});
        // Identification sends only a single "ID;" to the radio.
        EXPECT_EQ(identifyRadio(*s.link), model);
        EXPECT_EQ(s.sim->wire(), "ID;");
    }
}

TEST(SimLink, StatusReplyIsCutTo33)
{
    SimLink s(radiosim::Options{.modelCode = 9});
    s.sim->radio().radio().state().vfoAHz = 14'085'000;
    s.sim->radio().radio().state().mode = '6';
    const std::string reply = s.link->transaction("IF;", 4, 165);
    ASSERT_EQ(reply.size(), 33u);
    EXPECT_EQ(status::frequencyText(reply), "00014085000");
    EXPECT_EQ(status::modeDigit(reply), '6');
    EXPECT_EQ(status::functionDigit(reply), '0');
    // The link writes a NUL after the command's ';'.
    EXPECT_EQ(s.sim->writes().at(0).bytes, std::string("IF;\0", 4));
    // The five bytes beyond position 33 are gone: the next reply is clean.
    EXPECT_EQ(s.link->transaction("ID;", 3, 165), "ID009;");
}

TEST(SimLink, FaultsNeverHangAndGiveWhatTheLinkSees)
{
    struct Case {
        radiosim::Fault fault;
        const char* why;
    };
    for (const Case& c : {Case{radiosim::Fault::Silent, "silent"}, Case{radiosim::Fault::Slow, "slow"},
                          Case{radiosim::Fault::Garbage, "garbage"}, Case{radiosim::Fault::OverLong, "over-long"}}) {
        SimLink s(radiosim::Options{.modelCode = 9, .fault = c.fault});
        // In virtual time every fault costs exactly the 165 ms wait, so none can hang. No reply
        // grows past 33 characters.
        const std::int64_t start = s.clock.nowMs();
        const std::string first = s.link->transaction("ID;", 3, 165);
        EXPECT_EQ(s.clock.nowMs() - start, 165) << c.why;
        EXPECT_LE(first.size(), 33u) << c.why;
        if (c.fault == radiosim::Fault::Silent || c.fault == radiosim::Fault::Slow) {
            EXPECT_EQ(first, "") << c.why;
        }
        if (c.fault == radiosim::Fault::Slow) {
            // The late answer starts the next reply.
            s.clock.advance(400);
            EXPECT_EQ(s.link->transaction("IF;", 4, 165).substr(0, 6), "ID009;") << c.why;
        }
    }
}
