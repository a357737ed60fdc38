/*
 * Checks status and memory replies field by field and turns them into StatusReply and MemoryReply
 * values, using the model to judge and number the channel field. Each reader rejects the whole
 * reply when any checked character is out of form, so a filled value comes only from a reply that
 * passed every check. askStatus pairs the status query with readStatusReply.
 */
#include "radiolink/typed_replies.h"

#include "common/decimal.h"
#include "radiolink/radio_link.h"

#include <algorithm>

namespace ravtune::radiolink {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), isDigit); }

bool isFlag(char c) { return c == '0' || c == '1'; }

// Callers pass only strings that allDigits() has accepted; 11 digits fit a long long.
long long number(std::string_view digits)
{
    long long n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

constexpr std::size_t kStatusWhole = 38;
constexpr std::size_t kStatusKept = 33;
constexpr std::size_t kMemoryWhole = 24;

}  // namespace

std::string StatusReply::frequencyText() const { return zeroPadded(frequencyHz, 11); }

bool channelFieldInForm(std::string_view field, const RadioModel& model)
{
    // The last two characters are always digits; the first may be a blank only outside the
    // DigitZeroDigit form, so " 25" passes there and "205" passes in either form.
    if (field.size() != 3 || !allDigits(field.substr(1)))
        return false;
    if (model.channelField == ChannelFieldForm::DigitZeroDigit)
        return isDigit(field[0]);
    return field[0] == ' ' || isDigit(field[0]);
}

std::optional<StatusReply> readStatusReply(std::string_view r, const RadioModel& model)
{
    // A 33-byte reply ends at the split flag with no ";"; a 38-byte one must end in ";", and the
    // four bytes before it are not checked.
    if (r.size() != kStatusKept && !(r.size() == kStatusWhole && r.back() == ';'))
        return std::nullopt;
    // Positions below are counted from 0.
    const std::string_view frequency = r.substr(2, 11), offset = r.substr(18, 5), field = r.substr(25, 3);
    if (!r.starts_with("IF") || !allDigits(frequency) || (offset[0] != '+' && offset[0] != '-') ||
        !allDigits(offset.substr(1)) || !isFlag(r[23]) || !isFlag(r[24]) || !channelFieldInForm(field, model) ||
        !isFlag(r[28]) || !isDigit(r[29]) || r[30] < '0' || r[30] > '2' || !isFlag(r[31]) || !isFlag(r[32]))
        return std::nullopt;
    StatusReply s;
    s.frequencyHz = number(frequency);
    // A sign and four digits: "-0050" gives -50.
    s.offsetHz = static_cast<int>(number(offset.substr(1))) * (offset[0] == '-' ? -1 : 1);
    s.rit = r[23] == '1';
    s.xit = r[24] == '1';
    s.channelField = std::string(field);
    s.channel = model.channelNumber(field);
    s.transmitting = r[28] == '1';
    s.mode = r[29];
    s.function = r[30];
    s.scan = r[31] == '1';
    s.split = r[32] == '1';
    return s;
}

std::optional<StatusReply> askStatus(RadioLink& link, const RadioModel& model, int waitMs)
{
    // The literal's terminating NUL is the fourth byte sent.
    return readStatusReply(link.ask("IF;", 4, waitMs), model);
}

std::optional<MemoryReply> readMemoryReply(std::string_view r, const RadioModel& model)
{
    // The TS-2000's long form runs past the receive queue's 33 bytes: its fields up to the
    // lockout flag are read, its tail (tones, name) is not.
    const bool longForm = model.commands.memory == MemoryForm::Long;
    // The long form needs only indices 0-18 present, so 19 bytes suffice; the short form must be
    // exactly 24 bytes with ";" last.
    const bool whole = longForm ? r.size() >= kMemoryWhole - 5 : r.size() == kMemoryWhole && r.back() == ';';
    if (!whole || !r.starts_with("MR") || !isFlag(r[2]))
        return std::nullopt;
    // From "MR0 2500014250000200000;": side '0', field " 25", frequency 00014250000, mode '2',
    // flag '0'.
    const std::string_view field = r.substr(3, 3), frequency = r.substr(6, 11);
    if (!channelFieldInForm(field, model) || !allDigits(frequency) || !isDigit(r[17]) || !isDigit(r[18]))
        return std::nullopt;
    MemoryReply m;
    m.side = r[2];
    m.channelField = std::string(field);
    m.channel = model.channelNumber(field);
    m.frequency = std::string(frequency);
    m.mode = r[17];
    m.flag = r[18];
    return m;
}

}  // namespace ravtune::radiolink
