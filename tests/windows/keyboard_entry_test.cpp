// Checking and converting what is typed into the Keyboard Tuning box.
#include "windows/keyboard_entry.h"

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

using namespace ravtune::windows;
using Kind = KeyboardEntry::Kind;

namespace {
constexpr int TS940S = 3, TS440S = 4, R5000 = 5, TS140S = 6, TS850S = 9;
}

TEST(KeyboardEntry, AcceptedEntries)
{
    const struct {
        const char* text;
        int model;
        Kind kind;
        int value;
    } cases[] = {
        // The same frequency in MHz, kHz and Hz.
        {"14.2", TS850S, Kind::Frequency, 14'200'000},
        {"14200", TS850S, Kind::Frequency, 14'200'000},
        {"14200000", TS850S, Kind::Frequency, 14'200'000},
        // Fractions are truncated to whole Hz, never rounded by binary arithmetic.
        {"7.0501239", TS850S, Kind::Frequency, 7'050'123},
        {"0.1", TS850S, Kind::Frequency, 100'000},
        {"29", R5000, Kind::Channel, 29},
        {"29.", TS850S, Kind::Frequency, 29'000'000},
        {"29.000", TS850S, Kind::Frequency, 29'000'000},
        {"29500", TS850S, Kind::Frequency, 29'500'000},
        {"14250.5", TS850S, Kind::Frequency, 14'250'500},
        {"100", TS850S, Kind::Frequency, 100'000},
        {"29999", TS850S, Kind::Frequency, 29'999'000},
        {"100000", TS850S, Kind::Frequency, 100'000},
        {"29999999", TS850S, Kind::Frequency, 29'999'999},
        {"14200000.9", TS850S, Kind::Frequency, 14'200'000},
        // Without a point, below 100 is a channel.
        {"7", TS940S, Kind::Channel, 7},
        {"07", TS850S, Kind::Channel, 7},
        {"0", TS850S, Kind::Channel, 0},
        {"39", TS940S, Kind::Channel, 39},
        {"30", TS140S, Kind::Channel, 30},
        {"45", TS440S, Kind::Channel, 45},
        {"99", 0, Kind::Channel, 99},
    };
    for (const auto& c : cases) {
        const KeyboardEntry e = checkKeyboardEntry(c.text, ravtune::radiolink::radioModelFor(c.model));
        EXPECT_EQ(e.kind, c.kind) << c.text << " " << e.message;
        EXPECT_EQ(e.value, c.value) << c.text;
        EXPECT_TRUE(e.message.empty()) << c.text;
    }
    const KeyboardEntry eleven = checkKeyboardEntry("14200000.55", ravtune::radiolink::radioModelFor(TS850S));  // the 11th character is not read
    EXPECT_EQ(eleven.kind, Kind::Frequency);
    EXPECT_EQ(eleven.value, 14'200'000);
}

TEST(KeyboardEntry, RefusedEntries)
{
    const struct {
        const char* text;
        int model;
        const char* message;
    } cases[] = {
        {"14a", TS850S, kNonNumericalMessage},
        {"-7", TS850S, kNonNumericalMessage},
        {" 7", TS850S, kNonNumericalMessage},
        {"14 200", TS850S, kNonNumericalMessage},
        // No number at all: refused rather than taken as channel 0.
        {"", TS850S, kNonNumericalMessage},
        {".", TS850S, kNonNumericalMessage},
        {"14,2", TS850S, kNonNumericalMessage},
        {"1.2.3", TS850S, kNonNumericalMessage},
        // Channels beyond the model's memories.
        {"45", TS940S, kTooHighMessage},
        {"40", TS940S, kTooHighMessage},
        {"31", TS140S, kTooHighMessage},
        // Between and above the three frequency ranges.
        {"29.5", TS850S, kTooHighMessage},
        {"29.0001", TS850S, kTooHighMessage},
        {"50.0", TS850S, kTooHighMessage},
        {"99.9", TS850S, kTooHighMessage},
        {"29999.5", TS850S, kTooHighMessage},
        {"30000", TS850S, kTooHighMessage},
        {"99999", TS850S, kTooHighMessage},
        {"30000000", TS850S, kTooHighMessage},
        {"9999999999", TS850S, kTooHighMessage},
        // A frequency below 100 Hz would come back as a channel number.
        {"0.0", TS850S, kTooLowMessage},
        {"0.00005", TS850S, kTooLowMessage},
    };
    for (const auto& c : cases) {
        const KeyboardEntry e = checkKeyboardEntry(c.text, ravtune::radiolink::radioModelFor(c.model));
        EXPECT_EQ(e.kind, Kind::Refused) << c.text << " gave " << e.value;
        EXPECT_EQ(e.message, c.message) << c.text;
        EXPECT_FALSE(e.accepted());
    }
}

TEST(KeyboardEntry, FskSourcesAreSentWithTheRttyOffsetAddedBack)
{
    EXPECT_EQ(frequencyToSend(14'080'000, '6', 2110), 14'082'110);
    EXPECT_EQ(frequencyToSend(14'080'000, '9', 2110), 14'082'110);
    EXPECT_EQ(frequencyToSend(14'080'000, '9', -2110), 14'077'890);
    for (char mode : {'1', '2', '3', '4', '5', '7', '\0'})
        EXPECT_EQ(frequencyToSend(14'080'000, mode, 2110), 14'080'000) << mode;
    EXPECT_EQ(frequencySetCommand("fa", frequencyToSend(14'080'000, '6', 2110)), "fa00014082110;");
}

TEST(KeyboardEntry, CommandsForTheFrame)
{
    EXPECT_EQ(channelSelectCommand(7, ravtune::radiolink::radioModelFor(TS940S)), "mc007;");
    EXPECT_EQ(channelSelectCommand(25, ravtune::radiolink::radioModelFor(TS940S)), "mc205;");
    EXPECT_EQ(channelSelectCommand(7, ravtune::radiolink::radioModelFor(TS440S)), "mc 07;");
    EXPECT_EQ(channelSelectCommand(99, ravtune::radiolink::radioModelFor(0)), "mc 99;");
    EXPECT_EQ(frequencySetCommand("fb", 7'050'000), "fb00007050000;");
    EXPECT_EQ(frequencySetCommand("fa", 14'200'000).size(), 14u);
}

// A later radio with 6 m takes frequencies up to the top of its own range; the first
// radios stop at 30 MHz as before, whatever they tune (the TS-140S to 35 MHz).
TEST(KeyboardEntry, ALaterRadiosOwnRange)
{
    constexpr int TS690S = 11, TS590S = 21, TS450S = 10;
    const struct {
        const char* text;
        int model;
        Kind kind;
        int value;
    } cases[] = {
        {"50125", TS590S, Kind::Frequency, 50'125'000},
        {"50.125", TS590S, Kind::Frequency, 50'125'000},
        {"59", TS590S, Kind::Channel, 59},
        {"59.", TS590S, Kind::Frequency, 59'000'000},
        {"59998.99", TS590S, Kind::Frequency, 59'998'990},
        {"59999999", TS590S, Kind::Frequency, 59'999'999},
        {"30", TS590S, Kind::Channel, 30},  // no point and below 100: a channel still
        {"30.", TS590S, Kind::Frequency, 30'000'000},
        {"53.", TS690S, Kind::Frequency, 53'000'000},
        {"53900", TS690S, Kind::Frequency, 53'900'000},
        {"29999", TS450S, Kind::Frequency, 29'999'000},
    };
    for (const auto& c : cases) {
        const KeyboardEntry e = checkKeyboardEntry(c.text, ravtune::radiolink::radioModelFor(c.model));
        EXPECT_EQ(e.kind, c.kind) << c.text << " on " << c.model;
        EXPECT_EQ(e.value, c.value) << c.text << " on " << c.model;
    }
    const struct {
        const char* text;
        int model;
    } tooHigh[] = {{"60.", TS590S},    {"60000", TS590S}, {"60000000", TS590S}, {"54.", TS690S},
                   {"59.5", TS590S},   {"50125", TS450S}, {"50125", TS850S},    {"30000", TS140S},
                   {"30.", TS940S}};  // as 29.5 on the first radios: a fraction above the last MHz is too high
    for (const auto& c : tooHigh) {
        const KeyboardEntry e = checkKeyboardEntry(c.text, ravtune::radiolink::radioModelFor(c.model));
        EXPECT_EQ(e.kind, Kind::Refused) << c.text << " on " << c.model;
        EXPECT_EQ(e.message, kTooHighMessage) << c.text << " on " << c.model;
    }
}
