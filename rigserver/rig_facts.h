#pragma once

#include "radiolink/radio_model.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ravtune::rigserver {

// Hamlib's mode bits (rig.h), as \dump_state lists them.
namespace hamlib_mode {
inline constexpr std::uint64_t AM = 0x1, CW = 0x2, USB = 0x4, LSB = 0x8, RTTY = 0x10, FM = 0x20, CWR = 0x80,
                               RTTYR = 0x100, PKTLSB = 0x400, PKTUSB = 0x800, PKTFM = 0x1000,
                               CWN = 0x1000000000ULL;
}

// One mode the radio takes in "md": its digit, Hamlib's name and bit, and the passband
// reported for it (the radios do not say which filter is in).
// The packet modes (PKTUSB, PKTLSB, PKTFM) share the digit of USB, LSB and FM: on a radio
// with a data mode ("DA") they are that mode with data on; elsewhere they set the plain mode
// (the data goes through the same audio path), as WSJT-X's owners expect.
struct RigMode {
    char digit;
    std::string_view hamlib;
    std::uint64_t bit;
    int passbandHz;
    bool packet = false;
};

// What the network server needs to know about a model, taken from the model's row of
// the shared model facts.
struct RigFacts {
    int hamlibModel = 2;  // Hamlib's rig model number of this radio; 2 (NET rigctl) when it has none
    std::string_view name;
    long long lowHz = 0, highHz = 0;  // the receive range
    bool transmitter = false;
    bool split = false;
    bool xit = false;
    bool antennas2 = false;  // two antenna inputs (R-5000)
    // Reads and sets both VFOs' frequencies without selecting them ("FA", "FB"); Hamlib
    // calls that a targetable frequency.
    bool targetableFrequency = false;
    bool dataMode = false;  // "DA" tells the packet modes from the plain ones
    bool strength = false;  // a signal meter ("SM"): STRENGTH among the levels read
    int maxOffsetHz = 9990; // RIT (and XIT) either way
    std::vector<RigMode> modes;

    // The plain mode of a digit, or with data on the packet mode of it (nullptr when none).
    const RigMode* modeByDigit(char digit, bool data = false) const;
    const RigMode* modeByName(std::string_view hamlib) const;
    std::uint64_t modeMask() const;
    bool receives(long long hz) const { return hz >= lowHz && hz <= highHz; }
};

// The facts of a model as Hamlib's clients see them.
const RigFacts& rigFactsFor(const radiolink::RadioModel& model);

// A mode name Hamlib's "M" may carry that some model here takes ("CWN" included).
bool isHamlibModeName(std::string_view text);

// The amateur bands a transceiver transmits on (Hz), for the transmit ranges.
struct BandEdge {
    long long lowHz, highHz;
};
std::span<const BandEdge> transmitBands();

}  // namespace ravtune::rigserver
