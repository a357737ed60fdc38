#pragma once

#include "radiolink/radio_model.h"

#include <functional>
#include <optional>
#include <string>

namespace ravtune::radiolink {
class RadioLink;
}

namespace ravtune::session {

// The frame's radio sequences around minimising, the iconic poll and restoring.

// Before the frame minimises: "IF;" (4, wait 165), whose uncorrected reply becomes the
// last status (returned); "lo;" (4) + 165 + clear errors on the TS-940S; "AI1;" (5)
// so the radio reports changes by itself.
std::string minimiseSequence(radiolink::RadioLink& link, const radiolink::RadioModel& model);

// One iconic poll: wait 195, clear errors, read. A reply that is a status report and
// differs from lastStatus becomes the last status and is returned (uncorrected);
// anything else gives nothing.
std::optional<std::string> iconicPollRead(radiolink::RadioLink& link, std::string& lastStatus);

// Before the frame restores: "AI0;" (6, wait 225), the band buttons 113/114 by the
// tuning window's active source (restoreButtons, when there is a tuning window), "ai0;"
// (6, wait 225) twice.
void restoreSequence(radiolink::RadioLink& link, const std::function<void()>& restoreButtons);

}  // namespace ravtune::session
