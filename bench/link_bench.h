#pragma once

#include "measure.h"

#include <string>
#include <vector>

namespace ravtune::bench {

struct LinkBenchOptions {
    std::string radiosim;  // path of ravtune-radiosim
    int waitRepeats = 15;  // per nominal wait
    int pollRepeats = 3;   // full status polls per mode
    int exchangeRepeats = 20;
};

// The radio link over a pseudo-terminal against ravtune-radiosim (TS-850S): the
// waits against their nominal lengths, CPU while waiting, a full status poll and a
// full memory read with the fixed waits and with the fast link. Also gives the fast
// link's time per "FA;" exchange for the comparison with rigctl.
std::vector<Figure> runLinkBench(const LinkBenchOptions& options, ExchangeTime* fastFa);

}  // namespace ravtune::bench
