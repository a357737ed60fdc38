#pragma once

#include <algorithm>
#include <string>
#include <time.h>
#include <vector>

namespace ravtune::bench {

inline double nowMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Wall time and this process's CPU time (user + system, every thread) over a stretch.
class Stopwatch {
public:
    Stopwatch() : wall0_(nowMs(CLOCK_MONOTONIC)), cpu0_(nowMs(CLOCK_PROCESS_CPUTIME_ID)) {}
    double wallMs() const { return nowMs(CLOCK_MONOTONIC) - wall0_; }
    double cpuMs() const { return nowMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0_; }

private:
    double wall0_;
    double cpu0_;
};

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Seconds the bytes need on a 4800-baud line at 11 bits a byte (start, 8 data, 2 stop).
inline double wireLimitMs(std::size_t bytes)
{
    return static_cast<double>(bytes) * 11.0 * 1000.0 / 4800.0;
}

// Median time of one exchange and the bytes it moved both ways.
struct ExchangeTime {
    double ms = 0;
    std::size_t bytes = 0;
};

// One line of the figures table.
struct Figure {
    std::string what;
    std::string measured;  // the raw figure, with its unit
    std::string ratio;     // against its reference (nominal, wall time, target), from the same run
    std::string target;    // empty when the figure has none
    std::string met;       // "yes", "NO", or "" without a target
};

}  // namespace ravtune::bench
