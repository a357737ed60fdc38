#include "tuning/spellings.h"

#include "common/decimal.h"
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
    std::string name;
    switch (mode) {
    case '1': name = "LSB"; break;
    case '2': name = "USB"; break;
    case '3': name = "CW"; break;
    case '4': name = "FM"; break;
    case '5': name = "AM"; break;
    case '6':
    case '9': name = "FSK"; break;
    case '7': name = "CWN"; break;
    default: return "ERR";
    }
    return style == RowStyle::Active ? name : lowered(name);
}

std::string iconKhzText(std::string_view frequencyText)
{
    const std::string_view head = frequencyText.substr(0, 8);
    if (!isNumber(head))
        return "0000";
    return std::to_string(toNumber(head));
}

std::string iconModeText(char mode)
{
    if (mode == '6')
        return "FSK";
    if (mode >= '1' && mode <= '7')
        return rowModeName(mode, RowStyle::Active);
    return "ERR";
}

}  // namespace ravtune::tuning
