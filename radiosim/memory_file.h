#pragma once

// A plain text file of memory channels for the stand-in radio, one channel a line:
//     CHANNEL FREQUENCY MODE [FREQUENCY2 MODE2] [FLAG]
// CHANNEL 0-99, frequencies in Hz (up to 11 digits), modes and flag single digits.
// Blank lines and text after '#' are ignored.

#include <istream>
#include <string>

namespace ravtune::radiosim {

class Radio;

inline constexpr const char* kMemoryFileHelp =
    "  Memory file: one channel a line, 'CHANNEL FREQUENCY MODE [FREQUENCY2 MODE2] [FLAG]',\n"
    "  channel 0-99 (as far as the model has it), frequencies in Hz (up to 11 digits),\n"
    "  mode 1 LSB 2 USB 3 CW 4 FM 5 AM 6 FSK 7 CWN 9 FSK-R, flag 0 or 1 (lockout);\n"
    "  '#' starts a comment. Example: '25 14250000 2' or '90 7050000 1 7150000 1 0'.\n";

// Stores the channels of the file in the radio. On a bad line nothing is stored and
// `error` names the line and what is wrong with it.
bool loadMemories(std::istream& in, Radio& radio, std::string& error);

}  // namespace ravtune::radiosim
