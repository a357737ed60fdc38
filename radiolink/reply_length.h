#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace ravtune::radiolink {

struct RadioModel;

// How many bytes a model answers to a command as written, from the model's facts:
// "IF;" 38, "mr0 25;" 24 (a memory read by its letters), "FA;" 14, "ID;" 6, ...;
// ";" alone 2 (every radio of the family refuses it with "?;"). Set commands and
// anything the model does not answer give nothing. Letters are taken without regard to case.
std::optional<std::size_t> replyLength(const RadioModel& model, std::string_view command);

}  // namespace ravtune::radiolink
