#pragma once

#include "radiolink/radio_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravtune::radiolink {

// The reading in the meter's answer: its query's letters ("SM", "SM0"), four digits, ";".
// Nothing for anything else (a refusal, a reply cut short, a non-digit).
std::optional<int> meterReading(const SignalMeter& meter, std::string_view reply);

// The strength of a reading in dB relative to S9, as Hamlib reports it: along the scale
// between its points (cut towards zero), its ends beyond them.
int strengthDb(const SignalMeter& meter, int reading);

// How a meter reads a strength: "S0" to "S9" (6 dB an S-unit, the unit reached), then
// "S9+20 dB".
std::string signalText(int dbOverS9);

}  // namespace ravtune::radiolink
