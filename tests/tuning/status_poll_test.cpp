/*
 * Drives the tuning controller against a simulated radio through the Rig fixture, covering the
 * full status poll, the display refresh, the activation poll and reset. Each test sets the
 * simulated radio's state and calls one controller entry point. It then compares the written
 * commands, the fake clock's waits, the panel rows and scales, the three source records and the
 * menu enablement. Queries are compared through bytes(), which pads them with NULs to a fixed
 * length.
 */
#include "tuning_rig.h"

#include "common/commands.h"

#include <gtest/gtest.h>

namespace ravtune::tuning::test {
namespace {

using Writes = std::vector<std::string>;

TEST(FullStatusPoll, FromVfoBReadsVfoAThenMemoryAndReturnsToVfoB)
{
    Rig rig(4);
    rig.radio().function = 1;
    rig.radio().channel = 5;
    rig.radio().memories[5] = {14'200'000, '2', '0', 0, '0'};
    rig.ctl().fullStatusPoll();

    // Starting on VFO B (function 1), the poll reads the active source, switches with fn0 to read
    // VFO A, uses fn2 to read the memory, then sends fn1 to return.
    EXPECT_EQ(rig.writes(), (Writes{bytes("IF;", 4), "fn0;", bytes("IF;", 4), "fn2;", bytes("IF;", 4), "fn1;"}));
    // Each read waits 165 ms after its command; the first "IF;" also before it.
    EXPECT_EQ(rig.clock.sleeps(), (std::vector<int>{165, 165, 165, 165, 165, 165}));
    const Panel& p = rig.panel();
    // Row 0 is the active source in capitals; the other two rows follow in lower case, VFO A
    // before the memory.
    EXPECT_EQ(p.rows[0], (DisplayRow{"VFO B", "USB", "    7.05000"}));
    EXPECT_EQ(p.rows[1], (DisplayRow{"vfo A", "usb", "   14.20000"}));
    EXPECT_EQ(p.rows[2], (DisplayRow{"memory 05", "usb", "   14.20000"}));
    const TuningState& s = rig.ctl().state();
    // Each record carries the command prefix that tunes it: fb for VFO B, fa for VFO A and mc for
    // the memory.
    EXPECT_EQ(s.active.prefix, "fb");
    EXPECT_EQ(s.first.prefix, "fa");
    EXPECT_EQ(s.second.prefix, "mc");
    EXPECT_EQ(s.tunableIndex, 0);
    EXPECT_EQ(p.tunableButton, 0);
    EXPECT_EQ(rig.radio().function, 1) << "the radio ends on the source it started on";
    // A VFO: Service on, Scan off, band and kind buttons on, focus to the main scroll bar.
    EXPECT_TRUE(rig.menus.popupEnabled(ui::popup::Service));
    EXPECT_FALSE(rig.menus.popupEnabled(ui::popup::Scan));
    EXPECT_TRUE(p.jumpButtonsEnabled);
    EXPECT_TRUE(p.kindButtonsEnabled);
    EXPECT_EQ(rig.focused.back(), 500);
}

TEST(FullStatusPoll, R5000AsksAntennaAndPowerFirst)
{
    Rig rig(5);
    rig.radio().antenna = 2;
    rig.radio().power = true;
    rig.ctl().fullStatusPoll();

    const Writes w = rig.writes();
    ASSERT_GE(w.size(), 3u);
    // The antenna and power queries come before the first IF read. Antenna 2 checks only the
    // second antenna button.
    EXPECT_EQ(w[0], "AN;");
    EXPECT_EQ(w[1], bytes("PS;", 4));
    EXPECT_EQ(w[2], bytes("IF;", 4));
    EXPECT_EQ(rig.ctl().state().antennaDigit, "2");
    EXPECT_FALSE(rig.panel().ritOrFirstAntennaOn);
    EXPECT_TRUE(rig.panel().xitOrSecondAntennaOn);
    EXPECT_TRUE(rig.panel().power);
    EXPECT_EQ(rig.clock.sleeps(), std::vector<int>(10, 165)) << "ten 165 ms waits on the R-5000";
}

TEST(FullStatusPoll, R5000ThatRefusesLeavesAntennaUncheckedAndPowerOff)
{
    Rig rig(5);
    rig.sim->radio().setFault(radiosim::Fault::Silent);
    rig.ctl().fullStatusPoll();
    EXPECT_FALSE(rig.panel().ritOrFirstAntennaOn);
    EXPECT_FALSE(rig.panel().xitOrSecondAntennaOn);
    EXPECT_FALSE(rig.panel().power);
    // A garbled reply stops after the active source, whose row reads ERR.
    EXPECT_EQ(rig.writes(), (Writes{"AN;", bytes("PS;", 4), bytes("IF;", 4)}));
    EXPECT_EQ(rig.panel().rows[0].name, "ERR");
    EXPECT_EQ(rig.panel().rows[0].frequency, "    0.00000");
}

TEST(FullStatusPoll, TS940SMemoryChannelScale)
{
    Rig rig(3);
    rig.radio().function = 2;
    rig.radio().channel = 25;
    rig.radio().memories[25] = {7'040'000, '3', '0', 0, '0'};
    rig.ctl().fullStatusPoll();

    const Writes w = rig.writes();
    // The refresh reads the tunable memory: "mr0", the field 205, ";" and NULs to 9 bytes.
    ASSERT_EQ(w.size(), 7u);
    EXPECT_EQ(w[6], bytes("mr0205;", 9));
    const Panel& p = rig.panel();
    // On model 3 the scale runs 0 to 39, so the centre label is (0 + 39) / 2 = 19 by integer
    // division.
    EXPECT_EQ(p.main.min, 0);
    EXPECT_EQ(p.main.max, 39);
    EXPECT_EQ(p.main.pos, 25);
    EXPECT_EQ(p.lowLabel, "0");
    EXPECT_EQ(p.centreLabel, "19");
    EXPECT_EQ(p.highLabel, "39");
    EXPECT_EQ(p.scaleTitle, "Memories");
    EXPECT_EQ(p.rows[0], (DisplayRow{"MEMORY 25", "CW", "    7.04000"}));
    EXPECT_TRUE(rig.menus.popupEnabled(ui::popup::Scan));
    EXPECT_FALSE(rig.menus.popupEnabled(ui::popup::Service));
    EXPECT_FALSE(p.jumpButtonsEnabled);
    EXPECT_FALSE(p.kindButtonsEnabled);
}

TEST(DisplayRefresh, WidebandScaleAndFineBar)
{
    Rig rig(9);
    rig.radio().vfoAHz = 14'085'000;
    rig.ctl().fullStatusPoll();
    const Panel& p = rig.panel();
    // Wideband runs 100 to 30000 kHz, so 14,085,000 Hz sits at 14085 and the centre label is (100
    // + 30000) / 2 = 15050.
    EXPECT_EQ(p.main.min, 100);
    EXPECT_EQ(p.main.max, 30000);
    EXPECT_EQ(p.main.pos, 14085);
    EXPECT_EQ(p.lowLabel, "100");
    EXPECT_EQ(p.centreLabel, "15050");
    EXPECT_EQ(p.highLabel, "30 MHz");
    EXPECT_EQ(p.scaleTitle, "Wideband");
    EXPECT_EQ(p.fine.pos, 0);
    EXPECT_EQ(p.stepText, "1 / 10");

    rig.radio().vfoAHz = 14'085'990;
    rig.ctl().reset();
    // The fine bar holds the hertz below a kilohertz in tens, so 990 Hz gives 99.
    EXPECT_EQ(rig.panel().fine.pos, 99);
}

TEST(DisplayRefresh, MemoryRefreshSendsTheMemoryModeUnlessKept)
{
    Rig rig(4);
    rig.radio().function = 2;
    rig.radio().channel = 12;
    rig.radio().memories[12] = {3'550'000, '1', '0', 0, '0'};
    rig.poll();

    rig.radio().memories[12].mode = '3';  // the memory changed behind our back
    rig.ctl().refresh();
    // The refresh rereads the memory. When the memory's mode digit differs from the record's, it
    // sends md3 to match and stores 3.
    EXPECT_EQ(rig.writes(), (Writes{bytes("mr0 12;", 9), "md3;"}));
    EXPECT_EQ(rig.ctl().state().tunable.mode, '3');

    rig.clear();
    rig.ctl().changeMode('2');  // the user's choice on a memory source is kept
    // A user mode change sends md first, then rereads the memory. It also marks the mode as kept,
    // so later refreshes do not send the memory's own mode back.
    EXPECT_EQ(rig.writes(), (Writes{bytes("md2;", 5), bytes("mr0 12;", 9)}));
    EXPECT_TRUE(rig.ctl().state().tunable.modeKept);
    EXPECT_EQ(rig.panel().rows[0].mode, "USB");
}

TEST(DisplayRefresh, MemoryReadWithRitOnKeepsTheFrequency)
{
    Rig rig(4);
    rig.radio().function = 2;
    rig.radio().channel = 12;
    rig.radio().memories[12] = {3'550'000, '1', '0', 0, '0'};
    rig.poll();
    rig.ctl().ritOrFirstAntenna(true);
    const std::string tuned = rig.ctl().state().tunable.frequency;
    rig.radio().memories[12].frequencyHz = 3'600'000;
    rig.ctl().refresh();
    // With RIT on, the refresh keeps the record's tuned frequency even though the memory now holds
    // 3,600,000 Hz.
    EXPECT_EQ(rig.ctl().state().tunable.frequency, tuned);
}

TEST(DisplayRefresh, FskMemoryFrequencyIsCorrected)
{
    Rig rig(9, 2110);
    rig.radio().function = 2;
    rig.radio().channel = 3;
    rig.radio().memories[3] = {14'082'110, '6', '0', 0, '0'};
    rig.ctl().fullStatusPoll();
    // The fixture's second argument, 2110, is subtracted from an FSK source's frequency:
    // 14,082,110 - 2,110 = 14,080,000.
    EXPECT_EQ(rig.ctl().state().tunable.frequency, "00014080000");
    EXPECT_EQ(rig.panel().rows[0].frequency, "   14.08000");
}

TEST(ActivationPoll, TakesOnlyTheChannelFieldAndSetsTheMenus)
{
    Rig rig(4);
    rig.userBands.insert({7100, 7000, 1, "mine", '3'});
    rig.poll();
    rig.radio().channel = 33;
    rig.radio().vfoAHz = 3'700'000;  // not taken: only the channel field is
    rig.ctl().activated(true);

    // Activation sends a single IF read with a 185 ms wait and copies only the channel field into
    // all three records. The active frequency keeps the value from the earlier poll.
    EXPECT_EQ(rig.writes(), (Writes{bytes("IF;", 4)}));
    EXPECT_EQ(rig.clock.sleeps(), (std::vector<int>{185}));
    const TuningState& s = rig.ctl().state();
    EXPECT_EQ(s.currentChannelField, " 33");
    EXPECT_EQ(s.active.channelField, " 33");
    EXPECT_EQ(s.first.channelField, " 33");
    EXPECT_EQ(s.second.channelField, " 33");
    EXPECT_EQ(s.active.frequency, "00014200000");
    EXPECT_TRUE(rig.menus.popupEnabled(ui::popup::Service));
    EXPECT_FALSE(rig.menus.popupEnabled(ui::popup::Scan));
    EXPECT_TRUE(rig.menus.popupEnabled(ui::popup::Autoscroll));
    EXPECT_FALSE(rig.menus.commandEnabled(ui::cmd::Save));
    EXPECT_TRUE(rig.menus.commandEnabled(ui::cmd::ServiceUser));
}

TEST(ActivationPoll, OnAMemoryChannelEnablesScanAndSave)
{
    Rig rig(4);
    rig.radio().function = 2;
    rig.poll();
    rig.ctl().activated(true);
    EXPECT_TRUE(rig.menus.popupEnabled(ui::popup::Scan));
    EXPECT_FALSE(rig.menus.popupEnabled(ui::popup::Service));
    EXPECT_TRUE(rig.menus.commandEnabled(ui::cmd::Save));
    EXPECT_FALSE(rig.panel().jumpButtonsEnabled);
    EXPECT_FALSE(rig.panel().kindButtonsEnabled);
}

TEST(Reset, PollsTwice)
{
    Rig rig(4);
    rig.ctl().reset();
    // Starting on VFO A, the switches go to B, then to the memory, then back to A. Reset runs this
    // whole sequence twice.
    const Writes once{bytes("IF;", 4), "fn1;", bytes("IF;", 4), "fn2;", bytes("IF;", 4), "fn0;"};
    Writes twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(rig.writes(), twice);
}

}  // namespace
}  // namespace ravtune::tuning::test
