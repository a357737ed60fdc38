#pragma once

#include "tuning/tuning_context.h"

namespace ravtune::tuning {

// Reads all three sources: "IF;" on the current one, then "fn" + "IF;" for each of
// the other two, and back to the first ("fn" without a wait). R-5000: "AN;" and "PS;" first.
// Fills the records, makes the active source tunable, refreshes, sets menus and buttons.
void fullStatusPoll(TuningContext& ctx);

// One "IF;" (wait 185) when the window becomes active: only the memory channel field
// is taken; then the refresh and the menu states. mdiActivation: activated as an MDI
// child (as opposed to non-client activation), which also sets command 746 and 110-117.
void activationPoll(TuningContext& ctx, bool mdiActivation);

// Menu popups 3 (Scan) and 4 (Service) and the six band/kind buttons for a memory or VFO source.
void showSourceKindControls(TuningContext& ctx, bool memory);

}  // namespace ravtune::tuning
