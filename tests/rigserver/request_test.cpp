// The rigctld line parser: what each line becomes, and which lines are refused before
// anything could reach the radio.
#include "rigserver/request.h"

#include <gtest/gtest.h>

using namespace ravtune::rigserver;

namespace {
// One table row: the text handed to parseLine and the verb, separator and error code the parsed
// request must hold. `why` is streamed into each failing expectation so the row can be found.
struct Case {
    const char* line;
    Verb verb;
    // Plain commands give '\0'. A leading '+' gives '\n', and a leading ';', '|' or ',' gives that
    // character itself.
    char separator;
    // 0 lets the request go ahead; otherwise an rprt code. It is set independently of the verb, so
    // "w ..." keeps SendCmd yet gets rprt::Unavailable.
    int error;
    const char* why;
};
}  // namespace

// Each row goes through parseLine on its own, so whatever follows a row's first command is never
// looked at here. A refused row still carries the verb its letter named, e.g. "F" alone is SetFreq
// with rprt::Invalid. Only a name that matches nothing gives Verb::Unknown with
// rprt::NotImplemented.
TEST(RequestParser, TakesEveryFormAndRefusesMalformedArguments)
{
    const Case cases[] = {
        {"f", Verb::GetFreq, '\0', 0, "short get"},
        {"f\r", Verb::GetFreq, '\0', 0, "CR LF line end"},
        {"  m", Verb::GetMode, '\0', 0, "leading blanks"},
        {"\\get_freq", Verb::GetFreq, '\0', 0, "long name"},
        {"+f", Verb::GetFreq, '\n', 0, "extended, newline separated"},
        {";\\get_mode", Verb::GetMode, ';', 0, "extended with ;"},
        {"|v", Verb::GetVfo, '|', 0, "extended with |"},
        {",s", Verb::GetSplitVfo, ',', 0, "extended with ,"},
        {"F 14074000", Verb::SetFreq, '\0', 0, "whole Hz"},
        {"F 14074000.000000", Verb::SetFreq, '\0', 0, "as Hamlib's client writes it"},
        {"F 14.074e6", Verb::SetFreq, '\0', 0, "exponent"},
        {"F", Verb::SetFreq, '\0', rprt::Invalid, "argument missing"},
        {"F 14074000 7", Verb::SetFreq, '\0', rprt::Invalid, "one argument too many"},
        {"F 14O74000", Verb::SetFreq, '\0', rprt::Invalid, "letter in the number"},
        {"F nan", Verb::SetFreq, '\0', rprt::Invalid, "not a number"},
        {"F 1e300", Verb::SetFreq, '\0', rprt::Invalid, "out of any range"},
        {"M USB 2400", Verb::SetMode, '\0', 0, "mode and passband"},
        {"M CWN", Verb::SetMode, '\0', 0, "passband left out"},
        {"M usb 0", Verb::SetMode, '\0', rprt::Invalid, "mode names are upper case"},
        {"M PKTUSB -1", Verb::SetMode, '\0', 0, "WSJT-X's data mode: USB, or USB with data on"},
        {"M PKTFM 0", Verb::SetMode, '\0', 0, "packet FM"},
        {"M WFM 0", Verb::SetMode, '\0', rprt::Invalid, "a mode no Kenwood of these has"},
        {"M USB wide", Verb::SetMode, '\0', rprt::Invalid, "passband not a number"},
        {"V VFOB", Verb::SetVfo, '\0', 0, "VFO B"},
        {"V Sub", Verb::SetVfo, '\0', 0, "Hamlib's other name for it"},
        {"V VFOZ", Verb::SetVfo, '\0', rprt::Invalid, "no such VFO"},
        {"T 1", Verb::SetPtt, '\0', 0, "transmit"},
        {"T 4", Verb::SetPtt, '\0', rprt::Invalid, "no such PTT state"},
        {"S 1 VFOB", Verb::SetSplitVfo, '\0', 0, "split on"},
        {"S 2 VFOB", Verb::SetSplitVfo, '\0', rprt::Invalid, "split is 0 or 1"},
        {"J -120", Verb::SetRit, '\0', 0, "negative offset"},
        {"\\set_powerstat 0", Verb::SetPowerstat, '\0', 0, "power off (refused later)"},
        {"w FA00014074000;", Verb::SendCmd, '\0', rprt::Unavailable, "raw commands are refused"},
        {"\\send_cmd ID;", Verb::SendCmd, '\0', rprt::Unavailable, "long form too"},
        {"fm", Verb::Unknown, '\0', rprt::NotImplemented, "two letters run together"},
        {"\\get_freqq", Verb::Unknown, '\0', rprt::NotImplemented, "unknown long name"},
        {"\x01\xff\x80", Verb::Unknown, '\0', rprt::NotImplemented, "binary"},
        {"+", Verb::Unknown, '\n', rprt::NotImplemented, "separator alone"},
        {"q 1", Verb::Quit, '\0', 0, "quit, whatever follows it"},
    };
    // Every row is non-blank, so each must parse to a request. The ASSERT ends the test at the
    // first row that does not, before `r->` would read an empty optional.
    for (const Case& c : cases) {
        const auto r = parseLine(c.line);
        ASSERT_TRUE(r.has_value()) << c.why;
        EXPECT_EQ(r->verb, c.verb) << c.why;
        EXPECT_EQ(r->separator, c.separator) << c.why;
        EXPECT_EQ(r->error, c.error) << c.why;
    }
}

TEST(RequestParser, ValuesAreCheckedAndKept)
{
    // The ".4" Hz does not survive into the whole-Hz value, and "14.0745e6" becomes 14 074 500 Hz.
    EXPECT_EQ(parseLine("F 14074000.4")->hz, 14'074'000);
    EXPECT_EQ(parseLine("F 14.0745e6")->hz, 14'074'500);
    // The RIT offset keeps its sign, and "T 3" keeps its flag value as given.
    EXPECT_EQ(parseLine("J -120")->hz, -120);
    EXPECT_EQ(parseLine("M RTTYR 0")->mode, "RTTYR");
    EXPECT_EQ(parseLine("V MEM")->vfo, Vfo::Memory);
    EXPECT_EQ(parseLine("S 1 VFOA")->vfo, Vfo::A);
    EXPECT_EQ(parseLine("T 3")->flag, 3);
    // args holds only the argument: no verb letter, no '+', and the doubled blank before it does
    // not produce an empty entry.
    EXPECT_EQ(parseLine("+F  7000000")->args, std::vector<std::string>{"7000000"});
}

TEST(RequestParser, BlankLinesAskNothingAndLongLinesAreRefusedWhole)
{
    // A blank or whitespace-only line, even a lone CR, yields no request at all, so nothing is
    // answered.
    EXPECT_FALSE(parseLine("").has_value());
    EXPECT_FALSE(parseLine(" \t\r").has_value());

    std::string atLimit = "F 7000000";
    // Padded with blanks to exactly kMaxLine characters. The trailing blanks do not count as
    // arguments, so the line parses as a plain set.
    atLimit.resize(kMaxLine, ' ');
    EXPECT_EQ(parseLine(atLimit)->error, 0);
    // One character past the cap: the whole line is refused as Invalid with verb Unknown, whatever
    // command it starts with.
    const std::string over = atLimit + " ";
    EXPECT_EQ(parseLine(over)->error, rprt::Invalid);
    EXPECT_EQ(parseLine(over)->verb, Verb::Unknown);
}

// rigctld reads a command's arguments, then takes what follows on the line as the next
// command: "\chk_vfo F 7074000" is a check and a set (Hamlib's rigctld 4.5 answers
// "0" and "RPRT 0").
TEST(RequestParser, SeveralCommandsOnOneLineAreTakenInTurn)
{
    // Expected commands for one line, with verbs[i] paired to errors[i] in turn.
    struct Many {
        const char* line;
        std::vector<Verb> verbs;
        std::vector<int> errors;
        const char* why;
    };
    const Many cases[] = {
        {"\\chk_vfo\tF 7074000", {Verb::ChkVfo, Verb::SetFreq}, {0, 0}, "the fuzz finding"},
        {"F 7074000 f", {Verb::SetFreq, Verb::GetFreq}, {0, 0}, "a set, then a read"},
        {"f m", {Verb::GetFreq, Verb::GetMode}, {0, 0}, "two reads"},
        {"+f m", {Verb::GetFreq, Verb::GetMode}, {0, 0}, "each command its own form"},
        {"M USB 2400 m", {Verb::SetMode, Verb::GetMode}, {0, 0}, "optional argument given"},
        {"M USB m", {Verb::SetMode}, {rprt::Invalid}, "the optional argument is taken, as rigctld does"},
        {"F 14074000 7", {Verb::SetFreq, Verb::Unknown}, {0, rprt::NotImplemented}, "what follows is no command"},
        {"f q m", {Verb::GetFreq, Verb::Quit}, {0, 0}, "quit takes the rest"},
        {"w ID; f", {Verb::SendCmd}, {rprt::Unavailable}, "a raw command takes the rest"},
        {"fm f", {Verb::Unknown}, {rprt::NotImplemented}, "no command: the rest of the line goes with it"},
        {" \t ", {}, {}, "blank"},
    };
    for (const Many& c : cases) {
        // Blank input gives an empty vector rather than a request.
        const std::vector<Request> got = parseCommands(c.line);
        std::vector<Verb> verbs;
        std::vector<int> errors;
        // Flattening into two vectors compares the whole sequence at once, so a missing or extra
        // command fails too.
        for (const Request& r : got) {
            verbs.push_back(r.verb);
            errors.push_back(r.error);
        }
        EXPECT_EQ(verbs, c.verbs) << c.why;
        EXPECT_EQ(errors, c.errors) << c.why;
    }
    // Each request keeps its own values: the set at the front of "F 7074000 f" holds its Hz.
    EXPECT_EQ(parseCommands("F 7074000 f").at(0).hz, 7'074'000);
    EXPECT_EQ(parseCommands("+f m").at(0).separator, '\n');
    // '+' applies only to the command it prefixes; the "m" after it is a plain command with '\0'.
    EXPECT_EQ(parseCommands("+f m").at(1).separator, '\0');

    std::string over = "f";
    // The content is a valid "f", yet one byte past kMaxLine makes the whole line a single refused
    // request. The size ASSERT guards the at(0) below.
    over.resize(kMaxLine + 1, ' ');
    ASSERT_EQ(parseCommands(over).size(), 1u);
    EXPECT_EQ(parseCommands(over).at(0).error, rprt::Invalid) << "an over-long line is refused whole";
}
