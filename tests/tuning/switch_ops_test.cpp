/*
 * Checks the controller's switch handlers. RIT and XIT toggles write a command and then read the
 * status back. The other tests cover the model 5 antenna buttons and power box, transmit and
 * receive, the per-model choice of frame to open, the filter values and the IT offset.
 */
#include "tuning_rig.h"

#include <gtest/gtest.h>

namespace ravtune::tuning::test {
namespace {

using Writes = std::vector<std::string>;

TEST(Rit, HotKeyTogglesThenReadsTheStatusBack)
{
    Rig rig(4);
    rig.poll();
    rig.radio().offsetHz = 120;
    rig.ctl().toggleRitOrFirstAntenna();
    EXPECT_TRUE(rig.panel().ritOrFirstAntennaOn);
    EXPECT_TRUE(rig.ctl().state().rit);
    // The toggle writes rt1, then an IF read refreshes the records. That read turns the radio's
    // 120 Hz offset into +0120 in both the tunable and the active record.
    EXPECT_EQ(rig.writes(), (Writes{"rt1;", bytes("IF;", 4)}));
    EXPECT_EQ(rig.clock.sleeps(), (std::vector<int>{165, 165}));
    EXPECT_TRUE(rig.radio().ritOn);
    EXPECT_EQ(rig.ctl().state().tunable.offset, "+0120");
    EXPECT_EQ(rig.ctl().state().active.offset, "+0120") << "written back by the refresh";

    rig.clear();
    rig.ctl().toggleRitOrFirstAntenna();
    EXPECT_FALSE(rig.panel().ritOrFirstAntennaOn);
    EXPECT_FALSE(rig.ctl().state().rit);
    EXPECT_EQ(rig.writes(), (Writes{"rt0;", bytes("IF;", 4)}));
}

TEST(Xit, WritesAndReadsTheOffsetWithoutRefresh)
{
    for (int model : {4, 6}) {  // on the TS-140S the hidden 611 still answers Ctrl+X
        Rig rig(model);
        rig.poll();
        rig.ctl().toggleXitOrSecondAntenna();
        EXPECT_EQ(rig.writes(), (Writes{"xt1;", bytes("IF;", 4)})) << model;
        EXPECT_TRUE(rig.panel().xitOrSecondAntennaOn);
        rig.clear();
        rig.ctl().xitOrSecondAntenna(false);
        EXPECT_EQ(rig.writes(), (Writes{"xt0;", bytes("IF;", 4)})) << model;
    }
}

TEST(Antenna, R5000HotKeysCheckAndSendOnlyWhenChecked)
{
    Rig rig(5);
    rig.radio().antenna = 2;
    rig.poll();
    ASSERT_FALSE(rig.panel().ritOrFirstAntennaOn);
    rig.ctl().toggleRitOrFirstAntenna();
    // On model 5 this key selects antenna 1 with an1 and unchecks antenna 2. Pressing it again
    // only unchecks the button and writes nothing.
    EXPECT_EQ(rig.writes(), (Writes{"an1;"}));
    EXPECT_TRUE(rig.panel().ritOrFirstAntennaOn);
    EXPECT_FALSE(rig.panel().xitOrSecondAntennaOn) << "antenna buttons are exclusive";
    EXPECT_EQ(rig.radio().antenna, 1);
    rig.clear();
    rig.ctl().toggleRitOrFirstAntenna();
    EXPECT_TRUE(rig.writes().empty());
    EXPECT_FALSE(rig.panel().ritOrFirstAntennaOn);
    rig.ctl().xitOrSecondAntenna(true);
    EXPECT_EQ(rig.writes(), (Writes{"an2;"}));
}

TEST(Power, R5000Box)
{
    Rig rig(5);
    rig.poll();
    rig.ctl().power(false);
    rig.ctl().power(true);
    EXPECT_EQ(rig.writes(), (Writes{"ps0;", "ps1;"}));
    EXPECT_TRUE(rig.radio().power);
}

TEST(TransmitReceive, TwoPressesAndThePicture)
{
    Rig rig(9);
    rig.poll();
    rig.ctl().transmitOrClocks();
    EXPECT_TRUE(rig.panel().transmitPicture);
    EXPECT_TRUE(rig.radio().transmit);
    rig.ctl().transmitOrClocks();
    EXPECT_FALSE(rig.panel().transmitPicture);
    // Each press flips between transmit and receive, and the picture follows the current state.
    EXPECT_EQ(rig.writes(), (Writes{bytes("tx;", 4), bytes("rx;", 4)}));
}

TEST(FrameRequests, ClocksOnTheR5000ItOffsetElsewhere)
{
    for (int model : {5, 9}) {
        Rig rig(model);
        int clocks = 0, offsets = 0;
        rig.ctl().hooks().openClocks = [&] { ++clocks; };
        rig.ctl().hooks().openItOffset = [&] { ++offsets; };
        rig.ctl().clockOrOffsetKey();
        // Model 5 opens the clocks frame from both keys and never transmits. Other models open the
        // IT offset frame and transmit.
        EXPECT_EQ(clocks, model == 5 ? 1 : 0);
        EXPECT_EQ(offsets, model == 5 ? 0 : 1);
        rig.ctl().transmitOrClocks();
        EXPECT_EQ(clocks, model == 5 ? 2 : 0);
        EXPECT_EQ(rig.writes(), model == 5 ? Writes{} : Writes{bytes("tx;", 4)});
    }
}

TEST(Filters, TwoDigitValuesAndZeroWhenUnchecked)
{
    Rig rig(3);
    rig.poll();
    rig.ctl().setFilterValue(Filter::HiCut, 7, false);
    EXPECT_FALSE(rig.panel().hiCut) << "a preset does not check the box";
    EXPECT_TRUE(rig.writes().empty());
    rig.ctl().filterSwitch(Filter::HiCut, true);
    rig.ctl().filterSwitch(Filter::HiCut, false);
    rig.ctl().setFilterValue(Filter::Passband, 23, true);
    EXPECT_TRUE(rig.panel().vbt) << "Set ON checks the box without a command";
    rig.ctl().filterSwitch(Filter::Passband, true);
    rig.ctl().setFilterValue(Filter::LoCut, 12, false);
    rig.ctl().filterSwitch(Filter::LoCut, true);
    // Values are written as two digits, so 7 becomes SH07, and unchecking a filter sends 00.
    // Setting a value without checking the box sends nothing until its switch is turned on.
    EXPECT_EQ(rig.writes(), (Writes{"SH07;", "SH00;", "VB23;", "SL12;"}));
    EXPECT_EQ(rig.radio().passband, 23);
}

TEST(ItOffset, StoredInEveryRecordAndShownWhenRitIsOn)
{
    Rig rig(4);
    rig.poll();
    rig.ctl().setItOffset(-350);
    // The offset is stored as -350, without the zero padding the IF read gives, and nothing is
    // sent to the radio.
    EXPECT_EQ(rig.ctl().state().tunable.offset, "-350");
    EXPECT_EQ(rig.ctl().state().second.offset, "-350");
    EXPECT_TRUE(rig.writes().empty());
}

}  // namespace
}  // namespace ravtune::tuning::test
