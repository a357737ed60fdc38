/*
 * Carries out one control line against a running TimedRadio and returns the line to print, plus
 * any port action the caller must take itself. The first blank or tab splits the line into a
 * command word and the trimmed rest. Front-panel commands ("knob", "mode", "set") are built as
 * radio commands and handed to the radio's front panel, which may refuse them. "signal" writes the
 * meter reading straight into the radio's state, while "on", "off" and "fault" go to the
 * TimedRadio. "unplug" and "replug" only come back as a PortAction, because the pseudo-terminal
 * belongs to the server.
 */
#include "radiosim/control.h"

#include "radiosim/radio.h"
#include "radiosim/timed_radio.h"

#include <algorithm>

namespace ravtune::radiosim {

// main prints this after the usage text for --help, so it must be kept in step with the words
// runControl accepts.
const char* const kControlHelp =
    "While it runs, it takes commands on its standard input, one a line, and answers each\n"
    "with one line on its standard output (\"ok\", the value asked for, or \"error: ...\"):\n"
    "  knob A HZ    turn VFO A (or B) to HZ, as the front panel does: with auto-information\n"
    "  knob B HZ    on, the radio sends its \"IF\" report by itself\n"
    "  mode DIGIT   the mode switch: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK, 7 CW-N, 9 FSK-R\n"
    "  set CMD      any setting made on the front panel, as the command that would set it\n"
    "               without its \";\" (set FN1, set MC 05, set FA 00014200000)\n"
    "  signal N     the signal meter's reading (\"SM\"), 0 to the model's top (30; TS-480 20)\n"
    "  off          switch the radio off: it answers nothing and sends nothing\n"
    "  on           switch it on again (frequencies kept, auto-information off)\n"
    "  state        print \"IF...; FA...; FB...; AIn; on|off; refused N [LAST]\": the status\n"
    "               report, both VFOs, auto-information, power, and how many commands the\n"
    "               radio answered with \"?;\" (and the last of them)\n"
    "  fault MODE [PERCENT]  the line's fault from now on (the names of --fault); PERCENT\n"
    "               is the share of replies the noisy line spoils (default 3)\n"
    "  unplug       close the pseudo-terminal, as an adapter pulled out\n"
    "  replug       open a new one and print its path\n";

namespace {

// The carriage return counts as a blank so that a line from a terminal sending CRLF still matches
// "on" or "state".
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// An empty view is false, so "knob A" with no number and "signal" with no reading both fail here.
bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ControlReply ok() { return {"ok"}; }
ControlReply error(const std::string& message) { return {"error: " + message}; }

// Turns the radio's refusal into an error line that quotes the command exactly as it was sent.
ControlReply panel(TimedRadio& radio, const std::string& command, double nowMs)
{
    if (!radio.frontPanel(command, nowMs))
        return error("the radio refuses '" + command + "'");
    return ok();
}

// Builds the "state" reply from the radio's own status report, both VFOs, auto-information, power
// and refusals.
std::string stateLine(const TimedRadio& timed)
{
    const Radio& radio = timed.radio();
    const RadioState& state = radio.state();
    // Pads to the 11 digits FA and FB use, so 14200000 becomes "00014200000"; a longer number is
    // left as it is.
    auto eleven = [](std::int64_t hz) {
        std::string digits = std::to_string(hz);
        return std::string(digits.size() < 11 ? 11 - digits.size() : 0, '0') + digits;
    };
    std::string line = radio.statusReport() + " FA" + eleven(state.vfoAHz) + "; FB" + eleven(state.vfoBHz) + "; AI"
                       + (state.autoInfo ? "1" : "0") + "; " + (timed.powered() ? "on" : "off") + "; refused "
                       + std::to_string(radio.refusals());
    // The last refused command is only appended when at least one refusal exists, so "refused 0"
    // stands alone.
    if (radio.refusals() > 0)
        line += " " + radio.lastRefused();
    return line;
}

}  // namespace

ControlReply runControl(TimedRadio& radio, std::string_view line, double nowMs)
{
    line = trimmed(line);
    // With no blank, npos makes the word the whole line and the rest empty.
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : trimmed(line.substr(space));

    if (word == "knob") {
        // "knob A 14200000" gives vfo "A" and hz "14200000", which becomes "FA00014200000".
        const std::string_view vfo = rest.substr(0, rest.find_first_of(" \t"));
        const std::string_view hz = trimmed(rest.substr(vfo.size()));
        if (vfo != "A" && vfo != "B" && vfo != "a" && vfo != "b")
            return error("knob A HZ or knob B HZ");
        // Capping at 11 digits also keeps the padding count 11 - size from wrapping around.
        if (!allDigits(hz) || hz.size() > 11)
            return error("'" + std::string(hz) + "' is not a frequency in Hz");
        std::string command = vfo == "A" || vfo == "a" ? "FA" : "FB";
        command.append(11 - hz.size(), '0');
        command += hz;
        return panel(radio, command, nowMs);
    }
    if (word == "mode") {
        // Only the form is checked here; whether this model has that mode is left to the radio's
        // refusal.
        if (rest.size() != 1 || !allDigits(rest))
            return error("mode DIGIT");
        return panel(radio, "MD" + std::string(rest), nowMs);
    }
    if (word == "set") {
        // The rest as it is: a channel field may begin with a blank ("MC 05").
        std::string_view command = line.substr(std::min(line.size(), std::string_view("set ").size()));
        // Only one trailing ';' is dropped, because the front panel is given commands without it.
        if (!command.empty() && command.back() == ';')
            command.remove_suffix(1);
        if (command.size() < 2)
            return error("set CMD");
        // "set FA 00014200000" reads well: a blank after the letters is dropped when the
        // command as written is refused.
        if (radio.frontPanel(command, nowMs))
            return ok();
        // The form with the blank is tried first, so "MC 05" keeps its blank; only after a refusal
        // does "FA 00014200000" become "FA00014200000".
        if (command.size() > 3 && command[2] == ' ')
            return panel(radio, std::string(command.substr(0, 2)) + std::string(command.substr(3)), nowMs);
        return error("the radio refuses '" + std::string(command) + "'");
    }
    if (word == "signal") {
        const SimModel& model = radio.radio().model();
        if (model.meterQuery.empty())
            return error("this radio is not asked for its signal meter");
        // The digits-only test and the four-digit cap keep stoi from throwing or overflowing; the
        // reading must lie between 0 and the model's meterTop.
        if (!allDigits(rest) || rest.size() > 4 || std::stoi(std::string(rest)) > model.meterTop)
            return error("signal N, N from 0 to " + std::to_string(model.meterTop));
        radio.radio().state().signal = std::stoi(std::string(rest));
        return ok();
    }
    if (word == "off" || word == "on") {
        // "on" and "off" take no argument, so "off now" is refused rather than half obeyed.
        if (!rest.empty())
            return error(std::string(word) + " takes nothing");
        radio.setPowered(word == "on");
        return ok();
    }
    if (word == "state")
        return {stateLine(radio)};
    if (word == "fault") {
        const std::string_view name = rest.substr(0, rest.find_first_of(" \t"));
        const std::string_view percent = trimmed(rest.substr(name.size()));
        const auto fault = faultFromName(name);
        // PERCENT is optional, but if it is given it must be one to three digits and at most 100.
        if (!fault || (!percent.empty() && (!allDigits(percent) || percent.size() > 3 || std::stoi(std::string(percent)) > 100)))
            return error("fault MODE [PERCENT]");
        radio.setFault(*fault);
        // Without a PERCENT, the spoil share is left at whatever it was.
        if (!percent.empty())
            radio.setSpoilPercent(std::stoi(std::string(percent)));
        return ok();
    }
    // The reply is "ok" at once; main closes the pseudo-terminal when it sees Unplug.
    if (word == "unplug")
        return {"ok", PortAction::Unplug};
    // The text is empty because main replaces it with the new device path or an open error.
    if (word == "replug")
        return {"", PortAction::Replug};
    // An empty or all-blank line reaches this point because its empty word matches no command.
    if (line.empty())
        return error("empty command");
    return error("unknown command '" + std::string(word) + "'");
}

}  // namespace ravtune::radiosim
