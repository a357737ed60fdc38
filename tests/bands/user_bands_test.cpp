// User bands: the collection's rules, profile lines, loading and saving, and the
// start-up bands made from memory channels.

#include "bands/user_band_profile.h"
#include "bands/user_bands.h"
#include "common/profile.h"
#include "radiolink/radio_model.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ravtune::bands {
namespace {

// Takes bottom before top, the reverse of the field order in UserBand. Unset arguments default to
// mode '5', step 1 and label "x".
UserBand band(int bottom, int top, char mode = '5', int step = 1, std::string label = "x")
{
    return UserBand{.top = top, .bottom = bottom, .step = step, .label = std::move(label), .mode = mode};
}

// Bottoms in collection order, for checking the sort.
std::vector<int> bottoms(const UserBands& bands)
{
    std::vector<int> out;
    for (const UserBand& b : bands)
        out.push_back(b.bottom);
    return out;
}

// insert keeps bands sorted by bottom and rejects a bottom already present, so 7000-7300 is
// refused and 7000-7100 stays. Once the collection is full, even a new lowest bottom is refused.
// Service enabling follows emptiness.
TEST(UserBandCollection, SortedByBottomNoDuplicateBottomAtMostEleven)
{
    UserBands bands;
    EXPECT_TRUE(bands.insert(band(7000, 7100)));
    EXPECT_TRUE(bands.insert(band(3500, 3600)));
    EXPECT_FALSE(bands.insert(band(7000, 7300)));
    EXPECT_EQ(bottoms(bands), (std::vector<int>{3500, 7000}));
    EXPECT_EQ(bands[1].top, 7100);
    // Only enough of these twenty bottoms fit to reach capacity; the rest are refused.
    for (int i = 0; i < 20; ++i)
        bands.insert(band(10000 + i, 10000 + i));
    EXPECT_EQ(bands.size(), UserBands::kCapacity);
    EXPECT_FALSE(bands.insert(band(100, 200)));
    EXPECT_TRUE(userDefinedServiceEnabled(bands));
    bands.clear();
    EXPECT_FALSE(userDefinedServiceEnabled(bands));
}

TEST(UserBandCollection, LabelIsCutToTwentyCharacters)
{
    UserBands bands;
    bands.insert(band(1, 2, '5', 1, "abcdefghijklmnopqrstuvwxyz"));
    // 26 letters are cut to the first 20, "a" through "t".
    EXPECT_EQ(bands[0].label, "abcdefghijklmnopqrst");
}

TEST(UserBandLine, ModeNamesByTheirLetters)
{
    struct Case {
        const char* name;
        std::optional<char> digit;
    } cases[] = {
        {"lsb", '1'}, {"usb", '2'}, {"cw", '3'}, {"fm", '4'}, {"am", '5'}, {"fsk", '6'},
        {"cw-r", '7'}, {"fsk-r", '9'},
        // Later tests win, so spellings the dialog never writes still resolve.
        {"a", '5'}, {"uxk", '6'}, {"ckk-", '9'}, {"c", '3'},
        {"", std::nullopt}, {"ssb", std::nullopt}, {"f", std::nullopt}, {"AM", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modeDigitFromName(c.name), c.digit) << '"' << c.name << '"';
    // Each digit's own name must map back to it; '8' is not among the digits.
    for (char digit : {'1', '2', '3', '4', '5', '6', '7', '9'})
        EXPECT_EQ(modeDigitFromName(modeNameOf(digit)), digit);
}

TEST(UserBandLine, WellFormedLines)
{
    // Fields past the fifth are ignored, an empty label is allowed, and a long label is cut to 20
    // characters.
    EXPECT_EQ(parseUserBandLine("3500,4000,usb,03,My Net"), band(3500, 4000, '2', 3, "My Net"));
    EXPECT_EQ(parseUserBandLine("3500,4000,usb,03,My Net,extra"), band(3500, 4000, '2', 3, "My Net"));
    EXPECT_EQ(parseUserBandLine("7000,7100,cw-r,05,"), band(7000, 7100, '7', 5, ""));
    EXPECT_EQ(parseUserBandLine("100,30000,am,01,Local"), band(100, 30000, '5', 1, "Local"));
    EXPECT_EQ(parseUserBandLine("1,2,fm,01,123456789012345678901234")->label, "12345678901234567890");
}

// Lines typed into the profile by hand.
TEST(UserBandLine, BadLinesLoadAsEmptySlotsOrSensibleBands)
{
    // Fewer than five fields, or an empty bottom or mode, gives an empty slot. An unreadable
    // number becomes 0, so "4k" yields top 0, not 4. A step that is unreadable, zero or negative
    // becomes 1, while 25 is kept. Spaces around numbers are accepted, label bytes are kept as
    // they are, and an oversized bottom is clamped to the int maximum.
    struct Case {
        const char* line;
        std::optional<UserBand> band;
    } cases[] = {
        {",,,,", std::nullopt},
        {",3500,usb,01,x", std::nullopt},
        {"", std::nullopt},
        {"3500", std::nullopt},
        {"3500,4000,usb,01", std::nullopt},       // four fields
        {"3500,4000,ssb,01,x", std::nullopt},     // no such mode
        {"3500,4000,,01,x", std::nullopt},
        {"abc,4000,usb,01,x", band(0, 4000, '2', 1, "x")},
        {"3500,4k,usb,01,x", band(3500, 0, '2', 1, "x")},
        {"4000,3500,lsb,01,x", band(4000, 3500, '1', 1, "x")},  // reversed: holds nothing
        {"3500,4000,usb,xx,x", band(3500, 4000, '2', 1, "x")},  // step must be usable
        {"3500,4000,usb,00,x", band(3500, 4000, '2', 1, "x")},
        {"3500,4000,usb,-5,x", band(3500, 4000, '2', 1, "x")},
        {"3500,4000,usb,25,x", band(3500, 4000, '2', 25, "x")},
        {" 3500 , 4000 ,usb,01,x", band(3500, 4000, '2', 1, "x")},
        {"3500,4000,usb,01,\xC3\xA4=;[#]\t", band(3500, 4000, '2', 1, "\xC3\xA4=;[#]\t")},
        {"99999999999,4000,usb,01,x", band(2147483647, 4000, '2', 1, "x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseUserBandLine(c.line), c.band) << '"' << c.line << '"';
    // A reversed band contains no frequency, not even its own endpoints.
    for (int khz : {3499, 3500, 3750, 4000, 4001})
        EXPECT_FALSE(parseUserBandLine("4000,3500,lsb,01,x")->contains(khz)) << khz;
}

TEST(UserBandLine, SplitAtCommasFromTheLeft)
{
    // fieldCount counts the fields present; any field past the count reads as empty.
    const UserBandFields f = splitUserBandLine("a,b,,d");
    EXPECT_EQ(f.fieldCount, 4);
    EXPECT_EQ(f.field[2], "");
    EXPECT_EQ(f.field[3], "d");
    EXPECT_EQ(f.field[4], "");
    // Splitting stops at five fields, and field[4] holds only the fifth field, not the rest of the
    // line.
    EXPECT_EQ(splitUserBandLine("1,2,3,4,5,6,7").field[4], "5");
    EXPECT_EQ(splitUserBandLine(",,,,").fieldCount, 5);
}

TEST(UserBandProfile, LoadsSlotsInOrderLowerSlotWinsABottom)
{
    // The key match is case-insensitive (userband_3 loads). Only slots 0 to 10 count, so
    // UserBand_11 is ignored, as is anything outside [ravtune]. The empty slot 5 is skipped.
    const Profile profile = Profile::fromText(
        "[ravtune]\r\n"
        "UserBand_0=7000,7100,cw,01,Forty\r\n"
        "userband_3=3500,3600,lsb,03,Eighty\r\n"
        "UserBand_4=7000,7300,usb,01,Second forty\r\n"
        "UserBand_5=,,,,\r\n"
        "UserBand_10=14000,14350,usb,05,Twenty\r\n"
        "UserBand_11=21000,21450,usb,01,Not a slot\r\n"
        "[other]\r\n"
        "UserBand_1=1800,2000,cw,01,Wrong section\r\n");
    const UserBands bands = loadUserBands(profile);
    EXPECT_EQ(bottoms(bands), (std::vector<int>{3500, 7000, 14000}));
    // Slot 0 and slot 4 share bottom 7000, and the lower slot, Forty, wins.
    EXPECT_EQ(bands[1].label, "Forty");
    EXPECT_EQ(bands[0].mode, '1');
    EXPECT_EQ(bands[0].step, 3);
    EXPECT_EQ(bands[2].step, 5);
}

TEST(UserBandProfile, MissingProfileGivesNoBands)
{
    EXPECT_TRUE(loadUserBands(Profile{}).empty());
    const auto lines = storedUserBandLines(Profile{});
    for (const std::string& l : lines)
        EXPECT_EQ(l, ",,,,");
}

// Values are read into at most 39 characters. "10000,10150,fsk-r,10," takes 21 of them, leaving 18
// for the label, "A" through "R".
TEST(UserBandProfile, LineIsReadIntoThirtyNineCharacters)
{
    const Profile profile = Profile::fromText(
        "[ravtune]\nUserBand_0=10000,10150,fsk-r,10,ABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
    EXPECT_EQ(storedUserBandLines(profile)[0].size(), 39u);
    EXPECT_EQ(loadUserBands(profile)[0].label, "ABCDEFGHIJKLMNOPQR");
}

class UserBandFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = scratch_.file("RAVTUNE.INI");
        std::ofstream(path_) << "[ravtune]\r\ncountry=USA\r\nUserBand_2=1800,2000,cw,01,Top band\r\n";
    }
    ravtune::testsupport::ScratchDir scratch_{"ravtune-bands"};
    std::filesystem::path dir_ = scratch_.path();
    std::string path_;
};

// Slot 2's old Top band is overwritten with ",,,," because every line still equal to
// kDefaultUserBandLine is stored as empty. The country key is untouched, and the reload yields the
// three bands sorted by bottom.
TEST_F(UserBandFile, SavesAllElevenKeysAndDefaultRowsAsEmpty)
{
    Profile profile(path_);
    profile.reload();
    std::array<std::string, kUserBandSlots> lines;
    lines.fill(std::string(kDefaultUserBandLine));
    lines[0] = "7000,7100,usb,01,Forty";
    lines[4] = "3500,3600,lsb,01,Eighty";
    lines[6] = "100,30000,am,01,Local";
    ASSERT_TRUE(saveUserBandLines(profile, lines));

    Profile reread(path_);
    reread.reload();
    EXPECT_EQ(reread.find("ravtune", "country"), "USA");
    for (int slot = 0; slot < kUserBandSlots; ++slot) {
        const std::string expected = slot == 0 ? "7000,7100,usb,01,Forty"
                                     : slot == 4 ? "3500,3600,lsb,01,Eighty"
                                     : slot == 6 ? "100,30000,am,01,Local"
                                                 : ",,,,";
        EXPECT_EQ(reread.find("ravtune", userBandKey(slot)), expected) << slot;
    }
    EXPECT_EQ(bottoms(loadUserBands(reread)), (std::vector<int>{100, 3500, 7000}));
}

// The save fails for a path in a missing directory. It returns false, lastError names the file,
// and the in-memory slot 2 keeps its earlier line instead of the new empty one.
TEST_F(UserBandFile, FailedSaveLeavesFileAndMemoryAsTheyWere)
{
    Profile profile((dir_ / "missing-dir" / "RAVTUNE.INI").string());
    profile.setString("ravtune", "UserBand_2", "1800,2000,cw,01,Top band");
    std::array<std::string, kUserBandSlots> lines;
    lines.fill(",,,,");
    lines[0] = "7000,7100,usb,01,Forty";
    EXPECT_FALSE(saveUserBandLines(profile, lines));
    EXPECT_NE(profile.lastError().find("RAVTUNE.INI"), std::string::npos) << profile.lastError();
    EXPECT_EQ(profile.find("ravtune", "UserBand_2"), "1800,2000,cw,01,Top band");
    EXPECT_TRUE(loadUserBands(profile).size() == 1 && loadUserBands(profile)[0].bottom == 1800);
}

TEST(MemoryChannelBands, ChannelsOfTheModel)
{
    using radiolink::radioModelFor;
    EXPECT_EQ(radioModelFor(6).userBandChannels, (radiolink::ChannelSpan{20, 30}));
    EXPECT_EQ(radioModelFor(9).userBandChannels, (radiolink::ChannelSpan{90, 99}));
    // Models without a channel span contribute no memory-channel bands.
    for (int model : {0, 3, 4, 5})
        EXPECT_TRUE(radioModelFor(model).userBandChannels.empty()) << model;
}

// Channel frequencies are 11-digit Hz text read as kHz. A channel is kept only when its top is
// above its bottom, so equal, reversed, all-zero and unreadable-top channels are dropped. The
// second 7000 bottom is refused by the collection. "0000x000000" reads as bottom 0, so with a top
// of "00000500000" (500 kHz) it is kept, and it sorts first. Labels are cut to 20 characters, and
// the step is always 1.
TEST(MemoryChannelBands, TakesChannelsWithATopAboveTheBottom)
{
    UserBands bands;
    const int added = addMemoryChannelBands(bands, {
        {"00007000000", "00007300000", '3', "Forty metres CW and phone"},
        {"00014000000", "00014000000", '2', "same frequency"},
        {"00021000000", "00018000000", '2', "top below bottom"},
        {"00000000000", "00000000000", '2', "empty channel"},
        {"0000x000000", "00000500000", '5', "unreadable bottom"},
        {"00028000000", "garbage", '2', "unreadable top"},
        {"00007000000", "00007100000", '1', "same bottom"},
    });
    EXPECT_EQ(added, 2);
    ASSERT_EQ(bands.size(), 2);
    EXPECT_EQ(bands[0], band(0, 500, '5', 1, "unreadable bottom"));
    EXPECT_EQ(bands[1], band(7000, 7300, '3', 1, "Forty metres CW and "));
}

TEST(MemoryChannelBands, StopsAtElevenBands)
{
    UserBands bands;
    for (int i = 0; i < 9; ++i)
        bands.insert(band(1000 + i * 100, 1050 + i * 100));
    std::vector<MemoryChannelBand> channels;
    for (int i = 0; i < 5; ++i)
        channels.push_back({"000" + std::to_string(20000 + i * 1000) + "000",
                            "000" + std::to_string(20500 + i * 1000) + "000", '2', "ch"});
    // The nine existing bands leave room for two: bottoms 20000 and 21000 kHz are added and the
    // other three channels are not. The return value counts only the bands actually added.
    EXPECT_EQ(addMemoryChannelBands(bands, channels), 2);
    EXPECT_EQ(bands.size(), 11);
    EXPECT_EQ(bands[10].bottom, 21000);
}

}  // namespace
}  // namespace ravtune::bands
