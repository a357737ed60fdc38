#pragma once

// What the stand-in radio remembers. Plain data so tests can set up any situation
// directly and read back what a command changed.

#include <array>
#include <cstdint>
#include <string>

namespace ravtune::radiosim {

struct MemoryChannel {
    std::int64_t frequencyHz = 0;   // 0: the channel is empty ("00000000000")
    char mode = '0';                // mode digit as stored by "MW0" ('0' when empty)
    char flag = '0';                // lockout flag digit
    std::int64_t frequency2Hz = 0;  // second (transmit) frequency, set by "MW1"
    char mode2 = '0';
};

// What the TS-2000 keeps besides: tone type, tone, CTCSS, DCS, reverse, shift, offset,
// step and group (22 digits), and the channel's name.
struct LongMemoryFields {
    std::string digits = "0010100000000000000000";
    std::string name;
};

struct ClockTime {
    int hh = 0;
    int mm = 0;
    int ss = 0;
};

struct RadioState {
    std::int64_t vfoAHz = 14'200'000;
    std::int64_t vfoBHz = 7'050'000;
    int function = 0;     // 0 VFO A, 1 VFO B, 2 memory channel
    int channel = 0;      // current memory channel number
    char mode = '2';      // VFO mode digit: 1 LSB, 2 USB, 3 CW, 4 FM, 5 AM, 6 FSK, 7 CWN, 9 FSK-R
    // On a memory channel the radio works in the channel's own mode until "MD" changes
    // it; that change lives here (0: none) and is forgotten when a channel is recalled.
    char memoryWorkingMode = 0;
    bool ritOn = false;
    bool xitOn = false;
    int offsetHz = 0;     // RIT/XIT offset, -9990..9990
    bool split = false;
    int transmitFunction = 1;  // what the radio transmits on while split: 0 VFO A, 1 VFO B, 2 memory
    bool transmit = false;
    bool lock = false;
    bool scan = false;
    int antenna = 1;      // 1 or 2 (R-5000)
    bool power = true;    // R-5000 "PS"
    bool autoInfo = false;
    int hiCut = 0;        // TS-940S "SH" value
    int loCut = 0;        // TS-940S "SL" value
    int passband = 0;     // TS-940S "VB" value
    std::array<int, 2> filters{7, 7};        // TS-850S "FL": 8.83 MHz and 455 kHz filter codes
    int filterWidth = 0;  // the later radios' "FW"
    bool dataMode = false;  // TS-590 "DA"
    int signal = 0;         // the signal meter's reading ("SM"), 0 to the model's top
    std::array<ClockTime, 2> clocks{};       // R-5000 clock 1 and clock 2
    std::array<MemoryChannel, 100> memories{};  // only the first channelCount() exist
    std::array<LongMemoryFields, 100> longMemories{};
};

}  // namespace ravtune::radiosim
