/*
 * Turns a source's raw digits into the text of the display rows and of the minimised frame's icon.
 * Frequencies show as MHz, source names carry channel digits picked by the model's channel-field
 * layout, and modes come from the shared spelling table. Active-row text is in capitals; the other
 * rows get the same text lowered.
 */
#include "tuning/spellings.h"

#include "common/decimal.h"
#include "radiolink/mode_names.h"
#include "radiolink/radio_model.h"
#include "radiolink/status_reply.h"

#include <cctype>
#include <cstdio>

namespace ravtune::tuning {

namespace {

std::string lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string channelDigits(std::string_view field, const radiolink::RadioModel& model)
{
    // The DigitZeroDigit layout skips its middle character, so the field "205" gives positions 1
    // and 3, "25". A position that yields '\0' is left out, so a short field gives fewer digits.
    const std::size_t first = model.channelField == radiolink::ChannelFieldForm::DigitZeroDigit ? 1 : 2;
    std::string digits;
    for (std::size_t pos : {first, std::size_t{3}}) {
        if (const char c = radiolink::position(field, pos); c != '\0')
            digits += c;
    }
    return digits;
}

}  // namespace

std::string rowFrequency(std::string_view frequencyText)
{
    // "%11.5f" keeps a fixed width, so frequencies of up to four MHz digits line up in the rows.
    const double mhz = static_cast<double>(toNumber(frequencyText)) * 0.000001;
    char text[64];
    std::snprintf(text, sizeof text, "%11.5f", mhz);
    return text;
}

std::string rowSourceName(char function, std::string_view channelField, const radiolink::RadioModel& model, RowStyle style)
{
    const bool active = style == RowStyle::Active;
    switch (function) {
    case '0': return active ? "VFO A" : "vfo A";
    case '1': return active ? "VFO B" : "vfo B";
    case '2': return (active ? "MEMORY " : "memory ") + channelDigits(channelField, model);
    default: return "ERR";
    }
}

std::string rowModeName(char mode, RowStyle style)
{
    // An empty memory channel reads back mode "0"; it has no mode rather than a wrong one.
    if (mode == '0' || mode == ' ')
        return {};
    const radiolink::ModeSpelling* m = radiolink::modeSpelling(mode);
    if (!m || m->row.empty())
        return "ERR";
    const std::string name(m->row);
    return style == RowStyle::Active ? name : lowered(name);
}

std::string rowModeName(char mode, RowStyle style, const radiolink::RadioModel& model)
{
    // Only 7 and 9 take the model's alternate spelling; every other digit falls through to the
    // shared names.
    if (model.reversedModeNames && (mode == '7' || mode == '9')) {
        const std::string name(radiolink::modeSpelling(mode, true)->row);
        return style == RowStyle::Active ? name : lowered(name);
    }
    return rowModeName(mode, style);
}

std::string iconKhzText(std::string_view frequencyText)
{
    const std::string_view head = frequencyText.substr(0, 8);
    if (!isNumber(head))
        return "0000";
    // Converting to a number drops the leading zeros: "00014085" shows as "14085".
    return std::to_string(toNumber(head));
}

std::string iconModeText(char mode)
{
    const radiolink::ModeSpelling* m = radiolink::modeSpelling(mode);
    // A digit missing from the table, or one whose name is empty, shows "ERR".
    return m && !m->name.empty() ? std::string(m->name) : std::string("ERR");
}

}  // namespace ravtune::tuning
