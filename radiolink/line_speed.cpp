/*
 * Builds the readable description of a serial line's framing and holds the offered baud rates,
 * mapping any rate not among them to 4800.
 */
#include "radiolink/line_speed.h"

#include <algorithm>

namespace ravtune::radiolink {

namespace {
constexpr int kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
}

std::string LineSpeed::description() const
{
    const std::string stop = std::to_string(stopBits());
    // The stop count is worked out once and used twice: 9600 gives "... 1 stop bit (8N1)", and
    // 4800 gives "2 stop bits (8N2)".
    std::string text = std::to_string(baud) + " baud, 8 data bits, no parity, " + stop + " stop bit" +
                       (stopBits() == 1 ? "" : "s") + " (8N" + stop + ")";
    if (hardwareHandshake)
        text += ", RTS/CTS handshake";
    return text;
}

std::span<const int> lineSpeeds() { return kSpeeds; }

int lineSpeedOrDefault(int baud)
{
    // A profile value of 3600 is not in the table, so it becomes 4800, while 9600 passes through
    // unchanged.
    return std::ranges::find(kSpeeds, baud) != std::end(kSpeeds) ? baud : 4800;
}

}  // namespace ravtune::radiolink
