/*
 * Checks the text helpers that spell radio replies for the display rows and the iconic display.
 * Each helper turns a frequency, a source or a mode into text, in an active style (capitals) or an
 * inactive style (lower case), and falls back to ERR or zeros when it cannot read the input.
 */
#include "tuning/spellings.h"

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

namespace ravtune::tuning {
namespace {

TEST(RowSpellings, FrequencyIsMegahertzWithFiveDecimalsInElevenCharacters)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // Each reply is eleven digits of hertz: 00014085000 is 14,085,000 Hz, shown as 14.08500 MHz
    // right-aligned in eleven characters. Empty or non-numeric text shows as zero.
    const Case cases[] = {
        {"00014085000", "   14.08500"},
        {"00000100000", "    0.10000"},
        {"00029999990", "   29.99999"},
        {"", "    0.00000"},           // empty reply
        {"0001408x000", "    0.00000"},  // not a number
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowFrequency(c.text), c.shown) << c.text;
}

TEST(RowSpellings, SourceNamesByFunctionRowAndModel)
{
    struct Case {
        char function;
        const char* field;
        int model;
        const char* active;
        const char* inactive;
    };
    // The channel field has three characters. Most models show its last two, so " 05" gives 05,
    // but model 3 joins the first and third, so "205" gives 25. Function digits other than 0, 1
    // and 2 give ERR in both styles.
    const Case cases[] = {
        {'0', " 05", 4, "VFO A", "vfo A"},
        {'1', " 05", 4, "VFO B", "vfo B"},
        {'2', " 05", 4, "MEMORY 05", "memory 05"},
        {'2', "205", 3, "MEMORY 25", "memory 25"},  // TS-940S: first and third characters
        {'2', " 25", 6, "MEMORY 25", "memory 25"},
        {'3', " 05", 4, "ERR", "ERR"},
        {'\0', "", 4, "ERR", "ERR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowSourceName(c.function, c.field, radiolink::radioModelFor(c.model), RowStyle::Active), c.active);
        EXPECT_EQ(rowSourceName(c.function, c.field, radiolink::radioModelFor(c.model), RowStyle::Inactive), c.inactive);
    }
}

TEST(RowSpellings, ModesInCapitalsOnTheActiveRowOnly)
{
    const std::pair<char, const char*> modes[] = {{'1', "LSB"}, {'2', "USB"}, {'3', "CW"}, {'4', "FM"},
                                                 {'5', "AM"},  {'6', "FSK"}, {'9', "FSK"}, {'7', "CWN"}};
    for (const auto& [digit, name] : modes) {
        EXPECT_EQ(rowModeName(digit, RowStyle::Active), name);
        std::string lower(name);
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(ch));
        EXPECT_EQ(rowModeName(digit, RowStyle::Inactive), lower);
    }
    // Digit 8 has no mode here, while 9 spells FSK just as 6 does.
    for (char bad : {'8', '\0', 'x'}) {
        EXPECT_EQ(rowModeName(bad, RowStyle::Active), "ERR");
        EXPECT_EQ(rowModeName(bad, RowStyle::Inactive), "ERR");
    }
    // An empty memory channel's "0", and a blank digit, show no mode.
    for (char none : {'0', ' '}) {
        EXPECT_EQ(rowModeName(none, RowStyle::Active), "");
        EXPECT_EQ(rowModeName(none, RowStyle::Inactive), "");
    }
}

TEST(IconicDisplay, KilohertzWithoutLeadingZerosAndModeInCapitals)
{
    // The kilohertz text drops the last three digits and the leading zeros, so 00014085000 gives
    // 14085. Unlike the row spelling, mode digit 9 gives ERR here.
    EXPECT_EQ(iconKhzText("00014085000"), "14085");
    EXPECT_EQ(iconKhzText("00000100000"), "100");
    EXPECT_EQ(iconKhzText("0001x085000"), "0000");
    EXPECT_EQ(iconKhzText(""), "0000");
    EXPECT_EQ(iconModeText('2'), "USB");
    EXPECT_EQ(iconModeText('6'), "FSK");
    EXPECT_EQ(iconModeText('7'), "CWN");
    EXPECT_EQ(iconModeText('8'), "ERR");
    EXPECT_EQ(iconModeText('9'), "ERR");
}

}  // namespace
}  // namespace ravtune::tuning
