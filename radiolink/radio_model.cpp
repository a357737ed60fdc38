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
constexpr ReplyLength kR5000Replies[] = {
    {"ID", 6}, {"IF", 38}, {"AI", 4}, {"FA", 14}, {"FB", 14}, {"MR", 24},
    {"PS", 4}, {"AN", 4},  {"CK1", 10}, {"CK2", 10},
};
constexpr ReplyLength kTS850SReplies[] = {
    {"ID", 6}, {"IF", 38}, {"AI", 4}, {"FA", 14}, {"FB", 14}, {"MR", 24}, {"FL", 9},
};

constexpr RttyOffsets kAfskOffsets{.mark = 2110, .space = 2280, .mid = 2200, .carrier = 0};
constexpr RttyOffsets kTS850SOffsets{.mark = 0, .space = 170, .mid = 90, .carrier = -2110};

constexpr Controls kTransceiver{.split = true, .xit = true, .antenna = false, .power = false,
                                .clocks = false, .transmitter = true, .filters = false};

constexpr SplitRule kNoSplitRule{{}, {}};

constexpr std::array<RadioModel, 6> kModels{{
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
     .tunes = {500'000, 30'000'000}},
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
     .tunes = {100'000, 30'000'000}},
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
     .tunes = {100'000, 30'000'000}},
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
     .tunes = {50'000, 34'999'000}},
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
     .tunes = {100'000, 30'000'000}},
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
     .tunes = {100'000, 30'000'000}},
}};

const RadioModel& commonRow() { return kModels.back(); }

}  // namespace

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
    for (std::size_t i = 0; i + 1 < kModels.size(); ++i) {
        if (kModels[i].code == code)
            return kModels[i];
    }
    return commonRow();
}

const RadioModel* radioModelNamed(std::string_view key)
{
    for (const RadioModel& m : kModels) {
        if (m.key == key)
            return &m;
    }
    return nullptr;
}

std::span<const RadioModel> radioModels() { return kModels; }

char RadioModel::translateMode(char digit) const
{
    // Applied in turn, so FSK reversed on a radio without FSK ends up as LSB like FSK does.
    if (digit == '9' && !hasMode('9'))
        digit = '6';
    if (digit == '6' && !hasMode('6'))
        return '1';
    if (digit == '7' && !hasMode('7'))
        return '3';
    return digit;
}

int RadioModel::replyLength(std::string_view command) const
{
    for (const ReplyLength& r : replies) {
        if (r.command == command)
            return r.bytes;
    }
    return 0;
}

std::string RadioModel::channelFieldFor(int channel) const
{
    const int n = channel < 0 ? 0 : channel % 100;
    const char tens = static_cast<char>('0' + n / 10), ones = static_cast<char>('0' + n % 10);
    if (channelField == ChannelFieldForm::DigitZeroDigit)
        return {tens, '0', ones};
    return {' ', tens, ones};
}

int RadioModel::channelNumber(std::string_view field) const
{
    // The two characters that carry the digits: 1 and 3, or 2 and 3 (counted from 1).
    const std::size_t first = channelField == ChannelFieldForm::DigitZeroDigit ? 0 : 1;
    if (field.size() < 3)
        return 0;
    const std::string digits{field[first], field[2]};
    if (digits.find('\0') != std::string::npos)
        return 0;
    return toNumber(digits);
}

std::optional<std::string_view> RadioModel::splitRefusal(int channel) const
{
    for (const ChannelSpan& s : split.refused) {
        if (s.contains(channel))
            return split.message;
    }
    return std::nullopt;
}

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
