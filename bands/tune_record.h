#pragma once

// The part of a tuning-window source record that band navigation reads and writes,
// and the radio commands an operation asks its caller to write.

#include <string>
#include <vector>

namespace ravtune::bands {

struct TuneRecord {
    std::string frequency = "00000000000";  // 11 digits, Hz
    std::string prefix = "fa";              // "fa", "fb" or "mc"
    char mode = '2';                        // mode digit
    char kind = 'f';                        // 'f' wideband, 'm' one megahertz, 'b' band, 's' sub-band
    char function = '0';                    // '0' VFO A, '1' VFO B, '2' memory channel
    int lower = 100;                        // kHz
    int upper = 30000;                      // kHz
    int step = 1;                           // kHz per scroll position
    std::string label;                      // scale title

    bool operator==(const TuneRecord&) const = default;
};

// A command write: the text, then NULs up to count (RadioLink::write).
struct Command {
    std::string text;
    int count = 0;
    bool operator==(const Command&) const = default;
};

}  // namespace ravtune::bands
