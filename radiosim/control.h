#pragma once

// Commands that change the stand-in radio from outside while it runs, one a line: the
// front panel and the power switch, so that tests and demonstrations can show a program
// following the radio and coming back after the radio or its adapter went away.

#include <string>
#include <string_view>

namespace ravtune::radiosim {

class TimedRadio;

// What the pty server itself has to do for a command; the radio has nothing to do with it.
enum class PortAction { None, Unplug, Replug };

struct ControlReply {
    std::string text;  // one line without newline: "ok", the state, or "error: ..."
    PortAction port = PortAction::None;
};

// Carries out one command line at nowMs (the radio's clock).
ControlReply runControl(TimedRadio& radio, std::string_view line, double nowMs);

extern const char* const kControlHelp;

}  // namespace ravtune::radiosim
