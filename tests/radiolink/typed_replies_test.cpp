/*
 * Tests parsing of the radio's fixed-width status (IF) and memory (MR) replies into named fields,
 * per radio model. It also tests the reply check that decides whether a received string answers a
 * given command. answerIn picks the one answer out of a buffer that may also hold noise, stale
 * tails or unsolicited status reports, and gives nothing when a second reply could be the real
 * one. The TS-850S and TS-940S models read the channel field differently, and both are exercised.
 */
#include "radiolink/reply_check.h"
#include "radiolink/typed_replies.h"

#include <gtest/gtest.h>

using namespace ravtune::radiolink;

namespace {
const RadioModel& ts850() { return radioModelFor(model::TS850S); }
const RadioModel& ts940() { return radioModelFor(model::TS940S); }

// The 38-byte status report: frequency, five blanks, offset, RIT, XIT, channel, TX, mode,
// function, scan, split, four more, ";".
const std::string kStatus = "IF" "00007074000" "     " "-0120" "1" "0" " 25" "0" "6" "2" "0" "1" "0000" ";";
// Byte layout: "MR", side "1" at 2, channel " 25" at 3-5, an eleven-digit frequency at 6-16, mode
// at 17, flag at 18, four blanks, and ";" at 23.
const std::string kMemory = "MR1 25" "00014250000" "3" "1" "    ;";

// Returns a copy of s with the one byte at index `at` replaced, used to build malformed variants.
std::string with(std::string s, std::size_t at, char c)
{
    s.replace(at, 1, 1, c);
    return s;
}
}  // namespace

TEST(TypedReplies, StatusFieldsByName)
{
    ASSERT_EQ(kStatus.size(), 38u);
    // readStatusReply accepts both the full 38 bytes and the first 33, which end at the split
    // flag. answersCommand refuses the 33-byte form, as a ReplyCheck case shows.
    for (const std::string& text : {kStatus, kStatus.substr(0, 33)}) {
        const auto s = readStatusReply(text, ts850());
        ASSERT_TRUE(s) << text;
        EXPECT_EQ(s->frequencyHz, 7074000);
        EXPECT_EQ(s->frequencyText(), "00007074000");
        EXPECT_EQ(s->offsetHz, -120);
        EXPECT_TRUE(s->rit);
        EXPECT_FALSE(s->xit);
        EXPECT_EQ(s->channelField, " 25");
        EXPECT_EQ(s->channel, 25);
        EXPECT_FALSE(s->transmitting);
        EXPECT_EQ(s->mode, '6');
        EXPECT_EQ(s->function, '2');
        EXPECT_FALSE(s->scan);
        EXPECT_TRUE(s->split);
    }
    // Bytes 25 and 26 make the channel field "205", which the TS-940S model reads as channel 25.
    const auto banked = readStatusReply(with(with(kStatus, 25, '2'), 26, '0'), ts940());
    ASSERT_TRUE(banked);
    EXPECT_EQ(banked->channel, 25);
}

TEST(TypedReplies, MemoryFieldsByName)
{
    ASSERT_EQ(kMemory.size(), 24u);
    const auto m = readMemoryReply(kMemory, ts850());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->side, '1');
    EXPECT_EQ(m->channelField, " 25");
    EXPECT_EQ(m->channel, 25);
    EXPECT_EQ(m->frequency, "00014250000");
    EXPECT_EQ(m->mode, '3');
    EXPECT_EQ(m->flag, '1');
    // Here the side is "0" and the channel field is "205" in the TS-940S form, read again as
    // channel 25.
    EXPECT_EQ(readMemoryReply("MR0205" "00007040000" "30    ;", ts940())->channel, 25);
}

TEST(TypedReplies, MalformedStatusRepliesAreRefused)
{
    struct Case {
        std::string reply;
        const char* why;
    };
    // Byte positions used below: frequency at 2-12, signed offset at 18-22, RIT at 23, channel at
    // 25-27, TX at 28, mode at 29, function at 30, split at 32, and ";" at 37.
    const Case bad[] = {
        {"", "no answer"},
        {"?;", "refused"},
        {"IF0001425000", "cut short"},
        {kStatus.substr(0, 37), "cut short of its ';'"},
        {kStatus.substr(0, 32), "one short of the kept part"},
        {kStatus.substr(0, 37) + "X", "';' replaced"},
        {kStatus + "IF", "over-long"},
        {"ID009;" + kStatus.substr(0, 32), "junk before it"},
        {with(kStatus, 1, 'D'), "other letters"},
        {with(kStatus, 1, 'f'), "lower-case letters"},
        {with(kStatus, 7, 'x'), "non-digit in the frequency"},
        {with(kStatus, 18, '*'), "no sign on the offset"},
        {with(kStatus, 20, ' '), "blank in the offset"},
        {with(kStatus, 23, '2'), "RIT neither 0 nor 1"},
        {with(kStatus, 26, 'A'), "letter in the channel"},
        {with(kStatus, 28, '?'), "TX neither 0 nor 1"},
        {with(kStatus, 29, ' '), "no mode digit"},
        {with(kStatus, 30, '3'), "function beyond memory"},
        {with(kStatus, 32, '7'), "split neither 0 nor 1"},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(readStatusReply(c.reply, ts850())) << c.why;
        // "?;" is left out because a refusal does answer IF;. Every other malformed reply must
        // fail both checks.
        EXPECT_FALSE(answersCommand(ts850(), "IF;", c.reply) && c.reply != "?;") << c.why;
    }
    // kStatus has a blank at byte 25, which the TS-940S model refuses.
    EXPECT_FALSE(readStatusReply(kStatus, ts940())) << "a blank bank on the TS-940S";
}

TEST(TypedReplies, MalformedMemoryRepliesAreRefused)
{
    struct Case {
        std::string reply;
        const char* why;
    };
    // Byte positions used below: side at 2, channel at 3-5, frequency at 6-16, mode at 17, flag at
    // 18, and ";" at 23.
    const Case bad[] = {
        {"", "no answer"},
        {"MR0 2300", "cut short, no ';'"},
        {kMemory.substr(0, 23), "missing ';'"},
        {kMemory + ";", "over-long"},
        {"IF" + kMemory.substr(2), "other letters"},
        {with(kMemory, 2, '2'), "side neither 0 nor 1"},
        {with(kMemory, 4, 'x'), "letter in the channel"},
        {with(kMemory, 10, ' '), "blank in the frequency"},
        {with(kMemory, 17, '-'), "no mode digit"},
        {with(kMemory, 18, 'F'), "no flag digit"},
    };
    for (const Case& c : bad)
        EXPECT_FALSE(readMemoryReply(c.reply, ts850())) << c.why;
}

TEST(ReplyCheck, EachQueryTakesOnlyItsOwnWellFormedAnswer)
{
    struct Case {
        const char* command;
        std::string reply;
        bool answers;
        const char* why;
    };
    // Command letters match in either case. The whole fixed-width reply must be right, and for MR
    // the side and channel must match the query too. "?;" answers any checked query. The start-up
    // probe ";" is answered only by "?;".
    const Case cases[] = {
        {"IF;", kStatus, true, "status"},
        {"IF;", kStatus.substr(0, 33), false, "the link checks the whole reply"},
        {"ID;", "ID009;", true, "identity"},
        {"ID;", "ID09;", false, "identity one digit short"},
        {"ID;", "IDx09;", false, "identity non-digit"},
        {"FA;", "FA00014250000;", true, "VFO A"},
        {"FA;", "FB00014250000;", false, "VFO B's answer to VFO A"},
        {"FB;", "FB0001425000;", false, "VFO B short"},
        {"fa;", "FA00014250000;", true, "asked in lower case"},
        {"AI;", "AI1;", true, "auto-information"},
        {"FL;", "FL007007;", true, "filters"},
        {"mr1 25;", kMemory, true, "memory: same side and channel"},
        {"mr0 25;", kMemory, false, "memory: other side"},
        {"mr1 24;", kMemory, false, "memory: a late reply for the channel before"},
        {"FA;", "?;", true, "a refusal is an answer"},
        {";", "?;", true, "the start-up probe"},
        {";", "ID009;", false, "the start-up probe answered otherwise"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(checksReply(ts850(), c.command)) << c.why;
        EXPECT_EQ(answersCommand(ts850(), c.command, c.reply), c.answers) << c.why;
    }
    // Set commands carrying a value, empty input and commands a model lacks are not checked. CK1;
    // is checked for the R5000 model but not for the TS-850S.
    for (const char* unchecked : {"fa00014250000;", "ai0;", "", "CK1;", "xk;"})
        EXPECT_FALSE(checksReply(ts850(), unchecked)) << unchecked << ": set commands and what the model lacks";
    EXPECT_TRUE(checksReply(radioModelFor(model::R5000), "CK1;"));
}

TEST(ReplyCheck, NoiseAroundAWholeAnswerIsDroppedASecondReplyIsNot)
{
    struct Case {
        const char* command;
        std::string bytes;
        std::optional<std::string> answer;
        const char* why;
    };
    // Leading junk, the tail of an abandoned reply and unsolicited status reports are skipped, and
    // trailing junk is cut. A second whole answer, or another reply begun after the answer, gives
    // nothing. A refusal is taken only when it stands alone.
    const Case cases[] = {
        {"mr1 25;", kMemory, kMemory, "the answer alone"},
        {"mr1 25;", "#k" + kMemory, kMemory, "junk before it"},
        {"mr1 25;", kStatus + kMemory, kMemory, "the radio's own status report before it"},
        {"mr1 25;", "0    ;" + kMemory, kMemory, "the tail of a reply given up on"},
        {"mr1 25;", kMemory + kMemory, std::nullopt, "an earlier whole answer before it"},
        {"IF;", kStatus + kStatus, std::nullopt, "a status report before the status reply"},
        {"mr1 25;", kMemory + "**", kMemory, "over-long: the tail is dropped"},
        {"mr1 25;", kMemory + "MR1 2", std::nullopt, "another reply begun behind it"},
        {"IF;", kStatus + "****", kStatus, "an over-long status reply"},
        {"FA;", "x?;", std::nullopt, "a refusal after noise"},
        {";", "x?;", std::nullopt, "the probe's refusal after noise"},
    };
    for (const Case& c : cases) {
        const auto got = answerIn(ts850(), c.command, c.bytes);
        // The result is turned into an owned string so it can be compared with the expected
        // optional.
        EXPECT_EQ(got ? std::optional<std::string>(std::string(*got)) : std::nullopt, c.answer) << c.why;
    }
}
