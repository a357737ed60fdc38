#include "memories/channel_text.h"

#include "common/decimal.h"
#include "radiolink/mode_names.h"

#include <cstdio>

namespace ravtune::memories {

namespace {

std::string kHzText(std::string_view frequency, int width)
{
    const double kHz = static_cast<double>(toNumber(frequency)) * 0.001;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%*.3f", width, kHz);
    return buf;
}

}  // namespace

std::string modeName(std::string_view modeDigit, bool reversedNames)
{
    const radiolink::ModeSpelling* m =
        modeDigit.size() == 1 ? radiolink::modeSpelling(modeDigit[0], reversedNames) : nullptr;
    return m && !m->memory.empty() ? std::string(m->memory) : std::string("-");
}

std::string memoryColumnFrequency(std::string_view frequency)
{
    if (frequency == kEmptyFrequency)
        return "-";
    return kHzText(frequency, 6);
}

std::string channelLine(const ChannelRecord& record, bool reversedNames)
{
    // Its fields are only what the list held before: not the radio's.
    if (record.notRead)
        return record.channel + " not read";
    std::string frequency = kHzText(record.frequency, 8);
    if (frequency.size() < 9)
        frequency.insert(0, "  ");
    return record.channel + " " + modeName(record.mode, reversedNames) + " " + frequency;
}

std::string modeDigitFromColumn(std::string_view line, bool reversedNames)
{
    // Shown on such a row, the reversed names read back as themselves, not as CW and FSK.
    if (reversedNames) {
        for (const radiolink::ModeSpelling& m : radiolink::kReversedModeSpellings) {
            if (line.starts_with(m.memory))
                return std::string(1, m.digit);
        }
    }
    const std::string_view head = line.substr(0, 4);
    const char first = head.empty() ? '\0' : head[0];
    const char second = head.size() < 2 ? '\0' : head[1];
    if (first == 'l')
        return "1";
    if (first == 'c')
        return "3";
    if (first == 'a')
        return "5";
    if (second == 'm')
        return "4";
    if (first == 'f')
        return "6";
    if (first == 'u')
        return "2";
    return "0";
}

std::string frequencyFromColumn(std::string_view line)
{
    std::string text(line.substr(0, 12));
    if (text == " 0.000" || text == "-")
        return std::string(kEmptyFrequency);
    // The column right-aligns values below 10 kHz with blanks (" 7.000"); those blanks
    // stand for zeros, or the stored text would carry a blank into "mw" commands.
    for (char& c : text) {
        if (c != ' ')
            break;
        c = '0';
    }
    if (text.size() < 12)
        text.insert(0, 12 - text.size(), '0');
    std::string digits;
    for (char c : text) {
        if (c != '.')
            digits += c;
    }
    return digits.substr(0, room::Frequency);
}

std::string commentFromColumn(std::string_view line)
{
    return cut(line, room::Comment);
}

}  // namespace ravtune::memories
