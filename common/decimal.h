#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ravtune {

// The decimal conversion used for every number read from text (profile values,
// reply fields, edit boxes): leading blanks skipped, an optional sign, then digits;
// anything that is not a well-formed number yields 0. Trailing blanks and NULs are
// tolerated (fixed-width fields are often padded). Values beyond 32 bits saturate.
std::int32_t toNumber(std::string_view text);

// True when toNumber would accept the text as a number (and not fall back to 0).
bool isNumber(std::string_view text);

// Text of n right-aligned in width characters with leading zeros ("00014250000").
// A negative n keeps its sign in front of the zeros.
std::string zeroPadded(long long n, int width);

// First `room` characters of text (the fixed-capacity fields cut longer input).
std::string cut(std::string_view text, std::size_t room);

}  // namespace ravtune
