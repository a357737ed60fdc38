// The fast link ends a transaction's wait early but must hand back exactly the reply
// texts the fixed waits give, exchange by exchange, for every kind of reply the
// stand-in radio produces: normal, over-long, late and none at all.
#include "radiolink/radio_link.h"
#include "radiosim/port/sim_serial_port.h"
#include "radiolink/virtual_clock.h"
#include "radiosim/radio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ravtune;
using radiosim::Fault;

namespace {

// One step of a session: a transaction (reply wanted), or a write followed by its
// wait (a write of no bytes is a pause).
struct Step {
    const char* text;
    int count;
    int waitMs;
    bool reply = true;
};

// What the program sends at start-up, for a full status poll, for a memory read and
// while minimised, with the waits it uses; the probe ";" is refused with "?;".
const std::vector<Step> kSession = {
    {"ps1;", 4, 165},       {"ai0;", 4, 165},        {";", 1, 165},       {"ID;", 3, 165},
    {"IF;", 4, 165},        {"fn1;", 4, 165, false}, {"IF;", 4, 165},     {"fn2;", 4, 165, false},
    {"IF;", 4, 185},        {"fn0;", 4, 0, false},   {"mr0 00;", 7, 165}, {"mr1 00;", 7, 165},
    {"mr0 01;", 7, 165},    {"mr1 01;", 7, 165},     {"mr0 99;", 7, 165}, {"IF;", 4, 195},
    {"IF;", 4, 225},        {"IF;", 4, 65},          {"AI0;", 6, 225},    {"ID;", 3, 165},
};

// The R-5000's clocks and switches.
const std::vector<Step> kR5000Session = {
    {"ID;", 3, 165}, {"CK1;", 4, 165}, {"CK2;", 4, 165}, {"AN;", 3, 165},
    {"PS;", 4, 165}, {"IF;", 4, 185},  {"CK1;", 4, 65},  {"ID;", 3, 165},
};

// Exchanges a second apart: each late reply has come in whole before the next command.
const std::vector<Step> kSpacedSession = {
    {"ID;", 3, 165}, {"", 0, 1000, false}, {"IF;", 4, 165},  {"", 0, 1000, false},
    {"CK1;", 4, 165}, {"", 0, 1000, false}, {"mr0 00;", 7, 165}, {"", 0, 1000, false},
    {"IF;", 4, 185}, {"", 0, 1000, false}, {"ID;", 3, 165},
};

struct Scenario {
    int model;
    Fault fault;
    const std::vector<Step>* steps;
    const char* why;
    // The fault holds for this many steps, then the radio behaves (a radio that was
    // late once and then keeps up again).
    std::size_t faultySteps = 1000;
};

struct SessionRun {
    std::vector<std::string> replies;
    std::string wire;
    std::int64_t endMs = 0;  // virtual time when the session is over
};

SessionRun runSession(const Scenario& c, bool fastLink)
{
    radiolink::VirtualClock clock;
    auto port = std::make_unique<radiosim::SimSerialPort>(radiosim::Options{.modelCode = c.model, .fault = c.fault},
                                                           clock);
    auto* sim = port.get();
    sim->radio().radio().state().memories[0].frequencyHz = 14'250'000;
    sim->radio().radio().state().memories[0].frequency2Hz = 14'300'000;
    sim->radio().radio().state().memories[99].frequencyHz = 7'050'000;
    radiolink::RadioLink link(std::move(port), clock);
    link.setFastLink(fastLink);
    SessionRun run;
    for (std::size_t i = 0; i < c.steps->size(); ++i) {
        if (i == c.faultySteps)
            sim->radio().setFault(Fault::None);
        const Step& s = (*c.steps)[i];
        if (s.reply) {
            run.replies.push_back(link.transaction(s.text, s.count, s.waitMs));
        } else {
            link.write(s.text, s.count);
            link.busyWait(s.waitMs);
        }
    }
    run.wire = sim->wire();
    run.endMs = clock.nowMs();
    return run;
}

void expectSameAsFixedWaits(const Scenario& c)
{
    const SessionRun fixed = runSession(c, false);
    const SessionRun fast = runSession(c, true);
    ASSERT_EQ(fast.replies.size(), fixed.replies.size()) << c.why;
    for (std::size_t i = 0; i < fixed.replies.size(); ++i)
        EXPECT_EQ(fast.replies[i], fixed.replies[i]) << c.why << ", exchange " << i;
    // The same bytes go out either way; only the waits get shorter.
    EXPECT_EQ(fast.wire, fixed.wire) << c.why;
    // A radio that answers in time gets done sooner; one that never does costs every wait.
    if (c.fault == Fault::None) {
        EXPECT_LT(fast.endMs, fixed.endMs) << c.why;
    } else {
        EXPECT_LE(fast.endMs, fixed.endMs) << c.why;
    }
}

}  // namespace

TEST(FastLinkReplies, SameReplyTextsAsTheFixedWaitsForEveryExchange)
{
    const Scenario cases[] = {
        {9, Fault::None, &kSession, "TS-850S"},
        {3, Fault::None, &kSession, "TS-940S"},
        {5, Fault::None, &kR5000Session, "R-5000 clocks"},
        {9, Fault::Silent, &kSession, "silent radio"},
        {5, Fault::Silent, &kR5000Session, "silent R-5000"},
        {9, Fault::Slow, &kSpacedSession, "late replies, exchanges a second apart"},
        {5, Fault::Slow, &kSpacedSession, "late clock replies, exchanges a second apart"},
    };
    for (const Scenario& c : cases)
        expectSameAsFixedWaits(c);
}

// Known fault of RadioLink's fast link (reported): it stops at the first ";" even when
// more bytes of the same over-long reply are still on their way, and at the ";" of a
// late reply to an earlier command that was already waiting before the write. Those
// bytes then land in the wrong reply, where the fixed waits would have dropped them
// or put them together with this command's reply. Enable once the link waits for the
// line to fall quiet after the ";" and only ends at a ";" that came after the write.
// (A radio that is late on every reply while the exchanges follow each other at once
// cannot give the same texts: which late bytes fall into which wait depends on when
// each wait ends.)
TEST(FastLinkReplies, SameReplyTextsForOverLongRepliesAndARadioThatCatchesUp)
{
    const Scenario cases[] = {
        {9, Fault::OverLong, &kSession, "over-long replies"},
        {5, Fault::OverLong, &kR5000Session, "over-long clock replies"},
        {9, Fault::Slow, &kSpacedSession, "one late reply, then replies in time", 1},
        {5, Fault::Slow, &kSpacedSession, "one late clock reply, then replies in time", 3},
    };
    for (const Scenario& c : cases)
        expectSameAsFixedWaits(c);
}

TEST(FastLinkReplies, TheSessionsGetRealAnswers)
{
    // Guards the comparisons above against runs that are equal because nothing came.
    const SessionRun fast = runSession({9, Fault::None, &kSession, ""}, true);
    ASSERT_EQ(fast.replies.size(), 17u);
    EXPECT_EQ(fast.replies[2], "?;");
    EXPECT_EQ(fast.replies[3], "ID009;");
    EXPECT_EQ(fast.replies[4].substr(0, 2), "IF");
    EXPECT_EQ(fast.replies[4].size(), 33u);  // 38-byte status reply, first 33 kept
    EXPECT_EQ(fast.replies[7], "MR0 000001425000000    ;");
    EXPECT_EQ(fast.replies[8], "MR1 000001430000000    ;");

    const SessionRun clocks = runSession({5, Fault::None, &kR5000Session, ""}, true);
    EXPECT_EQ(clocks.replies[1].substr(0, 3), "CK1");

    // Late replies are read by the next exchange, a second later.
    const SessionRun late = runSession({9, Fault::Slow, &kSpacedSession, ""}, true);
    EXPECT_EQ(late.replies[0], "");
    EXPECT_EQ(late.replies[1], "ID009;");

    for (const std::string& r : runSession({9, Fault::Silent, &kSession, ""}, true).replies)
        EXPECT_EQ(r, "");
}
