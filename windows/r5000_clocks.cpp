/*
 * Reads and sets the R-5000's two clocks. A read asks "CKn;" and turns the reply's hour and minute
 * positions into text. A typed time is checked by clockDigits before clockSetCommand builds the
 * command that setRadioClock writes.
 */
#include "windows/r5000_clocks.h"

#include "radiolink/radio_link.h"
#include "radiolink/status_reply.h"

namespace ravtune::windows {

std::string readRadioClock(radiolink::RadioLink& link, int clock)
{
    return clockTextFromReply(link.ask("CK" + std::to_string(clock) + ";", 4, 165));
}

std::string clockTextFromReply(std::string_view reply)
{
    return radiolink::positions(reply, 4, 2) + ":" + radiolink::positions(reply, 6, 2);
}

std::optional<std::string> clockDigits(std::string_view text)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t colon = text.find(':');
    // The colon must be at index 1 or 2, with exactly two characters after it: "9:05" and "09:05"
    // pass, "905" and "9:5" fail.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != colon && !digit(text[i]))
            return std::nullopt;
    }
    std::string hh(text.substr(0, colon));
    if (hh.size() == 1)
        hh.insert(0, 1, '0');
    const std::string mm(text.substr(colon + 1));
    // stoi cannot throw here, since both parts were checked to be digits only.
    if (std::stoi(hh) > 23 || std::stoi(mm) > 59)
        return std::nullopt;
    return hh + mm;
}

std::string clockSetCommand(int clock, std::string_view hhmm)
{
    return "ck" + std::to_string(clock) + std::string(hhmm) + "  ;";
}

void setRadioClock(radiolink::RadioLink& link, int clock, std::string_view hhmm)
{
    link.write(clockSetCommand(clock, hhmm), 10);
    link.busyWait(165);
    link.clearErrors();
}

}  // namespace ravtune::windows
