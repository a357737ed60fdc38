/*
 * Tests the session frame sequences run around minimising and restoring the tuning window, plus
 * keyboard tuning, against a simulated radio in virtual time. Minimising reads the status and
 * turns auto-information on. The iconic poll writes nothing and returns only status reports the
 * radio sends by itself. Restoring turns auto-information off with three writes, each followed by
 * a paced sleep. Writes are compared as exact bytes, some built with the bytes helper.
 */
#include "tuning_rig.h"

#include "session/frame_sequences.h"
#include "tuning/spellings.h"

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

namespace ravtune::tuning::test {
namespace {

using Writes = std::vector<std::string>;
using session::iconicPollRead;
using session::minimiseSequence;
using session::restoreSequence;

TEST(Minimise, KeepsTheStatusAndTurnsAutoInformationOn)
{
    // Model 3 needs one extra write between the status read and auto-information on; model 4 does
    // not.
    for (int model : {3, 4}) {
        SimRadio radio(model);
        const std::string last = minimiseSequence(*radio.link, radiolink::radioModelFor(model));
        // minimiseSequence returns the last status reply, and its first 13 characters carry the
        // frequency.
        EXPECT_EQ(last.substr(0, 13), "IF00014200000");
        Writes expected{bytes("IF;", 4)};
        if (model == 3)
            expected.push_back(bytes("lo;", 4));
        expected.push_back(bytes("AI1;", 5));
        EXPECT_EQ(radio.writes(), expected) << model;
        EXPECT_TRUE(radio.radio().autoInfo);
    }
}

TEST(IconicPoll, OnlyNewStatusReportsCount)
{
    Rig rig(4);
    rig.poll();
    std::string last = minimiseSequence(*rig.link, radiolink::radioModelFor(4));
    // Clearing drops the setup's writes, so only the poll's own writes are checked.
    rig.clear();
    EXPECT_FALSE(iconicPollRead(*rig.link, last).has_value()) << "nothing changed, nothing arrives";
    EXPECT_TRUE(rig.writes().empty()) << "the iconic poll writes nothing";

    // The radio reports a change by itself.
    rig.sim->radio().receive("FA00014250000;", static_cast<double>(rig.clock.nowMs()));
    // The injected frame is returned and also stored in last, so the next poll compares against
    // it.
    const auto report = iconicPollRead(*rig.link, last);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(last, *report);
    // The 11-digit field 00014250000 Hz becomes 14250 kHz on the icon and "   14.25000" MHz in the
    // row.
    rig.ctl().outsideChange(*report);
    EXPECT_EQ(rig.ctl().activeSource().frequency, "00014250000");
    EXPECT_EQ(iconKhzText(rig.ctl().activeSource().frequency), "14250");
    EXPECT_EQ(rig.panel().rows[0].frequency, "   14.25000");
}

TEST(IconicPoll, AReportFromAnotherSourceReordersTheRows)
{
    Rig rig(4);
    rig.poll();
    // The third row is made tunable first. The outside report, from function 1, must then move the
    // tunable back to row 0 and make it equal to the active source.
    rig.ctl().chooseTunable(2);
    rig.radio().function = 1;
    rig.radio().vfoBHz = 7'060'000;
    const std::string report = rig.sim->radio().radio().statusReport();
    rig.ctl().outsideChange(report);
    const TuningState& s = rig.ctl().state();
    EXPECT_EQ(s.active.function, '1');
    EXPECT_EQ(s.active.frequency, "00007060000");
    EXPECT_EQ(s.tunable, s.active);
    EXPECT_EQ(s.tunableIndex, 0);
    EXPECT_EQ(rig.panel().rows[0].name, "VFO B");
    // The three sources are still one each.
    EXPECT_NE(s.first.function, s.second.function);
    EXPECT_NE(s.first.function, '1');
    EXPECT_NE(s.second.function, '1');
}

TEST(Restore, AutoInformationOffAndBandButtonsByTheActiveSource)
{
    // Jump buttons end up enabled unless the active source is function '2'.
    for (char function : {'0', '2'}) {
        Rig rig(4);
        rig.radio().function = function - '0';
        rig.poll();
        // Each of the three writes is followed by a 225 ms sleep on the virtual clock. The
        // callback is what re-enables the jump buttons.
        restoreSequence(*rig.link, [&rig] { rig.ctl().restoreJumpButtons(); });
        EXPECT_EQ(rig.writes(), (Writes{bytes("AI0;", 6), bytes("ai0;", 6), bytes("ai0;", 6)}));
        EXPECT_EQ(rig.clock.sleeps(), (std::vector<int>{225, 225, 225}));
        EXPECT_EQ(rig.panel().jumpButtonsEnabled, function != '2');
    }
    SimRadio radio(4);
    // An empty callback still sends all three writes.
    restoreSequence(*radio.link, {});  // no tuning window after a failed setup
    EXPECT_EQ(radio.writes(), (Writes{bytes("AI0;", 6), bytes("ai0;", 6), bytes("ai0;", 6)}));
}

TEST(KeyboardTuning, ChannelSelectsTheMemory)
{
    struct Case {
        int model;
        const char* command;
        const char* name;
    };
    // Model 3 sends a three-digit channel; model 4 sends a blank and two digits.
    for (const Case& c : {Case{3, "mc007;", "MEMORY 07"}, Case{4, "mc 07;", "MEMORY 07"}}) {
        Rig rig(c.model);
        // Memory 7 holds 7.04 MHz, so seeing it in the row proves the new channel was read.
        rig.radio().memories[7] = {7'040'000, '3', '0', 0, '0'};
        rig.poll();
        rig.ctl().keyboardTune(7, 0);
        const Writes w = rig.writes();
        ASSERT_GE(w.size(), 3u);
        EXPECT_EQ(w[0], c.command);
        EXPECT_EQ(w[1], "fn2;");
        EXPECT_EQ(rig.panel().rows[0].name, c.name);
        EXPECT_EQ(rig.panel().rows[0].frequency, "    7.04000") << "the new channel is read, not the old one";
    }
}

TEST(KeyboardTuning, ChannelOnAMemorySourceRereadsIt)
{
    Rig rig(4);
    rig.radio().function = 2;
    rig.radio().channel = 3;
    rig.radio().memories[12] = {3'550'000, '1', '0', 0, '0'};
    rig.poll();
    // The memory source is already active, so mc is followed by an mr0 read of the new channel.
    rig.ctl().keyboardTune(12, 0);
    EXPECT_EQ(rig.writes()[0], "mc 12;");
    EXPECT_EQ(rig.writes()[1], bytes("mr0 12;", 9));
    EXPECT_EQ(rig.panel().rows[0].name, "MEMORY 12");
    EXPECT_EQ(rig.panel().rows[0].frequency, "    3.55000");
}

TEST(KeyboardTuning, FrequencyWithFskOffsetFromAMemorySource)
{
    // With 2110 set, the radio frequency is the shown one plus 2110 Hz. For example, 14 080 000
    // goes out as fa00014082110 while the record keeps 00014080000.
    Rig rig(9, 2110);
    rig.radio().function = 2;
    rig.radio().mode = '6';
    rig.poll();
    rig.radio().mode = '6';
    rig.ctl().keyboardTune(14'080'000, 2110);
    const Writes w = rig.writes();
    ASSERT_GE(w.size(), 2u);
    // The active source is a memory, so the radio switches to VFO A before the frequency is
    // written.
    EXPECT_EQ(w[0], "fn0;") << "VFO A first";
    EXPECT_EQ(w.back(), "fa00014082110;");
    EXPECT_EQ(rig.ctl().state().tunable.frequency, "00014080000");
    EXPECT_EQ(rig.panel().rows[0].frequency, "   14.08000");
}

}  // namespace
}  // namespace ravtune::tuning::test
