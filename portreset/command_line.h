#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace portreset {

// Decimal value of a port argument: blanks and tabs skipped, an optional sign, then digits up to
// the first non-digit; no leading digits gives 0. Large values saturate instead of wrapping, so
// an argument such as 65537 can never alias a valid port number.
long portArgumentValue(std::string_view text);

// Which of COM1..COM4 the arguments name (a port named twice is marked once); nullopt as soon as
// one argument is not 1..4, whatever came before it.
using MarkedPorts = std::array<bool, 4>;
std::optional<MarkedPorts> markedPorts(const std::vector<std::string>& args);

} // namespace portreset
