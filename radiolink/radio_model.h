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
inline constexpr int TS950S = 8, TS450S = 10, TS690S = 11, TS950SDX = 12, TS50S = 13, TS870S = 15, TS570D = 17,
                     TS570S = 18, TS2000 = 19, TS480 = 20, TS590S = 21, TS590SG = 23;
// Kenwood's and Hamlib's code for the TS-940S; some of them answer 003 (our first row).
inline constexpr int TS940SAlso = 1;
}

// The tuning window's four layouts.
enum class Layout { Common, R5000, TS940S, TS140S };

// How a channel number sits in the three-character channel field of "IF", "MR", "MW", "MC":
// channel 25 is " 25" on most models, "205" on the TS-940S and "025" on the TS-2000.
enum class ChannelFieldForm { BlankTwoDigits, DigitZeroDigit, ThreeDigits };

// How the radio is told what it works on.
enum class VfoCommands {
    FnSp,  // "FN0;" VFO A, "FN1;" VFO B, "FN2;" memory; "SP1;" transmits on the other VFO
    FrFt,  // "FR0;".."FR2;" receive and transmit on one; "FT" then chooses the transmit side alone
};

// How memory channels are read and written.
enum class MemoryForm {
    None,   // no "MR"/"MW": channels are only recalled with "MC"
    Short,  // "MR0 05;" answered in 24 bytes; "MW0 05" + frequency, mode, lockout, 4 more: 24 bytes
    Long,   // TS-2000: "MR0005;" (three-digit channel); answer and "MW" 41 characters, a name, ";"
};

// Which filter command the radio takes (the old ones the stand-in knows).
enum class FilterCommands {
    None,
    ShSlVb,  // TS-940S: "SH", "SL", "VB" with two digits
    ShSl,    // TS-570/2000/480/590: "SH", "SL" with two digits (no "VB")
    Fl,      // TS-450S/690S/850S/950S: "FL" with two three-digit filter codes
};

// The commands beyond the common set ("ID", "IF", "AI" set, "FA", "FB", "MD", "MC",
// "RT", "RC", "RU", "RD", "LO") that the radio takes.
struct RadioCommands {
    VfoCommands vfo;
    MemoryForm memory;
    bool power;         // "PS"
    bool antenna;       // "AN"
    bool clocks;        // "CK1", "CK2"
    FilterCommands filters;
    bool readsAutoInformation;  // answers "AI;" (the older ones take only "AI0;"/"AI1;")
    // "DA1;"/"DA0;": USB, LSB and FM with the data audio path (TS-590S/SG), read with "DA;".
    bool dataMode = false;
    constexpr bool operator==(const RadioCommands&) const = default;
};

// The radio's serial line: 8 data bits, no parity, 2 stop bits at 4800 baud and below,
// 1 above; 4800 baud up to the fastest its menu offers.
struct LineSettings {
    int maxBaud;
    bool hardwareHandshake;  // RTS/CTS
    constexpr bool operator==(const LineSettings&) const = default;
};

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
    // Controls for what the radio lacks (split, Copy to MEM, a mode) are disabled with the
    // reason in their tooltip. Off on the five first radios, whose windows stay as they were.
    bool disablesMissing = false;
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

// How the program speaks to the radio on the line. The five radios the program began
// with keep the bytes and waits it has always used (all off); the later radios get what
// their command references and Hamlib's backends use.
struct LineManners {
    // Commands in upper case and exactly as long as they are, as the references write
    // them; off: lower case with the NUL padding the old radios have always been sent.
    bool exactCommands = false;
    int replyTimeoutMs = 0;  // the longest wait for a reply (Hamlib's timeout); 0: the program's own waits
    int postWriteMs = 0;     // the pause after a write before the next command (Hamlib's post_write_delay)
    // Sets from the tuning window are followed by "ID;" (as Hamlib checks each set): a "?;"
    // ahead of its answer is the radio refusing the set. Memory writes are read back.
    bool checksWrites = false;
    constexpr bool operator==(const LineManners&) const = default;
};

// One point of a signal meter's scale: a reading of "SM" and the strength it stands for in
// dB relative to S9 (S9 is 0 dB, an S-unit 6 dB), as Hamlib's calibration tables give them.
struct MeterPoint {
    int reading;
    int dbOverS9;
};

// The signal meter: the query that reads it ("SM;", or "SM0;" where the command names the
// receiver) and its scale, readings rising. No scale: the radio is not asked (the five
// first radios, whose traffic stays as it has always been).
struct SignalMeter {
    std::string_view query;
    std::span<const MeterPoint> scale;
    constexpr bool present() const { return !scale.empty(); }
    constexpr int fullScale() const { return scale.empty() ? 0 : scale.back().reading; }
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
    RadioCommands commands;
    LineSettings line;
    LineManners manners{};
    // The wideband scale's ends. The five first radios keep 100 kHz to 30 MHz whatever
    // they tune; the later ones show their own range (6 m on those that have it).
    FrequencyRange wideband{100'000, 30'000'000};
    // Digit 7 is reversed CW and 9 reversed FSK, named "CW-R" and "FSK-R"; off: the names
    // the five first radios have always shown ("CWN", "FSK").
    bool reversedModeNames = false;
    // The signal meter, on the radios that are asked for it.
    SignalMeter meter{};
    // The RIT/XIT offset the radio reaches, in Hz either way; 0 where it is not known (the
    // five first radios: the IT offset window keeps its 1,200 Hz, clients their 9,990).
    int ritRangeHz = 0;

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
    // What selects a source ("fn1;", "fr1;"): function '0' VFO A, '1' VFO B, '2' memory.
    std::string selectCommand(char function) const;
    // What turns split on or off: "sp1;"/"sp0;"; on a radio with "FT", the transmit side
    // ("ft1;" to transmit on VFO B; off transmits where it receives).
    std::string splitCommand(bool on, char transmitFunction, char receiveFunction) const;
    bool hasMemoryCommands() const { return commands.memory != MemoryForm::None; }
    // The offset the IT offset window reaches either way: the radio's own range, else 1,200 Hz.
    int itOffsetLimitHz() const { return ritRangeHz > 0 ? ritRangeHz : 1200; }
};

// A command as the later radios' references write it: upper case, nothing added
// ("fr1;" -> "FR1;"). Only the letters are raised; a memory name keeps its own case.
std::string spelledForRadio(std::string_view command);

// The row of a model code; the common ("Default Tuning") row for a code not in the table.
const RadioModel& radioModelFor(int code);
// The row named on a command line ("ts850s", "default"), or nothing.
const RadioModel* radioModelNamed(std::string_view key);
// Every row: the known models, then the common row.
std::span<const RadioModel> radioModels();

}  // namespace ravtune::radiolink
