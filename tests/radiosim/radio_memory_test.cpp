/*
 * Exercises the simulated radio's memory channels through its text commands. A parameterised suite
 * writes both sides of a channel with MW and reads them back with MR, for each model's own channel
 * numbering. Single tests cover malformed writes, selecting a channel with MC and FN, and status
 * reports built from a channel's stored fields. Each test builds its own Radio, feeds it command
 * strings, and checks both the reply text and the state the Radio exposes directly.
 */
#include "radiosim/radio.h"

#include <gtest/gtest.h>

#include <string>

using ravtune::radiosim::Radio;

namespace {

struct MemoryCase {
    int model;
    int channel;
    // Three characters placed right after the side digit: model 3 writes channel 39 as "309",
    // while the other rows pad two digits with a blank.
    const char* field;  // how the program writes the channel
    bool exists;
};

// Last channel of each model, and the first one it lacks.
constexpr MemoryCase kChannels[] = {
    {3, 39, "309", true},  {3, 5, "005", true},   {3, 40, "400", false}, {4, 99, " 99", true},
    {5, 99, " 99", true},  {6, 30, " 30", true},  {6, 31, " 31", false}, {9, 0, " 00", true},
    {9, 99, " 99", true},  {0, 57, " 57", true},
};

class RadioMemories : public testing::TestWithParam<MemoryCase> {};

TEST_P(RadioMemories, WriteThenReadBothSides)
{
    const MemoryCase& c = GetParam();
    Radio radio(c.model);
    const std::string field = c.field;
    // "mw" and the side digit, the 3-character field, eleven frequency digits, mode, flag, four
    // blanks and ";": 3+3+11+1+1+4+1 = 24 bytes; lower case checks that commands are taken in
    // either case.
    const std::string main = "mw0" + field + "00007050000" + "1" + "1" + "    ;";
    const std::string second = "MW1" + field + "00007150000" + "3" + "1" + "    ;";
    ASSERT_EQ(main.size(), 24u);
    if (!c.exists) {
        EXPECT_EQ(radio.feed(main), "?;");
        EXPECT_EQ(radio.feed("mr0" + field + ";"), "?;");
        return;
    }
    EXPECT_EQ(radio.feed("mr0" + field + ";"), "MR0" + field + "0000000000000    ;");  // empty
    // The NUL between the two writes must be skipped as a separator, and set commands give no
    // reply.
    EXPECT_EQ(radio.feed(main + std::string(1, '\0') + second), "");
    // Indexed by channel number, not by the field text, so model 3's "309" must land at index 39.
    const auto& memory = radio.state().memories[static_cast<std::size_t>(c.channel)];
    EXPECT_EQ(memory.frequencyHz, 7'050'000);
    EXPECT_EQ(memory.mode, '1');
    EXPECT_EQ(memory.flag, '1');
    EXPECT_EQ(memory.frequency2Hz, 7'150'000);
    EXPECT_EQ(memory.mode2, '3');
    const std::string read0 = radio.feed("mr0" + field + ";");
    EXPECT_EQ(read0, "MR0" + field + "0000705000011    ;");
    EXPECT_EQ(read0.size(), 24u);
    EXPECT_EQ(radio.feed("MR1" + field + ";"), "MR1" + field + "0000715000031    ;");
}

INSTANTIATE_TEST_SUITE_P(EachModel, RadioMemories, testing::ValuesIn(kChannels),
                         [](const testing::TestParamInfo<MemoryCase>& param) {
                             return "model" + std::to_string(param.param.model) + "_channel"
                                    + std::to_string(param.param.channel);
                         });

TEST(RadioMemoryWrite, TuningWindowCopyToMemoryStoresFrequencyAndMode)
{
    Radio radio(4);
    // "MW0", channel field, eleven digits, mode, "0    ", ";".
    EXPECT_EQ(radio.feed("MW0 0500014200000" "20    ;"), "");
    EXPECT_EQ(radio.state().memories[5].frequencyHz, 14'200'000);
    EXPECT_EQ(radio.state().memories[5].mode, '2');
}

TEST(RadioMemoryWrite, MalformedWritesChangeNothing)
{
    const char* writes[] = {
        "mw0 120000705000010   ;",      // one blank short
        "mw0 12000070500001x    ;",     // flag not a digit
        "mw0 120000705x00010    ;",     // frequency not digits
        "mw2 120000705000010    ;",     // no such side
        "mw0 1200007050000     ;",      // mode missing
    };
    // Each write is refused whole, so channel 12 keeps its zero frequency; a fresh radio per write
    // keeps one refusal from hiding another.
    for (const char* w : writes) {
        Radio radio(5);
        EXPECT_EQ(radio.feed(w), "?;") << w;
        EXPECT_EQ(radio.state().memories[12].frequencyHz, 0) << w;
    }
}

TEST(RadioMemorySelect, MemoryFunctionReportsTheChannel)
{
    Radio radio(9);
    auto& s = radio.state();
    s.memories[7] = {.frequencyHz = 3'750'000, .mode = '1'};
    s.mode = '2';
    radio.feed("mc 07;");
    EXPECT_EQ(s.function, 0);  // selecting a channel does not leave the VFO
    radio.feed("fn2;");
    const std::string report = radio.statusReport();
    // Zero-based positions: the channel's frequency at 2-12, the channel field at 25-27, the
    // channel's mode at 29 rather than the VFO's '2', and function digit 2 at 30.
    EXPECT_EQ(report.substr(2, 11), "00003750000");
    EXPECT_EQ(report.substr(25, 3), " 07");
    EXPECT_EQ(report[29], '1');
    EXPECT_EQ(report[30], '2');

    // A mode change on the channel lasts until a channel is recalled; the VFO keeps its own.
    radio.feed("md3;");
    EXPECT_EQ(radio.feed("MD;"), "MD3;");
    EXPECT_EQ(s.memories[7].mode, '1');
    radio.feed("mc 07;");
    EXPECT_EQ(radio.feed("MD;"), "MD1;");
    radio.feed("fn0;");
    EXPECT_EQ(radio.feed("MD;"), "MD2;");
}

TEST(RadioMemorySelect, StateSetDirectlyOnAChannelReportsItsMode)
{
    Radio radio(3);
    auto& s = radio.state();
    s.function = 2;
    s.channel = 25;
    // Positional initialisation in field order (frequencyHz, mode, flag, frequency2Hz, mode2); the
    // status is built from it with no command fed.
    s.memories[25] = {7'040'000, '3', '0', 0, '0'};
    EXPECT_EQ(radio.statusReport().substr(2, 11), "00007040000");
    EXPECT_EQ(radio.statusReport()[29], '3');
}

}  // namespace
