#pragma once

#include "measure.h"

#include <string>
#include <vector>

namespace ravtune::bench {

struct NetworkBenchOptions {
    std::string radiosim;  // path of ravtune-radiosim
    int channels = 100;    // TS-850S channels read (from 00)
};

// A TS-850S memory read through ser2net (RFC 2217) in front of the stand-in radio's pty,
// plainly and 60 ms away each way, next to the same read on the pty itself (fast link):
// wall time, against the pty, and whether every channel read the same. Empty when
// ser2net is not installed.
std::vector<Figure> runNetworkBench(const NetworkBenchOptions& options);

}  // namespace ravtune::bench
