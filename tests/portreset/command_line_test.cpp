/*
 * Pins the parsing of port arguments. portArgumentValue turns one text into a long: it skips
 * leading blanks and tabs only, takes an optional sign, then reads digits up to the first
 * non-digit, and gives zero when no digit follows. markedPorts applies that value to every
 * argument and yields four flags, or no value at all when any argument falls outside 1 to 4.
 */
#include <gtest/gtest.h>

#include "portreset/command_line.h"

namespace portreset {
namespace {

TEST(PortArgumentValue, ConvertsLikeTheDecimalConversionOfTheCommandLine)
{
    struct Case {
        const char* text;
        long value;
    };
    const Case cases[] = {
        {"3", 3},   {" 3", 3},   {"\t 2", 2}, {"+4", 4}, {"-1", -1}, {"04", 4},
        {"3x", 3},  {"2.9", 2},  {"x", 0},    {"", 0},   {"  ", 0},  {"+", 0},
        {"-", 0},   {"x3", 0},   {"\n2", 0},  // only blanks and tabs are skipped
    };
    for (const Case& c : cases)
        EXPECT_EQ(portArgumentValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(PortArgumentValue, HugeNumbersStayOutOfRangeInsteadOfWrapping)
{
    // With 16-bit wrap-around 65537 would read as 1 and 65539 as COM3.
    for (const char* text : {"65537", "65539", "4294967297", "99999999999999999999999", "-65535"}) {
        const long value = portArgumentValue(text);
        // No particular value is demanded, only one outside 1 to 4; for example, 65539 taken
        // modulo 65536 would give 3.
        EXPECT_TRUE(value < 1 || value > 4) << text << " -> " << value;
    }
}

TEST(MarkedPorts, MarksEachNamedPortOnce)
{
    struct Case {
        std::vector<std::string> args;
        MarkedPorts marked;
    };
    const Case cases[] = {
        {{}, {false, false, false, false}},
        {{"3", "1"}, {true, false, true, false}},
        {{"2", "2"}, {false, true, false, false}},
        {{"4", " 4", "+4", "4x"}, {false, false, false, true}},
        {{"1", "2", "3", "4"}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        const auto marked = markedPorts(c.args);
        ASSERT_TRUE(marked.has_value()) << ::testing::PrintToString(c.args);
        EXPECT_EQ(*marked, c.marked) << ::testing::PrintToString(c.args);
    }
}

TEST(MarkedPorts, AnyArgumentOutsideOneToFourRejectsTheWholeLine)
{
    const std::vector<std::vector<std::string>> bad = {
        {"5"}, {"x"}, {"0"}, {"-1"}, {""}, {"1", "5"}, {"1", "2", "x"}, {"65537"},
    };
    for (const auto& args : bad)
        EXPECT_FALSE(markedPorts(args).has_value()) << ::testing::PrintToString(args);
}

} // namespace
} // namespace portreset
