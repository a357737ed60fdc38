#pragma once

#include "measure.h"

#include <string>
#include <vector>

namespace ravtune::bench {

struct FollowBenchOptions {
    std::string ravtune;
    std::string radiosim;
    int seconds = 10;     // each CPU figure's stretch
    int knobTurns = 5;    // front-panel changes timed
};

// The radio link's own waiting and retrying on the system clock against
// ravtune-radiosim: one status read a second (following), a silent radio probed
// every 2 s, a device that is not there tried every 2 s.
std::vector<Figure> runRetryBench(const FollowBenchOptions& options);

// The whole program following a stand-in radio through its standard input (needs an X
// display): the time from a turn of the knob to the new frequency read for the
// display, and the program's CPU while following, while the radio is off and while its
// device is gone.
std::vector<Figure> runFollowBench(const FollowBenchOptions& options);

}  // namespace ravtune::bench
