#pragma once

#include <string>
#include <string_view>

namespace ravtune::bands {

// kHz of an 11-digit Hz frequency text: its first 8 characters as a number (0 when
// they are not one).
int khzOf(std::string_view frequencyText);
// The 11-digit frequency text of a kHz value: "00018068000" for 18068.
std::string frequencyTextOf(int khz);

}  // namespace ravtune::bands
