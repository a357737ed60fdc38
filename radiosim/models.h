#pragma once

// What the stand-in radio knows about each model it can be, in one table, and which
// model takes which command in another. The stand-in keeps its own facts (it shares no
// code with the program it stands in for), taken from the radios' command sets.

#include <optional>
#include <string_view>

namespace ravtune::radiosim {

// The three-character channel field of "IF", "MC", "MR" and "MW".
enum class ChannelForm {
    BlankTwoDigits,  // " 05" (a leading "0" is taken as well)
    // TS-940S, banks of ten: bank digit, "0", channel digit; a blank bank is the current one.
    Banked,
    ThreeDigits,     // TS-2000: "005"
};

// How "MR" answers and "MW" is given.
enum class MemoryForm {
    None,   // neither is taken
    Short,  // "MR0 05;" -> 24 bytes: MR, side, channel, frequency, mode, lockout, 4 spare
    Long,   // TS-2000: "MR0005;" -> 41 characters (tones, shift, offset, step, group), a name, ";"
};

struct SimModel {
    int code;                // as "ID;" answers it
    std::string_view name;   // for --model
    int channels;            // memory channels 0..channels-1
    ChannelForm channelForm;
    std::string_view modes;  // the digits "MD" takes
    bool toneFields;         // the status report ends in four tone digits, not blanks
    MemoryForm memory;
    // The signal meter: "SM" ("SM;" answers "SMnnnn;") or "SM0" (the main receiver named:
    // "SM0;" answers "SM0nnnn;"); empty where the radio is not asked for it. Readings go
    // from 0 to meterTop.
    std::string_view meterQuery = {};
    int meterTop = 0;

    // Whether this model takes a command: its two letters, or "AI;" for the "AI" query
    // (the older radios take only "AI0;"/"AI1;").
    bool serves(std::string_view command) const;
};

// The model's row; any code not in the table gets the generic radio's row under that code
// (code 0 answers "ID;" with 099, a model the program does not know).
SimModel simModel(int code);

// "ts940s" 3, "ts440s" 4, "r5000" 5, "ts140s" 6, "ts850s" 9, the later models by their
// names ("ts450s", "ts2000", ...), "default" 0, or a number 0-999.
std::optional<int> modelFromName(std::string_view name);

}  // namespace ravtune::radiosim
