/*
 * Checks that an old-format channel list converts to the current form. The fields are carried over
 * record by record, each channel number comes from the record's position, and the second frequency
 * and mode are set blank. A short old list is padded to 100 records, and the output name keeps the
 * input's base name with an RVS extension. The stored byte sizes fix the old and new file forms
 * for a full list.
 */
#include "memories/conversion.h"
#include "memories/memory_set_format.h"

#include <gtest/gtest.h>

using namespace ravtune::memories;

TEST(Conversion, OldFieldsLandByPositionWithBlankSecondFrequency)
{
    OldChannelList old;
    for (int i = 0; i < 100; ++i) {
        // Channel texts that are not the position: the position wins.
        const std::string ch = "A" + std::to_string(i % 10);
        // The fields go in as channel, frequency, mode, reserved, flag, comment. For example, i =
        // 5 gives frequency "00010000005", mode "6", reserved "f" and flag "1".
        old.appendUnsorted({ch, "000" + std::to_string(10000000 + i), std::to_string(1 + i % 6),
                            std::string(1, static_cast<char>('a' + i % 26)), std::to_string(i % 2),
                            "comment " + std::to_string(i)});
    }
    const std::string oldBytes = storeOldMemorySet(old);
    ASSERT_EQ(oldBytes.size(), 7409u);
    // The old list is stored and parsed again, so the conversion works on what a file would really
    // hold.
    auto parsed = parseOldMemorySet(oldBytes);
    ASSERT_TRUE(parsed) << parsed.error;

    const ChannelList converted = convertOldList(*parsed.value);
    EXPECT_EQ(storeMemorySet(converted).size(), 8809u);
    ASSERT_EQ(converted.count(), 100);
    for (int i = 0; i < 100; ++i) {
        const ChannelRecord& r = converted.at(i);
        const OldChannelRecord& o = old.at(i);
        // Position i becomes a two-digit channel: 7 becomes "07", 42 stays "42".
        EXPECT_EQ(r.channel, (i < 10 ? "0" : "") + std::to_string(i));
        EXPECT_EQ(r.frequency, o.frequency);
        EXPECT_EQ(r.mode, o.mode);
        EXPECT_EQ(r.reserved, o.reserved);
        EXPECT_EQ(r.flag, o.flag);
        EXPECT_EQ(r.comment, o.comment);
        EXPECT_EQ(r.frequency2, "00000000000");
        EXPECT_EQ(r.mode2, "0");
    }
}

TEST(Conversion, ShortOldListConvertsTheRecordsPresent)
{
    OldChannelList old;
    old.appendUnsorted({"00", "00014250000", "2", "0", "1", "first"});
    old.appendUnsorted({"01", "00007050000", "1", "0", "0", "second"});
    const ChannelList converted = convertOldList(old);
    // Two old records still give 100 converted ones. Records past the old list are blank, with
    // "..." as the comment.
    ASSERT_EQ(converted.count(), 100);
    EXPECT_EQ(converted.at(0).comment, "first");
    EXPECT_EQ(converted.at(0).flag, "1");
    EXPECT_EQ(converted.at(1).frequency, "00007050000");
    EXPECT_EQ(converted.at(2).frequency, "00000000000");
    EXPECT_EQ(converted.at(2).comment, "...");
}

TEST(Conversion, OutputNameDropsTheDirectoryAndTakesRvs)
{
    // The directory is dropped and only the last extension is replaced, always by upper-case RVS:
    // "old.rvm" becomes "old.RVS" and "A.B.RVM" becomes "A.B.RVS".
    EXPECT_EQ(convertedFileName("/home/op/sets/OLD.RVM"), "OLD.RVS");
    EXPECT_EQ(convertedFileName("old.rvm"), "old.RVS");
    EXPECT_EQ(convertedFileName("/x/A.B.RVM"), "A.B.RVS");
}
