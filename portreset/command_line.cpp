/*
 * Turns command-line text into the set of COM ports to reset: portArgumentValue parses one
 * argument leniently, and markedPorts marks each result in a four-slot array.
 */
#include "portreset/command_line.h"

namespace portreset {

long portArgumentValue(std::string_view text)
{
    // Far above any port number and far below overflow.
    constexpr long kSaturated = 1'000'000;

    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Digits past the cap are read but ignored, so "1234567890" stops at 1234567, which
        // markedPorts rejects.
        if (value < kSaturated)
            value = value * 10 + (text[pos] - '0');
    }
    return negative ? -value : value;
}

std::optional<MarkedPorts> markedPorts(const std::vector<std::string>& args)
{
    MarkedPorts marked{};
    for (const std::string& arg : args) {
        const long number = portArgumentValue(arg);
        // An argument without digits, such as "x" or "", parses to 0 and fails here as well.
        if (number < 1 || number > static_cast<long>(marked.size()))
            return std::nullopt;
        marked[static_cast<std::size_t>(number - 1)] = true;
    }
    return marked;
}

} // namespace portreset
