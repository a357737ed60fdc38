#pragma once

#include <string>
#include <string_view>

namespace ravtune::radiolink {

// Fields of the status reply (the answer to "IF;"), positions counted from 1:
// frequency 3-13, RIT/XIT offset 19-23, channel field 26-28, mode 30, function 31.
// A reply too short for a field gives the part that is there (possibly empty);
// a missing character is '\0'.
//   IF00014250000     +00000000 0002000    ;   (the 38-byte report; we see 33)
namespace status {
std::string frequencyText(std::string_view reply);  // 11 characters
std::string offsetText(std::string_view reply);     // 5 characters
std::string channelField(std::string_view reply);   // 3 characters
char modeDigit(std::string_view reply);
char functionDigit(std::string_view reply);
}  // namespace status

// Text of positions [from, from + width) counted from 1; shorter when the text ends.
std::string positions(std::string_view text, std::size_t from, std::size_t width);
// The character at a position counted from 1, '\0' past the end.
char position(std::string_view text, std::size_t pos);

// The radio's readings in FSK ('6') are corrected by the RTTY offset, so a frequency sent
// for '6' gets the offset added back. Reversed FSK ('9') is read and sent as it is: adding
// the offset there would put the radio that many Hz away from the scale.
constexpr bool isFskCorrected(char modeDigit) { return modeDigit == '6'; }

// When position 30 is '6' (FSK) the frequency field is lowered by the RTTY offset and
// written back right-aligned with leading zeros to 11 characters; otherwise, and for a
// reply too short to hold the mode, the reply is returned as it is.
std::string applyFskCorrection(std::string_view reply, int rttyOffsetHz);

}  // namespace ravtune::radiolink
