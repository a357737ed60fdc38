// Reply forms, byte for byte as Debian's rigctld 4.5 writes them.
#include "rigserver/reply.h"

#include <gtest/gtest.h>

using namespace ravtune::rigserver;

namespace {
Answer values(std::initializer_list<std::pair<std::string_view, std::string>> v)
{
    Answer a;
    a.values.assign(v.begin(), v.end());
    return a;
}

struct Case {
    const char* line;
    Answer answer;
    const char* bytes;
};
}  // namespace

TEST(ReplyForm, PlainAndExtendedFormsMatchRigctld)
{
    const Answer freq = values({{"Frequency", "14074000"}});
    const Answer mode = values({{"Mode", "USB"}, {"Passband", "2400"}});
    const Answer split = values({{"Split", "1"}, {"TX VFO", "VFOB"}});
    const Case cases[] = {
        {"f", freq, "14074000\n"},
        {"+f", freq, "get_freq:\nFrequency: 14074000\nRPRT 0\n"},
        {";f", freq, "get_freq:;Frequency: 14074000;RPRT 0\n"},
        {"|\\get_freq", freq, "get_freq:|Frequency: 14074000|RPRT 0\n"},
        {"m", mode, "USB\n2400\n"},
        {",m", mode, "get_mode:,Mode: USB,Passband: 2400,RPRT 0\n"},
        {"+s", split, "get_split_vfo:\nSplit: 1\nTX VFO: VFOB\nRPRT 0\n"},
        {"F 7000000", {}, "RPRT 0\n"},
        {"+F 7000000", {}, "set_freq: 7000000\nRPRT 0\n"},
        {";M USB 2400", {}, "set_mode: USB 2400;RPRT 0\n"},
        {"T 1", Answer::failed(rprt::Unavailable), "RPRT -11\n"},
        {";T 1", Answer::failed(rprt::Unavailable), "set_ptt: 1;RPRT -11\n"},
        {"t", Answer::failed(rprt::Timeout), "RPRT -5\n"},
        {"+t", Answer::failed(rprt::Timeout), "get_ptt:\nRPRT -5\n"},
        {"\\chk_vfo", {}, "0\n"},
        {"+\\chk_vfo", {}, "ChkVFO: 0\n"},
        {";\\chk_vfo", {}, "ChkVFO: 0\n\n"},
        {"q", {}, "RPRT 0\n"},
        {"fm", {}, "RPRT -4\n"},
    };
    for (const Case& c : cases) {
        const auto r = parseLine(c.line);
        ASSERT_TRUE(r.has_value()) << c.line;
        EXPECT_EQ(formatReply(*r, c.answer), c.bytes) << c.line;
    }
}

// A check given arguments it does not take is an error, and an error always ends in its
// RPRT line (the fuzz property); before, it answered "0" as if all was well.
TEST(ReplyForm, ARefusedCheckEndsInItsErrorLine)
{
    for (const char* line : {"\\chk_vfo F 7074000", "+\\chk_vfo x"}) {
        const auto r = parseLine(line);
        ASSERT_TRUE(r.has_value()) << line;
        ASSERT_NE(r->error, 0) << line;
        EXPECT_EQ(formatReply(*r, Answer::failed(r->error)), "RPRT -1\n") << line;
    }
}
