#pragma once

#include "radiolink/radio_link.h"

namespace ravtune::app {

// The start-up probe: "ps1;" (power on, for the R-5000), "ai0;" (auto-information
// off), then ";" alone, which every radio of the family refuses with "?;". Only
// that refusal proves a radio is listening.
bool probeRadio(radiolink::RadioLink& link);

}  // namespace ravtune::app
