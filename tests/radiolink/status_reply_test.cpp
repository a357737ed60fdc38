/*
 * Checks the helpers that read a status reply's fixed fields, that shift an FSK frequency by the
 * RTTY offset, and that map channel numbers to each model's channel field. It also checks how an
 * ID reply gives a model code and caption, and how an RTTY setting's first letter gives an offset.
 * One helper builds status replies at the 33-character cut length, so every field sits at a fixed
 * position. Each table pairs an input with the value the code must give.
 */
#include "radiolink/identify.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"

#include <gtest/gtest.h>

using namespace ravtune::radiolink;

namespace {
// A 33-character status reply as the program sees it (the radio's 38 bytes cut).
std::string statusReply(const std::string& freq, char mode, char function, const std::string& channel = " 25",
                        const std::string& offset = "+0000")
{
    // Layout: "IF" and the 11-digit frequency fill 0–12, five spaces 13–17, the offset 18–22 and
    // "00" 23–24. The channel takes 25–27, then "0", the mode at 29, the function at 30 and "00",
    // which makes 33.
    std::string r = "IF" + freq + "     " + offset + "00" + channel + "0" + mode + function + "00";
    return r;
}
}  // namespace

TEST(StatusReply, FieldsAtTheirPositions)
{
    const std::string r = statusReply("00014250000", '2', '1', "205", "-0120");
    ASSERT_EQ(r.size(), 33u);
    EXPECT_EQ(status::frequencyText(r), "00014250000");
    EXPECT_EQ(status::offsetText(r), "-0120");
    EXPECT_EQ(status::channelField(r), "205");
    EXPECT_EQ(status::modeDigit(r), '2');
    EXPECT_EQ(status::functionDigit(r), '1');
}

TEST(StatusReply, ShortOrEmptyReplyLeavesMissingFieldsEmpty)
{
    EXPECT_EQ(status::frequencyText(""), "");
    EXPECT_EQ(status::modeDigit(""), '\0');
    // At 23 characters the reply holds the frequency and the offset, but nothing from the channel
    // on.
    const std::string cut = "IF00014250000     +0000";
    EXPECT_EQ(status::frequencyText(cut), "00014250000");
    EXPECT_EQ(status::offsetText(cut), "+0000");
    EXPECT_EQ(status::channelField(cut), "");
    EXPECT_EQ(status::functionDigit(cut), '\0');
}

TEST(FskCorrection, LowersFskFrequenciesByTheRttyOffset)
{
    struct Case {
        const char* freq;
        char mode;
        int offset;
        const char* expected;
    };
    // The offset is subtracted from FSK (mode '6') frequencies only. 14085000 - 2110 = 14082890.
    // 10001000 - 2110 = 9998890, which is padded back to eleven digits. A negative offset raises
    // the frequency to 14087110.
    const Case cases[] = {
        {"00014085000", '6', 2110, "00014082890"},
        {"00010001000", '6', 2110, "00009998890"},  // one digit fewer, still 11 wide
        {"00014085000", '6', -2110, "00014087110"},
        {"00014085000", '9', 2110, "00014085000"},  // reversed FSK is not corrected
        {"00014085000", '2', 2110, "00014085000"},
    };
    for (const Case& c : cases) {
        const std::string in = statusReply(c.freq, c.mode, '0');
        const std::string out = applyFskCorrection(in, c.offset);
        EXPECT_EQ(status::frequencyText(out), c.expected) << c.freq << ' ' << c.mode;
        // From position 13 on, everything after the frequency, the reply must be unchanged.
        EXPECT_EQ(out.substr(13), in.substr(13)) << "other positions unchanged";
    }
    // Six characters hold no mode, so the reply comes back unchanged.
    EXPECT_EQ(applyFskCorrection("IF0001", 2110), "IF0001") << "too short to hold a mode";
}

TEST(ChannelField, NumberAndFieldByModel)
{
    // The TS-940S field for 25 is "205", and "205" reads back as 25. Other models write a space
    // and two digits. An empty field or a non-digit reads as 0.
    EXPECT_EQ(radioModelFor(model::TS940S).channelNumber("205"), 25);
    EXPECT_EQ(radioModelFor(model::TS850S).channelNumber(" 25"), 25);
    EXPECT_EQ(radioModelFor(model::TS140S).channelNumber(" 07"), 7);
    EXPECT_EQ(radioModelFor(model::TS850S).channelNumber(""), 0);
    EXPECT_EQ(radioModelFor(model::TS850S).channelNumber(" x5"), 0);
    EXPECT_EQ(radioModelFor(model::TS940S).channelFieldFor(25), "205");
    EXPECT_EQ(radioModelFor(model::TS940S).channelFieldFor(7), "007");
    EXPECT_EQ(radioModelFor(model::TS440S).channelFieldFor(25), " 25");
    EXPECT_EQ(radioModelFor(0).channelFieldFor(3), " 03");
}

TEST(Identification, ModelCodeAndCaptionFromTheIdReply)
{
    struct Case {
        const char* reply;
        int code;
        const char* caption;
    };
    // The caption comes from the looked-up row. The unknown 99 and the unparsed replies, which
    // give 0, both get "Default Tuning". Codes 1 and 10 get the TS-940S and TS-450S captions.
    const Case cases[] = {
        {"ID005;", 5, "R-5000 Tuning"},   {"ID003;", 3, "TS-940S Tuning"}, {"ID004;", 4, "TS-440S Tuning"},
        {"ID006;", 6, "TS-140S Tuning"},  {"ID009;", 9, "TS-850S Tuning"}, {"ID099;", 99, "Default Tuning"},
        {"ID019;", 19, "TS-2000 Tuning"}, {"ID001;", 1, "TS-940S Tuning"}, {"ID010;", 10, "TS-450S Tuning"},
        {"", 0, "Default Tuning"},        {"?;", 0, "Default Tuning"},     {"IDx05;", 0, "Default Tuning"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modelCodeFromReply(c.reply), c.code) << c.reply;
        EXPECT_EQ(radioModelFor(modelCodeFromReply(c.reply)).caption, c.caption) << c.reply;
    }
}

TEST(RttyOffset, ByFirstCharacterAndModel)
{
    struct Case {
        const char* value;
        int model;
        int previous;
        int expected;
    };
    // The offset depends on the model as well as the setting: "MARK" gives 0 on model 9 but 2110
    // on model 3. "SPAC" works like "SPACE", and "CARRIER" on model 6 gives 0. The empty value
    // gives 0, while lower case and unknown letters keep the previous value, 7.
    const Case cases[] = {
        {"MARK", 9, 7, 0},     {"MARK", 3, 7, 2110},  {"SPACE", 9, 7, 170}, {"SPAC", 4, 7, 2280},
        {"HALF", 9, 7, 90},    {"HALF", 5, 7, 2200},  {"CARR", 9, 7, -2110}, {"CARRIER", 6, 7, 0},
        {"", 9, 7, 0},         {"mark", 3, 7, 7},     {"errp", 3, 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(radioModelFor(c.model).rttyOffset(c.value, c.previous), c.expected) << c.value << ' ' << c.model;
}
