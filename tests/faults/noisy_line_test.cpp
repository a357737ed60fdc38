// A line that spoils replies: junk before a reply, a reply cut short, an over-long one,
// an unasked status report first, a reply 300 ms late. Every read either gets the
// radio's true value or nothing; never another command's reply, never a wrong value.
#include "memories/channel_list.h"
#include "common/decimal.h"
#include "memories/radio_memories.h"
#include "radiolink/typed_replies.h"
#include "rigserver/dispatcher.h"
#include "rigserver/reply.h"
#include "rigserver/request.h"
#include "session/frame_sequences.h"
#include "windows/log_entry.h"
#include "windows/r5000_clocks.h"
#include "tests/support/sim_radio.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace ravtune;
using radiosim::Fault;
using radiolink::model::TS850S;
using testsupport::SimRadio;

namespace {

struct LineFault {
    Fault fault;
    const char* name;
};
constexpr LineFault kLineFaults[] = {
    {Fault::JunkBefore, "junk before the reply"}, {Fault::CutShort, "reply cut short"},
    {Fault::OverLong, "over-long reply"},         {Fault::StatusFirst, "unasked status report first"},
    {Fault::Late, "reply 300 ms late"},
};

// Distinct contents for every channel, both sides.
void fillMemories(SimRadio& radio)
{
    for (int n = 0; n < 100; ++n) {
        radiosim::MemoryChannel& m = radio.state().memories[static_cast<std::size_t>(n)];
        m.frequencyHz = 1'800'000 + n * 271'003;
        m.mode = static_cast<char>('1' + n % 5);
        m.flag = n % 7 == 0 ? '1' : '0';
        m.frequency2Hz = 3'500'000 + n * 130'007;
        m.mode2 = static_cast<char>('1' + (n + 2) % 5);
    }
}

void expectChannelExact(const memories::ChannelRecord& r, const radiosim::MemoryChannel& m, bool second)
{
    SCOPED_TRACE("channel " + r.channel);
    EXPECT_FALSE(r.notRead);
    EXPECT_EQ(r.frequency, zeroPadded(m.frequencyHz, 11));
    EXPECT_EQ(r.mode, std::string(1, m.mode));
    EXPECT_EQ(r.flag, std::string(1, m.flag));
    if (second) {
        EXPECT_EQ(r.frequency2, zeroPadded(m.frequency2Hz, 11));
        EXPECT_EQ(r.mode2, std::string(1, m.mode2));
    }
}

// Spoils the reply to the first write that starts with `command`.
void spoilReplyTo(SimRadio& radio, std::string command, Fault fault)
{
    auto armed = std::make_shared<bool>(true);
    radio.sim->onWrite([&radio, command, fault, armed](std::string_view bytes) {
        if (*armed && bytes.starts_with(command)) {
            *armed = false;
            radio.sim->radio().spoilNext(fault);
        }
    });
}

}  // namespace

TEST(NoisyLine, EachLineFaultOnAStatusReadGivesTheTrueStatusOrNothing)
{
    for (const LineFault& f : kLineFaults) {
        for (bool fast : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (fast ? ", fast link" : ""));
            SimRadio radio(TS850S);
            radio.link->setFastLink(fast);
            radio.link->setModel(radiolink::radioModelFor(TS850S));
            radio.state().vfoAHz = 7'074'000;
            const std::string truth = radio.sim->radio().radio().statusReport().substr(0, 33);
            radio.sim->radio().spoilNext(f.fault);
            // A late reply costs the exchange it was late for (nothing rather than a
            // guess) and is drained by the next; a garbled one is asked again at once.
            std::string reply;
            int asks = 0;
            while (reply.empty() && asks < 4) {
                reply = radio.link->ask("IF;", 4, 165);
                ++asks;
            }
            EXPECT_EQ(reply, truth);
            EXPECT_LE(asks, f.fault == Fault::Late ? 3 : 1);
            // And the line is clean again: the next read is one exchange with the true reply.
            radio.clear();
            EXPECT_EQ(radio.link->ask("IF;", 4, 165), truth);
            EXPECT_EQ(radio.writes().size(), 1u);
        }
    }
}

TEST(NoisyLine, EachLineFaultInAMemoryReadStillStoresTheChannelExactly)
{
    const auto& model = radiolink::radioModelFor(TS850S);
    for (const LineFault& f : kLineFaults) {
        for (const char* command : {"mr0 02;", "mr1 02;"}) {
            SCOPED_TRACE(std::string(f.name) + " on " + command);
            SimRadio radio(TS850S);
            radio.link->setModel(model);
            fillMemories(radio);
            spoilReplyTo(radio, command, f.fault);
            memories::ChannelList list;
            for (int n = 0; n < 5; ++n)
                list.insert(memories::makeChannelRecord("0" + std::to_string(n), "", "", "", "", "0", "0", ""));
            const memories::PassCount count = memories::readAllMemories(*radio.link, list, model);
            EXPECT_TRUE(count.notRead.empty());
            for (const memories::ChannelRecord& r : list)
                expectChannelExact(r, radio.state().memories[static_cast<std::size_t>(toNumber(r.channel))], true);
        }
    }
}

TEST(NoisyLine, ALineThatSpoilsEveryReplyGivesTheTruthOrNothingAndNamesTheChannelNotRead)
{
    // Every reply late is a slow radio, whose late replies to the same read are its true
    // answer; the others spoil every reply. Noise just before or just after a whole reply
    // is dropped; a status report ahead of the status reply, the same as it, is a copy of it.
    struct Case {
        Fault fault;
        bool statusRead, memoryRead;
        const char* why;
    };
    const Case cases[] = {
        {Fault::JunkBefore, true, true, "junk before every reply"},
        {Fault::StatusFirst, true, true, "a status report before every reply"},
        {Fault::CutShort, false, false, "every reply cut short"},
        {Fault::OverLong, true, true, "every reply over-long"},
        {Fault::Garbage, false, false, "garbage for every reply"},
    };
    const auto& model = radiolink::radioModelFor(TS850S);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SimRadio radio(TS850S);
        radio.link->setModel(model);
        fillMemories(radio);
        const std::string truth = radio.sim->radio().radio().statusReport().substr(0, 33);
        radio.sim->radio().setFault(c.fault);
        EXPECT_EQ(radio.link->ask("IF;", 4, 165), c.statusRead ? truth : "");

        memories::ChannelList list;
        const auto held = memories::makeChannelRecord("07", "00014250000", "2", "00014300000", "2", "0", "0", "held");
        list.insert(held);
        const memories::PassCount count = memories::readAllMemories(*radio.link, list, model);
        if (c.memoryRead) {
            EXPECT_TRUE(count.notRead.empty());
            expectChannelExact(list.at(0), radio.state().memories[7], true);
        } else {
            EXPECT_EQ(count.notRead, std::vector<std::string>{"07"});
            EXPECT_TRUE(list.at(0).notRead);
            memories::ChannelRecord kept = list.at(0);
            kept.notRead = false;
            EXPECT_EQ(kept, held) << "what the list held is kept";
        }
    }
}

// What ended Read Radio passes on a bad line: a reply 300 ms late, after both reads of its
// side, the repeated read answered too, so the next read caught two whole replies at
// once. A run of replies late, late twice or cut short is no silent radio: every side is
// tried again until read, and the pass ends with every channel exact.
TEST(NoisyLine, ARunOfLateOrGarbledRepliesNeverEndsAPass)
{
    struct Case {
        Fault fault;
        int replies;
        const char* why;
    };
    const Case cases[] = {
        {Fault::Late, 6, "six replies 300 ms late"},
        {Fault::LateTwice, 4, "four replies late twice"},
        {Fault::CutShort, 6, "six replies cut short"},
        {Fault::JunkBefore, 6, "six replies behind junk"},
    };
    const auto& model = radiolink::radioModelFor(TS850S);
    for (const Case& c : cases) {
        for (bool fast : {false, true}) {
            SCOPED_TRACE(std::string(c.why) + (fast ? ", fast link" : ""));
            SimRadio radio(TS850S);
            radio.link->setModel(model);
            radio.link->setFastLink(fast);
            fillMemories(radio);
            ASSERT_EQ(radio.link->ask("ID;", 3, 165), "ID009;");
            radio.sim->radio().spoilNext(c.fault, c.replies);
            memories::ChannelList list;
            for (int n = 0; n < 6; ++n)
                list.insert(memories::makeChannelRecord("0" + std::to_string(n), "", "", "", "", "0", "0", ""));
            const memories::PassCount count = memories::readAllMemories(*radio.link, list, model);
            EXPECT_FALSE(count.radioStoppedAnswering());
            EXPECT_TRUE(count.notRead.empty());
            for (const memories::ChannelRecord& r : list)
                expectChannelExact(r, radio.state().memories[static_cast<std::size_t>(toNumber(r.channel))], true);
        }
    }
}

// The whole memory of a TS-850S (200 reads) on a line that spoils 5 % of the replies,
// under several seeds, with the fixed wait and the fast link.
TEST(NoisyLine, SeededNoisyMemoryReadStoresEveryChannelExactly)
{
    const auto& model = radiolink::radioModelFor(TS850S);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        for (bool fast : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (fast ? ", fast link" : ""));
            radiolink::VirtualClock clock;
            auto port = std::make_unique<radiosim::SimSerialPort>(
                radiosim::Options{.modelCode = TS850S, .fault = Fault::Noisy, .seed = seed, .spoilPercent = 5}, clock);
            radiosim::SimSerialPort* sim = port.get();
            radiolink::RadioLink link(std::move(port), clock);
            link.setModel(model);
            link.setFastLink(fast);
            SimRadio view(TS850S);  // only for its memory contents
            fillMemories(view);
            sim->radio().radio().state().memories = view.state().memories;

            struct Drops : radiolink::LinkObserver {
                int count = 0;
                void bytesDropped(std::string_view, std::string_view) override { ++count; }
            } drops;
            link.addObserver(&drops);
            memories::ChannelList list;
            memories::fillBlankMemorySet(list);
            const memories::PassCount count = memories::readAllMemories(link, list, model);
            link.removeObserver(&drops);
            EXPECT_TRUE(count.notRead.empty());
            EXPECT_GE(count.exchanges, 200);
            EXPECT_GT(drops.count, 0) << "the line did spoil some replies";
            EXPECT_GT(sim->writes().size(), 200u) << "and some reads were asked again";
            for (const memories::ChannelRecord& r : list)
                expectChannelExact(r, view.state().memories[static_cast<std::size_t>(toNumber(r.channel))], true);
        }
    }
}

// A rigctld client sets frequency and mode and reads them back, on a line that spoils
// 5 % of the radio's replies: a read may fail (RPRT -5), but never gives a wrong value.
TEST(NoisyLine, RigctldSetAndReadBackNeverGivesAWrongValue)
{
    const auto& model = radiolink::radioModelFor(TS850S);
    for (const bool fast : {false, true})
    for (unsigned seed : {7u, 8u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + (fast ? ", fast link" : ""));
        radiolink::VirtualClock clock;
        auto port = std::make_unique<radiosim::SimSerialPort>(
            radiosim::Options{.modelCode = TS850S, .fault = Fault::Noisy, .seed = seed, .spoilPercent = 5}, clock);
        radiolink::RadioLink link(std::move(port), clock);
        link.setModel(model);
        link.setFastLink(fast);
        rigserver::Dispatcher dispatcher(link, model);
        std::mt19937 random(seed);
        std::uniform_int_distribution<long long> khz(1'800, 29'000);
        const char* const modes[] = {"LSB", "USB", "CW", "AM", "FM"};
        int answered = 0, reads = 0;
        std::string hz = "14200000", mode = "USB";  // as the stand-in starts
        auto run = [&](const std::string& line) {
            const auto requests = rigserver::parseCommands(line);
            EXPECT_EQ(requests.size(), 1u) << line;
            return rigserver::formatReply(requests.at(0), dispatcher.execute(requests.at(0)));
        };
        auto check = [&](const std::string& got, const std::string& want, int i) {
            ++reads;
            if (got == "RPRT -5\n")
                return;
            ++answered;
            EXPECT_EQ(got.substr(0, got.find('\n')), want) << "round " << i;
        };
        // As a logging program does: poll frequency and mode, now and then set both and
        // read them back at once.
        for (int i = 0; i < 150; ++i) {
            check(run("f"), hz, i);
            check(run("m"), mode, i);
            // A set refused (its status read failed) changes nothing.
            const std::string newHz = std::to_string(khz(random) * 1000);
            if (run("F " + newHz) == "RPRT 0\n")
                hz = newHz;
            const std::string newMode = modes[i % 5];
            if (run("M " + newMode + " 0") == "RPRT 0\n")
                mode = newMode;
            check(run("f"), hz, i);
            check(run("m"), mode, i);
            clock.advance(200);
        }
        EXPECT_GE(answered, reads * 9 / 10) << "most reads are answered";
    }
}

// The single reads outside the polls and passes: the log entry's status, the R-5000's
// clock, the status read before minimising. One spoilt reply is asked again and gives
// the truth; a late one gives nothing rather than another command's reply.
TEST(NoisyLine, EachLineFaultOnASingleReadGivesTheTruthAfterOneMoreAskOrNothingWhenLate)
{
    struct Read {
        const char* what;
        int model;
        std::function<std::string(radiolink::RadioLink&)> run;
        const char* nothing;  // what the read gives when no reply came
    };
    const Read reads[] = {
        {"log entry status", TS850S, [](radiolink::RadioLink& l) { return windows::readLogStatus(l); }, ""},
        {"R-5000 clock 1", radiolink::model::R5000, [](radiolink::RadioLink& l) { return windows::readRadioClock(l, 1); }, ":"},
        {"status before minimising", TS850S,
         [](radiolink::RadioLink& l) { return session::minimiseSequence(l, radiolink::radioModelFor(TS850S)); }, ""},
    };
    for (const Read& r : reads) {
        for (const LineFault& f : kLineFaults) {
            SCOPED_TRACE(std::string(r.what) + ", " + f.name);
            SimRadio radio(r.model);
            radio.link->setModel(radiolink::radioModelFor(r.model));
            radio.state().vfoAHz = 7'074'000;
            const std::string truth = r.run(*radio.link);
            ASSERT_FALSE(truth.empty());
            radio.clock.advance(1000);
            radio.sim->radio().spoilNext(f.fault);
            const std::string got = r.run(*radio.link);
            if (f.fault == Fault::Late)
                EXPECT_TRUE(got == r.nothing || got == truth) << got;
            else
                EXPECT_EQ(got, truth);
        }
    }
}
