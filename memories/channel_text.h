#pragma once

#include "memories/channel_record.h"

#include <string>
#include <string_view>

namespace ravtune::memories {

// How memory displays spell a mode digit: "lsb", "usb", "cw", "fm", "am", "fsk", else "-".
// With reversedNames (a later radio's row), also "cw-r" for 7 and "fsk-r" for 9.
std::string modeName(std::string_view modeDigit, bool reversedNames = false);

// Memory-window column text of a frequency field: "-" for an empty channel, else kHz
// with three decimals right-aligned in 6 ("14250.000", " 7.000", " 0.000" when the
// field is not a number).
std::string memoryColumnFrequency(std::string_view frequency);

// One line of the channel list ("03 usb 14250.000", "04 lsb   7050.000"; "05 not read"
// for a channel the last pass could not read).
std::string channelLine(const ChannelRecord& record, bool reversedNames = false);

// The memory window's read-back of one column line. Only lower-case names count:
// "l" lsb, "c" cw, "a" am, second letter "m" fm, "f" fsk, "u" usb, else "0"; with
// reversedNames, "cw-r" and "fsk-r" first, as "7" and "9".
std::string modeDigitFromColumn(std::string_view line, bool reversedNames = false);
// "14250.000" -> "00014250000"; " 0.000" or "-" -> "00000000000"; no validation beyond that.
std::string frequencyFromColumn(std::string_view line);
// The comment column's line, cut to the comment's room.
std::string commentFromColumn(std::string_view line);

}  // namespace ravtune::memories
