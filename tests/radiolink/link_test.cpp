#include "radiolink/radio_link.h"
#include "radiolink/virtual_clock.h"

#include <gtest/gtest.h>

#include <cmath>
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
        writtenAt.push_back(clock_.nowMs());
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
    void waitForBytes(Clock& clock, int timeoutMs) override
    {
        ++waits;
        std::int64_t until = clock.nowMs() + timeoutMs;
        if (!incoming.empty())
            until = std::min(until, std::max(incoming.front().first, clock.nowMs()));
        clock.sleepMs(static_cast<int>(until - clock.nowMs()));
    }

    void arriveAt(std::int64_t t, std::string bytes) { incoming.emplace_back(t, std::move(bytes)); }

    Clock& clock_;
    std::vector<std::string> written;
    std::vector<std::int64_t> writtenAt;
    std::deque<std::pair<std::int64_t, std::string>> incoming;
    int reads = 0, clears = 0, waits = 0;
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

TEST(RadioLink, FastLinkEndsAReplyOfKnownLengthAtItsLastByteWithoutPolling)
{
    // The 38-byte report: frequency, five blanks, offset, RIT, XIT, channel, TX/RX,
    // mode, function, scan, split, four more, ";".
    const std::string status = "IF" "00014250000" "     " "+0000" "0" "0" " 00" "0" "2" "0" "0" "0" "    " ";";
    ASSERT_EQ(status.size(), 38u);
    struct Case {
        const char* command;
        int count;
        std::vector<std::pair<int, std::string>> arrivals;  // ms after the write, bytes
        int endsAfterMs;
        const char* why;
    };
    const Case cases[] = {
        {"IF;", 4, {{60, status}}, 63, "status reply, 38 bytes, and a byte time for a tail"},
        {"ID;", 3, {{30, "ID0"}, {44, "09;"}}, 47, "identity in two pieces"},
        {"mr0 25;", 9, {{80, "MR0 2500014250000200000;"}}, 83, "memory read, 24 bytes"},
        {"FA;", 3, {{20, "FA00014250000;"}}, 23, "VFO A"},
        {"FA;", 3, {{20, "?;"}}, 23, "refused"},
        {";", 1, {{20, "?;"}}, 23, "the start-up probe's refusal"},
        {"IF;", 4, {{60, status}, {62, "***"}, {64, "**"}}, 67, "over-long: its tail goes with it"},
        {"IF;", 4, {{40, "IF0001;"}}, 47, "cut short: the line must fall quiet"},
        {"xk;", 3, {{30, "XK1;"}}, 37, "unknown length: quiet time after the ';'"},
        {"IF;", 4, {}, 165, "silent: the whole wait"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.link->setFastLink(true);
        for (const auto& [ms, bytes] : c.arrivals)
            f.port->arriveAt(1000 + ms, bytes);
        std::string expected;
        for (const auto& a : c.arrivals)
            expected += a.second;
        EXPECT_EQ(f.link->transaction(c.command, c.count, 165), expected.substr(0, 33)) << c.why;
        EXPECT_EQ(f.clock.nowMs() - 1000, c.endsAfterMs) << c.why;
        // One wake-up per piece of the reply, one for the quiet time, none beyond.
        EXPECT_LE(f.port->waits, static_cast<int>(c.arrivals.size()) + 1) << c.why;
    }
}

TEST(RadioLink, FastLinkSleepsThroughTheRestOfAReplyAtTheLinesPace)
{
    // Replies as a radio sends them: one byte every 2.3 ms from 40 ms after the write.
    // Waking for each byte would cost 24 wake-ups; the link wakes for the first, then
    // sleeps until the rest and a tail's time beyond it are due. An over-long reply's
    // extra bytes still go with it, and the line must then fall quiet.
    struct Case {
        std::string sent;
        std::size_t maxWakes;
        const char* why;
    };
    const std::string reply = "MR0 2500014250000200000;";
    const Case cases[] = {
        {reply, 2, "the first byte, then one sleep through the rest and its tail"},
        {reply + "**", 6, "over-long: the tail is waited for on the port"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.link->setFastLink(true);
        for (std::size_t i = 0; i < c.sent.size(); ++i)
            f.port->arriveAt(1000 + 40 + static_cast<std::int64_t>(i * 23 / 10), c.sent.substr(i, 1));
        EXPECT_EQ(f.link->transaction("mr0 25;", 9, 165), c.sent) << c.why;
        const std::int64_t lastByte = 40 + static_cast<std::int64_t>((c.sent.size() - 1) * 23 / 10);
        EXPECT_GE(f.clock.nowMs() - 1000, lastByte + 3) << c.why;
        EXPECT_LE(f.clock.nowMs() - 1000, lastByte + 3 + 3) << c.why;
        EXPECT_LE(f.clock.sleeps().size(), c.maxWakes) << c.why;
        EXPECT_TRUE(f.port->incoming.empty()) << c.why << ": nothing left to start the next reply";
    }
}

TEST(RadioLink, ObserversSeeEveryByteAndWhichExchangesWentUnanswered)
{
    struct Recorder : LinkObserver {
        std::string log;
        void bytesWritten(std::string_view b) override { log += "TX " + std::string(b) + "|"; }
        void bytesRead(std::string_view b) override { log += "RX " + std::string(b) + "|"; }
        void exchangeEnded(std::string_view c, bool answered) override
        {
            log += std::string(c) + (answered ? " answered|" : " unanswered|");
        }
    } recorder;
    Fixture f;
    f.link->addObserver(&recorder);
    f.port->arriveAt(1100, "ID009;");
    f.link->transaction("ID;", 3, 165);
    f.link->transaction("IF;", 4, 165);   // silent
    f.link->transaction("ai0;", 4, 165);  // no reply expected: not an exchange that counts
    f.link->write("fa00014250000;", 14);
    f.link->removeObserver(&recorder);
    f.link->transaction("ID;", 3, 165);
    using namespace std::string_literals;
    EXPECT_EQ(recorder.log, "TX ID;|RX ID009;|ID; answered|TX IF;\0|IF; unanswered|TX ai0;|TX fa00014250000;|"s);
}

TEST(RadioLink, ReplacedPortIsUsedAndItsLossReportedAgain)
{
    Fixture f;
    int reports = 0;
    f.link->setLostHandler([&] { ++reports; });
    f.port->gone = true;
    f.link->write("IF;", 3);
    f.link->dropPort();
    EXPECT_FALSE(f.link->isOpen());
    f.link->write("IF;", 3);  // dropped: no port
    auto fresh = std::make_unique<ScriptedPort>(f.clock);
    ScriptedPort* second = fresh.get();
    f.link->replacePort(std::move(fresh));
    second->arriveAt(f.clock.nowMs() + 50, "ID009;");
    EXPECT_EQ(f.link->transaction("ID;", 3, 165), "ID009;");
    second->gone = true;
    f.link->write("IF;", 3);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(second->written, (std::vector<std::string>{"ID;", "IF;"}));
}

// A checked query takes only a whole, well-formed answer to itself. What was on the line
// before it is drained; without a whole answer in its wait it listens on until a late
// reply can no longer begin (400 ms after its write) and takes the answer if it comes;
// anything else is dropped and the query sent again (twice at most); a radio that sends
// nothing is not asked again.
TEST(RadioLink, CheckedQueryTakesOnlyItsOwnWellFormedAnswer)
{
    struct Case {
        std::vector<std::pair<int, std::string>> arrivals;  // ms from the start, bytes
        std::string reply;
        std::size_t writes;
        std::vector<int> sleeps;
        const char* why;
    };
    // Without an answer, attempts write at 0, 400 and 800 ms; each reads 165 ms after its
    // write, then listens until 400 ms after it.
    const Case cases[] = {
        {{{50, "ID009;"}}, "ID009;", 1, {165}, "clean"},
        {{{-10, "ID005;"}, {80, "ID009;"}}, "ID009;", 1, {30, 165},
         "a late reply to an earlier query is drained and the line let fall quiet, not taken"},
        {{{-10, "ID005;"}, {300, "ID009;"}}, "ID009;", 1, {30, 165, 105, 7},
         "a radio heard before, its reply late: taken while listening, not asked again"},
        {{{-10, "ID005;"}}, "", 1, {30, 165, 235}, "a radio heard before, then silent: listened for once"},
        {{{50, "ID0"}, {215, "ID009;"}}, "ID009;", 1, {165, 50, 7}, "cut short, then whole while listening"},
        {{{50, "ID0"}, {450, "ID009;"}}, "ID009;", 2, {165, 235, 165}, "cut short, then whole when asked again"},
        {{{50, "ID009;**"}}, "ID009;", 1, {165}, "over-long: the tail is dropped, as the receive queue drops it"},
        {{{50, "ID009;ID0"}, {450, "ID009;"}}, "ID009;", 2, {165, 235, 165},
         "another reply begun behind it: asked again"},
        {{{50, "IF0;"}, {450, "ID0x9;"}, {850, "ID009;"}}, "ID009;", 3, {165, 235, 165, 235, 165},
         "other letters, a non-digit, then whole"},
        {{{50, "ID0"}, {450, "ID0"}, {850, "ID0"}}, "", 3, {165, 235, 165, 235, 165, 235},
         "never whole: nothing after two more tries"},
        {{{50, "x;ID009;"}}, "ID009;", 1, {165}, "noise just before a whole reply is dropped"},
        {{{50, "ID005;ID009;"}}, "", 3, {165, 235, 165, 235, 165},
         "two whole replies that differ: out of step, asked again; silent then, asked once more"},
        {{{50, "ID0"}, {850, "ID009;"}}, "ID009;", 3, {165, 235, 165, 235, 165},
         "cut short, then nothing: a radio heard a moment ago is asked again"},
        {{{50, "ID009;ID009;"}}, "ID009;", 1, {165}, "two copies of the reply count once"},
        {{}, "", 1, {165}, "silent: one wait, as before"},
        {{{50, "?;"}}, "?;", 1, {165}, "refused: asking again would be refused again"},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (const auto& [ms, bytes] : c.arrivals)
            f.port->arriveAt(1000 + ms, bytes);
        EXPECT_EQ(f.link->ask("ID;", 3, 165), c.reply) << c.why;
        EXPECT_EQ(f.port->written, std::vector<std::string>(c.writes, "ID;")) << c.why;
        EXPECT_EQ(f.clock.sleeps(), c.sleeps) << c.why;
    }
}

TEST(RadioLink, CheckedQueryOnACleanLineIsTheTransactionByteForByte)
{
    const std::string status = "IF" "00014250000" "     " "+0000" "0" "0" " 00" "0" "2" "0" "0" "0" "    " ";";
    struct Case {
        const char* command;
        int count;
        std::string reply;
    };
    const Case cases[] = {
        {"IF;", 4, status}, {"ID;", 3, "ID009;"}, {"mr0 25;", 7, "MR0 2500014250000200000;"},
        {"FA;", 3, "FA00014250000;"}, {"fa00014250000;", 14, ""}, {"ai0;", 4, ""},
    };
    for (const Case& c : cases) {
        for (bool fast : {false, true}) {
            std::string results[2];
            std::vector<std::string> writes[2];
            std::vector<int> sleeps[2];
            for (int checked : {0, 1}) {
                Fixture f;
                f.link->setFastLink(fast);
                if (!c.reply.empty())
                    f.port->arriveAt(1040, c.reply);
                results[checked] = checked ? f.link->ask(c.command, c.count, 165) : f.link->transaction(c.command, c.count, 165);
                writes[checked] = f.port->written;
                sleeps[checked] = f.clock.sleeps();
            }
            EXPECT_EQ(results[1], results[0]) << c.command << (fast ? " fast" : "");
            EXPECT_EQ(writes[1], writes[0]) << c.command;
            EXPECT_EQ(sleeps[1], sleeps[0]) << c.command;
        }
    }
}

TEST(RadioLink, CheckedQueryWaitsForABusyLineToFallQuietBeforeItsCommand)
{
    // The tail of a reply given up on is still coming: it is dropped as it comes, and the
    // query goes out once the line has been quiet, so its own reply is not mixed with it.
    Fixture f;
    f.link->setFastLink(true);
    f.port->arriveAt(990, "IF000142");
    f.port->arriveAt(1005, "50000");
    f.port->arriveAt(1020, "  ");
    f.port->arriveAt(1060, "ID009;");  // only after the write is this the reply
    EXPECT_EQ(f.link->ask("ID;", 3, 165), "ID009;");
    ASSERT_EQ(f.port->written.size(), 1u);
}

// At a faster line the same reply is over sooner: the sleep through its rest and the
// tail after its last byte follow the byte time of the speed set.
TEST(RadioLink, FastLinkWaitsFollowTheLinesSpeed)
{
    struct Case {
        LineSpeed speed;
        double byteMs;  // how fast the radio sends at that speed
    };
    const Case cases[] = {{{4800, false}, 11.0 * 1000 / 4800}, {{38400, false}, 10.0 * 1000 / 38400},
                          {{115200, true}, 10.0 * 1000 / 115200}};
    const std::string reply = "MR0 2500014250000200000;";
    for (const Case& c : cases) {
        Fixture f;
        f.link->setFastLink(true);
        f.link->setLineSpeed(c.speed);
        for (std::size_t i = 0; i < reply.size(); ++i)
            f.port->arriveAt(1000 + 40 + static_cast<std::int64_t>(std::ceil(static_cast<double>(i) * c.byteMs)),
                             reply.substr(i, 1));
        EXPECT_EQ(f.link->transaction("mr0 25;", 9, 165), reply) << c.speed.baud;
        const auto lastByte = 40 + static_cast<std::int64_t>(std::ceil(static_cast<double>(reply.size() - 1) * c.byteMs));
        const auto tail = static_cast<std::int64_t>(std::ceil(c.speed.byteMs()));
        EXPECT_GE(f.clock.nowMs() - 1000, lastByte + tail) << c.speed.baud;
        EXPECT_LE(f.clock.nowMs() - 1000, lastByte + 2 * tail + 1) << c.speed.baud << ": done within a byte time or so";
    }
}

// The later radios' line manners: the pause after each write their row gives (Hamlib's
// post-write delay) and the longest wait for a reply (Hamlib's timeout). The first five
// radios keep their bytes and waits.
TEST(RadioLink, EachRowsPauseAfterAWriteGoesBeforeTheNextCommand)
{
    struct Case {
        int model;
        int pauseMs;
    };
    const Case cases[] = {{model::TS690S, 100}, {model::TS950S, 50}, {model::TS570D, 30}, {model::TS450S, 10},
                          {model::TS2000, 0},   {model::TS850S, 0},  {model::TS940S, 0}};
    for (const Case& c : cases) {
        Fixture f;
        f.link->setModel(radioModelFor(c.model));
        f.link->write("fa00007050000;", 14);
        f.link->write("fr0;", 4);
        f.link->write("md3;", 4);
        ASSERT_EQ(f.port->writtenAt.size(), 3u) << c.model;
        EXPECT_EQ(f.port->writtenAt[1] - f.port->writtenAt[0], c.pauseMs) << c.model;
        EXPECT_EQ(f.port->writtenAt[2] - f.port->writtenAt[1], c.pauseMs) << c.model;
        if (c.pauseMs == 0) {
            EXPECT_TRUE(f.clock.sleeps().empty()) << c.model << ": no pause at all";
        }
        // A command after a wait longer than the pause goes out at once.
        f.link->busyWait(c.pauseMs + 5);
        f.clock.clearSleeps();
        f.link->write("md2;", 4);
        EXPECT_TRUE(f.clock.sleeps().empty()) << c.model;
        // A query's reply wait counts toward the pause: only what is left of it is waited.
        f.link->setFastLink(true);
        f.port->arriveAt(f.port->writtenAt.back() + c.pauseMs + 5, "ID012;");
        EXPECT_EQ(f.link->transaction("ID;", 3, 165), "ID012;") << c.model;
        const std::int64_t askedAt = f.port->writtenAt.back();
        EXPECT_EQ(askedAt - f.port->writtenAt[3], c.pauseMs) << c.model;
        const std::int64_t replied = f.clock.nowMs();
        EXPECT_LT(replied - askedAt, 20) << c.model << ": the reply ended the wait";
        f.link->write("md1;", 4);
        EXPECT_EQ(f.port->writtenAt.back(), std::max(replied, askedAt + c.pauseMs)) << c.model;
    }
}

TEST(RadioLink, ALaterRowWaitsUpToItsReplyTimeoutAndNoLonger)
{
    const std::string status = "IF" "00014250000" "     " "+0000" "0" "0" " 00" "0" "2" "0" "0" "0" "    " ";";
    struct Case {
        int model;
        int replyAfterMs;     // -1: no reply
        bool answered;
        int waitedMs;         // from the write to the end of the exchange
    };
    const Case cases[] = {
        // The TS-950S answers IF after more than 250 ms: its row waits up to 600 ms.
        {model::TS950S, 500, true, 503},
        {model::TS950S, 20, true, 23},      // a quick reply ends the wait when complete
        {model::TS950S, 650, false, 600},   // later than the row's timeout: missing
        {model::TS950S, -1, false, 600},
        {model::TS2000, 190, true, 193},    // 200 ms: longer than the program's 165
        {model::TS2000, -1, false, 200},
        // An original row keeps its fixed wait: a reply at 500 ms is missing.
        {model::TS850S, 500, false, 165},
        {model::TS850S, 20, true, 165},
        {model::TS940S, -1, false, 165},
    };
    for (const Case& c : cases) {
        for (bool checked : {false, true}) {
            Fixture f;
            f.link->setModel(radioModelFor(c.model));
            if (c.replyAfterMs >= 0)
                f.port->arriveAt(1000 + c.replyAfterMs, status);
            const std::string reply = checked ? f.link->ask("IF;", 4, 165) : f.link->transaction("IF;", 4, 165);
            const std::string what = std::to_string(c.model) + (checked ? " ask" : " transaction") + " reply at " +
                                     std::to_string(c.replyAfterMs);
            EXPECT_EQ(reply, c.answered ? status.substr(0, RadioLink::kReplyRoom) : std::string()) << what;
            EXPECT_EQ(f.clock.nowMs() - 1000, c.waitedMs) << what;
            ASSERT_EQ(f.port->written.size(), 1u) << what;
            EXPECT_EQ(f.port->written[0], radioModelFor(c.model).manners.exactCommands ? "IF;" : std::string("IF;\0", 4))
                << what;
        }
    }
}
