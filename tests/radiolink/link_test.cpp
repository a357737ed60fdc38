#include "radiolink/radio_link.h"
#include "radiolink/virtual_clock.h"

#include <gtest/gtest.h>

#include <deque>

using namespace ravtune::radiolink;

namespace {

// A port whose incoming bytes are scheduled at virtual times.
class ScriptedPort : public SerialPort {
public:
    explicit ScriptedPort(Clock& clock) : clock_(clock) {}
    bool write(std::string_view bytes) override
    {
        written.emplace_back(bytes);
        return true;
    }
    std::string readAvailable() override
    {
        std::string out;
        while (!incoming.empty() && incoming.front().first <= clock_.nowMs()) {
            out += incoming.front().second;
            incoming.pop_front();
        }
        ++reads;
        return out;
    }
    void clearErrors() override { ++clears; }
    void close() override { open = false; }
    bool isOpen() const override { return open; }
    bool lost() const override { return gone; }

    void arriveAt(std::int64_t t, std::string bytes) { incoming.emplace_back(t, std::move(bytes)); }

    Clock& clock_;
    std::vector<std::string> written;
    std::deque<std::pair<std::int64_t, std::string>> incoming;
    int reads = 0, clears = 0;
    bool open = true, gone = false;
};

struct Fixture {
    VirtualClock clock;
    ScriptedPort* port = nullptr;
    std::unique_ptr<RadioLink> link;
    Fixture()
    {
        auto p = std::make_unique<ScriptedPort>(clock);
        port = p.get();
        link = std::make_unique<RadioLink>(std::move(p), clock);
    }
};

}  // namespace

TEST(RadioLink, WritesCountBytesPaddedWithNul)
{
    Fixture f;
    f.link->write("IF;", 4);
    f.link->write(";", 1);
    f.link->write("AI0;", 6);
    f.link->write("lo;", 3);
    f.link->write("xx;", 0);
    ASSERT_EQ(f.port->written.size(), 4u);
    EXPECT_EQ(f.port->written[0], std::string("IF;\0", 4));
    EXPECT_EQ(f.port->written[1], ";");
    EXPECT_EQ(f.port->written[2], std::string("AI0;\0\0", 6));
    EXPECT_EQ(f.port->written[3], "lo;");
}

TEST(RadioLink, TransactionWaitsClearsAndReadsOnce)
{
    Fixture f;
    f.port->arriveAt(1100, "ID005;");
    const std::string reply = f.link->transaction("ID;", 3, 165);
    EXPECT_EQ(reply, "ID005;");
    EXPECT_EQ(f.clock.sleeps(), std::vector<int>{165});
    EXPECT_EQ(f.port->clears, 1);
    EXPECT_EQ(f.port->reads, 1);
}

TEST(RadioLink, OverLongReplyKeepsFirst33AndDropsTheTail)
{
    Fixture f;
    const std::string longReply = "IF00014250000     +00000000 0002000    ;EXTRA";
    f.port->arriveAt(1100, longReply);
    EXPECT_EQ(f.link->transaction("IF;", 4, 165), longReply.substr(0, 33));
    // Nothing of the dropped tail is seen by the next exchange.
    f.port->arriveAt(f.clock.nowMs() + 50, "ID009;");
    EXPECT_EQ(f.link->transaction("ID;", 3, 165), "ID009;");
}

TEST(RadioLink, LateBytesStartTheNextReply)
{
    Fixture f;
    f.port->arriveAt(1000 + 400, "ID005;");  // after the first wait has run out
    EXPECT_EQ(f.link->transaction("ID;", 3, 165), "");
    EXPECT_EQ(f.link->transaction("ID;", 3, 165), "");
    EXPECT_EQ(f.link->transaction("IF;", 4, 165), "ID005;");
}

TEST(RadioLink, ReplyEndsAtFirstNul)
{
    Fixture f;
    f.port->arriveAt(1000, std::string("?;\0garbage", 10));
    EXPECT_EQ(f.link->transaction(";", 1, 165), "?;");
}

TEST(RadioLink, DrainReadDiscardsWhatHasArrived)
{
    Fixture f;
    f.port->arriveAt(1000, "IF-unsolicited;");
    f.link->drainRead();
    EXPECT_EQ(f.clock.sleeps().size(), 0u) << "no wait";
    EXPECT_EQ(f.port->clears, 0) << "no error clearing";
    f.port->arriveAt(1100, "MR0 2500014250000200000;");
    EXPECT_EQ(f.link->transaction("mr0 25;", 9, 225), "MR0 2500014250000200000;");
}

TEST(RadioLink, UnopenedLinkGivesEmptyRepliesAfterItsWait)
{
    VirtualClock clock;
    RadioLink link(clock);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.transaction("IF;", 4, 165), "");
    EXPECT_EQ(clock.sleeps(), std::vector<int>{165});
}

TEST(RadioLink, CloseSendsAiOffAndLockForTheTs940Only)
{
    for (int model : {3, 9}) {
        Fixture f;
        f.link->close(radioModelFor(model));
        std::vector<std::string> expected{std::string("ai0;", 4)};
        if (model == 3)
            expected.push_back("lo;");
        EXPECT_EQ(f.port->written, expected) << model;
        EXPECT_EQ(f.clock.sleeps(), std::vector<int>{165});
        EXPECT_EQ(f.port->clears, 1);
        EXPECT_FALSE(f.port->open);
    }
}

TEST(RadioLink, LostPortIsReportedOnce)
{
    Fixture f;
    int reports = 0;
    f.link->setLostHandler([&] { ++reports; });
    f.link->transaction("IF;", 4, 165);
    EXPECT_EQ(reports, 0);
    f.port->gone = true;
    f.link->transaction("IF;", 4, 165);
    f.link->transaction("IF;", 4, 165);
    f.link->write("fa00014250000;", 14);
    EXPECT_EQ(reports, 1);
}

TEST(RadioLink, FastLinkEndsTheWaitAtTheSemicolonWithTheSameReply)
{
    struct Case {
        std::vector<std::pair<int, std::string>> arrivals;  // ms after the write, bytes
        const char* why;
    };
    const std::string over = "IF00014250000     +00000000 0002000    ;TAIL;";
    const Case cases[] = {
        {{{60, "IF00014250000     +00000000 0002000    ;"}}, "normal status reply"},
        {{{40, over}}, "over-long reply"},
        {{{30, "ID0"}, {90, "09;"}}, "reply in two pieces"},
        {{{400, "ID009;"}}, "late reply"},
        {{}, "silent"},
    };
    for (const Case& c : cases) {
        std::string normal, fast;
        for (bool fastLink : {false, true}) {
            Fixture f;
            f.link->setFastLink(fastLink);
            for (const auto& [ms, bytes] : c.arrivals)
                f.port->arriveAt(1000 + ms, bytes);
            const std::string first = f.link->transaction("IF;", 4, 165);
            f.clock.advance(1000);
            const std::string second = f.link->transaction("IF;", 4, 165);
            (fastLink ? fast : normal) = first + "|" + second;
        }
        EXPECT_EQ(fast, normal) << c.why;
    }
}
