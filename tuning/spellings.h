#pragma once

#include "radiolink/radio_model.h"

#include <string>
#include <string_view>

namespace ravtune::tuning {

// Display row spellings. The active row is in capitals ("VFO A", "USB"), the
// inactive rows in lower case ("vfo A", "usb").
enum class RowStyle { Active, Inactive };

// Frequency text (Hz) as MHz with 5 decimals, right-aligned in 11 characters:
// "00014085000" -> "   14.08500"; text that is not a number shows 0.00000.
std::string rowFrequency(std::string_view frequencyText);
// "VFO A", "VFO B", "MEMORY 25" (channel digits by model), "ERR" for any other function digit.
std::string rowSourceName(char function, std::string_view channelField, const radiolink::RadioModel& model, RowStyle style);
// "LSB", "USB", "CW", "FM", "AM", "FSK" ('6' and '9'), "CWN"; blank for '0' (what an
// empty memory channel reads back) and ' '; "ERR" for any other digit.
std::string rowModeName(char mode, RowStyle style);
// As above, in the model's names: "CW-R" and "FSK-R" on a radio whose 7 and 9 are reversed.
std::string rowModeName(char mode, RowStyle style, const radiolink::RadioModel& model);

// The iconic display of the minimised frame: the kHz value without leading zeros
// ("0000" when the first 8 digits are not a number) and the mode in capitals
// ("LSB".."CWN" for '1'..'7', "ERR" otherwise).
std::string iconKhzText(std::string_view frequencyText);
std::string iconModeText(char mode);

}  // namespace ravtune::tuning
