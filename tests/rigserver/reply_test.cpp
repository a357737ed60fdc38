// Reply forms, byte for byte as Debian's rigctld 4.5 writes them.
#include "rigserver/reply.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// One answer per request: what rigctld 4.5.4 (-m 2009 on the stand-in TS-850S) answers
// with one line for each of these lines, Ravtune answers with one line too, and what
// follows the command's arguments on the line is the next command. A command of
// Hamlib's that these radios are not asked takes the arguments rigctld reads for it; a
// word that names no command takes the rest of its line.
TEST(ReplyForm, EveryRequestGetsOneAnswer)
{
    struct Case {
        const char* line;
        const char* rigctld;  // rigctld's answer, for the record
        std::string bytes;    // Ravtune's
    };
    const Case cases[] = {
        {"l RFPOWER", "RPRT -1\n", "RPRT -4\n"},
        {"+l RFPOWER", "get_level: RFPOWER\nRPRT -1\n", "get_level: RFPOWER\nRPRT -4\n"},
        {"L RFPOWER 0.5", "RPRT -11\n", "RPRT -4\n"},
        {"\\set_vfo_opt 1", "RPRT -11\n", "RPRT -4\n"},
        {"+\\set_vfo_opt 1", "set_vfo_opt: 1\nRPRT -11\n", "set_vfo_opt: 1\nRPRT -4\n"},
        {"U NB 1", "RPRT -11\n", "RPRT -4\n"},
        {"u NB", "RPRT -1\n", "RPRT -4\n"},
        {"y 1 2", "RPRT -11\n", "RPRT -4\n"},  // the antenna and its option
        {"\\nonsense a b", "RPRT -18\n", "RPRT -4\n"},
        {"l RFPOWER f", "RPRT -1\n14074000\n", "RPRT -4\n14074000\n"},
        {"L RFPOWER 0.5 f", "RPRT -11\n14074000\n", "RPRT -4\n14074000\n"},
        {"F abc", "RPRT -1\n", "RPRT -1\n"},
    };
    Answer freq;
    freq.values.emplace_back("Frequency", "14074000");
    for (const Case& c : cases) {
        std::string out;
        for (const Request& r : parseCommands(c.line))
            out += formatReply(r, r.verb == Verb::GetFreq ? freq : Answer::failed(r.error));
        EXPECT_EQ(out, c.bytes) << c.line;
        const auto lines = [](std::string_view s) { return std::count(s.begin(), s.end(), '\n'); };
        EXPECT_EQ(lines(out), lines(c.rigctld)) << c.line << ": as many lines as rigctld's";
    }
}

// The answers rigctld 4.5 added, in its forms: the value lines, and the extended form
// with what the command was given and each value's label.
TEST(ReplyForm, InformationCommandsInRigctldsForms)
{
    Answer vfoInfo;
    vfoInfo.values = {{"Freq", "14200000"}, {"Mode", "USB"}, {"Width", "2400"}, {"Split", "0"}, {"SatMode", "0"}};
    Answer list;
    list.values = {{"VFOs", "VFOA VFOB MEM"}};
    Answer info;
    info.block = "VFO=VFOA Freq=14200000 Mode=USB Width=2400 RX=1 TX=1\nCRC=0x0\n\n";
    Answer modes;
    modes.values = {{"Modes", "USB LSB"}};
    modes.block = "Bandwidths:\n\tUSB\tNormal: 2.4000 kHz,\tNarrow: 0.0 Hz,\tWide: 0.0 Hz\n";
    const Case cases[] = {
        {"\\get_vfo_info VFOA", vfoInfo, "14200000\nUSB\n2400\n0\n0\n"},
        {"+\\get_vfo_info VFOA", vfoInfo,
         "get_vfo_info: VFOA\nFreq: 14200000\nMode: USB\nWidth: 2400\nSplit: 0\nSatMode: 0\nRPRT 0\n"},
        {";\\get_vfo_info VFOA", vfoInfo,
         "get_vfo_info: VFOA;Freq: 14200000;Mode: USB;Width: 2400;Split: 0;SatMode: 0;RPRT 0\n"},
        {"\\get_vfo_info", Answer::failed(rprt::Invalid), "RPRT -1\n"},
        {"\\get_vfo_list", list, "VFOA VFOB MEM\n"},
        {"+\\get_vfo_list", list, "get_vfo_list:\nVFOs: VFOA VFOB MEM\nRPRT 0\n"},
        {"\\get_rig_info", info, "VFO=VFOA Freq=14200000 Mode=USB Width=2400 RX=1 TX=1\nCRC=0x0\n\n"},
        {"+\\get_rig_info", info, "get_rig_info:\nVFO=VFOA Freq=14200000 Mode=USB Width=2400 RX=1 TX=1\nCRC=0x0\n\nRPRT 0\n"},
        {"\\get_modes", modes, "USB LSB\nBandwidths:\n\tUSB\tNormal: 2.4000 kHz,\tNarrow: 0.0 Hz,\tWide: 0.0 Hz\n"},
        {"+\\get_modes", modes,
         "get_modes:\nModes: USB LSB\nBandwidths:\n\tUSB\tNormal: 2.4000 kHz,\tNarrow: 0.0 Hz,\tWide: 0.0 Hz\nRPRT 0\n"},
    };
    for (const Case& c : cases) {
        const auto r = parseLine(c.line);
        ASSERT_TRUE(r.has_value()) << c.line;
        EXPECT_EQ(formatReply(*r, c.answer), c.bytes) << c.line;
    }
}
