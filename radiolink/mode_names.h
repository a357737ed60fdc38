#pragma once

#include <string_view>

namespace ravtune::radiolink {

// The radio's mode digits (in "MD", "IF" and "MR") and how each part of the program
// names them. An empty name means that reader has no name for the digit and shows its
// own stand-in ("ERR" in the icon, "-" in a memory column, "???" in the log).
struct ModeSpelling {
    char digit;
    std::string_view name;      // the icon and the log: "LSB" ... "CWN"
    std::string_view row;       // the tuning window's rows (lower case on an inactive row)
    std::string_view memory;    // memory windows and the channel list
    std::string_view userBand;  // a user band line of the profile
    std::string_view hamlib;    // Hamlib's name, which CHIRP's CSV Mode column also uses
    std::string_view adif;      // ADIF MODE
    std::string_view adifSubmode;
};

// '7' is narrow CW on the TS-140S and reversed CW on the TS-850S: the program shows it
// as "CWN" everywhere; Hamlib's name for the TS-140S's is chosen where rigctld reports it.
// '9' (reversed FSK, TS-850S only) shows as FSK in the rows.
inline constexpr ModeSpelling kModeSpellings[] = {
    // digit name   row    memory  userBand hamlib   adif    submode
    {'1', "LSB", "LSB", "lsb", "lsb",   "LSB",   "SSB",  "LSB"},
    {'2', "USB", "USB", "usb", "usb",   "USB",   "SSB",  "USB"},
    {'3', "CW",  "CW",  "cw",  "cw",    "CW",    "CW",   ""},
    {'4', "FM",  "FM",  "fm",  "fm",    "FM",    "FM",   ""},
    {'5', "AM",  "AM",  "am",  "am",    "AM",    "AM",   ""},
    {'6', "FSK", "FSK", "fsk", "fsk",   "RTTY",  "RTTY", ""},
    {'7', "CWN", "CWN", "",    "cw-r",  "CWR",   "CW",   ""},
    {'9', "",    "FSK", "",    "fsk-r", "RTTYR", "RTTY", ""},
};

// The later radios' references call digit 7 reversed CW and 9 reversed FSK: their rows
// (RadioModel::reversedModeNames) name them so in every reader. CHIRP has CWR and RTTYR;
// ADIF has no reversed modes, so they are CW and RTTY there.
inline constexpr ModeSpelling kReversedModeSpellings[] = {
    // digit name     row      memory   userBand hamlib   adif    submode
    {'7', "CW-R",  "CW-R",  "cw-r",  "cw-r",  "CWR",   "CW",   ""},
    {'9', "FSK-R", "FSK-R", "fsk-r", "fsk-r", "RTTYR", "RTTY", ""},
};

// The row of a digit, or nullptr.
const ModeSpelling* modeSpelling(char digit);
// The same for a radio that names 7 and 9 reversed (reversedNames) or as the first radios do.
const ModeSpelling* modeSpelling(char digit, bool reversedNames);
// The row whose `name` is this text (case matters), or nullptr: how the log's mode
// column is read back. "CW-R" and "FSK-R" are the reversed rows.
const ModeSpelling* modeSpellingNamed(std::string_view name);

}  // namespace ravtune::radiolink
