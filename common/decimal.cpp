/*
 * toNumber and isNumber both go through parse, so they always agree on what counts as a number;
 * zeroPadded and cut are small text helpers beside them.
 */
#include "common/decimal.h"

#include <limits>

namespace ravtune {

namespace {

struct Parsed {
    bool ok = false;
    long long value = 0;
};

Parsed parse(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    long long value = 0;
    // Digits stop adding once value reaches 2^31, 2,147,483,648, so it cannot overflow; one past
    // the 32-bit maximum lets "-2147483648" come out exact.
    constexpr long long limit = static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (value < limit)
            value = value * 10 + (text[i] - '0');
        ++i;
    }
    // A sign or blanks without digits fail, as does text starting with anything else.
    if (i == firstDigit)
        return {};
    while (i < text.size() && (text[i] == ' ' || text[i] == '\0'))
        ++i;
    if (i != text.size())
        return {};
    if (value > limit)
        value = limit;
    value = negative ? -value : value;
    // "99999999999" clamps to 2,147,483,648 and then to 2,147,483,647, while its negative stays at
    // -2,147,483,648.
    if (value > std::numeric_limits<std::int32_t>::max())
        value = std::numeric_limits<std::int32_t>::max();
    return {true, value};
}

}  // namespace

std::int32_t toNumber(std::string_view text)
{
    const Parsed p = parse(text);
    return p.ok ? static_cast<std::int32_t>(p.value) : 0;
}

bool isNumber(std::string_view text)
{
    return parse(text).ok;
}

std::string zeroPadded(long long n, int width)
{
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n);
    // zeroPadded(-14, 5): digits "14", room 5 - 2 - 1 = 2, giving "-0014"; a number wider than
    // width comes back whole.
    const int room = width - static_cast<int>(digits.size()) - (negative ? 1 : 0);
    if (room > 0)
        digits.insert(0, static_cast<std::size_t>(room), '0');
    if (negative)
        digits.insert(0, 1, '-');
    return digits;
}

std::string cut(std::string_view text, std::size_t room)
{
    // substr stops at the end of text, so a shorter text comes back unchanged.
    return std::string(text.substr(0, room));
}

}  // namespace ravtune
