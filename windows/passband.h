#pragma once

#include <string>

namespace ravtune::windows {

// The three filter settings the passband windows choose.
enum class PassbandKind { HiCut, LoCut, Passband };

// "Set Hi Cut", "Set Lo Cut", "Set Passband".
std::string passbandCaption(PassbandKind kind);

}  // namespace ravtune::windows
