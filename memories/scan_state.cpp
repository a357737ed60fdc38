/*
 * Keeps the scan's table of list positions and steps through it, sending one channel command a
 * step and wrapping to the first.
 */
#include "memories/scan_state.h"

#include "memories/radio_memories.h"

namespace ravtune::memories {

void takeScanParameters(ScanState& scan, const std::vector<int>& positions, int pause)
{
    // An empty choice clears only the table; pause and index keep their values, and scanStep then
    // returns nothing.
    if (positions.empty()) {
        scan.table.clear();
        return;
    }
    scan.table = positions;
    scan.pause = pause;
    scan.index = 0;
}

std::optional<int> scanStep(ScanState& scan, radiolink::RadioLink& link, const radiolink::RadioModel& model)
{
    if (scan.table.empty())
        return std::nullopt;
    // An index out of range restarts at the first position.
    if (scan.index < 0 || scan.index >= scan.count())
        scan.index = 0;
    const int position = scan.table[static_cast<std::size_t>(scan.index)];
    writeChannelCommand(link, position, model, 6);
    // With three positions, index 2 wraps to 0.
    scan.index = (scan.index + 1) % scan.count();
    return position;
}

}  // namespace ravtune::memories
