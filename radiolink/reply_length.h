#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace ravtune::radiolink {

// How many bytes the radio answers to a command, when the family's command set fixes
// it: "IF;" 38, "MR0 25;" 24, "FA;"/"FB;" 14, "ID;" 6, "AI;"/"PS;"/"AN;" 4,
// "CK1;"/"CK2;" 10, "FL;" 9, ";" 2 (the refusal "?;"). Set commands and anything
// else give nothing. Letters are taken without regard to case.
std::optional<std::size_t> replyLength(std::string_view command);

// The reply length rule a link uses; a model's own facts can replace the family's.
using ReplyLengthFn = std::optional<std::size_t> (*)(std::string_view command);

}  // namespace ravtune::radiolink
