/*
 * Checks the model table from radio_model.h against rows written out by hand: kRows for the first
 * radios and the common fallback row, and kFamily for the later radios. readsOf and writesOf turn
 * a model's memory limits into a short word for each channel, and overSamples joins those words
 * over six sample channels, so a whole memory pass compares as one string. Further tests cover
 * lookup by code (an unknown code gets the common row) and by name, encoding a channel field and
 * reading it back, and rules that must hold across every row.
 */
#include "radiolink/radio_model.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

using namespace ravtune::radiolink;

namespace {

// What a memory pass does with channel n: "r" for "mr0", "r2" for "mr0" then "mr1", "" for
// nothing; "w" for "mw0", "w2" for "mw1" then "mw0".
std::string readsOf(const RadioModel& m, int n)
{
    // readBelow is an exclusive limit. For example, the TS-940S row's "r,r,r,r,," puts readBelow
    // above 35 and at or below 45.
    if (n >= m.memory.readBelow)
        return "";
    // Channels at or above readSecondFrom are read twice. The TS-440S row shows "r2" only at 95,
    // so its readSecondFrom lies above 45 and at or below 95.
    return n >= m.memory.readSecondFrom ? "r2" : "r";
}
std::string writesOf(const RadioModel& m, int n)
{
    if (n >= m.memory.writeBelow)
        return "";
    // In the TS-140S row, "w,w2,w2,,," puts writeSecondFrom above 5 and at or below 15, and
    // writeBelow above 25 and at or below 35.
    return n >= m.memory.writeSecondFrom ? "w2" : "w";
}

// Channels 5, 15, 25, 35, 45, 95 in that order, joined by commas.
template <typename F>
std::string overSamples(F f)
{
    std::string out;
    // The six channels are fixed in this order so that each result lines up with the string
    // columns in the rows.
    for (int n : {5, 15, 25, 35, 45, 95})
        out += (out.empty() ? "" : ",") + f(n);
    return out;
}

// Each entry holds one model's expected facts. The antenna flag also stands for the expected
// controls.clocks value.
struct Row {
    int code;
    const char* name;
    const char* caption;
    Layout layout;
    const char* field25;       // channel 25 as the radio's channel field
    int lastChannel;           // memory scroll and keyboard limit
    const char* reads;         // over the sample channels
    const char* writes;
    // An empty span means the model has no user-band channels. The TS-140S has channels 20 to 30
    // and the TS-850S has 90 to 99.
    ChannelSpan userBands;
    const char* splitRefused;  // sample channels 5,15,25,35,45,95: "x" refused, "." accepted
    int passbandMaximum;
    const char* modes976;      // what "md" sends for 9, 7 and 6
    RttyOffsets rtty;
    bool lock;                 // "lo;" on minimise and close
    bool xit, antenna, power, transmitter, filters, split;
};

// The per-model tables, written out as a person reads them.
const Row kRows[] = {
    {3, "TS-940S", "TS-940S Tuning", Layout::TS940S, "205", 39, "r,r,r,r,,", "w,w,w,w,,", {},
     "xxxxxx", 31, "636", {2110, 2280, 2200, 0}, true, true, false, false, true, true, true},
    {4, "TS-440S", "TS-440S Tuning", Layout::Common, " 25", 99, "r,r,r,r,r,r2", "w,w,w,w,w,w2", {},
     "xxxxx.", 20, "636", {2110, 2280, 2200, 0}, false, true, false, false, true, false, true},
    {5, "R-5000", "R-5000 Tuning", Layout::R5000, " 25", 99, "r,r,r,r,r,r", "w,w,w,w,w,w", {},
     "......", 20, "636", {2110, 2280, 2200, 0}, false, false, true, true, false, false, false},
    {6, "TS-140S", "TS-140S Tuning", Layout::TS140S, " 25", 30, "r,r,r,,,", "w,w2,w2,,,", {20, 30},
     "x.x...", 20, "171", {2110, 2280, 2200, 0}, false, false, false, false, true, false, true},
    {9, "TS-850S", "TS-850S Tuning", Layout::Common, " 25", 99, "r2,r2,r2,r2,r2,r2", "w2,w2,w2,w2,w2,w2",
     {90, 99}, ".....x", 20, "976", {0, 170, 90, -2110}, false, true, false, false, true, false, true},
    {0, "Kenwood", "Default Tuning", Layout::Common, " 25", 99, "r,r,r,r,r,r", "w2,w2,w2,w2,w2,w2", {},
     "......", 20, "676", {2110, 2280, 2200, 0}, false, true, false, false, true, false, true},
};

}  // namespace

// The later radios, verified against Hamlib's backends and Kenwood's command texts.
struct FamilyRow {
    int code;
    const char* key;
    const char* caption;
    int hamlib;
    const char* select;        // VFO B, then split on from VFO A, then off
    const char* memory;        // "MR0 25;" as the model asks it, "" for none
    const char* modes;
    long long lowHz, highHz;
    // maxBaud and handshake are compared together as the model's LineSettings.
    int maxBaud;
    bool handshake, split, xit, power, antenna;
};
// Each entry is looked up by its code, so the order of the entries does not matter.
const FamilyRow kFamily[] = {
    {10, "ts450s", "TS-450S Tuning", 2003, "fr1; ft1; ft0;", "mr0 25;", "12345679", 500'000, 30'000'000, 4800, true, true, true, false, false},
    {11, "ts690s", "TS-690S Tuning", 2005, "fr1; ft1; ft0;", "mr0 25;", "12345679", 500'000, 54'000'000, 4800, true, true, true, false, false},
    {13, "ts50s", "TS-50S Tuning", 2001, "fn1; sp1; sp0;", "", "12345", 500'000, 30'000'000, 57600, false, true, false, false, false},
    {15, "ts870s", "TS-870S Tuning", 2010, "fr1; ft1; ft0;", "", "12345679", 100'000, 30'000'000, 57600, false, true, true, true, true},
    {8, "ts950s", "TS-950S Tuning", 2012, "fr1;", "", "123456", 100'000, 30'000'000, 4800, false, false, true, false, false},
    {12, "ts950sdx", "TS-950SDX Tuning", 2013, "fr1;", "", "123456", 100'000, 30'000'000, 4800, false, false, true, false, false},
    {17, "ts570d", "TS-570D Tuning", 2004, "fr1; ft1; ft0;", "mr0 25;", "12345679", 500'000, 30'000'000, 57600, true, true, true, true, true},
    {18, "ts570s", "TS-570S Tuning", 2016, "fr1; ft1; ft0;", "mr0 25;", "12345679", 500'000, 60'000'000, 57600, true, true, true, true, true},
    {19, "ts2000", "TS-2000 Tuning", 2014, "fr1; ft1; ft0;", "mr0025;", "12345679", 300'000, 60'000'000, 115200, true, true, true, true, true},
    {20, "ts480", "TS-480 Tuning", 2028, "fr1; ft1; ft0;", "", "12345679", 100'000, 60'000'000, 115200, false, true, true, true, true},
    {21, "ts590s", "TS-590S Tuning", 2031, "fr1; ft1; ft0;", "", "12345679", 30'000, 60'000'000, 115200, true, true, true, true, true},
    {23, "ts590sg", "TS-590SG Tuning", 2037, "fr1; ft1; ft0;", "", "12345679", 30'000, 60'000'000, 115200, true, true, true, true, true},
};

TEST(RadioModelTable, EachLaterRadioHasItsRow)
{
    for (const FamilyRow& row : kFamily) {
        SCOPED_TRACE(row.key);
        const RadioModel& m = radioModelFor(row.code);
        EXPECT_EQ(m.code, row.code);
        EXPECT_EQ(m.caption, row.caption);
        EXPECT_EQ(radioModelNamed(row.key), &m);
        EXPECT_EQ(m.hamlibModel, row.hamlib);
        EXPECT_EQ(m.layout, Layout::Common);
        std::string select = m.selectCommand('1');
        // Split on and off are added only for models with split, so the TS-950S rows expect "fr1;"
        // alone.
        if (m.controls.split)
            select += " " + m.splitCommand(true, '1', '0') + " " + m.splitCommand(false, '1', '0');
        EXPECT_EQ(select, row.select);
        // "mr0025;" in the TS-2000 row means its channel field for 25 is "025", where the other
        // rows with memory commands give " 25".
        const std::string memory = m.hasMemoryCommands() ? "mr0" + m.channelFieldFor(25) + ";" : "";
        EXPECT_EQ(memory, row.memory);
        // A model gets a memory pass (readBelow above 0) exactly when it has MR/MW.
        EXPECT_EQ(m.memory.readBelow > 0, m.hasMemoryCommands()) << "a memory pass only where MR/MW exist";
        EXPECT_EQ(m.modeDigits, row.modes);
        EXPECT_EQ(m.tunes.lowHz, row.lowHz);
        EXPECT_EQ(m.tunes.highHz, row.highHz);
        EXPECT_EQ(m.line, (LineSettings{row.maxBaud, row.handshake}));
        EXPECT_EQ(m.controls.split, row.split);
        EXPECT_EQ(m.controls.xit, row.xit);
        EXPECT_EQ(m.commands.power, row.power);
        EXPECT_EQ(m.commands.antenna, row.antenna);
        EXPECT_FALSE(m.controls.power || m.controls.antenna || m.controls.clocks || m.controls.filters)
            << "the common window: no receiver or TS-940S controls";
        EXPECT_EQ(m.replyLength("IF"), 38);
        EXPECT_EQ(m.replyLength("MR"), m.commands.memory == MemoryForm::Short ? 24 : 0)
            << "the TS-2000's answer carries a name of any length";
        // Split from a memory channel is not offered: how these radios split one is unverified.
        EXPECT_TRUE(m.splitRefusal(5).has_value());
    }
}

TEST(RadioModelTable, TheTs940sAnswersEitherOfItsCodes)
{
    EXPECT_EQ(&radioModelFor(1), &radioModelFor(3));
    EXPECT_EQ(radioModelFor(1).caption, "TS-940S Tuning");
}

TEST(RadioModelTable, EachRowHoldsItsModelsFacts)
{
    // The two tables together must match the model list in size, so every model is checked by one
    // loop or the other.
    ASSERT_EQ(radioModels().size(), std::size(kRows) + std::size(kFamily));
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const RadioModel& m = radioModelFor(row.code);
        EXPECT_EQ(m.code, row.code);
        EXPECT_EQ(m.name, row.name);
        EXPECT_EQ(m.caption, row.caption);
        EXPECT_EQ(m.layout, row.layout);
        EXPECT_EQ(m.channelFieldFor(25), row.field25);
        // Channel 25 must read back from its own field, whatever form that field takes.
        EXPECT_EQ(m.channelNumber(row.field25), 25);
        EXPECT_EQ(m.lastChannel(), row.lastChannel);
        EXPECT_EQ(overSamples([&](int n) { return readsOf(m, n); }), row.reads);
        EXPECT_EQ(overSamples([&](int n) { return writesOf(m, n); }), row.writes);
        EXPECT_EQ(m.userBandChannels, row.userBands);
        std::string refused;
        for (int n : {5, 15, 25, 35, 45, 95})
            refused += m.splitRefusal(n) ? 'x' : '.';
        EXPECT_EQ(refused, row.splitRefused);
        EXPECT_EQ(m.passbandMaximum, row.passbandMaximum);
        // translateMode changes only 9, 7 and 6. The digits checked next, '0', '8' and 'x' among
        // them, come back unchanged.
        EXPECT_EQ((std::string{m.translateMode('9'), m.translateMode('7'), m.translateMode('6')}), row.modes976);
        for (char unchanged : {'1', '2', '3', '4', '5', '0', '8', 'x'})
            EXPECT_EQ(m.translateMode(unchanged), unchanged);
        EXPECT_EQ(m.rtty, row.rtty);
        EXPECT_EQ(m.lockWhenReleased, row.lock);
        EXPECT_EQ(m.controls.xit, row.xit);
        EXPECT_EQ(m.controls.antenna, row.antenna);
        EXPECT_EQ(m.controls.power, row.power);
        EXPECT_EQ(m.controls.clocks, row.antenna) << "the receiver has clocks where the others have IT offset";
        EXPECT_EQ(m.controls.transmitter, row.transmitter);
        EXPECT_EQ(m.controls.filters, row.filters);
        // Of these rows, only the R-5000 (code 5) has no split.
        EXPECT_EQ(m.controls.split, row.code != 5);
        EXPECT_EQ(m.replyLength("IF"), 38);
        EXPECT_EQ(m.replyLength("MR"), 24);
        EXPECT_EQ(m.replyLength("FA"), 14);
        EXPECT_EQ(m.replyLength("ID"), 6);
        EXPECT_EQ(m.replyLength("AI"), 4);
        // Only code 5 has a reply length for CK1.
        EXPECT_EQ(m.replyLength("CK1"), row.code == 5 ? 10 : 0);
        // 14.2 MHz must lie inside every one of these rows' ranges, and 40 MHz outside them.
        EXPECT_TRUE(m.tunesTo(14'200'000));
        EXPECT_FALSE(m.tunesTo(40'000'000));
        const RadioModel* named = radioModelNamed(m.key);
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named, &m);
    }
}

TEST(RadioModelTable, CodesNotInTheTableGetTheCommonRow)
{
    const RadioModel& common = radioModelFor(0);
    EXPECT_EQ(common.caption, "Default Tuning");
    // 006 stays the TS-140S though a TS-680S answers the same; 016 (TRC-80), 022
    // (TS-930S, code unknown) and the VHF radios are not in the table.
    for (int code : {-1, 2, 7, 14, 16, 22, 24, 99, 999, 32767, -32768})
        EXPECT_EQ(&radioModelFor(code), &common) << code;
    EXPECT_EQ(radioModelNamed("ts680s"), nullptr);
    EXPECT_EQ(radioModelNamed("TS850S"), nullptr) << "names on command lines are lower case";
}

TEST(RadioModelTable, ChannelFieldsReadBackAndRefuseWhatIsNotAChannel)
{
    const RadioModel& ts940 = radioModelFor(3);
    const RadioModel& ts850 = radioModelFor(9);
    struct Case {
        const RadioModel& m;
        std::string_view field;
        int channel;
    };
    // For the TS-940S the middle character is not read: "3 9" gives 39 and "2\0 5" gives 25. For
    // the TS-850S, "099" and " 99" both give 99, while a field that is too short, empty, or holds
    // a NUL or a non-digit gives 0.
    const Case cases[] = {
        {ts940, "205", 25}, {ts940, "009", 9}, {ts940, "3 9", 39}, {ts850, " 99", 99}, {ts850, "099", 99},
        {ts850, " 9", 0},   {ts850, "", 0},    {ts940, std::string_view("2\0" "5", 3), 25}, {ts940, "007", 7}, {ts850, std::string_view(" \0" "5", 3), 0},
        {ts850, " x5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.m.channelNumber(c.field), c.channel) << c.m.name << " '" << c.field << "'";
    // Every channel from 0 to 99 must survive being written as a field and read back, in both
    // field forms.
    for (int n = 0; n < 100; ++n) {
        EXPECT_EQ(ts940.channelNumber(ts940.channelFieldFor(n)), n);
        EXPECT_EQ(ts850.channelNumber(ts850.channelFieldFor(n)), n);
    }
    // Values out of range are still written: -3 becomes channel 00, and 125 gives the same field
    // as 25.
    EXPECT_EQ(ts850.channelFieldFor(-3), " 00");
    EXPECT_EQ(ts940.channelFieldFor(125), "205");
}

TEST(RadioModelTable, RowsAreDistinctAndConsistent)
{
    // Codes, keys and nonzero Hamlib numbers must each be unique. A Hamlib number of 0 is left out
    // of that check.
    std::set<int> codes, hamlib;
    std::set<std::string_view> keys;
    for (const RadioModel& m : radioModels()) {
        SCOPED_TRACE(std::string(m.name));
        EXPECT_TRUE(codes.insert(m.code).second);
        EXPECT_TRUE(keys.insert(m.key).second);
        if (m.hamlibModel != 0) {
            EXPECT_TRUE(hamlib.insert(m.hamlibModel).second);
        }
        EXPECT_LE(m.memory.readBelow, m.channels);
        EXPECT_LE(m.memory.writeBelow, m.channels);
        // kEveryChannel counts as the channel count here, so only an explicit limit can go past
        // it.
        EXPECT_LE(m.memoryWindowTunesBelow == kEveryChannel ? m.channels : m.memoryWindowTunesBelow, m.channels);
        if (!m.userBandChannels.empty()) {
            EXPECT_LT(m.userBandChannels.last, m.channels);
        }
        for (char d : m.modeDigits)
            EXPECT_TRUE(modeName(d).has_value()) << d;
        if (m.controls.split) {
            EXPECT_TRUE(m.controls.transmitter) << "a receiver has no split";
        }
        if (!m.controls.transmitter) {
            EXPECT_FALSE(m.controls.xit);
        }
    }
}
