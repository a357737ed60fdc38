#pragma once

#include "measure.h"

#include <string>
#include <vector>

namespace ravtune::bench {

struct NoisyReadOptions {
    std::string radiosim;  // path of ravtune-radiosim
    int spoilPercent = 5;  // share of the radio's replies the noisy line spoils
    unsigned seed = 7;     // the line's fault sequence, so runs compare
};

// A TS-850S full memory read of 100 filled channels, on a clean line and on a line
// spoiling a share of the replies (junk first, cut short, over-long, a status report
// first, 300 ms late): the time of each, and whether every channel came back exact.
std::vector<Figure> runNoisyReadBench(const NoisyReadOptions& options);

}  // namespace ravtune::bench
