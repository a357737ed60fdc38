#pragma once

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ravtune::radiolink {

// Model codes from the "ID;" reply. Only the table below and the code that reads the
// "ID;" reply use them; everything else takes a RadioModel.
namespace model {
inline constexpr int TS940S = 3, TS440S = 4, R5000 = 5, TS140S = 6, TS850S = 9;
}

// The tuning window's four layouts.
enum class Layout { Common, R5000, TS940S, TS140S };

// How a channel number sits in the three-character channel field of "IF", "MR", "MW", "MC":
// channel 25 is " 25" on most models and "205" on the TS-940S.
enum class ChannelFieldForm { BlankTwoDigits, DigitZeroDigit };

// Channels first..last, both included; empty when last < first.
struct ChannelSpan {
    int first = 0;
    int last = -1;
    constexpr bool contains(int n) const { return n >= first && n <= last; }
    constexpr bool empty() const { return last < first; }
    constexpr bool operator==(const ChannelSpan&) const = default;
};

// Which channels a memory pass reads and writes, and which also carry a second
// (transmit) frequency: "mr1" for channels from readSecondFrom, "mw1" from writeSecondFrom.
struct MemoryRules {
    int readBelow;
    int readSecondFrom;
    int writeBelow;
    int writeSecondFrom;
    constexpr bool operator==(const MemoryRules&) const = default;
};

// Memory channels split cannot start from: up to two spans, and the message that says why.
struct SplitRule {
    ChannelSpan refused[2];
    std::string_view message;
};

// RTTY offset in Hz for the four "rtty_freq" settings (M, S, H, C).
struct RttyOffsets {
    int mark, space, mid, carrier;
    constexpr bool operator==(const RttyOffsets&) const = default;
};

// The three filter settings of a radio with filter controls: Hi Cut ("SH"), Lo Cut ("SL")
// and the passband ("VB"). Each is chosen in its own window and switched by its own box.
enum class Filter { HiCut, LoCut, Passband };

// The switches the radio has, and so the controls the tuning window shows for them.
struct Controls {
    bool split;        // split button
    bool xit;          // XIT check box (611)
    bool antenna;      // antenna 1/2 in place of RIT/XIT
    bool power;        // "Pwr" check box
    bool clocks;       // clocks window in place of the IT-offset window
    bool transmitter;  // TX/RX button
    bool filters;      // Hi Cut, Lo Cut and VBT with their setting windows
    constexpr bool operator==(const Controls&) const = default;
};

// A mode digit of "MD", "IF" and "MR", its name on screen and Hamlib's name for it.
struct ModeName {
    char digit;
    std::string_view name;
    std::string_view hamlib;
};
inline constexpr ModeName kModeNames[] = {
    {'1', "LSB", "LSB"}, {'2', "USB", "USB"},  {'3', "CW", "CW"},     {'4', "FM", "FM"},
    {'5', "AM", "AM"},   {'6', "FSK", "RTTY"}, {'7', "CWN", "CWR"}, {'9', "FSK-R", "RTTYR"},
};
// The entry of a digit, or nothing.
std::optional<ModeName> modeName(char digit);

// Length in bytes, ";" included, of the radio's answer to a query ("IF" 38, "MR" 24, ...).
struct ReplyLength {
    std::string_view command;
    int bytes;
};

struct FrequencyRange {
    long long lowHz, highHz;
};

inline constexpr int kEveryChannel = INT_MAX;

struct RadioModel {
    int code;                        // as "ID;" gives it; 0 for the common row
    std::string_view name;           // "TS-940S"; "Kenwood" for the common row
    std::string_view caption;        // the tuning window's title
    std::string_view key;            // the name on command lines ("ts940s"); "default"
    int hamlibModel;                 // Hamlib's rig model number; 0 when it has none
    Layout layout;
    ChannelFieldForm channelField;
    int channels;                    // memory channels 0..channels-1; also the tuning and keyboard limit
    int memoryWindowTunesBelow;      // a double click in a memory window selects channels below this
    MemoryRules memory;
    ChannelSpan userBandChannels;    // channels whose two frequencies make user bands
    SplitRule split;
    int passbandMaximum;             // Hi Cut, Lo Cut and VBT slider maximum
    Controls controls;
    bool lockWhenReleased;           // "lo;" when the program lets go of the radio (minimise, close)
    RttyOffsets rtty;
    std::string_view modeDigits;     // the mode digits the radio takes in "md"
    std::span<const ReplyLength> replies;
    bool autoInformation;            // "AI1;" makes the radio report "IF" by itself
    FrequencyRange tunes;

    // The highest channel the memory scroll bar and keyboard tuning reach.
    constexpr int lastChannel() const { return channels - 1; }
    bool hasMode(char digit) const { return modeDigits.find(digit) != std::string_view::npos; }
    // A mode digit adapted to what the radio takes before an "md" command sends it, in
    // turn: FSK reversed becomes FSK, FSK becomes LSB, narrow CW becomes CW. Other digits
    // pass unchanged.
    char translateMode(char digit) const;
    // Reply length of a query's letters ("IF", "FA", "CK1"), 0 for one the radio does not answer.
    int replyLength(std::string_view command) const;
    // The three-character field for a channel (the number taken modulo 100, negatives as 0).
    std::string channelFieldFor(int channel) const;
    // The channel number in a channel field, 0 when its digits are missing or not digits.
    int channelNumber(std::string_view field) const;
    // Why split cannot start from this memory channel, or nothing.
    std::optional<std::string_view> splitRefusal(int channel) const;
    // The RTTY offset for an "rtty_freq" value: `previous` for a value starting with none of
    // M, S, H, C (case matters), 0 for an empty one.
    int rttyOffset(std::string_view rttyFreq, int previous) const;
    bool tunesTo(long long hz) const { return hz >= tunes.lowHz && hz <= tunes.highHz; }
};

// The row of a model code; the common ("Default Tuning") row for a code not in the table.
const RadioModel& radioModelFor(int code);
// The row named on a command line ("ts850s", "default"), or nothing.
const RadioModel* radioModelNamed(std::string_view key);
// Every row: the five known models, then the common row.
std::span<const RadioModel> radioModels();

}  // namespace ravtune::radiolink
