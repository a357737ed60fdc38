// Replies that come late, on the wire and in virtual time: a late reply is taken by the
// exchange it was late for, copies of one reply count once, and a late reply never
// answers a later command.
#include "radiolink/radio_link.h"
#include "radiolink/late_reply.h"
#include "radiolink/radio_model.h"
#include "radiolink/traffic_trace.h"
#include "radiolink/typed_replies.h"
#include "radiolink/virtual_clock.h"
#include "tests/support/sim_radio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ravtune;
using radiolink::model::TS850S;
using radiosim::Fault;
using testsupport::SimRadio;

namespace {

const radiolink::RadioModel& ts850s() { return radiolink::radioModelFor(TS850S); }

struct Query {
    const char* command;
    int count;
};
// A status read, both sides of a memory read, a frequency read and the identity.
constexpr Query kQueries[] = {{"IF;", 4}, {"mr0 02;", 7}, {"mr1 02;", 7}, {"FA;", 3}, {"ID;", 3}};

// A TS-850S with distinct memory contents behind a link of either kind; the radio has
// been heard once, as it has by the time anything but identification is asked.
struct Line {
    SimRadio radio{TS850S};
    explicit Line(bool fast)
    {
        radio.link->setModel(ts850s());
        radio.link->setFastLink(fast);
        radio.state().vfoAHz = 7'074'000;
        radio.state().memories[2] = {14'250'000, '2', '0', 21'300'000, '3'};
        EXPECT_EQ(radio.link->ask("ID;", 3, 165), "ID009;");
        radio.clear();
    }
    // The reply as a clean line gives it, without asking the radio.
    std::string truth(const Query& q)
    {
        Line clean(radio.link->fastLink());
        clean.radio.state() = radio.state();
        return clean.radio.link->ask(q.command, q.count, 165);
    }
};

// Every line the trace writes, for checking what was dropped.
struct TraceLines {
    radiolink::TrafficTrace trace;
    std::vector<std::string> lines;
    explicit TraceLines(SimRadio& radio) : trace(radio.clock)
    {
        trace.setSink([this](const std::string& l) { lines.push_back(l); });
        radio.link->addObserver(&trace);
    }
    std::vector<std::string> drops() const
    {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            if (l.find(" DROP ") != std::string::npos)
                out.push_back(l.substr(l.find(" DROP ") + 1));
        }
        return out;
    }
};

}  // namespace

// A reply 300 ms late, after its wait: the link listens on without sending and takes it;
// the query is not sent again, and the next command goes out only once the late reply is
// in, so it gets its own reply.
TEST(LateReply, ALateReplyIsTakenByTheExchangeItWasLateFor)
{
    for (const Query& q : kQueries) {
        for (bool fast : {false, true}) {
            SCOPED_TRACE(std::string(q.command) + (fast ? ", fast link" : ""));
            Line line(fast);
            const std::string truth = line.truth(q);
            ASSERT_FALSE(truth.empty());
            line.radio.sim->radio().spoilNext(Fault::Late);
            EXPECT_EQ(line.radio.link->ask(q.command, q.count, 165), truth);
            EXPECT_EQ(line.radio.writes().size(), 1u) << "asked once";
            EXPECT_FALSE(line.radio.sim->radio().nextDeliveryMs()) << "nothing left on its way";
            EXPECT_LT(line.radio.clock.nowMs() - line.radio.sim->writes().front().atMs, 500)
                << "listened only as long as a late reply can take";

            line.radio.clear();
            EXPECT_EQ(line.radio.link->ask("ID;", 3, 165), "ID009;");
            EXPECT_EQ(line.radio.writes(), std::vector<std::string>{"ID;"});
        }
    }
}

// Late twice: the reply comes only with the reply to the repeated command, both whole and
// the same: the reply counts once, and nothing of it is left for the next command.
TEST(LateReply, TwoCopiesOfTheReplyCountOnce)
{
    for (const Query& q : kQueries) {
        for (bool fast : {false, true}) {
            SCOPED_TRACE(std::string(q.command) + (fast ? ", fast link" : ""));
            Line line(fast);
            const std::string truth = line.truth(q);
            line.radio.sim->radio().spoilNext(Fault::LateTwice);
            // No reply at all to the first: asked again, as a memory read asks a side again.
            std::string reply = line.radio.link->ask(q.command, q.count, 165);
            if (reply.empty())
                reply = line.radio.link->ask(q.command, q.count, 165);
            EXPECT_EQ(reply, truth);
            EXPECT_EQ(line.radio.writes().size(), 2u);
            line.radio.clear();
            EXPECT_EQ(line.radio.link->ask("ID;", 3, 165), "ID009;");
            EXPECT_EQ(line.radio.writes(), std::vector<std::string>{"ID;"}) << "the copy was no reply to this";
        }
    }
}

// What came with the reply asked for and is not it — a late reply to the other side of a
// channel, noise — is dropped and named in the trace; the reply asked for is taken.
TEST(LateReply, WhatIsNotTheReplyIsDroppedAndTraced)
{
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast link" : "fixed waits");
        Line line(fast);
        TraceLines trace(line.radio);
        const std::string mr0 = line.truth({"mr0 02;", 7}), mr1 = line.truth({"mr1 02;", 7});
        line.radio.sim->radio().spoilNext(Fault::LateTwice);
        EXPECT_EQ(line.radio.link->ask("mr0 02;", 7, 165, 0), "") << "no reply in its time nor late";
        // The reply to mr0 comes ahead of the reply to mr1.
        EXPECT_EQ(line.radio.link->ask("mr1 02;", 7, 165, 0), mr1);
        EXPECT_EQ(trace.drops(), std::vector<std::string>{"DROP " + mr0 + " (asking mr1 02;)"});
        EXPECT_EQ(line.radio.writes(), (std::vector<std::string>{"mr0 02;", "mr1 02;"}));
    }
}

// The set and read-back of a rigctld client: frequency set, status read (its reply 300 ms
// late), mode set, status read. The late reply to the first read is the radio's state
// before the mode was set; it is never taken for the read after the set.
TEST(LateReply, ALateStatusReplyIsNeverTakenForAReadAfterAWrite)
{
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast link" : "fixed waits");
        Line line(fast);
        line.radio.state().mode = '4';  // FM
        radiolink::RadioLink& link = *line.radio.link;
        link.write("fa00015451730;", 14);
        link.busyWait(165);
        line.radio.sim->radio().spoilNext(Fault::Late);
        const auto before = radiolink::askStatus(link, ts850s());
        link.write("md7;", 4);
        link.busyWait(165);
        const auto after = radiolink::askStatus(link, ts850s());
        ASSERT_TRUE(before.has_value()) << "the late reply is taken by the read it answers";
        EXPECT_EQ(before->frequencyHz, 15'451'730);
        EXPECT_EQ(before->mode, '4');
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->frequencyHz, 15'451'730);
        EXPECT_EQ(after->mode, '7') << "the mode set, not the late reply from before it";
        EXPECT_EQ(line.radio.writes(),
                  (std::vector<std::string>{"fa00015451730;", std::string("IF;\0", 4), "md7;", std::string("IF;\0", 4)}));
    }
}

// A radio that has stopped answering is not listened to after each exchange: the first
// exchange without a reply listens on for a late one, the next ones cost their wait only;
// once the radio is heard again, a late reply is listened for again.
TEST(LateReply, ARadioThatFellSilentCostsOneListenThenItsWaitsAsBefore)
{
    Line line(false);
    line.radio.sim->radio().setFault(Fault::Silent);
    EXPECT_EQ(line.radio.link->ask("IF;", 4, 165), "");
    EXPECT_EQ(line.radio.clock.sleeps().front(), 165);
    EXPECT_EQ(line.radio.clock.nowMs() - line.radio.sim->writes().front().atMs, radiolink::kLateReplyMs);
    for (int i = 0; i < 3; ++i) {
        line.radio.clear();
        EXPECT_EQ(line.radio.link->ask("IF;", 4, 165), "");
        EXPECT_EQ(line.radio.clock.sleeps(), std::vector<int>{165});
        EXPECT_EQ(line.radio.writes().size(), 1u);
    }
    line.radio.sim->radio().setFault(Fault::None);
    EXPECT_EQ(line.radio.link->ask("ID;", 3, 165), "ID009;");
    const std::string truth = line.truth({"IF;", 4});
    line.radio.sim->radio().spoilNext(Fault::Late);
    line.radio.clear();
    EXPECT_EQ(line.radio.link->ask("IF;", 4, 165), truth);
}
