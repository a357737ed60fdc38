#pragma once

// What the stand-in radio knows about each model it can be, in one table. The stand-in
// keeps its own facts (it shares no code with the program it stands in for), taken
// from the radios' command sets.

#include <optional>
#include <string_view>

namespace ravtune::radiosim {

struct SimModel {
    int code;                // as "ID;" answers it
    std::string_view name;   // for --model
    int channels;            // memory channels 0..channels-1
    // The three-character channel field: on a radio with banks of ten (TS-940S) the bank
    // digit, "0" and the channel digit, where a blank bank means the current one; on
    // the others a blank (or "0") and two digits.
    bool bankedChannels;
    std::string_view modes;  // the digits "MD" takes
    bool transmitter;        // "TX", "RX" and "XT"
    bool receiveTransmitVfo; // "FR"/"FT" choose the receive and the transmit VFO
    bool toneFields;         // the status report ends in four tone digits, not blanks
};

// The model's row; any code not in the table gets the generic radio's row under that code
// (code 0 answers "ID;" with 19, a model the program does not know).
SimModel simModel(int code);

// "ts940s" 3, "ts440s" 4, "r5000" 5, "ts140s" 6, "ts850s" 9, "default" 0, or a number 0-999.
std::optional<int> modelFromName(std::string_view name);

}  // namespace ravtune::radiosim
