/*
 * Reads a memory file line by line into a map keyed by channel number, checking each line's word
 * count, channel, frequencies, modes and flag against the radio's model. The radio is only written
 * after the whole stream has been read without a bad line, so a failure leaves its memories
 * untouched. If a channel appears twice, the later line replaces the earlier one. Any failure
 * returns false with an error that names the line number.
 */
#include "radiosim/memory_file.h"

#include "radiosim/radio.h"

#include <map>
#include <sstream>
#include <vector>

namespace ravtune::radiosim {

namespace {

// The length cap also bounds the number, two digits at most 99 and eleven within int64, so stoi
// and stoll cannot overflow.
bool digitsOnly(const std::string& text, std::size_t maxLength)
{
    if (text.empty() || text.size() > maxLength)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

bool loadMemories(std::istream& in, Radio& radio, std::string& error)
{
    // A map holds the channels until the end, so nothing reaches the radio if a later line is bad.
    std::map<int, MemoryChannel> channels;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // A line has 3 words for channel, frequency and mode, 4 with a flag, 5 with a second
        // frequency and mode, or 6 with both.
        if (w.size() < 3 || w.size() > 6) {
            error = where + "expected CHANNEL FREQUENCY MODE [FREQUENCY2 MODE2] [FLAG]";
            return false;
        }
        // Leading zeros are allowed, so "05" is channel 5; the model decides whether that channel
        // exists.
        if (!digitsOnly(w[0], 2) || !radio.hasChannel(std::stoi(w[0]))) {
            error = where + "no channel '" + w[0] + "' on this model";
            return false;
        }
        MemoryChannel channel;
        auto frequency = [&](const std::string& text, std::int64_t& hz) {
            if (!digitsOnly(text, 11)) {
                error = where + "frequency '" + text + "' is not a number of Hz";
                return false;
            }
            hz = std::stoll(text);
            return true;
        };
        auto digit = [&](const std::string& text, char& out, const char* what) {
            if (!digitsOnly(text, 1)) {
                error = where + what + " '" + text + "' is not a single digit";
                return false;
            }
            out = text[0];
            return true;
        };
        if (!frequency(w[1], channel.frequencyHz) || !digit(w[2], channel.mode, "mode"))
            return false;
        if (w.size() >= 5
            && (!frequency(w[3], channel.frequency2Hz) || !digit(w[4], channel.mode2, "second mode")))
            return false;
        // A line of 4 or 6 words ends in the flag: in "90 7050000 1 7150000 1 0", words 3 and 4
        // are the second pair and "0" is the flag.
        if ((w.size() == 4 || w.size() == 6) && !digit(w.back(), channel.flag, "flag"))
            return false;
        channels[std::stoi(w[0])] = channel;
    }
    // bad() reports a read error; reaching end of file only sets eof and fail, which are expected
    // here.
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    // Channel numbers are digit strings, so the cast to size_t never sees a negative value.
    for (const auto& [number, channel] : channels)
        radio.state().memories[static_cast<std::size_t>(number)] = channel;
    return true;
}

}  // namespace ravtune::radiosim
