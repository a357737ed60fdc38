/*
 * Checks how the simulated Radio answers and obeys its text commands across models. It covers the
 * ID and status report each model gives, upper-case replies to queries sent in any case, which
 * commands each model accepts, input split over writes, offset steps, model-specific channel and
 * VFO rules, and auto-information reports. Tests set RadioState fields directly to arrange a
 * situation, then feed commands and compare the exact reply strings; a fresh Radio per case keeps
 * one command's effect out of the next.
 */
#include "radiosim/radio.h"

#include <gtest/gtest.h>

#include <string>

using ravtune::radiosim::Radio;

namespace {

struct ModelCase {
    int model;
    const char* id;
    const char* channelField;  // channel 25 as the model writes it
    const char* statusTail;    // positions 34-37 of the status report
};

// Model 0 identifies as "ID099;", and only model 9 fills the status tail with digits.
constexpr ModelCase kModels[] = {
    {3, "ID003;", "205", "    "}, {4, "ID004;", " 25", "    "}, {5, "ID005;", " 25", "    "},
    {6, "ID006;", " 25", "    "}, {9, "ID009;", " 25", "0000"}, {0, "ID099;", " 25", "    "},
};

class RadioReplies : public testing::TestWithParam<ModelCase> {};

TEST_P(RadioReplies, IdentifiesItsModel)
{
    Radio radio(GetParam().model);
    EXPECT_EQ(radio.feed("ID;"), GetParam().id);
}

TEST_P(RadioReplies, StatusReportHasTheFieldsAtTheirPositions)
{
    Radio radio(GetParam().model);
    auto& s = radio.state();
    s.channel = 25;
    s.memories[25].frequencyHz = 7'050'000;
    s.memories[25].mode = '1';
    s.function = 2;
    s.mode = '3';  // the VFO's; the channel's own mode is reported
    s.offsetHz = -120;
    s.ritOn = true;
    s.split = true;
    // Zero-based: frequency at 2-12, taken from channel 25 because function is 2; blanks at 13-17;
    // the signed offset "-0120" at 18-22; RIT '1' at 23 and XIT '0' at 24; the channel field at
    // 25-27; '0' at 28; the channel's mode '1' at 29 rather than the VFO's '3'; function '2' at
    // 30; '0' at 31; split '1' at 32; the model's tail at 33-36 and ';' at 37, 38 bytes in all.
    const std::string expected = std::string("IF00007050000     -012010") + GetParam().channelField + "012" + "01"
                                 + GetParam().statusTail + ";";
    const std::string report = radio.feed("IF;");
    EXPECT_EQ(report, expected);
    EXPECT_EQ(report.size(), 38u);
}

TEST_P(RadioReplies, QueriesAnswerInUpperCase)
{
    Radio radio(GetParam().model);
    auto& s = radio.state();
    s.vfoAHz = 14'250'000;
    s.vfoBHz = 21'000'500;
    s.autoInfo = false;
    s.power = true;
    s.antenna = 2;
    // Each clock is hours, minutes and seconds, reported as two digits each after CK1 or CK2, as
    // the CK queries below expect.
    s.clocks[0] = {7, 5, 9};
    s.clocks[1] = {23, 59, 0};
    s.mode = '5';
    EXPECT_EQ(radio.feed("fa;"), "FA00014250000;");
    EXPECT_EQ(radio.feed("FB;"), "FB00021000500;");
    EXPECT_EQ(radio.feed("ai;"), "AI0;");
    EXPECT_EQ(radio.feed("md;"), "MD5;");
    // Only the model that has the command answers it.
    const int model = GetParam().model;
    EXPECT_EQ(radio.feed("Ps;"), "PS1;");  // every one of these models has it
    EXPECT_EQ(radio.feed("AN;"), model == 5 ? "AN2;" : "?;");
    EXPECT_EQ(radio.feed("CK1;"), model == 5 ? "CK1070509;" : "?;");
    EXPECT_EQ(radio.feed("ck2;"), model == 5 ? "CK2235900;" : "?;");
    // A fresh model 9 reports its filter setting as 007007 without any set.
    EXPECT_EQ(radio.feed("FL;"), model == 9 ? "FL007007;" : "?;");
}

TEST_P(RadioReplies, ChannelFieldFollowsTheModel)
{
    Radio radio(GetParam().model);
    // Model 3's "205" and the others' " 25" must both select channel 25 and come back unchanged in
    // the status field.
    radio.feed(std::string("mc") + GetParam().channelField + ";");
    EXPECT_EQ(radio.state().channel, 25);
    EXPECT_EQ(radio.statusReport().substr(25, 3), GetParam().channelField);
}

INSTANTIATE_TEST_SUITE_P(EachModel, RadioReplies, testing::ValuesIn(kModels),
                         [](const testing::TestParamInfo<ModelCase>& param) {
                             return "model" + std::to_string(param.param.model);
                         });

TEST(RadioInput, SetCommandsInAnyCaseChangeStateAndAnswerNothing)
{
    Radio radio(9);
    EXPECT_EQ(radio.feed("fa00014085000;Fb00003500000;fn1;md6;sp1;rt1;xt1;tx;lo1;"), "");
    const auto& s = radio.state();
    EXPECT_EQ(s.vfoAHz, 14'085'000);
    EXPECT_EQ(s.vfoBHz, 3'500'000);
    EXPECT_EQ(s.function, 1);
    EXPECT_EQ(s.mode, '6');
    EXPECT_TRUE(s.split && s.ritOn && s.xitOn && s.transmit && s.lock);
    // "lo;" with no digit clears the lock, just as "rx;" ends transmit.
    EXPECT_EQ(radio.feed("rx;lo;"), "");
    EXPECT_FALSE(s.transmit || s.lock);
    Radio r5000(5);
    EXPECT_EQ(r5000.feed("An2;ps0;"), "");
    EXPECT_EQ(r5000.state().antenna, 2);
    EXPECT_FALSE(r5000.state().power);
}

// Each model takes the commands it has and answers "?;" to the rest, so a command sent
// to the wrong model shows. A row: the model and, for each command, "+" taken, "-" refused.
TEST(RadioInput, EachModelRefusesWhatItLacks)
{
    // Commands, each sent in a form its models take.
    const char* const commands[] = {"PS1;", "AN1;",  "CK1;", "FL007007;", "SH01;", "SL01;", "VB01;", "FN1;",
                                    "SP0;", "FR0;", "FT0;", "TX;",  "RX;", "XT0;", "AI;"};
    const struct {
        int model;
        const char* taken;  // in the order of the commands above
    } rows[] = {
        {3, "+---+++++--++++"},  {4, "+------++--++++"},  {5, "+++----+------+"},  {6, "+------++--++-+"},
        {9, "+--+---++++++++"},  {0, "+------++--++++"},  {10, "---+-----+++++-"}, {11, "---+-----+++++-"},
        {13, "-------++--++-+"}, {15, "++-------++++++"}, {8, "---+-----+++++-"},  {12, "---+-----+++++-"},
        {17, "++--++---++++++"}, {18, "++--++---++++++"}, {19, "++--++---++++++"}, {20, "++--++---++++++"},
        {21, "++--++---++++++"}, {23, "++--++---++++++"},
    };
    for (const auto& row : rows) {
        std::string got;
        for (const char* command : commands) {
            Radio radio(row.model);
            // Any reply other than "?;" counts as taken, including the empty reply of a set; a
            // fresh radio per command keeps "TX;" from affecting "RX;".
            got += radio.feed(command) == "?;" ? '-' : '+';
        }
        EXPECT_EQ(got, row.taken) << "model " << row.model;
    }
}

TEST(RadioInput, SeveralCommandsPartialWritesAndNuls)
{
    Radio radio(9);
    radio.state().vfoAHz = 1'000'000;
    // Two queries in one write with NULs between, the third split over two writes.
    EXPECT_EQ(radio.feed(std::string("ID;\0\0fa;\0I", 10)), "ID009;FA00001000000;");
    EXPECT_EQ(radio.feed(std::string("d;\0", 3)), "ID009;");
}

TEST(RadioInput, OffsetStepsAndClear)
{
    Radio radio(4);
    // Three steps up and one down leave two 10 Hz steps, 20, shown signed as "+0020" at index 18.
    radio.feed("ru;ru;ru;rd;");
    EXPECT_EQ(radio.state().offsetHz, 20);
    EXPECT_EQ(radio.statusReport().substr(18, 5), "+0020");
    radio.feed("RC;");
    EXPECT_EQ(radio.state().offsetHz, 0);
    // At 9990 a further step up is ignored rather than passing four digits.
    radio.state().offsetHz = 9990;
    radio.feed("ru;");
    EXPECT_EQ(radio.state().offsetHz, 9990);
}

TEST(RadioInput, FilterValuesAndClocks)
{
    Radio radio(3);
    Radio ts850(9);
    EXPECT_EQ(ts850.feed("FL002002;FL;"), "FL002002;");
    radio.feed("SH07;SL12;VB00;");
    EXPECT_EQ(radio.state().hiCut, 7);
    EXPECT_EQ(radio.state().loCut, 12);
    EXPECT_EQ(radio.state().passband, 0);
    Radio r5000(5);
    // Clock 1 is set with blank seconds, which read back as "00".
    EXPECT_EQ(r5000.feed("ck10705  ;ck2235930;"), "");
    EXPECT_EQ(r5000.feed("CK1;CK2;"), "CK1070500;CK2235930;");
}

TEST(RadioInput, RefusesUnknownAndMalformedCommands)
{
    const struct {
        int model;
        const char* command;
    } cases[] = {
        {9, ";"},            {9, "X;"},           {9, "ZZ;"},            {9, "fa1425;"},  {9, "fa0001425000x;"},
        {9, "fn3;"},         {9, "md8;"},         {3, "md7;"},           {6, "md6;"},     {4, "md9;"},
        {3, "mc 25;"},       {3, "mc405;"},       {6, "mc 31;"},         {9, "mcx25;"},   {9, "sp2;"},
        {9, "IF1;"},         {5, "tx;"},          {5, "xt1;"},           {9, "ck3;"},     {9, "ck12561  ;"},
        {9, "SH7;"},         {9, "FL00200;"},         {9, "an3;"},         {9, "mr2 25;"},        {9, "mr0 25"},   {9, "ai3;"},
        {3, "fr1;"},         {4, "FT1;"},         {6, "fr;"},            {5, "ft;"},      {0, "fr0;"},     {9, "fr3;"},
        {9, "ft12;"},        {3, "mc 15;"},       {3, "mc 0x;"},
    };
    for (const auto& c : cases) {
        Radio radio(c.model);
        const std::string command = c.command;
        // A command missing its ";" gets no answer until one arrives.
        const std::string expected = command.back() == ';' ? "?;" : "";
        EXPECT_EQ(radio.feed(command), expected) << c.model << " " << command;
    }
}

// The TS-850S chooses the receive VFO with "FR" (which also transmits there) and the
// transmit VFO with "FT"; different ones make it work split.
TEST(RadioInput, ReceiveAndTransmitVfoOnTheTs850s)
{
    const struct {
        const char* commands;
        int function;
        bool split;
        const char* replies;  // to "FR;FT;"
    } cases[] = {
        {"FR1;", 1, false, "FR1;FT1;"},
        {"fr0;ft1;", 0, true, "FR0;FT1;"},
        {"FR0;FT1;FR1;", 1, false, "FR1;FT1;"},  // choosing the receive VFO ends split
        {"FR1;FT0;", 1, true, "FR1;FT0;"},
        {"FR0;FT1;FT0;", 0, false, "FR0;FT0;"},
        {"FR2;", 2, false, "FR2;FT2;"},
        {"FN1;SP1;", 1, true, "FR1;FT0;"},
    };
    for (const auto& c : cases) {
        Radio radio(9);
        // Cleared first so each case starts unsplit; in the status, index 30 holds the function
        // digit and 32 the split flag.
        radio.state().split = false;
        EXPECT_EQ(radio.feed(c.commands), "") << c.commands;
        EXPECT_EQ(radio.state().function, c.function) << c.commands;
        EXPECT_EQ(radio.state().split, c.split) << c.commands;
        EXPECT_EQ(radio.feed("FR;FT;"), c.replies) << c.commands;
        const std::string report = radio.statusReport();
        EXPECT_EQ(report[30], static_cast<char>('0' + c.function)) << c.commands;
        EXPECT_EQ(report[32], c.split ? '1' : '0') << c.commands;
    }
}

// The TS-940S numbers its channels in banks of ten: "205" is bank 2, channel 5. A blank
// bank, as other software sends it, is the bank the radio is on.
TEST(RadioInput, Ts940sBlankBankIsTheCurrentOne)
{
    Radio radio(3);
    radio.state().memories[27].frequencyHz = 7'050'000;
    radio.state().memories[27].mode = '1';
    EXPECT_EQ(radio.feed("mc205;"), "");
    EXPECT_EQ(radio.state().channel, 25);
    EXPECT_EQ(radio.feed("MC 07;"), "");
    EXPECT_EQ(radio.state().channel, 27);
    EXPECT_EQ(radio.statusReport().substr(25, 3), "207");
    // A blank bank reads back in full as "207", followed by the eleven frequency digits, mode '1'
    // and flag '0'.
    EXPECT_EQ(radio.feed("mr0 07;"), "MR0207000070500001" "0    ;");
    EXPECT_EQ(radio.feed("MC 09;MC 00;"), "");
    EXPECT_EQ(radio.state().channel, 20);
    // " 10" asks for a channel 10 in the bank, which does not exist: refused, and the channel is
    // unchanged.
    EXPECT_EQ(radio.feed("mc 10;"), "?;");
    EXPECT_EQ(radio.state().channel, 20);
}

TEST(RadioInput, RunawayInputWithoutSemicolonIsRefusedOnce)
{
    Radio radio(9);
    // 500 bytes with no ";" get no reply; the next ";" ends them as one refused command, answered
    // once before ID.
    EXPECT_EQ(radio.feed(std::string(500, 'A')), "");
    EXPECT_EQ(radio.feed(";ID;"), "?;ID009;");
}

TEST(RadioAutoInformation, ReportsChangesOnlyWhileOn)
{
    Radio radio(9);
    EXPECT_EQ(radio.feed("fa00014000000;"), "");
    EXPECT_EQ(radio.feed("AI1;"), "");
    // With AI on, a change to a reported field is answered by a full 38-byte status report.
    const std::string changed = radio.feed("fa00014001000;");
    ASSERT_EQ(changed.size(), 38u);
    EXPECT_EQ(changed.substr(0, 13), "IF00014001000");
    EXPECT_EQ(radio.feed("md3;").substr(29, 1), "3");
    EXPECT_EQ(radio.feed("md3;"), "");        // nothing changed
    EXPECT_EQ(radio.feed("fl002002;"), "");   // not part of the report
    EXPECT_EQ(radio.feed("AI;"), "AI1;");
    EXPECT_EQ(radio.feed("fn1;").substr(30, 1), "1");
    // AI off in the same feed stops the report for the frequency change that follows it.
    EXPECT_EQ(radio.feed("ai0;fa00007000000;"), "");
}

}  // namespace
