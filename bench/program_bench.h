#pragma once

#include "measure.h"

#include <string>
#include <vector>

namespace ravtune::bench {

struct ProgramBenchOptions {
    std::string ravtune;    // path of the ravtune program
    std::string radiosim;   // path of ravtune-radiosim, for rigctl
    int startupRuns = 5;
    int minimisedSeconds = 10;
    int rigctlExchanges = 20;
};

// Whole-program figures of `ravtune --simulate ts850s` (needs an X display with a
// window manager): start-up time beyond the protocol's waits, peak resident memory,
// CPU while minimised.
std::vector<Figure> runProgramBench(const ProgramBenchOptions& options);

// Hamlib's rigctl reading the frequency ("FA;") from ravtune-radiosim: time per
// exchange, against the fast link's own "FA;" exchange.
std::vector<Figure> runRigctlBench(const ProgramBenchOptions& options, const ExchangeTime& fastFa);

}  // namespace ravtune::bench
