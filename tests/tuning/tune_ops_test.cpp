/*
 * Checks the tuning handlers against the simulated radio: the main and fine scroll bars and the
 * scale kinds (wideband, one megahertz, band, sub-band). It also covers mode changes, band jumps,
 * service and user-band jumps, and autoscroll. Frequencies are written as fa plus eleven digits of
 * hertz. Memory sources are tuned by channel with mc and reread with mr.
 */
#include "tuning_rig.h"

#include "common/commands.h"

#include <gtest/gtest.h>

namespace ravtune::tuning::test {
namespace {

using Writes = std::vector<std::string>;

TEST(MainScroll, MovementArmsAndTheEndOfTheGestureTunesOnce)
{
    Rig rig(4);
    rig.radio().vfoAHz = 14'085'000;
    rig.poll();
    rig.ctl().mainScroll(ScrollNotice::ThumbTrack, 14200);
    // Dragging the thumb sends nothing and a single Move only arms the controller. The end of the
    // gesture then tunes to the last position, 14086 kHz, written as 00014086000 Hz.
    rig.ctl().mainScroll(ScrollNotice::Move, 14086);
    EXPECT_TRUE(rig.writes().empty()) << "dragging and the first movement send nothing";
    EXPECT_TRUE(rig.ctl().state().armed);
    rig.ctl().mainScroll(ScrollNotice::EndScroll, 14086);
    EXPECT_EQ(rig.writes(), (Writes{"fa00014086000;"}));
    EXPECT_EQ(rig.panel().rows[0].frequency, "   14.08600");
    EXPECT_FALSE(rig.ctl().state().armed);
    EXPECT_EQ(rig.radio().vfoAHz, 14'086'000);
}

TEST(MainScroll, HeldArrowTunesEverySecondMovement)
{
    Rig rig(4);
    rig.radio().vfoAHz = 14'085'000;
    rig.poll();
    // Moves alternate between arming and tuning: 14086 arms, 14087 tunes, 14088 arms and 14089
    // tunes.
    for (int p = 14086; p <= 14089; ++p)
        rig.ctl().mainScroll(ScrollNotice::Move, p);
    EXPECT_EQ(rig.writes(), (Writes{"fa00014087000;", "fa00014089000;"}));
}

TEST(MainScroll, FskSourceSendsTheUncorrectedFrequency)
{
    Rig rig(9, 2110);
    rig.radio().mode = '6';
    rig.radio().vfoAHz = 14'087'110;  // shown as 14085.000
    rig.poll();
    EXPECT_EQ(rig.panel().main.pos, 14085);
    rig.scrollTo(14086);
    // The record holds the shown 14,086,000 Hz, while the radio is sent that value plus 2,110,
    // which is 14,088,110.
    EXPECT_EQ(rig.writes(), (Writes{"fa00014088110;"}));
    EXPECT_EQ(rig.ctl().state().tunable.frequency, "00014086000");
}

TEST(MainScroll, MemoryChannelByModel)
{
    struct Case {
        int model;
        const char* command;
    };
    // Model 4 pads the channel number with a space and model 3 pads it with a zero.
    for (const Case& c : {Case{4, "mc 07;"}, Case{3, "mc007;"}}) {
        Rig rig(c.model);
        rig.radio().function = 2;
        rig.radio().channel = 3;
        rig.radio().memories[7] = {7'040'000, '3', '0', 0, '0'};
        rig.poll();
        rig.scrollTo(7);
        const Writes w = rig.writes();
        ASSERT_GE(w.size(), 2u);
        EXPECT_EQ(w[0], c.command);
        EXPECT_EQ(rig.radio().channel, 7);
        EXPECT_EQ(rig.panel().rows[0].frequency, "    7.04000");
        EXPECT_EQ(rig.panel().main.pos, 7);
    }
}

TEST(MainScroll, TuningClearsTheModeKeptFlag)
{
    Rig rig(4);
    rig.radio().function = 2;
    rig.radio().channel = 3;
    rig.radio().memories[3] = {7'040'000, '3', '0', 0, '0'};
    rig.radio().memories[4] = {7'041'000, '3', '0', 0, '0'};
    rig.poll();
    rig.ctl().changeMode('1');
    ASSERT_TRUE(rig.ctl().state().tunable.modeKept);
    rig.clear();
    rig.scrollTo(4);
    EXPECT_FALSE(rig.ctl().state().tunable.modeKept);
    // Tuning to a new channel clears the kept flag. The refresh after mc and mr therefore sends
    // the memory's own mode, md3.
    EXPECT_EQ(rig.writes(), (Writes{"mc 04;", bytes("mr0 04;", 9), "md3;"}));
}

TEST(FineScroll, SetsTheLastThreeDigits)
{
    Rig rig(4);
    rig.radio().vfoAHz = 7'050'990;
    rig.poll();
    EXPECT_EQ(rig.panel().fine.pos, 99);
    rig.ctl().fineScroll(ScrollNotice::ThumbTrack, 3);
    EXPECT_TRUE(rig.writes().empty());
    rig.ctl().fineScroll(ScrollNotice::Move, 5);
    // The fine position replaces the hertz below a kilohertz in tens: 7,050,000 + 5 x 10 =
    // 7,050,050.
    EXPECT_EQ(rig.writes(), (Writes{"fa00007050050;"}));
    EXPECT_EQ(rig.panel().rows[0].frequency, "    7.05005");
}

TEST(FineScroll, MemorySourceSendsNoCommand)
{
    Rig rig(4);
    rig.radio().function = 2;
    rig.radio().channel = 3;
    rig.radio().memories[3] = {7'040'000, '3', '0', 0, '0'};
    rig.poll();
    rig.ctl().fineScroll(ScrollNotice::Move, 5);
    EXPECT_EQ(rig.writes(), (Writes{bytes("mr0 03;", 9)})) << "only the refresh's memory read";
}

TEST(TuningKinds, OneMegahertzAroundTheFrequency)
{
    Rig rig(4);
    rig.radio().vfoAHz = 14'085'000;
    rig.poll();
    rig.ctl().tuneOneMegahertz();
    const Panel& p = rig.panel();
    // One megahertz spans 500 kHz on each side of the current 14085 kHz and sends nothing.
    EXPECT_EQ(p.main.min, 13585);
    EXPECT_EQ(p.main.max, 14585);
    EXPECT_EQ(p.main.pos, 14085);
    EXPECT_EQ(p.lowLabel, "13585");
    EXPECT_EQ(p.centreLabel, "14085");
    EXPECT_EQ(p.highLabel, "14585");
    EXPECT_EQ(p.scaleTitle, "One Megahertz");
    EXPECT_TRUE(rig.writes().empty());
    rig.ctl().tuneWideband();
    EXPECT_EQ(p.scaleTitle, "Wideband");
    EXPECT_EQ(p.main.max, 30000);
    EXPECT_EQ(rig.focused.back(), 500);
}

TEST(TuningKinds, BandAndSubBandUseTheBandPlan)
{
    Rig rig(4);
    rig.radio().vfoAHz = 14'200'000;
    rig.radio().mode = '3';
    rig.poll();
    rig.ctl().tuneBand();
    EXPECT_TRUE(rig.writes().empty());
    EXPECT_EQ(rig.ctl().state().tunable.kind, 'b');
    EXPECT_EQ(rig.panel().lowLabel, "14000");
    EXPECT_EQ(rig.panel().highLabel, "14350");
    rig.ctl().tuneSubBand();
    // The phone sub-band sets USB: the mode is sent, the record keeps its digit.
    EXPECT_EQ(rig.writes(), (Writes{bytes("md2;", 5)}));
    EXPECT_EQ(rig.ctl().state().tunable.mode, '2');
}

TEST(TuningKinds, MediumWaveNineKilohertzSubBand)
{
    Rig rig(4);
    rig.radio().vfoAHz = 1'000'000;
    rig.radio().mode = '5';
    rig.poll();
    rig.ctl().setMwStep(9);
    rig.ctl().tuneSubBand();
    const Panel& p = rig.panel();
    // With a 9 kHz step the scale counts in steps. 1000 kHz / 9 gives position 111, the limits 59
    // and 178 stand for 531 and 1602 kHz, and position 112 is 1008 kHz.
    EXPECT_EQ(p.main.min, 59);
    EXPECT_EQ(p.main.max, 178);
    EXPECT_EQ(p.main.pos, 111);
    EXPECT_EQ(p.stepText, "9 / 90");
    rig.clear();
    rig.scrollTo(112);
    EXPECT_EQ(rig.writes(), (Writes{"fa00001008000;"})) << "on the 9 kHz grid from 531: 531 + 53 x 9";
}

TEST(ChangeMode, SendsOnlyWhenTheModeDiffers)
{
    Rig rig(4);
    rig.poll();  // USB
    rig.ctl().changeMode('2');
    // The radio already reports USB (2), so asking for the same mode sends nothing.
    EXPECT_TRUE(rig.writes().empty());
    rig.ctl().changeMode('1');
    EXPECT_EQ(rig.writes(), (Writes{bytes("md1;", 5)}));
    EXPECT_EQ(rig.panel().rows[0].mode, "LSB");
    EXPECT_EQ(rig.panel().checkedMode, '1');
    rig.clear();
    rig.scrollTo(14201);
    EXPECT_EQ(rig.panel().checkedMode, '1') << "tuning keeps the mode, and its button checked";
}

TEST(BandJumps, UpFromTwentyMetresInBandTuning)
{
    Rig rig(4);
    rig.poll();
    rig.ctl().tuneBand();
    rig.ctl().bandUpDown(bands::Direction::Up);
    // From 14,200,000 Hz in band tuning, the next band up is tuned to its lower edge of 18,068
    // kHz, and its scale spans to 18,168.
    EXPECT_EQ(rig.writes(), (Writes{"fa00018068000;"}));
    EXPECT_EQ(rig.panel().scaleTitle, "17 Metre Ham");
    EXPECT_EQ(rig.panel().lowLabel, "18068");
    EXPECT_EQ(rig.panel().highLabel, "18168");
}

TEST(BandJumps, MemorySourceDoesNothing)
{
    Rig rig(4);
    rig.radio().function = 2;
    rig.poll();
    rig.focused.clear();
    rig.ctl().bandUpDown(bands::Direction::Up);
    // A memory source ignores band jumps entirely; it does not even move the focus.
    EXPECT_TRUE(rig.writes().empty());
    EXPECT_TRUE(rig.focused.empty());
}

TEST(ServiceMenu, HamAtTwentyMetresKeepsTheFrequencyAndSetsPhone)
{
    Rig rig(4);
    rig.radio().mode = '3';
    rig.poll();
    rig.ctl().serviceJump(ui::cmd::ServiceHam);
    // At 14,200,000 Hz the frequency is written unchanged. The mode 2 follows because the radio
    // was on 3.
    EXPECT_EQ(rig.writes(), (Writes{"fa00014200000;", bytes("md2;", 5)}));
    EXPECT_EQ(rig.ctl().state().tunable.kind, 'b');
    EXPECT_EQ(rig.panel().rows[0].mode, "USB");
}

TEST(UserBands, ComeFirstInLookupsAndTheUserDefinedService)
{
    Rig rig(4);
    rig.radio().vfoAHz = 7'050'000;
    rig.userBands.insert({7100, 7000, 5, "My forty", '1'});
    rig.userBands.insert({3600, 3500, 1, "My eighty", '3'});
    rig.poll();
    rig.ctl().tuneSubBand();
    EXPECT_EQ(rig.panel().scaleTitle, "My forty");
    EXPECT_EQ(rig.panel().stepText, "5 / 50");
    // User bands are searched before the band plan. 7050 kHz lies in My forty, whose 5 kHz step
    // gives a scale of 7000 / 5 = 1400 to 7100 / 5 = 1420.
    EXPECT_EQ(rig.panel().main.min, 1400);
    EXPECT_EQ(rig.panel().main.max, 1420);
    EXPECT_EQ(rig.writes(), (Writes{bytes("md1;", 5)})) << "the user band's mode";
    rig.clear();
    rig.ctl().serviceJump(ui::cmd::ServiceUser);  // inside a user band: the next one, wrapping
    // Inside a user band, the user service moves to the next band, wrapping from My forty to My
    // eighty. It sends that band's low edge and its mode.
    EXPECT_EQ(rig.writes(), (Writes{"fa00003500000;", bytes("md3;", 5)}));
    EXPECT_EQ(rig.panel().scaleTitle, "My eighty");
    EXPECT_EQ(rig.ctl().state().tunable.kind, 'b');
}

TEST(UserBands, AnotherCollectionFromTheFrame)
{
    Rig rig(4);
    rig.poll();
    bands::UserBands replaced;
    replaced.insert({14300, 14100, 1, "Net", '2'});
    rig.ctl().setUserBands(replaced);
    rig.ctl().tuneBand();
    EXPECT_EQ(rig.panel().scaleTitle, "Net");
}

TEST(Autoscroll, WrapsFromTheTopOfWideband)
{
    Rig rig(4);
    rig.radio().vfoAHz = 30'000'000;
    rig.poll();
    rig.ctl().autoscrollStep();
    // Past the 30000 kHz top of wideband the step wraps to 100 kHz; the next step then advances by
    // 1 kHz.
    EXPECT_EQ(rig.writes(), (Writes{"fa00000100000;"}));
    rig.ctl().autoscrollStep();
    EXPECT_EQ(rig.writes().back(), "fa00000101000;");
    EXPECT_EQ(rig.ctl().autoscrollIntervalMs(), 2048);
    rig.ctl().setAutoscrollInterval(5);
    // The interval is the setting times 1024 ms, so 5 gives 5120 and the default is 2048.
    EXPECT_EQ(rig.ctl().autoscrollIntervalMs(), 5120);
}

TEST(Autoscroll, TS940SMemoryWrapsToChannelZeroAndKeepsTheModeKeptFlag)
{
    Rig rig(3);
    rig.radio().function = 2;
    rig.radio().channel = 39;
    rig.poll();
    rig.ctl().changeMode('1');
    rig.clear();
    rig.ctl().autoscrollStep();
    // Channel 39, the top of model 3's scale, wraps to channel 0, and the kept mode survives the
    // autoscroll step.
    EXPECT_EQ(rig.writes()[0], "mc000;");
    EXPECT_TRUE(rig.ctl().state().tunable.modeKept);
    EXPECT_EQ(rig.panel().main.pos, 0);
}

}  // namespace
}  // namespace ravtune::tuning::test
