#pragma once

// The serial line's speed and framing as the user sets it to match the radio's menu:
// 8 data bits, no parity, 2 stop bits at 4800 baud and below (the older radios' fixed
// 8N2), 1 stop bit above (the later radios' 8N1); RTS/CTS handshake on or off.

#include <span>
#include <string>

namespace ravtune::radiolink {

struct LineSpeed {
    int baud = 4800;
    bool hardwareHandshake = false;

    int stopBits() const { return baud <= 4800 ? 2 : 1; }
    // A byte's time on the line: start bit, 8 data bits and the stop bits.
    double byteMs() const { return static_cast<double>(1 + 8 + stopBits()) * 1000.0 / baud; }
    // "4800 baud, 8 data bits, no parity, 2 stop bits (8N2)", ", RTS/CTS handshake" when on.
    std::string description() const;
    bool operator==(const LineSpeed&) const = default;
};

// The speeds offered, slowest first.
std::span<const int> lineSpeeds();
// The speed a profile value names, or 4800 for one that is not offered.
int lineSpeedOrDefault(int baud);

}  // namespace ravtune::radiolink
