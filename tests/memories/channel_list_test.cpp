#include "memories/channel_list.h"
#include "memories/memory_file.h"
#include "memories/memory_set_format.h"
#include "memories/not_read.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace ravtune::memories;

namespace {

ChannelRecord rec(const char* channel, const char* frequency = "00000000000", const char* comment = "...")
{
    return makeChannelRecord(channel, frequency, "0", "00000000000", "0", "0", "0", comment);
}

std::vector<std::string> channels(const ChannelList& list)
{
    std::vector<std::string> out;
    for (const auto& r : list)
        out.push_back(r.channel);
    return out;
}

}  // namespace

TEST(ChannelList, FactoryCutsEveryTextToItsRoom)
{
    const ChannelRecord r = makeChannelRecord("123", "000142500001", "12", "000000000009", "34", "56", "78",
                                              std::string(60, 'c'));
    EXPECT_EQ(r.channel, "12");
    EXPECT_EQ(r.frequency, "00014250000");
    EXPECT_EQ(r.mode, "1");
    EXPECT_EQ(r.frequency2, "00000000000");
    EXPECT_EQ(r.mode2, "3");
    EXPECT_EQ(r.reserved, "5");
    EXPECT_EQ(r.flag, "7");
    EXPECT_EQ(r.comment, std::string(50, 'c'));
}

TEST(ChannelList, InsertSortsByKeyLengthFirstThenLettersWithoutCase)
{
    ChannelList list;
    for (const char* c : {"b2", "10", "A1", "5", "a0", "01"})
        EXPECT_TRUE(list.insert(rec(c))) << c;
    // Length byte first: the one-character key comes before every two-character one.
    EXPECT_EQ(channels(list), (std::vector<std::string>{"5", "01", "10", "a0", "A1", "b2"}));
}

TEST(ChannelList, EqualKeysGoOnThroughTheFollowingFields)
{
    ChannelList list;
    EXPECT_TRUE(list.insert(rec("05", "00014250000")));
    EXPECT_TRUE(list.insert(rec("05", "00007050000")));  // same channel, other frequency: a new key
    EXPECT_FALSE(list.insert(rec("05", "00014250000")));  // everything equal: refused
    EXPECT_FALSE(list.insert(rec("05", "00014250000", "...")));
    // Letters compare without regard to case all the way through.
    EXPECT_FALSE(list.insert(rec("05", "00007050000", "...")));
    EXPECT_TRUE(list.insert(rec("05", "00007050000", "abc")));
    EXPECT_FALSE(list.insert(rec("05", "00007050000", "ABC")));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(0).frequency, "00007050000");
    EXPECT_EQ(list.at(0).comment, "...");
    EXPECT_EQ(list.at(1).comment, "abc");
    EXPECT_EQ(list.at(2).frequency, "00014250000");
}

TEST(ChannelList, TheComparisonEndsAtTheFirstZeroByte)
{
    // A one-character channel leaves a zero in its room: nothing after it counts, so
    // two such records are equal whatever their frequencies.
    ChannelList list;
    EXPECT_TRUE(list.insert(rec("5", "00014250000")));
    EXPECT_FALSE(list.insert(rec("5", "00007050000")));
    // An empty frequency ends the key at its length byte.
    EXPECT_TRUE(list.insert(rec("06", "")));
    EXPECT_FALSE(list.insert(rec("06", "", "other comment")));
    EXPECT_EQ(list.count(), 2);
}

TEST(ChannelList, FileOrderIsKeptOnLoadAndLaterInsertsSearchIt)
{
    // A file holding 30, 10, 20 (not in channel order) and room for more.
    ChannelList unsorted;
    unsorted.setHeader(100, 0);
    for (const char* c : {"30", "10", "20"})
        unsorted.appendUnsorted(rec(c));
    auto parsed = parseMemorySet(storeMemorySet(unsorted));
    ASSERT_TRUE(parsed) << parsed.error;
    ChannelList list = std::move(*parsed.value);
    EXPECT_EQ(channels(list), (std::vector<std::string>{"30", "10", "20"}));

    // Binary search over 30,10,20: "25" meets "10" in the middle, goes right, meets
    // "20", goes right again: it lands at the end.
    EXPECT_TRUE(list.insert(rec("25")));
    EXPECT_EQ(channels(list), (std::vector<std::string>{"30", "10", "20", "25"}));
    // "05" meets "10" (index 1) and goes left, meets "30" and goes left: the front.
    EXPECT_TRUE(list.insert(rec("05")));
    EXPECT_EQ(channels(list), (std::vector<std::string>{"05", "30", "10", "20", "25"}));
    // An equal record is found by the search even out of order and is refused.
    EXPECT_FALSE(list.insert(rec("10")));
    EXPECT_EQ(list.count(), 5);
}

TEST(ChannelList, NeverHoldsMoreThanItsRoom)
{
    ChannelList list;
    fillBlankMemorySet(list);
    EXPECT_EQ(list.count(), 100);
    EXPECT_FALSE(list.insert(rec("A0")));
    EXPECT_EQ(list.count(), 100);
    EXPECT_THROW((void)list.at(100), std::out_of_range);
    EXPECT_THROW((void)list.at(-1), std::out_of_range);

    ChannelList small;
    small.setHeader(2, 0);
    EXPECT_TRUE(small.insert(rec("01")));
    EXPECT_TRUE(small.insert(rec("02")));
    EXPECT_FALSE(small.insert(rec("03")));
}

TEST(ChannelList, BlankSetRefillReplacesTheOldRecords)
{
    ChannelList list;
    list.insert(rec("X1", "00014250000"));
    fillBlankMemorySet(list);
    ASSERT_EQ(list.count(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(list.at(i).channel, (i < 10 ? "0" : "") + std::to_string(i));
}

// The mark of a channel a pass could not read lives in memory only: a memory set written
// with it reads back byte for byte as without it.
TEST(NotRead, TheMarkIsNeverKeptInAFile)
{
    ChannelList marked;
    fillBlankMemorySet(marked);
    ChannelList plain = marked;
    marked.at(4).notRead = true;
    std::string error;
    const std::string a = testing::TempDir() + "ravtune-marked.RVS", b = testing::TempDir() + "ravtune-plain.RVS";
    ASSERT_TRUE(saveMemorySet(marked, a, &error)) << error;
    ASSERT_TRUE(saveMemorySet(plain, b, &error)) << error;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    const std::string bytesA((std::istreambuf_iterator<char>(fa)), {}), bytesB((std::istreambuf_iterator<char>(fb)), {});
    EXPECT_FALSE(bytesA.empty());
    EXPECT_EQ(bytesA, bytesB);
}

TEST(NotRead, HeldRecordsAreKeptMarksCarriedAndTheMessageNamesTheChannels)
{
    ChannelList held;
    fillBlankMemorySet(held);
    held.at(3).frequency = "00014000000";
    held.at(3).comment = "net";
    ChannelList fresh;
    fillBlankMemorySet(fresh);
    fresh.at(3).notRead = true;
    fresh.at(4).frequency = "00007000000";
    keepWhatWasHeld(fresh, held);
    EXPECT_EQ(fresh.at(3).frequency, "00014000000");
    EXPECT_EQ(fresh.at(3).comment, "net");
    EXPECT_TRUE(fresh.at(3).notRead);
    EXPECT_EQ(fresh.at(4).frequency, "00007000000") << "a channel read is the radio's";

    ChannelList set;
    fillBlankMemorySet(set);
    carryNotReadMarks(set, fresh);
    for (const ChannelRecord& r : set)
        EXPECT_EQ(r.notRead, r.channel == "03") << r.channel;

    EXPECT_EQ(notReadMessage({}), "");
    EXPECT_EQ(notReadMessage({"05"}),
              "Channel 05 could not be read: the radio's replies were missing or garbled. The channel list shows it as "
              "not read and keeps what it held for it; Load Radio will not write it. Read Radio again to read it.");
    EXPECT_EQ(notReadMessage({"05", "17"}),
              "Channels 05, 17 could not be read: the radio's replies were missing or garbled. The channel list shows "
              "them as not read and keeps what it held for them; Load Radio will not write them. Read Radio again to "
              "read them.");
}
