#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ravtune::radiolink {
class RadioLink;
}

namespace ravtune::windows {

// The R-5000's two clocks. "CK1;" answers "CK1hhmmss;"; a clock is set with
// "ck1" + hhmm + two blanks + ";" (10 bytes).

// Reads clock 1 or 2 (transaction "CKn;", count 4, wait 165) as clock text: positions
// 4-5, ":", positions 6-7 of the reply, as they stand (an empty reply gives ":").
std::string readRadioClock(radiolink::RadioLink& link, int clock);
std::string clockTextFromReply(std::string_view reply);

// A typed clock time, "hh:mm" or "h:mm", hours 0-23 and minutes 0-59, as the four
// digits hhmm; nullopt for anything else (nothing malformed is sent to the radio).
std::optional<std::string> clockDigits(std::string_view boxText);

// "ck1"/"ck2" + hhmm + "  ;".
std::string clockSetCommand(int clock, std::string_view hhmm);
// Writes the set command (10 bytes), busy waits 165 and clears the port's errors.
void setRadioClock(radiolink::RadioLink& link, int clock, std::string_view hhmm);

}  // namespace ravtune::windows
