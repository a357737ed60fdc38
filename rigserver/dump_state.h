#pragma once

#include "rigserver/rig_facts.h"

#include <string>

namespace ravtune::rigserver {

// The answer to \dump_state, in the line order Hamlib's NET rigctl client reads at open
// (protocol 1: the fixed part, then setting=value lines up to "done").
std::string dumpState(const RigFacts& facts);

}  // namespace ravtune::rigserver
