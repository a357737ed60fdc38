#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <vector>

#include "portreset/port_io.h"
#include "portreset/sim/simulated_pc.h"

namespace portreset::sim {

inline void PrintTo(const IoAccess& access, std::ostream* os)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s(0x%03X, 0x%02X)", access.kind == IoAccess::Kind::In ? "in" : "out",
                  access.port, access.value);
    *os << text;
}

} // namespace portreset::sim

namespace portreset::test {

using sim::IoAccess;
using sim::inAccess;
using sim::outAccess;

// Stands for whatever handler (a BIOS, another driver) owned a vector before the utility ran.
struct PreviousHandler final : InterruptHandler {
    void interrupt() override { ++calls; }
    int calls = 0;
};

inline bool touches(const IoAccess& access, std::uint16_t base)
{
    return access.port >= base && access.port < base + 8;
}

inline std::vector<IoAccess> accessesTo(const sim::SimulatedPc& pc, std::uint16_t base)
{
    std::vector<IoAccess> found;
    for (const IoAccess& access : pc.accesses()) {
        if (touches(access, base))
            found.push_back(access);
    }
    return found;
}

// The seven writes that leave a port quiet at 300 baud 8N1.
inline std::vector<IoAccess> quietProgramming(std::uint16_t base)
{
    auto at = [base](int offset) { return static_cast<std::uint16_t>(base + offset); };
    return {outAccess(at(1), 0x00), outAccess(at(4), 0x0C), outAccess(at(4), 0x00), outAccess(at(3), 0x83),
            outAccess(at(0), 0x80), outAccess(at(1), 0x01), outAccess(at(3), 0x03)};
}

inline int countOccurrences(const std::vector<IoAccess>& log, const std::vector<IoAccess>& sequence)
{
    int count = 0;
    for (std::size_t i = 0; i + sequence.size() <= log.size(); ++i) {
        if (std::equal(sequence.begin(), sequence.end(), log.begin() + static_cast<std::ptrdiff_t>(i)))
            ++count;
    }
    return count;
}

// The UART bases in the order the log first reaches each of them.
inline std::vector<std::uint16_t> basesInOrderTouched(const sim::SimulatedPc& pc)
{
    std::vector<std::uint16_t> bases;
    for (const IoAccess& access : pc.accesses()) {
        if (access.port < 0x100)
            continue;  // the interrupt controller
        const auto base = static_cast<std::uint16_t>(access.port & ~0x7);
        if (bases.empty() || bases.back() != base)
            bases.push_back(base);
    }
    return bases;
}

} // namespace portreset::test
