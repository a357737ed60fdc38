#pragma once

#include "radiolink/radio_model.h"

#include <optional>
#include <vector>

namespace ravtune::radiolink {
class RadioLink;
}

namespace ravtune::memories {

// The scan: the chosen list positions (ascending), where the next step goes, and the
// pause between steps in seconds.
struct ScanState {
    std::vector<int> table;
    int index = 0;
    int pause = 2;

    int count() const { return static_cast<int>(table.size()); }
    // Timer interval of one step: pause x 1024 ms.
    int intervalMs() const { return pause * 1024; }
};

// Takes the Select Channels choice: with channels chosen they become the table, the
// pause is taken and the scan starts over at the first; with none the scan is emptied.
void takeScanParameters(ScanState& scan, const std::vector<int>& positions, int pause);

// One scan step: "mc" + channel field + ";" (6 bytes, no wait) for the position at the
// index, which then advances and wraps. Returns the position, or nothing for an empty scan.
std::optional<int> scanStep(ScanState& scan, radiolink::RadioLink& link, const radiolink::RadioModel& model);

}  // namespace ravtune::memories
