/*
 * Tests loadMemories, which reads memory channels from a text stream into a Radio's state. Each
 * line holds a channel, a frequency, a mode and an optional flag, or a second frequency and mode
 * before that flag. Blank lines and "#" comments are skipped. A bad line stops the load with a
 * message that begins with its line number, and the radio keeps no channel from the file.
 */
#include "radiosim/memory_file.h"
#include "radiosim/radio.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace ravtune::radiosim;

namespace {

TEST(MemoryFile, LoadsEveryFormOfLine)
{
    std::istringstream file("# channels for the demo\n"
                            "25 14250000 2\n"
                            "\n"
                            "  3 00007050000 1 1   # locked out\n"
                            "90 7050000 1 7150000 3\n"
                            "91 7050000 1 7150000 3 1\n");
    // Model code 4 accepts channels 90 and 91, which the second-frequency lines use.
    Radio radio(4);
    std::string error;
    ASSERT_TRUE(loadMemories(file, radio, error)) << error;
    const auto& m = radio.state().memories;
    EXPECT_EQ(m[25].frequencyHz, 14'250'000);
    EXPECT_EQ(m[25].mode, '2');
    EXPECT_EQ(m[25].flag, '0');
    EXPECT_EQ(m[3].frequencyHz, 7'050'000);
    EXPECT_EQ(m[3].flag, '1');
    EXPECT_EQ(m[90].frequency2Hz, 7'150'000);
    EXPECT_EQ(m[90].mode2, '3');
    EXPECT_EQ(m[90].flag, '0');
    EXPECT_EQ(m[91].flag, '1');
    // Channel 25 is read back through the radio's own MR query, and the omitted flag shows as "0".
    EXPECT_EQ(radio.feed("mr0 25;"), "MR0 250001425000020    ;");
}

TEST(MemoryFile, BadLineIsNamedAndNothingIsStored)
{
    const struct {
        int model;
        const char* text;
        const char* error;
    } cases[] = {
        {9, "1 7050000 1\n2 7050000\n", "line 2: expected"},
        {9, "100 7050000 1\n", "line 1: no channel '100'"},
        {3, "40 7050000 1\n", "line 1: no channel '40'"},
        {9, "1 7.05MHz 1\n", "line 1: frequency '7.05MHz'"},
        {9, "1 123456789012 1\n", "line 1: frequency"},
        {9, "1 7050000 USB\n", "line 1: mode 'USB'"},
        {9, "1 7050000 1 7150000 x\n", "line 1: second mode 'x'"},
        {9, "1 7050000 1 yes\n", "line 1: flag 'yes'"},
    };
    for (const auto& c : cases) {
        std::istringstream file(c.text);
        Radio radio(c.model);
        std::string error;
        EXPECT_FALSE(loadMemories(file, radio, error)) << c.text;
        // rfind with position 0 checks that the error starts with the expected text, so each
        // message may go on with more detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // Channel 1 is valid in several cases, so a zero frequency here shows the load is
        // all-or-nothing.
        EXPECT_EQ(radio.state().memories[1].frequencyHz, 0) << c.text;
    }
}

}  // namespace
