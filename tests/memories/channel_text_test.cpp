/*
 * Checks the text forms of a memory channel: a mode digit to its name and back, the eleven-digit
 * frequency field to a kHz column and back, whole channel lines, and the comment cut on read-back.
 * A second argument of true switches digits 7 and 9 to their reversed names in both directions.
 * Without it those digits show as "-", and the reversed names read back as the plain mode.
 */
#include "memories/channel_text.h"

#include <gtest/gtest.h>

using namespace ravtune::memories;

TEST(ChannelText, ModeNames)
{
    // Only digits 1 to 6 have names here; 0, 7, 9 and the empty field all fall to "-".
    const std::pair<const char*, const char*> cases[] = {
        {"1", "lsb"}, {"2", "usb"}, {"3", "cw"}, {"4", "fm"}, {"5", "am"},
        {"6", "fsk"}, {"0", "-"},   {"7", "-"},  {"9", "-"},  {"", "-"}};
    for (const auto& [digit, name] : cases)
        EXPECT_EQ(modeName(digit), name) << digit;
}

// A later radio's row names 7 and 9 reversed; every other digit as the first radios do.
TEST(ChannelText, ReversedModeNames)
{
    // With the flag, 7 and 9 gain names, while 8, 0 and the empty field still give "-".
    const std::pair<const char*, const char*> cases[] = {
        {"1", "lsb"}, {"3", "cw"}, {"6", "fsk"}, {"7", "cw-r"}, {"9", "fsk-r"}, {"0", "-"}, {"8", "-"}, {"", "-"}};
    for (const auto& [digit, name] : cases)
        EXPECT_EQ(modeName(digit, true), name) << digit;
    const auto line = [](const char* ch, const char* freq, const char* mode) {
        // Builds a record whose second side is blank, then renders it with the reversed flag set.
        return channelLine(makeChannelRecord(ch, freq, mode, "00000000000", "0", "0", "0", ""), true);
    };
    EXPECT_EQ(line("07", "00014025000", "7"), "07 cw-r 14025.000");
    // The gap before the frequency widens as the number loses digits: one space before 14025.000,
    // three before 7040.000.
    EXPECT_EQ(line("09", "00007040000", "9"), "09 fsk-r   7040.000");
    EXPECT_EQ(line("03", "00014250000", "2"), "03 usb 14250.000");
    // Read back: the reversed names as themselves only where they are shown.
    const std::pair<const char*, const char*> back[] = {{"cw-r", "7"}, {"fsk-r", "9"}, {"cw", "3"}, {"fsk", "6"},
                                                        {"CW-R", "0"}, {"fsk-", "6"}, {"-", "0"}};
    // Case matters ("CW-R" gives 0), and "fsk-" falls back to plain fsk (6), so only the whole
    // reversed name reads as 9.
    for (const auto& [text, digit] : back)
        EXPECT_EQ(modeDigitFromColumn(text, true), digit) << text;
    // Without the flag the same texts read as their plain modes, cw (3) and fsk (6).
    EXPECT_EQ(modeDigitFromColumn("cw-r"), "3");
    EXPECT_EQ(modeDigitFromColumn("fsk-r"), "6");
}

TEST(ChannelText, MemoryColumnFrequency)
{
    // Only the exact eleven zeros are the empty marker "-". Anything else is parsed as a number,
    // unreadable text giving 0, and short values such as 7.000 get a leading space.
    const std::pair<const char*, const char*> cases[] = {
        {"00000000000", "-"},      {"00014250000", "14250.000"}, {"00000007000", " 7.000"},
        {"garbage", " 0.000"},     {"", " 0.000"},               {"00000000001", " 0.001"},
        {"00000000000 ", " 0.000"},  // not the empty marker: a number, 0
    };
    for (const auto& [field, text] : cases)
        EXPECT_EQ(memoryColumnFrequency(field), text) << field;
}

TEST(ChannelText, ChannelLines)
{
    const auto line = [](const char* ch, const char* freq, const char* mode) {
        // The field is Hz and the line shows kHz, so 00014250000 becomes 14250.000.
        return channelLine(makeChannelRecord(ch, freq, mode, "00000000000", "0", "0", "0", ""));
    };
    EXPECT_EQ(line("03", "00014250000", "2"), "03 usb 14250.000");
    EXPECT_EQ(line("04", "00007050000", "1"), "04 lsb   7050.000");
    EXPECT_EQ(line("00", "00000000000", "0"), "00 -      0.000");
    // A frequency field that cannot be parsed shows as 0.000, not as "-".
    EXPECT_EQ(line("05", "x", "3"), "05 cw      0.000");
    EXPECT_EQ(line("06", "00029999999", "4"), "06 fm 29999.999");
    // Its fields are only what the list held before the pass: not shown as the radio's.
    ChannelRecord notRead = makeChannelRecord("07", "00014250000", "2", "00000000000", "0", "0", "0", "");
    // notRead takes over the whole line, whatever the record's fields hold.
    notRead.notRead = true;
    EXPECT_EQ(channelLine(notRead), "07 not read");
}

TEST(ChannelText, ModeColumnReadBack)
{
    const std::pair<const char*, const char*> cases[] = {
        {"lsb", "1"}, {"usb", "2"}, {"cw", "3"}, {"fm", "4"}, {"am", "5"}, {"fsk", "6"}, {"FM", "0"},
        {"-", "0"},   {"", "0"},    {"u", "2"},  {"xm", "4"}, {"c", "3"},  {"LSB", "0"}};
    for (const auto& [line, digit] : cases)
        EXPECT_EQ(modeDigitFromColumn(line), digit) << line;
}

TEST(ChannelText, FrequencyColumnReadBack)
{
    // Each case is the reverse of the column form: kHz text back to an eleven-digit Hz field, with
    // zero padding on the left.
    const std::pair<const char*, const char*> cases[] = {
        {"14250.000", "00014250000"},
        {"7050.000", "00007050000"},
        {" 7.000", "00000007000"},
        {"-", "00000000000"},
        {" 0.000", "00000000000"},
        {"", "00000000000"},
        {"29999.999", "00029999999"},
        {"1234567890123456", "12345678901"},  // cut to 12, then to 11
    };
    for (const auto& [line, field] : cases)
        EXPECT_EQ(frequencyFromColumn(line), field) << line;
}

TEST(ChannelText, CommentReadBackIsCutToItsRoom)
{
    // A 70-character comment comes back as its first 50 characters, and shorter ones come back
    // unchanged.
    EXPECT_EQ(commentFromColumn(std::string(70, 'z')), std::string(50, 'z'));
    EXPECT_EQ(commentFromColumn("DX net"), "DX net");
}
