#include "windows/keyboard_entry.h"

#include "common/decimal.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"

#include <algorithm>

namespace ravtune::windows {

namespace {

// A decimal number as typed: whole part and fraction digits, kept exact.
struct Decimal {
    long long whole = 0;
    std::string fraction;  // digits after the point
    bool hasPoint = false;

    bool fractionIsZero() const
    {
        return std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    }
    // whole <= limit, fraction included (29.5 is above 29).
    bool atMost(long long limit) const { return whole < limit || (whole == limit && fractionIsZero()); }
    // The value times 10^digits, truncated.
    long long scaled(int digits) const
    {
        long long v = whole;
        for (int i = 0; i < digits; ++i)
            v = v * 10 + (i < static_cast<int>(fraction.size()) ? fraction[static_cast<std::size_t>(i)] - '0' : 0);
        return v;
    }
};

bool parseDecimal(std::string_view text, Decimal* out)
{
    Decimal d;
    bool anyDigit = false;
    for (char c : text) {
        if (c == '.') {
            if (d.hasPoint)
                return false;
            d.hasPoint = true;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (d.hasPoint)
                d.fraction += c;
            else if (d.whole < 100'000'000'000LL)  // ten characters cannot go beyond this
                d.whole = d.whole * 10 + (c - '0');
        } else {
            return false;  // a comma
        }
    }
    if (!anyDigit)
        return false;
    *out = d;
    return true;
}

KeyboardEntry refused(const char* message)
{
    return {KeyboardEntry::Kind::Refused, 0, message};
}

}  // namespace

KeyboardEntry checkKeyboardEntry(std::string_view text, const radiolink::RadioModel& model)
{
    text = text.substr(0, 10);
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == ','))
            return refused(kNonNumericalMessage);
    }
    // An entry that is no number at all (empty, a lone point, a comma such as "14,2")
    // is refused instead of being taken as channel 0.
    Decimal v;
    if (!parseDecimal(text, &v))
        return refused(kNonNumericalMessage);

    if (!v.hasPoint && v.whole < 100) {
        if (v.whole > model.lastChannel())
            return refused(kTooHighMessage);
        return {KeyboardEntry::Kind::Channel, static_cast<std::int32_t>(v.whole), {}};
    }

    // Below the top of the radio's wideband scale: 30 MHz on the first radios, 60 MHz
    // (or 54) on the later ones that tune 6 m.
    const long long topMhz = model.wideband.highHz / 1'000'000;
    long long hz = 0;
    if (v.atMost(topMhz - 1))
        hz = v.scaled(6);  // MHz
    else if (v.whole >= 100 && v.atMost(topMhz * 1000 - 1))
        hz = v.scaled(3);  // kHz
    else if (v.whole >= 100'000 && v.atMost(topMhz * 1'000'000 - 1))
        hz = v.whole;      // Hz
    else
        return refused(kTooHighMessage);
    // Below 100 the value would be read back as a channel number.
    if (hz < 100)
        return refused(kTooLowMessage);
    return {KeyboardEntry::Kind::Frequency, static_cast<std::int32_t>(hz), {}};
}

std::int32_t frequencyToSend(std::int32_t hz, char modeDigit, int rttyOffsetHz)
{
    // A negative offset (TS-850S "C" setting) on a frequency just above 100 Hz would go
    // below zero, which the radio's eleven digits cannot carry: the lowest is 0.
    return (modeDigit == '6' || modeDigit == '9') ? std::max(0, hz + rttyOffsetHz) : hz;
}

std::string channelSelectCommand(int channel, const radiolink::RadioModel& model)
{
    return "mc" + model.channelFieldFor(channel) + ";";
}

std::string frequencySetCommand(std::string_view prefix, std::int32_t hz)
{
    return std::string(prefix) + zeroPadded(hz, 11) + ";";
}

}  // namespace ravtune::windows
