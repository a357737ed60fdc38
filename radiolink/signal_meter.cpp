/*
 * Turns a meter query's reply into a reading, the reading into dB relative to S9 along the meter's
 * scale, and dB into S-unit text; the three are applied in that order.
 */
#include "radiolink/signal_meter.h"

#include <algorithm>

namespace ravtune::radiolink {

std::optional<int> meterReading(const SignalMeter& meter, std::string_view reply)
{
    if (!meter.present() || meter.query.empty())
        return std::nullopt;
    const std::string_view letters = meter.query.substr(0, meter.query.size() - 1);  // without ";"
    // The empty check above keeps size() - 1 from wrapping; query "SM0;" gives letters "SM0", so
    // only an 8-byte reply such as "SM00015;" passes, reading 15.
    if (reply.size() != letters.size() + 5 || !reply.starts_with(letters) || reply.back() != ';')
        return std::nullopt;
    int value = 0;
    for (const char c : reply.substr(letters.size(), 4)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

int strengthDb(const SignalMeter& meter, int reading)
{
    const auto& scale = meter.scale;
    if (scale.empty())
        return reading;
    std::size_t i = 0;
    // Stops at the first point above the reading, which relies on the scale being ordered by
    // reading; a reading equal to a point becomes lo and comes out as exactly that point's dB.
    while (i < scale.size() && reading >= scale[i].reading)
        ++i;
    if (i == 0)
        return scale.front().dbOverS9;
    if (i == scale.size())
        return scale.back().dbOverS9;
    const MeterPoint& lo = scale[i - 1];
    const MeterPoint& hi = scale[i];
    const double back = static_cast<double>(hi.reading - reading) * (hi.dbOverS9 - lo.dbOverS9) /
                        (hi.reading - lo.reading);
    return static_cast<int>(hi.dbOverS9 - back);
}

std::string signalText(int dbOverS9)
{
    if (dbOverS9 > 0)
        return "S9+" + std::to_string(dbOverS9) + " dB";
    // -54 dB gives S0, 0 gives S9, -7 gives 47 / 6 = S7; anything below -54 is held at S0.
    const int units = std::clamp((dbOverS9 + 54) / 6, 0, 9);
    return "S" + std::to_string(units);
}

}  // namespace ravtune::radiolink
