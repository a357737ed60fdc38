/*
 * Holds the fixed table of radio rows and the lookups and formatting helpers that read them. Each
 * RadioModel row gathers a radio's reply lengths, memory and split rules, controls, mode digits,
 * RTTY offsets, line settings and line manners. The earlier radios are written out field by field;
 * the later ones are built by the constexpr helper laterRadio from a few per-radio arguments, and
 * withControls and withDataMode adjust the result. radioModelFor and radioModelNamed pick a row by
 * code or by key, and an unknown code falls back to the last row, the common one. The member
 * functions turn a row's rules into command text and parsed values: channel fields, select and
 * split commands, mode translation and RTTY offsets.
 */
#include "radiolink/radio_model.h"

#include <algorithm>
#include <array>

#include "common/decimal.h"

namespace ravtune::radiolink {

namespace {

// What every model answers; the R-5000 and the TS-850S answer a few more.
constexpr ReplyLength kCommonReplies[] = {
    {"ID", 6}, {"IF", 38}, {"AI", 4}, {"FA", 14}, {"FB", 14}, {"MR", 24},
};
// Used only by its own row: the six common entries come first, then the extra commands that row
// answers.
constexpr ReplyLength kR5000Replies[] = {
    {"ID", 6}, {"IF", 38}, {"AI", 4}, {"FA", 14}, {"FB", 14}, {"MR", 24},
    {"PS", 4}, {"AN", 4},  {"CK1", 10}, {"CK2", 10},
};
constexpr ReplyLength kTS850SReplies[] = {
    {"ID", 6}, {"IF", 38}, {"AI", 4}, {"FA", 14}, {"FB", 14}, {"MR", 24}, {"FL", 9},
};

// Read by rttyOffset through a row's rtty field. Every row but one uses kAfskOffsets, whose
// carrier is 0; kTS850SOffsets is the only set with a non-zero carrier.
constexpr RttyOffsets kAfskOffsets{.mark = 2110, .space = 2280, .mid = 2200, .carrier = 0};
constexpr RttyOffsets kTS850SOffsets{.mark = 0, .space = 170, .mid = 90, .carrier = -2110};

// The base controls. Two earlier rows and the common row use them as they are, and laterRadio
// passes them through withMissingDisabled for every later row.
constexpr Controls kTransceiver{.split = true, .xit = true, .antenna = false, .power = false,
                                .clocks = false, .transmitter = true, .filters = false};

// Rows with this rule carry no refused spans and no refusal message.
constexpr SplitRule kNoSplitRule{{}, {}};
// Radios that choose the transmit VFO with "FT", or have no memory commands: split is
// offered only from a VFO (how they split a memory channel is not known for certain).
constexpr SplitRule kVfoSplitOnly{{{INT_MIN, INT_MAX}, {}}, "Sorry, split operation is available only from VFO A or VFO B"};

// The later radios: no "MR" answer of fixed length (the TS-2000's carries a name) or none at all;
// the signal meter, "SMnnnn;" or "SM0nnnn;".
constexpr ReplyLength kLaterReplies[] = {
    {"ID", 6}, {"IF", 38}, {"AI", 4}, {"FA", 14}, {"FB", 14}, {"SM", 7}, {"SM0", 8},
};
constexpr ReplyLength kShortMemoryReplies[] = {
    {"ID", 6}, {"IF", 38}, {"AI", 4}, {"FA", 14}, {"FB", 14}, {"MR", 24}, {"SM", 7}, {"SM0", 8},
};
constexpr ReplyLength kShortMemoryFilterReplies[] = {
    {"ID", 6}, {"IF", 38}, {"AI", 4}, {"FA", 14}, {"FB", 14}, {"MR", 24}, {"FL", 9}, {"SM", 7}, {"SM0", 8},
};
constexpr ReplyLength kFilterReplies[] = {
    {"ID", 6}, {"IF", 38}, {"AI", 4}, {"FA", 14}, {"FB", 14}, {"FL", 9}, {"SM", 7}, {"SM0", 8},
};

// Picks a later radio's reply table from two of its command traits. A short memory form keeps the
// fixed-length "MR" entry, while a long form or no memory leaves it out; "FL" filter commands add
// the "FL" entry. For example, Short with Fl gives kShortMemoryFilterReplies, and None with ShSl
// gives kLaterReplies.
constexpr std::span<const ReplyLength> laterReplies(RadioCommands commands)
{
    const bool fl = commands.filters == FilterCommands::Fl;
    if (commands.memory == MemoryForm::Short)
        return fl ? std::span<const ReplyLength>(kShortMemoryFilterReplies) : kShortMemoryReplies;
    return fl ? std::span<const ReplyLength>(kFilterReplies) : kLaterReplies;
}

// laterRadio uses this for a row without memory commands. kBothSides and kReceiveSide below differ
// from each other only in where the second side starts, 0 or 100.
constexpr MemoryRules kNoMemoryPass{.readBelow = 0, .readSecondFrom = 100, .writeBelow = 0, .writeSecondFrom = 100};
// Both sides of every channel, as the TS-850S.
constexpr MemoryRules kBothSides{.readBelow = 100, .readSecondFrom = 0, .writeBelow = 100, .writeSecondFrom = 0};
// The receive side alone (the TS-2000's transmit side is not written: its form is unverified).
constexpr MemoryRules kReceiveSide{.readBelow = 100, .readSecondFrom = 100, .writeBelow = 100, .writeSecondFrom = 100};

// Swapped in through withControls: the first drops split, the second drops XIT. Rows that use them
// still get disablesMissing set, because withControls applies it again.
constexpr Controls kNoSplitTransceiver{.split = false, .xit = true, .antenna = false, .power = false,
                                       .clocks = false, .transmitter = true, .filters = false};
constexpr Controls kNoXitTransceiver{.split = true, .xit = false, .antenna = false, .power = false,
                                     .clocks = false, .transmitter = true, .filters = false};

// The older transceivers take "ps1;" as the start-up probe sends it (unverified on the radios).
constexpr RadioCommands kOldCommands{.vfo = VfoCommands::FnSp, .memory = MemoryForm::Short, .power = true,
                                     .antenna = false, .clocks = false, .filters = FilterCommands::None,
                                     .readsAutoInformation = true};

// One of the later radios; what differs between them is given per row.
constexpr Controls withMissingDisabled(Controls c)
{
    // Set on every later row. laterRadio applies it to kTransceiver, and withControls applies it
    // again to a replacement set, so swapping controls never loses it.
    c.disablesMissing = true;
    return c;
}

// Hamlib's timeout and post-write delay for a later radio.
constexpr LineManners laterManners(int timeoutMs, int postWriteMs)
{
    // With exactCommands, RadioLink::write sends the command through spelledForRadio and without
    // NUL padding. replyTimeoutMs stretches a reply wait to that many milliseconds and ends it
    // early once the reply is complete. postWriteMs holds each write back until that long after
    // the previous one: with laterManners(1000, 10), a write 4 ms after the last first sleeps 6
    // ms.
    return {.exactCommands = true, .replyTimeoutMs = timeoutMs, .postWriteMs = postWriteMs, .checksWrites = true};
}

// Signal meter scales (Hamlib's calibration tables; readings 0-30, the TS-480's 0-20).
// Hamlib has no table for the TS-450S, TS-690S and TS-50S and reads 4 dB a step from S0.
constexpr MeterPoint kFourDbSteps[] = {{0, -54}, {30, 66}};
// Each point pairs a meter reading with a value. These scales are referenced only from
// kLaterMeters, where kTS570Scale serves four rows.
constexpr MeterPoint kTS870SScale[] = {{0, -54}, {30, 54}};
constexpr MeterPoint kTS950Scale[] = {{0, -54}, {15, 0}, {22, 30}, {30, 66}};
constexpr MeterPoint kTS570Scale[] = {{0, -60}, {3, -48},  {6, -36},  {9, -24}, {12, -12},
                                      {15, 0},  {20, 20}, {25, 40}, {30, 60}};  // the TS-590's too
constexpr MeterPoint kTS2000Scale[] = {{0, -54}, {3, -48},  {6, -36},  {9, -24}, {12, -12},
                                       {15, 0},  {20, 20}, {25, 40}, {30, 60}};
constexpr MeterPoint kTS480Scale[] = {{0, -60}, {3, -48},  {5, -36},  {7, -24}, {9, -12},
                                      {11, 0},  {14, 20}, {17, 40}, {20, 60}};

// A later radio's signal meter and RIT/XIT range (Hz either way, Hamlib's caps). "SM;"
// answers "SMnnnn;"; the TS-2000, TS-480 and TS-590 name the main receiver: "SM0;"
// answers "SM0nnnn;".
struct LaterMeter {
    // The row code that laterMeter matches this entry by.
    int code;
    SignalMeter meter;
    // Zero for a code that has no entry, as laterMeter returns it.
    int ritRangeHz;
};
// Every later row built in kModels has an entry here, so none of them reaches laterMeter's
// fallback.
constexpr LaterMeter kLaterMeters[] = {
    {model::TS450S, {"SM;", kFourDbSteps}, 9990},   {model::TS690S, {"SM;", kFourDbSteps}, 2200},
    {model::TS50S, {"SM;", kFourDbSteps}, 1100},    {model::TS870S, {"SM;", kTS870SScale}, 9990},
    {model::TS950S, {"SM;", kTS950Scale}, 9990},    {model::TS950SDX, {"SM;", kTS950Scale}, 9990},
    {model::TS570D, {"SM;", kTS570Scale}, 9990},    {model::TS570S, {"SM;", kTS570Scale}, 9990},
    {model::TS2000, {"SM0;", kTS2000Scale}, 9990},  {model::TS480, {"SM0;", kTS480Scale}, 9990},
    {model::TS590S, {"SM0;", kTS570Scale}, 9990},   {model::TS590SG, {"SM0;", kTS570Scale}, 9990},
};

// A linear search by code. A code without an entry gets a default SignalMeter and a RIT/XIT range
// of 0.
constexpr LaterMeter laterMeter(int code)
{
    for (const LaterMeter& m : kLaterMeters)
        if (m.code == code)
            return m;
    return {code, {}, 0};
}

// Builds a later radio's whole row, deriving the memory, split and reply rules from commands. A
// long memory form gives the three-digit channel field and kReceiveSide; a short one gives the
// blank two-digit field and kBothSides; no memory gives kNoMemoryPass. Split is limited to the
// VFOs when the radio selects its transmit VFO with FrFt or has no memories. The one tunes range
// fills both tunes and wideband. modes defaults to eight digits, and rows with fewer modes pass
// their own.
constexpr RadioModel laterRadio(int code, std::string_view name, std::string_view caption, std::string_view key,
                                int hamlib, RadioCommands commands, LineSettings line, FrequencyRange tunes,
                                LineManners manners, std::string_view modes = "12345679")
{
    const bool memories = commands.memory != MemoryForm::None;
    return {.code = code,
            .name = name,
            .caption = caption,
            .key = key,
            .hamlibModel = hamlib,
            .layout = Layout::Common,
            .channelField = commands.memory == MemoryForm::Long ? ChannelFieldForm::ThreeDigits
                                                                : ChannelFieldForm::BlankTwoDigits,
            .channels = 100,
            .memoryWindowTunesBelow = kEveryChannel,
            .memory = !memories                             ? kNoMemoryPass
                      : commands.memory == MemoryForm::Long ? kReceiveSide
                                                            : kBothSides,
            .userBandChannels = {},
            .split = commands.vfo == VfoCommands::FrFt || !memories ? kVfoSplitOnly : kNoSplitRule,
            .passbandMaximum = 20,
            .controls = withMissingDisabled(kTransceiver),
            .lockWhenReleased = false,
            .rtty = kAfskOffsets,
            .modeDigits = modes,
            .replies = laterReplies(commands),
            // Their "AI1;" reports are unverified (IF-form or one answer per change):
            // following reads the status once a second instead.
            .autoInformation = false,
            .tunes = tunes,
            .commands = commands,
            .line = line,
            .manners = manners,
            .wideband = tunes,
            .reversedModeNames = true,
            .meter = laterMeter(code).meter,
            .ritRangeHz = laterMeter(code).ritRangeHz};
}

// Replaces a built row's controls. The flag from withMissingDisabled is set again because the
// replacement set does not carry it.
constexpr RadioModel withControls(RadioModel m, Controls c)
{
    m.controls = withMissingDisabled(c);
    return m;
}

// The later radios never take clock commands, so clocks is fixed false; every other trait comes
// from the row's arguments.
constexpr RadioCommands laterCommands(VfoCommands vfo, MemoryForm memory, bool power, bool antenna,
                                      FilterCommands filters, bool readsAutoInformation)
{
    return {.vfo = vfo, .memory = memory, .power = power, .antenna = antenna, .clocks = false,
            .filters = filters, .readsAutoInformation = readsAutoInformation};
}

// Only the rows whose commands are wrapped in this get dataMode set; the others keep the member's
// default.
constexpr RadioCommands withDataMode(RadioCommands c)
{
    c.dataMode = true;
    return c;
}

using enum VfoCommands;
using enum MemoryForm;
using F = FilterCommands;

// Row order matters to the lookups. radioModelFor searches every row but the last, and commonRow
// takes the last. The common row must therefore stay at the end, and the array size must match the
// number of rows, or back() would be a default-built row.
constexpr std::array<RadioModel, 18> kModels{{
    {.code = model::TS940S,
     .name = "TS-940S",
     .caption = "TS-940S Tuning",
     .key = "ts940s",
     .hamlibModel = 2011,
     .layout = Layout::TS940S,
     .channelField = ChannelFieldForm::DigitZeroDigit,
     .channels = 40,
     .memoryWindowTunesBelow = 40,
     .memory = {.readBelow = 40, .readSecondFrom = 100, .writeBelow = 40, .writeSecondFrom = 100},
     .userBandChannels = {},
     .split = {{{INT_MIN, INT_MAX}, {}}, "Sorry, the TS-940S memories do not support split operation."},
     .passbandMaximum = 31,
     .controls = {.split = true, .xit = true, .antenna = false, .power = false, .clocks = false,
                  .transmitter = true, .filters = true},
     .lockWhenReleased = true,
     .rtty = kAfskOffsets,
     .modeDigits = "123456",
     .replies = kCommonReplies,
     .autoInformation = true,
     .tunes = {500'000, 30'000'000},
     .commands = {.vfo = FnSp, .memory = Short, .power = true, .antenna = false, .clocks = false,
                  .filters = F::ShSlVb, .readsAutoInformation = true},
     .line = {4800, true}},
    {.code = model::TS440S,
     .name = "TS-440S",
     .caption = "TS-440S Tuning",
     .key = "ts440s",
     .hamlibModel = 2002,
     .layout = Layout::Common,
     .channelField = ChannelFieldForm::BlankTwoDigits,
     .channels = 100,
     .memoryWindowTunesBelow = kEveryChannel,
     .memory = {.readBelow = 100, .readSecondFrom = 90, .writeBelow = 100, .writeSecondFrom = 90},
     .userBandChannels = {},
     .split = {{{INT_MIN, 89}, {}}, "Sorry, split operation is available only on channels 90-99"},
     .passbandMaximum = 20,
     .controls = kTransceiver,
     .lockWhenReleased = false,
     .rtty = kAfskOffsets,
     .modeDigits = "123456",
     .replies = kCommonReplies,
     .autoInformation = true,
     .tunes = {100'000, 30'000'000},
     .commands = kOldCommands,
     .line = {4800, false}},
    {.code = model::R5000,
     .name = "R-5000",
     .caption = "R-5000 Tuning",
     .key = "r5000",
     .hamlibModel = 2015,
     .layout = Layout::R5000,
     .channelField = ChannelFieldForm::BlankTwoDigits,
     .channels = 100,
     .memoryWindowTunesBelow = kEveryChannel,
     .memory = {.readBelow = 100, .readSecondFrom = 100, .writeBelow = 100, .writeSecondFrom = 100},
     .userBandChannels = {},
     .split = kNoSplitRule,
     .passbandMaximum = 20,
     .controls = {.split = false, .xit = false, .antenna = true, .power = true, .clocks = true,
                  .transmitter = false, .filters = false},
     .lockWhenReleased = false,
     .rtty = kAfskOffsets,
     .modeDigits = "123456",
     .replies = kR5000Replies,
     .autoInformation = true,
     .tunes = {100'000, 30'000'000},
     .commands = {.vfo = FnSp, .memory = Short, .power = true, .antenna = true, .clocks = true,
                  .filters = F::None, .readsAutoInformation = true},
     .line = {4800, false}},
    {.code = model::TS140S,
     .name = "TS-140S",
     .caption = "TS-140S Tuning",
     .key = "ts140s",
     .hamlibModel = 2025,
     .layout = Layout::TS140S,
     .channelField = ChannelFieldForm::BlankTwoDigits,
     .channels = 31,
     .memoryWindowTunesBelow = 20,
     .memory = {.readBelow = 31, .readSecondFrom = 100, .writeBelow = 31, .writeSecondFrom = 10},
     .userBandChannels = {20, 30},
     .split = {{{0, 9}, {20, 30}}, "Sorry, split operation is available only on channels 10-19"},
     .passbandMaximum = 20,
     .controls = {.split = true, .xit = false, .antenna = false, .power = false, .clocks = false,
                  .transmitter = true, .filters = false},
     .lockWhenReleased = false,
     .rtty = kAfskOffsets,
     .modeDigits = "123457",
     .replies = kCommonReplies,
     .autoInformation = true,
     .tunes = {50'000, 34'999'000},
     .commands = kOldCommands,
     .line = {4800, false}},
    {.code = model::TS850S,
     .name = "TS-850S",
     .caption = "TS-850S Tuning",
     .key = "ts850s",
     .hamlibModel = 2009,
     .layout = Layout::Common,
     .channelField = ChannelFieldForm::BlankTwoDigits,
     .channels = 100,
     .memoryWindowTunesBelow = kEveryChannel,
     .memory = {.readBelow = 100, .readSecondFrom = 0, .writeBelow = 100, .writeSecondFrom = 0},
     .userBandChannels = {90, 99},
     .split = {{{90, INT_MAX}, {}}, "Sorry, split operation is available only on channels 00-89"},
     .passbandMaximum = 20,
     .controls = kTransceiver,
     .lockWhenReleased = false,
     .rtty = kTS850SOffsets,
     .modeDigits = "12345679",
     .replies = kTS850SReplies,
     .autoInformation = true,
     .tunes = {100'000, 30'000'000},
     .commands = {.vfo = FnSp, .memory = Short, .power = true, .antenna = false, .clocks = false,
                  .filters = F::Fl, .readsAutoInformation = true},
     .line = {4800, true}},
    // The later radios of the family, from Hamlib's backends and Kenwood's command texts;
    // verified against those backends and the stand-in, not against the radios.
    laterRadio(model::TS450S, "TS-450S", "TS-450S Tuning", "ts450s", 2003,
               laterCommands(FrFt, Short, false, false, F::Fl, false), {4800, true}, {500'000, 30'000'000}, laterManners(1000, 10)),
    laterRadio(model::TS690S, "TS-690S", "TS-690S Tuning", "ts690s", 2005,
               laterCommands(FrFt, Short, false, false, F::Fl, false), {4800, true}, {500'000, 54'000'000}, laterManners(1000, 100)),
    withControls(laterRadio(model::TS50S, "TS-50S", "TS-50S Tuning", "ts50s", 2001,
                            laterCommands(FnSp, None, false, false, F::None, true), {57600, false},
                            {500'000, 30'000'000}, laterManners(500, 0), "12345"),
                 kNoXitTransceiver),
    laterRadio(model::TS870S, "TS-870S", "TS-870S Tuning", "ts870s", 2010,
               laterCommands(FrFt, None, true, true, F::None, true), {57600, false}, {100'000, 30'000'000}, laterManners(500, 0)),
    withControls(laterRadio(model::TS950S, "TS-950S", "TS-950S Tuning", "ts950s", 2012,
                            laterCommands(FrFt, None, false, false, F::Fl, false), {4800, false},
                            {100'000, 30'000'000}, laterManners(600, 50), "123456"),
                 kNoSplitTransceiver),
    withControls(laterRadio(model::TS950SDX, "TS-950SDX", "TS-950SDX Tuning", "ts950sdx", 2013,
                            laterCommands(FrFt, None, false, false, F::Fl, false), {4800, false},
                            {100'000, 30'000'000}, laterManners(600, 50), "123456"),
                 kNoSplitTransceiver),
    laterRadio(model::TS570D, "TS-570D", "TS-570D Tuning", "ts570d", 2004,
               laterCommands(FrFt, Short, true, true, F::ShSl, true), {57600, true}, {500'000, 30'000'000}, laterManners(500, 30)),
    laterRadio(model::TS570S, "TS-570S", "TS-570S Tuning", "ts570s", 2016,
               laterCommands(FrFt, Short, true, true, F::ShSl, true), {57600, true}, {500'000, 60'000'000}, laterManners(500, 30)),
    laterRadio(model::TS2000, "TS-2000", "TS-2000 Tuning", "ts2000", 2014,
               laterCommands(FrFt, Long, true, true, F::ShSl, true), {115200, true}, {300'000, 60'000'000}, laterManners(200, 0)),
    laterRadio(model::TS480, "TS-480", "TS-480 Tuning", "ts480", 2028,
               laterCommands(FrFt, None, true, true, F::ShSl, true), {115200, false}, {100'000, 60'000'000}, laterManners(500, 0)),
    laterRadio(model::TS590S, "TS-590S", "TS-590S Tuning", "ts590s", 2031,
               withDataMode(laterCommands(FrFt, None, true, true, F::ShSl, true)), {115200, true}, {30'000, 60'000'000}, laterManners(500, 0)),
    laterRadio(model::TS590SG, "TS-590SG", "TS-590SG Tuning", "ts590sg", 2037,
               withDataMode(laterCommands(FrFt, None, true, true, F::ShSl, true)), {115200, true}, {30'000, 60'000'000}, laterManners(500, 0)),
    // Any other radio of the family: the common layout and the widest rules.
    {.code = 0,
     .name = "Kenwood",
     .caption = "Default Tuning",
     .key = "default",
     .hamlibModel = 0,
     .layout = Layout::Common,
     .channelField = ChannelFieldForm::BlankTwoDigits,
     .channels = 100,
     .memoryWindowTunesBelow = kEveryChannel,
     .memory = {.readBelow = 100, .readSecondFrom = 100, .writeBelow = 100, .writeSecondFrom = 0},
     .userBandChannels = {},
     .split = kNoSplitRule,
     .passbandMaximum = 20,
     .controls = kTransceiver,
     .lockWhenReleased = false,
     .rtty = kAfskOffsets,
     .modeDigits = "1234567",
     .replies = kCommonReplies,
     .autoInformation = true,
     .tunes = {100'000, 30'000'000},
     .commands = kOldCommands,
     .line = {4800, false}},
}};

// Returned for any code that no earlier row has. RadioLink's constructors start from
// radioModelFor(0).
const RadioModel& commonRow() { return kModels.back(); }

}  // namespace

// Uppercases the leading run of lowercase ASCII letters and stops at the first other character, so
// the value after the letters keeps its case: "fr1;" becomes "FR1;" and "sm0;" becomes "SM0;".
// RadioLink::write uses it for rows whose manners set exactCommands.
std::string spelledForRadio(std::string_view command)
{
    // Letters up to the first digit or blank are the command; what follows is its value.
    std::string out(command);
    for (char& c : out) {
        // A digit, ';', blank or capital letter ends the command name; nothing after it is
        // changed.
        if (c < 'a' || c > 'z')
            break;
        c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Looks the digit up in kModeNames; a digit with no entry gives nullopt.
std::optional<ModeName> modeName(char digit)
{
    for (const ModeName& m : kModeNames) {
        if (m.digit == digit)
            return m;
    }
    return std::nullopt;
}

const RadioModel& radioModelFor(int code)
{
    // The alias code shares the main row.
    if (code == model::TS940SAlso)
        code = model::TS940S;
    // Stopping at i + 1 < size skips the last row, so that row is reached only as the fallback and
    // never by its own code.
    for (std::size_t i = 0; i + 1 < kModels.size(); ++i) {
        if (kModels[i].code == code)
            return kModels[i];
    }
    return commonRow();
}

// Unlike radioModelFor, this search includes the common row, so that row's key finds it. An
// unknown key gives null rather than a fallback.
const RadioModel* radioModelNamed(std::string_view key)
{
    for (const RadioModel& m : kModels) {
        if (m.key == key)
            return &m;
    }
    return nullptr;
}

std::span<const RadioModel> radioModels() { return kModels; }

// Gives back the digit itself when hasMode accepts it or when no rule applies. Otherwise '9' falls
// to '6', '6' falls to '1' and '7' falls to '3'.
char RadioModel::translateMode(char digit) const
{
    // Applied in turn, so FSK reversed on a radio without FSK ends up as LSB like FSK does.
    if (digit == '9' && !hasMode('9'))
        digit = '6';
    // For a row whose hasMode rejects both '9' and '6', a '9' reaches this line as '6' and leaves
    // as '1'.
    if (digit == '6' && !hasMode('6'))
        return '1';
    if (digit == '7' && !hasMode('7'))
        return '3';
    return digit;
}

// Matches the command letters exactly, so "SM" and "SM0" are separate entries. A result of 0 means
// the row lists no reply length for the command.
int RadioModel::replyLength(std::string_view command) const
{
    for (const ReplyLength& r : replies) {
        if (r.command == command)
            return r.bytes;
    }
    return 0;
}

// Formats a channel number as the row's three-character field from its last two decimal digits.
// Channel 37 gives "307" for DigitZeroDigit, "037" for ThreeDigits and " 37" otherwise; channel
// 123 is treated as 23.
std::string RadioModel::channelFieldFor(int channel) const
{
    // A negative channel maps to 0 instead of taking a negative remainder into the digits.
    const int n = channel < 0 ? 0 : channel % 100;
    const char tens = static_cast<char>('0' + n / 10), ones = static_cast<char>('0' + n % 10);
    switch (channelField) {
    case ChannelFieldForm::DigitZeroDigit: return {tens, '0', ones};
    case ChannelFieldForm::ThreeDigits: return {'0', tens, ones};
    case ChannelFieldForm::BlankTwoDigits: break;
    }
    return {' ', tens, ones};
}

// Writes the lowercase command letters chosen by the row's VFO commands, then the function
// character and ';'. With function '1', FrFt gives "fr1;" and FnSp gives "fn1;".
std::string RadioModel::selectCommand(char function) const
{
    const char* letters = commands.vfo == VfoCommands::FrFt ? "fr" : "fn";
    return std::string(letters) + function + ";";
}

// FnSp radios toggle split with "sp1;" or "sp0;" and ignore both function characters. The others
// send "ft" with the transmit function when turning split on and with the receive function when
// turning it off.
std::string RadioModel::splitCommand(bool on, char transmitFunction, char receiveFunction) const
{
    if (commands.vfo == VfoCommands::FnSp)
        return on ? "sp1;" : "sp0;";
    return std::string("ft") + (on ? transmitFunction : receiveFunction) + ";";
}

// Reads back a field made by channelFieldFor: "307" in DigitZeroDigit form, and " 37" or "037" in
// the other forms, all give the digits "37", which go to toNumber.
int RadioModel::channelNumber(std::string_view field) const
{
    // The two characters that carry the digits: 1 and 3, or 2 and 3 (counted from 1).
    const std::size_t first = channelField == ChannelFieldForm::DigitZeroDigit ? 0 : 1;
    // A field shorter than three characters gives 0 before any character is read.
    if (field.size() < 3)
        return 0;
    const std::string digits{field[first], field[2]};
    // A NUL in either digit position gives 0 instead of a number.
    if (digits.find('\0') != std::string::npos)
        return 0;
    return toNumber(digits);
}

// Returns the row's split message when any refused span contains the channel, and nullopt
// otherwise. kVfoSplitOnly's first span covers the full int range.
std::optional<std::string_view> RadioModel::splitRefusal(int channel) const
{
    for (const ChannelSpan& s : split.refused) {
        if (s.contains(channel))
            return split.message;
    }
    return std::nullopt;
}

// Chooses the RTTY offset by the first letter of rttyFreq: 'M' mark, 'S' space, 'H' mid, 'C'
// carrier. Empty text gives 0, and any other first letter keeps previous. With kTS850SOffsets, 'C'
// gives -2110; with kAfskOffsets, 'H' gives 2200.
int RadioModel::rttyOffset(std::string_view rttyFreq, int previous) const
{
    if (rttyFreq.empty())
        return 0;
    switch (rttyFreq.front()) {
    case 'M': return rtty.mark;
    case 'S': return rtty.space;
    case 'H': return rtty.mid;
    case 'C': return rtty.carrier;
    default: return previous;
    }
}

}  // namespace ravtune::radiolink
