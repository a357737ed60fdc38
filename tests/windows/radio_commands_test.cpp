// R-5000 clock and IT-offset commands on the wire, against the stand-in radio.
#include "radiolink/status_reply.h"
#include "windows/it_offset.h"
#include "windows/keyboard_entry.h"
#include "windows/passband.h"
#include "windows/r5000_clocks.h"

#include "test_support.h"

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

using namespace ravtune;
using namespace ravtune::windows;

TEST(R5000Clocks, ReadsBothClocksAsClockText)
{
    wintest::SimRadio radio(5);
    // Only the hours and minutes of each clock appear in the text; the seconds are dropped.
    radio.state().clocks[0] = {14, 30, 12};
    radio.state().clocks[1] = {7, 5, 0};
    // Clocks 1 and 2 are queried with "CK1;" and "CK2;", and each query is followed by a wait of
    // 165.
    EXPECT_EQ(readRadioClock(*radio.link, 1), "14:30");
    EXPECT_EQ(readRadioClock(*radio.link, 2), "07:05");
    EXPECT_EQ(radio.writes(), (std::vector<std::string>{std::string("CK1;", 4), std::string("CK2;", 4)}));
    EXPECT_EQ(radio.clock.sleeps(), (std::vector<int>{165, 165}));
}

TEST(R5000Clocks, ClockTextTakesReplyPositionsAsTheyStand)
{
    // The hour is taken from reply positions 3 and 4 and the minute from 5 and 6, so "CK1143000;"
    // gives "14:30". A reply too short for a part leaves that part empty: "" gives ":" and "CK114"
    // gives "14:".
    EXPECT_EQ(clockTextFromReply("CK1143000;"), "14:30");
    EXPECT_EQ(clockTextFromReply(""), ":");
    EXPECT_EQ(clockTextFromReply("?;"), ":");
    EXPECT_EQ(clockTextFromReply("CK114"), "14:");

    wintest::SimRadio silent(5);
    silent.sim->radio().setFault(radiosim::Fault::Silent);
    // A silent radio also reads as ":".
    EXPECT_EQ(readRadioClock(*silent.link, 1), ":");
}

TEST(R5000Clocks, TypedTimes)
{
    // A time needs one or two hour digits, a colon and exactly two minute digits, with the hour
    // from 0 to 23 and the minute from 0 to 59. "9:30" is padded to "0930", while "1230", "12:3",
    // "123:45" and "-1:30" are refused.
    const struct {
        const char* typed;
        std::optional<std::string> digits;
    } cases[] = {
        {"07:05", "0705"}, {"23:59", "2359"}, {"00:00", "0000"}, {"9:30", "0930"},
        {"24:00", std::nullopt}, {"12:60", std::nullopt}, {"1230", std::nullopt}, {":", std::nullopt},
        {"", std::nullopt}, {"ab:cd", std::nullopt}, {"12:3", std::nullopt}, {"123:45", std::nullopt},
        {"-1:30", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockDigits(c.typed), c.digits) << c.typed;
}

TEST(R5000Clocks, SettingAClockWritesTenBytesAndWaits)
{
    wintest::SimRadio radio(5);
    // The write is "ck", the clock number, the four digits, two spaces and ";", ten bytes in all,
    // followed by one wait.
    setRadioClock(*radio.link, 2, "0705");
    EXPECT_EQ(radio.writes(), std::vector<std::string>{"ck20705  ;"});
    EXPECT_EQ(radio.writes()[0].size(), 10u);
    EXPECT_EQ(radio.clock.sleeps(), std::vector<int>{165});
    EXPECT_EQ(radio.state().clocks[1].hh, 7);
    EXPECT_EQ(radio.state().clocks[1].mm, 5);
}

TEST(ItOffset, StepPlans)
{
    // The counts match the difference of both ends in tens of hertz, truncated toward zero. 120 to
    // 300 is 12 to 30, eighteen "ru;"; 125 to 200 is 12 to 20, eight. -5 to 5 and 125 to 120 fall
    // on the same position and send nothing, while a target of zero sends a single "RC;", from 300
    // as from 0.
    const struct {
        int start, current;
        const char* command;
        int count;
    } cases[] = {
        {120, 300, "ru;", 18}, {120, -50, "rd;", 17}, {0, -1200, "rd;", 120}, {125, 200, "ru;", 8},
        {-125, -200, "rd;", 8}, {-5, 5, "", 0},    {120, 120, "", 0},      {125, 120, "", 0},
        {300, 0, "RC;", 1},    {0, 0, "RC;", 1},    {-1200, 1200, "ru;", 240},
    };
    for (const auto& c : cases) {
        const ItOffsetPlan p = itOffsetPlan(c.start, c.current);
        EXPECT_EQ(p.command, c.command) << c.start << " -> " << c.current;
        EXPECT_EQ(p.count, c.count) << c.start << " -> " << c.current;
    }
}

TEST(ItOffset, StepsGoOutSixtyFiveMillisecondsApartAndMoveTheRadio)
{
    wintest::SimRadio radio(9);
    radio.state().offsetHz = 120;
    sendItOffsetPlan(*radio.link, itOffsetPlan(120, 300));
    // radio.sim records each write with its time, so the gap between steps can be checked.
    const auto& writes = radio.sim->writes();
    ASSERT_EQ(writes.size(), 18u);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].bytes, "ru;");
        if (i > 0) {
            EXPECT_EQ(writes[i].atMs - writes[i - 1].atMs, 65);
        }
    }
    // The wait lets the radio apply the queued steps before its offset is read.
    radio.link->busyWait(100);
    EXPECT_EQ(radio.state().offsetHz, 300);
}

TEST(ItOffset, ZeroIsOneClearWithoutWait)
{
    wintest::SimRadio radio(9);
    radio.state().offsetHz = -500;
    sendItOffsetPlan(*radio.link, itOffsetPlan(-500, 0));
    // A zero target is one write with no wait after it.
    EXPECT_EQ(radio.writes(), std::vector<std::string>{"RC;"});
    EXPECT_TRUE(radio.clock.sleeps().empty());
    radio.link->busyWait(50);
    EXPECT_EQ(radio.state().offsetHz, 0);
}

TEST(ItOffset, TextsAndSliderPositions)
{
    // A signed four-digit text gives the offset, and empty or malformed text gives 0.
    EXPECT_EQ(itOffsetFromText("+0120"), 120);
    EXPECT_EQ(itOffsetFromText("-0350"), -350);
    EXPECT_EQ(itOffsetFromText(""), 0);
    EXPECT_EQ(itOffsetFromText("+01x0"), 0);
    // Slider positions are tens of hertz, truncated toward zero and capped, so 9990 Hz gives 120.
    EXPECT_EQ(itOffsetSliderPosition(125), 12);
    EXPECT_EQ(itOffsetSliderPosition(-125), -12);
    EXPECT_EQ(itOffsetSliderPosition(9990), 120);
    EXPECT_EQ(itOffsetText(-350), "-350 hz");
    EXPECT_EQ(itOffsetText(0), "0 hz");
    EXPECT_EQ(itOffsetText(1200), "1200 hz");
}

TEST(Passband, MaximumPerModelAndCaptions)
{
    for (int model : {0, 4, 5, 6, 9})
        EXPECT_EQ(radiolink::radioModelFor(model).passbandMaximum, 20) << model;
    EXPECT_EQ(radiolink::radioModelFor(3).passbandMaximum, 31);
    EXPECT_EQ(passbandCaption(PassbandKind::HiCut), "Set Hi Cut");
    EXPECT_EQ(passbandCaption(PassbandKind::LoCut), "Set Lo Cut");
    EXPECT_EQ(passbandCaption(PassbandKind::Passband), "Set Passband");
}

TEST(KeyboardTuningCommands, FskFrequencyGoesOutWithTheOffsetAndReadsBackAsTyped)
{
    wintest::SimRadio radio(4);
    radio.state().mode = '6';
    const KeyboardEntry typed = checkKeyboardEntry("14080000", radiolink::radioModelFor(4));
    ASSERT_EQ(typed.kind, KeyboardEntry::Kind::Frequency);
    // In mode '6' the sent frequency adds the rtty offset: 14,080,000 + 2,110 = 14,082,110. It is
    // written after "fa" as eleven digits followed by ";".
    const std::string command = frequencySetCommand("fa", frequencyToSend(typed.value, '6', 2110));
    radio.link->write(command, static_cast<int>(command.size()));
    EXPECT_EQ(radio.writes(), std::vector<std::string>{"fa00014082110;"});
    radio.link->busyWait(100);
    EXPECT_EQ(radio.state().vfoAHz, 14'082'110);
    // The status reply, corrected as the display corrects it, shows what was typed.
    const std::string reply = radiolink::applyFskCorrection(radio.link->transaction("IF;", 4, 165), 2110);
    EXPECT_EQ(radiolink::status::frequencyText(reply), "00014080000");
}

TEST(KeyboardTuningCommands, ChannelSelectionPerModel)
{
    for (int model : {3, 4}) {
        wintest::SimRadio radio(model);
        const KeyboardEntry typed = checkKeyboardEntry("7", radiolink::radioModelFor(model));
        // On models 3 and 4 a typed "7" is a channel, not a frequency.
        ASSERT_EQ(typed.kind, KeyboardEntry::Kind::Channel);
        const std::string command = channelSelectCommand(typed.value, radiolink::radioModelFor(model));
        radio.link->write(command, static_cast<int>(command.size()));
        // Model 3 pads the channel to three digits, while model 4 writes a space and two digits.
        EXPECT_EQ(radio.writes(), std::vector<std::string>{model == 3 ? "mc007;" : "mc 07;"});
        radio.link->busyWait(100);
        EXPECT_EQ(radio.state().channel, 7) << model;
    }
}
