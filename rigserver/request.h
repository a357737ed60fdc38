#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravtune::rigserver {

// Hamlib's error numbers; a reply carries them negated ("RPRT -1").
namespace rprt {
inline constexpr int Ok = 0, Invalid = 1, NotImplemented = 4, Timeout = 5, Io = 6, Unavailable = 11,
                     Busy = 14, BadVfo = 16;
}

enum class Verb {
    GetFreq, SetFreq, GetMode, SetMode, GetVfo, SetVfo, GetPtt, SetPtt,
    GetSplitVfo, SetSplitVfo, GetSplitFreq, SetSplitFreq, GetSplitMode, SetSplitMode,
    GetRit, SetRit, GetXit, SetXit, GetInfo, GetPowerstat, SetPowerstat, GetLockMode,
    DumpState, ChkVfo, Quit, GetVfoInfo, GetRigInfo, GetVfoList, GetModes,
    GetStrength,  // "l STRENGTH": the signal meter; other levels are Unsupported
    SendCmd,      // raw radio commands: recognised so they can be refused
    Unsupported,  // a command of Hamlib's that these radios are not asked: its arguments are taken, then refused
    Unknown,      // no such command, or a line that cannot be one (over-long, binary)
};

enum class Vfo { Current, A, B, Memory };

// One command of the rigctld protocol, as its table describes it.
struct CommandInfo {
    char letter;                 // '\0' for commands with only a long name
    std::string_view longName;   // "get_freq"
    Verb verb;
    int minArgs, maxArgs;
    bool sets;                   // a set command: its reply is only the RPRT line
};
const CommandInfo* findCommand(char letter);
const CommandInfo* findCommand(std::string_view longName);

// A line taken apart and checked. Only a request with error 0 may reach the radio.
struct Request {
    const CommandInfo* command = nullptr;  // null for Unknown
    Verb verb = Verb::Unknown;
    // Extended response: '\0' plain, else the separator ('+' gives '\n').
    char separator = '\0';
    std::vector<std::string> args;  // as typed, for the extended reply's echo
    int error = 0;                  // an rprt code when the line cannot be carried out

    // Checked values, as the verb needs them.
    long long hz = 0;        // F, I; offset for J, Z
    std::string mode;        // M, X: Hamlib's mode name
    Vfo vfo = Vfo::Current;  // V; the TX VFO of S
    int flag = 0;            // T (0..3), S (0/1), \set_powerstat
};

// Longest line taken; longer ones are refused without being looked at.
inline constexpr std::size_t kMaxLine = 1024;

// Parses one line (without its '\n'; a trailing '\r' is allowed). Nothing for a blank
// line, which rigctld answers with nothing.
std::optional<Request> parseLine(std::string_view line);

// Takes a line apart into its commands, as rigctld does: a command takes its arguments
// (as many as it has, the optional ones included), and what follows on the line is the
// next command ("\chk_vfo F 7074000" is two). Each is parsed as by parseLine; empty for a
// blank line, one refused request for an over-long one. A word that names no command
// takes the rest of the line with it: how many arguments it has cannot be known, and
// each request gets one answer.
std::vector<Request> parseCommands(std::string_view line);

// The request an over-long line becomes.
Request overlongLine();

}  // namespace ravtune::rigserver
