#pragma once

#include "tuning/tuning_context.h"

#include <string>

namespace ravtune::tuning {

// Writes a set command from the window ("count" bytes on the older radios). On a radio
// whose row checks its writes, "ID;" follows as Hamlib checks each set: a "?;" ahead of
// its answer is the radio refusing the set. Then the user is told, naming the command and
// the model, and the window takes the radio's real state from a fresh status read.
// False when the radio refused it.
bool sendSet(TuningContext& ctx, const std::string& command, int count);

}  // namespace ravtune::tuning
