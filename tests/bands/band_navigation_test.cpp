// Band navigation as the tuning window drives it: lookups, Up and Down, service commands.

#include "bands/band_navigation.h"
#include "bands/frequency_text.h"
#include "radiolink/radio_model.h"
#include "print_helpers.h"

#include <gtest/gtest.h>

namespace ravtune::bands {
namespace {

using radiolink::radioModelFor;

// Builds a VFO A record at khz: the frequency as frequencyTextOf spells it, prefix "fa", function
// '0', and the given tuning kind and mode, with limits, step and label left at their defaults.
// Later tests overwrite prefix and function to make a VFO B or memory-channel record.
TuneRecord vfoA(int khz, char kind, char mode = '2')
{
    TuneRecord r;
    r.frequency = frequencyTextOf(khz);
    r.prefix = "fa";
    r.function = '0';
    r.kind = kind;
    r.mode = mode;
    return r;
}

// Inserts each band in turn and checks insert's result with EXPECT_TRUE, so a band the set refuses
// fails the calling test while the remaining bands are still added.
UserBands bandsOf(std::initializer_list<UserBand> list)
{
    UserBands b;
    for (const UserBand& band : list)
        EXPECT_TRUE(b.insert(band));
    return b;
}

// Takes bottom before top, the reverse of the struct's field order, so band(3500, 3600) covers
// 3500–3600 kHz. Step 1, mode '5' and label "Mine" apply unless given.
UserBand band(int bottom, int top, int step = 1, char mode = '5', std::string label = "Mine")
{
    return UserBand{.top = top, .bottom = bottom, .step = step, .label = std::move(label), .mode = mode};
}

// An empty set, so lookups and jumps that use it fall through to the built-in tables.
const UserBands kNoBands;

TEST(FrequencyText, KhzBothWays)
{
    // Always eleven digits, with the last three holding hertz: 18068 kHz becomes 00018068 followed
    // by 000.
    EXPECT_EQ(frequencyTextOf(18068), "00018068000");
    EXPECT_EQ(frequencyTextOf(950), "00000950000");
    EXPECT_EQ(frequencyTextOf(0), "00000000000");
    // khzOf reads the kilohertz digits and drops the hertz without rounding, so 14250.999 kHz
    // gives 14250. Text with a non-digit, or no text at all, gives 0.
    EXPECT_EQ(khzOf("00014250999"), 14250);
    EXPECT_EQ(khzOf("0001425"), 1425);  // short text: what there is
    EXPECT_EQ(khzOf("0x014250000"), 0);
    EXPECT_EQ(khzOf(""), 0);
}

TEST(UpDown, BandUpFromTwentyMetresGoesToSeventeenMetres)
{
    // USA, a 10 kHz MW step and model 3. A 'b' record at 14200 moves Up to 18068 and is sent as
    // one fa command, with no mode command.
    const NavContext ctx{kNoBands, "USA", 10, radioModelFor(3)};
    const NavResult moved = upDownMove(vfoA(14200, 'b'), Direction::Up, ctx);
    ASSERT_TRUE(moved.acted);
    EXPECT_EQ(moved.commands, (std::vector<Command>{{"fa00018068000;", 14}}));
    EXPECT_EQ(moved.record.frequency, "00018068000");

    // The refresh after the move fills the label and the 18068–18168 limits from the band table
    // and sends nothing, because a band-kind lookup leaves the mode alone.
    const NavResult shown = refreshLookup(moved.record, ctx);
    EXPECT_EQ(shown.record.label, "17 Metre Ham");
    EXPECT_EQ(shown.record.lower, 18068);
    EXPECT_EQ(shown.record.upper, 18168);
    EXPECT_TRUE(shown.commands.empty());
}

TEST(UpDown, VfoBWritesItsOwnPrefix)
{
    // Only prefix and function mark VFO B. The jump Down from 14200 to 10100 is written with "fb".
    TuneRecord r = vfoA(14200, 'b');
    r.prefix = "fb";
    r.function = '1';
    const NavResult moved = upDownMove(r, Direction::Down, NavContext{kNoBands, "USA", 10, radioModelFor(3)});
    EXPECT_EQ(moved.commands, (std::vector<Command>{{"fb00010100000;", 14}}));
}

TEST(UpDown, UserBandsCycleAndWrap)
{
    // With two bands, Up and Down from inside one both land on the other band's bottom edge,
    // because each direction wraps past the end of the set.
    const UserBands bands = bandsOf({band(7000, 7100), band(3500, 3600)});
    struct Case {
        int khz;
        Direction dir;
        std::optional<int> target;
    } cases[] = {
        {3550, Direction::Up, 7000},
        {7050, Direction::Up, 3500},
        {3550, Direction::Down, 7000},
        {7050, Direction::Down, 3500},
        // Outside both: the built-in plan.
        {5000, Direction::Up, 7335},
        {5000, Direction::Down, 3330},
    };
    for (const Case& c : cases) {
        // bandJump and subBandJump give the same target whenever a user band decides it. At 5000,
        // outside both bands, the built-in plan gives 7335 Up and 3330 Down.
        EXPECT_EQ(bandJump(bands, c.khz, 10, c.dir), c.target) << c.khz;
        EXPECT_EQ(subBandJump(bands, c.khz, "USA", 10, c.dir), c.target) << c.khz;
    }
    // A single band cycles to itself.
    const UserBands one = bandsOf({band(3500, 3600)});
    // With one band the wrap comes back to that band, so both directions from 3580 return to its
    // bottom, 3500.
    EXPECT_EQ(bandJump(one, 3580, 10, Direction::Up), 3500);
    EXPECT_EQ(bandJump(one, 3580, 10, Direction::Down), 3500);

    // A sub-band record also obeys the user bands: Up from 7050 wraps to 3500.
    const NavResult moved = upDownMove(vfoA(7050, 's'), Direction::Up, NavContext{bands, "USA", 10, radioModelFor(9)});
    EXPECT_EQ(moved.commands, (std::vector<Command>{{"fa00003500000;", 14}}));
}

TEST(UpDown, NoTargetKeepsTheKilohertzButDropsTheHertz)
{
    // 3327 kHz lies where the band table gives no Up target (the table tests check 3326–3334), yet
    // the move still acts.
    TuneRecord r = vfoA(3327, 'b');
    r.frequency = "00003327450";
    const NavResult moved = upDownMove(r, Direction::Up, NavContext{kNoBands, "USA", 10, radioModelFor(3)});
    // The frequency is rewritten with the hertz zeroed, so 3327.450 kHz is sent as 3327.000.
    EXPECT_EQ(moved.commands, (std::vector<Command>{{"fa00003327000;", 14}}));
}

TEST(UpDown, SubBandJumpFollowsTheCountry)
{
    // "err" matches neither USA nor CAN, and other countries have no 40 m sub-bands, so there is
    // no target. For USA the Up target is 10100, and the Down target from 160 m follows the
    // country: 28201 for CAN.
    EXPECT_EQ(subBandJump(kNoBands, 7100, "err", 10, Direction::Up), std::nullopt);
    EXPECT_EQ(subBandJump(kNoBands, 7100, "USA", 10, Direction::Up), 10100);
    EXPECT_EQ(subBandJump(kNoBands, 1900, "CAN", 10, Direction::Down), 28201);
}

TEST(UpDown, MegahertzJumpWrapsAtBothEnds)
{
    // Up adds 1000 kHz and wraps at 30000: 29950 + 1000 = 30950, less 30000, gives 950. Down from
    // 400 gives 400 - 1000 + 30000 = 29400.
    EXPECT_EQ(megahertzJump("00029950000", Direction::Up), 950);
    EXPECT_EQ(frequencyTextOf(megahertzJump("00029950000", Direction::Up)), "00000950000");
    EXPECT_EQ(megahertzJump("00000400000", Direction::Down), 29400);
    EXPECT_EQ(megahertzJump("00014250000", Direction::Up), 15250);
    EXPECT_EQ(megahertzJump("00014250000", Direction::Down), 13250);
    EXPECT_EQ(megahertzJump("", Direction::Up), 1000);  // unreadable: 0 MHz
}

TEST(UpDown, OneMegahertzWindowMovesAndWraps)
{
    // An 'm' record moves its whole 1000 kHz window along with the frequency. A window that would
    // cross the top is clamped to 29000–30000, or wrapped to 0–1000 once lower passes 29500, and
    // Down mirrors this at the bottom. The frequency itself moves by 1000 and wraps at 30000, so
    // 29200 Up becomes 200.
    struct Case {
        int khz, lower, upper;
        Direction dir;
        int newLower, newUpper, newKhz;
    } cases[] = {
        {29500, 29000, 30000, Direction::Up, 0, 1000, 500},
        {500, 0, 1000, Direction::Down, 29000, 30000, 29500},
        {14250, 13750, 14750, Direction::Up, 14750, 15750, 15250},
        {14250, 13750, 14750, Direction::Down, 12750, 13750, 13250},
        {28800, 28300, 29300, Direction::Up, 29000, 30000, 29800}, // upper passes 30000
        {29200, 28700, 29700, Direction::Up, 0, 1000, 200},         // lower passes 29500
        {1200, 700, 1700, Direction::Down, 0, 1000, 200},          // upper 700: above 500
    };
    for (const Case& c : cases) {
        TuneRecord r = vfoA(c.khz, 'm');
        r.lower = c.lower;
        r.upper = c.upper;
        const NavResult moved = upDownMove(r, c.dir, NavContext{kNoBands, "USA", 10, radioModelFor(3)});
        EXPECT_EQ(moved.record.lower, c.newLower) << c.khz;
        EXPECT_EQ(moved.record.upper, c.newUpper) << c.khz;
        EXPECT_EQ(khzOf(moved.record.frequency), c.newKhz) << c.khz;
    }
}

TEST(UpDown, WidebandJumpsAMegahertzWithoutTouchingLimits)
{
    // A wideband 'f' record jumps a megahertz with the same wrap, 29950 to 950, and its limits
    // stay as they were.
    TuneRecord r = vfoA(29950, 'f');
    const NavResult moved = upDownMove(r, Direction::Up, NavContext{kNoBands, "USA", 10, radioModelFor(3)});
    EXPECT_EQ(moved.commands, (std::vector<Command>{{"fa00000950000;", 14}}));
    EXPECT_EQ(moved.record.lower, r.lower);
    EXPECT_EQ(moved.record.upper, r.upper);
}

TEST(UpDown, MemoryChannelDoesNothing)
{
    TuneRecord r = vfoA(14200, 'b');
    // Function '2' with prefix "mc" marks a memory channel. Neither direction nor any service
    // command from 741 to 746 acts on it, and the record comes back equal to the input.
    r.function = '2';
    r.prefix = "mc";
    const NavContext ctx{kNoBands, "USA", 10, radioModelFor(3)};
    for (Direction d : {Direction::Up, Direction::Down}) {
        const NavResult moved = upDownMove(r, d, ctx);
        EXPECT_FALSE(moved.acted);
        EXPECT_TRUE(moved.commands.empty());
        EXPECT_EQ(moved.record, r);
    }
    for (int command = 741; command <= 746; ++command) {
        const NavResult moved = serviceMove(command, r, ctx);
        EXPECT_FALSE(moved.acted);
        EXPECT_TRUE(moved.commands.empty());
        EXPECT_EQ(moved.record, r);
    }
}

TEST(Lookups, OverlappingUserBandsPickTheLowestBottom)
{
    // Upper is inserted first, yet the hit at 7040 is index 0, the Lower band. Bands are held by
    // bottom, so where two overlap, the one starting lower wins both lookups.
    const UserBands bands = bandsOf({band(7030, 7050, 5, '3', "Upper"), band(7000, 7100, 3, '1', "Lower")});
    EXPECT_EQ(findUserBand(bands, 7040), (UserBandHit{0, 1, 1}));
    EXPECT_EQ(bandLookup(bands, vfoA(7040, 'b'), "USA", 10).label, "Lower");
    EXPECT_EQ(subBandLookup(bands, vfoA(7040, 's'), "USA", 10).label, "Lower");
}

TEST(Lookups, UserBandPositions)
{
    const UserBands bands = bandsOf({band(3500, 3600), band(7000, 7100), band(14000, 14100)});
    // By these cases the three numbers are the containing band, the band before it and the band
    // after it, wrapping at both ends: 3500 is in band 0, with neighbours 2 and 1. Outside every
    // band only the next band is set, 1 at 5000 and, wrapping, 0 at 20000. With no bands all three
    // are -1.
    EXPECT_EQ(findUserBand(bands, 3500), (UserBandHit{0, 2, 1}));
    EXPECT_EQ(findUserBand(bands, 14100), (UserBandHit{2, 1, 0}));
    EXPECT_EQ(findUserBand(bands, 5000), (UserBandHit{-1, -1, 1}));
    EXPECT_EQ(findUserBand(bands, 20000), (UserBandHit{-1, -1, 0}));
    EXPECT_EQ(findUserBand(UserBands{}, 5000), (UserBandHit{-1, -1, -1}));
    // A reversed band holds nothing but still counts for "next".
    const UserBands reversed = bandsOf({band(5000, 4000)});
    EXPECT_EQ(findUserBand(reversed, 4500), (UserBandHit{-1, -1, 0}));
}

TEST(Lookups, InsideAUserBandBandKeepsModeAndSubBandTakesTheBands)
{
    const UserBands bands = bandsOf({band(3500, 3600, 5, '7', "My Net")});
    TuneRecord r = vfoA(3550, 'b', '2');
    // Step 9 on the input shows which lookup replaces the step.
    r.step = 9;
    // The band lookup takes the band's limits and label but sets step 1 and keeps the record's
    // mode and kind.
    const TuneRecord b = bandLookup(bands, r, "USA", 10);
    EXPECT_EQ(b.lower, 3500);
    EXPECT_EQ(b.upper, 3600);
    EXPECT_EQ(b.step, 1);
    EXPECT_EQ(b.mode, '2');
    EXPECT_EQ(b.kind, 'b');
    EXPECT_EQ(b.label, "My Net");

    r.kind = 's';
    // The sub-band lookup also takes the band's own step 5 and mode '7'.
    const TuneRecord s = subBandLookup(bands, r, "USA", 10);
    EXPECT_EQ(s.step, 5);
    EXPECT_EQ(s.mode, '7');
    EXPECT_EQ(s.kind, 's');
    EXPECT_EQ(s.label, "My Net");
}

TEST(Lookups, TableEntriesAreAppliedFieldByField)
{
    // Mode '7', limits 14000–14099 and step 3 are set by hand so that any change the lookup makes
    // shows.
    TuneRecord r = vfoA(14100, 's', '7');
    r.lower = 14000;
    r.upper = 14099;
    r.step = 3;
    // The 14100 beacon row sets only label and mode, and its mode rule keeps '7', so every other
    // field stays as given.
    const TuneRecord s = subBandLookup(kNoBands, r, "USA", 10);
    EXPECT_EQ(s.label, "20 M Ham Beacons");
    EXPECT_EQ(s.mode, '7');
    EXPECT_EQ(s.lower, 14000);
    EXPECT_EQ(s.upper, 14099);
    EXPECT_EQ(s.step, 3);

    TuneRecord left = vfoA(7100, 's', '2');
    left.label = "before";
    // With "err" no 40 m sub-band row applies, and the lookup returns the record unchanged, label
    // included.
    EXPECT_EQ(subBandLookup(kNoBands, left, "err", 10), left);

    // 5002 kHz has no named band, so the Wideband entry applies and changes the kind to 'f'.
    const TuneRecord w = bandLookup(kNoBands, vfoA(5002, 'b'), "USA", 10);
    EXPECT_EQ(w.kind, 'f');
    EXPECT_EQ(w.label, "Wideband");
}

TEST(Refresh, SubBandSendsTheTranslatedModeWhenItChanges)
{
    const UserBands bands = bandsOf({band(3500, 3600, 5, '7', "CW net")});
    // The user band's mode '7' differs from the record's '2'. Model 3 sends it translated as '3',
    // while the record keeps '7'.
    const NavResult r = refreshLookup(vfoA(3550, 's', '2'), NavContext{bands, "USA", 10, radioModelFor(3)});
    EXPECT_EQ(r.commands, (std::vector<Command>{{"md3;", 5}}));
    EXPECT_EQ(r.record.mode, '7');

    // The table's mode equals the current one, so no command is sent.
    const NavResult same = refreshLookup(vfoA(14200, 's', '2'), NavContext{kNoBands, "USA", 10, radioModelFor(3)});
    EXPECT_TRUE(same.commands.empty());
    EXPECT_EQ(same.record.label, "20 M Ham Phone");

    // A band-kind refresh inside the same user band sends no mode command.
    const NavResult band = refreshLookup(vfoA(3550, 'b', '2'), NavContext{bands, "USA", 10, radioModelFor(3)});
    EXPECT_TRUE(band.commands.empty());

    const TuneRecord wide = vfoA(3550, 'f');
    // A wideband 'f' record is not looked up at all: acted is false and the record is returned as
    // given.
    const NavResult untouched = refreshLookup(wide, NavContext{bands, "USA", 10, radioModelFor(3)});
    EXPECT_FALSE(untouched.acted);
    EXPECT_EQ(untouched.record, wide);
}

TEST(Service, HamInsideTwentyMetresKeepsFrequencyAndSetsUsb)
{
    const NavContext ctx{kNoBands, "USA", 10, radioModelFor(3)};
    // Command 741 inside 20 m keeps 14200 and sends it again. It adds "md2;" only because the mode
    // was '3', and makes the record a band record with the 20 m limits and step 1.
    const NavResult fromCw = serviceMove(741, vfoA(14200, 'f', '3'), ctx);
    ASSERT_TRUE(fromCw.acted);
    EXPECT_EQ(fromCw.commands, (std::vector<Command>{{"fa00014200000;", 14}, {"md2;", 5}}));
    EXPECT_EQ(fromCw.record.kind, 'b');
    EXPECT_EQ(fromCw.record.mode, '2');
    EXPECT_EQ(fromCw.record.label, "20 Metre Ham");
    EXPECT_EQ(fromCw.record.lower, 14000);
    EXPECT_EQ(fromCw.record.upper, 14350);
    EXPECT_EQ(fromCw.record.step, 1);

    const NavResult fromUsb = serviceMove(741, vfoA(14200, 'f', '2'), ctx);
    // Already in mode '2', so only the frequency is sent.
    EXPECT_EQ(fromUsb.commands, (std::vector<Command>{{"fa00014200000;", 14}}));
}

TEST(Service, HamFromAboveTenMetresGoesToTenMetres)
{
    // From 29800, above the ham band, the service target is 28000, and the mode becomes '3' on
    // model 9.
    const NavResult r = serviceMove(741, vfoA(29800, 'f', '2'), NavContext{kNoBands, "USA", 10, radioModelFor(9)});
    EXPECT_EQ(r.commands, (std::vector<Command>{{"fa00028000000;", 14}, {"md3;", 5}}));
    EXPECT_EQ(r.record.label, "10 Metre Ham");
}

TEST(Service, BroadcastBelowMediumWaveGoesTo531WhateverTheStep)
{
    // The 531 target is the same for MW steps 9 and 10, and mode '5' is sent.
    for (int mwStep : {9, 10}) {
        const NavResult r = serviceMove(742, vfoA(300, 'f', '2'), NavContext{kNoBands, "USA", mwStep, radioModelFor(9)});
        EXPECT_EQ(r.commands, (std::vector<Command>{{"fa00000531000;", 14}, {"md5;", 5}})) << mwStep;
        EXPECT_EQ(r.record.label, "MW Broadcast");
    }
    // Inside MW, at 700, there is no service target. The frequency is sent again, and since the
    // mode is already '5' no mode command follows.
    const NavResult inside = serviceMove(742, vfoA(700, 'f', '5'), NavContext{kNoBands, "USA", 10, radioModelFor(9)});
    EXPECT_EQ(inside.commands, (std::vector<Command>{{"fa00000700000;", 14}}));
}

TEST(Service, UserDefinedGoesToTheNextUserBand)
{
    const UserBands bands = bandsOf({band(3500, 3600, 1, '3'), band(7000, 7100, 1, '1')});
    // Gives the kHz that command 746 moves to from khz with this pair of user bands.
    auto target = [&](int khz) {
        return khzOf(serviceMove(746, vfoA(khz, 'f', '2'), NavContext{bands, "USA", 10, radioModelFor(9)}).record.frequency);
    };
    // The next user band above wins, wrapping to the lowest. 5000 and 3550 go to 7000, while 8000
    // and 7050 wrap to 3500, and 100 goes to 3500.
    EXPECT_EQ(target(5000), 7000);
    EXPECT_EQ(target(8000), 3500);
    EXPECT_EQ(target(3550), 7000);
    EXPECT_EQ(target(7050), 3500);
    EXPECT_EQ(target(100), 3500);

    const NavResult r = serviceMove(746, vfoA(5000, 'f', '2'), NavContext{bands, "USA", 10, radioModelFor(9)});
    // The target band's limits and its mode '1' are taken as well.
    EXPECT_EQ(r.commands, (std::vector<Command>{{"fa00007000000;", 14}, {"md1;", 5}}));
    EXPECT_EQ(r.record.lower, 7000);
    EXPECT_EQ(r.record.upper, 7100);

    // With no user bands the frequency stays at 5000 and mode '5' is sent.
    const NavResult none = serviceMove(746, vfoA(5000, 'f', '2'), NavContext{kNoBands, "USA", 10, radioModelFor(9)});
    EXPECT_EQ(none.commands, (std::vector<Command>{{"fa00005000000;", 14}, {"md5;", 5}}));
}

TEST(ModeTranslation, ByModel)
{
    struct Case {
        char digit;
        int model;
        char sent;
    } cases[] = {
        {'9', 3, '6'}, {'9', 9, '9'}, {'9', 4, '6'}, {'9', 6, '1'},
        {'6', 6, '1'}, {'6', 3, '6'}, {'6', 9, '6'},
        {'7', 3, '3'}, {'7', 4, '3'}, {'7', 5, '3'}, {'7', 6, '7'}, {'7', 9, '7'},
        {'2', 3, '2'}, {'5', 6, '5'}, {'9', 0, '6'},
    };
    // Some models send another digit for the same mode. '9' goes out as '6' on models 3 and 4 and
    // as '1' on model 6, and '7' goes out as '3' on models 3–5. Model 9 passes both unchanged, and
    // model 0 translates '9' as model 3 does.
    for (const Case& c : cases)
        EXPECT_EQ(radioModelFor(c.model).translateMode(c.digit), c.sent) << c.digit << " on model " << c.model;
    // modeCommand puts the translated digit into the md command.
    EXPECT_EQ(modeCommand('9', radioModelFor(3)), (Command{"md6;", 5}));
}


// The later radios' own ranges: 6 m as a ham band between 10 m and 160 m on the radios
// that tune it, their wideband scale where the tables give 100 kHz to 30 MHz.
TEST(BandNavigation, SixMetresAndTheWidebandScaleOnALaterRadio)
{
    const radiolink::RadioModel& ts590 = radioModelFor(21);  // 30 kHz - 60 MHz
    const radiolink::RadioModel& ts450 = radioModelFor(10);  // 500 kHz - 30 MHz
    const radiolink::RadioModel& ts850 = radioModelFor(9);
    struct Lookup {
        const radiolink::RadioModel* model;
        int khz;
        char kind;
        const char* label;
        int lower, upper;
    };
    // On model 21, 6 m is a ham band of 50000–54000 in both tables, and the wideband limits are
    // 30–60000. Model 9 keeps 100–30000, and model 10 shows 20 m the same as the others.
    const Lookup lookups[] = {
        {&ts590, 50125, 'b', "6 Metre Ham", 50000, 54000},
        {&ts590, 50125, 's', "6 M Ham", 50000, 54000},
        {&ts590, 45000, 'b', "Wideband", 30, 60000},
        {&ts590, 14200, 'b', "20 Metre Ham", 14000, 14350},
        {&ts450, 14200, 'b', "20 Metre Ham", 14000, 14350},
        {&ts850, 5002, 'b', "Wideband", 100, 30000},  // the first radios as they were
        {&ts590, 5002, 'b', "Wideband", 30, 60000},
    };
    for (const Lookup& l : lookups) {
        const TuneRecord r = l.kind == 'b' ? bandLookup(kNoBands, vfoA(l.khz, 'b'), "USA", 10, *l.model)
                                           : subBandLookup(kNoBands, vfoA(l.khz, 's'), "USA", 10, *l.model);
        EXPECT_EQ(r.label, l.label) << l.model->name << " " << l.khz;
        EXPECT_EQ(r.lower, l.lower) << l.model->name << " " << l.khz;
        EXPECT_EQ(r.upper, l.upper) << l.model->name << " " << l.khz;
    }
    // The 6 m sub-band entry leaves the mode as it was.
    EXPECT_EQ(subBandLookup(kNoBands, vfoA(50125, 's', '3'), "USA", 10, ts590).mode, '3') << "the mode stays on 6 m";

    struct Jump {
        const radiolink::RadioModel* model;
        int khz;
        char kind;
        Direction direction;
        int to;
    };
    // For model 21 the band order runs 10 m, 6 m, 160 m, so Up from 28500 and Down from 1900 both
    // reach 50000, while models 10 and 9 go from 10 m straight to 160 m. Wideband jumps wrap at
    // the radio's top: on model 21, 59100 Up gives 100 and 29000 Up gives 30000, but on model 9,
    // 29000 Up gives 0.
    const Jump jumps[] = {
        {&ts590, 28500, 'b', Direction::Up, 50000},   {&ts590, 50125, 'b', Direction::Up, 1800},
        {&ts590, 50125, 'b', Direction::Down, 28000}, {&ts590, 1900, 'b', Direction::Down, 50000},
        {&ts590, 14200, 'b', Direction::Up, 18068},   {&ts450, 28500, 'b', Direction::Up, 1800},
        {&ts850, 28500, 'b', Direction::Up, 1800},    {&ts850, 1900, 'b', Direction::Down, 28000},
        {&ts590, 50125, 's', Direction::Up, 1800},    {&ts590, 50125, 's', Direction::Down, 28000},
        {&ts590, 29000, 'f', Direction::Up, 30000},   {&ts590, 59100, 'f', Direction::Up, 100},
        {&ts590, 50125, 'f', Direction::Down, 49125}, {&ts590, 500, 'f', Direction::Down, 59500},
        {&ts850, 29000, 'f', Direction::Up, 0},       {&ts850, 500, 'f', Direction::Down, 29500},
    };
    for (const Jump& j : jumps) {
        const NavResult moved = upDownMove(vfoA(j.khz, j.kind), j.direction, NavContext{kNoBands, "USA", 10, *j.model});
        ASSERT_TRUE(moved.acted);
        EXPECT_EQ(khzOf(moved.record.frequency), j.to) << j.model->name << " " << j.khz << " " << j.kind;
        // Exactly one command, the frequency, and never a mode command.
        ASSERT_EQ(moved.commands.size(), 1u);
        EXPECT_EQ(moved.commands[0].text, "fa" + frequencyTextOf(j.to) + ";");
    }
    // One megahertz at a time near the top of a 60 MHz radio, and of the first radios.
    TuneRecord m = vfoA(59500, 'm');
    m.lower = 59000;
    m.upper = 60000;
    const NavResult up = upDownMove(m, Direction::Up, NavContext{kNoBands, "USA", 10, ts590});
    EXPECT_EQ(up.record.lower, 0);
    EXPECT_EQ(up.record.upper, 1000);
    TuneRecord low = vfoA(300, 'm');
    low.lower = 0;
    low.upper = 1000;
    const NavResult down = upDownMove(low, Direction::Down, NavContext{kNoBands, "USA", 10, ts590});
    EXPECT_EQ(down.record.lower, 59000);
    EXPECT_EQ(down.record.upper, 60000);
    const NavResult old = upDownMove(low, Direction::Down, NavContext{kNoBands, "USA", 10, ts850});
    EXPECT_EQ(old.record.lower, 29000);
    EXPECT_EQ(old.record.upper, 30000);
}

}  // namespace
}  // namespace ravtune::bands
