/*
 * Turns rigctld protocol text into Request values: a table of every Hamlib command with its
 * letter, long name, verb, argument counts and whether it sets, lookups by letter or by backslash
 * name, and checks that fill a request's hz, mode, vfo or flag. parseCommands cuts a line holding
 * several commands into one segment per command, using each command's maxArgs. Each segment goes
 * to parseLine, which finds the command, splits its arguments on blanks and hands the request to
 * checkArguments. No failure is thrown: each fault is left as an rprt code in Request::error, so
 * every segment still yields one request and one reply.
 */
#include "rigserver/request.h"

#include "rigserver/rig_facts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace ravtune::rigserver {

namespace {

// Looked up by linear scan, and the first match wins: "quit" by long name finds the 'q' entry. An
// entry with letter '\0' is reachable only as a backslash name. maxArgs also decides how many
// following words parseCommands hands to the command, so 99 lets q, w, W and b take the rest of
// the line.
constexpr std::array kCommands = {
    CommandInfo{'F', "set_freq", Verb::SetFreq, 1, 1, true},
    CommandInfo{'f', "get_freq", Verb::GetFreq, 0, 0, false},
    CommandInfo{'M', "set_mode", Verb::SetMode, 1, 2, true},
    CommandInfo{'m', "get_mode", Verb::GetMode, 0, 0, false},
    CommandInfo{'V', "set_vfo", Verb::SetVfo, 1, 1, true},
    CommandInfo{'v', "get_vfo", Verb::GetVfo, 0, 0, false},
    CommandInfo{'T', "set_ptt", Verb::SetPtt, 1, 1, true},
    CommandInfo{'t', "get_ptt", Verb::GetPtt, 0, 0, false},
    CommandInfo{'S', "set_split_vfo", Verb::SetSplitVfo, 1, 2, true},
    CommandInfo{'s', "get_split_vfo", Verb::GetSplitVfo, 0, 0, false},
    CommandInfo{'I', "set_split_freq", Verb::SetSplitFreq, 1, 1, true},
    CommandInfo{'i', "get_split_freq", Verb::GetSplitFreq, 0, 0, false},
    CommandInfo{'X', "set_split_mode", Verb::SetSplitMode, 1, 2, true},
    CommandInfo{'x', "get_split_mode", Verb::GetSplitMode, 0, 0, false},
    CommandInfo{'J', "set_rit", Verb::SetRit, 1, 1, true},
    CommandInfo{'j', "get_rit", Verb::GetRit, 0, 0, false},
    CommandInfo{'Z', "set_xit", Verb::SetXit, 1, 1, true},
    CommandInfo{'z', "get_xit", Verb::GetXit, 0, 0, false},
    CommandInfo{'_', "get_info", Verb::GetInfo, 0, 0, false},
    CommandInfo{'\0', "get_powerstat", Verb::GetPowerstat, 0, 0, false},
    CommandInfo{'\0', "set_powerstat", Verb::SetPowerstat, 1, 1, true},
    // Hamlib's client asks before every mode change whether rigctld holds the radio locked.
    CommandInfo{'\0', "get_lock_mode", Verb::GetLockMode, 0, 0, false},
    CommandInfo{'\0', "dump_state", Verb::DumpState, 0, 0, false},
    CommandInfo{'\0', "chk_vfo", Verb::ChkVfo, 0, 0, false},
    CommandInfo{'q', "quit", Verb::Quit, 0, 99, false},  // quits whatever follows it
    CommandInfo{'Q', "quit", Verb::Quit, 0, 99, false},
    CommandInfo{'w', "send_cmd", Verb::SendCmd, 0, 99, true},
    CommandInfo{'W', "send_cmd_rx", Verb::SendCmd, 0, 99, true},
    CommandInfo{'\0', "get_vfo_info", Verb::GetVfoInfo, 1, 1, false},
    CommandInfo{'\0', "get_rig_info", Verb::GetRigInfo, 0, 0, false},
    CommandInfo{'\0', "get_vfo_list", Verb::GetVfoList, 0, 0, false},
    CommandInfo{'\0', "get_modes", Verb::GetModes, 0, 0, false},
    // The rest of Hamlib's commands, with the arguments rigctld reads for each, so a
    // client's line is taken apart as rigctld takes it and each gets one refusal.
    CommandInfo{'K', "set_split_freq_mode", Verb::Unsupported, 3, 3, true},
    CommandInfo{'k', "get_split_freq_mode", Verb::Unsupported, 0, 0, false},
    CommandInfo{'N', "set_ts", Verb::Unsupported, 1, 1, true},
    CommandInfo{'n', "get_ts", Verb::Unsupported, 0, 0, false},
    CommandInfo{'L', "set_level", Verb::Unsupported, 2, 2, true},
    CommandInfo{'l', "get_level", Verb::Unsupported, 1, 1, false},
    CommandInfo{'U', "set_func", Verb::Unsupported, 2, 2, true},
    CommandInfo{'u', "get_func", Verb::Unsupported, 1, 1, false},
    CommandInfo{'P', "set_parm", Verb::Unsupported, 2, 2, true},
    CommandInfo{'p', "get_parm", Verb::Unsupported, 1, 1, false},
    CommandInfo{'G', "vfo_op", Verb::Unsupported, 1, 1, true},
    CommandInfo{'g', "scan", Verb::Unsupported, 2, 2, true},
    CommandInfo{'A', "set_trn", Verb::Unsupported, 1, 1, true},
    CommandInfo{'a', "get_trn", Verb::Unsupported, 0, 0, false},
    CommandInfo{'R', "set_rptr_shift", Verb::Unsupported, 1, 1, true},
    CommandInfo{'r', "get_rptr_shift", Verb::Unsupported, 0, 0, false},
    CommandInfo{'O', "set_rptr_offs", Verb::Unsupported, 1, 1, true},
    CommandInfo{'o', "get_rptr_offs", Verb::Unsupported, 0, 0, false},
    CommandInfo{'C', "set_ctcss_tone", Verb::Unsupported, 1, 1, true},
    CommandInfo{'c', "get_ctcss_tone", Verb::Unsupported, 0, 0, false},
    CommandInfo{'D', "set_dcs_code", Verb::Unsupported, 1, 1, true},
    CommandInfo{'d', "get_dcs_code", Verb::Unsupported, 0, 0, false},
    CommandInfo{'\0', "set_ctcss_sql", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "get_ctcss_sql", Verb::Unsupported, 0, 0, false},
    CommandInfo{'\0', "set_dcs_sql", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "get_dcs_sql", Verb::Unsupported, 0, 0, false},
    CommandInfo{'E', "set_mem", Verb::Unsupported, 1, 1, true},
    CommandInfo{'e', "get_mem", Verb::Unsupported, 0, 0, false},
    CommandInfo{'H', "set_channel", Verb::Unsupported, 1, 1, true},
    CommandInfo{'h', "get_channel", Verb::Unsupported, 2, 2, false},
    CommandInfo{'B', "set_bank", Verb::Unsupported, 1, 1, true},
    CommandInfo{'Y', "set_ant", Verb::Unsupported, 2, 2, true},
    CommandInfo{'y', "get_ant", Verb::Unsupported, 2, 2, false},  // rigctld reads the option too
    CommandInfo{'*', "reset", Verb::Unsupported, 1, 1, true},
    CommandInfo{'b', "send_morse", Verb::Unsupported, 0, 99, true},
    CommandInfo{'2', "power2mW", Verb::Unsupported, 3, 3, false},
    CommandInfo{'4', "mW2power", Verb::Unsupported, 3, 3, false},
    CommandInfo{'1', "dump_caps", Verb::Unsupported, 0, 0, false},
    CommandInfo{'3', "dump_conf", Verb::Unsupported, 0, 0, false},
    CommandInfo{'\0', "send_dtmf", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "recv_dtmf", Verb::Unsupported, 0, 0, false},
    CommandInfo{'\0', "stop_morse", Verb::Unsupported, 0, 0, true},
    CommandInfo{'\0', "wait_morse", Verb::Unsupported, 0, 0, true},
    CommandInfo{'\0', "send_voice_mem", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "get_dcd", Verb::Unsupported, 0, 0, false},
    CommandInfo{'\0', "set_twiddle", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "get_twiddle", Verb::Unsupported, 0, 0, false},
    CommandInfo{'\0', "uplink", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "set_cache", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "get_cache", Verb::Unsupported, 0, 0, false},
    CommandInfo{'\0', "set_vfo_opt", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "get_clock", Verb::Unsupported, 0, 0, false},
    CommandInfo{'\0', "set_clock", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "halt", Verb::Unsupported, 0, 0, true},
    CommandInfo{'\0', "pause", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "password", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "get_mode_bandwidths", Verb::Unsupported, 1, 1, false},
    CommandInfo{'\0', "set_separator", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "get_separator", Verb::Unsupported, 0, 0, false},
    CommandInfo{'\0', "set_lock_mode", Verb::Unsupported, 1, 1, true},
    CommandInfo{'\0', "send_raw", Verb::Unsupported, 2, 2, true},
    CommandInfo{'\0', "client_version", Verb::Unsupported, 1, 1, true},
};

// The separators of the extended response; '+' stands for a newline.
constexpr std::string_view kSeparators = "+;|,";

// A newline is not blank, so only spaces, tabs and carriage returns split words and commands.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// A frequency or offset as rigctld takes it: a decimal number, maybe with a fraction
// or an exponent ("14074000", "14074000.000000", "14.074e6"), rounded to whole Hz.
std::optional<long long> parseHz(std::string_view text)
{
    // from_chars for double takes no leading '+', and it fails on empty text, so "" gives nothing.
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "14074000Hz" stops early at ptr and is refused. The bound
    // of 1e12 Hz keeps the llround result well inside long long; negatives pass, for RIT and XIT
    // offsets.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || std::fabs(value) > 1e12)
        return std::nullopt;
    // Rounds to the nearest Hz, halves away from zero: "7000000.5" gives 7000001, and "14.074e6"
    // gives 14074000.
    return std::llround(value);
}

// Nothing when the text is not wholly a decimal int, overflows int (from_chars reports out of
// range), or falls outside [low, high].
std::optional<int> parseInt(std::string_view text, int low, int high)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// Names are matched exactly and case-sensitively; "vfoa" is not known.
std::optional<Vfo> parseVfo(std::string_view text)
{
    if (text == "VFOA" || text == "Main" || text == "MainA")
        return Vfo::A;
    if (text == "VFOB" || text == "Sub" || text == "MainB")
        return Vfo::B;
    if (text == "MEM")
        return Vfo::Memory;
    // These names all mean whichever VFO is selected, with no choice made here between receive and
    // transmit.
    if (text == "currVFO" || text == "VFO" || text == "TX" || text == "RX")
        return Vfo::Current;
    return std::nullopt;
}


// The passband argument of M and X: a number of Hz, 0 or -1 for "leave it".
bool validPassband(std::string_view text)
{
    // The upper bound of 1,000,000 Hz is the only cap; the value itself is not kept in the
    // request.
    return parseInt(text, -1, 1'000'000).has_value();
}

// Leaves r.error at its default when all is well, else one rprt code; the order of checks decides
// which code a request gets.
void checkArguments(Request& r)
{
    const std::vector<std::string>& a = r.args;
    const auto n = static_cast<int>(a.size());
    // send_cmd and send_cmd_rx are refused as unavailable whatever their arguments, before the
    // count is checked.
    if (r.verb == Verb::SendCmd) {
        r.error = rprt::Unavailable;
        return;
    }
    // Of the levels only the signal strength is read; the others are refused as before.
    if (r.command->letter == 'l' && n == 1 && a[0] == "STRENGTH") {
        // Checked before the Unsupported test below, since 'l' is an Unsupported entry; r.command
        // stays get_level, so the extended reply still echoes "get_level: STRENGTH".
        r.verb = Verb::GetStrength;
        return;
    }
    // Every other unsupported command is refused here, before its argument count is checked, so
    // any line for it gets the same NotImplemented code.
    if (r.verb == Verb::Unsupported) {
        r.error = rprt::NotImplemented;
        return;
    }
    // Counts only; for example "F" with no argument or "F 1 2" gives Invalid before any value is
    // parsed.
    if (n < r.command->minArgs || n > r.command->maxArgs) {
        r.error = rprt::Invalid;
        return;
    }
    bool ok = true;
    switch (r.verb) {
    case Verb::SetFreq:
    case Verb::SetSplitFreq:
    case Verb::SetRit:
    case Verb::SetXit:
        if (const auto hz = parseHz(a[0]))
            r.hz = *hz;
        else
            ok = false;
        break;
    case Verb::SetMode:
    case Verb::SetSplitMode:
        // The mode is stored even when it is refused; r.error is what tells a caller not to use
        // it.
        r.mode = a[0];
        // A second argument, when given, must be a passband from -1 to 1,000,000; "M USB 2400"
        // passes, and "M USB wide" gives Invalid.
        ok = isHamlibModeName(a[0]) && (n < 2 || validPassband(a[1]));
        break;
    case Verb::SetVfo:
        if (const auto v = parseVfo(a[0]))
            r.vfo = *v;
        else
            ok = false;
        break;
    case Verb::SetPtt:
        if (const auto f = parseInt(a[0], 0, 3))
            r.flag = *f;
        else
            ok = false;
        break;
    case Verb::SetSplitVfo:
        if (const auto f = parseInt(a[0], 0, 1))
            r.flag = *f;
        else
            ok = false;
        // The VFO argument of S is optional; without it r.vfo keeps its default.
        if (ok && n == 2) {
            if (const auto v = parseVfo(a[1]))
                r.vfo = *v;
            else
                ok = false;
        }
        break;
    case Verb::GetVfoInfo:
        // rigctld answers for the selected VFO when the name is none it knows.
        r.vfo = parseVfo(a[0]).value_or(Vfo::Current);
        break;
    case Verb::SetPowerstat:
        // Power states 0 to 4 are accepted here although the verb may still be refused when it is
        // carried out.
        if (const auto f = parseInt(a[0], 0, 4))
            r.flag = *f;
        else
            ok = false;
        break;
    default:
        break;
    }
    // One Invalid code stands for any bad value, whichever argument it was.
    if (!ok)
        r.error = rprt::Invalid;
}

}  // namespace

const CommandInfo* findCommand(char letter)
{
    // Needed because many table entries have letter '\0'; without this test a NUL character would
    // find get_powerstat.
    if (letter == '\0')
        return nullptr;
    for (const CommandInfo& c : kCommands)
        if (c.letter == letter)
            return &c;
    return nullptr;
}

const CommandInfo* findCommand(std::string_view longName)
{
    // An empty name, from a lone backslash, matches no entry and gives nullptr.
    for (const CommandInfo& c : kCommands)
        if (c.longName == longName)
            return &c;
    return nullptr;
}

Request overlongLine()
{
    // No command is set, so formatReply answers with the RPRT line for this error and nothing
    // else.
    Request r;
    r.error = rprt::Invalid;
    return r;
}

std::optional<Request> parseLine(std::string_view line)
{
    // A line longer than kMaxLine is refused as a whole, before any command in it is read.
    if (line.size() > kMaxLine)
        return overlongLine();
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    // A blank line gives no request, so it gets no reply at all.
    if (i == line.size())
        return std::nullopt;

    Request r;
    // One leading separator character picks the extended response; '+' is kept as '\n', so ";f"
    // answers with ';' between fields and "+f" with newlines.
    if (kSeparators.find(line[i]) != std::string_view::npos) {
        r.separator = line[i] == '+' ? '\n' : line[i];
        ++i;
    }
    // The command: a backslash and a long name, or one character.
    std::string_view rest = line.substr(i);
    std::string_view name;
    // The long name runs up to the first blank, so "\get_freq" and "+\get_freq" both name
    // get_freq.
    if (!rest.empty() && rest[0] == '\\') {
        std::size_t end = 1;
        while (end < rest.size() && !isBlank(rest[end]))
            ++end;
        name = rest.substr(1, end - 1);
        r.command = findCommand(name);
        rest.remove_prefix(end);
    } else if (!rest.empty()) {
        // A lone separator such as ";" leaves rest empty, so no command is found and it is refused
        // below.
        r.command = findCommand(rest[0]);
        rest.remove_prefix(1);
        // A letter runs straight into its argument only in rigctl's own shell; here
        // "fx" is not a command.
        if (!rest.empty() && !isBlank(rest[0]))
            r.command = nullptr;
    }
    // An unknown or missing command is refused with NotImplemented, and its arguments are not
    // read.
    if (!r.command) {
        r.error = rprt::NotImplemented;
        return r;
    }
    r.verb = r.command->verb;
    // Arguments are the blank-separated words after the command; runs of blanks and trailing
    // blanks make no empty arguments.
    while (!rest.empty()) {
        std::size_t start = 0;
        while (start < rest.size() && isBlank(rest[start]))
            ++start;
        rest.remove_prefix(start);
        if (rest.empty())
            break;
        std::size_t end = 0;
        while (end < rest.size() && !isBlank(rest[end]))
            ++end;
        r.args.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    // Every request that reaches here has a command, and checkArguments may still set its verb or
    // its error.
    checkArguments(r);
    return r;
}

std::vector<Request> parseCommands(std::string_view line)
{
    // The length is checked on the whole line here too, so an overlong line gives one refusal, not
    // one for each command.
    if (line.size() > kMaxLine)
        return {overlongLine()};
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        std::size_t end = i;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        if (end > i)
            words.push_back(line.substr(i, end - i));
        i = end;
    }
    std::vector<Request> requests;
    // Each pass starts at a word taken to be a command, with its separator prefix removed only for
    // the lookup.
    for (std::size_t w = 0; w < words.size();) {
        // Which command the word names decides how many words after it are its arguments;
        // a word that names none is a command of its own (refused by parseLine).
        std::string_view name = words[w];
        if (!name.empty() && kSeparators.find(name[0]) != std::string_view::npos)
            name.remove_prefix(1);
        const CommandInfo* command = nullptr;
        if (name.starts_with('\\'))
            command = findCommand(name.substr(1));
        else if (name.size() == 1)
            command = findCommand(name[0]);
        const std::size_t rest = words.size() - w - 1;
        // A command takes as many following words as its maxArgs allows, fewer near the end of the
        // line. "F 14074000 f" gives "F 14074000" and then "f", but "M USB f" gives M the two
        // arguments "USB" and "f", which is refused for its passband. An unknown word takes the
        // rest of the line.
        const std::size_t takes = command ? std::min(static_cast<std::size_t>(command->maxArgs), rest) : rest;
        // takes never exceeds rest, so w + takes is always a valid word index.
        const std::string_view last = words[w + takes];
        // The segment is a view of the original line from this word to the end of its last
        // argument, with its separator and blanks kept as they were, so parseLine reads it as a
        // line of its own.
        const std::string_view segment(words[w].data(),
                                       static_cast<std::size_t>(last.data() + last.size() - words[w].data()));
        if (auto request = parseLine(segment))
            requests.push_back(std::move(*request));
        // A segment of only blanks cannot occur, since every word is non-blank, so each pass adds
        // exactly one request.
        w += takes + 1;
    }
    return requests;
}

}  // namespace ravtune::rigserver
