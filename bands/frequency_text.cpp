/*
 * Converts kHz to 11-digit Hz text (times 1000, zero-padded) and back from its first eight digits.
 */
#include "bands/frequency_text.h"

#include "common/decimal.h"

namespace ravtune::bands {

int khzOf(std::string_view frequencyText) { return toNumber(frequencyText.substr(0, 8)); }

std::string frequencyTextOf(int khz) { return zeroPadded(static_cast<long long>(khz) * 1000, 11); }

}  // namespace ravtune::bands
