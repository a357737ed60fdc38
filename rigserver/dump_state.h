#pragma once

#include "rigserver/rig_facts.h"

#include <string>

namespace ravtune::rigserver {

// The answer to \dump_state, in the line order Hamlib's NET rigctl client reads at open
// (protocol 1: the fixed part, then setting=value lines up to "done").
std::string dumpState(const RigFacts& facts);

// \get_vfo_list: the VFOs a client may name ("VFOA VFOB MEM").
std::string vfoList();
// \get_modes: the modes by Hamlib's names, then rigctld's bandwidth lines, one a mode
// ("\tUSB\tNormal: 2.4000 kHz,\tNarrow: 0.0 Hz,\tWide: 0.0 Hz\n"); the radios report
// no filter, so only the passband given for each mode is named.
std::string modeList(const RigFacts& facts);
std::string modeBandwidths(const RigFacts& facts);

}  // namespace ravtune::rigserver
