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
    if (n >= m.memory.readBelow)
        return "";
    return n >= m.memory.readSecondFrom ? "r2" : "r";
}
std::string writesOf(const RadioModel& m, int n)
{
    if (n >= m.memory.writeBelow)
        return "";
    return n >= m.memory.writeSecondFrom ? "w2" : "w";
}

// Channels 5, 15, 25, 35, 45, 95 in that order, joined by commas.
template <typename F>
std::string overSamples(F f)
{
    std::string out;
    for (int n : {5, 15, 25, 35, 45, 95})
        out += (out.empty() ? "" : ",") + f(n);
    return out;
}

struct Row {
    int code;
    const char* name;
    const char* caption;
    Layout layout;
    const char* field25;       // channel 25 as the radio's channel field
    int lastChannel;           // memory scroll and keyboard limit
    const char* reads;         // over the sample channels
    const char* writes;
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

TEST(RadioModelTable, EachRowHoldsItsModelsFacts)
{
    ASSERT_EQ(radioModels().size(), std::size(kRows));
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const RadioModel& m = radioModelFor(row.code);
        EXPECT_EQ(m.code, row.code);
        EXPECT_EQ(m.name, row.name);
        EXPECT_EQ(m.caption, row.caption);
        EXPECT_EQ(m.layout, row.layout);
        EXPECT_EQ(m.channelFieldFor(25), row.field25);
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
        EXPECT_EQ(m.controls.split, row.code != 5);
        EXPECT_EQ(m.replyLength("IF"), 38);
        EXPECT_EQ(m.replyLength("MR"), 24);
        EXPECT_EQ(m.replyLength("FA"), 14);
        EXPECT_EQ(m.replyLength("ID"), 6);
        EXPECT_EQ(m.replyLength("AI"), 4);
        EXPECT_EQ(m.replyLength("CK1"), row.code == 5 ? 10 : 0);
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
    for (int code : {-1, 1, 2, 7, 8, 19, 999, 32767, -32768})
        EXPECT_EQ(&radioModelFor(code), &common) << code;
    EXPECT_EQ(radioModelNamed("ts2000"), nullptr);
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
    const Case cases[] = {
        {ts940, "205", 25}, {ts940, "009", 9}, {ts940, "3 9", 39}, {ts850, " 99", 99}, {ts850, "099", 99},
        {ts850, " 9", 0},   {ts850, "", 0},    {ts940, std::string_view("2\0" "5", 3), 25}, {ts940, "007", 7}, {ts850, std::string_view(" \0" "5", 3), 0},
        {ts850, " x5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.m.channelNumber(c.field), c.channel) << c.m.name << " '" << c.field << "'";
    for (int n = 0; n < 100; ++n) {
        EXPECT_EQ(ts940.channelNumber(ts940.channelFieldFor(n)), n);
        EXPECT_EQ(ts850.channelNumber(ts850.channelFieldFor(n)), n);
    }
    EXPECT_EQ(ts850.channelFieldFor(-3), " 00");
    EXPECT_EQ(ts940.channelFieldFor(125), "205");
}

TEST(RadioModelTable, RowsAreDistinctAndConsistent)
{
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
        EXPECT_LE(m.memoryWindowTunesBelow == kEveryChannel ? m.channels : m.memoryWindowTunesBelow, m.channels);
        if (!m.userBandChannels.empty()) {
            EXPECT_LT(m.userBandChannels.last, m.channels);
        }
        for (char d : m.modeDigits)
            EXPECT_TRUE(modeName(d).has_value()) << d;
        EXPECT_EQ(m.controls.transmitter, m.controls.split) << "the receiver alone has neither";
    }
}
