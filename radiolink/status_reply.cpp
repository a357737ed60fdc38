/*
 * Reads fields of the status reply by 1-based position and rewrites its frequency field for FSK.
 */
#include "radiolink/status_reply.h"

#include "common/decimal.h"

namespace ravtune::radiolink {

std::string positions(std::string_view text, std::size_t from, std::size_t width)
{
    // Position 0 has no 1-based meaning and a start past the end gives nothing; substr then
    // shortens a field that the text cuts off.
    if (from == 0 || from > text.size())
        return {};
    return std::string(text.substr(from - 1, width));
}

char position(std::string_view text, std::size_t pos)
{
    return (pos >= 1 && pos <= text.size()) ? text[pos - 1] : '\0';
}

namespace status {
std::string frequencyText(std::string_view reply) { return positions(reply, 3, 11); }
std::string offsetText(std::string_view reply) { return positions(reply, 19, 5); }
std::string channelField(std::string_view reply) { return positions(reply, 26, 3); }
char modeDigit(std::string_view reply) { return position(reply, 30); }
char functionDigit(std::string_view reply) { return position(reply, 31); }
}  // namespace status

std::string applyFskCorrection(std::string_view reply, int rttyOffsetHz)
{
    std::string out(reply);
    if (!isFskCorrected(status::modeDigit(reply)))
        return out;
    // A mode digit at position 30 means the reply is long enough for the frequency at 3-13, which
    // replace() overwrites from 0-based index 2. Example: 00014080000 with an offset of 170
    // becomes 00014079830.
    const long long f = toNumber(status::frequencyText(reply));
    const std::string corrected = zeroPadded(f - rttyOffsetHz, 11);
    // The field is 11 wide; a result that would not fit keeps its low digits.
    out.replace(2, 11, corrected.substr(corrected.size() - 11));
    return out;
}

}  // namespace ravtune::radiolink
